// The confirm-date dialog: the proposed date, its label, typing into the
// fixed date layout, and the dates it refuses.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/ZqConfirmDate.h"
#include "platform/core/DateTime.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/DateUtils.h"

namespace formstest {
namespace {

using plat::Create;
using plat::Owned;
using plat::ui::Form;
using plat::ui::ModalStep;

// The cast is unchecked. It holds because the steps using it are scripted for the form name
// ZqConfirmDateForm.
TZqConfirmDateForm& Dlg(Form& f) { return static_cast<TZqConfirmDateForm&>(f); }

// Today in the two layouts the tests compare: year, month and day with slashes as the edit shows
// it, and yyyymmdd as ConfirmDate returns it.
WideString TodayShown() { return DateToOrderStr(1, u"/", 0, plat::Today(), u""); }
WideString TodayYMD() { return plat::FormatDateTime(u"yyyymmdd", plat::Today()); }

// The text is captured by value, because the step runs inside ShowModal, long after this function
// has returned.
ModalStep ExpectText(WideString text) {
  return ModalStep::Call([text](Form& f) { EXPECT_EQ(Dlg(f).edDate01->Text(), text); });
}

// Closing with OK while the focus stays in the edit (the close check alone).
ModalStep CloseWithOK() {
  // Sets the result directly. A click on btnOK would first take the focus out of the edit and so
  // run the check on leaving as well.
  return ModalStep::Call([](Form& f) { f.SetModalResult(plat::ui::mrOk); });
}

class ZqConfirmDateTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    TZqConfirmDateForm::StaticClass();
  }
  // Initialize comes before anything is shown and takes the date as yyyymmdd. The caller owns the
  // dialog returned, although it is also created with the fixture's owner.
  Owned<TZqConfirmDateForm> MakeDialog(const char16_t* type, const char16_t* date, const char16_t* label = u"確認日") {
    Owned<TZqConfirmDateForm> dlg(Create<TZqConfirmDateForm>(owner));
    dlg->Initialize(type, date, label);
    return dlg;
  }
};

// Type 1 ignores the date it is given; type 0 and an empty type both show it. A date that is too
// short, such as 2024, leaves the edit empty, just as no date does.
TEST_F(ZqConfirmDateTest, ProposesTodayForTypeOneElseTheDocumentsDate) {
  struct Case {
    const char16_t* type;
    const char16_t* date;
    WideString shown;
  };
  const std::vector<Case> cases = {
      {u"1", u"20240115", TodayShown()},
      {u"0", u"20240115", u"2024/01/15"},
      {u"", u"20240115", u"2024/01/15"},
      {u"0", u"2024", u""},
      {u"0", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.type) + " " + U8(c.date));
    // The dialog is never shown here, so the proposal must come from Initialize alone.
    EXPECT_EQ(MakeDialog(c.type, c.date)->edDate01->Text(), c.shown);
  }
}

// The first label already starts with the word for confirming and is only completed to a full
// caption; the second gets that word in front, and the English one gets it with a space between.
TEST_F(ZqConfirmDateTest, LabelNamesTheFieldAndLaysOutTheEditBesideIt) {
  struct Case {
    const char* lang;
    const char16_t* label;
    const char16_t* caption;
  };
  const std::vector<Case> cases = {
      {"CHT", u"確認日", u"確認日期"},
      {"CHT", u"單據日期", u"確認單據日期"},
      {"ENG", u"Doc. Date", u"確認 Doc. Date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // The language has to be set before the dialog is made, since the caption is built in
    // Initialize.
    UseLanguage(c.lang, "");
    Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"20240115", c.label);
    EXPECT_EQ(dlg->lbl01->Caption(), c.caption);
    EXPECT_FALSE(dlg->lbl02->Visible());
    // The edit follows the caption's width, so a longer label pushes it to the right: a label at
    // 10 that is 60 wide puts the edit at 75. The button then follows the edit.
    EXPECT_EQ(dlg->edDate01->Left(), dlg->lbl01->Left() + dlg->lbl01->Width() + 5);
    EXPECT_EQ(dlg->edDate01->Top(), dlg->lbl01->Top() - 3);
    EXPECT_EQ(dlg->btn01->Left(), dlg->edDate01->Left() + dlg->edDate01->Width() + 2);
    EXPECT_EQ(dlg->btn01->Top(), dlg->edDate01->Top());
  }
}

// After 2024 the caret stands behind the slash, so 0 lands in the month. The first Back removes
// that 0, the second only crosses the slash, and the third removes the 4. In the last text the 5
// completes the year, x and the dash are dropped, and 0312 fills month and day.
TEST_F(ZqConfirmDateTest, TypingFillsTheLayoutAndJumpsOverTheSeparator) {
  Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"");
  driver.ScriptModal(u"ZqConfirmDateForm",
                     {ModalStep::Type(u"edDate01", u"2024"), ExpectText(u"2024/  /  "),
                      ModalStep::Type(u"edDate01", u"0"), ExpectText(u"2024/0 /  "),
                      // Back over the digit, then over the separator without erasing it.
                      ModalStep::Key(plat::ui::VK_BACK), ExpectText(u"2024/  /  "), ModalStep::Key(plat::ui::VK_BACK),
                      ExpectText(u"2024/  /  "), ModalStep::Key(plat::ui::VK_BACK), ExpectText(u"202 /  /  "),
                      ModalStep::Type(u"edDate01", u"5x-0312"), ExpectText(u"2025/03/12"), ModalStep::Click(u"btnOK")});
  ASSERT_EQ(dlg->ShowModal(), plat::ui::mrOk);
  EXPECT_EQ(dlg->ConfirmDate(), u"20250312");
  EXPECT_TRUE(MessageCodes().empty());
}

// A single dollar sign replaces the whole proposal, not just one position of it.
TEST_F(ZqConfirmDateTest, DollarGivesToday) {
  Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"20240115");
  driver.ScriptModal(u"ZqConfirmDateForm",
                     {ModalStep::Type(u"edDate01", u"$"), ExpectText(TodayShown()), ModalStep::Click(u"btnOK")});
  ASSERT_EQ(dlg->ShowModal(), plat::ui::mrOk);
  EXPECT_EQ(dlg->ConfirmDate(), TodayYMD());
}

// The eight digits are typed without slashes and overwrite the proposal from the first position.
TEST_F(ZqConfirmDateTest, TypingOverTheProposalStartsAtItsBeginning) {
  Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"20240115");
  driver.ScriptModal(u"ZqConfirmDateForm", {ModalStep::Type(u"edDate01", u"20250101"), ModalStep::Click(u"btnOK")});
  ASSERT_EQ(dlg->ShowModal(), plat::ui::mrOk);
  EXPECT_EQ(dlg->ConfirmDate(), u"20250101");
}

TEST_F(ZqConfirmDateTest, RefusesDatesThatAreNoDatesAndStaysOpen) {
  struct Case {
    const char* what;
    const char16_t* text;
    std::vector<WideString> onLeaving;  // the messages when the focus leaves the edit
    WideString onClosing;               // the message of the close check
  };
  // Leaving and closing can answer differently. Letters give E000005 on leaving but E000003 on
  // closing, and an empty edit may be left without a message although it cannot be confirmed.
  const std::vector<Case> cases = {
      {"impossible day", u"2024/02/30", {u"E000005"}, u"E000005"},
      {"impossible month", u"2024/13/01", {u"E000005"}, u"E000005"},
      {"no date at all", u"ab/cd/ef", {u"E000005"}, u"E000003"},
      {"empty", u"", {}, u"E000003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = MessageCodes().size();
    // Returns the messages of this case only, as the list runs on over all cases. It is evaluated
    // anew at each call, so it serves both the steps and the checks after ShowModal.
    auto since = [this, before] {
      const std::vector<WideString> all = MessageCodes();
      return std::vector<WideString>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    };
    Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"");
    driver.ScriptModal(u"ZqConfirmDateForm", {ModalStep::Focus(u"edDate01"),
                                              ModalStep::Call([&](Form& f) { Dlg(f).edDate01->SetText(c.text); }),
                                              ModalStep::Focus(u"btnOK"), ModalStep::Call([&](Form& f) {
                                                EXPECT_EQ(since(), c.onLeaving);
                                                // Only a refused text brings the focus back. The
                                                // empty edit lets it go, so the next line returns it
                                                // there before the close check is tried alone.
                                                if (!c.onLeaving.empty()) {
                                                  EXPECT_EQ(f.ActiveControl(), Dlg(f).edDate01);
                                                }
                                                ASSERT_TRUE(Dlg(f).edDate01->UserFocus());
                                              }),
                                              CloseWithOK(), ModalStep::Call([&](Form& f) {
                                                EXPECT_TRUE(f.Visible()) << "the dialog stays open";
                                                EXPECT_EQ(f.ActiveControl(), Dlg(f).edDate01);
                                              })});
    // The steps run out with the dialog still open, so whatever ends it, it must not be OK.
    EXPECT_NE(dlg->ShowModal(), plat::ui::mrOk);
    ASSERT_FALSE(since().empty());
    EXPECT_EQ(since().back(), c.onClosing);
  }
}

// The message text has a placeholder, which is filled with the caption the dialog built and not
// with the bare label passed in.
TEST_F(ZqConfirmDateTest, EmptyDateMessageNamesTheLabel) {
  Shell().SetMessage(u"E", u"000003", u"%s 不可空白！");
  Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"", u"單據日期");
  driver.ScriptModal(u"ZqConfirmDateForm", {CloseWithOK()});
  dlg->ShowModal();
  ASSERT_EQ(MessageCodes(), std::vector<WideString>{u"E000003"});
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"確認單據日期"), WideString::npos);
}

// The same empty date that OK refuses with E000003 does not hold Cancel back.
TEST_F(ZqConfirmDateTest, CancelClosesWithoutChecks) {
  Owned<TZqConfirmDateForm> dlg = MakeDialog(u"0", u"");
  driver.ScriptModal(u"ZqConfirmDateForm", {ModalStep::Click(u"btnCancel")});
  EXPECT_EQ(dlg->ShowModal(), plat::ui::mrCancel);
  EXPECT_TRUE(MessageCodes().empty());
}

}  // namespace
}  // namespace formstest
