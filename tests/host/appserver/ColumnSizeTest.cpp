// The declared size of a text column holds on every path that writes a row:
// a value longer than its column is refused with the field's name, and
// nothing of the save or the transaction is stored.
#include <gtest/gtest.h>

#include <functional>

#include "tests/host/appserver/ProviderTest.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using namespace plat::data;

namespace {

// The size is the one the column declares. The tests put longer values under it on purpose.
DeltaField Text(const char16_t* name, int size) { return DeltaField{name, ftWideString, size, false, {}}; }

// The helpers cover two ways of writing: a save through the provider, which reports errors in its
// result, and a transaction of the shell, which raises them.
class ColumnSizeTest : public appservertest::ProviderTest {
 protected:
  // The second company has its database in a file of its own, CO2.db, so that the checks can be
  // tried there too.
  ColumnSizeTest() {
    db_->Execute(u"INSERT INTO SRV_COMPANY (COMPANY_ID, COMPANY_NAME, DB_NAME) VALUES ('C2', 'Second', 'CO2')");
  }

  // A new document of one header and one line, as the header/body window
  // sends it.
  ApplyResult Insert(const WideString& type, const WideString& remark, const WideString& item) {
    // The values of a row follow the order of these fields, so the two lists must be changed
    // together.
    Delta head{u"", {Text(u"TA001", 4), Text(u"TA002", 11), Text(u"TA005", 255)}, {}};
    DeltaRow row;
    row.id = 1;
    row.status = usInserted;
    row.newValues = {Variant(type), Variant(u"20250100009"), Variant(remark)};
    Delta body{u"qryBody", {Text(u"TB001", 4), Text(u"TB002", 11), Text(u"TB003", 4), Text(u"TB004", 20)}, {}};
    DeltaRow line;
    line.id = 2;
    line.status = usInserted;
    // The line repeats the type and number of its header, which tie the two together.
    line.newValues = {Variant(type), Variant(u"20250100009"), Variant(u"0001"), Variant(item)};
    body.rows = {line};
    // The line travels inside the header's row, and one call saves both. A line that is refused
    // must therefore take its header with it. The body is copied here, so its rows have to be
    // filled in before.
    row.details = {body};
    head.rows = {row};
    return plat::data::RemoteProvider(server_, u"pvdMain").ApplyUpdates(head, 0);
  }
  // The remark of the seed's first document changed.
  ApplyResult Modify(const WideString& remark) {
    Delta head{u"", {Text(u"TA001", 4), Text(u"TA002", 11), Text(u"TA005", 255)}, {}};
    DeltaRow row;
    row.id = 1;
    row.status = usModified;
    // Stored gives a row as one text with bars between the columns. For "A|B|note" the bars are at
    // 1 and 3, which gives the key A and B and the remark "note". Everything after the second bar
    // is the remark, even if it contains bars itself.
    const std::vector<std::string> key = Stored(u"SELECT TA001, TA002, TA005 FROM TSTTA ORDER BY TA001, TA002 LIMIT 1");
    const WideString stored = plat::W(key.at(0));
    const std::size_t bar = stored.find(u'|'), bar2 = stored.find(u'|', bar + 1);
    row.oldValues = {Variant(stored.substr(0, bar)), Variant(stored.substr(bar + 1, bar2 - bar - 1)),
                     Variant(stored.substr(bar2 + 1))};
    // The key fields stay unassigned, and the remark alone gets a new value.
    row.newValues = {Variant(), Variant(), Variant(remark)};
    head.rows = {row};
    return plat::data::RemoteProvider(server_, u"pvdMain").ApplyUpdates(head, 0);
  }
  void Transaction(const char16_t* operation, const WideString& statement, const Variant& value = Variant()) {
    // The first statement is valid and changes the lines, so a transaction that is not undone as a
    // whole shows up in the contents. NewTransactionSQL takes each statement with an array of its
    // values, the other operations the bare text; `value` is used by the former alone.
    Variant values = plat::WideView(operation) == u"NewTransactionSQL"
                         ? VarArrayOf({VarArrayOf({VarArrayOf({u"UPDATE TSTTB SET TB004 = N'changed'", VarArrayOf({})}),
                                                   VarArrayOf({statement, VarArrayOf({value})})})})
                         : VarArrayOf({VarArrayOf({u"UPDATE TSTTB SET TB004 = N'changed'", statement})});
    shell_.Counter(operation, values, u"DEMO", u"DEMODB");
  }
};

TEST_F(ColumnSizeTest, AValueLongerThanItsColumnIsRefusedOnEveryWritePath) {
  // The first text is one character over the 255 of the column, the second has 10,485,760
  // characters.
  const WideString tooLong(256, u'x'), huge(10u << 20, u'x');
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* field;  // as the error names it
  };
  // A refused save comes back as a result, so it is turned into the exception that the
  // transactions raise. One catch then serves every case, and a save without errors returns and is
  // reported as stored.
  auto refusedSave = [](const ApplyResult& r) {
    if (r.errors.empty()) return;
    throw plat::DatabaseError(r.errors[0].message);
  };
  // `field` is the middle of the message: the test puts "The value of field" before it and
  // "characters" after it.
  const std::vector<Case> cases = {
      {"a save's remark of 256 characters", [&] { refusedSave(Insert(u"SO05", tooLong, u"ITEM")); },
       "TA005 of table TSTTA is longer than its 255"},
      {"a save's remark of 10 MiB", [&] { refusedSave(Insert(u"SO05", huge, u"ITEM")); },
       "TA005 of table TSTTA is longer than its 255"},
      {"a save's key of 10 characters", [&] { refusedSave(Insert(u"SO05678901", u"", u"ITEM")); },
       "TA001 of table TSTTA is longer than its 4"},
      {"a save's line item of 21 characters", [&] { refusedSave(Insert(u"SO05", u"", WideString(21, u'i'))); },
       "TB004 of table TSTTB is longer than its 20"},
      {"a save that changes a remark", [&] { refusedSave(Modify(tooLong)); },
       "TA005 of table TSTTA is longer than its 255"},
      {"an insert of TransactionSQL",
       [&] { Transaction(u"TransactionSQL", u"INSERT INTO TSTTA (TA001, TA002) VALUES (N'SO05678901', N'1')"); },
       "TA001 of table TSTTA is longer than its 4"},
      {"an update of UDFTransactionSQL",
       [&] { Transaction(u"UDFTransactionSQL", u"UPDATE TSTTA SET UDF01 = N'" + tooLong + u"'"); },
       "UDF01 of table TSTTA is longer than its 255"},
      {"an upsert of TransactionSQL",
       [&] {
         // The statement inserts the existing lines once more, so each meets its own key and
         // becomes an update. Appending a 9 makes a TB003 of four characters five long, which must
         // be refused on this path as well.
         Transaction(u"TransactionSQL",
                     u"INSERT INTO TSTTB (TB001, TB002, TB003) SELECT TB001, TB002, TB003 FROM TSTTB WHERE 1 "
                     u"ON CONFLICT DO UPDATE SET TB003 = TB003 || N'9'");
       },
       "TB003 of table TSTTB is longer than its 4"},
      {"a value bound by NewTransactionSQL",
       [&] { Transaction(u"NewTransactionSQL", u"UPDATE TSTTA SET TA004 = :v", Variant(WideString(11, u'c'))); },
       "TA004 of table TSTTA is longer than its 10"},
      {"another company's layout row",
       [&] {
         // The row goes to the other company's file, so that file needs checks of its own.
         Transaction(u"TransactionSQL", u"INSERT INTO CO2..ADMTB (TB001, TB002, TB004, TB009) VALUES (N'" +
                                            WideString(21, u'o') + u"', N'P', N'CHT', N'1')");
       },
       "TB001 of table ADMTB is longer than its 20"},
  };
  // The company file is made, and its layout table checked, before the
  // contents are taken.
  Transaction(u"TransactionSQL", u"DELETE FROM CO2..ADMTB");
  // Both databases are recorded once, before the first case. Every case must leave them exactly
  // so.
  const std::string contents = Contents(), company = Contents(dir_.Wide("CO2.db"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      ADD_FAILURE() << "stored";
    } catch (const plat::DatabaseError& e) {
      EXPECT_NE(U8(e.Message()).find(std::string("The value of field ") + c.field + " characters"), std::string::npos)
          << U8(e.Message());
    }
    // The comparison follows each case, so a leftover is reported under the case that caused it.
    EXPECT_EQ(Contents(), contents);
    EXPECT_EQ(Contents(dir_.Wide("CO2.db")), company);
  }
}

TEST_F(ColumnSizeTest, AValueAsLongAsItsColumnIsStoredAndSizesCountCharacters) {
  const WideString full(255, u'字');
  // The item has 19 characters but 29 bytes in UTF-8, and the remark 255 characters in 765 bytes.
  // Counting bytes would refuse both.
  const ApplyResult r = Insert(u"SO05", full, u"長文字品號-ABCDEFGHIJKLM");
  // The test stops here on an error. The message is read only when the check fails, so errors[0]
  // exists whenever it is used.
  ASSERT_TRUE(r.errors.empty()) << U8(r.errors[0].message);
  EXPECT_EQ(Stored(u"SELECT length(TA005) FROM TSTTA WHERE TA001 = 'SO05'"), (std::vector<std::string>{"255"}));
  // A number in a text column counts by its digits; NULL by nothing.
  Variant values =
      VarArrayOf({VarArrayOf({u"UPDATE TSTTA SET TA004 = 1234567890, UDF01 = NULL WHERE TA001 = N'SO05'"})});
  // 1234567890 has ten digits, exactly what TA004 holds.
  shell_.Counter(u"TransactionSQL", values, u"DEMO", u"DEMODB");
  EXPECT_EQ(Stored(u"SELECT TA004 FROM TSTTA WHERE TA001 = 'SO05'"), (std::vector<std::string>{"1234567890"}));
  // Columns without a size, and numbers, take any length.
  host::SqlDatabase other(path_);
  // The statement raises nothing although the text has 100,000 characters, as TB003 of this table
  // declares no size.
  other.Execute(u"UPDATE ADMTB SET TB003 = ?", {Variant(WideString(100000, u'l'))});
}

// A database made before the checks gains them at the next start, for its
// tables as they are now; the check of a table follows its columns.
TEST_F(ColumnSizeTest, AnOlderDatabaseGainsTheChecksAtTheNextStart) {
  {
    // The checks are triggers in the database file, so dropping every trigger gives a database as
    // it was before them. The block closes this connection before the next step.
    host::SqlDatabase old(path_);
    for (const auto& row : old.Query(u"SELECT name FROM sqlite_master WHERE type = 'trigger'").rows)
      old.ExecuteScript(u"DROP TRIGGER \"" + plat::VarToStr(row[0]) + u"\"");
    old.ExecuteScript(u"CREATE TABLE TSTNEW (N001 NVARCHAR(3), N002 TEXT, N003 NUMERIC(4,1))");
  }
  // Opening the file directly adds no checks, so 'long' with its four characters still fits into
  // NVARCHAR(3).
  host::SqlDatabase before(path_);
  before.Execute(u"INSERT INTO TSTNEW VALUES ('long', 'x', 1)");
  // The result is not kept, as the triggers stay in the file. The connection opened earlier must
  // obey them too, which the next statements show.
  host::OpenServerDatabase(path_);
  for (const WideString& statement :
       {WideString(u"INSERT INTO TSTNEW VALUES ('four', 'x', 1)"), WideString(u"UPDATE TSTTA SET TA001 = 'SO012'")}) {
    SCOPED_TRACE(U8(statement));
    // 'four' breaks the 3 characters of the new table and 'SO012' the 4 of TA001, so tables new
    // and old are covered.
    EXPECT_THROW(before.Execute(statement), plat::DatabaseError);
  }
  // Rows stored before stay as they are.
  EXPECT_EQ(Stored(u"SELECT N001 FROM TSTNEW"), (std::vector<std::string>{"long"}));
  // 123.45 does not fit NUMERIC(4,1) but is taken, because the checks concern text columns alone.
  before.Execute(u"INSERT INTO TSTNEW VALUES ('abc', 'any length at all', 123.45)");

  // A start that finds every check in place writes nothing.
  const std::string contents = Contents();
  {
    host::SqlDatabase holder(path_);
    host::SqlDatabase::Transaction lock(holder);
    // The update makes the open transaction hold SQLite's write lock. Another connection that
    // tried to write now would fail, so a start without an error has written nothing.
    holder.Execute(u"UPDATE TSTNEW SET N002 = 'held'");
    EXPECT_NO_THROW(host::OpenServerDatabase(path_));
  }
  // The transaction ended with its block and was not committed, so 'held' must be gone as well.
  EXPECT_EQ(Contents(), contents);
}

}  // namespace
