// Texts are stored two ways (short Latin-1 texts inside the variant, others
// in a counted block); every behaviour must be the same either way.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

using namespace plat;

namespace {

// Checks that a Variant gives the same answers for a text whichever way it is stored. The cases
// straddle both things that decide the storage, length (14 characters stay inline, 15 need a
// block) and range (U+00FF against U+0100), and run them through construction, reading, copying,
// comparison and conversion. The last tests turn to values that are not texts and to arrays, where
// writing an element of a copy must leave the source array alone. The tests share no state.
WideString Repeat(char16_t c, std::size_t n) { return WideString(n, c); }

}  // namespace

TEST(VariantTextStorage, TextsOfEveryLengthAndRangeRoundTrip) {
  const WideString cases[] = {
      u"",
      u"A",
      u"SO01",
      u"20250101",
      Repeat(u'x', 13),
      Repeat(u'x', 14),
      Repeat(u'x', 15),
      Repeat(u'x', 400),
      u"caf\u00e9\u00ff",           // top of Latin-1
      u"\u0100",                    // just past it
      u"\u8a02\u55ae\u7de8\u865f",  // CJK
      WideString(u"a\0b", 3),       // an embedded NUL
      u"\U0001F600",                // a surrogate pair
  };
  for (const WideString& text : cases) {
    SCOPED_TRACE(U8(text));
    Variant v(text);
    EXPECT_TRUE(v.IsString());
    EXPECT_EQ(v.ToString(), text);
    EXPECT_EQ(v.StringLength(), text.size());
    Variant::TextBuffer buf;
    EXPECT_EQ(v.StringView(buf), WideView(text));
    // Copies, moves and swaps keep the text.
    Variant copy = v;
    Variant moved = std::move(copy);
    EXPECT_EQ(moved.ToString(), text);
    // At 49 characters this text needs a block, so for the short cases the swap exchanges an
    // inline value with a block, and for the 400-character case it exchanges two blocks.
    Variant other(u"something else entirely, long enough for the heap");
    other.Swap(moved);
    EXPECT_EQ(other.ToString(), text);
    EXPECT_EQ(moved.ToString(), u"something else entirely, long enough for the heap");
    // Built from a view, a pointer or UTF-8, the value is the same.
    EXPECT_TRUE(Variant(WideView(text)).Identical(v));
    // A char pointer ends at its first NUL, so the text with the embedded NUL arrives as "a" and
    // cannot be identical; the second operand lets that case pass.
    EXPECT_TRUE(Variant(U8(text).c_str()).Identical(v) || text.find(u'\0') != WideString::npos);
    EXPECT_TRUE(v == Variant(text));
    EXPECT_EQ(VarCompare(v, Variant(text)), 0);
  }
}

TEST(VariantTextStorage, ComparisonsAcrossLengthsAndRanges) {
  struct Case {
    WideString a, b;
    bool equal;
    int order;
  } cases[] = {
      {u"ABC", u"ABC", true, 0},
      {u"ABC", u"ABD", false, -1},
      {u"ABC", u"AB", false, 1},
      {Repeat(u'x', 14), Repeat(u'x', 15), false, -1},  // inline against a block
      {Repeat(u'x', 15), Repeat(u'x', 14), false, 1},
      {u"\u00ff", u"\u0100", false, -1},
      {u"abcdef", u"abcdefg", false, -1},  // the seventh character lies past the head
      {u"abcdefgh", u"abcdefgi", false, -1},
      {u"", u"", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.a) + " / " + U8(c.b));
    Variant a(c.a), b(c.b);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a.Identical(b), c.equal);
    // VarCompare is held to exactly -1, 0 or 1, not just to a sign: ABC against AB must give 1.
    EXPECT_EQ(VarCompare(a, b), c.order);
  }
}

TEST(VariantTextStorage, ShortTextsConvertLikeLongOnes) {
  struct Case {
    WideString text;
    std::int64_t asInt;
    double asDouble;
  } cases[] = {
      {u"42", 42, 42.0},
      {u"  -17  ", -17, -17.0},
      {u"2.5", 2, 2.5},
      {u"00000000000007", 7, 7.0},   // fourteen characters: inline
      {u"000000000000007", 7, 7.0},  // fifteen: a block
      {u"1234567890123", 1234567890123, 1234567890123.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    Variant v(c.text);
    // For "2.5" the result 2 fits both truncation and rounding half to even, so this row does not
    // tell the two apart.
    EXPECT_EQ(v.ToInt64(), c.asInt);
    EXPECT_DOUBLE_EQ(v.ToDouble(), c.asDouble);
    // A text compared with a number compares by value: the padded -17 equals -17.0 although the
    // characters differ.
    EXPECT_TRUE(v == Variant(c.asDouble));
  }
  EXPECT_TRUE(Variant(u"true").ToBool());
  EXPECT_FALSE(Variant(u"FALSE").ToBool());
  EXPECT_EQ(Variant(u"2025-01-31").ToDateTime(), EncodeDate(2025, 1, 31));
  EXPECT_TRUE(Variant() == Variant(u""));
  EXPECT_FALSE(Variant() == Variant(u"x"));
  try {
    Variant(u"1x").ToInt();
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_NE(e.Message().find(u"'1x'"), WideString::npos);
  }
}

TEST(VariantTextStorage, ViewOfOtherTypesIsEmpty) {
  Variant::TextBuffer buf;
  EXPECT_TRUE(Variant(12).StringView(buf).empty());
  // The length is that of a stored text, not of the printed form, so the number 12 gives 0 rather
  // than 2.
  EXPECT_EQ(Variant(12).StringLength(), 0u);
  EXPECT_TRUE(Variant::Null().StringView(buf).empty());
  EXPECT_TRUE(VarArrayOf({u"a"}).StringView(buf).empty());
}

TEST(VariantTextStorage, ArraysOfTextsKeepValueSemantics) {
  Variant a = VarArrayOf({u"short", Repeat(u'y', 30), u"\u4e2d"});
  Variant b = a;
  b[0] = Variant(u"changed");
  EXPECT_EQ(a[0].ToString(), u"short");
  EXPECT_EQ(b[0].ToString(), u"changed");
  EXPECT_TRUE(a[1] == b[1]);
  EXPECT_TRUE(a[2] == Variant(u"\u4e2d"));
}
