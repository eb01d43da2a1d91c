#pragma once
// Creating automation objects by ProgID, alike in the host and in every module
// library: first the in-process factories (platform/winsys), then the server
// library registered for the ProgID in the registry stand-in, under the local
// machine key "Software\Classes\<ProgID>\InprocServer32" (default value: the
// library's path). The library is loaded once, stays loaded for the life of
// the process, and is asked for the object through its one C export
// ErpGetAutomationObject.
#include "platform/com/Dispatch.h"

namespace plat::com {

// Raises OleSysError: "Invalid class string" for a ProgID nobody knows,
// "Class not registered" for one without a server library, and a text naming
// the library when it cannot be loaded, lacks the export or makes no object.
DispatchPtr CreateOleObject(WideView progId);

// The export a server library provides. out is a plat::DispatchPtr*; the
// answer is 0 when an object was written there.
using GetAutomationObjectFn = int (*)(const char16_t* progId, void* outDispatchPtr);
inline constexpr const char* kGetAutomationObjectExport = "ErpGetAutomationObject";

constexpr int kServeOk = 0;
constexpr int kServeUnknownClass = 1;  // the library has no such class
constexpr int kServeFailed = 2;        // creating the object raised

// A server's maker: the object for a ProgID, or null when the library does
// not serve that ProgID.
using ServerObjectMaker = DispatchPtr (*)(WideView progId);
// The body of the export: runs the maker and keeps every exception inside the
// library, since none may cross the C boundary.
int ServeAutomationObject(const char16_t* progId, void* outDispatchPtr, ServerObjectMaker maker) noexcept;

}  // namespace plat::com

// Defines the export in a server library. Use once, at namespace scope:
//   ERP_AUTOMATION_SERVER(MakeObject)
// where MakeObject is a plat::com::ServerObjectMaker.
#define ERP_AUTOMATION_SERVER(maker)                                                                   \
  extern "C" __attribute__((visibility("default"))) int ErpGetAutomationObject(const char16_t* progId, \
                                                                               void* outDispatchPtr) { \
    return ::plat::com::ServeAutomationObject(progId, outDispatchPtr, (maker));                        \
  }
