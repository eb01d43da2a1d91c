/*
 * Edits the owner window's header in place through a modal dialog. ShowLemi02DF makes and sizes
 * the dialog, FormShow opens the header for editing and points the bound controls at it, and
 * FormCloseQuery either posts the header and sends it to the server or drops the changes. No copy
 * is kept, so the prepayment window works on the same record meanwhile. The owner must be a
 * TfrmLemi02 with a data module; otherwise showing and closing leave the data alone.
 */
#include "modules/import/lemi02/Lemi02DF.h"

#include "modules/import/lemi02/Lemi02CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::Component;

PLAT_DEFINE_CLASS(TfrmLemi02DF, TfrmZqDialog);

TdmLemi02* TfrmLemi02DF::OwnerModule() const {
  auto* window = dynamic_cast<TfrmLemi02*>(Owner());
  return window ? window->dm() : nullptr;
}

void TfrmLemi02DF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  TdmLemi02* m = OwnerModule();
  if (!m) return;
  if (!IsDataSetEditing(m->cdsMain)) m->cdsMain->Edit();
  for (Component* c : ComponentList())
    if (auto* bound = dynamic_cast<plat::dbui::FieldBinding*>(c)) bound->SetDataSource(m->dsMain);
  if (edTA052->CanFocus()) edTA052->SetFocus();
}

void TfrmLemi02DF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  for (plat::dbui::DBTextEdit* edit : {edTA052, edTA053, edTA055}) {
    if (ActiveCtrl != edit) continue;
    const plat::WideString before = edit->Text();
    DlgF2openDay(edit);
    // The picked date counts as typed: leaving the edit writes it.
    if (edit->Text() != before) edit->SetModified(true);
  }
}

void TfrmLemi02DF::FormCloseQuery(Component*, bool& CanClose) {
  TdmLemi02* m = OwnerModule();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  // Every way out except OK discards the edits: Cancel drops the record being edited,
  // CancelUpdates the changes already posted but not yet sent.
  if (GetModalResult() != plat::ui::mrOk) {
    if (IsDataSetEditing(head)) head->Cancel();
    head->CancelUpdates();
    return;
  }
  // The read-only state is lifted just for the post and the write, then put back whether or not
  // the server took it.
  const bool readOnly = head->ReadOnly();
  head->SetReadOnly(false);
  if (IsDataSetEditing(head)) head->Post();
  const bool written = m->UpdateClient(head);
  head->SetReadOnly(readOnly);
  // A write the server refused is told; the dialog stays for another OK
  // or its Cancel.
  if (!written) {
    if (Brain) Brain->ZqMessage(u"E", u"000008", {Variant(plat::WideString())});
    CanClose = false;
  }
}

bool ShowLemi02DF(plat::Component* AOwner, int xKind, int xWidth, int xHeight, Variant& xResult) {
  plat::Owned<TfrmLemi02DF> dlg(plat::Create<TfrmLemi02DF>(AOwner));
  dlg->SetKind(xKind);
  dlg->SetHeight(xHeight);
  dlg->SetWidth(xWidth);
  if (xKind == 0) {
    dlg->btnOK->SetLeft(46);
    dlg->btnOK->SetTop(9);
    dlg->btnCancel->SetLeft(139);
    dlg->btnCancel->SetTop(9);
  }
  // xResult is touched on OK only; the owning pointer frees the dialog on both ways out.
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  xResult = dlg->Return;
  return true;
}
