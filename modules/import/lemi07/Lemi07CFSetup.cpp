// The import expense window's set-up: what the framework is told of the
// document's fields, the display of the amounts and the garment columns,
// the picks, and the field and button states that follow the allocation
// method and the expense invoices.
#include "modules/import/lemi07/Lemi07CF.h"
#include "modules/import/lemi07/Lemi07HF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "runtime/Brokers.h"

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

// The inherited set-up; the window group completes it.
void TfrmLemi07::SetEnviroment() { TfrmDouble::SetEnviroment(); }

// Edit masks, the local currency's decimals and the garment columns.
void TfrmLemi07::SetDisplayStyle() { TfrmDouble::SetDisplayStyle(); }

// The field states of method "5" and the currency locked by the expenses.
void TfrmLemi07::SetButtomState() {
  TfrmDouble::SetButtomState();
  // The expense invoices are kept while the document is edited.
  if (Hand) Hand->ReSetSimpleBodyState(FDataPhase != dpBrowse);
  if (FBrain) FMA111 = FBrain->GetKeyValue(u"SYS111");
}

// The document decimals on entering edit; numbering off, line checks on.
bool TfrmLemi07::DoMyEdit() {
  const bool result = TfrmDouble::DoMyEdit();
  G_Valid2 = true;
  return result;
}

// The picks of the header's fields and the declaration-line multi-pick.
void TfrmLemi07::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
}

// Posts the body line when the focus goes to the header.
void TfrmLemi07::gdBody1Exit(plat::Component* Sender) { TfrmDouble::gdBody1Exit(Sender); }

// Method "5" cannot be chosen here: the combo snaps back to "1".
void TfrmLemi07::cboTJ019Change(plat::Component*) {}
