// Values bound to the server's statements: SQLite reads the texts where the
// database keeps them, so each run must see its own values, whatever ran
// before it with the same statement or another one, and whether a run
// before it failed.
#include <gtest/gtest.h>

#include "host/appserver/AppServerDb.h"
#include "tests/platform/core/TestEnv.h"

using plat::U8;
using plat::Variant;
using plat::WideString;

namespace {

class SqlDatabaseBindTest : public ::testing::Test {
 protected:
  SqlDatabaseBindTest() { db_.ExecuteScript(u"CREATE TABLE T (A, B, C)"); }

  // The table's rows, each as "A|B|C" with a value's kind before it.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const auto& row : db_.Query(u"SELECT typeof(A) || ':' || A, typeof(B) || ':' || B, typeof(C) || ':' || "
                                     u"ifnull(C, 'null') FROM T ORDER BY rowid")
                               .rows)
      out.push_back(U8(plat::VarToStr(row[0])) + "|" + U8(plat::VarToStr(row[1])) + "|" + U8(plat::VarToStr(row[2])));
    return out;
  }

  coretest::TempDir dir_;
  host::SqlDatabase db_{dir_.Wide("bind.db")};
};

TEST_F(SqlDatabaseBindTest, EachRunReadsItsOwnValues) {
  const WideString long1 = u"a text longer than any buffer a variant keeps in itself";
  const WideString long2 = u"another text, just as long, that must not be read as the first";
  struct Case {
    const char* what;
    std::vector<Variant> values;
    std::string stored;
  };
  const std::vector<Case> cases{
      {"short texts", {Variant(u"A1"), Variant(u"B1"), Variant(u"")}, "text:A1|text:B1|text:"},
      {"long texts",
       {Variant(long1), Variant(long2), Variant(u"x")},
       "text:" + U8(long1) + "|text:" + U8(long2) + "|text:x"},
      {"another script", {Variant(u"品號"), Variant(u"備註😀"), Variant::Null()}, "text:品號|text:備註😀|null:null"},
      {"numbers and a date",
       {Variant(7), Variant(2.5), Variant(plat::EncodeDate(2025, 1, 2))},
       "integer:7|real:2.5|text:2025-01-02 00:00:00"},
      {"texts after numbers",
       {Variant(u"C1"), Variant(long1), Variant(true)},
       "text:C1|text:" + U8(long1) + "|integer:1"},
      {"shorter texts where longer ones lay",
       {Variant(u"s"), Variant(u"t"), Variant(long2)},
       "text:s|text:t|text:" + U8(long2)},
      {"a lone surrogate and a pair",
       {Variant(WideString(1, char16_t(0xD800)) + u"x"), Variant(WideString(1, char16_t(0xDC00))), Variant(u"😀")},
       "text:" + U8(WideString(1, char16_t(0xD800)) + u"x") + "|text:" + U8(WideString(1, char16_t(0xDC00))) +
           "|text:😀"},
      {"the texts once more", {Variant(long1), Variant(u""), Variant(u"品")}, "text:" + U8(long1) + "|text:|text:品"},
  };
  // One prepared statement, run with its values as a list and where they
  // lie, and the cached one by text, run by turns with another statement
  // between them.
  host::SqlDatabase::Statement insert(db_, u"INSERT INTO T (A, B, C) VALUES (?, ?, ?)");
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    std::vector<const Variant*> where;
    for (const Variant& v : cases[i].values) where.push_back(&v);
    if (i % 3 == 1)
      EXPECT_EQ(insert.Execute(cases[i].values), 1);
    else if (i % 3 == 2)
      EXPECT_EQ(insert.Execute(where), 1);
    else
      EXPECT_EQ(db_.Execute(u"INSERT INTO T (A, B, C) VALUES (?, ?, ?)", cases[i].values), 1);
    EXPECT_EQ(db_.Query(u"SELECT ? || ?", {Variant(u"other "), Variant(long2)}).rows.at(0).at(0),
              Variant(u"other " + long2));
    expected.push_back(cases[i].stored);
  }
  EXPECT_EQ(Rows(), expected);

  // A run whose values cannot be bound stores nothing and leaves the next
  // run its own values.
  EXPECT_THROW(insert.Execute({Variant(u"bad"), Variant(plat::VarArrayOf({1})), Variant(1)}), host::SqlDbError);
  EXPECT_THROW(insert.Execute({Variant(u"too few")}), host::SqlDbError);
  EXPECT_EQ(insert.Execute({Variant(long2), Variant(u"after"), Variant(3)}), 1);
  expected.push_back("text:" + U8(long2) + "|text:after|integer:3");
  EXPECT_EQ(Rows(), expected);
}

}  // namespace

// A text that holds a zero unit is stored whole, not cut at the zero, and
// the texts around it still read as terminated ones.
TEST_F(SqlDatabaseBindTest, ATextWithAZeroUnitIsStoredWhole) {
  const WideString zero(u"A\0B", 3);
  db_.Execute(u"INSERT INTO T (A, B, C) VALUES (?, ?, ?)", {Variant(zero), Variant(u"B1"), Variant(u"")});
  // The same parameters again, the zero gone: nothing of the text before is
  // read with the new one.
  db_.Execute(u"INSERT INTO T (A, B, C) VALUES (?, ?, ?)", {Variant(u"AB"), Variant(zero), Variant(u"C")});
  const auto rows =
      db_.Query(u"SELECT length(CAST(A AS BLOB)), A, length(CAST(B AS BLOB)), length(C) FROM T ORDER BY rowid").rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].ToInt64(), 3);
  EXPECT_EQ(plat::VarToStr(rows[0][1]), zero);
  EXPECT_EQ(rows[0][2].ToInt64(), 2);
  EXPECT_EQ(rows[0][3].ToInt64(), 0);
  EXPECT_EQ(rows[1][0].ToInt64(), 2);
  EXPECT_EQ(plat::VarToStr(rows[1][1]), u"AB");
  EXPECT_EQ(rows[1][2].ToInt64(), 3);
  EXPECT_EQ(rows[1][3].ToInt64(), 1);
}
