// The code converter stand-in and the dictionary stand-in.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/root/CodeConverter.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::Create;
using plat::Owned;

// The code pages are given in the order interface, database, system; the system is 950 unless a
// case says otherwise. Without an owner component, the returned Owned holder is what frees the
// converter.
Owned<TCodeConverter> Converter(const char16_t* lang, const char16_t* ui, const char16_t* db,
                                const char16_t* os = u"950") {
  Owned<TCodeConverter> c(Create<TCodeConverter>(nullptr));
  c->SetCodePages(lang, ui, db, os);
  return c;
}

WideString Text(const Variant& v) { return v.ToString(); }

// Convert goes towards what is shown and Recover goes back. With interface 936 over database 950
// the interface text becomes simplified, while the data samples already have the form their
// conversion yields and come out as they went in. With database 936 under interface 950 it is the
// data that changes in both directions. Language ENG converts nothing, even with interface 936.
TEST(CodeConverterTest, TextsMoveBetweenTraditionalAndSimplifiedByChangeKind) {
  struct Case {
    const char16_t* lang;
    const char16_t* ui;
    const char16_t* db;
    const char16_t* os;
    const char16_t* uiShown;    // ConvertUIString of 資料
    const char16_t* uiBack;     // RecoverUIString of 资料
    const char16_t* dataShown;  // ConvertDataString of 资料
    const char16_t* dataBack;   // RecoverDataString of 資料
  };
  const std::vector<Case> cases = {
      {u"CHT", u"950", u"950", u"950", u"資料", u"资料", u"资料", u"資料"},
      {u"CHT", u"936", u"950", u"950", u"资料", u"資料", u"资料", u"資料"},
      {u"CHT", u"950", u"936", u"950", u"資料", u"资料", u"資料", u"资料"},
      {u"CHT", u"950", u"950", u"936", u"資料", u"资料", u"资料", u"資料"},
      {u"ENG", u"936", u"950", u"950", u"資料", u"资料", u"资料", u"資料"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.lang) + " " + U8(c.ui) + " " + U8(c.db) + " " + U8(c.os));
    auto conv = Converter(c.lang, c.ui, c.db, c.os);
    EXPECT_EQ(Text(conv->ConvertUIString(Variant(u"資料"))), c.uiShown);
    EXPECT_EQ(Text(conv->RecoverUIString(Variant(u"资料"))), c.uiBack);
    EXPECT_EQ(Text(conv->ConvertDataString(Variant(u"资料"))), c.dataShown);
    EXPECT_EQ(Text(conv->RecoverDataString(Variant(u"資料"))), c.dataBack);
  }
}

// The font follows the interface kind and not the data kind: in the third row only the data is
// converted, so the font name stays empty and the charset is -1. The fourth row needs a font
// though its data kind is cctNone. With CHS neither kind is set, even though the database page
// differs from the interface page.
TEST(CodeConverterTest, ChangeKindsAndInterfaceFont) {
  struct Case {
    const char16_t* lang;
    const char16_t* ui;
    const char16_t* db;
    const char16_t* os;
    TCodePageChangeType uiKind, dataKind;
    const char16_t* font;
    int charset;
  };
  const std::vector<Case> cases = {
      {u"CHT", u"950", u"950", u"950", cctNone, cctNone, u"", -1},
      {u"CHT", u"936", u"950", u"950", cctBig5ToGB, cctBig5ToGB, u"SimSun", 134},
      {u"CHT", u"950", u"936", u"950", cctNone, cctGBToBig5, u"", -1},
      {u"CHT", u"950", u"950", u"936", cctBig5OnGBSystem, cctNone, u"PMingLiU", 136},
      {u"CHS", u"936", u"950", u"936", cctNone, cctNone, u"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.lang) + " " + U8(c.ui) + " " + U8(c.db) + " " + U8(c.os));
    auto conv = Converter(c.lang, c.ui, c.db, c.os);
    EXPECT_EQ(conv->UIChangeType(), c.uiKind);
    EXPECT_EQ(conv->DataChangeType(), c.dataKind);
    EXPECT_EQ(conv->UIFontName(), c.font);
    EXPECT_EQ(conv->UIFontCharset(), c.charset);
  }
}

TEST(CodeConverterTest, ArraysConvertAtEveryDepthAndOtherValuesPass) {
  auto conv = Converter(u"CHT", u"936", u"950");
  // Mixes the value kinds at two depths: text is converted, while the number, the Null and the
  // unassigned value must come out identical, with the array shape kept.
  const Variant in =
      plat::VarArrayOf({WideString(u"資料"), 12, plat::VarArrayOf({WideString(u"單據"), Variant::Null()}), Variant()});
  const Variant out = conv->ConvertUIString(in);
  EXPECT_TRUE(out.Identical(plat::VarArrayOf(
      {WideString(u"资料"), 12, plat::VarArrayOf({WideString(u"单据"), Variant::Null()}), Variant()})));
  EXPECT_TRUE(in[0].Identical(Variant(u"資料"))) << "the caller's value stays";
}

// Kind 1 turns traditional into simplified, kind 2 does the reverse, and kind 3 returns the text
// as it is. The byte forms depend on the code page named in the call, not on the converter's own
// settings, so 936 works here on a converter set to 950.
TEST(CodeConverterTest, StrTransCodeByKindAndByteFormsByCodePage) {
  auto conv = Converter(u"CHT", u"950", u"950");
  EXPECT_EQ(conv->StrTransCode(u"資料", 1), u"资料");
  EXPECT_EQ(conv->StrTransCode(u"资料", 2), u"資料");
  EXPECT_EQ(conv->StrTransCode(u"資料", 3), u"資料");
  EXPECT_EQ(conv->ToCodePageBytes(u"資料", u"950"), "\xB8\xEA\xAE\xC6");
  EXPECT_EQ(conv->ToCodePageBytes(u"资料", u"936"), "\xD7\xCA\xC1\xCF");
  EXPECT_EQ(conv->FromCodePageBytes("\xB8\xEA\xAE\xC6", u"950"), u"資料");
}

class FormTranslateTest : public FormsTest {};

TEST_F(FormTranslateTest, CaptionsAndItemsFollowTheInterfaceButEditTextsStay) {
  // Comes before the form is created, here and in the second half, so that the form's own
  // converter starts out with these settings.
  UseLanguage("CHT", "", "936", "950");
  Owned<TZqForm> form(Create<TZqForm>(nullptr));
  form->SetCaption(u"訂單");
  auto* label = Create<plat::ui::Label>(form.get());
  // The form owns the controls, so they are freed with it, and SetParent places them inside it.
  // The translation then starts from the form and reaches its label and the group's items.
  label->SetParent(form.get());
  label->SetCaption(u"客戶");
  auto* edit = Create<plat::ui::Edit>(form.get());
  edit->SetParent(form.get());
  edit->SetText(u"臺灣");
  auto* group = Create<plat::ui::RadioGroup>(form.get());
  group->SetParent(form.get());
  group->Items().Add(u"單據");
  auto* kept = Create<plat::ui::Label>(form.get());
  kept->SetParent(form.get());
  kept->SetName(u"lblKept");
  kept->SetCaption(u"單號");
  // The list holds component names, not captions, which is why lblKept is the one control that
  // needs a SetName.
  form->ZqConverter->DoTranslateOptional(*form, {u"lblKept"});
  EXPECT_EQ(form->Caption(), u"订单");
  EXPECT_EQ(label->Caption(), u"客户");
  EXPECT_EQ(edit->Text(), u"臺灣");
  EXPECT_EQ(group->Items()[0], u"单据");
  EXPECT_EQ(kept->Caption(), u"單號") << "a component named to keep keeps its text";

  UseLanguage("CHT", "");
  Owned<TZqForm> plain(Create<TZqForm>(nullptr));
  plain->SetCaption(u"訂單");
  plain->ZqConverter->FormTranslate(*plain);
  EXPECT_EQ(plain->Caption(), u"訂單") << "no interface change kind, no translation";
}

// The form does register with the dictionary, but no translated text comes back: the captions keep
// the component names and a request for the services dataset answers null, which callers have to
// expect.
TEST_F(FormTranslateTest, DictionaryTranslatesNothingSoCaptionsStay) {
  UseLanguage("ENG", "");
  Owned<TZqForm> form(Create<TZqForm>(nullptr));
  EXPECT_FALSE(form->DDCenter->Registrations().empty());
  EXPECT_EQ(form->Caption(), u"ZqForm");
  EXPECT_EQ(form->RbTabOften->Caption(), u"RbTabOften");
  EXPECT_EQ(form->DDCenter->GetServicesCDS(plat::VarArrayOf({WideString(u"ENG"), WideString(u"SERVICES")})), nullptr);
}

}  // namespace
}  // namespace formstest
