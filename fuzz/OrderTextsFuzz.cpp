// The order window's readers of outside texts: the CRM version compared
// part by part is an order (each text equals itself, and two texts compare
// the other way round when swapped), and a carrier ID of any length and
// characters is read within its bounds, a well-formed one always fitting.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "modules/sales/vori06/Vori06Texts.h"
#include "platform/core/Text.h"

using plat::WideString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int kind = static_cast<int>(in.Pick(5));
  const WideString left = plat::W(in.Line());
  const WideString right = plat::W(in.Rest());
  fuzz::Require(CompareDottedVersion(left, left) == 0, "a version differs from itself");
  fuzz::Require(CompareDottedVersion(left, right) == -CompareDottedVersion(right, left),
                "two versions compare alike both ways round");
  fuzz::Require(CompareDottedVersion(left + u".0", left) == 0, "a trailing zero part changes a version");
  CheckCarrierCode(kind, left);
  CheckCarrierCode(kind, right);
  // The characters a kind takes always fit, whatever came before them.
  fuzz::Require(CheckCarrierCode(1, u"/ABC+1.-"), "a well-formed mobile barcode does not fit");
  fuzz::Require(CheckCarrierCode(2, u"AB" + right) && CheckCarrierCode(3, left.substr(0, 2) + u"01234567890123"),
                "a well-formed certificate does not fit");
  return 0;
}
