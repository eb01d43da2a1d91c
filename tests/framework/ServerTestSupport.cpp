/*
 * Runs windows against the application server's own code over a SQLite database copied for the
 * test. The server is reached either in process through a registered factory or over a local
 * socket, and TakeRoad returns the client settings that select the road. The base-window fixture
 * adds a small table, users and rights on top of the seeded data, then starts a window through the
 * shell task. Helpers read back database rows, the server's log and the last program started.
 */
#include "tests/framework/ServerTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "framework/root/RadicalCF.h"
#include "framework/transport/SocketTransport.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "host/appserver/SignOn.h"
#include "platform/com/Dispatch.h"
#include "platform/os/Paths.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/host/appserver/SeededDatabases.h"

namespace formstest {

// Needs the seeded SRV_ tables, so it runs after the database is opened. The four rows differ in
// creator and group: two in G01, one in G09 and one with both blank, which gives rights tests
// distinct owners. The doubled quotes in GROUP_LIST store 'G01','G02' with the quotes kept as part
// of the text.
const char16_t kBaseTestTables[] =
    uR"sql(
CREATE TABLE TSTBA (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  BA001 NVARCHAR(10) NOT NULL PRIMARY KEY, BA002 NVARCHAR(30) NOT NULL DEFAULT '',
  BA003 NVARCHAR(10) NOT NULL DEFAULT '', BA004 NUMERIC(16,2) DEFAULT 0);
INSERT INTO TSTBA (COMPANY, CREATOR, USR_GROUP, FLAG, BA001, BA002, BA003, BA004) VALUES
  ('DEMO', 'DEMO', 'G01', 1, 'B001', '蘋果', 'A', 10),
  ('DEMO', 'U02', 'G01', 1, 'B002', '香蕉', 'A', 20),
  ('DEMO', 'U03', 'G09', 1, 'B003', '橘子', 'B', 30),
  ('DEMO', '', '', 1, 'B004', '芭樂', 'B', 40);
INSERT INTO SRV_PROGRAM VALUES ('TSTB01', '基本資料測試', '基本资料测试', 'Base Test', '');
INSERT INTO SRV_PROGRAM_SETTING VALUES ('TSTB01', 'M11_TABLE', 'TSTBA'), ('TSTB01', 'M11_KEY', 'BA001');
INSERT OR REPLACE INTO SRV_MESSAGE VALUES ('E', '000003', '%s 不可空白！');
UPDATE SRV_USER SET GROUP_LIST = '''G01'',''G02''' WHERE USER_ID = 'DEMO';
)sql";

// Reads through its own read-only connection, so it sees only what the program has committed.
// Columns are joined with a bar and a NULL is spelled out: B001 followed by NULL becomes
// B001|<null>. A failure to open or prepare is reported to the test and gives an empty list.
std::vector<std::string> FileRows(const std::string& path, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
    // SQLite can hand back a handle even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    sqlite3_close(db);
    return out;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string line;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      if (i) line += "|";
      const unsigned char* text = sqlite3_column_text(st, i);
      line += text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    out.push_back(line);
  }
  // The statement goes first, because sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

void ServerTest::SetUp() {
  FormsTest::SetUp();
  const std::vector<plat::WideString> seeds = SeedFiles();
  // Each test writes to its own copy, so its changes never reach the seeded file it came from.
  std::filesystem::copy_file(seededdb::SeededDatabase(seeds), tmp_.Native("server.db"));
  db = host::OpenServerDatabase(tmp_.Wide("server.db"), seeds);
  shellTask = std::make_unique<host::ShellTask>(std::make_shared<host::ShellDataSqlite>(db));
  host::RegisterAppServerFactory(tmp_.Wide("server.db"));
}

std::vector<plat::WideString> ServerTest::SeedFiles() const { return coretest::SplitList(ERP_DEMO_SEED_FILES); }

// The result becomes part of a test name, where GoogleTest accepts only letters, digits and
// underscores.
std::string RoadName(const testing::TestParamInfo<ServerRoad>& info) {
  return info.param == ServerRoad::InProcess ? "InProcess" : "Socket";
}

// Shared by the fixture and the server's log callback; the mutex guards lines against a read
// during a write.
struct ServerTest::Log {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

std::string ServerTest::TakeRoad(ServerRoad road, bool signOn) {
  // The in-process road starts no server and ignores signOn.
  if (road == ServerRoad::InProcess) return "ComputerName=127.0.0.1\n";
  serverLog_ = std::make_shared<Log>();
  host::NetServerOptions options;
  // Port 0 lets the system pick a free port, so the real number is asked of the server after
  // Start.
  options.port = 0;
  options.databasePath = tmp_.Wide("server.db");
  options.threads = 2;
  // The callback holds its own shared pointer, which keeps the log alive for as long as the
  // callback exists.
  options.log = [log = serverLog_](const std::string& line) {
    std::lock_guard<std::mutex> lock(log->mutex);
    log->lines.push_back(line);
  };
  options.requireSignOn = signOn;
  netServer = std::make_unique<host::NetServer>(std::move(options));
  netServer->Start();
  if (signOn) {
    // The password must be stored before SignOn is called with it; the ticket that comes back is
    // passed to the shell task.
    host::SetUserPassword(*db, u"DEMO", u"demo password");
    const Variant server(
        MakeSocketTransport()->Connect(u"127.0.0.1", netServer->Port(), host::kAppServerProgId, false));
    serverTicket = plat::com::OleCall(server, u"SignOn", {Variant(u"DEMO"), Variant(u"demo password")}).ToString();
    shellTask->SetServerTicket(serverTicket);
  }
  return "ComputerName=127.0.0.1\nServerPort=" + std::to_string(netServer->Port()) +
         "\nLocalServerThroughSocket=1\nConnectTimeout=5000\nCallTimeout=30000\n";
}

std::vector<std::string> ServerTest::ServerLog() const {
  if (!serverLog_) return {};
  std::lock_guard<std::mutex> lock(serverLog_->mutex);
  return serverLog_->lines;
}

void ServerTest::TearDown() {
  // The server goes before the base class tears down the rest of the fixture.
  netServer.reset();
  plat::winsys::UnregisterFactory(host::kAppServerProgId);
  FormsTest::TearDown();
}

void BaseWindowServerTest::SetUp() {
  ServerTest::SetUp();
  WriteClientIni(
      "[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=950\nDBCodePage=950\n"
      "[Server Information]\nComputerName=127.0.0.1\n");
  db->ExecuteScript(kBaseTestTables);
  plat::winsys::RegisterFactory(u"TorsetC.Class1", [this] { return plat::DispatchPtr(torset); });
}

void BaseWindowServerTest::AddUsers(std::initializer_list<TestUser> users) {
  for (const TestUser& u : users) {
    const Variant id(u.id);
    // The id is bound twice, as USER_ID and as DATA_USER, so the user's data owner is the user
    // itself.
    db->Execute(
        u"INSERT INTO SRV_USER (USER_ID, USER_NAME, USER_GROUP, DATA_USER, DATA_GROUP, DATA_PARENTGROUP, GROUP_LIST, "
        u"SUPER_USER, ACTIVE) VALUES (?, ?, 'G01', ?, 'G01', '', '''G01''', 'N', 'Y')",
        {id, Variant(u.name), id});
    db->Execute(u"INSERT INTO SRV_USER_COMPANY (USER_ID, COMPANY_ID) VALUES (?, 'DEMO')", {id});
    SetRights(u.id, u.rights);
  }
}

void BaseWindowServerTest::SetRights(plat::WideView user, plat::WideView rights) {
  db->Execute(u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES (?, 'TSTB01', ?)",
              {Variant(WideString(user)), Variant(WideString(rights))});
}

bool BaseWindowServerTest::StartWindow(TfrmRadical& form, plat::WideView user, const Variant& systems) {
  form.FBrain->SetWorkManager(shellTask->Object());
  // An empty systems value falls back to the single pair COP and Y.
  const Variant list = systems.IsEmpty() ? plat::VarArrayOf({Variant(u"COP"), Variant(u"Y")}) : systems;
  const Variant host = plat::VarArrayOf({Variant(user), Variant(u"DEMO"), Variant(u"DEMODB"), Variant(0), list,
                                         Variant(u"127.0.0.1"), Variant(u"PC-01"), Variant(1), Variant(u"CNT01")});
  const bool started = form.Initialize(host);
  // The window is shown even when Initialize returns false; the result is kept for the caller to
  // check.
  form.Show();
  return started;
}

void BaseWindowServerTest::TearDown() {
  plat::winsys::UnregisterFactory(u"TorsetC.Class1");
  ServerTest::TearDown();
}

StartedProgram LastStart(const host::ShellTask& shell) {
  const auto& started = shell.StartedPrograms();
  // With nothing started yet the result is a default StartedProgram, since back() on an empty list
  // is undefined.
  if (started.empty()) return {};
  const host::ExecWorkRequest& r = started.back();
  return {plat::U8(plat::VarToStr(r.callerData[2])), plat::U8(plat::VarToStr(r.condition)), r.action[1].ToInt()};
}

}  // namespace formstest
