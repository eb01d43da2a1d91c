/*
 * Creates automation objects by class name. A factory registered in the process is preferred;
 * otherwise the registry names a server library, whose export is looked up once, cached by path
 * and asked for the object. ServeAutomationObject is the counterpart on the library's side,
 * turning a maker's outcome into the codes CreateOleObject reads.
 */
#include "platform/com/OleObject.h"

#include <map>
#include <mutex>

#include "platform/com/Library.h"
#include "platform/os/Registry.h"
#include "platform/winsys/WinSys.h"

namespace plat::com {
namespace {

// Server libraries are loaded once per module and never unloaded: objects they
// made may live anywhere in the process. dlopen shares one load between the
// modules that ask, so this per-module cache only saves the lookups.
struct Server {
  LibraryHandle library;
  GetAutomationObjectFn getObject;
};
struct Servers {
  std::mutex mutex;
  std::map<std::string, Server> byPath;
};

// Never deleted, so the cache and its mutex stay usable while static objects are destroyed at
// exit.
Servers& LoadedServers() {
  static Servers* servers = new Servers;
  return *servers;
}

GetAutomationObjectFn ServerExport(WideView progId, const WideString& path) {
  const std::string key = U8(path);
  Servers& s = LoadedServers();
  // Held across the load, so threads asking for one path load it once. The mutex is not recursive:
  // code run by loading a library must not come back here on the same thread.
  std::lock_guard lock(s.mutex);
  auto it = s.byPath.find(key);
  if (it != s.byPath.end()) return it->second.getObject;
  LibraryHandle library = nullptr;
  try {
    library = LoadLibraryByPath(path);
  } catch (const Exception& e) {
    throw OleSysError(u"Cannot load the server library of '" + WideString(progId) + u"': " + e.Message(),
                      CO_E_DLLNOTFOUND);
  }
  auto fn = reinterpret_cast<GetAutomationObjectFn>(FindProcAddress(library, kGetAutomationObjectExport));
  if (!fn) {
    // Only a library with the export enters the cache, so this handle would otherwise be lost; the
    // next request tries the load again.
    FreeLibrary(library);
    throw OleSysError(u"The server library '" + path + u"' of '" + WideString(progId) + u"' has no export " +
                          W(kGetAutomationObjectExport),
                      CO_E_ERRORINDLL);
  }
  s.byPath.emplace(key, Server{library, fn});
  return fn;
}

}  // namespace

DispatchPtr CreateOleObject(WideView progId) {
  if (winsys::DispatchFactory factory = winsys::FindFactory(progId)) {
    DispatchPtr object = factory();
    if (!object) throw OleSysError(u"The factory of '" + WideString(progId) + u"' made no object", E_FAIL);
    return object;
  }

  const WideString classKey = u"Software\\Classes\\" + WideString(progId);
  os::Registry reg(os::RegistryRoot::LocalMachine);
  // An empty name is tested first because the key would then be the parent of all classes.
  if (progId.empty() || !reg.KeyExists(classKey)) throw OleSysError(u"Invalid class string", CO_E_CLASSSTRING);
  WideString path;
  // A key that cannot be opened leaves the path empty, which the next check reports as not
  // registered.
  if (reg.OpenKeyReadOnly(classKey + u"\\InprocServer32")) path = reg.ReadString(u"");
  if (Trim(path).empty()) throw OleSysError(u"Class not registered", REGDB_E_CLASSNOTREG);

  GetAutomationObjectFn fn = ServerExport(progId, path);
  const WideString id(progId);  // the export wants a terminated text
  DispatchPtr object;
  const int code = fn(id.c_str(), &object);
  if (code == kServeUnknownClass) throw OleSysError(u"Class not registered", REGDB_E_CLASSNOTREG);
  // A server that reports success but leaves the object null counts as failed.
  if (code != kServeOk || !object)
    throw OleSysError(
        u"The server library '" + path + u"' could not create '" + id + u"' (code " + IntToStr(code) + u")", E_FAIL);
  return object;
}

// No exception leaves this function: a maker that raises gives kServeFailed, which CreateOleObject
// turns into E_FAIL, while one that returns null gives kServeUnknownClass. The out pointer must
// point to a live DispatchPtr, since it is assigned to, and it is left untouched unless the result
// is kServeOk.
int ServeAutomationObject(const char16_t* progId, void* outDispatchPtr, ServerObjectMaker maker) noexcept {
  if (!progId || !outDispatchPtr || !maker) return kServeFailed;
  try {
    DispatchPtr object = maker(WideView(progId));
    if (!object) return kServeUnknownClass;
    *static_cast<DispatchPtr*>(outDispatchPtr) = std::move(object);
    return kServeOk;
  } catch (...) {
    return kServeFailed;
  }
}

}  // namespace plat::com
