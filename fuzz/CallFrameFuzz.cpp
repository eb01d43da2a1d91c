// The socket road's frames: the input's first byte chooses a request or a
// reply, the rest is its payload. A malformed payload raises FrameError and
// nothing else; the encoding has one form, so whatever decodes encodes to
// exactly the bytes it came from.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/com/CallFrame.h"

namespace com = plat::com;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string again;
  try {
    again =
        (data[0] & 1) ? com::EncodeReply(com::DecodeReply(payload)) : com::EncodeRequest(com::DecodeRequest(payload));
  } catch (const com::FrameError&) {
    return 0;
  }
  fuzz::Require(again == payload, "a decoded frame does not encode to the same bytes");
  return 0;
}
