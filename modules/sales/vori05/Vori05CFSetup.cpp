// The quotation window's set-up: what the framework is told, what is shown
// by the installation's settings, the CRM connection, the quantity-break
// dock panel and the window's keys.
#include <exception>
#include <initializer_list>

#include "framework/transport/DmRadicalConnection.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCrmCache.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"

using plat::data::Field;

namespace {

// The column of the field in a grid view, or nullptr.
plat::dbui::GridColumn* Setup05Column(plat::dbui::TableView* view, plat::WideView field) {
  return view ? view->GetColumnByFieldName(field) : nullptr;
}

void Setup05ShowColumns(plat::dbui::TableView* view, std::initializer_list<const char16_t*> fields, bool visible) {
  for (const char16_t* name : fields)
    if (plat::dbui::GridColumn* column = Setup05Column(view, name)) column->SetVisible(visible);
}

void Setup05Mask(plat::data::DataSet* ds, std::initializer_list<const char16_t*> fields, const WideString& mask) {
  for (const char16_t* name : fields)
    if (Field* f = ds ? ds->FindField(name) : nullptr) f->SetEditMask(mask);
}

}  // namespace

void TfrmVori05::ShowControls(std::initializer_list<const char16_t*> names, bool visible) {
  for (const char16_t* name : names)
    if (plat::Component* c = FindComponent(name)) SetOrdPropValue(c, u"Visible", visible ? 1 : 0);
}

// ---- Environment and display ----------------------------------------------------------------

void TfrmVori05::SetEnviroment() {
  // The framework's field lists, numbering and status fields are given when
  // the window is made (SetupWindow), before the data module is prepared.
  TfrmDouble::SetEnviroment();
  G_Valid2 = true;
  CheckADMMM();
}

bool TfrmVori05::CheckADMMM() {
  if (FBrain) FBrain->StartComponent();
  FCHECK_EPS = true;
  F_COM = true;
  return true;
}

void TfrmVori05::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  TdmVori05* m = dm();
  plat::data::ClientDataSet* head = m ? m->cdsMain : nullptr;
  plat::data::ClientDataSet* body = m ? m->cdsBody1 : nullptr;
  if (m) {
    Setup05Mask(head, {u"TA013", u"TA003"}, m->DateFieldEditMask());
    Setup05Mask(body, {u"TB016", u"TB017"}, m->DateFieldEditMask());
    Setup05Mask(body, {u"TB025"}, m->PercentFieldEditMask());
    Setup05Mask(m->cdsFoot, {u"TK005"}, m->PercentFieldEditMask());
  }

  // Without packing units (unit mode 2) or with one unit only (mode 1) the
  // packing columns have nothing to hold; mode 1 has no pricing unit either.
  const WideString unitMode = FBrain ? FBrain->GetKeyValue(u"SYS024") : WideString();
  if (unitMode == u"1" || unitMode == u"2") {
    ShowControls({u"lblTA030", u"edTA030"}, false);
    Setup05ShowColumns(gdBody1DBBTV, {u"TB022", u"TB023", u"TB024"}, false);
    if (unitMode == u"1") Setup05ShowColumns(gdBody1DBBTV, {u"TB014"}, false);
  }

  if (!F_COM) {
    ShowControls({u"lblTA070", u"edTA070"}, false);
    Setup05ShowColumns(gdHeadDBTableView1, {u"TA070"}, false);
    Setup05ShowColumns(cxGridBrowseDBTableView1, {u"TA070"}, false);
  }

  const bool itemTaxes = FDBVersion >= kQuoteItemTaxTag;
  Setup05ShowColumns(gdBody1DBBTV, {u"TB068"}, itemTaxes);
  ShowControls({u"edTA085", u"lblTA085", u"edTA086", u"lblTA086"}, itemTaxes);
  for (const char16_t* name : {u"TA085", u"TA086"})
    if (Field* f = head ? head->FindField(name) : nullptr) f->SetVisible(itemTaxes);

  G_Valid = true;
  G_Valid1 = true;
  IsLoadBom = false;
  if (TabSheet2) TabSheet2->SetTabVisible(FCHECK_EPS);
}

// ---- Start-up ---------------------------------------------------------------------------

bool TfrmVori05::Initialize(const Variant& xUserInfo) {
  bool result = TfrmDouble::Initialize(xUserInfo);
  if (MoneyPower && Memo2 && Memo2->Lines().Count() > 2)
    if (plat::dbui::GridColumn* price = Setup05Column(gdBody1DBBTV, u"TB009"))
      if (auto* pick = dynamic_cast<plat::dbui::ButtonEditProperties*>(price->Properties());
          pick && pick->ButtonCount() > 0)
        pick->Buttons(0)->SetHint(pick->Buttons(0)->Hint() + Memo2->Lines()[2]);
  if (result) {
    try {
      ConnectCrmCache();
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"Initialize: " + plat::ExceptionMessage(e), u"D");
      result = false;
    }
  }
  // The garment edition keeps its quotations in a program of its own.
  if (FBrain && IsSysInUseDef(FSysList, u"WCA") && FBrain->GetKeyValue(u"SYS118") == u"2") {
    FBrain->ZqMessage(u"E", u"103220", {Variant(u"")});
    FClassMessageID = -10;
    FClassMessage.clear();
    return false;
  }
  return result;
}

void TfrmVori05::ConnectCrmCache() {
  if (TdmVori05* m = dm()) salescrm::PrepareCacheConnection(m, m->SocketConn1);
}

// ---- Keys and the header pages ----------------------------------------------------------

void TfrmVori05::FormKeyDown(plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  const plat::ui::Word pressed = Key;
  TfrmDouble::FormKeyDown(Sender, Key, Shift);
  const bool altOnly =
      Shift.Contains(plat::ui::ssAlt) && !Shift.Contains(plat::ui::ssCtrl) && !Shift.Contains(plat::ui::ssShift);
  if (!altOnly || pressed != u'1' || !MoneyPower || !gdBody1 || ActiveControl() != gdBody1) return;
  plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->FocusedColumn() : nullptr;
  if (column && column->Field() && column->Field()->FieldName() == u"TB009") ShowStandardCost();
}

void TfrmVori05::ShowStandardCost() {
  TdmVori05* m = dm();
  if (!m || !m->cdsBody1->Active()) return;
  plat::data::ClientDataSet* body = m->cdsBody1;
  Variant answer;
  m->GetCheckData(body->FieldByName(u"TB001"), u"COPTB", u"04",
                  plat::VarArrayOf({Variant(FieldTextOf(body, u"TB004"))}), answer);
  if (!salesanswers::AnswerFound(answer)) return;
  // An item without costs of its own shows them as 0.
  const auto cost = [&](int i) { return Variant(RoundFloat(salesanswers::AnswerNumber(answer, i), m->FPos)); };
  const auto caption = [this](std::size_t i) {
    return Variant(Memo2 && i < Memo2->Lines().Count() ? Memo2->Lines()[i] : WideString());
  };
  F2Metric(plat::VarArrayOf({caption(0), caption(1)}), plat::VarArrayOf({cost(1), cost(2)}));
}

void TfrmVori05::pgHeadEnter(plat::Component*) {
  TdmVori05* m = dm();
  if (!m || !IsDataSetEditing(m->cdsBody1)) return;
  // Lines left for the header must all have their effective date; the
  // first without one is shown.
  plat::data::ClientDataSet* body = m->cdsBody1;
  for (body->First(); !body->Eof(); body->Next()) {
    if (!FieldTextOf(body, u"TB016").empty()) continue;
    if (FBrain) FBrain->ZqMessage(u"E", u"000003", {Variant(FieldLabelOf(body, u"TB016"))});
    plat::Abort();
  }
}
