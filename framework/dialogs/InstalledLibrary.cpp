/*
 * Joins folder and file into one full path, used alike for loading a library and for checking that
 * it exists.
 */
#include "framework/dialogs/InstalledLibrary.h"

#include "platform/os/Paths.h"

using plat::WideString;
using plat::WideView;

namespace {

WideString InstalledPath(WideView folder, WideView file) {
  return plat::os::IncludeTrailingBackslash(folder) + WideString(file);
}

}  // namespace

plat::com::LibraryHandle LoadInstalledLibrary(WideView folder, WideView file) {
  if (folder.empty()) return nullptr;
  try {
    return plat::com::LoadLibraryByPath(InstalledPath(folder, file));
  } catch (...) {
    // A load that raises is answered with null, so callers test the handle.
    return nullptr;
  }
}

bool InstalledLibraryExists(WideView folder, WideView file) {
  return !folder.empty() && plat::os::FileExists(InstalledPath(folder, file));
}
