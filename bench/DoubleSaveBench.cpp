// Entering and saving one header/body document through the header/body
// window and its data module against the SQLite application server in
// process: every line numbered from the body clone, the clone kept in step,
// the header totals summed after each line, then the one apply of the save.
// The anchor inserts the same header and lines directly into SQLite in one
// transaction. Fastest against fastest of one run (BenchRatio.h): the
// window's 1,000 lines may take at most three times the anchor, its largest
// document at most twelve times its 1,000 lines (no step may grow with the
// square). The line number holds four digits, so the largest document has
// 9,999 lines.
#include <cstdio>
#include <string>

#include "bench/BenchRatio.h"
#include "bench/DoubleSaveBed.h"

namespace {

using doublesavebed::DocumentBed;
using doublesavebed::kDocument;
using doublesavebed::LineNo;

constexpr int kRepetitions = 9;

bool DirectDocumentInserts(benchratio::Stopwatch& watch, int lines) {
  DocumentBed bed;
  bed.Open();
  host::SqlDatabase& db = *bed.Database();
  watch.Start();
  {
    host::SqlDatabase::Transaction tx(db);
    db.Execute(
        u"INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA006) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {u"DEMO", u"DEMO", u"20240315", 1, u"SO01", kDocument, u"20240315", 2.0 * lines});
    for (int j = 1; j <= lines; ++j)
      db.Execute(
          u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005) "
          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {u"DEMO", u"DEMO", u"20240315", 1, u"SO01", kDocument, LineNo(j), u"ITEM-A", 2.0});
    tx.Commit();
  }
  watch.Stop();
  bed.Close();
  return true;
}

}  // namespace

int main() {
  const benchratio::Side window1000{
      "window, 1,000 lines", [](benchratio::Stopwatch& w) { return doublesavebed::SaveThroughTheWindow(w, 1000); }};
  const benchratio::Side window9999{
      "window, 9,999 lines", [](benchratio::Stopwatch& w) { return doublesavebed::SaveThroughTheWindow(w, 9999); }};
  const benchratio::Side direct1000{"direct inserts, 1,000 lines",
                                    [](benchratio::Stopwatch& w) { return DirectDocumentInserts(w, 1000); }};
  std::printf("DoubleSaveBench: entering and saving one document through the header/body window\n");
  const int small = benchratio::Run("Against SQLite", kRepetitions, window1000, direct1000, 3.0);
  const int large = benchratio::Run("Growth", kRepetitions, window9999, window1000, 12.0);
  return small != 0 ? small : large;
}
