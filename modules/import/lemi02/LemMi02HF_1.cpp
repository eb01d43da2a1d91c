/*
 * Edits TA004 in a modal dialog that works on the window's own header dataset, not on a copy.
 * ShowLemMi02HF_1 binds the controls to dsMain, FormShow puts the header in edit, and
 * FormCloseQuery posts and saves it or undoes it. Both handlers find the data module through the
 * dialog's owner and do nothing without it.
 */
#include "modules/import/lemi02/LemMi02HF_1.h"

#include "modules/import/lemi02/LemMi02CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::data::ClientDataSet;

PLAT_DEFINE_CLASS(TfrmLemMi02HF_1, TfrmZqDialog);

namespace {

// The header and the lines writable for the scope, as they were after it.
class TWritablePrepayment {
 public:
  // The initialisers read both flags before the body clears them, so the destructor has the former
  // state to return to. A null module turns the whole guard into a no-op.
  explicit TWritablePrepayment(TdmLemi02* m)
      : FModule(m), FMain(m && m->cdsMain->ReadOnly()), FBody(m && m->cdsBody1->ReadOnly()) {
    if (!FModule) return;
    FModule->cdsMain->SetReadOnly(false);
    FModule->cdsBody1->SetReadOnly(false);
  }
  // Runs on early returns and exceptions alike; a dataset that was writable beforehand stays
  // writable.
  ~TWritablePrepayment() {
    if (!FModule) return;
    FModule->cdsMain->SetReadOnly(FMain);
    FModule->cdsBody1->SetReadOnly(FBody);
  }
  TWritablePrepayment(const TWritablePrepayment&) = delete;
  TWritablePrepayment& operator=(const TWritablePrepayment&) = delete;

 private:
  TdmLemi02* FModule;
  bool FMain;
  bool FBody;
};

}  // namespace

TdmLemi02* TfrmLemMi02HF_1::OwnerModule() const {
  auto* window = dynamic_cast<TfrmLemi02*>(Owner());
  return window ? window->dm() : nullptr;
}

// The header is put in edit for the number alone: the document is a T/T
// one already, and writing its category again would run the category's
// rule, which resets the self-financing ratio and the amounts that follow
// from it on a confirmed document.
void TfrmLemMi02HF_1::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  TdmLemi02* m = OwnerModule();
  if (!m) return;
  const TWritablePrepayment writable(m);
  if (!IsDataSetEditing(m->cdsMain)) m->cdsMain->Edit();
  if (edTA004->CanFocus()) edTA004->SetFocus();
}

void TfrmLemMi02HF_1::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  // The pick windows belong to the owner window, so the key is handed on to it.
  if (auto* window = dynamic_cast<TfrmLemi02*>(Owner())) window->OpenF2Window(Key, ActiveCtrl);
}

void TfrmLemMi02HF_1::OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  if (auto* window = dynamic_cast<TfrmLemi02*>(Owner())) window->OpenF3Window(Key, ActiveCtrl);
}

void TfrmLemMi02HF_1::FormCloseQuery(Component*, bool& CanClose) {
  TdmLemi02* m = OwnerModule();
  if (!m) return;
  ClientDataSet* head = m->cdsMain;
  const TWritablePrepayment writable(m);
  if (GetModalResult() != plat::ui::mrOk) {
    if (IsDataSetEditing(head)) head->Cancel();
    // Cancel drops only the edit in progress; CancelUpdates also drops a change that an earlier OK
    // posted but could not save.
    head->CancelUpdates();
    return;
  }
  if (IsDataSetEditing(head)) head->Post();
  // A failed save keeps the dialog open, so the person can try again or cancel.
  if (!m->UpdateClient(head)) {
    if (Brain) Brain->ZqMessage(u"E", u"000008", {Variant(plat::WideString())});
    CanClose = false;
  }
}

bool ShowLemMi02HF_1(plat::Component* AOwner, int xKind, Variant& xResult) {
  plat::Owned<TfrmLemMi02HF_1> dlg(plat::Create<TfrmLemMi02HF_1>(AOwner));
  auto* window = dynamic_cast<TfrmLemi02*>(AOwner);
  // Binding has to come before ShowModal, since FormShow focuses an edit that should already show
  // the header. Only controls placed directly on the active page are bound; one nested in a panel
  // would be passed over.
  if (xKind == 1 && window && window->dm() && dlg->PageControl1) {
    plat::ui::TabSheet* page = dlg->PageControl1->ActivePage();
    for (Component* c : dlg->ComponentList())
      if (auto* bound = dynamic_cast<plat::dbui::FieldBinding*>(c))
        if (auto* control = dynamic_cast<plat::ui::Control*>(c); control && control->Parent() == page)
          bound->SetDataSource(window->dm()->dsMain);
  }
  // Anything but OK leaves xResult untouched.
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  xResult = dlg->Return;
  return true;
}
