// The connection components a data module's resource names.
// Registered by name, so that resources can create them by class name.
#include "framework/transport/DmRadicalConnection.h"
#include "platform/object/ClassInfo.h"

namespace {

void RegisterTransportClasses() {
  TSimpleObjectBroker::StaticClass();
  TSocketConnection::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(framework_transport, &RegisterTransportClasses);
