// The quotation bed of bench_salesorder: the quotation window (vori05c)
// against the SQLite application server in process, on the module's seed.
#include "bench/QuoteBed.h"

#include <cstdio>
#include <string>

#include "bench/SalesBedSteps.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LogWriter.h"
#include "tests/framework/ModuleTestSupport.h"

namespace quotebed {

namespace {

using plat::WideString;
using plat::ui::ModalStep;

class QuoteBed : public formstest::ModuleTest<TfrmVori05, TdmVori05> {
 public:
  void Open() { SetUp(); }
  void Close() { TearDown(); }
  void TestBody() override {}

  // The window on a new quotation of 2101 for C001 dated 2024-03-20, begun
  // with the add button and its header typed into the edits as a person
  // types it, the focus in the body grid on the first line.
  bool NewQuotation() {
    Start(u"TA001 <> N''", u"DEMO", SysListOf(u""));
    if (!form || !dm || !Step(ModalStep::Click(u"btnAdd")) || form->DataPhase() != dpInsert) return false;
    for (const auto& [edit, text] :
         {std::pair{u"edTA001", u"2101"}, std::pair{u"edTA013", u"2024/03/20"}, std::pair{u"edTA004", u"C001"}})
      if (!Step(ModalStep::Type(edit, text))) return false;
    return Step(ModalStep::Focus(u"gdBody1"));
  }

  // Each line's item and quantity typed into the body grid, each cell found
  // by its field; Down on the last line appends the next.
  bool TypeLines(int lines) {
    auto cell = [&](const char16_t* field, const WideString& text) {
      return salesbed::TypeCell(form->gdBody1DBBTV, u"gdBody1", field, text,
                                [this](const ModalStep& step) { return Step(step); });
    };
    for (int j = 1; j <= lines; ++j) {
      if (j > 1 && !Step(plat::ui::ParseModalStep(u"key Down"))) return false;
      if (!cell(u"TB004", u"A001") || !cell(u"TB007", u"2")) return false;
    }
    return true;
  }

  bool Save() { return Step(ModalStep::Click(u"btnSave2")) && !form->FSaveError && form->DataPhase() == dpBrowse; }

  // The stored lines of A001 priced and in a unit.
  std::string StoredLineCount() {
    const auto rows = StoredRows(
        "SELECT COUNT(*) FROM COPTB WHERE TB001 = '2101' AND TB004 = 'A001' AND TB007 = 2 AND TB008 <> '' "
        "AND TB010 > 0");
    return rows.empty() ? "" : rows[0];
  }

 private:
  bool Step(const ModalStep& step) {
    return salesbed::PerformStep(*form, step, [this] { return MessageTexts(); });
  }
};

}  // namespace

bool QuotationThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
  QuoteBed bed;
  bed.Open();
  const bool ready = bed.NewQuotation();
  watch.Start();
  const bool saved = ready && bed.TypeLines(lines) && bed.Save();
  watch.Stop();
  const bool stored = saved && bed.StoredLineCount() == std::to_string(lines);
  if (!stored) std::printf("the quotation of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

}  // namespace quotebed
