#pragma once
// The header/body test window on program TSTI01 against the SQLite
// application server, with every stored document open and the attachment
// manager replaced by a recording object.
#include <gtest/gtest.h>

#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/winsys/WinSys.h"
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

  Window* form = nullptr;
  TdmDoubleTestModule* dm = nullptr;
  plat::com::DispatchTablePtr attachments = plat::com::DispatchTable::Create();
};

}  // namespace doubletest
