// The query-by-example dialog and its option sets.
// Registered by name, so that resources can create them by class name.
#include "framework/qbe/QBECF.h"
#include "framework/qbe/UserDefOptCF.h"
#include "platform/object/ClassInfo.h"

namespace {

void RegisterQbeClasses() {
  TfrmUserDefOpt::StaticClass();
  TQBEForm::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(framework_qbe, &RegisterQbeClasses);
