// Saving a change log of inserted documents (a header with body lines)
// through the SQLite application server, against the same inserts made
// directly on SQLite in one transaction.
#include <cstdio>
#include <string>

#include "bench/BenchRatio.h"

#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerDb.h"
#include "host/appserver/AppServerSchema.h"
#include "platform/com/Dispatch.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/RemoteProvider.h"
#include "tests/platform/core/TestEnv.h"

namespace {

using benchratio::FreshFile;

using namespace plat;
using namespace plat::data;

constexpr int kHeaders = 2000;
constexpr int kLines = 4;  // 2000 headers + 8000 lines = 10,000 rows
constexpr int kRepetitions = 7;

// Adding to 1000000 keeps the counter at seven digits, so each number has eleven characters: i = 0
// gives 20251000000 and i = 1999 gives 20251001999.
WideString Number(int i) { return u"2025" + IntToStr(1000000 + i); }
// Four characters as long as j has one digit, which kLines = 4 keeps: 0001 to 0004.
WideString LineNo(int j) { return u"000" + IntToStr(j); }

bool ApplyThroughAppServer(benchratio::Stopwatch& watch) {
  // Every repetition inserts the same document numbers again, so each one starts on a newly
  // created file; FreshFile deletes the previous one of that name.
  WideString path = W(FreshFile("erp-bench-server.db"));
  auto db = host::OpenServerDatabase(path, coretest::SplitList(ERP_DEMO_SEED_FILES));
  Variant server(host::MakeAppServerObject(std::make_shared<host::AppServer>(db)));
  std::vector<Variant> login{
      VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
  com::OleCallRef(server, u"Connect", login);
  auto* root = new plat::Component(nullptr);
  auto* main = new ClientDataSet(root);
  main->SetName(u"cdsMain");
  main->SetProvider(std::make_shared<RemoteProvider>(server, u"pvdMain"));
  // The condition 1=2 matches no row, so the dataset opens empty and its change log will hold just
  // the inserts made below.
  main->DataRequest(VarArrayOf({u"1=2", u""}));
  main->Open();
  auto* body = new ClientDataSet(root);
  body->SetName(u"cdsBody");
  // The lines are nested in the header's qryBody field, which can be looked up here because main
  // is already open.
  body->SetDataSetField(static_cast<DataSetField*>(main->FieldByName(u"qryBody")));
  body->Open();
  for (int i = 0; i < kHeaders; ++i) {
    main->Append();
    main->FieldByName(u"TA001")->SetValue(Variant(u"SO01"));
    main->FieldByName(u"TA002")->SetValue(Variant(Number(i)));
    main->FieldByName(u"TA003")->SetValue(Variant(u"20250101"));
    main->FieldByName(u"TA004")->SetValue(Variant(u"C001"));
    // The lines are entered while their header is still being inserted; the header is posted after
    // its last line.
    for (int j = 1; j <= kLines; ++j) {
      body->Append();
      body->FieldByName(u"TB001")->SetValue(Variant(u"SO01"));
      body->FieldByName(u"TB002")->SetValue(Variant(Number(i)));
      body->FieldByName(u"TB003")->SetValue(Variant(LineNo(j)));
      body->FieldByName(u"TB004")->SetValue(Variant(u"ITEM-A"));
      body->FieldByName(u"TB005")->SetValue(Variant(2.0));
      body->Post();
    }
    main->Post();
  }
  watch.Start();
  // Filling the datasets stays outside the stopwatch; this one call hands over all 10,000 rows.
  const int errors = main->ApplyUpdates(0);
  watch.Stop();
  root->Free();
  return errors == 0;
}

bool DirectInsertsInOneTransaction(benchratio::Stopwatch& watch) {
  auto db = host::OpenServerDatabase(W(FreshFile("erp-bench-direct.db")), coretest::SplitList(ERP_DEMO_SEED_FILES));
  watch.Start();
  {
    // The inner block ends the transaction object's life before the stopwatch stops.
    host::SqlDatabase::Transaction tx(*db);
    for (int i = 0; i < kHeaders; ++i) {
      db->Execute(
          u"INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004) "
          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {u"DEMO", u"DEMO", u"20250101", 1, u"SO01", Number(i), u"20250101", u"C001"});
      for (int j = 1; j <= kLines; ++j)
        db->Execute(
            u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {u"DEMO", u"DEMO", u"20250101", 1, u"SO01", Number(i), LineNo(j), u"ITEM-A", 2.0});
    }
    // Committing inside the timed part makes the anchor pay for storing its rows too.
    tx.Commit();
  }
  watch.Stop();
  return true;
}

}  // namespace

int main() {
  std::printf("AppServerBench: a change log of %d headers with %d lines each\n", kHeaders, kLines);
  // Fourteen runs in the order subject, anchor, anchor, subject and so on. A fastest 120 ms
  // against 100 ms is 1.2 and exits with 0; 150 ms would exit with 2.
  return benchratio::Run("Apply", kRepetitions, {"apply through the application server", ApplyThroughAppServer},
                         {"direct inserts in one transaction", DirectInsertsInOneTransaction}, 1.3);
}
