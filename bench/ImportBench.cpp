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
// The save of an import expense document through its window (lemi07c):
// outside the stopwatch a new document takes the lines of a declaration of
// 1,000 (or 9,999) lines and the header's totals change as a new expense
// invoice changes them; inside, the save button: the allocation of the
// totals over every line by received amount, the balance of the local
// shares and the store. The anchor: the same document, the same shares
// written into every line with the line checks off, then the framework's
// save. Target 2; 9,999 lines against 1,000, target 12.
//
// [repetitions [save|growth|expense|expense-growth]]: fewer than the
// default, or one ratio only.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/SalesBedSteps.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/import/lemi07/Lemi07CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/DateUtils.h"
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

// ---- The import expense document ----------------------------------------------------------

// The expense window as the host starts it from lemi07c.
class ExpenseWindow : public TfrmLemi07 {
 public:
  explicit ExpenseWindow(plat::Component* AOwner) : TfrmLemi07(AOwner) {}
  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"LEMI07"; }
};

// The header's totals after the new expense invoice, and the shares of a
// line that the anchor writes (each line's amount the same).
constexpr double kExpenseTotal = 1234.56, kLocalTotal = 37037;

class ExpenseBed : public formstest::BaseWindowServerTest {
 public:
  void Open() { SetUp(); }
  void Close() { TearDown(); }
  void TestBody() override {}

  // A new document A301-20240320001 of allocation by amount with the `lines`
  // lines of declaration A205-L0799, and its new totals.
  bool Ready(int lines) {
    db->Execute(
        u"INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG005, TG006, TG017, TG018, "
        u"TG037) VALUES ('DEMO', 'DEMO', '20240320', 1, 'A205', 'L0799', '20240320', '01', 'S01', 'USD', 30, 'Y')");
    db->Execute(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        u"INSERT INTO IPSTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI003, TI010, TI014, TI015, TI016, "
        u"TI017, TI035, TI036, TI024) "
        u"SELECT 'DEMO', 'DEMO', '20240320', 1, 'A205', 'L0799', printf('%04d', i), 'ITEM-A', 10, 10, 'PCS', 100, "
        u"1, 1, 'Y' FROM n",
        {Variant(lines)});
    form = plat::Create<ExpenseWindow>(nullptr);
    form->SetCondition(u"TJ001 <> N''");
    if (!StartWindow(*form, u"DEMO", SysListOf(u""))) {
      std::printf("  the window did not start\n");
      return false;
    }
    dm = dynamic_cast<TdmLemi07*>(form->FDM);
    if (!dm || !Step(ModalStep::Click(u"btnAdd"))) {
      std::printf("  no new document\n");
      return false;
    }
    // The date before the number: a date typed during an add numbers the
    // document afresh.
    for (const auto& [edit, text] :
         {std::pair{u"edTJ001", u"A301"}, std::pair{u"edTJ017", u"2024/03/20"}, std::pair{u"edTJ002", u"20240320001"},
          std::pair{u"edTJ004", u"S01"}, std::pair{u"edTJ007", u"01"}, std::pair{u"edTJ008", u"USD"}})
      if (!Step(ModalStep::Type(edit, text))) return false;
    dm->NumberLength[6] = 2;
    dm->NumberLength[10] = 0;
    plat::data::ClientDataSet* head = dm->cdsMain;
    if (!IsDataSetEditing(head)) head->Edit();
    head->FieldByName(u"TJ019")->SetAsString(u"1");
    form->CopyFromIPSTI2(plat::VarArrayOf({Variant(u"A205"), Variant(u"L0799")}));
    if (dm->cdsBody1->RecordCount() != lines) {
      std::printf("  the declaration gave %d lines\n", dm->cdsBody1->RecordCount());
      return false;
    }
    if (!IsDataSetEditing(head)) head->Edit();
    for (const char16_t* name : {u"TJ031", u"TJ012", u"TJ029", u"TJ038"})
      head->FieldByName(name)->SetAsFloat(kExpenseTotal);
    for (const char16_t* name : {u"TJ020", u"TJ040"}) head->FieldByName(name)->SetAsFloat(kLocalTotal);
    return true;
  }

  // The save button: allocation, balance and store.
  bool SaveThroughTheWindow() {
    return Step(ModalStep::Click(u"btnSave2")) && !form->FSaveError && form->DataPhase() == dpBrowse;
  }

  // The same shares written into every line with the line checks off, and
  // the framework's save.
  bool SaveTheSharesOnly(int lines) {
    plat::data::ClientDataSet* body = dm->cdsBody1;
    const double share = RoundFloat(kExpenseTotal / lines, 2), local = RoundFloat(kLocalTotal / lines, 0);
    {
      TSwitchCleared unchecked(form->G_Valid2);
      plat::data::ControlsOff quiet(body);
      for (body->First(); !body->Eof(); body->Next()) {
        body->Edit();
        SetFieldByVariant(body->FieldByName(u"TL007"), Variant(100.0 / lines), true);
        for (const char16_t* name : {u"TL014", u"TL008", u"TL015", u"TL016"})
          SetFieldByVariant(body->FieldByName(name), Variant(share), true);
        for (const char16_t* name : {u"TL010", u"TL018"})
          SetFieldByVariant(body->FieldByName(name), Variant(local), true);
        body->Post();
      }
    }
    // The save alone, as the save button asks it of a new document.
    TSwitchCleared saveOnly(form->FSaveOnly, false);
    form->FSaveOnly = true;
    return form->TfrmDouble::DoMySave() && form->DataPhase() == dpBrowse;
  }

  void Tell(bool withRules) {
    std::printf("  %s: phase %d, error %d\n", withRules ? "window" : "framework", int(form->DataPhase()),
                int(form->FSaveError));
    for (const auto& d : driver.Dialogs())
      std::printf("  %s %s\n", plat::U8(d.request.code).c_str(), plat::U8(d.request.text).c_str());
  }
  // Every line stored; after the window's save the expense shares add up
  // to the header's.
  bool Stored(int lines, bool withRules) {
    const auto rows = formstest::FileRows(tmp_.Native("server.db"),
                                          "SELECT COUNT(*), ROUND(SUM(TL014), 2), ROUND(SUM(TL010), 0) FROM IPSTL "
                                          "WHERE TL002 = '20240320001'");
    const bool stored = !rows.empty() && rows[0].rfind(std::to_string(lines) + "|", 0) == 0 &&
                        (!withRules || rows[0] == std::to_string(lines) + "|1234.56|37037.0");
    if (!stored) std::printf("  stored: %s\n", rows.empty() ? "nothing" : rows[0].c_str());
    return stored;
  }

 protected:
  void SetUp() override {
    formstest::BaseWindowServerTest::SetUp();
    installed.emplace(plat::W(ERP_LEMI07_RESOURCE_DIR));
  }
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    dm = nullptr;
    installed.reset();
    formstest::BaseWindowServerTest::TearDown();
  }
  std::vector<WideString> SeedFiles() const override { return coretest::SplitList(ERP_LEMI07_SEED_FILES); }

 private:
  bool Step(const ModalStep& step) {
    return salesbed::PerformStep(*form, step, [this] {
      std::vector<std::string> out;
      for (const auto& d : driver.Dialogs()) out.push_back(plat::U8(d.request.code));
      return out;
    });
  }
  std::optional<plat::ScopedResourceFolder> installed;
  ExpenseWindow* form = nullptr;
  TdmLemi07* dm = nullptr;
};

bool SaveExpense(benchratio::Stopwatch& watch, int lines, bool withRules) {
  ExpenseBed bed;
  bed.Open();
  const bool ready = bed.Ready(lines);
  watch.Start();
  const bool saved = ready && (withRules ? bed.SaveThroughTheWindow() : bed.SaveTheSharesOnly(lines));
  watch.Stop();
  if (ready && !saved) bed.Tell(withRules);
  const bool stored = saved && bed.Stored(lines, withRules);
  if (!stored) std::printf("the expense document of %d lines was not saved\n", lines);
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
  const benchratio::Side expense1000{"expense document saved, 1,000 lines",
                                     [](benchratio::Stopwatch& w) { return SaveExpense(w, 1000, true); }};
  const benchratio::Side shares1000{"the shares and the framework's save, 1,000",
                                    [](benchratio::Stopwatch& w) { return SaveExpense(w, 1000, false); }};
  const benchratio::Side expense9999{"expense document saved, 9,999 lines",
                                     [](benchratio::Stopwatch& w) { return SaveExpense(w, 9999, true); }};
  const int expense = runs("expense") ? benchratio::Run("Expense save against the framework's save",
                                                        given > 0 ? given : kRepetitions, expense1000, shares1000, 2.0)
                                      : 0;
  const int expenseGrowth = runs("expense-growth")
                                ? benchratio::Run("Expense save growth", given > 0 ? given : kGrowthRepetitions,
                                                  expense9999, expense1000, 12.0)
                                : 0;
  for (const int result : {save, growth, expense})
    if (result != 0) return result;
  return expenseGrowth;
}
