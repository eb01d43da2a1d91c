/*
 * Checks Base64, code page conversion, the Chinese script mapping and JSON reading against fixed
 * inputs and outputs. Most tests run a table of cases through one loop, and the round trips feed
 * the expected output of one direction back into the other. Failures must raise the expected
 * exception type, while characters a code page cannot hold are replaced instead. The JSON tests
 * share one sample text, so a change to it shifts the expected values of several tests.
 */
#include "platform/os/Codec.h"

#include <gtest/gtest.h>

#include "platform/core/Locale.h"

using namespace plat;
using namespace plat::os;

TEST(Base64, EncodesAndDecodesBackExactly) {
  struct Case {
    std::string bytes, text;
  };
  // The case with a zero byte passes its length, because a string built from a bare literal would
  // stop at the zero. Its bytes 00 FF FE FB reach both symbols of the alphabet: the first three
  // give "AP/+", the lone FB gives "+w" and two padding characters.
  const std::vector<Case> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xFF\xFE\xFB", 4), "AP/++w=="},
      {"\xE4\xB8\xAD\xE6\x96\x87", "5Lit5paH"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, DecodingSkipsLineBreaks) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\r\n"), "foobar");
  // Breaks may fall inside a group of four, so the groups are counted after the breaks are
  // dropped: what remains is "Zm9vYg==".
  EXPECT_EQ(Base64Decode("Zm\n9v\rYg=="), "foob");
}

TEST(Base64, MalformedTextRaisesConversionError) {
  const std::vector<std::string> cases = {
      "Zm-v",      // character outside the alphabet
      "Zm 9",      // a blank is no line break
      "Zg=",       // length no multiple of four
      "Zm9vY",     // idem
      "Zg=a",      // data after padding
      "Z===",      // three padding characters
      "====",      // nothing but padding
      "=Zm9",      // padding first
      "Zg==Zm9v",  // padding before the last group
  };
  for (const std::string& text : cases) EXPECT_THROW(Base64Decode(text), ConversionError) << text;
}

TEST(CodePages, ChineseTextsInBig5AndGbk) {
  struct Case {
    WideString text;
    int codePage;
    std::string bytes;
  };
  // In Big5 a trail byte can be an ASCII letter: 4F and 57 in the third case are "O" and "W". Code
  // that looks at single bytes would take them for characters of their own.
  const std::vector<Case> cases = {
      {u"\u4E2D\u6587", 950, "\xA4\xA4\xA4\xE5"},  // 中文
      {u"\u4E2D\u6587", 936, "\xD6\xD0\xCE\xC4"},  // 中文
      {u"\u81FA\u7063", 950, "\xBB\x4F\xC6\x57"},  // 臺灣
      {u"\u4E2D\u6587", 65001, "\xE4\xB8\xAD\xE6\x96\x87"},
      {u"caf\u00E9 \u20AC", 1252, "caf\xE9 \x80"},
      {u"ABC 123", 950, "ABC 123"},
      {u"", 950, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCodePage(c.text, c.codePage), c.bytes) << U8(c.text) << " in " << c.codePage;
    EXPECT_EQ(FromCodePage(c.bytes, c.codePage), c.text) << U8(c.text) << " in " << c.codePage;
  }
}

TEST(CodePages, WhatThePageCannotHoldBecomesQuestionMarkOrReplacement) {
  EXPECT_EQ(ToCodePage(u"\u4E2D", 1252), "?");
  // U+1F600 takes two UTF-16 units but must give one question mark, not one for each unit.
  EXPECT_EQ(ToCodePage(u"a\U0001F600b", 950), "a?b");
  EXPECT_EQ(FromCodePage("a\xA4", 950), u"a\uFFFD");  // lead byte without its trail
  // The literal is split because a hex escape takes every hex digit that follows, and "b" is one.
  // The bad byte is replaced alone and the "b" after it survives.
  EXPECT_EQ(FromCodePage("a\xFF"
                         "b",
                         65001),
            u"a\uFFFD"
            "b");
}

TEST(CodePages, ZeroMeansTheLocalesAnsiPage) {
  LocaleSettings gb;
  gb.ansiCodePage = 936;
  // Page 0 is looked up in the current locale, so this object has to live until both conversions
  // are done.
  ScopedLocale scoped(gb);
  EXPECT_EQ(ToCodePage(u"\u4E2D\u6587", 0), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(FromCodePage("\xD6\xD0\xCE\xC4", 0), u"\u4E2D\u6587");
}

TEST(CodePages, UnknownPageRaises) {
  for (int cp : {12345, -1, 99999}) {
    EXPECT_THROW(ToCodePage(u"x", cp), Exception) << cp;
    EXPECT_THROW(FromCodePage("x", cp), Exception) << cp;
  }
}

TEST(ChineseScripts, TraditionalAndSimplifiedConvert) {
  struct Case {
    WideString traditional, simplified;
  };
  const std::vector<Case> toSimplified = {
      {u"\u9AD4", u"\u4F53"},                        // 體 -> 体
      {u"\u81FA\u7063", u"\u53F0\u6E7E"},            // 臺灣 -> 台湾
      {u"\u8EDF\u9AD4ABC 1", u"\u8F6F\u4F53ABC 1"},  // 軟體 -> 软体, rest untouched
      {u"\u4E2D\u6587", u"\u4E2D\u6587"},            // 中文 is both
      {u"", u""},
  };
  for (const Case& c : toSimplified) EXPECT_EQ(TraditionalToSimplified(c.traditional), c.simplified);

  // Here the second column is the input and the first the expected result, the reverse of the
  // table above.
  const std::vector<Case> toTraditional = {
      {u"\u9AD4", u"\u4F53"},              // 体 -> 體
      {u"\u8EDF\u4EF6", u"\u8F6F\u4EF6"},  // 软件 -> 軟件
      {u"abc", u"abc"},
  };
  for (const Case& c : toTraditional) EXPECT_EQ(SimplifiedToTraditional(c.simplified), c.traditional);
}

namespace {
// ServerPort is a quoted text and ClientPort a bare number, so both ways of writing a port are
// covered.
const char16_t* kLogServer =
    u"{\"Server\": [{\"UseERP\": \"N\", \"IP\": \"10.0.0.5\", \"ServerPort\": \"5000\", "
    u"\"ClientPort\": 5001, \"Ratio\": 1.5, \"On\": true, \"Note\": null, \"Name\": \"\u4E2D\u6587\"}],"
    u" \"a\": {\"b\": [1, 2, {\"c\": \"x\"}]}}";
}

TEST(JsonDocument, ValuesAreReadAsTextThroughPaths) {
  JsonDocument doc = JsonDocument::Parse(kLogServer);
  struct Case {
    WideString path, text;
  };
  const std::vector<Case> cases = {
      {u"Server[0].UseERP", u"N"},
      {u"Server[0].IP", u"10.0.0.5"},
      {u"Server[0].ServerPort", u"5000"},
      {u"Server[0].ClientPort", u"5001"},
      {u"Server[0].Ratio", u"1.5"},
      {u"Server[0].On", u"true"},
      {u"Server[0].Note", u""},
      {u"Server[0].Name", u"\u4E2D\u6587"},
      {u"a.b[2].c", u"x"},
      {u"a.b[1]", u"2"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(doc.Has(c.path)) << U8(c.path);
    EXPECT_EQ(doc.Text(c.path), c.text) << U8(c.path);
  }
  // When the root is an array, the path starts with the index.
  EXPECT_EQ(JsonDocument::Parse(u"[{\"k\": \"v\"}]").Text(u"[0].k"), u"v");
}

TEST(JsonDocument, MissingOrStructuredPathsRaiseJsonError) {
  JsonDocument doc = JsonDocument::Parse(kLogServer);
  struct Case {
    WideString path;
    bool exists;  // exists, but names an object or an array
  };
  // Text raises for every row, but Has is true where the path leads to an object or array. A badly
  // formed path such as "a..b" makes Has answer false rather than raise.
  const std::vector<Case> cases = {
      {u"Server[1].ServerPort", false},
      {u"Server[0].Missing", false},
      {u"server[0].serverport", false},  // member names keep their case
      {u"Server.ServerPort", false},     // a name on an array
      {u"Server[0].IP[0]", false},       // an index on a text
      {u"Server[0].IP.x", false},
      {u"a.b[x]", false},
      {u"a..b", false},
      {u"a.", false},
      {u".a", false},
      {u"a.b[]", false},
      {u"a.b[3]", false},
      {u"Server[0]", true},
      {u"Server", true},
      {u"a.b", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.Has(c.path), c.exists) << U8(c.path);
    EXPECT_THROW(doc.Text(c.path), JsonError) << U8(c.path);
  }
}

TEST(JsonDocument, TextThatIsNoJsonRaisesJsonError) {
  // The last case holds a complete object, so the parser must also reject whatever follows the
  // first value.
  const std::vector<WideString> cases = {u"", u"{", u"{\"a\":}", u"[1,2", u"nul", u"{'a':1}", u"{\"a\":1} x"};
  for (const WideString& text : cases) EXPECT_THROW(JsonDocument::Parse(text), JsonError) << U8(text);
}

TEST(JsonDocument, DumpReadsBackToTheSameDocument) {
  JsonDocument doc = JsonDocument::Parse(kLogServer);
  JsonDocument again = JsonDocument::Parse(doc.Dump());
  // Dumps are compared with each other, not with the source text, whose spacing need not be kept.
  EXPECT_EQ(again.Dump(), doc.Dump());
  EXPECT_EQ(again.Text(u"Server[0].Name"), u"\u4E2D\u6587");
  EXPECT_EQ(JsonDocument().Dump(), u"null");

  JsonDocument moved = std::move(doc);
  EXPECT_EQ(moved.Text(u"a.b[2].c"), u"x");
}

TEST(JsonDocument, ParseErrorsNeverQuoteTheInput) {
  try {
    // The text breaks off inside the value, so the parser fails while it is reading the secret,
    // where quoting the nearby input would leak it.
    JsonDocument::Parse(u"{\"PWD\": \"s3cret");
    FAIL() << "no error";
  } catch (const JsonError& e) {
    EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
  }
}
