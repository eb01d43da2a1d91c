/*
 * Checks EditMask, which reads a mask made of a pattern, a flag for saving literals and a blank
 * character, separated by semicolons. FormatText lays a value into the pattern and StoredValue
 * takes it out of the display again, while IsComplete and Accepts judge a whole display or a
 * single character. Each test walks a table of rows and parses the mask afresh for each, so no
 * state passes between rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Format.h"

namespace plat {
namespace {

// Without the later fields, literals are saved and the blank is an underscore. The marks !, < and
// > take up no position, so >LL<ll<>LL has six. A backslash turns the next character into a
// literal, even a semicolon, and a bare underscore in the pattern is a literal space.
TEST(EditMaskTest, FieldsAndTheEmptyTextWithItsLiterals) {
  struct Case {
    const char16_t* mask;
    bool saveLiterals;
    char16_t blank;
    const char16_t* emptyText;
  };
  const std::vector<Case> cases = {
      {u"9999/99/99;1; ", true, u' ', u"    /  /  "},
      {u"99/99/9999;1; ", true, u' ', u"  /  /    "},
      {u"99:99;1; ", true, u' ', u"  :  "},
      {u"99:99:99;1; ", true, u' ', u"  :  :  "},
      {u"9999:99:99;1; ", true, u' ', u"    :  :  "},
      {u"999999:99;1; ", true, u' ', u"      :  "},
      {u"###.##%;1; ", true, u' ', u"   .  %"},
      {u"###.#######%;1; ", true, u' ', u"   .       %"},
      {u"!9999/99/99;1;_", true, u'_', u"____/__/__"},
      {u"LL-0000;0;_", false, u'_', u"__-____"},
      {u"9999-99-99;1;", true, u'_', u"____-__-__"},
      {u"99", true, u'_', u"__"},
      {u"99;0", false, u'_', u"__"},
      {u"!cccc-ccccccccccc;0; ", false, u' ', u"    -           "},
      {u"\\(999\\) 999;1;*", true, u'*', u"(***) ***"},
      {u"\\9\\;99;1;*", true, u'*', u"9;**"},
      {u"_99;1;*", true, u'*', u" **"},
      {u">LL<ll<>LL;1;_", true, u'_', u"______"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mask));
    EditMask m(c.mask);
    EXPECT_EQ(m.Mask(), c.mask);
    EXPECT_EQ(m.SaveLiterals(), c.saveLiterals);
    EXPECT_EQ(m.Blank(), c.blank);
    EXPECT_EQ(m.EmptyText(), c.emptyText);
    // The length counts literals as well as input positions, so it equals the length of the empty
    // text.
    EXPECT_EQ(m.DisplayLength(), std::u16string_view(c.emptyText).size());
  }
}

// The round-trip test leaves expected null and compares the result with value itself.
struct TextCase {
  const char16_t* mask;
  const char16_t* value;
  const char16_t* expected;
};

// Separators in the value are optional and may differ: 20240105 and 2024-01-05 both give
// 2024/01/05. Characters beyond the mask are dropped. A leading ! fills from the right, so 12 in
// !9999 gives __12. The marks > and < force upper and lower case and <> ends that: ABcdE in
// <LL>LL<>L becomes abCDE.
TEST(EditMaskTest, FormatTextLaysTheValueIntoTheMask) {
  const std::vector<TextCase> cases = {
      {u"9999/99/99;1; ", u"2024/01/05", u"2024/01/05"},
      {u"9999/99/99;1; ", u"20240105", u"2024/01/05"},
      {u"9999/99/99;1; ", u"2024-01-05", u"2024/01/05"},
      {u"9999/99/99;1; ", u"", u"    /  /  "},
      {u"9999/99/99;1; ", u"2024", u"2024/  /  "},
      {u"9999/99/99;1; ", u"2024/01/05xyz", u"2024/01/05"},
      {u"99:99;1; ", u"1230", u"12:30"},
      {u"99:99;1; ", u"  :  ", u"  :  "},
      {u"###.##%;1; ", u"  5.00%", u"  5.00%"},
      {u"LL-0000;0;_", u"AB1234", u"AB-1234"},
      {u"LL-0000;0;_", u"AB12", u"AB-12__"},
      {u"LL-0000;0;_", u"AB 234", u"AB-_234"},
      {u">LL-0000;0;_", u"ab1234", u"AB-1234"},
      {u"<LL>LL<>L;0;_", u"ABcdE", u"abCDE"},
      {u"9999;0;_", u"12", u"12__"},
      {u"!9999;0;_", u"12", u"__12"},
      {u"!9999/99/99;1;_", u"1/05", u"____/_1/05"},
      {u"!cccc-ccccccccccc;0; ", u"SO01PN202400001", u"SO01-PN202400001"},
      {u"!cccc-ccccccccccc;0; ", u"PN202400001", u"    -PN202400001"},
      {u"cccc-ccc;0;_", u"ABCDEFGH", u"ABCD-EFG"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " <- " + U8(c.value));
    EXPECT_EQ(EditMask(c.mask).FormatText(c.value), c.expected);
  }
}

// Empty positions come out as spaces whatever blank the mask names: 7 in !9999;0;* gives three
// spaces and 7, not ***7.
TEST(EditMaskTest, FormatMaskTextShowsEmptyPositionsAsSpaces) {
  const std::vector<TextCase> cases = {
      {u"LL-0000;0;_", u"AB12", u"AB-12  "},   {u"9999/99/99;1;_", u"20240105", u"2024/01/05"},
      {u"9999/99/99;1;_", u"", u"    /  /  "}, {u"!9999;0;*", u"7", u"   7"},
      {u"99:99;1; ", u"0930", u"09:30"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " <- " + U8(c.value));
    EXPECT_EQ(FormatMaskText(c.mask, c.value), c.expected);
  }
}

// With saved literals the result keeps the full width, so the display 12 in 99:99 is stored as 12,
// a colon and two spaces. Where literals are not saved, a mask starting with ! loses its leading
// blanks, so __12 is stored as 12. Blanks inside or at the end stay as spaces, because they hold
// the place of the other characters.
TEST(EditMaskTest, StoredValueDropsUnsavedLiteralsAndBlanksBecomeSpaces) {
  const std::vector<TextCase> cases = {
      {u"9999/99/99;1; ", u"2024/01/05", u"2024/01/05"},
      {u"9999/99/99;1; ", u"    /  /  ", u"    /  /  "},
      {u"9999/99/99;1;_", u"2024/__/__", u"2024/  /  "},
      {u"99:99;1; ", u"12:30", u"12:30"},
      {u"99:99;1; ", u"12", u"12:  "},
      {u"LL-0000;0;_", u"AB-12__", u"AB12  "},
      {u"!9999;0;_", u"__12", u"12"},
      {u"!9999;0;_", u"____", u""},
      {u"!cccc-ccccccccccc;0; ", u"AB  -123        ", u"AB  123        "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " -> " + U8(c.value));
    EXPECT_EQ(EditMask(c.mask).StoredValue(c.value), c.expected);
  }
}

TEST(EditMaskTest, StoredValueReadsBackToTheSameDisplay) {
  const std::vector<TextCase> cases = {
      {u"9999/99/99;1; ", u"2024/01/05", nullptr},
      {u"9999/99/99;1;_", u"2024/__/__", nullptr},
      {u"99:99;1; ", u"  :  ", nullptr},
      {u"LL-0000;0;_", u"AB-12__", nullptr},
      {u"!9999;0;_", u"__12", nullptr},
      {u"!9999/99/99;1;_", u"__24/01/05", nullptr},
      {u"###.##%;1; ", u" 12.5 %", nullptr},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " : " + U8(c.value));
    EditMask m(c.mask);
    // Dropping leading blanks loses nothing here: __12 is stored as 12, and the right alignment of
    // the mask puts it back as __12.
    EXPECT_EQ(m.FormatText(m.StoredValue(c.value)), c.value);
  }
}

// L, 0 and C must be filled, while 9, # and a may stay blank. Optional does not mean unchecked:
// 1a:00 fails in 99:99 because a is no digit. A display shorter than the mask is incomplete when
// required positions are missing, as with AB in LL-0000.
TEST(EditMaskTest, IsCompleteChecksRequiredAndFittingPositions) {
  struct Case {
    const char16_t* mask;
    const char16_t* display;
    bool complete;
  };
  const std::vector<Case> cases = {
      {u"LL-0000;0;_", u"AB-1234", true},
      {u"LL-0000;0;_", u"AB-12__", false},
      {u"LL-0000;0;_", u"AB-12 4", false},
      {u"LL-0000;0;_", u"A1-1234", false},
      {u"LL-0000;0;_", u"AB", false},
      {u"99:99;1; ", u"  :  ", true},
      {u"99:99;1; ", u"12:30", true},
      {u"99:99;1; ", u"1a:00", false},
      {u"9999/99/99;1; ", u"    /  /  ", true},
      {u"#99;1;_", u"-12", true},
      {u"#99;1;_", u"x12", false},
      {u"aaa;1;_", u"中1_", true},
      {u"CCC;1;_", u"a-_", false},
      {u"CCC;1;_", u"a-!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " : " + U8(c.display));
    EXPECT_EQ(EditMask(c.mask).IsComplete(c.display), c.complete);
  }
}

// Positions count literals from 0, so in LL-0000 position 2 is the hyphen, which accepts only
// itself, and 7 lies past the end and accepts nothing. Required positions refuse a space and
// optional ones take it. This is stricter than FormatText: a hyphen is refused where the mask has
// a slash, though FormatText reads 2024-01-05.
TEST(EditMaskTest, AcceptsFittingCharactersPerPosition) {
  struct Case {
    const char16_t* mask;
    std::size_t position;
    char16_t c;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {u"LL-0000;0;_", 0, u'A', true},    {u"LL-0000;0;_", 0, u'中', true},    {u"LL-0000;0;_", 0, u'1', false},
      {u"LL-0000;0;_", 0, u' ', false},   {u"LL-0000;0;_", 2, u'-', true},     {u"LL-0000;0;_", 2, u'x', false},
      {u"LL-0000;0;_", 3, u'5', true},    {u"LL-0000;0;_", 3, u' ', false},    {u"LL-0000;0;_", 3, u'a', false},
      {u"LL-0000;0;_", 7, u'1', false},   {u"9999/99/99;1; ", 0, u' ', true},  {u"9999/99/99;1; ", 0, u'x', false},
      {u"9999/99/99;1; ", 4, u'/', true}, {u"9999/99/99;1; ", 4, u'-', false}, {u"#;1;_", 0, u'+', true},
      {u"#;1;_", 0, u'-', true},          {u"#;1;_", 0, u'5', true},           {u"#;1;_", 0, u'x', false},
      {u"Aa;1;_", 0, u'z', true},         {u"Aa;1;_", 0, u'7', true},          {u"Aa;1;_", 0, u'-', false},
      {u"Aa;1;_", 1, u' ', true},         {u"Cc;1;_", 0, u'-', true},          {u"Cc;1;_", 0, u' ', false},
      {u"Cc;1;_", 1, u' ', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.mask) + " @" + std::to_string(c.position));
    EXPECT_EQ(EditMask(c.mask).Accepts(c.position, c.c), c.accepted);
  }
}

}  // namespace
}  // namespace plat
