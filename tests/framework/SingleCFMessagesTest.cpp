// The single-table window's commands on its messages and on the current
// record as a whole, against the application server: the message list of
// the error messages shown, the FAQ page of the program, the bookmark of a
// record with two header keys, the notifications through the in-house
// message service by the clicked item, and the attachment manager's request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/GetFAQInfo.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::Form;
using plat::ui::ModalStep;
using singletest::TfrmSingleTestWindow;

namespace {

using Texts = std::vector<std::string>;

// The elements of an array as texts, nested arrays in brackets.
std::string Flat(const Variant& v) {
  if (!plat::VarIsArray(v)) return U8(plat::VarToStr(v));
  std::string out = "[";
  for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
    out += (i > plat::VarArrayLowBound(v, 1) ? ", " : "") + Flat(v[i]);
  return out + "]";
}

class SingleCFMessagesTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    plat::winsys::ClearShellOpened();
    db->ExecuteScript(u"UPDATE TSTBA SET BA002 = 'it''s' WHERE BA001 = 'B004';");
    plat::winsys::RegisterFactory(u"Skelda.Class1", [this] { return plat::DispatchPtr(messenger); });
    plat::winsys::RegisterFactory(u"BrindaC.Class1", [this] { return plat::DispatchPtr(attachments); });
    messenger->Returns(u"ShowSendPellam", Variant());
    attachments->Returns(u"Init", Variant()).Returns(u"ShowModal", Variant()).Property(u"ParentHandle");
  }
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    plat::winsys::UnregisterFactory(u"Skelda.Class1");
    plat::winsys::UnregisterFactory(u"BrindaC.Class1");
    plat::winsys::ClearShellOpened();
    BaseWindowServerTest::TearDown();
  }

  // Every record open, the record of the key current.
  void Start(WideView key = u"B001") {
    form = plat::Create<TfrmSingleTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->FCondition = u"BA001 <> N''";
    ASSERT_TRUE(StartWindow(*form));
    ASSERT_TRUE(form->MainDataSet()->Locate(u"BA001", Variant(WideString(key)), {}));
  }
  plat::ui::BarItem* Item(WideView name) const { return dynamic_cast<plat::ui::BarItem*>(form->FindComponent(name)); }
  plat::ui::MenuItem* MenuItem(WideView name) const {
    return dynamic_cast<plat::ui::MenuItem*>(form->FindComponent(name));
  }
  // Each request the messenger's send dialog received: the record text and
  // the channel array.
  Texts Notifications() const {
    Texts out;
    for (const auto& call : messenger->CallsTo(u"ShowSendPellam"))
      out.push_back(Flat(call.argsIn[2]) + " " + Flat(call.argsIn[4]));
    return out;
  }
  Texts Codes() const {
    Texts out;
    for (const WideString& code : MessageCodes()) out.push_back(U8(code));
    return out;
  }

  TfrmSingleTestWindow* form = nullptr;
  plat::com::DispatchTablePtr messenger = plat::com::DispatchTable::Create();
  plat::com::DispatchTablePtr attachments = plat::com::DispatchTable::Create();
};

// ---- Message list and FAQ page -----------------------------------------------------------

TEST_F(SingleCFMessagesTest, TheSameErrorShownTwiceIsListedOnce) {
  Start();
  form->FBrain->ZqMessage(u"E", u"000003", {Variant(u"品名")});
  form->FBrain->ZqMessage(u"I", u"000003", {Variant(u"單號")});
  form->FBrain->ZqMessage(u"E", u"000003", {Variant(u"品名")});
  form->FBrain->ZqMessage(u"E", u"000003", {Variant(u"單號")});
  Texts rows;
  driver.ScriptModal(u"frmGetFAQINFO",
                     {ModalStep::Call([&](Form& f) {
                        auto& d = dynamic_cast<TfrmGetFAQINFO&>(f);
                        for (d.cdsFAQMsg->First(); !d.cdsFAQMsg->Eof(); d.cdsFAQMsg->Next())
                          rows.push_back(U8(d.cdsFAQMsg->FieldByName(u"TypeID")->AsWideString() + u" " +
                                            d.cdsFAQMsg->FieldByName(u"FAQMsg")->AsWideString() + u"/" +
                                            d.cdsFAQMsg->FieldByName(u"FieldData")->AsWideString()));
                      }),
                      ModalStep::Click(u"btnCancel")});
  EXPECT_TRUE(Item(u"miFAQMsg")->UserClick());
  EXPECT_EQ(rows, (Texts{"E-000003 品名 不可空白！ /品名", "E-000003 單號 不可空白！ /單號"}));
}

TEST_F(SingleCFMessagesTest, WithoutMessagesTheListWarnsAndShowsNoDialog) {
  Start();
  EXPECT_TRUE(MenuItem(u"miFAQMsg_O")->UserClick());
  EXPECT_EQ(Codes(), (Texts{"W000032"}));
}

TEST_F(SingleCFMessagesTest, TheProgramsFAQPageOpensFromTheRibbonAndThePopup) {
  Start();
  EXPECT_TRUE(form->btnFAQ->Enabled());
  EXPECT_TRUE(Item(u"miFAQ")->UserClick());
  EXPECT_TRUE(MenuItem(u"miFAQ_O")->UserClick());
  const auto opened = plat::winsys::ShellOpened();
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& info : opened) {
    EXPECT_EQ(U8(info.verb), "open");
    EXPECT_EQ(U8(info.fileName),
              "https://faq.example.com/contract_response?erp_param=pid%3D61%26mid%3DTST%26prid%3DTSTB01");
    EXPECT_EQ(info.owner, form->Handle());
    EXPECT_EQ(info.showCmd, plat::winsys::SW_SHOWNORMAL);
  }
}

TEST_F(SingleCFMessagesTest, TheFAQMenuIsDisabledOutsideTraditionalChinese) {
  UseLanguage("ENG", "", "950", "950");
  Start();
  EXPECT_FALSE(form->btnFAQ->Enabled());
}

// ---- Bookmarks ---------------------------------------------------------------------------

TEST_F(SingleCFMessagesTest, ABookmarkOfTwoHeaderKeysJoinsTheValuesAndQuotesEachCondition) {
  Start(u"B004");
  form->dm()->SetHeadKeys(u"BA001,BA002");
  form->FBrain->SetWorkType(wt_HALYX_ERP);
  EXPECT_EQ(Flat(form->BookmarkRequest()),
            "[TSTB01, B004||it's, DEMO, 1, TSTBA.BA001 = N'B004' AND TSTBA.BA002 = N'it''s']");

  // A key the dataset lacks takes no part.
  form->dm()->SetHeadKeys(u"BA001,BA009");
  EXPECT_EQ(Flat(form->BookmarkRequest()), "[TSTB01, B004, DEMO, 1, TSTBA.BA001 = N'B004']");
}

TEST_F(SingleCFMessagesTest, TheBookmarkDialogsOutcomeIsReportedAndTheDialogFreed) {
  Start(u"B002");
  form->FBrain->SetWorkType(wt_HALYX_ERP);
  bool shown = false;
  driver.ScriptModal(u"frmZqBookMark", {ModalStep::Call([&](Form& f) { shown = form->FBookMarkForm == &f; }),
                                        ModalStep::Click(u"btnOk")});
  EXPECT_TRUE(Item(u"miBookmark")->UserClick());
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->FBookMarkForm, nullptr);
  driver.ScriptModal(u"frmZqBookMark", {ModalStep::Click(u"btnDel")});
  form->btnBookmarkClick(form);
  driver.ScriptModal(u"frmZqBookMark", {ModalStep::Click(u"btnCancel")});
  form->btnBookmarkClick(form);
  EXPECT_EQ(Codes(), (Texts{"I100347", "I100348"}));
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), "SELECT TC002 FROM CMSTC"), Texts{});
}

// ---- Notifications -----------------------------------------------------------------------

TEST_F(SingleCFMessagesTest, TheChannelFollowsTheClickedItemAndOnlyTheMailItemSendsTheVoucherStyle) {
  Start(u"B002");
  form->SetPRID(u"TSTR01");
  form->FMessageVoucherStyle = u"V1";
  struct Case {
    const char16_t* item;
    const char* sent;
  };
  const Case ribbon[] = {
      {u"miERP", "TSTBA.BA001 = 'B002' [PELLAM, TSTR01]"},
      {u"miEMAIL", "TSTBA.BA001 = 'B002' [EMAIL, TSTR01, V1]"},
      {u"miPORTAL", "TSTBA.BA001 = 'B002' [PORTAL, TSTR01]"},
      {u"miMOB", "TSTBA.BA001 = 'B002' [PELLAM, TSTR01]"},
  };
  const Case popup[] = {
      {u"miERP_O", "TSTBA.BA001 = 'B002' [PELLAM, TSTR01]"},
      {u"miEMAIL_O", "TSTBA.BA001 = 'B002' [PELLAM, TSTR01]"},
      {u"miSKYPE", "TSTBA.BA001 = 'B002' [SKYPE, TSTR01]"},
      {u"miPORTAL_O", "TSTBA.BA001 = 'B002' [PELLAM, TSTR01]"},
  };
  // Only the exact names choose a channel: the pop-up copies of the mail
  // and portal items go through the messenger. miMOB is never shown and
  // miSKYPE is hidden: their handler is called as their click would call it.
  for (const Case& c : ribbon) {
    messenger->ClearCalls();
    form->miERPClick(Item(c.item));
    EXPECT_EQ(Notifications(), Texts{c.sent}) << U8(c.item);
  }
  for (const Case& c : popup) {
    messenger->ClearCalls();
    form->miERPClick(MenuItem(c.item));
    EXPECT_EQ(Notifications(), Texts{c.sent}) << U8(c.item);
  }
  EXPECT_EQ(Item(u"miMOB")->Visible(), plat::ui::ivNever);
  EXPECT_FALSE(MenuItem(u"miSKYPE")->Visible());
  EXPECT_FALSE(Item(u"miSKYPE8")->OnClick);
  // The pop-up is prepared by the drill-through menu's handler.
  EXPECT_EQ(form->popMSG->OnPopup, form->popDoOther->OnPopup);

  // A module's own record text replaces the data module's condition.
  messenger->ClearCalls();
  form->FMessageSpecialKeys = u"COPTC.TC001 = '220'";
  EXPECT_TRUE(Item(u"miEMAIL")->UserClick());
  EXPECT_EQ(Notifications(), Texts{"COPTC.TC001 = '220' [EMAIL, TSTR01, V1]"});
}

// A window started again for another record must not send the extras a
// module set for the last one.
TEST_F(SingleCFMessagesTest, TheModulesNotificationExtrasDoNotOutliveAStart) {
  form = plat::Create<TfrmSingleTestWindow>(nullptr);
  form->SetName(u"frmTSTB01");
  form->FMessageVoucherStyle = u"V1";
  form->FMessageSpecialKeys = u"COPTC.TC001 = '220'";
  ASSERT_TRUE(StartWindow(*form));
  EXPECT_TRUE(form->FMessageVoucherStyle.empty());
  EXPECT_TRUE(form->FMessageSpecialKeys.empty());
}

// A bookmark, like a repeated query, needs a stored record on screen.
TEST_F(SingleCFMessagesTest, TheBookmarkCommandNeedsABrowsedRecord) {
  Start();
  EXPECT_TRUE(form->miBookmark->Enabled());
  EXPECT_TRUE(form->btnRefresh2->Enabled());
  form->DoMyAdd(true);
  EXPECT_FALSE(form->miBookmark->Enabled());
  EXPECT_FALSE(form->btnRefresh2->Enabled());
}

TEST_F(SingleCFMessagesTest, NothingIsSentWhileTheRecordIsEdited) {
  Start(u"B002");
  ASSERT_TRUE(form->btnEdit->UserClick());
  EXPECT_TRUE(Item(u"miERP")->UserClick());
  EXPECT_TRUE(MenuItem(u"miPORTAL_O")->UserClick());
  EXPECT_TRUE(Notifications().empty());
}

// ---- Attachments -------------------------------------------------------------------------

TEST_F(SingleCFMessagesTest, AttachmentsNeedPermissionAndARecordAndAreRefusedWhileAdding) {
  // DEMO is a super user of the company.
  Start(u"B003");
  form->DoAttach();
  EXPECT_TRUE(attachments->Calls().empty());

  form->FCanAttach = true;
  form->DoAttach();
  EXPECT_EQ(attachments->CallNames(), (std::vector<WideString>{u"Init", u"ParentHandle", u"ShowModal"}));
  const auto init = attachments->CallsTo(u"Init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(Flat(init[0].argsIn[0]), "[DEMO, DEMO, TSTB01, B003, BA001, 1, True, ]");
  EXPECT_EQ(attachments->GetProperty(u"ParentHandle").ToInt(), form->Handle());

  attachments->ClearCalls();
  ASSERT_TRUE(form->btnAdd->UserClick());
  ASSERT_EQ(form->FDataPhase, dpInsert);
  form->DoAttach();
  EXPECT_TRUE(attachments->Calls().empty());
}

TEST_F(SingleCFMessagesTest, AnAttachmentOfTwoHeaderKeysJoinsValuesAndNames) {
  Start(u"B004");
  form->dm()->SetHeadKeys(u"BA001,BA002");
  form->FCanAttach = true;
  form->DoAttach();
  const auto init = attachments->CallsTo(u"Init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(Flat(init[0].argsIn[0]), "[DEMO, DEMO, TSTB01, B004||it's, BA001||BA002, 1, True, ]");
}

}  // namespace
