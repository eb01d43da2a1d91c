// The databases of the companies other than the login's: each a file of its
// own, named by the company's database name, written in one transaction with
// the login company's; a name the server does not know never becomes a file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/os/Paths.h"
#include "tests/host/appserver/ProviderTest.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

using Rows = std::vector<std::string>;

class CompanyDatabasesTest : public appservertest::ProviderTest {
 protected:
  CompanyDatabasesTest() {
    // A second company, and one whose database name could never be a file's.
    db_->Execute(
        u"INSERT INTO SRV_COMPANY (COMPANY_ID, COMPANY_NAME, DB_NAME) VALUES ('C2', '第二公司', 'CO2'), "
        u"('BAD', '壞', '../evil')");
  }

  Variant Counter(const char16_t* operation, Variant values) {
    return shell_.Counter(operation, values, u"DEMO", u"DEMODB");
  }
  void Transaction(const std::vector<WideString>& statements, const char16_t* operation = u"UDFTransactionSQL") {
    std::vector<Variant> list(statements.begin(), statements.end());
    Counter(operation, VarArrayOf({Variant(plat::VarArray::Of(std::move(list)))}));
  }
  // A layout row as a window inserts it.
  static WideString InsertLayout(const WideString& table, const WideString& owner, const WideString& layout) {
    return u"INSERT INTO " + table +
           u" (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, TB003, TB004, TB009) "
           u"VALUES (N'DEMO', N'DEMO', N'G01', N'20240105', 1, N'10:00:00', N'" +
           owner + u"', N'TSTI01', N'" + layout + u"', N'CHT', N'202401050001')";
  }
  Rows Layouts(const WideString& file) {
    return Stored(u"SELECT TB001, FLAG, TB003, TB011 FROM ADMTB ORDER BY TB001", file);
  }
  WideString Co2() { return dir_.Wide("CO2.db"); }
};

TEST_F(CompanyDatabasesTest, ALayoutSaveWritesTheLoginsAndAnotherCompanysDatabaseTogether) {
  EXPECT_FALSE(dir_.Exists("CO2.db"));
  Transaction(
      {InsertLayout(u"$$ADMTB", u"Pub_Design", u"<main/>"), InsertLayout(u"CO2..ADMTB", u"Pub_Design", u"<co2/>")});
  EXPECT_EQ(Layouts(path_), (Rows{"Pub_Design|1|<main/>|N"}));
  EXPECT_EQ(Layouts(Co2()), (Rows{"Pub_Design|1|<co2/>|N"}));
  // Both files keep a rollback journal, which commits a transaction across
  // attached files as a whole.
  for (const char16_t* pragma : {u"PRAGMA main.journal_mode", u"PRAGMA \"CO2\".journal_mode"})
    EXPECT_EQ(U8(plat::VarToStr(db_->Query(pragma).rows.at(0).at(0))), "delete") << U8(pragma);

  // Every way the client names a database.
  struct Spelling {
    const char16_t* table;
    bool login;  // the login's database, else CO2
  };
  const Spelling spellings[] = {
      {u"DEMODB..ADMTB", true},   {u"[demodb].dbo.ADMTB", true}, {u"co2..ADMTB", false},
      {u"[CO2]..[ADMTB]", false}, {u"\"CO2\"..ADMTB", false},    {u"CO2.dbo.$$ADMTB", false},
  };
  for (const Spelling& s : spellings) {
    SCOPED_TRACE(U8(s.table));
    const Rows main = Layouts(path_), co2 = Layouts(Co2());
    Transaction({u"UPDATE " + WideString(s.table) + u" SET FLAG = FLAG + 1 WHERE TB001 = N'Pub_Design'"});
    EXPECT_EQ(Layouts(path_) == main, !s.login);
    EXPECT_EQ(Layouts(Co2()) == co2, s.login);
  }
  EXPECT_EQ(Layouts(path_), (Rows{"Pub_Design|3|<main/>|N"}));
  EXPECT_EQ(Layouts(Co2()), (Rows{"Pub_Design|5|<co2/>|N"}));
}

TEST_F(CompanyDatabasesTest, WhenOneStatementFailsNeitherCompanysDatabaseIsWritten) {
  Transaction({InsertLayout(u"$$ADMTB", u"DEMO", u"<main/>"), InsertLayout(u"CO2..ADMTB", u"DEMO", u"<co2/>")});
  const std::string main = Contents(path_), co2 = Contents(Co2());
  struct Case {
    const char* name;
    std::vector<WideString> statements;
  };
  const Case cases[] = {
      {"the other company's row is taken",
       {u"UPDATE $$ADMTB SET TB003 = N'lost'", u"UPDATE CO2..ADMTB SET TB003 = N'lost'",
        InsertLayout(u"CO2..ADMTB", u"DEMO", u"<again/>")}},
      {"the login's row is taken after the other company's was written",
       {u"UPDATE CO2..ADMTB SET TB003 = N'lost'", InsertLayout(u"$$ADMTB", u"DEMO", u"<again/>")}},
      {"a later statement names a database the server does not know",
       {u"UPDATE CO2..ADMTB SET TB003 = N'lost'", u"UPDATE NOSUCH..ADMTB SET TB003 = N'lost'"}},
      {"a later statement is refused", {u"UPDATE CO2..ADMTB SET TB003 = N'lost'", u"COMMIT"}},
  };
  for (const Case& c : cases)
    for (const char16_t* operation : {u"TransactionSQL", u"UDFTransactionSQL"}) {
      SCOPED_TRACE(c.name + (" in " + U8(operation)));
      EXPECT_THROW(Transaction(c.statements, operation), plat::DatabaseError);
      EXPECT_EQ(Contents(path_), main);
      EXPECT_EQ(Contents(Co2()), co2);
      EXPECT_FALSE(db_->InTransaction());
    }
}

// A transaction's elements are plain statements or statements with their
// values bound, mixed in one request; the answer says it was committed. A
// quote or a colon in a bound value is a character of the value.
TEST_F(CompanyDatabasesTest, ATransactionOfPlainAndBoundStatementsAnswersYOnceCommitted) {
  const auto pair = [](const WideString& text, std::vector<Variant> values) {
    return VarArrayOf({Variant(text), Variant(plat::VarArray::Of(std::move(values)))});
  };
  for (const char16_t* operation : {u"TransactionSQL", u"UDFTransactionSQL"}) {
    SCOPED_TRACE(U8(operation));
    db_->Execute(u"DELETE FROM ADMTB");
    const Variant answer = Counter(
        operation, VarArrayOf({VarArrayOf({Variant(InsertLayout(u"$$ADMTB", u"Pub_Design", u"<main/>")),
                                           pair(u"UPDATE $$ADMTB SET TB003 = :TB003 WHERE TB001 = :TB001",
                                                {Variant(u"it's 10:00"), Variant(u"Pub_Design")}),
                                           pair(u"UPDATE CO2..ADMTB SET TB003 = :A WHERE TB001 = :B OR TB001 = :B",
                                                {Variant(u"x"), Variant(u"none")})})}));
    EXPECT_EQ(U8(plat::VarToStr(answer)), "Y");
    EXPECT_EQ(Layouts(path_), (Rows{"Pub_Design|1|it's 10:00|N"}));
    // A single pair is a request of its own, wrapped or bare.
    for (const Variant& values :
         {VarArrayOf({VarArrayOf({pair(u"UPDATE $$ADMTB SET FLAG = FLAG + :N", {Variant(1)})})}),
          VarArrayOf({pair(u"UPDATE $$ADMTB SET FLAG = FLAG + :N", {Variant(1)})})})
      EXPECT_EQ(U8(plat::VarToStr(Counter(operation, values))), "Y");
    EXPECT_EQ(Layouts(path_), (Rows{"Pub_Design|3|it's 10:00|N"}));
    // A pair whose values do not match its parameters fails the whole
    // request, the plain statement before it too.
    const std::string before = Contents(path_);
    EXPECT_THROW(Counter(operation, VarArrayOf({VarArrayOf({Variant(u"DELETE FROM $$ADMTB"),
                                                            pair(u"UPDATE $$ADMTB SET TB003 = :A", {})})})),
                 plat::DatabaseError);
    EXPECT_EQ(Contents(path_), before);
    EXPECT_FALSE(db_->InTransaction());
  }
}

TEST_F(CompanyDatabasesTest, AnotherCompanysLayoutsAreReadByName) {
  Transaction({InsertLayout(u"CO2..ADMTB", u"DEMO", u"<co2/>")});
  const WideString query =
      u"SELECT FLAG, TB001, TB002, TB003, TB004, TB009 FROM [CO2]..ADMTB WHERE TB001 = N'DEMO' AND "
      u"TB002 = N'TSTI01' AND TB004 = N'CHT' AND (TB011 = N'N' OR TB011 = N'')";
  const Variant fields(u"FLAG,TB001,TB002,TB003,TB004,TB009");
  const Variant row = VarArrayOf({VarArrayOf({1LL, u"DEMO", u"TSTI01", u"<co2/>", u"CHT", u"202401050001"})});
  EXPECT_EQ(Counter(u"SimpleSql", VarArrayOf({query, fields})), row);
  // The login's own table holds no such row.
  WideString own = query;
  own.replace(own.find(u"[CO2]..ADMTB"), 12, u"$$ADMTB");
  EXPECT_TRUE(Counter(u"SimpleSql", VarArrayOf({own, fields})).IsEmpty());
  // The companies to save for, from the client's company table.
  EXPECT_EQ(Counter(u"SimpleSql", VarArrayOf({u"SELECT MB002,MB003 FROM QXRMB WHERE MB001 = N'C2'", u"MB002,MB003"})),
            VarArrayOf({VarArrayOf({u"第二公司", u"CO2"})}));
  // Another connection of the server reaches the file as well.
  host::ShellDataSqlite other(host::OpenServerDatabase(path_));
  Variant values = VarArrayOf({query, fields});
  EXPECT_EQ(other.Counter(u"SimpleSql", values, u"DEMO", u"DEMODB"), row);
  // Without a database in the context, the company's stands for the login's.
  values = VarArrayOf({u"SELECT COUNT(*) FROM DEMODB..ADMTB", u""});
  EXPECT_EQ(shell_.Counter(u"SimpleSql", values, u"DEMO", u""), VarArrayOf({VarArrayOf({0LL})}));
  EXPECT_FALSE(dir_.Exists("DEMODB.db"));
  // And a window's condition, of a user of that company.
  db_->Execute(u"INSERT INTO SRV_USER_COMPANY (USER_ID, COMPANY_ID) VALUES ('DEMO', 'C2')");
  ClientDataSet* main = Main();
  Open(main, u"TA004 = N'C001' AND EXISTS (SELECT 1 FROM CO2..ADMTB WHERE TB001 = N'DEMO')");
  EXPECT_EQ(main->RecordCount(), 1);
}

TEST_F(CompanyDatabasesTest, ADatabaseNameTheServerDoesNotKnowIsRefusedAndMakesNoFile) {
  struct Case {
    const char16_t* database;  // as written
    const char* named;         // as the error names it
  };
  const Case cases[] = {
      {u"NOSUCH", "NOSUCH"},       {u"[a/b]", "a/b"},   {u"[..]", ".."},
      {u"[../evil]", "../evil"},  // a company's database name, but a path
      {u"\"..\\CO2\"", "..\\CO2"}, {u"[CO2']", "CO2'"}, {u"\"C\"\"O2\"", "C\"\"O2"},
      {u"[CO2 ]", "CO2 "},         {u"main", "main"},   {u"temp", "temp"},
  };
  ClientDataSet* main = Main();
  const std::pair<const char*, std::function<void(const WideString&)>> paths[] = {
      {"UDFTransactionSQL", [&](const WideString& table) { Transaction({InsertLayout(table, u"DEMO", u"<x/>")}); }},
      {"SimpleSql",
       [&](const WideString& table) {
         Counter(u"SimpleSql", VarArrayOf({u"SELECT TB003 FROM " + table, u"TB003"}));
       }},
      {"a where text", [&](const WideString& table) { Open(main, u"EXISTS (SELECT 1 FROM " + table + u")"); }},
  };
  const std::string contents = Contents();
  const std::set<std::string> files = Files();
  for (const Case& c : cases)
    for (const auto& [path, run] : paths) {
      SCOPED_TRACE(U8(c.database) + " in " + path);
      try {
        run(WideString(c.database) + u"..ADMTB");
        ADD_FAILURE() << "accepted";
      } catch (const plat::DatabaseError& e) {
        const std::string message = U8(e.Message());
        EXPECT_NE(message.find("database"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string(": ") + c.named), std::string::npos) << message;
      }
      EXPECT_EQ(Contents(), contents);
      EXPECT_EQ(Files(), files);
    }
}

// A company's file the server cannot use stays as it is and attached to
// nothing, so the request after it is repaired finds it.
TEST_F(CompanyDatabasesTest, ACompanyFileTheServerCannotUseIsRefusedAndLeftAsItIs) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"no database", [&] { dir_.WriteFile("CO2.db", std::string(4096, 'x')); }},
      {"the layout table's name taken by an index",
       [&] { host::SqlDatabase(Co2()).ExecuteScript(u"CREATE TABLE T (A); CREATE INDEX ADMTB ON T (A)"); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    make();
    std::string before, after;
    ASSERT_TRUE(plat::os::ReadFileBytes(Co2(), before));
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THROW(Transaction({InsertLayout(u"CO2..ADMTB", u"DEMO", u"<co2/>")}), plat::DatabaseError);
      EXPECT_TRUE(db_->Attached().empty());
    }
    ASSERT_TRUE(plat::os::ReadFileBytes(Co2(), after));
    EXPECT_EQ(after, before);
    plat::os::DeleteFile(Co2());
  }
  Transaction({InsertLayout(u"CO2..ADMTB", u"DEMO", u"<co2/>")});
  EXPECT_EQ(Layouts(Co2()), (Rows{"DEMO|1|<co2/>|N"}));
}

// SQLite attaches only so many files at once: the ones attached longest give
// way to the ones a request names.
TEST_F(CompanyDatabasesTest, MoreCompaniesThanCanBeAttachedAtOnceAreReachedInTurn) {
  const int limit = db_->AttachLimit();
  std::vector<WideString> names;
  for (int i = 1; i <= limit + 2; ++i) {
    names.push_back(u"CO" + plat::IntToStr(100 + i));
    db_->Execute(u"INSERT INTO SRV_COMPANY (COMPANY_ID, DB_NAME) VALUES (?, ?)", {names.back(), names.back()});
  }
  for (const WideString& name : names) Transaction({InsertLayout(name + u"..ADMTB", u"DEMO", name)});
  EXPECT_LE(static_cast<int>(db_->Attached().size()), limit);
  for (const WideString& name : names)
    EXPECT_EQ(Layouts(dir_.Wide(U8(name) + ".db")), (Rows{"DEMO|1|" + U8(name) + "|N"}));
  // The first ones again, after the last ones.
  Transaction({u"UPDATE " + names[0] + u"..ADMTB SET FLAG = 2", u"UPDATE " + names[1] + u"..ADMTB SET FLAG = 2"});
  EXPECT_EQ(Layouts(dir_.Wide(U8(names[1]) + ".db")), (Rows{"DEMO|2|" + U8(names[1]) + "|N"}));

  // One request cannot name more than that: it is refused before anything runs.
  std::vector<WideString> all;
  for (const WideString& name : names) all.push_back(u"UPDATE " + name + u"..ADMTB SET FLAG = 9");
  try {
    Transaction(all);
    ADD_FAILURE() << "accepted";
  } catch (const plat::DatabaseError& e) {
    EXPECT_NE(U8(e.Message()).find("at most " + std::to_string(limit) + " company databases"), std::string::npos)
        << U8(e.Message());
  }
  for (const WideString& name : names)
    EXPECT_EQ(Stored(u"SELECT MAX(FLAG) < 9 FROM ADMTB", dir_.Wide(U8(name) + ".db")), (Rows{"1"}));
}

// Another system's database the server was told about (the e-invoice
// platform's) is read by name from the shell's services while its file is
// there; it is no company: a peer's where text does not reach it, a missing
// file is not made, and the company tables are not written into it.
TEST_F(CompanyDatabasesTest, AnotherSystemsDatabaseIsReachedOnlyWhenTheServerKnowsItAndItsFileIsThere) {
  const WideString query = u"SELECT STATUS FROM QXR_TRFDB..THIRD_BASE WHERE UNI_CODE = :CODE";
  const auto read = [&] {
    return U8(
        plat::VarToStr(Counter(u"SimpleSql", VarArrayOf({Variant(query), Variant(u"STATUS"), Variant(u"DEMODB"),
                                                         Variant(u"N"), VarArrayOf({Variant(u"12345678")})}))[0][0]));
  };
  const auto refusal = [&](const std::function<void()>& run) {
    try {
      run();
    } catch (const plat::DatabaseError& e) {
      return U8(e.Message());
    }
    return std::string("accepted");
  };
  // Not told about: refused, and no file is made.
  EXPECT_NE(refusal(read).find("Unknown database: QXR_TRFDB"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("QXR_TRFDB.db"));
  // Told about, but without its file: refused, still no file.
  db_->Execute(u"INSERT INTO SRV_OTHER_DATABASE (DB_NAME, PURPOSE) VALUES ('QXR_TRFDB', 'e-invoice platform')");
  EXPECT_NE(refusal(read).find("has no file"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("QXR_TRFDB.db"));
  {
    host::SqlDatabase platform(dir_.Wide("QXR_TRFDB.db"));
    platform.ExecuteScript(
        u"CREATE TABLE THIRD_BASE (UNI_CODE TEXT, STATUS TEXT); INSERT INTO THIRD_BASE VALUES ('12345678', '1');");
  }
  EXPECT_EQ(read(), "1");
  EXPECT_EQ(Stored(u"SELECT name FROM sqlite_master WHERE name = 'ADMTB'", dir_.Wide("QXR_TRFDB.db")), (Rows{}));
  // A user's where text on the server object names companies alone.
  EXPECT_NE(refusal([&] {
              Open(Main(), u"EXISTS (SELECT 1 FROM QXR_TRFDB..THIRD_BASE)");
            }).find("Unknown database: QXR_TRFDB"),
            std::string::npos);
  // A client's text cannot tell the server of another one.
  const std::string told =
      refusal([&] { Transaction({u"INSERT INTO SRV_OTHER_DATABASE (DB_NAME) VALUES (N'CO9')"}, u"TransactionSQL"); });
  EXPECT_NE(told, "accepted");
  EXPECT_EQ(Stored(u"SELECT DB_NAME FROM SRV_OTHER_DATABASE"), (Rows{"QXR_TRFDB"})) << told;
}

}  // namespace
