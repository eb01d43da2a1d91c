// Spreading rounding differences onto document lines: parsing the condition
// options, which lines the condition list and the flag field let take part,
// which of them is chosen by mode, carrying what would change a line's sign
// on to the next line, and what happens with nothing to spread or no line.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/kernel/LibDouble.h"
#include "platform/core/Exceptions.h"
#include "tests/framework/FormsTestSupport.h"

using datatest::Column;
using datatest::Def;
using plat::Variant;
using plat::VarType;
using plat::WideString;
using plat::data::ClientDataSet;
using plat::data::ftFloat;
using plat::data::ftWideString;

namespace {

class LibDoubleTest : public formstest::FormsTest {
 protected:
  void TearDown() override {
    root->Free();
    formstest::FormsTest::TearDown();
  }

  // Lines with a condition text A, numbers B and C, the flag and two amounts.
  struct Line {
    const char16_t* a;
    double b, c;
    const char16_t* flag;
    double amount, tax;
  };
  ClientDataSet* Lines(const std::vector<Line>& lines) {
    std::vector<std::vector<Variant>> rows;
    for (const Line& l : lines)
      rows.push_back({Variant(l.a), Variant(l.b), Variant(l.c), Variant(l.flag), Variant(l.amount), Variant(l.tax)});
    return datatest::LocalDataSet(root,
                                  {Def(u"A", ftWideString, 4), Def(u"B", ftFloat), Def(u"C", ftFloat),
                                   Def(u"FLAG", ftWideString, 1), Def(u"AMT", ftFloat), Def(u"TAX", ftFloat)},
                                  rows, u"");
  }

  static Variant Diffs(double amount, double tax = 0) {
    return plat::VarArrayOf({Variant(amount), Variant(tax), Variant(0.0), Variant(0.0)});
  }
  static Variant Fields() {
    return plat::VarArrayOf({Variant(u"AMT"), Variant(u"TAX"), Variant(u"AMT"), Variant(u"TAX")});
  }
  static int LogLines(const std::string& log) { return static_cast<int>(std::count(log.begin(), log.end(), '\n')); }

  plat::Component* root = plat::Create<plat::Component>(nullptr);
};

TEST_F(LibDoubleTest, ConditionTextsParseIntoFieldOperatorTypeAndValue) {
  struct Case {
    const char16_t* text;
    Variant expected;  // Unassigned: no option
    int logLines;
  } cases[] = {
      {u"TJ055,=,1,1", plat::VarArrayOf({Variant(u"TJ055"), Variant(0), Variant(1), Variant(u"1")}), 0},
      {u"TJ031,>,2,100", plat::VarArrayOf({Variant(u"TJ031"), Variant(2), Variant(2), Variant(100.0)}), 0},
      // The field keeps its blanks, the operator is trimmed, a text value
      // loses only its trailing blanks.
      {u" TJ031 , <> ,0, 5.5", plat::VarArrayOf({Variant(u" TJ031 "), Variant(1), Variant(0), Variant(5.5)}), 0},
      {u"TA001,<,1,  Y  ", plat::VarArrayOf({Variant(u"TA001"), Variant(3), Variant(1), Variant(u"  Y")}), 0},
      {u"TJ031,>=,2,100", Variant(), 0},
      {u"TJ031,==,2,100", Variant(), 0},
      {u"   ", Variant(), 0},
      {u"TJ031,>,X,100", Variant(), 1},
      {u"TJ031,>,2,ABC", Variant(), 1},
      {u"TJ031,>,2", Variant(), 1},
  };
  int logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text));
    Variant option = Variant(u"old");
    GetCheckOpt(c.text, option);
    EXPECT_EQ(option, c.expected);
    if (!c.expected.IsEmpty()) {
      EXPECT_EQ(plat::VarArrayLowBound(option, 1), 0);
      EXPECT_EQ(plat::VarArrayHighBound(option, 1), 3);
      EXPECT_EQ(option[1].Type(), VarType::Byte);
      EXPECT_EQ(option[3].Type(), c.expected[3].Type());
    }
    logged += c.logLines;
    EXPECT_EQ(LogLines(AlertLog("LibDouble")), logged);
  }
  EXPECT_NE(AlertLog("LibDouble").find("] GetCheckOpt ERROR 'X' is not a valid integer value"), std::string::npos);
}

TEST_F(LibDoubleTest, ConditionListChoosesWhichLinesTakeTheDifference) {
  // Largest amounts first; every list below lets a different line win.
  const std::vector<Line> lines = {
      {u"Y", 0, 0, u"N", 100, 0},
      {u"N", 5, 0, u"N", 90, 0},
      {u"Y", 0, -1, u"N", 50, 0},
      {u"Y", 1, 0, u"N", 40, 0},
  };
  struct Case {
    const char16_t* conditions;
    std::vector<std::string> amounts;
  } cases[] = {
      {u"", {"100.01", "90", "50", "40"}},
      {u"A,=,1,Y", {"100.01", "90", "50", "40"}},
      {u"A,=,1,Y;B,>,2,0+C,<,2,0", {"100", "90", "50.01", "40"}},
      {u"A,=,1,Y;B,>,2,0", {"100", "90", "50", "40.01"}},
      {u"A,<>,1,Y", {"100", "90.01", "50", "40"}},
      {u"B,>,2,0+C,<,2,0", {"100", "90.01", "50", "40"}},
      {u"AMT,<,0,100;AMT,>,0,50", {"100", "90.01", "50", "40"}},
      {u"AMT,=,0,50.000000001", {"100", "90", "50.01", "40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.conditions));
    ClientDataSet* ds = Lines(lines);
    Variant diffs = Diffs(0.01);
    EXPECT_TRUE(ModiTaxFields(ds, nullptr, diffs, Fields(), u"1", u"", c.conditions));
    EXPECT_EQ(Column(ds, u"AMT"), c.amounts);
    EXPECT_EQ(diffs, Diffs(0));
    ds->Free();
  }
}

TEST_F(LibDoubleTest, ModeOneTakesTheLargestMagnitudeOtherModesTheLargestPositiveAmount) {
  struct Case {
    const char16_t* mode;
    std::vector<std::string> amounts;
  } cases[] = {
      {u"1", {"30", "-79.99", "50"}},
      {u"2", {"30", "-80", "50.01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.mode));
    ClientDataSet* ds = Lines({{u"Y", 0, 0, u"N", 30, 0}, {u"Y", 0, 0, u"N", -80, 0}, {u"Y", 0, 0, u"N", 50, 0}});
    Variant diffs = Diffs(0.01);
    EXPECT_TRUE(ModiTaxFields(ds, nullptr, diffs, Fields(), c.mode, u"FLAG", u""));
    EXPECT_EQ(Column(ds, u"AMT"), c.amounts);
    ds->Free();
  }
}

TEST_F(LibDoubleTest, WhatWouldChangeALinesSignGoesOnToTheNextLine) {
  ClientDataSet* ds = Lines({{u"Y", 0, 0, u"N", 3, 1}, {u"Y", 0, 0, u"N", 10, 2}, {u"Y", 0, 0, u"N", 7, 3}});
  Variant diffs = Diffs(-15, 0.5);
  EXPECT_TRUE(ModiTaxFields(ds, nullptr, diffs, Fields(), u"2", u"", u""));
  EXPECT_EQ(Column(ds, u"AMT"), (std::vector<std::string>{"3", "0", "2"}));
  // Every difference still open goes onto the line the first one chose.
  EXPECT_EQ(Column(ds, u"TAX"), (std::vector<std::string>{"1", "2.5", "3"}));
  EXPECT_EQ(diffs, Diffs(0));
  EXPECT_EQ(ds->State(), plat::data::dsBrowse);
  EXPECT_EQ(ds->FieldByName(u"AMT")->AsFloat(), 2);  // left on the line changed last
}

TEST_F(LibDoubleTest, OnlyLinesFlaggedNTakeADifference) {
  ClientDataSet* ds = Lines({{u"Y", 0, 0, u"Y", 100, 0}, {u"Y", 0, 0, u"", 80, 0}, {u"Y", 0, 0, u"N", 20, 0}});
  Variant diffs = Diffs(0.05);
  EXPECT_TRUE(ModiTaxFields(ds, nullptr, diffs, Fields(), u"1", u"FLAG", u""));
  EXPECT_EQ(Column(ds, u"AMT"), (std::vector<std::string>{"100", "80", "20.05"}));
}

TEST_F(LibDoubleTest, NothingToSpreadOrNoLineChangesNothing) {
  ClientDataSet* ds = Lines({{u"Y", 0, 0, u"N", 10, 1}});
  Variant zero = Diffs(0);
  EXPECT_TRUE(ModiTaxFields(ds, nullptr, zero, Fields(), u"1", u"", u""));
  EXPECT_EQ(Column(ds, u"AMT"), (std::vector<std::string>{"10"}));
  EXPECT_EQ(ds->ChangeCount(), 0);

  // An empty body offers no line: no row may appear for the difference.
  ClientDataSet* empty = Lines({});
  Variant diffs = Diffs(0.02, -0.01);
  EXPECT_FALSE(ModiTaxFields(empty, nullptr, diffs, Fields(), u"1", u"", u""));
  EXPECT_EQ(empty->RecordCount(), 0);
  EXPECT_EQ(empty->State(), plat::data::dsBrowse);
  EXPECT_EQ(diffs, Diffs(0.02, -0.01));

  // Lines that all fail the flag or the conditions keep their amounts: the
  // difference goes back to the caller instead of onto an excluded line.
  ClientDataSet* excluded = Lines({{u"Y", 0, 0, u"Y", 100, 0}, {u"X", 0, 0, u"N", 80, 0}});
  Variant rest = Diffs(0.03);
  EXPECT_FALSE(ModiTaxFields(excluded, nullptr, rest, Fields(), u"1", u"FLAG", u"A,=,1,Y"));
  EXPECT_EQ(Column(excluded, u"AMT"), (std::vector<std::string>{"100", "80"}));
  EXPECT_EQ(rest, Diffs(0.03));
}

TEST_F(LibDoubleTest, AmountsAreWrittenPastTheirRulesAndLocks) {
  ClientDataSet* ds = Lines({{u"Y", 0, 0, u"N", 10, 1}, {u"Y", 0, 0, u"N", 5, 1}});
  plat::data::Field* amount = ds->FieldByName(u"AMT");
  int validated = 0;
  amount->OnValidate = plat::data::FieldNotifyEvent::From([&](plat::data::Field*) { ++validated; });
  amount->SetReadOnly(true);
  // A line being edited is posted first, with what was typed.
  ds->Last();
  ds->Edit();
  ds->FieldByName(u"TAX")->SetAsFloat(4);

  Variant diffs = Diffs(0.03);
  EXPECT_TRUE(ModiTaxFields(ds, nullptr, diffs, Fields(), u"1", u"", u""));
  EXPECT_EQ(Column(ds, u"AMT"), (std::vector<std::string>{"10.03", "5"}));
  EXPECT_EQ(Column(ds, u"TAX"), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(validated, 0);
  EXPECT_TRUE(amount->OnValidate.Assigned());
  EXPECT_TRUE(amount->ReadOnly());
}

TEST_F(LibDoubleTest, AConditionThatGivesNoOptionStopsTheSpreading) {
  for (const char16_t* conditions : {u"A,=,1,Y;B,>,X,0", u"A,>=,1,Y", u"A,=,1,Y;;B,>,2,0", u"B,>,2,9+"}) {
    SCOPED_TRACE(plat::U8(conditions));
    ClientDataSet* ds = Lines({{u"Y", 0, 0, u"N", 10, 1}});
    Variant diffs = Diffs(0.01);
    try {
      ModiTaxFields(ds, nullptr, diffs, Fields(), u"1", u"", conditions);
      ADD_FAILURE() << "no exception";
    } catch (const plat::Exception& e) {
      EXPECT_EQ(e.Message(), u"ModiTaxFields Error");
    }
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(Column(ds, u"AMT"), (std::vector<std::string>{"10"}));
    ds->Free();
  }
  EXPECT_EQ(LogLines(AlertLog("LibDouble")), 1);
}

}  // namespace
