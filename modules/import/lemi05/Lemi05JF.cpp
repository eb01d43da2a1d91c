#include "modules/import/lemi05/Lemi05JF.h"

#include "framework/root/ZqFormCore.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05Correction.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using plat::Component;
using plat::ui::WinControl;
using plat::ui::Word;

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

void TfrmLemi05JF::FormKeyDown(Component* Sender, Word& Key, plat::ui::ShiftState Shift) {
  if (TfrmLemi05* w = lemi05dlg::OwnerWindow(this)) {
    if (Key == plat::ui::VK_F2) w->OpenF2Window(Key, ActiveControl());
    if (Key == plat::ui::VK_F3) w->OpenF3Window(Key, ActiveControl());
  }
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TfrmLemi05JF::WMOpenF2Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F2;
  if (TfrmLemi05* w = lemi05dlg::OwnerWindow(this)) w->OpenF2Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

void TfrmLemi05JF::WMOpenF3Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F3;
  if (TfrmLemi05* w = lemi05dlg::OwnerWindow(this)) w->OpenF3Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

void TfrmLemi05JF::FormCloseQuery(Component*, bool& CanClose) {
  lemi05dlg::CloseHeadCorrection(Brain, lemi05dlg::OwnerModule(this), GetModalResult() == plat::ui::mrOk, u"",
                                 CanClose);
}
