/*
 * Gives each test a shown form that owns its dataset and data source, so tests need not free them.
 * The form is created after the base setup and destroyed before the base teardown, so it lives
 * wholly within the UI test environment.
 */
#include "tests/platform/dbui/DbuiTestSupport.h"

namespace dbuitest {

void DbuiTest::SetUp() {
  UiTest::SetUp();
  form.reset(plat::Create<ui::Form>(nullptr));
  form->SetName(u"frmTest");
  form->Show();
}

void DbuiTest::TearDown() {
  form.reset();
  UiTest::TearDown();
}

data::ClientDataSet* DbuiTest::Local(const std::vector<data::FieldDef>& defs,
                                     const std::vector<std::vector<Variant>>& rows, const char16_t* name) {
  return datatest::LocalDataSet(form.get(), defs, rows, name);
}

data::DataSource* DbuiTest::Source(data::DataSet* ds, const char16_t* name) {
  auto* src = plat::Create<data::DataSource>(form.get());
  src->SetName(name);
  src->SetDataSet(ds);
  return src;
}

std::vector<std::string> DbuiTest::Shown() const {
  std::vector<std::string> out;
  // Dialog texts come out in the order the driver recorded them.
  for (const auto& d : driver.Dialogs()) out.push_back(U8(d.request.text));
  return out;
}

}  // namespace dbuitest
