/*
 * Pins the results of the runtime's date, time-length, rounding and tax functions, largely through
 * tables of inputs and expected values walked in a loop. The date functions convert between three
 * forms: DateTime values, eight-digit year-month-day text, and display text laid out by a numeric
 * order and a separator. Tests that depend on the locale's separators run on a fixture that fixes
 * them or set up a locale of their own. Rounding is checked twice, against literal results and
 * against a second algorithm that must agree bit for bit. Failure values are pinned too, and they
 * differ by function: a zero date, "", "0" or an array of zeros.
 */
#include "runtime/DateUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

using plat::DateTime;
using plat::EncodeDate;
using plat::U8;
using plat::Variant;
using plat::WideString;

namespace {

// Pins the separators the date functions read from the locale.
class DateUtilsTest : public ::testing::Test {
 protected:
  // Static so that the member initializer below and the tests that nest a second locale can both
  // call it. Only the two separators are set; the other settings keep their defaults.
  static plat::LocaleSettings Settings(char16_t date, char16_t time) {
    plat::LocaleSettings s;
    s.dateSeparator = date;
    s.timeSeparator = time;
    return s;
  }
  // gtest builds a new fixture object for each TEST_F, so this locale is set up before the test
  // body starts and destroyed after it ends.
  plat::ScopedLocale locale_{Settings(u'/', u':')};
};

// Orders 1 to 3 write a four-digit year, placed first or last. Orders 4 to 6 write the year less
// 1911, so 2024 becomes 113 and 1990 becomes 79. Order 5 pads that to three digits (079), while
// order 6 keeps the last two, so 2011, which is year 100, comes out as 00. Unknown orders and the
// zero date give "".
TEST_F(DateUtilsTest, DateToOrderStrWritesEveryOrder) {
  struct Case {
    int order;
    DateTime date;
    const char16_t* expected;
  } cases[] = {
      {1, EncodeDate(2024, 1, 5), u"2024/01/05"},
      {2, EncodeDate(2024, 1, 5), u"01/05/2024"},
      {3, EncodeDate(2024, 1, 5), u"05/01/2024"},
      {4, EncodeDate(2024, 1, 5), u"113/01/05"},
      {5, EncodeDate(2024, 1, 5), u"113/01/05"},
      {6, EncodeDate(2024, 1, 5), u"13/01/05"},
      {5, EncodeDate(1990, 1, 5), u"079/01/05"},
      {4, EncodeDate(1990, 1, 5), u"79/01/05"},
      {6, EncodeDate(2011, 12, 31), u"00/12/31"},
      {1, EncodeDate(987, 3, 4), u"0987/03/04"},
      {7, EncodeDate(2024, 1, 5), u""},
      {0, EncodeDate(2024, 1, 5), u""},
      {1, DateTime{0}, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(DateToOrderStr(c.order, u"/", 0, c.date, u""), c.expected);
  }
}

// A separator of "*" stands for the locale's date separator, here a dash. The time part takes its
// separator from the locale too, whatever separates the date, and drops the seconds, so 09:07:33
// is shown as 09.07.
TEST_F(DateUtilsTest, DateToOrderStrSeparators) {
  const DateTime d = EncodeDate(2024, 1, 5);
  plat::ScopedLocale dashes(Settings(u'-', u'.'));
  EXPECT_EQ(DateToOrderStr(1, u"*", 0, d, u""), u"2024-01-05");
  EXPECT_EQ(DateToOrderStr(1, u"./", 0, d, u""), u"2024.01.05");  // first character only
  EXPECT_EQ(DateToOrderStr(1, u"", 0, d, u""), u"20240105");
  EXPECT_EQ(DateToOrderStr(1, u"/", 1, d, u"2024/01/05 09:07:33"), u"2024/01/05 09.07");  // locale time separator
  // A third argument of 2 gives "" although the date and the time text are both good; 0 asks for
  // the date alone and 1 for date and time.
  EXPECT_EQ(DateToOrderStr(1, u"/", 2, d, u"2024/01/05 09:07:33"), u"");
  // A time-only value or a value beyond the calendar is no date to show.
  EXPECT_EQ(DateToOrderStr(1, u"/", 0, DateTime{1e12}, u""), u"");
}

TEST_F(DateUtilsTest, DateToOrderStrWithTime) {
  const DateTime d = EncodeDate(2024, 1, 5);
  const WideString time = u"2024/01/05 21:07:33";
  struct Case {
    int order;
    const char16_t* expected;
  } cases[] = {
      {1, u"2024/01/05 21:07"},
      {2, u"01/05/2024 21:07"},
      {3, u"05/01/2024 21:07"},
      {4, u"113/01/05 21:07"},
      {5, u"113/01/05 21:07"},
      {6, u"13/01/05 21:07"},
      {8, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DateToOrderStr(c.order, u"/", 1, d, time), c.expected) << c.order;
  // Unlike a bad order, a bad time text raises an error. The second case shows that a bare "21:07"
  // is not accepted: the time has to follow a date, as in the good text above.
  EXPECT_THROW(DateToOrderStr(1, u"/", 1, d, u"2024/01/05 ab:07:33"), plat::ConversionError);
  EXPECT_THROW(DateToOrderStr(1, u"/", 1, d, u"21:07"), plat::ConversionError);
  // With a zero date the result is "" and no error is raised, even though the time text could not
  // be converted.
  EXPECT_EQ(DateToOrderStr(1, u"/", 1, DateTime{0}, u"garbage"), u"");
}

// Here a day past the end of the month is carried over, but a month past 12 is refused: 113/02/30
// is February 30 of 2024, a leap year, and lands on March 1, while month 13 gives the zero date.
// Order 6 can be written by DateToOrderStr but not read back. Blanks around the parts are ignored,
// and the zero date stands for failure.
TEST_F(DateUtilsTest, OrderStrToDateReadsEveryOrder) {
  struct Case {
    const char16_t* text;
    int order;
    const char16_t* separator;
    DateTime expected;
  } cases[] = {
      {u"113/02/30", 4, u"/", EncodeDate(2024, 3, 1)},  // runs on into March
      {u"2024/02/31", 1, u"/", EncodeDate(2024, 3, 2)},
      {u"2024/13/01", 1, u"/", DateTime{0}},
      {u"01/05/2024", 2, u"/", EncodeDate(2024, 1, 5)},
      {u"05/01/2024", 3, u"/", EncodeDate(2024, 1, 5)},
      {u"113/1/5", 5, u"/", EncodeDate(2024, 1, 5)},
      {u" 2024 / 1 / 5 ", 1, u"/", EncodeDate(2024, 1, 5)},
      {u"2024x01X05", 1, u"x", EncodeDate(2024, 1, 5)},  // the separator ignores case
      {u"2024/01/05", 6, u"/", DateTime{0}},
      {u"2024/01/05", 0, u"/", DateTime{0}},
      {u"2024/ab/05", 1, u"/", DateTime{0}},
      {u"0/1/5", 1, u"/", DateTime{0}},
      {u"2024/01", 1, u"/", DateTime{0}},
      {u"   ", 1, u"/", DateTime{0}},
      {u"", 1, u"/", DateTime{0}},
      {u"2024/01/05", 1, u"", DateTime{0}},
      {u"10000/01/01", 1, u"/", DateTime{0}},
      {u"9999/12/2000000000", 1, u"/", DateTime{0}},  // would run past the calendar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " order " + std::to_string(c.order));
    EXPECT_EQ(OrderStrToDate(c.text, c.order, c.separator), c.expected);
  }
  // Replaces the fixture's slash, so the "*" can match the dashes only if it is looked up in the
  // locale.
  plat::ScopedLocale dashes(Settings(u'-', u':'));
  EXPECT_EQ(OrderStrToDate(u"2024-01-05", 1, u"*"), EncodeDate(2024, 1, 5));
}

// Failure is the text "0" here, not "". The parts are padded and reordered without a check against
// the calendar, so February 30 passes through, whereas OrderStrToDate would move it into March.
// Order 9 is read year first like order 1, and an empty separator takes text that is already eight
// digits.
TEST_F(DateUtilsTest, OrderStrToYMD) {
  struct Case {
    const char16_t* text;
    int order;
    const char16_t* separator;
    const char16_t* expected;
  } cases[] = {
      {u"113/1/5", 4, u"/", u"20240105"},
      {u"20240105", 1, u"", u"20240105"},
      {u"0/1/5", 1, u"/", u"0"},
      {u"1/5/2024", 2, u"/", u"20240105"},
      {u"5/1/2024", 3, u"/", u"20240105"},
      {u"79/1/5", 5, u"/", u"19900105"},
      {u"2024/1/5", 9, u"/", u"20240105"},
      {u"2024/02/30", 1, u"/", u"20240230"},  // not validated
      {u"2024/ab/05", 1, u"/", u"0"},
      {u"2024/01", 1, u"/", u"0"},
      {u"", 1, u"/", u"0"},
      {u"  ", 1, u"", u"0"},
      {u"2024AB05", 1, u"", u"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " order " + std::to_string(c.order));
    EXPECT_EQ(OrderStrToYMD(c.text, c.order, c.separator), c.expected);
  }
  plat::ScopedLocale dots(Settings(u'.', u':'));
  EXPECT_EQ(OrderStrToYMD(u"2024.1.5", 1, u"*"), u"20240105");
}

// Three outcomes need telling apart: a readable date gives eight digits, a blank mask or an
// unknown order gives "", and text that cannot be read comes back trimmed. A caller therefore
// cannot take a result that is not empty for a date; " 2024/0/05" returns as "2024/0/05".
TEST_F(DateUtilsTest, DisplayDateToYMD) {
  struct Case {
    const char16_t* text;
    int order;
    const char16_t* expected;
  } cases[] = {
      {u" 2024/1/5 ", 1, u"20240105"},   {u"1/5/2024", 2, u"20240105"},   {u"5/1/2024", 3, u"20240105"},
      {u"113/1/5", 4, u"20240105"},      {u"113/01/05", 5, u"20240105"},  {u"2024/1/5", 7, u""},
      {u"2024/ab/05", 1, u"2024/ab/05"},  // not a date: the text comes back
      {u" 2024/0/05", 1, u"2024/0/05"},  {u"2024/02/30", 1, u"20240230"}, {u"    /  /  ", 1, u""},  // the blank mask
      {u"  /  /    ", 2, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " order " + std::to_string(c.order));
    EXPECT_EQ(DisplayDateToYMD(c.text, c.order, u"/", false, u""), c.expected);
  }
}

TEST_F(DateUtilsTest, DisplayDateToYMDDefaults) {
  // The clock stands at 18:00 on February 28 of a leap year. A default of "-1" then gives the
  // following day, 20240229, so the time of day must not push the result further.
  plat::ScopedClock clock(DateTime{EncodeDate(2024, 2, 28).value + 0.75});
  for (int order = 1; order <= 5; ++order)
    EXPECT_EQ(DisplayDateToYMD(u"", order, u"/", true, u"-1"), u"20240229") << order;
  EXPECT_EQ(DisplayDateToYMD(u"", 6, u"/", true, u"-1"), u"");
  // Text of blanks alone counts as empty and takes the default, which is returned as given when it
  // is a date. The fourth argument switches defaults on; when it is false the result is "".
  EXPECT_EQ(DisplayDateToYMD(u"  ", 1, u"/", true, u"20240101"), u"20240101");
  EXPECT_EQ(DisplayDateToYMD(u"", 1, u"/", false, u"-1"), u"");
  EXPECT_EQ(DisplayDateToYMD(u"    /  /  ", 1, u"/", true, u"-1"), u"");  // the mask takes no default
}

// The mask leaves blanks where the digits go, so its widths follow the order: four for a full
// year, two for order 4, three for order 5 and none for order 6. A "*" stays a literal character
// here and is not looked up in the locale, which is why this test needs no fixture.
TEST(DateUtils, EmptyDateMaskFollowsTheOrder) {
  struct Case {
    int order;
    const char16_t* separator;
    const char16_t* expected;
  } cases[] = {
      {1, u"/", u"    /  /  "}, {2, u"/", u"  /  /    "}, {3, u"-", u"  -  -    "}, {4, u"/", u"  /  /  "},
      {5, u"/", u"   /  /  "},  {6, u"/", u"/  /  "},     {0, u"*", u"*  *  "},
  };
  for (const auto& c : cases) EXPECT_EQ(EmptyDateMask(c.order, c.separator), c.expected) << c.order;
}

// YMDToDate is strict where OrderStrToDate is lenient: 20240230 gives the zero date and does not
// move into March. The text must be exactly eight digits, without separators.
TEST(DateUtils, YMDToDateAndIsValidYMD) {
  EXPECT_EQ(YMDToDate(u"20240105"), EncodeDate(2024, 1, 5));
  EXPECT_EQ(YMDToDate(u"20240229"), EncodeDate(2024, 2, 29));
  for (const char16_t* bad : {u"2024/02/30", u"20240230", u"20230229", u"2024010", u"2024ab05", u"00000105",
                              u"20240005", u"20240100", u"", u"202401051"})
    EXPECT_EQ(YMDToDate(bad), DateTime{0}) << U8(bad);

  // Empty text counts as valid although YMDToDate turns it into the zero date, so a true answer
  // does not promise a usable date.
  EXPECT_TRUE(IsValidYMD(u""));
  EXPECT_TRUE(IsValidYMD(u"20240229"));
  EXPECT_FALSE(IsValidYMD(u"20230229"));
  EXPECT_FALSE(IsValidYMD(u"20241301"));
  EXPECT_FALSE(IsValidYMD(u"2024/02/30"));
  EXPECT_FALSE(IsValidYMD(u"abcdefgh"));
  EXPECT_FALSE(IsValidYMD(u"202401"));
}

// Month and year steps hold the day to the length of the target month: 20240331 less 13 months is
// February 2023, so the 31 becomes 28. The kind letter ignores case. Unusable input gives "", but
// a step outside years 1 to 9999 returns the date unchanged. A DateTime loses its time of day, so
// noon on January 31 plus one day is plain 20240201.
TEST(DateUtils, IncYMDByDaysMonthsAndYears) {
  struct Case {
    Variant date;
    const char16_t* kind;
    int n;
    const char16_t* expected;
  } cases[] = {
      {u"20240229", u"Y", 1, u"20250228"},
      {u"20240229", u"y", 4, u"20280229"},
      {u"20240131", u"M", 1, u"20240229"},
      {u"20230131", u"M", 1, u"20230228"},
      {u"20240115", u"M", -1, u"20231215"},
      {u"20240131", u"m", -1, u"20231231"},
      {u"20240331", u"M", -13, u"20230228"},
      {u"20240115", u"M", 12, u"20250115"},
      {u"20240115", u"M", 0, u"20240115"},
      {u"20241231", u"D", 1, u"20250101"},
      {u"20240301", u"d", -1, u"20240229"},
      {Variant(EncodeDate(2024, 1, 31)), u"M", 1, u"20240229"},
      {Variant(DateTime{EncodeDate(2024, 1, 31).value + 0.5}), u"D", 1, u"20240201"},
      {u"20240115", u"X", 1, u""},
      {u"20240115", u"", 1, u""},
      {u"20240115", u"DD", 1, u""},
      {Variant(20240115), u"D", 1, u""},  // neither a text nor a date
      {Variant(), u"D", 1, u""},
      {u"", u"D", 1, u""},
      {u"2024/02/30", u"D", 1, u""},
      {Variant(DateTime{0}), u"D", 1, u""},
      // Steps that leave the calendar keep the date.
      {u"99991215", u"M", 1, u"99991215"},
      {u"00010115", u"M", -1, u"00010115"},
      {u"20240115", u"M", -24289, u"20240115"},
      {u"99991231", u"D", 1, u"99991231"},
      {u"20240115", u"Y", 8000, u"20240115"},
      {u"20240115", u"Y", -2024, u"20240115"},
  };
  for (const auto& c : cases) {
    // Dates passed as something other than text are traced as "?".
    SCOPED_TRACE(U8(VarToStr(c.date.IsString() ? c.date : Variant(u"?"))) + " " + U8(c.kind) + " " +
                 std::to_string(c.n));
    EXPECT_EQ(IncYMD(c.date, c.kind, c.n), c.expected);
  }
}

// The years cover the century rule: 1900 is not a leap year but 2000 is. A month outside 1 to 12
// gives 0 days, not an error.
TEST(DateUtils, DaysOfMonthAndFormatYMDText) {
  struct Case {
    int year, month, days;
  } cases[] = {{2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28}, {2000, 2, 29}, {2024, 4, 30},
               {2024, 1, 31}, {2024, 12, 31}, {2024, 13, 0}, {2024, 0, 0},  {2024, -1, 0}};
  for (const auto& c : cases) EXPECT_EQ(DaysOfMonth(c.year, c.month), c.days) << c.year << "/" << c.month;

  // The separator is inserted whole, so it may be empty or several characters long. Text that is
  // not eight characters gives "".
  EXPECT_EQ(FormatYMDText(u"20240105", u"/"), u"2024/01/05");
  EXPECT_EQ(FormatYMDText(u"20240105", u""), u"20240105");
  EXPECT_EQ(FormatYMDText(u"20240105", u" - "), u"2024 - 01 - 05");
  EXPECT_EQ(FormatYMDText(u"2024015", u"/"), u"");
  EXPECT_EQ(FormatYMDText(u"", u"/"), u"");
}

// [seconds, text] of AddTimeLen.
struct TimeLen {
  std::int64_t seconds;
  WideString text;
};
// Fails on an Empty variant, so callers check IsArray first.
TimeLen ReadTimeLen(const Variant& v) { return {v[0].ToInt64(), v[1].ToString()}; }

// Kinds 0 and 1 read hours, minutes and seconds; kind 2 reads minutes and seconds. For example
// 0001:30:00 is 5400 seconds and 0000:45:10 is 2710, which add up to 8110, or 0002:15:10. The
// hours are padded to four digits but grow when needed, and a negative result carries a leading
// minus.
TEST(DateUtils, AddTimeLenAddsAndSubtracts) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign, kind;
    std::int64_t seconds;
    const char16_t* text;
  } cases[] = {
      {u"0001:30:00", u"0000:45:10", 1, 0, 8110, u"0002:15:10"},
      {u"0001:30:00", u"0000:45:10", -1, 0, 2690, u"0000:44:50"},
      {u"0000:45:10", u"0001:30:00", -1, 0, -2690, u"-0000:44:50"},
      {u"0001:30:00", u"0001:30:00", -1, 1, 0, u"0000:00:00"},
      {u"9999:59:59", u"0000:00:01", 1, 1, 36000000, u"10000:00:00"},
      {u"000090:00", u"000001:30", 1, 2, 5490, u"000091:30"},
      {u"000001:30", u"000090:00", -1, 2, -5310, u"-000088:30"},
      {u"0001:30:00  ", u"0000:45:10", 1, 0, 8110, u"0002:15:10"},  // trailing blanks pass
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.a) + " " + U8(c.b) + " " + std::to_string(c.sign));
    const Variant r = AddTimeLen(c.a, c.b, c.sign, c.kind);
    ASSERT_TRUE(r.IsArray());
    EXPECT_EQ(ReadTimeLen(r).seconds, c.seconds);
    EXPECT_EQ(ReadTimeLen(r).text, c.text);
  }
}

// The sign must be 1 or -1, and both texts must have the shape of the kind. Anything else still
// gives a [seconds, text] pair holding zero, so the result alone does not tell failure from a true
// zero. The overflow row has about 1e17 hours, which times 3600 exceeds the 64-bit range.
TEST(DateUtils, AddTimeLenGivesTheZeroResultForUnusableInput) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign, kind;
  } cases[] = {
      {u" 0001:30:00", u"0000:45:10", 1, 0},  // a leading blank fails
      {u"0001:30", u"0000:45:10", 1, 0},      // too short
      {u"00001:3000", u"0000:45:10", 1, 0},   // two parts for kind 0
      {u"0001:30:00", u"000045:10", 1, 0},
      {u"0001-30-00", u"0000:45:10", 1, 0},
      {u"0001::0000", u"0000:45:10", 1, 0},  // an empty part
      {u"0001:30:00", u"0000:45:10", 0, 0},
      {u"0001:30:00", u"0000:45:10", 2, 1},
      {u"0001:30:00", u"0000:45:10", 1, 2},               // three parts for kind 2
      {u"99999999999999999:00:00", u"0000:00:00", 1, 0},  // seconds would overflow
      {u"", u"", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.a) + " " + U8(c.b) + " " + std::to_string(c.sign) + " " + std::to_string(c.kind));
    const Variant r = AddTimeLen(c.a, c.b, c.sign, c.kind);
    ASSERT_TRUE(r.IsArray());
    EXPECT_EQ(ReadTimeLen(r).seconds, 0);
    EXPECT_EQ(ReadTimeLen(r).text, c.kind == 2 ? u"000000:00" : u"0000:00:00");
  }
  // An unknown kind has no zero text to fall back on and gives an Empty variant, which must not be
  // indexed.
  EXPECT_TRUE(AddTimeLen(u"0001:30:00", u"0000:45:10", 1, 3).IsEmpty());
  EXPECT_TRUE(AddTimeLen(u"0001:30:00", u"0000:45:10", 1, -1).IsEmpty());
}

// The leading field is padded to four digits for hours and six for minutes, then widens: 60000000
// seconds are 1000000 minutes. INT64_MIN is the hard case, since its magnitude does not fit in a
// signed 64-bit integer and plain negation would overflow.
TEST(DateUtils, SecondsToTimeLen) {
  struct Case {
    int kind;
    std::int64_t seconds;
    const char16_t* expected;
  } cases[] = {
      {0, 0, u"0000:00:00"},
      {1, 8110, u"0002:15:10"},
      {0, -2690, u"-0000:44:50"},
      {0, 360000, u"0100:00:00"},
      {0, 36000000, u"10000:00:00"},
      {2, 0, u"000000:00"},
      {2, 5490, u"000091:30"},
      {2, -61, u"-000001:01"},
      {2, 60000000, u"1000000:00"},
      {3, 5, u""},
      {-1, 5, u""},
      {0, INT64_MIN, u"-2562047788015215:30:08"},
  };
  for (const auto& c : cases) EXPECT_EQ(SecondsToTimeLen(c.kind, c.seconds), c.expected) << c.kind << " " << c.seconds;
}

// Values less than 1e-8 apart compare as equal; otherwise the result is -1 or 1. NudgeFloat moves
// a value 1e-9 away from zero, and zero itself moves upwards.
TEST(DateUtils, CompareFloatAndNudgeFloat) {
  EXPECT_EQ(CompareFloat(1, 1.000000009), 0);
  EXPECT_EQ(CompareFloat(1, 1.00001), -1);
  EXPECT_EQ(CompareFloat(1.00001, 1), 1);
  EXPECT_EQ(CompareFloat(0, 1e-8), -1);  // exactly 1e-8 apart is not equal
  EXPECT_EQ(CompareFloat(-5, -5), 0);
  EXPECT_DOUBLE_EQ(NudgeFloat(0), 1e-9);
  EXPECT_DOUBLE_EQ(NudgeFloat(2), 2.000000001);
  EXPECT_DOUBLE_EQ(NudgeFloat(-1), -1.000000001);
}

// The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
// 2.67; these rows expect the decimal reading, 2.68. Values that CompareFloat takes for zero
// become 0 even when more decimals are asked for.
TEST(DateUtils, RoundFloatRoundsHalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68},
      {-2.675, 2, -2.68},
      {0.000000001, 2, 0},
      {0.000000001, 12, 0},  // below the comparison threshold
      {1.005, 2, 1.01},
      {1.115, 2, 1.12},
      {0.5, 0, 1},
      {-0.5, 0, -1},
      {2.5, 0, 3},
      {1.4999, 0, 1},
      {5.25, 0, 5},
      {9.995, 2, 10},
      {1.23456, 3, 1.235},
      {100, 2, 100},
      {0.1 + 0.2, 2, 0.3},
      {1234567.125, 2, 1234567.13},
      // At these sizes a fixed nudge is smaller than the spacing of doubles.
      {12345678901.125, 2, 12345678901.13},
      {1234567890123.45, 1, 1234567890123.5},
      {1000000000000.5, 0, 1000000000001},
      {-1000000000000.5, 0, -1000000000001},
      {0.0000123, 6, 0.000012},
      {0.049, 1, 0},
      {0.05, 1, 0.1},
      {0.04, 0, 0},
      {2.5, -1, 3},  // negative decimals round to whole units
      {1e20, 2, 1e20},
      {2.675, 20, 2.675},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
    EXPECT_EQ(RoundFloat(c.value, c.decimals), c.expected);
  }
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit has to be tested by itself.
  EXPECT_FALSE(std::signbit(RoundFloat(-0.004, 2)));  // no negative zero
}

// Rounding as it was first written, through std::string at every step: the
// rounding that does without those strings must give the very same double.
double RoundThroughStrings(double value, int decimals) {
  if (CompareFloat(value, 0) == 0) return 0.0;
  // An infinity prints as a word, with no digits for the steps below to cut.
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  char buf[40];
  // Fifteen significant digits are enough to bring back the decimal that was meant: 2.675 prints
  // as 2.67500000000000e+00. Taking the absolute value keeps a minus sign out of buf[0].
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // Counts the leading digits that survive. For 2.675 to 2 decimals that is 0 + 2 + 1 = 3, leaving
  // "267" with a 5 next; for 0.05 to 1 decimal it is 0, so the first digit alone decides.
  const long keep = static_cast<long>(exponent) + decimals + 1;
  // No digit would be dropped, so the value goes back untouched instead of being rebuilt from 15
  // digits.
  if (keep >= static_cast<long>(digits.size())) return value;
  // The value is below a tenth of the last kept unit and cannot round up to it.
  if (keep < 0) return 0.0;
  std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
  if (digits[static_cast<std::size_t>(keep)] >= '5') {
    // Carries through trailing nines. 9.995 to 2 decimals keeps "999", which turns to "000" and
    // gets a 1 in front, giving 1000e-2, or 10. With nothing kept, as for 0.05 to 1 decimal, the 1
    // stands alone.
    long i = static_cast<long>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
      ++kept[static_cast<std::size_t>(i)];
    else
      kept.insert(kept.begin(), '1');
  }
  // Also catches an empty string, when nothing was kept and nothing rounded up. Returning here
  // keeps a negative value from becoming -0.0.
  if (kept.find_first_not_of('0') == std::string::npos) return 0.0;
  // The digits are read as a whole number with an exponent, such as 268e-2, so one conversion
  // yields the double and no separate division can add an error.
  const double magnitude = std::strtod((kept + "e-" + std::to_string(decimals)).c_str(), nullptr);
  return value < 0 ? -magnitude : magnitude;
}

TEST(DateUtils, RoundFloatGivesTheSameDoubleAsRoundingThroughStrings) {
  std::vector<double> values = {2,
                                -3,
                                1,
                                7,
                                999999999999999,
                                -999999999999999,
                                1e15,
                                1e15 + 2,
                                -1e15,
                                9.5,
                                99.5,
                                999.95,
                                0.95,
                                0.5,
                                9999999.995,
                                0.0000095,
                                5e-7,
                                4.9999999e-7,
                                123456.5,
                                1e-300,
                                1e300,
                                -2.675,
                                0.001,
                                0.999999,
                                4503599627370497.0,
                                1.0000001,
                                12.3456,
                                987.6545,
                                1234.00005,
                                0.3,
                                1e14 + 0.5,
                                -1e14 - 0.25};
  // The fixed seed repeats the same values from run to run, so a failure can be reproduced.
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<long long> cents(-99999999999LL, 99999999999LL);
  std::uniform_int_distribution<int> scale(0, 12);
  for (int i = 0; i < 2000; ++i) values.push_back(static_cast<double>(cents(random)) / std::pow(10.0, scale(random)));
  for (const double v : values)
    for (const int decimals : {-1, 0, 1, 2, 3, 4, 6, 8, 10, 14, 20}) {
      SCOPED_TRACE(std::to_string(v) + " to " + std::to_string(decimals));
      const double got = RoundFloat(v, decimals);
      const double want = RoundThroughStrings(v, decimals);
      // Compares the bytes, which also catches a difference in the last bit or in the sign of
      // zero.
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " against " << want;
    }
}

std::vector<double> Amounts(const Variant& v) {
  std::vector<double> out;
  for (int i = 0; i <= 3; ++i) out.push_back(v[i].ToDouble());
  return out;
}

TEST(DateUtils, CalcTaxAmountsSplitsTaxInBothCurrencies) {
  struct Case {
    const char* name;
    Variant input;
    std::vector<double> expected;
  } cases[] = {
      {"included, same currency", plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"1", 1, 0, 0, 105}), {100, 5, 100, 5}},
      {"excluded, same currency", plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"2", 1, 0, 0, 105}), {105, 5, 105, 5}},
      {"no tax, same currency", plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"3", 1, 0, 0, 105}), {105, 0, 105, 0}},
      {"included, foreign", plat::VarArrayOf({u"USD", u"NTD", 0.05, u"1", 30.5, 2, 0, 105}), {100, 5, 3050, 153}},
      {"excluded, foreign", plat::VarArrayOf({u"USD", u"NTD", 0.05, u"2", 30.5, 2, 0, 105}), {105, 5.25, 3203, 160}},
      {"no tax, foreign", plat::VarArrayOf({u"USD", u"NTD", 0.05, u"", 30.5, 2, 0, 105}), {105, 0, 3203, 0}},
      {"type as a number", plat::VarArrayOf({u"NTD", u"NTD", 0.05, 2, 1, 0, 0, 105}), {105, 5, 105, 5}},
      {"half cent", plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"2", 1, 2, 2, 20.1}), {20.1, 1.01, 20.1, 1.01}},
      // 0.05 x 2000000000.1 is stored just below ...000.005; a fixed 1e-9 nudge
      // is smaller than the spacing of doubles there and would give .00.
      {"large half cent",
       plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"2", 1, 2, 2, 2000000000.1}),
       {2000000000.1, 100000000.01, 2000000000.1, 100000000.01}},
      {"rate -1 divides by 1", plat::VarArrayOf({u"NTD", u"NTD", -1, u"1", 1, 0, 0, 100}), {200, -100, 200, -100}},
      {"text numbers", plat::VarArrayOf({u"NTD", u"NTD", u"0.05", u"1", u"1", u"0", u"0", u"105"}), {100, 5, 100, 5}},
      {"longer array", plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"1", 1, 0, 0, 105, u"extra"}), {100, 5, 100, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Amounts(CalcTaxAmounts(c.input)), c.expected);
  }
}

TEST(DateUtils, CalcTaxAmountsGivesZerosForUnusableInput) {
  Variant lowBoundOne = plat::VarArrayCreate({{1, 8}});
  const Variant values[] = {u"NTD", u"NTD", 0.05, u"1", 1, 0, 0, 105};
  // Bounds of 1 to 8 must work like 0 to 7, so the entries are found relative to the array's low
  // bound.
  for (int i = 0; i < 8; ++i) lowBoundOne[i + 1] = values[i];
  EXPECT_EQ(Amounts(CalcTaxAmounts(lowBoundOne)), (std::vector<double>{100, 5, 100, 5}));

  const std::vector<double> zeros{0, 0, 0, 0};
  // One bad entry zeroes all four amounts, with no partial result. Eight entries are the minimum,
  // though extra ones were accepted above, and a two-dimensional array is refused even when its
  // first dimension has eight.
  const Variant unusable[] = {
      Variant(),
      Variant(105),
      plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"1", 1, 0, 0}),
      plat::VarArrayOf({u"NTD", u"NTD", 0.05, u"1", 1, 0, 0, Variant::Null()}),
      plat::VarArrayOf({u"NTD", u"NTD", u"five", u"1", 1, 0, 0, 105}),
      plat::VarArrayOf({u"USD", u"NTD", 0.05, u"1", u"x", 0, 0, 105}),
      plat::VarArrayOf({u"USD", u"NTD", 0.05, u"1", 30, 0, Variant::Null(), 105}),
      plat::VarArrayCreate({{0, 7}, {0, 1}}),
  };
  for (const auto& v : unusable) {
    const Variant r = CalcTaxAmounts(v);
    ASSERT_TRUE(r.IsArray());
    EXPECT_EQ(Amounts(r), zeros);
  }
}

// The order is date, time, decimal, thousands, from index 0. A separator that is not given becomes
// "", not a text holding a null character.
TEST(DateUtils, GetLocaleSeparatorsReadsTheLocale) {
  plat::LocaleSettings s;
  s.dateSeparator = u'.';
  s.timeSeparator = u':';
  s.decimalSeparator = u',';
  s.thousandSeparator = 0;  // not given
  plat::ScopedLocale locale(s);
  const Variant v = GetLocaleSeparators();
  EXPECT_EQ(plat::VarArrayLowBound(v, 1), 0);
  EXPECT_EQ(plat::VarArrayHighBound(v, 1), 3);
  EXPECT_EQ(v[0].ToString(), u".");
  EXPECT_EQ(v[1].ToString(), u":");
  EXPECT_EQ(v[2].ToString(), u",");
  EXPECT_EQ(v[3].ToString(), u"");
}

}  // namespace
