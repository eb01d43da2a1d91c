/*
 * Checks a carrier ID by kind: each kind names a range of positions and the characters allowed
 * there, and one shared scan turns the text down at the first misfit.
 */
#include "modules/sales/vori06/Vori06Texts.h"

#include <algorithm>

namespace {

bool IsCarrierUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsCarrierDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool CheckCarrierCode(int Kind, plat::WideView Code) {
  // Positions counted from 1, as the carrier scheme counts them.
  const auto scan = [Code](std::size_t from, std::size_t to, auto fits) {
    // Stops at the shorter of range and text, so an empty code passes.
    for (std::size_t i = from; i <= to && i <= Code.size(); ++i)
      if (!fits(Code[i - 1])) return false;
    return true;
  };
  switch (Kind) {
    case 1:
      return scan(2, 8, [](char16_t c) {
        return IsCarrierDigit(c) || IsCarrierUpper(c) || c == u'+' || c == u'-' || c == u'.';
      });
    case 2: return scan(1, 2, IsCarrierUpper);
    case 3: return scan(3, 16, IsCarrierDigit);
    default: return true;
  }
}
