/*
 * Checks the runtime's text helpers: splitting, padding, replacing, escaping, variant-to-text
 * conversion, character types and version comparison. Table-driven tests loop over local rows and
 * use EXPECT macros, so a failing row is reported with its inputs and the later rows still run. No
 * state passes between tests, but the CutToken tests reuse one variable from call to call, because
 * the function shortens its argument in place, so their lines depend on order. Token numbers,
 * columns and found positions count from 1, and a search that finds nothing returns 0 or a null
 * pointer.
 */
#include "runtime/TextUtils.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

using plat::U8;
using plat::Variant;
using plat::WideString;

namespace {

// An n outside the tokens, zero and negatives included, gives empty text, and so does a token that
// really is empty. The result alone therefore cannot tell token 3 of "a,b," from token 4 of
// "a,b,c"; GetTokenCount is needed for that.
TEST(TextUtilsTokens, GetTokenPicksTheNthTokenToTheEdges) {
  struct Case {
    const char16_t* text;
    const char16_t* delimiter;
    int n;
    const char16_t* expected;
  } cases[] = {
      {u"a,b,c", u",", 1, u"a"},    {u"a,b,c", u",", 3, u"c"},        {u"a,b,c", u",", 4, u""},
      {u"a,b,", u",", 3, u""},  // a trailing delimiter ends with an empty token
      {u",a", u",", 1, u""},    // a leading one begins with one
      {u",a", u",", 2, u"a"},       {u"abc", u",", 1, u"abc"},        {u"abc", u",", 2, u""},
      {u"", u",", 1, u""},          {u"a,b", u",", 0, u""},           {u"a,b", u",", -1, u""},
      {u"x||y||z", u"||", 2, u"y"}, {u"x||y||z", u"||", 3, u"z"},     {u"x|y||z", u"||", 1, u"x|y"},
      {u"aXb", u"x", 1, u"aXb"},  // case-sensitive
      {u"abc", u"", 1, u"abc"},   // an empty delimiter is never found
      {u"abc", u"", 2, u""},        {u"客戶,廠商", u",", 2, u"廠商"},
  };
  for (const auto& c : cases) {
    // The trace lasts for one pass of the loop, so a failure message names only the row that
    // caused it.
    SCOPED_TRACE(U8(c.text) + " / " + U8(c.delimiter) + " / " + std::to_string(c.n));
    EXPECT_EQ(GetToken(c.text, c.delimiter, c.n), c.expected);
  }
}

// The count is the number of delimiter occurrences plus one, except that empty text has no tokens.
// Occurrences may overlap: "|||" holds "||" at positions 1 and 2, which gives 3, where splitting
// without overlap would give 2.
TEST(TextUtilsTokens, GetTokenCountCountsOverlappingOccurrences) {
  struct Case {
    const char16_t* text;
    const char16_t* delimiter;
    int expected;
  } cases[] = {
      {u"a,b,c", u",", 3}, {u"a,", u",", 2},    {u",", u",", 2},  {u"", u",", 0}, {u"abc", u",", 1},
      {u"|||", u"||", 3},  {u"a||b", u"||", 2}, {u"abc", u"", 1}, {u"", u"", 0},  {u"a,,b", u",", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " / " + U8(c.delimiter));
    EXPECT_EQ(GetTokenCount(c.text, c.delimiter), c.expected);
  }
}

// Each cut returns the text before the first delimiter and leaves the text after it in the
// variable. When no delimiter is left, the whole rest is returned and the variable becomes empty,
// which is what ends a caller's loop.
TEST(TextUtilsTokens, CutTokenConsumesTheTextTokenByToken) {
  WideString text = u"K1,K2";
  EXPECT_EQ(CutToken(text, u","), u"K1");
  EXPECT_EQ(text, u"K2");
  EXPECT_EQ(CutToken(text, u","), u"K2");
  EXPECT_EQ(text, u"");
  EXPECT_EQ(CutToken(text, u","), u"");
  EXPECT_EQ(text, u"");

  WideString multi = u"a||b||";
  EXPECT_EQ(CutToken(multi, u"||"), u"a");
  EXPECT_EQ(multi, u"b||");
  EXPECT_EQ(CutToken(multi, u"||"), u"b");
  // The empty token after the last delimiter is lost here: a loop that stops on empty text sees
  // two tokens, although GetTokenCount counts a trailing empty one, as in "a," giving 2.
  EXPECT_EQ(multi, u"");

  // An empty delimiter is never found, so the whole text goes in one cut and a loop still ends.
  WideString noDelimiter = u"abc";
  EXPECT_EQ(CutToken(noDelimiter, u""), u"abc");
  EXPECT_EQ(noDelimiter, u"");
}

TEST(TextUtilsTokens, CutTokenIsCaseSensitiveButCutTokenWIsNot) {
  WideString exact = u"x AND y";
  EXPECT_EQ(CutToken(exact, u" and "), u"x AND y");
  EXPECT_EQ(exact, u"");

  // The lower-case delimiter matches both " AND " and " and ", and the matched characters are
  // removed whatever their case.
  WideString text = u"Qty AND Price and Date";
  EXPECT_EQ(CutTokenW(text, u" and "), u"Qty");
  EXPECT_EQ(text, u"Price and Date");  // the rest keeps its own case
  EXPECT_EQ(CutTokenW(text, u" and "), u"Price");
  EXPECT_EQ(text, u"Date");
  EXPECT_EQ(CutTokenW(text, u" and "), u"Date");
  EXPECT_EQ(text, u"");
}

// The braces hold the width and then the fill character, given as a character or its code; a
// missing fill means a space. The width counts characters, not display columns, so one ideograph
// padded to 3 gains two fill characters. Longer text is never cut, and a missing or negative width
// changes nothing.
TEST(TextUtilsFill, PadsOnlyShorterTexts) {
  EXPECT_EQ(PadLeftStr(u"7", {3, 48}), u"007");
  EXPECT_EQ(PadLeftStr(u"1234", {3}), u"1234");
  EXPECT_EQ(PadLeftStr(u"ab", {4}), u"  ab");
  EXPECT_EQ(PadRightStr(u"ab", {4, '.'}), u"ab..");
  EXPECT_EQ(PadRightStr(u"ab", {4}), u"ab  ");
  EXPECT_EQ(PadLeftStr(u"中", {3, 0x3000}), u"\u3000\u3000中");
  EXPECT_EQ(PadLeftStr(u"ab", {}), u"ab");
  EXPECT_EQ(PadLeftStr(u"ab", {-5, 48}), u"ab");
}

// The width counts digits without the sign, so -5 at width 3 becomes the four characters "-005".
// INT64_MIN is covered because its magnitude does not fit a signed 64-bit value, so simply
// negating the input would overflow.
TEST(TextUtilsFill, ZeroPadIntKeepsTheSignInFront) {
  struct Case {
    int width;
    std::int64_t value;
    const char16_t* expected;
  } cases[] = {
      {3, 5, u"005"},
      {3, 12345, u"12345"},
      {3, -5, u"-005"},
      {1, 0, u"0"},
      {0, 0, u"0"},
      {-2, 42, u"42"},
      {12, 1234567890123LL, u"1234567890123"},
      {0, INT64_MIN, u"-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZeroPadInt(c.width, c.value), c.expected) << c.value;
}

// The result is the value modulo 10 to the power n: 65535 with n = 4 leaves 5535, and n = 0 leaves
// 0. It is a number, so leading zeros vanish and 100 with n = 2 gives 0. For n = 5 the power is
// 100000, which no longer fits 16 bits.
TEST(TextUtilsFill, KeepLastDigits) {
  struct Case {
    std::uint16_t value, n, expected;
  } cases[] = {{113, 2, 13}, {113, 3, 113}, {113, 5, 113}, {100, 2, 0}, {5, 0, 0}, {65535, 4, 5535}, {0, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(KeepLastDigits(c.value, c.n), c.expected) << c.value << " " << c.n;
}

// In "AB中文CD" the columns are A 1, B 2, 中 3-4, 文 5-6, C 7 and D 8. The width is counted from the
// first character kept, not from the start column: start 4 with width 3 skips 中, then takes 文 (2)
// and C (1), reaching column 7. A start of 0 acts like 1.
TEST(TextUtilsFill, CopyByColumnsCountsWideCharactersTwice) {
  struct Case {
    const char16_t* text;
    int start, width;
    const char16_t* expected;
  } cases[] = {
      {u"AB中文CD", 1, 4, u"AB中"},
      {u"AB中文CD", 1, 3, u"AB"},  // 中 would exceed the width
      {u"AB中文CD", 3, 4, u"中文"},
      {u"AB中文CD", 4, 3, u"文C"},  // 中 begins before column 4 and is skipped
      {u"AB中文CD", 2, 100, u"B中文CD"},
      {u"AB中文CD", 0, 2, u"AB"},
      {u"中", 1, 1, u""},
      {u"", 1, 5, u""},
      {u"abc", 1, 0, u""},
      {u"\u26FF\u2700x", 1, 3, u"\u26FF\u2700"},
      {u"a\U0001F600b", 1, 2, u"a"},  // a pair is never split
      {u"a\U0001F600b", 1, 3, u"a\U0001F600"},
  };
  // The row with U+26FF and U+2700 sits on the border between narrow and wide: the two fill
  // exactly 3 columns, since x would still fit if both were narrow.
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " " + std::to_string(c.start) + " " + std::to_string(c.width));
    EXPECT_EQ(CopyByColumns(c.text, c.start, c.width), c.expected);
  }
}

TEST(TextUtilsReplace, ReplaceAllNeverSearchesInsertedText) {
  // The search resumes behind the inserted text. Were "aa" searched again, its own "a" would match
  // and the replacement would never end.
  EXPECT_EQ(ReplaceAll(u"banana", u"a", u"aa", false, false), u"baanaanaa");
  EXPECT_EQ(ReplaceAll(u"a.b.c", u".", u"", false, false), u"abc");
  EXPECT_EQ(ReplaceAll(u"ABab", u"a", u"x", false, false), u"ABxb");  // case-sensitive search
  // Empty old text matches nowhere, so the text comes back unchanged.
  EXPECT_EQ(ReplaceAll(u"banana", u"", u"x", false, false), u"banana");
}

// The fourth argument is the path flag. It selects how old and new text are compared before any
// replacing; if they are equal apart from case, the replacement is skipped.
TEST(TextUtilsReplace, ReplaceAllLeavesTheTextWhenOldAndNewDifferOnlyInCase) {
  EXPECT_EQ(ReplaceAll(u"banana", u"a", u"A", false, false), u"banana");
  EXPECT_EQ(ReplaceAll(u"banana", u"a", u"A", true, false), u"banana");
  // The path flag folds ASCII letters only; the locale folds the rest too.
  EXPECT_EQ(ReplaceAll(u"Bär", u"ä", u"Ä", false, false), u"Bär");
  // With ASCII folding ä and Ä count as different texts, so the replacement goes ahead.
  EXPECT_EQ(ReplaceAll(u"Bär", u"ä", u"Ä", true, false), u"BÄr");
}

TEST(TextUtilsReplace, ReplaceAllTrimsOnRequest) {
  EXPECT_EQ(ReplaceAll(u" x-y ", u"-", u"+", false, true), u"x+y");
  EXPECT_EQ(ReplaceAll(u" x-y ", u"-", u"+", false, false), u" x+y ");
  // Trimming still takes place when nothing is replaced.
  EXPECT_EQ(ReplaceAll(u"\tC:\\A\\ ", u"a", u"A", true, true), u"C:\\A\\");
}

// Without rtReplaceAll only the first accepted match is replaced. A candidate that fails the
// whole-word test does not use up that one replacement: in "IDX ID" the first ID is followed by X,
// so the second is taken. Case folding does not expand ß to "ss", so "SS" finds nothing in
// "Straße".
TEST(TextUtilsReplace, ReplaceTextWOptionsAndWholeWords) {
  struct Case {
    const char16_t* text;
    const char16_t* oldText;
    const char16_t* newText;
    bool wholeWord;
    unsigned options;
    const char16_t* expected;
  } cases[] = {
      {u"ID,PID", u"ID", u"KEY", true, rtReplaceAll, u"KEY,PID"},
      {u"ID,PID", u"ID", u"KEY", false, rtReplaceAll, u"KEY,PKEY"},
      {u"a.id = b.ID", u"id", u"X", true, rtReplaceAll | rtIgnoreCase, u"a.X = b.X"},
      {u"a.id = b.ID", u"id", u"X", true, rtReplaceAll, u"a.X = b.ID"},
      {u"ID ID ID", u"ID", u"X", false, 0, u"X ID ID"},
      {u"ID ID ID", u"ID", u"X", false, rtReplaceAll, u"X X X"},
      {u"IDX ID", u"id", u"K", true, rtIgnoreCase, u"IDX K"},   // first whole word only
      {u"客戶ID", u"ID", u"X", true, rtReplaceAll, u"客戶ID"},  // ideographs join words
      {u"客戶\uFF0CID", u"ID", u"X", true, rtReplaceAll, u"客戶\uFF0CX"},
      {u"客戶\u3000ID", u"ID", u"X", true, rtReplaceAll, u"客戶\u3000X"},
      // Right at the processed part the output decides: "-" is a delimiter,
      // the "a" of the input text would not be.
      {u",a,a", u",a", u"-", true, rtReplaceAll, u"--"},
      {u"abc", u"", u"x", false, rtReplaceAll, u"abc"},
      {u"Straße", u"SS", u"x", false, rtReplaceAll | rtIgnoreCase, u"Straße"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " / " + U8(c.oldText));
    EXPECT_EQ(ReplaceTextW(c.text, c.oldText, c.newText, c.wholeWord, c.options), c.expected);
  }
}

// Keywords and blanks are dropped and the names put in upper case, so key lists written
// differently can be compared as plain text. The sort direction is lost, so lists differing only
// in ASC or DESC come out equal.
TEST(TextUtilsReplace, StripSortKeywordsLeavesTheKeyList) {
  EXPECT_EQ(StripSortKeywords(u"MA001 ASC, MA002 DESC"), u"MA001,MA002");
  EXPECT_EQ(StripSortKeywords(u" ma001 desc , ma002 "), u"MA001,MA002");
  EXPECT_EQ(StripSortKeywords(u"TC001,TC002"), StripSortKeywords(u"tc001 asc,tc002 asc"));
  EXPECT_EQ(StripSortKeywords(u""), u"");
}

TEST(TextUtilsReplace, QuoteWideStrDoublesTheQuote) {
  EXPECT_EQ(QuoteWideStr(u"it's", u'\''), u"'it''s'");
  EXPECT_EQ(QuoteWideStr(u"", u'\''), u"''");
  EXPECT_EQ(QuoteWideStr(u"say \"hi\"", u'"'), u"\"say \"\"hi\"\"\"");
  // Both inner quotes are doubled to four and the enclosing pair makes six.
  EXPECT_EQ(QuoteWideStr(u"''", u'\''), u"''''''");
}

// The second argument selects the direction: "1" escapes, "2" decodes, and the other values tried
// here return the text unchanged.
TEST(TextUtilsReplace, ConvertXMLEntitiesRoundTrips) {
  const WideString raw = u"<a href=\"x\">Tom's & Jerry's</a>";
  const WideString escaped = u"&lt;a href=&quot;x&quot;&gt;Tom&apos;s &amp; Jerry&apos;s&lt;/a&gt;";
  // An ampersand produced by escaping must not be escaped again, or "<" would end up as
  // "&amp;lt;".
  EXPECT_EQ(ConvertXMLEntities(u"<&>", u"1"), u"&lt;&amp;&gt;");
  EXPECT_EQ(ConvertXMLEntities(u"&lt;&amp;&gt;", u"2"), u"<&>");
  EXPECT_EQ(ConvertXMLEntities(raw, u"1"), escaped);
  EXPECT_EQ(ConvertXMLEntities(escaped, u"2"), raw);
  // Ampersands go last when decoding, so an escaped entity decodes only once.
  EXPECT_EQ(ConvertXMLEntities(u"&amp;lt;", u"2"), u"&lt;");
  // Entity names are matched by exact case, so "&LT;" stays as it is.
  EXPECT_EQ(ConvertXMLEntities(u"&LT;", u"2"), u"&LT;");
  EXPECT_EQ(ConvertXMLEntities(raw, u"3"), raw);
  EXPECT_EQ(ConvertXMLEntities(raw, u""), raw);
}

// Escapes hold the UTF-16 code in hex with at least two digits and no fixed length: a line feed
// gives %0A, U+0100 gives %100 and 中 gives %4E2D, not its UTF-8 bytes. A space becomes a plus
// sign, and "-", "_" and "." are escaped too.
TEST(TextUtilsReplace, URLEncodeTextUsesUtf16Codes) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"a b", u"a+b"},     {u"Az09", u"Az09"},     {u"中", u"%4E2D"}, {u"\n", u"%0A"},          {u"é", u"%E9"},
      {u"\u0100", u"%100"}, {u"-_.", u"%2D%5F%2E"}, {u"", u""},        {u"a&b=c", u"a%26b%3Dc"},
  };
  for (const auto& c : cases) EXPECT_EQ(URLEncodeText(c.text), c.expected) << U8(c.text);
}

TEST(TextUtilsReplace, TrimWideAndWideFormatStr) {
  EXPECT_EQ(TrimWide(u"  x y \t\r\n"), u"x y");
  EXPECT_EQ(TrimWide(u"\t \n\x01"), u"");
  EXPECT_EQ(TrimWide(u"\u3000x\u3000"), u"\u3000x\u3000");  // only codes up to 32
  EXPECT_EQ(WideFormatStr(u"%s-%.3d", {u"A", 7}), u"A-007");
  // A placeholder without an argument raises an exception instead of leaving a gap in the text.
  EXPECT_THROW(WideFormatStr(u"%d", {}), plat::ConversionError);
}

TEST(TextUtilsVariants, IfThenVarAndEmptyChecks) {
  EXPECT_TRUE(IfThenVar(true, Variant(1), Variant(u"x")).Identical(Variant(1)));
  EXPECT_TRUE(IfThenVar(false, Variant(1), Variant(u"x")).Identical(Variant(u"x")));
  EXPECT_TRUE(VarIsEmptyOrNull(Variant()));
  EXPECT_TRUE(VarIsEmptyOrNull(Variant::Null()));
  // Empty text and zero are real values, so they do not count as empty.
  EXPECT_FALSE(VarIsEmptyOrNull(Variant(u"")));
  EXPECT_FALSE(VarIsEmptyOrNull(Variant(0)));
}

TEST(TextUtilsVariants, VarToWideTextDefFallsBackForNullEmptyAndArrays) {
  EXPECT_EQ(VarToWideTextDef(Variant::Null(), u"-"), u"-");
  EXPECT_EQ(VarToWideTextDef(Variant(), u"-"), u"-");
  EXPECT_EQ(VarToWideTextDef(plat::VarArrayOf({1, 2}), u"-"), u"-");
  EXPECT_EQ(VarToWideTextDef(Variant(42), u"-"), u"42");
  // The fallback stands in for a missing value only; empty text is kept as it is.
  EXPECT_EQ(VarToWideTextDef(Variant(u""), u"-"), u"");
  EXPECT_EQ(VarToWideText(Variant::Null()), u"");
  EXPECT_EQ(VarToWideText(Variant(u"客戶")), u"客戶");
}

TEST(TextUtilsChars, WideTextHelpers) {
  EXPECT_EQ(CompareTextW(u"abc", u"ABC"), 0);
  // Case is ignored for the order as well: by character code "B" (66) would come before "a" (97),
  // and the result would be 1.
  EXPECT_EQ(CompareTextW(u"a", u"B"), -1);
  EXPECT_EQ(CompareTextW(u"b", u"A"), 1);
  EXPECT_EQ(UpperCaseW(u"abcé中"), u"ABCÉ中");
  EXPECT_EQ(PosTextW(u"id", u"xID"), 2u);
  EXPECT_EQ(PosTextW(u"zz", u"xID"), 0u);
  EXPECT_EQ(LastCharW(u"ab"), u'b');
  // Empty text has no last character, so the zero character is returned.
  EXPECT_EQ(LastCharW(u""), 0);

  const char16_t text[] = u"a,b";
  EXPECT_EQ(StrScanW(text, u','), text + 1);
  EXPECT_EQ(StrScanW(text, u';'), nullptr);
  // The terminator belongs to the searched range, so looking for 0 finds the end of the text, the
  // same place StrEndW returns.
  EXPECT_EQ(StrScanW(text, 0), text + 3);
  EXPECT_EQ(StrScanW(nullptr, u','), nullptr);
  EXPECT_EQ(StrEndW(text), text + 3);
}

// Rows compare the full bit set, so an extra bit fails as well as a missing one. Ideographs, kana
// and Hangul are alphabetic without a case bit, symbols such as $ and × count as punctuation,
// full-width forms follow their ASCII counterparts, and half of a surrogate pair has no type.
TEST(TextUtilsChars, CharTypeWGivesTheTypeOneBits) {
  struct Case {
    char16_t ch;
    std::uint16_t bits;
  } cases[] = {
      {u'A', C1_UPPER | C1_ALPHA | C1_XDIGIT},
      {u'G', C1_UPPER | C1_ALPHA},
      {u'f', C1_LOWER | C1_ALPHA | C1_XDIGIT},
      {u'z', C1_LOWER | C1_ALPHA},
      {u'5', C1_DIGIT | C1_XDIGIT},
      {u' ', C1_SPACE | C1_BLANK},
      {u'\t', C1_SPACE | C1_CNTRL | C1_BLANK},
      {u'\n', C1_SPACE | C1_CNTRL},
      {0, C1_CNTRL},
      {0x7F, C1_CNTRL},
      {u',', C1_PUNCT},
      {u'_', C1_PUNCT},
      {u'$', C1_PUNCT},
      {u'é', C1_LOWER | C1_ALPHA},
      {u'Ä', C1_UPPER | C1_ALPHA},
      {u'×', C1_PUNCT},
      {0x00A0, C1_SPACE | C1_BLANK},
      {u'中', C1_ALPHA},
      {u'あ', C1_ALPHA},
      {u'한', C1_ALPHA},
      {0x3000, C1_SPACE | C1_BLANK},
      {u'。', C1_PUNCT},
      {u'「', C1_PUNCT},
      {0xFF0C, C1_PUNCT},
      {0xFF11, C1_DIGIT | C1_XDIGIT},
      {0xFF21, C1_UPPER | C1_ALPHA | C1_XDIGIT},
      {0xFF5A, C1_LOWER | C1_ALPHA},
      {0xD83D, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CharTypeW(c.ch), c.bits) << std::hex << static_cast<int>(c.ch);
}

// The underscore is a delimiter too, so by this rule a name like A_ID consists of two words.
TEST(TextUtilsChars, WordDelimitersAreZeroBlanksAndPunctuation) {
  for (char16_t c : {char16_t(0), u' ', u'\t', u',', u'.', u'(', u'=', u'_', char16_t(0x3000), char16_t(0xFF0C)})
    EXPECT_TRUE(IsWordDelimiterW(c)) << static_cast<int>(c);
  // Line breaks carry the space bit but not the blank bit.
  for (char16_t c : {u'a', u'Z', u'0', u'中', u'é', u'\n', u'\r'})
    EXPECT_FALSE(IsWordDelimiterW(c)) << static_cast<int>(c);
  EXPECT_TRUE(IsSpaceW(u' '));
  // A line feed is refused although CharTypeW gives it C1_SPACE, in line with its missing blank
  // bit.
  EXPECT_FALSE(IsSpaceW(u'\n'));
  EXPECT_TRUE(IsPunctW(u';'));
  EXPECT_FALSE(IsPunctW(u'a'));
}

}  // namespace

TEST(CompareDottedVersion, ComparesEachPartAsANumber) {
  struct Case {
    const char16_t *left, *right;
    int expected;
  };
  const Case cases[] = {
      {u"9.1.15", u"9.1.15", 0}, {u"9.1.2", u"9.1.15", -1},  {u"9.1.16", u"9.1.15", 1},   {u"9.1.10", u"9.1.9", 1},
      {u"10.0", u"9.1.15", 1},   {u"9.1", u"9.1.15", -1},    {u"9.1.15.0", u"9.1.15", 0}, {u"9.2", u"9.1.15", 1},
      {u"", u"9.1.15", -1},      {u"9.1.15a", u"9.1.15", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareDottedVersion(c.left, c.right), c.expected) << plat::U8(c.left) << " " << plat::U8(c.right);
}
