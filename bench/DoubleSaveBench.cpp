// Entering and saving one header/body document through the header/body
// window and its data module against the SQLite application server in
// process: every line numbered from the body clone, the clone kept in step,
// the header totals summed after each line, then the one apply of the save.
// The anchor (BM_DirectDocumentInserts) inserts the same header and lines
// directly into SQLite in one transaction. Compare the lines of one run: the
// window's 1,000 lines may take at most three times the anchor, its 10,000
// largest document at most twelve times its 1,000 lines (no step may grow
// with the square). The line number holds four digits, so the largest
// document has 9,999 lines.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "tests/framework/DoubleCDTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace {

using doubletest::TfrmDoubleTestWindow;
using plat::Variant;
using plat::WideString;

constexpr const char16_t* kDocument = u"20240300001";

WideString LineNo(int j) {
  WideString number = plat::IntToStr(j);
  return WideString(number.size() < 4 ? 4 - number.size() : 0, u'0') + number;
}

// The test window's server, installation and program rights, opened and
// closed by the benchmark instead of by a test runner.
class DocumentBed : public formstest::BaseWindowServerTest {
 public:
  void Open() {
    SetUp();
    db->ExecuteScript(
        u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('DEMO', 'TSTI01', "
        u"'TSTI01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');");
  }
  void Close() {
    if (form) form->Free();
    form = nullptr;
    TearDown();
  }

  // The window on a new document with its header filled, as it stands when
  // the person begins to enter lines.
  bool NewDocument() {
    form = plat::Create<TfrmDoubleTestWindow>(nullptr);
    form->SetName(u"frmTSTI01");
    form->SetCondition(u"TA001 <> N''");
    if (!StartWindow(*form) || !form->DoMyAdd(true) || !form->dm()->CopyBodyToClone()) return false;
    plat::data::ClientDataSet* main = form->dm()->cdsMain;
    main->FieldByName(u"TA001")->SetAsString(u"SO01");
    main->FieldByName(u"TA002")->SetAsString(kDocument);
    main->FieldByName(u"TA003")->SetAsString(u"20240315");
    return true;
  }

  // The lines entered one by one, the header's total brought up to date
  // after each as a module's totals hook does, then saved with the OK button.
  bool EnterAndSave(int lines) {
    auto* dm = form->dm();
    plat::data::ClientDataSet* body = dm->cdsBody1;
    plat::data::Field* total = dm->cdsMain->FieldByName(u"TA006");
    for (int j = 0; j < lines; ++j) {
      body->Append();
      body->FieldByName(u"TB004")->SetAsString(u"ITEM-A");
      body->FieldByName(u"TB005")->SetAsFloat(2);
      body->Post();
      if (!dm->UpdateFromBody(total, u"TB005", 2, u"")) return false;
    }
    return form->btnOK->UserClick() && !form->FSaveError;
  }

  std::string StoredLineCount() {
    const auto rows = formstest::FileRows(tmp_.Native("server.db"),
                                          "SELECT COUNT(*) FROM TSTTB WHERE TB002 = '" + plat::U8(kDocument) + "'");
    return rows.empty() ? "" : rows[0];
  }

  void TestBody() override {}

  std::shared_ptr<host::SqlDatabase> Database() const { return db; }

  TfrmDoubleTestWindow* form = nullptr;
};

void BM_SaveThroughTheWindow(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    DocumentBed bed;
    bed.Open();
    const bool ready = bed.NewDocument();
    state.ResumeTiming();
    const bool saved = ready && bed.EnterAndSave(lines);
    state.PauseTiming();
    if (!saved || bed.StoredLineCount() != std::to_string(lines)) state.SkipWithError("the document was not saved");
    bed.Close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (1 + lines));
}

void BM_DirectDocumentInserts(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    DocumentBed bed;
    bed.Open();
    host::SqlDatabase& db = *bed.Database();
    state.ResumeTiming();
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
    state.PauseTiming();
    bed.Close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (1 + lines));
}

}  // namespace

BENCHMARK(BM_DirectDocumentInserts)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveThroughTheWindow)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond)->UseRealTime();
