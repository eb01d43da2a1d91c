// Saving one change log of new documents (a header with body lines) through
// the application server's socket road, against the same change log handed
// to the server object in process. The socket road's price is the frames'
// encoding and the loopback round trip; it should stay under half again the
// in-process time. Each side's fastest of a few runs counts, alternating
// which goes first; only the apply call is timed.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "framework/transport/SocketTransport.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/NetServer.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"
#include "tests/platform/core/TestEnv.h"

namespace {

using benchratio::FreshFile;

using namespace plat;
using namespace plat::data;

constexpr int kHeaders = 2000;
constexpr int kLines = 4;  // 2000 headers + 8000 lines = 10,000 rows
// The machine is shared: on a loaded one the socket road's two threads each
// wait for a processor now and then, so the fastest of fewer runs still
// carries that wait more often than the one thread of the road in process.
constexpr int kRepetitions = 15;

DeltaField TextField(const char16_t* name, int size) {
  DeltaField f;
  f.name = name;
  f.type = ftWideString;
  f.size = size;
  return f;
}

// The change log a header/body data module sends for kHeaders new
// documents, numbered apart from those of the other rounds.
Variant NewDocuments(int round) {
  const DeltaFields headFields{TextField(u"TA001", 4), TextField(u"TA002", 11), TextField(u"TA003", 8),
                               TextField(u"TA004", 10)};
  const DeltaFields lineFields{TextField(u"TB003", 4), TextField(u"TB004", 20)};
  Delta head{u"", headFields, {}};
  std::uint64_t id = 0;
  for (int i = 0; i < kHeaders; ++i) {
    DeltaRow row;
    row.id = ++id;
    row.status = usInserted;
    row.newValues = {Variant(u"SO01"), Variant(u"2025" + IntToStr(1000000 + round * kHeaders + i)),
                     Variant(u"20250101"), Variant(u"C001")};
    Delta body{u"qryBody", lineFields, {}};
    for (int j = 1; j <= kLines; ++j) {
      DeltaRow line;
      line.id = ++id;
      line.status = usInserted;
      line.newValues = {Variant(u"000" + IntToStr(j)), Variant(u"ITEM-A")};
      body.rows.push_back(std::move(line));
    }
    row.details.push_back(std::move(body));
    head.rows.push_back(std::move(row));
  }
  return EncodeDelta(head);
}

void LogIn(const Variant& server) {
  std::vector<Variant> login{
      VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
  com::OleCallRef(server, u"Connect", login);
}

// The time of the apply alone; false when the save failed.
bool Apply(const Variant& server, const Variant& delta, benchratio::Stopwatch& watch) {
  std::vector<Variant> args{Variant(u"pvdMain"), delta, Variant(0), Variant(0)};
  watch.Start();
  const Variant result = com::OleCallRef(server, u"AS_ApplyUpdates", args);
  watch.Stop();
  return DecodeApplyResult(result).errorCount == 0;
}

}  // namespace

int main() {
  std::vector<Variant> rounds;
  for (int r = 0; r < 2 * kRepetitions; ++r) rounds.push_back(NewDocuments(r));
  // Each road keeps its server from round to round, as a running server
  // does: a fresh server's first save would also pay for warming the heap
  // of the thread that serves it, which is not the road's price.
  const Variant inProcess(
      host::CreateAppServerObject(W(FreshFile("erp-bench-inprocess.db")), coretest::SplitList(ERP_DEMO_SEED_FILES)));
  LogIn(inProcess);
  host::NetServerOptions options;
  options.port = 0;
  options.databasePath = W(FreshFile("erp-bench-socket.db"));
  options.seedFiles = coretest::SplitList(ERP_DEMO_SEED_FILES);
  options.log = [](const std::string&) {};
  // One client: one thread serves it, as one of a busy server's threads
  // serves its calls one after another.
  options.threads = 1;
  // The price of a save is measured, not of proving the caller.
  options.requireSignOn = false;
  host::NetServer netServer(options);
  netServer.Start();
  const Variant overSocket(MakeSocketTransport()->Connect(u"127.0.0.1", netServer.Port(), u"VORIS01S.Class1", false));
  LogIn(overSocket);

  // Each road saves its own documents, the pair of one round apart from
  // every other round's, so both databases grow alike.
  int inProcessRounds = 0, socketRounds = 0;
  std::printf("ApplySocketBench: %d headers x %d lines\n", kHeaders, kLines);
  return benchratio::Run(
      "Apply", kRepetitions,
      {"socket road on loopback",
       [&](benchratio::Stopwatch& watch) { return Apply(overSocket, rounds[2 * socketRounds++ + 1], watch); }},
      {"in process",
       [&](benchratio::Stopwatch& watch) { return Apply(inProcess, rounds[2 * inProcessRounds++], watch); }},
      1.5);
}
