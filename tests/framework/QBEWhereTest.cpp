// The texts of a query: condition lines, key rows, presets, the body
// subquery and the order text, character for character.
#include <gtest/gtest.h>

#include "framework/qbe/QBEWhere.h"

namespace {

using plat::U8;

// Runs value pattern and condition line together, as one result: the operator's percent signs end
// up around the value, and quotes inside it are doubled, so AB'C under %like% becomes N'%AB''C%'.
TEST(QBEWhereTest, ConditionLinesQuoteTextsAndKeepNumbersPlain) {
  struct Case {
    const char16_t* table;
    const char16_t* field;
    bool numeric;
    const char16_t* op;
    const char16_t* value;
    const char16_t* expected;
  };
  // Only %like wraps the field in RTRIM: its pattern is tied to the end of the value, where
  // trailing blanks would prevent a match. An empty or blank table name leaves out the prefix and
  // its dot.
  const std::vector<Case> cases = {
      {u"COPTC", u"TC004", false, u"%like%", u"AB'C", u"(COPTC.TC004 like N'%AB''C%')"},
      {u"COPTC", u"TC004", false, u"%like", u"AB", u"(RTRIM(COPTC.TC004) like N'%AB')"},
      {u"COPTC", u"TC004", false, u"like%", u"AB", u"(COPTC.TC004 like N'AB%')"},
      {u"COPTC", u"TC004", false, u"%LIKE%", u"x", u"(COPTC.TC004 like N'%x%')"},
      {u"COPTC", u"TC010", true, u">=", u"5", u"(COPTC.TC010 >= 5)"},
      {u"COPTC", u"TC010", true, u"<>", u"-1.25", u"(COPTC.TC010 <> -1.25)"},
      {u"", u"TC004", false, u"=", u"x", u"(TC004 = N'x')"},
      {u"  ", u"TC004", false, u"%like", u"x", u"(RTRIM(TC004) like N'%x')"},
      // A number field never takes typed text unquoted.
      {u"COPTC", u"TC010", true, u"=", u"1 or 1=1", u"(COPTC.TC010 = N'1 or 1=1')"},
      {u"COPTC", u"TC004", false, u"=", u"x'); drop table COPTC; --", u"(COPTC.TC004 = N'x''); drop table COPTC; --')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.field) + " " + U8(c.op) + " " + U8(c.value));
    EXPECT_EQ(QBEConditionLine(c.table, c.field, c.numeric, c.op, QBEValuePattern(c.op, c.value)), c.expected);
  }
  // The first argument marks the first memo line, which takes no joining word. Later lines get two
  // blanks, the word and one blank in front.
  EXPECT_EQ(QBEMemoLine(true, u"OR", u"(A = N'1')"), u"(A = N'1')");
  EXPECT_EQ(QBEMemoLine(false, u"OR", u"(A = N'1')"), u"  OR (A = N'1')");
}

TEST(QBEWhereTest, OperatorsAreMatchedWithoutCaseAndWrittenAsLikeForLikeChoices) {
  // The index is a position in the operator list, and -1 means the operator is unknown. Presets
  // name their operator by number too: below, 0 gives =, 1 gives >= and 6 gives %like%.
  EXPECT_EQ(QBEOperatorIndex(u"%LIKE"), 8);
  EXPECT_EQ(QBEOperatorIndex(u"<>"), 5);
  EXPECT_EQ(QBEOperatorIndex(u"between"), -1);
  // The percent signs choose where the wildcard goes and are no part of the SQL, so Like% is
  // written as plain like.
  EXPECT_EQ(QBEWrittenOperator(u"Like%"), u"like");
  EXPECT_EQ(QBEWrittenOperator(u"<="), u"<=");
}

// Rows pair with the comma-separated keys by position. A row with an empty value adds no text but
// still uses up its key, so in "second only" the value 9 lands on TC002 and no stray "and" is
// left.
TEST(QBEWhereTest, KeyRowsUseRtrimAndJoinWithAnd) {
  struct Case {
    const char16_t* name;
    const char16_t* table;
    const char16_t* keys;
    std::vector<TQBEKeyRow> rows;
    const char16_t* expected;
  };
  // A numeric row writes its number straight after the operator, as in >=5, while a condition line
  // puts a blank there. Text that is no decimal number, such as 5;x, and any like operator fall
  // back to a quoted text.
  const std::vector<Case> cases = {
      {u"worked example",
       u"COPTC",
       u"TC001,TC002",
       {{u"=", u"2201", false}, {u"like%", u"12", false}},
       u"RTRIM(COPTC.TC001) = N'2201' and RTRIM(COPTC.TC002) like N'12%'"},
      {u"no values", u"COPTC", u"TC001,TC002", {{u"=", u"", false}, {u"=", u"", false}}, u""},
      {u"second only",
       u"COPTC",
       u"TC001,TC002",
       {{u"=", u"", false}, {u"%like", u"9", false}},
       u"RTRIM(COPTC.TC002) like N'%9'"},
      {u"quote doubled", u"COPTC", u"TC001", {{u"=", u"O'Neil", false}}, u"RTRIM(COPTC.TC001) = N'O''Neil'"},
      {u"sort words dropped",
       u"COPTC",
       u"tc001 desc, TC002 ASC",
       {{u"=", u"A", false}, {u"=", u"B", false}},
       u"RTRIM(COPTC.TC001) = N'A' and RTRIM(COPTC.TC002) = N'B'"},
      {u"numeric row", u"COPTC", u"TC010", {{u">=", u"5", true}}, u"RTRIM(COPTC.TC010) >=5"},
      {u"numeric row with text", u"COPTC", u"TC010", {{u"=", u"5;x", true}}, u"RTRIM(COPTC.TC010) = N'5;x'"},
      {u"like on a numeric row compares text",
       u"COPTC",
       u"TC010",
       {{u"%like%", u"5", true}},
       u"RTRIM(COPTC.TC010) like N'%5%'"},
      {u"ATTACH keeps its keys", u"ATTACH", u"Key1", {{u"=", u"v", false}}, u"RTRIM(ATTACH.Key1) = N'v'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    EXPECT_EQ(QBEKeyWhere(c.table, c.keys, c.rows), c.expected);
  }
}

TEST(QBEWhereTest, LockedPresetsBuildKeyAndNonKeyAndBodyTexts) {
  // Each preset holds field, operator number, value, whether the user may adjust it, and 0 for
  // head or 1 for body. Just locked presets with a value and a known field give text.
  const std::vector<TQBEPreset> presets = {
      {u"TC001", 0, u"2201", false, 0},  // locked key field
      {u"TC004", 6, u"x'y", false, 0},   // locked non-key text
      {u"TC010", 1, u"5", false, 0},     // locked numeric
      {u"TC005", 0, u"free", true, 0},   // adjustable: no text
      {u"TC006", 0, u"", false, 0},      // empty value: no text
      {u"NOPE", 0, u"v", false, 0},      // not a field
      {u"TD004", 0, u"A1", false, 1},    // body
  };
  // Stands in for the field lookup: a default result means the field does not exist, and the
  // second member marks TC010 as numeric.
  auto fieldOf = [](WideView name) {
    if (name == u"NOPE") return TQBEPresetField{};
    return TQBEPresetField{true, name == u"TC010"};
  };
  const TQBEPresetTexts head = QBEPresetTexts(presets, 0, u"COPTC", u"COPTD", u"TC001,TC002", fieldOf);
  EXPECT_EQ(head.WithKey, u"(RTRIM(COPTC.TC001) = N'2201') and (COPTC.TC004 like N'%x''y%') and (COPTC.TC010 >=5)");
  // TC001 is in the key list, so it is missing here and present in WithKey, where it also gets the
  // RTRIM that the non-key fields lack.
  EXPECT_EQ(head.WithoutKey, u"(COPTC.TC004 like N'%x''y%') and (COPTC.TC010 >=5)");
  EXPECT_EQ(head.WithBody, u"");
  EXPECT_EQ(head.LikeOnNumericField, u"");
  // The same list goes through a second pass for the body; TD004 alone carries the 1, and its text
  // uses the body table.
  const TQBEPresetTexts body = QBEPresetTexts(presets, 1, u"COPTC", u"COPTD", u"TC001,TC002", fieldOf);
  EXPECT_EQ(body.WithBody, u"(COPTD.TD004 = N'A1')");
  EXPECT_EQ(body.WithKey, u"");
}

// Operator 7 is a like and TC010 is numeric, so the pass ends there and reports the field name.
// TC004 came earlier and keeps its text; TC005 comes later and gets none, though it would be
// valid. An empty LikeOnNumericField means no preset was refused.
TEST(QBEWhereTest, ALikePresetOnANumberStopsThePass) {
  const std::vector<TQBEPreset> presets = {
      {u"TC004", 0, u"a", false, 0},
      {u"TC010", 7, u"5", false, 0},
      {u"TC005", 0, u"b", false, 0},
  };
  const TQBEPresetTexts t = QBEPresetTexts(presets, 0, u"COPTC", u"", u"TC001", [](WideView name) {
    return TQBEPresetField{true, name == u"TC010"};
  });
  EXPECT_EQ(t.LikeOnNumericField, u"TC010");
  EXPECT_EQ(t.WithKey, u"(COPTC.TC004 = N'a')") << "presets after the refused one are not built";
  EXPECT_EQ(t.WithoutKey, u"(COPTC.TC004 = N'a')");
}

// Head and body keys pair by position, TC001 with TD001 and TC002 with TD002, which ties the count
// to the current head row. With no head condition the leading bracket and its "and" vanish; with
// no database name the "DEMO.." prefix does. The blanks count too, as the whole text is compared.
TEST(QBEWhereTest, BodySubqueryCountsMatchingBodyRows) {
  struct Case {
    const char16_t* name;
    const char16_t* where;
    const char16_t* body;
    const char16_t* db;
    const char16_t* expected;
  };
  const std::vector<Case> cases = {
      {u"worked example", u"RTRIM(COPTC.TC001) = N'2201'", u"(COPTD.TD004 = N'A1')", u"DEMO",
       u" ( RTRIM(COPTC.TC001) = N'2201') and  ( select count(*) FROM DEMO..COPTD COPTD where  "
       u"(COPTC.TC001=COPTD.TD001) and  (COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A1') ) ) > 0 "},
      {u"no head condition", u"", u"(COPTD.TD004 = N'A1')", u"DEMO",
       u" ( select count(*) FROM DEMO..COPTD COPTD where  (COPTC.TC001=COPTD.TD001) and  "
       u"(COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A1') ) ) > 0 "},
      {u"system table: no database", u"", u"(COPTD.TD004 = N'A1')", u"",
       u" ( select count(*) FROM COPTD COPTD where  (COPTC.TC001=COPTD.TD001) and  "
       u"(COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A1') ) ) > 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    EXPECT_EQ(QBEBodySubquery(c.where, c.body, u"COPTC", u"TC001,TC002", u"COPTD", u"TD001,TD002", c.db), c.expected);
  }
}

TEST(QBEWhereTest, AndParenWrapsBothSidesOrTakesTheSecondAlone) {
  // The second text is trimmed before use. If it is blank the first comes back without brackets,
  // so no empty pair reaches the SQL.
  EXPECT_EQ(QBEAndParen(u"A", u" B "), u"(A) and (B)");
  EXPECT_EQ(QBEAndParen(u"", u" B "), u"B");
  EXPECT_EQ(QBEAndParen(u"A", u"  "), u"A");
}

TEST(QBEWhereTest, OrderTextTakesFirstWordsAscendingWhenChecked) {
  // The field name ends at the first blank, the caption after it is dropped, and an unchecked item
  // sorts descending. List order is kept, so TC003 sorts before TC001.
  EXPECT_EQ(QBEOrderText({{u"TC003 單據日期", false}, {u"TC001 單別", true}}), u"TC003 desc,TC001 asc");
  EXPECT_EQ(QBEOrderText({}), u"");
}

TEST(QBEWhereTest, NumericEditorsAdmitDecimalNumbersOnly) {
  struct Case {
    const char16_t* text;
    bool number;
  };
  for (const Case& c : std::vector<Case>{{u"5", true},
                                         {u"-1.5", true},
                                         {u".5", true},
                                         {u"1.2.3", false},
                                         {u"-", false},
                                         {u"", false},
                                         {u"1e5", false},
                                         {u"5-", false},
                                         {u" 5", false}}) {
    SCOPED_TRACE(U8(c.text));
    EXPECT_EQ(QBEIsDecimalNumber(c.text), c.number);
  }
  // The key check judges a typed character against the text already there: a point is fine after
  // "1" but not after "1.". Character 8 is backspace and must pass, or the user could not correct
  // the entry.
  EXPECT_TRUE(QBENumericKeyAllowed(u"1", u'.'));
  EXPECT_FALSE(QBENumericKeyAllowed(u"1.", u'.'));
  EXPECT_FALSE(QBENumericKeyAllowed(u"1", u'a'));
  EXPECT_TRUE(QBENumericKeyAllowed(u"1", 8));
  // Pasting filters character by character and does not refuse the whole text: the minus, the
  // digits and the first point stay, the second point and the x drop out, leaving -12.345.
  EXPECT_EQ(QBENumericPaste(u"", u"-12.3.4x5"), u"-12.345");
}

}  // namespace
