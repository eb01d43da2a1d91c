// Base64: any bytes encode to a text that decodes to them; any text decodes
// or raises ConversionError, and what it decodes to has the length its
// padding says and survives another round.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string encoded = plat::os::Base64Encode(bytes);
  fuzz::Require(encoded.size() % 4 == 0, "an encoding is no multiple of four long");
  fuzz::Require(plat::os::Base64Decode(encoded) == bytes, "bytes encoded do not decode to themselves");

  std::string decoded;
  try {
    decoded = plat::os::Base64Decode(bytes);
  } catch (const plat::ConversionError&) {
    return 0;
  }
  std::string text(bytes);
  std::erase(text, '\r');
  std::erase(text, '\n');
  fuzz::Require(decoded.size() == text.size() / 4 * 3 - (text.ends_with("==")  ? 2
                                                         : text.ends_with('=') ? 1
                                                                               : 0),
                "a decoding has the wrong length");
  const std::string again = plat::os::Base64Encode(decoded);
  fuzz::Require(plat::os::Base64Decode(again) == decoded, "a decoding does not survive a second round");
  return 0;
}
