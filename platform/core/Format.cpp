// The printf-like format engine and the decimal text shared with the display
// formats.
#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/core/Locale.h"

namespace plat {

namespace detail {

namespace {

// Restores the form the other functions count on: first and last digit nonzero, no digits at all
// for zero. Dropping a leading zero lowers the exponent by one, so "0012" with exponent 4 becomes
// "12" with exponent 2, still 12. The sign is kept even for zero, so whoever writes a minus tests
// IsZero first.
void Normalize(DecimalText& d) {
  std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.exponent -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Keeps the first `keep` digits, rounding half away from zero on the digit
// that follows.
void Cut(DecimalText& d, long keep) {
  if (keep >= static_cast<long>(d.digits.size())) return;
  // The whole value lies below a tenth of the last place kept, so it rounds to zero: 0.004 to one
  // decimal has exponent -2, which makes keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    // Carries upward through the nines. With keep 0 the loop does not run and i is already -1, so
    // 0.7 to no decimals still becomes 1.
    long i = keep - 1;
    for (; i >= 0; --i) {
      char& c = d.digits[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) {  // all nines: 0.999 -> 1.000
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  // A carry or a cut can leave zeros at the end, as 1.203 to two decimals leaves "120", and
  // GeneralText takes its decimals from the digit count.
  Normalize(d);
}

}  // namespace

DecimalText ToDecimalText(std::int64_t v) {
  DecimalText d;
  d.negative = v < 0;
  // Through unsigned so that the lowest value keeps its magnitude.
  std::uint64_t m = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  d.digits = std::to_string(m);
  d.exponent = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

DecimalText ToDecimalText(Currency v) {
  DecimalText d = ToDecimalText(static_cast<std::int64_t>(v.scaled));
  // The scaled integer counts ten-thousandths, so the point moves four places: 12345 has exponent
  // 5, less 4 is 1, giving 1.2345. Zero keeps exponent 0.
  if (!d.IsZero()) d.exponent -= 4;
  return d;
}

DecimalText ToDecimalText(double v) {
  // Integral values below 1e18 fit a 64-bit integer and keep all their digits; the text route
  // below would cut them to 15.
  if (v == std::trunc(v) && std::fabs(v) < 1e18) {
    return ToDecimalText(static_cast<std::int64_t>(v));
  }
  DecimalText d;
  d.negative = std::signbit(v);
  char buf[64];
  // 15 significant digits: what a double holds reliably, and what keeps a
  // typed 2.675 from rounding as 2.67499999...
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
  // The printed form has one digit before the point while DecimalText has none, hence the plus
  // one: 2.675 prints as 2.67500000000000e+00 and becomes "2675" with exponent 1.
  d.exponent = exp10 + 1;
  Normalize(d);
  return d;
}

// The exponent counts the digits before the point, so adding the decimals gives the digits to
// keep: 123.456 to 2 decimals keeps 3 + 2 = 5, and the 6 after them lifts 12345 to 12346.
void RoundToDecimals(DecimalText& d, int decimals) { Cut(d, static_cast<long>(d.exponent) + decimals); }

void RoundToDigits(DecimalText& d, int digits) { Cut(d, digits); }

char DigitAt(const DecimalText& d, int pos) {
  // For 123.45 (digits "12345", exponent 3) position 0 is index 2, the '3', and position -1 is
  // index 3, the '4'. Positions outside the stored digits read as '0', which is how padding zeros
  // appear on both sides.
  long index = static_cast<long>(d.exponent) - 1 - pos;
  if (index < 0 || index >= static_cast<long>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

WideString SpecialText(double v) {
  // Must come first: a NaN compares false with 0 and would come out as "INF".
  if (std::isnan(v)) return u"NAN";
  return v < 0 ? u"-INF" : u"INF";
}

}  // namespace detail

namespace {

using detail::DecimalText;
using detail::DigitAt;
using detail::SpecialText;

WideString Widen(const std::string& ascii) { return WideString(ascii.begin(), ascii.end()); }

// Fixed notation of an already rounded value, without sign.
WideString FixedDigits(const DecimalText& d, int decimals, WideChar thousands) {
  WideString out;
  int intDigits = d.exponent > 0 ? d.exponent : 1;
  for (int pos = intDigits - 1; pos >= 0; --pos) {
    out.push_back(static_cast<WideChar>(DigitAt(d, pos)));
    if (thousands && pos > 0 && pos % 3 == 0) out.push_back(thousands);
  }
  if (decimals > 0) {
    out.push_back(Locale().decimalSeparator);
    for (int pos = -1; pos >= -decimals; --pos) out.push_back(static_cast<WideChar>(DigitAt(d, pos)));
  }
  return out;
}

// Shortest of fixed and scientific notation with at most `precision`
// significant digits, no trailing zeros ("1E20", "0.0001", "1E-5").
WideString GeneralText(DecimalText d, int precision) {
  detail::RoundToDigits(d, precision);
  WideString out;
  if (d.IsZero()) return u"0";
  if (d.negative) out.push_back(u'-');
  const WideChar dec = Locale().decimalSeparator;
  // The power of ten shown is the exponent minus one. With precision 15, 1e20 has exponent 21 and
  // goes scientific; 0.0001 has exponent -3 and stays fixed; 0.00001 has -4 and becomes "1E-5".
  if (d.exponent > precision || d.exponent < -3) {
    out.push_back(static_cast<WideChar>(d.digits[0]));
    if (d.digits.size() > 1) {
      out.push_back(dec);
      out += Widen(d.digits.substr(1));
    }
    out.push_back(u'E');
    out += Widen(std::to_string(d.exponent - 1));
    return out;
  }
  int fraction = static_cast<int>(d.digits.size()) - d.exponent;
  if (fraction < 0) fraction = 0;
  return out + FixedDigits(d, fraction, 0);
}

// Shows exactly precision digits, filling with zeros past the stored ones, and at least three
// exponent digits: 1234.5 with precision 3 is "1.23E+003". Zero has no digits stored, so every
// digit falls back to '0'.
WideString ExponentText(DecimalText d, int precision) {
  detail::RoundToDigits(d, precision);
  WideString out;
  if (d.negative && !d.IsZero()) out.push_back(u'-');
  auto digit = [&](int i) -> WideChar {
    return i < static_cast<int>(d.digits.size()) ? static_cast<WideChar>(d.digits[static_cast<std::size_t>(i)]) : u'0';
  };
  out.push_back(digit(0));
  if (precision > 1) {
    out.push_back(Locale().decimalSeparator);
    for (int i = 1; i < precision; ++i) out.push_back(digit(i));
  }
  int exp10 = d.IsZero() ? 0 : d.exponent - 1;
  out.push_back(u'E');
  out.push_back(exp10 < 0 ? u'-' : u'+');
  std::string e = std::to_string(std::abs(exp10));
  while (e.size() < 3) e.insert(e.begin(), '0');
  return out + Widen(e);
}

// Money text: the system's locale (Traditional Chinese, Taiwan) puts the
// sign before the money sign and the money sign before the amount.
constexpr char16_t kMoneySign[] = u"NT$";

// Makes one pass over one format string: Run copies plain text and hands each "%" to Spec, which
// reads the fields and calls Convert for the value. The object only borrows the format and the
// arguments, so both must outlive Run.
class Formatter {
 public:
  Formatter(WideView format, const Variant* args, std::size_t count) : fmt_(format), args_(args), count_(count) {}

  WideString Run() {
    WideString out;
    std::size_t i = 0;
    while (i < fmt_.size()) {
      std::size_t pct = fmt_.find(u'%', i);
      if (pct == WideView::npos) {
        out.append(fmt_.substr(i));
        break;
      }
      out.append(fmt_.substr(i, pct - i));
      pos_ = pct + 1;
      out += Spec();
      i = pos_;
    }
    return out;
  }

 private:
  [[noreturn]] void Invalid() const {
    throw FormatError(u"Format '" + WideString(fmt_) + u"' invalid or incompatible with argument");
  }
  [[noreturn]] void Missing() const { throw FormatError(u"No argument for format '" + WideString(fmt_) + u"'"); }

  WideChar Peek() const { return pos_ < fmt_.size() ? fmt_[pos_] : 0; }

  const Variant& NextArg() {
    if (argPos_ >= count_) Missing();
    return args_[argPos_++];
  }

  static bool AsciiDigit(WideChar c) { return c >= u'0' && c <= u'9'; }

  // Format strings come from message tables in the database as well as from
  // the code: a width or precision of millions would pad for minutes and take
  // gigabytes, and no text on a screen or in a report needs one.
  static constexpr long long kMaxField = kFormatFieldLimit;

  // Digits or "*" (the next argument, an integer); nothing when neither is there.
  std::optional<long long> Number() {
    if (Peek() == u'*') {
      ++pos_;
      const Variant& v = NextArg();
      if (!v.IsOrdinal()) Invalid();
      std::int64_t n = v.ToInt64();
      if (n > kMaxField || n < -kMaxField) Invalid();
      return n;
    }
    if (!AsciiDigit(Peek())) return std::nullopt;
    long long n = 0;
    while (AsciiDigit(Peek())) {
      n = n * 10 + (Peek() - u'0');
      // Tested after each digit, so n never grows past 40969 and cannot overflow.
      if (n > kMaxField) Invalid();
      ++pos_;
    }
    return n;
  }

  WideString Spec() {
    if (Peek() == u'%') {
      ++pos_;
      return u"%";
    }
    bool left = false;
    // An index and a width look alike until the ':' is seen, so the number is read as a width
    // first. In "%1:5d" the 1 moves argPos_ and the 5 is then read as the width; in "%5d" the 5
    // stays.
    std::optional<long long> width = Number();
    if (Peek() == u':') {
      ++pos_;
      if (!width || *width < 0) Invalid();
      argPos_ = static_cast<std::size_t>(*width);
      width.reset();
    }
    if (!width) {
      if (Peek() == u'-') {
        left = true;
        ++pos_;
      }
      width = Number();
    }
    // A negative width from "*" asks for left alignment.
    if (width && *width < 0) {
      left = true;
      width = -*width;
    }
    long long prec = -1;
    if (Peek() == u'.') {
      ++pos_;
      // The "*" fields take their arguments before the value does: "%*.*f" with 8, 2 and 3.14159
      // gives four spaces and "3.14". A bare "." means precision 0.
      prec = Number().value_or(0);
      if (prec < 0) prec = -1;  // a negative "*" precision counts as none
    }
    if (pos_ >= fmt_.size()) Invalid();
    WideChar type = fmt_[pos_++];
    if (type >= u'a' && type <= u'z') type = static_cast<WideChar>(type - u'a' + u'A');
    WideString text = Convert(type, static_cast<int>(prec));
    if (width && *width > static_cast<long long>(text.size())) {
      WideString pad(static_cast<std::size_t>(*width) - text.size(), u' ');
      text = left ? text + pad : pad + text;
    }
    return text;
  }

  static WideString ZeroPad(std::string digits, int prec) {
    bool neg = !digits.empty() && digits[0] == '-';
    if (neg) digits.erase(0, 1);
    // The size is cast to int so that the precision -1 compares as smaller; compared unsigned it
    // would be huge.
    if (prec > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
    return (neg ? u"-" : u"") + Widen(digits);
  }

  // Unsigned view of an integer argument, at its own width.
  static std::uint64_t Unsigned(const Variant& v) {
    std::int64_t n = v.ToInt64();
    if (v.Type() == VarType::Int64) return static_cast<std::uint64_t>(n);
    // Narrowing to 32 bits drops the sign extension: under x, -1 as Integer gives FFFFFFFF and as
    // Int64 sixteen F's.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(n));
  }

  DecimalText NumberArg(const Variant& v) {
    switch (v.Type()) {
      case VarType::SmallInt:
      case VarType::Integer:
      case VarType::Int64:
      case VarType::Byte: return detail::ToDecimalText(v.ToInt64());
      case VarType::Currency: return detail::ToDecimalText(v.ToCurrency());
      case VarType::Double:
      case VarType::Date: return detail::ToDecimalText(v.ToDouble());
      default: Invalid();
    }
  }

  // Must be asked before NumberArg: infinity or NaN prints without digits, so ToDecimalText would
  // take it for zero.
  static bool Special(const Variant& v) {
    if (v.Type() != VarType::Double && v.Type() != VarType::Date) return false;
    return !std::isfinite(v.ToDouble());
  }

  WideString Fixed(DecimalText d, int decimals, bool group) {
    detail::RoundToDecimals(d, decimals);
    // Too many integer digits for fixed notation: the general form instead.
    if (d.exponent > 18) return GeneralText(d, 18);
    WideString out = FixedDigits(d, decimals, group ? Locale().thousandSeparator : 0);
    // The sign is decided after rounding, so -0.004 to two decimals shows "0.00". GeneralText
    // above writes its own.
    return (d.negative && !d.IsZero() ? u"-" : u"") + out;
  }

  WideString Convert(WideChar type, int prec) {
    switch (type) {
      case u'D': {
        const Variant& v = NextArg();
        if (!v.IsOrdinal()) Invalid();
        return ZeroPad(std::to_string(v.ToInt64()), prec);
      }
      case u'U': {
        const Variant& v = NextArg();
        if (!v.IsOrdinal()) Invalid();
        return ZeroPad(std::to_string(Unsigned(v)), prec);
      }
      case u'X': {
        const Variant& v = NextArg();
        if (!v.IsOrdinal()) Invalid();
        char buf[24];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(Unsigned(v)));
        return ZeroPad(buf, prec);
      }
      case u'P': {
        const Variant& v = NextArg();
        std::uint64_t address = 0;
        if (v.IsDispatch()) {
          address = reinterpret_cast<std::uintptr_t>(v.ToDispatch().get());
        } else if (v.IsOrdinal()) {
          address = static_cast<std::uint64_t>(v.ToInt64());
        } else {
          Invalid();
        }
        char buf[24];
        std::snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                      static_cast<unsigned long long>(address));
        return Widen(buf);
      }
      case u'S': {
        const Variant& v = NextArg();
        if (!v.IsString()) Invalid();
        WideString s = v.ToString();
        if (prec >= 0 && static_cast<std::size_t>(prec) < s.size()) s.resize(static_cast<std::size_t>(prec));
        return s;
      }
      case u'F':
      case u'N':
      case u'M': {
        const Variant& v = NextArg();
        if (Special(v)) return SpecialText(v.ToDouble());
        DecimalText d = NumberArg(v);
        int decimals = prec >= 0 ? prec : 2;
        if (decimals > 18) decimals = 18;
        if (type == u'F') return Fixed(d, decimals, false);
        WideString text = Fixed(d, decimals, true);
        if (type == u'N') return text;
        // Fixed has already put the minus in front, so it is lifted over the money sign.
        if (!text.empty() && text[0] == u'-') return u"-" + WideString(kMoneySign) + text.substr(1);
        return kMoneySign + text;
      }
      case u'E': {
        const Variant& v = NextArg();
        if (Special(v)) return SpecialText(v.ToDouble());
        DecimalText d = NumberArg(v);
        // Without a precision 15 digits, else held between 1 and 18: "%.0e" of 1234 gives
        // "1E+003".
        int digits = prec < 0 ? 15 : prec < 1 ? 1 : prec > 18 ? 18 : prec;
        return ExponentText(d, digits);
      }
      case u'G': {
        const Variant& v = NextArg();
        if (Special(v)) return SpecialText(v.ToDouble());
        DecimalText d = NumberArg(v);
        int digits = prec < 0 ? 15 : prec < 1 ? 1 : prec > 18 ? 18 : prec;
        return GeneralText(d, digits);
      }
      default: Invalid();
    }
  }

  WideView fmt_;
  const Variant* args_;
  std::size_t count_;
  std::size_t pos_ = 0;
  // Next argument to take. An index moves it and later fields go on from there: "%1:s %s %0:s"
  // with a, b, c gives "b c a".
  std::size_t argPos_ = 0;
};

}  // namespace

WideString Format(WideView format, std::initializer_list<Variant> args) {
  return Formatter(format, args.begin(), args.size()).Run();
}

WideString Format(WideView format, const std::vector<Variant>& args) {
  return Formatter(format, args.data(), args.size()).Run();
}

}  // namespace plat
