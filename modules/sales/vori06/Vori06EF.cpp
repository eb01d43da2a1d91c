/*
 * Checks the document type of the export dialog when its edit is left, while the number, the F2
 * pick and the close run through TfrmVori06CopyDialog.
 */
#include "modules/sales/vori06/Vori06EF.h"

#include "platform/core/Exceptions.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

PLAT_DEFINE_CLASS(TfrmVori06EF, TfrmVori06CopyDialog);

using plat::Component;
using plat::Variant;

// Only a document type of export quotations ("B5") names one.
void TfrmVori06EF::ed001Exit(Component* Sender) {
  if (LeavingForCancel() || ed001->Text().empty()) return;
  const Variant values =
      plat::VarArrayOf({Variant(ed001->Text()), Variant(u"B5"), Variant(Brain ? Brain->UserID() : plat::WideString())});
  if (DlgChecks({ed001}, u"CMSMQ", u"01", values, u"N")) return;
  if (Brain) Brain->ZqMessage(u"E", u"100007", {Variant(u"")}, 950);
  if (ed001->CanFocus()) ed001->SetFocus();
  // Abort ends the exit after the message, so the person stays on the type.
  plat::Abort();
}
