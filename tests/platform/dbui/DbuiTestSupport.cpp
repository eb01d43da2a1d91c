#include "DbuiTestSupport.h"

#include "platform/winsys/WinSys.h"

namespace dbuitest {

std::string S(WideView s) { return U8(s); }

data::FieldDef Def(const char16_t* name, data::FieldType type, int size) {
  data::FieldDef d;
  d.Name = name;
  d.DataType = type;
  d.Size = size;
  return d;
}

void DbuiTest::SetUp() {
  winsys::ProcessMessages();
  form.reset(plat::Create<ui::Form>(nullptr));
  form->SetName(u"frmTest");
  form->Show();
}

void DbuiTest::TearDown() {
  form.reset();
  ui::App().ProcessMessages();
  EXPECT_EQ(ui::App().FormCount(), 0) << "a form outlived the test";
}

data::ClientDataSet* DbuiTest::Local(const std::vector<data::FieldDef>& defs,
                                     const std::vector<std::vector<Variant>>& rows, const char16_t* name) {
  auto* cds = plat::Create<data::ClientDataSet>(form.get());
  cds->SetName(name);
  for (const data::FieldDef& d : defs) cds->FieldDefs().List().push_back(d);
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

data::DataSource* DbuiTest::Source(data::DataSet* ds, const char16_t* name) {
  auto* src = plat::Create<data::DataSource>(form.get());
  src->SetName(name);
  src->SetDataSet(ds);
  return src;
}

std::vector<std::string> DbuiTest::Shown() const {
  std::vector<std::string> out;
  for (const auto& d : driver.Dialogs()) out.push_back(U8(d.request.text));
  return out;
}

}  // namespace dbuitest
