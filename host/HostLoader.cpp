#include "host/HostLoader.h"

#include <exception>

#include "platform/com/Library.h"
#include "platform/core/Exceptions.h"

namespace host {
namespace {

// An exception thrown by library code cannot outlive the library: its class
// lives there. Take its text over into one of the host's own.
template <class Body>
void RunInLibrary(const char* what, Body body, plat::WideString& failure) {
  try {
    body();
  } catch (const plat::Exception& e) {
    failure = plat::W(what) + u": " + e.Message();
  } catch (const std::exception& e) {
    failure = plat::W(what) + u": " + plat::W(e.what());
  } catch (...) {
    failure = plat::W(what) + u": unknown error";
  }
}

}  // namespace

HostLoader::HostLoader(plat::WideView fileName) : fileName_(fileName) {
  library_ = plat::com::LoadLibraryByPath(fileName);
  try {
    dxInitialize_ = reinterpret_cast<DxInitializeFn>(plat::com::GetProcAddress(library_, "dxInitialize"));
    dxFinalize_ = reinterpret_cast<DxFinalizeFn>(plat::com::GetProcAddress(library_, "dxFinalize"));
    getController_ = reinterpret_cast<GetControllerFn>(plat::com::GetProcAddress(library_, "GetController"));
  } catch (...) {
    plat::com::FreeLibrary(library_);
    library_ = nullptr;
    throw;
  }
  plat::WideString failure;
  RunInLibrary(
      "dxInitialize", [this] { dxInitialize_(); }, failure);
  if (!failure.empty()) {
    plat::com::FreeLibrary(library_);
    library_ = nullptr;
    throw plat::Exception(failure);
  }
}

HostLoader::~HostLoader() {
  try {
    Unload();
  } catch (...) {
    // A library failing its finalisation must not take the host down with it.
  }
}

TDLLBaseController* HostLoader::GetController() {
  if (!library_) throw plat::Exception(u"Library '" + fileName_ + u"' is not loaded");
  return getController_();
}

void* HostLoader::FindExport(std::string_view name) const {
  return library_ ? plat::com::FindProcAddress(library_, name) : nullptr;
}

void HostLoader::Unload() {
  if (!library_) return;
  plat::com::LoadedLibrary* library = library_;
  library_ = nullptr;
  plat::WideString failure;
  RunInLibrary(
      "dxFinalize", [this] { dxFinalize_(); }, failure);
  plat::com::FreeLibrary(library);
  if (!failure.empty()) throw plat::Exception(failure);
}

}  // namespace host
