#pragma once
// Shared by the framework tests that run against the SQLite application
// server in process: the server's database and the shell on it, the small
// test program's tables and rows, and the rows of a database file read back
// with SQLite itself.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/ShellTask.h"
#include "host/appserver/AppServerDb.h"
#include "host/appserver/NetServer.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "tests/framework/FormsTestSupport.h"

class TfrmRadical;

namespace formstest {

// Table TSTBA of program TSTB01 (the base test window's) with four rows
// whose creators and groups are chosen for the record rights, the program
// and its settings, a message of the required-field check and the demo
// user's group list.
extern const char16_t kBaseTestTables[];

// The rows of a query on a database file, read with SQLite itself; each
// row's values joined by "|", NULL as "<null>".
std::vector<std::string> FileRows(const std::string& path, const std::string& sql);

// The last program start the shell saw: program, condition and the action's
// button-state bits (-1 when nothing was started).
struct StartedProgram {
  std::string program, condition;
  int bits = -1;
};
StartedProgram LastStart(const host::ShellTask& shell);

// The roads from a root data module to the application server: the server
// object created in process, or the server on this machine over TCP.
enum class ServerRoad { InProcess, Socket };
// For the names of parameterised tests.
std::string RoadName(const testing::TestParamInfo<ServerRoad>& info);

// The application server in process: its database "server.db" made from
// the demo seed, the shell's task object on it, and the server's factory
// registered under its ProgID. The clock stands at the pinned moment.
class ServerTest : public FormsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The seed files of the new database, in the order they are applied:
  // the demonstration's, unless a fixture runs a module of its own.
  virtual std::vector<plat::WideString> SeedFiles() const;

  // Makes the road ready and answers the lines of section "Server
  // Information" of the client configuration that send the data module
  // along it. The socket road starts a server on a free loopback port on
  // "server.db", its log lines kept for ServerLog. With `signOn` the server
  // asks for a ticket as erp-appserver does: the demo user gets a password
  // and is signed on, and the shell's task answers the ticket (serverTicket)
  // to the data module; without, the server logs in anyone (for the tests of
  // the wire).
  std::string TakeRoad(ServerRoad road, bool signOn = true);
  std::vector<std::string> ServerLog() const;

  plat::ScopedClock clock{ostest::PinnedMoment()};
  std::shared_ptr<host::SqlDatabase> db;
  std::unique_ptr<host::ShellTask> shellTask;
  std::unique_ptr<host::NetServer> netServer;
  plat::WideString serverTicket;

 private:
  struct Log;
  std::shared_ptr<Log> serverLog_;
};

// One more user of the company DEMO (group G01, not an administrator) with
// the rights text of the program.
struct TestUser {
  const char16_t* id;
  const char16_t* name;
  const char16_t* rights;
};

// Every right in program TSTB01, per record the Base, Group and Other ones.
inline constexpr char16_t kAllRights[] = u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P";

// The base test window's program on that server (kBaseTestTables), a
// client in Traditional Chinese on code page 950 that finds the server on
// this computer, and a transaction manager registered as "TorsetC.Class1".
class BaseWindowServerTest : public ServerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The users, with their rights in program TSTB01.
  void AddUsers(std::initializer_list<TestUser> users);
  // The rights text the server hands out for the user in program TSTB01.
  void SetRights(plat::WideView user, plat::WideView rights);
  // Starts the window as the host does for the user (company DEMO, the
  // shell's task object, this computer, the system list given or COP in
  // use), then shows it; the answer of Initialize.
  bool StartWindow(TfrmRadical& form, plat::WideView user = u"DEMO", const plat::Variant& systems = plat::Variant());

  plat::ScopedLocale locale{LocaleWith(950)};
  plat::com::DispatchTablePtr torset = plat::com::DispatchTable::Create();
};

}  // namespace formstest
