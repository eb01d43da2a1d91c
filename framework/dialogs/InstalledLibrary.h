#pragma once
// Libraries the installation carries beside the client (the fast-Excel
// writer, the user-defined field designer) are loaded by their full path in
// the installation folder, never through a library search path: a library
// found on a search path could be anyone's.
#include "platform/com/Library.h"
#include "platform/core/Text.h"

// The library at file (a path relative to the folder, "\" or "/" between
// its parts) in the installation folder; nullptr when there is no folder or
// the library cannot be loaded. The caller frees it.
plat::com::LibraryHandle LoadInstalledLibrary(plat::WideView folder, plat::WideView file);
// Whether that file is there, as the loader would look for it.
bool InstalledLibraryExists(plat::WideView folder, plat::WideView file);
