/*
 * Layers two XML resource files over the inherited single-table test pair: data module and window
 * each run the base InitComponents first, then load their own file on top. getDMClass ties the
 * window to the extended module class.
 */
#include "tests/framework/SingleCFUDFTestWindow.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/BaseTestWindow.h"

namespace singletest {

PLAT_DEFINE_CLASS(TdmSingleUDFTestModule, TdmSingleTestModule);

void TdmSingleUDFTestModule::InitComponents() {
  TdmSingleTestModule::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TdmSingleUDFTestModule.xml"));
}

PLAT_DEFINE_CLASS(TfrmSingleUDFTestWindow, TfrmSingleTestWindow);

TDMClass TfrmSingleUDFTestWindow::getDMClass() { return &TdmSingleUDFTestModule::StaticClass(); }

void TfrmSingleUDFTestWindow::InitComponents() {
  TfrmSingleTestWindow::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TfrmSingleUDFTestWindow.xml"));
}

}  // namespace singletest
