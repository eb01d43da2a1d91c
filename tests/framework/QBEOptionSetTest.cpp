// Saved condition sets of the query dialog against the shell services on the
// server's SQLite database: save, list, load and delete as two users see them.
#include <gtest/gtest.h>

#include "framework/qbe/QBECF.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "tests/framework/FormsTestSupport.h"

namespace formstest {
namespace {

using plat::Create;
using plat::ui::ModalStep;

// Each test gets a server database of its own in the temporary directory and a shell whose three
// option calls end in that server, so a set saved by one dialog can be read back by another
// dialog, under another user.
class QBEOptionSetTest : public DialogOwnerTest {
 protected:
  // The base class goes first because the steps after it already use owner and bed.
  void SetUp() override {
    DialogOwnerTest::SetUp();
    db = host::OpenServerDatabase(tmp_.Wide("server.db"), coretest::SplitList(ERP_DEMO_SEED_FILES));
    server = std::make_shared<host::ShellDataSqlite>(db);
    // The lambda copies op, so each handler keeps its own operation name after the loop ends. The
    // company is read from the brokers at each call, not fixed at set-up.
    for (const char16_t* op : {u"InsertUserDEFOption", u"GetUserDEFOption", u"DelUserDEFOption"})
      bed->shell.OnCounter(op, [this, op](Variant& values, const Variant&) {
        return server->Counter(op, values, bed->brokers->CompanyID(), u"DEMO");
      });
    TQBEForm::StaticClass();
    head = new plat::data::ClientDataSet(owner);
    head->FieldDefs().Add(u"TC001", plat::data::ftWideString, 4);
    head->FieldDefs().Add(u"TC002", plat::data::ftWideString, 11);
    head->FieldDefs().Add(u"TC004", plat::data::ftWideString, 10);
    head->CreateDataSet();
  }
  // The list of saved sets is already filled when this returns: the test reads Codes from a new
  // dialog before showing it.
  TQBEForm* MakeDialog() {
    TQBEForm* q = Create<TQBEForm>(owner);
    q->Initialize(head, u"COPTC", 0, u"TC001,TC002");
    return q;
  }
  // Shows the dialog, does the steps and cancels.
  void Run(TQBEForm* q, std::vector<ModalStep> steps) {
    // Cancel goes last, after the caller's steps, so the modal loop ends and ShowQBE returns. Its
    // two output texts are dropped.
    steps.push_back(ModalStep::Click(u"BBCancel"));
    driver.ScriptModal(u"QBEForm", steps);
    WideString w, o;
    q->ShowQBE(w, o);
  }
  // Only queues the answers for the naming dialog. It must come before the Run that clicks
  // btnSaveOption, which is what opens that dialog.
  void SaveAs(const char16_t* code, const char16_t* name, bool shared) {
    driver.ScriptModal(u"frmUserDefOpt", {ModalStep::Type(u"Usered01", code), ModalStep::Type(u"Usered02", name),
                                          ModalStep::Check(u"UserChk01", shared), ModalStep::Click(u"UserbtnOk")});
  }
  // Gives one text per listed set, caption and third sub-item, such as "Q01/U01" for set Q01 owned
  // by U01.
  static std::vector<WideString> Codes(const TQBEForm* q) {
    std::vector<WideString> codes;
    for (int i = 0; i < q->lvUserOption->Count(); ++i)
      codes.push_back(q->lvUserOption->Items(i).Caption + u"/" + q->lvUserOption->Items(i).SubItems.at(2));
    return codes;
  }

  std::shared_ptr<host::SqlDatabase> db;
  std::shared_ptr<host::ShellDataSqlite> server;
  plat::data::ClientDataSet* head = nullptr;
};

TEST_F(QBEOptionSetTest, SetsSaveListLoadAndDeleteOnTheServer) {
  // A super user saves a shared set with quotes and line breaks in its lines.
  owner->superUser = true;
  TQBEForm* q = MakeDialog();
  SaveAs(u"Q01", u"共用組", true);
  // The apostrophe in the key value, the doubled quotes and the two memo lines must all survive
  // the trip through the server; the second user's load checks them character for character.
  Run(q, {ModalStep::Type(u"edKeyValue1", u"O'1"), ModalStep::Call([](plat::ui::Form& f) {
            auto& d = static_cast<TQBEForm&>(f);
            d.Memo1->AddLine(u"(COPTC.TC004 = N'A''B')");
            d.Memo1->AddLine(u"  OR (COPTC.TC004 = N'C')");
            d.ListBox2->AddItem(u"TC004 客戶", true);
          }),
          ModalStep::Click(u"btnSaveOption")});
  SaveAs(u"Q02", u"私用組", false);
  Run(q, {ModalStep::Click(u"btnSaveOption")});
  EXPECT_EQ(Codes(q), (std::vector<WideString>{u"Q01/U01", u"Q02/U01"}));
  q->Free();

  // Another user sees the shared set only, loads it, and may not delete it.
  bed->brokers->SetUserID(u"U02");
  // The flag must be cleared, since a super user may delete sets of others and the refusal would
  // not appear.
  owner->superUser = false;
  q = MakeDialog();
  EXPECT_EQ(Codes(q), (std::vector<WideString>{u"Q01/U01"}));
  driver.AnswerWhen(plat::ui::mtConfirmation, u"確定刪除", plat::ui::mrYes);
  Run(q, {ModalStep::Call([](plat::ui::Form& f) {
            auto& d = static_cast<TQBEForm&>(f);
            // A failed ASSERT leaves this lambda only; the scripted delete click and the checks
            // after Run still follow.
            ASSERT_TRUE(d.lvUserOption->UserDblClickItem(0));
            EXPECT_EQ(d.edKeyValue[0]->Text(), u"O'1");
            EXPECT_EQ(d.Memo1->Lines().Lines(),
                      (std::vector<WideString>{u"(COPTC.TC004 = N'A''B')", u"  OR (COPTC.TC004 = N'C')"}));
            ASSERT_EQ(d.ListBox2->Count(), 1);
            EXPECT_EQ(d.ListBox2->Items()[0], u"TC004 客戶");
            EXPECT_TRUE(d.ListBox2->Checked(0));
          }),
          ModalStep::Click(u"btnDelOption")});
  EXPECT_EQ(driver.Dialogs().back().request.text, u"非此自訂條件擁有者或超級使用者，\r\n無法刪除此筆自訂資料!");
  q->Free();

  // The owner deletes it.
  bed->brokers->SetUserID(u"U01");
  // superUser is still false here, so ownership alone permits this delete.
  q = MakeDialog();
  Run(q, {ModalStep::Call([](plat::ui::Form& f) { static_cast<TQBEForm&>(f).lvUserOption->UserSelect(0); }),
          ModalStep::Click(u"btnDelOption")});
  EXPECT_EQ(Codes(q), (std::vector<WideString>{u"Q02/U01"}));
  q->Free();
  // A fresh dialog reads the list anew, which tells a real delete from a row merely removed from
  // the old dialog's list.
  q = MakeDialog();
  EXPECT_EQ(Codes(q), (std::vector<WideString>{u"Q02/U01"})) << "the server forgot the deleted set";
}

}  // namespace
}  // namespace formstest
