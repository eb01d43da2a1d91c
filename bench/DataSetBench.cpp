// Appending and posting rows through the client dataset's full write
// pipeline, then scrolling through them, against the same rows inserted into
// an in-memory SQLite table with one prepared statement. Both sides store 20
// mixed columns a row. Also reports the heap the dataset's rows hold against
// the pages SQLite needs for the same rows.
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetImpl.h"
#include "platform/data/Field.h"

namespace {

using namespace plat;
using namespace plat::data;

constexpr int kFields = 20;
constexpr int kRows = 100000;
constexpr int kRepetitions = 7;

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

// The bytes the allocator has handed out, mapped chunks included, and the
// blocks large stores cut their rows from; the difference over a side is
// what its rows take.
long long HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long long>(m.uordblks + m.hblkhd + plat::data::detail::RowBlocks::MappedBytes());
}

bool ClientDataSetAppendPostScroll(benchratio::Stopwatch& watch, long long* bytes) {
  Counters counters;
  const long long heapBefore = HeapInUse();
  watch.Start();
  auto* ds = plat::Create<ClientDataSet>(nullptr);
  for (int c = 0; c < kFields; ++c) ds->FieldDefs().Add(u"F" + IntToStr(c), TypeOf(c), TypeOf(c) == ftString ? 20 : 0);
  ds->CreateDataSet();
  std::vector<Field*> fields;
  for (int c = 0; c < kFields; ++c) {
    Field* f = ds->Fields(c);
    f->OnValidate = FieldNotifyEvent::Bind<&Counters::Validate>(&counters);
    f->OnChange = FieldNotifyEvent::Bind<&Counters::Change>(&counters);
    fields.push_back(f);
  }
  for (int r = 0; r < kRows; ++r) {
    ds->Append();
    for (int c = 0; c < kFields; ++c) fields[c]->SetValue(ValueOf(r, c));
    ds->Post();
  }
  long seen = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) seen += fields[1]->AsInteger();
  watch.Stop();
  if (bytes) *bytes = HeapInUse() - heapBefore;
  ds->Free();
  const long expected = static_cast<long>(kRows) * kFields;
  return counters.validates == expected && counters.changes == expected && seen > 0;
}

bool SqliteInsertPrepared(benchratio::Stopwatch& watch, long long* bytes) {
  std::string create = "CREATE TABLE t(", insert = "INSERT INTO t VALUES(";
  for (int c = 0; c < kFields; ++c) {
    create += (c ? "," : "") + std::string("F") + std::to_string(c);
    insert += c ? ",?" : "?";
  }
  create += ")";
  insert += ")";
  watch.Start();
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
  bool ok = true;
  for (int r = 0; r < kRows; ++r) {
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
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  watch.Stop();
  if (bytes) {
    sqlite3_stmt* pragma = nullptr;
    long long pages = 0, pageSize = 0;
    sqlite3_prepare_v2(db, "SELECT page_count, page_size FROM pragma_page_count, pragma_page_size", -1, &pragma,
                       nullptr);
    if (sqlite3_step(pragma) == SQLITE_ROW) {
      pages = sqlite3_column_int64(pragma, 0);
      pageSize = sqlite3_column_int64(pragma, 1);
    }
    sqlite3_finalize(pragma);
    *bytes = pages * pageSize;
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main() {
  const benchratio::Side subject{"dataset append, post, scroll",
                                 [](benchratio::Stopwatch& w) { return ClientDataSetAppendPostScroll(w, nullptr); }};
  const benchratio::Side anchor{"SQLite insert, one prepared statement",
                                [](benchratio::Stopwatch& w) { return SqliteInsertPrepared(w, nullptr); }};
  std::printf("DataSetBench: %d rows x %d fields, a validate and a change handler on every field\n", kRows, kFields);
  const int timeCode = benchratio::Run("Time", kRepetitions, subject, anchor, 0.7);

  // The memory figure of one more pass of each side, outside the timing.
  benchratio::Stopwatch unused;
  long long dataSetBytes = 0, sqliteBytes = 0;
  const bool measured =
      ClientDataSetAppendPostScroll(unused, &dataSetBytes) && SqliteInsertPrepared(unused, &sqliteBytes);
  const double memoryRatio = static_cast<double>(dataSetBytes) / static_cast<double>(sqliteBytes);
  std::printf("Memory of the same rows\n");
  std::printf("  anchor   SQLite page_count x page_size %16.1f MB\n", sqliteBytes / 1048576.0);
  std::printf("  subject  dataset heap (mallinfo2) and row blocks %7.1f MB\n", dataSetBytes / 1048576.0);
  // A sanitizer's allocator keeps no statistics that mallinfo2 could read.
  if (dataSetBytes <= 0) {
    std::printf("  no heap statistics in this build\n");
    return measured ? timeCode : 1;
  }
  std::printf("  ratio subject / anchor %35.3f (target <= 2.00)\n", memoryRatio);
  if (!measured) return 1;
  return timeCode != 0 ? timeCode : (memoryRatio <= 2.0 ? 0 : 2);
}
