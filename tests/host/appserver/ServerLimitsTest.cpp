// The server program's limits against peers that would exhaust it: frames
// that announce more than they bring, frames whose values would take many
// times their bytes, connections that never log in or stay idle, and more
// connections than it serves. Each closes or refuses the peer at fault, and
// a real client is served all along.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/host/appserver/AppServerProcess.h"

using namespace appservertest;
using namespace std::chrono_literals;
using plat::U8;
using plat::Variant;

namespace {

constexpr std::uint32_t k64MiB = 64u * 1024u * 1024u;

bool Serves(Peer& client) {
  const com::CallReply reply = client.Call(u"WhatIs", {Variant(u"SQLTYPE")});
  return reply.ok && reply.result == Variant(0);
}

// A call whose one argument is an array of `n` Unassigned values: a byte
// each on the wire, a variant of sixteen bytes each decoded.
std::string ArrayOfEmpties(std::uint32_t n) {
  std::string payload = com::EncodeRequest({com::RequestKind::Method, u"WhatIs", {}});
  payload.resize(payload.size() - 4);  // the argument count, written again below
  payload += com::FrameHeader(1);
  payload += std::string{'\x0C', '\x01'} + com::FrameHeader(0) + com::FrameHeader(n - 1);
  payload += std::string(n, '\0');
  return com::FrameHeader(payload.size()) + payload;
}

}  // namespace

TEST(ServerLimitsTest, FramesThatAnnounceHugeSizesTakeNoMemoryUntilTheirBytesCome) {
  RaiseOpenFileLimit();
  AppServerProcess server({"--threads", "4"});
  ASSERT_NE(server.Port(), 0) << "the program did not start";
  Peer client(server.Port());
  ASSERT_TRUE(client.LogIn());
  const long before = server.ResidentKiB();

  // Forty peers announce 64 MiB before logging in, some bring a few bytes.
  {
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 40; ++i) {
      peers.push_back(std::make_unique<Peer>(server.Port()));
      peers.back()->Send(com::FrameHeader(k64MiB) + std::string(static_cast<std::size_t>(i) * 100, 'x'));
    }
    const auto until = std::chrono::steady_clock::now() + 10s;
    int closed = 0;
    for (auto& p : peers)
      closed += p->ClosedByServer(std::chrono::duration_cast<std::chrono::milliseconds>(
          std::max(until - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero())));
    EXPECT_EQ(closed, 40);
  }
  EXPECT_TRUE(server.Logged("over the limit of 65536 bytes before the log-in"));
  // Logged-in peers may send large frames: the buffer grows as the bytes
  // come, not as the header announces.
  std::vector<std::unique_ptr<Peer>> large;
  for (int i = 0; i < 8; ++i) {
    large.push_back(std::make_unique<Peer>(server.Port()));
    ASSERT_TRUE(large.back()->LogIn());
    large.back()->Send(com::FrameHeader(k64MiB - 1) + std::string(4096, 'x'));
  }
  ASSERT_TRUE(server.Running());
  EXPECT_TRUE(Serves(client));
  for (auto& p : large) EXPECT_FALSE(p->ClosedByServer(0ms));
  // The peak, not the moment: what it took at any time since it started.
  const long growth = server.StatusKiB("VmHWM") - before;
  EXPECT_LT(growth, 48 * 1024) << "KiB taken; resident before " << before;
  // And a new client still logs in.
  Peer fresh(server.Port());
  EXPECT_TRUE(fresh.LogIn());
  EXPECT_TRUE(Serves(fresh));
}

TEST(ServerLimitsTest, PeersThatDoNotLogInInTimeOrStayIdleAreClosed) {
  AppServerProcess server({"--login-timeout", "1", "--idle-timeout", "2"});
  ASSERT_NE(server.Port(), 0) << "the program did not start";
  const auto started = std::chrono::steady_clock::now();
  Peer silent(server.Port());
  Peer trickling(server.Port());  // a log-in a byte at a time, too slowly
  const std::string login = CallFrame(u"Connect", {DemoLogin()});
  Peer idle(server.Port());
  ASSERT_TRUE(idle.LogIn());
  Peer busy(server.Port());
  ASSERT_TRUE(busy.LogIn());
  for (std::size_t i = 0; i < 30 && i < login.size(); ++i) {
    trickling.Send(login.substr(i, 1));
    std::this_thread::sleep_for(100ms);
    // Within its idle time, a client that calls now and then is served on.
    if (i % 5 == 0) {
      EXPECT_TRUE(Serves(busy));
    }
  }
  EXPECT_TRUE(silent.ClosedByServer(5s));
  EXPECT_TRUE(trickling.ClosedByServer(5s));
  for (int i = 0; i < 50 && server.LoggedCount("no log-in within 1 s") < 2; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.LoggedCount("no log-in within 1 s"), 2);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 1s);
  EXPECT_TRUE(idle.ClosedByServer(5s));
  EXPECT_TRUE(server.Logged("idle for 2 s"));
  EXPECT_TRUE(Serves(busy));
}

TEST(ServerLimitsTest, ManyIdleConnectionsMeetAClearRefusalAndARealClientIsServed) {
  RaiseOpenFileLimit();
  AppServerProcess server({"--max-connections", "60", "--max-connections-per-address", "20"});
  ASSERT_NE(server.Port(), 0) << "the program did not start";
  // A hundred idle peers from one address: twenty are served, the rest told why.
  std::vector<std::unique_ptr<Peer>> idle;
  int refused = 0;
  for (int i = 0; i < 100; ++i) {
    idle.push_back(std::make_unique<Peer>(server.Port(), "127.0.0.1"));
    ASSERT_TRUE(idle.back()->Connected());
  }
  // A refusal is sent at once, unasked.
  std::this_thread::sleep_for(1s);
  for (auto& p : idle) {
    const com::CallReply reply = p->Reply(100ms);
    if (reply.errorClass == "none") continue;
    EXPECT_EQ(reply.errorClass, com::kRefusedClass);
    EXPECT_NE(U8(reply.errorMessage).find("limit of 20 connections from 127.0.0.1"), std::string::npos)
        << U8(reply.errorMessage);
    ++refused;
  }
  EXPECT_EQ(refused, 80);
  // The idle ones hold no database connection.
  EXPECT_EQ(server.DatabaseHandles(), 0);

  // A client from another address logs in and is served.
  Peer client(server.Port(), "127.0.0.2");
  ASSERT_TRUE(client.LogIn());
  EXPECT_TRUE(Serves(client));
  EXPECT_EQ(server.DatabaseHandles(), 1);

  // Up to the limit in all, then every address is refused.
  std::vector<std::unique_ptr<Peer>> more;
  for (int i = 0; i < 39; ++i)
    more.push_back(std::make_unique<Peer>(server.Port(), i < 20 ? "127.0.0.3" : "127.0.0.4"));
  Peer late(server.Port(), "127.0.0.5");
  const com::CallReply reply = late.Call(u"Connect", {DemoLogin()});
  EXPECT_EQ(reply.errorClass, com::kRefusedClass);
  EXPECT_NE(U8(reply.errorMessage).find("limit of 60 connections"), std::string::npos) << U8(reply.errorMessage);
  EXPECT_TRUE(late.ClosedByServer(5s));
  EXPECT_TRUE(Serves(client));

  // Places come back as peers leave.
  idle.clear();
  more.clear();
  for (int i = 0; i < 100; ++i) {
    Peer again(server.Port());
    if (again.LogIn()) {
      EXPECT_TRUE(Serves(again));
      return;
    }
    std::this_thread::sleep_for(50ms);
  }
  ADD_FAILURE() << "no place came back";
}

TEST(ServerLimitsTest, AFrameWhoseValuesWouldPassTheMemoryBudgetClosesItsPeer) {
  AppServerProcess server({"--connection-memory", "32000000"});
  ASSERT_NE(server.Port(), 0) << "the program did not start";
  Peer client(server.Port());
  ASSERT_TRUE(client.LogIn());
  const long before = server.ResidentKiB();
  // 4 MiB on the wire, 64 MiB of variants decoded.
  Peer expanding(server.Port());
  ASSERT_TRUE(expanding.LogIn());
  expanding.Send(ArrayOfEmpties(4u * 1024u * 1024u));
  EXPECT_TRUE(expanding.ClosedByServer(10s));
  EXPECT_TRUE(server.Logged("more memory than the connection's budget"));
  EXPECT_LT(server.StatusKiB("VmHWM") - before, 32 * 1024) << "KiB taken; resident before " << before;
  // Within the budget, the same frame a quarter the size is served.
  Peer within(server.Port());
  ASSERT_TRUE(within.LogIn());
  within.Send(ArrayOfEmpties(1024u * 1024u));
  EXPECT_NE(within.Reply().errorClass, "none");
  EXPECT_FALSE(within.ClosedByServer(0ms));
  EXPECT_TRUE(Serves(client));
}
