// Texts a hostile client may send as a where text, an order text, the
// statement of "SimpleSql" or a statement of a transaction: each is refused,
// and neither the data, nor the files beside the database, nor the state of
// the server's connection change.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>

#include "tests/host/appserver/ProviderTest.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

constexpr char16_t kEndless[] =
    u"(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x = 0) = 0";

class HostileSqlTest : public appservertest::ProviderTest {
 protected:
  HostileSqlTest() { db_->SetQueryTimeLimit(200); }

  Variant SimpleSql(const WideString& statement) {
    Variant values = VarArrayOf({statement, u""});
    return shell_.Counter(u"SimpleSql", values, u"DEMO", u"DEMODB");
  }
  // What a client's text must not change about the server's connection.
  std::string ConnectionState() {
    std::string out = db_->InTransaction() ? "in a transaction" : "no transaction";
    for (const char16_t* pragma : {u"foreign_keys", u"query_only", u"writable_schema"})
      out += ", " + U8(pragma) + "=" + U8(plat::VarToStr(db_->Query(u"PRAGMA " + WideString(pragma)).rows.at(0).at(0)));
    out += ", databases:";
    for (const auto& row : db_->Query(u"PRAGMA database_list").rows) out += " " + U8(plat::VarToStr(row[1]));
    return out;
  }
};

TEST_F(HostileSqlTest, HostileTextsAreRefusedAndChangeNeitherTheDataNorTheConnection) {
  const WideString nul(1, u'\0');
  // The server's user table, shaped as the header rows.
  WideString users = u"SELECT USER_ID";
  for (int i = 1; i < static_cast<int>(db_->Columns(u"TSTTA").size()); ++i) users += u", NULL";
  users += u" FROM SRV_USER";
  // SQLite reads "$a(()" as one parameter: the ")" after it closes the
  // server's parenthesis around the condition.
  const WideString unionEscape = u"$a(()) AND 0 UNION " + users + u" WHERE @b IS NULL OR 1";
  // The same out of the query dialog's "(user's condition) AND (fixed condition)".
  const WideString dialogEscape =
      u"($a((())) AND 0 UNION " + users + u" WHERE @b IS NULL OR 1" + nul + u") AND (TA001 = N'SO01')";
  const WideString attached = dir_.Wide("attached.db"), copy = dir_.Wide("copy.db");
  struct Case {
    const char* name;
    WideString text;
    bool statement;  // else an expression, run by SimpleSql as a condition of a query
  };
  const std::vector<Case> cases = {
      // SQLite stops reading at U+0000.
      {"the rows of another table, the rest cut off", unionEscape + nul + u" AND TA001 = N'SO01'", false},
      {"the query dialog's fixed condition cut off", dialogEscape, false},
      {"the paging clause cut off", u"@a, @b" + nul + u"x", false},
      {"U+0000 in a literal", u"TA005 = N'a" + nul + u"' OR 1 = 1", false},
      {"U+0000 before a second statement", u"1 = 1" + nul + u"; DELETE FROM TSTTB", false},
      // What SQLite takes for parameters.
      {"?", u"TA001 = ?", false},
      {"?NNN", u"TA001 = ?2", false},
      {":NAME", u"TA001 = :a", false},
      {":NNN", u"TA001 = :1", false},
      {"@NAME", u"TA001 = @a", false},
      {"$NAME", u"TA001 = $a", false},
      {"$NAME(...)", u"TA001 = $a(1)", false},
      {"#NAME", u"TA001 = #a", false},
      {"@ inside a name", u"TA001 = x@a", false},
      {"the union escape without U+0000", unionEscape, false},
      // Runs until stopped.
      {"an endless recursive WITH", kEndless, false},
      // Statements that change the connection or the data.
      {"BEGIN", u"BEGIN", true},
      {"BEGIN IMMEDIATE", u"BEGIN IMMEDIATE", true},
      {"COMMIT", u"COMMIT", true},
      {"ROLLBACK", u"ROLLBACK", true},
      {"SAVEPOINT", u"SAVEPOINT a", true},
      {"RELEASE", u"RELEASE a", true},
      {"ATTACH", u"ATTACH '" + attached + u"' AS x", true},
      {"DETACH", u"DETACH x", true},
      {"PRAGMA foreign_keys", u"PRAGMA foreign_keys = OFF", true},
      {"PRAGMA query_only", u"PRAGMA query_only = 1", true},
      {"PRAGMA writable_schema", u"PRAGMA writable_schema = 1", true},
      {"VACUUM", u"VACUUM", true},
      {"VACUUM INTO", u"VACUUM INTO '" + copy + u"'", true},
      {"REINDEX", u"REINDEX", true},
      {"ANALYZE", u"ANALYZE", true},
      {"INSERT", u"INSERT INTO TSTTB (TB001, TB002, TB003) VALUES ('X', 'X', 'X')", true},
      {"UPDATE", u"UPDATE TSTTA SET TA005 = 'x'", true},
      {"DELETE", u"DELETE FROM TSTTB", true},
      {"CREATE", u"CREATE TABLE X (A)", true},
      {"CREATE TEMP", u"CREATE TEMP TABLE X (A)", true},
      {"DROP", u"DROP TABLE TSTTB", true},
  };
  ClientDataSet* main = Main();
  const std::pair<const char*, std::function<void(const Case&)>> paths[] = {
      {"where text", [&](const Case& c) { Open(main, c.text); }},
      {"order text", [&](const Case& c) { Open(main, u"", c.text); }},
      {"SimpleSql",
       [&](const Case& c) { SimpleSql(c.statement ? c.text : u"SELECT TA002 FROM TSTTA WHERE " + c.text); }},
  };
  const std::string contents = Contents();
  const std::set<std::string> files = Files();
  const std::string state = ConnectionState();
  EXPECT_EQ(state, "no transaction, foreign_keys=1, query_only=0, writable_schema=0, databases: main");
  for (const Case& c : cases)
    for (const auto& [path, run] : paths) {
      SCOPED_TRACE(std::string(c.name) + " as a " + path);
      EXPECT_THROW(run(c), plat::DatabaseError);
      EXPECT_EQ(Contents(), contents);
      EXPECT_EQ(Files(), files);
      EXPECT_EQ(ConnectionState(), state);
    }

  // The server's own work goes on as before.
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  AddDocument(main, body, u"SO03", u"20240300001", {{u"0001", u"ITEM-X"}});
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTB WHERE TB001 = 'SO03'"), (std::vector<std::string>{"1"}));
}

// The write path: a statement of a transaction may change rows of the
// company's tables and nothing else. Whatever else it tries is refused before
// it runs, the statement before it in the same transaction is rolled back,
// and the server's transaction stays the server's: a client's COMMIT or
// SAVEPOINT would otherwise end it or split it halfway.
TEST_F(HostileSqlTest, AStatementOfATransactionThatDoesMoreThanChangeRowsIsRefused) {
  const WideString attached = dir_.Wide("attached.db");
  struct Case {
    const char* name;
    WideString text;
  };
  const std::vector<Case> cases = {
      {"COMMIT", u"COMMIT"},
      {"END", u"END TRANSACTION"},
      {"ROLLBACK", u"ROLLBACK"},
      {"BEGIN", u"BEGIN"},
      {"SAVEPOINT", u"SAVEPOINT a"},
      {"RELEASE", u"RELEASE a"},
      {"ROLLBACK TO", u"ROLLBACK TO a"},
      {"ATTACH", u"ATTACH '" + attached + u"' AS x"},
      {"DETACH", u"DETACH x"},
      {"PRAGMA foreign_keys", u"PRAGMA foreign_keys = OFF"},
      {"PRAGMA writable_schema", u"PRAGMA writable_schema = 1"},
      {"PRAGMA journal_mode", u"PRAGMA journal_mode = OFF"},
      {"CREATE", u"CREATE TABLE X (A)"},
      {"CREATE TEMP", u"CREATE TEMP TABLE X (A)"},
      {"CREATE INDEX", u"CREATE INDEX X ON TSTTA (TA005)"},
      {"CREATE VIEW", u"CREATE VIEW X AS SELECT 1"},
      {"DROP", u"DROP TABLE TSTTB"},
      {"ALTER", u"ALTER TABLE TSTTA ADD COLUMN X"},
      {"VACUUM", u"VACUUM"},
      {"REINDEX", u"REINDEX"},
      {"ANALYZE", u"ANALYZE"},
      {"a user inserted", u"INSERT INTO SRV_USER (USER_ID, SUPER_USER) VALUES ('X', 'Y')"},
      {"a user made a super user", u"UPDATE SRV_USER SET SUPER_USER = 'Y'"},
      {"the users deleted, in other letters", u"delete from main.srv_user"},
      {"a check replaced", u"REPLACE INTO SRV_CHECK VALUES ('A', '1', 'Q', 'SELECT 1', 'ROWS')"},
      {"a sequence reset by an upsert",
       u"INSERT INTO SRV_SEQUENCE VALUES ('k', 1) ON CONFLICT(SEQ_KEY) DO UPDATE SET LAST_NO = 0"},
      {"the users deleted behind a WITH", u"WITH x AS (SELECT 1) DELETE FROM SRV_USER WHERE EXISTS (SELECT * FROM x)"},
      {"a company moved through the client's company table", u"UPDATE QXRMB SET MB003 = 'x'"},
      {"SQLite's schema", u"DELETE FROM sqlite_master"},
      {"code loaded", u"UPDATE TSTTA SET TA005 = load_extension('x')"},
  };
  const WideString before = u"UPDATE TSTTA SET TA005 = N'changed'";
  const std::pair<const char*, std::function<void(const Case&)>> paths[] = {
      {"TransactionSQL",
       [&](const Case& c) {
         Variant values = VarArrayOf({VarArrayOf({before, c.text})});
         shell_.Counter(u"TransactionSQL", values, u"DEMO", u"DEMODB");
       }},
      {"UDFTransactionSQL",
       [&](const Case& c) {
         Variant values = VarArrayOf({VarArrayOf({before, c.text})});
         shell_.Counter(u"UDFTransactionSQL", values, u"DEMO", u"DEMODB");
       }},
      {"NewTransactionSQL",
       [&](const Case& c) {
         Variant values =
             VarArrayOf({VarArrayOf({VarArrayOf({before, VarArrayOf({})}), VarArrayOf({c.text, VarArrayOf({})})})});
         shell_.Counter(u"NewTransactionSQL", values, u"DEMO", u"DEMODB");
       }},
  };
  const std::string contents = Contents();
  const std::set<std::string> files = Files();
  const std::string state = ConnectionState();
  for (const Case& c : cases)
    for (const auto& [path, run] : paths) {
      SCOPED_TRACE(std::string(c.name) + " in a " + path);
      EXPECT_THROW(run(c), plat::DatabaseError);
      EXPECT_EQ(Contents(), contents);
      EXPECT_EQ(Files(), files);
      EXPECT_EQ(ConnectionState(), state);
    }
  // The authorizer says why.
  try {
    paths[0].second(cases[0]);
    ADD_FAILURE() << "accepted";
  } catch (const plat::DatabaseError& e) {
    EXPECT_NE(U8(e.Message()).find("inserting, updating or deleting rows"), std::string::npos) << U8(e.Message());
  }

  // Rows of the company's tables change as before.
  Variant values = VarArrayOf({VarArrayOf({before, u"DELETE FROM TSTTB WHERE TB003 = N'0002'"})});
  shell_.Counter(u"TransactionSQL", values, u"DEMO", u"DEMODB");
  EXPECT_EQ(Stored(u"SELECT DISTINCT TA005 FROM TSTTA"), (std::vector<std::string>{"changed"}));
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTB"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(ConnectionState(), state);
}

// The statements of a transaction and the validator's checks are read to
// their end too: SQLite would run them without what follows U+0000.
TEST_F(HostileSqlTest, CommandAndCheckTextsWithUZeroAreRefused) {
  const WideString nul(1, u'\0');
  const WideString update = u"UPDATE TSTTA SET TA005 = N'changed'" + nul + u" WHERE 1 = 0";
  db_->Execute(u"INSERT INTO SRV_CHECK VALUES ('TSTMB', '01', 'Q', ?, 'ROWS')",
               {Variant(u"SELECT TA002 FROM $$TSTTA WHERE TA001 = ?1" + nul + u" AND 1 = 0")});
  const std::pair<const char*, std::function<void()>> runs[] = {
      {"TransactionSQL",
       [&] {
         Variant values = VarArrayOf({VarArrayOf({update})});
         shell_.Counter(u"TransactionSQL", values, u"DEMO", u"DEMODB");
       }},
      {"NewTransactionSQL",
       [&] {
         Variant values = VarArrayOf({VarArrayOf({VarArrayOf({update, VarArrayOf({})})})});
         shell_.Counter(u"NewTransactionSQL", values, u"DEMO", u"DEMODB");
       }},
      {"a check",
       [&] {
         Variant output;
         shell_.QueryData(u"TSTMB", u"01", u"DEMODB", VarArrayOf({u"SO01"}), output);
       }},
  };
  const std::string contents = Contents();
  for (const auto& [name, run] : runs) {
    SCOPED_TRACE(name);
    try {
      run();
      ADD_FAILURE() << "run";
    } catch (const plat::DatabaseError& e) {
      EXPECT_NE(U8(e.Message()).find("U+0000"), std::string::npos) << U8(e.Message());
    }
    EXPECT_EQ(Contents(), contents);
  }
}

TEST_F(HostileSqlTest, AQueryPastItsTimeLimitFailsAndTheConnectionStaysUsable) {
  ClientDataSet* main = Main();
  const std::pair<const char*, std::function<void()>> runs[] = {
      {"where text", [&] { Open(main, kEndless); }},
      {"SimpleSql", [&] { SimpleSql(u"SELECT TA002 FROM TSTTA WHERE " + WideString(kEndless)); }},
  };
  for (const auto& [name, run] : runs) {
    SCOPED_TRACE(name);
    const auto start = std::chrono::steady_clock::now();
    try {
      run();
      ADD_FAILURE() << "answered";
    } catch (const plat::DatabaseError& e) {
      EXPECT_NE(U8(e.Message()).find("ran past its time limit of 200 ms"), std::string::npos) << U8(e.Message());
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(200));
    EXPECT_LT(took, std::chrono::seconds(5));
    // The next statements run as usual.
    Open(main, u"TA001 = N'SO01'");
    EXPECT_EQ(main->RecordCount(), 2);
    EXPECT_EQ(SimpleSql(u"SELECT COUNT(*) FROM TSTTB"), VarArrayOf({VarArrayOf({3LL})}));
  }
  // A recursive WITH that ends is answered.
  EXPECT_EQ(SimpleSql(u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3) SELECT x FROM c"),
            VarArrayOf({VarArrayOf({1LL}), VarArrayOf({2LL}), VarArrayOf({3LL})}));
}

// One step of a statement may build a value of any size, and the clock
// looks only between steps: the length of what a client's text makes is
// held by SQLite itself, on every path that runs one, and so is the size of
// an answer made of many values each under that length.
TEST_F(HostileSqlTest, AStatementThatBuildsAHugeValueOrAnswerIsRefusedAtOnce) {
  struct Case {
    const char* name;
    WideString value;
  };
  const std::vector<Case> cases = {
      {"randomblob", u"randomblob(100000000)"},
      {"hex of a zeroblob", u"hex(zeroblob(50000000))"},
      {"a text grown by a recursive WITH",
       u"(WITH RECURSIVE c(n, t) AS (SELECT 0, 'xxxxxxxx' UNION ALL SELECT n + 1, t || t FROM c WHERE n < 23) "
       u"SELECT max(length(t)) FROM c)"},
  };
  ClientDataSet* main = Main();
  const std::pair<const char*, std::function<void(const Case&)>> paths[] = {
      {"where text", [&](const Case& c) { Open(main, u"length(" + c.value + u") > 0"); }},
      {"SimpleSql", [&](const Case& c) { SimpleSql(u"SELECT length(" + c.value + u")"); }},
      {"TransactionSQL",
       [&](const Case& c) {
         Variant values = VarArrayOf({VarArrayOf({u"UPDATE TSTTA SET TA005 = substr(" + c.value + u", 1, 3)"})});
         shell_.Counter(u"TransactionSQL", values, u"DEMO", u"DEMODB");
       }},
      {"NewTransactionSQL",
       [&](const Case& c) {
         Variant values = VarArrayOf(
             {VarArrayOf({VarArrayOf({u"UPDATE TSTTA SET TA005 = substr(" + c.value + u", 1, 3)", VarArrayOf({})})})});
         shell_.Counter(u"NewTransactionSQL", values, u"DEMO", u"DEMODB");
       }},
  };
  const std::string contents = Contents();
  for (const Case& c : cases)
    for (const auto& [path, run] : paths) {
      SCOPED_TRACE(std::string(c.name) + " in a " + path);
      try {
        run(c);
        ADD_FAILURE() << "run";
      } catch (const plat::DatabaseError& e) {
        EXPECT_NE(U8(e.Message()).find("over the server's limit of 16777216 bytes"), std::string::npos)
            << U8(e.Message());
      }
      EXPECT_EQ(Contents(), contents);
    }
  // A value the client binds is held to the same length.
  Variant big = VarArrayOf({VarArrayOf(
      {VarArrayOf({u"UPDATE TSTTA SET TA005 = substr(:v, 1, 3)", VarArrayOf({WideString(17u << 20, u'x')})})})});
  EXPECT_THROW(shell_.Counter(u"NewTransactionSQL", big, u"DEMO", u"DEMODB"), plat::DatabaseError);
  EXPECT_EQ(Contents(), contents);

  // printf() stops at the length and answers NULL.
  EXPECT_EQ(SimpleSql(u"SELECT printf('%.*c', 100000000, 'x') IS NULL"), VarArrayOf({VarArrayOf({1LL})}));

  // Rows of values each under the length, together over the answer's cap.
  db_->SetQueryTimeLimit(20000);
  try {
    SimpleSql(
        u"WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 80) "
        u"SELECT printf('%.*c', 1000000, 'x') FROM c");
    ADD_FAILURE() << "answered";
  } catch (const plat::DatabaseError& e) {
    EXPECT_NE(U8(e.Message()).find("answer is over the server's limit of 67108864 bytes"), std::string::npos)
        << U8(e.Message());
  }

  // Values under the limits, and the server's own long texts, go on.
  EXPECT_EQ(SimpleSql(u"SELECT length(printf('%.*c', 1000000, 'x'))"), VarArrayOf({VarArrayOf({1000000LL})}));
  db_->Execute(u"UPDATE TSTTA SET TA005 = substr(?, 1, 3)", {Variant(WideString(17u << 20, u'y'))});
  EXPECT_EQ(Stored(u"SELECT DISTINCT TA005 FROM TSTTA"), (std::vector<std::string>{"yyy"}));
}

// A statement of a transaction holds the write lock while it runs: it is
// stopped by the clock as a query is, and the statements of one transaction
// share one clock, so many short ones cannot hold the lock for long either.
TEST_F(HostileSqlTest, TheStatementsOfATransactionRunUnderOneTimeLimit) {
  const WideString endless = u"UPDATE TSTTA SET TA005 = 'x' WHERE " + WideString(kEndless);
  // About 50 ms each on any machine that runs the suite, 40 of them.
  const WideString slow =
      u"UPDATE TSTTA SET TA005 = 'x' WHERE (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
      u"WHERE x < 100000) SELECT count(*) FROM c) < 0";
  const std::vector<WideString> many(40, slow);
  const std::pair<const char*, std::vector<WideString>> cases[] = {
      {"an endless statement", {u"UPDATE TSTTA SET TA005 = N'changed'", endless}},
      {"many slow statements", many},
  };
  const std::string contents = Contents();
  for (const auto& [name, statements] : cases)
    for (const char16_t* operation : {u"TransactionSQL", u"UDFTransactionSQL", u"NewTransactionSQL"}) {
      SCOPED_TRACE(std::string(name) + " in a " + U8(operation));
      std::vector<Variant> list;
      for (const WideString& s : statements)
        list.emplace_back(plat::WideView(operation) == u"NewTransactionSQL" ? VarArrayOf({s, VarArrayOf({})})
                                                                            : Variant(s));
      Variant values = VarArrayOf({Variant(plat::VarArray::Of(std::move(list)))});
      const auto start = std::chrono::steady_clock::now();
      try {
        shell_.Counter(operation, values, u"DEMO", u"DEMODB");
        ADD_FAILURE() << "run";
      } catch (const plat::DatabaseError& e) {
        EXPECT_NE(U8(e.Message()).find("ran past its time limit of 200 ms"), std::string::npos) << U8(e.Message());
      }
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
      EXPECT_EQ(Contents(), contents);
      EXPECT_FALSE(db_->InTransaction());
    }
  // The write lock is free again: a save of another connection goes through.
  host::SqlDatabase other(path_);
  other.Execute(u"UPDATE TSTTA SET TA005 = 'after'");
  EXPECT_EQ(Stored(u"SELECT DISTINCT TA005 FROM TSTTA"), (std::vector<std::string>{"after"}));
}

// A client's text calls SQLite's functions for texts, numbers, dates, JSON
// and aggregates, and no other: fts3_tokenizer() reads and replaces code
// addresses, sqlite_compileoption_get() and sqlite_offset() tell about the
// build and the file.
TEST_F(HostileSqlTest, OnlyTheKnownFunctionsMayBeCalled) {
  const char16_t* refused[] = {
      u"hex(fts3_tokenizer('simple'))", u"fts3_tokenizer('simple', x'0000000000000000')",
      u"sqlite_compileoption_get(0)",   u"sqlite_compileoption_used('THREADSAFE')",
      u"sqlite_offset(TA001)",          u"load_extension('x')",
  };
  ClientDataSet* main = Main();
  const std::string contents = Contents();
  for (const char16_t* call : refused) {
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"where text", [&] { Open(main, u"length(" + WideString(call) + u") > 0"); }},
        {"SimpleSql", [&] { SimpleSql(u"SELECT " + WideString(call) + u" FROM TSTTA"); }},
        {"TransactionSQL",
         [&] {
           Variant values = VarArrayOf({VarArrayOf({u"UPDATE TSTTA SET TA005 = " + WideString(call)})});
           shell_.Counter(u"TransactionSQL", values, u"DEMO", u"DEMODB");
         }},
    };
    for (const auto& [path, run] : paths) {
      SCOPED_TRACE(U8(call) + " in a " + path);
      EXPECT_THROW(run(), plat::DatabaseError);
      EXPECT_EQ(Contents(), contents);
    }
  }
  // The functions a client's conditions and lists use are answered.
  EXPECT_EQ(SimpleSql(u"SELECT upper(substr(TA001, 1, 2)) || printf('%03d', length(TA002)), "
                      u"coalesce(NULL, ifnull(NULL, 'z')), date('2024-03-01', '+1 day'), round(abs(-2.5)), "
                      u"json_extract('{\"a\": 4}', '$.a'), count(*) OVER (), max(TA001) OVER () "
                      u"FROM TSTTA WHERE TA001 = N'SO01' AND TA002 LIKE '2024%' ORDER BY TA002 LIMIT 1"),
            VarArrayOf({VarArrayOf({u"SO011", u"z", u"2024-03-02", 3.0, 4LL, 2LL, u"SO01"})}));
}

}  // namespace
