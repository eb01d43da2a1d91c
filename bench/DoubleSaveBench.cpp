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
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "tests/framework/DoubleCDTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace {

using doubletest::TfrmDoubleTestWindow;
using plat::Variant;
using plat::WideString;

constexpr const char16_t* kDocument = u"20240300001";
constexpr int kRepetitions = 9;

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

bool SaveThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
  DocumentBed bed;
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
  const benchratio::Side window1000{"window, 1,000 lines",
                                    [](benchratio::Stopwatch& w) { return SaveThroughTheWindow(w, 1000); }};
  const benchratio::Side window9999{"window, 9,999 lines",
                                    [](benchratio::Stopwatch& w) { return SaveThroughTheWindow(w, 9999); }};
  const benchratio::Side direct1000{"direct inserts, 1,000 lines",
                                    [](benchratio::Stopwatch& w) { return DirectDocumentInserts(w, 1000); }};
  std::printf("DoubleSaveBench: entering and saving one document through the header/body window\n");
  const int small = benchratio::Run("Against SQLite", kRepetitions, window1000, direct1000, 3.0);
  const int large = benchratio::Run("Growth", kRepetitions, window9999, window1000, 12.0);
  return small != 0 ? small : large;
}
