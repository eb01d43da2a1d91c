// The host's system list from its command-line text: every code the text
// names answers as the text says, whatever else the text holds, and a code
// the list holds is never empty.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Text.h"
#include "runtime/LogWriter.h"

using plat::WideString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const WideString text = plat::W(in.Rest());
  const plat::Variant list = SysListOf(text);
  if (list.IsEmpty()) return 0;
  fuzz::Require(plat::VarArrayDimCount(list) == 2, "a system list is not a list of codes and flags");
  for (int i = plat::VarArrayLowBound(list, 2); i <= plat::VarArrayHighBound(list, 2); ++i) {
    const WideString code = plat::VarToStr(list.At(0, i));
    fuzz::Require(!code.empty() && code == plat::Trim(code), "a listed code is empty or keeps its blanks");
    // The first entry of a code decides; a later one of the same code is
    // never read.
    const bool inUse = list.At(1, i).ToBool();
    bool first = true;
    for (int j = plat::VarArrayLowBound(list, 2); j < i; ++j)
      if (plat::SameText(plat::VarToStr(list.At(0, j)), code)) first = false;
    if (first) {
      fuzz::Require(IsSysInUse(list, code) == inUse, "a listed code answers other than its flag");
      fuzz::Require(IsSysInUseDef(list, code) == inUse, "a listed code answers other than its flag by default");
    }
  }
  return 0;
}
