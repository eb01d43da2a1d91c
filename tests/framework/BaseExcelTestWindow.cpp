/*
 * Sets up a test window in two layers, the base window's initialisation and then its own resource
 * file.
 */
#include "tests/framework/BaseExcelTestWindow.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"

namespace basetest {

PLAT_DEFINE_CLASS(TfrmExcelTestWindow, TfrmBaseTestWindow);

void TfrmExcelTestWindow::InitComponents() {
  TfrmBaseTestWindow::InitComponents();
  // Loads into this same instance, so it must follow the base call.
  plat::LoadResourceFile(*this, TestResourceFile(u"TfrmExcelTestWindow.xml"));
}

}  // namespace basetest
