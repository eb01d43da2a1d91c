// The server answers a read-only check, a sales operation, a free query or a
// message text asked again from memory only while the files hold what they held: every
// commit, of this connection or another, an open transaction's own changes
// and a file in WAL mode must each bring the answer of the moment.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "tests/host/appserver/SeededDatabases.h"
#include "tests/platform/core/TestEnv.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class KeptAnswersTest : public ::testing::Test {
 protected:
  coretest::TempDir dir_;
  WideString path_ = dir_.Wide("kept.db");
  std::shared_ptr<host::SqlDatabase> db_ =
      seededdb::OpenSeededCopy(dir_.Native("kept.db"), coretest::SplitList(ERP_SALES_SEED_FILES));
  host::ShellDataSqlite data_{db_};
  // Another connection to the same file, as another client's server has.
  std::shared_ptr<host::SqlDatabase> other_ = host::OpenServerConnection(path_);

  void SetUp() override {
    db_->Execute(
        u"INSERT OR REPLACE INTO SRV_CHECK VALUES ('KEPT', '01', 'C', 'SELECT MB047 FROM INVMB WHERE MB001 = ?1', "
        u"'VALUE'), ('KEPT', '02', 'C', 'SELECT ?1 || ''/'' || CAST(MB047 AS INTEGER) FROM INVMB WHERE MB001 = "
        u"''A001''', 'VALUE'), "
        u"('KEPT', '03', 'C', 'SELECT random()', 'VALUE'), ('KEPT', '04', 'C', 'SELECT typeof(?1)', 'VALUE')");
    db_->Execute(u"INSERT OR REPLACE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES ('E', 'KEPT', 'none')");
  }

  Variant Check(const char16_t* subKind, const Variant& input) {
    Variant out(u"no row");
    data_.CheckValue(u"KEPT", subKind, u"", input, out);
    return out;
  }
  // A free query of the item's price, its value bound.
  Variant Free(const char16_t* query, const Variant& value) {
    Variant values = VarArrayOf({query, u"", VarArrayOf({value})});
    return data_.Counter(u"SimpleSql", values, u"DEMO", u"");
  }
  double FreePrice() {
    return Free(u"SELECT MB047 FROM $$INVMB INVMB WHERE MB001 = :MB001", Variant(u"A001"))
        .Array()
        .Items()
        .at(0)
        .Array()
        .Items()
        .at(0)
        .ToDouble();
  }
  double Price() {
    Variant values = VarArrayOf({u"A001", u"", u"NTD", u"2", 1, 0});
    return data_.Counter(u"SalesUnitPrice", values, u"DEMO", u"").Array().Items().at(0).ToDouble();
  }
  // The item's price and the message as `db` commits them (or, inside a
  // transaction of its own, holds them).
  static void Write(host::SqlDatabase& db, int n) {
    db.Execute(u"UPDATE INVMB SET MB047 = ? WHERE MB001 = 'A001'", {Variant(100 + n)});
    db.Execute(u"UPDATE SRV_MESSAGE SET TEXT = ? WHERE KIND = 'E' AND CODE = 'KEPT'",
               {Variant(plat::W(std::to_string(n)))});
  }
  // Every question, asked twice: the second answer may come from memory.
  void ExpectAnswers(int n) {
    for (int asked = 0; asked < 2; ++asked) {
      SCOPED_TRACE(asked == 0 ? "asked first" : "asked again");
      EXPECT_EQ(Check(u"01", Variant(u"A001")).ToDouble(), 100 + n);
      EXPECT_EQ(Price(), 100 + n);
      EXPECT_EQ(FreePrice(), 100 + n);
      EXPECT_EQ(data_.MessageText(u"E", u"KEPT"), plat::W(std::to_string(n)));
    }
  }
};

TEST_F(KeptAnswersTest, EveryCommitOfAnyConnectionBringsTheAnswerOfTheMoment) {
  struct Case {
    const char* name;
    host::SqlDatabase* writer;
    bool wal;  // the file switched to WAL mode first, where commits leave the header as it is
  };
  const std::vector<Case> cases = {
      {"this connection", db_.get(), false},
      {"another connection", other_.get(), false},
      {"this connection again", db_.get(), false},
      {"another connection, the file in WAL mode", other_.get(), true},
      {"another connection, in WAL mode once more", other_.get(), true},
      {"this connection, in WAL mode", db_.get(), true},
  };
  int n = 0;
  Write(*db_, n);
  ExpectAnswers(n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wal) other_->ExecuteScript(u"PRAGMA journal_mode = WAL");
    Write(*c.writer, ++n);
    ExpectAnswers(n);
  }
}

TEST_F(KeptAnswersTest, AChangeCountsOnceItIsCommittedOrInsideTheAskersOwnTransaction) {
  Write(*db_, 1);
  ExpectAnswers(1);
  {
    // Another connection's transaction still open: its rows are not there yet.
    host::SqlDatabase::Transaction tx(*other_);
    Write(*other_, 2);
    ExpectAnswers(1);
    tx.Commit();
  }
  ExpectAnswers(2);
  {
    // The asker's own open transaction sees its own changes, and loses them
    // with the rollback.
    host::SqlDatabase::Transaction tx(*db_);
    Write(*db_, 3);
    ExpectAnswers(3);
    tx.Rollback();
  }
  ExpectAnswers(2);
}

TEST_F(KeptAnswersTest, ManyQuestionsStayRightAndAValueIsAskedAsWhatItIs) {
  // Far more questions than are kept, asked twice over, then after a change.
  Write(*db_, 0);
  for (int round = 0; round < 3; ++round) {
    if (round == 2) Write(*other_, 7);
    for (int i = 0; i < 5000; ++i)
      ASSERT_EQ(plat::VarToStr(Check(u"02", Variant(plat::W(std::to_string(i))))),
                plat::W(std::to_string(i) + (round == 2 ? "/107" : "/100")));
  }
  // The same text and number, or number and date, are different questions.
  EXPECT_EQ(Check(u"04", Variant(u"1")), Variant(u"text"));
  EXPECT_EQ(Check(u"04", Variant(1)), Variant(u"integer"));
  EXPECT_EQ(Check(u"04", Variant(1.0)), Variant(u"real"));
  EXPECT_EQ(Check(u"04", Variant()), Variant(u"null"));
  EXPECT_EQ(Check(u"04", Variant(u"1")), Variant(u"text"));
  // A free query's text and its values make the question, and one text
  // with new values, as every line sends it, answers for each value.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [value, type] :
         {std::pair{Variant(u"1"), u"text"}, std::pair{Variant(1), u"integer"}, std::pair{Variant(1.0), u"real"}})
      EXPECT_EQ(Free(u"SELECT typeof(:V)", value), VarArrayOf({VarArrayOf({Variant(type)})}));
    EXPECT_EQ(Free(u"SELECT :V || 'a'", Variant(u"1")), VarArrayOf({VarArrayOf({Variant(u"1a")})}));
    EXPECT_EQ(Free(u"SELECT :V || 'b'", Variant(u"1")), VarArrayOf({VarArrayOf({Variant(u"1b")})}));
  }
  // So are the same values in a list, asked by turns.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Check(u"04", VarArrayOf({Variant(1)})), Variant(u"integer"));
    EXPECT_EQ(Check(u"04", VarArrayOf({Variant(1.0)})), Variant(u"real"));
    EXPECT_EQ(Check(u"04", VarArrayOf({Variant(u"1")})), Variant(u"text"));
    EXPECT_EQ(Check(u"04", VarArrayOf({Variant(1), Variant(u"")})), Variant(u"integer"));
  }
}

TEST_F(KeptAnswersTest, AnAnswerOfChanceIsAskedEveryTime) {
  std::set<std::int64_t> seen;
  for (int i = 0; i < 4; ++i) seen.insert(Check(u"03", Variant()).ToInt64());
  EXPECT_GT(seen.size(), 1u);
  std::set<std::int64_t> free;
  for (int i = 0; i < 4; ++i)
    free.insert(Free(u"SELECT random() + 0 * :V", Variant(1)).Array().Items().at(0).Array().Items().at(0).ToInt64());
  EXPECT_GT(free.size(), 1u);
}

}  // namespace
