/*
 * Creating the dialog opens the header for correction, showing it puts the cursor on TG060, and
 * closing hands over to the shared correction routine, with TG058 named as its field.
 */
#include "modules/import/lemi05/Lemi05GF.h"

#include "modules/import/lemi05/Lemi05Correction.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using plat::Component;

PLAT_DEFINE_CLASS(TfrmLemi05GF, TfrmZqDialog);

void TfrmLemi05GF::FormCreate(Component* Sender) {
  TfrmZqDialog::FormCreate(Sender);
  edTG058->SetColor(lemi05dlg::kRequiredColor);
  if (TdmLemi05* m = lemi05dlg::OwnerModule(this)) lemi05dlg::OpenForCorrection(m);
}

void TfrmLemi05GF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (edTG060->CanFocus()) edTG060->SetFocus();
}

void TfrmLemi05GF::FormCloseQuery(Component*, bool& CanClose) {
  // Only mrOk counts as agreement; every other way of closing is passed on as false.
  lemi05dlg::CloseHeadCorrection(Brain, lemi05dlg::OwnerModule(this), GetModalResult() == plat::ui::mrOk, u"TG058",
                                 CanClose);
}
