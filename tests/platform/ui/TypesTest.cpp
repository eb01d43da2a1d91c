// Key characters, colour texts and the names of modal results.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/ui/Types.h"

namespace plat::ui {
namespace {

// Shift decides the case of a letter, and 0 stands for a key that types no character.
TEST(UiTypesTest, KeysGiveTheCharactersTheyType) {
  struct Case {
    Word key;
    ShiftState shift;
    WideChar ch;
  };
  // Ctrl with a letter gives its control code: C is the third letter, so 3.
  const std::vector<Case> cases = {
      {'A', {}, u'a'},      {'A', {ssShift}, u'A'}, {'C', {ssCtrl}, 3},  {'5', {}, u'5'},
      {'5', {ssShift}, 0},  {VK_RETURN, {}, 13},    {VK_ESCAPE, {}, 27}, {VK_BACK, {}, 8},
      {VK_SPACE, {}, u' '}, {VK_F2, {}, 0},         {VK_TAB, {}, 0},     {'A', {ssAlt}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyToChar(c.key, c.shift), c.ch) << c.key;
  EXPECT_EQ(CharToKey(u'q'), 'Q');
  EXPECT_EQ(CharToKey(u'\t'), VK_TAB);
  // A character that no key types gives 0.
  EXPECT_EQ(CharToKey(u'中'), 0);
}

// Reading ignores case and takes hexadecimal or decimal numbers; writing prefers a known name.
TEST(UiTypesTest, ColoursReadAndWriteByNameOrNumber) {
  struct Case {
    const char16_t* text;
    Color color;
    const char16_t* written;
  };
  // 11534335 is 0xAFFFFF in decimal, so it is written back as $00AFFFFF. $FF00000F equals
  // clBtnFace and comes back as that name.
  const std::vector<Case> cases = {
      {u"clWindow", clWindow, u"clWindow"},    {u"CLYELLOW", clYellow, u"clYellow"},
      {u"$00AFFFFF", 0xAFFFFF, u"$00AFFFFF"},  {u"11534335", 0xAFFFFF, u"$00AFFFFF"},
      {u"$FF00000F", clBtnFace, u"clBtnFace"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringToColor(c.text), c.color) << U8(c.text);
    EXPECT_EQ(ColorToString(c.color), c.written) << U8(c.text);
  }
  EXPECT_THROW(StringToColor(u"clPlaid"), ConversionError);
  EXPECT_THROW(StringToColor(u"$XYZ"), ConversionError);
}

TEST(UiTypesTest, ModalResultsAndButtonsHaveTheirNames) {
  EXPECT_EQ(ModalResultName(mrOk), u"mrOk");
  EXPECT_EQ(ModalResultName(mrYesToAll), u"mrYesToAll");
  // A result without a name is written as its number.
  EXPECT_EQ(ModalResultName(99), u"99");
  EXPECT_EQ(ButtonModalResult(mbNoToAll), mrNoToAll);
  // The Help button has no modal result of its own.
  EXPECT_EQ(ButtonModalResult(mbHelp), mrNone);
  std::int32_t v = 0;
  // The lookup ignores case, and v is read only after it has succeeded.
  EXPECT_TRUE(IdentToInt(ModalResultIdents(), u"MRCANCEL", v));
  EXPECT_EQ(v, mrCancel);
}

}  // namespace
}  // namespace plat::ui
