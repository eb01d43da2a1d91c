/*
 * Builds the test window and its data module from XML resources on top of their base classes, then
 * sets field rules and counts prints.
 */
#include "tests/framework/SingleCFTestWindow.h"

#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/PageControls.h"
#include "tests/framework/BaseTestWindow.h"

namespace singletest {

PLAT_DEFINE_CLASS(TdmSingleTestModule, TdmSingle);

void TdmSingleTestModule::InitComponents() {
  TdmSingle::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TdmSingleTestModule.xml"));
}

PLAT_DEFINE_CLASS(TfrmSingleTestWindow, TfrmSingle);

void TfrmSingleTestWindow::InitComponents() {
  TfrmSingle::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TfrmSingleTestWindow.xml"));
}

void TfrmSingleTestWindow::SetupWindow() {
  FRequiredFields = u"cdsMain:BA002";
  dm()->RememberField(u"BA003");
}

bool TfrmSingleTestWindow::DoMyPrint() {
  // Counted before the callback, so a nested print started inside the first one raises this to 2.
  ++prints;
  // Calling an empty std::function throws, hence the check.
  if (duringPrint) duringPrint();
  return true;
}

}  // namespace singletest
