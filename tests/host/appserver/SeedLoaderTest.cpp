// A new server database filled from an ordered list of seed files: the
// statements as written, the system-column placeholder, and faults that
// name their file and line and leave no database behind.
#include "host/appserver/SeedLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/appserver/AppServerSchema.h"
#include "tests/platform/core/TestEnv.h"

using coretest::ExceptionText;
using plat::U8;
using plat::WideString;

namespace {

// Checks how a new server database is filled from seed files and what is left behind when that
// fails. Each test writes small SQL files into its own temporary folder with Files, opens the
// database at path_ from them, and reads the outcome with Scalar and ColumnList or compares the
// error text. The order of the paths is the order in which the files run. Since seeding happens
// only when the database does not exist yet, several cases can share path_ only because a failed
// one removes its file.
class SeedLoaderTest : public ::testing::Test {
 protected:
  // For queries that give at least one row; with none, at() throws and the test fails there.
  static std::string Scalar(host::SqlDatabase& db, const WideString& sql) {
    return U8(plat::VarToStr(db.Query(sql).rows.at(0).at(0)));
  }
  // Ends each column with a comma and a space, the last one too, so expected texts can be joined
  // end to end.
  static std::string ColumnList(host::SqlDatabase& db, const WideString& table) {
    std::string out;
    for (const host::ColumnInfo& c : db.Columns(table)) out += U8(c.name) + " " + U8(c.declaredType) + ", ";
    return out;
  }
  // Writes the files and answers their paths, in order.
  std::vector<WideString> Files(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<WideString> paths;
    for (const auto& [name, text] : files) {
      // A name used before is overwritten, which lets one test give the same file new content.
      dir_.WriteFile(name, text);
      paths.push_back(dir_.Wide(name));
    }
    return paths;
  }

  coretest::TempDir dir_;
  WideString path_ = dir_.Wide("server.db");
};

TEST_F(SeedLoaderTest, ThePlaceholderStandsForTheSystemColumnsInsideCreateTableOnly) {
  // The placeholder counts in any letter case and in a temporary table too, while dollar signs in
  // comments, quoted texts and quoted names must pass untouched.
  auto db = host::OpenServerDatabase(
      path_,
      Files(
          {{"schema.sql",
            "-- $NOT_A_PLACEHOLDER in a comment\n"
            "CREATE TABLE T1 (\n  $SYSTEM_COLUMNS,\n  A1 NVARCHAR(4) NOT NULL, \"B$1\" TEXT DEFAULT '$X', [$Y] TEXT,\n"
            "  PRIMARY KEY (A1));\n"
            "create temp table T2 ($system_columns);\n"
            "/* $ANY\n   $THING */ INSERT INTO T1 (A1, [$Y]) VALUES ('$SYSTEM_COLUMNS', 'y');\n"
            "CREATE TABLE T3 AS SELECT '$SYSTEM_COLUMNS' AS V;\n"}}));
  // The system columns come first because the placeholder stands first in T1; they take its place
  // in the column list.
  const std::string system =
      "COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8), "
      "MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER, CREATE_TIME NVARCHAR(8), MODI_TIME NVARCHAR(8), "
      "TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8), sync_time NVARCHAR(12), "
      "sync_mark NVARCHAR(1), sync_count INTEGER, DataUser NVARCHAR(10), DataGroup NVARCHAR(10), "
      "KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40), ";
  // A1, B$1 and $Y follow as the file wrote them, so the dollar signs in names were not taken for
  // placeholders.
  EXPECT_EQ(ColumnList(*db, u"T1"), system + "A1 NVARCHAR(4), B$1 TEXT, $Y TEXT, ");
  EXPECT_EQ(ColumnList(*db, u"T2"), system);
  // Quoted texts and names keep what they hold.
  EXPECT_EQ(Scalar(*db, u"SELECT A1 || '|' || \"B$1\" || '|' || \"$Y\" || '|' || FLAG || sync_count FROM T1"),
            "$SYSTEM_COLUMNS|$X|y|00");
  EXPECT_EQ(Scalar(*db, u"SELECT V FROM T3"), "$SYSTEM_COLUMNS");
}

TEST_F(SeedLoaderTest, TheFilesRunInTheirOrderAndATriggerBodyStaysOneStatement) {
  // The first file ends without a semicolon, the trigger holds semicolons both in a text and
  // between its statements, and the last file has empty statements. Splitting at each semicolon
  // would break the trigger apart.
  const std::vector<WideString> files =
      Files({{"1-schema.sql", "CREATE TABLE T1 (A INTEGER);\nCREATE TABLE LOG (N TEXT)"},
             {"2-trigger.sql",
              "CREATE TRIGGER T1_ADDED AFTER INSERT ON T1 BEGIN\n"
              "  INSERT INTO LOG VALUES ('added;' || NEW.A);\n  INSERT INTO LOG VALUES ('twice');\nEND;\n"},
             {"3-rows.sql", ";\n-- nothing but a comment;\nINSERT INTO T1 VALUES (1);;INSERT INTO T1 VALUES (2);"}});
  auto db = host::OpenServerDatabase(path_, files);
  // Two log rows for each inserted row show that the trigger existed before the third file ran and
  // that its whole body was kept.
  EXPECT_EQ(Scalar(*db, u"SELECT group_concat(N, ',') FROM (SELECT N FROM LOG ORDER BY rowid)"),
            "added;1,twice,added;2,twice");

  // The other way round the rows come before their table.
  const WideString other = dir_.Wide("other.db");
  // Starting with the rows fails because T1 does not exist yet, and the half-made file must be
  // gone afterwards.
  EXPECT_THROW(host::OpenServerDatabase(other, {files[2], files[0], files[1]}), host::SqlDbError);
  EXPECT_FALSE(dir_.Exists("other.db"));
}

TEST_F(SeedLoaderTest, AFaultInAnyFileNamesFileAndLineAndLeavesNoDatabase) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // "" as the text: the file is missing
    std::string message;                                     // $DIR stands for the folder
  };
  // SRV_COMPANY is not created by any seed here, so it has to be there before the first file runs.
  const std::string good = "INSERT INTO SRV_COMPANY (COMPANY_ID) VALUES ('C1');\n";
  const std::vector<Case> cases = {
      {"a statement fails in the last file",
       {{"a.sql", good}, {"b.sql", "-- rows\n\nINSERT INTO SRV_COMPANY\n  (COMPANY_ID)\n  VALUES ('C1');\n"}},
       "$DIR/b.sql:3: UNIQUE constraint failed: SRV_COMPANY.COMPANY_ID"},
      {"a file in the middle is missing",
       {{"a.sql", good}, {"gone.sql", ""}, {"c.sql", "CREATE TABLE T (A);"}},
       "The seed file $DIR/gone.sql cannot be read"},
      {"an unknown placeholder",
       {{"a.sql", good}, {"b.sql", "CREATE TABLE T (\n  $SYSTEM_COLUMNS,\n  $OTHER_COLUMNS);"}},
       "$DIR/b.sql:3: unknown placeholder $OTHER_COLUMNS"},
      {"a lone dollar", {{"a.sql", "SELECT 1;\nSELECT $;"}}, "$DIR/a.sql:2: unknown placeholder $"},
      {"the placeholder outside CREATE TABLE",
       {{"a.sql", "CREATE TABLE T ($SYSTEM_COLUMNS);\n\nINSERT INTO T VALUES ($SYSTEM_COLUMNS);"}},
       "$DIR/a.sql:3: $SYSTEM_COLUMNS stands outside CREATE TABLE"},
      {"a text left open",
       {{"a.sql", good}, {"b.sql", "SELECT 1;\nINSERT INTO SRV_COMPANY VALUES ('C2);\nSELECT 2;"}},
       "$DIR/b.sql:2: a quoted text or name is left open"},
      {"a comment left open", {{"a.sql", "SELECT 1;\n/* to the end\n"}}, "$DIR/a.sql:2: a comment is left open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WideString> files;
    for (const auto& [name, text] : c.files) {
      // The path is passed on even when nothing is written, which is how the loader meets a
      // missing file.
      if (!text.empty()) dir_.WriteFile(name, text);
      files.push_back(dir_.Wide(name));
    }
    std::string expected = c.message;
    expected.replace(expected.find("$DIR"), 4, dir_.path());
    // The same path_ serves each case, so a database left by one would be opened unseeded by the
    // next and raise no error.
    EXPECT_EQ(U8(ExceptionText([&] { host::OpenServerDatabase(path_, files); })), expected);
    EXPECT_FALSE(dir_.Exists("server.db"));
    // SQLite keeps its rollback journal beside the database, and that must not stay behind either.
    EXPECT_FALSE(dir_.Exists("server.db-journal"));
  }
  // So the next start seeds it after all.
  auto db = host::OpenServerDatabase(path_, Files({{"a.sql", good}, {"b.sql", "CREATE TABLE T ($SYSTEM_COLUMNS);"}}));
  EXPECT_EQ(Scalar(*db, u"SELECT COMPANY_ID FROM SRV_COMPANY"), "C1");
  EXPECT_TRUE(db->TableExists(u"T"));
}

TEST_F(SeedLoaderTest, AnExistingDatabaseOpensWithoutReadingTheSeedFiles) {
  // The returned database is dropped at once, so the second opening finds a finished file.
  host::OpenServerDatabase(path_, Files({{"a.sql", "CREATE TABLE T (A);"}}));
  // The files are not even read again: one gone or broken since is no fault.
  dir_.WriteFile("a.sql", "this is no SQL; $NOR_THIS");
  auto db = host::OpenServerDatabase(path_, {dir_.Wide("a.sql"), dir_.Wide("gone.sql")});
  // Created tells a caller whether this opening made the database; here it only opened one.
  EXPECT_FALSE(db->Created());
  EXPECT_TRUE(db->TableExists(u"T"));
}

}  // namespace
