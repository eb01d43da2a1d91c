/*
 * Turns day-count doubles into calendar and clock fields and back, writes them as text from a
 * token pattern, and holds the clock the process reads. Calendar work runs on a count of days from
 * 0000-03-01, and EpochDays shifts that count to day 0 of a DateTime. Decoding checks the range
 * before a double becomes an integer, and formatting decodes first, then walks the pattern once.
 * Now and Today ask whichever clock SetClock installed last, so a ScopedClock changes both until
 * it ends.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

namespace plat {

namespace {

constexpr double kMsPerDay = 86400000.0;
// Days from 0000-03-01 based civil calendar to 1899-12-30.

long DaysFromCivil(long y, unsigned m, unsigned d) {
  // The counted year starts in March, which puts a leap day at its very end; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months count from March as 0, and (153 * month + 2) / 5 gives the days before each one. For 30
  // December the month is 9, so 1379 / 5 = 275, plus 29 makes day 304.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe);  // days since 0000-03-01
}

// The inverse of DaysFromCivil, working in 400-year eras of 146097 days.
void CivilFromDays(long z, int& y, int& m, int& d) {
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the era's final day:
  // 146096 - 100 + 4 - 1 = 145999, which still gives year 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yy = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Needs m already set, since January and February go back to the following calendar year.
  y = static_cast<int>(yy + (m <= 2));
}

// The day count of 1899-12-30, 693899, worked out once on first use.
long EpochDays() {
  static const long days = DaysFromCivil(1899, 12, 30);
  return days;
}

// 0001-01-01 and 9999-12-31 as day numbers. Outside them, and for NaN or an
// infinity, a date has no calendar reading, and the integer conversions
// below would be undefined: such a value comes from outside (a stored double,
// a packet) as often as from a fault, so it fails as a conversion.
constexpr double kMinDay = -693593.0;
constexpr double kMaxDay = 2958465.0;

void CheckDateRange(DateTime dt) {
  // Written as a negated "inside" test because every comparison with NaN is false, so NaN throws
  // too. Truncating first lets any time on the last day pass.
  if (!(std::trunc(dt.value) >= kMinDay && std::trunc(dt.value) <= kMaxDay))
    throw ConversionError(u"Date value out of range");
}

// Milliseconds of the time part, rounded, never a whole day.
long TimeMs(DateTime dt) {
  CheckDateRange(dt);
  // The fraction counts forward from midnight even for negative values: -1.25 is 06:00 on
  // 1899-12-29.
  double frac = std::fabs(dt.value - std::trunc(dt.value));
  long ms = std::lround(frac * kMsPerDay);
  // A value such as 0.999999999 rounds to 86400000; it is held at 23:59:59.999 because the date
  // part is decoded separately and would not move on.
  return ms >= 86400000 ? 86399999 : ms;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool IsValidTime(int h, int n, int s, int ms) {
  return h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

bool TryEncodeDate(int y, int m, int d, DateTime& out) {
  if (!IsValidDate(y, m, d)) return false;
  // Whole days only, and out is left untouched on failure. 1900-01-01 gives 2.
  out.value = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - EpochDays());
  return true;
}

DateTime EncodeDate(int y, int m, int d) {
  DateTime dt;
  if (!TryEncodeDate(y, m, d, dt)) throw ConversionError(u"Invalid argument to date encode");
  return dt;
}

bool TryEncodeTime(int h, int n, int s, int ms, DateTime& out) {
  if (!IsValidTime(h, n, s, ms)) return false;
  // Always at least 0 and below 1; 06:00 gives 21600000 / 86400000 = 0.25.
  out.value = ((h * 3600000.0) + n * 60000.0 + s * 1000.0 + ms) / kMsPerDay;
  return true;
}

DateTime EncodeTime(int h, int n, int s, int ms) {
  DateTime dt;
  if (!TryEncodeTime(h, n, s, ms, dt)) throw ConversionError(u"Invalid argument to time encode");
  return dt;
}

void DecodeDate(DateTime dt, int& y, int& m, int& d) {
  CheckDateRange(dt);
  // Truncation, not floor, matches the way TimeMs reads the fraction, so -1.25 belongs to day -1.
  CivilFromDays(static_cast<long>(std::trunc(dt.value)) + EpochDays(), y, m, d);
}

void DecodeTime(DateTime dt, int& h, int& n, int& s, int& ms) {
  // All four fields are cut from one rounded count, so rounding carries through: 10:59:59.9996
  // reads as 11:00:00.000.
  long t = TimeMs(dt);
  h = static_cast<int>(t / 3600000);
  n = static_cast<int>(t / 60000 % 60);
  s = static_cast<int>(t / 1000 % 60);
  ms = static_cast<int>(t % 1000);
}

DateTime DateOf(DateTime dt) { return DateTime{std::trunc(dt.value)}; }
// Never negative, whatever the sign of the date; unlike decoding, it makes no range check.
DateTime TimeOf(DateTime dt) { return DateTime{std::fabs(dt.value - std::trunc(dt.value))}; }

int DayOfWeek(DateTime dt) {
  CheckDateRange(dt);
  // The remainder is negative before day 0, hence the added 7. Day -1 gives (-1 + 7 + 6) % 7 = 5,
  // so the answer is 6, Friday.
  long days = static_cast<long>(std::trunc(dt.value));
  // 1899-12-30 was a Saturday (7).
  long r = ((days % 7) + 7 + 6) % 7;
  return static_cast<int>(r + 1);
}

DateTime IncMonth(DateTime dt, int months) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  // Months counted from year 0, so year changes need no special case: January 1900 less one month
  // is 22799, which splits into 1899 and December.
  long total = static_cast<long>(y) * 12 + (m - 1) + months;
  int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
  int dim = DaysInMonth(ny, nm);
  // 31 January plus one month becomes 28 or 29 February. A year outside 1..9999 makes EncodeDate
  // throw.
  if (d > dim) d = dim;
  DateTime out = EncodeDate(ny, nm, d);
  out.value += dt.value >= 0 ? TimeOf(dt).value : -TimeOf(dt).value;
  return out;
}

namespace {
const char16_t* kShortMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                  u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* kLongMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                 u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* kShortDays[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
const char16_t* kLongDays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

void AppendNum(WideString& out, int v, int digits) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
  if (v < 0) out.push_back(u'-');
  for (char c : s) out.push_back(static_cast<char16_t>(c));
}
}  // namespace

WideString FormatDateTime(WideView f, DateTime dt) {
  int y, mo, d, h, n, s, ms;
  DecodeDate(dt, y, mo, d);
  DecodeTime(dt, h, n, s, ms);
  const LocaleSettings& loc = Locale();
  WideString out;
  bool afterHour = false;
  std::size_t i = 0;
  // Counts the same letter in either case from i on, without moving i.
  auto run = [&](char16_t c) {
    std::size_t k = i;
    while (k < f.size() && (f[k] == c || f[k] == c + 32 || f[k] == c - 32)) ++k;
    return k - i;
  };
  while (i < f.size()) {
    char16_t c = f[i];
    char16_t lc = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c == u'\'' || c == u'"') {
      std::size_t k = f.find(c, i + 1);
      // An unclosed quote takes the rest of the pattern; i then passes the end and the loop stops.
      if (k == WideView::npos) k = f.size();
      out.append(f.substr(i + 1, k - i - 1));
      i = k + 1;
      continue;
    }
    std::size_t len = 0;
    switch (lc) {
      case u'y':
        len = run(u'y');
        if (len <= 2)
          AppendNum(out, y % 100, 2);
        else
          AppendNum(out, y, 4);
        afterHour = false;
        break;
      case u'm':
        len = run(u'm');
        // Quoted text, separators and other literals leave afterHour alone, so "hh:mm" gives
        // minutes. Three or more letters name the month even after an hour.
        if (afterHour && len <= 2) {
          AppendNum(out, n, len == 2 ? 2 : 1);
        } else if (len == 1 || len == 2) {
          AppendNum(out, mo, static_cast<int>(len));
        } else if (len == 3) {
          out += kShortMonths[mo - 1];
        } else {
          out += kLongMonths[mo - 1];
        }
        afterHour = false;
        break;
      case u'd':
        len = run(u'd');
        if (len <= 2)
          AppendNum(out, d, static_cast<int>(len));
        else if (len == 3)
          out += kShortDays[DayOfWeek(dt) - 1];
        else
          out += kLongDays[DayOfWeek(dt) - 1];
        afterHour = false;
        break;
      case u'h':
        len = run(u'h');
        AppendNum(out, h, len >= 2 ? 2 : 1);
        afterHour = true;
        break;
      case u'n':
        len = run(u'n');
        AppendNum(out, n, len >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case u's':
        len = run(u's');
        AppendNum(out, s, len >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case u'z':
        len = run(u'z');
        // One or two letters give the number unpadded: 5 ms is "5", but "005" under zzz.
        AppendNum(out, ms, len >= 3 ? 3 : 1);
        afterHour = false;
        break;
      case u'/':
        out.push_back(loc.dateSeparator);
        len = 1;
        break;
      case u':':
        out.push_back(loc.timeSeparator);
        len = 1;
        break;
      default:
        out.push_back(c);
        len = 1;
        break;
    }
    i += len;
  }
  return out;
}

WideString DateToStr(DateTime dt) { return FormatDateTime(Locale().shortDateFormat, dt); }
WideString TimeToStr(DateTime dt) { return FormatDateTime(Locale().longTimeFormat, dt); }
WideString DateTimeToStr(DateTime dt) {
  WideString s = DateToStr(dt);
  // Compares rounded milliseconds, so a floating-point trace under half a millisecond adds no time
  // text.
  if (TimeMs(dt) != 0) s += u" " + TimeToStr(dt);
  return s;
}

namespace {

class SystemClock : public Clock {
 public:
  DateTime Now() const override {
    // One reading supplies both the seconds and the milliseconds; two readings could fall on
    // either side of a second.
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    long ms =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // A tm may hold second 60 for a leap second, which EncodeTime would refuse by throwing.
    int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    d.value += EncodeTime(tm.tm_hour, tm.tm_min, sec, static_cast<int>(ms)).value;
    return d;
  }
};

// Returns a reference so that SetClock can replace the pointer in place. The system clock is
// created on first use.
std::shared_ptr<const Clock>& Installed() {
  static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace

DateTime Now() { return Installed()->Now(); }
DateTime Today() { return DateOf(Now()); }
void SetClock(std::shared_ptr<const Clock> clock) {
  // The slot never becomes null, so Now calls through it without a check.
  Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
std::shared_ptr<const Clock> CurrentClock() { return Installed(); }

// The old clock is saved before the fixed one goes in. Nested scopes must end in reverse order, or
// an outer clock is put back too early.
ScopedClock::ScopedClock(DateTime now) : previous_(CurrentClock()) { SetClock(std::make_shared<FixedClock>(now)); }
ScopedClock::~ScopedClock() { SetClock(previous_); }

}  // namespace plat
