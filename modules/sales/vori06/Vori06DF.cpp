#include "modules/sales/vori06/Vori06DF.h"

#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

PLAT_DEFINE_CLASS(TfrmVori06DF, TfrmZqDialog);

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::WinControl;

namespace vori06copy {

namespace {

// The colour of an edit a person must fill.
constexpr plat::ui::Color kCopyEditColor = 0xAFFFFF;

void FocusEdit(plat::ui::Edit* xEdit) {
  if (xEdit && xEdit->CanFocus()) xEdit->SetFocus();
}

}  // namespace

void SetupCopyEdits(plat::ui::Edit* xType, plat::ui::Edit* xNumber) {
  xType->SetMaxLength(4);
  xNumber->SetMaxLength(11);
  xType->SetColor(kCopyEditColor);
  xNumber->SetColor(kCopyEditColor);
}

void CloseCopyDialog(TfrmZqDialog& xDialog, TBrokers* xBrain, plat::ui::Edit* xType, plat::ui::Edit* xNumber,
                     plat::ui::Label* xTypeLabel, plat::ui::Label* xNumberLabel, bool& CanClose) {
  if (xDialog.GetModalResult() != plat::ui::mrOk) {
    xType->SetText(u"");
    xNumber->SetText(u"");
    return;
  }
  for (auto [edit, label] : {std::pair{xType, xTypeLabel}, std::pair{xNumber, xNumberLabel}}) {
    if (!edit->Text().empty()) continue;
    if (xBrain) xBrain->ZqMessage(u"E", u"000003", {Variant(label->Caption())}, 950);
    FocusEdit(edit);
    CanClose = false;
    return;
  }
  if (auto* window = dynamic_cast<TfrmVori06*>(xDialog.Owner())) {
    window->F001002 = plat::VarArrayCreate({{0, 1}});
    window->F001002[0] = Variant(xType->Text());
    window->F001002[1] = Variant(xNumber->Text());
  }
  xType->SetText(u"");
  xNumber->SetText(u"");
}

void CheckCopyNumber(TfrmZqDialog& xDialog, TBrokers* xBrain, plat::ui::Edit* xType, plat::ui::Edit* xNumber,
                     WideView xCheckName, WideView xCheckType) {
  if (xNumber->Text().empty()) return;
  if (xDialog.DlgChecks({xType}, xCheckName, xCheckType,
                        plat::VarArrayOf({Variant(xType->Text()), Variant(xNumber->Text())}), u"N"))
    return;
  if (xBrain) xBrain->ZqMessage(u"E", u"100061", {Variant(u"")}, 950);
  FocusEdit(xNumber);
  // The person stays on the number.
  plat::Abort();
}

void PickCopySource(TfrmZqDialog& xDialog, plat::ui::Edit* xType, plat::ui::Edit* xNumber, WideView xMainKind,
                    WideView xSubKind) {
  WideString customer;
  if (auto* window = dynamic_cast<TfrmVori06*>(xDialog.Owner()))
    if (auto* edit = dynamic_cast<plat::ui::WinControl*>(window->FindComponent(u"edTC004"))) customer = edit->Text();
  const Variant rows = xDialog.DlgF2openWin(Variant(WideString(xMainKind)), Variant(WideString(xSubKind)),
                                            plat::VarArrayOf({Variant(xType->Text())}), customer, false);
  if (!plat::VarIsArray(rows) || plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) return;
  const Variant& row = rows[plat::VarArrayLowBound(rows, 1)];
  if (!plat::VarIsArray(row)) return;
  xType->SetText(plat::VarToStr(plat::VarArrayItem(row, 0)));
  xNumber->SetText(plat::VarToStr(plat::VarArrayItem(row, 1)));
}

}  // namespace vori06copy

// ---- The quotation dialog -----------------------------------------------------------------

// The dialog names itself; the dialogs' set-up would give it the order
// window's caption.
void TfrmVori06DF::BeforeSetupWindow() { FOwnCaption = Caption(); }

void TfrmVori06DF::SetupWindow() {
  SetCaption(FOwnCaption);
  vori06copy::SetupCopyEdits(ed001, ed002);
}

void TfrmVori06DF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (ed001->CanFocus()) ed001->SetFocus();
}

bool TfrmVori06DF::FocusControl(WinControl* c) {
  auto restore = plat::SaveAndRestore(FFocusTarget, c);
  return TfrmZqDialog::FocusControl(c);
}

void TfrmVori06DF::OpenF2Window(plat::ui::Word& Key, WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl != ed001) return;
  // A domestic order of an installation that also sells abroad picks from
  // the list that shows each quotation's currency and tax kind.
  auto* window = dynamic_cast<TfrmVori06*>(Owner());
  const bool domestic = window && window->dm() && window->dm()->cdsMain->FieldByName(u"MQ069C")->AsString() == u"N";
  vori06copy::PickCopySource(*this, ed001, ed002, u"COPTA", window && window->FCHECK_EPS && domestic ? u"10" : u"04");
}

void TfrmVori06DF::ed001Change(Component* Sender) { ed002->SetText(u""); }

void TfrmVori06DF::ed002Exit(Component* Sender) {
  if (FFocusTarget && FFocusTarget == btnCancel) return;
  vori06copy::CheckCopyNumber(*this, Brain, ed001, ed002, u"COPTA", u"03");
}

void TfrmVori06DF::FormCloseQuery(Component* Sender, bool& CanClose) {
  vori06copy::CloseCopyDialog(*this, Brain, ed001, ed002, lbl001, lbl002, CanClose);
}
