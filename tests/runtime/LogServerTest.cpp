/*
 * Runs the log server routines against a fake database, with the server settings in an ini file
 * and the log in a private folder at a fixed time. A test puts rows or an error into the shared
 * FakeDb, calls a routine, and then reads FakeDb for what was asked and the log file for what was
 * reported. The connection factory must be in place before CreateLogServer, and the object must
 * exist before a connection or a read can succeed. Several tests also check that passwords stay
 * out of the log.
 */
#include "runtime/LogServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "runtime/Passwords.h"
#include "runtime/StavorIni.h"
#include "tests/platform/os/TestEnvConfig.h"

using plat::W;
using plat::WideString;
using plat::WideView;

namespace {

// What the fake database holds and what it was asked.
struct FakeDb {
  // Returned for any query whatever its text, so a test has to check sql itself.
  std::vector<LogServerRow> rows;
  WideString openError;   // non-empty: Open raises with this message
  WideString queryError;  // non-empty: Query raises with this message
  WideString connectionString;
  WideString database;
  WideString sql;
  // Counts attempts, including those that raise, so 0 means that Open was not even tried.
  int opens = 0;
  int created = 0;
};

// All connections write to the same FakeDb, so its strings show the latest call of any of them;
// only the connected state belongs to a single connection.
class FakeConnection : public LogServerConnection {
 public:
  explicit FakeConnection(std::shared_ptr<FakeDb> db) : db_(std::move(db)) {}
  void SetConnectionString(WideView text) override { db_->connectionString = WideString(text); }
  WideString ConnectionString() const override { return db_->connectionString; }
  void SetDefaultDatabase(WideView name) override { db_->database = WideString(name); }
  void Open() override {
    ++db_->opens;
    if (!db_->openError.empty()) throw plat::DatabaseError(db_->openError);
    connected_ = true;
  }
  void Close() override { connected_ = false; }
  bool Connected() const override { return connected_; }
  std::vector<LogServerRow> Query(WideView sql) override {
    // Recorded before the error is raised, so the statement can be checked for failing queries
    // too.
    db_->sql = WideString(sql);
    if (!db_->queryError.empty()) throw plat::DatabaseError(db_->queryError);
    return db_->rows;
  }

 private:
  std::shared_ptr<FakeDb> db_;
  bool connected_ = false;
};

// Builds the one row the routines look for, with the settings as JSON text in NT002.
LogServerRow LoggerRow(WideView json) { return LogServerRow{{{u"NT001", u"LoggerServer"}, {u"NT002", json}}}; }

// The settings in declaration order, to compare in one go.
std::vector<WideString> Fields(const TLogServerParams& p) {
  // The tests compare by position, so a change of this order has to be made in their expected
  // lists as well.
  return {p.UseERP, p.IP, p.DataBase, p.Account, p.PWD, p.ServerPort, p.ClientPort};
}

// A server installation with SQL Server login, a fake database behind the
// connection factory, the general log in a private HOME at a pinned moment.
class LogServerTest : public ostest::ConfigEnvTest {
 protected:
  // The base class prepares the environment first, as the installation and the ini file are
  // written into it.
  void SetUp() override {
    ConfigEnvTest::SetUp();
    UseInstallation(c_sStavorRegKey, u"ServerPath", "Srv", "StavorS.ini");
    SetRegComputerName(u"WS01");
    // The password is stored in encoded form, while the expected connection string has it in plain
    // text, so the tests cover the decoding too.
    WriteIni(
        "[DBE Setting]\nApplicationName=QXRServer\nMainDBName=ERPDB\nMainServerName=dbsrv\n"
        "MainUserName=erpuser\nSQLCertification=2\nXXXXXX=" +
        ostest::EncodeFormA("s3cret") + "\n");
    db_ = std::make_shared<FakeDb>();
    // The lambda holds its own shared pointer, which keeps FakeDb alive as long as the factory or
    // a connection needs it.
    SetLogServerConnectionFactory([db = db_] {
      ++db->created;
      return std::make_unique<FakeConnection>(db);
    });
  }
  void TearDown() override {
    // Frees the object with its connections while the factory and the environment still exist,
    // then clears the factory so that it does not reach the next test.
    FreeLogServer();
    SetLogServerConnectionFactory(nullptr);
    ConfigEnvTest::TearDown();
  }

  // A missing file reads as empty text, so "nothing logged" needs no separate check.
  std::string LogText() const { return tmp_.Exists(log_) ? tmp_.ReadFile(log_) : std::string(); }
  void ClearLog() { std::filesystem::remove(tmp_.Native(log_)); }

  // The date in the file name is that of the pinned clock; the two have to be changed together,
  // and kStamp with them.
  const std::string log_ = WorkFile("Log/Alert_LogComS_20240305.log");
  plat::ScopedClock clock_{ostest::PinnedMoment()};
  std::shared_ptr<FakeDb> db_;
};

const char* const kStamp = "[2024/03/05 14:07:09:045] ";

}  // namespace

TEST_F(LogServerTest, CreateNeedsAConnectionFactory) {
  // No factory, a factory that returns null and one that raises must all end in false, with no
  // exception reaching the caller.
  SetLogServerConnectionFactory(nullptr);
  EXPECT_FALSE(CreateLogServer());
  SetLogServerConnectionFactory([] { return std::unique_ptr<LogServerConnection>(); });
  EXPECT_FALSE(CreateLogServer());
  SetLogServerConnectionFactory([]() -> std::unique_ptr<LogServerConnection> { throw plat::Exception(u"no"); });
  EXPECT_FALSE(CreateLogServer());
  // A working factory succeeds after the three failures, so a failed attempt must leave nothing
  // behind that blocks the next.
  SetLogServerConnectionFactory([db = db_] { return std::make_unique<FakeConnection>(db); });
  EXPECT_TRUE(CreateLogServer());
}

TEST_F(LogServerTest, ConnectsToTheMainServerUnderTheLogName) {
  ASSERT_TRUE(CreateLogServer());
  EXPECT_EQ(db_->created, 2);  // cnnERP and cnnLogDB
  ASSERT_TRUE(ConnectLogServerERP());
  // The application name is LogComS and not the QXRServer of the ini file; server, user and
  // password do come from there.
  EXPECT_EQ(db_->connectionString,
            u"Provider=SQLOLEDB.1;Application Name=LogComS;Password=s3cret;Persist Security Info=True;"
            u"User ID=erpuser;Data Source=dbsrv;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=4096;"
            u"Workstation ID=WS01;Use Encryption for Data=False;Tag with column collation when possible=False");
  // The database is set through its own call and does not appear in the connection string.
  EXPECT_EQ(db_->database, u"ERPDB");
  EXPECT_EQ(db_->opens, 1);
  EXPECT_EQ(LogText(), "");
}

TEST_F(LogServerTest, FailedConnectionIsLoggedWithoutThePassword) {
  ASSERT_TRUE(CreateLogServer());
  // The message holds the password twice, as an entry and as a bare word, because hiding only the
  // entries would let the second one through.
  db_->openError = u"Login failed for erpuser (Password=s3cret;User ID=erpuser) using s3cret";
  EXPECT_FALSE(ConnectLogServerERP());
  EXPECT_EQ(GetLogServerPort(), -1);
  const std::string expected =
      std::string(kStamp) +
      "ConnectERPDB error -Login failed for erpuser (Password=****;User ID=erpuser) using ****\r\n" + kStamp +
      "ConnectERPDB error -Provider=SQLOLEDB.1;Application Name=LogComS;Password=;Persist Security Info=True;"
      "User ID=erpuser;Data Source=dbsrv;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=4096;"
      "Workstation ID=WS01;Use Encryption for Data=False;Tag with column collation when possible=False\r\n";
  const std::string log = LogText();
  // Compares only the start, as the port request above may have logged further lines of its own.
  EXPECT_EQ(log.substr(0, expected.size()), expected);
  EXPECT_EQ(log.find("s3cret"), std::string::npos);
}

TEST_F(LogServerTest, WithoutAnInstallationTheConnectionFails) {
  ASSERT_TRUE(CreateLogServer());
  // The registry is emptied after the object was created, so it is the connection that fails, and
  // it does so before Open is tried.
  UseEmptyRegistry();
  EXPECT_FALSE(ConnectLogServerERP());
  EXPECT_NE(LogText().find("ConnectERPDB error -"), std::string::npos);
  EXPECT_EQ(db_->opens, 0);
}

TEST_F(LogServerTest, WithoutTheObjectNothingIsRead) {
  // CreateLogServer was not called here, and both reads must report failure instead of using a
  // missing object.
  EXPECT_EQ(GetLogServerPort(), -1);
  EXPECT_FALSE(LoadLogServerParams());
}

TEST_F(LogServerTest, PortFromTheLoggerServerRow) {
  const WideString pwdB = EncodePasswordB(u"logpw");
  struct Case {
    const char* what;
    std::vector<LogServerRow> rows;
    WideString queryError;
    // The port and the load result are separate: a port text that is no integer gives -1 here, yet
    // the settings count as loaded, because they keep the port as text.
    int port;
    bool loaded;
    std::string logLine;  // "" when nothing is logged
  };
  // Exactly one row is required, so two identical ones fail like none. UseERP decides which paths
  // must be present: with Y the two ports are enough, with N the database paths are needed as
  // well.
  const std::vector<Case> cases = {
      {"no row", {}, u"", -1, false, "LoggerServer 未設定"},
      {"two rows",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":\"1\",\"ClientPort\":\"2\"}]}"),
        LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":\"1\",\"ClientPort\":\"2\"}]}")},
       u"",
       -1,
       false,
       "LoggerServer 未設定"},
      {"UseERP Y needs no database paths",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":\"10183\",\"ClientPort\":\"10184\"}]}")},
       u"",
       10183,
       true,
       ""},
      {"UseERP N with every path",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"N\",\"IP\":\"10.0.0.9\",\"DataBase\":\"LOGDB\",\"Account\":\"logger\","
                  u"\"PWD\":\"" +
                  pwdB + u"\",\"ServerPort\":\"9000\",\"ClientPort\":\"9001\"}]}")},
       u"",
       9000,
       true,
       ""},
      {"UseERP N without PWD",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"N\",\"IP\":\"10.0.0.9\",\"DataBase\":\"LOGDB\",\"Account\":\"logger\","
                  u"\"ServerPort\":\"9000\",\"ClientPort\":\"9001\"}]}")},
       u"",
       -1,
       false,
       "LoggerServer 參數解析錯誤 - JSON path not found: Server[0].PWD"},
      {"port that is no integer",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":\"port\",\"ClientPort\":\"1\"}]}")},
       u"",
       -1,
       true,
       ""},
      {"port as a JSON number",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":7001,\"ClientPort\":7002}]}")},
       u"",
       7001,
       true,
       ""},
      {"missing ClientPort",
       {LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":\"1\"}]}")},
       u"",
       -1,
       false,
       "LoggerServer 參數解析錯誤 - JSON path not found: Server[0].ClientPort"},
      {"query fails",
       {},
       u"Invalid object name 'ADMNT'.",
       -1,
       false,
       "LoggerServer 參數無法取得 - Invalid object name 'ADMNT'."},
      {"row without NT002",
       {LogServerRow{{{u"NT001", u"LoggerServer"}}}},
       u"",
       -1,
       false,
       "LoggerServer 參數無法取得 - Field 'NT002' not found"},
  };
  ASSERT_TRUE(CreateLogServer());
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    ClearLog();
    db_->rows = tc.rows;
    db_->queryError = tc.queryError;
    // The log is compared before LoadLogServerParams runs, since that call reads the row again and
    // could add a second line.
    EXPECT_EQ(GetLogServerPort(), tc.port);
    EXPECT_EQ(db_->sql, u"Select * from ADMNT where NT001='LoggerServer' ");
    EXPECT_EQ(LogText(), tc.logLine.empty() ? "" : kStamp + tc.logLine + "\r\n");
    EXPECT_EQ(LoadLogServerParams(), tc.loaded);
  }
}

TEST_F(LogServerTest, SettingsComeFromTheRowOrTheServerConfiguration) {
  ASSERT_TRUE(CreateLogServer());
  ASSERT_TRUE(ConnectLogServerERP());
  db_->rows = {LoggerRow(u"{\"Server\":[{\"UseERP\":\"Y\",\"ServerPort\":\"10183\",\"ClientPort\":\"10184\"}]}")};
  ASSERT_TRUE(LoadLogServerParams());
  // Bound once and read after each later load, which works because loading updates the same
  // object.
  const TLogServerParams& p = LogServerParams();
  // With UseERP set to Y, only the ports come from the row; server, database, account and password
  // are those of the ini file.
  EXPECT_EQ(Fields(p), (std::vector<WideString>{u"Y", u"dbsrv", u"ERPDB", u"erpuser", u"s3cret", u"10183", u"10184"}));

  db_->rows = {
      LoggerRow(u"{\"Server\":[{\"UseERP\":\"N\",\"IP\":\"10.0.0.9\",\"DataBase\":\"LOGDB\","
                u"\"Account\":\"logger\",\"PWD\":\"" +
                EncodePasswordB(u"logpw") + u"\",\"ServerPort\":\"9000\",\"ClientPort\":\"9001\"}]}")};
  ASSERT_TRUE(LoadLogServerParams());
  const std::vector<WideString> fromRow = {u"N", u"10.0.0.9", u"LOGDB", u"logger", u"logpw", u"9000", u"9001"};
  EXPECT_EQ(Fields(p), fromRow);

  // A failed read keeps the settings of the last good one.
  db_->rows = {LoggerRow(u"{\"Server\":[{\"UseERP\":\"N\"}]}")};
  EXPECT_FALSE(LoadLogServerParams());
  EXPECT_EQ(Fields(p), fromRow);
}

TEST_F(LogServerTest, MalformedJsonIsLoggedWithoutTheTextItStoppedAt) {
  ASSERT_TRUE(CreateLogServer());
  // The texts break off at different points: inside an object that holds a password, at once, and
  // at a bare word. The message may name the error but must not quote the text around it.
  const std::vector<WideString> documents = {
      u"{\"Server\":[{\"UseERP\":\"N\",\"PWD\":\"c2VjcmV0UFdE\" oops}]}",
      u"",
      u"not json c2VjcmV0UFdE",
  };
  for (const WideString& json : documents) {
    SCOPED_TRACE(plat::U8(json));
    ClearLog();
    db_->rows = {LoggerRow(json)};
    EXPECT_FALSE(LoadLogServerParams());
    const std::string log = LogText();
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the log without fixing the parser's own wording.
    EXPECT_EQ(log.rfind(std::string(kStamp) + "LoggerServer 參數解析錯誤 - ", 0), 0u) << log;
    EXPECT_EQ(log.find("c2VjcmV0UFdE"), std::string::npos) << log;
  }
  // A null column is no JSON either.
  ClearLog();
  db_->rows = {LogServerRow{{{u"NT002", plat::Variant::Null()}}}};
  EXPECT_FALSE(LoadLogServerParams());
  EXPECT_NE(LogText().find("LoggerServer 參數解析錯誤 - "), std::string::npos);
}

TEST(LogServerText, HidePasswordEntriesEmptiesOnlyPasswordValues) {
  struct Case {
    WideView in;
    WideView out;
  };
  // Names match in any case, and both Password and PWD count. A value in braces or quotes may
  // contain a semicolon, so {a;b} is removed as a whole; cutting at the first semicolon would
  // leave "b}" behind. Text without such an entry comes back unchanged.
  const std::vector<Case> cases = {
      {u"A=1;Password=x;B=2", u"A=1;Password=;B=2"},
      {u"password=x", u"password="},
      {u"PWD=abc;User ID=u", u"PWD=;User ID=u"},
      {u"Server=s;Password={a;b};Database=d", u"Server=s;Password=;Database=d"},
      {u"Password=\"a;b\";X=1", u"Password=;X=1"},
      {u"Integrated Security=SSPI;Data Source=s", u"Integrated Security=SSPI;Data Source=s"},
      {u"no entries here", u"no entries here"},
      {u"A=1;", u"A=1;"},
      {u"", u""},
  };
  for (const Case& tc : cases) EXPECT_EQ(HidePasswordEntries(tc.in), tc.out) << plat::U8(tc.in);
}
