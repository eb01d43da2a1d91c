/*
 * Masks parts of a display value by a settings rule, and checks the form of business and invoice
 * numbers. MaskPIPText picks the rule by its kind and turns it into positions for MaskCharRange,
 * which counts characters, or MaskDigitRange, which counts digits only. Both number positions from
 * 1 and build a new text. The two number checks stand apart from the masking, and nothing here
 * keeps state between calls.
 */
#include "runtime/PersonalData.h"

#include <algorithm>
#include <cstdint>

#include "runtime/TextUtils.h"

using plat::WideString;
using plat::WideView;

WideString MaskCharRange(WideView value, int start, int count, WideView maskChar) {
  const auto length = static_cast<std::int64_t>(value.size());
  // Worked out in 64 bits, since start + count - 1 can exceed an int. "ABCDEF" with start 3 and
  // count 2 gives first 3 and last 4, so "*" makes it "AB**EF".
  const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(start) + count - 1, length);
  // Positions below 1 hold no character; the range begins at the first one.
  const std::int64_t first = std::max<std::int64_t>(start, 1);
  if (last < first) return WideString(value);
  WideString out(value.substr(0, static_cast<std::size_t>(first - 1)));
  for (std::int64_t i = first; i <= last; ++i) out.append(maskChar);
  out.append(value.substr(static_cast<std::size_t>(last)));
  return out;
}

WideString MaskDigitRange(WideView value, int start, int count, WideView maskChar, int tailCount) {
  if (value.empty()) return {};
  const auto digitCount = static_cast<std::int64_t>(std::count_if(value.begin(), value.end(), plat::IsDigit));
  std::int64_t first, last;
  if (start <= 0) {
    // The tail form ignores count. "A12-345" has 5 digits, so a tailCount of 2 gives first 4, last
    // 5 and "A12-3**"; a tailCount of 0 masks nothing.
    first = std::max<std::int64_t>(digitCount - tailCount + 1, 1);
    last = digitCount;
  } else {
    first = start;
    last = static_cast<std::int64_t>(start) + count - 1;
  }
  WideString out;
  std::int64_t number = 0;
  for (plat::WideChar c : value) {
    if (plat::IsDigit(c) && ++number >= first && number <= last)
      out.append(maskChar);
    else
      out.push_back(c);
  }
  return out;
}

namespace {

int ReadRuleNumber(WideView text) { return plat::StrToInt(plat::Trim(text)); }

}  // namespace

WideString MaskPIPText(WideView kind, WideView start, WideView length, WideView tailCount, WideView maskChar,
                       WideView value, WideView option) {
  if (kind.empty() || start.empty() || length.empty() || tailCount.empty() || value.empty() || maskChar.empty())
    return WideString(value);
  const int valueLength = static_cast<int>(value.size());

  if (kind == u"1" || kind == u"3" || kind == u"5" || kind == u"6") {
    // The three fields are read before kinds 5 and 6 replace some of them, so a non-integer raises
    // even where its number goes unused.
    int s = ReadRuleNumber(start);
    int l = ReadRuleNumber(length);
    int t = ReadRuleNumber(tailCount);
    if (kind == u"5") {
      s = 2;
      l = valueLength;
      t = 0;
    } else if (kind == u"6") {
      l = valueLength;
      t = 0;
    }
    if (plat::SameText(option, u"N")) return MaskDigitRange(value, s, l, maskChar, t);
    if (s != 0) return MaskCharRange(value, s, l, maskChar);
    // Start 0 masks the tail: length 10 and t 3 start at 8, and MaskCharRange clips the oversized
    // count.
    return MaskCharRange(value, valueLength < t ? 1 : valueLength - t + 1, valueLength, maskChar);
  }

  if (kind == u"2") {
    const WideString part = GetToken(option, u"||", 1);
    const WideString separator = GetToken(option, u"||", 2);
    if (separator.empty()) return MaskDigitRange(value, 5, 8, maskChar, 0);
    WideString out;
    const int count = GetTokenCount(value, separator);
    for (int i = 1; i <= count; ++i) {
      WideString token = GetToken(value, separator, i);
      // The one part named by the option stays readable; "0" masks them all.
      if (part == u"0" || plat::IntToStr(i) != part)
        token = MaskCharRange(token, 1, static_cast<int>(token.size()), maskChar);
      if (!out.empty()) out.append(separator);
      out.append(token);
    }
    return out;
  }

  if (kind == u"4") {
    // For this kind start is a text to find, not a number: ":" in "AB:CD" is at 3, so masking runs
    // from 4 to the end.
    const std::size_t p = plat::Pos(start, value);
    if (p == 0) return WideString(value);
    return MaskCharRange(value, static_cast<int>(p + start.size()), valueLength, maskChar);
  }

  return WideString(value);
}

bool IsValidBusinessNo(WideView text) {
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), plat::IsDigit)) return false;
  static constexpr int kWeights[] = {1, 2, 1, 2, 1, 2, 4, 1};
  int sum = 0;
  for (int i = 0; i < 8; ++i) {
    const int product = (text[i] - u'0') * kWeights[i];
    // Adds the two digits of the product: 9 with weight 2 is 18 and counts 1 + 8 = 9.
    sum += product / 10 + product % 10;
  }
  if (sum % 5 == 0) return true;
  // With a seventh digit 7 the product 28 may count 1 (1 + 0 of 10) instead of 10.
  return text[6] == u'7' && (sum - 9) % 5 == 0;
}

WideString CheckInvoiceNo(WideView text) {
  const WideString t = plat::TrimRight(text);
  if (t.size() != 10) return u"E";
  const bool letters = t[0] >= u'A' && t[0] <= u'Z' && t[1] >= u'A' && t[1] <= u'Z';
  // Eight digits: a sign, blanks or a hex prefix would read as an integer too,
  // but make no invoice number.
  const bool digits = std::all_of(t.begin() + 2, t.end(), plat::IsDigit);
  return letters && digits ? u"Y" : u"N";
}
