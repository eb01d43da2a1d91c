#include "modules/sales/vori06/Vori06Texts.h"

#include <algorithm>

namespace {

bool IsCarrierUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsCarrierDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The numeric value of a dotted version's part: its digits, non-digits
// passed over; a server's endless digits cannot overflow it.
long long VersionPart(plat::WideView part) {
  constexpr long long kLargest = 999999999999999999LL;
  long long value = 0;
  for (char16_t c : part)
    if (IsCarrierDigit(c) && value <= kLargest / 10) value = value * 10 + (c - u'0');
  return value;
}

}  // namespace

bool CheckCarrierCode(int Kind, plat::WideView Code) {
  // Positions counted from 1, as the carrier scheme counts them.
  const auto scan = [Code](std::size_t from, std::size_t to, auto fits) {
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

int CompareDottedVersion(plat::WideView Left, plat::WideView Right) {
  std::size_t l = 0, r = 0;
  while (l < Left.size() || r < Right.size()) {
    const std::size_t le = std::min(Left.find(u'.', l), Left.size());
    const std::size_t re = std::min(Right.find(u'.', r), Right.size());
    const long long a = l < Left.size() ? VersionPart(Left.substr(l, le - l)) : 0;
    const long long b = r < Right.size() ? VersionPart(Right.substr(r, re - r)) : 0;
    if (a != b) return a < b ? -1 : 1;
    l = le + 1;
    r = re + 1;
  }
  return 0;
}
