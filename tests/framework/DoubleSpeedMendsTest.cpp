// The body sums, the next line number and the readings by rounding code
// take shortcuts (running sums over appended rows, the largest line number
// kept, rounding without building the text). Each is checked here against
// the long way it replaces, after every kind of change a document sees.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/kernel/KnlDouble.h"
#include "platform/core/Format.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/platform/data/DataTestSupport.h"

using doubletest::TfrmDoubleTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

// The reading by rounding code n >= 0 as the decimal text it stands for.
double ReadThroughText(double value, int decimals) {
  return plat::StrToFloat(plat::Format(u"%10.*f", {decimals, value}));
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

class RoundingCodeTest : public datatest::DataFixture {};

TEST_F(RoundingCodeTest, ReadingAtDecimalsEqualsTheTextReadBackToTheLastBit) {
  const double values[] = {
      // halves at the rounding place, both signs
      0.5, 1.5, 2.5, -0.5, -2.5, 0.125, -0.125, 0.375, 2.675, -2.675, 1.005, 1.115, 4.35, 1.45, 0.045, 99.995,
      // many decimals, sums that are off by one unit in the last place
      0.1 + 0.2, 1.0 / 3, -2.0 / 3, 123.456789012345678, 0.1 + 0.7, 1e-7, -4.9999999999999996, 0.3 - 0.1,
      // integers, zeros and values too small to show
      0, -0.0, 3, -7, 1e-300, -1e-20, 5e-19,
      // large values, up to and beyond what fixed notation holds
      123456789012.345, -987654321098.7654, 1e15 + 0.5, 4503599627370495.5, 9007199254740993.0, 999999999999999.9, 1e17,
      9.999999999999999e17, 1e18, -5e18, 1234567890123456789.0, 1e300};
  Field* field = Local({datatest::Def(u"TD008", plat::data::ftFloat)}, {{Variant::Null()}}, u"")->FieldByName(u"TD008");
  field->DataSet()->Edit();
  for (int decimals : {0, 1, 2, 3, 4, 6, 10, 15, 18, 25}) {
    for (double value : values) {
      SCOPED_TRACE(U8(plat::FloatToStr(value)) + " at " + std::to_string(decimals));
      field->SetAsFloat(value);
      const double expected = ReadThroughText(value, decimals);
      EXPECT_EQ(Bits(GetRoundFieldValue(field, decimals)), Bits(expected)) << expected;
    }
  }
}

// Locate keeps the rows of a long view by their key texts after two lookups
// by the same fields; it must still find the first matching row in view
// order, as a scan does, whatever the rows went through.
class LocateByKeptRowsTest : public datatest::DataFixture {
 protected:
  // The record number of the first row in view order whose K1 and K2 have
  // those texts (nullptr: a null field), 0 for none.
  static int FirstByScan(ClientDataSet* ds, const char16_t* k1, const char16_t* k2) {
    auto same = [](Field* f, const char16_t* text) {
      return text ? !f->IsNull() && f->AsWideString() == text : f->IsNull();
    };
    for (ds->First(); !ds->Eof(); ds->Next())
      if (same(ds->FieldByName(u"K1"), k1) && same(ds->FieldByName(u"K2"), k2)) return ds->RecNo();
    return 0;
  }

  static void ExpectLocatesAsScans(ClientDataSet* ds, const std::string& step) {
    SCOPED_TRACE(step);
    const std::pair<const char16_t*, const char16_t*> keys[] = {
        {u"A1", u"x1"}, {u"A1", nullptr}, {u"A7", u"x0"},  {u"A19", u"x1"}, {u"A3", nullptr},
        {u"B9", u"x0"}, {u"A0", u"x0"},   {u"A12", u"x0"}, {u"A5", u"x1"},  {u"A1", u"x1"}};
    for (int round = 0; round < 2; ++round)
      for (const auto& [k1, k2] : keys) {
        const int expected = FirstByScan(ds, k1, k2);
        const Variant values = plat::VarArrayOf({Variant(k1), k2 ? Variant(k2) : Variant::Null()});
        EXPECT_EQ(ds->Locate(u"K1;K2", values), expected > 0) << U8(k1);
        if (expected > 0) {
          EXPECT_EQ(ds->RecNo(), expected) << U8(k1) << " " << (k2 ? U8(k2) : "null");
        }
      }
  }
};

TEST_F(LocateByKeptRowsTest, TheFirstMatchInViewOrderAfterEditsInsertsDeletesOrderAndFilter) {
  std::vector<std::vector<Variant>> rows;
  for (int i = 0; i < 60; ++i)
    rows.push_back({Variant(u"A" + plat::IntToStr(i % 20)),
                    i % 3 == 0 ? Variant::Null() : Variant(u"x" + plat::IntToStr(i % 2)), Variant(i)});
  ClientDataSet* ds =
      Local({datatest::Def(u"K1", plat::data::ftWideString, 10), datatest::Def(u"K2", plat::data::ftWideString, 10),
             datatest::Def(u"N", plat::data::ftInteger)},
            rows);
  ExpectLocatesAsScans(ds, "as loaded");

  // Keys changed: a row leaves the texts it was kept under.
  ASSERT_TRUE(ds->Locate(u"K1;K2", plat::VarArrayOf({Variant(u"A1"), Variant(u"x1")})));
  ds->Edit();
  ds->FieldByName(u"K1")->SetAsString(u"B9");
  ds->FieldByName(u"K2")->SetAsString(u"x0");
  ds->Post();
  ds->Locate(u"K1;K2", plat::VarArrayOf({Variant(u"A7"), Variant(u"x0")}));
  ds->Edit();
  ds->FieldByName(u"K2")->Clear();
  ds->Post();
  ExpectLocatesAsScans(ds, "keys edited");

  // Deleted, appended and inserted before earlier matches.
  ds->Locate(u"K1;K2", plat::VarArrayOf({Variant(u"A0"), Variant(u"x0")}));
  ds->Delete();
  ds->Append();
  ds->FieldByName(u"K1")->SetAsString(u"A0");
  ds->FieldByName(u"K2")->SetAsString(u"x0");
  ds->Post();
  ds->First();
  ds->Insert();
  ds->FieldByName(u"K1")->SetAsString(u"A5");
  ds->FieldByName(u"K2")->SetAsString(u"x1");
  ds->Post();
  ds->Append();
  ds->FieldByName(u"K1")->SetAsString(u"A12");
  ds->Cancel();
  ExpectLocatesAsScans(ds, "rows deleted, appended and inserted");

  // An edit taken back, then the whole log.
  ds->Locate(u"K1;K2", plat::VarArrayOf({Variant(u"A19"), Variant(u"x1")}));
  ds->Edit();
  ds->FieldByName(u"K1")->SetAsString(u"A3");
  ds->FieldByName(u"K2")->Clear();
  ds->Post();
  ExpectLocatesAsScans(ds, "edited before the undo");
  ASSERT_TRUE(ds->UndoLastChange());
  ExpectLocatesAsScans(ds, "an edit undone");

  // Another order, then a filter: the first match moves.
  ds->SetIndexFieldNames(u"N");
  ds->IndexDefs().Add(u"byN", u"N", {plat::data::ixDescending});
  ds->SetIndexName(u"byN");
  ExpectLocatesAsScans(ds, "ordered by N descending");
  ds->Locate(u"K1;K2", plat::VarArrayOf({Variant(u"A12"), Variant(u"x0")}));
  ds->Edit();
  ds->FieldByName(u"N")->SetAsInteger(-1);
  ds->Post();
  ExpectLocatesAsScans(ds, "a row moved by its order");
  ds->SetFilter(u"N > 20");
  ds->SetFiltered(true);
  ExpectLocatesAsScans(ds, "filtered");
  ds->Locate(u"K1;K2", plat::VarArrayOf({Variant(u"A5"), Variant(u"x1")}));
  ds->Edit();
  ds->FieldByName(u"N")->SetAsInteger(0);
  ds->Post();
  ExpectLocatesAsScans(ds, "a row filtered out by its edit");
  ds->CancelUpdates();
  ExpectLocatesAsScans(ds, "every change cancelled");
}

class DoubleSpeedMendsTest : public doubletest::DoubleWindowTest<TfrmDoubleTestWindow> {
 protected:
  // A new document with its header filled and an empty clone.
  void NewDocument() {
    Start();
    ASSERT_TRUE(form->DoMyAdd(true));
    ASSERT_TRUE(dm->CopyBodyToClone());
    Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
    Main()->FieldByName(u"TA002")->SetAsString(u"20240300001");
    Main()->FieldByName(u"TA003")->SetAsString(u"20240315");
  }

  // A line numbered from the clone, or by number.
  void AddLine(WideView item, double quantity, WideView number = u"") {
    Body()->Append();
    if (!number.empty()) Body()->FieldByName(u"TB003")->SetAsString(number);
    Body()->FieldByName(u"TB004")->SetAsString(item);
    Body()->FieldByName(u"TB005")->SetAsFloat(quantity);
    Body()->Post();
  }

  void EditLine(WideView number, WideView field, const Variant& value) {
    ASSERT_TRUE(Body()->Locate(u"TB003", Variant(number)));
    Body()->Edit();
    Body()->FieldByName(field)->SetValue(value);
    Body()->Post();
  }

  // Every clone row read in clone order, as the sum did before it kept
  // running totals.
  double ReadEveryRow(WideView fieldName, int code, WideView filterField, WideView filterValue) const {
    ClientDataSet* clone = dm->Body1Clone();
    Field* field = clone->FieldByName(fieldName);
    Field* filter = filterField.empty() ? nullptr : clone->FieldByName(filterField);
    double sum = 0;
    for (clone->First(); !clone->Eof(); clone->Next())
      if (!filter || filter->AsWideString() == filterValue) sum += GetRoundFieldValue(field, code);
    return sum;
  }

  // Each sum the module keeps equals the full reading to the last bit.
  void ExpectSumsOfEveryRow(const std::string& step) {
    SCOPED_TRACE(step);
    struct Sum {
      const char16_t* field;
      int code;
      const char16_t* filterField;
      const char16_t* filterValue;
    } sums[] = {{u"TB005", -1, u"", u""}, {u"TB005", 2, u"", u""}, {u"TB005", -1, u"TB004", u"ITEM-A"}};
    for (const Sum& s : sums) {
      const WideString filter = *s.filterField ? WideString(s.filterField) + u"=" + s.filterValue : WideString();
      const double kept = dm->SumBodyValues(s.field, s.code, filter);
      EXPECT_EQ(Bits(kept), Bits(ReadEveryRow(s.field, s.code, s.filterField, s.filterValue)))
          << U8(s.field) << " " << s.code << " " << U8(filter) << ": " << kept;
    }
  }

  // The next line number equals the scan of every clone row.
  void ExpectNextLineNumberOfEveryRow(const std::string& step, const char16_t* expected) {
    SCOPED_TRACE(step);
    WideString kept, scanned;
    dm->GetCloneKeyValues(dm->Body1Clone(), u"TB003", kept);
    GetNextSeqNo(dm->Body1Clone(), u"TB003", scanned);
    EXPECT_EQ(kept, scanned);
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(dm->Body1Clone()->Eof());
  }
};

TEST_F(DoubleSpeedMendsTest, RunningSumsEqualAFullReadingAfterEveryKindOfChange) {
  NewDocument();
  // Values whose total depends on the order of adding: a running sum that
  // is corrected by old and new values, or adds in another order, is off.
  const std::pair<const char16_t*, double> lines[] = {{u"ITEM-A", 0.1},   {u"ITEM-B", 0.2},   {u"ITEM-A", 0.3},
                                                      {u"ITEM-A", 1e16},  {u"ITEM-B", 1.005}, {u"ITEM-A", 1},
                                                      {u"ITEM-A", -1e16}, {u"ITEM-B", 2.675}, {u"ITEM-A", -0.7}};
  for (const auto& [item, quantity] : lines) {
    AddLine(item, quantity);
    ExpectSumsOfEveryRow("added " + U8(plat::FloatToStr(quantity)));
  }
  EditLine(u"0004", u"TB005", Variant(3.3));
  ExpectSumsOfEveryRow("a quantity edited");
  EditLine(u"0002", u"TB004", Variant(u"ITEM-A"));
  ExpectSumsOfEveryRow("a line moved into the filter");
  AddLine(u"ITEM-A", 0.1);
  ExpectSumsOfEveryRow("added after an edit");
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0001")));
  Body()->Delete();
  ExpectSumsOfEveryRow("the first line deleted");
  Body()->Append();
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-A");
  Body()->FieldByName(u"TB005")->SetAsFloat(1e15);
  Body()->Cancel();
  ExpectSumsOfEveryRow("a new line cancelled");
  AddLine(u"ITEM-A", 0.2);
  ExpectSumsOfEveryRow("added after the cancel");
  // Changes one after another with no sum asked between them.
  EditLine(u"0003", u"TB005", Variant(0.7));
  AddLine(u"ITEM-A", 0.1);
  ExpectSumsOfEveryRow("edited, then added");
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0005")));
  Body()->Delete();
  AddLine(u"ITEM-A", 0.2);
  AddLine(u"ITEM-B", 0.3);
  ExpectSumsOfEveryRow("deleted, then two added");

  // The clone ordered by quantity, then filtered: new lines land between
  // the rows read before, and the filter hides some.
  dm->Body1Clone()->SetIndexFieldNames(u"TB005");
  ExpectSumsOfEveryRow("ordered by quantity");
  AddLine(u"ITEM-A", 0.15);
  ExpectSumsOfEveryRow("added in the middle of the order");
  dm->Body1Clone()->SetFilter(u"TB005 < 1");
  dm->Body1Clone()->SetFiltered(true);
  ExpectSumsOfEveryRow("filtered");
  // The filter hides lines from the numbering too: these are numbered here.
  AddLine(u"ITEM-A", 5, u"0050");
  ExpectSumsOfEveryRow("added behind the filter");
  AddLine(u"ITEM-A", 0.9, u"0051");
  ExpectSumsOfEveryRow("added through the filter");
  dm->Body1Clone()->SetFiltered(false);
  dm->Body1Clone()->SetIndexFieldNames(u"");
  ExpectSumsOfEveryRow("order and filter taken off");

  // Saved and opened again for changes: the clone is rebuilt.
  form->FSaveOnly = true;
  ASSERT_TRUE(form->btnOK->UserClick());
  ASSERT_FALSE(form->FSaveError);
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  ExpectSumsOfEveryRow("reopened");
  AddLine(u"ITEM-A", 0.3);
  ExpectSumsOfEveryRow("added after reopening");
}

TEST_F(DoubleSpeedMendsTest, ARowHookIsHeardForEveryRowWhenTheSumIsAskedAgain) {
  NewDocument();
  for (double quantity : {1.0, 2.0, 4.0}) {
    AddLine(u"ITEM-A", quantity);
    dm->SumBodyValues(u"TB005", -1, u"");
  }
  dm->rowVerdict = rsReturn;
  dm->rowValue = 10;
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 30);
  dm->rowVerdict = rsNo;
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 0);
  // Lines added meanwhile are read with the hook as it answers now.
  dm->rowVerdict = rsYes;
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 7);
  AddLine(u"ITEM-A", 8);
  EXPECT_DOUBLE_EQ(dm->SumBodyValues(u"TB005", -1, u""), 15);
}

TEST_F(DoubleSpeedMendsTest, TheNextLineNumberEqualsAScanAfterEveryKindOfChange) {
  NewDocument();
  ExpectNextLineNumberOfEveryRow("empty", u"0001");
  for (int i = 0; i < 3; ++i) AddLine(u"ITEM-A", 1);
  ExpectNextLineNumberOfEveryRow("three lines", u"0004");
  EditLine(u"0002", u"TB003", Variant(u"0009"));
  ExpectNextLineNumberOfEveryRow("a number raised", u"0010");
  EditLine(u"0009", u"TB003", Variant(u"0005"));
  ExpectNextLineNumberOfEveryRow("the largest lowered", u"0006");
  EditLine(u"0005", u"TB003", Variant(u"00A5"));
  ExpectNextLineNumberOfEveryRow("the largest no number", u"0004");
  AddLine(u"ITEM-A", 1);
  ExpectNextLineNumberOfEveryRow("added after the edits", u"0005");
  ASSERT_TRUE(Body()->Locate(u"TB003", Variant(u"0004")));
  Body()->Delete();
  ExpectNextLineNumberOfEveryRow("the largest deleted", u"0004");
  Body()->Append();
  EXPECT_EQ(Text(Body(), u"TB003"), "0004");
  Body()->Cancel();
  ExpectNextLineNumberOfEveryRow("a new line cancelled", u"0004");
  AddLine(u"ITEM-A", 1);
  ExpectNextLineNumberOfEveryRow("added after the cancel", u"0005");
  // A row the clone loses behind the module's back is no longer counted.
  dm->Body1Clone()->Last();
  dm->Body1Clone()->Delete();
  ExpectNextLineNumberOfEveryRow("a clone row dropped", u"0004");
  ASSERT_TRUE(dm->CopyBodyToClone());

  form->FSaveOnly = true;
  ASSERT_TRUE(form->btnOK->UserClick());
  ASSERT_FALSE(form->FSaveError);
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(dm->CopyBodyToClone());
  ExpectNextLineNumberOfEveryRow("reopened", u"0005");
  AddLine(u"ITEM-A", 1);
  EXPECT_EQ(Text(Body(), u"TB003"), "0005");
  ExpectNextLineNumberOfEveryRow("added after reopening", u"0006");
}

}  // namespace
