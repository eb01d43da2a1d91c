// The header/body data module against the SQLite application server: the
// body nested in the header, the key and line-number rules of new body rows,
// the body clone kept in step, the pending mark of changed rows, and the
// save of header and body in one apply, read back from the database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "framework/double/KeptBodyTotals.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Provider.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using doubletest::TdmDoubleTestModule;
using doubletest::TfrmDoubleTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;

namespace {

using Names = std::vector<std::string>;

// Drives a document window and its data module against a SQLite application server, then compares
// the body on screen, its clone and the rows stored in the database file. Scripts that change the
// stored data run before Start, which opens the window on document SO01/20240100001 with its two
// lines. A test that changes lines then calls DoMyEdit or DoMyAdd and next CopyBodyToClone,
// because line numbers, sums and the duplicate check read the clone. Posts on the body set off the
// rules under test, and btnOK saves header and lines together. The form, dm, db and driver members
// are shared by the helpers and the tests.
class DoubleCDTest : public doubletest::DoubleWindowTest<TfrmDoubleTestWindow> {
 protected:
  // Rows as "TB001|TB002|TB003|TB004" in key order.
  static Names Lines(ClientDataSet* ds) {
    Names out;
    // The dataset's own index is put back at the end, so a test may call this in the middle of its
    // steps without changing the sort order under test. The cursor is moved all the same, so tests
    // Locate the line they need afterwards.
    const WideString order = ds->IndexFieldNames();
    ds->SetIndexFieldNames(u"TB001;TB002;TB003");
    for (ds->First(); !ds->Eof(); ds->Next())
      out.push_back(Text(ds, u"TB001") + "|" + Text(ds, u"TB002") + "|" + Text(ds, u"TB003") + "|" +
                    Text(ds, u"TB004"));
    ds->SetIndexFieldNames(order);
    return out;
  }

  void AddLine(WideView item, WideView number = u"") {
    Body()->Append();
    // With no number given, the one the module assigned on Append stays. A test passes a number to
    // force a duplicate or an odd value.
    if (!number.empty()) Body()->FieldByName(u"TB003")->SetAsString(number);
    Body()->FieldByName(u"TB004")->SetAsString(item);
    Body()->Post();
  }

  // A new document with its header filled, the clone rebuilt as the window
  // does before an add.
  void NewDocument(WideView number) {
    // The order matters: the add empties the body first, and the clone copied from it is then
    // empty too, so numbering starts at 0001. A failed ASSERT leaves this helper alone; the
    // calling test goes on.
    ASSERT_TRUE(form->DoMyAdd(true));
    ASSERT_TRUE(dm->CopyBodyToClone());
    Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
    Main()->FieldByName(u"TA002")->SetAsString(number);
    Main()->FieldByName(u"TA003")->SetAsString(u"20240315");
  }
};

TEST_F(DoubleCDTest, BodyKeysComeFromTheServerAndTheLineNumberIsTheLastKey) {
  Start();
  EXPECT_EQ(dm->HeadKeys(), u"TA001,TA002");
  EXPECT_EQ(dm->BodyKeys(), u"TB001,TB002,TB003");
  EXPECT_TRUE(dm->IsBodySeq());
  EXPECT_EQ(dm->BodySeqField(), u"TB003");
  EXPECT_EQ(Lines(Body()), (Names{"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|0002|ITEM-B"}));

  dm->SetIsSeq(true);
  // Switching the numbering on picks the last of the header keys. SeqFields pairs it with the body
  // key that takes the same number, TB002; for TA001 the part after the comma stays empty, but the
  // comma remains.
  EXPECT_EQ(dm->SeqField, u"TA002");
  EXPECT_EQ(dm->SeqFields(), u"TA002,TB002");
  dm->SeqField = u"TA001";
  EXPECT_EQ(dm->SeqFields(), u"TA001,");

  dm->SetIsBodySeq(false);
  EXPECT_EQ(dm->BodySeqField(), u"");
  dm->SetIsBodySeq(true);
  EXPECT_EQ(dm->BodySeqField(), u"TB003");

  // The designed read-only item field is recorded by the module's dapper
  // and writable by code.
  ASSERT_NE(dm->FieldDapper, nullptr);
  EXPECT_EQ(dm->FieldDapper->FieldList().DelimitedText(), u"TB004");
  EXPECT_FALSE(Body()->FieldByName(u"TB004")->ReadOnly());
}

TEST_F(DoubleCDTest, NewLinesTakeKeysOrPlaceholdersAndTheNextNumberFromTheClone) {
  Start();
  // Browsing: the window keeps the header read-only, and a new line is
  // refused at once even where that lock is lifted.
  EXPECT_ANY_THROW(Body()->Append());
  // With the header lock gone, the Append reaches the module's own refusal. That one raises
  // nothing: the dataset is simply back in browse with its two lines.
  Main()->SetReadOnly(false);
  Body()->Append();
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Body()->RecordCount(), 2);

  // Editing a stored document: the header keys and the number after the
  // clone's largest.
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  AddLine(u"ITEM-C");
  EXPECT_EQ(Lines(Body()).back(), "SO01|20240100001|0003|ITEM-C");
  EXPECT_EQ(Lines(dm->Body1Clone()), Lines(Body()));
  // A pending FLAG is the negative of the next counter value. A new line has no counter yet, so it
  // gets -1, where a stored 1 becomes -2.
  EXPECT_EQ(Text(Body(), u"FLAG"), "-1");
  EXPECT_EQ(dm->sums, 1);
  EXPECT_FALSE(form->needRefresh);

  // A new document: placeholders in every text key but the line number,
  // numbering from an empty clone.
  form->FSaveOnly = true;
  ASSERT_TRUE(form->DoMyCancel(false));
  NewDocument(u"20240300001");
  form->bodyRemember = u"TB005";
  Body()->Append();
  // The header's TA001 and TA002 are already filled, yet the line does not copy them, since the
  // server may still give the document another number. The save replaces the placeholders with the
  // final keys.
  EXPECT_EQ(Text(Body(), u"TB001"), "~~~~");
  EXPECT_EQ(Text(Body(), u"TB002"), "~~~~~~~~~~~");
  EXPECT_EQ(Text(Body(), u"TB003"), "0001");
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-X");
  Body()->FieldByName(u"TB005")->SetAsFloat(4);
  Body()->Post();
  // The remembered quantity comes from the clone's last line while the new
  // line has none.
  Body()->Append();
  EXPECT_EQ(Text(Body(), u"TB003"), "0002");
  EXPECT_DOUBLE_EQ(Body()->FieldByName(u"TB005")->AsFloat(), 4);
  Body()->Cancel();
}

TEST_F(DoubleCDTest, TheCloneFollowsPostsAndDeletesAndIsRebuiltWithNothingPending) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  AddLine(u"ITEM-C");
  // The line number itself is edited: the clone row is found by the old one.
  Body()->Locate(u"TB003", Variant(u"0001"));
  // Edit is where the old key values are remembered. Without them the post could not find clone
  // row 0001 once the body row says 0009.
  Body()->Edit();
  Body()->FieldByName(u"TB003")->SetAsString(u"0009");
  Body()->Post();
  Body()->Locate(u"TB003", Variant(u"0002"));
  Body()->Delete();
  EXPECT_EQ(Lines(dm->Body1Clone()), (Names{"SO01|20240100001|0003|ITEM-C", "SO01|20240100001|0009|ITEM-A"}));
  // After each post or delete the upkeep forgets its mode and the remembered key. A value left
  // behind would point the next change at the wrong clone row.
  EXPECT_EQ(dm->BodyModiMode(), mmNone);
  EXPECT_EQ(dm->FBodyKeyValues_Clone, u"");

  // A key holding the bar that joins key values is still found.
  Body()->Locate(u"TB003", Variant(u"0003"));
  Body()->Edit();
  Body()->FieldByName(u"TB003")->SetAsString(u"9|9");
  Body()->Post();
  Body()->Edit();
  // Split at the bars, this text gives four parts for three key fields, so a lookup that relied on
  // splitting would miss the row. The change to ITEM-D below must still reach the clone.
  EXPECT_EQ(dm->FBodyKeyValues_Clone, u"SO01|20240100001|9|9");
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-D");
  Body()->Post();
  EXPECT_EQ(Lines(dm->Body1Clone()), Lines(Body()));

  // With no change pending the clone is rebuilt from the body.
  dm->Body1Clone()->First();
  dm->Body1Clone()->Delete();
  ASSERT_TRUE(dm->CopyBodyToClone());
  EXPECT_EQ(Lines(dm->Body1Clone()), Lines(Body()));
}

TEST_F(DoubleCDTest, OldCloneVersionsRebuildAfterEveryChangeLaterOnesKeepRows) {
  struct Case {
    // The versions are compared as numbers: 10.0 counts as later than 2.0, though as text it would
    // sort before it and wrongly be rebuilt.
    const char16_t* version;
    bool rebuilt;
  } cases[] = {{u"2.0", true}, {u"10.0", false}, {u"3.1", false}};
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.version));
    dm->SetCloneVersion(c.version);
    // Brings the clone level with the body again, since a case that is not rebuilt leaves it one
    // row short.
    ASSERT_TRUE(dm->CopyBodyToClone());
    // The clone is put out of step behind the upkeep's back; only a rebuild
    // repairs it.
    dm->Body1Clone()->Last();
    // The last clone row goes while the first body line is edited, so the edited row still has its
    // partner in the clone. Afterwards the body has two rows and the clone one, unless the post
    // rebuilt it.
    dm->Body1Clone()->Delete();
    Body()->First();
    Body()->Edit();
    Body()->FieldByName(u"TB005")->SetAsFloat(Body()->FieldByName(u"TB005")->AsFloat() + 1);
    Body()->Post();
    EXPECT_EQ(dm->Body1Clone()->RecordCount() == Body()->RecordCount(), c.rebuilt);
  }
}

TEST_F(DoubleCDTest, AChangedLineIsMarkedPendingAlsoWhereTheCounterWraps) {
  db->ExecuteScript(u"UPDATE TSTTB SET FLAG = 999 WHERE TB003 = '0001';");
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  struct Case {
    const char16_t* line;
    // The mark is minus the stored counter plus one: 999 gives -1000 and 1 gives -2. The save
    // below stores the same figures without the sign, 1000 and 2, so the counter runs on past 999.
    const char* flag;
  } cases[] = {{u"0001", "-1000"}, {u"0002", "-2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.line));
    Body()->Locate(u"TB003", Variant(c.line));
    Body()->Edit();
    Body()->FieldByName(u"TB004")->SetAsString(u"CHANGED");
    Body()->Post();
    EXPECT_EQ(Text(Body(), u"FLAG"), c.flag);
  }
  // Saved, the counter goes on from where it stood.
  ASSERT_TRUE(form->btnOK->UserClick());
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"),
                                "SELECT TB003, FLAG, TB004 FROM TSTTB WHERE TB002 = '20240100001' ORDER BY TB003"),
            (Names{"0001|1000|CHANGED", "0002|2|CHANGED"}));
}

TEST_F(DoubleCDTest, HeaderAndBodyAreSavedInOneApplyUnderTheServersNumber) {
  Start();
  // Numbering is switched on at the server through the module's connection. The typed 20240100001
  // already belongs to the stored document, and the save answers with 20240100003 in FFixedSeq.
  plat::com::OleCall(dm->FAPPServer, u"SetIsSeq", {Variant(true)});
  // The typed number is taken: the server gives the next free one, and the
  // lines are stored under it.
  NewDocument(u"20240100001");
  Main()->FieldByName(u"TA005")->SetAsString(u"新單");
  AddLine(u"ITEM-X");
  AddLine(u"ITEM-Y");
  ASSERT_TRUE(form->btnOK->UserClick());
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->FFixedSeq, u"20240100003");
  EXPECT_EQ(StoredHeaders(u"20240100003"), (Names{"SO01|20240100003|新單"}));
  EXPECT_EQ(StoredLines(u"20240100003"), (Names{"SO01|20240100003|0001|ITEM-X", "SO01|20240100003|0002|ITEM-Y"}));
  // Counts over the whole table, not just this document, so a line stored under its placeholder
  // keys would show up here.
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), "SELECT COUNT(*) FROM TSTTB WHERE TB001 LIKE '~%'"),
            (Names{"0"}));
}

TEST_F(DoubleCDTest, ALineTheServerRefusesStoresNothingOfTheDocument) {
  Start();
  NewDocument(u"20240300007");
  AddLine(u"ITEM-X");
  AddLine(u"ITEM-Y", u"0001");  // the same line number twice
  // Answers the message of the failed save with OK, so that the click can run to its end.
  driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(u"E000008"), plat::ui::mrOk, false});
  // Two outcomes count as a failed save here: the click answers false, or it answers true with
  // FSaveError set. The next line then insists on FSaveError in either case.
  EXPECT_FALSE(form->btnOK->UserClick() && !form->FSaveError);
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(StoredHeaders(u"20240300007"), Names{});
  EXPECT_EQ(StoredLines(u"20240300007"), Names{});
  // The entries stay on screen.
  EXPECT_EQ(Body()->RecordCount(), 2);
}

TEST_F(DoubleCDTest, ARefusedBodyPostKeepsTheRowAndTheViewWaitingForARefresh) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  dm->refuseBodyPost = true;
  Body()->Append();
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-Z");
  EXPECT_THROW(Body()->Post(), plat::AbortError);
  EXPECT_EQ(Body()->State(), plat::data::dsInsert);
  // A successful post leaves needRefresh false, as the test of new lines shows; a refused one
  // leaves it set. The clone still holds the two stored lines, because it takes a row only once
  // the post has gone through.
  EXPECT_TRUE(form->needRefresh);
  EXPECT_EQ(dm->Body1Clone()->RecordCount(), 2);
  Body()->Cancel();
}

TEST_F(DoubleCDTest, TheDatePrefixFollowsTheDateOrderAndTheNumberingKind) {
  struct Case {
    // The order says how the date text is laid out: 1 is year, month, day; 2 is month, day, year;
    // 3 is day, month, year; 4 starts with a three-digit year. The second figure is how many
    // digits of the year go into the prefix, so 03152024 with order 2 and two digits gives 24, 03,
    // 15.
    int order, years;
    const char16_t* date;
    // Kind 1 takes year, month and day, kind 2 year and month, kind 3 gives no prefix. A year
    // shorter than asked for is padded with zeros: 113 in four digits is 0113, and with month 03
    // the prefix is 011303.
    int kind;
    const char16_t* prefix;
  } cases[] = {
      {1, 2, u"20240315", 1, u"240315"}, {1, 4, u"20240315", 2, u"202403"}, {1, 2, u"20240315", 3, u""},
      {2, 2, u"03152024", 1, u"240315"}, {3, 2, u"15032024", 1, u"240315"}, {4, 3, u"1130315", 1, u"1130315"},
      {4, 4, u"1130315", 2, u"011303"},  {7, 2, u"20240315", 1, u"00"},  // no parts: the padded year alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.date) + " order " + std::to_string(c.order));
    EXPECT_EQ(BuildDatePrefix(c.order, c.years, c.date, c.kind), c.prefix);
  }
}

}  // namespace

TEST_F(DoubleCDTest, ATypedNumberMustBeginWithItsTypesDatePrefix) {
  // Document type SO01 numbers by year (two digits), month and day, then
  // four serial digits; other types have no rule.
  db->ExecuteScript(
      u"INSERT INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('CMSMQ', '45', 'C', 'SELECT ''1'', ''2'', ''4'' WHERE ?1 = ''SO01''', 'ROW');");
  Start();
  // The date is taken from TA003, which NewDocument sets to 20240315. The prefix is thus 240315,
  // and with four serial digits a valid number has exactly ten characters: 2403150001 passes,
  // while nine or eleven are refused.
  dm->SeqDateField = u"TA003";
  struct Case {
    const char16_t* type;
    const char16_t* number;
    bool refused;
  } cases[] = {
      {u"SO01", u"2403150001", false}, {u"SO01", u"240315001", true},    // a serial digit short
      {u"SO01", u"2403160001", true},  {u"SO01", u"24031500012", true},  // another day; too long
      {u"SO01", u"", false},           {u"XX01", u"9", false},           // nothing typed; no rule
  };
  NewDocument(u"");
  // SetIsSeq makes TA002 the numbered field before the check is hooked to it. NewDocument has run
  // by then, so its own writes to the header are not checked.
  dm->SetIsSeq(true);
  dm->SetSequenceFieldOnValidateEvent();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.type) + " " + U8(c.number));
    // A fresh driver for each case starts the list of dialogs at zero, which the exact counts
    // below depend on.
    driver = plat::ui::ScriptedUiDriver();
    Main()->FieldByName(u"TA001")->SetAsString(c.type);
    // The number is emptied first, so a refused entry must leave an empty field and not the number
    // of the case before.
    Main()->FieldByName(u"TA002")->SetAsString(u"");
    if (c.refused) {
      EXPECT_THROW(Main()->FieldByName(u"TA002")->SetAsString(c.number), plat::AbortError);
      ASSERT_EQ(driver.Dialogs().size(), 1u);
      EXPECT_EQ(driver.Dialogs()[0].request.code, u"E100640");
      EXPECT_EQ(Text(Main(), u"TA002"), "");
    } else {
      Main()->FieldByName(u"TA002")->SetAsString(c.number);
      EXPECT_EQ(Text(Main(), u"TA002"), U8(c.number));
      EXPECT_TRUE(driver.Dialogs().empty());
    }
  }
}

TEST_F(DoubleCDTest, BodySumsReadEveryCloneRowByItsRoundingCodeAndFilter) {
  Start();
  ASSERT_TRUE(dm->CopyBodyToClone());
  // Lines: ITEM-A quantity 10, amount 1000; ITEM-B quantity 5, amount 250.
  struct Case {
    const char16_t* field;
    int code;
    // The filter is a field name, an equals sign and a value; blanks around the value do not
    // count, so "= ITEM-B" still finds its 5. A name without the equals sign matches no line, and
    // a filter on an unknown field is ignored, which leaves the full 15. An unknown field to be
    // summed gives 0.
    const char16_t* filter;
    double sum;
  } cases[] = {
      {u"TB005", -1, u"", 15},     {u"TB005", -1, u"TB004=ITEM-A", 10}, {u"TB005", -1, u"TB004= ITEM-B", 5},
      {u"TB005", -1, u"TB004", 0}, {u"TB005", -1, u"TB099=X", 15},      {u"TB099", -1, u"", 0},
      {u"TB007", -3, u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.field) + " " + U8(c.filter));
    EXPECT_DOUBLE_EQ(dm->SumBodyValues(c.field, c.code, c.filter), c.sum);
  }
  TDynamicDoubleArray sums;
  // The three lists run in parallel, one code and one filter for each field, and the sums come
  // back in the same order. The unknown TB099 keeps its place with 0, so the positions after it
  // would not shift.
  dm->SumBodyValuesMF({u"TB005", u"TB007", u"TB099"}, {-1, -1, -1}, {u"", u"TB004=ITEM-B", u""}, sums);
  EXPECT_EQ(sums, (TDynamicDoubleArray{15, 250, 0}));

  // Rounding codes apply to each row before it is added.
  ASSERT_TRUE(form->DoMyEdit());
  for (double quantity : {2.7, 3.9}) {
    Body()->Locate(u"TB003", Variant(quantity < 3 ? u"0001" : u"0002"));
    Body()->Edit();
    Body()->FieldByName(u"TB005")->SetAsFloat(quantity);
    Body()->Post();
  }
  // Code -2 cuts each quantity to a whole number, 2 + 3 = 5; cutting the total of 6.6 would give
  // 6. Code 0 rounds each one, 3 + 4 = 7, and code -1 adds them as they are, 2.7 + 3.9 = 6.6.
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -2, u""), 5);
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", 0, u""), 7);
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 6.6);

  // The row hooks leave rows out or hand their own value.
  dm->rowVerdict = rsNo;
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 0);
  dm->rowVerdict = rsReturn;
  dm->rowValue = 1;
  // With rsReturn each row counts as rowValue whatever the field holds, so two rows of 1 give 2.
  // The list version must follow the same hook for each of its fields.
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 2);
  dm->SumBodyValuesMF({u"TB005", u"TB007"}, {-1, -1}, {u"", u""}, sums);
  EXPECT_EQ(sums, (TDynamicDoubleArray{2, 2}));
}

TEST_F(DoubleCDTest, HeaderTotalsAreWrittenOnlyWhileTheHeaderChangesAndOnlyWhenTheyDiffer) {
  Start();
  ASSERT_TRUE(dm->CopyBodyToClone());
  plat::data::Field* total = Main()->FieldByName(u"TA006");
  // Browsing: nothing is written.
  EXPECT_TRUE(dm->UpdateFromBody(total, u"TB005", 2, u""));
  EXPECT_DOUBLE_EQ(total->AsFloat(), 1250);

  ASSERT_TRUE(form->DoMyEdit());
  std::vector<WideString> texts;
  // The hook records each write to the total as text. It takes over the setting of the field, so
  // it must store the number itself, and it trims first because the text arrives padded to ten
  // characters with two decimals.
  total->OnSetText = plat::data::FieldSetTextEvent::From([&](plat::data::Field* f, const WideString& text) {
    texts.push_back(text);
    f->SetAsFloat(plat::StrToFloat(plat::Trim(text)));
  });
  // The amounts 1000 and 250 make 1250, which the header already holds, so no text may arrive. The
  // quantities next make 15, which differs and is written once.
  EXPECT_TRUE(dm->UpdateFromBody(total, u"TB007", 2, u""));  // 1250 already
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(dm->UpdateFromBody(total, u"TB005", 2, u""));
  EXPECT_EQ(texts, (std::vector<WideString>{u"     15.00"}));
  EXPECT_DOUBLE_EQ(total->AsFloat(), 15);
  EXPECT_TRUE(dm->UpdateFromBodyMF({total}, {u"TB007"}, {-1}, {u"TB004=ITEM-A"}));
  EXPECT_DOUBLE_EQ(total->AsFloat(), 1000);

  // An empty body sums to nothing.
  while (!Body()->IsEmpty()) Body()->Delete();
  TDynamicDoubleArray sums;
  // Even with no line left the result has one entry for each field asked for, so a caller may
  // index it without checking for an empty body.
  dm->SumBodyValuesMF({u"TB005", u"TB007"}, {-1, -1}, {u"", u""}, sums);
  EXPECT_EQ(sums, (TDynamicDoubleArray{0, 0}));
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB007", -1, u""), 0);
}

// Kept by each post's difference, a header total stays what a reading of
// every line gives, through edits (of the line number too), appends and
// deletes; a total the module's recount sets waits while it runs, and one
// read from the body waits while a line is being edited.
TEST_F(DoubleCDTest, KeptBodyTotalsFollowEveryPostAsAReadingOfEveryLine) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  plat::data::Field* total = Main()->FieldByName(u"TA006");
  TKeptBodyTotals kept({{u"TA006", u"TB007"}}, ksClone);
  dm->afterSum = [&] { kept.PutTotals(*dm); };
  // The hook refers to the local kept object. Declared after it, this guard runs first on the way
  // out and clears the hook before the object is gone, also when an ASSERT ends the test early.
  plat::ScopeExit unhook([&] { dm->afterSum = nullptr; });
  auto edit = [&](const char16_t* line, const char16_t* field, const Variant& value) {
    Body()->Locate(u"TB003", Variant(line));
    Body()->Edit();
    Body()->FieldByName(field)->SetAsVariant(value);
    Body()->Post();
  };
  // The amounts run 333.33 + 250 = 583.33, then 595.83 with the third line's 12.5. Renumbering
  // 0001 to 0009 changes nothing, its new amount of 0.01 brings 262.51, and deleting 0002 takes
  // off 250 and leaves 12.51.
  const std::function<void()> steps[] = {
      [&] { edit(u"0001", u"TB007", Variant(333.33)); },
      [&] {
        AddLine(u"ITEM-C");
        edit(u"0003", u"TB007", Variant(12.5));
      },
      [&] { edit(u"0001", u"TB003", Variant(u"0009")); },
      [&] { edit(u"0009", u"TB007", Variant(0.01)); },
      [&] {
        Body()->Locate(u"TB003", Variant(u"0002"));
        Body()->Delete();
      },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i]();
    // The total is built up from differences, so it may be off from a fresh sum by a
    // floating-point remainder; hence the tolerance instead of an exact match.
    EXPECT_NEAR(total->AsFloat(), dm->SumBodyValues(u"TB007", -1, u""), 1e-8);
  }
  EXPECT_NEAR(total->AsFloat(), 12.51, 1e-8);
  // From here on the test calls PutTotals itself, and the first object must not write to the same
  // header field in between.
  dm->afterSum = nullptr;

  // The third value marks a total that the module's recount sets. While the second argument of
  // PutTotals says the recount is running, the 0 put in below has to stay; the plain call then
  // writes 12.51.
  TKeptBodyTotals recounted({{u"TA006", u"TB007", true}}, ksClone);
  total->SetAsFloat(0);
  recounted.PutTotals(*dm, true);
  EXPECT_DOUBLE_EQ(total->AsFloat(), 0);
  recounted.PutTotals(*dm);
  EXPECT_NEAR(total->AsFloat(), 12.51, 1e-8);

  TKeptBodyTotals fromBody({{u"TA006", u"TB005"}}, ksBody);
  Body()->Edit();
  // The total still shows the amounts, 12.51, as long as the line is open. After Cancel the same
  // call writes the sum of the quantities, so a write made too early would be seen.
  fromBody.PutTotals(*dm);
  EXPECT_NEAR(total->AsFloat(), 12.51, 1e-8);
  Body()->Cancel();
  fromBody.PutTotals(*dm);
  EXPECT_NEAR(total->AsFloat(), dm->SumBodyValues(u"TB005", -1, u""), 1e-8);
}

TEST_F(DoubleCDTest, AClickedColumnSortsUpThenDownAndMovesItsMark) {
  Start();
  plat::data::Field* item = Body()->FieldByName(u"TB004");
  plat::data::Field* quantity = Body()->FieldByName(u"TB005");
  // Reads the lines in the order the body shows at the moment, unlike Lines, which sorts by key
  // and would hide the effect of a click.
  auto items = [this] {
    Names out;
    for (Body()->First(); !Body()->Eof(); Body()->Next()) out.push_back(Text(Body(), u"TB004"));
    return out;
  };
  // Clicking the same column again turns the order round, while another column starts upwards and
  // takes the mark over. By quantity ITEM-B comes first, with 5 against 10, and an empty name
  // removes both sort and mark.
  struct Step {
    const char16_t* click;
    const char* itemLabel;
    const char* quantityLabel;
    Names order;
  } steps[] = {
      {u"TB004", "品號↑", "數量", {"ITEM-A", "ITEM-B"}}, {u"TB004", "品號↓", "數量", {"ITEM-B", "ITEM-A"}},
      {u"TB004", "品號↑", "數量", {"ITEM-A", "ITEM-B"}}, {u"TB005", "品號", "數量↑", {"ITEM-B", "ITEM-A"}},
      {u"", "品號", "數量", {"ITEM-A", "ITEM-B"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(U8(s.click));
    dm->SetBodyOrderField(s.click);
    EXPECT_EQ(U8(item->DisplayLabel()), s.itemLabel);
    EXPECT_EQ(U8(quantity->DisplayLabel()), s.quantityLabel);
    EXPECT_EQ(items(), s.order);
  }
  EXPECT_EQ(dm->BodyOrderField(), nullptr);
  // Not while the document changes, nor where the window does not sort.
  form->ownerOrder = false;
  dm->SetBodyOrderField(u"TB004");
  EXPECT_EQ(U8(item->DisplayLabel()), "品號");
  form->ownerOrder = true;
  ASSERT_TRUE(form->DoMyEdit());
  dm->SetBodyOrderField(u"TB004");
  EXPECT_EQ(U8(item->DisplayLabel()), "品號");
}

TEST_F(DoubleCDTest, RenumberingSavesCodedNumbersThenTheNewOnesAndNeverLeavesCodesStored) {
  struct Case {
    const char* name;
    const char16_t* third;  // the number of a third line
    // Counts the single line renumberings from one, over both phases. Three lines are coded first,
    // so the fifth is the second line of the second phase; -1 lets all of them pass.
    int failFootAt;
    // The stored line numbers after each save, one entry a save. In the coded phase each digit
    // becomes a letter, 0 as A and 1 as B, so 0005 is AAAF. Going through codes keeps a new number
    // from meeting one that another line still holds under the same key.
    Names saves;
  } cases[] = {
      {"renumbered", u"0005", -1, {"AAAB AAAC AAAF ", "0010 0020 0030 "}},
      // The second number of the second phase fails: all lines get their
      // numbers back.
      {"second phase fails", u"0005", 5, {"AAAB AAAC AAAF ", "0001 0002 0005 "}},
      // A number that cannot be coded: nothing was saved coded.
      {"first phase fails", u"12", -1, {"0001 0002 12 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window of the previous case has to go before its rows are replaced, so that Start loads
    // the lines as reset here.
    if (form) form->Free();
    form = nullptr;
    db->ExecuteScript(
        u"DELETE FROM TSTTB WHERE TB002 = '20240100001';"
        u"INSERT INTO TSTTB (FLAG, TB001, TB002, TB003, TB004) VALUES (1, 'SO01', '20240100001', '0001', 'ITEM-A'),"
        u" (1, 'SO01', '20240100001', '0002', 'ITEM-B');");
    Start();
    ASSERT_TRUE(form->DoMyEdit());
    ASSERT_TRUE(dm->CopyBodyToClone());
    AddLine(u"ITEM-C", c.third);
    ASSERT_TRUE(form->btnOK->UserClick());
    ASSERT_EQ(StoredLines(u"20240100001").size(), 3u);

    Names saves;
    // Hooked up only after the save that stored the third line, so the list holds nothing but the
    // saves of the renumbering.
    dm->afterSave = [&] {
      std::string numbers;
      for (const std::string& line : StoredLines(u"20240100001"))
        numbers += line.substr(17, line.find('|', 17) - 17) + " ";
      saves.push_back(numbers);
    };
    // The count has to start over for each case, or failFootAt would strike at another line.
    form->footResets = 0;
    form->failFootAt = c.failFootAt;
    ASSERT_TRUE(form->DoMyEdit());
    dm->DoResetBodySeqNo(10, 10);
    EXPECT_EQ(saves, c.saves);
    // The hook writes into this pass's list, which ends with the pass.
    dm->afterSave = nullptr;
  }
}

TEST_F(DoubleCDTest, AConfirmedDocumentInAFlowIsReportedToTheFlowCounterAfterItsSave) {
  auto nelva = plat::com::DispatchTable::Create();
  // Whatever creates NelvaC.Class1 now gets this scripted table, whose calls the test can read
  // back. The guard removes the registration on every way out, so later tests do not meet it.
  plat::winsys::RegisterFactory(u"NelvaC.Class1", [nelva] { return plat::DispatchPtr(nelva); });
  plat::ScopeExit unregister([] { plat::winsys::UnregisterFactory(u"NelvaC.Class1"); });
  Start();
  dm->SetKVSisStart(u"Y");
  struct Case {
    const char* name;
    const char16_t* confirm;
    // The first value of the answer is its code: "0" accepts, and anything else brings up W101557
    // with the document already saved.
    Variant answer;
    bool told;
    Names codes;
  } cases[] = {
      {"confirmed", u"Y", plat::VarArrayOf({Variant(u"0")}), true, {}},
      {"refused by the counter", u"Y", plat::VarArrayOf({Variant(u"E9"), Variant(u"locked")}), true, {"W101557"}},
      {"not confirmed", u"N", Variant(), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nelva->ClearCalls();
    nelva->Returns(u"FlowCounter", c.answer);
    driver = plat::ui::ScriptedUiDriver();
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(u"W101557"), plat::ui::mrOk, false});
    ASSERT_TRUE(form->DoMyEdit());
    Main()->FieldByName(u"KVS_FLOWID")->SetAsString(u"F-9");
    Main()->FieldByName(u"TA007")->SetAsString(c.confirm);
    ASSERT_TRUE(form->btnOK->UserClick());
    // The save stands whatever the counter answers.
    EXPECT_FALSE(form->FSaveError);
    Names codes;
    for (const auto& d : driver.Dialogs()) codes.push_back(U8(d.request.code));
    EXPECT_EQ(codes, c.codes);
    ASSERT_EQ(nelva->Calls().size(), c.told ? 1u : 0u);
    if (!c.told) continue;
    const std::vector<Variant>& args = nelva->Calls()[0].argsIn;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].ToString(), u"IntermediatePositive");
    EXPECT_EQ(formstest::Texts(args[1]),
              (std::vector<WideString>{u"TSTI01", u"F-9", u"TSTTA", u"TA001,TA002", u"SO01||20240100001"}));
    EXPECT_EQ(formstest::Texts(args[2]), (std::vector<WideString>{u"DEMO", u"DEMODB", u"CHT"}));
  }
}

TEST_F(DoubleCDTest, LinkedHeaderFieldsAndTheHeadersDataOwnerReachEveryLine) {
  Start();
  dm->SetLinkFields(u"TA004->TB004");
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  Body()->Append();
  // The link is applied on Append, before anything is typed: the new line already shows the
  // header's TA004, which is C001.
  EXPECT_EQ(Text(Body(), u"TB004"), "C001");
  Body()->Post();

  Main()->FieldByName(u"DataUser")->SetAsString(u"U1");
  Main()->FieldByName(u"DataGroup")->SetAsString(u"G9");
  dm->UpdateManagerField();
  for (Body()->First(); !Body()->Eof(); Body()->Next())
    EXPECT_EQ(Text(Body(), u"DataUser") + "/" + Text(Body(), u"DataGroup"), "U1/G9");
}

TEST_F(DoubleCDTest, MultipleSelectionOfLinesIsOfferedInBrowseOnly) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  dm->DoStateChange();
  EXPECT_FALSE(form->bodyMultiSelect);
  EXPECT_FALSE(form->multiSelOption);
  form->FSaveOnly = true;
  ASSERT_TRUE(form->DoMyCancel(false));
  dm->DoStateChange();
  EXPECT_TRUE(form->bodyMultiSelect);
  EXPECT_TRUE(form->multiSelOption);
}

TEST_F(DoubleCDTest, ADocumentTypeWhoseSignOffIsAutomaticConfirmsANewDocumentAtOnce) {
  db->ExecuteScript(u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', 'SYS032', 'Y');");
  Start();
  form->Brain()->SetOrvantaIP(u"10.0.0.1");
  form->Brain()->SetOrvantaSite(u"erp");
  dm->SetFirstKeyFieldOnValidateEvent();
  struct Case {
    const char* name;
    bool inserting;
    bool automatic;
    // Bit 4 stands for the instant confirm. It takes effect only together with a new document and
    // an automatic rule: 4 | 1 confirms, while 1 alone, 4 without the automatic rule, or 4 during
    // an edit leaves wmNone.
    int bits;
    TWarrantMode mode;
  } cases[] = {
      {"editing", false, true, 4, wmNone},
      {"automatic rule", true, true, 4 | 1, wmInstant},
      {"rule without instant confirm", true, true, 1, wmNone},
      {"rule not automatic", true, false, 4, wmNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case that confirms leaves wmInstant behind, and without this reset the cases after it
    // would read that value.
    form->cfmMode = wmNone;
    form->orvantaAuto = c.automatic;
    form->orvantaBits = c.bits;
    if (c.inserting)
      NewDocument(u"20240300001");
    else
      ASSERT_TRUE(form->DoMyEdit());
    Main()->FieldByName(u"TA001")->SetAsString(u"SO02");
    EXPECT_EQ(form->cfmMode, c.mode);
    form->FSaveOnly = true;
    ASSERT_TRUE(form->DoMyCancel(false));
  }
}

TEST_F(DoubleCDTest, ADuplicateLineIsFoundInTheClone) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  AddLine(u"ITEM-A");
  plat::data::Field* item = Body()->FieldByName(u"TB004");
  EXPECT_TRUE(CheckBodyDuplicate(dm, item, u"", false));
  EXPECT_FALSE(CheckBodyDuplicate(dm, item, u"TB004+TB003", false));
  Body()->Locate(u"TB003", Variant(u"0002"));
  // ITEM-B stands in the clone once, as the copy of this very line. False here shows that a line
  // is not counted as a duplicate of itself.
  EXPECT_FALSE(CheckBodyDuplicate(dm, item, u"", false));
}

TEST_F(DoubleCDTest, AModuleBoundReconcileErrorOfTheBodyIsShownAndLogged) {
  Start();
  plat::data::RowError row;
  row.context = u"Insert into TSTTB (TB003=0001)";
  row.previousError = 19;
  plat::data::Delta delta;
  // The error below refers to the first row of the delta, so there must be one, even if it is
  // empty.
  delta.rows.emplace_back();
  plat::data::ReconcileError error(row, delta, delta.rows.front());
  plat::data::ReconcileAction action = plat::data::raCancel;
  // The handler is called directly with an error built by hand, so no failing save is needed to
  // reach it.
  dm->cdsBody1ReconcileError(Body(), error, plat::data::ukInsert, action);
  EXPECT_EQ(action, plat::data::raCancel);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"存檔錯誤"), WideString::npos);
  const std::string log = AlertLog("TSTI01");
  EXPECT_NE(log.find(U8(u"存檔失敗 -Context :Insert into TSTTB (TB003=0001)")), std::string::npos) << log;
  EXPECT_NE(log.find(U8(u"存檔失敗 -PreviousError :19")), std::string::npos) << log;
}

TEST_F(DoubleCDTest, AVoidedDocumentInAFlowIsReportedAfterItsSaveUnlessTheUserLeftTheFlow) {
  auto nelva = plat::com::DispatchTable::Create();
  plat::winsys::RegisterFactory(u"NelvaC.Class1", [nelva] { return plat::DispatchPtr(nelva); });
  plat::ScopeExit unregister([] { plat::winsys::UnregisterFactory(u"NelvaC.Class1"); });
  Start();
  dm->SetKVSisStart(u"Y");
  struct Case {
    const char16_t* state;  // of the flow, as the flow engine answers
    // The button pressed when the flow state leads to a question; mrNone means that none is
    // expected and no answer is queued. With state P the user cancels: the save still stands, but
    // the second report is left out.
    plat::ui::ModalResult press;
    bool reported;
  } cases[] = {{u"E", plat::ui::mrNone, true}, {u"P", plat::ui::mrCancel, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.state));
    nelva->ClearCalls();
    const WideString state = c.state;
    nelva->On(u"FlowCounter", [state](std::vector<Variant>& args) {
      // Just the call before the voiding gets the full answer with the flow's state; the report
      // after it needs no more than the "0" that accepts.
      if (plat::VarToStr(args[0]) != u"BeforeDeleteDocument") return plat::VarArrayOf({Variant(u"0")});
      return plat::VarArrayOf(
          {Variant(u"0"), Variant(state), Variant(u"L1"), Variant(u"L3"), Variant(u"L4"), Variant(u"K||V")});
    });
    if (c.press != plat::ui::mrNone) driver.QueueAnswer(c.press);
    ASSERT_TRUE(form->DoMyEdit());
    Main()->FieldByName(u"KVS_FLOWID")->SetAsString(u"F-9");
    Main()->FieldByName(u"TA007")->SetAsString(u"V");
    ASSERT_TRUE(form->btnOK->UserClick());
    EXPECT_FALSE(form->FSaveError);
    Names operations;
    for (const auto& call : nelva->Calls()) operations.push_back(U8(plat::VarToStr(call.argsIn[0])));
    EXPECT_EQ(operations,
              c.reported ? (Names{"BeforeDeleteDocument", "AfterDeleteDocument"}) : (Names{"BeforeDeleteDocument"}));
    if (!c.reported) continue;
    const std::vector<WideString> data = formstest::Texts(nelva->Calls()[1].argsIn[1]);
    ASSERT_EQ(data.size(), 9u);
    EXPECT_EQ(data[0], u"TSTI01");
    EXPECT_EQ(data[5], u"V");
    EXPECT_EQ(data[6], u"DEMO");
    EXPECT_EQ(data[7], u"B");
    // The last value of the first answer is handed back unchanged as the last value of the second
    // report, which ties the two calls together.
    EXPECT_EQ(data[8], u"K||V");
  }
}

TEST_F(DoubleCDTest, ADocumentRefusedAtItsFifthLineStoresNothingAndKeepsEveryLine) {
  // The server refuses the fifth line after it has taken the header and the
  // four before it: what it took must go back with them.
  db->ExecuteScript(
      u"CREATE TRIGGER refuse_fifth BEFORE INSERT ON TSTTB WHEN NEW.TB003 = '0005' "
      u"BEGIN SELECT RAISE(ABORT, 'line 0005 is refused'); END;");
  Start();
  NewDocument(u"20240300008");
  const Names items{"ITEM-1", "ITEM-2", "ITEM-3", "ITEM-4", "ITEM-5", "ITEM-6"};
  for (const std::string& item : items) AddLine(plat::W(item));
  // Each line's number and item, the keys left out: they are placeholders
  // until the server numbers the document.
  const auto entered = [](ClientDataSet* ds) {
    // Sorts the texts instead of the dataset, so the body and its clone can be compared whatever
    // order each is in.
    Names out;
    for (ds->First(); !ds->Eof(); ds->Next()) out.push_back(Text(ds, u"TB003") + "|" + Text(ds, u"TB004"));
    std::sort(out.begin(), out.end());
    return out;
  };
  const Names onScreen = entered(Body());
  ASSERT_EQ(onScreen,
            (Names{"0001|ITEM-1", "0002|ITEM-2", "0003|ITEM-3", "0004|ITEM-4", "0005|ITEM-5", "0006|ITEM-6"}));

  driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(u"E000008"), plat::ui::mrOk, false});
  EXPECT_FALSE(form->btnOK->UserClick() && !form->FSaveError);
  EXPECT_TRUE(form->FSaveError);
  // RAISE(ABORT) in SQLite undoes just the insert that failed. The header and the four lines
  // before it disappear only if the server rolls the whole apply back, and that is what these
  // checks prove.
  EXPECT_EQ(StoredHeaders(u"20240300008"), Names{});
  EXPECT_EQ(StoredLines(u"20240300008"), Names{});
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), "SELECT COUNT(*) FROM TSTTB WHERE TB001 LIKE '~%'"),
            (Names{"0"}));
  EXPECT_EQ(entered(Body()), onScreen);
  // The clone has to keep all six lines as well, since the numbering and the sums go on reading it
  // when the user corrects the document and saves again.
  EXPECT_EQ(entered(dm->Body1Clone()), onScreen);
}
