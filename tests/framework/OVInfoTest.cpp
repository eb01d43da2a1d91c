// The sign-off information dialogs: the history window (titles by
// language and deliverable, rows, the comment window, the text-file save)
// and the send data dialog.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/FOVInfo.h"
#include "framework/dialogs/SetOVINFO.h"
#include "framework/root/DeliverableOptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/os/Codec.h"
#include "platform/os/Paths.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"

namespace formstest {
namespace {

using plat::ui::ModalStep;

// Builds one history row of eleven values. The window shows each value one column to the right of
// its place here: the approver is value 9 and appears in column 10, the comment is value 10 and
// appears in column 11. Adding or moving a value shifts the columns the tests read.
Variant HistoryRow(WideView pass, WideView approver, WideView comment) {
  return plat::VarArrayOf({Variant(pass), Variant(u"0"), Variant(u"主管"), Variant(u"20240301 09:00"),
                           Variant(u"20240301 10:00"), Variant(u"同意"), Variant(u"U01"), Variant(u"王小明"),
                           Variant(u"U02"), Variant(approver), Variant(comment)});
}

// Three rows, the second a null, and the reader's placeholder.
Variant History() {
  // The null sits between two full rows so that a skipped row would show: the third entry must
  // still land in grid row 3. The last comment has nine characters, and the width and padding
  // figures below depend on that length.
  return plat::VarArrayOf({HistoryRow(u"1", u"李主管", u"可"), Variant::Null(),
                           HistoryRow(u"3", u"陳經理", u"請補上報價單後再送"), Variant()});
}

// Reads a whole grid row, the fixed column included, so comparing it with twelve empty strings
// checks the column count and the blank cells at once.
std::vector<WideString> Row(const plat::ui::StringGrid& g, int row) {
  std::vector<WideString> out;
  for (int c = 0; c < g.ColCount(); ++c) out.push_back(g.Cells(c, row));
  return out;
}

class OVInfoTest : public DialogOwnerTest {
 protected:
  // The factory hands every caller the same translator object and counts the requests. Its lambda
  // captures this, so TearDown must unregister it before the fixture is destroyed. The list of
  // opened files is cleared first so that each test counts from zero.
  void SetUp() override {
    DialogOwnerTest::SetUp();
    plat::winsys::ClearShellOpened();
    plat::winsys::RegisterFactory(u"TavishC.Class1", [this] {
      ++translatorsMade;
      return plat::DispatchPtr(translator);
    });
  }
  void TearDown() override {
    // The title setting outlasts a test, and the titles test ends with Translated in force, so it
    // is put back here for the tests that follow.
    SetSignOffTitles(SignOffTitles::Simplified);
    plat::winsys::UnregisterFactory(u"TavishC.Class1");
    plat::winsys::ClearShellOpened();
    DialogOwnerTest::TearDown();
  }

  // The history shown; look runs inside the window, then OK closes it.
  void Show(std::function<void(TfrmOVInfo&)> look, const Variant& history = History()) {
    // The steps have to be queued before ShowOVInfo, which returns only once the window is closed.
    // The cast relies on the form name: only a TfrmOVInfo may answer to frmOVInfo.
    driver.ScriptModal(u"frmOVInfo", {ModalStep::Call([look](plat::ui::Form& f) { look(static_cast<TfrmOVInfo&>(f)); }),
                                      ModalStep::Click(u"btnOK")});
    ShowOVInfo(owner, history, u"CHT");
  }

  // A dispatch table with no entries is enough, since the tests ask only whether the window
  // obtained an automation object.
  plat::com::DispatchTablePtr translator = plat::com::DispatchTable::Create();
  int translatorsMade = 0;
};

TEST_F(OVInfoTest, ShowsEveryRowNumberedAndLeavesTheNullRowBlank) {
  Show([](TfrmOVInfo& w) {
    const plat::ui::StringGrid& g = *w.StringGrid1;
    ASSERT_EQ(g.RowCount(), 4) << "the title row and three rows; the placeholder has none";
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Cells(0, 0), u"序號");
    EXPECT_EQ(g.Cells(11, 0), u"簽核意見");
    EXPECT_EQ(g.Cells(0, 1), u"1");
    EXPECT_EQ(g.Cells(10, 1), u"李主管");
    EXPECT_EQ(Row(g, 2), std::vector<WideString>(12)) << "a null row keeps its place, blank";
    EXPECT_EQ(g.Cells(0, 3), u"3");
    EXPECT_EQ(g.Cells(11, 3), u"請補上報價單後再送");
    EXPECT_EQ(g.ColWidths(0), 42);
    // The width is the longest text times 11 plus 20. The comment has nine characters, giving 119,
    // and beats the four-character title, which would give 64. Column 0 follows the same sum: its
    // two-character title gives 2 * 11 + 20 = 42.
    EXPECT_EQ(g.ColWidths(11), 9 * 11 + 20) << "a column widens to its longest text";
  });
  EXPECT_EQ(driver.Modals().size(), 1u);
}

// Crosses the code page with the title setting. Only code page 936 together with Translated
// creates the language service; either one alone leaves the factory untouched.
TEST_F(OVInfoTest, TitlesFollowTheInterfaceAndTheDeliverable) {
  struct Case {
    const char* name;
    std::string uiCodePage;
    SignOffTitles setting;
    const char16_t* firstTitle;
    // Doubles as the expected outcome for the window's Translator(): 1 means it holds an
    // automation object, 0 that it does not.
    int translators;
  };
  const Case cases[] = {
      {"Traditional interface", "950", SignOffTitles::Simplified, u"序號", 0},
      {"Simplified interface, own titles", "936", SignOffTitles::Simplified, u"序号", 0},
      {"Simplified interface, language service", "936", SignOffTitles::Translated, u"序號", 1},
      {"Traditional interface never needs the service", "950", SignOffTitles::Translated, u"序號", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseLanguage("CHT", "", c.uiCodePage);
    SetSignOffTitles(c.setting);
    // The factory counter runs on through the loop, so each case starts it again from zero.
    translatorsMade = 0;
    Variant usedTranslator;
    Show([&](TfrmOVInfo& w) {
      EXPECT_EQ(w.StringGrid1->Cells(0, 0), c.firstTitle);
      // Copied out while the window is still open, because the check comes after Show has
      // returned.
      usedTranslator = w.Translator();
    });
    EXPECT_EQ(translatorsMade, c.translators);
    EXPECT_EQ(plat::com::IsAutomationObject(usedTranslator), c.translators == 1);
  }
}

TEST_F(OVInfoTest, DoubleClickOnTheCommentColumnShowsTheComment) {
  WideString title, comment;
  // The comment window opens from inside a step of the history window, so its script must be
  // waiting before Show starts.
  driver.ScriptModal(u"frmOVComment", {ModalStep::Call([&](plat::ui::Form& f) {
                       auto* memo = dynamic_cast<plat::ui::Memo*>(f.FindComponent(u"memComment"));
                       // A failed ASSERT leaves only this lambda, not the test. The title and
                       // comment then stay empty and the comparisons at the end fail as well.
                       ASSERT_NE(memo, nullptr);
                       EXPECT_TRUE(memo->ReadOnly());
                       EXPECT_EQ(memo->GetFont().size, 11);
                       const plat::StringList lines = memo->Lines();
                       ASSERT_EQ(lines.Count(), 2u);
                       title = lines[0];
                       comment = lines[1];
                     })});
  Show([](TfrmOVInfo& w) {
    plat::ui::StringGrid& g = *w.StringGrid1;
    // The arguments are column, then row. The double-click handler receives just the grid, so the
    // cell has to be selected first; the window keeps it as SelectCell (the column) and SelectRow.
    ASSERT_TRUE(g.UserSelectCell(5, 3));
    g.OnDblClick(&g);  // the status column: nothing opens
    ASSERT_TRUE(g.UserSelectCell(11, 3));
    EXPECT_EQ(w.SelectCell(), 11);
    EXPECT_EQ(w.SelectRow(), 3);
    g.OnDblClick(&g);
  });
  EXPECT_EQ(title, u"簽核意見:");
  EXPECT_EQ(comment, u"請補上報價單後再送");
  // Two windows in all also proves that the first double click, on column 5, opened none.
  ASSERT_EQ(driver.Modals().size(), 2u) << "the history and one comment window";
  EXPECT_EQ(driver.Modals()[1].formName, u"frmOVComment");
}

TEST_F(OVInfoTest, SavesTheGridAsTextAndOpensIt) {
  const WideString file = tmp_.Wide("history.txt");
  // Queued before the window is shown, so that the file name is ready when the N1 menu item asks
  // for it.
  driver.QueueFile(file);
  Show([](TfrmOVInfo& w) { w.N1->Click(); });
  std::string bytes;
  ASSERT_TRUE(plat::os::ReadFileBytes(file, bytes));
  plat::StringList lines;
  // The file holds code-page bytes, so they are turned back into wide text before lines and
  // characters can be counted.
  lines.SetText(plat::os::FromCodePage(bytes, 0));
  ASSERT_EQ(lines.Count(), 4u) << "one line a grid row";
  // Each cell padded to (width - 10) / 11 rounded, + 5: the number column
  // (42) to 8, the comment column (119) to 15.
  EXPECT_EQ(lines[0].substr(0, 8), u"序號      ");
  EXPECT_EQ(lines[3].substr(0, 8), u"3       ");
  // Nine characters and six blanks make the 15 of the comment column. The text is searched for,
  // not read at a fixed offset, as that offset would depend on the widths of all the columns
  // before it.
  EXPECT_NE(lines[3].find(u"請補上報價單後再送      "), WideString::npos);
  ASSERT_EQ(plat::winsys::ShellOpened().size(), 1u);
  EXPECT_EQ(plat::winsys::ShellOpened()[0].verb, u"open");
  EXPECT_EQ(plat::winsys::ShellOpened()[0].fileName, file);
}

// The file is on disk before the save names it. The unchanged content shows that the save wrote
// nothing, and the empty list that it also skipped the opening step.
TEST_F(OVInfoTest, AnExistingFileIsNeitherWrittenNorOpened) {
  tmp_.WriteFile("kept.txt", "mine");
  driver.QueueFile(tmp_.Wide("kept.txt"));
  Show([](TfrmOVInfo& w) { w.N1->Click(); });
  EXPECT_EQ(tmp_.ReadFile("kept.txt"), "mine");
  EXPECT_TRUE(plat::winsys::ShellOpened().empty());
}

// ---- The send data dialog ----------------------------------------------------------------

class SetOVInfoTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    // Plays the server's lookup of a person. It records the input, returns the ID as a one-value
    // row and accepts only U01 and U07, so any other ID counts as unknown. The ID is read at the
    // array's own low bound, whatever that is.
    Shell().OnCheck(u"QXRMA", u"05", [this](const Variant& input, Variant& output) {
      checks.push_back(Texts(input));
      const WideString who = plat::VarToStr(input[plat::VarArrayLowBound(input, 1)]);
      output = plat::VarArrayOf({Variant(who)});
      return who == u"U01" || who == u"U07";
    });
  }
  // The dialog sends the current date in this form twice: as the second value of the person check
  // and as the search value of the pick window.
  WideString Today() const { return plat::FormatDateTime(u"yyyymmdd", plat::Today()); }

  std::vector<std::vector<WideString>> checks;
};

TEST_F(SetOVInfoTest, OkAnswersUrgencyRelatedPersonAndSubject) {
  driver.ScriptModal(u"frmSetOVINFO", {ModalStep::Call([](plat::ui::Form& f) {
                                         auto& d = static_cast<TfrmSetOVINFO&>(f);
                                         EXPECT_EQ(d.Caption(), u"傳送表單資料");
                                         EXPECT_EQ(d.ed03->Text(), u"X");
                                         EXPECT_EQ(d.cbo01->ItemIndex(), 0);
                                         EXPECT_EQ(d.ed02->Text(), u"U01") << "the user's own ID";
                                       }),
                                       ModalStep::Focus(u"ed02"), ModalStep::Click(u"btnOK")});
  Variant answer;
  EXPECT_TRUE(ShowSetOVInfo(owner, answer, plat::VarArrayOf({Variant(u"X")})));
  // The answer holds urgency, person and subject in that order. Urgency is the combo's index plus
  // one, so index 0 gives 1 here and index 1 gives 2 in the next test.
  EXPECT_EQ(Texts(answer), (std::vector<WideString>{u"1", u"U01", u"X"}));
  ASSERT_FALSE(checks.empty());
  // Only the last check is compared, so the test does not fix how often the dialog looks the
  // person up.
  EXPECT_EQ(checks.back(), (std::vector<WideString>{u"U01", Today()}));
}

TEST_F(SetOVInfoTest, F2PicksTheRelatedPersonAndUrgentCounts) {
  // A pick answer is an array of rows, and the first column of the picked row goes into ed02. U07
  // must be an ID the check in SetUp accepts, or OK would be refused.
  owner->pickAnswer = plat::VarArrayOf({plat::VarArrayOf({Variant(u"U07"), Variant(u"張三")})});
  driver.ScriptModal(u"frmSetOVINFO",
                     {ModalStep::Select(u"cbo01", 1), ModalStep::Focus(u"ed02"), ModalStep::Key(plat::ui::VK_F2),
                      ModalStep::Type(u"ed03", u"急單"), ModalStep::Click(u"btnOK")});
  Variant answer;
  EXPECT_TRUE(ShowSetOVInfo(owner, answer, plat::VarArrayOf({Variant(u"X")})));
  EXPECT_EQ(Texts(answer), (std::vector<WideString>{u"2", u"U07", u"急單"}));
  ASSERT_EQ(owner->pickCalls.size(), 1u);
  EXPECT_EQ(owner->pickCalls[0].mainKind, u"QXRMA");
  EXPECT_EQ(owner->pickCalls[0].subKind, u"05");
  EXPECT_EQ(plat::VarToStr(owner->pickCalls[0].searchValue), Today());
}

TEST_F(SetOVInfoTest, AnEmptyOrUnknownPersonKeepsTheDialogOpen) {
  struct Case {
    const char* name;
    const char16_t* typed;
    const char16_t* code;
  };
  for (const Case& c : {Case{"empty", u"", u"E000003"}, Case{"unknown", u"U99", u"E000001"}}) {
    SCOPED_TRACE(c.name);
    checks.clear();
    // Message codes pile up over both cases, so the new one is found by comparing with the count
    // taken before.
    const auto before = MessageCodes().size();
    // Set from inside the window, between the refused OK and the cancel. It starts false, so a
    // dialog that closed early and never reached that step fails the test.
    bool stillOpen = false;
    driver.ScriptModal(u"frmSetOVINFO", {ModalStep::Type(u"ed02", c.typed), ModalStep::Click(u"btnOK"),
                                         ModalStep::Call([&](plat::ui::Form& f) {
                                           stillOpen =
                                               f.Visible() && f.ActiveControl() == static_cast<TfrmSetOVINFO&>(f).ed02;
                                         }),
                                         ModalStep::Click(u"btnCancel")});
    Variant answer;
    EXPECT_FALSE(ShowSetOVInfo(owner, answer, plat::VarArrayOf({Variant(u"X")})));
    EXPECT_TRUE(stillOpen);
    const std::vector<WideString> codes = MessageCodes();
    ASSERT_EQ(codes.size(), before + 1);
    EXPECT_EQ(codes.back(), c.code);
    EXPECT_TRUE(answer.IsEmpty()) << "cancel hands nothing back";
  }
}

}  // namespace
}  // namespace formstest
