// The import prepayment window's set-up: what the framework is told of the
// document's fields, the masks and the package columns, the acceptance and
// payment dates that only D/P and D/A documents carry, the duplicate order
// line check and the command states.
#include <initializer_list>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CF.h"
#include "modules/import/lemi02/Lemi02HF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using importrules::SetMasks;
using plat::data::Field;

// Fields are named to the framework as text, in lists of the form
// "dataset:field,field;dataset:field", so the compiler won't notice a misspelt or renamed field
// here. The window's own settings come first and need no data module. Those of the module follow
// under a null check.
void TfrmLemi02::SetupWindow() {
  SetProgver(u"890110-1.00.00");
  F3Open = false;
  FirstFocus = edTA001;
  EditFocus = edTA008;
  // The cdsHand part is repeated in TfrmLemi02HF::SetEnviroment, which gives the docked expense
  // rows the same list. Change both together, or the two windows will disagree on what an expense
  // row must hold.
  FRequiredFields =
      u"CdsMain:TA006,TA008,TA004,TA005,TA036,TA016;cdsBody1:TB004,TB005,TB006,TB008;"
      u"cdsHand:TM004,TM005,TM008,TM010,TM011,TM012,TM015,TM017";
  FPriceFields =
      u"CdsMain:TA018,TA019,TA020,TA022,TA023,TA033,TA034,TA024,TA025,TA026,TA027,TA028,TA029,TA035,TA040,TA019C;"
      u"CdsBody1:TD010C,TD011C;CdsHand:TM007,TM021,TM022,TM023,TM024";
  SetItemsField(u"TD004C,TD005C");
  FViewItemField = u"cdsBody1:TD004C";
  SetCfmCodeField(u"TA038");
  SetCfmCodeBodyField(u"TB009");
  SetCfmDateField(u"TA042");
  SetCfmUserField(u"TA043");
  SetOrvaField(u"TA044");
  FPRID = u"LEMR11";
  if (TdmLemi02* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TA002";
    m->SeqDateField = u"TA008";
    m->SetRememberField(u"TA001,TA036,TA008");
    // The index is the display category, and NumberLength uses the same index for that category's
    // decimals, so a field moved to another entry is shown with that entry's decimals.
    m->NumberFields[0] = u"CdsMain:TA010";
    m->NumberFields[2] = u"CdsMain:TA024,TA025,TA026,TA027,TA028,TA029";
    m->NumberFields[3] = u"CdsBody1:TD015C,TD008C,TD030C,TD031C";
    m->NumberFields[4] = u"";
    m->NumberFields[5] = u"CdsBody1:TD010C";
    m->NumberFields[6] = u"CdsMain:TA018,TA022,TA035,TA058,TA060,TA018C2,TA018C1,TJ014C;CdsBody1:TD011C,TB008";
    m->NumberFields[7] = u"CdsMain:TA017;CdsHand:TM006";
    // The exchange rates get a fixed nine decimals here, as they do not follow the decimals of a
    // currency.
    m->NumberLength[7] = 9;
    m->NumberFields[8] = u"CdsHand:TM007,TM021,TM022";
    m->NumberFields[9] = u"";
    m->NumberFields[10] = u"CdsMain:TA019,TA019C,TA020,TA023,TA033,TA034,TA061,TA061C,TA062,TA064;CdsHand:TM023,TM024";
  }
  // The amounts' page comes right after the bank data, before the browse
  // page, which stays shut while a document is entered.
  if (auto* sheet = dynamic_cast<plat::ui::TabSheet*>(FindComponent(u"tbsHead2"))) sheet->SetPageIndex(1);
}

// ---- Display ----------------------------------------------------------------------------

void TfrmLemi02::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  TdmLemi02* m = dm();
  if (!m) return;
  // The date mask is asked for once and shared by the header, the lines and the expense rows, so
  // the three show dates alike.
  const WideString date = m->DateFieldEditMask();
  SetMasks(m->cdsMain, {u"TA008", u"TA009", u"TA012", u"TA014", u"TA015", u"TA052", u"TA053", u"TA055"}, date);
  SetMasks(m->cdsBody1, {u"TD012C"}, date);
  SetMasks(m->cdsHand, {u"TM012"}, date);
  SetMasks(m->cdsMain, {u"TA021", u"TA057"}, m->PercentFieldEditMask());
  SetMasks(m->cdsHand, {u"TM014"}, m->PercentFieldEditMask());
  SetMasks(m->cdsHand, {u"TM017"}, m->YMFieldEditMask());
  // The package columns mean something only where packages are counted
  // apart from the stock unit.
  const WideString unitMode = FBrain ? FBrain->GetKeyValue(u"SYS024") : WideString();
  // "3" shows the two columns, "1" and "2" hide them. Another value, or the empty text when there
  // is no broker, leaves them as the grid was set up.
  if (unitMode == u"1" || unitMode == u"2" || unitMode == u"3")
    for (const char16_t* name : {u"TD030C", u"TD032C"})
      if (plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->GetColumnByFieldName(name) : nullptr)
        column->SetVisible(unitMode == u"3");
  m->Validate_CMSMF_Self();
  m->Hand_Validate_CMSMF_Self();
}

// The acceptance and payment dates belong to D/P and D/A documents alone.
void TfrmLemi02::DoWhileTA003Change() {
  TdmLemi02* m = dm();
  if (!m || !m->cdsMain->Active()) return;
  const WideString category = m->cdsMain->FieldByName(u"TA003")->AsString();
  // A blank category counts as closed too, so a new document starts with these edits shut until
  // "2" or "3" is chosen.
  const bool open = category == u"2" || category == u"3";
  for (const char16_t* name : {u"TA052", u"TA053", u"TA054", u"TA055"}) {
    // The controls are found by name: TA052 leads to edTA052 and F2ButtonTA052. A control that is
    // missing or renamed is passed over without an error, so a rename in the form quietly takes it
    // out of this rule.
    if (auto* edit = dynamic_cast<plat::ui::Control*>(FindComponent(u"ed" + WideString(name)))) {
      edit->SetEnabled(open);
      edit->SetColor(open ? plat::ui::clWindow : plat::ui::clBtnFace);
    }
    if (auto* pick = dynamic_cast<plat::ui::Control*>(FindComponent(u"F2Button" + WideString(name))))
      pick->SetEnabled(open);
  }
}

void TfrmLemi02::cboTA003Exit(plat::Component* Sender) {
  (void)Sender;
  // The rule reads the field TA003 of the header and not the combo box, so it can be called from
  // elsewhere without a sender.
  DoWhileTA003Change();
}

// ---- Records and the command states ------------------------------------------------------

bool TfrmLemi02::DoMyEdit() {
  const bool result = TfrmDouble::DoMyEdit();
  // The currency rule runs only once the framework has really opened the record for editing; a
  // refused edit leaves things as they were.
  if (TdmLemi02* m = dm(); result && m) m->Validate_CMSMF();
  return result;
}

void TfrmLemi02::SetButtomState() {
  TfrmDouble::SetButtomState();
  // The docked expense rows follow the document: open in every phase except browse. Hand is null
  // when the window could not be made.
  if (Hand) Hand->ReSetSimpleBodyState(FDataPhase != dpBrowse);
  FMA111 = FBrain ? FBrain->GetKeyValue(u"SYS111") : WideString();
  TdmLemi02* m = dm();
  const bool hasRecord = m && m->cdsMain->Active() && !m->cdsMain->IsEmpty();
  // Without a current record this gives empty text, so the comparisons below fail and the buttons
  // that depend on the record are shut with no further check.
  auto text = [m, hasRecord](plat::WideView name) { return hasRecord ? FieldTextOf(m->cdsMain, name) : WideString(); };
  const bool confirmed = text(u"TA038") == u"Y";
  const WideString category = text(u"TA003");
  if (ExpenseQuery) ExpenseQuery->SetEnabled(PricePower && QueryPower);
  // Needs a confirmed document that is not being entered or changed.
  if (btnIPSTO) btnIPSTO->SetEnabled(FDataPhase == dpBrowse && confirmed);
  // The payment date correction asks for the edit right, a confirmed document with TA049 "N", and
  // one of the two categories that DoWhileTA003Change opens the dates for. Keep the two category
  // tests alike.
  if (btnModiIPSTA)
    btnModiIPSTA->SetEnabled(EditPower && confirmed && text(u"TA049") == u"N" &&
                             (category == u"2" || category == u"3"));
}

// A purchase-order line is covered once by a prepayment.
bool TfrmLemi02::CheckField(plat::data::DataSet* xDataSet) {
  // The framework's checks go first, so the duplicate test sees a line that has already passed
  // them. Other datasets than the order lines are done at this point.
  if (!TfrmDouble::CheckField(xDataSet)) return false;
  TdmLemi02* m = dm();
  if (!m || xDataSet != m->cdsBody1) return true;
  // The three fields count as one key: two lines may share the order type and number as long as
  // TB006 differs.
  if (CheckBodyDuplicate(m, m->cdsBody1->FieldByName(u"TB004"), u"TB004+TB005+TB006", false)) {
    const WideString labels = m->cdsBody1->FieldByName(u"TB004")->DisplayLabel() + u"+" +
                              m->cdsBody1->FieldByName(u"TB005")->DisplayLabel() + u"+" +
                              m->cdsBody1->FieldByName(u"TB006")->DisplayLabel();
    // The message names the three captions joined by "+". The line is refused even when there is
    // no broker to show it.
    if (FBrain) FBrain->ZqMessage(u"E", u"000002", {Variant(labels)});
    return false;
  }
  return true;
}
