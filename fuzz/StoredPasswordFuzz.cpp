// Stored database passwords as they come from settings files: form A and
// form B decode any text (form B's raw decoding raises ConversionError for
// text that is no Base64), and every password encoded in form B decodes to
// itself.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Registry.h"
#include "runtime/Passwords.h"

using plat::WideString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The form-B key and the missing-password text may come from the registry:
  // an empty one, so that the built-in ones count.
  static const fuzz::ScratchFile registry("password-registry.json");
  plat::os::SetRegistryFile(registry.Path());
  const WideString text = plat::W(std::string_view(reinterpret_cast<const char*>(data), size));

  (void)DecodePasswordA(text);
  try {
    (void)DecodePasswordBRaw(text);
    // Only now: a failed decoding writes to the alert log.
    (void)DecodePasswordB(text);
  } catch (const plat::ConversionError&) {
  }

  // The two markers stand for an empty password; every other text is itself.
  if (text != c_sPasswordEmptyMarker && text != c_sPasswordNullMarker)
    fuzz::Require(DecodePasswordB(EncodePasswordB(text)) == text, "a password does not survive form B");
  return 0;
}
