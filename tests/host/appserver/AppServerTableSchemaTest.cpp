// The columns of a table of the login company as the server object's
// TableSchema answers them, and the names it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/appserver/ProviderTest.h"

namespace appservertest {
namespace {

using plat::Variant;
using plat::WideString;

// The tests call the server by method name, the way an automation client does, and compare its
// answers as text. `server_` and `db_` come from ProviderTest; that `server_` describes tables at
// all shows that the fixture has logged it in, since a server without a log-in refuses.
class TableSchemaTest : public ProviderTest {
 protected:
  // The argument goes into a local vector because OleCallRef passes it by reference. Whatever the
  // call does to it is dropped here, so tests that check the argument afterwards call OleCallRef
  // themselves.
  Variant TableSchema(Variant argument) {
    std::vector<Variant> args{std::move(argument)};
    return plat::com::OleCallRef(server_, u"TableSchema", args);
  }
  // Each column's values joined by "|", by column name.
  std::vector<std::pair<std::string, std::string>> Columns(const WideString& table) {
    std::vector<std::pair<std::string, std::string>> out;
    const Variant answer = TableSchema(table);
    for (const Variant& column : answer.Array().Items()) {
      // The separator goes in front of a value once the line holds text, so COMPANY, NVARCHAR(20),
      // 20 become "COMPANY|NVARCHAR(20)|20". NULL is spelled out to keep it apart from an empty
      // text.
      std::string line;
      for (const Variant& v : column.Array().Items())
        line += (line.empty() ? "" : "|") + (v.IsNull() ? std::string("<null>") : plat::U8(plat::VarToStr(v)));
      // A vector of pairs rather than a map keeps the order in which the server lists the columns,
      // which the last check of the first test relies on.
      out.emplace_back(plat::U8(plat::VarToStr(column.Array().Items().at(0))), line);
    }
    return out;
  }
  static std::string Find(const std::vector<std::pair<std::string, std::string>>& columns, const std::string& name) {
    for (const auto& [n, line] : columns)
      if (n == name) return line;
    // A missing column gives a text that matches no expected line, so the comparison fails and
    // shows the reason.
    return "(no such column)";
  }
};

TEST_F(TableSchemaTest, AnswersEachColumnsTypeSizeNullabilityDefaultAndKeyPosition) {
  // The key names X5 before X1 although X1 comes first in the table. X5 must therefore answer key
  // position 1 and X1 position 2. The semicolon inside the default must not end the statement.
  db_->ExecuteScript(
      u"CREATE TABLE TSTTX (X1 VARCHAR NOT NULL DEFAULT 'a;b', X2 DECIMAL, X3 NTEXT, "
      u"X4 NUMERIC(9), X5 NVARCHAR(2) NOT NULL, PRIMARY KEY (X5, X1))");
  struct Case {
    const char16_t* table;
    const char* column;
    const char* answer;  // name|type|size|precision|scale|nullable|default|key position
  };
  // VARCHAR without a size answers 255, while DECIMAL without one answers zeros. NUMERIC(9) puts
  // its 9 under precision and leaves the size 0. A default comes as its SQL text with the quotes,
  // so an empty text default is '' and a missing one is <null>.
  const Case cases[] = {
      {u"TSTTB", "COMPANY", "COMPANY|NVARCHAR(20)|20|0|0|True|<null>|0"},
      {u"TSTTB", "FLAG", "FLAG|INTEGER|0|0|0|True|0|0"},
      {u"TSTTB", "TB001", "TB001|NVARCHAR(4)|4|0|0|False|<null>|1"},
      {u"TSTTB", "TB003", "TB003|NVARCHAR(4)|4|0|0|False|<null>|3"},
      {u"TSTTB", "TB004", "TB004|NVARCHAR(20)|20|0|0|False|''|0"},
      {u"TSTTB", "TB005", "TB005|NUMERIC(16,3)|0|16|3|True|0|0"},
      {u"TSTTB", "TB008", "TB008|NVARCHAR(1)|1|0|0|True|'N'|0"},
      {u"TSTTX", "X1", "X1|VARCHAR|255|0|0|False|'a;b'|2"},
      {u"TSTTX", "X2", "X2|DECIMAL|0|0|0|True|<null>|0"},
      {u"TSTTX", "X3", "X3|NTEXT|0|0|0|True|<null>|0"},
      {u"TSTTX", "X4", "X4|NUMERIC(9)|0|9|0|True|<null>|0"},
      {u"TSTTX", "X5", "X5|NVARCHAR(2)|2|0|0|False|<null>|1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(Columns(c.table), c.column), c.answer) << plat::U8(c.table);

  // Every column in the table's order, the system columns first; the name
  // in any letter case.
  std::string names;
  // The blanks around the lower-case name must be ignored too. Each name is followed by a blank,
  // which is why the expected text ends with one.
  for (const auto& [name, line] : Columns(u" tsttb ")) names += name + " ";
  EXPECT_EQ(names,
            "COMPANY CREATOR USR_GROUP CREATE_DATE MODIFIER MODI_DATE FLAG CREATE_TIME MODI_TIME TRANS_TYPE "
            "TRANS_NAME sync_date sync_time sync_mark sync_count DataUser DataGroup KVS_FLOWID OV_ERPMA001 "
            "OV_ERPMA002 TB001 TB002 TB003 TB004 TB005 TB006 TB007 TB008 ");
}

TEST_F(TableSchemaTest, RefusesAnyNameButAPlainTableOfTheLoginCompany) {
  // A table that only another company's file holds, attached as a request
  // naming that company attaches it.
  db_->Attach(u"DEMO2DB");
  // SQLite looks up an unqualified name in attached databases as well, so a plain query would find
  // TSTTZ. The last case below expects that the server does not.
  db_->ExecuteScript(u"CREATE TABLE DEMO2DB.TSTTZ (Z1 TEXT)");
  struct Case {
    const char16_t* name;
    const char* message;
  };
  // Three refusals are told apart: text that is not a plain name, the server's own tables in any
  // letter case, and names without a table. Each message repeats the name exactly as it was given.
  const Case cases[] = {
      {u"DEMO2DB..TSTTA", "Invalid table name: DEMO2DB..TSTTA"},
      {u"DEMO2DB.dbo.TSTTA", "Invalid table name: DEMO2DB.dbo.TSTTA"},
      {u"main.TSTTA", "Invalid table name: main.TSTTA"},
      {u"[TSTTA]", "Invalid table name: [TSTTA]"},
      {u"\"TSTTA\"", "Invalid table name: \"TSTTA\""},
      {u"TSTTA; DROP TABLE TSTTA", "Invalid table name: TSTTA; DROP TABLE TSTTA"},
      {u"", "Invalid table name: "},
      {u"SRV_USER", "Table SRV_USER is the server's own"},
      {u"srv_company", "Table srv_company is the server's own"},
      {u"sqlite_master", "Table sqlite_master is the server's own"},
      {u"NOSUCH", "Table NOSUCH does not exist"},
      {u"TSTTZ", "Table TSTTZ does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.name));
    std::vector<Variant> args{Variant(c.name)};
    EXPECT_EQ(plat::U8(coretest::ExceptionText([&] { plat::com::OleCallRef(server_, u"TableSchema", args); })),
              c.message);
    // A refused call must leave the caller's argument as it was.
    EXPECT_EQ(args[0], Variant(c.name));
  }
  // The name with DROP TABLE in it must not have run as SQL.
  EXPECT_TRUE(db_->TableExists(u"TSTTA"));
}

TEST_F(TableSchemaTest, TheClientsOwnSchemaArrayStaysAsItCameEvenBeforeALogIn) {
  // This second server object shares the database, but Connect is not called on it.
  const Variant fresh(host::MakeAppServerObject(std::make_shared<host::AppServer>(db_)));
  const Variant clients = plat::VarArrayOf({false, plat::VarArrayOf({u"", u"", u""})});
  for (const Variant& server : {server_, fresh}) {
    std::vector<Variant> args{clients};
    // An array in place of a table name is answered with 0 and is not written to, with or without
    // a log-in.
    EXPECT_EQ(plat::com::OleCallRef(server, u"TableSchema", args), Variant(0));
    EXPECT_EQ(args[0], clients);
  }
  // A table name asks a server that is logged in.
  std::vector<Variant> args{Variant(u"TSTTA")};
  EXPECT_EQ(plat::U8(coretest::ExceptionText([&] { plat::com::OleCallRef(fresh, u"TableSchema", args); })),
            "Not logged in: Connect must answer 0 first");
}

}  // namespace
}  // namespace appservertest
