/*
 * Sets up the sales order window and carries out what the order's rules ask of it. Set-up names
 * the order's fields for the framework and the data module and puts the order's own pages in
 * sequence; the dock step then creates the two side windows, which stay null until made, so the
 * calls forwarded to them check for that. Add and edit turn the rule switches on before they hand
 * over to the framework. The remaining methods normalise typed quantities and set the state of the
 * trade controls.
 */
#include "modules/sales/vori06/Vori06CF.h"

#include <cmath>

#include "modules/sales/vori06/Vori06FF.h"
#include "modules/sales/vori06/Vori06HF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmVori06, TfrmDouble);

using plat::data::Field;

namespace {

// The header pages after the first, in the order a person meets them; the
// framework's user-field and browse pages follow them.
constexpr const char16_t* kHeadPages[] = {u"tbsHead2", u"tbsHead3",  u"tbsHead4",  u"tbsHead5",  u"tbsHead6",
                                          u"tbsHead7", u"TabSheet9", u"tbsHead10", u"tbsHead11", u"TabSheet8"};

// A dataset's name stands before the colon, its fields are separated by commas, and a semicolon
// starts the next dataset.
constexpr char16_t kRequiredFields[] = u"CdsMain:TC039,TC004,TC007,TC008,TC016,TC121;CdsBody1:TD004,TD007,TD010,TD049";
constexpr char16_t kPriceFields[] = u"CdsMain:TC029,TC030,TC029C,TC149,TC165,TC166;CdsBody1:TD011,TD012,TD026";
// The quantities a person may type in two units at once, which the server
// adds up in the item's notation.
constexpr char16_t kQtyAddSet[] = u"TD008,TD009,TD024,TD025";

// The colour of an edit a person must fill.
constexpr plat::ui::Color kRequiredColor = 0xAFFFFF;

// The position of a name in a "," list; -1 when it is not there.
int GetTokenIndex(plat::WideView list, plat::WideView name) {
  const int count = GetTokenCount(list, u",");
  // Tokens count from 1 but the answer from 0: TD024 in kQtyAddSet is found at i = 3 and gives 2.
  // Whole names are compared, so part of a name does not match.
  for (int i = 1; i <= count; ++i)
    if (GetToken(list, u",", i) == name) return i - 1;
  return -1;
}

}  // namespace

TfrmVori06::TfrmVori06(plat::Component* AOwner) : TModuleForm(AOwner) {}

// ---- Set-up -----------------------------------------------------------------------------

void TfrmVori06::SetupWindow() {
  // The promotion rules run from the window's start.
  G_Valid12 = true;
  IsF3 = false;
  F001002 = plat::VarArrayCreate({{0, 1}});
  FullyPmtControl = true;
  // The full-amount promotion opens from the lines, never from the ribbon.
  if (btnFullyPmt) btnFullyPmt->SetVisible(plat::ui::ivNever);
  SetCfmCodeField(u"TC027");
  SetCfmCodeBodyField(u"TD021");
  SetCfmDateField(u"TC003");
  SetCfmUserField(u"TC040");
  SetOrvaField(u"TC048");
  SetItemsField(u"TD004,TD005");
  SetPRID(u"VORR08");
  FRequiredFields = kRequiredFields;
  FPriceFields = kPriceFields;
  FMultiUnitFields = u"CdsBody1:TD023";
  FMOCMultiUnitFields = u"CdsBody1:TD036";
  FViewItemField = u"cdsBody1:TD004";
  SetBodyRememberField(u"TD007,TD013,TD026");
  FirstFocus = edTC001;
  EditFocus = edTC039;
  if (TdmVori06* m = dm()) {
    m->SetRememberField(u"TC001,TC007,TC039");
    m->SetIsBodySeq(true);
    m->SeqField = u"TC002";
    m->SeqDateField = u"TC039";
    // The index ties a list of fields to the entry of NumberLength with the same index.
    m->NumberFields[0] = u"CdsMain:TC073";
    m->NumberFields[3] =
        u"CdsMain:TC031,TC043,TC044;CdsBody1:TD008,TD009,TD022,TD024,TD025,TD030,TD031,TD032,TD033,TD034,TD035,TD091,"
        u"TD093,TD050,TD051,TD052,TD053;CdsFoot:TM007";
    m->NumberFields[4] = u"CdsMain:TC026;CdsBody1:TD026";
    m->NumberFields[5] = u"CdsBody1:TD011";
    m->NumberFields[6] = u"CdsMain:TC029,TC030,TC029C,TC149,TC165,TC166;CdsBody1:TD012;cdsHand:UC005";
    m->NumberFields[9] = u"CdsMain:TC009";
    // Group 9 is the one whose length is fixed here. The length of group 6, the amounts, is also
    // what CalcHeadTax hands to the tax split of each line.
    m->NumberLength[9] = 9;
    m->PrdField = m->cdsMain->FindField(u"MQ024C");
  }
  // The order's own pages come right after the first one.
  int index = 1;
  // A page the window lacks uses up no position: without tbsHead3, tbsHead2 gets 1 and tbsHead4
  // gets 2.
  for (const char16_t* name : kHeadPages)
    if (auto* sheet = dynamic_cast<plat::ui::TabSheet*>(FindComponent(name))) sheet->SetPageIndex(index++);
}

void TfrmVori06::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A repeated call stops here, or it would create second windows and panels.
  if (Foot || Hand_UC) return;
  Foot = plat::Create<TfrmVori06FF>(this);
  Hand_UC = plat::Create<TfrmVORI06HF>(this);
  const plat::StringList& captions = moDockData->Lines();
  // Captions come from the lines of moDockData; a line that is not there gives an empty caption
  // instead of a read past the end.
  auto caption = [&captions](std::size_t line) { return line < captions.Count() ? captions[line] : WideString(); };
  if (plat::ui::DockPanel* panel = DynamicCreateDockPanel(nullptr, Hand_UC, plat::ui::dtRight, caption(0)))
    panel->SetAutoHide(true);
  if (plat::ui::DockPanel* panel = DynamicCreateDockPanel(nullptr, Foot, plat::ui::dtBottom, caption(1))) {
    panel->SetAutoHide(true);
    SetFootForm(Foot);
  }
}

// ---- Record operations ------------------------------------------------------------------

void TfrmVori06::SetEditSwitches() {
  // Switches an earlier operation left off come on again; those not listed keep their value.
  for (bool* on : {&G_Valid, &G_Valid2, &G_Valid3, &G_Valid4, &G_Valid5, &G_Valid7, &G_Valid12, &G_Valid14, &G_Valid17})
    *on = true;
  // The lines' picking quantities follow their quantities and units again.
  if (TdmVori06* m = dm()) m->F_MB154 = true;
}

bool TfrmVori06::DoMyAdd(bool xClearRemember) {
  SetEditSwitches();
  return TfrmDouble::DoMyAdd(xClearRemember);
}

bool TfrmVori06::DoMyEdit() {
  SetEditSwitches();
  // The focus is chosen before the framework's edit starts, while the order is still as it was
  // read.
  ChooseEditFocus();
  return TfrmDouble::DoMyEdit();
}

// ---- The contract of the order's rules --------------------------------------------------

plat::Component* TfrmVori06::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmVori06::SysList() const { return FSysList; }
WideString TfrmVori06::DBVersionTag() const { return FDBVersion; }

// Has the server put a fractional line quantity into the item's notation, in unit mode 2 and for
// the fields of kQtyAddSet only.
void TfrmVori06::DoQtyAdd(plat::WideView FieldName) {
  if (!FBrain || FBrain->GetKeyValue(u"SYS024") != u"2") return;
  if (GetTokenIndex(kQtyAddSet, FieldName) < 0) return;
  TdmVori06* m = dm();
  if (!m) return;
  // G_Valid stays off until the method returns, so the write below does not set off the rules that
  // depend on it.
  TSwitchCleared lines(G_Valid);
  Field* quantity = m->cdsBody1->FieldByName(FieldName);
  const double value = quantity->AsFloat();
  // A whole number needs no server call: 5 stops here, 5.5 goes on.
  if (value == std::round(value)) return;
  // Adding 0 leaves the amount to the server's own notation, with the line's item telling it which
  // units apply.
  const Variant sum =
      FBrain->GetCounter(u"QtyAdd", plat::VarArrayOf({Variant(m->cdsBody1->FieldByName(u"TD004")->AsWideString()),
                                                      Variant(value), Variant(0), Variant(u"")}));
  SetFieldByVariant(quantity, sum, true);
}

// Nature 27 opens the flow code for entry and makes the two trade commands possible; any other
// nature locks all three.
void TfrmVori06::SetTC049State(plat::WideView Nature) {
  const bool trade = Nature == u"27";
  const WideString status = dm() ? dm()->cdsMain->FieldByName(u"TC050")->AsWideString() : WideString();
  const bool browsing = FDataPhase == dpBrowse;
  if (btnVORI12) btnVORI12->SetEnabled(trade && browsing && status != u"y");
  // Status is compared by case: while browsing a trade order, "Y" leaves btnVORI12 enabled but not
  // this button, and "N" or "n" enables both.
  if (btnDUXB01) btnDUXB01->SetEnabled(trade && browsing && (status == u"N" || status == u"n"));
  if (!edTC049) return;
  edTC049->Properties().SetReadOnly(!trade);
  edTC049->SetTabStop(trade);
  edTC049->SetColor(trade ? kRequiredColor : plat::ui::clBtnFace);
}

double TfrmVori06::FootQty() const { return Foot ? Foot->FQty : 0; }

// A value set while there is no Foot is dropped, and FootQty goes on answering 0.
void TfrmVori06::SetFootQty(double Value) {
  if (Foot) Foot->FQty = Value;
}

// Without the deposit window this returns with nothing checked, and so does CheckUC005_4.
void TfrmVori06::CheckUC004_5() {
  if (Hand_UC) Hand_UC->CheckUC004_5();
}

void TfrmVori06::CheckUC005_4() {
  if (Hand_UC) Hand_UC->CheckUC005_4();
}
