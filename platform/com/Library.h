#pragma once
// Libraries loaded by name at run time. A library stays loaded until
// FreeLibrary; nothing here unloads it behind the caller's back.
#include <string_view>

#include "platform/core/Text.h"

namespace plat::com {

struct LoadedLibrary;  // opaque
using LibraryHandle = LoadedLibrary*;

// The path is a system text (mapped by plat::os::NativePath). Raises
// plat::OsError (code 126) when the library cannot be loaded; never gives null.
LibraryHandle LoadLibraryByPath(WideView path);
// Raises plat::OsError (code 127) when the library has no such export.
void* GetProcAddress(LibraryHandle library, std::string_view name);
// Null instead of raising when the export is missing.
void* FindProcAddress(LibraryHandle library, std::string_view name);
// Unloads the library; the handle is no longer valid. Null is ignored.
void FreeLibrary(LibraryHandle library);

}  // namespace plat::com
