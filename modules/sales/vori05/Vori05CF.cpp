/*
 * Fits the quotation window into the framework's double-document window. SetupWindow names the
 * fields that the framework's generic handling works on and passes the numbering and decimal
 * groups to the data module. InitializeDockPanel then adds the quantity-break window below the
 * body. The short accessors at the end are how the data module's rules reach the window, through
 * TVori05FormContract.
 */
#include "modules/sales/vori05/Vori05CF.h"

#include "modules/sales/vori05/Vori05FF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmVori05, TfrmDouble);

TfrmVori05::TfrmVori05(plat::Component* AOwner) : TModuleForm(AOwner) {}

// ---- Creation ---------------------------------------------------------------------------

void TfrmVori05::SetupWindow() {
  FIsCopySelf = false;
  FirstFocus = edTA001;
  EditFocus = edTA013;
  // Each list is a data set, a colon and its fields parted by commas, with a semicolon before the
  // next data set.
  FRequiredFields = u"CdsMain:TA013,TA007,TA012,TA017,TA022;CdsBody1:TB004,TB008,TB016";
  FPriceFields = u"CdsMain:TA009,TA023,TA009C,TA085,TA086;CdsBody1:TB009,TB010,TB025;CdsFoot:TK005,TK006";
  SetBodyRememberField(u"TB016,TB017");
  SetCfmCodeField(u"TA019");
  SetCfmCodeBodyField(u"TB011");
  SetCfmDateField(u"TA003");
  SetOrvaField(u"TA029");
  SetCfmUserField(u"TA015");
  SetVoucherStyleFieldName(u"TA017");
  FMultiUnitFields = u"cdsBody1:TB014";
  FMOCMultiUnitFields = u"cdsBody1:TB024";
  SetPRID(u"VORR07");
  SetItemsField(u"TB004,TB005");
  FViewItemField = u"cdsBody1:TB004";
  if (TdmVori05* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TA002";
    m->SeqDateField = u"TA013";
    m->SetRememberField(u"TA001,TA013");
    m->NumberFields[0] = u"CdsMain:TA014";
    m->NumberFields[3] = u"CdsMain:TA027,TA028;CdsBody1:TB007,TB015,TB020,TB021,TB022,TB023,TB052,TB054;CdsFoot:TK004";
    m->NumberFields[4] = u"CdsFoot:TK005";
    // Validate_CMSMF refills NumberLength[5] to [8] from the currency's row: k = 1 sets the unit
    // price decimals at 5, k = 2 the amount decimals at 6.
    m->NumberFields[5] = u"CdsBody1:TB009;CdsFoot:TK006";
    m->NumberFields[6] = u"CdsMain:TA009,TA023,TA009C,TA085,TA086;CdsBody1:TB010,TA085,TA086";
    m->NumberFields[9] = u"CdsMain:TA008";
    // Index 9 lies outside the range Validate_CMSMF writes, so a change of currency leaves it
    // alone.
    m->NumberLength[9] = 9;
    m->PrdField = m->cdsMain->FindField(u"MQ024C");
  }
}

void TfrmVori05::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A repeated call must not create a second foot window and panel over the first.
  if (Foot) return;
  Foot = CreateVori05FF(this);
  SetFootForm(Foot);
  WideString caption;
  if (moDockData && moDockData->Lines().Count() > 0) caption = moDockData->Lines()[0];
  dxDockFoot = DynamicCreateDockPanel(nullptr, Foot, plat::ui::dtBottom, caption);
  if (dxDockFoot) dxDockFoot->SetAutoHide(true);
}

// ---- The contract of the quotation's rules ----------------------------------------------

plat::Component* TfrmVori05::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmVori05::SysList() const { return FSysList; }
WideString TfrmVori05::DBVersionTag() const { return FDBVersion; }
// Null until InitializeDockPanel has run, so callers test it, as SetKeyFromMain does.
TfrmSimpleBody* TfrmVori05::FootWindow() const { return Foot; }
