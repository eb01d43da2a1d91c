/*
 * Runs the modal dialogs that correct a declaration outside the normal edit. A command makes the
 * header and line datasets writable for as long as its handler runs, then an opener creates the
 * dialog under the window, binds its controls to a data source and shows it. The dialogs find the
 * window and its data module through their Owner. Shared helpers put both datasets in edit and, on
 * closing, either drop the changes or post the header and send it to the server.
 */
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05Correction.h"
#include "modules/import/lemi05/Lemi05DF.h"
#include "modules/import/lemi05/Lemi05EF.h"
#include "modules/import/lemi05/Lemi05GF.h"
#include "modules/import/lemi05/Lemi05IF.h"
#include "modules/import/lemi05/Lemi05JF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::WideString;
using plat::data::ClientDataSet;

// ---- What the correction dialogs share ---------------------------------------------------------

namespace lemi05dlg {

TfrmLemi05* OwnerWindow(const Component* dialog) {
  return dialog ? dynamic_cast<TfrmLemi05*>(dialog->Owner()) : nullptr;
}

// Null when the dialog is null or its owner is not this window, so callers must test the result.
TdmLemi05* OwnerModule(const Component* dialog) {
  TfrmLemi05* w = OwnerWindow(dialog);
  return w ? w->dm() : nullptr;
}

// The old flags go into variables of the caller, which must outlive this object because the
// destructor reads them back. A null module makes both ends do nothing.
TWritableDeclaration::TWritableDeclaration(TdmLemi05* m, bool& mainReadOnly, bool& bodyReadOnly)
    : FModule(m), FMainReadOnly(mainReadOnly), FBodyReadOnly(bodyReadOnly) {
  if (!FModule) return;
  FMainReadOnly = FModule->cdsMain->ReadOnly();
  FBodyReadOnly = FModule->cdsBody1->ReadOnly();
  FModule->cdsMain->SetReadOnly(false);
  FModule->cdsBody1->SetReadOnly(false);
}

TWritableDeclaration::~TWritableDeclaration() {
  if (!FModule) return;
  if (FModule->cdsMain->ReadOnly() != FMainReadOnly) FModule->cdsMain->SetReadOnly(FMainReadOnly);
  if (FModule->cdsBody1->ReadOnly() != FBodyReadOnly) FModule->cdsBody1->SetReadOnly(FBodyReadOnly);
}

// The clone is taken before either dataset enters edit, so a failed copy throws with no edit
// opened here. The module must not be null.
void OpenForCorrection(TdmLemi05* m) {
  if (!m->CopyBodyToClone()) throw plat::Exception(u"Edit:Copy Body Clone Error!!");
  if (!IsDataSetEditing(m->cdsMain)) m->cdsMain->Edit();
  if (!IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
}

void BindDataControls(Component* dialog, plat::data::DataSource* source) {
  for (Component* c : dialog->ComponentList())
    if (auto* bound = dynamic_cast<plat::dbui::FieldBinding*>(c)) bound->SetDataSource(source);
}

bool WriteToServer(TBrokers* brain, TdmLemi05* m) {
  if (m->UpdateClient(m->cdsMain)) return true;
  if (brain) brain->ZqMessage(u"E", u"000008", {Variant(WideString())});
  return false;
}

// CanClose is only ever set to false here, which keeps the dialog open; on the other paths the
// caller's value stands.
void CloseHeadCorrection(TBrokers* brain, TdmLemi05* m, bool ok, plat::WideView required, bool& CanClose) {
  if (!m) return;
  ClientDataSet* head = m->cdsMain;
  if (!ok) {
    // The line was only put in edit for the dialog: nothing of it changed.
    if (IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Cancel();
    head->CancelUpdates();
    return;
  }
  // Locals rather than the window's members: a command's guard may still be open around the
  // dialog, and saving into the members would overwrite the flags it has to restore.
  bool mainReadOnly = false, bodyReadOnly = false;
  const TWritableDeclaration writable(m, mainReadOnly, bodyReadOnly);
  // Tested before anything is posted, so the header is still in edit for the missing value to be
  // filled in.
  if (!required.empty() && FieldTextOf(head, required).empty()) {
    if (brain) brain->ZqMessage(u"E", u"000003", {Variant(FieldLabelOf(head, required))});
    CanClose = false;
    return;
  }
  // Only header changes are kept, so the line's edit is cancelled even on OK.
  if (IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Cancel();
  if (IsDataSetEditing(head)) head->Post();
  if (!WriteToServer(brain, m)) CanClose = false;
}

}  // namespace lemi05dlg

// ---- The dialogs' openers ----------------------------------------------------------------------

namespace {

// Made under the window with the kind given, its data-aware controls on the
// data source (none: left as they are), shown and freed; true on OK, with
// the dialog's result.
template <class Dialog>
bool RunDialog(TfrmLemi05& w, int kind, plat::data::DataSource* source, Variant& result) {
  // The window is the owner, which is what OwnerWindow relies on; the holder frees the dialog on
  // every way out, so its result is copied before the return.
  plat::Owned<Dialog> dlg(plat::Create<Dialog>(&w));
  dlg->SetKind(kind);
  if (source) lemi05dlg::BindDataControls(dlg.get(), source);
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  result = dlg->Return;
  return true;
}

}  // namespace

bool TfrmLemi05::ShowDutiesDialog(int xKind, Variant& xResult) {
  TdmLemi05* m = dm();
  if (!m) return false;
  return RunDialog<TfrmLemi05EF>(*this, xKind, xKind == 1 ? m->dsMain : m->dsBody1, xResult);
}

bool TfrmLemi05::ShowVolumeDialog(int xKind, Variant& xResult) {
  // No data source is passed, so this dialog works without the data module and gives its answer
  // only through xResult.
  return RunDialog<TfrmLemi05DF>(*this, xKind, nullptr, xResult);
}

bool TfrmLemi05::ShowTaxDataDialog(int xKind, Variant& xResult) {
  TdmLemi05* m = dm();
  return m && RunDialog<TfrmLemi05GF>(*this, xKind, m->dsMain, xResult);
}

bool TfrmLemi05::ShowRedemptionDialog(int xKind, Variant& xResult) {
  TdmLemi05* m = dm();
  return m && RunDialog<TfrmLemi05IF>(*this, xKind, m->dsMain, xResult);
}

bool TfrmLemi05::ShowBillOfLadingDialog(int xKind, Variant& xResult) {
  TdmLemi05* m = dm();
  return m && RunDialog<TfrmLemi05JF>(*this, xKind, m->dsMain, xResult);
}

// ---- The commands ------------------------------------------------------------------------------

WideString TfrmLemi05::ConfirmDateLabel() const {
  // Falls back from the label's caption to the field's label, and to the bare field name without a
  // data module.
  if (auto* label = dynamic_cast<plat::ui::Label*>(FindComponent(u"lblTG041")); label && !label->Caption().empty())
    return label->Caption();
  return dm() ? FieldLabelOf(dm()->cdsMain, u"TG041") : WideString(u"TG041");
}

void TfrmLemi05::btnTaxClick(Component*) {
  TdmLemi05* m = dm();
  if (!m || !FBrain || !m->cdsMain->Active() || m->cdsMain->IsEmpty()) return;
  // Duties change only in an open period: the confirm date must not lie
  // before the first open month nor on or before the closing date.
  const WideString confirmed = FieldTextOf(m->cdsMain, u"TG041");
  // The values are compared as text. With a first open month of 202403 and a closing date of
  // 20240310, 20240311 passes and 20240310 is refused. An empty date is refused too, as it is
  // never greater than the closing date.
  if (confirmed < FBrain->GetKeyValue(u"SYS011") || !(confirmed > FBrain->GetKeyValue(u"SYS013"))) {
    FBrain->ZqMessage(u"E", u"100071", {Variant(ConfirmDateLabel())});
    return;
  }
  // Once the expense document is made from the declaration, its duties are
  // in there.
  if (FieldTextOf(m->cdsMain, u"TG056") == u"Y") {
    auto* box = dynamic_cast<plat::ui::CheckBox*>(FindComponent(u"chkTG056"));
    FBrain->ZqMessage(u"E", u"100539", {Variant(box ? box->Caption() : FieldLabelOf(m->cdsMain, u"TG056"))});
    return;
  }
  // Made after the refusals and kept until the handler returns, so the datasets stay writable
  // while the modal dialog is open.
  const lemi05dlg::TWritableDeclaration writable(m, FMainReadOnly, FBodyReadOnly);
  Variant result;
  ShowDutiesDialog(0, result);
}

void TfrmLemi05::btnTG007EditClick(Component*) {
  const lemi05dlg::TWritableDeclaration writable(dm(), FMainReadOnly, FBodyReadOnly);
  Variant result;
  ShowBillOfLadingDialog(0, result);
}

void TfrmLemi05::btnTG016EditClick(Component*) {
  const lemi05dlg::TWritableDeclaration writable(dm(), FMainReadOnly, FBodyReadOnly);
  Variant result;
  ShowRedemptionDialog(0, result);
}

void TfrmLemi05::btnTaxEditClick(Component*) {
  const lemi05dlg::TWritableDeclaration writable(dm(), FMainReadOnly, FBodyReadOnly);
  Variant result;
  ShowTaxDataDialog(0, result);
}
