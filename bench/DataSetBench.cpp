// Appending and posting rows through the client dataset's full write
// pipeline, against the same rows inserted into an in-memory SQLite table
// with one prepared statement. Both sides store 20 mixed columns a row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

namespace {

using namespace plat;
using namespace plat::data;

constexpr int kFields = 20;

// Columns cycle through text, integer, float and date.
FieldType TypeOf(int c) {
  switch (c % 4) {
    case 0: return ftString;
    case 1: return ftInteger;
    case 2: return ftFloat;
    default: return ftDate;
  }
}

struct Counters {
  long validates = 0;
  long changes = 0;
  void Validate(Field*) { ++validates; }
  void Change(Field*) { ++changes; }
};

Variant ValueOf(int row, int c) {
  switch (c % 4) {
    case 0: {
      WideString s(u"T");
      s += IntToStr(row * 31 + c);
      return Variant(std::move(s));
    }
    case 1: return Variant(row + c);
    case 2: return Variant(row * 0.25 + c);
    default: return Variant(DateTime{45000.0 + (row % 365)});
  }
}

void BM_ClientDataSetAppendPostScroll(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Counters counters;
    auto* ds = plat::Create<ClientDataSet>(nullptr);
    for (int c = 0; c < kFields; ++c)
      ds->FieldDefs().Add(u"F" + IntToStr(c), TypeOf(c), TypeOf(c) == ftString ? 20 : 0);
    ds->CreateDataSet();
    std::vector<Field*> fields;
    for (int c = 0; c < kFields; ++c) {
      Field* f = ds->Fields(c);
      f->OnValidate = FieldNotifyEvent::Bind<&Counters::Validate>(&counters);
      f->OnChange = FieldNotifyEvent::Bind<&Counters::Change>(&counters);
      fields.push_back(f);
    }
    for (int r = 0; r < rows; ++r) {
      ds->Append();
      for (int c = 0; c < kFields; ++c) fields[c]->SetValue(ValueOf(r, c));
      ds->Post();
    }
    long seen = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) seen += fields[1]->AsInteger();
    benchmark::DoNotOptimize(seen);
    if (counters.validates != static_cast<long>(rows) * kFields) state.SkipWithError("handlers did not run");
    ds->Free();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_SqliteInsertPrepared(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::string create = "CREATE TABLE t(", insert = "INSERT INTO t VALUES(";
  for (int c = 0; c < kFields; ++c) {
    create += (c ? "," : "") + std::string("F") + std::to_string(c);
    insert += c ? ",?" : "?";
  }
  create += ")";
  insert += ")";
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kFields; ++c) {
        Variant v = ValueOf(r, c);
        switch (c % 4) {
          case 0: {
            std::string s = U8(v.ToString());
            sqlite3_bind_text(st, c + 1, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
          }
          case 1: sqlite3_bind_int(st, c + 1, v.ToInt()); break;
          default: sqlite3_bind_double(st, c + 1, v.ToDouble()); break;
        }
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

BENCHMARK(BM_ClientDataSetAppendPostScroll)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteInsertPrepared)->Arg(100000)->Unit(benchmark::kMillisecond);
