// The runtime's component classes, so that window resources can create them
// by class name.
#include "platform/object/ClassInfo.h"
#include "runtime/Brokers.h"

namespace {

void RegisterRuntimeClasses() { TBrokers::StaticClass(); }

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(runtime, &RegisterRuntimeClasses);
