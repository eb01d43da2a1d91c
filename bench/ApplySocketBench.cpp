// Saving one change log of new documents (a header with body lines) through
// the application server's socket road, against the same change log handed
// to the server object in process. The socket road's price is the frames'
// encoding and the loopback round trip; it should stay under half again the
// in-process time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/forms/SocketTransport.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/NetServer.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"

namespace {

using namespace plat;
using namespace plat::data;

constexpr int kHeaders = 2000;
constexpr int kLines = 4;  // 2000 headers + 8000 lines = 10,000 rows

std::string FreshFile(const char* name) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::remove(path);
  return path;
}

DeltaField TextField(const char16_t* name, int size) {
  DeltaField f;
  f.name = name;
  f.type = ftWideString;
  f.size = size;
  return f;
}

// The change log a header/body data module sends for kHeaders new documents.
Variant NewDocuments() {
  const DeltaFields headFields{TextField(u"TA001", 4), TextField(u"TA002", 11), TextField(u"TA003", 8),
                               TextField(u"TA004", 10)};
  const DeltaFields lineFields{TextField(u"TB003", 4), TextField(u"TB004", 20)};
  Delta head{u"", headFields, {}};
  std::uint64_t id = 0;
  for (int i = 0; i < kHeaders; ++i) {
    DeltaRow row;
    row.id = ++id;
    row.status = usInserted;
    row.newValues = {Variant(u"SO01"), Variant(u"2025" + IntToStr(1000000 + i)), Variant(u"20250101"),
                     Variant(u"C001")};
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

void Apply(benchmark::State& state, const Variant& server, const Variant& delta) {
  std::vector<Variant> args{Variant(u"pvdMain"), delta, Variant(0), Variant(0)};
  state.ResumeTiming();
  const Variant result = com::OleCallRef(server, u"AS_ApplyUpdates", args);
  state.PauseTiming();
  if (DecodeApplyResult(result).errorCount != 0) state.SkipWithError("the save failed");
}

void BM_ApplyInProcess(benchmark::State& state) {
  const Variant delta = NewDocuments();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = FreshFile("erp-bench-inprocess.db");
    const Variant server(host::CreateAppServerObject(W(path), W(ERP_DEMO_SEED_FILE)));
    LogIn(server);
    Apply(state, server, delta);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kHeaders * (1 + kLines));
}

void BM_ApplyOverSocket(benchmark::State& state) {
  const Variant delta = NewDocuments();
  for (auto _ : state) {
    state.PauseTiming();
    host::NetServerOptions options;
    options.port = 0;
    options.databasePath = W(FreshFile("erp-bench-socket.db"));
    options.seedFile = W(ERP_DEMO_SEED_FILE);
    options.log = [](const std::string&) {};
    {
      host::NetServer netServer(options);
      netServer.Start();
      const Variant server(MakeSocketTransport()->Connect(u"127.0.0.1", netServer.Port(), u"VORIS01S.Class1", false));
      LogIn(server);
      Apply(state, server, delta);
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kHeaders * (1 + kLines));
}

}  // namespace

BENCHMARK(BM_ApplyInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApplyOverSocket)->Unit(benchmark::kMillisecond)->UseRealTime();
