#pragma once
// The header/body test window on program TSTI01 against the SQLite
// application server, with every stored document open and the attachment
// manager replaced by a recording object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "tests/framework/DoubleCDTestWindow.h"
#include "tests/framework/DoubleCFTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace doubletest {

template <class Window>
class DoubleWindowTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    db->ExecuteScript(
        u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('DEMO', 'TSTI01', "
        u"'TSTI01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');");
    plat::winsys::RegisterFactory(u"BrindaC.Class1", [this] { return plat::DispatchPtr(attachments); });
    attachments->Returns(u"Init", plat::Variant());
  }
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    plat::winsys::UnregisterFactory(u"BrindaC.Class1");
    BaseWindowServerTest::TearDown();
  }

  // The window with every stored document, on the first.
  void Start() {
    form = plat::Create<Window>(nullptr);
    form->SetName(u"frmTSTI01");
    form->SetCondition(u"TA001 <> N''");
    ASSERT_TRUE(StartWindow(*form));
    dm = form->dm();
    ASSERT_TRUE(Body()->Active());
  }

  plat::data::ClientDataSet* Main() const { return dm->cdsMain; }
  plat::data::ClientDataSet* Body() const { return dm->cdsBody1; }
  static std::string Text(plat::data::ClientDataSet* ds, plat::WideView field) {
    return plat::U8(ds->FieldByName(field)->AsWideString());
  }
  // Where a copy record holds a field: records follow the order the module
  // read its fields in, which the body grid's column order may have changed.
  int MainRecordIndex(plat::WideView field) const { return RecordIndex(dm->FInitialMainFields, Main(), field); }
  int BodyRecordIndex(plat::WideView field) const { return RecordIndex(dm->FInitialBodyFields, Body(), field); }
  static int RecordIndex(const plat::Variant& names, plat::data::ClientDataSet* ds, plat::WideView field) {
    if (!plat::VarIsArray(names)) return ds->FieldByName(field)->Index();
    for (int i = plat::VarArrayLowBound(names, 1); i <= plat::VarArrayHighBound(names, 1); ++i)
      if (plat::SameText(plat::VarToStr(names[i]), field)) return i - plat::VarArrayLowBound(names, 1);
    return -1;
  }
  // The stored lines and header of a document, read from the database file.
  std::vector<std::string> StoredLines(plat::WideView document) {
    return formstest::FileRows(
        tmp_.Native("server.db"),
        "SELECT TB001, TB002, TB003, TB004 FROM TSTTB WHERE TB002 = '" + plat::U8(document) + "' ORDER BY TB003");
  }
  std::vector<std::string> StoredHeaders(plat::WideView document) {
    return formstest::FileRows(tmp_.Native("server.db"),
                               "SELECT TA001, TA002, TA005 FROM TSTTA WHERE TA002 = '" + plat::U8(document) + "'");
  }

  // The dialogs shown so far: a coded message by kind and code, any other
  // by its text.
  std::vector<std::string> DialogCodes() const {
    std::vector<std::string> out;
    for (const auto& d : driver.Dialogs())
      out.push_back(plat::U8(d.request.code.empty() ? d.request.text : d.request.code));
    return out;
  }
  // Every message whose text or code holds `code` is answered so.
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, false});
  }

  Window* form = nullptr;
  TdmDoubleTestModule* dm = nullptr;
  plat::com::DispatchTablePtr attachments = plat::com::DispatchTable::Create();
};

}  // namespace doubletest
