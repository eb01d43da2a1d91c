// Serial-number arithmetic: adding a quantity to a serial, counting a range,
// the form of a serial, cutting ranges down to their tails, the largest text
// of a field and overlapping ranges of the same group.
#include <gtest/gtest.h>

#include "framework/kernel/Product_Series.h"
#include "platform/core/Exceptions.h"
#include "tests/platform/data/DataTestSupport.h"

using datatest::Def;
using plat::Variant;
using plat::WideString;
using plat::data::ftInteger;
using plat::data::ftWideString;

namespace {

// A 20-character tail: the 15-character high chunk and the low chunk.
WideString Tail20(const char16_t* high, const char16_t* low) { return WideString(high) + low; }

// The width is the number of characters at the end that count as digits; what stands before them
// is kept. An overflow does not wrap round: AB9999 plus 1 becomes AB10000, one character longer,
// and the function returns true.
TEST(Product_SeriesTest, AddingAQuantityCountsTheTailUpAndReportsOverflow) {
  struct Case {
    WideString serial;
    int width, quantity;
    WideString expected;
    bool overflow;
  } cases[] = {
      {u"AB0009", 4, 1, u"AB0010", false},
      {u"AB9999", 4, 1, u"AB10000", true},
      {u"X0098", 4, 5, u"X0103", false},
      // A serial shorter than its width is padded up to it.
      {u"123", 5, 1, u"00124", false},
      // Long tails carry from the low chunk into the high one.
      {u"AB" + Tail20(u"000000000000000", u"99999"), 20, 1, u"AB" + Tail20(u"000000000000001", u"00000"), false},
      {Tail20(u"000000000000007", u"99998"), 20, 5, Tail20(u"000000000000008", u"00003"), false},
      {u"S" + WideString(15, u'0') + WideString(18, u'9'), 33, 1,
       u"S" + WideString(14, u'0') + u"1" + WideString(18, u'0'), false},
      {WideString(20, u'9'), 20, 1, u"1" + WideString(20, u'0'), true},
      // Nothing to add to: the serial stays.
      {u"   ", 4, 1, u"   ", false},
      {u"AB0009", 0, 1, u"AB0009", false},
      {u"AB0009", 4, 0, u"AB0009", false},
      {u"AB0009", 4, -3, u"AB0009", false},
  };
  // Both functions must agree on the whole table. Each changes its argument in place, so each gets
  // a fresh copy of the serial.
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.serial));
    WideString serial = c.serial;
    EXPECT_EQ(AddSerialNo(serial, c.width, c.quantity), c.overflow);
    EXPECT_EQ(serial, c.expected);
    WideString again = c.serial;
    EXPECT_EQ(AddToSerialNo(again, c.width, c.quantity), c.overflow);
    EXPECT_EQ(again, c.expected);
  }
  // With width 4 the tail is 00X2, which is no number. The error is thrown to the caller and not
  // reported as an overflow.
  WideString letters = u"AB00X2";
  EXPECT_THROW(AddSerialNo(letters, 4, 1), plat::ConversionError);
}

// Up to width 15 the whole tail is the low chunk and the high one is 0. Beyond that the first 15
// characters of the tail go high and the rest go low, so width 20 splits into 15 and 5, and width
// 16 into 15 and 1. A chunk of 15 digits still fits a 64-bit integer.
TEST(Product_SeriesTest, LongTailsSplitIntoAFifteenCharacterHighChunkAndTheRest) {
  struct Case {
    WideString serial;
    int width;
    WideString high, low;
  } cases[] = {
      {u"AB0012", 4, u"0", u"0012"},
      {u"AB" + Tail20(u"123456789012345", u"67890"), 20, u"123456789012345", u"67890"},
      {u"P" + WideString(15, u'7'), 15, u"0", WideString(15, u'7')},
      {WideString(15, u'7') + u"8", 16, WideString(15, u'7'), u"8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.serial));
    // Filled with x so that an output the function fails to write is noticed, above all the high
    // chunk of a short tail.
    WideString high = u"x", low = u"x";
    SplitSerialTail(c.serial, high, low, c.width);
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(low, c.low);
  }
}

// The count is end minus start plus one: 10 - 1 + 1 = 10, and for the reversed range 1 - 10 + 1 =
// -8. With a low chunk of five digits, one step of the high chunk is worth 100000, so the last
// case gives 100007 - 5 + 1 = 100003. Equal ends are the exception to this sum.
TEST(Product_SeriesTest, CountingARangeIncludesBothEndsAndBorrowsAcrossChunks) {
  struct Case {
    WideString start, end;
    int width;
    std::int64_t count;
  } cases[] = {
      {u"A0001", u"A0010", 4, 10},
      {u"A0001", u"A0002", 4, 2},
      // One serial counts 0: callers write 1 themselves.
      {u"A0007", u"A0007", 4, 0},
      // An end below the start: callers test the order first.
      {u"A0010", u"A0001", 4, -8},
      // The low chunk wraps into the next high value.
      {Tail20(u"000000000000000", u"99990"), Tail20(u"000000000000001", u"00009"), 20, 20},
      {Tail20(u"000000000000000", u"00005"), Tail20(u"000000000000001", u"00007"), 20, 100003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.start + u".." + c.end));
    EXPECT_EQ(GetSerialNoCount(c.start, c.end, c.width), c.count);
  }
}

// The length has to match exactly: after AB the serial AB0012 has four characters, so width 3 is
// refused although all of them are digits. The last two cases put a letter into the low and into
// the high chunk, since both must be examined.
TEST(Product_SeriesTest, FormatIsThePrefixFollowedByWidthDigits) {
  struct Case {
    WideString serial, prefix;
    int width;
    bool valid;
  } cases[] = {
      {u"AB0012", u"AB", 4, true},
      {u"AB0012", u"AB", 3, false},
      {u"AB0012", u"AC", 4, false},
      {u"AB00X2", u"AB", 4, false},
      {u"0012", u"", 4, true},
      {u"AB" + Tail20(u"123456789012345", u"67890"), u"AB", 20, true},
      {u"AB" + Tail20(u"123456789012345", u"678X0"), u"AB", 20, false},
      {u"AB" + Tail20(u"1234567X9012345", u"67890"), u"AB", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.serial) + " " + std::to_string(c.width));
    EXPECT_EQ(CheckSerialNoFormat(c.serial, c.prefix, c.width), c.valid);
  }
}

// With a width, the given prefix is removed and that many characters are kept from the front, so
// 12345678 with no prefix gives 1234. With neither, the digits at the end of the start are split
// off and the end receives the same digits, whatever it held: LOT-0099 becomes 0042.
TEST(Product_SeriesTest, RangesAreCutToTheirTailsOrToTheStartsDigits) {
  struct Case {
    WideString prefix, start, end;
    int width;
    WideString expPrefix, expStart, expEnd;
  } cases[] = {
      {u"AB", u"AB0001", u"AB0010", 4, u"AB", u"0001", u"0010"},
      {u"", u"12345678", u"87654321", 4, u"", u"1234", u"8765"},
      // Without prefix and width the start alone decides.
      {u"", u"LOT-0042", u"LOT-0099", 0, u"LOT-", u"0042", u"0042"},
      {u"", u"NODIGITS", u"X", 0, u"NODIGITS", u"", u""},
      // A prefix without a width leaves nothing of either end.
      {u"AB", u"AB0001", u"AB0010", 0, u"AB", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.prefix + u"|" + c.start) + " " + std::to_string(c.width));
    // All three texts are both input and output, so the function works on copies and the table row
    // stays as it was.
    WideString prefix = c.prefix, start = c.start, end = c.end;
    SplitSerialPrefix(prefix, start, end, c.width);
    EXPECT_EQ(prefix, c.expPrefix);
    EXPECT_EQ(start, c.expStart);
    EXPECT_EQ(end, c.expEnd);
  }
}

// googletest does not allow TEST and TEST_F in one suite, so the tests that need datasets have a
// suite of their own.
class Product_SeriesDataTest : public datatest::DataFixture {};

TEST_F(Product_SeriesDataTest, LargestValueComparesTextsByCharacterCodes) {
  auto* ds = Local({Def(u"TG004", ftWideString, 20)}, {{Variant(u"A10")}, {Variant(u"A9")}, {Variant(u"A2")}});
  WideString result = u"old";
  GetMaxFieldValue(ds, u"TG004", result);
  // The second character decides, and 9 is greater than 1 or 2. A comparison by number would have
  // answered A10.
  EXPECT_EQ(result, u"A9");
  // The search walks the dataset to its end and leaves it there, so a caller that needs its row
  // must find it again.
  EXPECT_TRUE(ds->Eof());

  auto* empty = Local({Def(u"TG004", ftWideString, 20)}, {}, u"empty");
  // The result still holds A9 from the first search, so an empty text here shows that it was
  // cleared and not just left alone.
  GetMaxFieldValue(empty, u"TG004", result);
  EXPECT_EQ(result, u"");
  result = u"old";
  GetMaxFieldValue(ds, u"  ", result);
  EXPECT_EQ(result, u"");
  result = u"old";
  GetMaxFieldValue(nullptr, u"TG004", result);
  EXPECT_EQ(result, u"");
}

// Both ends belong to a range: A0008..A0009 meets the stored A0005..A0008 in group G3 at A0008,
// while A0011 is just past A0001..A0010 in G1. Rows 1 and 2 overlap each other but lie in
// different groups, so each search must find only its own.
TEST_F(Product_SeriesDataTest, OverlapIsFoundOnlyInOtherRowsOfTheSameGroupAndPrefix) {
  auto* ds = Local({Def(u"SEQ", ftWideString, 4), Def(u"GRP", ftWideString, 4), Def(u"PFX", ftWideString, 4),
                    Def(u"WID", ftInteger), Def(u"SNO", ftWideString, 20), Def(u"ENO", ftWideString, 20)},
                   {
                       {Variant(u"1"), Variant(u"G1"), Variant(u"A"), Variant(4), Variant(u"A0001"), Variant(u"A0010")},
                       {Variant(u"2"), Variant(u"G2"), Variant(u"A"), Variant(4), Variant(u"A0005"), Variant(u"A0020")},
                       {Variant(u"3"), Variant(u"G1"), Variant(u"B"), Variant(4), Variant(u"B0001"), Variant(u"B0099")},
                       {Variant(u"4"), Variant(u"G3"), Variant(u"A"), Variant(4), Variant(u"A0005"), Variant(u"A0008")},
                   });
  // The field names stand in the same order as the values passed to the search: key, group,
  // prefix, width, start, end. The two are matched by position.
  const TSerialRangeFields fields = {u"SEQ", u"GRP", u"PFX", u"WID", u"SNO", u"ENO"};
  struct Case {
    const char16_t *key, *group, *prefix;
    int width;
    const char16_t *start, *end, *found;
  } cases[] = {
      {u"9", u"G1", u"A", 4, u"A0005", u"A0020", u"1"},
      {u"9", u"G1", u"A", 4, u"A0011", u"A0020", u""},
      // The row itself is never compared with.
      {u"1", u"G1", u"A", 4, u"A0005", u"A0020", u""},
      {u"9", u"G2", u"A", 4, u"A0021", u"A0030", u""},
      {u"9", u"G2", u"A", 4, u"A0015", u"A0016", u"2"},
      {u"9", u"G3", u"A", 4, u"A0001", u"A0004", u""},
      {u"9", u"G3", u"A", 4, u"A0008", u"A0009", u"4"},
      {u"9", u"G1", u"B", 4, u"B0050", u"B0050", u"3"},
      // A start of another length is no overlap.
      {u"9", u"G1", u"A", 5, u"A00005", u"A00020", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(WideString(c.group) + u" " + c.start + u".." + c.end));
    // The key is an output only. Starting from old shows that a search without a hit empties it.
    WideString key = u"old";
    FindSerialRangeOverlap(
        fields,
        {Variant(c.key), Variant(c.group), Variant(c.prefix), Variant(c.width), Variant(c.start), Variant(c.end)}, ds,
        key);
    EXPECT_EQ(key, c.found);
    if (key.empty())
      EXPECT_TRUE(ds->Eof());
    else
      EXPECT_EQ(ds->FieldByName(u"SEQ")->AsString(), key);  // left on the row found
  }

  // These are the values of the first case, which finds row 1. An empty key below can therefore
  // come only from the blank field name or the null dataset.
  const TSerialRangeValues overlapping = {Variant(u"9"), Variant(u"G1"),    Variant(u"A"),
                                          Variant(4),    Variant(u"A0005"), Variant(u"A0020")};
  WideString key = u"old";
  TSerialRangeFields blank = fields;
  // Entry 3 is the width field. One blank name is enough to stop the search before it finds
  // anything.
  blank[3] = u" ";
  FindSerialRangeOverlap(blank, overlapping, ds, key);
  EXPECT_EQ(key, u"");
  key = u"old";
  FindSerialRangeOverlap(fields, overlapping, nullptr, key);
  EXPECT_EQ(key, u"");
}

}  // namespace
