#include "framework/dialogs/FExcelLibs.h"

#include "framework/dialogs/FastExcelAbi.h"
#include "framework/dialogs/InstalledLibrary.h"
#include "runtime/StavorIni.h"

using plat::Variant;
using plat::WideString;

namespace {

using plat::com::LibraryHandle;

// The module's one handle; null while no library is loaded.
LibraryHandle g_library = nullptr;

// Only the file in the installation folder is taken; without an
// installation there is none.
LibraryHandle LoadFromInstallation() { return LoadInstalledLibrary(GetInstallPath(), fastexcel::kLibraryFileName); }

// Each load takes a reference of its own; the one it replaces is given back,
// which leaves the library loaded as long as the new load holds it.
bool Reload() {
  LibraryHandle loaded = LoadFromInstallation();
  plat::com::FreeLibrary(g_library);
  g_library = loaded;
  return g_library != nullptr;
}

// The export of the loaded library, looked up on every call: a window may
// outlive a reload of the library.
template <class Fn>
Fn Export(const char* name) {
  return g_library ? reinterpret_cast<Fn>(plat::com::FindProcAddress(g_library, name)) : nullptr;
}

}  // namespace

bool FastExcelLoad() { return Reload(); }

bool FastExcelInit(const Variant& V) {
  if (!Reload()) return false;
  auto init = Export<fastexcel::InitFn>(fastexcel::kInitExport);
  // A library that cannot take its date format would write a book the
  // window cannot trust: that is a failure, not a success.
  if (!init) return false;
  try {
    Variant ignored;
    init(&ignored, &V);
    return true;
  } catch (...) {
    return false;
  }
}

bool FastExcelNewBook(const Variant& V) {
  auto fn = Export<fastexcel::NewBookFn>(fastexcel::kNewBookExport);
  if (!fn) return false;
  try {
    return fn(&V);
  } catch (...) {
    return false;
  }
}

bool PutFastExcelStrAt(int row, int col, const WideString& text, bool flag, int p5, int p6) {
  auto fn = Export<fastexcel::PutStrFn>(fastexcel::kPutStrExport);
  if (!fn) return false;
  try {
    return fn(row, col, text.c_str(), flag, p5, p6);
  } catch (...) {
    return false;
  }
}

bool PutFastExcelDateAt(int row, int col, const WideString& text, bool flag) {
  auto fn = Export<fastexcel::PutDateFn>(fastexcel::kPutDateExport);
  if (!fn) return false;
  try {
    return fn(row, col, text.c_str(), flag);
  } catch (...) {
    return false;
  }
}

bool PutFastExcelExtAt(int row, int col, bool flag, double value, int p5, bool flag2) {
  auto fn = Export<fastexcel::PutExtFn>(fastexcel::kPutExtExport);
  if (!fn) return false;
  try {
    return fn(row, col, value, flag, p5, flag2);
  } catch (...) {
    return false;
  }
}

bool FastExcelDrawBorder(const TExcelPoint& first, const TExcelPoint& last, std::uint8_t edges, std::uint8_t width,
                         std::uint8_t line) {
  auto fn = Export<fastexcel::DrawBorderFn>(fastexcel::kDrawBorderExport);
  if (!fn) return false;
  try {
    return fn(first.Row, first.Col, last.Row, last.Col, edges, width, line);
  } catch (...) {
    return false;
  }
}

Variant FastExcelSaveToFileName(const Variant& V) {
  Variant result;
  auto fn = Export<fastexcel::SaveFn>(fastexcel::kSaveExport);
  if (!fn) return result;
  try {
    fn(&result, &V);
  } catch (...) {
  }
  return result;
}

bool FastExcelDestroy(const Variant& V) {
  auto fn = Export<fastexcel::DestroyFn>(fastexcel::kDestroyExport);
  if (!fn) return false;
  bool answer = false;
  try {
    Variant result;
    fn(&result, &V);
    answer = result.ToBool();
  } catch (...) {
    return answer;
  }
  plat::com::FreeLibrary(g_library);
  g_library = nullptr;
  return answer;
}
