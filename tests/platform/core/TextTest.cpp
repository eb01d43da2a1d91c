/*
 * Fixes the behaviour of the text helpers: UTF-8 to UTF-16 conversion, case folding, comparison
 * and hashing, trimming and searching, and reading and writing numbers. Most tests loop over a
 * local table and print the row's text on failure. Several check functions against each other,
 * because they must agree: texts equal under SameText must compare as 0 and hash alike. Float
 * texts also depend on the locale, which the last test changes for its second half.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

using namespace plat;

// Sizes are in UTF-16 units, not bytes or characters: the four-byte emoji takes a surrogate pair
// and counts 2, while é takes two bytes and counts 1. In the last row one Chinese character and
// thirteen ASCII units make 14. Converting back must give the same bytes.
TEST(Text, Utf8RoundTripCountsUtf16Units) {
  struct Case {
    std::string utf8;
    std::size_t units;
  } cases[] = {{"", 0},
               {"abc", 3},
               {"中文", 2},
               {"訊息資料:", 5},
               {"\xF0\x9F\x98\x80", 2},
               {"é", 1},
               {"<Component ID=\"edField12\"><Top>22</Top></Component>", 51},
               {"<Component ID=\"edField12\"><Caption>中文</Caption></Component>", 59},
               {"中<Top>22</Top>", 14}};
  for (const auto& c : cases) {
    WideString w = W(c.utf8);
    EXPECT_EQ(w.size(), c.units) << c.utf8;
    EXPECT_EQ(U8(w), c.utf8);
  }
}

TEST(Text, MalformedUtf8BecomesReplacementCharacters) {
  // The literal is split because a hex escape takes every hex digit that follows, so the b would
  // otherwise become part of it. In the rows below each bad byte yields its own replacement
  // character, so a three-byte encoded surrogate gives three.
  EXPECT_EQ(W("a\xFF"
              "b"),
            u"a\uFFFDb");
  EXPECT_EQ(W("\xE4\xB8"), u"\uFFFD\uFFFD");            // cut short
  EXPECT_EQ(W("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(W("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  // A lone surrogate has no valid UTF-8 form and is written as the three bytes of U+FFFD.
  EXPECT_EQ(U8(WideString(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, CaseAndComparison) {
  EXPECT_EQ(UpperCase(u"abcÄé中"), u"ABCÄÉ中");
  // Every ASCII unit, and units outside ASCII that map into it or out of
  // their own block.
  WideString ascii, upper, lower;
  // Upper and lower case ASCII letters lie 32 apart, so the expected texts are built by arithmetic
  // and cover all 128 units, including those beside the letter ranges that must stay unchanged.
  for (char16_t c = 0; c < 0x80; ++c) {
    ascii += c;
    upper += c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    lower += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  }
  EXPECT_EQ(UpperCase(ascii), upper);
  EXPECT_EQ(LowerCase(ascii), lower);
  // Case mapping goes unit by unit and keeps the length: dotless i and long s map into ASCII, ÿ
  // and the micro sign leave their block, and ß stays as it is rather than becoming two letters.
  EXPECT_EQ(UpperCase(u"\u0131\u017F\u00FF\u00B5\u00DF"), u"IS\u0178\u039C\u00DF");
  EXPECT_EQ(LowerCase(u"\u212A\u0130\u00C0\u0178"), u"k\u0069\u00E0\u00FF");
  EXPECT_EQ(AsciiUpper(u"abcé"), u"ABCé");
  EXPECT_TRUE(SameText(u"ProfileType", u"PROFILETYPE"));
  EXPECT_FALSE(SameText(u"abc", u"abcd"));
  EXPECT_LT(CompareText(u"apple", u"Banana"), 0);
  EXPECT_LT(CompareStr(u"B", u"a"), 0);  // ordinal: capitals first
}

// Comparing ignoring case folds ASCII and the rest of Unicode alike, also
// where a unit outside ASCII folds to an ASCII letter, and orders by the
// folded (lower-case) units.
TEST(Text, CompareTextFoldsEveryUnit) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign;
  };
  // Digits are compared as units, not as numbers, so edField2 sorts after edField10 because 2 is
  // greater than 1.
  const Case cases[] = {
      {u"edField12", u"EDFIELD12", 0},
      {u"\u212A", u"k", 0},        // Kelvin sign
      {u"\u017Ftop", u"STOP", 0},  // long s
      {u"ΣΑΒ", u"σαβ", 0},
      {u"Äpfel", u"äPFEL", 0},
      {u"_", u"A", -1},  // '_' sorts before the folded 'a'
      {u"Z", u"_", 1},
      {u"edField2", u"edField10", 1},
      {u"é", u"F", 1},  // outside ASCII after every ASCII letter
      {u"中", u"中", 0},
      {u"\U0001F600", u"\U0001F601", -1},  // surrogates compare as units
  };
  for (const Case& c : cases) {
    const int r = CompareText(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so that the table fixes only its sign. The next check is
    // stricter: swapping the texts must give exactly the negated result.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << U8(c.a) << " / " << U8(c.b);
    EXPECT_EQ(-CompareText(c.b, c.a), r) << U8(c.a) << " / " << U8(c.b);
    EXPECT_EQ(SameText(c.a, c.b), c.sign == 0) << U8(c.a) << " / " << U8(c.b);
    if (c.sign == 0) {
      EXPECT_EQ(HashText(c.a), HashText(c.b)) << U8(c.a) << " / " << U8(c.b);
    }
  }
}

// Texts that differ only in letter case hash alike, whether a block of four
// units is plain ASCII in one text and holds a unit that folds to ASCII in
// the other, and whatever the length of the rest.
TEST(Text, HashTextAgreesWithSameText) {
  // In the first row seven units precede the Kelvin sign, so it closes the second block of four
  // and two units remain. The second row fills a whole block with units that fold to ASCII.
  const std::pair<const char16_t*, const char16_t*> same[] = {
      {u"edField\u212Aey", u"EDFIELDKEY"}, {u"\u212A\u212A\u212A\u212A", u"kKkK"},
      {u"TabOrder", u"taborder"},          {u"\u017Ftop", u"STOP"},
      {u"ÄpfelSaft", u"äPFELsAFT"},        {u"", u""},
  };
  for (const auto& [a, b] : same) {
    ASSERT_TRUE(SameText(a, b)) << U8(a);
    EXPECT_EQ(HashText(a), HashText(b)) << U8(a) << " / " << U8(b);
  }
  // Different texts may share a hash in general, so these two lines only show that the hash reacts
  // to the last digit and to different words.
  EXPECT_NE(HashText(u"edField12"), HashText(u"edField13"));
  EXPECT_NE(HashText(u"Top"), HashText(u"Left"));
}

// Positions count from 1, and Pos answers 0 for no match or an empty search text. Copy treats a
// start of 0 as 1, cuts a count that runs past the end and gives empty text for a negative one.
// Replacing does not look at what it has just inserted, otherwise turning a into aa would never
// finish.
TEST(Text, TrimPosAndCopy) {
  EXPECT_EQ(Trim(u"\t  x y \r\n"), u"x y");
  EXPECT_EQ(Trim(u"   "), u"");
  EXPECT_EQ(TrimLeft(u"  x "), u"x ");
  EXPECT_EQ(TrimRight(u"  x "), u"  x");
  EXPECT_EQ(Pos(u"b", u"abcb"), 2u);
  EXPECT_EQ(Pos(u"b", u"abcb", 3), 4u);
  EXPECT_EQ(Pos(u"", u"abc"), 0u);
  EXPECT_EQ(Pos(u"z", u"abc"), 0u);
  EXPECT_EQ(Copy(u"abcdef", 2, 3), u"bcd");
  EXPECT_EQ(Copy(u"abcdef", 5, 10), u"ef");
  EXPECT_EQ(Copy(u"abcdef", 0, 2), u"ab");
  EXPECT_EQ(Copy(u"abc", 4, 1), u"");
  EXPECT_EQ(Copy(u"abc", 2, -1), u"");
  EXPECT_EQ(StringReplaceAll(u"banana", u"a", u"aa"), u"baanaanaa");
  EXPECT_TRUE(EndsText(u".INI", u"StavorC.ini"));
}

// Surrounding blanks, a sign, leading zeros and the hex prefixes $ and 0x are accepted, while
// trailing characters and values outside 64 bits are refused. The long rows go from 18 to 20
// digits, around the length where overflow becomes possible. The value is compared only on
// success, so the table says nothing about what a failed read leaves behind.
TEST(Text, IntegerTexts) {
  struct Case {
    const char16_t* text;
    bool ok;
    std::int64_t value;
  } cases[] = {{u"0", true, 0},
               {u"-42", true, -42},
               {u" 17 ", true, 17},
               {u"+5", true, 5},
               {u"$FF", true, 255},
               {u"0x10", true, 16},
               {u"", false, 0},
               {u"12a", false, 0},
               {u"-", false, 0},
               {u"1.5", false, 0},
               {u"9223372036854775807", true, INT64_MAX},
               {u"-9223372036854775808", true, INT64_MIN},
               {u"9223372036854775808", false, 0},
               {u"007", true, 7},
               {u"999999999999999999", true, 999999999999999999},
               {u"1234567890123456789", true, 1234567890123456789},
               {u"99999999999999999999", false, 0}};
  for (const auto& c : cases) {
    std::int64_t v = 0;
    EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << U8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << U8(c.text);
    }
  }
  int i;
  // 3000000000 fits 64 bits but exceeds the int maximum of 2147483647, so the narrower reader must
  // refuse it.
  EXPECT_FALSE(TryStrToInt(u"3000000000", i));
  EXPECT_EQ(StrToIntDef(u"x", 211), 211);
  EXPECT_THROW(StrToInt(u"abc"), ConversionError);
  // INT64_MIN is included because its magnitude does not fit a signed 64-bit integer, so writing
  // it by simply negating the value would overflow.
  const struct {
    std::int64_t value;
    const char16_t* text;
  } texts[] = {{0, u"0"},
               {-5, u"-5"},
               {9, u"9"},
               {10, u"10"},
               {20240200002, u"20240200002"},
               {INT64_MAX, u"9223372036854775807"},
               {INT64_MIN, u"-9223372036854775808"}};
  for (const auto& t : texts) EXPECT_EQ(IntToStr(t.value), t.text);
}

// Float texts are written and read without printf and strtod; these edges
// hold the texts and values those gave: fifteen significant digits, the
// switch to an exponent, carries that reach a new digit, subnormals refused.
TEST(Text, FloatTextsKeepTheirEdges) {
  struct Written {
    double value;
    const char16_t* text;
  };
  // The notation is chosen after rounding to fifteen digits: 999999999999999.5 rounds up to
  // sixteen digits and becomes 1E15, while 99999999999999.95 rounds to a fifteen-digit number and
  // stays plain. At the small end 9.9999999999999991e-05 rounds to 0.0001 and also stays plain.
  // Negative zero is written without its sign.
  const Written written[] = {{-0.0, u"0"},
                             {1e-7, u"1E-7"},
                             {1e15, u"1E15"},
                             {1e16, u"1E16"},
                             {0.1 + 0.2, u"0.3"},
                             {123456789.125, u"123456789.125"},
                             {5e-324, u"4.94065645841247E-324"},
                             {2.2250738585072014e-308, u"2.2250738585072E-308"},
                             {1.7976931348623157e308, u"1.79769313486232E308"},
                             {999999999999999.0, u"999999999999999"},
                             {999999999999999.5, u"1E15"},
                             {99999999999999.95, u"100000000000000"},
                             {0.0001, u"0.0001"},
                             {9.9999999999999991e-05, u"0.0001"},
                             {123456789012345.6, u"123456789012346"},
                             {1234567890123456.0, u"1.23456789012346E15"},
                             {2.675, u"2.675"},
                             {-1234.5, u"-1234.5"},
                             {1e21, u"1E21"},
                             {1e-100, u"1E-100"},
                             {std::numeric_limits<double>::infinity(), u"INF"},
                             {-std::numeric_limits<double>::infinity(), u"-INF"},
                             {std::numeric_limits<double>::quiet_NaN(), u"NAN"}};
  for (const auto& w : written) EXPECT_EQ(FloatToStr(w.value), w.text) << w.value;

  struct Read {
    const char16_t* text;
    bool ok;
    double value;
  };
  // 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold, so it reads as the even
  // neighbour ending in 992. A nonzero text too small for a normal double is refused, but 0e-400
  // is accepted because its digits are zero.
  const Read read[] = {{u"0", true, 0},
                       {u"-0", true, -0.0},
                       {u"000.000", true, 0},
                       {u"0e-400", true, 0},
                       {u"1e-7", true, 1e-7},
                       {u"+1.5", true, 1.5},
                       {u"1E15", true, 1e15},
                       {u"1e+5", true, 1e5},
                       {u" 0.30000000000000004 ", true, 0.1 + 0.2},
                       {u".5", true, 0.5},
                       {u"5.", true, 5},
                       {u"-.5", true, -0.5},
                       {u"9007199254740993", true, 9007199254740992.0},
                       {u"1.7976931348623157e308", true, 1.7976931348623157e308},
                       {u"4.9e-324", false, 0},
                       {u"2.2250738585072011e-308", false, 0},
                       {u"1e-400", false, 0},
                       {u"1e309", false, 0},
                       {u"1.7976931348623159e308", false, 0},
                       {u"+", false, 0},
                       {u"-", false, 0},
                       {u"1e", false, 0},
                       {u".", false, 0},
                       {u"e5", false, 0},
                       {u"0x10", false, 0},
                       {u"nan", false, 0}};
  for (const auto& r : read) {
    // No accepted row expects 42, so a reader that reports success without storing a value is
    // noticed.
    double v = 42;
    EXPECT_EQ(TryStrToFloat(r.text, v), r.ok)
        << std::string(r.text, r.text + std::char_traits<char16_t>::length(r.text));
    if (!r.ok) continue;
    EXPECT_EQ(v, r.value);
    // Negative zero equals zero under ==, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(v), std::signbit(r.value));
  }
}

TEST(Text, FloatTextsFollowTheLocale) {
  EXPECT_EQ(FloatToStr(2.5), u"2.5");
  EXPECT_EQ(FloatToStr(100), u"100");
  EXPECT_EQ(FloatToStr(0.1 + 0.2), u"0.3");
  EXPECT_EQ(FloatToStr(1e20), u"1E20");
  EXPECT_EQ(FloatToStr(0.00001), u"1E-5");
  EXPECT_EQ(FloatToStr(-0.0001), u"-0.0001");
  EXPECT_EQ(StrToFloat(u" 1.25 "), 1.25);
  EXPECT_THROW(StrToFloat(u"1.2.3"), ConversionError);
  EXPECT_THROW(StrToFloat(u"inf"), ConversionError);
  EXPECT_THROW(StrToFloat(u"."), ConversionError);

  // From here on the decimal separator is a comma: writing uses it, while reading accepts both the
  // comma and the point.
  LocaleSettings comma;
  comma.decimalSeparator = u',';
  ScopedLocale scoped(comma);
  EXPECT_EQ(FloatToStr(2.5), u"2,5");
  EXPECT_EQ(StrToFloat(u"2,5"), 2.5);
  EXPECT_EQ(StrToFloat(u"2.5"), 2.5);
}
