/*
 * Supplies a window and data module whose overrides run the inherited work first where there is
 * some, then add test fields, open the sub-detail list or record what the copy hooks receive.
 */
#include "tests/framework/DoubleSubTestWindow.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/TextUtils.h"

namespace doubletest {

PLAT_DEFINE_CLASS(TdmDoubleSubTestModule, simplebodytest::TdmSimpleBodyTestModule);

void TdmDoubleSubTestModule::InitComponents() {
  // Must run first, because the loop looks up cdsBody1 by name among the components it creates.
  simplebodytest::TdmSimpleBodyTestModule::InitComponents();
  for (int nn = 1; nn <= 10; ++nn) {
    auto* field = plat::Create<plat::data::WideStringField>(this);
    field->SetName(u"cdsBody1UDF" + ZeroPadInt(2, nn));
    field->SetFieldName(u"UDF" + ZeroPadInt(2, nn));
    field->SetDisplayLabel(u"自定欄位" + ZeroPadInt(2, nn));
    field->SetSize(20);
    field->SetVisible(false);
    field->SetDataSet(dynamic_cast<plat::data::DataSet*>(FindComponent(u"cdsBody1")));
  }
  // The window's resource finds the module's data sources by this name.
  SetName(u"dmDoubleTestModule");
}

PLAT_DEFINE_CLASS(TfrmDoubleSubTestWindow, TfrmDoubleCFTestWindow);

TDMClass TfrmDoubleSubTestWindow::getDMClass() { return &TdmDoubleSubTestModule::StaticClass(); }

plat::data::ClientDataSet* TfrmDoubleSubTestWindow::Foot() const {
  return dm() ? dynamic_cast<plat::data::ClientDataSet*>(dm()->FindComponent(u"cdsFoot")) : nullptr;
}

void TfrmDoubleSubTestWindow::SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere,
                                            plat::WideView xOrder) {
  TfrmDoubleCFTestWindow::SetTableIndex(DataSet, xWhere, xOrder);
  // Opened only once the body is active, and skipped when already open, so repeated calls do no
  // harm.
  if (Foot() && dm()->cdsBody1->Active() && !Foot()->Active()) Foot()->Open();
}

void TfrmDoubleSubTestWindow::BeforeCopyDocument(plat::Variant& xBodyRecords, plat::Variant&) {
  // The high bound of a zero-based array is one less than its count. A non-array gives 0, distinct
  // from the initial -1, which means the hook has not run.
  copiedRecords = plat::VarIsArray(xBodyRecords) ? plat::VarArrayHighBound(xBodyRecords, 1) + 1 : 0;
}

void TfrmDoubleSubTestWindow::AfterCopyBodyRow() { sumOnAtRow.push_back(dm()->SumIt); }

}  // namespace doubletest
