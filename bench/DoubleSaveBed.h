// The header/body window of the framework tests on the application server
// in process, as the benchmarks enter and save a document through it: the
// anchor of every benchmark of a document window (bench_doublesave,
// bench_salesorder).
#pragma once

#include <cstdio>
#include <string>

#include "bench/BenchRatio.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "tests/framework/DoubleCDTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace doublesavebed {

using doubletest::TfrmDoubleTestWindow;
using plat::Variant;
using plat::WideString;

using doubletest::TfrmDoubleTestWindow;
using plat::Variant;
using plat::WideString;

inline constexpr const char16_t* kDocument = u"20240300001";
inline WideString LineNo(int j) {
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

// The anchor both benchmarks time: a document of `lines` lines entered
// and saved through the framework's test window, checked in the database.
inline bool SaveThroughTheWindow(benchratio::Stopwatch& watch, int lines) {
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

}  // namespace doublesavebed
