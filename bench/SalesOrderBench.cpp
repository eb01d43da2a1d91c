// Entering and saving one customer sales order through its window (vori06c)
// against the SQLite application server in process: every line typed into
// the body grid as a person types it, the item and then the quantity, so
// that every rule of a line and every server call it makes runs (the item's
// name, units, warehouse and price, the amount, the header's totals and tax
// after each line, the customer's gift rule on the item and the stock check
// of a warehouse that manages the quantity available for sale), then the
// save with the OK button. The anchor is the
// framework's header/body test window entering and saving the same number of
// lines without any rule (DoubleSaveBed.h, as bench_doublesave). Fastest
// against fastest of one run (BenchRatio.h): the order's 1,000 lines may take
// at most three times the anchor. A second ratio times a rate typed into the
// header as a person types it, whose rule re-posts every line and brings the
// totals up to date, on an order of 9,999 lines against one of 1,000: at
// most twelve times (no step may grow with the square). A third enters an
// order of 9,999 lines against one of 1,000 the same way: at most twelve
// times (no line's rules may walk the lines before it). A fourth copies the
// stored order of 1,000 lines through the order's document copy (its
// wizard, the values put into the new order, the lines' warnings) and saves
// the copy, against entering and saving the order: at most 1.5 times.
// A fifth enters and saves a sales return through its window (vori09c,
// ReturnBed.h): 1,000 lines, each typed as a person types it, the item, the
// delivery line it gives goods back from (its own line of one confirmed
// delivery, which brings the delivery line's data and what is still
// returnable of it) and the quantity, then saved with the save button, against
// the same anchor: at most three times. A sixth enters a return of 9,999
// lines against one of 1,000: at most twelve times (no line's returnable
// figures may walk the lines before it). A seventh enters and saves a
// quotation through its window (vori05c, QuoteBed.h): 1,000 lines, each its
// item and quantity typed, whose rules bring the unit, the customer's price,
// the amount, weight and volume and check the price floor, against the same
// anchor: at most three times.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchRatio.h"
#include "bench/DoubleSaveBed.h"
#include "bench/QuoteBed.h"
#include "bench/ReturnBed.h"
#include "bench/SalesBedSteps.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LogWriter.h"
#include "tests/framework/ModuleTestSupport.h"

namespace {

using plat::WideString;
using plat::ui::ModalStep;

constexpr int kRepetitions = 5;
constexpr int kGrowthRepetitions = 3;

// The order window's server, installation and rights, opened and closed by
// the benchmark instead of by a test runner.
class OrderBed : public formstest::ModuleTest<TfrmVori06, TdmVori06> {
 public:
  void Open() {
    SetUp();
    // The lines' item comes from W04, which manages the quantity available
    // for sale and holds enough for every line, and C001 has a gift rule on
    // it (one more for every two), so both run on every line.
    db->ExecuteScript(
        u"UPDATE INVMB SET MB017 = 'W04' WHERE MB001 = 'A001';"
        u"UPDATE INVMC SET MC007 = 1000000 WHERE MC001 = 'A001' AND MC002 = 'W04';"
        u"INSERT INTO COPML (COMPANY, CREATOR, CREATE_DATE, FLAG, ML001, ML002, ML003, ML004, ML005, ML006, ML007, "
        u"ML008) VALUES ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', '20240101', '', 0, 2, 1);");
  }
  void Close() { TearDown(); }
  void TestBody() override {}

  // The window on a new order of C001 in the local currency, begun with the
  // add button, which switches the rules on; the company uses the stock
  // system, whose check a line's post runs.
  bool NewOrder() {
    Start(u"TC001 <> N''", u"DEMO", SysListOf(u"OLS"));
    if (!form || !dm || !Step(ModalStep::Click(u"btnAdd"))) return false;
    plat::data::ClientDataSet* main = dm->cdsMain;
    main->FieldByName(u"TC001")->SetAsString(u"2201");
    main->FieldByName(u"TC002")->SetAsString(doublesavebed::kDocument);
    main->FieldByName(u"TC039")->SetAsString(u"20240315");
    main->FieldByName(u"TC003")->SetAsString(u"20240315");
    main->FieldByName(u"TC004")->SetAsString(u"C001");
    main->FieldByName(u"TC008")->SetAsString(u"NTD");
    main->FieldByName(u"TC009")->SetAsFloat(1);
    main->FieldByName(u"TC016")->SetAsString(u"2");
    return true;
  }

  // The lines typed into the body grid, each cell found by its field; Down
  // on the last line appends the next.
  bool TypeLines(int lines) {
    auto cell = [&](const char16_t* field, const WideString& text) {
      return salesbed::TypeCell(form->gdBody1DBBTV, u"gdBody1", field, text,
                                [this](const ModalStep& step) { return Step(step); });
    };
    for (int j = 0; j < lines; ++j) {
      if (!Step(j == 0 ? ModalStep::Focus(u"gdBody1") : plat::ui::ParseModalStep(u"key Down"))) return false;
      if (!cell(u"TD004", u"A001") || !cell(u"TD008", u"2")) return false;
    }
    return true;
  }

  // The last line posted, as leaving the grid posts it.
  bool PostLastLine() {
    if (dm->cdsBody1->State() != plat::data::dsBrowse) dm->cdsBody1->Post();
    return CloneLines() > 0;
  }

  // The OK button saves the order.
  bool Save() { return Step(ModalStep::Click(u"btnOK")) && !form->FSaveError; }

  // The rate typed into its edit, and the focus moved on, which writes it.
  bool TypeRate(const char16_t* rate) {
    return Step(ModalStep::Type(u"edTC009", rate)) && Step(plat::ui::ParseModalStep(u"key Tab")) &&
           dm->cdsMain->FieldByName(u"TC009")->AsWideString() == rate;
  }

  int CloneLines() const { return dm->Body1Clone()->RecordCount(); }

  // The window started again on the stored orders; the copy button, its
  // wizard taking the order shown (Next, then OK on the new number the
  // document type gives), and the OK button saving the copy.
  bool StartOnStoredOrder() { return (Start(u"TC001 <> N''", u"DEMO", SysListOf(u"OLS")), form && dm); }
  bool CopyAndSave() {
    driver.ScriptModal(u"frmVori06PF", {ModalStep::Click(u"BBOK"), ModalStep::Click(u"BBOK")});
    return Step(ModalStep::Click(u"btnSelfCopy")) && form->DataPhase() == dpInsert && Save();
  }

  // The stored lines that came from W04 and carry the gift rule's quantity.
  std::string StoredLineCount() {
    const auto rows = StoredRows("SELECT COUNT(*) FROM COPTD WHERE TD007 = 'W04' AND TD024 = 1");
    return rows.empty() ? "" : rows[0];
  }

 private:
  bool Step(const ModalStep& step) {
    return salesbed::PerformStep(*form, step, [this] { return MessageTexts(); });
  }
};

bool OrderThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
  OrderBed bed;
  bed.Open();
  const bool ready = bed.NewOrder();
  watch.Start();
  const bool saved = ready && bed.TypeLines(lines) && bed.Save();
  watch.Stop();
  const bool stored = saved && bed.StoredLineCount() == std::to_string(lines);
  if (!stored) std::printf("the order of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

// The order of the lines typed and saved as above (outside the stopwatch),
// then copied into a new order through the document copy and saved.
bool CopyThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
  OrderBed bed;
  bed.Open();
  const bool ready = bed.NewOrder() && bed.TypeLines(lines) && bed.Save() && bed.StartOnStoredOrder();
  watch.Start();
  const bool saved = ready && bed.CopyAndSave();
  watch.Stop();
  const bool stored = saved && bed.StoredLineCount() == std::to_string(2 * lines);
  if (!stored) std::printf("the copy of the order of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

// The lines typed as above (outside the stopwatch), then a new rate typed
// into the header: its rule re-posts every line and brings the totals and
// the tax up to date.
bool RateChange(benchratio::Stopwatch& watch, int lines) {
  OrderBed bed;
  bed.Open();
  const bool ready = bed.NewOrder() && bed.TypeLines(lines) && bed.PostLastLine() && bed.CloneLines() == lines;
  watch.Start();
  const bool done = ready && bed.TypeRate(u"2");
  watch.Stop();
  const bool kept = done && bed.CloneLines() == lines;
  if (!kept) std::printf("the rate change of %d lines failed\n", lines);
  bed.Close();
  return kept;
}

}  // namespace

// [repetitions [entry|rate|growth|copy|return|return-growth|quotation]]: fewer than the default, or one ratio
// alone, to look at one change quickly (or under a profiler).
int main(int argc, char** argv) {
  const int given = argc > 1 ? std::atoi(argv[1]) : 0;
  const std::string only = argc > 2 ? argv[2] : "";
  const benchratio::Side order1000{"sales order window, 1,000 lines",
                                   [](benchratio::Stopwatch& w) { return OrderThroughTheWindow(w, 1000); }};
  const benchratio::Side plain1000{"test window without rules, 1,000 lines", [](benchratio::Stopwatch& w) {
                                     return doublesavebed::SaveThroughTheWindow(w, 1000);
                                   }};
  const benchratio::Side order9999{"sales order window, 9,999 lines",
                                   [](benchratio::Stopwatch& w) { return OrderThroughTheWindow(w, 9999); }};
  const benchratio::Side rate9999{"rate typed, 9,999 lines",
                                  [](benchratio::Stopwatch& w) { return RateChange(w, 9999); }};
  const benchratio::Side rate1000{"rate typed, 1,000 lines",
                                  [](benchratio::Stopwatch& w) { return RateChange(w, 1000); }};
  const benchratio::Side copy1000{"document copy of the order, 1,000 lines",
                                  [](benchratio::Stopwatch& w) { return CopyThroughTheWindow(w, 1000); }};
  const benchratio::Side return1000{"sales return window, 1,000 lines", [](benchratio::Stopwatch& w) {
                                      return returnbed::ReturnThroughTheWindow(w, 1000);
                                    }};
  const benchratio::Side return9999{"sales return window, 9,999 lines", [](benchratio::Stopwatch& w) {
                                      return returnbed::ReturnThroughTheWindow(w, 9999);
                                    }};
  const benchratio::Side quote1000{"quotation window, 1,000 lines", [](benchratio::Stopwatch& w) {
                                     return quotebed::QuotationThroughTheWindow(w, 1000);
                                   }};
  std::printf(
      "SalesOrderBench: entering and saving one sales order, one sales return and one quotation, through its "
      "window\n");
  auto runs = [&](const char* name) { return only.empty() || only == name; };
  const int entry = runs("entry") ? benchratio::Run("Against the window without rules",
                                                    given > 0 ? given : kRepetitions, order1000, plain1000, 3.0)
                                  : 0;
  const int growth = runs("rate") ? benchratio::Run("Rate change growth", given > 0 ? given : kGrowthRepetitions,
                                                    rate9999, rate1000, 12.0)
                                  : 0;
  const int entryGrowth = runs("growth") ? benchratio::Run("Entry growth", given > 0 ? given : kGrowthRepetitions,
                                                           order9999, order1000, 12.0)
                                         : 0;
  const int copy = runs("copy") ? benchratio::Run("Document copy against entering", given > 0 ? given : kRepetitions,
                                                  copy1000, order1000, 1.5)
                                : 0;
  const int returned = runs("return") ? benchratio::Run("Return against the window without rules",
                                                        given > 0 ? given : kRepetitions, return1000, plain1000, 3.0)
                                      : 0;
  const int returnGrowth =
      runs("return-growth")
          ? benchratio::Run("Return growth", given > 0 ? given : kGrowthRepetitions, return9999, return1000, 12.0)
          : 0;
  const int quoted = runs("quotation") ? benchratio::Run("Quotation against the window without rules",
                                                         given > 0 ? given : kRepetitions, quote1000, plain1000, 3.0)
                                       : 0;
  for (const int code : {entry, growth, entryGrowth, copy, returned, returnGrowth})
    if (code != 0) return code;
  return quoted;
}
