#pragma once
// In-process stand-ins of the servers a module window creates by ProgID at
// start-up, besides the application server (AppServer.h).
#include "platform/core/Text.h"

namespace host {

// The transaction-manager client the root window creates into its login
// context. This installation has no transaction manager: the object exists,
// so a window starts, and every transaction asked of it (DoIt2) fails with
// ErrorCode "-1" and a ResultDesc / ErrorDescript saying why; ReturnSeq
// stays empty.
inline constexpr char16_t kTransactionManagerProgId[] = u"TorsetC.Class1";

// Registers (again replaces) and removes the factories of the stand-ins above.
void RegisterHostServerFactories();
void UnregisterHostServerFactories();

}  // namespace host
