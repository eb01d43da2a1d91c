// Entering and saving one customer sales order through its window (vori06c)
// against the SQLite application server in process: every line typed into
// the body grid, item, quantity and price, so that every rule of a line and
// every server call it makes runs, the header's totals and tax after each
// line, then the save. The anchor is the framework's header/body test window
// entering and saving the same number of lines without any rule
// (DoubleSaveBed.h, as bench_doublesave). Fastest against fastest of one run
// (BenchRatio.h): the order's 1,000 lines may take at most three times the
// anchor. A second ratio times what a rate change runs (the re-post of every
// line and the totals, UpdateBodyMoneyField) on an order of 9,999 lines
// against one of 1,000: at most twelve times (no step may grow with the
// square).
#include <cstdio>
#include <string>

#include "bench/BenchRatio.h"
#include "bench/DoubleSaveBed.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"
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
  void Open() { SetUp(); }
  void Close() { TearDown(); }
  void TestBody() override {}

  // The window on a new order of C001 in the local currency, its rules
  // switched on as the window's add command switches them.
  bool NewOrder() {
    Start(u"TC001 <> N''");
    if (!form || !dm || !Step(ModalStep::Click(u"btnAdd"))) return false;
    form->G_Valid2 = form->G_Valid = form->G_Valid18 = true;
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
  // on the last line appends the next; then the OK button saves.
  bool TypeAndSave(int lines) {
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    auto cell = [&](const char16_t* field, const WideString& text) {
      plat::dbui::GridColumn* column = view->GetColumnByFieldName(field);
      if (!column) return false;
      view->SetFocusedColumn(column);
      return Step(ModalStep::Type(u"gdBody1", text));
    };
    for (int j = 0; j < lines; ++j) {
      if (!Step(j == 0 ? ModalStep::Focus(u"gdBody1") : plat::ui::ParseModalStep(u"key Down"))) return false;
      if (!cell(u"TD004", u"A001") || !cell(u"TD008", u"2") || !cell(u"TD011", u"120")) return false;
    }
    return Step(ModalStep::Click(u"btnOK")) && !form->FSaveError;
  }

  // Lines of the order appended with the field rules quiet, as a copy
  // brings them, and posted.
  bool AppendLines(int lines) {
    TSwitchCleared quiet(form->G_Valid2);
    plat::data::ClientDataSet* body = dm->cdsBody1;
    for (int j = 0; j < lines; ++j) {
      body->Append();
      body->FieldByName(u"TD004")->SetAsString(u"A001");
      body->FieldByName(u"TD010")->SetAsString(u"BOX");
      body->FieldByName(u"TD008")->SetAsFloat(2);
      body->FieldByName(u"TD011")->SetAsFloat(120);
      body->FieldByName(u"TD026")->SetAsFloat(1);
      body->FieldByName(u"TD012")->SetAsFloat(240);
      body->Post();
    }
    return dm->Body1Clone()->RecordCount() == lines;
  }

  std::string StoredLineCount() {
    const auto rows = StoredRows("SELECT COUNT(*) FROM COPTD");
    return rows.empty() ? "" : rows[0];
  }

 private:
  bool Step(const ModalStep& step) {
    const std::string done = plat::U8(plat::ui::PerformModalStep(*form, step));
    if (done.rfind("refused", 0) == 0) {
      std::printf("  %s\n", done.c_str());
      return false;
    }
    return true;
  }
};

bool OrderThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
  OrderBed bed;
  bed.Open();
  const bool ready = bed.NewOrder();
  watch.Start();
  const bool saved = ready && bed.TypeAndSave(lines);
  watch.Stop();
  const bool stored = saved && bed.StoredLineCount() == std::to_string(lines);
  if (!stored) std::printf("the order of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

bool DocumentWithoutRules(benchratio::Stopwatch& watch, int lines) {
  doublesavebed::DocumentBed bed;
  bed.Open();
  const bool ready = bed.NewDocument();
  watch.Start();
  const bool saved = ready && bed.EnterAndSave(lines);
  watch.Stop();
  const bool stored = saved && bed.StoredLineCount() == std::to_string(lines);
  if (!stored) std::printf("the document of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

// What a rate change runs once the rate is written: every line re-posted
// into the clone and the totals and tax brought up to date.
bool RateChange(benchratio::Stopwatch& watch, int lines) {
  OrderBed bed;
  bed.Open();
  const bool ready = bed.NewOrder() && bed.AppendLines(lines);
  watch.Start();
  const bool done = ready && bed.dm->UpdateBodyMoneyField();
  watch.Stop();
  if (!done) std::printf("the rate change of %d lines failed\n", lines);
  bed.Close();
  return done;
}

}  // namespace

int main() {
  const benchratio::Side order1000{"sales order window, 1,000 lines",
                                   [](benchratio::Stopwatch& w) { return OrderThroughTheWindow(w, 1000); }};
  const benchratio::Side plain1000{"test window without rules, 1,000 lines",
                                   [](benchratio::Stopwatch& w) { return DocumentWithoutRules(w, 1000); }};
  const benchratio::Side rate9999{"rate change, 9,999 lines",
                                  [](benchratio::Stopwatch& w) { return RateChange(w, 9999); }};
  const benchratio::Side rate1000{"rate change, 1,000 lines",
                                  [](benchratio::Stopwatch& w) { return RateChange(w, 1000); }};
  std::printf("SalesOrderBench: entering and saving one sales order through its window\n");
  const int entry = benchratio::Run("Against the window without rules", kRepetitions, order1000, plain1000, 3.0);
  const int growth = benchratio::Run("Rate change growth", kGrowthRepetitions, rate9999, rate1000, 12.0);
  return entry != 0 ? entry : growth;
}
