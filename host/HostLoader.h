#pragma once
// Loads a module library the way the shell does: by file name, each library
// private to itself, through its three exports.
#include <string>
#include <string_view>

#include "platform/core/Text.h"

class TDLLBaseController;

namespace plat::com {
struct LoadedLibrary;
}

namespace host {

using DxInitializeFn = void (*)();
using DxFinalizeFn = void (*)();
using GetControllerFn = TDLLBaseController* (*)();

class HostLoader {
 public:
  // Loads the library and calls its dxInitialize. Raises plat::OsError when
  // the file cannot be loaded or lacks one of the three exports.
  explicit HostLoader(plat::WideView fileName);
  // Unloads when still loaded.
  ~HostLoader();
  HostLoader(const HostLoader&) = delete;
  HostLoader& operator=(const HostLoader&) = delete;

  // A new controller, owned by the caller (free it before Unload). Errors of
  // the library pass through.
  TDLLBaseController* GetController();
  // Calls dxFinalize and unloads the library; nothing when already unloaded.
  // Whatever the library made must be gone by then: its controllers, and the
  // variants holding its arrays or objects (a shell that recorded its calls
  // keeps them), since freeing them runs the library's code.
  void Unload();

  // The address of an exported symbol; nullptr when the library does not
  // export it (or is unloaded).
  void* FindExport(std::string_view name) const;

  bool Loaded() const { return library_ != nullptr; }
  const plat::WideString& FileName() const { return fileName_; }

 private:
  plat::WideString fileName_;
  plat::com::LoadedLibrary* library_ = nullptr;
  DxInitializeFn dxInitialize_ = nullptr;
  DxFinalizeFn dxFinalize_ = nullptr;
  GetControllerFn getController_ = nullptr;
};

}  // namespace host
