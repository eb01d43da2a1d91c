// Format strings: the first line is the format, the bytes after it the
// arguments (variants, see FuzzSupport.h). A format that does not fit its
// arguments raises FormatError and nothing else.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const plat::WideString format = plat::W(in.Line());
  std::vector<plat::Variant> args(in.Pick(8));
  for (plat::Variant& arg : args) arg = fuzz::ReadVariant(in, 2);
  try {
    (void)plat::Format(format, args);
  } catch (const plat::FormatError&) {
  }
  return 0;
}
