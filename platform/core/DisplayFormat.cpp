// Number display formats ("#,##0.00;(#,##0.00);zero").
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Locale.h"

namespace plat {

namespace {

using detail::DecimalText;
using detail::DigitAt;
using detail::SpecialText;

bool IsQuote(WideChar c) { return c == u'\'' || c == u'"'; }

// Index just past the closing quote (or the end) of a quoted literal at i.
std::size_t SkipQuoted(WideView s, std::size_t i) {
  std::size_t close = s.find(s[i], i + 1);
  return close == WideView::npos ? s.size() : close + 1;
}

// The text of a quoted literal at i; i moves past it.
WideView QuotedText(WideView s, std::size_t& i) {
  std::size_t end = SkipQuoted(s, i);
  bool closed = end > i + 1 && s[end - 1] == s[i];
  WideView text = s.substr(i + 1, (closed ? end - 1 : end) - i - 1);
  i = end;
  return text;
}

std::vector<WideView> SplitSections(WideView format) {
  std::vector<WideView> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size();) {
    if (IsQuote(format[i])) {
      i = SkipQuoted(format, i);
    } else if (format[i] == u';') {
      sections.push_back(format.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

bool IsExponentAt(WideView s, std::size_t i) {
  return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

struct Layout {
  int intSlots = 0;   // "0" and "#" before the decimal point
  int minInt = 0;     // integer digits always shown: the slots from the first "0" on
  int fracSlots = 0;  // "0" and "#" after the decimal point
  int minFrac = 0;    // decimals always shown: up to the last "0"
  bool point = false;
  bool group = false;
  bool percent = false;
  bool scientific = false;
};

Layout Scan(WideView sec) {
  Layout l;
  int firstZero = -1;
  for (std::size_t i = 0; i < sec.size();) {
    WideChar c = sec[i];
    if (IsQuote(c)) {
      i = SkipQuoted(sec, i);
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (!l.point) {
        if (c == u'0' && firstZero < 0) firstZero = l.intSlots;
        ++l.intSlots;
      } else {
        ++l.fracSlots;
        if (c == u'0') l.minFrac = l.fracSlots;
      }
    } else if (c == u'.') {
      l.point = true;
    } else if (c == u',') {
      l.group = true;
    } else if (c == u'%') {
      l.percent = true;
    } else if (IsExponentAt(sec, i)) {
      // The mantissa ends here; the digits after the sign belong to the exponent.
      l.scientific = true;
      break;
    }
    ++i;
  }
  l.minInt = firstZero < 0 ? 0 : l.intSlots - firstZero;
  return l;
}

// Lays the unsigned value into one section; tells whether it rounded to zero.
WideString Render(WideView sec, DecimalText d, bool& roundedToZero) {
  const Layout l = Scan(sec);
  const LocaleSettings& loc = Locale();
  d.negative = false;
  if (l.percent && !d.IsZero()) d.exponent += 2;

  int exponent = 0;
  if (l.scientific) {
    int lead = l.intSlots > 0 ? l.intSlots : 1;
    detail::RoundToDigits(d, lead + l.fracSlots);
    if (!d.IsZero()) {
      exponent = d.exponent - lead;
      d.exponent = lead;
    }
  } else {
    detail::RoundToDecimals(d, l.fracSlots);
  }
  roundedToZero = d.IsZero();

  const int intDigits = std::max(d.exponent > 0 ? d.exponent : 0, l.minInt);
  int shownFrac = l.fracSlots;
  while (shownFrac > l.minFrac && DigitAt(d, -shownFrac) == '0') --shownFrac;

  WideString out;
  auto putDigit = [&](int pos) {
    out.push_back(static_cast<WideChar>(DigitAt(d, pos)));
    if (l.group && !l.scientific && pos > 0 && pos % 3 == 0) out.push_back(loc.thousandSeparator);
  };
  // With no integer slots the integer digits stand at the decimal point.
  auto putLooseInteger = [&]() {
    for (int pos = intDigits - 1; pos >= 0; --pos) putDigit(pos);
  };

  int intSlot = 0;
  int fracSlot = 0;
  bool pointSeen = false;
  for (std::size_t i = 0; i < sec.size();) {
    WideChar c = sec[i];
    if (IsQuote(c)) {
      out.append(QuotedText(sec, i));
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (!pointSeen) {
        int pos = l.intSlots - 1 - intSlot;
        if (intSlot == 0) {
          for (int p = intDigits - 1; p > pos; --p) putDigit(p);
        }
        if (pos < intDigits) putDigit(pos);
        ++intSlot;
      } else {
        ++fracSlot;
        if (fracSlot <= shownFrac) out.push_back(static_cast<WideChar>(DigitAt(d, -fracSlot)));
      }
    } else if (c == u'.') {
      if (!pointSeen) {
        pointSeen = true;
        if (l.intSlots == 0) putLooseInteger();
        if (shownFrac > 0) out.push_back(loc.decimalSeparator);
      }
    } else if (c == u',') {
      // grouping only; no character of its own
    } else if (l.scientific && IsExponentAt(sec, i)) {
      out.push_back(c);
      bool plus = sec[i + 1] == u'+';
      if (exponent < 0) {
        out.push_back(u'-');
      } else if (plus) {
        out.push_back(u'+');
      }
      i += 2;
      int width = 0;
      while (i < sec.size() && (sec[i] == u'0' || sec[i] == u'#')) {
        if (sec[i] == u'0') ++width;
        ++i;
      }
      std::string e = std::to_string(std::abs(exponent));
      while (static_cast<int>(e.size()) < width) e.insert(e.begin(), '0');
      out.append(e.begin(), e.end());
      // The rest of the section is literal text.
      while (i < sec.size()) {
        if (IsQuote(sec[i])) {
          out.append(QuotedText(sec, i));
        } else {
          out.push_back(sec[i++]);
        }
      }
      break;
    } else {
      out.push_back(c);
    }
    ++i;
  }
  return out;
}

}  // namespace

WideString FormatFloat(WideView format, double value) {
  if (format.empty()) return FloatToStr(value);
  if (!std::isfinite(value)) return SpecialText(value);
  const std::vector<WideView> sections = SplitSections(format);
  auto section = [&](std::size_t i) { return i < sections.size() ? sections[i] : WideView(); };
  const std::size_t zeroIndex = section(2).empty() ? 0 : 2;

  std::size_t index = 0;
  if (value == 0) {
    index = zeroIndex;
  } else if (value < 0 && !section(1).empty()) {
    index = 1;
  }
  if (section(index).empty()) return FloatToStr(value);

  bool roundedToZero = false;
  WideString text = Render(section(index), detail::ToDecimalText(std::fabs(value)), roundedToZero);
  if (roundedToZero && value != 0) {
    // What shows as zero is zero: the zero section, and never a sign.
    if (section(zeroIndex).empty()) return FloatToStr(0.0);
    return Render(section(zeroIndex), DecimalText{}, roundedToZero);
  }
  return (value < 0 && index == 0 ? u"-" : u"") + text;
}

}  // namespace plat
