// The header/body window and data module, the sub-detail window and the
// read-only field keeper.
// Registered by name, so that resources can create them by class name.
#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCF.h"
#include "framework/double/FieldDapper.h"
#include "framework/double/SimpleBodyCF.h"
#include "platform/object/ClassInfo.h"

namespace {

void RegisterDoubleClasses() {
  TdmDouble::StaticClass();
  TQvFieldDapper::StaticClass();
  TfrmSimpleBody::StaticClass();
  TfrmDouble::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(framework_double, &RegisterDoubleClasses);
