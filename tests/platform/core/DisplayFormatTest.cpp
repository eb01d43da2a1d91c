/*
 * Checks FormatFloat with tables of format, value and expected text. The tests go through the
 * format language part by part: grouping, optional and required digits, rounding, sections,
 * percent, quoted text, exponents and locale separators. Nearly all rows run through one helper;
 * the empty format is compared with FloatToStr instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Locale.h"

namespace plat {
namespace {

struct FloatCase {
  const char16_t* format;
  double value;
  const char16_t* expected;
};

void ExpectFloatCases(const std::vector<FloatCase>& cases) {
  for (const FloatCase& c : cases) {
    // Names the failing row. to_string prints six decimals, so a value such as 0.00000000005 shows
    // as 0.000000 here.
    SCOPED_TRACE(U8(c.format) + " of " + std::to_string(c.value));
    EXPECT_EQ(FormatFloat(c.format, c.value), c.expected);
  }
}

// A # shows a digit only where there is one, while 0 forces it. Rounding comes before grouping, so
// 999.999 becomes 1000 and gains its separator. Ten decimals hide the binary tail of 0.1 + 0.2.
TEST(FormatFloatTest, GroupedAndOptionalDecimals) {
  ExpectFloatCases({
      {u"#,##0.##", 1234.567, u"1,234.57"},
      {u"#,##0.##", 1234, u"1,234"},
      {u"#,##0.##", 1234.5, u"1,234.5"},
      {u"#,##0.##", 0, u"0"},
      {u"#,##0.##", 0.5, u"0.5"},
      {u"#,##0.##", -1234.5, u"-1,234.5"},
      {u"#,##0.##", 1234567.891, u"1,234,567.89"},
      {u"#,##0.##", 999.999, u"1,000"},
      {u"##0.##", 1234.567, u"1234.57"},
      {u"##0.##", -0.5, u"-0.5"},
      {u"#,##0.", 1234.5, u"1,235"},
      {u"#,##0.", 1234.4, u"1,234"},
      {u"#,##0", 1234567, u"1,234,567"},
      {u"#,##0", -1234567, u"-1,234,567"},
      {u"#,##0", 999.5, u"1,000"},
      {u"#,##0", 1e15, u"1,000,000,000,000,000"},
      {u"#,##0.##########", 1234.5, u"1,234.5"},
      {u"#,##0.##########", 0.1 + 0.2, u"0.3"},
      {u"##0.##########", 1.2345678901, u"1.2345678901"},
      {u"##0.##########", 1.23456789015, u"1.2345678902"},
      {u"##0.##########", 0.00000000005, u"0.0000000001"},
      {u"#,##0.00", 1234.5, u"1,234.50"},
      {u"0,000", 5, u"0,005"},
  });
}

// Halves are judged on the decimal reading: 2.675 is stored slightly below that value, yet must
// give 2.68. A negative number that rounds to zero loses its sign. Digits beyond the placeholders
// go in at the first one, so 12345 in 0-0 gives 1234-5.
TEST(FormatFloatTest, RequiredDigitsAndHalfAwayFromZeroRounding) {
  ExpectFloatCases({
      {u"0.00", 2.675, u"2.68"},  {u"0.00", -2.675, u"-2.68"},   {u"0.00", 1.005, u"1.01"},
      {u"0.00", 0.125, u"0.13"},  {u"0.00", 5, u"5.00"},         {u"0.00", 9.999, u"10.00"},
      {u"0.00", -0.001, u"0.00"}, {u"0.00", -0.004999, u"0.00"}, {u"0", 0.5, u"1"},
      {u"0", 2.5, u"3"},          {u"0", -2.5, u"-3"},           {u"0", -0.4, u"0"},
      {u"00000", 42, u"00042"},   {u"0000", 123456, u"123456"},  {u"0.0#", 1.5, u"1.5"},
      {u"0.0#", 1, u"1.0"},       {u"0.0#", 1.256, u"1.26"},     {u"#", 0, u""},
      {u"#.##", 0.5, u".5"},      {u".00", 12.5, u"12.50"},      {u"00-00", 1234, u"12-34"},
      {u"0-0", 12345, u"1234-5"},
  });
}

TEST(FormatFloatTest, SectionsForNegativeAndZeroValues) {
  ExpectFloatCases({
      {u"#,##0.00;(#,##0.00);zero", 1234.5, u"1,234.50"},
      {u"#,##0.00;(#,##0.00);zero", -1234.5, u"(1,234.50)"},
      {u"#,##0.00;(#,##0.00);zero", 0, u"zero"},
      {u"#,##0.00;(#,##0.00);zero", -0.001, u"zero"},
      {u"#,##0.00;(#,##0.00);zero", 0.004, u"zero"},
      {u"#,##0.00;(#,##0.00);zero", 0.005, u"0.01"},
      {u"#,##0.00;(#,##0.00)", -0.001, u"0.00"},
      {u"#,##0.00;(#,##0.00)", 0, u"0.00"},
      {u"0;-0;'nil'", 0, u"nil"},
      {u"0.00;", -5, u"-5.00"},
      {u"0.00;;", 0, u"0.00"},
      {u"0.00;;-", 0, u"-"},
      {u"0;0.0;0.00", -1.25, u"1.3"},
      {u"0.00;0", -0.4, u"0.00"},
  });
}

// An unquoted % multiplies by 100, a quoted one is plain text, and an unclosed quote runs to the
// end. E+ shows the exponent's sign even when positive, E- only when negative. With 0.##E+000 the
// mantissa of 9.999 rounds up to 10, so the exponent must rise by one.
TEST(FormatFloatTest, PercentQuotedLiteralsAndScientific) {
  ExpectFloatCases({
      {u"0.0%", 0.05, u"5.0%"},
      {u"0%", 0.125, u"13%"},
      {u"0.00%", 0.12345, u"12.35%"},
      {u"#,##0.00%", 12.3456, u"1,234.56%"},
      {u"'$'#,##0.00", 1234.5, u"$1,234.50"},
      {u"\"NT\"0", 5, u"NT5"},
      {u"'a;b'0", 5, u"a;b5"},
      {u"'0x'0", 5, u"0x5"},
      {u"0 'pcs'", -3, u"-3 pcs"},
      {u"'%'0", 5, u"%5"},
      {u"0 kg", 12, u"12 kg"},
      {u"\"it's\" 0", 5, u"it's 5"},
      {u"0 'open", 5, u"5 open"},
      {u"0.00E+00", 1234.5, u"1.23E+03"},
      {u"0.00E+00", 0.000123, u"1.23E-04"},
      {u"0.00E+00", 0, u"0.00E+00"},
      {u"0.00E+00", -1234.5, u"-1.23E+03"},
      {u"0.0E-0", 12345, u"1.2E4"},
      {u"0.0e-0", 0.00012, u"1.2e-4"},
      {u"0.##E+000", 9.999, u"1E+001"},
      {u"0.00E+00 'x'", 1234.5, u"1.23E+03 x"},
  });
}

TEST(FormatFloatTest, EmptyFormatOrEmptySectionGivesFloatToStr) {
  EXPECT_EQ(FormatFloat(u"", 2.5), FloatToStr(2.5));
  EXPECT_EQ(FormatFloat(u"", -1234.5), FloatToStr(-1234.5));
  EXPECT_EQ(FormatFloat(u";(0)", 5), FloatToStr(5));
  // Only the first section is empty, so a negative value still uses the second.
  EXPECT_EQ(FormatFloat(u";(0)", -5), u"(5)");
}

TEST(FormatFloatTest, UsesTheLocaleSeparators) {
  LocaleSettings settings;
  settings.decimalSeparator = u',';
  settings.thousandSeparator = u'.';
  // Comma and point keep their roles inside the format string; only the characters written out
  // follow the locale.
  ScopedLocale locale(settings);
  ExpectFloatCases({
      {u"#,##0.00", 1234.5, u"1.234,50"},
      {u"#,##0.##", 1234567.891, u"1.234.567,89"},
      {u"0.0%", 0.05, u"5,0%"},
  });
}

}  // namespace
}  // namespace plat
