/*
 * Lets the user choose a saved condition set or enter a new code and name, and keeps the answer
 * for the caller. FLang, GPower and GOptionValue must be filled before the dialog is shown,
 * because FormShow builds the list and the rights from them. Combo item 0 means a new set and item
 * n the n-th set of GOptionValue, a mapping the change handler relies on. OK stores the answer
 * only when code and name are both filled; Cancel closes without storing one.
 */
#include "framework/qbe/UserDefOptCF.h"

#include "platform/core/Locale.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

const plat::ClassInfo& TfrmUserDefOpt::StaticClass() {
  // The static local makes the registration happen once, on the first call; later calls return the
  // same class info.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmUserDefOpt>(u"TfrmUserDefOpt", TZqForm::StaticClass()).Register();
  return info;
}

void TfrmUserDefOpt::BeforeSetupWindow() { FZqClass = zqUcClasses; }

void TfrmUserDefOpt::SetupWindow() {
  Usered01->SetColor(0x00AFFFFF);
  Usered02->SetColor(0x00AFFFFF);
}

// Converts a combo index to an array index: with low bound 0, item 1 reads element 0. Item 0 and
// items past the end give an unassigned value.
Variant TfrmUserDefOpt::OptionSet(int item) const {
  if (!plat::VarIsArray(GOptionValue)) return {};
  const int at = plat::VarArrayLowBound(GOptionValue, 1) + item - 1;
  if (item < 1 || at > plat::VarArrayHighBound(GOptionValue, 1)) return {};
  return GOptionValue[at];
}

namespace {

WideString SetPart(const Variant& set, int index) { return plat::VarToStr(plat::VarArrayItem(set, index)); }

}  // namespace

void TfrmUserDefOpt::FormShow(Component* Sender) {
  TZqForm::FormShow(Sender);
  FLanguage = FLang;
  // Only the language CHT together with system code page 950 keeps the caption and skips this
  // branch.
  if (FLanguage != u"CHT" || plat::Locale().ansiCodePage != 950) {
    SetCaption(u"Userdefined Condition(s)");
    if (FAllClassName.empty()) BuildClassList(TZqForm::StaticClass());
    if (DDCenter) DDCenter->SetDDObject(LookupLanguage(), u"CLASS", FAllClassName, 0, nullptr, this);
  }
  // Clearing first keeps the entries from doubling when the dialog is shown again. The entry for a
  // new set must come first, as index 0 is read that way.
  UserCbo01->Items().Clear();
  UserCbo01->Items().Add(FLanguage == u"CHT" ? u"[新增]" : u"[ADD]");
  DoSelfTranslate();
  UserChk01->SetEnabled(GPower == u"000000");
  UserCbo01->SetItemIndex(0);
  // An array whose high bound lies below its low bound counts as having no sets.
  const bool haveSets = plat::VarIsArray(GOptionValue) &&
                        plat::VarArrayHighBound(GOptionValue, 1) >= plat::VarArrayLowBound(GOptionValue, 1);
  if (haveSets) {
    for (int i = plat::VarArrayLowBound(GOptionValue, 1); i <= plat::VarArrayHighBound(GOptionValue, 1); ++i)
      UserCbo01->Items().Add(SetPart(GOptionValue[i], 0));
  } else if (Usered01->CanFocus()) {
    Usered01->SetFocus();
  }
}

// For a saved set the code is filled in and locked, so that only the name and the sharing can
// change and OK answers with the same code.
void TfrmUserDefOpt::UserCbo01Change(Component* Sender) {
  const int item = UserCbo01->ItemIndex();
  if (item <= 0) {
    // Enabled before the focus is set, since a disabled editor left over from a saved set cannot
    // take it.
    Usered01->SetEnabled(true);
    if (Usered01->CanFocus()) Usered01->SetFocus();
    Usered01->Clear();
    Usered02->Clear();
    return;
  }
  const Variant set = OptionSet(item);
  Usered01->SetText(UserCbo01->Items()[static_cast<std::size_t>(item)]);
  Usered01->SetEnabled(false);
  Usered02->SetText(SetPart(set, 1));
  if (Usered02->CanFocus()) Usered02->SetFocus();
  UserChk01->SetChecked(SetPart(set, 2) == u"Y");
}

// A blank code or name shows an error, moves the focus there and leaves the dialog open with no
// new answer stored. The trimming serves the test only; the texts are returned as typed.
void TfrmUserDefOpt::UserbtnOkClick(Component* Sender) {
  if (plat::Trim(Usered01->Text()).empty()) {
    ZqMessageDlg(FLanguage == u"CHT" ? WideString(u"[自訂代號] 欄位不可空白 !")
                                     : u"[" + Userlbl03->Caption() + u"]" + u"Can Not Be Blanked!",
                 plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    if (Usered01->CanFocus()) Usered01->SetFocus();
    return;
  }
  if (plat::Trim(Usered02->Text()).empty()) {
    ZqMessageDlg(FLanguage == u"CHT" ? WideString(u"[自訂名稱] 欄位不可空白 !")
                                     : u"[" + Userlbl02->Caption() + u"]" + u"Can Not Be Blanked!",
                 plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    if (Usered02->CanFocus()) Usered02->SetFocus();
    return;
  }
  FUserInputKey = plat::VarArrayOf(
      {Usered01->Text(), Usered02->Text(), WideString(UserChk01->Checked() ? u"Y" : u"N"), WideString(u"N")});
  Close();
}

void TfrmUserDefOpt::UserbtnCancelClick(Component* Sender) { Close(); }

int TfrmUserDefOpt::ZqMessageDlg(WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons) {
  if (xDlgType != plat::ui::mtError) return 0;
  WideString text(xMsg);
  if (UICodePage() == u"936" || OSCodePage() == u"936") text += u"      ";
  plat::ui::MessageRequest r;
  r.kind = xDlgType;
  r.buttons = xButtons;
  r.caption = Caption();
  r.text = text;
  // Without a converter the request keeps its own font settings.
  if (ZqConverter) {
    r.fontName = ZqConverter->UIFontName();
    r.fontCharset = ZqConverter->UIFontCharset();
  }
  return plat::ui::MessageDlg(std::move(r));
}
