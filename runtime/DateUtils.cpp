#include "runtime/DateUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Locale.h"
#include "runtime/TextUtils.h"

using plat::DateTime;
using plat::Variant;
using plat::WideChar;
using plat::WideString;
using plat::WideView;

namespace {

constexpr int kRocOffset = 1911;

// 0001-01-01 and the day after 9999-12-31: dates outside cannot be decoded.
constexpr double kFirstDay = -693593.0;
constexpr double kPastLastDay = 2958466.0;

bool InCalendar(DateTime d) { return d.value >= kFirstDay && d.value < kPastLastDay; }

WideString CharText(WideChar c) { return c == 0 ? WideString() : WideString(1, c); }

WideString ResolveSeparator(WideView separator) {
  return separator == u"*" ? CharText(plat::Locale().dateSeparator) : WideString(separator);
}

int ReadIntDef(WideView text, int def) {
  int v;
  return plat::TryStrToInt(plat::Trim(text), v) ? v : def;
}

// Three parts cut at the separator, each trimmed and read as an integer.
void CutThreeParts(WideView text, WideView separator, int notNumeric, std::int64_t parts[3]) {
  WideString rest(text);
  for (int i = 0; i < 3; ++i) parts[i] = ReadIntDef(CutTokenW(rest, separator), notNumeric);
}

WideString YMDText(std::int64_t year, std::int64_t month, std::int64_t day, int yearWidth) {
  return ZeroPadInt(yearWidth, year) + ZeroPadInt(2, month) + ZeroPadInt(2, day);
}

WideString DateToYMDText(DateTime d, int yearWidth) {
  int y, m, day;
  plat::DecodeDate(d, y, m, day);
  return YMDText(y, m, day, yearWidth);
}

}  // namespace

WideString DateToOrderStr(int orderCode, WideView separator, int mode, DateTime date, WideView timeText) {
  const WideString timeSep = CharText(plat::Locale().timeSeparator);
  const WideString sep =
      separator == u"*" ? CharText(plat::Locale().dateSeparator) : WideString(separator.substr(0, 1));
  // A value that is no calendar date shows as empty, as a missing date does.
  if (date.value == 0 || !InCalendar(date)) return {};
  int y, m, d;
  plat::DecodeDate(date, y, m, d);
  const int roc = y - kRocOffset;

  WideView pattern;
  std::vector<Variant> args;
  switch (orderCode) {
    case 1:
      pattern = u"%.4d%s%.2d%s%.2d";
      args = {y, sep, m, sep, d};
      break;
    case 2:
      pattern = u"%.2d%s%.2d%s%.4d";
      args = {m, sep, d, sep, y};
      break;
    case 3:
      pattern = u"%.2d%s%.2d%s%.4d";
      args = {d, sep, m, sep, y};
      break;
    case 4:
      pattern = u"%.2d%s%.2d%s%.2d";
      args = {roc, sep, m, sep, d};
      break;
    case 5:
      pattern = u"%.3d%s%.2d%s%.2d";
      args = {roc, sep, m, sep, d};
      break;
    case 6:
      pattern = u"%.2d%s%.2d%s%.2d";
      args = {static_cast<int>(KeepLastDigits(static_cast<std::uint16_t>(roc), 2)), sep, m, sep, d};
      break;
    default: return {};
  }
  if (mode == 0) return plat::Format(pattern, args);
  if (mode != 1) return {};
  // Hours and minutes sit at fixed places of a "yyyy/mm/dd hh:nn:ss" text.
  const int hours = plat::StrToInt(plat::Copy(timeText, 12, 2));
  const int minutes = plat::StrToInt(plat::Copy(timeText, 15, 2));
  // Order 6 with a time follows the other ROC forms rather than showing nothing.
  args.insert(args.end(), {hours, timeSep, minutes});
  return plat::Format(WideString(pattern) + u" %.2d%s%.2d", args);
}

DateTime OrderStrToDate(WideView text, int orderCode, WideView separator) {
  const WideString sep = ResolveSeparator(separator);
  if (plat::Trim(text).empty()) return {};
  std::int64_t p[3];
  CutThreeParts(text, sep, -1, p);
  if (p[0] <= 0 || p[1] <= 0 || p[2] <= 0 || orderCode < 1 || orderCode > 5) return {};
  std::int64_t year, month, day;
  switch (orderCode) {
    case 1:
      year = p[0];
      month = p[1];
      day = p[2];
      break;
    case 2:
      year = p[2];
      month = p[0];
      day = p[1];
      break;
    case 3:
      year = p[2];
      month = p[1];
      day = p[0];
      break;
    default:
      year = p[0] + kRocOffset;
      month = p[1];
      day = p[2];
      break;
  }
  DateTime first;
  if (year > 9999 || month > 12 || !plat::TryEncodeDate(static_cast<int>(year), static_cast<int>(month), 1, first))
    return {};
  DateTime result{first.value + static_cast<double>(day - 1)};
  // A day that runs on past the calendar's end gives no date.
  return InCalendar(result) ? result : DateTime{};
}

WideString OrderStrToYMD(WideView text, int orderCode, WideView separator) {
  const WideString sep = ResolveSeparator(separator);
  if (plat::Trim(text).empty()) return u"0";
  std::int64_t p[3];
  if (sep.empty()) {
    p[0] = ReadIntDef(plat::Copy(text, 1, 4), 0);
    p[1] = ReadIntDef(plat::Copy(text, 5, 2), 0);
    p[2] = ReadIntDef(plat::Copy(text, 7, 2), 0);
  } else {
    CutThreeParts(text, sep, 0, p);
  }
  if (p[0] <= 0 || p[1] <= 0 || p[2] <= 0) return u"0";
  switch (orderCode) {
    case 2: return YMDText(p[2], p[0], p[1], 4);
    case 3: return YMDText(p[2], p[1], p[0], 4);
    case 4:
    case 5: return YMDText(p[0] + kRocOffset, p[1], p[2], 4);
    default: return YMDText(p[0], p[1], p[2], 4);
  }
}

WideString DisplayDateToYMD(WideView text, int orderCode, WideView separator, bool useDefault, WideView defaultValue) {
  const WideString trimmed = plat::Trim(text);
  const WideString blankMask = plat::Trim(EmptyDateMask(orderCode, separator));
  if (trimmed.empty()) {
    if (!useDefault) return {};
    if (defaultValue != u"-1") return WideString(defaultValue);
    if (orderCode < 1 || orderCode > 5) return {};
    return DateToYMDText(DateTime{plat::Today().value + 1}, 0);
  }
  if (trimmed == blankMask) return {};
  std::int64_t p[3];
  CutThreeParts(trimmed, separator, -1, p);
  if (p[0] <= 0 || p[1] <= 0 || p[2] <= 0) return trimmed;
  switch (orderCode) {
    case 1: return YMDText(p[0], p[1], p[2], 0);
    case 2: return YMDText(p[2], p[0], p[1], 0);
    case 3: return YMDText(p[2], p[1], p[0], 0);
    case 4:
    case 5: return YMDText(p[0] + kRocOffset, p[1], p[2], 0);
    default: return {};
  }
}

WideString EmptyDateMask(int orderCode, WideView separator) {
  WideString year;
  switch (orderCode) {
    case 1:
    case 2:
    case 3: year = u"    "; break;
    case 4: year = u"  "; break;
    case 5: year = u"   "; break;
    default: break;
  }
  const WideString sep(separator);
  if (orderCode == 2 || orderCode == 3) return u"  " + sep + u"  " + sep + year;
  return year + sep + u"  " + sep + u"  ";
}

DateTime YMDToDate(WideView ymd) {
  if (ymd.size() != 8) return {};
  const int y = ReadIntDef(ymd.substr(0, 4), 0);
  const int m = ReadIntDef(ymd.substr(4, 2), 0);
  const int d = ReadIntDef(ymd.substr(6, 2), 0);
  DateTime result;
  if (y == 0 || m == 0 || d == 0 || !plat::TryEncodeDate(y, m, d, result)) return {};
  return result;
}

bool IsValidYMD(WideView ymd) {
  if (ymd.empty()) return true;
  return plat::IsValidDate(ReadIntDef(plat::Copy(ymd, 1, 4), 0), ReadIntDef(plat::Copy(ymd, 5, 2), 0),
                           ReadIntDef(plat::Copy(ymd, 7, 2), 0));
}

WideString IncYMD(const Variant& date, WideView kind, int n) {
  DateTime d;
  if (date.IsString())
    d = YMDToDate(date.ToString());
  else if (date.Type() == plat::VarType::Date)
    d = date.ToDateTime();
  else
    return {};
  if (d.value == 0 || !InCalendar(d)) return {};
  int y, m, day;
  plat::DecodeDate(d, y, m, day);

  // A step that leaves the calendar (years 1 to 9999) keeps the date as it
  // is, for every kind alike.
  DateTime result = d;
  if (plat::SameText(kind, u"D")) {
    DateTime moved{d.value + n};
    if (InCalendar(moved)) result = moved;
  } else if (plat::SameText(kind, u"Y")) {
    const std::int64_t year = static_cast<std::int64_t>(y) + n;
    if (year >= 1 && year <= 9999) {
      if (m == 2 && day == 29 && !plat::IsLeapYear(static_cast<int>(year))) day = 28;
      plat::TryEncodeDate(static_cast<int>(year), m, day, result);
    }
  } else if (plat::SameText(kind, u"M")) {
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + m + n;
    std::int64_t year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    std::int64_t month = total - year * 12;
    if (month == 0) {
      month = 12;
      --year;
    }
    if (year >= 1 && year <= 9999) {
      while (day > 28 && !plat::IsValidDate(static_cast<int>(year), static_cast<int>(month), day)) --day;
      plat::TryEncodeDate(static_cast<int>(year), static_cast<int>(month), day, result);
    }
  } else {
    return {};
  }
  return DateToYMDText(result, 4);
}

int DaysOfMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

WideString FormatYMDText(WideView ymd, WideView separator) {
  if (ymd.size() != 8) return {};
  WideString out(ymd.substr(0, 4));
  out.append(separator).append(ymd.substr(4, 2)).append(separator).append(ymd.substr(6, 2));
  return out;
}

// ---- Durations ---------------------------------------------------------------

namespace {

WideString ZeroTimeLen(int kind) { return kind == 2 ? u"000000:00" : u"0000:00:00"; }

// Seconds of a duration text, or false when the text is no duration of the
// kind or its seconds do not fit.
bool ReadTimeLen(WideView text, int kind, std::int64_t& seconds) {
  const WideString t = plat::Trim(text);
  const int partCount = kind == 2 ? 2 : 3;
  if (t.size() < 8 || GetTokenCount(t, u":") != partCount) return false;
  // Checked from the first character of the untrimmed text, so leading
  // blanks fail.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!plat::IsDigit(text[i]) && text[i] != u':') return false;
  std::int64_t total = 0;
  for (int i = 1; i <= partCount; ++i) {
    std::int64_t part;
    if (!plat::TryStrToInt64(GetToken(t, u":", i), part)) return false;
    const std::int64_t unit = (partCount - i) == 2 ? 3600 : (partCount - i) == 1 ? 60 : 1;
    if (__builtin_mul_overflow(part, unit, &part) || __builtin_add_overflow(total, part, &total)) return false;
  }
  seconds = total;
  return true;
}

}  // namespace

Variant AddTimeLen(WideView text1, WideView text2, int sign, int kind) {
  if (kind < 0 || kind > 2) return {};
  const Variant fallback = plat::VarArrayOf({Variant(std::int64_t{0}), Variant(ZeroTimeLen(kind))});
  std::int64_t a, b, sum;
  if (!ReadTimeLen(text1, kind, a) || !ReadTimeLen(text2, kind, b)) return fallback;
  if (sign == 1) {
    if (__builtin_add_overflow(a, b, &sum)) return fallback;
  } else if (sign == -1) {
    if (__builtin_sub_overflow(a, b, &sum)) return fallback;
  } else {
    return fallback;
  }
  return plat::VarArrayOf({Variant(sum), Variant(SecondsToTimeLen(kind, sum))});
}

WideString SecondsToTimeLen(int kind, std::int64_t seconds) {
  if (kind < 0 || kind > 2) return {};
  if (seconds == 0) return ZeroTimeLen(kind);
  const std::uint64_t magnitude =
      seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  WideString out = seconds < 0 ? u"-" : u"";
  if (kind == 2) {
    out += ZeroPadInt(6, static_cast<std::int64_t>(magnitude / 60)) + u":";
  } else {
    out += ZeroPadInt(4, static_cast<std::int64_t>(magnitude / 3600)) + u":";
    out += ZeroPadInt(2, static_cast<std::int64_t>(magnitude % 3600 / 60)) + u":";
  }
  return out + ZeroPadInt(2, static_cast<std::int64_t>(magnitude % 60));
}

// ---- Rounding and tax ----------------------------------------------------------

int CompareFloat(double a, double b) {
  if (std::fabs(a - b) < 1e-8) return 0;
  return a < b ? -1 : 1;
}

double NudgeFloat(double value) { return value >= 0 ? value + 1e-9 : value - 1e-9; }

namespace {

// Half away from zero on the value's decimal text of 15 significant digits
// (the digits the value stands for), not on its binary expansion: 2.675 is
// stored as 2.67499999999999982236431605997495353221893310546875 and must
// still round to 2.68, at any magnitude an amount may have. A fixed additive
// nudge fails once the value's spacing exceeds it (around 1e8 for 1e-9).
double RoundHalfAway(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;  // whole units at least
  // A whole number of at most 15 digits is its own decimal text: nothing
  // after the point to round off, at any count of decimals kept.
  if (value != 0 && std::fabs(value) < 1e15 && std::trunc(value) == value) return value;
  // The C library's "%.14e" digits, without its formatting engine: to_chars
  // at a precision is printf's correctly rounded text in the C locale.
  char buf[40];
  *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = '\0';
  constexpr int kDigits = 15;
  char digits[kDigits];
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, kDigits - 1);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // Digit i weighs 10^(exponent - i); keep those weighing at least 10^-decimals.
  const long keep = static_cast<long>(exponent) + decimals + 1;
  if (keep >= kDigits) return value;  // nothing to round off
  if (keep < 0) return 0.0;
  // The kept digits, one more in front should the carry run through them all,
  // then the scale: read back as "<digits>e-<decimals>".
  char text[kDigits + 2 + 16];
  char* kept = text + 1;
  std::memcpy(kept, digits, static_cast<std::size_t>(keep));
  long length = keep;
  if (digits[keep] >= '5') {
    long i = keep - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      --kept;
      kept[0] = '1';
      ++length;
    }
  }
  bool zero = true;
  for (long i = 0; i < length && zero; ++i) zero = kept[i] == '0';
  if (zero) return 0.0;  // no "-0"
  char* end = kept + length;
  *end++ = 'e';
  *end++ = '-';
  end = std::to_chars(end, text + sizeof text - 1, decimals).ptr;
  *end = '\0';
  const double magnitude = std::strtod(kept, nullptr);
  return value < 0 ? -magnitude : magnitude;
}

}  // namespace

double RoundFloat(double value, int decimals) {
  if (CompareFloat(value, 0) == 0) return 0.0;
  return RoundHalfAway(value, decimals);
}

Variant CalcTaxAmounts(const Variant& input) {
  // untaxed, tax, local untaxed, local tax
  double out[4] = {0, 0, 0, 0};
  auto result = [&] { return plat::VarArrayOf({out[0], out[1], out[2], out[3]}); };
  if (!input.IsArray() || plat::VarArrayDimCount(input) != 1) return result();
  const int low = plat::VarArrayLowBound(input, 1);
  if (plat::VarArrayHighBound(input, 1) - low + 1 < 8) return result();
  auto at = [&](int i) -> const Variant& { return input[low + i]; };

  try {
    const bool sameCurrency = at(0) == at(1);
    const double rate = at(2).ToDouble();
    const WideString taxType = at(3).ToString();
    const double amount = at(7).ToDouble();
    const int decimals = at(5).ToInt();
    const double divisor = (1 + rate) == 0 ? 1 : 1 + rate;
    double tax = 0;
    if (taxType == u"1")
      tax = RoundHalfAway(amount / divisor * rate, decimals);
    else if (taxType == u"2")
      tax = RoundHalfAway(rate * amount, decimals);
    const double untaxed = taxType == u"1" ? amount - tax : amount;

    if (sameCurrency) {
      out[0] = out[2] = untaxed;
      out[1] = out[3] = tax;
      return result();
    }
    const double exchangeRate = at(4).ToDouble();
    const int localDecimals = at(6).ToInt();
    const double localAmount = RoundHalfAway(amount * exchangeRate, localDecimals);
    double localTax = 0;
    if (taxType == u"1")
      localTax = RoundHalfAway(localAmount / divisor * rate, localDecimals);
    else if (taxType == u"2")
      localTax = RoundHalfAway(rate * localAmount, localDecimals);
    out[0] = untaxed;
    out[1] = tax;
    out[2] = taxType == u"1" ? localAmount - localTax : localAmount;
    out[3] = localTax;
  } catch (const plat::ConversionError&) {
    // An element that does not convert leaves the amounts at zero.
  }
  return result();
}

Variant GetLocaleSeparators() {
  const plat::LocaleSettings& l = plat::Locale();
  return plat::VarArrayOf({CharText(l.dateSeparator), CharText(l.timeSeparator), CharText(l.decimalSeparator),
                           CharText(l.thousandSeparator)});
}
