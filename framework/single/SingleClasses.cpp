// The single-table window and data module.
// Registered by name, so that resources can create them by class name.
#include "framework/single/SingleCD.h"
#include "framework/single/SingleCF.h"
#include "platform/object/ClassInfo.h"

namespace {

void RegisterSingleClasses() {
  TdmSingle::StaticClass();
  TfrmSingle::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(framework_single, &RegisterSingleClasses);
