// The client dataset: local creation, emptying, indexes and class information.
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataSetImpl.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"

namespace plat::data {

using detail::FieldAccess;
using detail::RecordStore;

ClientDataSet::ClientDataSet(plat::Component* owner) : DataSet(owner), c_(std::make_unique<ClientState>()) {}

// Defined here because the header only declares ClientState, and the unique_ptr needs the complete
// type to delete it.
ClientDataSet::~ClientDataSet() = default;

// Builds a schema, parks an empty store for it in c_->pending and then goes through the ordinary
// Open. The dataset must be closed, and a nested dataset is refused because its rows belong to the
// parent.
void ClientDataSet::CreateDataSet() {
  auto& d = D();
  CheckInactive();
  if (d.dataSetField) throw DatabaseError(u"A nested dataset takes its rows from its parent");
  detail::SchemaPtr schema;
  // Definitions win over fields: with even one definition, the dataset's own fields no longer
  // decide the top-level columns.
  if (d.fieldDefs.Count() > 0) {
    schema = detail::SchemaFromDefs(d.fieldDefs.List());
    // Nested columns without definitions of their own take them from the
    // dataset bound to the dataset field of that name.
    for (detail::Column& c : schema->columns) {
      // The type is tested first, so nested is looked at for dataset columns only. A nested schema
      // that already has columns is kept.
      if (c.type != ftDataSet || !c.nested->columns.empty()) continue;
      // The cast gives null both for a missing field and for one of another class; the column then
      // keeps its empty nested schema.
      if (auto* f = dynamic_cast<data::DataSetField*>(FindField(c.name)))
        if (DataSet* n = f->NestedDataSet()) c.nested = detail::SchemaFromFields(*n);
    }
  } else {
    schema = detail::SchemaFromFields(*this);
  }
  // Only the top level is checked here; a dataset column whose nested schema stayed empty passes.
  if (schema->columns.empty()) throw DatabaseError(u"Cannot create a dataset without fields");
  c_->pending = RecordStore::Create(schema, std::make_shared<detail::Tree>());
  try {
    Open();
  } catch (...) {
    // Without this, the store of a failed open would still be pending at the next Open.
    c_->pending.reset();
    throw;
  }
}

void ClientDataSet::EmptyDataSet() {
  auto& d = D();
  CheckActive();
  // A row being edited or inserted has to be given up before the rows beneath it are cleared.
  if (State() == dsEdit || State() == dsInsert) Cancel();
  // Has to come before Clear, while the store still holds the rows concerned.
  detail::ForgetWithin(*d.store->tree, d.store.get());
  d.store->Clear();
  // With no rows left, the cursor is at both ends at once.
  d.bof = d.eof = true;
  // Nested datasets are brought in line before the event, so its listeners don't meet them still
  // on a removed row.
  d.SyncNested();
  DataEvent(deDataSetChange);
}

// ---- Indexes ---------------------------------------------------------------------

void ClientAccess::ApplyIndex(ClientDataSet& c) {
  // Turns the chosen index into sort keys. Field names are looked at before the index name; with
  // neither, or with DEFAULT_ORDER, the key list stays empty and the rows take their natural
  // order.
  auto& st = *c.c_;
  std::vector<detail::KeyPart> keys;
  if (!st.indexFieldNames.empty()) {
    for (Field* f : c.GetFieldList(st.indexFieldNames))
      keys.push_back(detail::KeyPart{FieldAccess::Col(*f), false, false});
  } else if (!st.indexName.empty() && !SameText(st.indexName, u"DEFAULT_ORDER")) {
    const IndexDef* def = st.indexDefs.Find(st.indexName);
    if (!def) throw DatabaseError(u"Index '" + st.indexName + u"' not found");
    std::vector<WideString> desc = SplitFieldNames(def->DescFields);
    std::vector<WideString> ci = SplitFieldNames(def->CaseInsFields);
    auto listed = [](const std::vector<WideString>& list, const WideString& name) {
      for (const WideString& n : list)
        if (SameText(n, name)) return true;
      return false;
    };
    // Keys follow the order of Fields. With Fields "A;B", DescFields "B" and no options, A sorts
    // ascending and B descending; with ixDescending set, both descend whatever DescFields says.
    // CaseInsFields and ixCaseInsensitive combine the same way.
    for (const WideString& name : SplitFieldNames(def->Fields)) {
      Field* f = c.FieldByName(name);
      keys.push_back(detail::KeyPart{FieldAccess::Col(*f), def->Options.Contains(ixDescending) || listed(desc, name),
                                     def->Options.Contains(ixCaseInsensitive) || listed(ci, name)});
    }
  }
  // Reached only once every name has been resolved, so an unknown index or field leaves the
  // previous keys in force.
  c.D().SetKeys(std::move(keys));
}

const WideString& ClientDataSet::IndexFieldNames() const { return c_->indexFieldNames; }

// Field names and an index name are two ways to choose one order: setting
// one clears the other, and an order that cannot be applied leaves both as
// they were.
void ClientDataSet::ChooseIndex(WideView fieldNames, WideView indexName) {
  // Comes before any assignment, so if it throws, both names are still the old ones.
  if (Active()) CheckBrowseMode();
  WideString oldNames = c_->indexFieldNames;
  WideString oldName = c_->indexName;
  c_->indexFieldNames = WideString(fieldNames);
  c_->indexName = WideString(indexName);
  // On a closed dataset the names are stored without being checked; an unknown one is not reported
  // here.
  if (!Active()) return;
  try {
    ClientAccess::ApplyIndex(*this);
  } catch (...) {
    c_->indexFieldNames = oldNames;
    c_->indexName = oldName;
    throw;
  }
}

void ClientDataSet::SetIndexFieldNames(WideView names) { ChooseIndex(names, u""); }

const WideString& ClientDataSet::IndexName() const { return c_->indexName; }

void ClientDataSet::SetIndexName(WideView name) { ChooseIndex(u"", name); }

data::IndexDefs& ClientDataSet::IndexDefs() { return c_->indexDefs; }
const data::IndexDefs& ClientDataSet::IndexDefs() const { return c_->indexDefs; }

// ---- Fields from a table's schema ---------------------------------------------------

void ClientDataSet::AddFieldSettings(plat::FieldSettings settings) {
  // Trimmed first, so that the lookup, the messages and the stored entry all use the same name.
  settings.field = Trim(settings.field);
  // Points into fieldSettings_, so it must not be used after the vector grows; the merging path
  // returns before the push_back below.
  plat::FieldSettings* kept = nullptr;
  for (plat::FieldSettings& s : fieldSettings_)
    if (SameText(s.field, settings.field)) kept = &s;
  // Which class the field takes is known only from the schema, so a
  // property counts when some field class has it.
  static const plat::ClassInfo* const kClasses[] = {&FloatField::StaticClass(), &DateTimeField::StaticClass(),
                                                    &BooleanField::StaticClass(), &WideStringField::StaticClass()};
  // Every property is checked before anything is stored, so a throw leaves the settings collected
  // so far unchanged.
  for (const auto& [property, value] : settings.properties) {
    if (SameText(property, u"FieldName") || SameText(property, u"DataSet"))
      throw DatabaseError(u"Property " + property + u" of field " + settings.field + u" comes from the schema");
    bool known = false;
    for (const plat::ClassInfo* c : kClasses) known = known || c->FindProperty(property);
    if (!known) throw DatabaseError(u"Property " + property + u" of field " + settings.field + u" does not exist");
    // Compares with what earlier calls stored for this field. Setting a property again is an error
    // even when both values are equal.
    if (kept)
      for (const auto& [seen, value] : kept->properties)
        if (SameText(seen, property))
          throw DatabaseError(u"Property " + property + u" of field " + settings.field + u" is set twice");
  }
  // A field named again takes the further properties: separate blocks of a
  // resource may each set their own properties of one field (labels in one,
  // the events of a group of rules in another).
  if (kept) {
    for (auto& property : settings.properties) kept->properties.push_back(std::move(property));
    return;
  }
  fieldSettings_.push_back(std::move(settings));
}

// ---- Class information ------------------------------------------------------------

const plat::ClassInfo& ClientDataSet::StaticClass() {
  // Function statics, so each class is registered once, on the first call. The abstract parent has
  // to exist first because the second builder takes it as its base.
  static const plat::ClassInfo& custom =
      plat::ClassBuilder<ClientDataSet>(u"TCustomClientDataSet", DataSet::StaticClass()).Abstract().Register();
  // The published properties and events hang on this class; the abstract parent adds none of its
  // own to those of DataSet.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<ClientDataSet>(u"TClientDataSet", custom)
          .Text(u"ProviderName", &ClientDataSet::ProviderName, &ClientDataSet::SetProviderName)
          .Object(u"RemoteServer", &ClientDataSet::RemoteServer, &ClientDataSet::SetRemoteServer)
          .Integer(u"PacketRecords", &ClientDataSet::PacketRecords, &ClientDataSet::SetPacketRecords)
          .Boolean(u"FetchOnDemand", &ClientDataSet::FetchOnDemand, &ClientDataSet::SetFetchOnDemand)
          .Text(u"IndexFieldNames", &ClientDataSet::IndexFieldNames, &ClientDataSet::SetIndexFieldNames)
          .Text(u"IndexName", &ClientDataSet::IndexName, &ClientDataSet::SetIndexName)
          .Text(u"CommandText", &ClientDataSet::CommandText, &ClientDataSet::SetCommandText)
          .Boolean(u"StoreDefs", &ClientDataSet::StoreDefs, &ClientDataSet::SetStoreDefs)
          .Text(u"SchemaTable", &ClientDataSet::SchemaTable, &ClientDataSet::SetSchemaTable)
          .Method(u"OnReconcileError", &ClientDataSet::OnReconcileError)
          .Method(u"BeforeApplyUpdates", &ClientDataSet::BeforeApplyUpdates)
          .Method(u"AfterApplyUpdates", &ClientDataSet::AfterApplyUpdates)
          .Method(u"BeforeGetRecords", &ClientDataSet::BeforeGetRecords)
          .Method(u"AfterGetRecords", &ClientDataSet::AfterGetRecords)
          .Register();
  return info;
}

}  // namespace plat::data
