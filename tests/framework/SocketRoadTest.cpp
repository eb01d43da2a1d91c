// The socket road to the application server, beyond what the data module
// tests check along both roads: what the server does with frames that are
// broken or calls that come before the log-in (only that connection
// suffers), what the client does when the server goes away or keeps silent
// (a socket error, never a hang), the configured list of addresses, and
// the server program itself serving several clients at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/transport/SocketTransport.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/SignOn.h"
#include "platform/com/CallFrame.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/host/appserver/AppServerProcess.h"
#include "tests/platform/core/TestEnv.h"

extern char** environ;

using namespace formstest;
using plat::VarArrayOf;
using plat::Variant;
using plat::com::OleCall;
namespace com = plat::com;

namespace {

Variant DemoLogin(const char16_t* user = u"DEMO") {
  return VarArrayOf({Variant(u"TSTI01"), Variant(user), Variant(u"DEMO"), Variant(u"DEMODB"), Variant(u"True"),
                     Variant(u"127.0.0.1"), Variant(u"PC-01"), Variant(u"HXDB16.0.0040"), Variant(u"Y")});
}

int LogIn(const Variant& server, const char16_t* user = u"DEMO") {
  std::vector<Variant> args{DemoLogin(user)};
  return plat::com::OleCallRef(server, u"Connect", args).ToInt();
}

// A client that writes whatever bytes it is given, as a broken or hostile
// peer would.
using RawClient = appservertest::Peer;

std::string Frame(const std::string& payload) { return com::FrameHeader(payload.size()) + payload; }

std::string U32(std::uint32_t v) { return com::FrameHeader(v); }

// A method call's payload up to its argument count.
std::string CallHead(std::uint8_t kind, const std::u16string& name, std::uint32_t args) {
  std::string out(1, static_cast<char>(kind));
  out += U32(static_cast<std::uint32_t>(name.size()));
  for (char16_t c : name) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out + U32(args);
}

using appservertest::NewDocument;
using appservertest::NewDocuments;

// The apply call's arguments for that change log.
std::vector<Variant> ApplyArgs(const Variant& delta) { return {Variant(u"pvdMain"), delta, Variant(0), Variant(0)}; }

class SocketRoadTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // The wire's own tests: every caller is the test's, and logs in as it is.
    WriteIni("[Server Information]\n" + TakeRoad(ServerRoad::Socket, false));
    port = netServer->Port();
  }

  Variant Remote(const char16_t* address = u"127.0.0.1") {
    return Variant(MakeSocketTransport()->Connect(address, port, u"VORIS01S.Class1", false));
  }

  bool Logged(const std::string& fragment) const {
    for (const std::string& line : ServerLog())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  int port = 0;
};

}  // namespace

TEST_F(SocketRoadTest, ABrokenFrameClosesItsOwnConnectionAndTheServerServesOn) {
  const Variant other = Remote();
  ASSERT_EQ(LogIn(other), 0);
  const std::string login = com::EncodeRequest({com::RequestKind::Method, u"Connect", {DemoLogin()}});
  struct Case {
    const char* name;
    std::string bytes;
    bool endWriting;
    const char* logged;
  } cases[] = {
      {"a frame cut short", U32(100) + std::string(10, 'x'), true, "ended inside a frame"},
      {"a frame over the size limit", U32(com::kDefaultMaxFrame + 1), false, "over the limit"},
      {"an empty frame", U32(0), false, "ends inside a value"},
      {"an unknown call kind", Frame(CallHead(9, u"Connect", 0)), false, "Unknown call kind 9"},
      {"an unknown value type", Frame(CallHead(1, u"Connect", 1) + std::string(1, '\x40')), false,
       "Unknown value type 64"},
      {"an automation object", Frame(CallHead(1, u"Connect", 1) + std::string(1, '\x0B')), false,
       "Unknown value type 11"},
      {"a Boolean that is 2", Frame(CallHead(1, u"Connect", 1) + std::string("\x02\x02", 2)), false, "neither 0 nor 1"},
      {"a text longer than the frame", Frame(CallHead(1, u"Connect", 1) + "\x0A" + U32(1000) + "ab"), false,
       "ends inside a value"},
      {"an array announcing more than the frame holds",
       Frame(CallHead(1, u"Connect", 1) + "\x0C\x01" + U32(0) + U32(0x7FFFFFFF)), false, "more elements"},
      {"more values announced than sent", Frame(CallHead(1, u"Connect", 1000)), false, "More values"},
      // The mark of an argument left as it came belongs in replies only.
      {"a kept mark in a call", Frame(CallHead(1, u"Connect", 1) + std::string(1, '\xFF')), false,
       "Unknown value type 255"},
      {"bytes after the call", Frame(login + "x"), false, "left over"},
      {"a call without a name", Frame(CallHead(1, u"", 0)), false, "names no operation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(port);
    ASSERT_TRUE(client.Connected());
    EXPECT_TRUE(client.Send(c.bytes));
    if (c.endWriting) client.EndWriting();
    EXPECT_TRUE(client.ClosedByServer(std::chrono::seconds(5)));
    EXPECT_TRUE(Logged(c.logged));
    // The client that logged in before is served as if nothing happened.
    EXPECT_EQ(OleCall(other, u"WhatIs", {Variant(u"SQLTYPE")}), Variant(0));
  }
  // And a new one logs in.
  RawClient fresh(port);
  EXPECT_TRUE(fresh.Send(Frame(login)));
  const com::CallReply reply = fresh.Reply(std::chrono::seconds(5));
  ASSERT_TRUE(reply.ok) << U8(reply.errorMessage);
  EXPECT_EQ(reply.result, Variant(0));
}

// A reply sends back only the arguments the server changed; the caller
// keeps the rest as it sent them (a save's change log does not travel twice).
TEST_F(SocketRoadTest, OnlyTheArgumentsTheServerChangedComeBack) {
  RawClient client(port);
  EXPECT_TRUE(client.Send(Frame(com::EncodeRequest({com::RequestKind::Method, u"Connect", {DemoLogin()}}))));
  ASSERT_EQ(client.Reply(std::chrono::seconds(5)).result, Variant(0));
  const Variant delta = NewDocument(u"20250100007", 2);
  // The error count comes back as a number in place of the text sent.
  EXPECT_TRUE(client.Send(Frame(com::EncodeRequest(
      {com::RequestKind::Method, u"AS_ApplyUpdates", {Variant(u"pvdMain"), delta, Variant(0), Variant(u"none")}}))));
  const com::CallReply reply = client.Reply(std::chrono::seconds(5));
  ASSERT_TRUE(reply.ok) << U8(reply.errorMessage);
  EXPECT_EQ(reply.kept, (std::vector<bool>{true, true, true, false}));
  EXPECT_TRUE(reply.args[1].IsEmpty());
  EXPECT_TRUE(reply.args[3].Identical(Variant(0)));

  // Through the client's server object: kept arguments are left alone.
  const Variant server = Remote();
  ASSERT_EQ(LogIn(server), 0);
  std::vector<Variant> args{Variant(u"pvdMain"), NewDocument(u"20250100008", 2), Variant(0), Variant(u"none")};
  const Variant sentDelta = args[1];
  plat::com::OleCallRef(server, u"AS_ApplyUpdates", args);
  EXPECT_TRUE(args[1].Identical(sentDelta));
  EXPECT_TRUE(args[3].Identical(Variant(0)));

  // What counts as left as it came.
  const Variant array = VarArrayOf({Variant(1), Variant(u"A")});
  Variant written = array;
  written[0] = Variant(1);  // the same value, but the callee wrote it
  const struct {
    const char* name;
    Variant sent, now;
    bool kept;
  } cases[] = {
      {"the same array", array, array, true},
      {"an array the callee wrote", array, written, false},
      {"an equal text", Variant(u"a longer text than fits inline"), Variant(u"a longer text than fits inline"), true},
      {"zero and minus zero", Variant(0.0), Variant(-0.0), false},
      {"a small integer become an integer", Variant(short{0}), Variant(0), false},
      {"Unassigned and Null", Variant(), Variant::Null(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(com::LeftAsSent(c.sent, c.now), c.kept) << c.name;
}

TEST_F(SocketRoadTest, NothingButTheLogInIsServedBeforeASuccessfulLogIn) {
  const Variant server = Remote();
  auto refused = [&](const char* name, const std::function<void()>& call) {
    SCOPED_TRACE(name);
    try {
      call();
      ADD_FAILURE() << "served before the log-in";
    } catch (const com::DispatchError& e) {
      EXPECT_NE(U8(e.Message()).find("Not logged in"), std::string::npos) << e.what();
    }
  };
  auto everyCall = [&] {
    refused("WhatIs", [&] { OleCall(server, u"WhatIs", {Variant(u"TODAY")}); });
    refused("SvrSQL", [&] { OleCall(server, u"SvrSQL", {Variant(u"TSTI01")}); });
    refused("a data request", [&] {
      OleCall(server, u"AS_GetRecords", {Variant(u"pvdMain"), Variant(-1), Variant(), Variant()});
    });
    refused("a property write", [&] { plat::com::OleSet(server, u"TopRow", Variant(5)); });
    refused("TableSchema", [&] { OleCall(server, u"TableSchema", {Variant()}); });
    refused("an unknown call", [&] { OleCall(server, u"NoSuchCall"); });
    // What the server object answers anyone who has not logged in.
    EXPECT_EQ(OleCall(server, u"SvrData"), Variant(u""));
    EXPECT_EQ(plat::VarArrayHighBound(plat::com::OleGet(server, u"GetFields"), 1), -1);
  };
  everyCall();
  EXPECT_NE(LogIn(server, u"NOBODY"), 0);
  everyCall();

  ASSERT_EQ(LogIn(server), 0);
  EXPECT_EQ(OleCall(server, u"WhatIs", {Variant(u"SQLTYPE")}), Variant(0));
  EXPECT_NE(plat::VarToStr(OleCall(server, u"SvrData")).find(u"M11_TABLE=TSTTA"), plat::WideString::npos);
  // An unknown call is the server object's error, and the connection stays.
  EXPECT_THROW(OleCall(server, u"NoSuchCall"), com::DispatchError);
  EXPECT_EQ(OleCall(server, u"WhatIs", {Variant(u"SQLTYPE")}), Variant(0));
  // The log names connections, never what they sent.
  for (const std::string& line : ServerLog()) {
    EXPECT_EQ(line.find("DEMO"), std::string::npos) << line;
    EXPECT_EQ(line.find("server.db"), std::string::npos) << line;
  }
}

TEST_F(SocketRoadTest, DocumentsWhoseBodiesShareOneFieldListAreAllSavedWithTheirLines) {
  const Variant delta = NewDocuments({u"20250100021", u"20250100022", u"20250100023"}, 2);
  // The field list travels once and the other bodies name it.
  const std::string frame = com::EncodeRequest({com::RequestKind::Method, u"AS_ApplyUpdates", ApplyArgs(delta)});
  std::string fieldName;  // as the wire spells it
  for (char16_t c : std::u16string(u"TB003")) fieldName += {static_cast<char>(c), '\0'};
  const std::size_t first = frame.find(fieldName);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(frame.find(fieldName, first + 1), std::string::npos);

  const Variant server = Remote();
  ASSERT_EQ(LogIn(server), 0);
  std::vector<Variant> args = ApplyArgs(delta);
  EXPECT_EQ(plat::data::DecodeApplyResult(plat::com::OleCallRef(server, u"AS_ApplyUpdates", args)).errorCount, 0);
  EXPECT_EQ(FileRows(tmp_.Native("server.db"),
                     "SELECT TB002, COUNT(*) FROM TSTTB WHERE TB001 = 'SO09' AND TB002 LIKE '202501000__' "
                     "GROUP BY TB002 ORDER BY TB002"),
            (std::vector<std::string>{"20250100021|2", "20250100022|2", "20250100023|2"}));
}

TEST_F(SocketRoadTest, AFrameLargerThanTheSocketBuffersCrossesWholeAndTheConnectionStaysInStep) {
  const Variant server = Remote();
  ASSERT_EQ(LogIn(server), 0);
  // Three times the buffers both sides ask for, so it crosses in several
  // steps each way of the server's read.
  const plat::WideString big(3 * static_cast<std::size_t>(com::kSocketBufferSize) / 2, u'x');
  try {
    OleCall(server, u"NoSuchCall", {Variant(big)});
    ADD_FAILURE() << "an unknown call was served";
  } catch (const com::DispatchError& e) {
    EXPECT_EQ(U8(e.Message()).find("Not logged in"), std::string::npos) << e.what();
  }
  EXPECT_EQ(OleCall(server, u"WhatIs", {Variant(u"SQLTYPE")}), Variant(0));
  EXPECT_FALSE(Logged("closed"));
}

TEST_F(SocketRoadTest, AServerThatGoesAwayOrKeepsSilentRaisesASocketErrorWithoutHanging) {
  // One that listens but never answers.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(listen(silent, 4), 0);
  socklen_t size = sizeof at;
  getsockname(silent, reinterpret_cast<sockaddr*>(&at), &size);
  const int silentPort = ntohs(at.sin_port);

  const Variant server = Remote();
  ASSERT_EQ(LogIn(server), 0);
  WriteIni("[Server Information]\nComputerName=127.0.0.1\nCallTimeout=300\n");
  const Variant mute = Variant(MakeSocketTransport()->Connect(u"127.0.0.1", silentPort, u"VORIS01S.Class1", false));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(LogIn(mute), ESocketConnectionError);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  // The connection is given up: no late reply is taken for a new call.
  EXPECT_THROW(LogIn(mute), ESocketConnectionError);
  close(silent);

  // Nobody listens there any more.
  netServer.reset();
  EXPECT_THROW(OleCall(server, u"WhatIs", {Variant(u"SQLTYPE")}), ESocketConnectionError);
  EXPECT_THROW(OleCall(server, u"WhatIs", {Variant(u"SQLTYPE")}), ESocketConnectionError);
  EXPECT_THROW(Remote(), ESocketConnectionError);
}

TEST_F(SocketRoadTest, TheFirstReachableAddressOfTheConfiguredListServes) {
  // Nothing listens on 127.0.0.2 at that port: the next address is tried.
  WriteIni("[Server Information]\nComputerName=127.0.0.2;127.0.0.1\nServerPort=" + std::to_string(port) + "\n");
  const Variant server = Remote(u"127.0.0.2");
  EXPECT_EQ(LogIn(server), 0);
  WriteIni("[Server Information]\nComputerName=127.0.0.2\nServerPort=" + std::to_string(port) + "\n");
  EXPECT_THROW(Remote(u"127.0.0.2"), ESocketConnectionError);
}

TEST_F(SocketRoadTest, ClientsSavingAtOnceGetUniqueNumbersAndLoseNothing) {
  constexpr int kClients = 8;
  constexpr int kDocuments = 500;
  constexpr int kLines = 2;
  std::vector<Variant> servers;
  for (int i = 0; i < kClients; ++i) {
    servers.push_back(Remote());
    ASSERT_EQ(LogIn(servers.back()), 0);
    plat::com::OleSet(servers.back(), u"IsSeq", Variant(true));
    plat::com::OleSet(servers.back(), u"SeqField", Variant(u"TA002"));
  }
  // Every client offers the same number: the server gives each save the next free one.
  const Variant delta = NewDocument(u"20250100001", kLines);
  std::vector<int> saved(kClients, 0);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] {
      try {
        for (int n = 0; n < kDocuments; ++n) {
          std::vector<Variant> args = ApplyArgs(delta);
          const Variant result = plat::com::OleCallRef(servers[i], u"AS_ApplyUpdates", args);
          if (plat::data::DecodeApplyResult(result).errorCount == 0) ++saved[i];
        }
      } catch (const std::exception& e) {
        ADD_FAILURE() << "client " << i << ": " << e.what();
      }
    });
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(saved, std::vector<int>(kClients, kDocuments));

  const std::string file = tmp_.Native("server.db");
  const std::string total = std::to_string(kClients * kDocuments);
  EXPECT_EQ(FileRows(file, "SELECT COUNT(*), COUNT(DISTINCT TA002) FROM TSTTA WHERE TA001 = 'SO09'"),
            (std::vector<std::string>{total + "|" + total}));
  // Every document has all of its lines, under its own number.
  EXPECT_EQ(FileRows(file,
                     "SELECT COUNT(*) FROM TSTTA LEFT JOIN (SELECT TB002, COUNT(*) AS N FROM TSTTB "
                     "WHERE TB001 = 'SO09' GROUP BY TB002) ON TB002 = TA002 WHERE TA001 = 'SO09' AND N IS NOT " +
                         std::to_string(kLines)),
            (std::vector<std::string>{"0"}));
}

TEST_F(SocketRoadTest, AClientThatGoesAwayInsideItsSaveLeavesNoPartOfTheDocument) {
  const std::string login = com::EncodeRequest({com::RequestKind::Method, u"Connect", {DemoLogin()}});
  std::vector<Variant> args = ApplyArgs(NewDocument(u"20250900001", 3));
  const std::string apply = Frame(com::EncodeRequest({com::RequestKind::Method, u"AS_ApplyUpdates", args}));
  struct Case {
    const char* name;
    std::size_t sent;  // bytes of the apply frame
    const char* logged;
    const char* stored;  // documents | lines
  } cases[] = {
      {"gone after half the frame", apply.size() / 2, "ended inside a frame", "0|0"},
      {"gone right after the whole frame", apply.size(), nullptr, "1|3"},
  };
  // Read through the fixture's connection, which waits while the server writes.
  auto stored = [&] {
    const host::QueryResult r = db->Query(
        u"SELECT (SELECT COUNT(*) FROM TSTTA WHERE TA001 = 'SO09') || '|' || "
        u"(SELECT COUNT(*) FROM TSTTB WHERE TB001 = 'SO09')");
    return U8(plat::VarToStr(r.rows.at(0).at(0)));
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      RawClient client(port);
      EXPECT_TRUE(client.Send(Frame(login)));
      ASSERT_TRUE(client.Reply(std::chrono::seconds(5)).ok);
      EXPECT_TRUE(client.Send(apply.substr(0, c.sent)));
    }
    // The server reads on after the client is gone; a reader never sees a
    // save half made, only none or all of it.
    for (int i = 0; i < 250 && !(c.logged ? Logged(c.logged) : stored() == c.stored); ++i) {
      const std::string now = stored();
      EXPECT_TRUE(now == "0|0" || now == "1|3") << now;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(stored(), c.stored);
  }
  EXPECT_EQ(LogIn(Remote()), 0);
}

// ---- The server program ------------------------------------------------------------------------

TEST(AppServerProgramTest, ServesSeveralClientsAtOnceUntilItIsStopped) {
  coretest::TempDir tmp;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string db = tmp.Native("program.db");
  std::vector<std::string> args{ERP_APPSERVER_PROGRAM, "--listen", "127.0.0.1:0", "--db", db,
                                "--threads",           "3",        "--wal"};
  for (const plat::WideString& seed : coretest::SplitList(ERP_DEMO_SEED_FILES)) {
    args.emplace_back("--seed");
    args.push_back(plat::U8(seed));
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  FILE* log = fdopen(out[0], "r");
  int port = 0;
  char line[512];
  while (port == 0 && std::fgets(line, sizeof line, log)) {
    const std::string text = line;
    const std::size_t at = text.find("listening on 127.0.0.1:");
    if (at != std::string::npos) port = std::stoi(text.substr(at + 23));
  }
  ASSERT_NE(port, 0) << "the program did not start";
  // The program logs in only a user signed on with a password.
  host::SetUserPassword(*host::OpenServerDatabase(plat::W(db)), u"DEMO", appservertest::kDemoPassword);
  const Variant ticket = OleCall(MakeSocketTransport()->Connect(u"127.0.0.1", port, u"VORIS01S.Class1", false),
                                 u"SignOn", {Variant(u"DEMO"), Variant(appservertest::kDemoPassword)});

  // Connected one after another, then served side by side.
  std::vector<Variant> servers;
  for (int i = 0; i < 4; ++i) {
    servers.emplace_back(MakeSocketTransport()->Connect(u"127.0.0.1", port, u"VORIS01S.Class1", false));
    std::vector<Variant> args{DemoLogin(), ticket};
    ASSERT_EQ(com::OleCallRef(servers.back(), u"Connect", args).ToInt(), 0);
  }
  std::vector<std::thread> clients;
  std::vector<int> served(4, 0);
  for (int i = 0; i < 4; ++i)
    clients.emplace_back([&, i] {
      try {
        for (int n = 0; n < 20; ++n)
          if (plat::VarArrayHighBound(OleCall(servers[i], u"GetFields"), 1) >= 0) ++served[i];
      } catch (const std::exception&) {
      }
    });
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(served, std::vector<int>(4, 20));

  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::fclose(log);
}

TEST(AppServerProgramTest, AServerAtItsLimitOfConnectionsIsReportedAsARefusal) {
  appservertest::AppServerProcess program({"--max-connections", "1"});
  ASSERT_NE(program.Port(), 0) << "the program did not start";
  const Variant first(MakeSocketTransport()->Connect(u"127.0.0.1", program.Port(), u"VORIS01S.Class1", false));
  const Variant ticket = OleCall(first, u"SignOn", {Variant(u"DEMO"), Variant(appservertest::kDemoPassword)});
  std::vector<Variant> args{DemoLogin(u"DEMO"), ticket};
  ASSERT_EQ(plat::com::OleCallRef(first, u"Connect", args).ToInt(), 0);
  const Variant second(MakeSocketTransport()->Connect(u"127.0.0.1", program.Port(), u"VORIS01S.Class1", false));
  try {
    LogIn(second);
    ADD_FAILURE() << "a connection over the limit was served";
  } catch (const ESocketConnectionError& e) {
    const std::string message = U8(e.Message());
    EXPECT_NE(message.find("refused the connection"), std::string::npos) << message;
    EXPECT_NE(message.find("limit of 1 connections"), std::string::npos) << message;
  }
  // Given up, as a connection that could not be made.
  EXPECT_THROW(LogIn(second), ESocketConnectionError);
  EXPECT_EQ(OleCall(first, u"WhatIs", {Variant(u"SQLTYPE")}), Variant(0));
}
