/*
 * Pins down the text Format builds from a pattern and a list of Variant arguments, and the errors
 * it raises. Most tests hand a table of pattern, arguments and wanted text to one helper, which
 * formats each row and compares. The refusal test walks a table of the same type itself and
 * expects FormatError from every row. Rows are independent of each other, but number texts depend
 * on the locale in force, so the separator test installs its own settings before running its
 * table.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/Locale.h"

namespace plat {
namespace {

// One row of a table. The refusal table leaves expected null, which is harmless because its loop
// never reads that field.
struct FormatCase {
  const char16_t* format;
  std::vector<Variant> args;
  const char16_t* expected;
};

// Formats every row and goes on after a mismatch, since EXPECT_EQ records a failure without
// leaving the loop. The trace adds the row's pattern to the failure message, as the line number
// inside this helper is the same for all rows.
void ExpectCases(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(U8(c.format));
    EXPECT_EQ(Format(c.format, c.args), c.expected);
  }
}

// Precision is a minimum digit count that leaves out the sign, so -5 under %.3d gives -005. Width
// pads the finished text: 7 under %6.3d first becomes 007, then gets three blanks. A star takes
// its number from the argument before the value, and a negative starred width aligns left, as -4
// does with 7. For %u and %x the argument's own size decides the result: -1 as an int gives
// 4294967295, as a long long 18446744073709551615.
TEST(FormatTest, IntegersWithWidthPrecisionAndZeroPadding) {
  ExpectCases({
      {u"%d", {5}, u"5"},
      {u"%d", {-5}, u"-5"},
      {u"%.2d", {5}, u"05"},
      {u"%.2d", {-5}, u"-05"},
      {u"%.3d", {-5}, u"-005"},
      {u"%.2d", {123}, u"123"},
      {u"%.*d", {4, 7}, u"0007"},
      {u"%.*d", {6, static_cast<long long>(-42)}, u"-000042"},
      {u"%5d", {42}, u"   42"},
      {u"%-5d|", {42}, u"42   |"},
      {u"%6.3d", {7}, u"   007"},
      {u"%*d", {5, 42}, u"   42"},
      {u"%-*d|", {4, 7}, u"7   |"},
      {u"%*d|", {-4, 7}, u"7   |"},
      {u"%d", {static_cast<short>(-3)}, u"-3"},
      {u"%d", {static_cast<unsigned char>(200)}, u"200"},
      {u"%d", {LLONG_MAX}, u"9223372036854775807"},
      {u"%d", {LLONG_MIN}, u"-9223372036854775808"},
      {u"%D", {7}, u"7"},
      {u"%u", {-1}, u"4294967295"},
      {u"%u", {static_cast<long long>(-1)}, u"18446744073709551615"},
      {u"%x", {255}, u"FF"},
      {u"%X", {255}, u"FF"},
      {u"%.4x", {255}, u"00FF"},
      {u"%x", {-1}, u"FFFFFFFF"},
      {u"%x", {static_cast<long long>(-1)}, u"FFFFFFFFFFFFFFFF"},
      {u"%p", {0x1234}, u"0000000000001234"},
  });
}

// Separators may arrive as arguments of their own, so one pattern consumes numbers and texts in
// turn: %.4d%s%.2d%s%.2d takes five arguments for 2024/01/05. A precision pads but never cuts
// digits, which is why the year 79 under %.3d becomes 079 while 2024 under %d stays whole.
TEST(FormatTest, TheSystemsDateAndCodePatterns) {
  ExpectCases({
      {u"%.4d%s%.2d%s%.2d", {2024, u"/", 1, u"/", 5}, u"2024/01/05"},
      {u"%.3d%s%.2d%s%.2d", {79, u"-", 1, u"-", 5}, u"079-01-05"},
      {u"%d%.2d%.2d", {2024, 3, 9}, u"20240309"},
      {u"%.2d:%.2d", {7, 5}, u"07:05"},
      {u"%.4d:%.2d:%.2d", {12, 3, 4}, u"0012:03:04"},
      {u"EWin32Error Error %.2d: Code: %d, Message: %s",
       {1, 5, u"Access denied"},
       u"EWin32Error Error 01: Code: 5, Message: Access denied"},
      {u"Exception is %s\r\nMessage %.2d: ", {u"EConvertError", 1}, u"Exception is EConvertError\r\nMessage 01: "},
  });
}

// For text, precision is a maximum length: abcdef under %.3s gives abc, while %.10s leaves abc
// unpadded. Width counts UTF-16 units, so two Chinese characters under %5s get three blanks.
// Inserted text is not scanned again, so an argument holding %s comes out as it went in.
TEST(FormatTest, TextWithWidthAndTruncatingPrecision) {
  ExpectCases({
      {u"%s", {u"abc"}, u"abc"},
      {u"%s", {"narrow"}, u"narrow"},
      {u"%s", {u""}, u""},
      {u"%-10s|", {u"ab"}, u"ab        |"},
      {u"%10s|", {u"ab"}, u"        ab|"},
      {u"%.3s", {u"abcdef"}, u"abc"},
      {u"%.10s", {u"abc"}, u"abc"},
      {u"%5s", {u"中文"}, u"   中文"},
      {u"[%s]", {u"a%sb"}, u"[a%sb]"},
      {u"%%", {}, u"%"},
      {u"100%%", {}, u"100%"},
      {u"no specs", {}, u"no specs"},
      {u"%S|%s", {u"A", u"B"}, u"A|B"},
  });
}

// An index picks an argument and also moves the point from which later specifiers continue. In
// %2:d %0:d %d the arguments 1, 2, 3 give 3, then 1, and the plain %d follows index 0 and takes 2.
// Alignment and width come after the colon.
TEST(FormatTest, IndexSpecifierPicksTheArgumentAndLaterOnesFollowOn) {
  ExpectCases({
      {u"%1:s %0:s", {u"a", u"b"}, u"b a"},
      {u"%0:s-%0:s", {u"x"}, u"x-x"},
      {u"%1:s %s", {u"a", u"b", u"c"}, u"b c"},
      {u"%2:d %0:d %d", {1, 2, 3}, u"3 1 2"},
      {u"%0:-4d|", {7}, u"7   |"},
      {u"%0:4d|", {7}, u"   7|"},
  });
}

TEST(FormatTest, FixedNumbersRoundHalfAwayFromZeroOnTheDecimalText) {
  ExpectCases({
      {u"%.2f", {2.675}, u"2.68"},
      {u"%.2f", {-2.675}, u"-2.68"},
      {u"%.2f", {1.005}, u"1.01"},
      {u"%.2f", {1.115}, u"1.12"},
      {u"%.0f", {0.5}, u"1"},
      {u"%.0f", {1.5}, u"2"},
      {u"%.0f", {2.5}, u"3"},
      {u"%.0f", {-2.5}, u"-3"},
      {u"%.2f", {0.1 + 0.2}, u"0.30"},
      {u"%.1f", {9.96}, u"10.0"},
      {u"%.2f", {-0.001}, u"0.00"},
      {u"%f", {3.14159}, u"3.14"},
      {u"%f", {5}, u"5.00"},
      {u"%f", {0.0}, u"0.00"},
      {u"%.*f", {2, 3.14159}, u"3.14"},
      {u"%.*f", {0, 1234.5}, u"1235"},
      {u"%.4f", {0.00005}, u"0.0001"},
      {u"%.3f", {0.0001}, u"0.000"},
      {u"%3.2f%%", {5.0}, u"5.00%"},
      {u"%3.2f%%", {12.5}, u"12.50%"},
      {u"%3.2f%%", {0.05 * 100}, u"5.00%"},
      {u"%8.2f|", {-3.5}, u"   -3.50|"},
      {u"%-8.2f|", {3.5}, u"3.50    |"},
      {u"%.0f", {static_cast<long long>(123456789012345678)}, u"123456789012345678"},
      {u"%.2f", {1234567890123456.0}, u"1234567890123456.00"},
      {u"%.4f", {Currency{123456789}}, u"12345.6789"},
      {u"%.2f", {Currency{123456789}}, u"12345.68"},
      {u"%.2f", {Currency{-125}}, u"-0.01"},
      {u"%.1f", {DateTime{45000.25}}, u"45000.3"},
  });
}

// With %e the precision counts significant digits, not decimals: -0.00012355 under %.3e gives
// -1.24E-004, and 9.6 under %.1e carries over to 1E+001. With %g the same count also decides the
// notation: 1234.5 has four digits before the point, more than %.3g allows, so it becomes 1.23E3.
// Grouping follows rounding, so 999.999 under %n gains a separator as 1,000.00.
TEST(FormatTest, GroupedMoneyScientificAndGeneralNumbers) {
  ExpectCases({
      {u"%n", {1234567.891}, u"1,234,567.89"},
      {u"%.0n", {-1234.5}, u"-1,235"},
      {u"%n", {999.999}, u"1,000.00"},
      {u"%n", {12}, u"12.00"},
      {u"%.3n", {Currency{-12345678}}, u"-1,234.568"},
      {u"%m", {1234.5}, u"NT$1,234.50"},
      {u"%m", {-5}, u"-NT$5.00"},
      {u"%.0m", {0.4}, u"NT$0"},
      {u"%e", {1234.5}, u"1.23450000000000E+003"},
      {u"%.3e", {-0.00012355}, u"-1.24E-004"},
      {u"%.3e", {0.0}, u"0.00E+000"},
      {u"%.1e", {9.6}, u"1E+001"},
      {u"%E", {100}, u"1.00000000000000E+002"},
      {u"%g", {1234.5}, u"1234.5"},
      {u"%g", {0.1 + 0.2}, u"0.3"},
      {u"%g", {1e20}, u"1E20"},
      {u"%g", {0.0001}, u"0.0001"},
      {u"%g", {0.00001}, u"1E-5"},
      {u"%g", {-2.5e-7}, u"-2.5E-7"},
      {u"%.3g", {1234.5}, u"1.23E3"},
      {u"%g", {7}, u"7"},
      {u"%g", {0.0}, u"0"},
  });
}

TEST(FormatTest, NumbersUseTheLocaleSeparators) {
  LocaleSettings settings;
  settings.decimalSeparator = u',';
  settings.thousandSeparator = u'.';
  // A named local keeps the settings in force until the test ends; an unnamed temporary would be
  // destroyed before the table runs.
  ScopedLocale locale(settings);
  ExpectCases({
      {u"%.2f", {1234.5}, u"1234,50"},
      {u"%n", {1234.5}, u"1.234,50"},
      {u"%3.2f%%", {5.0}, u"5,00%"},
      {u"%e", {1.5}, u"1,50000000000000E+000"},
      {u"%g", {1.5}, u"1,5"},
      {u"%d", {1234}, u"1234"},
  });
}

// Arguments are not converted to suit a specifier: %d refuses the text 5 and the double 2.5, and
// %s refuses numbers. The one widening the other tables show is an integer under a floating
// specifier. Running out of arguments counts too: in %1:s %s the second specifier asks for index 2
// of two arguments, and in %.*d with a single argument the star uses it up.
TEST(FormatTest, MismatchedMissingOrMalformedSpecsRaiseFormatError) {
  const std::vector<FormatCase> cases = {
      {u"%d", {u"5"}, nullptr},
      {u"%d", {2.5}, nullptr},
      {u"%d", {true}, nullptr},
      {u"%d", {Currency{10000}}, nullptr},
      {u"%d", {DateTime{1.0}}, nullptr},
      {u"%d", {Variant()}, nullptr},
      {u"%d", {Variant::Null()}, nullptr},
      {u"%.2d", {1.0}, nullptr},
      {u"%u", {1.0}, nullptr},
      {u"%x", {1.5}, nullptr},
      {u"%x", {u"FF"}, nullptr},
      {u"%s", {5}, nullptr},
      {u"%s", {2.5}, nullptr},
      {u"%s", {true}, nullptr},
      {u"%s", {Variant()}, nullptr},
      {u"%s", {Variant::Null()}, nullptr},
      {u"%s", {VarArrayOf({u"a"})}, nullptr},
      {u"%f", {u"1.5"}, nullptr},
      {u"%f", {true}, nullptr},
      {u"%n", {Variant::Null()}, nullptr},
      {u"%e", {u"1"}, nullptr},
      {u"%g", {Variant()}, nullptr},
      {u"%m", {u"1"}, nullptr},
      {u"%p", {u"x"}, nullptr},
      {u"%d", {}, nullptr},
      {u"%s %s", {u"a"}, nullptr},
      {u"%2:d", {1, 2}, nullptr},
      {u"%1:s %s", {u"a", u"b"}, nullptr},
      {u"%.*d", {u"x", 5}, nullptr},
      {u"%*d", {2.0, 5}, nullptr},
      {u"%.*d", {4}, nullptr},
      {u"%", {}, nullptr},
      {u"abc%", {1}, nullptr},
      {u"%5", {1}, nullptr},
      {u"%-", {1}, nullptr},
      {u"%.", {1}, nullptr},
      {u"%k", {1}, nullptr},
      {u"%b", {true}, nullptr},
      {u"%99999999999d", {1}, nullptr},
      // Message texts come from the database: a field of gigabytes is refused
      // before anything is padded, however it is asked for.
      {u"%2147483647d", {1}, nullptr},
      {u"%.2147483647d", {1}, nullptr},
      {u"%4097s", {u"a"}, nullptr},
      {u"%.4097f", {1.5}, nullptr},
      {u"%*d", {4097, 1}, nullptr},
      {u"%*d", {-4097, 1}, nullptr},
      {u"%.*s", {2147483647, u"a"}, nullptr},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(U8(c.format));
    EXPECT_THROW(Format(c.format, c.args), FormatError);
  }
}

// The accepting side of the size limit: 4096 passes here, while 4097 is refused in the table
// above. The limit applies to the magnitude, so a starred width of -4096 is still valid and pads
// on the right.
TEST(FormatTest, WidthAndPrecisionUpToTheLimitStillPad) {
  EXPECT_EQ(Format(u"%4096d", {7}).size(), 4096u);
  EXPECT_EQ(Format(u"%*s", {-4096, u"a"}).size(), 4096u);
  WideString zeros = Format(u"%.4096d", {7});
  EXPECT_EQ(zeros.size(), 4096u);
  EXPECT_EQ(zeros.back(), u'7');
}

TEST(FormatTest, FormatErrorNamesTheFormatAndIsAConversionError) {
  try {
    Format(u"Qty %d", {u"ten"});
    // FAIL returns from the test function rather than throwing, so the handler below cannot
    // swallow it.
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.Message(), u"Format 'Qty %d' invalid or incompatible with argument");
  }
  try {
    Format(u"%s and %s", {u"one"});
    FAIL() << "no error";
  } catch (const FormatError& e) {
    EXPECT_EQ(e.Message(), u"No argument for format '%s and %s'");
  }
}

TEST(FormatTest, InitializerListAndVectorFormsAgree) {
  std::vector<Variant> args = {2, u"x", 1.5};
  // The right side passes a braced list directly, the left a vector, so both ways of calling are
  // compared with each other before the text itself is checked.
  EXPECT_EQ(Format(u"%.3d %s %.1f", args), Format(u"%.3d %s %.1f", {2, u"x", 1.5}));
  EXPECT_EQ(Format(u"%.3d %s %.1f", args), u"002 x 1.5");
}

TEST(FormatTest, ExtraArgumentsAreIgnored) { EXPECT_EQ(Format(u"%d", {1, 2, 3}), u"1"); }

}  // namespace
}  // namespace plat
