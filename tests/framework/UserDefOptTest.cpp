// The user-defined condition dialog: code and name of a saved condition set.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/qbe/UserDefOptCF.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::Create;
using plat::Owned;
using plat::ui::ModalStep;

// Tests a modal dialog that takes saved condition sets and answers with one of them or with a
// newly entered one. Apart from the message test, each test creates the dialog through MakeDialog,
// queues the user's steps with ScriptModal and only then calls ShowModal, which plays them and
// returns once the dialog closes. The answer is then read from UserInputKey, which stays empty
// after a cancel.
Variant Set(const char16_t* code, const char16_t* name, const char16_t* shared) {
  return plat::VarArrayOf({WideString(code), WideString(name), WideString(shared), WideString(u"N")});
}

// An answer has the same four elements as a saved set, the last one N, so a set chosen and left
// unedited compares identical to the one passed in.
Variant Answer(const char16_t* code, const char16_t* name, const char16_t* shared) { return Set(code, name, shared); }

class UserDefOptTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    TfrmTestOwner::StaticClass();
    TfrmUserDefOpt::StaticClass();
    UseLanguage("CHT", "");
    // Created after UseLanguage, so that the owner starts under the language of the test; a test
    // that needs other settings has to replace it.
    owner.reset(Create<TfrmTestOwner>(nullptr));
  }
  void TearDown() override {
    // The tests' dialogs are locals and already gone here, so the owner is freed after them and
    // before the base fixture is taken down.
    owner.reset();
    FormsTest::TearDown();
  }
  // Creates the dialog under the owner and hands over its inputs through fields, which must happen
  // before ShowModal. The caller wraps the result in an Owned handle, which frees the dialog
  // before its owner. The defaults mean Chinese texts, the full right and no saved sets.
  TfrmUserDefOpt* MakeDialog(const char16_t* lang = u"CHT", const char16_t* power = u"000000",
                             Variant sets = Variant()) {
    TfrmUserDefOpt* dlg = Create<TfrmUserDefOpt>(owner.get());
    dlg->FLang = lang;
    dlg->GPower = power;
    dlg->GOptionValue = std::move(sets);
    return dlg;
  }
  Owned<TfrmTestOwner> owner;
};

TEST_F(UserDefOptTest, NewSetAnswersCodeNameAndSharing) {
  Owned<TfrmUserDefOpt> dlg(MakeDialog());
  EXPECT_EQ(dlg->Usered01->GetColor(), 0x00AFFFFF);
  EXPECT_EQ(dlg->Usered02->GetColor(), 0x00AFFFFF);
  EXPECT_EQ(dlg->Usered01->MaxLength(), 20);
  EXPECT_EQ(dlg->Usered02->MaxLength(), 30);
  driver.ScriptModal(u"frmUserDefOpt", {ModalStep::Call([](plat::ui::Form& f) {
                                          auto& d = static_cast<TfrmUserDefOpt&>(f);
                                          EXPECT_EQ(d.Caption(), u"使用者自訂條件");
                                          // Without saved sets the choice holds just the entry for
                                          // a new one, already selected.
                                          EXPECT_EQ(d.UserCbo01->Items().Lines(), std::vector<WideString>{u"[新增]"});
                                          EXPECT_EQ(d.UserCbo01->ItemIndex(), 0);
                                          EXPECT_TRUE(d.Usered01->Focused()) << "no saved sets: the code first";
                                        }),
                                        ModalStep::Type(u"Usered01", u"Q01"), ModalStep::Type(u"Usered02", u"常用查詢"),
                                        ModalStep::Check(u"UserChk01", true), ModalStep::Click(u"UserbtnOk")});
  dlg->ShowModal();
  EXPECT_TRUE(dlg->UserInputKey().Identical(Answer(u"Q01", u"常用查詢", u"Y")));
}

// The two rights strings differ in their last digit only, and that is enough to disable the
// sharing box.
TEST_F(UserDefOptTest, OnlyTheFullRightMayShare) {
  for (const char16_t* power : {u"000000", u"000001"}) {
    SCOPED_TRACE(U8(power));
    Owned<TfrmUserDefOpt> dlg(MakeDialog(u"CHT", power));
    // Made into a WideString so that the texts are compared; two plain pointers would compare
    // addresses.
    const bool expected = WideString(power) == u"000000";
    driver.ScriptModal(u"frmUserDefOpt", {ModalStep::Call([expected](plat::ui::Form& f) {
                                            EXPECT_EQ(static_cast<TfrmUserDefOpt&>(f).UserChk01->Enabled(), expected);
                                          }),
                                          ModalStep::Click(u"UserbtnCancel")});
    dlg->ShowModal();
    EXPECT_TRUE(dlg->UserInputKey().IsEmpty()) << "a cancelled dialog answers nothing";
  }
}

// Entry 0 of the choice is the new set, so entry n shows saved set n-1: selecting 2 loads Q02. A
// saved set locks its code and moves the focus to the name; going back to entry 0 empties both
// edits and unlocks the code.
TEST_F(UserDefOptTest, ChosenSetFillsTheEditsAndAnswersUnchanged) {
  Owned<TfrmUserDefOpt> dlg(
      MakeDialog(u"CHT", u"000000", plat::VarArrayOf({Set(u"Q01", u"第一組", u"N"), Set(u"Q02", u"第二組", u"Y")})));
  driver.ScriptModal(u"frmUserDefOpt",
                     {ModalStep::Call([](plat::ui::Form& f) {
                        auto& d = static_cast<TfrmUserDefOpt&>(f);
                        EXPECT_EQ(d.UserCbo01->Items().Lines(), (std::vector<WideString>{u"[新增]", u"Q01", u"Q02"}));
                      }),
                      ModalStep::Select(u"UserCbo01", 2), ModalStep::Call([](plat::ui::Form& f) {
                        auto& d = static_cast<TfrmUserDefOpt&>(f);
                        EXPECT_EQ(d.Usered01->Text(), u"Q02");
                        EXPECT_FALSE(d.Usered01->Enabled());
                        EXPECT_EQ(d.Usered02->Text(), u"第二組");
                        EXPECT_TRUE(d.Usered02->Focused());
                        EXPECT_TRUE(d.UserChk01->Checked());
                      }),
                      ModalStep::Select(u"UserCbo01", 0), ModalStep::Call([](plat::ui::Form& f) {
                        auto& d = static_cast<TfrmUserDefOpt&>(f);
                        EXPECT_EQ(d.Usered01->Text(), u"");
                        EXPECT_EQ(d.Usered02->Text(), u"");
                        EXPECT_TRUE(d.Usered01->Enabled());
                        EXPECT_TRUE(d.Usered01->Focused());
                      }),
                      ModalStep::Select(u"UserCbo01", 1), ModalStep::Click(u"UserbtnOk")});
  dlg->ShowModal();
  // Entry 1 was chosen last, so the answer is Q01 with N; the visit to Q02, which was shared,
  // leaves no trace.
  EXPECT_TRUE(dlg->UserInputKey().Identical(Answer(u"Q01", u"第一組", u"N")));
}

// The code is checked before the name: with both empty, only the message about the code appears. A
// code of two blanks counts as empty too. The field name in brackets stays Chinese in the English
// message.
TEST_F(UserDefOptTest, BlankCodeOrNameIsRefusedWithAMessage) {
  struct Case {
    const char16_t* lang;
    const char16_t* code;
    const char16_t* message;
    const char16_t* focused;
  };
  const std::vector<Case> cases = {
      {u"CHT", u"", u"[自訂代號] 欄位不可空白 !", u"Usered01"},
      {u"CHT", u"Q01", u"[自訂名稱] 欄位不可空白 !", u"Usered02"},
      {u"ENG", u"  ", u"[自訂代號]Can Not Be Blanked!", u"Usered01"},
      {u"ENG", u"Q01", u"[自訂名稱]Can Not Be Blanked!", u"Usered02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.lang) + " '" + U8(c.code) + "'");
    // The driver keeps the message dialogs of all rows, so each row compares with the count it
    // started from.
    const std::size_t before = driver.Dialogs().size();
    Owned<TfrmUserDefOpt> dlg(MakeDialog(c.lang));
    std::vector<ModalStep> steps;
    // Tests the first character: an empty code is not typed at all, while the one made of blanks
    // is.
    if (*c.code) steps.push_back(ModalStep::Type(u"Usered01", c.code));
    // Takes the focus away from both edits, so that the check below passes only if the refusal
    // moved it to the field at fault.
    steps.push_back(ModalStep::Focus(u"UserCbo01"));
    steps.push_back(ModalStep::Click(u"UserbtnOk"));
    steps.push_back(ModalStep::Call([&](plat::ui::Form& f) {
      EXPECT_TRUE(static_cast<plat::ui::WinControl*>(f.FindComponent(c.focused))->Focused());
      EXPECT_TRUE(f.Visible()) << "the dialog stays open";
    }));
    // The refused dialog is still open, and ShowModal returns only when it closes.
    steps.push_back(ModalStep::Click(u"UserbtnCancel"));
    driver.ScriptModal(u"frmUserDefOpt", steps);
    dlg->ShowModal();
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    const plat::ui::MessageRequest& r = driver.Dialogs().back().request;
    EXPECT_EQ(r.text, c.message);
    EXPECT_EQ(r.kind, plat::ui::mtError);
    EXPECT_EQ(r.buttons, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    EXPECT_EQ(r.caption, dlg->Caption());
    EXPECT_TRUE(dlg->UserInputKey().IsEmpty());
  }
}

TEST_F(UserDefOptTest, OtherLanguagesGetTheEnglishCaptionAndRegisterTheClassList) {
  Owned<TfrmUserDefOpt> dlg(MakeDialog(u"ENG"));
  EXPECT_TRUE(dlg->DDCenter->Registrations().empty()) << "nothing registers before the dialog shows";
  driver.ScriptModal(u"frmUserDefOpt", {ModalStep::Click(u"UserbtnCancel")});
  dlg->ShowModal();
  EXPECT_EQ(dlg->Caption(), u"Userdefined Condition(s)");
  EXPECT_EQ(dlg->UserCbo01->Items()[0], u"[ADD]");
  // Stops the test here if the count is wrong, since the next lines read element 0.
  ASSERT_EQ(dlg->DDCenter->Registrations().size(), 1u);
  EXPECT_EQ(dlg->DDCenter->Registrations()[0].Kind, u"CLASS");
  EXPECT_EQ(dlg->DDCenter->Registrations()[0].ClassList, u";TFRMUSERDEFOPT");
}

TEST_F(UserDefOptTest, MessageDialogShowsErrorsOnlyAndPadsThemOnAGBInterface) {
  // The owner from SetUp was made under the former settings, so it is replaced once the code pages
  // are changed, and the dialog is created after it.
  owner.reset();
  UseLanguage("CHT", "", "936", "950");
  owner.reset(Create<TfrmTestOwner>(nullptr));
  Owned<TfrmUserDefOpt> dlg(MakeDialog());
  // No answer is queued for this call: a warning returns 0 at once and opens no dialog.
  EXPECT_EQ(dlg->ZqMessageDlg(u"warn", plat::ui::mtWarning, plat::ui::mbOKCancel), 0);
  EXPECT_TRUE(driver.Dialogs().empty());
  // Queued before the call, because the message dialog takes its answer while the call is running.
  driver.QueueAnswer(plat::ui::mrOk);
  EXPECT_EQ(dlg->ZqMessageDlg(u"錯誤", plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK}), plat::ui::mrOk);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"錯誤      ");
  EXPECT_EQ(driver.Dialogs()[0].request.fontName, u"SimSun");
}

}  // namespace
}  // namespace formstest
