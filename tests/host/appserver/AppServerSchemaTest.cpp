// A server database as the server opens it: a new file gets the server's own
// tables and queries and, once, the installation's seed file.
#include "host/appserver/AppServerSchema.h"

#include <gtest/gtest.h>

#include "tests/platform/core/TestEnv.h"

using plat::U8;
using plat::Variant;
using plat::WideString;

namespace {

// Gives each test an empty directory and a path in it where no database exists yet. Tests that
// open the file twice do so in separate blocks, so the first connection is closed before the next
// opening.
class ServerDatabaseTest : public ::testing::Test {
 protected:
  // Answers the first column of the first row as text, so a query handed to it must give at least
  // one row.
  static std::string Scalar(host::SqlDatabase& db, const WideString& sql, const std::vector<Variant>& params = {}) {
    return U8(plat::VarToStr(db.Query(sql, params).rows.at(0).at(0)));
  }

  // Must stay declared before path_, whose initializer uses it.
  coretest::TempDir dir_;
  WideString path_ = dir_.Wide("server.db");
};

TEST_F(ServerDatabaseTest, ANewDatabaseWithoutASeedHoldsTheServersTablesAndQueriesOnly) {
  auto db = host::OpenServerDatabase(path_);
  ASSERT_TRUE(db->Created());
  for (const char16_t* table :
       {u"SRV_COMPANY", u"SRV_USER", u"SRV_PROGRAM", u"SRV_MESSAGE", u"SRV_USER_OPTION_ROW", u"QXRMB", u"ADMTB"}) {
    SCOPED_TRACE(U8(table));
    EXPECT_TRUE(db->TableExists(table));
    EXPECT_EQ(Scalar(*db, u"SELECT COUNT(*) FROM " + WideString(table)), "0");
  }
  // The documents' tables belong to a seed, so without one they must be missing.
  EXPECT_FALSE(db->TableExists(u"TSTTA"));
  // The server answers a program's information from its own table, whatever
  // programs the installation brings.
  db->Execute(u"INSERT INTO SRV_PROGRAM VALUES ('ABC01', '甲', '甲', 'Alpha', '9')");
  const WideString info = plat::VarToStr(
      db->Query(u"SELECT SQL_TEXT FROM SRV_CHECK WHERE MAIN_KIND = 'ADMMB' AND SUB_KIND = '06'").rows.at(0).at(0));
  // Runs the query text stored in SRV_CHECK as the server would hold it. The parameter abc01 must
  // find the program stored as ABC01, so the lookup ignores case.
  const auto row = db->QueryReadOnly(info, {Variant(u"abc01")}).rows.at(0);
  EXPECT_EQ(U8(plat::VarToStr(row.at(0))), "甲");
  EXPECT_EQ(U8(plat::VarToStr(row.at(10))), "Alpha");
  EXPECT_EQ(Scalar(*db, u"SELECT COUNT(*) FROM SRV_CHECK WHERE MAIN_KIND = 'QXRME' AND SUB_KIND = '01'"), "1");
  // Joining the two columns lets one comparison fix both.
  EXPECT_EQ(Scalar(*db, u"SELECT CHECK_KIND || SHAPE FROM SRV_CHECK WHERE MAIN_KIND = 'ADMTB' AND SUB_KIND = '01'"),
            "CROW");
  // The layout table: its columns in order, keyed by owner, program, language
  // and sequence.
  std::string columns, keys;
  // Each name is followed by a blank, hence the blank at the end of the expected texts. The keys
  // are gathered in the order of the columns.
  for (const host::ColumnInfo& c : db->Columns(u"ADMTB")) {
    columns += U8(c.name) + " ";
    if (c.primaryKey) keys += U8(c.name) + " ";
  }
  EXPECT_EQ(columns,
            "COMPANY CREATOR USR_GROUP CREATE_DATE FLAG CREATE_TIME MODIFIER MODI_DATE MODI_TIME TB001 TB002 TB003 "
            "TB004 TB006 TB007 TB009 TB010 TB011 TB013 ");
  EXPECT_EQ(keys, "TB001 TB002 TB004 TB009 ");
}

// The client's company table is the server's: what a login checks is what
// the client reads.
TEST_F(ServerDatabaseTest, TheClientsCompanyTableShowsTheServersCompanies) {
  {
    // A database made before the companies had a flow flag.
    host::SqlDatabase old(path_);
    old.ExecuteScript(
        u"CREATE TABLE SRV_COMPANY (COMPANY_ID NVARCHAR(20) NOT NULL PRIMARY KEY, "
        u"COMPANY_NAME NVARCHAR(60) NOT NULL DEFAULT '', DB_NAME NVARCHAR(30) NOT NULL DEFAULT '');"
        u"INSERT INTO SRV_COMPANY VALUES ('C1', '一', 'DB1')");
  }
  // This opening must add the missing column to the old table, or the insert below, which names
  // FLOW_STARTED, would fail.
  auto db = host::OpenServerDatabase(path_);
  db->Execute(
      u"INSERT INTO SRV_COMPANY (COMPANY_ID, COMPANY_NAME, DB_NAME, FLOW_STARTED) VALUES ('C2', '二', '', 'Y')");
  // The inner ORDER BY fixes the order in which the rows are joined. C1, from before the flag,
  // reads N; C2 has an empty database name, which leaves nothing between two bars: C2|二||Y.
  EXPECT_EQ(Scalar(*db,
                   u"SELECT group_concat(MB001 || '|' || MB002 || '|' || MB003 || '|' || MB020, ',') FROM "
                   u"(SELECT * FROM QXRMB ORDER BY MB001)"),
            "C1|一|DB1|N,C2|二||Y");
  // A change in the server's table shows at once in the client's, and the client's table itself
  // refuses writing, so the two cannot drift apart.
  db->Execute(u"UPDATE SRV_COMPANY SET COMPANY_NAME = '壹' WHERE COMPANY_ID = 'C1'");
  EXPECT_EQ(Scalar(*db, u"SELECT MB002 FROM QXRMB WHERE MB001 = 'C1'"), "壹");
  EXPECT_THROW(db->Execute(u"UPDATE QXRMB SET MB002 = 'x'"), plat::DatabaseError);
}

// A file from before the layout table's settings columns gains them and
// the settings check, keeping its rows; a check the installation changed
// afterwards is kept on the next opening.
TEST_F(ServerDatabaseTest, AnOlderFileGainsTheLayoutChecksButKeepsAChangedOne) {
  {
    host::SqlDatabase old(path_);
    // This layout table lacks TB007 and TB013, among others, and its key leaves out TB009. The one
    // row is there to show that the upgrade loses nothing.
    old.ExecuteScript(
        u"CREATE TABLE SRV_COMPANY (COMPANY_ID NVARCHAR(20) NOT NULL PRIMARY KEY);"
        u"CREATE TABLE ADMTB (FLAG INTEGER, TB001 NVARCHAR(20) NOT NULL, TB002 NVARCHAR(20) NOT NULL, TB003 NTEXT, "
        u"TB004 NVARCHAR(10) NOT NULL, TB006 NTEXT, TB009 NVARCHAR(12), TB011 NVARCHAR(1) DEFAULT 'N', "
        u"PRIMARY KEY (TB001, TB002, TB004));"
        u"INSERT INTO ADMTB (FLAG, TB001, TB002, TB003, TB004, TB006) VALUES (3, 'U1', 'P1', '<x/>', 'CHT', 'g')");
  }
  {
    auto db = host::OpenServerDatabase(path_);
    EXPECT_EQ(Scalar(*db, u"SELECT count(*) FROM SRV_CHECK WHERE MAIN_KIND = 'ADMTB' AND SUB_KIND = '01'"), "1");
    const WideString settings = plat::VarToStr(
        db->Query(u"SELECT SQL_TEXT FROM SRV_CHECK WHERE MAIN_KIND = 'ADMTB' AND SUB_KIND = '02'").rows.at(0).at(0));
    // Fails unless the opening has added both columns. The values also give the settings query
    // something to find in them.
    db->Execute(u"UPDATE ADMTB SET TB007 = 'e', TB013 = 'p'");
    const auto row = db->QueryReadOnly(settings, {Variant(u"U1"), Variant(u"P1"), Variant(u"CHT")}).rows.at(0);
    std::string read;
    // The picked columns are FLAG, TB003, TB006, TB007 and TB013: three values from before the
    // upgrade, then the two just written.
    for (int i : {0, 4, 5, 6, 7}) read += U8(plat::VarToStr(row.at(i))) + "|";
    EXPECT_EQ(read, "3|<x/>|g|e|p|");
    EXPECT_EQ(Scalar(*db, u"SELECT count(*) FROM SRV_CHECK WHERE MAIN_KIND = 'ADMMF' AND SUB_KIND = '02'"), "1");
    // Stands for a change by the installation. The next opening finds the checks present and must
    // not put its own text back over them.
    db->Execute(u"UPDATE SRV_CHECK SET SQL_TEXT = 'SELECT 1' WHERE MAIN_KIND = 'ADMTB'");
  }
  auto db = host::OpenServerDatabase(path_);
  EXPECT_EQ(Scalar(*db, u"SELECT SQL_TEXT FROM SRV_CHECK WHERE MAIN_KIND = 'ADMTB'"), "SELECT 1");
}

TEST_F(ServerDatabaseTest, TheSeedRunsOnceWhenTheFileIsNew) {
  // The semicolon inside the quoted company name must not end the statement, and the comment line
  // must be passed over. CREATE TABLE T1 has no IF NOT EXISTS, so a second run of the seed would
  // fail on it.
  dir_.WriteFile("seed.sql",
                 "-- one company\nINSERT INTO SRV_COMPANY (COMPANY_ID, COMPANY_NAME) VALUES ('C1', '公司;一');\n"
                 "CREATE TABLE T1 (A TEXT);\nINSERT INTO T1 VALUES ('x');\n");
  const WideString seed = dir_.Wide("seed.sql");
  {
    auto db = host::OpenServerDatabase(path_, {seed});
    EXPECT_EQ(Scalar(*db, u"SELECT COMPANY_NAME FROM SRV_COMPANY"), "公司;一");
    EXPECT_EQ(Scalar(*db, u"SELECT COUNT(*) FROM T1"), "1");
    // Emptied so that a seed run again would be noticed: C1 would be back and the count below
    // would be 1, not 0.
    db->Execute(u"DELETE FROM SRV_COMPANY");
  }
  // An existing file is the installation as it is now: the seed stays out.
  auto db = host::OpenServerDatabase(path_, {seed});
  EXPECT_FALSE(db->Created());
  EXPECT_EQ(Scalar(*db, u"SELECT COUNT(*) FROM SRV_COMPANY"), "0");
  EXPECT_EQ(Scalar(*db, u"SELECT COUNT(*) FROM T1"), "1");
}

TEST_F(ServerDatabaseTest, ASeedThatFailsLeavesNoDatabaseBehind) {
  struct Case {
    const char* name;
    const char* seed;  // nullptr: no such file
  };
  // The second seed starts with a statement that succeeds, so the failure comes when the file
  // already has its tables and a company row.
  const Case cases[] = {
      {"no such file", nullptr},
      {"a statement fails halfway",
       "INSERT INTO SRV_COMPANY (COMPANY_ID) VALUES ('C1');\nINSERT INTO NOSUCH VALUES (1);\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.seed) dir_.WriteFile("bad.sql", c.seed);
    const WideString seed = c.seed ? dir_.Wide("bad.sql") : dir_.Wide("missing.sql");
    EXPECT_THROW(host::OpenServerDatabase(path_, {seed}), plat::Exception);
    // A file left behind would count as an existing installation at the next opening and never be
    // seeded. The cases share one path, so each also relies on the one before having left nothing.
    EXPECT_FALSE(dir_.Exists("server.db"));
  }
  // So the next start seeds it after all.
  dir_.WriteFile("good.sql", "INSERT INTO SRV_COMPANY (COMPANY_ID) VALUES ('C1');");
  auto db = host::OpenServerDatabase(path_, {dir_.Wide("good.sql")});
  EXPECT_EQ(Scalar(*db, u"SELECT COMPANY_ID FROM SRV_COMPANY"), "C1");
}

// Runs the real demonstration files in the order listed and samples what other tests and a first
// login build on: companies, the user's flags, captions, messages and documents.
TEST_F(ServerDatabaseTest, TheDemonstrationSeedBringsItsCompanyUserProgramsAndDocuments) {
  auto db = host::OpenServerDatabase(path_, coretest::SplitList(ERP_DEMO_SEED_FILES));
  struct Case {
    const char16_t* sql;
    const char* value;
  };
  // Company TEST has no database name, so its pair ends at the equals sign. The joined lists have
  // no ORDER BY and so follow the order in which the rows are read.
  const Case cases[] = {
      {u"SELECT DB_NAME FROM SRV_COMPANY WHERE COMPANY_ID = 'DEMO'", "DEMODB"},
      {u"SELECT SUPER_USER || ACTIVE FROM SRV_USER WHERE USER_ID = 'DEMO'", "YY"},
      {u"SELECT COUNT(*) FROM SRV_USER_COMPANY WHERE USER_ID = 'DEMO'", "3"},
      {u"SELECT group_concat(MB001 || '=' || MB003, ',') FROM QXRMB", "DEMO=DEMODB,DEMO2=DEMO2DB,TEST="},
      {u"SELECT CAPTION_CHT FROM SRV_PROGRAM WHERE PROGRAM_ID = 'TSTM01'", "訂單維護示範作業"},
      {u"SELECT VALUE FROM SRV_PROGRAM_SETTING WHERE PROGRAM_ID = 'TSTM01' AND NAME = 'M11_TABLE'", "TSTTA"},
      {u"SELECT VALUE FROM SRV_PARAMETER WHERE NAME = 'QXR002'", "示範公司"},
      {u"SELECT TEXT FROM SRV_MESSAGE WHERE KIND = 'E' AND CODE = '900001'", "查詢條件無法執行：%s"},
      {u"SELECT TEXT FROM SRV_MESSAGE WHERE KIND = 'E' AND CODE = '000003'", "%s 不可空白！"},
      {u"SELECT group_concat(TA002 || '=' || TA006, ',') FROM TSTTA", "20240100001=1250,20240100002=80"},
      {u"SELECT COUNT(*) FROM TSTTB", "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scalar(*db, c.sql), c.value) << U8(c.sql);
}

}  // namespace
