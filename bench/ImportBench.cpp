// The save of a customs declaration through its window (lemi05c) on the
// module's seed, the SQLite application server in process. The declaration
// is stored beforehand with totals that need every rebalancing step of the
// save: the bill-of-lading cost not spread, freight not in the dutiable
// values, VAT, base and duty totals off, and fees that the line chain
// rewrites from the new dutiable values, cut to whole units, so that what
// the rates give above them goes onto the largest fee. Outside the
// stopwatch the window opens on it and the edit button is clicked; inside,
// the save button, both questions answered OK.
//
// The anchor: the same window on the same declaration, the same edits
// written into every line (the cost share and the dutiable values) with the
// declaration's own line checks off, then the framework's save of the
// document. Target 2. A second ratio saves 9,999 lines against 1,000
// (target 12: no step of the save may grow with the square).
//
// [repetitions [save|growth]]: fewer than the default, or one ratio only.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchRatio.h"
#include "bench/SalesBedSteps.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/SwitchCleared.h"
#include "tests/framework/ModuleTestSupport.h"

namespace {

using plat::Variant;
using plat::WideString;
using plat::ui::ModalStep;

constexpr int kRepetitions = 5;
constexpr int kGrowthRepetitions = 3;

// What the save writes into each line, as the anchor writes it: the cost
// share of a line of 10 out of 10 per line, and the dutiable values with
// the freight of 1 per line at rate 30.
constexpr double kCostShare = 5, kDutiable = 11, kLocalDutiable = 330;

class DeclarationBed : public formstest::ModuleTest<TfrmLemi05, TdmLemi05> {
 public:
  void Open() { SetUp(); }
  void Close() { TearDown(); }
  void TestBody() override {}

  // The declaration A201-B0001 of `lines` lines stored, the window opened on
  // it and put into edit.
  bool Ready(int lines) {
    const Variant n(lines);
    db->Execute(
        u"INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG005, TG006, TG016, TG017, "
        u"TG018, TG019, TG061, TG050, TG051, TG032, TG033, TG053, TG055, TG059, TG037, TG058, TG065) "
        u"VALUES ('DEMO', 'DEMO', '20240320', 1, 'A201', 'B0001', '20240320', '01', 'S001', '20240320', 'USD', "
        u"30, 10.0 * ?1, 1.0 * ?1, 11.0 * ?1, 0, 5.0 * ?1, 0, 0.2 * ?1, 0, 0.05, 'N', '202403', '1')",
        {n});
    db->Execute(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        u"INSERT INTO IPSTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI003, TI004, TI005, TI006, TI010, "
        u"TI017, TI024, TI025, TI027, TI038, TI047, TI048, TI053, TI054, TI061) "
        u"SELECT 'DEMO', 'DEMO', '20240320', 1, 'A201', 'B0001', printf('%04d', i), '3301', 'P0001', "
        u"printf('%04d', i), 'ITEM-A', 10, 'Y', 'N', 0.1, 30, 0.0004, CASE i WHEN 1 THEN 0.5 * ?1 ELSE 1 END, 330, 16, "
        u"'N' FROM n",
        {n});
    Answer(u"C100029", plat::ui::mrOk);
    Answer(u"C100052", plat::ui::mrOk);
    Start(u"TG001 = N'A201' AND TG002 = N'B0001'", u"DEMO", SysListOf(u""));
    return form && dm && dm->cdsBody1->RecordCount() == lines && Step(ModalStep::Click(u"btnEdit"));
  }

  // The save button, the declaration's whole check with it.
  bool SaveThroughTheWindow() {
    return Step(ModalStep::Click(u"btnOK")) && !form->FSaveError && form->DataPhase() == dpBrowse;
  }

  // The same edits of every line with the declaration's line checks off,
  // and the framework's save.
  bool SaveTheEditsOnly() {
    plat::data::ClientDataSet* body = dm->cdsBody1;
    {
      TSwitchCleared unchecked(form->G_Valid3);
      plat::data::ControlsOff quiet(body);
      for (body->First(); !body->Eof(); body->Next()) {
        body->Edit();
        SetFieldByVariant(body->FieldByName(u"TI022"), Variant(kCostShare), true);
        SetFieldByVariant(body->FieldByName(u"TI043"), Variant(kDutiable), true);
        SetFieldByVariant(body->FieldByName(u"TI044"), Variant(kLocalDutiable), true);
        body->Post();
      }
    }
    return form->TfrmDouble::DoMySave() && form->DataPhase() == dpBrowse;
  }

  // Every stored line carries its dutiable values; after the window's save
  // the fee total is the rates' and the receipt-update flag is set.
  bool Stored(int lines, bool withChecks) {
    const auto rows = StoredRows("SELECT COUNT(*) FROM IPSTI WHERE TI002 = 'B0001' AND TI043 = 11 AND TI044 = 330");
    const auto head = StoredRows("SELECT COUNT(*) FROM IPSTG WHERE TG002 = 'B0001' AND TG053 < 0.2 * " +
                                 std::to_string(lines) + " AND TG036 = 'Y'");
    return !rows.empty() && rows[0] == std::to_string(lines) && (!withChecks || (!head.empty() && head[0] == "1"));
  }

 private:
  bool Step(const ModalStep& step) {
    return salesbed::PerformStep(*form, step, [this] { return MessageTexts(); });
  }
};

bool Save(benchratio::Stopwatch& watch, int lines, bool withChecks) {
  DeclarationBed bed;
  bed.Open();
  const bool ready = bed.Ready(lines);
  watch.Start();
  const bool saved = ready && (withChecks ? bed.SaveThroughTheWindow() : bed.SaveTheEditsOnly());
  watch.Stop();
  const bool stored = saved && bed.Stored(lines, withChecks);
  if (!stored) std::printf("the declaration of %d lines was not saved\n", lines);
  bed.Close();
  return stored;
}

}  // namespace

int main(int argc, char** argv) {
  const int given = argc > 1 ? std::atoi(argv[1]) : 0;
  const std::string only = argc > 2 ? argv[2] : "";
  const auto runs = [&](const char* name) { return only.empty() || only == name; };
  const benchratio::Side checked1000{"declaration saved, 1,000 lines",
                                     [](benchratio::Stopwatch& w) { return Save(w, 1000, true); }};
  const benchratio::Side plain1000{"the edits and the framework's save, 1,000",
                                   [](benchratio::Stopwatch& w) { return Save(w, 1000, false); }};
  const benchratio::Side checked9999{"declaration saved, 9,999 lines",
                                     [](benchratio::Stopwatch& w) { return Save(w, 9999, true); }};
  const int save = runs("save") ? benchratio::Run("Declaration save against the framework's save",
                                                  given > 0 ? given : kRepetitions, checked1000, plain1000, 2.0)
                                : 0;
  const int growth = runs("growth") ? benchratio::Run("Declaration save growth", given > 0 ? given : kGrowthRepetitions,
                                                      checked9999, checked1000, 12.0)
                                    : 0;
  return save != 0 ? save : growth;
}
