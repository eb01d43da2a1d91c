// The base window and data module.
// Registered by name, so that resources can create them by class name.
#include "framework/base/BaseCD.h"
#include "framework/base/BaseCF.h"
#include "platform/object/ClassInfo.h"

namespace {

void RegisterBaseClasses() {
  TdmBase::StaticClass();
  TfrmBase::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(framework_base, &RegisterBaseClasses);
