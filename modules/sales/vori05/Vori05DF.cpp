/*
 * Asks either for a main item with its BOM options or for three sizes, and leaves the answer in
 * Return. The kind has to be set before the dialog is shown, because showing it resets only the
 * boxes of that kind. Key handlers filter what is typed and exit handlers check the item and the
 * date, standing aside when the focus goes to the cancel button. Closing with OK makes the last
 * check and fills Return; closing in another way leaves Return as it was.
 */
#include "modules/sales/vori05/Vori05DF.h"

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

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::ui::Edit;

PLAT_DEFINE_CLASS(TfrmVori05DF, TfrmZqDialog);

namespace {

// The colour of a box a person must fill.
constexpr plat::ui::Color kRequiredColor = 0xAFFFFF;

}  // namespace

// The kind is kept even while there is no page control to turn. Any value but 1 shows the first
// page.
void TfrmVori05DF::SetKind(int Value) {
  FKind = Value;
  if (PageControl1) PageControl1->SetActivePage(Value == 1 ? TabSheet2 : TabSheet1);
}

// Both are tested because the focus may still be on its way to the button or have arrived there
// already.
bool TfrmVori05DF::Cancelling() const { return FocusTarget() == btnCancel || ActiveControl() == btnCancel; }

// ---- Showing -----------------------------------------------------------------------------

void TfrmVori05DF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (FKind == 1) {
    for (Edit* box : {ed001, ed002, ed003}) box->SetText(u"0");
    salesdialogs::FocusBox(ed001);
    return;
  }
  ed01->SetText(u"");
  ed01->SetMaxLength(20);
  ed02->SetText(u"");
  ed02->SetMaxLength(12);
  edDate03->SetText(DateToOrderStr(DateType(), DateSign(), plat::Today()));
  chk04->SetChecked(true);
  cbo05->SetItemIndex(0);
  for (Edit* box : {ed01, ed02, edDate03}) box->SetColor(kRequiredColor);
  salesdialogs::FocusBox(ed01);
}

// ---- Keys -----------------------------------------------------------------------------------

void TfrmVori05DF::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  // A key dropped here must not reach the framework's handler either, hence the return.
  if (salesdialogs::DropDeleteOnDateBox(ActiveControl(), Key)) return;
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TfrmVori05DF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl == ed01)
    DlgF2open(ed01, u"BOMMC", u"01", Variant(ed01->Text()));
  else if (ActiveCtrl == edDate03)
    DlgF2openDay(edDate03);
}

void TfrmVori05DF::ed02KeyPress(Component*, plat::WideChar& Key) {
  salesdialogs::NumberBoxKey(ed02->Text(), ed02->AllSelected(), Key);
}

void TfrmVori05DF::ed001KeyPress(Component* Sender, plat::WideChar& Key) {
  // The box comes from Sender and not from a fixed member, so one handler can serve several size
  // boxes.
  if (auto* box = dynamic_cast<Edit*>(Sender)) salesdialogs::SizeBoxKey(*this, box, Key);
}

void TfrmVori05DF::edDate03KeyPress(Component*, plat::WideChar& Key) {
  // Every key is the template's: none reaches the edit itself.
  const plat::WideChar typed = Key;
  Key = 0;
  WideString text = edDate03->Text();
  std::size_t caret = static_cast<std::size_t>(edDate03->SelStart());
  // text and caret go in as they stand and come back changed; when the key is not accepted the
  // edit is left untouched.
  if (!salesdialogs::TypeOverDateMask(text, caret, typed, DateSign(), DefaultDateStr(),
                                      DateToOrderStr(DateType(), DateSign(), plat::Today())))
    return;
  // The text goes first, since setting it moves the caret of a Windows edit.
  edDate03->SetText(text);
  edDate03->SetSelStart(static_cast<int>(caret));
}

// ---- Leaving a box ------------------------------------------------------------------------------

WideString TfrmVori05DF::BomDate() const {
  // A box holding only the template's separators has no digits and counts as blank, so it is never
  // converted as a date.
  if (salesdialogs::DateMaskDigits(edDate03->Text(), DateSign()).empty()) return WideString();
  return OrderStrToYMD(edDate03->Text(), DateType(), DateSign());
}

void TfrmVori05DF::ed01Exit(Component*) {
  // An empty item may be left here; the check on OK is what demands one.
  if (Cancelling() || ed01->Text().empty()) return;
  if (!DlgChecks({ed01}, u"BOMMC", u"01", Variant(), u"E")) plat::Abort();
}

void TfrmVori05DF::edDate03Exit(Component*) {
  if (Cancelling()) return;
  const WideString ymd = BomDate();
  // A blank date passes as well, so that the person can move between the boxes before filling them
  // all.
  if (ymd.empty() || IsValidYMD(ymd)) return;
  if (Brain) Brain->ZqMessage(u"E", u"000005", {Variant(u"")});
  salesdialogs::FocusBox(edDate03);
  plat::Abort();
}

void TfrmVori05DF::ed001Exit(Component* Sender) { salesdialogs::SizeBoxLeft(dynamic_cast<Edit*>(Sender)); }

// ---- OK ---------------------------------------------------------------------------------------

bool TfrmVori05DF::RequireFilled(Edit* box, bool& CanClose) {
  if (!plat::Trim(salesdialogs::DateMaskDigits(box->Text(), DateSign())).empty()) return true;
  if (Brain) Brain->ZqMessage(u"E", u"000003", {Variant(LabelText(box))});
  salesdialogs::FocusBox(box);
  CanClose = false;
  return false;
}

void TfrmVori05DF::FormCloseQuery(Component*, bool& CanClose) {
  if (GetModalResult() != plat::ui::mrOk) return;
  if (FKind == 1) {
    // Without a header, or without TA064 in it, the volume is worked out with an empty unit.
    plat::data::Field* unit = FHead ? FHead->FindField(u"TA064") : nullptr;
    Return = Variant(salesdialogs::PackageVolume(salesdialogs::SizeBoxNumber(ed001), salesdialogs::SizeBoxNumber(ed002),
                                                 salesdialogs::SizeBoxNumber(ed003),
                                                 unit ? unit->AsWideString() : WideString()));
    return;
  }
  // Stops at the first blank box, so one message appears at a time and Return is not written.
  for (Edit* box : {ed01, ed02, edDate03})
    if (!RequireFilled(box, CanClose)) return;
  // The quantity is handed over as typed text. The list index counts from 0 and the mode from 1,
  // so the first entry, index 0, becomes 1.
  Return = plat::VarArrayOf({Variant(ed01->Text()), Variant(ed02->Text()), Variant(BomDate()),
                             Variant(chk04->Checked() ? u"Y" : u"N"), Variant(cbo05->ItemIndex() + 1)});
}
