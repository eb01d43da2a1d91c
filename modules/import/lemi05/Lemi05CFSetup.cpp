// The customs declaration window's set-up: what the framework is told of
// the declaration's fields, what the installation's settings show or lock,
// the drill-through entry of the receipt program, the refused start of the
// garment edition, and the command states that follow the data phase.
#include <initializer_list>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05HF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using importrules::SetMasks;
using plat::data::Field;

namespace {

void Setup05ShowColumns(plat::dbui::TableView* view, std::initializer_list<const char16_t*> fields, bool visible) {
  for (const char16_t* name : fields)
    if (plat::dbui::GridColumn* column = view ? view->GetColumnByFieldName(name) : nullptr) column->SetVisible(visible);
}

}  // namespace

void TfrmLemi05::SetupWindow() {
  SetProgver(u"890626");
  G_Valid = true;
  G_Valid2 = true;
  mHaveMSG = false;
  FRecount = false;
  FirstFocus = edTG001;
  EditFocus = edTG003;
  FRequiredFields =
      u"cdsMain:TG003,TG005,TG006,TG016,TG017,TG058,TG065;cdsBody1:TI004,TI005,TI006,TI010;cdsHand:TH004,TH006,TH007";
  FPriceFields =
      u"cdsMain:TG019,TG020,TG021,TG022,TG023,TG024,TG030,TG031,TG032,TG040,TG050,TG051,TG052,TG053,TG054,TG055;"
      u"cdsBody1:TI006C1,TI017,TI018,TI022,TI023,TI028,TI038,TI039,TI040,TI041,TI042,TI043,TI044,TI046,TI048,TI050";
  SetItemsField(u"TI010,TI010C1");
  FViewItemField = u"cdsBody1:TI010";
  SetCfmCodeField(u"TG037");
  SetCfmCodeBodyField(u"TI025");
  SetCfmDateField(u"TG041");
  SetCfmUserField(u"TG042");
  SetOrvaField(u"TG047");
  if (TdmLemi05* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TG002";
    m->SeqDateField = u"TG003";
    m->SetRememberField(u"TG001,TG005,TG003");
    m->NumberFields[0] = u"CdsMain:TG025,TG039,TG048,TG051;CdsBody1:TI020";
    m->NumberFields[3] = u"CdsBody1:TI014,TI015,TI029,TI030,TI035,TI036;cdsFoot:TP005,TP006";
    m->NumberFields[4] = u"CdsMain:TG059;CdsBody1:TI027,TI045,TI047,TI049";
    m->NumberFields[5] = u"CdsBody1:TI006C1";
    m->NumberFields[6] =
        u"cdsMain:TG019,TG021,TG023,TG035,TG040,TG050,TG052,TG061,TG062;"
        u"CdsBody1:TI017,TI018,TI028,TI039,TI041,TI043,TI051,TI052";
    m->NumberFields[9] = u"CdsMain:TG018";
    m->NumberLength[9] = 9;
    m->NumberFields[10] =
        u"CdsMain:TG020,TG022,TG024,TG030,TG031,TG032,TG033,TG034,TG055,TG063,TG064;"
        u"cdsBody1:TI022,TI023,TI038,TI040,TI042,TI044,TI048,TI050,TI053,TI054;cdsHand:TH005";
    // Its decimals follow the rate of the redemption, which the header
    // rules set.
    m->NumberFields[11] = u"CdsMain:TG026";
  }
}

// ---- Environment and display ----------------------------------------------------------------

void TfrmLemi05::SetEnviroment() {
  TfrmDouble::SetEnviroment();
  if (TdmLemi05* m = dm()) {
    m->FAutoLotNo = false;
    m->FTI033 = true;
  }
  FSys026 = false;
}

void TfrmLemi05::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  TdmLemi05* m = dm();
  if (!m) return;
  const WideString date = m->DateFieldEditMask();
  SetMasks(m->cdsMain, {u"TG003", u"TG008", u"TG009", u"TG011", u"TG012", u"TG015", u"TG016", u"TG027"}, date);
  SetMasks(m->cdsBody1, {u"TI033", u"TI034", u"TI064"}, date);
  SetMasks(m->cdsFoot, {u"TP023", u"TP024", u"TP025"}, date);
  SetMasks(m->cdsMain, {u"TG058"}, m->YMFieldEditMask());
  SetMasks(m->cdsMain, {u"TG026"}, u"###.#######%;1; ");
  SetMasks(m->cdsBody1, {u"TI045", u"TI047", u"TI049"}, u"###.####%;1; ");

  // The package quantities mean something only where packages are counted
  // apart from the stock unit; an unknown mode keeps the designed columns.
  const WideString unitMode = FBrain ? FBrain->GetKeyValue(u"SYS024") : WideString();
  if (unitMode == u"3")
    Setup05ShowColumns(gdBody1DBBTV, {u"TI029", u"TI030", u"TI031"}, true);
  else if (unitMode == u"1" || unitMode == u"2")
    Setup05ShowColumns(gdBody1DBBTV, {u"TI029", u"TI030", u"TI031"}, false);

  // The deduction kind is the uniform-invoice system's; under the letter
  // kinds it is fixed.
  const WideString taxSystem = FBrain ? FBrain->GetKeyValue(u"SYS026") : WideString();
  auto* deduction = dynamic_cast<plat::dbui::DBTextEdit*>(FindComponent(u"edTG065"));
  if (deduction && (taxSystem == u"1" || taxSystem == u"2")) {
    const bool uniform = taxSystem == u"1";
    deduction->Properties().SetReadOnly(!uniform);
    deduction->SetTabStop(uniform);
  }

  m->Validate_CMSMF_Self();
  if (taxSystem == u"1") {
    m->NumberFields[0] = u"CdsMain:TG025,TG039,TG048,TG051;CdsBody1:TI020,TI044";
    m->NumberFields[13] =
        u"CdsMain:TG020,TG022,TG024,TG030,TG031,TG032,TG033,TG034,TG053,TG054,TG063,TG064,TG031C;"
        u"cdsBody1:TI022,TI023,TI048,TI050,TI053,TI054;cdsHand:TH005";
    m->NumberFields[14] = u"cdsMain:TG055;CdsBody1:TI038";
  }
}

// ---- Start-up ---------------------------------------------------------------------------

bool TfrmLemi05::Initialize(const Variant& xUserInfo) {
  if (!TfrmDouble::Initialize(xUserInfo)) return false;
  G_Valid3 = true;
  G_Valid4 = true;
  // The receipt program is offered in the drill-through menu whatever the
  // user's rights, under the caption the window keeps for it.
  const WideString caption = Memo1 && Memo1->Lines().Count() > 0 ? Memo1->Lines()[0] : WideString();
  FDrill.FProIdMappingList =
      plat::VarArrayOf({Variant(), plat::VarArrayOf({Variant(WideString(u"ROQI09") + u'\x3' + caption)})});
  G_valid09 = true;
  // The garment edition keeps its declarations in a program of its own.
  if (FBrain && FBrain->GetKeyValue(u"SYS118") == u"2" && IsSysInUseDef(FSysList, u"WCA")) {
    FBrain->ZqMessage(u"E", u"103220", {Variant(u"")});
    FClassMessageID = -10;
    FClassMessage.clear();
    return false;
  }
  return true;
}

// ---- The body grid, the expense window and the batch panel ------------------------------------

void TfrmLemi05::gdBody1Enter(plat::Component* Sender) {
  TfrmDouble::gdBody1Enter(Sender);
  if (TdmLemi05* m = dm()) m->CreateBodyData();
}

void TfrmLemi05::btnHandClick(plat::Component*) {
  if (Hand) Hand->ShowModal();
}

// ---- Records and the command states ----------------------------------------------------------

bool TfrmLemi05::DoMyEdit() {
  const bool result = TfrmDouble::DoMyEdit();
  if (result) {
    G_Valid = true;
    G_Valid2 = true;
    G_Valid4 = true;
  }
  if (TdmLemi05* m = dm()) m->Validate_CMSMF();
  return result;
}

void TfrmLemi05::SetButtomState() {
  TfrmDouble::SetButtomState();
  const bool browsing = FDataPhase == dpBrowse;
  // The expense rows are kept while the declaration is edited: the maintain
  // command is allowed then (browsing disables it in any case). Allowing it
  // only while browsing would leave the rows never editable.
  if (Hand) Hand->ReSetSimpleBodyState(!browsing);
  TdmLemi05* m = dm();
  const bool confirmed = m && m->cdsMain->Active() && FieldTextOf(m->cdsMain, u"TG037") == u"Y";
  // The corrections write a confirmed declaration straight to the server.
  for (plat::ui::BarLargeButton* button : {btnTaxEdit, btnTG016Edit, btnTG007Edit})
    if (button) button->SetEnabled(browsing && EditPower && confirmed);
  if (btnTax) btnTax->SetEnabled(browsing && EditPower && PricePower);
  if (FBrain) {
    FMA111 = FBrain->GetKeyValue(u"SYS111");
    const WideString local = FBrain->GetKeyValue(u"SYS003");
    if (local == u"NTD" || local == u"NT$") FSys026 = true;
  }
  G_Valid4 = true;
}
