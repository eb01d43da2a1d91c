// Providers and packets: how a client dataset opens (from its provider, its
// parent, created or cloned rows), fetches further packets, and the small
// types that travel to and from the provider.
#include "platform/data/Provider.h"

#include <algorithm>

#include "platform/data/DataSetImpl.h"
#include "platform/object/ClassBuilder.h"

namespace plat::data {

using detail::Column;
using detail::FieldAccess;
using detail::RecordStore;
using detail::Row;
using detail::RowPtr;
using detail::SchemaPtr;
using detail::StorePtr;

// ---- Delta and reconcile errors ---------------------------------------------------

void DeltaFields::push_back(DeltaField f) {
  // Copies share one list until one of them adds to it: a list with other holders is cloned first,
  // so they do not see the new field.
  if (!list_)
    list_ = std::make_shared<std::vector<DeltaField>>();
  else if (list_.use_count() > 1)
    list_ = std::make_shared<std::vector<DeltaField>>(*list_);
  list_->push_back(std::move(f));
}

// Names are compared without case; -1 means there is no such field.
int Delta::FieldIndex(WideView name) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (SameText(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

UpdateKind DeltaRow::Kind() const {
  switch (status) {
    case usInserted: return ukInsert;
    case usDeleted: return ukDelete;
    // Any status other than inserted or deleted is treated as a modification.
    default: return ukModify;
  }
}

// An inserted row counts a field as changed when it has a value; a modified row compares new with
// old. Deleted rows report no change. A field of -1, as FieldIndex gives for an unknown name,
// turns into a huge index and yields false.
bool DeltaRow::Changed(int field) const {
  auto i = static_cast<std::size_t>(field);
  if (status == usInserted) return i < newValues.size() && !newValues[i].IsEmptyOrNull();
  if (status != usModified || i >= newValues.size() || i >= oldValues.size()) return false;
  return !newValues[i].Identical(oldValues[i]);
}

// Only the addresses of delta and row are kept, so both must outlive this error; SetNewValue
// writes through to that row.
ReconcileError::ReconcileError(const RowError& error, const Delta& delta, DeltaRow& row)
    : DatabaseError(error.message),
      errorCode_(error.errorCode),
      previousError_(error.previousError),
      context_(error.context),
      delta_(&delta),
      row_(&row),
      curValues_(error.curValues) {}

namespace {
Variant At(const std::vector<Variant>& v, int i) {
  // An unknown field or a short list gives an empty Variant instead of raising, which OldValue,
  // NewValue and CurValue all rely on.
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : Variant();
}
}  // namespace

Variant ReconcileError::OldValue(WideView field) const { return At(row_->oldValues, delta_->FieldIndex(field)); }

Variant ReconcileError::NewValue(WideView field) const {
  int i = delta_->FieldIndex(field);
  // Searched from the newest back, so when a field is corrected twice the later value counts.
  for (auto it = corrections_.rbegin(); it != corrections_.rend(); ++it)
    if (it->first == i) return it->second;
  return At(row_->newValues, i);
}

Variant ReconcileError::CurValue(WideView field) const { return At(curValues_, delta_->FieldIndex(field)); }

void ReconcileError::SetNewValue(WideView field, const Variant& value) {
  int i = delta_->FieldIndex(field);
  if (i < 0) throw DatabaseError(u"Field '" + WideString(field) + u"' not found");
  // The correction is recorded even where the row's list is too short to take it, and NewValue
  // still finds it then.
  corrections_.emplace_back(i, value);
  if (static_cast<std::size_t>(i) < row_->newValues.size()) row_->newValues[static_cast<std::size_t>(i)] = value;
}

// ---- Remote servers ---------------------------------------------------------------

void LocalConnection::AddProvider(WideView name, ProviderPtr provider) {
  // Names are put in upper case here, on removal and on lookup, so "orders" and "Orders" are one
  // provider. Adding a name again replaces the provider.
  providers_[UpperCase(name)] = std::move(provider);
}

void LocalConnection::RemoveProvider(WideView name) { providers_.erase(UpperCase(name)); }

ProviderPtr LocalConnection::GetProvider(WideView providerName) {
  auto it = providers_.find(UpperCase(providerName));
  return it == providers_.end() ? nullptr : it->second;
}

const plat::ClassInfo& CustomRemoteServer::StaticClass() {
  // The static makes registration happen once, on the first call. The base's StaticClass() is an
  // argument, so the base is registered before this class.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<CustomRemoteServer>(u"TCustomRemoteServer", plat::Component::StaticClass())
          .Abstract()
          .Boolean(u"Connected", &CustomRemoteServer::Connected, &CustomRemoteServer::SetConnected)
          .Register();
  return info;
}

const plat::ClassInfo& LocalConnection::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<LocalConnection>(u"TLocalConnection", CustomRemoteServer::StaticClass()).Register();
  return info;
}

// ---- Packets into rows -----------------------------------------------------------

namespace detail {

namespace {

// Values as the column's type keeps them (a server may send an Int64 for an
// integer column, a text for a date ...); a value that does not convert is
// kept as it came.
Variant Normalize(const Column& c, const Variant& v) {
  // Empty and null are both stored as Null.
  if (v.IsEmptyOrNull()) return Variant::Null();
  try {
    // A value already of the column's type passes unchanged; others are converted, so a text "42"
    // for an integer column is stored as the integer 42.
    switch (c.type) {
      case ftString:
      case ftWideString:
      case ftMemo:
      case ftWideMemo:
      case ftBlob: return v.IsString() ? v : Variant(VarToStr(v));
      case ftSmallint: return v.Type() == VarType::SmallInt ? v : Variant(static_cast<short>(v.ToInt()));
      case ftInteger:
      case ftWord: return v.Type() == VarType::Integer ? v : Variant(v.ToInt());
      case ftByte: return v.Type() == VarType::Byte ? v : Variant(static_cast<unsigned char>(v.ToInt()));
      case ftLargeint: return v.Type() == VarType::Int64 ? v : Variant(static_cast<long long>(v.ToInt64()));
      case ftFloat:
      case ftCurrency: return v.Type() == VarType::Double ? v : Variant(v.ToDouble());
      case ftBCD: return v.Type() == VarType::Currency ? v : Variant(v.ToCurrency());
      case ftDate:
      case ftTime:
      case ftDateTime: return v.Type() == VarType::Date ? v : Variant(v.ToDateTime());
      case ftBoolean: return v.IsBoolean() ? v : Variant(v.ToBool());
      default: return v;
    }
  } catch (const Exception&) {
    return v;
  }
}

}  // namespace

// Appends the packet's rows to the store, matching columns by name and not by position, and calls
// itself for the nested packets of each row.
void LoadPacket(RecordStore& store, const DataPacket& packet, const std::vector<FieldDef>& defs) {
  const Schema& schema = *store.schema;
  std::vector<int> cols(defs.size(), -1);
  std::vector<int> nestedCols;  // schema columns of the nested defs, in def order
  for (std::size_t i = 0; i < defs.size(); ++i) {
    // A field the schema does not know keeps -1, and its values are skipped below.
    cols[i] = schema.Find(defs[i].Name);
    if (defs[i].DataType == ftDataSet) nestedCols.push_back(cols[i]);
  }
  const auto ncols = schema.columns.size();
  std::vector<Variant> values;
  // Done for an empty store only; reserving the exact size for each later packet could force a
  // reallocation every time.
  if (store.rows.empty()) store.rows.reserve(packet.rows.size());
  for (const PacketRow& pr : packet.rows) {
    // Refilled for every row, so columns the packet does not name, or that a short row does not
    // reach, are Null and not left over from the row before.
    values.assign(ncols, Variant::Null());
    for (std::size_t i = 0; i < defs.size() && i < pr.values.size(); ++i) {
      int c = cols[i];
      if (c < 0 || defs[i].DataType == ftDataSet) continue;
      values[static_cast<std::size_t>(c)] = Normalize(schema.columns[static_cast<std::size_t>(c)], pr.values[i]);
    }
    RowPtr row = Row::Make(ncols, &store.blocks);
    row->Take(values);
    // The detail stores must exist before the recursive call below fills them.
    store.MakeDetails(*row);
    std::size_t k = 0;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      if (defs[i].DataType != ftDataSet) continue;
      // Counts every nested field, also one skipped just after, because details holds only nested
      // packets. With fields Id, Lines, Name, Notes, of which Lines and Notes are nested, Notes is
      // field 3 but details[1].
      std::size_t nk = k++;
      int c = cols[i];
      if (c < 0 || nk >= pr.details.size()) continue;
      const Column& col = schema.columns[static_cast<std::size_t>(c)];
      if (col.nestedIndex < 0) continue;
      const DataPacket& dp = pr.details[nk];
      // A nested packet that brings no fields of its own is read by the child definitions of its
      // parent field.
      LoadPacket(*row->Details()[static_cast<std::size_t>(col.nestedIndex)], dp,
                 dp.fields.empty() ? defs[i].ChildDefs : dp.fields);
    }
    // Appended only when values and details are complete, so a failure while loading leaves no
    // half-filled row in the store.
    store.AppendRow(row);
  }
}

namespace {

SchemaPtr SchemaForNested(const DataSet& n) {
  // Field definitions go before field objects; the fields serve when there are none.
  if (n.FieldDefs().Count() > 0) return SchemaFromDefs(n.FieldDefs().List());
  return SchemaFromFields(n);
}

}  // namespace

// A packet describes the columns as the provider sees them. For internally calculated fields the
// dataset's own field decides kind, type and size instead, down through the nested datasets.
void TakeInternalCalcColumns(Schema& schema, const DataSet& ds) {
  for (Field* f : ds.Fields()) {
    const int i = schema.Find(f->FieldName());
    if (i < 0) continue;
    Column& c = schema.columns[static_cast<std::size_t>(i)];
    if (c.type == ftDataSet) {
      DataSet* n = f->DataType() == ftDataSet ? static_cast<const DataSetField*>(f)->NestedDataSet() : nullptr;
      if (n && c.nested) TakeInternalCalcColumns(*c.nested, *n);
    } else if (f->FieldKind() == fkInternalCalc) {
      c.kind = fkInternalCalc;
      c.type = f->DataType();
      c.size = f->Size();
    }
  }
}

SchemaPtr SchemaFromFields(const DataSet& ds) {
  auto s = std::make_shared<Schema>();
  for (Field* f : ds.Fields()) {
    FieldKind k = f->FieldKind();
    // Only data and internally calculated fields have a stored column; the other kinds get none.
    if (k != fkData && k != fkInternalCalc) continue;
    Column c;
    c.name = f->FieldName();
    c.type = f->DataType();
    c.size = f->Size();
    c.precision = f->Precision();
    c.kind = k;
    c.required = f->Required();
    c.flags = f->ProviderFlags();
    if (c.type == ftDataSet) {
      DataSet* n = static_cast<const DataSetField*>(f)->NestedDataSet();
      // Without a bound dataset the nested schema is empty but not null.
      c.nested = n ? SchemaForNested(*n) : std::make_shared<Schema>();
    }
    s->Add(std::move(c));
  }
  return s;
}

}  // namespace detail

// ---- Opening a client dataset ---------------------------------------------------------

void ClientAccess::OpenOn(ClientDataSet& c, StorePtr store) {
  auto& d = c.D();
  d.AttachStore(std::move(store));
  d.BindFields();
  if (d.hasCalc)
    for (const RowPtr& r : d.store->rows) d.CalculateRow(*r);
  ApplyIndex(c);
  if (d.filtered) d.ParseFilterText();
  d.RebuildView();
}

void ClientDataSet::OpenCursor() {
  auto& d = D();
  auto& c = *c_;
  // A store handed over in advance goes before parent and provider. It is taken out first, so the
  // next open does not use it again.
  if (c.pending) {
    StorePtr s = std::move(c.pending);
    c.pending.reset();
    ClientAccess::OpenOn(*this, std::move(s));
    return;
  }
  if (d.dataSetField) {
    DataSet* parent = d.Parent();
    if (!parent) throw DatabaseError(u"Field '" + d.dataSetField->DisplayName() + u"' has no dataset");
    // The detail rows live in the parent's rows, so the parent has to be open first.
    if (!parent->Active()) parent->Open();
    int col = FieldAccess::Col(*d.dataSetField);
    auto& pd = parent->D();
    if (col < 0 || !pd.schema) throw DatabaseError(u"Field '" + d.dataSetField->FieldName() + u"' not found");
    StorePtr s = pd.DetailStoreOf(*d.dataSetField);
    // The parent has no current row: open on an empty store with the right columns, which
    // FollowParent replaces once there is a row.
    if (!s) s = RecordStore::Create(pd.schema->columns[static_cast<std::size_t>(col)].nested, pd.store->tree);
    ClientAccess::OpenOn(*this, std::move(s));
    // Enrolled only after opening succeeded, and only once, as a second entry would make the
    // dataset follow each move twice.
    if (std::find(pd.nestedSets.begin(), pd.nestedSets.end(), this) == pd.nestedSets.end())
      pd.nestedSets.push_back(this);
    return;
  }
  ClientAccess::OpenOn(*this, ClientAccess::FetchFirst(*this));
}

void ClientDataSet::CloseCursor() {
  auto& d = D();
  // Leaves the parent's list before closing, so the parent no longer includes it when it moves its
  // nested datasets.
  if (DataSet* p = d.Parent()) {
    auto& list = p->D().nestedSets;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  DataSet::CloseCursor();
}

// Asks for the first packet and makes a new store from it. The tree keeps provider, request and
// packet state, which FetchPacket uses to continue.
StorePtr ClientAccess::FetchFirst(ClientDataSet& c) {
  auto& st = *c.c_;
  ProviderPtr provider = c.GetProvider();
  if (!provider) throw DatabaseError(msg::NoDataProvider);
  auto tree = std::make_shared<detail::Tree>();
  tree->provider = provider;
  tree->request.data = st.dataRequest;
  // Later packets use the request kept here, so a CommandText set after opening takes effect only
  // with the next FetchFirst.
  tree->request.commandText = st.commandText;
  tree->request.params = st.params.List();
  Variant ownerData;
  c.BeforeGetRecords(&c, ownerData);
  DataPacket packet = provider->GetRecords(tree->request, st.packetRecords, tree->packetState);
  c.AfterGetRecords(&c, ownerData);
  // A negative packet size ends fetching after this packet, whatever the provider's eof says.
  tree->providerEof = packet.eof || st.packetRecords < 0;
  // The packet's own fields set the columns; without them the dataset's fields do, and the values
  // are then read in the order of that schema.
  SchemaPtr schema = packet.fields.empty() ? detail::SchemaFromFields(c) : detail::SchemaFromDefs(packet.fields);
  if (!packet.fields.empty()) detail::TakeInternalCalcColumns(*schema, c);
  StorePtr store = RecordStore::Create(schema, tree);
  detail::LoadPacket(*store, packet, packet.fields.empty() ? detail::DefsFromSchema(*schema) : packet.fields);
  return store;
}

// Appends the next packet and returns the number of rows added; 0 means no store, a nested
// dataset, no provider or the end of its rows.
int ClientAccess::FetchPacket(ClientDataSet& c) {
  auto& d = c.D();
  // Nested rows arrive inside their parent's rows and are not fetched separately.
  if (!d.store || d.Parent()) return 0;
  detail::Tree& t = *d.store->tree;
  if (t.providerEof || !t.provider) return 0;
  Variant ownerData;
  c.BeforeGetRecords(&c, ownerData);
  DataPacket packet = t.provider->GetRecords(t.request, c.c_->packetRecords, t.packetState);
  c.AfterGetRecords(&c, ownerData);
  t.providerEof = packet.eof || c.c_->packetRecords < 0;
  std::size_t before = d.store->rows.size();
  detail::LoadPacket(*d.store, packet,
                     packet.fields.empty() ? detail::DefsFromSchema(*d.store->schema) : packet.fields);
  std::size_t after = d.store->rows.size();
  // Only the rows just added are calculated; the earlier ones have their values already.
  if (d.hasCalc)
    for (std::size_t i = before; i < after; ++i) d.CalculateRow(*d.store->rows[i]);
  int n = static_cast<int>(after - before);
  if (n > 0) {
    // Rows now follow, so the end is no longer reached. A cursor that stood at -1 at the start of
    // an empty dataset moves to the first row.
    d.eof = false;
    if (d.bof && d.cur < 0) d.cur = 0;
    c.DataEvent(deDataSetChange);
  }
  return n;
}

int ClientDataSet::GetNextPacket() {
  CheckActive();
  return ClientAccess::FetchPacket(*this);
}

bool ClientDataSet::FetchMoreRows(bool all) {
  // This switch governs fetching during navigation only; GetNextPacket goes to the provider
  // regardless.
  if (!c_->fetchOnDemand) return false;
  bool any = false;
  // Stops at the first packet that adds no rows. With 250 rows in packets of 100 and all set, it
  // takes 100, 100 and 50; without all, one packet is enough.
  while (ClientAccess::FetchPacket(*this) > 0) {
    any = true;
    if (!all) break;
  }
  return any;
}

// Answers from what is known without asking the provider, so true can still be followed by a
// packet without rows.
bool ClientDataSet::MoreRowsAvailable() const {
  const auto& d = D();
  return d.store && !d.Parent() && !d.store->tree->providerEof && d.store->tree->provider;
}

// ---- Provider settings ---------------------------------------------------------------

CustomRemoteServer* ClientDataSet::RemoteServer() const {
  return static_cast<CustomRemoteServer*>(c_->remoteServer.Get());
}
void ClientDataSet::SetRemoteServer(CustomRemoteServer* server) { c_->remoteServer = server; }
const WideString& ClientDataSet::ProviderName() const { return c_->providerName; }
void ClientDataSet::SetProviderName(WideView name) { c_->providerName = WideString(name); }
void ClientDataSet::SetProvider(ProviderPtr provider) { c_->provider = std::move(provider); }

ProviderPtr ClientDataSet::GetProvider() const {
  // A provider set directly goes before one looked up by name on the remote server. With neither
  // the result is null, on which FetchFirst raises.
  if (c_->provider) return c_->provider;
  CustomRemoteServer* server = RemoteServer();
  if (server && !c_->providerName.empty()) return server->GetProvider(c_->providerName);
  return nullptr;
}

int ClientDataSet::PacketRecords() const { return c_->packetRecords; }
void ClientDataSet::SetPacketRecords(int n) { c_->packetRecords = n; }
bool ClientDataSet::FetchOnDemand() const { return c_->fetchOnDemand; }
void ClientDataSet::SetFetchOnDemand(bool v) { c_->fetchOnDemand = v; }

Variant ClientDataSet::DataRequest(const Variant& data) {
  // Kept even without a provider, since FetchFirst sends it along with the next request.
  c_->dataRequest = data;
  ProviderPtr p = GetProvider();
  return p ? p->DataRequest(data) : Variant();
}

const Variant& ClientDataSet::GetDataRequest() const { return c_->dataRequest; }
const WideString& ClientDataSet::CommandText() const { return c_->commandText; }
void ClientDataSet::SetCommandText(WideView text) { c_->commandText = WideString(text); }
data::Params& ClientDataSet::Params() { return c_->params; }

// Loads the rows anew in place, without closing the dataset.
void ClientDataSet::Refresh() {
  auto& d = D();
  CheckActive();
  CheckBrowseMode();
  if (d.Parent()) return;  // nested rows come again with their parent's
  // Replacing the store would lose changes not yet applied, so they must be sent or dropped first.
  if (ChangeCount() > 0) throw DatabaseError(u"Must apply updates before refreshing data");
  // Noted before the rows are replaced. The position is restored by number, not by row: record 5
  // gives cursor 4 if at least 5 rows came back, otherwise the cursor stays where opening left it.
  int rec = RecNo();
  // The same fields stay (callers hold them); only the rows are new.
  StorePtr store = ClientAccess::FetchFirst(*this);
  // The new rows are fetched before the old store is replaced, so an error from the provider
  // leaves the present rows in use.
  ClientAccess::OpenOn(*this, std::move(store));
  if (rec > 0 && rec <= d.Count()) d.cur = rec - 1;
  d.bof = d.cur <= 0;
  d.eof = d.Count() == 0;
  // Nested datasets still show details of the replaced rows and must move to the new ones before
  // listeners are told.
  d.SyncNested();
  DataEvent(deDataSetChange);
}

}  // namespace plat::data
