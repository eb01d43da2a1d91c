// The return window's set-up: the switches it hands the rules, the
// settings it reads from the server and the client's configuration, which
// controls and fields it shows by the host's system list, the company's
// parameters and the database version, and its two docked sub-line windows.
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "modules/sales/vori09/Vori09EF.h"
#include "modules/sales/vori09/Vori09FF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"
#include "runtime/TextUtils.h"

using plat::data::Field;

namespace {

// The database tags from which the return's later columns exist.
constexpr char16_t kSetupInvoicePhoneTag[] = u"HXDB15.0.0020";
// Gates the heading's TI096 to TI099 in SetDisplayStyle. The tags are compared with >= as whole
// strings, so a new tag must keep the same prefix and digit widths to sort correctly.
constexpr char16_t kSetupItemTaxTypeTag[] = u"HXDB15.0.0030";
// This one tag gates three things in SetDisplayStyle: the longer remarks, TI122 and TI123, and the
// CRM columns TJ128 to TJ134. Changing it moves all of them.
constexpr char16_t kSetupPickupAddressTag[] = u"HXDB16.0.0020";
constexpr char16_t kSetupDeliveryRouteTag[] = u"HXDB16.0.0040";
// The CRM version from which its contracts reach the return lines.
constexpr char16_t kSetupCrmSystemVersion[] = u"9.1.15";

// Element n of a check's answer as text; empty when the answer is shorter.
WideString SetupElement(const Variant& v, int n) {
  if (!plat::VarIsArray(v)) return WideString();
  // n counts from the array's own lower bound, whatever that is: n = 1 reads index 1 of an array
  // running 0 to 3, but index 2 of one running 1 to 4.
  const int at = plat::VarArrayLowBound(v, 1) + n;
  return at <= plat::VarArrayHighBound(v, 1) ? plat::VarToStr(v[at]) : WideString();
}

}  // namespace

// Goes through the property name, so labels, edits and check boxes can share one list without a
// cast. A name that finds no component is passed over silently, so a misspelt one shows up only as
// a control that never changes.
void TfrmVori09::ShowControls(std::initializer_list<const char16_t*> names, bool visible) {
  for (const char16_t* name : names)
    if (plat::Component* c = FindComponent(name)) SetOrdPropValue(c, u"Visible", visible ? 1 : 0);
}

// Sets the field and its grid columns separately: the body's columns in one grid, the heading's in
// both the head grid and the browse grid. A column is therefore still switched when the dataset
// lacks the field. A null dataset is accepted.
void TfrmVori09::ShowFields(plat::data::DataSet* ds, std::initializer_list<const char16_t*> names, bool visible) {
  TdmVori09* m = dm();
  for (const char16_t* name : names) {
    if (Field* f = ds ? ds->FindField(name) : nullptr) f->SetVisible(visible);
    if (!m) continue;
    if (ds == m->cdsBody1 && gdBody1DBBTV)
      if (plat::dbui::GridColumn* column = gdBody1DBBTV->GetColumnByFieldName(name)) column->SetVisible(visible);
    if (ds == m->cdsMain)
      for (plat::dbui::TableView* view : {static_cast<plat::dbui::TableView*>(gdHeadDBTableView1),
                                          static_cast<plat::dbui::TableView*>(cxGridBrowseDBTableView1)})
        if (view)
          if (plat::dbui::GridColumn* column = view->GetColumnByFieldName(name)) column->SetVisible(visible);
  }
}

// ---- Environment ------------------------------------------------------------------------

void TfrmVori09::LoadFilldataInfo() {
  // SetEnviroment calls this method before its first CheckValue, so the broker has been started by
  // the time the settings are asked for.
  if (FBrain) FBrain->StartComponent();
  FCHECK_QN301_COPTJ = true;
  FCHECK_EPS = true;
  // Besides the e-invoice controls, this switch decides in CheckSourceLimits whether an invoice
  // returned beyond its amount stops the save or only brings a warning.
  FCREATE_EINCHECK = IsSysInUse(FSysList, u"EIN");
  FCREATE_EINCHECK_02 = FCREATE_EINCHECK;
}

void TfrmVori09::SetEnviroment() {
  TfrmDouble::SetEnviroment();
  if (TdmVori09* m = dm()) {
    m->FMQ094 = false;
    m->FAutoLotNo = false;
  }
  G_Valid7 = true;
  G_Valid12 = true;
  LoadFilldataInfo();
  Fbeforepost_Call = true;
  G_Valid9 = true;
  FCanDelBody = true;

  // Cleared before the query, so a failed or empty answer leaves no value from an earlier run. An
  // empty F_EINMA002 also fails the test for Y further down, and QXRIN is then not asked.
  F_EINMA002.clear();
  Variant answer;
  if (FBrain && FBrain->CheckValue(u"EINMA", u"01", plat::VarArrayOf({Variant(FBrain->CompanyID())}), answer) &&
      salesanswers::HasValues(answer))
    F_EINMA002 = SetupElement(answer, 1);

  // The customers' signatures lie in the client's related-data folder.
  FPicPath.clear();
  WideString folder;
  TStavorIniC ini;
  // A failure while reading leaves folder empty, which leads to the same branch as a missing
  // entry: no picture path, and a hint on the signature button instead.
  try {
    plat::os::IniFile file(ini.IniFileName());
    folder = file.ReadString(u"Client Components", u"RelationDataPath", u"");
  } catch (const std::exception&) {
    // A client without a readable configuration has no such folder.
  }
  if (!folder.empty()) {
    FPicPath = plat::os::IncludeTrailingBackslash(folder) + u"COP\\";
  } else if (auto* signature = dynamic_cast<plat::ui::Control*>(FindComponent(u"btnSignature"))) {
    // The wording comes from the first line of Memo2, with the literal as a fallback when the memo
    // is absent or empty.
    const WideString missing = Memo2 && Memo2->Lines().Count() > 0 ? Memo2->Lines()[0] : WideString(u"未設定");
    signature->SetHint(signature->Hint() + u"\\\\" + GetInstallPath() + u"\\StavorC.ini" + missing +
                       u"[Client Components] RelationDataPath");
  }

  FQXRIN001.clear();
  if (FCREATE_EINCHECK && F_EINMA002 == u"Y" && IsSysInUse(FSysList, u"EIN") && FBrain &&
      FBrain->CheckValue(u"QXRIN", u"01", plat::VarArrayOf({Variant(u"")}), answer) && salesanswers::HasValues(answer))
    FQXRIN001 = SetupElement(answer, 0);
}

// ---- Display ----------------------------------------------------------------------------

void TfrmVori09::SetDisplayStyle() {
  const WideString version = FDBVersion;
  TdmVori09* m = dm();
  plat::data::ClientDataSet* head = m ? m->cdsMain : nullptr;
  plat::data::ClientDataSet* body = m ? m->cdsBody1 : nullptr;
  // Without a broker every parameter reads as empty, so the tests below need no null check of
  // their own.
  auto parameter = [this](plat::WideView name) { return FBrain ? FBrain->GetKeyValue(name) : WideString(); };

  F_CREATE_EIN_7 = IsSysInUse(FSysList, u"EI4") && version >= kSetupInvoicePhoneTag;
  F_NRC = false;
  FIsDoNRC = false;
  if (IsSysInUse(FSysList, u"NRC")) {
    // In use unless the server says otherwise: only an explicit N in the first element clears the
    // switch. A failed or empty answer leaves it set, and IsDoNRC is then consulted.
    F_NRC = true;
    Variant answer;
    if (FBrain &&
        FBrain->CheckValue(u"CMSNZ", u"01", plat::VarArrayOf({Variant(u"NRC"), Variant(u"00000003")}), answer) &&
        salesanswers::HasValues(answer) && SetupElement(answer, 0) == u"N")
      F_NRC = false;
    if (F_NRC) FIsDoNRC = IsDoNRC();
  }

  const bool confirmingProgram = IsSysInUse(FSysList, u"ALS");
  ShowControls({u"edTI066", u"lblTI066"}, confirmingProgram);
  ShowFields(head, {u"TI066"}, confirmingProgram);

  // Before the pick-up address's country and postal code, the remarks were
  // twenty characters long.
  const bool pickup = version >= kSetupPickupAddressTag;
  for (plat::dbui::DBTextEdit* remark : {edTI023, edTI024})
    if (remark) remark->Properties().SetMaxLength(pickup ? 255 : 20);
  ShowFields(head, {u"TI122", u"TI123"}, pickup);
  ShowControls({u"lblTI122", u"edTI122", u"lblTI123", u"edTI123"}, pickup);

  // The masks, columns and limits set after this call override whatever the base class gave the
  // same fields. Moving them ahead of it would let the base have the last word.
  TfrmDouble::SetDisplayStyle();

  G_Valid3 = true;
  G_Valid4 = true;
  G_Valid5 = true;
  G_Valid6 = true;

  // head and body are null whenever m is, so this block must stay behind the test. Fields are
  // looked up with FindField because a dataset may lack some of them.
  if (m) {
    for (const char16_t* name : {u"TI003", u"TI034", u"TI017", u"TI101"})
      if (Field* f = head->FindField(name)) f->SetEditMask(m->DateFieldEditMask());
    for (const char16_t* name : {u"TJ042", u"TJ095", u"TJ096", u"TJ078", u"TJ057", u"TJ056"})
      if (Field* f = body->FindField(name)) f->SetEditMask(m->DateFieldEditMask());
    if (Field* f = head->FindField(u"TI033")) f->SetEditMask(m->YMFieldEditMask());
    for (const char16_t* name : {u"TI036", u"TI052", u"MA036C"})
      if (Field* f = head->FindField(name)) f->SetEditMask(m->PercentFieldEditMask());
    for (const char16_t* name : {u"TJ011C1", u"TJ011C2", u"TJ038"})
      if (Field* f = body->FindField(name)) f->SetEditMask(m->PercentFieldEditMask());
    m->Validate_CMSMF_Self();
  }

  // Value 1 hides TJ010 as well as the three columns that value 2 hides; any other value, the
  // empty one included, hides nothing. These branches only hide and never turn a column back on.
  const WideString unitMode = parameter(u"SYS024");
  if (unitMode == u"1") {
    ShowFields(body, {u"TJ010", u"TJ035", u"TJ036", u"TJ048"}, false);
    ShowControls({u"lblTI040", u"edTI040"}, false);
  } else if (unitMode == u"2") {
    ShowFields(body, {u"TJ035", u"TJ036", u"TJ048"}, false);
    ShowControls({u"lblTI040", u"edTI040"}, false);
  }

  // The order matters: without PXM the tab and both columns are hidden first, then EPS brings the
  // two columns back. The tab stays hidden either way. Swapping the steps would leave the columns
  // hidden with EPS in use.
  if (!IsSysInUseDef(FSysList, u"PXM")) {
    if (TabSheet3) TabSheet3->SetTabVisible(false);
    ShowFields(body, {u"TJ038", u"TJ039"}, false);
    // Commission rates and amounts belong to the commission handling, which
    // the military-welfare switch does not take away.
    if (IsSysInUseDef(FSysList, u"EPS") && FCHECK_EPS) ShowFields(body, {u"TJ038", u"TJ039"}, true);
  }

  const bool crm = parameter(u"SYS089") == u"Y";
  if (!crm) ShowFields(body, {u"TJ062", u"TJ063", u"TJ064"}, false);

  ShowFields(head, {u"TI096", u"TI097", u"TI098", u"TI099"}, version >= kSetupItemTaxTypeTag);

  aShow = false;
  VCRM.clear();
  // crm can be true only if FBrain exists, since parameter returns an empty text without it. That
  // is why FBrain is used here without a test; keep this if parameter changes.
  if (crm) {
    Variant answer;
    if (FBrain->CheckValue(u"SYSMA", u"01", Variant(u""), answer) && salesanswers::HasValues(answer))
      VCRM = SetupElement(answer, 0);
  }
  // Versions compare by their numbered parts: 9.1.10 comes after 9.1.9.
  aShow = IsSysInUse(FSysList, u"EQU") && version >= kSetupPickupAddressTag && !VCRM.empty() &&
          CompareDottedVersion(VCRM, kSetupCrmSystemVersion) >= 0;
  // With VCRM at 9.1.9 the last part, 9, is below 15 and the columns are hidden; 9.1.15 itself
  // shows them. Without SYS089 at Y, VCRM stays empty, which hides them too.
  ShowFields(body, {u"TJ128", u"TJ129", u"TJ130", u"TJ131", u"TJ132", u"TJ133", u"TJ134"}, aShow);

  // The default is applied only here, after the column choice has tested the raw parameter: an
  // empty one yields FUnit 1 but has hidden no columns.
  FUnit = unitMode.empty() ? WideString(u"1") : unitMode;

  const WideString invoiceKinds = parameter(u"SYS026");
  if (invoiceKinds == u"2")
    for (plat::ui::Control* combo : std::initializer_list<plat::ui::Control*>{cboTI027, cboTI026})
      if (combo) combo->SetEnabled(false);
  if (cboTI012) AdjustKindComboItems(cboTI012, invoiceKinds, u"I");

  SetTI042(2);
  if (invoiceKinds == u"1" && edTI015) edTI015->Properties().SetMaxLength(8);

  const bool eInvoice = FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN");
  ShowControls({u"chkTI061", u"lblTI104", u"edTI104"}, eInvoice);
  if (chkTI061) chkTI061->SetEnabled(eInvoice);

  if (chkTI108) chkTI108->SetVisible(FCHECK_EPS);
  // FMI003 is cleared and asked again only under this switch; otherwise it keeps the value it had.
  if (FCHECK_EPS) {
    FMI003.clear();
    Variant answer;
    if (FBrain && FBrain->CheckValue(u"EPSMI", u"01", plat::VarArrayOf({Variant(u"3")}), answer) &&
        salesanswers::HasValues(answer))
      FMI003 = SetupElement(answer, 2);
  }

  // CheckSourceLimits uses the same tag before it checks TI109 against the instalment order. The
  // two must move together, or a period could be entered that is not checked, or checked where it
  // cannot be entered.
  const bool periods = version >= kSetupInvoicePhoneTag;
  ShowFields(body, {u"TJ111", u"TJ112", u"TJ113"}, periods);
  ShowFields(head, {u"TI109"}, periods);
  ShowControls({u"edTI109", u"lblTI109"}, periods);

  F_LD2 = IsSysInUse(FSysList, u"LD2") && version >= kSetupDeliveryRouteTag;
  ShowControls({u"txtTN040C", u"edTN040", u"lblTN040", u"cboTN041", u"lblTN041", u"txtTN042C", u"edTN042", u"lblTN042"},
               F_LD2);
  ShowFields(head, {u"TN040C", u"TN040C1", u"TN041C1", u"TN042C", u"TN042C1"}, F_LD2);
  ShowFields(body, {u"MB660C"}, F_LD2);
}

// ---- Start-up ---------------------------------------------------------------------------

bool TfrmVori09::Initialize(const Variant& xUserInfo) {
  // The sub-lines keep only some of the system columns: the window adds
  // none of them itself.
  FManagerFieldsCheck = true;
  // The base's result is kept rather than tested: the steps below run even when it is false, and
  // it is returned at the end unless the garment test refuses first.
  const bool result = TfrmDouble::Initialize(xUserInfo);
  G_Valid8 = true;
  FPSMMA009.clear();
  Variant answer;
  // Only an array is required here; SetupElement gives an empty text when the answer has fewer
  // than nine elements.
  if (FBrain && FBrain->CheckValue(u"PSMMA", u"01", plat::VarArrayOf({Variant(u"")}), answer) &&
      plat::VarIsArray(answer))
    FPSMMA009 = SetupElement(answer, 8);
  FPSMInUse = IsSysInUseDef(FSysList, u"PSM") ? u"Y" : u"N";
  FBeforeAutoConfirm = false;
  // The garment edition keeps its returns in a program of its own.
  if (FBrain && IsSysInUseDef(FSysList, u"WCA") && FBrain->GetKeyValue(u"SYS118") == u"2") {
    // The user is told here, so the caller gets the code with an empty message text. This exit
    // returns false even if the base class succeeded.
    FBrain->ZqMessage(u"E", u"103220", {Variant(u"")});
    FClassMessageID = -10;
    FClassMessage.clear();
    return false;
  }
  F11CALL = false;
  return result;
}

void TfrmVori09::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A repeated call must not create a second pair of windows. Either one existing is enough to
  // stop, so the two are made together or not at all.
  if (Foot || Foot2) return;
  Foot = CreateVori09FF(this);
  SetFootForm(Foot);
  Foot2 = CreateVori09EF(this);
  auto caption = [this](std::size_t line) {
    if (!moDockData) return WideString();
    const plat::StringList& captions = moDockData->Lines();
    return line < captions.Count() ? captions[line] : WideString();
  };
  dxDockFoot = DynamicCreateDockPanel(nullptr, Foot, plat::ui::dtBottom, caption(0));
  // The first panel is passed in as the one to dock against, so it has to be created before this
  // call.
  dxDockFoot2 = DynamicCreateDockPanel(dxDockFoot, Foot2, plat::ui::dtRight, caption(1));
  for (plat::ui::DockPanel* panel : {dxDockFoot, dxDockFoot2})
    if (panel) panel->SetAutoHide(true);
}
