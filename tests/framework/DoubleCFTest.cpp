// The header/body window against the SQLite application server: browsing
// a document with its body, adding, editing and deleting documents (read
// back from the database file), the docket buttons and stamp by status and
// phase, the body grid's line operations and the re-query conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/qbe/QBECF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Control.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/DateUtils.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using doubletest::TdmDoubleTestModule;
using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;

namespace {

using Names = std::vector<std::string>;

// Fixture for the tests below. Each test calls Start() itself, so rows written through db
// beforehand are already there when the window loads. The tests drive the form and then read the
// result back with StoredHeaders and StoredLines, which shows what was really saved rather than
// what the window still holds.
class DoubleCFTest : public doubletest::DoubleWindowTest<TfrmDoubleCFTestWindow> {
 protected:
  // A new line through the window, with its item.
  void AddLine(WideView item) {
    // An ASSERT in a void helper returns from the helper alone, so the calling test carries on;
    // its later checks then run without this line.
    ASSERT_TRUE(form->InsertBodyRow());
    Body()->FieldByName(u"TB004")->SetAsString(item);
    // Posting ends the insert, so the line counts as an existing one when the next InsertBodyRow
    // works out its number.
    Body()->Post();
  }
};

// The expected values are those of the first seeded document, SO01 / 20240100001, which has two
// lines. Key lists have the form "table||field,field", and the body's list is the header's keys
// plus the line number.
TEST_F(DoubleCFTest, TheBodyGridShowsTheLinesOfTheCurrentDocumentInLineOrder) {
  Start();
  EXPECT_EQ(dm->DoubleContract(), static_cast<TDoubleFormContract*>(form));
  EXPECT_EQ(form->gdBody1DBBTV->DataSet(), Body());
  EXPECT_EQ(form->gdBody1DBBTV->RowCount(), 2);
  EXPECT_EQ(Body()->IndexFieldNames(), u"TB003");
  EXPECT_EQ(dm->OriginBodyIndexFieldNames, u"TB003");
  EXPECT_EQ(form->FMainKeyList, u"TSTTA||TA001,TA002");
  EXPECT_EQ(form->FBodyKeyList, u"TSTTB||TB001,TB002,TB003");
  EXPECT_EQ(form->FBodySeqNo_len, 4);
  EXPECT_TRUE(form->DoBodyGridOwnerOrder());
  EXPECT_TRUE(form->gdBody1DBBTV->MultiSelect());
  // The system columns of the body stay out of sight.
  EXPECT_FALSE(form->gdBody1DBBTV->GetColumnByFieldName(u"FLAG")->Visible());

  // Browsing the next document brings its lines.
  Main()->Next();
  EXPECT_EQ(Text(Main(), u"TA002"), "20240100002");
  // The grid is compared with the data set, so lines left over from the previous document would
  // show as a difference. The loop below then checks the key on each line.
  EXPECT_EQ(form->gdBody1DBBTV->RowCount(), Body()->RecordCount());
  for (Body()->First(); !Body()->Eof(); Body()->Next()) EXPECT_EQ(Text(Body(), u"TB002"), "20240100002");
  EXPECT_EQ(U8(form->GetHeadKeyLabelText()), "單別=SO01 單號=20240100002");
}

// Documents 20240100001 and 20240100002 exist, so the next free number is 20240100003. The lines
// are entered while the header still holds the typed 20240100001, so the save must carry the final
// number into each of them as well as into the header.
TEST_F(DoubleCFTest, ANewDocumentIsSavedWithEveryLineUnderTheServersFinalNumber) {
  Start();
  ASSERT_TRUE(form->DoMyAdd(true));
  EXPECT_EQ(form->DataPhase(), dpInsert);
  // The document type numbers its documents: the module says so per new
  // document.
  dm->SetIsSeq(true);
  Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
  Main()->FieldByName(u"TA002")->SetAsString(u"20240100001");  // taken: the server numbers anew
  Main()->FieldByName(u"TA003")->SetAsString(u"20240315");
  Main()->FieldByName(u"TA005")->SetAsString(u"三行");
  AddLine(u"ITEM-X");
  AddLine(u"ITEM-Y");
  AddLine(u"ITEM-Z");
  // Scripted ahead of the save because the dialog comes up inside DoMySave.
  Answer(u"I000006", plat::ui::mrOk);
  ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(DialogCodes());
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->FFixedSeq, u"20240100003");
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"I000006"}));
  EXPECT_EQ(StoredHeaders(u"20240100003"), (Names{"SO01|20240100003|三行"}));
  EXPECT_EQ(StoredLines(u"20240100003"),
            (Names{"SO01|20240100003|0001|ITEM-X", "SO01|20240100003|0002|ITEM-Y", "SO01|20240100003|0003|ITEM-Z"}));
  // Continuous entry: the next document is open, with no lines yet.
  EXPECT_EQ(form->DataPhase(), dpInsert);
  // The three lines just saved must not be carried over into the next document, although the
  // window stays in insert.
  EXPECT_EQ(Body()->RecordCount(), 0);
  // A new document that is not confirmed at once runs no docket action.
  EXPECT_TRUE(form->confirms.empty());
}

// In instant mode the normal save confirms once whether FDoConFirm is set or not, and then opens
// the next document. The single save of the third case confirms nothing, even with the flag set,
// and goes back to browse.
TEST_F(DoubleCFTest, InstantConfirmRunsOnceAndTheSingleSaveNeither) {
  struct Case {
    bool saveOnly;
    bool doConfirm;
    std::size_t confirms;
    TDataPhase after;
  } cases[] = {{false, false, 1, dpInsert}, {false, true, 1, dpInsert}, {true, true, 0, dpBrowse}};
  int n = 0;
  for (const Case& c : cases) {
    // The trace shows the value before the increment below, so case 0 belongs to document number
    // 20240300001.
    SCOPED_TRACE(n);
    Start();
    form->SetCfmMode(wmInstant);
    form->FDoConFirm = c.doConfirm;
    ASSERT_TRUE(form->DoMyAdd(true));
    // The cases share one database, so each needs its own number: 20240300001, 20240300002 and
    // 20240300003. The appended counter has room for one digit, so a table of more than nine cases
    // would produce longer numbers.
    const WideString number = u"2024030000" + plat::IntToStr(++n);
    Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
    Main()->FieldByName(u"TA002")->SetAsString(number);
    Main()->FieldByName(u"TA003")->SetAsString(u"20240301");
    AddLine(u"ITEM-X");
    if (c.saveOnly)
      form->btnSave2Click(form);
    else
      ASSERT_TRUE(form->DoMySave());
    EXPECT_EQ(form->confirms.size(), c.confirms);
    EXPECT_EQ(form->DataPhase(), c.after);
    EXPECT_EQ(StoredLines(number), (Names{"SO01|" + U8(number) + "|0001|ITEM-X"}));
    // Each pass opens its own window with Start(), so the old one is freed and the pointer cleared
    // first.
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleCFTest, AnEditedLineIsStoredAndTheWindowReturnsToBrowse) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  // The second line changes from ITEM-B to ITEM-Q. The first is checked too, to show that the save
  // left it alone.
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0002"), {}));
  Body()->Edit();
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-Q");
  // The line is still being edited when the save starts: the save posts it.
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|0002|ITEM-Q"}));
}

TEST_F(DoubleCFTest, ADeletedDocumentLosesHeaderAndLinesAndOnlyThenItsAttachments) {
  Start();
  // Declined: nothing goes, the attachment server hears nothing.
  Answer(u"C000001", plat::ui::mrCancel);
  // The argument decides whether the user is asked: true brings up C000001, while the later call
  // with false deletes straight away.
  EXPECT_FALSE(form->DoMyDelete(true));
  EXPECT_EQ(StoredHeaders(u"20240100001").size(), 1u);
  EXPECT_TRUE(attachments->Calls().empty());
  // Both switches must stand at true after a declined delete as well as after a completed one,
  // whichever way DoMyDelete leaves.
  EXPECT_TRUE(dm->SumIt);
  EXPECT_TRUE(dm->MakeClone);

  ASSERT_TRUE(form->DoMyDelete(false));
  EXPECT_EQ(StoredHeaders(u"20240100001"), Names{});
  EXPECT_EQ(StoredLines(u"20240100001"), Names{});
  // One call in the whole test: the declined delete made none, and the completed one made exactly
  // one.
  ASSERT_EQ(attachments->CallCount(u"Init"), 1);
  const Variant request = attachments->CallsTo(u"Init")[0].argsIn[0];
  // Key values and key names travel as two strings joined with "||". They must list the keys in
  // the same order, since the receiver can pair them by position alone.
  EXPECT_EQ(plat::VarToStr(request[3]), u"SO01||20240100001");
  EXPECT_EQ(plat::VarToStr(request[4]), u"TA001||TA002");
  EXPECT_EQ(plat::VarToStr(request[7]), u"0");
  EXPECT_TRUE(dm->SumIt);
  EXPECT_TRUE(dm->MakeClone);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
}

// The edit column of the table also stands for delete, as the two buttons move together. U allows
// both confirming and unconfirming, V allows nothing, and X leaves edit and delete on with no
// docket button and no stamp.
TEST_F(DoubleCFTest, TheDocketButtonsAndTheStampFollowTheConfirmCode) {
  struct Case {
    const char16_t* code;
    bool edit, confirm, unconfirm, invalid;
    const char16_t* stamp;
  } cases[] = {
      {u"N", true, true, false, true, u""},        {u"Y", false, false, true, false, u"CONFIRM"},
      {u"U", false, true, true, false, u"NOGOOD"}, {u"V", false, false, false, false, u"INVALID"},
      {u"X", true, false, false, false, u""},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.code));
    db->ExecuteScript(u"UPDATE TSTTA SET TA007 = '" + WideString(c.code) + u"' WHERE TA002 = '20240100001';");
    // The status is changed behind the window's back, so the record has to be reloaded before
    // SetButtomState can judge the new code. The ASSERT below stops the test if the reload did not
    // bring it.
    form->ReloadCurrentRecord();
    ASSERT_EQ(Text(Main(), u"TA007"), U8(c.code));
    form->SetButtomState();
    EXPECT_EQ(form->btnEdit->Enabled(), c.edit);
    EXPECT_EQ(form->btnDelete->Enabled(), c.edit);
    EXPECT_EQ(form->btnConfirm->Enabled(), c.confirm);
    EXPECT_EQ(form->btnUnConfirm->Enabled(), c.unconfirm);
    EXPECT_EQ(form->btnInvalid->Enabled(), c.invalid);
    EXPECT_EQ(form->Stamp(), c.stamp);
  }
  // A locked document cannot be edited, whatever the command.
  db->ExecuteScript(u"UPDATE TSTTA SET TA007 = 'Y' WHERE TA002 = '20240100001';");
  form->ReloadCurrentRecord();
  // Here the refusal is a plain false. The closed-period and sign-off refusals tested further down
  // throw AbortError instead.
  EXPECT_FALSE(form->DoMyEdit());
  EXPECT_EQ(form->DataPhase(), dpBrowse);

  // Without the basic work style edit and delete are not narrowed: they
  // stay as they were when the document turns out confirmed.
  db->ExecuteScript(u"UPDATE TSTTA SET TA007 = 'N' WHERE TA002 = '20240100001';");
  form->ReloadCurrentRecord();
  // This call still runs with wsBase and enables both buttons under N. That is the state the later
  // call has to leave alone, so the style may be excluded only after it.
  form->SetButtomState();
  form->FWorkStyle.Exclude(wsBase);
  db->ExecuteScript(u"UPDATE TSTTA SET TA007 = 'Y' WHERE TA002 = '20240100001';");
  form->ReloadCurrentRecord();
  form->SetButtomState();
  EXPECT_TRUE(form->btnEdit->Enabled());
  EXPECT_TRUE(form->btnDelete->Enabled());
}

// The same menu items are checked before and after DoMyEdit. Copying several lines belongs to
// browsing, while deleting them and inserting line numbers belong to editing. The body data set
// itself is read-only until the edit starts.
TEST_F(DoubleCFTest, BodyCommandsFollowThePhase) {
  Start();
  form->SetButtomState();
  EXPECT_TRUE(form->miBodyMutiCopy->Enabled());
  EXPECT_FALSE(form->miBodyMutidelete->Enabled());
  EXPECT_FALSE(form->miInsBodySeqNo->Enabled());
  EXPECT_TRUE(Body()->ReadOnly());

  ASSERT_TRUE(form->DoMyEdit());
  form->SetButtomState();
  EXPECT_FALSE(form->miBodyMutiCopy->Enabled());
  EXPECT_TRUE(form->miBodyMutidelete->Enabled());
  EXPECT_TRUE(form->miInsBodySeqNo->Enabled());
  EXPECT_TRUE(form->miBodyColumnCopy->Enabled());
  // Editing, the docket buttons wait for the save.
  EXPECT_FALSE(form->btnConfirm->Enabled());
  EXPECT_FALSE(form->btnInvalid->Enabled());
  EXPECT_FALSE(Body()->ReadOnly());
}

TEST_F(DoubleCFTest, LinesAreInsertedAndDeletedThroughTheGridRules) {
  Start();
  // Browsing, a delete does nothing.
  EXPECT_TRUE(form->DeleteCurrentBodyRow());
  EXPECT_EQ(Body()->RecordCount(), 2);

  ASSERT_TRUE(form->DoMyEdit());
  AddLine(u"ITEM-N");
  // The highest number is 0002, so the new line gets 0003, padded to the four digits of the field.
  // The header keys are filled in as well.
  EXPECT_EQ(Text(Body(), u"TB003"), "0003");
  EXPECT_EQ(Text(Body(), u"TB001"), "SO01");

  // A new line whose line number was emptied goes without a question.
  ASSERT_TRUE(form->InsertBodyRow());
  Body()->FieldByName(u"TB003")->SetAsString(u"");
  EXPECT_TRUE(form->DeleteCurrentBodyRow());
  EXPECT_TRUE(driver.Dialogs().empty());
  // Two stored lines plus ITEM-N; the line without a number is gone.
  EXPECT_EQ(Body()->RecordCount(), 3);

  // A stored line is asked for; declining keeps it.
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0001"), {}));
  Answer(u"C000005", plat::ui::mrCancel);
  EXPECT_FALSE(form->DeleteCurrentBodyRow());
  EXPECT_EQ(Body()->RecordCount(), 3);
  // A fresh driver drops the scripted Cancel together with the recorded dialogs, so the same
  // question can now be answered with OK.
  driver = plat::ui::ScriptedUiDriver();
  Answer(u"C000005", plat::ui::mrOk);
  EXPECT_TRUE(form->DeleteCurrentBodyRow());
  EXPECT_EQ(Body()->RecordCount(), 2);

  ASSERT_TRUE(form->DoMySave());
  // The remaining lines keep the numbers 0002 and 0003. Deleting the first line does not renumber
  // those behind it.
  EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0002|ITEM-B", "SO01|20240100001|0003|ITEM-N"}));
}

// Line numbers are four characters wide. After 9998 the next is 9999, which still fits; after 9999
// it would be 10000, five characters, so the insert is refused.
TEST_F(DoubleCFTest, ALineWhoseNumberWouldOutgrowTheFieldIsRefused) {
  struct Case {
    const char16_t* last;
    bool refused;
  } cases[] = {{u"9998", false}, {u"9999", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.last));
    // The line is found by its item and not by its number, because the first case has already
    // changed that number to 9998. ITEM-L of the first case was never saved, so the second case
    // again starts from two lines.
    db->ExecuteScript(u"UPDATE TSTTB SET TB003 = '" + WideString(c.last) +
                      u"' WHERE TB002 = '20240100001' AND TB004 = 'ITEM-B';");
    driver = plat::ui::ScriptedUiDriver();
    Start();
    ASSERT_TRUE(form->DoMyEdit());
    if (c.refused) {
      // The refusal must come before anything is left half inserted, hence the checks that the
      // body is back in browse with its two lines.
      EXPECT_THROW(form->InsertBodyRow(), plat::AbortError);
      EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"E900007"}));
      EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
      EXPECT_EQ(Body()->RecordCount(), 2);
    } else {
      AddLine(u"ITEM-L");
      EXPECT_EQ(Text(Body(), u"TB003"), "9999");
      EXPECT_TRUE(driver.Dialogs().empty());
    }
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleCFTest, TheRefreshAndReloadConditionsQuoteEveryKey) {
  // In SQL a doubled quote inside a literal stands for one, so the stored key is O'1. Put into a
  // condition unquoted, that character would end the literal early and break the statement.
  db->ExecuteScript(
      u"INSERT INTO TSTTA (COMPANY, TA001, TA002, TA003) VALUES ('DEMO', 'SO01', 'O''1', '20240401');"
      u"INSERT INTO TSTTB (COMPANY, TB001, TB002, TB003, TB004) VALUES ('DEMO', 'SO01', 'O''1', '0001', 'Q');");
  Start();
  ASSERT_TRUE(Main()->Locate(u"TA002", Variant(u"O'1"), {}));
  form->DoMyRefresh();
  ASSERT_TRUE(Main()->Active());
  // No query condition is set here, so the refresh asks for the current document by its keys and
  // the list shrinks to that one. The test with a query condition, near the end of the file, shows
  // the other path.
  EXPECT_EQ(Main()->RecordCount(), 1);
  EXPECT_EQ(Text(Main(), u"TA002"), "O'1");
  EXPECT_EQ(Body()->RecordCount(), 1);

  // Reloading a record builds a condition of its own, so the quoted key is tried on this path too,
  // and on the body's query through TB004.
  form->ReloadCurrentRecord();
  EXPECT_EQ(Main()->RecordCount(), 1);
  EXPECT_EQ(Text(Main(), u"TA002"), "O'1");
  EXPECT_EQ(Text(Body(), u"TB004"), "Q");
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, GridCommandsCopyFilterAndDeleteTheSelectedLines) {
  Start();
  plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
  // The focused cell's value to the clipboard.
  plat::winsys::SetClipboardText(u"before");
  // The row comes from the position of the data set and the column from the view's focus, so both
  // are set. The text placed on the clipboard before shows that the command really replaced it.
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0002"), {}));
  view->SetFocusedColumn(view->GetColumnByFieldName(u"TB004"));
  form->miBodyColumnCopyClick(form);
  EXPECT_EQ(plat::winsys::ClipboardText(), u"ITEM-B");

  // The filter row: shown, then hidden, its columns searching by "contains"
  // from the first time on.
  form->miBodyFilterClick(form);
  EXPECT_TRUE(view->FilterRowVisible());
  EXPECT_TRUE(view->GetColumnByFieldName(u"TB004")->FilterRowContains());
  // One command switches the row both ways: the second click hides what the first one showed.
  form->miBodyFilterClick(form);
  EXPECT_FALSE(view->FilterRowVisible());

  // Both lines selected and deleted in one command; the data module deletes
  // each line's nested rows and keeps its clone, then the save stores none.
  ASSERT_TRUE(form->DoMyEdit());
  // Selecting both lines relies on the grid's multi-select, which the first test checks.
  view->SelectAll();
  ASSERT_EQ(view->SelectedRowCount(), 2);
  Answer(u"是否刪除選取資料", plat::ui::mrNo);
  form->miBodyMutideleteClick(form);
  // Answering No leaves both lines in place; the document stays in edit, so the same command can
  // be tried again.
  EXPECT_EQ(Body()->RecordCount(), 2);
  driver = plat::ui::ScriptedUiDriver();
  Answer(u"是否刪除選取資料", plat::ui::mrYes);
  form->miBodyMutideleteClick(form);
  // The flag for a running multi-line delete must be down again afterwards, or later single
  // deletes would still be taken for part of it.
  EXPECT_FALSE(form->IsBodyMutidelete());
  EXPECT_EQ(Body()->RecordCount(), 0);
  EXPECT_EQ(dm->Body1Clone()->RecordCount(), 0);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(StoredLines(u"20240100001"), Names{});
}

TEST_F(DoubleCFTest, EnteringTheEmptyBodyOfAnEditedDocumentStartsItsFirstLine) {
  db->ExecuteScript(u"DELETE FROM TSTTB WHERE TB002 = '20240100001';");
  Start();
  // Browsing, entering the grid changes nothing.
  form->gdBody1Enter(form->gdBody1);
  // The body is empty here too, so the phase alone makes the difference between this call and the
  // one after DoMyEdit.
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  ASSERT_TRUE(form->DoMyEdit());
  form->gdBody1Enter(form->gdBody1);
  ASSERT_EQ(Body()->State(), plat::data::dsInsert);
  // With no line to count on from, numbering starts at 0001, and the document number comes from
  // the header.
  EXPECT_EQ(Text(Body(), u"TB003"), "0001");
  EXPECT_EQ(Text(Body(), u"TB002"), "20240100001");
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-F");
  // Leaving the grid posts the line.
  form->gdBody1Exit(form->gdBody1);
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0001|ITEM-F"}));
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, ADocumentDatedInTheClosedPeriodCannotBeEditedOrDeleted) {
  Start();
  // CheckCloseDate compares the date in this field with the closing date, and the closing day
  // itself counts as closed. With the document dated 20240102, closing on 20240101 leaves it open
  // and closing on 20240102 locks it. Mode cmNone or an empty closing date never locks.
  dm->SeqDateField = u"TA003";  // the first document is dated 20240102
  struct Case {
    TClosingMode mode;
    const char16_t* closed;
    bool open;
  } cases[] = {{cmNone, u"20240105", true},
               {cmStock, u"", true},
               {cmStock, u"20240101", true},
               {cmStock, u"20240102", false},
               {cmAccount, u"20240131", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.closed));
    form->SetCloseMode(c.mode);
    // An empty text becomes 0, the value for no closing date, and does not go through the date
    // conversion.
    form->fCloseDate = WideView(c.closed).empty() ? 0 : YMDToDate(c.closed).value;
    EXPECT_EQ(form->CheckCloseDate(), c.open);
  }
  driver = plat::ui::ScriptedUiDriver();
  // The settings of the last case, cmAccount closed up to 20240131, are still in force for both
  // calls. Each reports E000009 itself, even the delete that asks no question.
  EXPECT_THROW(form->DoMyEdit(), plat::AbortError);
  EXPECT_THROW(form->DoMyDelete(false), plat::AbortError);
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"E000009", "E000009"}));
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredHeaders(u"20240100001").size(), 1u);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheCopyWizardGetsTheSourceDocumentAndANewDocumentIsOpened) {
  db->ExecuteScript(
      u"INSERT INTO TSTTA (COMPANY, TA001, TA002, TA003, TA005) VALUES ('DEMO', 'SO01', 'O''2', '20240401', '引');"
      u"INSERT INTO TSTTB (COMPANY, TB001, TB002, TB003, TB004) VALUES ('DEMO', 'SO01', 'O''2', '0001', 'Q1'),"
      u"('DEMO', 'SO01', 'O''2', '0002', 'Q2');");
  Start();
  Variant main, body, extra;
  // An empty key set finds nothing, and the window stays in browse, so the next call can still
  // open a new document.
  EXPECT_FALSE(form->DoGetSource(Variant(), main, body, extra));

  // A value holding a quote finds its document.
  ASSERT_TRUE(form->DoGetSource(plat::VarArrayOf({Variant(u"SO01"), Variant(u"O'2"), Variant()}), main, body, extra));
  // Besides filling the arrays, a successful call opens the new document that is to receive them.
  EXPECT_EQ(form->DataPhase(), dpInsert);
  // The record arrays are addressed by field position, and header and body count their fields
  // separately; the tests look the positions up by name.
  const int ta002 = MainRecordIndex(u"TA002");
  const int ta005 = MainRecordIndex(u"TA005");
  EXPECT_TRUE(main[ta002].IsEmpty());  // keys are not copied
  EXPECT_EQ(plat::VarToStr(main[ta005]), u"引");
  // Array bounds start at 0, so a high bound of 1 means both lines arrived: body[0] is Q1 and
  // body[1] is Q2. The second index is the field.
  ASSERT_EQ(plat::VarArrayHighBound(body, 1), 1);
  const int tb003 = BodyRecordIndex(u"TB003");
  const int tb004 = BodyRecordIndex(u"TB004");
  EXPECT_TRUE(body[0][tb003].IsEmpty());
  EXPECT_EQ(plat::VarToStr(body[1][tb004]), u"Q2");
  EXPECT_EQ(plat::VarArrayHighBound(extra, 1), 1);

  // Already inserting: the window cannot start another document.
  EXPECT_FALSE(form->DoGetSource(plat::VarArrayOf({Variant(u"SO01"), Variant(u"O'2"), Variant()}), main, body, extra));
  // The insert opened by the first call has to end, otherwise the next call would be refused for
  // the phase and would never look for the document.
  form->DoMyCancel(false);

  // No such document.
  driver = plat::ui::ScriptedUiDriver();
  EXPECT_FALSE(form->DoGetSource(plat::VarArrayOf({Variant(u"SO01"), Variant(u"NONE"), Variant()}), main, body, extra));
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"I000013"}));
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheQueryDialogOffersTheBodyFieldsWithTheGridsChoices) {
  Start();
  form->CreateQBEForm();
  ASSERT_NE(form->FQbeForm, nullptr);
  const TQBEEditPropertiesDic& editors = form->FQbeForm->BodyCustomEditProperties();
  // TB005 is the single body column with an editor worth passing on. Each of its items is a pair
  // of stored value and shown text, so the second one offers 特價 for the value 5.
  ASSERT_EQ(editors.size(), 1u);
  const TQBEEditProperties& combo = editors.at(u"TB005");
  EXPECT_EQ(combo.Kind, TQBEEditProperties::epImageCombo);
  ASSERT_EQ(combo.Items.size(), 2u);
  EXPECT_EQ(combo.Items[1].first, u"5");
  EXPECT_EQ(combo.Items[1].second, u"特價");
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheStoredGridLayoutHoldsTheBodyGridBeforeTheHeaderGrid) {
  Start();
  // An unusual width that can be recognised in the stored text.
  form->gdBody1DBBTV->GetColumnByFieldName(u"TB004")->SetWidth(123);
  plat::MemoryStream stream;
  ASSERT_TRUE(form->GridStoreToStream(stream));
  const std::string text = U8(plat::StreamText(stream));
  const std::size_t body = text.find("gdBody1DBBTV");
  const std::size_t head = text.find("gdHeadDBTableView1");
  ASSERT_NE(body, std::string::npos) << text;
  ASSERT_NE(head, std::string::npos) << text;
  // This order also makes the last check work: the text from the body's name up to the header's
  // name then holds the body grid's entries and nothing of the header grid.
  EXPECT_LT(body, head);
  // The body columns keep their places and widths.
  EXPECT_NE(text.substr(body, head - body).find("BandIndex=0\tColIndex=1\tWidth=123"), std::string::npos) << text;
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheGridTestTellsTheBodyGridFromOtherGridsAndControls) {
  Start();
  struct Case {
    const char16_t* control;
    bool grid, body;
  } cases[] = {{u"gdBody1DBBTV", true, true}, {u"gdHeadDBTableView1", true, false}, {u"edTA001", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.control));
    // Both results start out as the opposite of what is expected, so one that the call forgets to
    // write fails the check.
    bool grid = !c.grid, body = !c.body;
    form->GetActiveControlIsBody1Grid(form->FindComponent(c.control), grid, body);
    EXPECT_EQ(grid, c.grid);
    EXPECT_EQ(body, c.body);
    bool anyGrid = !c.grid;
    // The two answers differ: the return value says whether the control belongs to the given view,
    // while the last argument says whether it is a grid at all. For the header grid this gives
    // false and true.
    EXPECT_EQ(form->GetActiveControlIsUsedGrid(form->FindComponent(c.control), form->gdBody1DBBTV, anyGrid), c.body);
    EXPECT_EQ(anyGrid, c.grid);
  }
}

TEST_F(DoubleCFTest, TheStatusBarShowsAtMostFiveLineFieldsAndTheLineCount) {
  Start();
  form->SetLanguage(u"CHT");
  // Seven names are given, but the first five places count, including that of NONE. TB003, TB004,
  // TB001 and TB002 are therefore shown, and TB005 and TB007 fall outside.
  form->SetItemsField(u"TB003,NONE,TB004,TB001,TB002,TB005,TB007");
  form->SetItemsFields();
  EXPECT_EQ(form->ItemsObj[1], nullptr);  // a name the body lacks keeps its place
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0002"), {}));
  form->ItemsInfo();
  EXPECT_EQ(U8(form->BodyItemsText()), "0002 ITEM-B SO01 20240100001");
  EXPECT_EQ(U8(form->BodyCountText()), "單身資料筆數: 2");
}

TEST_F(DoubleCFTest, CtrlPageUpAndDownResizeTheHeaderPagesWithinTheirBounds) {
  Start();
  const int designed = form->pgHead->Height();
  // VK_NEXT is Page Down, which makes the pages higher, and VK_PRIOR is Page Up, which makes them
  // lower. The handler sets the key to 0 once it has used it.
  plat::ui::Word key = plat::ui::VK_NEXT;
  form->FormKeyDown(form, key, plat::ui::ShiftState{plat::ui::ssCtrl});
  EXPECT_EQ(key, 0);
  EXPECT_EQ(form->pgHead->Height(), designed);  // never higher than designed
  // A hundred presses are far more than needed to reach the lower bound. The key is set again each
  // time because the handler clears it.
  for (int i = 0; i < 100; ++i) {
    key = plat::ui::VK_PRIOR;
    form->FormKeyDown(form, key, plat::ui::ShiftState{plat::ui::ssCtrl});
  }
  // Where the shrinking stops depends on the designed height, so a range from 26 to 30 is
  // accepted. One step back up must then reach at least 31.
  EXPECT_GE(form->pgHead->Height(), 26);
  EXPECT_LT(form->pgHead->Height(), 31);
  key = plat::ui::VK_NEXT;
  form->FormKeyDown(form, key, plat::ui::ShiftState{plat::ui::ssCtrl});
  EXPECT_GE(form->pgHead->Height(), 31);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheDictionarysRequiredBodyFieldsJoinTheBodysEntryOfTheList) {
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('ADMMD', '03', 'Q', 'SELECT MD001, MD002, MD003 FROM ADMMD WHERE MD001 = ?1 ORDER BY MD002', 'TABLE');"
      u"INSERT INTO ADMMD (MD001, MD002, MD003, MD004) VALUES ('TSTTB', 7, 'TB007', '金額');");
  Start();
  // Fields are merged without duplicates, and entry names match whatever their case. In the third
  // row CDSBODY1 already has TB007, so only TB004 is added behind it, the header's entry gains
  // TA004 and TA005, and cdsFoot stays as it was.
  struct Case {
    const char16_t* before;
    const char16_t* after;
  } cases[] = {
      // Without a body entry the body's goes in front of the header's.
      {u"", u"cdsBody1:TB004,TB007;cdsMain:TA004,TA005;"},
      {u"cdsMain:TA003", u"cdsBody1:TB004,TB007;cdsMain:TA003,TA004,TA005;"},
      {u"cdsMain:TA003;CDSBODY1:TB007;cdsFoot:X1", u"cdsMain:TA003,TA004,TA005;CDSBODY1:TB007,TB004;cdsFoot:X1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.before));
    form->FRequiredFields = c.before;
    form->LoadFieldsFromADMMD(u"Required");
    EXPECT_EQ(U8(form->FRequiredFields), U8(c.after));
  }

  // A line without its required item, or without its own key (the line
  // number), is refused.
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(form->InsertBodyRow());
  Body()->FieldByName(u"TB007")->SetAsFloat(5);
  // Only the number is filled besides the key, so the missing item TB004 refuses the line with
  // E000003.
  EXPECT_ANY_THROW(Body()->Post());
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"E000003"}));
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-R");
  Body()->FieldByName(u"TB003")->SetAsString(u"");
  EXPECT_ANY_THROW(Body()->Post());
  // The second refusal adds one more dialog to the first. Item and number swap roles here: the
  // item is now filled and the line number empty.
  EXPECT_EQ(driver.Dialogs().size(), 2u);
  // A refused line stays in insert with its entries, so it can be corrected and posted, as the
  // next lines do.
  EXPECT_EQ(Body()->State(), plat::data::dsInsert);
  Body()->FieldByName(u"TB003")->SetAsString(u"0003");
  Body()->Post();
  EXPECT_EQ(Body()->RecordCount(), 3);
}

TEST_F(DoubleCFTest, ADocumentWaitingForSignOffCannotBeEditedOrDeleted) {
  // The check is a statement stored in the database. This one returns a row for a single
  // combination, TSTI01 with the keys SO01||20240100002, so the first document is not in the queue
  // and the second one is.
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('OVJOBQUE', '02', 'C', 'SELECT 1 WHERE ?2 = ''TSTI01'' AND ?3 = ''SO01||20240100002''', 'VALUE');");
  Start();
  EXPECT_FALSE(form->IsInSignOffQueue());
  ASSERT_TRUE(Main()->Locate(u"TA002", Variant(u"20240100002"), {}));
  EXPECT_TRUE(form->IsInSignOffQueue());
  EXPECT_THROW(form->DoMyEdit(), plat::AbortError);
  // Passing false skips the delete question but not the sign-off check, so both commands report
  // E100537.
  EXPECT_THROW(form->DoMyDelete(false), plat::AbortError);
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"E100537", "E100537"}));
  EXPECT_EQ(StoredHeaders(u"20240100002").size(), 1u);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, ADocumentConfirmedOrVoidedMeanwhileIsReportedAsADuplication) {
  Start();
  struct Case {
    const char16_t* code;
    bool duplication;
  } cases[] = {{u"N", false}, {u"U", false}, {u"Y", true}, {u"V", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.code));
    driver = plat::ui::ScriptedUiDriver();
    db->ExecuteScript(u"UPDATE TSTTA SET TA007 = '" + WideString(c.code) + u"' WHERE TA002 = '20240100001';");
    // There is no reload before this call: IsDuplication fetches the current status itself, and
    // the check on TA007 shows that the window holds the new code afterwards. Only Y and V count
    // as a duplication and are reported.
    EXPECT_EQ(form->IsDuplication(), c.duplication);
    EXPECT_EQ(Text(Main(), u"TA007"), U8(c.code));
    EXPECT_EQ(DialogCodes(), c.duplication ? std::vector<std::string>{"E100978"} : std::vector<std::string>{});
  }
}

TEST_F(DoubleCFTest, ThePrintRequestCarriesTheKeysWithTheFinalNumberOfANewDocument) {
  Start();
  form->SetPRID(u"TSTR01");
  Variant init, cond;
  ASSERT_TRUE(form->DirectPrint(init, cond));
  EXPECT_EQ(plat::VarToStr(init[0]), u"DEMO");
  EXPECT_EQ(plat::VarToStr(init[2]), u"TSTR01");
  // The second element of the condition holds the key values in key order, so cond[1][0] is TA001
  // and cond[1][1] is TA002.
  EXPECT_FALSE(cond[0].ToBool());
  EXPECT_EQ(plat::VarToStr(cond[1][1]), u"20240100001");

  // In insert a numbered document prints under the server's number, in the
  // key the main sequence field names (the last key when none).
  ASSERT_TRUE(form->DoMyAdd(true));
  dm->SetIsSeq(true);
  Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
  Main()->FieldByName(u"TA002")->SetAsString(u"typed");
  // Set by hand in place of a save. The request must prefer it to the number typed in the field.
  form->FFixedSeq = u"20240100009";
  ASSERT_TRUE(form->DirectPrint(init, cond));
  EXPECT_EQ(plat::VarToStr(cond[1][0]), u"SO01");
  EXPECT_EQ(plat::VarToStr(cond[1][1]), u"20240100009");
  // With TA001 named, the server's number moves to the first position and the second shows the
  // typed text again, since only one key is replaced.
  dm->SetMainSeqField(u"TA001");
  ASSERT_TRUE(form->DirectPrint(init, cond));
  EXPECT_EQ(plat::VarToStr(cond[1][0]), u"20240100009");
  EXPECT_EQ(plat::VarToStr(cond[1][1]), u"typed");
  form->DoMyCancel(false);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, EscOnANewLineDropsItAskingOnlyWhenItsKeysAreComplete) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  // The key handler acts on the focused control, so the focus has to be in the body grid; the
  // ASSERT on body confirms that it is recognised there.
  form->SetActiveControl(form->gdBody1->Site());
  bool grid = false, body = false;
  form->GetActiveControlIsBody1Grid(form->ActiveControl(), grid, body);
  ASSERT_TRUE(body);

  // Keyless: gone without a word.
  ASSERT_TRUE(form->InsertBodyRow());
  Body()->FieldByName(u"TB003")->SetAsString(u"");
  plat::WideChar key = u'\x1B';
  // Dropping the line ends in AbortError although it succeeds, which stops any further handling of
  // the key. The caller therefore has to expect the exception on this path.
  EXPECT_THROW(form->FormKeyPress(form, key), plat::AbortError);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Body()->RecordCount(), 2);

  // With its keys the user is asked first.
  ASSERT_TRUE(form->InsertBodyRow());
  Answer(u"C000005", plat::ui::mrOk);
  key = u'\x1B';
  EXPECT_THROW(form->FormKeyPress(form, key), plat::AbortError);
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"C000005"}));
  EXPECT_EQ(Body()->RecordCount(), 2);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, ARefusedSaveKeepsTheEntriesAndTheSaveButtons) {
  Start();
  ASSERT_TRUE(form->DoMyAdd(true));
  Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
  Main()->FieldByName(u"TA002")->SetAsString(u"20240300007");
  Main()->FieldByName(u"TA003")->SetAsString(u"20240301");
  AddLine(u"ITEM-X");
  // The second line is left unposted, so the save has to post it before the clash of numbers can
  // show.
  ASSERT_TRUE(form->InsertBodyRow());
  Body()->FieldByName(u"TB003")->SetAsString(u"0001");  // the same line number twice
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-Y");
  driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(), plat::ui::mrOk, false});
  EXPECT_FALSE(form->DoMySave());
  EXPECT_TRUE(form->FSaveError);
  // The header and the first line were valid, yet neither may be stored: the document is saved
  // whole or not at all.
  EXPECT_EQ(StoredHeaders(u"20240300007"), Names{});
  EXPECT_EQ(StoredLines(u"20240300007"), Names{});
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_TRUE(form->btnOK->Enabled());
  // Both lines are still in the window, the refused one included, so the number can be corrected
  // and the save repeated.
  EXPECT_EQ(Body()->RecordCount(), 2);
  EXPECT_NE(Main()->State(), plat::data::dsBrowse);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, PercentageBodyFieldsWithoutAnEditorOfTheirOwnTakeTheMask) {
  Start();
  const WideString mask = dm->PercentFieldEditMask();
  // With an empty mask the comparison further down would prove nothing.
  ASSERT_FALSE(mask.empty());
  Body()->FieldByName(u"TB007")->SetEditMask(mask);
  Body()->FieldByName(u"TB005")->SetEditMask(mask);  // its column has a combo already
  form->SetBodyPercentMasks();
  plat::dbui::GridColumn* tb007 = form->gdBody1DBBTV->GetColumnByFieldName(u"TB007");
  auto* editor = dynamic_cast<plat::dbui::MaskEditProperties*>(tb007->Properties());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->EditMask(), mask);
  EXPECT_EQ(form->gdBody1DBBTV->GetColumnByFieldName(u"TB005")->PropertiesClassName(), u"TcxImageComboBoxProperties");
  // TB004 has no percentage mask and keeps its plain text editor, so the method touches masked
  // fields alone.
  EXPECT_EQ(form->gdBody1DBBTV->GetColumnByFieldName(u"TB004")->PropertiesClassName(), u"TcxTextEditProperties");
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheSeparatorTypedIntoAPercentageCellStepsTheCaretOverTheOneItHolds) {
  Start();
  plat::data::Field* rate = Body()->FieldByName(u"TB007");
  rate->SetEditMask(dm->PercentFieldEditMask());
  // The two handlers convert between the stored fraction and the shown percentage: 0.125 appears
  // as 12.50%, and an entry of 12.75% is stored as 0.1275.
  rate->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::PercentFieldGetText>(dm);
  rate->OnSetText = plat::data::FieldSetTextEvent::Bind<&TdmRadical::PercentFieldSetText>(dm);
  form->SetBodyPercentMasks();
  ASSERT_TRUE(form->DoMyEdit());
  const auto columns = form->gdBody1DBBTV->VisibleColumns();
  const auto at = std::find(columns.begin(), columns.end(), form->gdBody1DBBTV->GetColumnByFieldName(u"TB007"));
  ASSERT_NE(at, columns.end());
  // The cell step addresses a column by its place among the visible ones, so hidden columns must
  // not be counted.
  const int column = static_cast<int>(at - columns.begin());
  using plat::ui::ModalStep;
  auto step = [&](const ModalStep& s) { plat::ui::PerformModalStep(*form, s); };
  // In "12.50%" the separator has index 2, so stepping over it leaves the caret at 3. From the
  // end, at 6, the caret does not move. A 7 typed at 3 turns the 5 into 7 and gives 12.75%, stored
  // as 0.1275.
  struct Case {
    const char* name;
    std::vector<ModalStep> caret;  // keys before the separator
    int caretAfter;                // where the separator leaves the caret
    const char* stored;
  } cases[] = {
      // The cell's editor opens with its whole text selected.
      {"whole text selected", {}, 3, "0.1275"},
      {"caret before the separator", {ModalStep::Key(plat::ui::VK_HOME)}, 3, "0.1275"},
      // Behind it the separator is only dropped.
      {"caret behind the separator", {ModalStep::Key(plat::ui::VK_END)}, 6, "0.125"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from 0.125, since the one before may have written 0.1275.
    rate->DataSet()->Edit();
    rate->SetAsFloat(0.125);
    step(ModalStep::Cell(u"gdBody1", 0, column));
    step(ModalStep::Key(plat::ui::VK_F2));
    ASSERT_TRUE(form->gdBody1->IsEditing());
    plat::dbui::GridInplaceEdit* editor = form->gdBody1->InplaceEditor();
    ASSERT_EQ(U8(editor->Text()), "12.50%");
    for (const ModalStep& s : c.caret) step(s);
    step(ModalStep::Text(u"."));
    // The separator never enters the text a second time, and no selection is left, even when the
    // whole text was selected and typing would normally replace it.
    EXPECT_EQ(U8(editor->Text()), "12.50%");
    EXPECT_EQ(editor->SelStart(), c.caretAfter);
    EXPECT_EQ(editor->SelLength(), 0);
    // A digit goes in at the caret, and Enter writes the cell.
    if (c.caretAfter == 3) step(ModalStep::Text(u"7"));
    step(ModalStep::Key(plat::ui::VK_RETURN));
    EXPECT_EQ(plat::FloatToStr(rate->AsFloat()), plat::W(c.stored));
  }
}

TEST_F(DoubleCFTest, SortingTheBodyByAClickedHeaderShowsTheHourglassUntilItIsDone) {
  Start();
  std::vector<int> seen;
  plat::winsys::SetScreenCursorWatcher(
      [](void* into, int cursor) { static_cast<std::vector<int>*>(into)->push_back(cursor); }, &seen);
  // The watcher holds a pointer to the local vector. It is removed on every way out, including the
  // early return of a failed ASSERT, so no later cursor change writes into a vector that is gone.
  plat::ScopeExit unwatch([] { plat::winsys::SetScreenCursorWatcher(nullptr, nullptr); });
  const auto columns = form->gdBody1DBBTV->VisibleColumns();
  const auto at = std::find(columns.begin(), columns.end(), form->gdBody1DBBTV->GetColumnByFieldName(u"TB004"));
  ASSERT_NE(at, columns.end());
  plat::ui::PerformModalStep(*form, plat::ui::ModalStep::Header(u"gdBody1", static_cast<int>(at - columns.begin())));
  ASSERT_NE(dm->BodyOrderField(), nullptr);
  EXPECT_EQ(dm->BodyOrderField()->FieldName(), u"TB004");
  // The exact sequence matters: the hourglass is set once, and the default cursor comes back once
  // after the sort.
  EXPECT_EQ(seen, (std::vector<int>{plat::ui::crHourGlass, plat::ui::crDefault}));
  EXPECT_EQ(plat::ui::ScreenCursor(), plat::ui::crDefault);
}

TEST_F(DoubleCFTest, GridKeysDeleteLinesGuardTheClipboardAndHeaderClicksSort) {
  Start();
  // A clicked column header sorts the body by it.
  form->gdBody1DBBTV->UserClickColumnHeader(form->gdBody1DBBTV->GetColumnByFieldName(u"TB004"));
  ASSERT_NE(dm->BodyOrderField(), nullptr);
  EXPECT_EQ(dm->BodyOrderField()->FieldName(), u"TB004");

  // Ctrl+C only with the export right.
  const plat::ui::ShiftState ctrl{plat::ui::ssCtrl};
  form->ExportOutPower = false;
  plat::ui::Word key = u'C';
  form->gdBody1DBBTVKeyDown(form->gdBody1, key, ctrl);
  // A key of 0 means the handler swallowed it and the grid never copies. With the right granted,
  // the key passes through unchanged for the grid to handle.
  EXPECT_EQ(key, 0);
  form->ExportOutPower = true;
  key = u'C';
  form->gdBody1DBBTVKeyDown(form->gdBody1, key, ctrl);
  EXPECT_EQ(key, u'C');

  // Ctrl+Delete: nothing in browse, the line after C000005 in edit.
  key = plat::ui::VK_DELETE;
  form->gdBody1DBBTVKeyDown(form->gdBody1, key, ctrl);
  EXPECT_EQ(Body()->RecordCount(), 2);
  EXPECT_TRUE(driver.Dialogs().empty());
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0001"), {}));
  Answer(u"C000005", plat::ui::mrOk);
  key = plat::ui::VK_DELETE;
  form->gdBody1DBBTVKeyDown(form->gdBody1, key, ctrl);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(DialogCodes(), (std::vector<std::string>{"C000005"}));
  EXPECT_EQ(Body()->RecordCount(), 1);
  // The line deleted is the current one, 0001, so ITEM-B is left.
  EXPECT_EQ(Text(Body(), u"TB004"), "ITEM-B");
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, TheModulesSaveCommandPostsTheLineBeingEditedInTheGridAndSaves) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  // The line is changed but not posted, and the focus is in the grid. The menu command has to post
  // it on its own, as a user may choose it in the middle of a line.
  form->SetActiveControl(form->gdBody1->Site());
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0001"), {}));
  Body()->Edit();
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-S");
  form->miOKClick(form);
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0001|ITEM-S", "SO01|20240100001|0002|ITEM-B"}));
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, WithRequiredLineFieldsTheModulesSaveCommandLeavesThePersonInTheGrid) {
  struct Case {
    const char* name;
    const char16_t* required;
    bool inGrid;  // the grid has the focus after the save
  } cases[] = {
      {"no line field required", u"cdsMain:TA003", false},
      {"a line field required", u"cdsMain:TA003;cdsBody1:TB004", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    form->FRequiredFields = c.required;
    ASSERT_TRUE(form->DoMyEdit());
    form->SetActiveControl(form->gdBody1->Site());
    ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0002"), {}));
    Body()->Edit();
    // The two cases write different items to the same line, so the second check cannot pass on
    // what the first case stored.
    Body()->FieldByName(u"TB004")->SetAsString(c.inGrid ? u"ITEM-R" : u"ITEM-Q");
    form->miOKClick(form);
    EXPECT_FALSE(form->FSaveError);
    EXPECT_EQ(form->DataPhase(), dpBrowse);
    EXPECT_EQ(StoredLines(u"20240100001")[1],
              c.inGrid ? "SO01|20240100001|0002|ITEM-R" : "SO01|20240100001|0002|ITEM-Q");
    const plat::ui::WinControl* active = form->ActiveControl();
    // The focus may rest on the grid control or on its inner site, and both count as being in the
    // grid.
    EXPECT_EQ(active == form->gdBody1 || active == form->gdBody1->Site(), c.inGrid)
        << (active ? U8(active->Name()) : "none");
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleCFTest, ASaveThatFailsForGoodKeepsSavingOffUntilThePersonCancels) {
  struct Case {
    const char* name;
    bool keepData;
    std::vector<std::string> dialogs;
    bool saving;            // the save command and the single-record save after the failure
    const char16_t* saved;  // the item of the second line saved at last
  } cases[] = {
      {"the data kept", true, {}, true, u"ITEM-K"},
      {"the data not kept", false, {"E000008"}, false, u"ITEM-L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // If the data is kept, the user can correct it and save again, so the save commands stay on.
    // If not, E000008 is shown and saving stays off until the edit is cancelled.
    form->keepDataOnSaveError = c.keepData;
    auto* single = dynamic_cast<plat::ui::Control*>(form->FindComponent(u"btnSave"));
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(form->DoMyEdit());
    ASSERT_TRUE(form->InsertBodyRow());
    Body()->FieldByName(u"TB003")->SetAsString(u"0001");  // the same line number twice
    Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-Y");
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(), plat::ui::mrOk, false});
    // The driver is not replaced between the cases, so only dialogs after this mark belong to the
    // save under test. Of these E000008 alone is collected, because the refused save may show
    // other messages as well.
    const std::size_t shown = driver.Dialogs().size();
    EXPECT_FALSE(form->DoMySave());
    std::vector<std::string> dialogs;
    for (std::size_t i = shown; i < driver.Dialogs().size(); ++i)
      if (driver.Dialogs()[i].request.code == u"E000008") dialogs.push_back(U8(driver.Dialogs()[i].request.code));
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_EQ(form->DataPhase(), dpEdit);
    EXPECT_EQ(form->btnOK->Enabled(), c.saving);
    EXPECT_EQ(single->Enabled(), c.saving);
    EXPECT_EQ(StoredLines(u"20240100001").size(), 2u) << "nothing of the refused line";

    // Cancelled, the next edit saves again.
    ASSERT_TRUE(form->DoMyCancel(false));
    ASSERT_TRUE(form->DoMyEdit());
    EXPECT_TRUE(form->btnOK->Enabled());
    EXPECT_TRUE(single->Enabled());
    ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0002"), {}));
    Body()->Edit();
    Body()->FieldByName(u"TB004")->SetAsString(c.saved);
    EXPECT_TRUE(form->DoMySave());
    EXPECT_EQ(StoredLines(u"20240100001")[1], "SO01|20240100001|0002|" + U8(c.saved));
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleCFTest, WithAQueryConditionTheRefreshKeepsTheCurrentAndTheFollowingDocuments) {
  Start();
  form->CreateQBEForm();
  form->FQbeForm->SetQBEWhere(u"TA001 = N'SO01'");
  // The window stands on the first document, so this one and the one behind it stay. After moving
  // to the second, the same refresh leaves just that one, as nothing follows it.
  form->DoMyRefresh();
  EXPECT_EQ(Main()->RecordCount(), 2);
  ASSERT_TRUE(Main()->Locate(u"TA002", Variant(u"20240100002"), {}));
  form->DoMyRefresh();
  EXPECT_EQ(Main()->RecordCount(), 1);
  EXPECT_EQ(Text(Main(), u"TA002"), "20240100002");
  EXPECT_EQ(Body()->RecordCount(), 1);
}

}  // namespace

namespace {

TEST_F(DoubleCFTest, EnterOnTheLastHeaderFieldLeadsIntoTheBodyAndPickKeysWaitForAnEdit) {
  Start();
  // F2 stands for the pick keys. While browsing there is nothing to fill in, so the form swallows
  // it.
  plat::ui::Word pick = plat::ui::VK_F2;
  form->FormKeyDown(form, pick, plat::ui::ShiftState{});
  EXPECT_EQ(pick, 0);

  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_NE(form->LastFocus, nullptr);
  // The test window's last header field is its second key, which an edit
  // locks; unlocked, it stands for the last field of a business window.
  form->LastFocus->SetEnabled(true);
  form->SetActiveControl(form->LastFocus);
  // The focus is put on another column first, so that finding it on TB003 afterwards shows Enter
  // moved it to the start of the line.
  form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(u"TB004"));
  plat::WideChar key = u'\r';
  form->FormKeyPress(form, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(form->pgBody->ActivePage(), form->tbsBody1);
  EXPECT_EQ(form->gdBody1DBBTV->FocusedColumn(), form->gdBody1DBBTV->GetColumnByFieldName(u"TB003"));
  EXPECT_EQ(form->DataPhase(), dpEdit);  // no save
}

}  // namespace
