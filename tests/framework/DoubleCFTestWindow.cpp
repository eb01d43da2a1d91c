/*
 * Defines the test window's class and fills each instance from an XML resource.
 */
#include "tests/framework/DoubleCFTestWindow.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/BaseTestWindow.h"

namespace doubletest {

PLAT_DEFINE_CLASS(TfrmDoubleCFTestWindow, TfrmDouble);

void TfrmDoubleCFTestWindow::InitComponents() {
  TfrmDouble::InitComponents();
  // Loaded after the base's InitComponents, so it applies on top of the inherited set-up.
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TfrmDoubleCFTestWindow.xml"));
}

}  // namespace doubletest
