// The server's reading of a ticket a peer presents, and of a stored password
// hash: any text is a ticket that holds or one that does not, and a hash
// that matches or not; nothing else happens. No text but a ticket the
// guard signed holds, and no stored text matches a password it was not made
// from.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "host/appserver/SignOn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string user(in.Line());
  const std::string ticket(in.Line());
  const std::string stored(in.Line());
  static host::SignOnGuard guard(std::string(32, 'k'));
  // A peer of its own each time: throttling would stop the checks early.
  static std::uint64_t peers = 0;
  const std::string peer = "fuzz " + std::to_string(++peers);
  const bool holds = guard.TicketHolds(plat::W(ticket), plat::W(user), peer);
  // The fuzzer cannot forge the signature.
  fuzz::Require(!holds, "a ticket the guard never signed holds");
  // A stored text of many iterations would only be slow, not wrong.
  const std::size_t first = stored.find('$'), second = stored.find('$', first + 1);
  if (first != std::string::npos && second != std::string::npos && second - first <= 4)
    fuzz::Require(!host::PasswordMatches(stored, u""), "a stored text the fuzzer made matches a password");
  return 0;
}
