/*
 * Wraps the system's dynamic loader: a handle pairs the loader's module with the path it was asked
 * for, which later error messages quote. The caller owns the handle and must not use it, or
 * addresses found through it, after FreeLibrary.
 */
#include "platform/com/Library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/os/Paths.h"

namespace plat::com {

struct LoadedLibrary {
  void* module = nullptr;
  WideString path;
};

namespace {
constexpr int ERROR_MOD_NOT_FOUND = 126;
constexpr int ERROR_PROC_NOT_FOUND = 127;
}  // namespace

LibraryHandle LoadLibraryByPath(WideView path) {
  const std::string native = plat::os::NativePath(path);
  // RTLD_LOCAL: each library keeps its own copy of the platform to itself.
  void* module = native.empty() ? nullptr : dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlerror may give null, hence the fallback text below.
    const char* why = native.empty() ? "empty path" : dlerror();
    throw OsError(ERROR_MOD_NOT_FOUND,
                  u"Cannot load library '" + WideString(path) + u"': " + W(why ? why : "unknown error"));
  }
  return new LoadedLibrary{module, WideString(path)};
}

void* FindProcAddress(LibraryHandle library, std::string_view name) {
  if (!library) return nullptr;
  // The view need not end in a terminator, which dlsym requires.
  const std::string symbol(name);
  // Drops any loader error still pending, so it is not mistaken for one from this lookup.
  dlerror();
  return dlsym(library->module, symbol.c_str());
}

void* GetProcAddress(LibraryHandle library, std::string_view name) {
  if (!library) throw OsError(ERROR_MOD_NOT_FOUND, u"No library loaded for '" + W(name) + u"'");
  void* address = FindProcAddress(library, name);
  if (!address)
    throw OsError(ERROR_PROC_NOT_FOUND, u"Library '" + library->path + u"' has no export '" + W(name) + u"'");
  return address;
}

void FreeLibrary(LibraryHandle library) {
  if (!library) return;
  dlclose(library->module);
  delete library;
}

}  // namespace plat::com
