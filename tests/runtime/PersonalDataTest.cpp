/*
 * Checks the masking of personal data and two Taiwanese number checks with tables of input and
 * expected text. MaskCharRange and MaskDigitRange cover plain ranges, one counting characters and
 * the other digits. MaskPIPText takes a rule whose fields are all text and whose kind decides what
 * they mean, so its table is grouped by kind. Incomplete rules leave the value as it is, whereas a
 * number field that cannot be read throws if the kind needs it.
 */
#include "runtime/PersonalData.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

using plat::U8;

namespace {

TEST(PersonalData, MaskCharRangeReplacesTheRangeOnly) {
  struct Case {
    const char16_t* value;
    int start, count;
    const char16_t* mask;
    // Positions start at 1 and the range is clipped at both ends: start 0 with count 3 covers 0, 1
    // and 2, so two characters are masked. The mask goes in whole for each character, so "##"
    // makes the result longer.
    const char16_t* expected;
  } cases[] = {
      {u"0912345678", 4, 3, u"*", u"091***5678"},
      {u"0912345678", 9, 5, u"*", u"09123456**"},   // clipped at the end
      {u"0912345678", 11, 2, u"*", u"0912345678"},  // start beyond the end
      {u"0912345678", 4, 0, u"*", u"0912345678"},
      {u"0912345678", 4, -2, u"*", u"0912345678"},
      {u"0912345678", 0, 3, u"*", u"**12345678"},  // positions below 1 hold nothing
      {u"王小明", 2, 2, u"○", u"王○○"},
      {u"abc", 2, 1, u"##", u"a##c"},
      {u"", 1, 3, u"*", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.value) + " " + std::to_string(c.start) + " " + std::to_string(c.count));
    EXPECT_EQ(MaskCharRange(c.value, c.start, c.count, c.mask), c.expected);
  }
}

TEST(PersonalData, MaskDigitRangeCountsDigitsOnly) {
  struct Case {
    const char16_t* value;
    int start, count, tail;
    const char16_t* expected;
  } cases[] = {
      {u"A123456789", 2, 4, 0, u"A1****6789"},
      {u"A123456789", 0, 0, 3, u"A123456***"},
      {u"(02)2345-6789", 0, 0, 4, u"(02)2345-****"},
      {u"(02)2345-6789", 3, 4, 0, u"(02)****-6789"},
      {u"a1b2", 0, 0, 5, u"a*b*"},  // fewer digits than the tail: all of them
      {u"a1b2", 0, 0, 0, u"a1b2"},
      {u"a1b2", 5, 3, 0, u"a1b2"},
      {u"abc", 1, 3, 0, u"abc"},
      {u"", 1, 3, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.value) + " " + std::to_string(c.start) + " " + std::to_string(c.count) + " " +
                 std::to_string(c.tail));
    // The mask comes before the tail in the call, unlike the order of the table's fields.
    EXPECT_EQ(MaskDigitRange(c.value, c.start, c.count, u"*", c.tail), c.expected);
  }
}

TEST(PersonalData, MaskPIPTextAppliesEachKind) {
  struct Case {
    const char* name;
    const char16_t* kind;
    const char16_t* start;
    const char16_t* length;
    const char16_t* tail;
    const char16_t* value;
    const char16_t* option;
    // Option N, in either case, makes kinds 1 and 5 count digits only. Kind 6 ignores length and
    // tail. For kind 2 the option reads "part||separator": that part stays clear and the rest are
    // masked at their own length; without a separator, digits 5 to 12 are masked instead. Kind 4
    // takes its separator from the start field, keeps it and masks what follows.
    const char16_t* expected;
  } cases[] = {
      {"5: all but the first", u"5", u"0", u"0", u"0", u"王小明", u"", u"王**"},
      {"5 on digits", u"5", u"0", u"0", u"0", u"A123", u"N", u"A1**"},
      {"1: a range", u"1", u"4", u"3", u"0", u"0912345678", u"", u"091***5678"},
      {"3: a range", u"3", u"4", u"3", u"0", u"0912345678", u"", u"091***5678"},
      {"1: the tail", u"1", u"0", u"0", u"3", u"0912345678", u"", u"0912345***"},
      {"1: tail longer than the value", u"1", u"0", u"0", u"3", u"AB", u"", u"**"},
      {"1: digits only", u"1", u"2", u"4", u"0", u"A123456789", u"n", u"A1****6789"},
      {"1: digit tail", u"1", u"0", u"0", u"3", u"0912-345-678", u"N", u"0912-345-***"},
      {"1: padded numbers", u"1", u" 4 ", u"3 ", u" 0", u"0912345678", u"", u"091***5678"},
      {"6: from a start to the end", u"6", u"3", u"0", u"9", u"ABCDEF", u"", u"AB****"},
      {"2: one part in clear", u"2", u"0", u"0", u"0", u"first,second,third", u"1||,", u"first,******,*****"},
      {"2: another part in clear", u"2", u"0", u"0", u"0", u"first,second,third", u"2||,", u"*****,second,*****"},
      {"2: part 0 masks all", u"2", u"0", u"0", u"0", u"first,second,third", u"0||,", u"*****,******,*****"},
      {"2: other separator", u"2", u"0", u"0", u"0", u"ab;cd", u"2||;", u"**;cd"},
      {"2: no separator masks digits 5-12", u"2", u"0", u"0", u"0", u"0912345678901234", u"1||", u"0912********1234"},
      {"2: no option at all", u"2", u"0", u"0", u"0", u"0912-345678", u"", u"0912-******"},
      // No separator goes in while the result is still empty.
      {"2: empty leading part", u"2", u"0", u"0", u"0", u",a,b", u"2||,", u"a,*"},
      {"4: after the at-sign", u"4", u"@", u"0", u"0", u"john@example.com", u"", u"john@***********"},
      {"4: first occurrence", u"4", u"-", u"0", u"0", u"02-2345-6789", u"", u"02-*********"},
      {"4: separator absent", u"4", u"@", u"0", u"0", u"nobody", u"", u"nobody"},
      {"7: nothing", u"7", u"1", u"1", u"1", u"secret", u"", u"secret"},
      {"empty start", u"1", u"", u"3", u"0", u"0912345678", u"", u"0912345678"},
      {"empty mask", u"1", u"4", u"3", u"0", u"0912345678", u"", u"0912345678"},
      {"empty kind", u"", u"4", u"3", u"0", u"0912345678", u"", u"0912345678"},
      {"empty value", u"5", u"0", u"0", u"0", u"", u"", u""},
      {"2 ignores non-numeric fields", u"2", u"x", u"y", u"z", u"a,b", u"1||,", u"a,*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mask depends on the row's name. If that row were renamed it would run with "*" and give
    // 091***5678 in place of the unchanged value.
    const char16_t* mask = std::string(c.name) == "empty mask" ? u"" : u"*";
    EXPECT_EQ(MaskPIPText(c.kind, c.start, c.length, c.tail, mask, c.value, c.option), c.expected);
  }
}

TEST(PersonalData, MaskPIPTextRejectsNonNumericRuleFields) {
  // Kind 5 converts the tail although its result does not depend on it, and 2.5 is refused because
  // the fields must be whole numbers. Kind 2 skips the conversion, as its last row above shows.
  EXPECT_THROW(MaskPIPText(u"1", u"four", u"3", u"0", u"*", u"0912345678", u""), plat::ConversionError);
  EXPECT_THROW(MaskPIPText(u"5", u"0", u"0", u"x", u"*", u"abc", u""), plat::ConversionError);
  EXPECT_THROW(MaskPIPText(u"6", u"2.5", u"0", u"0", u"*", u"abc", u""), plat::ConversionError);
}

TEST(PersonalData, IsValidBusinessNo) {
  struct Case {
    const char16_t* text;
    bool valid;
  } cases[] = {
      {u"04595257", true},   // sum 40
      {u"12345675", true},   // 39, then 30 by the seventh-digit rule
      {u"12345678", false},  // 42, then 33
      {u"22099131", true},  {u"22099132", false},
      {u"1234567", false},  {u"123456789", false},
      {u"1234567A", false}, {u" 4595257", false},
      {u"", false},         {u"\uFF10\uFF14\uFF15\uFF19\uFF15\uFF12\uFF15\uFF17", false},  // full-width digits
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidBusinessNo(c.text), c.valid) << U8(c.text);
}

TEST(PersonalData, CheckInvoiceNo) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"AB12345678", u"Y"},  {u"ab12345678", u"N"}, {u"AB1234567", u"E"},   {u"AB12345678  ", u"Y"},
      {u"A112345678", u"N"},  {u"AB1234567X", u"N"}, {u"AB-1234567", u"N"},  {u"AB 1234567", u"N"},
      {u"AB$1234ABC", u"N"},  {u"", u"E"},           {u"AB123456789", u"E"}, {u"  AB123456", u"N"},
      {u"ＡB12345678", u"N"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckInvoiceNo(c.text), c.expected) << U8(c.text);
}

}  // namespace
