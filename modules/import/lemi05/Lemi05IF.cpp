/*
 * Creating the dialog opens the header for correction, and closing hands the outcome to the shared
 * correction routine, with TG016 named as its field. Between the two, F2 on the date edit runs the
 * day pick.
 */
#include "modules/import/lemi05/Lemi05IF.h"

#include "modules/import/lemi05/Lemi05Correction.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using plat::Component;

PLAT_DEFINE_CLASS(TfrmLemi05IF, TfrmZqDialog);

void TfrmLemi05IF::FormCreate(Component* Sender) {
  TfrmZqDialog::FormCreate(Sender);
  edTG016->SetColor(lemi05dlg::kRequiredColor);
  if (TdmLemi05* m = lemi05dlg::OwnerModule(this)) lemi05dlg::OpenForCorrection(m);
}

void TfrmLemi05IF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (edTG016->CanFocus()) edTG016->SetFocus();
}

void TfrmLemi05IF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl != edTG016) return;
  // The text is kept to tell a picked date from a pick given up: when it comes back the same, the
  // edit is not marked as changed.
  const plat::WideString before = edTG016->Text();
  DlgF2openDay(edTG016);
  // The picked date counts as typed: leaving the edit writes it into the
  // field.
  if (edTG016->Text() != before) edTG016->SetModified(true);
}

void TfrmLemi05IF::FormCloseQuery(Component*, bool& CanClose) {
  lemi05dlg::CloseHeadCorrection(Brain, lemi05dlg::OwnerModule(this), GetModalResult() == plat::ui::mrOk, u"TG016",
                                 CanClose);
}
