/*
 * Builds the sub-detail test scenario: a script creates table TSTTF and names its keys, a module
 * loads its components from a resource, and two windows work on the result. The main window
 * chooses the module class and opens the sub-detail rows whenever table indexes are set. The
 * sub-detail window takes its grid's source from the shared gBindTo, so a test must set that
 * before the window is set up.
 */
#include "tests/framework/SimpleBodyCFTestWindow.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/BaseTestWindow.h"

namespace simplebodytest {

// The F11_KEY setting repeats the columns of the primary key, so a change to one has to be made in
// the other as well.
const char16_t kFootTable[] =
    u"CREATE TABLE TSTTF (COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), "
    u"CREATE_DATE NVARCHAR(8), MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, "
    u"CREATE_TIME NVARCHAR(8), MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), "
    u"sync_date NVARCHAR(8), sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, "
    u"DataUser NVARCHAR(10), DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), "
    u"OV_ERPMA002 NVARCHAR(40), "
    u"TF001 NVARCHAR(4) NOT NULL, TF002 NVARCHAR(11) NOT NULL, TF003 NVARCHAR(4) NOT NULL, "
    u"TF004 NVARCHAR(4) NOT NULL, TF005 NVARCHAR(20) NOT NULL DEFAULT '', "
    u"TF006 NVARCHAR(20) NOT NULL DEFAULT '', TF007 NUMERIC(16,2) DEFAULT 0, "
    u"PRIMARY KEY (TF001, TF002, TF003, TF004));"
    u"INSERT INTO SRV_PROGRAM_SETTING VALUES ('TSTI01', 'F11_TABLE', 'TSTTF'), "
    u"('TSTI01', 'F11_KEY', 'TF001,TF002,TF003,TF004');";

PLAT_DEFINE_CLASS(TdmSimpleBodyTestModule, doubletest::TdmDoubleTestModule);

void TdmSimpleBodyTestModule::InitComponents() {
  doubletest::TdmDoubleTestModule::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TdmSimpleBodyTestModule.xml"));
}

PLAT_DEFINE_CLASS(TfrmSimpleBodyTestMain, doubletest::TfrmDoubleTestWindow);

TDMClass TfrmSimpleBodyTestMain::getDMClass() { return &TdmSimpleBodyTestModule::StaticClass(); }

void TfrmSimpleBodyTestMain::SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere,
                                           plat::WideView xOrder) {
  doubletest::TfrmDoubleTestWindow::SetTableIndex(DataSet, xWhere, xOrder);
  auto* foot = dm() ? dynamic_cast<plat::data::ClientDataSet*>(dm()->FindComponent(u"cdsFoot")) : nullptr;
  // The base call above has to run first. Foot rows open only over an active body, and an already
  // open set is left as it is.
  if (foot && dm()->cdsBody1->Active() && !foot->Active()) foot->Open();
}

plat::WideString gBindTo = u"dsFoot";

PLAT_DEFINE_CLASS(TfrmFootTestWindow, TfrmSimpleBody);

// An empty gBindTo skips the binding, leaving the grid source to the inherited set-up.
void TfrmFootTestWindow::BeforeSetupWindow() {
  if (!gBindTo.empty()) BindGridTo(gBindTo);
}

void TfrmFootTestWindow::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  ++sums;
  if (ParentDataSet()) UpdateFromSimplyBody(ParentDataSet()->FieldByName(u"TB007"), u"TF007", 2, u"");
}

// True means refused. The check is off until checkSerials is set, and a result of 0 for the TF005
// to TF006 range lets the row through.
bool TfrmFootTestWindow::OnCheckDup() {
  if (!checkSerials) return false;
  plat::data::ClientDataSet* ds = SimpleBodyDataSet();
  if (SeriesCheckDuplicate(nullptr, ds->FieldByName(u"TF005"), ds->FieldByName(u"TF006"), u"", u"", false) == 0)
    return false;
  ++refusals;
  return true;
}

}  // namespace simplebodytest
