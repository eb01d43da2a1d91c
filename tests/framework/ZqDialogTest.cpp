// The dialog base: what it takes over from its owner, its keys and pick
// messages, date masks, look-ups, the date picker and server value checks.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/ZqDialogCF.h"
#include "platform/core/DateTime.h"
#include "platform/dbui/Grid.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

namespace formstest {
namespace {

using plat::Component;
using plat::Create;
using plat::Owned;
using plat::ui::Word;

// Stands in for a real dialog. It keeps the base behaviour, notes which of the three pick window
// methods ran and with what, and exposes the base's brokers and code page kinds through plain
// getters so tests can compare them.
class TfrmTestDlg : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmTestDlg)
  explicit TfrmTestDlg(Component* owner) : TfrmZqDialog(owner) {}

  PLAT_MEMBER(plat::ui::Label, lblCode);
  PLAT_MEMBER(plat::ui::Edit, edCode);
  PLAT_MEMBER(plat::ui::Label, lblName);
  PLAT_MEMBER(plat::ui::Edit, edName);
  PLAT_MEMBER(plat::ui::Edit, edDate);
  PLAT_MEMBER(plat::ui::Memo, meNote);
  // Declared as a plain panel, though the form text below creates it as TfwGridSiteStub, which
  // makes it a grid site at run time. edCell sits inside it.
  PLAT_MEMBER(plat::ui::Panel, pnlGrid);
  PLAT_MEMBER(plat::ui::Edit, edCell);

  // One call to a pick window method. which is the method that ran (2, 3 or 4) and key is the key
  // it was handed. They are kept apart because the two can differ: the message tests expect which
  // 2 together with VK_F3.
  struct Open {
    int which;
    Word key;
    plat::ui::WinControl* control;
  };
  std::vector<Open> opens;

  // The base runs first. Key is passed by reference, so the recorded value is the one the base
  // left behind, and a test comparing it also notices a base that changes the key.
  void OpenF2Window(Word& Key, plat::ui::WinControl* ActiveCtrl) override {
    TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
    opens.push_back({2, Key, ActiveCtrl});
  }
  void OpenF3Window(Word& Key, plat::ui::WinControl* ActiveCtrl) override {
    TfrmZqDialog::OpenF3Window(Key, ActiveCtrl);
    opens.push_back({3, Key, ActiveCtrl});
  }
  void OpenF4Window(Word& Key, plat::ui::WinControl* ActiveCtrl) override {
    TfrmZqDialog::OpenF4Window(Key, ActiveCtrl);
    opens.push_back({4, Key, ActiveCtrl});
  }

  TBrokers* Brokers() const { return Brain; }
  TCodePageChangeType UIKind() const { return UIChangeType; }
  TCodePageChangeType DataKind() const { return DataChangeType; }

 protected:
  // The base builds its own components before the form text adds the test controls. Tests lean on
  // two details of that text: only lblCode names a FocusControl, and the TabOrder values put
  // edName straight after edCode.
  void InitComponents() override {
    TfrmZqDialog::InitComponents();
    plat::LoadResourceText(*this,
                           uR"(<Form class="TfrmTestDlg">
  <Component class="TLabel" name="lblCode"><Property name="Caption">客戶代號</Property>
    <Property name="FocusControl">edCode</Property></Component>
  <Component class="TEdit" name="edCode"><Property name="TabOrder">0</Property></Component>
  <Component class="TLabel" name="lblName"><Property name="Caption">客戶名稱</Property></Component>
  <Component class="TEdit" name="edName"><Property name="TabOrder">1</Property></Component>
  <Component class="TEdit" name="edDate"><Property name="TabOrder">2</Property></Component>
  <Component class="TMemo" name="meNote"><Property name="TabOrder">3</Property></Component>
  <Component class="TfwGridSiteStub" name="pnlGrid"><Property name="TabOrder">4</Property>
    <Component class="TEdit" name="edCell"><Property name="TabOrder">0</Property></Component>
  </Component>
</Form>)",
                           u"TfrmTestDlg");
  }
};

// A grid's site without its grid: Enter keeps its meaning inside.
class TfwGridSiteStub : public plat::dbui::GridSite {
 public:
  PLAT_DECLARE_CLASS(TfwGridSiteStub)
  explicit TfwGridSiteStub(Component* owner) : GridSite(owner) {}
};

// The form text refers to the grid site by its class name alone, so this definition must stay in
// step with the name written there.
PLAT_DEFINE_CLASS(TfwGridSiteStub, plat::dbui::GridSite);
PLAT_DEFINE_CLASS(TfrmTestDlg, TfrmZqDialog);

// The test dialog, owned by the business window.
class ZqDialogTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    TfrmTestDlg::StaticClass();
    // The first test expects this same caption on the dialog, although nothing sets it on the
    // dialog itself.
    owner->SetCaption(u"訂單維護作業");
  }
  // The owner holds the new dialog. Tests that need it gone sooner wrap the result in Owned, which
  // frees it at the end of the scope; the others leave it to the owner.
  TfrmTestDlg* MakeDialog() { return Create<TfrmTestDlg>(owner); }
};

// ---- Start-up --------------------------------------------------------------------------

TEST_F(ZqDialogTest, TakesContextDatesConverterAndCaptionFromItsOwner) {
  // These are set before MakeDialog so that they are already in place when the dialog is
  // constructed.
  owner->dateType = 3;
  owner->dateSign = u"-";
  owner->SetTranslator(WideString(u"translator"));
  TfrmTestDlg* dlg = MakeDialog();
  EXPECT_EQ(dlg->Brokers(), bed->brokers);
  EXPECT_EQ(dlg->DateType(), 3);
  EXPECT_EQ(dlg->DateSign(), u"-");
  EXPECT_EQ(dlg->ZqConverter, owner->ZqConverter);
  EXPECT_EQ(dlg->Translator(), Variant(WideString(u"translator")));
  EXPECT_EQ(dlg->Caption(), u"訂單維護作業");
  EXPECT_EQ(dlg->ZqClass(), zqUcClasses);
  EXPECT_TRUE(dlg->KeyPreview());
  EXPECT_TRUE(dlg->DDCenter->Registrations().empty()) << "Traditional on 950 registers nothing";
}

TEST_F(ZqDialogTest, TakesTheOwnersCodePageKinds) {
  // The fixture's owner was made before this language setting, so it is replaced by one created
  // after UseLanguage. The dialog is then expected to show the same kind for its interface and its
  // data.
  owner->Free();
  owner = nullptr;
  UseLanguage("CHT", "", "936", "950");
  owner = Create<TfrmTestOwner>(nullptr);
  TfrmTestDlg* dlg = MakeDialog();
  EXPECT_EQ(dlg->UIKind(), cctBig5ToGB);
  EXPECT_EQ(dlg->DataKind(), cctBig5ToGB);
}

TEST_F(ZqDialogTest, RegistersUnderTheProgramOutsideTraditionalChinese) {
  struct Case {
    const char* lang;
    const char* lang2;
    const char* uiCodePage2;
    int systemCodePage;
    const char* expectedLanguage;  // nullptr: no registration
  };
  // Traditional Chinese on system code page 950 registers nothing, while CHT on 936 registers as
  // CHT. A second language counts here only when its interface code page is given too: CHT with
  // ENG registers nothing when that is empty, but registers ENG when it is 936.
  const std::vector<Case> cases = {
      {"CHT", "", "", 950, nullptr},    {"ENG", "", "", 950, "ENG"},       {"CHT", "", "", 936, "CHT"},
      {"CHT", "ENG", "", 950, nullptr}, {"CHT", "ENG", "936", 950, "ENG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + "/" + c.lang2 + "/" + c.uiCodePage2 + "/" + std::to_string(c.systemCodePage));
    // Declared before the dialog, so the locale covers its construction and, as locals are
    // destroyed in reverse order, its destruction as well.
    plat::ScopedLocale locale(LocaleWith(c.systemCodePage));
    UseLanguage(c.lang, c.lang2, "950", "950", c.uiCodePage2);
    Owned<TfrmTestDlg> dlg(MakeDialog());
    // Entries of kind CLASS are left out, so the count below concerns only the entry made for the
    // dialog.
    std::vector<TDDRegistration> regs;
    for (const TDDRegistration& r : dlg->DDCenter->Registrations())
      if (r.Kind != u"CLASS") regs.push_back(r);
    if (!c.expectedLanguage) {
      EXPECT_TRUE(regs.empty());
      continue;
    }
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].Language, plat::W(c.expectedLanguage));
    EXPECT_EQ(regs[0].Kind, u"VORI09");
    EXPECT_EQ(regs[0].ClassList, u"");
    EXPECT_EQ(regs[0].Form, dlg.get());
  }
}

TEST_F(ZqDialogTest, OwnerMayGoFirstOrLast) {
  Owned<TfrmTestDlg> early(MakeDialog());
  early.reset();  // the owner's converter forgets this dialog
  // A second dialog on the same owner shows that freeing the first one left the converter usable.
  TfrmTestDlg* dlg = MakeDialog();
  EXPECT_EQ(dlg->ZqConverter, owner->ZqConverter);
  owner->Free();  // frees its converter before the dialog it owns
  // Cleared because the pointer now refers to a freed object. The test has no expectation after
  // this point: it passes if the teardown in this order completes.
  owner = nullptr;
}

// ---- Keys and pick messages -------------------------------------------------------------

TEST_F(ZqDialogTest, PickKeysOpenTheirOwnPickWindowOnTheActiveControl) {
  TfrmTestDlg* dlg = MakeDialog();
  dlg->Show();
  ASSERT_TRUE(dlg->edName->UserFocus());
  struct Case {
    Word key;
    int which;
  };
  for (const Case& c : std::vector<Case>{{plat::ui::VK_F2, 2}, {plat::ui::VK_F3, 3}, {plat::ui::VK_F4, 4}}) {
    dlg->opens.clear();
    dlg->SendKey(c.key);
    ASSERT_EQ(dlg->opens.size(), 1u);
    EXPECT_EQ(dlg->opens[0].which, c.which);
    EXPECT_EQ(dlg->opens[0].key, c.key);
    EXPECT_EQ(dlg->opens[0].control, dlg->edName);
  }
  dlg->opens.clear();
  // A neighbouring function key must not reach any of the three methods.
  dlg->SendKey(plat::ui::VK_F5);
  EXPECT_TRUE(dlg->opens.empty());
  dlg->Hide();
}

TEST_F(ZqDialogTest, PickMessagesAllOpenTheF2WindowWithTheirKeyAndFocusTheControl) {
  TfrmTestDlg* dlg = MakeDialog();
  dlg->Show();
  struct Case {
    unsigned msg;
    Word key;
  };
  // The message number decides the key but not the method. For example, 1035 arrives in
  // OpenF2Window carrying VK_F3, whereas pressing F3 itself goes to OpenF3Window.
  const std::vector<Case> cases = {{1034, plat::ui::VK_F2}, {1035, plat::ui::VK_F3}, {1036, plat::ui::VK_F4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    dlg->opens.clear();
    // Focus goes back to edName on each pass, because the previous message left it on edCode.
    // Without this, the focus check at the end of the loop would prove nothing after the first
    // case.
    ASSERT_TRUE(dlg->edName->UserFocus());
    // The target control travels as a pointer in the last message parameter. The message is only
    // queued here, so nothing is recorded until ProcessMessages runs.
    plat::winsys::PostMessage(dlg->Handle(), c.msg, 0, reinterpret_cast<std::intptr_t>(dlg->edCode));
    plat::ui::App().ProcessMessages();
    ASSERT_EQ(dlg->opens.size(), 1u);
    EXPECT_EQ(dlg->opens[0].which, 2);
    EXPECT_EQ(dlg->opens[0].key, c.key);
    EXPECT_EQ(dlg->opens[0].control, dlg->edCode);
    EXPECT_TRUE(dlg->edCode->Focused());
  }
  dlg->Hide();
}

TEST_F(ZqDialogTest, EnterMovesToTheNextControlExceptInMemosAndGrids) {
  TfrmTestDlg* dlg = MakeDialog();
  dlg->Show();

  // edCode has TabOrder 0 and edName has 1, so Enter should land on edName. The empty text
  // afterwards shows that the key was used for moving and not typed.
  ASSERT_TRUE(dlg->edCode->UserFocus());
  dlg->SendKey(plat::ui::VK_RETURN);
  EXPECT_TRUE(dlg->edName->Focused());
  EXPECT_EQ(dlg->edCode->Text(), u"");

  ASSERT_TRUE(dlg->meNote->UserFocus());
  dlg->meNote->SetText(u"a");
  dlg->SendKey(plat::ui::VK_RETURN);
  EXPECT_TRUE(dlg->meNote->Focused());
  EXPECT_NE(dlg->meNote->Text(), u"a") << "the memo took its line break";

  ASSERT_TRUE(dlg->edCell->UserFocus());
  dlg->SendKey(plat::ui::VK_RETURN);
  EXPECT_TRUE(dlg->edCell->Focused()) << "inside a grid Enter stays";
  dlg->Hide();
}

// ---- Dates ------------------------------------------------------------------------------

TEST_F(ZqDialogTest, DateMaskAndEmptyDateFollowTheDateOrder) {
  struct Case {
    int dateType;
    const char16_t* sign;
    const char16_t* mask;
    const char16_t* empty;
  };
  // Types 1 to 5 differ in where the year stands and how many digits it has: type 1 starts with
  // four, type 2 ends with four, type 5 starts with three. Types 0 and 6 fall outside that range
  // and lose the year group, leaving the sign in front. The empty date is the mask's digit part
  // with each 9 turned into a blank.
  const std::vector<Case> cases = {
      {1, u"/", u"9999/99/99;1; ", u"    /  /  "}, {2, u"-", u"99-99-9999;1; ", u"  -  -    "},
      {3, u".", u"99.99.9999;1; ", u"  .  .    "}, {4, u"/", u"99/99/99;1; ", u"  /  /  "},
      {5, u"/", u"999/99/99;1; ", u"   /  /  "},   {0, u"/", u"/99/99;1; ", u"/  /  "},
      {6, u"/", u"/99/99;1; ", u"/  /  "},
  };
  TfrmTestDlg* dlg = MakeDialog();
  // The same dialog serves all cases, so the mask and the empty date must follow the current type
  // and sign, not the values taken over at construction.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateType);
    dlg->SetDateType(c.dateType);
    dlg->SetDateSign(c.sign);
    EXPECT_EQ(dlg->DateFieldEditMask(), c.mask);
    EXPECT_EQ(dlg->DefaultDateStr(), c.empty);
  }
}

TEST_F(ZqDialogTest, DatePickerStartsAtTheEditsDateOrTodayAndWritesInTheDateOrder) {
  // Fixes today at 5 March 2024, which is the 20240305 expected wherever the edit holds no usable
  // date.
  plat::ScopedClock clock(plat::EncodeDate(2024, 3, 5));
  struct Case {
    int ownerDateType;
    const char16_t* text;
    const char16_t* answer;
    bool rocFlag;
    const char16_t* startSent;
    const char16_t* result;
  };
  // Only eight plain digits count as a start date here: 2024/01/10 is passed over in favour of
  // today. The answer 20240310 is written as 2024/03/10 under the dialog's type 1. In the last row
  // the owner's type 4 turns the flag on, and the empty answer leaves the edit's text as it was.
  const std::vector<Case> cases = {
      {1, u"20240110", u"20240310", false, u"20240110", u"2024/03/10"},
      {1, u"", u"20240311", false, u"20240305", u"2024/03/11"},
      {1, u"2024/01/10", u"20240312", false, u"20240305", u"2024/03/12"},
      {4, u"20240110", u"", true, u"20240110", u"20240110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text));
    owner->dateType = c.ownerDateType;
    Owned<TfrmTestDlg> dlg(MakeDialog());
    dlg->SetDateType(1);  // the dialog writes in its own order
    dlg->edDate->SetText(c.text);
    Shell().inputDate->ClearCalls();
    Shell().inputDate->Returns(u"ShowInputDay", WideString(c.answer));
    dlg->DlgF2openDay(dlg->edDate);
    const auto calls = Shell().inputDate->CallsTo(u"ShowInputDay");
    ASSERT_EQ(calls.size(), 1u);
    // The picker gets a single argument that is itself an array: the flag at index 0 and the start
    // date at index 1.
    const Variant& request = calls[0].argsIn[0];
    EXPECT_EQ(request[0].ToBool(), c.rocFlag);
    EXPECT_EQ(request[1].ToString(), c.startSent);
    EXPECT_EQ(dlg->edDate->Text(), c.result);
  }
}

// ---- Look-ups ---------------------------------------------------------------------------

TEST_F(ZqDialogTest, LookUpFillsControlsFromTheFirstRowSkippingOtherKinds) {
  TfrmTestDlg* dlg = MakeDialog();
  dlg->edCode->SetText(u"A0");
  // Columns pair with controls by position. The panel cannot take the third value but still uses
  // up its place, so edDate receives the fourth, 20240101. The second row is ignored.
  owner->pickAnswer = plat::VarArrayOf(
      {plat::VarArrayOf({WideString(u"A01"), WideString(u"甲公司"), WideString(u"skipped"), WideString(u"20240101")}),
       plat::VarArrayOf({WideString(u"A02"), WideString(u"乙公司")})});
  dlg->DlgF2opens({dlg->edCode, dlg->lblName, dlg->pnlGrid, dlg->edDate}, u"COPMA", u"01", Variant(u"A"));
  ASSERT_EQ(owner->pickCalls.size(), 1u);
  EXPECT_EQ(owner->pickCalls[0].mainKind, u"COPMA");
  EXPECT_EQ(owner->pickCalls[0].subKind, u"01");
  // The filter is the text edCode held before the look-up, separate from the search value A passed
  // by the caller.
  EXPECT_EQ(owner->pickCalls[0].filter, u"A0");
  EXPECT_EQ(owner->pickCalls[0].searchValue, Variant(u"A"));
  EXPECT_FALSE(owner->pickCalls[0].multi);
  EXPECT_EQ(dlg->edCode->Text(), u"A01");
  EXPECT_EQ(dlg->lblName->Caption(), u"甲公司");
  EXPECT_EQ(dlg->edDate->Text(), u"20240101");
}

TEST_F(ZqDialogTest, LookUpWithoutRowsChangesNothing) {
  TfrmTestDlg* dlg = MakeDialog();
  dlg->edCode->SetText(u"A0");
  // Three answers that hold no row: an empty variant, a bare string, and an array whose element is
  // a string instead of an array of columns.
  for (const Variant& answer : {Variant(), Variant(WideString(u"A01")), plat::VarArrayOf({WideString(u"A01")})}) {
    owner->pickAnswer = answer;
    dlg->DlgF2open(dlg->edCode, u"COPMA", u"01", Variant());
    EXPECT_EQ(dlg->edCode->Text(), u"A0");
  }
}

TEST_F(ZqDialogTest, LabelTextIsTheCaptionOfTheLabelNamingTheControl) {
  TfrmTestDlg* dlg = MakeDialog();
  EXPECT_EQ(dlg->LabelText(dlg->edCode), u"客戶代號");
  // lblName describes this edit for the user but has no FocusControl, so it is not found and the
  // result is empty.
  EXPECT_EQ(dlg->LabelText(dlg->edName), u"");
}

// ---- Value checks -------------------------------------------------------------------------

class DlgCheckTest : public ZqDialogTest {
 protected:
  void SetUp() override {
    ZqDialogTest::SetUp();
    dlg = MakeDialog();
    // Shown because later tests move focus and check where it ends up. The %s in the messages
    // below is where the label text of the checked control goes.
    dlg->Show();
    Shell().SetMessage(u"E", u"000001", u"[%s] 資料不存在");
    Shell().SetMessage(u"W", u"000004", u"[%s] 資料不存在, 是否繼續?");
  }
  void TearDown() override {
    dlg->Hide();
    ZqDialogTest::TearDown();
  }
  // The inputs the validator was given, in order.
  std::vector<Variant> Inputs() {
    std::vector<Variant> out;
    // The fourth argument of CheckValue is the array of values to look up.
    for (const auto& call : Shell().validator->CallsTo(u"CheckValue")) out.push_back(call.argsIn[3]);
    return out;
  }
  TfrmTestDlg* dlg = nullptr;
};

TEST_F(DlgCheckTest, NothingIsCheckedWithoutAnEditHoldingText) {
  EXPECT_TRUE(dlg->DlgChecks({dlg->edCode}, u"COPMA", u"01", Variant(), u"E"));
  EXPECT_TRUE(dlg->DlgChecks({dlg->lblCode, dlg->edCode}, u"COPMA", u"01", Variant(), u"E"));
  // A memo with text still counts as nothing to check, so both the kind of control and its content
  // matter.
  dlg->meNote->SetText(u"text");
  EXPECT_TRUE(dlg->DlgCheck(dlg->meNote, u"COPMA", u"01", u"", u"E"));
  Variant out;
  EXPECT_TRUE(dlg->DlgCheckReturn({dlg->edCode}, Variant(u"COPMA"), Variant(u"01"), Variant(), out, u"E", u""));
  // Without a check the output is still filled in: an array holding only the count 0.
  EXPECT_TRUE(out.Identical(plat::VarArrayOf({0})));
  EXPECT_TRUE(Inputs().empty());
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(DlgCheckTest, InputIsTheEditsTextUnlessValuesAreGiven) {
  dlg->edCode->SetText(u"A01");
  struct Case {
    Variant values;
    Variant expected;
  };
  // An empty variant, Null and a string of blanks all fall back to the edit's text A01. A single
  // value is wrapped in an array of one, with 7 staying a number, and an array goes through
  // unchanged.
  const std::vector<Case> cases = {
      {Variant(), plat::VarArrayOf({WideString(u"A01")})},
      {Variant::Null(), plat::VarArrayOf({WideString(u"A01")})},
      {Variant(WideString(u"  ")), plat::VarArrayOf({WideString(u"A01")})},
      {Variant(WideString(u"B02")), plat::VarArrayOf({WideString(u"B02")})},
      {Variant(7), plat::VarArrayOf({7})},
      {plat::VarArrayOf({WideString(u"X"), WideString(u"Y")}), plat::VarArrayOf({WideString(u"X"), WideString(u"Y")})},
  };
  // The results are ignored, since only the inputs matter, and N keeps a failed check from opening
  // a message.
  for (const Case& c : cases) dlg->DlgChecks({dlg->edCode}, u"COPMA", u"01", c.values, u"N");
  const auto inputs = Inputs();
  ASSERT_EQ(inputs.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(inputs[i].Identical(cases[i].expected)) << i;
}

TEST_F(DlgCheckTest, FailedCheckShowsTheMessageTheCallerAsksFor) {
  // No answer has been set up for COPMA in this test, so each check below fails and only the last
  // argument varies: N is silent, E shows an error, W asks.
  dlg->edCode->SetText(u"Z99");

  EXPECT_FALSE(dlg->DlgChecks({dlg->edCode}, u"COPMA", u"01", Variant(), u"N"));
  EXPECT_TRUE(driver.Dialogs().empty());

  // Focus starts elsewhere, so finding it on edCode afterwards shows that the failed check moved
  // it there.
  ASSERT_TRUE(dlg->edName->UserFocus());
  EXPECT_FALSE(dlg->DlgChecks({dlg->edCode}, u"COPMA", u"01", Variant(), u"E"));
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.kind, plat::ui::mtError);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"[客戶代號]"), WideString::npos);
  EXPECT_TRUE(dlg->edCode->Focused());

  // Answers are queued before the call that will show the dialog. OK still returns false, while
  // Cancel raises AbortError and so also stops the caller.
  driver.QueueAnswer(plat::ui::mrOk);
  EXPECT_FALSE(dlg->DlgChecks({dlg->edCode}, u"COPMA", u"01", Variant(), u"W"));
  driver.QueueAnswer(plat::ui::mrCancel);
  EXPECT_THROW(dlg->DlgChecks({dlg->edCode}, u"COPMA", u"01", Variant(), u"W"), plat::AbortError);
  ASSERT_EQ(driver.Dialogs().size(), 3u);
  EXPECT_EQ(driver.Dialogs()[2].request.kind, plat::ui::mtWarning);
}

TEST_F(DlgCheckTest, FoundValuesGoToTheControlsAfterTheFirst) {
  // Three values for the three controls after edCode: the label takes its value as caption, the
  // edits as text.
  Shell().AnswerCheck(u"COPMA", u"01",
                      plat::VarArrayOf({WideString(u"甲公司"), WideString(u"台北"), WideString(u"02-1234")}));
  dlg->edCode->SetText(u"A01");
  EXPECT_TRUE(dlg->DlgChecks({dlg->edCode, dlg->lblName, dlg->edName, dlg->edDate}, u"COPMA", u"01", Variant(), u"E"));
  EXPECT_EQ(dlg->lblName->Caption(), u"甲公司");
  EXPECT_EQ(dlg->edName->Text(), u"台北");
  EXPECT_EQ(dlg->edDate->Text(), u"02-1234");
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(DlgCheckTest, CheckReturnHandsBackCountAndValuesAndLeavesControlsAlone) {
  Shell().AnswerCheck(u"COPMA", u"01", plat::VarArrayOf({WideString(u"甲"), WideString(u"乙"), WideString(u"丙")}));
  dlg->edCode->SetText(u"A01");
  Variant out;
  EXPECT_TRUE(
      dlg->DlgCheckReturn({dlg->edCode, dlg->edName}, Variant(u"COPMA"), Variant(u"01"), Variant(), out, u"E", u""));
  // The count comes first, then the values, so three found values make an array of four.
  EXPECT_TRUE(out.Identical(plat::VarArrayOf({3, WideString(u"甲"), WideString(u"乙"), WideString(u"丙")})));
  EXPECT_EQ(dlg->edName->Text(), u"");

  // INVMB has no answer set up, so the check fails. The output still holds the earlier four
  // elements and must be replaced by the count 0, not left alone.
  EXPECT_FALSE(dlg->DlgCheckReturn({dlg->edCode}, Variant(u"INVMB"), Variant(u"01"), Variant(), out, u"N", u""));
  EXPECT_TRUE(out.Identical(plat::VarArrayOf({0})));
}

TEST_F(DlgCheckTest, CheckReturnAsksAnotherDatabaseWhenNamed) {
  Shell().AnswerCheck(u"COPMA", u"01", plat::VarArrayOf({WideString(u"甲")}));
  dlg->edCode->SetText(u"A01");
  Variant out;
  EXPECT_TRUE(dlg->DlgCheckReturn({dlg->edCode}, Variant(u"COPMA"), Variant(u"01"), Variant(), out, u"E", u"HQDB"));
  const auto calls = Shell().validator->CallsTo(u"CheckValue");
  // Stops the test here if there were no calls, because back() on an empty list is undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().argsIn[2].ToString(), u"HQDB");
  EXPECT_TRUE(out.Identical(plat::VarArrayOf({1, WideString(u"甲")})));
}

}  // namespace
}  // namespace formstest
