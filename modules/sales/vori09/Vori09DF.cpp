/*
 * Runs a small modal dialog over the sales return window, in one of two kinds. ShowVori09DF sets
 * the kind and the layout, binds the invoice page to the window's header dataset and shows the
 * dialog; FormShow then prepares the page of the kind. The work is done in FormCloseQuery: one
 * page posts the header and carries its changes to the lines and receivables, the other puts the
 * delivery's type and number into Return. Both pages read the return through HeadField and
 * HeadText. Header fields locked while showing are noted in FLockedFields and given back when
 * ShowVori09DF ends.
 */
#include "modules/sales/vori09/Vori09DF.h"

#include "framework/root/LayoutRows.h"
#include "framework/root/ZqFormCore.h"
#include "modules/sales/SalesPicks.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/QuietRowWalk.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

const plat::ClassInfo& TfrmVori09DF::StaticClass() {
  // The function-local static registers the class once, on the first call. The message entry is
  // what routes WM_OPENF2WINDOW to this class's handler.
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmVori09DF>(u"TfrmVori09DF", TfrmZqDialog::StaticClass())
                                           .Message(WM_OPENF2WINDOW, &TfrmVori09DF::WMOpenF2Window)
                                           .Register();
  return info;
}
PLAT_REGISTER_CLASS(TfrmVori09DF);

namespace {

// The colour of a box a person must fill.
constexpr plat::ui::Color kDfRequiredColor = 0xAFFFFF;
// From this invoice date on, the computer-printed invoice kind is no more.
constexpr char16_t kDfLastComputerInvoiceDate[] = u"20210101";
constexpr char16_t kDfComputerInvoiceKind[] = u"5";
// The document kind of a multi-party-trade return.
constexpr char16_t kDfTradeReturnKind[] = u"29";

// The receivables that bill the return's lines take its seller-issued
// allowance setting; a voided receivable or one without its invoice's
// business number keeps its own.
constexpr char16_t kDfReceivableAllowance[] =
    u"UPDATE $$ACRTA SET TA097 = :TA097 WHERE TA025 <> 'V' AND TA015 <> '' AND EXISTS (SELECT 1 FROM $$ACRTB "
    u"JOIN $$COPTJ ON TJ001 = TB005 AND TJ002 = TB006 AND TJ003 = TB007 WHERE TB001 = TA001 AND TB002 = TA002 "
    u"AND TB005 = :TB005 AND TB006 = :TB006)";

// A null control or one that cannot take the focus is passed over, so callers need no test of
// their own.
void DfFocus(WinControl* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

// Climbs the parents, so a control nested in a panel of the page counts too. A null control gives
// false, and so does the page itself, since the climb starts at the parent.
bool DfOnPage(const plat::ui::Control* c, const plat::ui::TabSheet* page) {
  for (const WinControl* p = c ? c->Parent() : nullptr; p; p = p->Parent())
    if (p == page) return true;
  return false;
}

}  // namespace

// ---- Reading the return window ------------------------------------------------------------

TfrmVori09* TfrmVori09DF::Window() const { return dynamic_cast<TfrmVori09*>(Owner()); }

// Null when the owner is not the return window, when it has no data module, or when the header
// lacks the field. Callers that write must test for it.
Field* TfrmVori09DF::HeadField(WideView name) const {
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  return m ? m->cdsMain->FindField(name) : nullptr;
}

// A missing field reads as empty text, the same as an empty one, so comparisons with a fixed value
// simply fail.
WideString TfrmVori09DF::HeadText(WideView name) const {
  Field* f = HeadField(name);
  return f ? f->AsWideString() : WideString();
}

WideString TfrmVori09DF::Parameter(WideView name) const { return Brain ? Brain->GetKeyValue(name) : WideString(); }

// Both are asked because in an exit handler the focus may still be moving to the button or may
// have arrived there.
bool TfrmVori09DF::Cancelling() const { return FocusTarget() == btnCancel || ActiveControl() == btnCancel; }

void TfrmVori09DF::SetKind(int Value) {
  FKind = Value;
  // Kind 1 shows the second page and every other value the first, the same split FormShow and
  // FormCloseQuery make. The kind must be set before the dialog shows, because FormShow reads it.
  PageControl1->SetActivePage(Value == 1 ? TabSheet2 : TabSheet1);
}

WideString TfrmVori09DF::ed003default() const {
  // Today's date serves only for its layout: "2024/05/17" would become four blanks, "/", two
  // blanks, "/", two blanks. SignBackDate reads such a text as no date.
  WideString text = DateToOrderStr(DateType(), DateSign(), plat::Today());
  for (plat::WideChar& c : text)
    if (c >= u'0' && c <= u'9') c = u' ';
  return text;
}

void TfrmVori09DF::LockHeadField(WideView name) {
  Field* f = HeadField(name);
  if (!f) return;
  // The state is noted before the lock. A writable field locked twice is noted as false, then
  // true; undone in reverse it gets true, then false, and is writable again. The list holds bare
  // pointers, so it must be undone while the window's fields still exist.
  FLockedFields.emplace_back(f, f->ReadOnly());
  f->SetReadOnly(true);
}

void TfrmVori09DF::UnlockHeadFields() {
  // Undone in reverse, so that a field locked twice ends as it began.
  for (auto it = FLockedFields.rbegin(); it != FLockedFields.rend(); ++it) it->first->SetReadOnly(it->second);
  FLockedFields.clear();
}

// ---- Showing ----------------------------------------------------------------------------------

void TfrmVori09DF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (FKind == 1)
    ShowDeliveryPage();
  else
    ShowInvoicePage();
}

void TfrmVori09DF::ShowInvoicePage() {
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  if (!m) return;
  const WideString kinds = Parameter(u"SYS026");
  AdjustKindComboItems(cboTI012, kinds, u"I");
  // The header must be in edit for the bound controls to write to it. CloseInvoicePage ends the
  // edit, with Cancel or with Post.
  if (!IsDataSetEditing(m->cdsMain)) m->cdsMain->Edit();
  ShowCustomsMode();
  edTI033->SetColor(kDfRequiredColor);
  btnOK->SetLeft(226);
  btnCancel->SetLeft(378);
  // A special VAT invoice's number and date come with the invoice itself.
  if (kinds == u"2" && HeadText(u"TI012") == u"A") {
    LockHeadField(u"TI014");
    LockHeadField(u"TI017");
  }
  SetTI012State();
  // The radio group is not bound to the header, so the read-only state of TI027 is also what keeps
  // rgTI027Click from writing it.
  if (kinds == u"2") {
    LockHeadField(u"TI026");
    LockHeadField(u"TI027");
  }
  for (WinControl* c : std::initializer_list<WinControl*>{cboTI012, cboTI013, edTI036, edTI014, edTI017})
    c->SetEnabled(false);
  // Must come after SetTI012State, which enables cboTI026 and rgTI027 again when SYS026 is not
  // "2".
  if (w->FCHECK_ACRTA) {
    // Booked or billed: only the sign-back of the allowance may still change.
    for (WinControl* c : std::initializer_list<WinControl*>{edTI015, edTI021, cboTI026, rgTI027}) c->SetEnabled(false);
    const bool signedBack = chkTI055->Checked();
    ed003->SetEnabled(signedBack);
    ed003->SetColor(signedBack ? plat::ui::clWindow : plat::ui::clBtnFace);
    if (signedBack) ed003->SetText(ed003default());
  } else if (HeadText(u"TI055") != u"Y") {
    ed003->SetEnabled(false);
    btn003->SetEnabled(false);
    ed003->SetText(u"");
    ed003->SetColor(plat::ui::clBtnFace);
  } else {
    // Only the blank template shows, not the date the lines have. Closed untouched, it counts as
    // empty and the lines of a signed-back return keep theirs.
    ed003->SetText(ed003default());
  }
  if (kinds == u"1") edTI015->Properties().SetMaxLength(8);
  // Kept in a member because CloseInvoicePage asks it again before it updates the receivables.
  FCHECK_EIN = w->FCREATE_EINCHECK && IsSysInUse(w->SysList(), u"EIN");
  chkTI061->SetVisible(FCHECK_EIN);
}

void TfrmVori09DF::ShowDeliveryPage() {
  ed001->SetColor(kDfRequiredColor);
  ed002->SetColor(kDfRequiredColor);
  btnOK->SetLeft(55);
  btnCancel->SetLeft(195);
  DfFocus(ed001);
}

void TfrmVori09DF::SetTI012State() {
  // Two different conditions: SYS026 "2" alone disables the tax and customs controls, while the
  // grey number and date also need TI012 "A". With SYS026 "2" and another kind, the edits are
  // white and the two controls still disabled.
  const bool special = Parameter(u"SYS026") == u"2";
  const plat::ui::Color color = special && HeadText(u"TI012") == u"A" ? plat::ui::clBtnFace : plat::ui::clWindow;
  edTI017->SetColor(color);
  edTI014->SetColor(color);
  cboTI026->SetEnabled(!special);
  rgTI027->SetEnabled(!special);
}

void TfrmVori09DF::cboTI012Exit(Component*) { SetTI012State(); }

// ---- The customs mode ---------------------------------------------------------------------------

void TfrmVori09DF::ShowCustomsMode() {
  const WideString mode = HeadText(u"TI027");
  // Setting the index can raise the group's click. While the flag is up, rgTI027Click and
  // chkTI055Click return at once, so showing the mode neither writes the header nor resets the
  // sign-back date. Any mode but "1" or "2" shows no choice.
  auto showing = plat::SaveAndRestore(FShowingCustoms, true);
  rgTI027->SetItemIndex(mode == u"1" ? 0 : mode == u"2" ? 1 : -1);
}

void TfrmVori09DF::rgTI027Click(Component* Sender) {
  if (FShowingCustoms) return;
  Field* mode = HeadField(u"TI027");
  const int chosen = rgTI027->ItemIndex();
  // The first choice is stored as "1", the second as "2"; no choice or a read-only field writes
  // nothing.
  if (mode && !mode->ReadOnly() && chosen >= 0) SetFieldByString(mode, chosen == 0 ? u"1" : u"2", false);
  // Runs whether or not the mode was written, and sets the sign-back date anew: a date already
  // typed gives way to today's, or to empty when not signed back.
  chkTI055Click(Sender);
}

// ---- The sign-back date -----------------------------------------------------------------------

void TfrmVori09DF::chkTI055Click(Component*) {
  if (FShowingCustoms) return;
  const bool signedBack = chkTI055->Checked();
  btn003->SetEnabled(signedBack);
  ed003->SetEnabled(signedBack);
  ed003->SetText(signedBack ? DateToOrderStr(DateType(), DateSign(), plat::Today()) : WideString());
  ed003->SetColor(signedBack ? plat::ui::clWindow : plat::ui::clBtnFace);
}

void TfrmVori09DF::ed003KeyPress(Component*, plat::WideChar& Key) {
  // A fixed-width date: every key is the handler's, none reaches the edit.
  const plat::WideChar typed = Key;
  Key = 0;
  const WideString sign = DateSign();
  const auto isSign = [&sign](plat::WideChar c) { return !sign.empty() && c == sign[0]; };
  WideString text = ed003->Text();
  std::size_t caret = static_cast<std::size_t>(ed003->SelStart());
  const bool blank = text.empty();
  // An empty box first gets the template with the caret at its start. That counts as a change, so
  // even a key of no use here brings the template up.
  if (blank) {
    text = DefaultDateStr();
    caret = 0;
  }
  bool changed = blank;
  if (typed == u'$') {
    text = DateToOrderStr(DateType(), DateSign(), plat::Today());
    caret = text.size();
    changed = true;
  } else if (typed >= u'0' && typed <= u'9' && caret < text.size()) {
    // A digit overwrites the one at the caret, so the length never grows, and the caret then steps
    // over a separator. In "2024/05/17" with the caret at 3, typing 5 gives "2025/05/17" and the
    // caret lands at 5, past the "/". At the end of the text a digit is ignored.
    text[caret++] = typed;
    if (caret < text.size() && isSign(text[caret])) ++caret;
    changed = true;
  } else if (typed == u'\b' && caret > 0) {
    // Backspace blanks a digit instead of removing it, so the later positions keep their place. On
    // a separator it only steps back: from 5 it moves to the "/" at 4, and the next one blanks
    // position 3.
    --caret;
    if (!isSign(text[caret])) text[caret] = u' ';
    changed = true;
  }
  if (!changed) return;
  ed003->SetText(text);
  // The caret is placed after the text, because its position refers to the new text.
  ed003->SetSelStart(static_cast<int>(caret));
}

WideString TfrmVori09DF::SignBackDate() const {
  const WideString text = ed003->Text();
  // With the separators gone, a template holds only blanks and gives an empty date. A half-typed
  // date does not count as empty; it goes on to the conversion and is left for ed003Exit to judge.
  WideString digits = DateSign().empty() ? text : ReplaceAll(text, DateSign(), u"");
  if (plat::Trim(digits).empty()) return WideString();
  return OrderStrToYMD(text, DateType(), DateSign());
}

void TfrmVori09DF::ed003Exit(Component*) {
  if (Cancelling()) return;
  const WideString ymd = SignBackDate();
  if (ymd.empty()) return;
  // The length is tested first, so only eight characters reach the date conversion, where a value
  // of 0 means no such day.
  if (ymd.size() != 8 || YMDToDate(ymd).value == 0) {
    if (Brain) Brain->ZqMessage(u"E", u"000005", {Variant(u"")});
    DfFocus(ed003);
    plat::Abort();
  }
  // An allowance signed back in a later month is declared in that month.
  const WideString month = ymd.substr(0, 6);
  // Months compare as yyyymm text. A sign-back on 20240503 moves "202404" to "202405" and leaves
  // "202406" alone; an empty TI033 sorts lowest and takes the month.
  if (Field* declared = HeadField(u"TI033"); declared && month > declared->AsWideString())
    SetFieldByString(declared, month, false);
}

// ---- The delivery of kind 1 -------------------------------------------------------------------

void TfrmVori09DF::ed002Exit(Component*) {
  // An empty number passes here, so that the person can move about freely; CloseDeliveryPage
  // refuses it on OK.
  if (Cancelling() || ed002->Text().empty()) return;
  const Variant type(ed001->Text()), number(ed002->Text()), orders(HeadText(u"TI001C4"));
  const char16_t* check = u"22";
  Variant values = plat::VarArrayOf({type, number, Variant(u"23"), Variant(u"N"), orders});
  // The trade return is asked first and wins over a project. It changes the check and two of its
  // values, while a project changes the check alone.
  if (HeadText(u"TI001C2") == kDfTradeReturnKind) {
    check = u"19";
    values = plat::VarArrayOf({type, number, Variant(u"28"), Variant(u"y"), orders});
  } else if (!HeadText(u"TI058").empty()) {
    check = u"21";
  }
  if (DlgChecks({ed002}, u"COPTG", check, values, u"N")) return;
  if (Brain) Brain->ZqMessage(u"E", u"100061", {Variant(u"")});
  DfFocus(ed002);
  // The person stays on the number.
  plat::Abort();
}

void TfrmVori09DF::PickDelivery() {
  TfrmVori09* w = Window();
  if (!w) return;
  const auto text = [this](WideView name) { return Variant(HeadText(name)); };
  const Variant type(ed001->Text()), empty(u"");
  const WideString project = HeadText(u"TI058");
  const char16_t* sub = nullptr;
  Variant values;
  // The first case that fits decides: trade return, then project, then MQ040C. The values are
  // passed by position, so each list belongs to its pick number and the two must change together;
  // pick "37" takes twelve values, the others nine.
  if (HeadText(u"TI001C2") == kDfTradeReturnKind) {
    sub = u"26";
    values = plat::VarArrayOf({type, text(u"TI004"), empty, text(u"TI042"), Variant(u"y"), Variant(u"28"),
                               text(u"TI001C4"), text(u"TI004"), text(u"MQ070C")});
  } else if (!project.empty()) {
    sub = u"17";
    values = plat::VarArrayOf({type, text(u"TI004"), empty, empty, Variant(u"N"), Variant(u"23"), text(u"TI001C4"),
                               text(u"TI004"), Variant(project)});
  } else if (HeadText(u"MQ040C") != u"Y") {
    sub = u"37";
    values = plat::VarArrayOf({type, text(u"TI004"), empty, empty, Variant(u"N"), Variant(u"23"), text(u"TI001C4"),
                               text(u"TI004"), text(u"MQ070C"), text(u"TI001C4"), text(u"TI001C4"), text(u"TI001C4")});
  } else {
    sub = u"27";
    values = plat::VarArrayOf({type, text(u"TI004"), empty, empty, Variant(u"N"), Variant(u"23"), text(u"TI001C4"),
                               text(u"TI004"), text(u"MQ070C")});
  }
  const WideString filter = w->edTI001 ? w->edTI001->Text() : WideString();
  const Variant row = salespicks::FirstPickedRow(DlgF2openWin(Variant(u"COPTG"), Variant(sub), values, filter, false));
  // Without a picked row both boxes keep what they had.
  if (!plat::VarIsArray(row)) return;
  ed001->SetText(plat::VarToStr(salespicks::PickColumn(row, 0)));
  ed002->SetText(plat::VarToStr(salespicks::PickColumn(row, 1)));
}

// ---- Keys -----------------------------------------------------------------------------------------

bool TfrmVori09DF::ForwardsF2(WinControl* ActiveCtrl) const {
  // ed003 is left out because it is no header field and has its own day pick in OpenF2Window. The
  // window is tested here because ForwardF2 uses it without a test.
  return FKind == 0 && ActiveCtrl && ActiveCtrl != ed003 && Window();
}

void TfrmVori09DF::ForwardF2(WinControl* ActiveCtrl) {
  TfrmVori09* w = Window();
  const bool allowed = w->FAllowDirectOpenF2Window;
  w->FAllowDirectOpenF2Window = true;
  // Puts the window's flag back to its earlier value on every way out, also when the pick throws.
  plat::ScopeExit back([w, allowed] { w->FAllowDirectOpenF2Window = allowed; });
  Word key = plat::ui::VK_F2;
  w->OpenF2Window(key, ActiveCtrl);
}

void TfrmVori09DF::FormKeyDown(Component* Sender, Word& Key, plat::ui::ShiftState Shift) {
  // The header's fields pick from the return window's own windows.
  if (Key == plat::ui::VK_F2 && ForwardsF2(ActiveControl())) {
    ForwardF2(ActiveControl());
    return;
  }
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TfrmVori09DF::WMOpenF2Window(plat::WinMessage& Message) {
  // The message carries the control in its LParam. It takes the same choice as the F2 key in
  // FormKeyDown, so both ways lead to the same pick.
  auto* control = reinterpret_cast<WinControl*>(Message.LParam);
  if (!ForwardsF2(control)) {
    TfrmZqDialog::WMOpenF2Window(Message);
    return;
  }
  ForwardF2(control);
}

void TfrmVori09DF::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  // Only controls that ForwardsF2 turned down get this far: the sign-back date of kind 0 and the
  // boxes of kind 1.
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (FKind == 0) {
    if (ActiveCtrl == ed003) DlgF2openDay(ed003);
  } else if (ActiveCtrl == ed001) {
    PickDelivery();
  }
}

// ---- Closing ----------------------------------------------------------------------------------------

void TfrmVori09DF::FormCloseQuery(Component*, bool& CanClose) {
  if (FKind == 1)
    CloseDeliveryPage(CanClose);
  else
    CloseInvoicePage(CanClose);
}

void TfrmVori09DF::CloseDeliveryPage(bool& CanClose) {
  // Closed without OK, the boxes are emptied and Return stays unset. The dialog may still close.
  if (GetModalResult() != plat::ui::mrOk) {
    ed001->SetText(u"");
    ed002->SetText(u"");
    return;
  }
  // The type is tested before the number, and the first empty box gets the message and the focus
  // and keeps the dialog open.
  for (plat::ui::Edit* edit : {ed001, ed002}) {
    if (!edit->Text().empty()) continue;
    if (Brain) Brain->ZqMessage(u"E", u"000003", {Variant(edit == ed001 ? u"銷貨單別" : u"銷貨單號")}, 950);
    DfFocus(edit);
    CanClose = false;
    return;
  }
  Return = plat::VarArrayOf({Variant(ed001->Text()), Variant(ed002->Text())});
}

void TfrmVori09DF::CloseInvoicePage(bool& CanClose) {
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  if (GetModalResult() != plat::ui::mrOk) {
    head->Cancel();
    return;
  }
  // Dates compare as yyyymmdd text: kind "5" is refused for "20210101" and passes for "20201231"
  // or an empty date. This test and the next stand before Post, so a refused close leaves the
  // header in edit and the person can correct it.
  if (HeadText(u"TI017") >= kDfLastComputerInvoiceDate && HeadText(u"TI012") == kDfComputerInvoiceKind) {
    if (Brain) Brain->ZqMessage(u"E", u"103355", {Variant(u"")});
    CanClose = false;
    return;
  }
  if (HeadText(u"TI033").empty()) {
    if (Brain) Brain->ZqMessage(u"E", u"000003", {Variant(HeadField(u"TI033")->DisplayLabel())}, 950);
    CanClose = false;
    return;
  }
  // Posted before the lines and the receivables are touched, so the header texts read from here on
  // are the accepted ones.
  head->Post();

  const WideString signedBack = SignBackDate();
  // An empty date clears the lines' only where the return is no longer
  // signed back; one that is keeps the dates its lines have.
  if (!signedBack.empty() || HeadText(u"TI055") == u"N") {
    plat::data::ClientDataSet* body = m->cdsBody1;
    // Lives to the end of this block and so covers the whole walk over the lines.
    const TQuietRowWalk walk(body, m->dsBody1);
    for (body->First(); !body->Eof(); body->Next()) {
      // The copy is taken before the line goes into edit. When it fails, the exception leaves the
      // method, and neither the receivables update nor UpdateClient below is reached.
      if (!m->CopyBodyToClone()) throw plat::Exception(u"Copy Body Clone Error!!");
      body->Edit();
      // A line with an empty TJ041 is posted without a new date.
      if (!body->FieldByName(u"TJ041")->AsWideString().empty())
        SetFieldByString(body->FieldByName(u"TJ078"), signedBack, false);
      body->Post();
    }
  }

  // The values fill the statement's parameters in order: TA097 from TI061, then TB005 and TB006
  // from the return's type and number.
  if (FCHECK_EIN && Brain)
    admtb::RunTransaction(*Brain,
                          {{kDfReceivableAllowance,
                            {Variant(HeadText(u"TI061")), Variant(HeadText(u"TI001")), Variant(HeadText(u"TI002"))}}});
  m->UpdateClient(head);
}

// ---- Entry ------------------------------------------------------------------------------------------

bool ShowVori09DF(Component* AOwner, int Kind, Variant& Result, int Width, int Height) {
  // Cleared first, so a cancelled dialog leaves no result of an earlier call behind.
  Result = Variant();
  plat::Owned<TfrmVori09DF> dlg(plat::Create<TfrmVori09DF>(AOwner));
  dlg->SetKind(Kind);
  dlg->SetHeight(Height);
  dlg->SetWidth(Width);
  // Either page fills the dialog of its size, the buttons below it.
  dlg->PageControl1->SetWidth(Width - 8);
  // The fixed margins leave room for the buttons: a height of 400 gives a page control of 325 and
  // buttons at 335.
  dlg->PageControl1->SetHeight(Height - 75);
  dlg->btnOK->SetTop(Height - 65);
  dlg->btnCancel->SetTop(Height - 65);
  if (Kind == 0)
    if (auto* window = dynamic_cast<TfrmVori09*>(AOwner); window && window->dm()) {
      plat::data::DataSource* source = window->dm()->dsMain;
      // Bound before the dialog shows, because ShowInvoicePage already reads the check box of
      // TI055. Only bindings on the invoice page are touched; ed003 is a plain edit and stays
      // unbound.
      for (Component* c : dlg->ComponentList())
        if (auto* bound = dynamic_cast<plat::dbui::FieldBinding*>(c); bound && DfOnPage(c->AsControl(), dlg->TabSheet1))
          bound->SetDataSource(source);
    }
  // Declared after the dialog, so it runs before the dialog is freed, also after a cancel or an
  // exception. Without it the header fields would stay read-only in the return window.
  plat::ScopeExit unlock([&] { dlg->UnlockHeadFields(); });
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  // For kind 0 this stays an empty variant, since that page saves in FormCloseQuery and sets no
  // Return; only the true tells the caller it was accepted.
  Result = dlg->Return;
  return true;
}
