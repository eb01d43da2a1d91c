// The user-defined header fields when the installation's field designer
// answers something the window cannot read to the end: the fields before
// the fault stay placed, the run-time designer starts all the same, the
// person is shown nothing, and the end of the design stores what was
// placed, read back from the database file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/TextUtils.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFUDFTestWindow.h"
#include "tests/framework/UDFDesignerSteps.h"

using plat::U8;
using plat::WideString;
using plat::ui::ModalStep;
using singletest::TfrmSingleUDFTestWindow;

namespace {

class SingleUDFAnswerTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", formstest::kAllRights);
    WideString columns;
    for (int nn = 1; nn <= 10; ++nn)
      columns += u"ALTER TABLE TSTBA ADD COLUMN UDF" + ZeroPadInt(2, nn) + u" NVARCHAR(255) DEFAULT '';";
    db->ExecuteScript(columns);
    savedClass = frmRadicalClass;
    // The run-time designer's copy of the window is one more of its kind.
    frmRadicalClass = [](plat::Component* owner) -> TMainFormContract* {
      auto* f = plat::Create<TfrmSingleUDFTestWindow>(owner);
      f->SetName(u"frmTSTB01");
      return f;
    };
    // The designer answers field 1 used on the first page, field 2 used
    // without its settings, field 3 used (udfdesigner/BrokenAnswer.cpp).
    udftest::InstallFieldDesigner(tmp_.Native("App"), ERP_UDFDESIGNER_BROKEN_TEST_LIBRARY);
  }
  void TearDown() override {
    if (form) {
      if (form->FMyFormStyle) form->FMyFormStyle->Free();
      form->Free();
    }
    plat::winsys::ProcessMessages();
    frmRadicalClass = savedClass;
    BaseWindowServerTest::TearDown();
  }

  plat::ComponentRef<TfrmSingleUDFTestWindow> form;
  TfrmRadicalClass savedClass = nullptr;
};

TEST_F(SingleUDFAnswerTest, TheFieldsBeforeTheFaultStayPlacedAndTheDesignStartsAndStoresThem) {
  form = plat::Create<TfrmSingleUDFTestWindow>(nullptr);
  form->SetName(u"frmTSTB01");
  // No record: the design commands are offered.
  form->FCondition = u"BA001 = N'-'";
  ASSERT_TRUE(StartWindow(*form));
  form->pgHead->SetActivePage(form->tbsHead1);
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RBTabFeatures));
  ASSERT_TRUE(form->miUDF_Main->Enabled());
  EXPECT_EQ(U8(plat::ui::PerformModalStep(*form, ModalStep::Click(u"miUDF_Main"))), "click miUDF_Main");

  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_NE(AlertLog().find("UDFSelected"), std::string::npos) << AlertLog();
  auto parent = [this](const char16_t* name) { return U8(form->FindComponent(name)->AsControl()->Parent()->Name()); };
  EXPECT_EQ(parent(u"edUDF01"), "tbsHead1");
  EXPECT_EQ(U8(dynamic_cast<plat::dbui::DBLabel*>(form->FindComponent(u"lblUDF01"))->DesignCaption()), "顏色");
  EXPECT_TRUE(form->FindComponent(u"btnUDF01")->AsControl()->Visible());
  EXPECT_EQ(parent(u"edUDF02"), "tbsUDF");
  EXPECT_EQ(parent(u"edUDF03"), "tbsUDF");
  // The placement holds what was placed; the design runs on a copy with it.
  ASSERT_TRUE(plat::VarIsArray(form->FMainUDFField));
  EXPECT_EQ(U8(plat::VarToStr(form->FMainUDFField[0][0])), "tbsHead1");
  EXPECT_FALSE(plat::VarIsArray(form->FMainUDFField[2]));
  ASSERT_NE(form->FMyFormStyle, nullptr);
  EXPECT_EQ(U8(form->FMyFormStyle->FindComponent(u"edUDF01")->AsControl()->Parent()->Name()), "tbsHead1");

  // The person ends the design and stores it for the company.
  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck2", 0), ModalStep::Click(u"btnOK")});
  ASSERT_TRUE(form->NClose->UserClick());
  plat::winsys::ProcessMessages();
  EXPECT_FALSE(form);
  const std::vector<std::string> stored =
      formstest::FileRows(tmp_.Native("server.db"),
                          "SELECT TB003 FROM ADMTB WHERE TB001 = 'UDF_Design' AND TB002 = 'TSTB01' AND TB011 = 'N'");
  ASSERT_EQ(stored.size(), 1u) << AlertLog();
  EXPECT_NE(stored[0].find("<Component ID=\"edUDF01\"><Parent>tbsHead1</Parent>"), std::string::npos) << stored[0];
  EXPECT_EQ(stored[0].find("edUDF03"), std::string::npos) << stored[0];
}

}  // namespace
