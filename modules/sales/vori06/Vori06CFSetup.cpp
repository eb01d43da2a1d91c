// The order window's set-up: what it hands the framework, which controls
// and fields it shows by the host's system list, the company's parameters
// and the database version, and the keys and grid events it takes over.
#include <algorithm>
#include <utility>

#include "framework/double/FieldDapper.h"
#include "framework/transport/DmRadicalConnection.h"
#include "modules/sales/SalesCrmCache.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Control.h"
#include "platform/ui/PageControls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"

using plat::data::Field;

namespace {

// The database tags from which the order's later columns exist.
constexpr char16_t kInvoicePhoneTag[] = u"HXDB15.0.0020";
constexpr char16_t kItemTaxTypeTag[] = u"HXDB15.0.0030";
constexpr char16_t kMainOrderTag[] = u"HXDB16.0.0020";
// The CRM version from which its contracts reach the order lines.
constexpr char16_t kCrmSystemVersion[] = u"9.1.15";

// The sign-off steps of the confirm flow: the flows of the "NRC" sign-off
// whose two steps both name a confirm user. Nothing of the order goes in.
constexpr char16_t kSignOffStepsQuery[] =
    u"SELECT ZA002, MW004 FROM ADMMV INNER JOIN ADMMW ON MW001 = MV001 INNER JOIN CFMZA ON ZA001 = MV011 AND "
    u"(ZA002 = MW003 OR (ZA001 = MW003 AND MV011 = MW003)) WHERE MV001 LIKE 'NRC%' AND ZA002 <> '' AND "
    u"(SELECT COUNT(*) FROM ADMMW W2 WHERE W2.MW001 = MV001) = 2";

// The colour of an edit a person must fill.
constexpr plat::ui::Color kSetupRequiredColor = 0xAFFFFF;

bool ArrayHasRows(const Variant& v) {
  return plat::VarIsArray(v) && plat::VarArrayHighBound(v, 1) >= plat::VarArrayLowBound(v, 1);
}

// A field name is one of a "," list's names.
bool QtyFieldListed(plat::WideView list, plat::WideView name) {
  return !name.empty() && plat::Pos(u"," + WideString(name) + u",", u"," + WideString(list) + u",") > 0;
}

}  // namespace

void TfrmVori06::ShowControls(std::initializer_list<const char16_t*> names, bool visible) {
  for (const char16_t* name : names) {
    plat::Component* c = FindComponent(name);
    if (auto* item = dynamic_cast<plat::ui::BarItem*>(c))
      item->SetVisible(visible ? plat::ui::ivAlways : plat::ui::ivNever);
    else if (c)
      SetOrdPropValue(c, u"Visible", visible ? 1 : 0);
  }
}

void TfrmVori06::EnableControls(std::initializer_list<const char16_t*> names, bool enabled) {
  for (const char16_t* name : names)
    if (plat::Component* c = FindComponent(name)) SetOrdPropValue(c, u"Enabled", enabled ? 1 : 0);
}

void TfrmVori06::ShowFields(plat::data::DataSet* ds, std::initializer_list<const char16_t*> names, bool visible) {
  TdmVori06* m = dm();
  for (const char16_t* name : names) {
    if (Field* f = ds ? ds->FindField(name) : nullptr) f->SetVisible(visible);
    if (m && ds == m->cdsBody1 && gdBody1DBBTV)
      if (plat::dbui::GridColumn* column = gdBody1DBBTV->GetColumnByFieldName(name)) column->SetVisible(visible);
    if (m && ds == m->cdsMain && gdHeadDBTableView1)
      if (plat::dbui::GridColumn* column = gdHeadDBTableView1->GetColumnByFieldName(name)) column->SetVisible(visible);
  }
}

// ---- Start-up ---------------------------------------------------------------------------

bool TfrmVori06::Initialize(const Variant& xUserInfo) {
  FManagerFieldsCheck = true;
  bool result = TfrmDouble::Initialize(xUserInfo);
  if (result) {
    try {
      // The channel's payment and pickup fields belong to online sales; the
      // store lookup to the shops' system besides.
      const bool channel = IsSysInUseDef(FSysList, u"OLS");
      EnableControls(
          {u"lblTC104", u"edTC104", u"lblTC105", u"edTC105", u"lblTC113", u"edTC113", u"lblTC114", u"edTC114"},
          channel);
      ShowControls({u"btnTC114", u"txtTC114C"}, channel && IsSysInUseDef(FSysList, u"POS"));
      ConnectCrmCache();
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"Initialize: " + plat::ExceptionMessage(e), u"D");
      result = false;
    }
  }
  G_Valid_DoMyOK = false;
  FMSG_100152 = false;
  // The garment edition keeps its orders in a program of its own.
  if (FBrain && IsSysInUseDef(FSysList, u"WCA") && FBrain->GetKeyValue(u"SYS118") == u"2") {
    FBrain->ZqMessage(u"E", u"103220", {Variant(u"")});
    FClassMessageID = -10;
    FClassMessage.clear();
    return false;
  }
  return result;
}

void TfrmVori06::ConnectCrmCache() {
  if (TdmVori06* m = dm()) salescrm::PrepareCacheConnection(m, m->SocketConn1);
}

bool TfrmVori06::CheckADMMM() {
  if (FBrain) FBrain->StartComponent();
  FCREATE_EINCHECK = true;
  FCHECK_EPS = true;
  return false;
}

void TfrmVori06::SetEnviroment() {
  TfrmDouble::SetEnviroment();
  // The stock inquiry waits for a line with an item.
  if (btnCall_YEFQ01) btnCall_YEFQ01->SetEnabled(false);
  CheckADMMM();
  if (FCHECK_EPS) {
    // The port phrase buttons sit behind the longer port names.
    for (const char16_t* name : {u"btnTC020", u"btnTC021"})
      if (auto* button = dynamic_cast<plat::ui::Control*>(FindComponent(name))) button->SetLeft(1107);
  }
  // The customer-item lookup runs from the start; the other switches come
  // with the add and edit commands, so a stored order shown runs no rules.
  G_Valid14 = true;
}

void TfrmVori06::SetDisplayStyle() {
  const WideString version = FDBVersion;
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m ? m->cdsMain : nullptr;
  plat::data::ClientDataSet* body = m ? m->cdsBody1 : nullptr;

  F_CREATE_EIN_7 = IsSysInUse(FSysList, u"EI4") && version >= kInvoicePhoneTag;
  F_NRC = false;
  FIsDoNRC = false;
  if (IsSysInUse(FSysList, u"NRC")) {
    F_NRC = true;
    Variant answer;
    if (FBrain &&
        FBrain->CheckValue(u"CMSNZ", u"01", plat::VarArrayOf({Variant(u"NRC"), Variant(u"00000003")}), answer) &&
        ArrayHasRows(answer) && plat::VarToStr(answer[plat::VarArrayLowBound(answer, 1)]) == u"N")
      F_NRC = false;
    FCFMNRC = false;
    if (FBrain && version >= kMainOrderTag) {
      try {
        const Variant rows = FBrain->GetCounter(
            u"SimpleSql", plat::VarArrayOf({Variant(kSignOffStepsQuery), Variant(u"ZA002,MW004"), Variant()}));
        FCFMNRC = ArrayHasRows(rows) && plat::VarArrayHighBound(rows, 1) - plat::VarArrayLowBound(rows, 1) == 1;
      } catch (const std::exception& e) {
        // An installation without the sign-off tables has no sign-off steps.
        WriteAlertLog(GetProgramID(), u"SetDisplayStyle: " + plat::ExceptionMessage(e), u"D");
      }
    }
  }
  if (F_NRC) FIsDoNRC = IsDoNRC();

  const bool multiPeriod = version >= kInvoicePhoneTag;
  ShowControls({u"chkTC153"}, multiPeriod);
  ShowFields(head, {u"TC153"}, multiPeriod);
  ShowControls({u"btnYEFB16"}, multiPeriod);

  // The export features: the second remark page and the plain remark memos,
  // the commission; without them the remark memos of their own keys and no
  // trade term or port codes.
  ShowControls(
      {u"TabSheet9", u"lblTC037A", u"moTC037A", u"lblTC038A", u"moTC038A", u"chkTC147", u"lblTC149", u"edTC149"},
      FCHECK_EPS);
  if (auto* sheet = dynamic_cast<plat::ui::TabSheet*>(FindComponent(u"TabSheet9"))) sheet->SetTabVisible(FCHECK_EPS);
  ShowControls({u"lblTC037", u"memTC037", u"lblTC038", u"memTC038"}, !FCHECK_EPS);
  if (!FCHECK_EPS) {
    ShowControls({u"lblTC152", u"edTC152", u"btnTC152", u"txtTC152C", u"lblTC150", u"edTC150", u"btnTC150", u"lblTC151",
                  u"edTC151", u"btnTC151"},
                 false);
    for (const auto& [name, left] :
         {std::pair{u"lblTC020", 409}, std::pair{u"lblTC021", 409}, std::pair{u"edTC020", 477},
          std::pair{u"edTC021", 477}, std::pair{u"btnTC020", 654}, std::pair{u"btnTC021", 654}})
      if (auto* control = dynamic_cast<plat::ui::Control*>(FindComponent(name))) control->SetLeft(left);
  }

  const bool phone = F_CREATE_EIN_7 && IsSysInUse(FSysList, u"EI4");
  ShowControls({u"lblTC067", u"edTC067"}, phone);
  ShowFields(head, {u"TC067"}, phone);

  ShowFields(body, {u"TD114", u"TD115", u"TD116"}, version >= kInvoicePhoneTag);
  const bool itemTaxType = version >= kItemTaxTypeTag;
  ShowFields(body, {u"TD128"}, itemTaxType);
  ShowControls({u"edTC165", u"lblTC165", u"edTC166", u"lblTC166"}, itemTaxType);
  ShowFields(head, {u"TC165", u"TC166"}, itemTaxType);

  const bool mainOrder = version >= kMainOrderTag;
  ShowFields(head, {u"TC167"}, mainOrder);
  ShowControls({u"lblTC167", u"edTC167", u"btnCallVORI4950"}, mainOrder);

  TfrmDouble::SetDisplayStyle();

  if (m) m->FCopyTC004 = false;
  const WideString unitMode = FBrain ? FBrain->GetKeyValue(u"SYS024") : WideString();
  if (unitMode != u"3") {
    ShowFields(body, {u"TD032", u"TD033", u"TD034", u"TD035", u"TD052", u"TD053"}, false);
    ShowControls({u"edTC046", u"lblTC046"}, false);
  }
  const bool crm = FBrain && plat::SameText(FBrain->GetKeyValue(u"SYS089"), u"Y");
  if (crm) {
    ShowFields(head, {u"TC098"}, true);
    ShowFields(body, {u"TD071", u"TD072", u"TD073", u"TD074"}, true);
  }

  aShow = false;
  VCRM.clear();
  if (crm) {
    Variant answer;
    if (FBrain->CheckValue(u"SYSMA", u"01", Variant(u""), answer) && ArrayHasRows(answer))
      VCRM = plat::VarToStr(answer[plat::VarArrayLowBound(answer, 1)]);
    // Versions compare by their numbered parts: 9.1.2 comes before 9.1.15.
    aShow = IsSysInUse(FSysList, u"EQU") && version >= kMainOrderTag && !VCRM.empty() &&
            CompareDottedVersion(VCRM, kCrmSystemVersion) >= 0;
  }
  ShowFields(body, {u"TD130", u"TD131", u"TD132", u"TD135", u"TD136", u"TD134"}, aShow);
  if (!aShow && m && body) {
    if (Field* contract = body->FindField(u"TD074")) {
      if (m->FieldDapper) m->FieldDapper->DynamicSetFieldReadOnly(contract, true);
    }
    plat::dbui::GridColumn* item = gdBody1DBBTV ? gdBody1DBBTV->GetColumnByFieldName(u"TD004") : nullptr;
    auto* pick = item ? dynamic_cast<plat::dbui::ButtonEditProperties*>(item->Properties()) : nullptr;
    if (pick && pick->ButtonCount() > 0 && Memo6 && Memo6->Lines().Count() > 4)
      pick->Buttons(0)->SetHint(pick->Buttons(0)->Hint() + Memo6->Lines()[4]);
  }

  const bool recipient = version >= kMainOrderTag;
  ShowFields(head, {u"TC168", u"TC169", u"TC170", u"TC171"}, recipient);
  ShowControls({u"lblTC168", u"edTC168", u"lblTC169", u"edTC169", u"lblTC170", u"edTC170", u"lblTC171", u"edTC171"},
               recipient);

  if (FBrain)
    if (plat::Component* kinds = FindComponent(u"cboTC121"))
      AdjustKindComboItems(kinds, FBrain->GetKeyValue(u"SYS026"), u"I");

  G_Valid16 = true;
  FIsCopySelf = false;
  IsLoadBom = false;
  FWholeDel = false;
  FOnHandList.Clear();

  // Where the tax is split by the item's tax type, a line without one would
  // be taxed as neither: the item brings it, and a line must have it.
  if (itemTaxType && FRequiredFields.find(u"TD128") == WideString::npos) AddRequiredFields(u"CdsBody1:TD128");
  FTD128.clear();
}

// ---- Keys and the body grid -------------------------------------------------------------

bool TfrmVori06::ConfirmPromotionLineDrop() {
  TdmVori06* m = dm();
  if (!m || !FBrain) return true;
  plat::data::ClientDataSet* body = m->cdsBody1;
  if (!body->Active() || body->IsEmpty() || body->FieldByName(u"TD088")->AsWideString().empty()) return true;
  const WideString type = body->FieldByName(u"TD089")->AsWideString();
  const char16_t* code = type == u"2" ? u"102549" : type == u"4" ? u"102551" : nullptr;
  if (!code) return true;
  return FBrain->ZqMessage(u"C", code, {Variant(body->FieldByName(u"TD004")->AsWideString())}) == plat::ui::mrOk;
}

void TfrmVori06::gdBody1DBBTVKeyDown(plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  if (Key == plat::ui::VK_DELETE && Shift.Contains(plat::ui::ssCtrl) && !ConfirmPromotionLineDrop()) {
    Key = 0;
    return;
  }
  TfrmDouble::gdBody1DBBTVKeyDown(Sender, Key, Shift);
}

void TfrmVori06::FormKeyDown(plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  // Escape in the body drops the line being typed as the key goes down, so
  // a promotion line is guarded here rather than when its character comes.
  if (Key == plat::ui::VK_ESCAPE && ActiveControl() && FDataPhase != dpBrowse && dm() &&
      IsDataSetEditing(dm()->cdsBody1)) {
    bool isGrid = false, isBodyGrid = false;
    GetActiveControlIsBody1Grid(ActiveControl(), isGrid, isBodyGrid);
    if (isGrid && !ConfirmPromotionLineDrop()) {
      Key = 0;
      return;
    }
  }
  TfrmDouble::FormKeyDown(Sender, Key, Shift);
  OpenAltAndF11Keys(Key, Shift);
}

void TfrmVori06::gdBody1Exit(plat::Component* Sender) {
  gdBody1ColExit();
  FQtyColumnField.clear();
  TfrmDouble::gdBody1Exit(Sender);
  TdmVori06* m = dm();
  if (!m) return;
  if (IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  // An order without lines may take another project again.
  if (!m->cdsBody1->IsEmpty()) return;
  if (Field* project = m->cdsMain->FindField(u"TC056")) project->SetReadOnly(false);
  if (edTC056) {
    edTC056->Properties().SetReadOnly(false);
    edTC056->SetColor(FRequiredFields.find(u"TC056") != WideString::npos ? kSetupRequiredColor : plat::ui::clWindow);
  }
  if (F2Button26) F2Button26->SetEnabled(true);
}

void TfrmVori06::gdBody1DBBTVFocusedItemChanged(plat::Component*) {
  gdBody1ColExit();
  gdBody1ColEnter();
}

void TfrmVori06::gdBody1ColEnter() {
  FQtyColumnField.clear();
  TdmVori06* m = dm();
  if (!m || !FBrain || FBrain->GetKeyValue(u"SYS024") != u"2" || !gdBody1DBBTV) return;
  plat::dbui::GridColumn* column = gdBody1DBBTV->FocusedColumn();
  Field* field = column ? column->Field() : nullptr;
  if (!field) return;
  FQtyColumnField = field->FieldName();
  if (QtyFieldListed(QtyAddSet, field->FieldName())) OldQtyAddValue = field->AsWideString();
}

void TfrmVori06::gdBody1ColExit() {
  const WideString name = FQtyColumnField;
  TdmVori06* m = dm();
  if (name.empty() || !m || !FBrain || FBrain->GetKeyValue(u"SYS024") != u"2") return;
  Field* field = m->cdsBody1->FindField(name);
  if (field && IsDataSetEditing(m->cdsBody1) && QtyFieldListed(QtyAddSet, name) &&
      field->AsWideString() != OldQtyAddValue && field->AsFloat() != 0)
    DoQtyAdd(name);
  OldQtyAddValue = u"0";
}
