/*
 * Drives the entry window of the sales return: it hands the base form and the data module the
 * lists of required, priced, multi-unit and rounded fields, then keeps edits, data fields and
 * lookup buttons locked in step with the document. The handlers fetch the data module through dm()
 * and skip their work on it when that is null. Project and customer depend on each other: SetTI058
 * locks the customer behind a chosen project, while both it and gdBody1Exit go through LockProject
 * to hold the project once lines exist. Clearing chkTI061 can also delete the allowance detail
 * through the broker.
 */
#include "modules/sales/vori09/Vori09CF.h"
#include "modules/sales/SalesAnswers.h"

#include "framework/root/LayoutRows.h"
#include "modules/sales/vori09/Vori09EF.h"
#include "modules/sales/vori09/Vori09FF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmVori09, TfrmDouble);

using plat::data::Field;

namespace {

// The colour of an edit a person may fill (and, for the flow code and the
// customer, must).
constexpr plat::ui::Color kEditableColor = 0xAFFFFF;

// The document kind of a multi-party-trade return, whose flow code is
// entered.
constexpr char16_t kTradeReturnKind[] = u"29";

// The allowance detail of the return and its lines go in one request.
constexpr char16_t kDeleteAllowance[] = u"DELETE FROM $$EINMD WHERE MD001 = :MD001";
constexpr char16_t kDeleteAllowanceLines[] = u"DELETE FROM $$EINME WHERE ME001 = :ME001";
constexpr char16_t kSellerAllowanceLines[] = u"發票明細單檔";

// The read-only state and the colour change together, so a locked edit is also seen as locked.
// This covers the edit alone; callers set the data field's own read-only flag and the lookup
// button themselves.
void SetEditLock(plat::dbui::DBTextEdit* edit, bool locked, plat::ui::Color unlockedColor) {
  if (!edit) return;
  edit->Properties().SetReadOnly(locked);
  edit->SetColor(locked ? plat::ui::clBtnFace : unlockedColor);
}

}  // namespace

TfrmVori09::TfrmVori09(plat::Component* AOwner) : TModuleForm(AOwner) {}

// ---- Creation ---------------------------------------------------------------------------

void TfrmVori09::SetupWindow() {
  G_Valid7 = true;
  FCopyFromCOPTG = false;

  FirstFocus = edTI001;
  EditFocus = edTI034;
  // Each list is made of "data set:field,field" groups parted by semicolons.
  FRequiredFields = u"CdsMain:TI034,TI004,TI007,TI008,TI033;CdsBody1:TJ004,TJ030;CdsFoot:TV007;cdsFoot2:TZ004,TZ005";
  // The totals that onBodySumTotal fills, TI096 to TI099 among them, stand here and again in the
  // NumberFields groups below, so a new amount field has to be entered in both places.
  FPriceFields =
      u"CdsMain:TI010,TI011,TI011C,TI037,TI038,TI038C,TI096,TI097,TI098,TI099;CdsBody1:TJ011,TJ012,TJ031,TJ032,"
      u"TJ033,TJ034;CdsFoot:TV005,TV005C";
  SetBodyRememberField(u"TJ013,TJ013C,MC030C,MC027C");
  SetCfmCodeField(u"TI019");
  SetCfmCodeBodyField(u"TJ021");
  SetCfmDateField(u"TI003");
  SetOrvaField(u"TI041");
  SetCfmUserField(u"TI035");
  FMultiUnitFields = u"cdsBody1:TJ010";
  FMOCMultiUnitFields = u"cdsBody1:TJ036";
  SetPRID(u"VORR11");
  SetItemsField(u"TJ004,TJ005");
  FViewItemField = u"cdsBody1:TJ004";
  if (TdmVori09* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TI002";
    m->SeqDateField = u"TI034";
    m->SetRememberField(u"TI001,TI007,TI034");
    m->NumberFields[0] = u"CdsMain:TI028;CdsFoot:TV005,TV006,TV005C";
    m->NumberFields[2] = u"CdsMain:TI054;CdsBody1:TJ039";
    m->NumberFields[3] = u"CdsMain:TI029;CdsBody1:TJ007,TJ009,TJ035,TJ047,TJ048,TJ089,TJ091";
    m->NumberFields[4] = u"";
    m->NumberLength[9] = 9;
    m->NumberFields[9] = u"CdsMain:TI009";
    // The index ties a group to its decimals in NumberLength. Validate_CMSMF fills 5 to 8 from the
    // currency in TI008 (with a low bound of 0, row[1] goes to 5 and row[2] to 6), and
    // Validate_CMSMF_Self fills 10 for the local currency. DoMyTax passes 6 and 10 to the split,
    // so return-currency amounts belong in group 6 and local ones in group 10.
    m->NumberFields[5] = u"CdsBody1:TJ011";
    m->NumberFields[6] = u"CdsMain:TI010,TI011,TI011C,TI098,TI099;CdsBody1:TJ012,TJ031,TJ032";
    m->NumberFields[10] = u"CdsMain:TI037,TI038,TI038C,TI096,TI097;CdsBody1:TJ033,TJ034";
    m->PrdField = m->cdsMain->FindField(u"MQ024C");
  }
  // The return's own pages follow the first one in the order a person
  // meets them.
  int index = 1;
  // The index moves on only for a sheet that is found, so a missing one leaves no gap: without
  // tbsHead3, TabSheet3 takes index 2.
  for (const char16_t* name : {u"tbsHead2", u"tbsHead3", u"TabSheet3", u"tbsHead4"})
    if (auto* sheet = dynamic_cast<plat::ui::TabSheet*>(FindComponent(name))) sheet->SetPageIndex(index++);
}

// ---- The contract of the return's rules -------------------------------------------------

plat::Component* TfrmVori09::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmVori09::SysList() const { return FSysList; }
WideString TfrmVori09::DBVersionTag() const { return FDBVersion; }
TfrmSimpleBody* TfrmVori09::FootWindow() const { return Foot; }
TfrmSimpleBody* TfrmVori09::Foot2Window() const { return Foot2; }

// Field and edit are locked together by the document kind. Only xState 1 also moves the focus; any
// other value just refreshes the locks.
void TfrmVori09::SetTI042(int xState) {
  TdmVori09* m = dm();
  if (!m) return;
  const bool trade = m->cdsMain->FieldByName(u"TI001C2")->AsWideString() == kTradeReturnKind;
  if (Field* flow = m->cdsMain->FindField(u"TI042")) flow->SetReadOnly(!trade);
  if (edTI042) {
    edTI042->SetColor(trade ? kEditableColor : plat::ui::clBtnFace);
    edTI042->SetTabStop(trade);
    edTI042->Properties().SetReadOnly(!trade);
  }
  if (xState != 1) return;
  // A trade return whose flow code edit cannot take the focus falls through to edTI034 as well.
  if (trade && edTI042 && edTI042->CanFocus())
    edTI042->SetFocus();
  else if (edTI034 && edTI034->CanFocus())
    edTI034->SetFocus();
}

// An empty project frees the customer and returns early, leaving the project's own lock as it was.
// With a project but no customer yet, the customer's lock is not touched.
void TfrmVori09::SetTI058(Field* Sender) {
  TdmVori09* m = dm();
  if (!m || !Sender) return;
  Field* customer = m->cdsMain->FieldByName(u"TI004");
  if (Sender->AsWideString().empty()) {
    customer->SetReadOnly(false);
    SetEditLock(edTI004, false, kEditableColor);
    if (F2Button3) F2Button3->SetEnabled(true);
    return;
  }
  // A project chosen fixes the customer it was chosen for.
  if (!customer->AsWideString().empty()) {
    customer->SetReadOnly(true);
    SetEditLock(edTI004, true, kEditableColor);
    if (F2Button3) F2Button3->SetEnabled(false);
  }
  // Once the return has a line, the project stays.
  const bool hasLine = m->cdsBody1->Active() && !m->cdsBody1->FieldByName(u"TJ003")->AsWideString().empty();
  // The test reads TJ003 of the current line, so a closed data set or a line without that value
  // leaves the project open to change.
  LockProject(hasLine);
}

// The field is locked even when its edit does not exist, and the lookup button goes with it, so
// that the project cannot be replaced through the lookup either.
void TfrmVori09::LockProject(bool locked) {
  TdmVori09* m = dm();
  if (m)
    if (Field* project = m->cdsMain->FindField(u"TI058")) project->SetReadOnly(locked);
  SetEditLock(edTI058, locked, plat::ui::clWindow);
  if (F2Button16) F2Button16->SetEnabled(!locked);
}

// Acts only when the box ends up cleared. The detail is looked up by program, TI001 and TI002; if
// none is found, no question is asked, and any answer but OK deletes nothing.
void TfrmVori09::chkTI061Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !FBrain || !chkTI061 || chkTI061->Checked()) return;
  Field* type = m->cdsMain->FieldByName(u"TI001");
  Variant found;
  m->GetCheckData(type, u"EINMD", u"06",
                  plat::VarArrayOf({Variant(u"VORI09"), Variant(type->AsWideString()),
                                    Variant(m->cdsMain->FieldByName(u"TI002")->AsWideString())}),
                  found);
  if (!salesanswers::AnswerFound(found)) return;
  if (FBrain->ZqMessage(u"C", u"102548", {Variant(ConvertUIString(kSellerAllowanceLines))}) != plat::ui::mrOk) return;
  // The detail found and its lines, its key bound, never written into the
  // statements.
  const Variant key(salesanswers::AnswerText(found, 1));
  admtb::RunTransaction(*FBrain, {{kDeleteAllowance, {key}}, {kDeleteAllowanceLines, {key}}});
}

// ---- Keys and the body grid -------------------------------------------------------------

void TfrmVori09::FormKeyPress(plat::Component* Sender, plat::WideChar& Key) {
  // Enter on the last header edit leads into the body.
  if (Key == u'\r' && (FDataPhase == dpEdit || FDataPhase == dpInsert) && edTI047 && ActiveControl() == edTI047) {
    // Clearing the key and returning keeps the base handler from treating the same Enter again.
    // The body page is activated before the grid is asked for CanFocus, because a control on a
    // hidden page cannot take the focus.
    Key = 0;
    if (pgBody && tbsBody1) pgBody->SetActivePage(tbsBody1);
    pgHeadChange(pgHead);
    if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
    return;
  }
  TfrmDouble::FormKeyPress(Sender, Key);
}

void TfrmVori09::FormKeyDown(plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  TfrmDouble::FormKeyDown(Sender, Key, Shift);
  // A line the rules hold may not be deleted with the grid's key.
  if (!FCanDelBody && Key == plat::ui::VK_DELETE && Shift == plat::ui::ShiftState{plat::ui::ssCtrl}) Key = 0;
  if (Key == plat::ui::VK_F11) {
    // A separate variable carries the '1', so Key itself still holds VK_F11 after the call.
    plat::ui::Word own = u'1';
    if (auto* active = ActiveControl()) OpenF11Win(own, active);
  }
}

void TfrmVori09::gdBody1Exit(plat::Component* Sender) {
  TfrmDouble::gdBody1Exit(Sender);
  TdmVori09* m = dm();
  if (!m) return;
  // Leaving the lines for the header posts the line being typed; a line a
  // check refuses stays open.
  plat::ui::WinControl* active = ActiveControl();
  bool onHeader = false;
  // The focused control may sit several containers deep, so its parents are climbed until the
  // header is met or the chain ends.
  for (plat::ui::WinControl* c = active; c && !onHeader; c = c->Parent()) onHeader = c == pnlHead || c == pgHead;
  if (onHeader && IsDataSetEditing(m->cdsBody1)) {
    try {
      // A refusal is caught here so that leaving the grid completes and the project lock below is
      // still brought up to date.
      m->cdsBody1->Post();
    } catch (const std::exception&) {
    }
  }
  // Runs wherever the focus went and without looking at TI058: a return with lines cannot gain a
  // project either, and an empty body unlocks it again.
  LockProject(!m->cdsBody1->IsEmpty());
}

void TfrmVori09::miInsBodySeqNoClick(plat::Component* Sender) {
  // The open line is posted while Fbeforepost_Call still has its usual value; only the base
  // class's insertion runs with it cleared. The scope guard sets it back to true even if that
  // insertion throws.
  if (TdmVori09* m = dm(); m && IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  Fbeforepost_Call = false;
  plat::ScopeExit back([this] { Fbeforepost_Call = true; });
  TfrmDouble::miInsBodySeqNoClick(Sender);
}

void TfrmVori09::chkTI044Click(plat::Component*) {}

void TfrmVori09::ToolButton2Click(plat::Component*) {}

void TfrmVori09::cboTI027Change(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !cboTI027 || !IsDataSetEditing(m->cdsMain)) return;
  // Tobacco and alcohol are no customs clearance mode of a return.
  const int chosen = cboTI027->ItemIndex();
  // ItemIndex counts from 0, so these are the third and fourth entries; any other choice stands.
  if (chosen != 2 && chosen != 3) return;
  cboTI027->SetItemIndex(0);
  if (FBrain) FBrain->ZqMessage(u"E", u"100842", {Variant(u"")});
}

void TfrmVori09::edTI109Exit(plat::Component*) {
  TdmVori09* m = dm();
  if (!m) return;
  Field* period = m->cdsMain->FindField(u"TI109");
  if (!period || period->AsWideString().empty() || !IsDataSetEditing(m->cdsMain)) return;
  // The attribution period is kept in two digits at least.
  int value = 0;
  // " 5" becomes "05" and "12" stays "12"; text that is no number is left as typed.
  if (plat::TryStrToInt(plat::Trim(period->AsWideString()), value))
    SetFieldByVarText(period, Variant(ZeroPadInt(2, value)), false);
}

// Only digits and backspace pass. This sees keystrokes alone, which is why edTI109Exit still
// parses the value before padding it.
void TfrmVori09::edTI109KeyPress(plat::Component*, plat::WideChar& Key) {
  if ((Key >= u'0' && Key <= u'9') || Key == u'\b') return;
  Key = 0;
}
