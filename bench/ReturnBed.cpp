// The return bed of bench_salesorder: the sales return window (vori09c)
// against the SQLite application server in process, on the module's seed and
// one large confirmed delivery of its own.
#include "bench/ReturnBed.h"

#include <cstdio>
#include <string>

#include "bench/SalesBedSteps.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"
#include "tests/framework/ModuleTestSupport.h"

namespace returnbed {

namespace {

using plat::WideString;
using plat::ui::ModalStep;

// The delivery every return line gives goods back from, one of its lines
// each: its line number holds four digits, so it has 9,999 lines.
constexpr char16_t kDeliveryType[] = u"2301";
constexpr char16_t kDeliveryNumber[] = u"20240310009";
constexpr int kDeliveryLines = 9999;

class ReturnBed : public formstest::ModuleTest<TfrmVori09, TdmVori09> {
 public:
  // C001's confirmed delivery 2301-20240310009 on the invoice AB12349999 of
  // 2024-03-10: 9,999 lines of 2 PCS of A001 at 10 (20 and 1 tax), none of
  // them returned yet. Made by SQLite from a count, so that no value comes
  // from outside the statement.
  void Open() {
    SetUp();
    db->ExecuteScript(
        u"INSERT INTO COPTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG023, TG012, "
        u"TG014, TG021, TG016, TG017) VALUES ('DEMO', 'DEMO', '20240310', 1, '2301', '20240310009', '20240310', "
        u"'C001', 'NTD', 'Y', 1, 'AB12349999', '20240310', '2', '2');"
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        u"INSERT INTO COPTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH005, TH006, TH007, "
        u"TH008, TH009, TH012, TH013, TH014, TH015, TH016, TH020, TH024, TH031, TH035, TH036, TH037, TH038, TH018) "
        u"SELECT 'DEMO', 'DEMO', '20240310', 1, '2301', '20240310009', printf('%04d', i), 'A001', '標準品', "
        u"'10x10', 'W01', 2, 'PCS', 10, 20, '', '', '', 'Y', 0, '1', 20, 1, 20, 1, '' FROM n;");
  }
  void Close() { TearDown(); }
  void TestBody() override {}

  // The window on a new return of 2401 for C001 dated 2024-03-20, begun
  // with the add button and its header typed into the edits as a person
  // types it, the focus in the body grid on the first line's item.
  bool NewReturn() {
    Start(u"TI001 <> N''", u"DEMO", SysListOf(u""));
    if (!form || !dm || !Step(ModalStep::Click(u"btnAdd")) || form->DataPhase() != dpInsert) return false;
    for (const auto& [edit, text] : {std::pair{u"edTI001", u"2401"}, std::pair{u"edTI002", u"20240300001"},
                                     std::pair{u"edTI034", u"2024/03/20"}, std::pair{u"edTI004", u"C001"}})
      if (!Step(ModalStep::Type(edit, text))) return false;
    return Step(ModalStep::Focus(u"gdBody1"));
  }

  // Each line typed into the body grid, each cell found by its field: the
  // item, then the delivery line's type, number and line, whose last key
  // brings the delivery line and what is still returnable of it, then the
  // quantity returned, one of the two delivered. Down on the last line
  // appends the next.
  bool TypeLines(int lines) {
    auto cell = [&](const char16_t* field, const WideString& text) {
      return salesbed::TypeCell(form->gdBody1DBBTV, u"gdBody1", field, text,
                                [this](const ModalStep& step) { return Step(step); });
    };
    for (int j = 1; j <= lines; ++j) {
      if (j > 1 && !Step(plat::ui::ParseModalStep(u"key Down"))) return false;
      if (!cell(u"TJ004", u"A001") || !cell(u"TJ015", kDeliveryType) || !cell(u"TJ016", kDeliveryNumber) ||
          !cell(u"TJ017", ZeroPadInt(4, j)) || !cell(u"TJ007", u"1"))
        return false;
    }
    return true;
  }

  // The save button saves the new return and shows it (the OK button would
  // begin the next one as well).
  bool Save() { return Step(ModalStep::Click(u"btnSave2")) && !form->FSaveError && form->DataPhase() == dpBrowse; }

  // The stored lines that each name a delivery line of their own and return
  // one of A001.
  std::string StoredLineCount() {
    const auto rows = StoredRows(
        "SELECT COUNT(DISTINCT TJ017) FROM COPTJ WHERE TJ001 = '2401' AND TJ015 = '2301' AND TJ016 = '20240310009' "
        "AND TJ004 = 'A001' AND TJ007 = 1 AND TJ013 = 'W01'");
    return rows.empty() ? "" : rows[0];
  }

 private:
  bool Step(const ModalStep& step) {
    return salesbed::PerformStep(*form, step, [this] { return MessageTexts(); });
  }
};

}  // namespace

bool ReturnThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
  if (lines > kDeliveryLines) return false;
  ReturnBed bed;
  bed.Open();
  const bool ready = bed.NewReturn();
  watch.Start();
  const bool saved = ready && bed.TypeLines(lines) && bed.Save();
  watch.Stop();
  const bool stored = saved && bed.StoredLineCount() == std::to_string(lines);
  if (!stored) std::printf("the return of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

}  // namespace returnbed
