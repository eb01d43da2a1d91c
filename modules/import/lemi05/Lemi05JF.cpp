/*
 * The dialog edits header fields but owns no look-ups: the F2 and F3 keys and the messages of the
 * pick buttons all end in WindowPick, which runs the declaration window's look-up for the dialog's
 * control. Creating the dialog opens the header for correction, and closing hands the result to
 * the shared correction routine.
 */
#include "modules/import/lemi05/Lemi05JF.h"

#include "framework/root/ZqFormCore.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05Correction.h"
#include "platform/core/ScopeExit.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using plat::Component;
using plat::ui::WinControl;
using plat::ui::Word;

// The class information is spelled out here because the two pick messages must be bound to their
// handlers; the static makes it once, at the first call.
const plat::ClassInfo& TfrmLemi05JF::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmLemi05JF>(u"TfrmLemi05JF", TfrmZqDialog::StaticClass())
                                           .Message(WM_OPENF2WINDOW, &TfrmLemi05JF::WMOpenF2Window)
                                           .Message(WM_OPENF3WINDOW, &TfrmLemi05JF::WMOpenF3Window)
                                           .Register();
  return info;
}
PLAT_REGISTER_CLASS(TfrmLemi05JF);

void TfrmLemi05JF::FormCreate(Component* Sender) {
  TfrmZqDialog::FormCreate(Sender);
  if (TdmLemi05* m = lemi05dlg::OwnerModule(this)) lemi05dlg::OpenForCorrection(m);
}

void TfrmLemi05JF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (edTG007->CanFocus()) edTG007->SetFocus();
}

namespace {

// The window's pick of the control (F2, else F3). The window stays in
// browse while the dialog edits the declaration, and its picks are opened
// from there for the while.
void WindowPick(TfrmLemi05* w, Word& Key, WinControl* control, bool f2) {
  if (!w) return;
  // The flag's earlier value is put back, not simply false, and the scope exit does so even when
  // the look-up throws. Otherwise the window would go on opening picks in browse after the dialog.
  const bool allowed = w->FAllowDirectOpenF2Window;
  w->FAllowDirectOpenF2Window = true;
  plat::ScopeExit back([w, allowed] { w->FAllowDirectOpenF2Window = allowed; });
  if (f2)
    w->OpenF2Window(Key, control);
  else
    w->OpenF3Window(Key, control);
}

}  // namespace

void TfrmLemi05JF::FormKeyDown(Component* Sender, Word& Key, plat::ui::ShiftState Shift) {
  // The pick comes before the base's key handling. Key goes by reference, so the base sees
  // whatever the look-up leaves in it.
  if (Key == plat::ui::VK_F2 || Key == plat::ui::VK_F3)
    WindowPick(lemi05dlg::OwnerWindow(this), Key, ActiveControl(), Key == plat::ui::VK_F2);
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TfrmLemi05JF::WMOpenF2Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F2;
  // A button sends no key, so a local one stands in for F2, and the control comes as a pointer in
  // LParam.
  WindowPick(lemi05dlg::OwnerWindow(this), key, reinterpret_cast<WinControl*>(Message.LParam), true);
}

void TfrmLemi05JF::WMOpenF3Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F3;
  WindowPick(lemi05dlg::OwnerWindow(this), key, reinterpret_cast<WinControl*>(Message.LParam), false);
}

void TfrmLemi05JF::FormCloseQuery(Component*, bool& CanClose) {
  lemi05dlg::CloseHeadCorrection(Brain, lemi05dlg::OwnerModule(this), GetModalResult() == plat::ui::mrOk, u"",
                                 CanClose);
}
