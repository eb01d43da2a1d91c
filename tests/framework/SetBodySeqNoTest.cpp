// The body renumbering dialog: the numbers it hands back and every limit it
// checks, on leaving an edit and on closing.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/SetBodySeqNo.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::ui::Form;
using plat::ui::ModalStep;

// The cast is unchecked, so use it only in steps scripted for frmSetBodySeqNo; on another form the
// edit pointers would be read from the wrong type.
TfrmSetBodySeqNo& Dlg(Form& f) { return static_cast<TfrmSetBodySeqNo&>(f); }

// Sets the three edits in code, as the window might, without any focus move.
ModalStep SetNumbers(const char16_t* start, const char16_t* step, const char16_t* insert) {
  // The step runs later, when the dialog is open, and captures the three pointers by value, not
  // the text behind them. Callers must pass strings that live until then; the literals used here
  // do.
  return ModalStep::Call([=](Form& f) {
    Dlg(f).ed01->SetText(start);
    Dlg(f).ed02->SetText(step);
    Dlg(f).ed03->SetText(insert);
  });
}

// Closing with OK while the focus stays where it is (the close checks alone).
ModalStep CloseWithOK() {
  // Setting the modal result directly avoids clicking btnOK, which could move the focus and bring
  // the checks on leaving an edit into play as well.
  return ModalStep::Call([](Form& f) { f.SetModalResult(plat::ui::mrOk); });
}

class SetBodySeqNoTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    TfrmSetBodySeqNo::StaticClass();
  }
  // The text of the last message shown: its code for a coded message.
  WideString LastMessage() const {
    // Calling back() on an empty list is undefined, so a test without any message gets a readable
    // marker to fail on.
    if (driver.Dialogs().empty()) return u"(none)";
    const plat::ui::MessageRequest& r = driver.Dialogs().back().request;
    // Messages built by the dialog itself have no code, so their text stands in and one expected
    // string can cover both sorts.
    return r.code.empty() ? r.text : r.code;
  }
};

TEST_F(SetBodySeqNoTest, ShowsTheSheetOfTheKindWithOnesLimitedToTheWidth) {
  struct Case {
    int kind, width, maxLength;
    const char* sheet;
  };
  // Width 3 still expects a MaxLength of 4, while widths 4 and 6 expect their own width. Kind 1
  // opens the renumbering sheet and kind 2 the insertion sheet.
  for (const Case& c : std::vector<Case>{{1, 4, 4, "tbsResetNo"}, {2, 3, 4, "tbsInsertNo"}, {1, 6, 6, "tbsResetNo"}}) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.width));
    driver.ScriptModal(u"frmSetBodySeqNo", {ModalStep::Call([&](Form& f) {
                                              TfrmSetBodySeqNo& d = Dlg(f);
                                              EXPECT_EQ(U8(d.pgcMain->ActivePage()->Name()), c.sheet);
                                              EXPECT_EQ(d.ed01->MaxLength(), c.maxLength);
                                              EXPECT_EQ(d.ed03->MaxLength(), c.maxLength);
                                              // The step edit stays two characters long whatever
                                              // the width, which still leaves room to type 11, a
                                              // step the limit check refuses.
                                              EXPECT_EQ(d.ed02->MaxLength(), 2);
                                              for (auto* e : {d.ed01, d.ed02, d.ed03}) EXPECT_EQ(e->Text(), u"1");
                                              EXPECT_EQ(d.Kind, c.kind);
                                              EXPECT_EQ(d.BodyRecrodCount, 20);
                                            }),
                                            ModalStep::Click(u"btnOK")});
    // A leftover value shows that OK overwrites the result rather than leaving what the caller had
    // in it.
    Variant result = WideString(u"stale");
    EXPECT_TRUE(ShowSetBodySeqNo(owner, c.kind, 20, c.width, result));
    EXPECT_EQ(Texts(result), (std::vector<WideString>{u"1", u"1", u"1"}));
  }
}

TEST_F(SetBodySeqNoTest, HandsBackTheTypedNumbersOnlyOnOK) {
  // Typing replaces the initial "1": the result is "10", not "110". The x of "5x" is dropped on
  // entry, leaving "5".
  driver.ScriptModal(u"frmSetBodySeqNo",
                     {ModalStep::Type(u"ed01", u"10"), ModalStep::Type(u"ed02", u"5x"), ModalStep::Click(u"btnOK")});
  Variant result;
  ASSERT_TRUE(ShowSetBodySeqNo(owner, 1, 20, 4, result));
  EXPECT_EQ(Texts(result), (std::vector<WideString>{u"10", u"5", u"1"})) << "only digits are typed";

  driver.ScriptModal(u"frmSetBodySeqNo", {ModalStep::Type(u"ed03", u"25"), ModalStep::Click(u"btnOK")});
  ASSERT_TRUE(ShowSetBodySeqNo(owner, 2, 20, 4, result));
  // All three numbers come back for either kind; the two that belong to the other sheet keep their
  // initial 1.
  EXPECT_EQ(Texts(result), (std::vector<WideString>{u"1", u"1", u"25"}));

  driver.ScriptModal(u"frmSetBodySeqNo", {ModalStep::Type(u"ed01", u"10"), ModalStep::Click(u"btnCancel")});
  // Cancel must empty the result, so a caller can't take an earlier answer for a new one.
  result = WideString(u"stale");
  EXPECT_FALSE(ShowSetBodySeqNo(owner, 1, 20, 4, result));
  EXPECT_TRUE(result.IsEmpty());
}

TEST_F(SetBodySeqNoTest, CloseChecksEveryLimitAndKeepsTheDialogOpen) {
  struct Case {
    const char* what;
    int width, count;
    const char16_t *start, *step, *insert;
    const char16_t* message;  // nullptr: accepted
    const char16_t* focused;
  };
  // The last number is start + (count - 1) * step: 9000 + 19 * 1 = 9019 fits in width 4, but 9000
  // + 100 * 10 = 10000 does not, though start and step are each at their own highest accepted
  // value. A count of 1 makes the last number equal the start, so 9001 can only fail the start
  // limit. Step 0 passes here, unlike on leaving the edit.
  const std::vector<Case> cases = {
      {"last number 9019", 4, 20, u"9000", u"1", u"1", nullptr, nullptr},
      {"last number 10000", 4, 101, u"9000", u"10", u"1", u"單身序號重整後超過9999!", u"ed01"},
      {"start 9001", 4, 1, u"9001", u"1", u"1", u"E101292", u"ed01"},
      {"step 11", 4, 1, u"1", u"11", u"1", u"E101293", u"ed02"},
      {"step 0", 4, 20, u"1", u"0", u"1", nullptr, nullptr},
      {"width 5 start 90000", 5, 1, u"90000", u"1", u"1", nullptr, nullptr},
      {"width 5 start 90001", 5, 1, u"90001", u"1", u"1", u"E101292", u"ed01"},
      {"width 5 last number 100000", 5, 1001, u"90000", u"10", u"1", u"單身序號重整後超過99999!", u"ed01"},
      {"width 6 no limits", 6, 100, u"999999", u"10", u"999999", nullptr, nullptr},
      {"insert 10000", 4, 1, u"1", u"1", u"10000", u"插入序號不可大於9999!", u"ed03"},
      {"insert 100000 width 5", 5, 1, u"1", u"1", u"100000", u"插入序號不可大於99999!", u"ed03"},
      {"empty start", 4, 1, u"", u"1", u"1", u"E000003", u"ed01"},
      {"empty step", 4, 1, u"1", u"", u"1", u"E000003", u"ed02"},
      {"empty insert", 4, 1, u"1", u"1", u"", u"E000003", u"ed03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The driver's dialog list keeps growing over the cases, so each one counts from its own
    // starting size.
    const std::size_t before = driver.Dialogs().size();
    std::vector<ModalStep> steps = {SetNumbers(c.start, c.step, c.insert), CloseWithOK()};
    if (c.message)
      steps.push_back(ModalStep::Call([&](Form& f) {
        // This step runs after the refused OK, on the same dialog, and expects the focus on the
        // edit at fault.
        EXPECT_TRUE(f.Visible()) << "the dialog stays open";
        EXPECT_EQ(f.ActiveControl(), f.FindComponent(c.focused));
      }));
    // Cancel is checked too: valid numbers let the dialog go.
    if (c.message) {
      steps.push_back(SetNumbers(u"1", u"1", u"1"));
      steps.push_back(ModalStep::Click(u"btnCancel"));
    }
    driver.ScriptModal(u"frmSetBodySeqNo", steps);
    Variant result;
    // The insert number is refused on the insertion sheet, where its edit can take the focus.
    const int kind = c.focused && WideString(c.focused) == u"ed03" ? 2 : 1;
    const bool ok = ShowSetBodySeqNo(owner, kind, c.count, c.width, result);
    if (!c.message) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(Texts(result), (std::vector<WideString>{c.start, c.step, c.insert}));
      EXPECT_EQ(driver.Dialogs().size(), before);
      continue;
    }
    EXPECT_FALSE(ok);
    // Exactly one more message also proves that Cancel with valid numbers raised none.
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    EXPECT_EQ(LastMessage(), c.message);
  }
}

TEST_F(SetBodySeqNoTest, EmptyValueMessagesNameTheirField) {
  // The message needs a text with a placeholder here, because the field's name shows up only in
  // the formatted text, not in the code.
  Shell().SetMessage(u"E", u"000003", u"%s 不可空白！");
  driver.ScriptModal(u"frmSetBodySeqNo", {SetNumbers(u"1", u"", u"1"), CloseWithOK()});
  Variant result;
  ShowSetBodySeqNo(owner, 1, 1, 4, result);
  ASSERT_FALSE(driver.Dialogs().empty());
  // Only the step field's caption is searched for, so the rest of the wording may change.
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"單身序號間隔"), WideString::npos);
}

TEST_F(SetBodySeqNoTest, CancelIsCheckedToo) {
  // The empty start makes the first cancel fail and the dialog stay visible; once all three edits
  // hold 1, the second cancel goes through.
  driver.ScriptModal(u"frmSetBodySeqNo", {SetNumbers(u"", u"1", u"1"),
                                          ModalStep::Call([](Form& f) { f.SetModalResult(plat::ui::mrCancel); }),
                                          ModalStep::Call([](Form& f) { EXPECT_TRUE(f.Visible()); }),
                                          SetNumbers(u"1", u"1", u"1"), ModalStep::Click(u"btnCancel")});
  Variant result;
  EXPECT_FALSE(ShowSetBodySeqNo(owner, 1, 1, 4, result));
  // Comparing the whole list shows that only the first cancel raised a message.
  EXPECT_EQ(MessageCodes(), std::vector<WideString>{u"E000003"});
}

TEST_F(SetBodySeqNoTest, LeavingAnEditChecksTheLimitsAndKeepsTheFocus) {
  struct Case {
    const char* what;
    int width;
    const char16_t* edit;
    const char16_t* text;
    const char16_t* message;  // nullptr: the focus moves on
  };
  // Step 0 and start 0 are refused here with a message that has no code, so the expected value is
  // its text.
  const std::vector<Case> cases = {
      {"start 9000", 4, u"ed01", u"9000", nullptr},
      {"start 9001", 4, u"ed01", u"9001", u"E101292"},
      {"start 90001 width 5", 5, u"ed01", u"90001", u"E101292"},
      {"step 11", 4, u"ed02", u"11", u"E101293"},
      {"step 0", 4, u"ed02", u"0", u"起始序號或序號間隔不可小於1!"},
      {"start 0", 4, u"ed01", u"0", u"起始序號或序號間隔不可小於1!"},
      {"empty start", 4, u"ed01", u"", u"E000003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = driver.Dialogs().size();
    const WideString other = WideString(c.edit) == u"ed01" ? u"ed02" : u"ed01";
    // The edit under test takes the focus before its text is set, so the later move to the other
    // edit is what leaves it with the bad value.
    driver.ScriptModal(u"frmSetBodySeqNo", {ModalStep::Focus(c.edit), ModalStep::Call([&](Form& f) {
                                              // The edit not under test gets a valid 1, so a
                                              // refusal can come only from the tested one.
                                              Dlg(f).ed01->SetText(WideString(c.edit) == u"ed01" ? c.text : u"1");
                                              Dlg(f).ed02->SetText(WideString(c.edit) == u"ed02" ? c.text : u"1");
                                            }),
                                            ModalStep::Focus(other), ModalStep::Call([&](Form& f) {
                                              // A refused value must pull the focus back to its
                                              // edit; an accepted one lets it move on.
                                              EXPECT_EQ(f.ActiveControl(),
                                                        f.FindComponent(c.message ? WideString(c.edit) : other));
                                            }),
                                            ModalStep::Click(u"btnCancel")});
    Variant result;
    ShowSetBodySeqNo(owner, 1, 1, c.width, result);
    if (!c.message) {
      EXPECT_EQ(driver.Dialogs().size(), before);
      continue;
    }
    // Cancel is clicked while the refused text is still in the edit and is checked as well, so
    // further messages may follow. The test therefore asks for at least one and reads the first
    // new one, at index before, not the last.
    ASSERT_GT(driver.Dialogs().size(), before);
    EXPECT_EQ(driver.Dialogs()[before].request.code.empty() ? driver.Dialogs()[before].request.text
                                                            : driver.Dialogs()[before].request.code,
              c.message);
  }
}

}  // namespace
}  // namespace formstest
