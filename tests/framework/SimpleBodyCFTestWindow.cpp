#include "tests/framework/SimpleBodyCFTestWindow.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/BaseTestWindow.h"

namespace simplebodytest {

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
  if (foot && dm()->cdsBody1->Active() && !foot->Active()) foot->Open();
}

plat::WideString gBindTo = u"dsFoot";

PLAT_DEFINE_CLASS(TfrmFootTestWindow, TfrmSimpleBody);

void TfrmFootTestWindow::FormCreate(plat::Component* Sender) {
  auto* main = dynamic_cast<TfrmSimpleBodyTestMain*>(Owner());
  if (main && main->dm() && !gBindTo.empty() && DBGridDBBTV)
    static_cast<plat::dbui::DBDataController&>(DBGridDBBTV->DataController())
        .SetDataSource(dynamic_cast<plat::data::DataSource*>(main->dm()->FindComponent(gBindTo)));
  TfrmSimpleBody::FormCreate(Sender);
}

void TfrmFootTestWindow::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  ++sums;
  if (ParentDataSet()) UpdateFromSimplyBody(ParentDataSet()->FieldByName(u"TB007"), u"TF007", 2, u"");
}

bool TfrmFootTestWindow::OnCheckDup() {
  if (!checkSerials) return false;
  plat::data::ClientDataSet* ds = SimpleBodyDataSet();
  if (SeriesCheckDuplicate(nullptr, ds->FieldByName(u"TF005"), ds->FieldByName(u"TF006"), u"", u"", false) == 0)
    return false;
  ++refusals;
  return true;
}

}  // namespace simplebodytest
