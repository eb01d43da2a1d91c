// The bookmark dialog against the SQLite application server in process: a
// new bookmark, changing and deleting the user's bookmark of a document,
// the limit of bookmarks a user keeps, the due-date check, and texts with
// quotes, each read back from table CMSTC of the database file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs/ZqBookMark.h"
#include "platform/core/DateTime.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace {

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::Form;
using plat::ui::ModalStep;

using Rows = std::vector<std::string>;
using Steps = std::vector<ModalStep>;

// The single-table window's description of document A1||B2 of the ERP shell.
Variant Document(WideView key = u"A1||B2", int kind = 1, WideView condition = u"TSTBA.BA001 = N'A1'") {
  return plat::VarArrayOf({Variant(u"TSTB01"), Variant(key), Variant(u"DEMO"), Variant(kind), Variant(condition)});
}

// Returns a yyyymmdd date counted from today, the layout CMSTC keeps in its date columns. IncYMD
// with unit M moves it by whole months, so on 20240115 Ymd(1) gives 20240215 and Ymd() gives
// 20240115.
std::string Ymd(int monthsAhead = 0) {
  return U8(IncYMD(Variant(plat::FormatDateTime(u"yyyymmdd", plat::Today())), u"M", monthsAhead));
}

// Runs the dialog with a started window as its owner and looks at the outcome from two sides: the
// driver, which records dialogs and messages, and the rows in the database file. Put and PutMany
// lay rows down first, Bookmark runs the dialog, Stored reads back.
class ZqBookMarkTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    Start();
  }
  // Replaces the window by a freshly started one. A test that changes a server parameter has to
  // call it again, so that the dialog works with a window started under the new value. When the
  // ASSERT fails inside SetUp, googletest skips the test body; called from a test, it only leaves
  // Start.
  void Start() {
    if (window) window->Free();
    window = plat::Create<basetest::TfrmBaseTestWindow>(nullptr);
    window->SetName(u"frmTSTB01");
    ASSERT_TRUE(StartWindow(*window));
  }
  void TearDown() override {
    // The window goes before the base class takes down what it was started on.
    if (window) window->Free();
    window = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // What the window does with its bookmark command: the dialog shown with
  // these steps (none when it is not to open), the outcome reported.
  WideString Bookmark(Variant cond, std::vector<ModalStep> steps) {
    // The steps must be registered before ShowDBM, which returns only once the modal dialog has
    // closed. With no steps nothing is registered under the form's name.
    if (!steps.empty()) driver.ScriptModal(u"frmZqBookMark", std::move(steps));
    plat::Owned<TfrmZqBookMark> dlg(plat::Create<TfrmZqBookMark>(window));
    const WideString result = dlg->ShowDBM(cond);
    // The result is a string of its own, so the dialog can be destroyed first; the message then
    // appears with the dialog already gone. S reports the save, D the deletion, and E stays
    // silent.
    dlg.reset();
    if (result == u"S") window->FBrain->ZqMessage(u"I", u"100347");
    if (result == u"D") window->FBrain->ZqMessage(u"I", u"100348");
    return result;
  }

  // Reads the file itself and not the dialog's data, so only what was really written counts. Each
  // row comes as its columns joined by a bar; the two bars inside a key such as A1||B2 are
  // therefore part of the text and no empty column. The ordering keeps the expected rows stable
  // when there are several.
  Rows Stored(const std::string& columns = "FLAG, TC002, TC004, TC005, TC006, TC007, TC008") {
    return formstest::FileRows(tmp_.Native("server.db"), "SELECT " + columns + " FROM CMSTC ORDER BY TC002, TC008");
  }
  // Lays down a bookmark as if saved earlier, for the same program and user values as Document
  // describes. The due date goes in as yyyymmdd, and the default kind C is the one a document of
  // shell kind 1 looks for.
  void Put(WideView key, int flag, WideView name, WideView memo, WideView importance, WideView due,
           WideView kind = u"C") {
    db->Execute(
        u"INSERT INTO CMSTC (COMPANY, CREATOR, FLAG, TC001, TC002, TC003, TC004, TC005, TC006, TC007, TC008) "
        u"VALUES ('DEMO', 'DEMO', ?, 'TSTB01', ?, 'DEMO', ?, ?, ?, ?, ?)",
        {Variant(flag), Variant(key), Variant(name), Variant(memo), Variant(importance), Variant(due), Variant(kind)});
  }
  // count bookmarks of the user in program TSTB01 of that shell kind.
  void PutMany(int count, WideView kind) {
    // The recursive query yields its first row before the WHERE is tested, so a count of 0 would
    // still insert K1.
    if (count <= 0) return;
    // A count of 3 gives the keys K1, K2 and K3. None of them equals the key of Document, so these
    // rows count towards the limit without being the document's own bookmark.
    db->Execute(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        u"INSERT INTO CMSTC (COMPANY, CREATOR, FLAG, TC001, TC002, TC003, TC008) "
        u"SELECT 'DEMO', 'DEMO', 1, 'TSTB01', 'K' || i, 'DEMO', ? FROM n",
        {Variant(count), Variant(kind)});
  }
  // The function is copied into the step because the step runs later, inside ShowDBM. The cast is
  // to a reference, so a step that meets another form throws instead of reading a wrong object.
  static ModalStep Inspect(std::function<void(TfrmZqBookMark&)> fn) {
    return ModalStep::Call([fn](Form& f) { fn(dynamic_cast<TfrmZqBookMark&>(f)); });
  }

  // Owned by the fixture and freed in Start or TearDown; it is also the owner of each dialog made
  // here.
  basetest::TfrmBaseTestWindow* window = nullptr;
};

// Looks at the proposal first, then changes only memo and importance. The stored row thus shows
// both: name and due date as proposed, memo and importance as entered.
TEST_F(ZqBookMarkTest, ANewBookmarkProposesTheKeyAndADueDateAMonthAheadAndStoresTheLoginsRow) {
  const std::string due = Ymd(1);
  const WideString result =
      Bookmark(Document(), {Inspect([&](TfrmZqBookMark& d) {
                              EXPECT_EQ(d.Caption(), u"加入我的書籤");
                              // The proposed name is the key with its double bar turned into a
                              // dash.
                              EXPECT_EQ(d.edBookMarkName->Text(), u"A1-B2");
                              // The column layout is cut up for display: 20240215 becomes
                              // 2024/02/15.
                              EXPECT_EQ(U8(d.meBookMarkDate->Text()),
                                        due.substr(0, 4) + "/" + due.substr(4, 2) + "/" + due.substr(6, 2));
                              EXPECT_EQ(d.rgBookMarkType->ItemIndex(), 0);
                              EXPECT_FALSE(d.btnDel->Enabled()) << "nothing to delete yet";
                            }),
                            ModalStep::Type(u"moBookMark", u"月底前追蹤"), ModalStep::Select(u"rgBookMarkType", 1),
                            ModalStep::Click(u"btnOk")});
  EXPECT_EQ(result, u"S");
  EXPECT_EQ(MessageCodes(), std::vector<WideString>{u"I100347"});
  // TC006 holds the index chosen in the radio group, here 1, and TC009 takes the condition from
  // the document's description unchanged.
  EXPECT_EQ(
      Stored("COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, TC001, TC002, TC003, TC004, TC005, TC006, "
             "TC007, TC008, TC009"),
      Rows{"DEMO|DEMO|G01|" + Ymd() + "|1|TSTB01|A1||B2|DEMO|A1-B2|月底前追蹤|1|" + due + "|C|TSTBA.BA001 = N'A1'"});
  const Rows times = Stored("CREATE_TIME");
  // Must hold before the first element is read.
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0], U8(plat::FormatDateTime(u"hh:nn:ss", plat::Now())));
}

// Kind 1 stores C, kinds 2 and 7 both store P, and kind 0 ends with E before a dialog appears.
TEST_F(ZqBookMarkTest, TheShellKindDecidesTheRowAndKindUnknownShowsNothing) {
  struct Case {
    int kind;
    const char* result;
    const char* stored;  // TC008; nullptr: no row
  };
  for (const Case& c : std::vector<Case>{{1, "S", "C"}, {2, "S", "P"}, {7, "S", "P"}, {0, "E", nullptr}}) {
    SCOPED_TRACE(c.kind);
    // The cases share one document key, so a row left by the case before would be found as an
    // existing bookmark and would also spoil the one-row comparison.
    db->Execute(u"DELETE FROM CMSTC");
    // The driver's list grows over the whole test, so each case compares with the length it
    // started from.
    const std::size_t modals = driver.Modals().size();
    EXPECT_EQ(U8(Bookmark(Document(u"A1||B2", c.kind), c.stored ? Steps{ModalStep::Click(u"btnOk")} : Steps{})),
              c.result);
    if (!c.stored) {
      EXPECT_EQ(driver.Modals().size(), modals) << "the dialog is not shown";
      EXPECT_TRUE(Stored().empty());
      continue;
    }
    EXPECT_EQ(Stored("TC008"), Rows{c.stored});
  }
}

TEST_F(ZqBookMarkTest, NoDocumentKeyOrNoArrayDoesNothing) {
  // Three inputs that describe no document: an unassigned value, a plain string, and a proper
  // array whose key is empty.
  for (const Variant& cond : {Variant(), Variant(u"TSTB01"), Document(u"")}) {
    plat::Owned<TfrmZqBookMark> dlg(plat::Create<TfrmZqBookMark>(window));
    Variant in = cond;
    EXPECT_EQ(dlg->ShowDBM(in), u"E");
  }
  // Checked once after the loop, which covers all three inputs, since nothing is cleared in
  // between.
  EXPECT_TRUE(driver.Modals().empty());
  EXPECT_TRUE(Stored().empty());
}

// The flag counts changes: stored as 4, it comes back as 5. The memo is not touched by the steps
// and must survive, while the due date travels from 20240315 to 2024/03/15 on the screen and back
// as 20240229.
TEST_F(ZqBookMarkTest, AnExistingBookmarkIsShownAndItsChangeRaisesTheFlag) {
  Put(u"A1||B2", 4, u"舊名稱", u"舊備註", u"1", u"20240315");
  const WideString result =
      Bookmark(Document(), {Inspect([](TfrmZqBookMark& d) {
                              EXPECT_EQ(d.edBookMarkName->Text(), u"舊名稱");
                              EXPECT_EQ(d.moBookMark->Text(), u"舊備註");
                              EXPECT_EQ(d.rgBookMarkType->ItemIndex(), 1);
                              EXPECT_EQ(d.meBookMarkDate->Text(), u"2024/03/15");
                              EXPECT_TRUE(d.btnDel->Enabled());
                            }),
                            ModalStep::Type(u"edBookMarkName", u"新名稱"), ModalStep::Select(u"rgBookMarkType", 0),
                            ModalStep::Type(u"meBookMarkDate", u"2024/02/29"), ModalStep::Click(u"btnOk")});
  EXPECT_EQ(result, u"S");
  EXPECT_EQ(Stored(), Rows{"5|A1||B2|新名稱|舊備註|0|20240229|C"});
  EXPECT_EQ(Stored("MODIFIER, MODI_DATE"), Rows{"DEMO|" + Ymd()});
}

// An empty importance is shown as index 0 and is written as 0 on saving, so the row changes from
// an empty TC006 to 0. The due date, in contrast, stays empty and gets no proposal, as that is for
// new bookmarks.
TEST_F(ZqBookMarkTest, AnEmptyDueDateStaysEmpty) {
  Put(u"A1||B2", 1, u"名稱", u"", u"", u"");
  EXPECT_EQ(Bookmark(Document(), {Inspect([](TfrmZqBookMark& d) {
                                    EXPECT_EQ(plat::Trim(d.meBookMarkDate->Text()), u"");
                                    EXPECT_EQ(d.rgBookMarkType->ItemIndex(), 0) << "no number: normal";
                                  }),
                                  ModalStep::Click(u"btnOk")}),
            u"S");
  EXPECT_EQ(Stored(), Rows{"2|A1||B2|名稱||0||C"});
}

// Two rows share the key and differ in TC008. The document has kind 1, so only the C row may go.
TEST_F(ZqBookMarkTest, TheDeleteButtonDeletesTheBookmarkAndTheWindowSaysSo) {
  Put(u"A1||B2", 1, u"名稱", u"", u"0", u"");
  Put(u"A1||B2", 1, u"收銀", u"", u"0", u"", u"P");
  EXPECT_EQ(Bookmark(Document(), {ModalStep::Click(u"btnDel")}), u"D");
  EXPECT_EQ(MessageCodes(), std::vector<WideString>{u"I100348"});
  EXPECT_EQ(Stored("TC004, TC008"), Rows{"收銀|P"}) << "the other shell's bookmark stays";
}

TEST_F(ZqBookMarkTest, CancelAndEscapeChangeNothing) {
  Put(u"A1||B2", 1, u"名稱", u"", u"0", u"");
  // Each round types another name before closing, so there is an unsaved change to lose. As
  // nothing is written, the second round starts from the same row, with its flag still 1.
  for (const ModalStep& close : {ModalStep::Click(u"btnCancel"), ModalStep::Key(plat::ui::VK_ESCAPE)}) {
    EXPECT_EQ(Bookmark(Document(), {ModalStep::Type(u"edBookMarkName", u"別的"), close}), u"E");
    EXPECT_EQ(Stored(), Rows{"1|A1||B2|名稱||0||C"});
  }
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(ZqBookMarkTest, AUserKeepsAtMostTwoHundredBookmarksOfOneShellKind) {
  struct Case {
    int sameKind;
    int otherKind;
    bool opens;
  };
  // The edge lies between 199 and 200 of the same kind: with 199 the new one becomes the 200th,
  // with 200 it is refused. 200 of the other kind do not count, and 250 shows that the check also
  // holds above the limit.
  for (const Case& c : std::vector<Case>{{199, 0, true}, {200, 0, false}, {0, 200, true}, {250, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.sameKind) + "/" + std::to_string(c.otherKind));
    db->Execute(u"DELETE FROM CMSTC");
    PutMany(c.sameKind, u"C");
    PutMany(c.otherKind, u"P");
    const std::size_t dialogs = driver.Dialogs().size();
    const std::size_t modals = driver.Modals().size();
    const WideString result = Bookmark(Document(), c.opens ? Steps{ModalStep::Click(u"btnOk")} : Steps{});
    if (c.opens) {
      EXPECT_EQ(result, u"S");
      // 199 rows become 200, and 200 rows of the other kind become 201.
      EXPECT_EQ(Stored("COUNT(*)"), Rows{std::to_string(c.sameKind + c.otherKind + 1)});
      continue;
    }
    EXPECT_EQ(result, u"E");
    EXPECT_EQ(driver.Modals().size(), modals);
    // Exactly one message box, and no modal form, tells the user about the limit.
    ASSERT_EQ(driver.Dialogs().size(), dialogs + 1);
    EXPECT_EQ(driver.Dialogs().back().request.code, u"I100349");
  }
}

// With 201 rows of kind C the limit is already passed, yet the dialog opens because this document
// has its own bookmark, and saving changes that row without adding one.
TEST_F(ZqBookMarkTest, TheLimitLeavesAnExistingBookmarkChangeable) {
  PutMany(200, u"C");
  Put(u"A1||B2", 1, u"名稱", u"", u"0", u"");
  EXPECT_EQ(Bookmark(Document(), {ModalStep::Type(u"edBookMarkName", u"改名"), ModalStep::Click(u"btnOk")}), u"S");
  // Selects the one row by key, as Stored would return the 200 filler rows too.
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), "SELECT FLAG, TC004 FROM CMSTC WHERE TC002 = 'A1||B2'"),
            Rows{"2|改名"});
}

TEST_F(ZqBookMarkTest, TextsWithQuotesAreStoredAndFoundIntact) {
  // Key and condition carry single and doubled quotes, a semicolon and the SQL comment sign, which
  // would end a literal early if they were pasted into a statement as they are.
  const WideString key = u"O'B||x'';--";
  const WideString condition = u"TSTBA.BA001 = N'O''B' AND TSTBA.BA002 = N'x'''';--'";
  EXPECT_EQ(Bookmark(Document(key, 1, condition),
                     {Inspect([](TfrmZqBookMark& d) { EXPECT_EQ(d.edBookMarkName->Text(), u"O'B-x'';--"); }),
                      ModalStep::Type(u"moBookMark", u"it's 'quoted'"), ModalStep::Click(u"btnOk")}),
            u"S");
  EXPECT_EQ(Stored("TC002, TC004, TC005, TC009"),
            Rows{"O'B||x'';--|O'B-x'';--|it's 'quoted'|TSTBA.BA001 = N'O''B' AND TSTBA.BA002 = N'x'''';--'"});
  // Found again by its key: shown, changed and deleted.
  EXPECT_EQ(Bookmark(Document(key, 1, condition),
                     {Inspect([](TfrmZqBookMark& d) { EXPECT_EQ(d.moBookMark->Text(), u"it's 'quoted'"); }),
                      ModalStep::Type(u"edBookMarkName", u"a'b"), ModalStep::Click(u"btnOk")}),
            u"S");
  // Flag 2 in a single row shows that the second save found the first row by its key; a failed
  // search would have added another row with flag 1.
  EXPECT_EQ(Stored("FLAG, TC004"), Rows{"2|a'b"});
  EXPECT_EQ(Bookmark(Document(key, 1, condition), {ModalStep::Click(u"btnDel")}), u"D");
  EXPECT_TRUE(Stored().empty());
}

TEST_F(ZqBookMarkTest, AnImpossibleDueDateIsRefusedOnLeavingTheEditAndOnClosing) {
  // The date is refused three times, on OK, on Escape and on Cancel, each with its own message.
  // Only then does the valid leap day let the dialog close.
  const WideString result =
      Bookmark(Document(), {ModalStep::Type(u"meBookMarkDate", u"2024/02/30"),
                            ModalStep::Click(u"btnOk"),           // leaving the edit
                            ModalStep::Key(plat::ui::VK_ESCAPE),  // closing
                            ModalStep::Click(u"btnCancel"),       // Cancel too
                            Inspect([](TfrmZqBookMark& d) {
                              EXPECT_TRUE(d.Visible());
                              EXPECT_EQ(d.ActiveControl(), d.meBookMarkDate);
                            }),
                            ModalStep::Type(u"meBookMarkDate", u"2024/02/29"), ModalStep::Click(u"btnOk")});
  EXPECT_EQ(result, u"S");
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(MessageCodes(), (std::vector<WideString>{u"E000005", u"E000005", u"E000005", u"I100347"}));
  EXPECT_EQ(Stored("TC007"), Rows{"20240229"});
}

// A new bookmark starts with a proposed date a month ahead; clearing it must not bring the
// proposal back on saving.
TEST_F(ZqBookMarkTest, AClearedDueDateSavesNone) {
  EXPECT_EQ(Bookmark(Document(),
                     {ModalStep::Call([](Form& f) { dynamic_cast<TfrmZqBookMark&>(f).meBookMarkDate->SetText(u""); }),
                      ModalStep::Click(u"btnOk")}),
            u"S");
  EXPECT_EQ(Stored("TC007"), Rows{""});
}

TEST_F(ZqBookMarkTest, TheDueDateIsTypedInTheCompanysDateOrder) {
  struct Case {
    const char16_t* order;
    const char16_t* mask;
    const char16_t* shown;  // of 20240315
    const char16_t* typed;
  };
  const std::vector<Case> cases = {
      {u"1", u"9999/99/99;1; ", u"2024/03/15", u"2024/02/29"},
      {u"3", u"99/99/9999;1; ", u"15/03/2024", u"29/02/2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.order));
    // The parameter has to be written before Start, so that the new window starts with this date
    // order.
    db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = ? WHERE NAME = 'SYS001'", {Variant(c.order)});
    Start();
    db->Execute(u"DELETE FROM CMSTC");
    // The same stored date serves both orders: 20240315 shows as 2024/03/15 or 15/03/2024. What is
    // typed differs as well, but both cases must store 20240229.
    Put(u"A1||B2", 1, u"名稱", u"", u"0", u"20240315");
    EXPECT_EQ(Bookmark(Document(), {Inspect([&](TfrmZqBookMark& d) {
                                      EXPECT_EQ(d.meBookMarkDate->Properties().EditMask(), c.mask);
                                      EXPECT_EQ(d.meBookMarkDate->Text(), c.shown);
                                    }),
                                    ModalStep::Type(u"meBookMarkDate", c.typed), ModalStep::Click(u"btnOk")}),
              u"S");
    EXPECT_EQ(Stored("TC007"), Rows{"20240229"});
  }
}

TEST_F(ZqBookMarkTest, F2AndThePickButtonOpenTheDatePickerOnTheDueDate) {
  const std::string today = Ymd();
  const WideString shown = plat::W(today.substr(0, 4) + "/" + today.substr(4, 2) + "/" + today.substr(6, 2));
  // The edit is emptied before each way of opening the picker. Without the second clearing, the
  // button would pass on the date F2 had left behind. From an empty edit the picked date is today.
  auto clear = Inspect([](TfrmZqBookMark& d) { d.meBookMarkDate->SetText(u""); });
  auto picked = Inspect([&](TfrmZqBookMark& d) { EXPECT_EQ(d.meBookMarkDate->Text(), shown); });
  EXPECT_EQ(Bookmark(Document(), {clear, ModalStep::Focus(u"meBookMarkDate"), ModalStep::Key(plat::ui::VK_F2), picked,
                                  clear, ModalStep::Click(u"sbBookMarkDate"), picked, ModalStep::Click(u"btnOk")}),
            u"S");
  EXPECT_EQ(Stored("TC007"), Rows{today});
}

}  // namespace
