/*
 * Converts texts between Traditional and Simplified Chinese under two change kinds, one for
 * interface texts and one for data texts. Refresh and SetCodePages fill these kinds together with
 * the language and code pages; the conversion methods only read them, turn a kind into a direction
 * and send single texts, nested arrays and whole windows through the same helpers. Recovering runs
 * the opposite direction of the same kind. Fonts and message dialogs follow the interface kind, so
 * a converter whose settings have not been filled yet converts nothing and asks for no font.
 */
#include "framework/root/CodeConverter.h"

#include <utility>

#include "platform/core/Locale.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Codec.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/StavorIniS.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;

namespace {

enum class Direction { None, ToSimplified, ToTraditional };

// The direction that brings a text from its source to the interface, by
// change kind: kind 1 shows Traditional sources on a Simplified interface,
// kind 2 Simplified sources on a Traditional one; kind 3 (Traditional texts
// on a Simplified system) needs the font only.
Direction Forward(TCodePageChangeType kind) {
  switch (kind) {
    case cctBig5ToGB: return Direction::ToSimplified;
    case cctGBToBig5: return Direction::ToTraditional;
    default: return Direction::None;
  }
}

// None stays None, so where nothing is converted on the way in, nothing is changed on the way
// back.
Direction Reverse(Direction d) {
  switch (d) {
    case Direction::ToSimplified: return Direction::ToTraditional;
    case Direction::ToTraditional: return Direction::ToSimplified;
    default: return Direction::None;
  }
}

WideString ConvertText(WideView text, Direction d) {
  switch (d) {
    case Direction::ToSimplified: return plat::os::TraditionalToSimplified(text);
    case Direction::ToTraditional: return plat::os::SimplifiedToTraditional(text);
    default: return WideString(text);
  }
}

// Arrays are handled by calling this function again for each item. An array of a text, the number
// 5 and an inner array of texts comes back with the same shape, its texts converted at both levels
// and the 5 as it was.
Variant ConvertValue(const Variant& v, Direction d) {
  if (d == Direction::None) return v;
  if (v.IsString()) return Variant(ConvertText(v.ToString(), d));
  if (v.IsArray()) {
    Variant out = v;
    for (Variant& item : out.Array().Items()) item = ConvertValue(item, d);
    return out;
  }
  return v;
}

// A code page text that is no number gives 0 instead of an error: "950" gives 950, "abc" gives 0.
int CodePageNumber(WideView codePage) {
  int n = 0;
  return plat::TryStrToInt(codePage, n) ? n : 0;
}

}  // namespace

// The code pages are registered with a getter alone; only DesignType and FormType can be set
// through the class information.
const plat::ClassInfo& TCodeConverter::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TCodeConverter>(u"TCodeConverter", plat::Component::StaticClass())
          .Enumeration(u"DesignType", {u"dtClient", u"dtServer"}, &TCodeConverter::DesignType,
                       &TCodeConverter::SetDesignType)
          .Integer(u"FormType", &TCodeConverter::FormType, &TCodeConverter::SetFormType)
          .Text(u"OSCodePage", &TCodeConverter::OSCodePage)
          .Text(u"UICodePage", &TCodeConverter::UICodePage)
          .Text(u"DBCodePage", &TCodeConverter::DBCodePage)
          .Register();
  return info;
}

TCodeConverter::TCodeConverter(plat::Component* AOwner)
    : Component(AOwner), FOSCodePage(plat::IntToStr(plat::Locale().ansiCodePage)) {}

// The configuration is read here and not in the constructor because the choice of file depends on
// FDesignType, which still has its default dtClient during construction.
void TCodeConverter::Loaded() {
  Component::Loaded();
  Refresh();
}

void TCodeConverter::Refresh() {
  // Both readers are taken as their common ConfigReader, so the server and client branches fill
  // the same six members. The reader lives only inside its branch, so the values must be taken
  // before the branch ends.
  auto take = [this](const stavor_detail::ConfigReader& r) {
    FLanguage = r.Language();
    FUICodePage = r.UICodePage();
    FDBCodePage = r.DBCodePage();
    FOSCodePage = r.OSCodePage();
    FUIChangeType = r.UIChangeType();
    FDataChangeType = r.DataChangeType();
  };
  if (FDesignType == dtServer) {
    TStavorIniS ini;  // reads itself
    take(ini);
  } else {
    TStavorIniC ini;
    take(ini);
  }
}

void TCodeConverter::SetCodePages(WideView language, WideView uiCodePage, WideView dbCodePage, WideView osCodePage) {
  FLanguage = WideString(language);
  FUICodePage = WideString(uiCodePage);
  FDBCodePage = WideString(dbCodePage);
  FOSCodePage = WideString(osCodePage);
  // The kinds must be derived again whenever a setting changes, otherwise the conversions would go
  // on with the former direction.
  DeriveCodePageChangeTypes(FLanguage, FUICodePage, FDBCodePage, FOSCodePage, FUIChangeType, FDataChangeType);
}

Variant TCodeConverter::ConvertUIString(const Variant& value) const {
  return ConvertValue(value, Forward(FUIChangeType));
}

// For cctBig5ToGB the forward direction is ToSimplified, so this runs ToTraditional. Several
// Traditional characters can share one Simplified form, so a round trip need not give back the
// exact source.
Variant TCodeConverter::RecoverUIString(const Variant& value) const {
  return ConvertValue(value, Reverse(Forward(FUIChangeType)));
}

Variant TCodeConverter::ConvertDataString(const Variant& value) const {
  return ConvertValue(value, Forward(FDataChangeType));
}

Variant TCodeConverter::RecoverDataString(const Variant& value) const {
  return ConvertValue(value, Reverse(Forward(FDataChangeType)));
}

WideString TCodeConverter::StrTransCode(WideView text, int kind) const {
  // Works from the kind passed in, not from the converter's own settings. Kinds other than 1 and 2
  // become 0 before the cast, which Forward answers with None.
  return ConvertText(text, Forward(static_cast<TCodePageChangeType>(kind == 1 || kind == 2 ? kind : 0)));
}

std::string TCodeConverter::ToCodePageBytes(WideView text, WideView codePage) const {
  return plat::os::ToCodePage(text, CodePageNumber(codePage));
}

WideString TCodeConverter::FromCodePageBytes(std::string_view bytes, WideView codePage) const {
  return plat::os::FromCodePage(bytes, CodePageNumber(codePage));
}

// Keep the cases in step with UIFontCharset: ZqCodeMessageDlg sends the name and the character set
// together, and they must belong to the same script.
WideString TCodeConverter::UIFontName() const {
  switch (FUIChangeType) {
    case cctBig5ToGB: return u"SimSun";
    case cctGBToBig5:
    case cctBig5OnGBSystem: return u"PMingLiU";
    default: return {};
  }
}

int TCodeConverter::UIFontCharset() const {
  switch (FUIChangeType) {
    case cctBig5ToGB: return 134;  // GB2312_CHARSET
    case cctGBToBig5:
    case cctBig5OnGBSystem: return 136;  // CHINESEBIG5_CHARSET
    default: return -1;
  }
}

void TCodeConverter::SetUIFont(plat::ui::Font& font) const {
  const WideString name = UIFontName();
  if (!name.empty()) font.name = name;
}

// No mark is left on a converted window, so a second call sends its texts through the same
// direction again.
void TCodeConverter::FormTranslate(plat::Component& root) const {
  const Direction d = Forward(FUIChangeType);
  if (d == Direction::None) return;
  auto items = [d](plat::StringList& list) {
    for (std::size_t i = 0; i < list.Count(); ++i) list[i] = ConvertText(list[i], d);
  };
  auto control = [&](plat::ui::Control& c) {
    // Only the text of edits and combo boxes is spared; their hints are converted like those of
    // other controls.
    if (!dynamic_cast<plat::ui::CustomEdit*>(&c) && !dynamic_cast<plat::ui::ComboBox*>(&c))
      c.SetText(ConvertText(c.Text(), d));
    c.SetHint(ConvertText(c.Hint(), d));
    if (auto* rg = dynamic_cast<plat::ui::RadioGroup*>(&c)) items(rg->Items());
    if (auto* cb = dynamic_cast<plat::ui::ComboBox*>(&c)) {
      // Rewriting the items can disturb the selection, so the index is noted first and set again
      // afterwards.
      const int index = cb->ItemIndex();
      items(cb->Items());
      cb->SetItemIndex(index);
    }
    if (auto* lb = dynamic_cast<plat::ui::ListBox*>(&c)) items(lb->Items());
  };
  // The root is handled by itself because its component list holds what it owns, not the root.
  // Components that are no controls are passed over.
  if (plat::ui::Control* self = root.AsControl()) control(*self);
  for (plat::Component* c : root.ComponentList())
    if (plat::ui::Control* ctl = c->AsControl()) control(*ctl);
}

// The texts are noted before the conversion and written back after it, so the order of the three
// steps matters. Only the text is put back: the hint and list items of a kept control stay
// converted. Names that match no control are ignored.
void TCodeConverter::DoTranslateOptional(plat::Component& root, const std::vector<WideString>& keep) const {
  std::vector<std::pair<plat::ui::Control*, WideString>> kept;
  for (const WideString& name : keep)
    if (plat::Component* c = root.FindComponent(name))
      if (plat::ui::Control* ctl = c->AsControl()) kept.emplace_back(ctl, ctl->Text());
  FormTranslate(root);
  for (const auto& [ctl, text] : kept) ctl->SetText(text);
}

int TCodeConverter::ZqCodeMessageDlg(WideView msg, plat::ui::MsgDlgType dlgType,
                                     plat::ui::MsgDlgButtons buttons) const {
  plat::ui::MessageRequest r;
  r.kind = dlgType;
  r.buttons = buttons;
  r.text = ConvertUIString(Variant(WideString(msg))).ToString();
  r.fontName = UIFontName();
  r.fontCharset = UIFontCharset();
  return plat::ui::MessageDlg(std::move(r));
}
