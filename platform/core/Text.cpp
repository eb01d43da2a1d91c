#include "platform/core/Text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

namespace plat {

WideString W(std::string_view s) {
  const std::size_t n = s.size();
  // Names, numbers and markup are ASCII through and through: such a text is
  // widened unit by unit, in loops the compiler runs on many units at once.
  unsigned char any = 0;
  for (const char c : s) any |= static_cast<unsigned char>(c);
  if (any < 0x80) {
    // Widened into a buffer of our own and copied in one piece: the string's
    // range constructor, and the fill of a sized string, run a call per unit
    // in unoptimised builds (the sanitizer's).
    char16_t small[256];
    std::unique_ptr<char16_t[]> large(n > 256 ? new char16_t[n] : nullptr);
    char16_t* to = large ? large.get() : small;
    const char* from = s.data();
    for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char16_t>(from[i]);
    return WideString(to, n);
  }
  WideString out;
  out.reserve(n);
  std::size_t i = 0;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < n) {
    unsigned c = byte(i);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned cc = byte(i + k);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string U8(WideView s) {
  // As in W: an ASCII text is narrowed unit by unit.
  char16_t any = 0;
  for (const char16_t c : s) any |= c;
  if (any < 0x80) {
    const std::size_t n = s.size();
    char small[256];
    std::unique_ptr<char[]> large(n > 256 ? new char[n] : nullptr);
    char* to = large ? large.get() : small;
    const char16_t* from = s.data();
    for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char>(from[i]);
    return std::string(to, n);
  }
  std::string out;
  out.reserve(s.size() * 3);
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate cannot be written as UTF-8
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
}  // namespace

// ASCII maps as the Unicode tables map it; only the other units ask them.
WideString UpperCase(WideView s) {
  WideString out(s);
  for (auto& c : out) {
    if (c < 0x80) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    } else if (!IsSurrogate(c)) {
      c = static_cast<char16_t>(u_toupper(c));
    }
  }
  return out;
}

WideString LowerCase(WideView s) {
  WideString out(s);
  for (auto& c : out) {
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    } else if (!IsSurrogate(c)) {
      c = static_cast<char16_t>(u_tolower(c));
    }
  }
  return out;
}

WideString AsciiUpper(WideView s) {
  WideString out(s);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

WideString AsciiLower(WideView s) {
  WideString out(s);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

int CompareStr(WideView a, WideView b) {
  int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

char32_t FoldUnit(char16_t c) {
  // Names and keys are nearly always ASCII, whose folding is its lower case;
  // the Unicode tables are asked only about the other units (some of which,
  // like the Kelvin sign, fold to ASCII letters).
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? c + 32 : c;
  return IsSurrogate(c) ? c : u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

}  // namespace

int CompareText(WideView a, WideView b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const char32_t x = FoldUnit(a[i]);
    const char32_t y = FoldUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t HashText(WideView s) {
  // The folding as a functor of its own, so that ASCII folds in line and
  // only other units call the tables: names are hashed on every look-up.
  return HashFolded(
      s, [](char16_t c) -> char32_t { return c < 0x80 ? (c >= u'A' && c <= u'Z' ? c + 32 : c) : FoldUnit(c); });
}

bool SameText(WideView a, WideView b) {
  if (a.size() != b.size()) return false;
  // Names of one family share their start ("edField12", "edField13"): the
  // last unit tells most of them apart at once.
  const std::size_t n = a.size();
  auto fold = [](char16_t c) -> char32_t { return c < 0x80 ? (c >= u'A' && c <= u'Z' ? c + 32 : c) : FoldUnit(c); };
  if (n > 0 && a[n - 1] != b[n - 1] && fold(a[n - 1]) != fold(b[n - 1])) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i] && fold(a[i]) != fold(b[i])) return false;
  return true;
}

WideString TrimLeft(WideView s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] <= 32) ++i;
  return WideString(s.substr(i));
}

WideString TrimRight(WideView s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] <= 32) --n;
  return WideString(s.substr(0, n));
}

namespace {
WideView TrimmedView(WideView s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] <= 32) ++i;
  while (n > i && s[n - 1] <= 32) --n;
  return s.substr(i, n - i);
}
}  // namespace

WideString Trim(WideView s) { return WideString(TrimmedView(s)); }

std::size_t Pos(WideView sub, WideView s, std::size_t from) {
  if (sub.empty() || from == 0 || from > s.size()) return 0;
  auto p = s.find(sub, from - 1);
  return p == WideView::npos ? 0 : p + 1;
}

WideString Copy(WideView s, std::ptrdiff_t index, std::ptrdiff_t count) {
  if (index < 1) index = 1;
  const auto size = static_cast<std::ptrdiff_t>(s.size());
  if (count <= 0 || index > size) return WideString();
  if (count > size - index + 1) count = size - index + 1;
  return WideString(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

bool StartsStr(WideView prefix, WideView s) { return s.substr(0, prefix.size()) == prefix; }
bool EndsStr(WideView suffix, WideView s) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool StartsText(WideView prefix, WideView s) {
  return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}
bool EndsText(WideView suffix, WideView s) {
  return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

WideString StringReplaceAll(WideView s, WideView from, WideView to) {
  if (from.empty()) return WideString(s);
  WideString out;
  std::size_t i = 0;
  while (true) {
    auto p = s.find(from, i);
    if (p == WideView::npos) break;
    out.append(s.substr(i, p - i));
    out.append(to);
    i = p + from.size();
  }
  out.append(s.substr(i));
  return out;
}

// Counters, line numbers and keys are formatted by the million: the digits
// go straight into the wide text, without a narrow text on the way.
WideString IntToStr(std::int64_t v) {
  char16_t buf[24];
  char16_t* end = buf + sizeof buf / sizeof buf[0];
  char16_t* p = end;
  // Unsigned arithmetic: the most negative value has no positive twin.
  std::uint64_t n = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  do {
    *--p = static_cast<char16_t>(u'0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (v < 0) *--p = u'-';
  return WideString(p, end);
}

namespace {

// Nearly every number a resource or a layout holds is a few plain digits:
// read at once when there are at most maxDigits of them (too few to
// overflow); false for any other text.
bool ReadPlainDigits(WideView text, std::size_t maxDigits, std::int64_t& out) {
  if (text.empty() || text.size() > maxDigits) return false;
  std::int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  out = value;
  return true;
}

}  // namespace

bool TryStrToInt64(WideView text, std::int64_t& out) {
  if (ReadPlainDigits(text, 18, out)) return true;
  const WideView s = TrimmedView(text);
  if (s.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == u'+' || s[0] == u'-') {
    neg = s[0] == u'-';
    i = 1;
  }
  int base = 10;
  if (i < s.size() && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  unsigned long long acc = 0;
  const unsigned long long limit = neg ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; i < s.size(); ++i) {
    char16_t c = s[i];
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    if (acc > (limit - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) return false;
    acc = acc * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  if (neg)
    out = acc == 9223372036854775808ULL ? INT64_MIN : -static_cast<std::int64_t>(acc);
  else
    out = static_cast<std::int64_t>(acc);
  return true;
}

bool TryStrToInt(WideView s, int& out) {
  std::int64_t v;
  if (ReadPlainDigits(s, 9, v)) {
    out = static_cast<int>(v);
    return true;
  }
  if (!TryStrToInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

std::int64_t StrToInt64(WideView s) {
  std::int64_t v;
  if (!TryStrToInt64(s, v)) throw ConversionError(u"'" + WideString(s) + u"' is not a valid integer value");
  return v;
}

int StrToInt(WideView s) {
  int v;
  if (!TryStrToInt(s, v)) throw ConversionError(u"'" + WideString(s) + u"' is not a valid integer value");
  return v;
}

int StrToIntDef(WideView s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

namespace {
// The whole of strtod's grammar with the error checks this parser adds;
// FastStrToFloat hands it every text it does not take itself.
bool SlowStrToFloat(WideView s, double& out) {
  if (s.empty()) return false;
  const char16_t dec = Locale().decimalSeparator;
  std::string a;
  a.reserve(s.size());
  for (char16_t c : s) {
    if (c == dec || c == u'.')
      a.push_back('.');
    else if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'e' || c == u'E')
      a.push_back(static_cast<char>(c));
    else
      return false;
  }
  // strtod alone would take "inf", hex floats and a bare "." or "e5".
  bool digit = false;
  for (char c : a)
    if (c >= '0' && c <= '9') digit = true;
  if (!digit) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(a.c_str(), &end);
  if (end != a.c_str() + a.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// from_chars rounds exactly as strtod does and reads the same decimal
// grammar, less a leading '+'. It decides alone only where strtod could not
// differ: a short plain-decimal text read to its end into a normal number or
// a zero spelt with zeros. Everything else (a '+', a range error, a
// subnormal, a stray character) goes the strtod way, errors and all.
bool FastStrToFloat(WideView s, double& out) {
  char a[64];
  if (s.empty() || s.size() > sizeof a) return SlowStrToFloat(s, out);
  const char16_t dec = Locale().decimalSeparator;
  bool digit = false, nonzero = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= u'0' && c <= u'9') {
      digit = true;
      if (c != u'0') nonzero = true;
      a[i] = static_cast<char>(c);
    } else if (c == dec || c == u'.') {
      a[i] = '.';
    } else if (c == u'-' || c == u'e' || c == u'E') {
      a[i] = static_cast<char>(c);
    } else {
      return SlowStrToFloat(s, out);
    }
  }
  if (!digit) return false;
  double v = 0;
  const auto r = std::from_chars(a, a + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc{} || r.ptr != a + s.size()) return SlowStrToFloat(s, out);
  if (!std::isnormal(v) && !(v == 0 && !nonzero)) return SlowStrToFloat(s, out);
  out = v;
  return true;
}
}  // namespace

bool TryStrToFloat(WideView text, double& out) { return FastStrToFloat(TrimmedView(text), out); }

double StrToFloat(WideView s) {
  double v;
  if (!TryStrToFloat(s, v)) throw ConversionError(u"'" + WideString(s) + u"' is not a valid floating point value");
  return v;
}

WideString FloatToStr(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v > 0 ? u"INF" : u"-INF";
  if (v == 0) return u"0";
  // to_chars with a precision writes printf's "%.15g" digit for digit,
  // without printf's machinery: "1.5e+20" here becomes "1.5E20".
  char buf[40];
  const char* const end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
  const char* const e = std::find(static_cast<const char*>(buf), end, 'e');
  const char* mantEnd = e;
  if (std::find(static_cast<const char*>(buf), e, '.') != e) {
    while (mantEnd != buf && mantEnd[-1] == '0') --mantEnd;
    if (mantEnd != buf && mantEnd[-1] == '.') --mantEnd;
  }
  const char16_t dec = Locale().decimalSeparator;
  WideString w;
  w.reserve(static_cast<std::size_t>(end - buf));
  for (const char* p = buf; p != mantEnd; ++p) w.push_back(*p == '.' ? dec : static_cast<char16_t>(*p));
  if (e != end) {
    // "e+20" -> "E20", "e-05" -> "E-5"
    const char* p = e + 1;
    w.push_back(u'E');
    if (*p == '-') w.push_back(u'-');
    if (*p == '+' || *p == '-') ++p;
    while (p + 1 < end && *p == '0') ++p;
    for (; p != end; ++p) w.push_back(static_cast<char16_t>(*p));
  }
  return w;
}

bool IsDigit(WideChar c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(WideChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsValidIdent(WideView s) {
  if (s.empty()) return false;
  auto letter = [](WideChar c) { return c == u'_' || IsAsciiLetter(c) || c >= 0x80; };
  if (!letter(s[0])) return false;
  for (WideChar c : s)
    if (!letter(c) && !IsDigit(c)) return false;
  return true;
}

}  // namespace plat
