// The shell's services answered from the server's SQLite database, called
// late-bound as a module's login context calls them.
#include <gtest/gtest.h>

#include <map>

#include "host/ShellTask.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "tests/platform/core/TestEnv.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::com::OleCall;
using plat::com::OleCallRef;

namespace {

// Drives the shell's services end to end: a test calls the task object or one of its services by
// name, the call runs SQL against a SQLite file seeded with demo data, and the test compares the
// answer or reads the tables back through the same database handle. The members build on each
// other, so their declaration order matters: folder, path, database, shell, task object.
// Destruction runs the other way, so the folder outlasts the database opened in it. Googletest
// makes a new fixture for each test, so rows one test writes are not seen by the next.
class ShellDataSqliteTest : public ::testing::Test {
 protected:
  coretest::TempDir dir_;
  WideString path_ = dir_.Wide("server.db");
  std::shared_ptr<host::SqlDatabase> db_ = host::OpenServerDatabase(path_, coretest::SplitList(ERP_DEMO_SEED_FILES));
  host::ShellTask shell_{std::make_shared<host::ShellDataSqlite>(db_)};
  Variant task_ = shell_.Object();

  Variant Service(const char16_t* name) { return OleCall(task_, name); }
  // Wraps the values in the three arguments GETCOUNTER is given here: the operation's name, its
  // own values, and the company with its database. What comes back is the operation's answer,
  // whose shape differs from one operation to the next.
  Variant Counter(const char16_t* operation, Variant values) {
    std::vector<Variant> args{operation, std::move(values), VarArrayOf({u"DEMO", u"DEMODB"})};
    return OleCallRef(Service(u"Com_Counter"), u"GETCOUNTER", args);
  }
  // Gives the first column of the first row as UTF-8 text, which is why counts are compared with
  // strings such as "3". A query without rows makes at(0) throw, so the test fails there and does
  // not read past the end.
  std::string Scalar(const WideString& sql) { return U8(plat::VarToStr(db_->Query(sql).rows.at(0).at(0))); }
};

TEST_F(ShellDataSqliteTest, MessagesAndSystemParametersComeFromTheirTables) {
  EXPECT_EQ(OleCall(task_, u"GetMessage", {u"E", u"000038"}).ToString(), u"主系統傳入的系統清單不完整，程式無法啟動！");
  EXPECT_EQ(OleCall(task_, u"GetMessage", {u"I", u"000038"}).ToString(), u"");

  // A company's own value replaces the one for every company.
  db_->Execute(u"INSERT INTO SRV_PARAMETER VALUES ('TEST', 'SYS001', '3'), ('TEST', 'SYS900', 'X')");
  // Turns the answer into a map. The second dimension runs over the parameters; in the first,
  // index 0 holds the name and index 1 the value.
  auto params = [&](const char16_t* company) {
    std::vector<Variant> args{company};
    const Variant info = OleCallRef(Service(u"Com_VarManager"), u"GetSysInfo", args);
    std::map<std::string, std::string> out;
    for (int i = plat::VarArrayLowBound(info, 2); i <= plat::VarArrayHighBound(info, 2); ++i)
      out[U8(info.At(0, i).ToString())] = U8(info.At(1, i).ToString());
    return out;
  };
  // DEMO has no rows of its own among those inserted above, so it keeps the general "1" for SYS001
  // and must not see SYS900, which belongs to TEST alone.
  const auto demo = params(u"DEMO");
  EXPECT_EQ(demo.at("SYS001"), "1");
  EXPECT_EQ(demo.at("SYS002"), "/");
  EXPECT_EQ(demo.count("SYS900"), 0u);
  // The merge goes name by name: TEST gets its own "3" for SYS001 but still inherits "/" for
  // SYS002, and a name without a general row appears as well.
  const auto test = params(u"TEST");
  EXPECT_EQ(test.at("SYS001"), "3");
  EXPECT_EQ(test.at("SYS002"), "/");
  EXPECT_EQ(test.at("SYS900"), "X");
}

TEST_F(ShellDataSqliteTest, UserCompanyListAnswersTheNamesAndDatabasesOfTheUsersCompanies) {
  db_->Execute(u"INSERT INTO SRV_USER (USER_ID) VALUES ('U01')");
  db_->Execute(u"INSERT INTO SRV_USER_COMPANY VALUES ('U01', 'DEMO2')");
  // The shape checks run for each user asked about, so an answer without companies must still be a
  // two-dimensional array with two entries in its first dimension. Its second dimension is then
  // empty and the loop adds nothing.
  auto list = [&](const char16_t* user) {
    std::vector<Variant> args{user};
    const Variant companies = OleCallRef(task_, u"UserCompanyList", args);
    EXPECT_EQ(plat::VarArrayDimCount(companies), 2);
    EXPECT_EQ(plat::VarArrayLowBound(companies, 1), 0);
    EXPECT_EQ(plat::VarArrayHighBound(companies, 1), 1);
    // One column per company: its name over its database name.
    std::vector<std::string> out;
    for (int i = plat::VarArrayLowBound(companies, 2); i <= plat::VarArrayHighBound(companies, 2); ++i)
      out.push_back(U8(companies.At(0, i).ToString()) + "/" + U8(companies.At(1, i).ToString()));
    return out;
  };
  // A company without a database name stays in the list with an empty second part, as in the third
  // entry.
  EXPECT_EQ(list(u"demo"), (std::vector<std::string>{"示範公司/DEMODB", "示範二公司/DEMO2DB", "測試公司/"}));
  EXPECT_EQ(list(u"U01"), (std::vector<std::string>{"示範二公司/DEMO2DB"}));
  EXPECT_EQ(list(u"NOBODY"), (std::vector<std::string>{}));
}

TEST_F(ShellDataSqliteTest, ValidatorChecksRunTheirParameterisedQueries) {
  // The check's SQL is itself bound as a parameter, so its quotes need no doubling and its ?1 and
  // ?2 are stored as text. Kind C is answered by CheckValue and Q by QueryData; ROW yields an
  // array of the columns, VALUE a bare value.
  db_->Execute(
      u"INSERT OR REPLACE INTO SRV_CHECK VALUES ('ADMMF', '09', 'C', ?, 'ROW'), ('CMSMB', '01', 'Q', ?, 'VALUE')",
      {Variant(u"SELECT 3, ?2 WHERE ?1 = 'DEMO'"), Variant(u"SELECT TA004 FROM $$TSTTA WHERE TA002 = ?1")});
  // The two layout rows differ in owner and in language. The failing cases below pair one row's
  // owner with the other's language, so a lookup that ignored either would find a row and be
  // caught.
  db_->Execute(
      u"INSERT INTO ADMTB (FLAG, TB001, TB002, TB003, TB004, TB009) VALUES (2, 'DEMO', 'TSTI01', '<MT_User/>', "
      u"'CHT', '202401050001'), (1, 'Pub_Design', 'TSTI01', '<company/>', 'ENG', '202401040001')");
  struct Case {
    const char* name;
    const char16_t* op;
    const char16_t* mainKind;
    const char16_t* subKind;
    Variant input;
    bool answer;
    Variant output;
  };
  // A marker placed in the output argument before the call. Where the answer is false it must
  // still be there afterwards, which shows the service wrote nothing.
  const Variant untouched(u"untouched");
  // Input items fill ?1, ?2 in order: with DEMO and M the ADMMF check selects 3 and M, while OTHER
  // fails its WHERE and gives no row. An input that is no array counts as ?1 alone, so 20240100002
  // finds C002.
  const std::vector<Case> cases = {
      {"program information", u"QueryData", u"ADMMB", u"06", VarArrayOf({u"tsti01"}), true,
       VarArrayOf({VarArrayOf({u"測試作業", u"", u"", u"", u"", u"**********", u"", u"", u"", u"", u"Test Program",
                               u"Test Program", u"Test Program", u"Test Program", u"测试作业", u"N"})})},
      {"database version", u"QueryData", u"QXRME", u"01", VarArrayOf({}), true,
       VarArrayOf({VarArrayOf({u"HXDB16.0.0040"})})},
      {"a check answering one row", u"CheckValue", u"ADMMF", u"09", VarArrayOf({u"DEMO", u"M"}), true,
       VarArrayOf({3LL, u"M"})},
      {"a check answering nothing", u"CheckValue", u"ADMMF", u"09", VarArrayOf({u"OTHER", u"M"}), false, untouched},
      // FLAG first, the layout text fourth.
      {"a layout row", u"CheckValue", u"ADMTB", u"01", VarArrayOf({u"DEMO", u"DEMO", u"TSTI01", u"CHT"}), true,
       VarArrayOf({2LL, u"DEMO", u"TSTI01", u"<MT_User/>", u"CHT", u"202401050001"})},
      {"no layout row in that language", u"CheckValue", u"ADMTB", u"01",
       VarArrayOf({u"DEMO", u"DEMO", u"TSTI01", u"ENG"}), false, untouched},
      {"no layout row of that owner", u"CheckValue", u"ADMTB", u"01",
       VarArrayOf({u"Pub_Design", u"Pub_Design", u"TSTI01", u"CHT"}), false, untouched},
      {"a value that looks like SQL is a value", u"CheckValue", u"ADMMF", u"09", VarArrayOf({u"x' OR '1'='1", u"M"}),
       false, untouched},
      {"a single value as input", u"QueryData", u"CMSMB", u"01", Variant(u"20240100002"), true, Variant(u"C002")},
      {"a check is no query", u"QueryData", u"ADMMF", u"09", VarArrayOf({u"DEMO"}), false, untouched},
      {"unknown kinds", u"CheckValue", u"NONE", u"01", VarArrayOf({}), false, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so one case's output cannot pass for the next one's. The service
    // writes its result into the last element, which is why the call takes the arguments by
    // reference.
    std::vector<Variant> args{c.mainKind, c.subKind, u"DEMODB", c.input, untouched};
    EXPECT_EQ(OleCallRef(Service(u"Com_Validator"), c.op, args).ToBool(), c.answer);
    EXPECT_EQ(args[4], c.output);
  }
}

TEST_F(ShellDataSqliteTest, SequenceNumbersCountPerKeyAndSkipNumbersInUse) {
  // Asks for the next TA002 under the given TA001; the empty second key value is the one to be
  // numbered. The number comes back in the seventh argument and the call's own result only says
  // that it was answered.
  auto next = [&](const char16_t* type) {
    std::vector<Variant> args{u"TSTTA",  u"TA001,TA002", VarArrayOf({type, Variant()}), u"20240105", u"TSTI01",
                              u"DEMODB", Variant()};
    EXPECT_TRUE(OleCallRef(Service(u"Com_Validator"), u"QueryMaxSeq", args).ToBool());
    return U8(args[6].ToString());
  };
  // Nothing is stored in TSTTA between these calls, so the step from 0001 to 0002 comes from the
  // kept counter and not from the table. SO09 starts its own count.
  EXPECT_EQ(next(u"SO01"), "0001");
  EXPECT_EQ(next(u"SO01"), "0002");
  EXPECT_EQ(next(u"SO09"), "0001");
  // The counter stands at 2, so 0003 would be next; it and 0004 are now taken, and the answer
  // moves on to 0005.
  db_->Execute(u"INSERT INTO TSTTA (TA001, TA002) VALUES ('SO01', '0003'), ('SO01', '0004')");
  EXPECT_EQ(next(u"SO01"), "0005");
  // The next number, 10000, no longer fits four digits. The call still answers true and puts the
  // word NumOverflows where the number would be, so a caller has to look at the text too.
  db_->Execute(u"UPDATE SRV_SEQUENCE SET LAST_NO = 9999");
  EXPECT_EQ(next(u"SO01"), "NumOverflows");
}

TEST_F(ShellDataSqliteTest, SimpleSqlAnswersRowsInTheFieldOrderAskedFor) {
  // The field list decides the order, not the SELECT: TA004 comes first although it is selected
  // second, and a field may carry its table's name. SQLite knows neither the $$ prefix nor N''
  // literals, so the statement has to be adapted before it runs.
  EXPECT_EQ(Counter(u"SimpleSql", VarArrayOf({u"SELECT TA002, TA004 FROM $$TSTTA WHERE TA001 = N'SO01' ORDER BY TA002",
                                              u"TA004,TSTTA.TA002", u"", u"N"})),
            VarArrayOf({VarArrayOf({u"C001", u"20240100001"}), VarArrayOf({u"C002", u"20240100002"})}));
  // Without rows the answer is an empty Variant, not an array of no rows. The last two values may
  // be left out.
  EXPECT_TRUE(Counter(u"SimpleSql", VarArrayOf({u"SELECT TA002 FROM TSTTA WHERE 1=2", u"TA002"})).IsEmpty());
  // SimpleSql only reads, one statement at a time.
  for (const char16_t* bad : {u"DELETE FROM TSTTB", u"SELECT 1; DELETE FROM TSTTB", u"UPDATE TSTTB SET TB004 = ''"}) {
    SCOPED_TRACE(U8(bad));
    EXPECT_THROW(Counter(u"SimpleSql", VarArrayOf({bad, u""})), plat::DatabaseError);
  }
  // One count covers all three refused statements: a delete or an update that had got through
  // would have lowered it.
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TSTTB WHERE TB004 <> ''"), "3");
}

TEST_F(ShellDataSqliteTest, TransactionSqlRunsAllStatementsOrNone) {
  // The first statement is valid by itself and the second breaks on a duplicate key, so only a
  // rollback can bring the first one's change back.
  const Variant failing = VarArrayOf({VarArrayOf({
      u"UPDATE $$TSTTA SET TA005 = N'changed' WHERE TA002 = N'20240100001'",
      u"INSERT INTO DEMODB..TSTTB (TB001, TB002, TB003) VALUES (N'SO01', N'20240100001', N'0001')",  // taken
  })});
  for (const char16_t* op : {u"TransactionSQL", u"UDFTransactionSQL"}) {
    SCOPED_TRACE(U8(op));
    EXPECT_THROW(Counter(op, failing), plat::DatabaseError);
    EXPECT_EQ(Scalar(u"SELECT TA005 FROM TSTTA WHERE TA002 = '20240100001'"), "第一張訂單");
  }
  // The semicolon inside the literal belongs to the value and must not be taken for the end of a
  // statement.
  Counter(u"TransactionSQL", VarArrayOf({VarArrayOf({u"UPDATE TSTTA SET TA005 = N'a;b' WHERE TA002 = N'20240100001'",
                                                     u"DELETE FROM TSTTB WHERE TB002 = N'20240100002'"})}));
  EXPECT_EQ(Scalar(u"SELECT TA005 FROM TSTTA WHERE TA002 = '20240100001'"), "a;b");
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TSTTB"), "2");
  // Each element is one statement.
  EXPECT_THROW(Counter(u"TransactionSQL", VarArrayOf({VarArrayOf({u"DELETE FROM TSTTB; DELETE FROM TSTTA"})})),
               plat::DatabaseError);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TSTTA"), "2");
}

TEST_F(ShellDataSqliteTest, NewTransactionSqlBindsItsNamedParameters) {
  // Spliced into the SQL, this text would close the literal and empty TSTTB; bound, it is stored
  // as it stands.
  const WideString nasty = u"x'; DELETE FROM TSTTB; --";
  // Values follow the order in which the names first appear. In the second statement :V takes SAME
  // in both of its places and :NO takes the number, so two values serve three places.
  Counter(u"NewTransactionSQL", VarArrayOf({VarArrayOf({
                                    VarArrayOf({u"UPDATE TSTTA SET TA005 = :NOTE, TA004 = :CUST WHERE TA002 = :NO",
                                                VarArrayOf({nasty, u"C'9", u"20240100001"})}),
                                    // A name used twice takes one value, or one per place.
                                    VarArrayOf({u"UPDATE TSTTB SET TB004 = :V WHERE TB002 = :NO AND TB004 <> :V",
                                                VarArrayOf({u"SAME", u"20240100002"})}),
                                })}));
  EXPECT_EQ(Scalar(u"SELECT TA005 || '|' || TA004 FROM TSTTA WHERE TA002 = '20240100001'"), U8(nasty) + "|C'9");
  EXPECT_EQ(Scalar(u"SELECT TB004 FROM TSTTB WHERE TB002 = '20240100002'"), "SAME");
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TSTTB"), "3");
  // Two names with one value are refused; the missing one is not filled with null.
  EXPECT_THROW(
      Counter(u"NewTransactionSQL", VarArrayOf({VarArrayOf({VarArrayOf({u"UPDATE TSTTA SET TA005 = :A WHERE TA002 = :B",
                                                                        VarArrayOf({u"only one"})})})})),
      plat::DatabaseError);
}

TEST_F(ShellDataSqliteTest, SavedConditionSetsAreListedToTheirOwnerAndSharedWithOthers) {
  // Makes 20 condition rows of four values: for "d", row 0 is d0 with "0" and row 19 is d19 with
  // "190".
  auto rows = [](const char16_t* first) {
    std::vector<Variant> out;
    for (int i = 0; i < 20; ++i)
      out.push_back(VarArrayOf({WideString(first) + plat::IntToStr(i), plat::IntToStr(i * 10), u"", u""}));
    return Variant(plat::VarArray::Of(out));
  };
  Counter(u"InsertUserDEFOption", VarArrayOf({u"DEMO", u"DEMO", u"Q1", u"mine", u"TSTI01", rows(u"c"), u"N"}));
  Counter(u"InsertUserDEFOption", VarArrayOf({u"DEMO", u"U2", u"Q2", u"shared", u"TSTI01", rows(u"d"), u"Y"}));
  Counter(u"InsertUserDEFOption", VarArrayOf({u"DEMO", u"U3", u"Q3", u"private", u"TSTI01", rows(u"e"), u"N"}));
  Counter(u"InsertUserDEFOption", VarArrayOf({u"DEMO", u"DEMO", u"Q4", u"other program", u"VORI06", rows(u"f"), u"N"}));
  // Saving under the same code replaces the set.
  EXPECT_EQ(Counter(u"InsertUserDEFOption",
                    VarArrayOf({u"DEMO", u"DEMO", u"Q1", u"mine again", u"TSTI01", rows(u"g"), u"N"})),
            VarArrayOf({20}));

  // Mode 1 lists the sets, the count first. DEMO sees its own Q1 and U2's shared Q2, but not U3's
  // private Q3, nor its own Q4, which belongs to another program.
  EXPECT_EQ(
      Counter(u"GetUserDEFOption", VarArrayOf({u"1", u"DEMO", u"DEMO", u"TSTI01"})),
      VarArrayOf({2, VarArrayOf({u"Q1", u"mine again", u"N", u"DEMO"}), VarArrayOf({u"Q2", u"shared", u"Y", u"U2"})}));
  // Mode 2 gives one set's rows, again after their count, hence 21 elements. Rows return in the
  // order saved: sorted as text, d9 would come last, not d19.
  const Variant content = Counter(u"GetUserDEFOption", VarArrayOf({u"2", u"DEMO", u"U2", u"TSTI01", u"Q2"}));
  ASSERT_EQ(content.Array().Size(), 21u);
  EXPECT_EQ(content[0], Variant(20));
  EXPECT_EQ(content[1], VarArrayOf({u"d0", u"0"}));
  EXPECT_EQ(content[20], VarArrayOf({u"d19", u"190"}));

  EXPECT_EQ(Counter(u"DelUserDEFOption", VarArrayOf({u"DEMO", u"DEMO", u"Q1", u"TSTI01"})), VarArrayOf({1}));
  EXPECT_EQ(Counter(u"GetUserDEFOption", VarArrayOf({u"1", u"DEMO", u"DEMO", u"TSTI01"})),
            VarArrayOf({1, VarArrayOf({u"Q2", u"shared", u"Y", u"U2"})}));
  EXPECT_EQ(Counter(u"GetUserDEFOption", VarArrayOf({u"2", u"DEMO", u"DEMO", u"TSTI01", u"Q1"})), VarArrayOf({0}));
  // Five saves wrote 100 rows; replacing Q1 dropped 20 and deleting it another 20, which leaves
  // three sets of 20.
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM SRV_USER_OPTION_ROW"), "60");
}

// The two job operations answer the number 0, while an unknown name gives an empty Variant and
// does not throw, so a caller can tell the two apart.
TEST_F(ShellDataSqliteTest, JobHandOffsAreAcceptedAndUnknownOperationsAnswerNothing) {
  EXPECT_EQ(Counter(u"INSERTOVJOB", VarArrayOf({u"x"})), Variant(0));
  EXPECT_EQ(Counter(u"insertcfmjob", VarArrayOf({u"x"})), Variant(0));
  EXPECT_TRUE(Counter(u"NoSuchOperation", VarArrayOf({u"x"})).IsEmpty());
}

}  // namespace
