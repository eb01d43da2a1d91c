/*
 * Sets up a header/body data module from its base class and an XML resource, ties it to its
 * window, and reopens the body after header indexing.
 */
#include "tests/framework/DoubleCDTestWindow.h"

#include "platform/data/ClientDataSet.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/BaseTestWindow.h"

namespace doubletest {

PLAT_DEFINE_CLASS(TdmDoubleTestModule, TdmDouble);

void TdmDoubleTestModule::InitComponents() {
  TdmDouble::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TdmDoubleTestModule.xml"));
}

PLAT_DEFINE_CLASS(TfrmDoubleTestWindow, TfrmSingle);

TDMClass TfrmDoubleTestWindow::getDMClass() { return &TdmDoubleTestModule::StaticClass(); }

void TfrmDoubleTestWindow::SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere,
                                         plat::WideView xOrder) {
  // The base call comes first because the check below reads the header's open state afterwards.
  TfrmSingle::SetTableIndex(DataSet, xWhere, xOrder);
  // Calls for another data set, or that leave the header closed, do not open the body.
  if (dm() && DataSet == dm()->cdsMain && DataSet->Active() && !dm()->cdsBody1->Active()) dm()->cdsBody1->Open();
}

}  // namespace doubletest
