// Log-in and save times of the application server while 8 clients run their
// longest legal query: a where text that runs until the query time limit
// stops it, asked again as soon as it is answered. Each log-in (a new
// connection and its Connect) and each save (one new document of a header
// and two lines) is timed alone, first on the idle server (the anchor), then
// under the readers; every figure is printed, with the worst and the median
// of each and the ratio of the medians under load to the idle ones.
//
//   bench_readersload [--wal] [--rounds N]
//
// The server is the program's own (NetServer) on a loopback port, on a fresh
// database filled from the demonstration's seed; --wal serves it in WAL
// mode, for the comparison of the journal modes.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchRatio.h"
#include "framework/transport/SocketTransport.h"
#include "host/appserver/NetServer.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"
#include "tests/platform/core/TestEnv.h"

namespace {

using namespace plat;
using namespace plat::data;
using Clock = std::chrono::steady_clock;

constexpr int kReaders = 8;
constexpr char16_t kEndless[] =
    u"(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x = 0) = 0";

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

Variant Connect(int port) {
  Variant server(MakeSocketTransport()->Connect(u"127.0.0.1", port, u"VORIS01S.Class1", false));
  std::vector<Variant> login{
      VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
  if (com::OleCallRef(server, u"Connect", login).ToInt() != 0) throw Exception(u"the log-in was refused");
  return server;
}

DeltaField TextField(const char16_t* name, int size) {
  DeltaField f;
  f.name = name;
  f.type = ftWideString;
  f.size = size;
  return f;
}

Delta NewDocument(int number) {
  Delta head{u"", {TextField(u"TA001", 4), TextField(u"TA002", 11), TextField(u"TA003", 8)}, {}};
  DeltaRow row;
  row.id = 1;
  row.status = usInserted;
  row.newValues = {Variant(u"SO07"), Variant(u"2025" + IntToStr(1000000 + number)), Variant(u"20250101")};
  Delta body{u"qryBody", {TextField(u"TB003", 4), TextField(u"TB004", 20)}, {}};
  for (int j = 1; j <= 2; ++j) {
    DeltaRow line;
    line.id = 1 + static_cast<std::uint64_t>(j);
    line.status = usInserted;
    line.newValues = {Variant(u"000" + IntToStr(j)), Variant(u"ITEM-A")};
    body.rows.push_back(std::move(line));
  }
  row.details.push_back(std::move(body));
  head.rows.push_back(std::move(row));
  return head;
}

struct Figures {
  std::vector<double> logins, saves;
  int failedLogins = 0, failedSaves = 0;
};

// Of the runs that succeeded (a failed one is kept as its time negated).
double Median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Worst(const std::vector<double>& v) {
  double worst = 0;
  for (double x : v) worst = std::max(worst, x);
  return worst;
}

Figures Measure(int port, int rounds, int& number) {
  Figures f;
  const Variant saver = Connect(port);
  RemoteProvider provider(saver, u"pvdMain");
  for (int r = 0; r < rounds; ++r) {
    Clock::time_point start = Clock::now();
    try {
      Connect(port);
      f.logins.push_back(Millis(Clock::now() - start));
    } catch (const std::exception&) {
      ++f.failedLogins;
      f.logins.push_back(-Millis(Clock::now() - start));
    }
    start = Clock::now();
    bool saved = false;
    try {
      saved = provider.ApplyUpdates(NewDocument(number++), 0).errors.empty();
    } catch (const std::exception&) {
    }
    f.saves.push_back(saved ? Millis(Clock::now() - start) : -Millis(Clock::now() - start));
    if (!saved) ++f.failedSaves;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return f;
}

void Print(const char* what, const std::vector<double>& v) {
  std::printf("  %s ms:", what);
  std::vector<double> ok;
  for (double x : v) {
    if (x < 0)
      std::printf(" failed@%.0f", -x);
    else
      std::printf(" %.1f", x);
    if (x >= 0) ok.push_back(x);
  }
  std::printf("\n    median %.1f, worst %.1f (of the %zu that succeeded)\n", Median(ok), Worst(ok), ok.size());
}

}  // namespace

int main(int argc, char** argv) {
  bool wal = false;
  int rounds = 12;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--wal") == 0) wal = true;
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
  }
  host::NetServerOptions options;
  options.port = 0;
  options.databasePath = W(benchratio::FreshFile("erp-bench-readers.db"));
  options.seedFiles = coretest::SplitList(ERP_DEMO_SEED_FILES);
  options.log = [](const std::string&) {};
  options.wal = wal;
  // It times the connection's log-in and saves, not the password hash of a sign-on.
  options.requireSignOn = false;
  host::NetServer server(options);
  server.Start();
  const int port = server.Port();
  int number = 0;

  std::printf("ReadersLoadBench: %s journal, %d rounds\n", wal ? "WAL" : "rollback", rounds);
  const Figures idle = Measure(port, rounds, number);
  std::printf("idle server:\n");
  Print("log-in", idle.logins);
  Print("save", idle.saves);

  std::atomic<bool> stop{false};
  std::atomic<int> answered{0}, stopped{0}, failed{0}, refused{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < kReaders; ++i)
    readers.emplace_back([&] {
      // A server that writes when a connection opens may refuse one while
      // the others read: the reader tries again.
      Variant client;
      while (!stop && client.IsEmpty()) {
        try {
          client = Connect(port);
        } catch (const std::exception&) {
          ++refused;
        }
      }
      RemoteProvider provider(client, u"pvdMain");
      while (!stop) {
        FetchRequest request;
        request.data = VarArrayOf({kEndless, u""});
        Variant state;
        try {
          provider.GetRecords(request, -1, state);
          ++answered;
        } catch (const DatabaseError& e) {
          ++(std::string(U8(e.Message())).find("time limit") != std::string::npos ? stopped : failed);
        } catch (const std::exception&) {
          ++failed;
        }
      }
    });
  // The readers' queries are under way.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const Figures busy = Measure(port, rounds, number);
  stop = true;
  std::printf("with %d readers:\n", kReaders);
  Print("log-in", busy.logins);
  Print("save", busy.saves);
  for (std::thread& t : readers) t.join();
  std::printf("  reader queries: %d stopped by the time limit, %d answered, %d failed otherwise\n", stopped.load(),
              answered.load(), failed.load());
  std::printf("  failed log-ins %d, failed saves %d; readers' connections refused %d\n", busy.failedLogins,
              busy.failedSaves, refused.load());
  const double loginRatio = Median(busy.logins) / std::max(0.001, Median(idle.logins));
  const double saveRatio = Median(busy.saves) / std::max(0.001, Median(idle.saves));
  std::printf("ratio under load / idle (medians): log-in %.2f, save %.2f\n", loginRatio, saveRatio);
  server.Stop();
  return busy.failedLogins + busy.failedSaves + idle.failedLogins + idle.failedSaves == 0 ? 0 : 1;
}
