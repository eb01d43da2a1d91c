/*
 * Builds datasets for tests and stands in for the server behind them. TableProvider records every
 * fetch and apply, cuts its rows into packets and leaves the apply result to a script.
 * LocalDataSet turns definitions and rows into an open dataset through AppendRow, and the fixture
 * wraps it so that everything hangs on one root component freed at the end. Column and S turn rows
 * and values into text that expectations can compare.
 */
#include "tests/platform/data/DataTestSupport.h"

#include <algorithm>

namespace datatest {

DataPacket TableProvider::GetRecords(const FetchRequest& request, int count, Variant& packetState) {
  requests.push_back(request.data);
  fetches.push_back(request);
  counts.push_back(count);
  // The caller hands the packet state back unchanged on each fetch. With five rows and a count of
  // 2, the starts are 0, 2 and 4, the last packet holds min(2, 1) = 1 row, and only that one sets
  // eof. A negative count takes all remaining rows.
  int start = packetState.IsEmpty() ? 0 : packetState.ToInt();
  int total = static_cast<int>(rows.size());
  int n = count < 0 ? total - start : std::min(count, total - start);
  DataPacket p;
  // Only a packet that starts at row 0 carries the column definitions; later ones rely on those
  // already received.
  if (start == 0) p.fields = fields;
  for (int i = start; i < start + n; ++i) p.rows.push_back(rows[static_cast<std::size_t>(i)]);
  packetState = Variant(start + n);
  p.eof = start + n >= total;
  return p;
}

ApplyResult TableProvider::ApplyUpdates(const Delta& delta, int maxErrors) {
  applied.push_back(delta);
  return onApply ? onApply(delta, maxErrors) : ApplyResult{};
}

FieldDef Def(WideView name, FieldType type, int size, bool required) {
  FieldDef d;
  d.Name = WideString(name);
  d.DataType = type;
  d.Size = size;
  d.Required = required;
  return d;
}

FieldDef Nested(WideView name, std::vector<FieldDef> children) {
  FieldDef d = Def(name, ftDataSet);
  d.ChildDefs = std::move(children);
  return d;
}

Field* AddField(DataSet* ds, Field* field, WideView fieldName, int size) {
  field->SetFieldName(fieldName);
  field->SetName(ds->Name() + WideString(fieldName));
  // A size of 0 leaves the field with the size it already has.
  if (size > 0) field->SetSize(size);
  field->SetDataSet(ds);
  return field;
}

Field* AddField(DataSet* ds, FieldType type, WideView fieldName, int size) {
  return AddField(ds, CreateField(type, ds->Owner()), fieldName, size);
}

void AppendRow(DataSet* ds, const std::vector<Variant>& values) {
  ds->Append();
  // Values go in by field index, so fewer values leave the last fields unset.
  for (std::size_t i = 0; i < values.size(); ++i) ds->Fields(static_cast<int>(i))->SetValue(values[i]);
  ds->Post();
}

ClientDataSet* LocalDataSet(Component* owner, const std::vector<FieldDef>& defs,
                            const std::vector<std::vector<Variant>>& rows, WideView name) {
  auto* cds = plat::Create<ClientDataSet>(owner);
  cds->SetName(name);
  for (const FieldDef& d : defs) cds->FieldDefs().List().push_back(d);
  cds->CreateDataSet();
  for (const auto& r : rows) AppendRow(cds, r);
  // Makes the filled rows the unchanged baseline, so that a test's change log holds only its own
  // edits.
  cds->MergeChangeLog();
  cds->First();
  return cds;
}

std::vector<std::string> Column(DataSet* ds, WideView field) {
  std::vector<std::string> out;
  Bookmark b = ds->GetBookmark();
  ds->DisableControls();
  // First ends a pending edit or insert, so reading a column in the middle of one is not neutral.
  ds->First();
  while (!ds->Eof()) {
    Field* f = ds->FieldByName(field);
    out.push_back(f->IsNull() ? "<null>" : U8(f->AsString()));
    ds->Next();
  }
  if (ds->BookmarkValid(b)) ds->GotoBookmark(b);
  ds->EnableControls();
  return out;
}

std::string S(const Variant& v) { return v.IsNull() ? "<null>" : U8(VarToStr(v)); }

DataFixture::DataFixture() : root_(new Component(nullptr)) {}
DataFixture::~DataFixture() { root_->Free(); }

ClientDataSet* DataFixture::Local(const std::vector<FieldDef>& defs, const std::vector<std::vector<Variant>>& rows,
                                  const char16_t* name) {
  return LocalDataSet(root_, defs, rows, name);
}

ClientDataSet* DataFixture::Remote(std::shared_ptr<Provider> provider, const char16_t* name) {
  auto* cds = plat::Create<ClientDataSet>(root_);
  cds->SetName(name);
  cds->SetProvider(std::move(provider));
  return cds;
}

ClientDataSet* DataFixture::Detail(DataSet* master, WideView field, const char16_t* name) {
  auto* cds = plat::Create<ClientDataSet>(root_);
  cds->SetName(name);
  // The cast is unchecked: `field` must name a nested dataset column of the master.
  cds->SetDataSetField(static_cast<DataSetField*>(master->FieldByName(field)));
  cds->Open();
  return cds;
}

}  // namespace datatest
