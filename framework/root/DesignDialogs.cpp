/*
 * Runs three modal dialogs for the run-time designer and hands the choices back through reference
 * parameters. Each follows one path: a function creates the form, presets its inputs, shows it and
 * reads the inputs only when it was closed with OK. The forms' FormCreate handlers put English
 * texts in place unless DesignerTextsChinese says that the Chinese ones fit. Choices are returned
 * as item positions, so the order of the items is part of what callers rely on.
 */
#include "framework/root/DesignDialogs.h"

#include "platform/core/Locale.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/StavorIni.h"

using plat::Component;
using plat::WideString;
using plat::WideView;

namespace {

// English texts replace the Chinese ones in font size 9.
void UseEnglishFont(plat::ui::Form& form, WideView fontName = {}) {
  // The font is changed as a local copy and takes effect only through SetFont. An empty fontName
  // changes the size and keeps the form's typeface.
  plat::ui::Font f = form.GetFont();
  f.size = 9;
  if (!fontName.empty()) f.name = WideString(fontName);
  form.SetFont(f);
}

void SetItems(plat::ui::RadioGroup& group, std::initializer_list<WideString> items) {
  group.SetItems(plat::StringList(items));
}

}  // namespace

// Each way of finding nothing ends in "ENG": no installation key, an empty ClientPath or no
// LangType entry. The backslash is added only where it lacks, so the folder "C:\App" leads to
// "C:\App\StavorC.ini".
WideString DesignerLanguage() {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (!reg.OpenKeyReadOnly(c_sStavorRegKey)) return u"ENG";
  const WideString folder = reg.ReadString(u"ClientPath");
  if (folder.empty()) return u"ENG";
  plat::os::IniFile ini(plat::os::IncludeTrailingBackslash(folder) + u"StavorC.ini");
  return ini.ReadString(u"Client Components", u"LangType", u"ENG");
}

// The registry and the ini file are read again on each call, so a changed language shows in the
// next dialog opened.
bool DesignerTextsChinese() {
  return DesignerLanguage() == u"CHT" && plat::Locale().localeId == 1028 && plat::Locale().ansiCodePage == 950;
}

// ---- Column caption ----------------------------------------------------------------

const plat::ClassInfo& TCaptionForm::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TCaptionForm>(u"TCaptionForm", plat::ui::Form::StaticClass()).Register();
  return info;
}

void TCaptionForm::InitComponents() { plat::InitInheritedComponent(*this); }

void TCaptionForm::FormCreate(Component* Sender) {
  if (DesignerTextsChinese()) return;
  UseEnglishFont(*this, u"Times New Roman");
  SetCaption(u"Caption");
  lblCaptionO->SetCaption(u"Old Column Name:");
  lblCaptionN->SetCaption(u"New Column Name:");
  btnOK->SetCaption(u"OK");
  btnCancel->SetCaption(u"Cancel");
}

// True means that OK was pressed, not that the text differs: OK on an untouched "Qty" returns true
// with "Qty". On Cancel xNewCaption keeps what the caller had in it.
bool CaptionWasChanged(WideView xCaption, WideString& xNewCaption) {
  plat::Owned<TCaptionForm> form(plat::Create<TCaptionForm>(nullptr));
  form->edCaptionO->SetText(xCaption);
  form->edCaptionN->SetText(xCaption);
  if (form->ShowModal() != plat::ui::mrOk) return false;
  xNewCaption = form->edCaptionN->Text();
  return true;
}

// ---- Alignment -----------------------------------------------------------------------

const plat::ClassInfo& TAlignmentFormI::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TAlignmentFormI>(u"TAlignmentFormI", plat::ui::Form::StaticClass()).Register();
  return info;
}

void TAlignmentFormI::InitComponents() { plat::InitInheritedComponent(*this); }

void TAlignmentFormI::FormCreate(Component* Sender) {
  if (DesignerTextsChinese()) return;
  UseEnglishFont(*this);
  SetCaption(u"Orderly method");
  HorizontalAlignment->SetCaption(u"Level");
  VerticalAlignment->SetCaption(u"vertical");
  // Both groups get the same six items, and AlignWasChanged returns their positions: "No Change"
  // is 0, "Right" is 3, "Window middle" is 5. Moving an item changes the meaning of the answer.
  for (plat::ui::RadioGroup* g : {HorizontalAlignment, VerticalAlignment})
    SetItems(*g, {u"No Change", u"left", u"Middle", u"Right", u"same interval", u"Window middle"});
  btnOK->SetCaption(u"OK");
  btnCancel->SetCaption(u"Cancel");
}

// On Cancel both parameters keep the caller's values, unlike in SizeWasChanged, so the return
// value has to be checked before they are used.
bool TAlignmentFormI::AlignWasChanged(int& HorAlign, int& VertAlign) {
  plat::Owned<TAlignmentFormI> form(plat::Create<TAlignmentFormI>(nullptr));
  form->HorizontalAlignment->SetItemIndex(0);
  form->VerticalAlignment->SetItemIndex(0);
  if (form->ShowModal() != plat::ui::mrOk) return false;
  HorAlign = form->HorizontalAlignment->ItemIndex();
  VertAlign = form->VerticalAlignment->ItemIndex();
  return true;
}

// ---- Size ------------------------------------------------------------------------------

const plat::ClassInfo& TSizeFormI::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TSizeFormI>(u"TSizeFormI", plat::ui::Form::StaticClass()).Register();
  return info;
}

void TSizeFormI::InitComponents() { plat::InitInheritedComponent(*this); }

void TSizeFormI::FormCreate(Component* Sender) {
  if (DesignerTextsChinese()) return;
  UseEnglishFont(*this);
  SetCaption(u"Size");
  HorizontalSize->SetCaption(u"Width");
  VerticalSize->SetCaption(u"Height");
  // "width:" must stay the fourth item, since the Enter handlers choose it by its position 3.
  for (plat::ui::RadioGroup* g : {HorizontalSize, VerticalSize})
    SetItems(*g, {u"No Change", u"Minimize", u"Maximize", u"width:"});
  btnOK->SetCaption(u"OK");
  btnCancel->SetCaption(u"Cancel");
}

void TSizeFormI::SizeWidthEnter(Component* Sender) { HorizontalSize->SetItemIndex(3); }

void TSizeFormI::SizeHeightEnter(Component* Sender) { VerticalSize->SetItemIndex(3); }

// Key 8 is Backspace, which has to pass so that digits can be erased. Setting Key to 0 swallows
// the character.
void TSizeFormI::SizeKeyPress(Component* Sender, plat::WideChar& Key) {
  if (Key != 8 && !plat::IsDigit(Key)) Key = 0;
}

bool TSizeFormI::SizeWasChanged(int& xsizechange, int& ysizechange, int& xWidth, int& xHeight) {
  plat::Owned<TSizeFormI> form(plat::Create<TSizeFormI>(nullptr));
  form->HorizontalSize->SetItemIndex(0);
  form->VerticalSize->SetItemIndex(0);
  // Cancel marks both choices with -1, which is no item position, and leaves xWidth and xHeight
  // untouched.
  if (form->ShowModal() != plat::ui::mrOk) {
    xsizechange = -1;
    ysizechange = -1;
    return false;
  }
  xsizechange = form->HorizontalSize->ItemIndex();
  ysizechange = form->VerticalSize->ItemIndex();
  const WideString w = form->SizeWidth->Text();
  const WideString h = form->SizeHeight->Text();
  // The sizes are read whichever item is chosen: "Minimize" with 120 in the edit gives choice 1
  // and width 120, so a size counts only beside choice 3. Text that is no number becomes 0.
  xWidth = plat::StrToIntDef(w.empty() ? WideString(u"0") : w, 0);
  xHeight = plat::StrToIntDef(h.empty() ? WideString(u"0") : h, 0);
  return true;
}
