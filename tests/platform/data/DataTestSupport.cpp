#include "DataTestSupport.h"

#include <algorithm>

namespace plat::data::test {

DataPacket TableProvider::GetRecords(const FetchRequest& request, int count, Variant& packetState) {
  requests.push_back(request.data);
  fetches.push_back(request);
  counts.push_back(count);
  int start = packetState.IsEmpty() ? 0 : packetState.ToInt();
  int total = static_cast<int>(rows.size());
  int n = count < 0 ? total - start : std::min(count, total - start);
  DataPacket p;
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

DataFixture::DataFixture() : root_(new plat::Component(nullptr)) {}
DataFixture::~DataFixture() { root_->Free(); }

ClientDataSet* DataFixture::Local(const std::vector<FieldDef>& defs, const std::vector<std::vector<Variant>>& rows,
                                  const char16_t* name) {
  auto* cds = new ClientDataSet(root_);
  cds->SetName(name);
  for (const FieldDef& d : defs) cds->FieldDefs().List().push_back(d);
  cds->CreateDataSet();
  for (const auto& r : rows) {
    cds->Append();
    for (std::size_t i = 0; i < r.size(); ++i) cds->Fields(static_cast<int>(i))->SetValue(r[i]);
    cds->Post();
  }
  cds->MergeChangeLog();
  cds->First();
  return cds;
}

ClientDataSet* DataFixture::Remote(std::shared_ptr<Provider> provider, const char16_t* name) {
  auto* cds = new ClientDataSet(root_);
  cds->SetName(name);
  cds->SetProvider(std::move(provider));
  return cds;
}

std::vector<std::string> DataFixture::Column(DataSet* ds, const char16_t* field) {
  std::vector<std::string> out;
  Bookmark b = ds->GetBookmark();
  ds->DisableControls();
  ds->First();
  while (!ds->Eof()) {
    out.push_back(U8(ds->FieldByName(field)->AsString()));
    ds->Next();
  }
  if (ds->BookmarkValid(b)) ds->GotoBookmark(b);
  ds->EnableControls();
  return out;
}

FieldDef Def(const char16_t* name, FieldType type, int size, bool required) {
  FieldDef d;
  d.Name = name;
  d.DataType = type;
  d.Size = size;
  d.Required = required;
  return d;
}

std::string S(const WideString& s) { return U8(s); }
std::string S(const Variant& v) { return v.IsNull() ? "<null>" : U8(VarToStr(v)); }

}  // namespace plat::data::test
