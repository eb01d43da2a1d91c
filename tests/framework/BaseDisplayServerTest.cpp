/*
 * Creates a three-row table on the test database, grants the program's rights, and runs the
 * numbers window on it. StartForm creates and starts the window, and StartAndQuery also opens its
 * main dataset. GoTo and Main then work on that dataset's current record, so they need a started
 * and queried form.
 */
#include "tests/framework/BaseDisplayServerTest.h"

#include "platform/data/ClientDataSet.h"
#include "runtime/Brokers.h"

namespace displaytest {

namespace {

// SRV_PROGRAM and SRV_PROGRAM_SETTING are not created here, so the script needs them to exist
// already. SQLite treats NUMERIC(20,6) as an affinity only, so 1234.567 is stored as given, not
// rounded or padded to six decimals.
constexpr char16_t kNumbersTables[] =
    uR"sql(
CREATE TABLE TSTNA (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  NA001 NVARCHAR(10) NOT NULL PRIMARY KEY, NA002 NVARCHAR(4) NOT NULL DEFAULT '',
  NA003 NUMERIC(20,6) DEFAULT 0, NA004 NUMERIC(20,6) DEFAULT 0, NA005 NUMERIC(20,6) DEFAULT 0,
  NA006 NVARCHAR(20) NOT NULL DEFAULT '');
INSERT INTO TSTNA (COMPANY, CREATOR, USR_GROUP, FLAG, NA001, NA002, NA003, NA004, NA005, NA006) VALUES
  ('DEMO', 'DEMO', 'G01', 1, 'N001', 'NTD', 1234.5, 10.125, 3, '王小明'),
  ('DEMO', 'DEMO', 'G01', 1, 'N002', 'USD', 1234.567, 0.12345, 2.5, '李大華'),
  ('DEMO', 'DEMO', 'G01', 1, 'N003', 'JPY', 98765, 7, 1, '陳美');
INSERT INTO SRV_PROGRAM VALUES ('TSTN01', '數值測試', '数值测试', 'Numbers Test', '');
INSERT INTO SRV_PROGRAM_SETTING VALUES ('TSTN01', 'M11_TABLE', 'TSTNA'), ('TSTN01', 'M11_KEY', 'NA001');
)sql";

}  // namespace

// ---- The fixture ---------------------------------------------------------------------------------

Variant SystemList(std::initializer_list<std::pair<const char16_t*, bool>> systems) {
  const int last = static_cast<int>(systems.size()) - 1;
  // Row 0 takes the codes and row 1 the marks: {{u"COP", true}} gives last = 0, with COP at (0, 0)
  // and true at (1, 0).
  Variant list = plat::VarArrayCreate({{0, 1}, {0, last}});
  int i = 0;
  for (const auto& [code, inUse] : systems) {
    list.At(0, i) = Variant(code);
    list.At(1, i) = Variant(inUse);
    ++i;
  }
  return list;
}

void NumbersWindowTest::SetUp() {
  BaseWindowServerTest::SetUp();
  db->ExecuteScript(kNumbersTables);
  Rights(u"Y", u"Y");
}

void NumbersWindowTest::TearDown() {
  // The form goes before the base fixture is torn down; it is null when a test never started a
  // window.
  if (form) form->Free();
  form = nullptr;
  BaseWindowServerTest::TearDown();
}

void NumbersWindowTest::Rights(WideView money, WideView price) {
  // Counting the program code as element zero, money "N" and price "R" make the third element
  // YYYYYYNRYYY.
  const WideString power = u"TSTN01,Y,N,YYYYYY" + WideString(money) + WideString(price) + u"YYY,YYYYYYY,YYYYYYY,P";
  db->Execute(u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('DEMO', 'TSTN01', ?)", {Variant(power)});
}

void NumbersWindowTest::Parameter(WideView name, WideView value) {
  db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', ?, ?)",
              {Variant(WideString(name)), Variant(WideString(value))});
}

TfrmNumbersTestWindow* NumbersWindowTest::StartForm(const std::function<void(TfrmNumbersTestWindow&)>& prepare,
                                                    const Variant& sysList) {
  form = plat::Create<TfrmNumbersTestWindow>(nullptr);
  form->SetName(u"frmTSTN01");
  // The callback runs before StartWindow, so what it sets is in place when the window initialises.
  // A failed start is only recorded, and the form is still returned.
  if (prepare) prepare(*form);
  EXPECT_TRUE(StartWindow(*form, u"DEMO", sysList.IsEmpty() ? SystemList({{u"COP", true}}) : sysList));
  return form;
}

TfrmNumbersTestWindow* NumbersWindowTest::StartAndQuery(const std::function<void(TfrmNumbersTestWindow&)>& prepare) {
  StartForm(prepare);
  EXPECT_TRUE(form->DoMyQuery());
  return form;
}

void NumbersWindowTest::GoTo(WideView key) {
  plat::data::ClientDataSet* cds = form->MainDataSet();
  cds->First();
  while (!cds->Eof() && cds->FieldByName(u"NA001")->AsWideString() != key) cds->Next();
  // A missing key ends the scan at Eof and fails here, but the assertion leaves only this method;
  // the calling test goes on.
  ASSERT_FALSE(cds->Eof()) << plat::U8(key);
}

plat::data::Field* NumbersWindowTest::Main(WideView field) const { return form->MainDataSet()->FieldByName(field); }

}  // namespace displaytest
