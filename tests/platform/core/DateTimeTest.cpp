/*
 * Checks dates kept as a double that counts days from 30 December 1899, with the time of day as
 * the fraction. The tests encode calendar fields into that number, then decode, shift and format
 * it, including days before the epoch, both ends of the calendar and doubles that are no date at
 * all. Locale and clock are replaced through scoped objects, which have to stay alive while the
 * checks run.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/Variant.h"

using namespace plat;

TEST(DateTime, SerialNumbersMatchTheSystemEpoch) {
  struct Case {
    int y, m, d;
    double serial;
  } cases[] = {{1899, 12, 30, 0},    {1900, 1, 1, 2},    {1899, 12, 29, -1},     {2000, 1, 1, 36526},
               {2024, 2, 29, 45351}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d).value, c.serial) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(DateTime{c.serial}, y, m, d);
    // Packs the three fields into one number, so one comparison checks them all: 2024-02-29
    // becomes 20240229.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
}

TEST(DateTime, InvalidDatesAreRefused) {
  DateTime dt;
  EXPECT_FALSE(TryEncodeDate(2024, 2, 30, dt));
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, dt));
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, dt));
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, dt));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, dt));
  EXPECT_FALSE(TryEncodeDate(2024, 13, 1, dt));
  EXPECT_THROW(EncodeDate(2024, 2, 30), ConversionError);
  EXPECT_THROW(EncodeTime(24, 0, 0), ConversionError);
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  // A month out of range gives 0 days instead of an exception.
  EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

TEST(DateTime, TimesAndNegativeDates) {
  DateTime t = EncodeTime(13, 5, 9, 250);
  int h, n, s, ms;
  DecodeTime(t, h, n, s, ms);
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 130509250);
  // Before the epoch the fraction is still the time of day.
  DateTime before{-1.25};
  int y, m, d;
  DecodeDate(before, y, m, d);
  DecodeTime(before, h, n, s, ms);
  // -1.25 is day -1 plus a quarter of a day, so 29 December at 06:00. Rounding down to -2 would
  // give the wrong day.
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
  // Days count from Sunday as 1.
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 16)), 4);  // a Wednesday
  // February has no 31st, so the day is cut back to the last one of the target month.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), -1), EncodeDate(2023, 12, 15));
}

// Values with no calendar reading come from stored doubles and packets; each
// road that reads the calendar refuses them instead of converting a NaN or a
// huge double to an integer.
TEST(DateTime, ValuesOutsideTheCalendarRaiseConversionErrors) {
  // The last two values are the first whole days past either end: the day after 9999-12-31 and the
  // day before 0001-01-01.
  const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300, 2958466.0, -693594.0};
  for (double v : bad) {
    SCOPED_TRACE(v);
    DateTime dt{v};
    int y, m, d, h, n, s, ms;
    EXPECT_THROW(DecodeDate(dt, y, m, d), ConversionError);
    EXPECT_THROW(DecodeTime(dt, h, n, s, ms), ConversionError);
    EXPECT_THROW(DayOfWeek(dt), ConversionError);
    EXPECT_THROW(IncMonth(dt, 1), ConversionError);
    EXPECT_THROW(DateTimeToStr(dt), ConversionError);
    EXPECT_THROW(FormatDateTime(u"yyyy", dt), ConversionError);
    EXPECT_THROW(Variant(dt).ToString(), ConversionError);
    EXPECT_THROW((void)(Variant(dt) == Variant(u"x")), ConversionError);
  }
  // The first and last days of the calendar still read.
  int y, m, d;
  DecodeDate(DateTime{-693593.0}, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 10101);
  // The last day is valid up to its end, so a limit of value <= 2958465 would be too strict.
  DecodeDate(DateTime{2958465.999}, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
}

// mm means months unless it follows an hour, where it means minutes; nn is minutes. Letter case
// does not matter, and quoted text is copied as it stands.
TEST(DateTime, FormatPatterns) {
  DateTime dt{EncodeDate(2024, 3, 5).value + EncodeTime(7, 8, 9, 45).value};
  struct Case {
    const char16_t* format;
    const char16_t* text;
  } cases[] = {{u"yyyy/mm/dd hh:nn:ss:zzz", u"2024/03/05 07:08:09:045"},
               {u"yyyymmdd", u"20240305"},
               {u"yyyymm", u"202403"},
               {u"yy-m-d", u"24-3-5"},
               {u"hh:mm", u"07:08"},  // minutes after an hour
               {u"mmm dddd", u"Mar Tuesday"},
               {u"'at' h", u"at 7"},
               {u"YYYYMMDDhhnnsszzz", u"20240305070809045"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, dt), c.text) << U8(c.format);

  LocaleSettings dots;
  dots.dateSeparator = u'.';
  dots.timeSeparator = u'-';
  ScopedLocale scoped(dots);
  // The slash and colon in a pattern stand for the locale's separators and are not copied
  // literally.
  EXPECT_EQ(FormatDateTime(u"yyyy/mm/dd hh:nn", dt), u"2024.03.05 07-08");
  EXPECT_EQ(DateToStr(dt), u"2024.03.05");
}

TEST(DateTime, InjectedClock) {
  DateTime fixed{EncodeDate(2024, 6, 30).value + 0.75};
  {
    ScopedClock clock(fixed);
    EXPECT_EQ(Now(), fixed);
    // Today drops the fraction, here 0.75 or 18:00.
    EXPECT_EQ(Today(), EncodeDate(2024, 6, 30));
  }
  EXPECT_NE(Now(), fixed);
}
