/*
 * Runs one modal dialog with two pages: one gathers the settings for a BOM expansion, the other
 * turns three sizes into a package volume. ShowVori06ZF hands over the header and the kind before
 * showing, because FormShow and the close query depend on them. The exit handlers check a box as
 * the focus leaves it and abort on a bad value, but let an empty box go; on OK, FormCloseQuery
 * demands the required boxes and packs Return. Cancelling skips these checks and leaves the caller
 * an empty Result.
 */
#include "modules/sales/vori06/Vori06ZF.h"

#include "modules/sales/SalesDialogBoxes.h"
#include "modules/sales/SalesDialogKeys.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::Edit;

PLAT_DEFINE_CLASS(TfrmVori06ZF, TfrmZqDialog);

namespace {

// The colour of a box a person must fill.
constexpr plat::ui::Color kRequiredColor = 0xAFFFFF;

// Digits, backspace and one decimal point: the quantity and the sizes.
void NumberBoxKey(const Edit* box, plat::WideChar& Key) {
  salesdialogs::NumberBoxKey(box->Text(), box->AllSelected(), Key);
}

}  // namespace

// A null header or an absent field reads as empty, so callers need no check of their own.
WideString TfrmVori06ZF::HeadText(WideView name) const {
  plat::data::Field* f = FHead ? FHead->FindField(name) : nullptr;
  return f ? f->AsWideString() : WideString();
}

void TfrmVori06ZF::SetKind(int Value) {
  FKind = Value;
  PageControl1->SetActivePage(Value == 1 ? TabSheet2 : TabSheet1);
}

// Both the control about to get the focus and the one holding it are tested, since an exit handler
// can run while the focus is still moving.
bool TfrmVori06ZF::Cancelling() const { return FocusTarget() == btnCancel || ActiveControl() == btnCancel; }

// ---- Showing -----------------------------------------------------------------------------

void TfrmVori06ZF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (FKind == 1) {
    for (Edit* box : {ed001, ed002, ed003}) box->SetText(u"0");
    salesdialogs::FocusBox(ed001);
    return;
  }
  for (Edit* box : {ed01, ed02, ed07}) box->SetText(u"");
  ed01->SetMaxLength(20);
  ed02->SetMaxLength(12);
  ed07->SetMaxLength(10);
  const WideString today = DateToOrderStr(DateType(), DateSign(), plat::Today());
  edDate03->SetText(today);
  edDate08->SetText(today);
  chk04->SetChecked(true);
  cbo05->SetItemIndex(0);
  cbo06->SetItemIndex(0);
  // The warehouse starts shut to match source index 0, the state cbo06Change gives for that
  // choice.
  ed07->SetEnabled(false);
  btn07->SetEnabled(false);
  for (Edit* box : {ed01, ed02, edDate03, edDate08}) box->SetColor(kRequiredColor);
  ed07->SetColor(plat::ui::clBtnFace);
  // A shipping factory with a fixed warehouse gives every line that one.
  cbo06->SetEnabled(HeadText(u"TC007C2").empty());
  salesdialogs::FocusBox(ed01);
}

// Only index 1 opens the warehouse box. Going back to index 0 also clears it, so a warehouse typed
// earlier does not travel in Return beside a source that does not use it.
void TfrmVori06ZF::cbo06Change(Component*) {
  const bool typed = cbo06->ItemIndex() == 1;
  ed07->SetEnabled(typed);
  btn07->SetEnabled(typed);
  ed07->SetColor(typed ? kRequiredColor : plat::ui::clBtnFace);
  if (!typed) ed07->SetText(u"");
}

// ---- Keys -----------------------------------------------------------------------------------

void TfrmVori06ZF::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  // A key the helper has dealt with stops here, before the base handler sees it.
  if (salesdialogs::DropDeleteOnDateBox(ActiveControl(), Key)) return;
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TfrmVori06ZF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl == ed01)
    DlgF2open(ed01, u"BOMMC", u"01", Variant(ed01->Text()));
  else if (ActiveCtrl == edDate03 || ActiveCtrl == edDate08)
    DlgF2openDay(ActiveCtrl);
  else if (ActiveCtrl == ed07)
    DlgF2open(ed07, u"CMSMC", u"01", plat::VarArrayOf({Variant(HeadText(u"TC007")), Variant(ed07->Text())}));
}

void TfrmVori06ZF::ed02KeyPress(Component* Sender, plat::WideChar& Key) { NumberBoxKey(ed02, Key); }

void TfrmVori06ZF::ed001KeyPress(Component* Sender, plat::WideChar& Key) {
  if (auto* box = dynamic_cast<Edit*>(Sender)) salesdialogs::SizeBoxKey(*this, box, Key);
}

void TfrmVori06ZF::edDate03Enter(Component* Sender) {
  FCaretBox = dynamic_cast<Edit*>(Sender);
  FCaret = 0;
}

void TfrmVori06ZF::edDate03KeyPress(Component* Sender, plat::WideChar& Key) {
  auto* box = dynamic_cast<Edit*>(Sender);
  if (!box) return;
  // The key is taken and zeroed so the edit box does not insert it as well; the whole text is
  // rewritten below instead.
  const plat::WideChar typed = Key;
  Key = 0;
  // Typing over a selected text starts at its first character.
  if (box != FCaretBox || box->AllSelected()) {
    FCaretBox = box;
    FCaret = 0;
  }
  // FCaret keeps the typing position from key to key. When the helper returns false the box keeps
  // its old text.
  WideString text = box->Text();
  if (!salesdialogs::TypeOverDateMask(text, FCaret, typed, DateSign(), DefaultDateStr(),
                                      DateToOrderStr(DateType(), DateSign(), plat::Today())))
    return;
  box->SetText(text);
}

// ---- Leaving a box ------------------------------------------------------------------------------

WideString TfrmVori06ZF::DateDigits(const Edit* box) const {
  return salesdialogs::DateMaskDigits(box->Text(), DateSign());
}

WideString TfrmVori06ZF::BoxDate(const Edit* box) const {
  if (DateDigits(box).empty()) return WideString();
  return OrderStrToYMD(box->Text(), DateType(), DateSign());
}

// A date passes when it converts to eight characters and to a nonzero day. Otherwise the focus is
// put back first, because Abort raises an exception and nothing after it runs.
void TfrmVori06ZF::CheckDateBox(Edit* box) {
  if (Cancelling() || DateDigits(box).empty()) return;
  const WideString ymd = BoxDate(box);
  if (ymd.size() == 8 && YMDToDate(ymd).value != 0) return;
  if (Brain) Brain->ZqMessage(u"E", u"000005", {Variant(u"")});
  salesdialogs::FocusBox(box);
  plat::Abort();
}

void TfrmVori06ZF::edDate03Exit(Component*) { CheckDateBox(edDate03); }
void TfrmVori06ZF::edDate08Exit(Component*) { CheckDateBox(edDate08); }

void TfrmVori06ZF::ed01Exit(Component*) {
  // An empty item may be left here; FormCloseQuery asks for it on OK.
  if (Cancelling() || ed01->Text().empty()) return;
  if (!DlgChecks({ed01}, u"BOMMC", u"01", Variant(), u"E")) plat::Abort();
}

void TfrmVori06ZF::ed07Exit(Component*) {
  if (Cancelling() || ed07->Text().empty()) return;
  // The order's factory goes along with the warehouse, as it does in the F2 window, so both work
  // from the same pair.
  if (!DlgChecks({ed07}, u"CMSMC", u"02", plat::VarArrayOf({Variant(HeadText(u"TC007")), Variant(ed07->Text())}), u"E"))
    plat::Abort();
}

void TfrmVori06ZF::ed001Exit(Component* Sender) { salesdialogs::SizeBoxLeft(dynamic_cast<Edit*>(Sender)); }

// ---- OK ---------------------------------------------------------------------------------------

bool TfrmVori06ZF::RequireFilled(Edit* box, bool& CanClose) {
  // Plain boxes go through the date reading too: a date mask holding only separators counts as
  // unfilled, just like an empty item.
  if (!DateDigits(box).empty()) return true;
  if (Brain) Brain->ZqMessage(u"E", u"000003", {Variant(LabelText(box))});
  salesdialogs::FocusBox(box);
  CanClose = false;
  return false;
}

void TfrmVori06ZF::FormCloseQuery(Component*, bool& CanClose) {
  // Any result but OK closes unchecked and leaves Return unset.
  if (GetModalResult() != plat::ui::mrOk) return;
  if (FKind == 1) {
    Return = Variant(salesdialogs::PackageVolume(salesdialogs::SizeBoxNumber(ed001), salesdialogs::SizeBoxNumber(ed002),
                                                 salesdialogs::SizeBoxNumber(ed003), HeadText(u"TC099")));
    return;
  }
  // The first unfilled box ends the check, so the person gets one message and the focus lands on
  // that box.
  for (Edit* box : {ed01, ed02, edDate03, edDate08})
    if (!RequireFilled(box, CanClose)) return;
  if (cbo06->ItemIndex() == 1 && !RequireFilled(ed07, CanClose)) return;
  // Callers read this array by position, so its order must stay. The combo indexes go out one
  // higher: source index 1 becomes 2, with its warehouse in the seventh place.
  Return = plat::VarArrayOf({Variant(ed01->Text()), Variant(ed02->Text()), Variant(BoxDate(edDate03)),
                             Variant(chk04->Checked() ? u"Y" : u"N"), Variant(cbo05->ItemIndex() + 1),
                             Variant(cbo06->ItemIndex() + 1), Variant(ed07->Text()), Variant(BoxDate(edDate08))});
}

// ---- Entry --------------------------------------------------------------------------------------

bool ShowVori06ZF(Component* AOwner, plat::data::DataSet* xHead, int Kind, Variant& Result, int Height, int Width) {
  // Cleared first so that a cancelled dialog does not leave an earlier answer with the caller.
  Result = Variant();
  plat::Owned<TfrmVori06ZF> dlg(plat::Create<TfrmVori06ZF>(AOwner));
  dlg->FHead = xHead;
  dlg->SetKind(Kind);
  dlg->SetHeight(Height);
  dlg->SetWidth(Width);
  // The buttons stay in the corner of either page's size.
  dlg->btnOK->SetLeft(Width - 190);
  // With a width of 500, OK starts at 310 and cancel at 400.
  dlg->btnCancel->SetLeft(Width - 100);
  dlg->btnOK->SetTop(Height - 65);
  dlg->btnCancel->SetTop(Height - 65);
  dlg->PageControl1->SetWidth(Width - 8);
  dlg->PageControl1->SetHeight(Height - 75);
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  // Copied out while the dialog still exists; dlg frees it on return.
  Result = dlg->Return;
  return true;
}
