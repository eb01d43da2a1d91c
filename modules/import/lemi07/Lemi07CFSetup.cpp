// The import expense window's set-up: what the framework is told of the
// document's fields, the display of the amounts and the garment columns,
// the picks, and the field and button states that follow the allocation
// method and the expense invoices.
#include <exception>
#include <initializer_list>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi07/Lemi07CF.h"
#include "modules/import/lemi07/Lemi07HF.h"
#include "modules/sales/SalesPicks.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using importrules::SetMask;
using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;
using salespicks::PickListed;

namespace {

// The colour of the currency edit a person may fill, RGB(255, 255, 175).
constexpr plat::ui::Color kCurrencyColor = 0xAFFFFF;

// The header fields whose pick writes a code into the field itself.
const salespicks::HeadPick kExpenseHeadPicks[] = {
    {u"TJ001", u"CMSMQ", u"01", true, {u"=A3", u"@user"}},
    {u"TJ004", u"PURMA", u"02", false, {}},
    {u"TJ007", u"CMSMB", u"01", false, {}},
    {u"TJ008", u"CMSMF", u"01", false, {}},
    {u"TJ009", u"CMSMG", u"01", false, {u"TJ008"}},
    {u"TJ022", u"CMSNA", u"01", false, {u"=1"}},
};

// The header fields a document that spreads nothing keeps as it was
// entered, and the line fields that tie a line to its declaration line.
constexpr const char16_t* kMethodFiveHead[] = {u"TJ017", u"TJ004", u"TJ007", u"TJ008", u"TJ019"};
constexpr const char16_t* kMethodFiveBody[] = {u"TL004", u"TL005", u"TL006", u"TL013", u"TG017C", u"TI044C"};
constexpr const char16_t* kGarmentColumns[] = {u"TI070C1", u"TI069C", u"TI070C", u"TI071C"};

void SetFieldReadOnly(plat::data::DataSet* ds, plat::WideView name, bool readOnly) {
  if (Field* f = ds ? ds->FindField(name) : nullptr) f->SetReadOnly(readOnly);
}

}  // namespace

void TfrmLemi07::SetupWindow() {
  G_Valid2 = true;
  FOpenWindows = true;
  FirstFocus = edTJ001;
  EditFocus = edTJ017;
  FRequiredFields =
      u"CdsMain:TJ017,TJ004,TJ007,TJ008;CdsBody1:TL004,TL005,TL006;cdsHand:TK004,TK020,TK022,TK023,TK024,TK026";
  FPriceFields =
      u"CdsMain:TJ012,TJ013,TJ012C,TJ020,TJ021,TJ020C,TJ038,TJ039,TJ040,TJ041,TJ028C1,TJ028C2,TJ028C3;"
      u"CdsBody1:TL011,TL014,TL008,TL009,TL010,TL015,TL016,TL017,TL018,TL019;"
      u"CdsHand:TK005,TK013,TK014,TK015,TK016,TK028,TK029,TK028C";
  SetCfmCodeField(u"TJ014");
  SetCfmCodeBodyField(u"TL012");
  SetOrvaField(u"TJ036");
  SetCfmDateField(u"TJ003");
  SetCfmUserField(u"TJ018");
  FPRID = u"LEMR15";
  if (TdmLemi07* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TJ002";
    m->SeqDateField = u"TJ017";
    m->SetRememberField(u"TJ001,TJ007,TJ017");
    m->NumberFields[0] = u"cdsMain:TJ016";
    m->NumberFields[3] =
        u"cdsMain:TJ016,TJ032,TJ034,TJ035;CdsBody1:TL006C6,TL006C5,TL006C7,TL006C8,TL006C9,TI043C,TI044C";
    m->NumberFields[4] = u"cdsMain:TJ027;CdsBody1:TL007";
    m->NumberFields[5] = u"";
    m->NumberFields[6] =
        u"cdsMain:TJ012,TJ013,TJ012C,TJ031,TJ032,TJ033,TJ038,TJ039,TJ038C,TJ042,TJ028C1,TJ028C2,TJ028C3;"
        u"CdsBody1:TL014,TL015,TL008,TL009,TL016,TL017;CdsHand:TK005,TK013,TK014";
    m->NumberFields[9] = u"CdsMain:TJ009";
    m->NumberLength[9] = 9;
    m->NumberFields[10] =
        u"cdsMain:TJ020,TJ021,TJ020C,TJ040,TJ041,TJ040C;CdsBody1:TL010,TL011,TL018,TL019;"
        u"CdsHand:TK015,TK016,TK028,TK029,TK028C";
  }
}

// ---- Environment and display ----------------------------------------------------------------

bool TfrmLemi07::InGarmentMode() const {
  return FBrain && FBrain->GetKeyValue(u"SYS118") == u"2" && IsSysInUseDef(FSysList, u"WCA");
}

void TfrmLemi07::SetEnviroment() { TfrmDouble::SetEnviroment(); }

void TfrmLemi07::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  TdmLemi07* m = dm();
  if (!m) return;
  const WideString date = m->DateFieldEditMask();
  SetMask(m->cdsMain, u"TJ003", date);
  SetMask(m->cdsMain, u"TJ017", date);
  SetMask(m->cdsHand, u"TK020", date);
  SetMask(m->cdsHand, u"TK026", m->YMFieldEditMask());
  SetMask(m->cdsBody1, u"TL007", m->PercentFieldEditMask());
  m->Validate_CMSMF_Self();
  const bool garment = InGarmentMode();
  for (const char16_t* name : kGarmentColumns)
    if (plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->GetColumnByFieldName(name) : nullptr)
      column->SetVisible(garment);
}

// ---- Records and the field states ------------------------------------------------------------

bool TfrmLemi07::DoMyEdit() {
  const bool result = TfrmDouble::DoMyEdit();
  TdmLemi07* m = dm();
  if (result && m) m->Validate_CMSMF();
  if (m) m->SetIsSeq(false);
  G_Valid2 = true;
  return result;
}

void TfrmLemi07::LockHeadEdit(plat::WideView Name, bool Locked) {
  if (auto* edit = dynamic_cast<plat::ui::Control*>(FindComponent(u"ed" + WideString(Name)))) edit->SetEnabled(!Locked);
  if (auto* combo = dynamic_cast<plat::ui::Control*>(FindComponent(u"cbo" + WideString(Name))))
    combo->SetEnabled(!Locked);
  EnablePick(Name, !Locked);
}

void TfrmLemi07::EnablePick(plat::WideView Name, bool Enabled) {
  if (auto* pick = dynamic_cast<plat::ui::Control*>(FindComponent(u"F2Button" + WideString(Name))))
    pick->SetEnabled(Enabled);
}

void TfrmLemi07::SetButtomState() {
  TfrmDouble::SetButtomState();
  // The expense invoices are kept while the document is edited.
  if (Hand) Hand->ReSetSimpleBodyState(FDataPhase != dpBrowse);
  TdmLemi07* m = dm();
  if (m) {
    // A document that spreads nothing keeps the supplier, factory, dates,
    // currency and method it was entered with: only its remark and payment
    // terms stay open.
    const bool spreadsNothing = FDataPhase == dpEdit && FieldTextOf(m->cdsMain, u"TJ019") == u"5";
    for (const char16_t* name : kMethodFiveHead) {
      SetFieldReadOnly(m->cdsMain, name, spreadsNothing);
      LockHeadEdit(name, spreadsNothing);
    }
    SetFieldReadOnly(m->cdsMain, u"TJ009", spreadsNothing);
    if (edTJ009) edTJ009->SetColor(spreadsNothing ? plat::ui::clBtnFace : plat::ui::clWindow);
    EnablePick(u"TJ009", !spreadsNothing);
    SetFieldReadOnly(m->cdsMain, u"TJ022", false);
    if (edTJ022) edTJ022->SetColor(plat::ui::clWindow);
    EnablePick(u"TJ022", true);
    for (const char16_t* name : kMethodFiveBody) SetFieldReadOnly(m->cdsBody1, name, spreadsNothing);
    FOpenWindows = !spreadsNothing;

    // The expenses are entered in the document's currency at its rate:
    // once one is, neither may change.
    const bool noExpenses = !m->cdsHand->Active() || m->cdsHand->IsEmpty();
    for (plat::dbui::DBTextEdit* edit : {edTJ008, edTJ009}) {
      if (!edit) continue;
      edit->SetEnabled(noExpenses);
      edit->SetTabStop(noExpenses);
    }
    if (edTJ008) edTJ008->SetColor(noExpenses ? kCurrencyColor : plat::ui::clBtnFace);
    if (edTJ009) edTJ009->SetColor(noExpenses ? plat::ui::clWindow : plat::ui::clBtnFace);
    EnablePick(u"TJ008", noExpenses);
    EnablePick(u"TJ009", noExpenses);
  }
  if (FBrain) FMA111 = FBrain->GetKeyValue(u"SYS111");
}

// ---- F2 ------------------------------------------------------------------------------------

Variant TfrmLemi07::PickValue(plat::WideView Item) const {
  TdmLemi07* m = dm();
  if (!m) return importrules::PickItemValue(Item, FBrain, nullptr);
  return importrules::PickItemValue(Item, FBrain, Item.substr(0, 2) == u"TL" ? m->cdsBody1 : m->cdsMain);
}

void TfrmLemi07::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmBase::OpenF2Window(Key, ActiveCtrl);
  TdmLemi07* m = dm();
  if (!ActiveCtrl || !m) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (isBodyGrid) {
    if (!FOpenWindows) return;
    Field* field = FocusedBodyField(Key);
    if (!field) return;
    OpenLineF2(field);
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  Field* field = name.empty() ? nullptr : m->cdsMain->FindField(name);
  if (!field) return;
  // While the document keeps what it was entered with, only its remark and
  // payment terms are picked.
  if (!FOpenWindows && name != u"TJ015" && name != u"TJ022") return;
  if (name == u"TJ017") {
    F2openDayField(field);
  } else if (name == u"TJ015") {
    F2openPhraseField(field);
  } else if (const salespicks::HeadPick* p = salespicks::FindHeadPick(kExpenseHeadPicks, name)) {
    F2openFieldWin(field, Variant(p->kind), Variant(p->sub),
                   p->Values([this](plat::WideView item) { return PickValue(item); }), u"");
  }
}

void TfrmLemi07::OpenLineF2(Field* xField) {
  const WideString name = xField->FieldName();
  if (name == u"TL004") {
    // Every declaration line picked becomes a line of its own; the keys
    // written load each from the server.
    const Variant values =
        plat::VarArrayOf({PickValue(u"TJ007"), PickValue(u"TL004"), PickValue(u"TL005"), PickValue(u"TJ019")});
    F2openFieldWinEx(xField, u"TL004,TL005,TL006", u"", false, true, values, Variant(u"IPSTI"),
                     Variant(InGarmentMode() ? u"sa" : u"04"));
  } else if (name == u"TL013") {
    F2openPhraseField(xField);
  }
}

// ---- The body grid and the method ------------------------------------------------------------

void TfrmLemi07::gdBody1Exit(plat::Component* Sender) {
  // While the grid is left, the control the focus goes to is the form's
  // focus target; the active control is still the grid.
  WinControl* next = FocusTarget() ? FocusTarget() : ActiveControl();
  WinControl* parent = next ? next->Parent() : nullptr;
  const bool toHead = parent && (parent == pnlHead || parent == pgHead || parent->Parent() == pgHead);
  // A line a rule refuses on the way to the header stays open, its refusal
  // told: the save posts it or tells why not. The framework's own post of
  // the line is the first to meet the refusal.
  try {
    TfrmDouble::gdBody1Exit(Sender);
  } catch (const std::exception&) {
    if (!toHead) throw;
  }
  TdmLemi07* m = dm();
  if (!m || !toHead || !IsDataSetEditing(m->cdsBody1)) return;
  try {
    m->cdsBody1->Post();
  } catch (const std::exception&) {
  }
}

void TfrmLemi07::cboTJ019Change(plat::Component*) {
  TdmLemi07* m = dm();
  if (!m || !IsDataSetEditing(m->cdsMain) || !cboTJ019) return;
  // Spreading nothing is a method of documents brought in from elsewhere;
  // one entered here spreads by the received amounts instead.
  if (cboTJ019->ItemIndex() != 4) return;
  cboTJ019->SetItemIndex(0);
  m->cdsMain->FieldByName(u"TJ019")->SetAsString(u"1");
}
