// The server program under a load of every kind at once, for some seconds:
// writers saving documents, readers running a long legal query over and
// over, idle peers that never log in, and peers that send malformed frames
// and come back. Every save the server acknowledged is read back, log-ins
// and saves stay within stated times, and the server's memory under a
// stated ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "platform/data/RemoteProvider.h"
#include "tests/host/appserver/AppServerProcess.h"

using namespace appservertest;
using namespace std::chrono_literals;
using plat::VarArrayOf;
using plat::Variant;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWriters = 8;
constexpr int kReaders = 8;
constexpr int kIdle = 200;
constexpr int kMalformed = 20;
constexpr auto kLoad = 12s;
// The bounds, as they hold with the rollback journal, where a writer waits
// for the readers of the moment: a log-in (sign-on included) within 10 s; a
// save within 15 s, since a query that gave way once takes its turn and a
// save may wait for it to reach its time limit (10 s); and the server's
// resident memory below 256 MiB (the address sanitizer's quarantine kept
// small, see AppServerProcess).
constexpr auto kLogInBound = 10s;
constexpr auto kSaveBound = 15s;
constexpr long kMemoryCeilingKiB = 256 * 1024;

// A where text that SQLite takes some hundred milliseconds to answer: a
// legal query, as long as a report's.
constexpr char16_t kLongCondition[] =
    u"(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
    u"SELECT COUNT(*) FROM c) > 0";

// The longest of the times it is given, in ms.
struct Longest {
  std::atomic<long long> ms{0};
  void Add(Clock::duration d) {
    const long long v = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    long long now = ms.load();
    while (v > now && !ms.compare_exchange_weak(now, v)) {
    }
  }
};

}  // namespace

TEST(ServerSoakTest, WritersReadersIdleAndMalformedPeersAtOnceLoseNothing) {
  RaiseOpenFileLimit();
  // The idle peers stay for the whole run: the log-in deadline is past it,
  // and every peer comes from one address, as from a terminal server.
  AppServerProcess server({"--login-timeout", "120", "--max-connections-per-address", "400"});
  ASSERT_NE(server.Port(), 0) << "the program did not start";
  const int port = server.Port();

  std::vector<std::unique_ptr<Peer>> idle;
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(std::make_unique<Peer>(port));
    ASSERT_TRUE(idle.back()->Connected());
  }

  std::atomic<bool> stop{false};
  Longest logIn, save, read;
  // Failures: log-ins refused, connections lost, reads that failed.
  std::atomic<int> failures{0}, malformedClosed{0}, reads{0}, logIns{0};
  std::vector<std::string> failed;
  std::mutex failedMutex;
  auto fail = [&](const std::string& what) {
    std::lock_guard<std::mutex> lock(failedMutex);
    failed.push_back(what);
    ++failures;
  };
  std::vector<std::vector<std::u16string>> acknowledged(kWriters);
  std::vector<std::thread> threads;
  auto loggedIn = [&](Peer& peer) {
    const auto started = Clock::now();
    const bool ok = peer.LogIn();
    logIn.Add(Clock::now() - started);
    ++logIns;
    return ok;
  };

  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&, w] {
      Peer peer(port);
      if (!loggedIn(peer)) return fail("a writer's log-in");
      for (int n = 1; !stop; ++n) {
        char number[32];
        std::snprintf(number, sizeof number, "S%d%09d", w, n);
        const std::u16string text = plat::W(number);
        const auto started = Clock::now();
        const com::CallReply reply = peer.Call(plat::data::kApplyUpdatesCall,
                                               {Variant(u"pvdMain"), NewDocument(text, 2), Variant(0), Variant(0)});
        save.Add(Clock::now() - started);
        if (reply.errorClass == "none") return fail("a writer's connection");
        if (reply.ok && plat::data::DecodeApplyResult(reply.result).errorCount == 0) acknowledged[w].push_back(text);
      }
    });
  for (int r = 0; r < kReaders; ++r)
    threads.emplace_back([&] {
      Peer peer(port);
      if (!loggedIn(peer)) return fail("a reader's log-in");
      while (!stop) {
        plat::data::FetchRequest fetch;
        fetch.data = Variant(kLongCondition);
        const auto started = Clock::now();
        const com::CallReply reply =
            peer.Call(plat::data::kGetRecordsCall,
                      {Variant(u"pvdMain"), Variant(20), Variant(), plat::data::EncodeFetchRequest(fetch)});
        read.Add(Clock::now() - started);
        if (!reply.ok) return fail("a read: " + plat::U8(reply.errorMessage));
        ++reads;
      }
    });
  for (int m = 0; m < kMalformed; ++m)
    threads.emplace_back([&, m] {
      while (!stop) {
        Peer peer(port);
        // An unknown value type, a frame over the limit, a text longer than its frame.
        const std::string bytes[] = {
            com::FrameHeader(15) + CallFrame(u"Connect").substr(4, 14) + "\x40",
            com::FrameHeader(64u * 1024u * 1024u),
            com::FrameHeader(20) + std::string("\x01\x01\x00\x00\x00X\x00\x01\x00\x00\x00\x0A\xFF\xFF\x00\x00", 16) +
                "abcd",
        };
        peer.Send(bytes[m % 3]);
        if (peer.ClosedByServer(10s)) ++malformedClosed;
        std::this_thread::sleep_for(100ms);
      }
    });
  // New clients log in now and then while all that goes on.
  threads.emplace_back([&] {
    while (!stop) {
      Peer peer(port);
      if (!loggedIn(peer)) fail("a log-in");
      std::this_thread::sleep_for(250ms);
    }
  });

  long peakKiB = 0;
  for (const auto until = Clock::now() + kLoad; Clock::now() < until;) {
    peakKiB = std::max(peakKiB, server.ResidentKiB());
    std::this_thread::sleep_for(100ms);
  }
  stop = true;
  for (std::thread& t : threads) t.join();
  peakKiB = std::max(peakKiB, server.StatusKiB("VmHWM"));
  ASSERT_TRUE(server.Running());

  EXPECT_EQ(failures, 0) << (failed.empty() ? std::string() : failed.front());
  EXPECT_GT(reads, 0);
  EXPECT_GE(malformedClosed, kMalformed);
  EXPECT_LT(logIn.ms, std::chrono::milliseconds(kLogInBound).count()) << "ms, the longest log-in";
  EXPECT_LT(save.ms, std::chrono::milliseconds(kSaveBound).count()) << "ms, the longest save";
  EXPECT_LT(peakKiB, kMemoryCeilingKiB) << "KiB, the server's peak";
  // The idle peers were neither served nor closed.
  for (auto& p : idle) EXPECT_FALSE(p->ClosedByServer(0ms));

  // Every acknowledged save is there, whole.
  std::size_t saved = 0;
  host::SqlDatabase db(plat::W(server.DatabaseFile()));
  for (int w = 0; w < kWriters; ++w) {
    saved += acknowledged[w].size();
    for (const std::u16string& number : acknowledged[w]) {
      const host::QueryResult r = db.Query(
          u"SELECT (SELECT COUNT(*) FROM TSTTA WHERE TA001 = 'SO09' AND TA002 = ?1) || '|' || "
          u"(SELECT COUNT(*) FROM TSTTB WHERE TB001 = 'SO09' AND TB002 = ?1)",
          {Variant(number)});
      ASSERT_EQ(plat::U8(plat::VarToStr(r.rows.at(0).at(0))), "1|2") << plat::U8(number);
    }
  }
  EXPECT_GT(saved, 0u);
  std::printf(
      "soak: %zu saves, %d reads, %d log-ins; longest log-in %lld ms, save %lld ms, read %lld ms; "
      "server peak %ld KiB\n",
      saved, reads.load(), logIns.load(), logIn.ms.load(), save.ms.load(), read.ms.load(), peakKiB);
}
