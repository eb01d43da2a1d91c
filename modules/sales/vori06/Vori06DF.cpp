/*
 * Runs the shared work of the dialogs that name a source document, plus the quotation dialog's
 * choice of pick list. F2 fills both edits, a change of type empties the number, and leaving the
 * number checks the pair. FormCloseQuery then hands the pair to the order window through F001002
 * and empties the edits, so the next showing starts blank.
 */
#include "modules/sales/vori06/Vori06DF.h"

#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

PLAT_DEFINE_CLASS(TfrmVori06CopyDialog, TfrmZqDialog);
PLAT_DEFINE_CLASS(TfrmVori06DF, TfrmVori06CopyDialog);

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::ui::WinControl;

namespace {

// The colour of an edit a person must fill.
constexpr plat::ui::Color kCopyEditColor = 0xAFFFFF;

void FocusCopyEdit(plat::ui::Edit* xEdit) {
  if (xEdit && xEdit->CanFocus()) xEdit->SetFocus();
}

}  // namespace

// ---- What both copy dialogs do ----------------------------------------------------------------

void TfrmVori06CopyDialog::BeforeSetupWindow() { FOwnCaption = Caption(); }

void TfrmVori06CopyDialog::SetupWindow() {
  SetCaption(FOwnCaption);
  ed001->SetMaxLength(4);
  ed002->SetMaxLength(11);
  ed001->SetColor(kCopyEditColor);
  ed002->SetColor(kCopyEditColor);
}

void TfrmVori06CopyDialog::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (ed001->CanFocus()) ed001->SetFocus();
}

bool TfrmVori06CopyDialog::FocusControl(WinControl* c) {
  // An exit handler that runs during the base call learns through LeavingForCancel where the focus
  // is going. The earlier target comes back when the scope ends, also when Abort leaves it.
  auto restore = plat::SaveAndRestore(FFocusTarget, c);
  return TfrmZqDialog::FocusControl(c);
}

bool TfrmVori06CopyDialog::LeavingForCancel() const { return FFocusTarget && FFocusTarget == btnCancel; }

void TfrmVori06CopyDialog::OpenF2Window(plat::ui::Word& Key, WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl != ed001) return;
  WideString customer;
  // With another owner, or without the control edTC004, the customer stays empty and the pick
  // window still opens.
  if (auto* window = dynamic_cast<TfrmVori06*>(Owner()))
    if (auto* edit = dynamic_cast<plat::ui::WinControl*>(window->FindComponent(u"edTC004"))) customer = edit->Text();
  const Variant rows = DlgF2openWin(Variant(FSource), Variant(PickSubKind()),
                                    plat::VarArrayOf({Variant(ed001->Text())}), customer, false);
  // Bounds such as 0 and -1 mean that no row came back; both edits then keep their text.
  if (!plat::VarIsArray(rows) || plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) return;
  const Variant& row = rows[plat::VarArrayLowBound(rows, 1)];
  if (!plat::VarIsArray(row)) return;
  // The type goes in before the number, because ed001Change empties ed002 and could otherwise wipe
  // the number just picked.
  ed001->SetText(plat::VarToStr(plat::VarArrayItem(row, 0)));
  ed002->SetText(plat::VarToStr(plat::VarArrayItem(row, 1)));
}

void TfrmVori06CopyDialog::ed001Change(Component* Sender) { ed002->SetText(u""); }

void TfrmVori06CopyDialog::ed002Exit(Component* Sender) {
  // An empty number passes here; FormCloseQuery asks for it on OK.
  if (LeavingForCancel() || ed002->Text().empty()) return;
  if (DlgChecks({ed001}, FSource, FCheckType, plat::VarArrayOf({Variant(ed001->Text()), Variant(ed002->Text())}), u"N"))
    return;
  if (Brain) Brain->ZqMessage(u"E", u"100061", {Variant(u"")}, 950);
  FocusCopyEdit(ed002);
  // The person stays on the number.
  plat::Abort();
}

void TfrmVori06CopyDialog::FormCloseQuery(Component* Sender, bool& CanClose) {
  if (GetModalResult() != plat::ui::mrOk) {
    ed001->SetText(u"");
    ed002->SetText(u"");
    return;
  }
  // The type is tested first, so with both edits empty one message appears, and it names the type.
  for (auto [edit, label] : {std::pair{ed001, lbl001}, std::pair{ed002, lbl002}}) {
    if (!edit->Text().empty()) continue;
    if (Brain) Brain->ZqMessage(u"E", u"000003", {Variant(label->Caption())}, 950);
    FocusCopyEdit(edit);
    CanClose = false;
    return;
  }
  if (auto* window = dynamic_cast<TfrmVori06*>(Owner())) {
    window->F001002 = plat::VarArrayCreate({{0, 1}});
    window->F001002[0] = Variant(ed001->Text());
    window->F001002[1] = Variant(ed002->Text());
  }
  ed001->SetText(u"");
  ed002->SetText(u"");
}

// ---- The quotation dialog -----------------------------------------------------------------

WideString TfrmVori06DF::PickSubKind() const {
  auto* window = dynamic_cast<TfrmVori06*>(Owner());
  const bool domestic = window && window->dm() && window->dm()->cdsMain->FieldByName(u"MQ069C")->AsString() == u"N";
  // The list "10" needs both FCHECK_EPS and "N" in MQ069C; a missing window or data module gives
  // "04".
  return window && window->FCHECK_EPS && domestic ? u"10" : u"04";
}
