#include "modules/sales/vori06/Vori06EF.h"

#include "modules/sales/vori06/Vori06DF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

PLAT_DEFINE_CLASS(TfrmVori06EF, TfrmZqDialog);

using plat::Component;
using plat::Variant;
using plat::ui::WinControl;

void TfrmVori06EF::BeforeSetupWindow() { FOwnCaption = Caption(); }

void TfrmVori06EF::SetupWindow() {
  SetCaption(FOwnCaption);
  vori06copy::SetupCopyEdits(ed001, ed002);
}

void TfrmVori06EF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (ed001->CanFocus()) ed001->SetFocus();
}

bool TfrmVori06EF::FocusControl(WinControl* c) {
  auto restore = plat::SaveAndRestore(FFocusTarget, c);
  return TfrmZqDialog::FocusControl(c);
}

void TfrmVori06EF::OpenF2Window(plat::ui::Word& Key, WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl == ed001) vori06copy::PickCopySource(*this, ed001, ed002, u"EPSTS", u"04");
}

void TfrmVori06EF::ed001Change(Component* Sender) { ed002->SetText(u""); }

// Only a document type of export quotations ("B5") names one.
void TfrmVori06EF::ed001Exit(Component* Sender) {
  if ((FFocusTarget && FFocusTarget == btnCancel) || ed001->Text().empty()) return;
  const Variant values =
      plat::VarArrayOf({Variant(ed001->Text()), Variant(u"B5"), Variant(Brain ? Brain->UserID() : plat::WideString())});
  if (DlgChecks({ed001}, u"CMSMQ", u"01", values, u"N")) return;
  if (Brain) Brain->ZqMessage(u"E", u"100007", {Variant(u"")}, 950);
  if (ed001->CanFocus()) ed001->SetFocus();
  plat::Abort();
}

void TfrmVori06EF::ed002Exit(Component* Sender) {
  if (FFocusTarget && FFocusTarget == btnCancel) return;
  vori06copy::CheckCopyNumber(*this, Brain, ed001, ed002, u"EPSTS", u"02");
}

void TfrmVori06EF::FormCloseQuery(Component* Sender, bool& CanClose) {
  vori06copy::CloseCopyDialog(*this, Brain, ed001, ed002, lbl001, lbl002, CanClose);
}
