/*
 * Checks how a Variant holds, converts, compares and indexes its values. The scalar tests cover
 * conversion to text, numbers, booleans and dates, with ConversionError where a value has no
 * meaning in the target kind. The array tests cover bounds, resizing and copying, with BoundsError
 * for a bad index. Date texts depend on the locale, so that test installs new settings for each
 * row.
 */
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

using namespace plat;

// Both kinds give empty text, but only an unassigned value converts to a number, as 0; Null raises
// an error instead.
TEST(Variant, UnassignedAndNullAreKeptApart) {
  Variant e, n = Variant::Null();
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_FALSE(e.IsNull());
  EXPECT_TRUE(n.IsNull());
  EXPECT_TRUE(n.IsEmptyOrNull());
  EXPECT_FALSE(e == n);
  EXPECT_TRUE(n == Variant::Null());
  EXPECT_EQ(VarToStr(e), u"");
  EXPECT_EQ(VarToStr(n), u"");
  EXPECT_EQ(e.ToInt(), 0);
  EXPECT_THROW(n.ToInt(), ConversionError);
  EXPECT_THROW(n.ToBool(), ConversionError);
}

// Currency counts ten-thousandths, so 12345 reads 1.2345. A date at midnight is written without a
// time, while an added 0.5, half a day, brings 12:00:00.
TEST(Variant, ConversionsToText) {
  struct Case {
    Variant v;
    const char16_t* text;
  } cases[] = {{true, u"True"},
               {false, u"False"},
               {short(-3), u"-3"},
               {42, u"42"},
               {(long long)1 << 40, u"1099511627776"},
               {(unsigned char)255, u"255"},
               {2.5, u"2.5"},
               {Currency{12345}, u"1.2345"},
               {EncodeDate(2024, 2, 29), u"2024/02/29"},
               {DateTime{EncodeDate(2024, 2, 29).value + 0.5}, u"2024/02/29 12:00:00"},
               {u"中文", u"中文"},
               {"utf8 é", u"utf8 é"}};
  for (const auto& c : cases) EXPECT_EQ(c.v.ToString(), c.text) << c.v;
  EXPECT_THROW(VarArrayOf({1}).ToString(), ConversionError);
}

// True converts to -1, not 1. Halves go to the even neighbour, also for Currency, where 25000 is
// 2.5 and gives 2. Text is read as a number and then rounded, so 7.6 gives 8. As a boolean, text
// may be true or false in either case, or a number.
TEST(Variant, ConversionsToNumbersAndBooleans) {
  EXPECT_EQ(Variant(true).ToInt(), -1);
  EXPECT_EQ(Variant(2.5).ToInt(), 2);  // half to even
  EXPECT_EQ(Variant(3.5).ToInt(), 4);
  EXPECT_EQ(Variant(Currency{25000}).ToInt(), 2);
  EXPECT_EQ(Variant(Currency{35000}).ToInt(), 4);
  EXPECT_EQ(Variant(u" 211 ").ToInt(), 211);
  EXPECT_EQ(Variant(u"7.6").ToInt(), 8);
  EXPECT_THROW(Variant(u"abc").ToInt(), ConversionError);
  EXPECT_THROW(Variant(1e12).ToInt(), ConversionError);
  EXPECT_EQ(Variant(1e12).ToInt64(), 1000000000000LL);
  EXPECT_DOUBLE_EQ(Variant(u"0.05").ToDouble(), 0.05);
  EXPECT_TRUE(Variant(u"TRUE").ToBool());
  EXPECT_FALSE(Variant(u"false").ToBool());
  EXPECT_TRUE(Variant(u"2").ToBool());
  EXPECT_THROW(Variant(u"yes").ToBool(), ConversionError);
  // The value times 10000 is 12345.6, which rounds to 12346.
  EXPECT_EQ(Variant(1.23456).ToCurrency().scaled, 12346);
  EXPECT_EQ(Variant(u"2024/03/01").ToDateTime(), EncodeDate(2024, 3, 1));
  EXPECT_EQ(Variant(u"2024-03-01").ToDateTime(), EncodeDate(2024, 3, 1));
  EXPECT_THROW(Variant(u"2024/02/30").ToDateTime(), ConversionError);
  EXPECT_EQ(Variant().ToDispatch(), nullptr);
  EXPECT_THROW(Variant(1).ToDispatch(), ConversionError);
}

// A text using the locale's separator or a slash follows the field order of the pattern, so 1/2/3
// under mm/dd/yyyy is January 2 of year 3. With dashes that are not the locale's separator it is
// read year first: 05-03-24 under a dot locale is March 24 of year 5. A leading four-digit year is
// taken as the year in either case. Short years are not moved into a century, so 24 means year 24.
TEST(Variant, TextsReadAsDatesInTheLocalesOrderAndReadBackFromTheirOwnText) {
  struct Case {
    const char16_t* pattern;
    char16_t separator;
    const char16_t* text;
    DateTime date;
  } cases[] = {
      {u"dd/mm/yyyy", u'-', u"05-03-2024", EncodeDate(2024, 3, 5)},
      {u"dd/mm/yyyy", u'-', u"05-03-24", EncodeDate(24, 3, 5)},
      {u"dd/mm/yyyy", u'-', u"2024-03-05", EncodeDate(2024, 3, 5)},
      {u"mm/dd/yyyy", u'-', u"1/2/3", EncodeDate(3, 1, 2)},
      {u"mm/dd/yyyy", u'/', u"03/05/2024", EncodeDate(2024, 3, 5)},
      {u"dd/mm/yyyy", u'/', u"2024-03-05", EncodeDate(2024, 3, 5)},
      {u"dd/mm/yyyy", u'.', u"05-03-24", EncodeDate(5, 3, 24)},
      {u"yyyy/mm/dd", u'/', u"2024/03/05 08:30", DateTime{EncodeDate(2024, 3, 5).value + EncodeTime(8, 30, 0).value}},
      // Before 1899-12-30 the day counts down and the time of day still up.
      {u"yyyy/mm/dd", u'-', u"0012-01-31 13:45", DateTime{EncodeDate(12, 1, 31).value - EncodeTime(13, 45, 0).value}},
  };
  for (const Case& c : cases) {
    LocaleSettings settings;
    settings.shortDateFormat = c.pattern;
    settings.dateSeparator = c.separator;
    ScopedLocale locale(settings);
    SCOPED_TRACE(U8(c.text));
    EXPECT_EQ(Variant(c.text).ToDateTime(), c.date);
    // The date's own text must read back to the same value under the same settings, including the
    // time and early years.
    EXPECT_EQ(Variant(DateTimeToStr(c.date)).ToDateTime(), c.date) << U8(DateTimeToStr(c.date));
  }
}

// Numbers, and numeric text against a number, compare by value across kinds, while Identical also
// requires the same kind. An unassigned value equals both empty text and 0. Text comparison
// respects case, so B sorts before a, and Null sorts below 0.
TEST(Variant, EqualityAcrossKinds) {
  EXPECT_TRUE(Variant(1) == Variant(1.0));
  EXPECT_TRUE(Variant(u"10") == Variant(10));
  EXPECT_FALSE(Variant(u"abc") == Variant(0));
  EXPECT_TRUE(Variant() == Variant(u""));
  EXPECT_TRUE(Variant() == Variant(0));
  EXPECT_FALSE(Variant() == Variant(u"x"));
  EXPECT_FALSE(Variant(u"a") == Variant(u"A"));
  EXPECT_TRUE(VarArrayOf({1, u"x"}) == VarArrayOf({1, u"x"}));
  EXPECT_FALSE(VarArrayOf({1, u"x"}) == VarArrayOf({1, u"y"}));
  EXPECT_FALSE(Variant(1).Identical(Variant(1.0)));
  EXPECT_LT(VarCompare(Variant::Null(), Variant(0)), 0);
  EXPECT_LT(VarCompare(Variant(u"B"), Variant(u"a")), 0);
  EXPECT_GT(VarCompare(Variant(10), Variant(9.5)), 0);
}

TEST(Variant, TwoDimensionalArraysKeepTheirBounds) {
  Variant a = VarArrayCreate({{0, 1}, {0, 2}});
  EXPECT_EQ(VarArrayDimCount(a), 2);
  EXPECT_EQ(VarArrayHighBound(a, 1), 1);
  EXPECT_EQ(VarArrayHighBound(a, 2), 2);
  for (int k = 0; k <= 2; ++k) {
    a.At(0, k) = u"10.0.0." + IntToStr(k);
    a.At(1, k) = 211;
  }
  EXPECT_EQ(a.At(0, 2).ToString(), u"10.0.0.2");
  // Growing the last dimension keeps every element.
  VarArrayRedim(a, 3);
  EXPECT_EQ(VarArrayHighBound(a, 2), 3);
  EXPECT_EQ(a.At(0, 1).ToString(), u"10.0.0.1");
  EXPECT_EQ(a.At(1, 2).ToInt(), 211);
  EXPECT_TRUE(a.At(0, 3).IsEmpty());
  // Shrinking leaves the last dimension with the single index 0; the element there survives, and
  // index 1 is now out of bounds.
  VarArrayRedim(a, 0);
  EXPECT_EQ(a.At(0, 0).ToString(), u"10.0.0.0");
  EXPECT_THROW(a.At(0, 1), BoundsError);
}

TEST(Variant, ArrayBoundsErrors) {
  Variant a = VarArrayCreate({{1, 3}});
  EXPECT_EQ(VarArrayLowBound(a, 1), 1);
  EXPECT_NO_THROW(a[3] = 5);
  EXPECT_THROW(a[0], BoundsError);
  EXPECT_THROW(a[4], BoundsError);
  EXPECT_THROW(a.At(1, 1), BoundsError);  // wrong dimension count
  EXPECT_THROW(VarArrayHighBound(a, 2), BoundsError);
  EXPECT_THROW(Variant(5)[0], ConversionError);
  EXPECT_EQ(VarArrayDimCount(Variant(5)), 0);
  // A high bound one below the low bound makes a valid array without elements; anything lower is
  // refused.
  Variant empty = VarArrayCreate({{0, -1}});
  EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
  EXPECT_THROW(VarArrayCreate({{0, -2}}), BoundsError);
}

TEST(Variant, ArraysCopyByValueAndNest) {
  Variant inner = VarArrayOf({1, 2});
  Variant outer = VarArrayOf({u"head", inner});
  Variant copy = outer;
  // Writes through two levels of the copy. Neither the outer array nor the inner one it was built
  // from may see the 99.
  copy[1][0] = 99;
  EXPECT_EQ(outer[1][0].ToInt(), 1);
  EXPECT_EQ(copy[1][0].ToInt(), 99);
  EXPECT_EQ(inner[0].ToInt(), 1);
  EXPECT_TRUE(outer[1].IsArray());
}
