/*
 * Sets up the change window, opens its pick lists and shows the pre-change data and inquiries.
 * Set-up fills the field lists and number groups that the framework and the data module work from,
 * and builds the docked expense window once. Picks and inquiries pass values from the current
 * header or line as search keys. The two list buttons pair the captions held in a combo box with
 * values by position, so both sides must keep the same order. The document's rules reach back into
 * this window through its switches and through controls found by name.
 */
#include "modules/import/lemi03/Lemi03CF.h"

#include <utility>
#include <vector>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi03/Lemi03HF.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmLemi03, TfrmDouble);

using importrules::SetMask;
using plat::data::ClientDataSet;
using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

TfrmLemi03::TfrmLemi03(plat::Component* AOwner) : TModuleForm(AOwner) { SetProgver(u"890110-1.00.00"); }

// ---- Creation ---------------------------------------------------------------------------

void TfrmLemi03::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A second call stops here, so the expense window is created and docked only once.
  if (Hand) return;
  Hand = CreateLemi03HF(this);
  SetHandForm(Hand);
  if (!Hand) return;
  // The dock panel's caption is the first line of moDockData, or empty when the memo is missing or
  // has no lines.
  const WideString caption = moDockData && moDockData->Lines().Count() > 0 ? moDockData->Lines()[0] : WideString();
  dxDockHand = CreateCollapsingDockPanel(Hand, plat::ui::dtRight, caption);
}

// The document's rules ask for "edTC002" and "DBLabel5" this way. Renaming either control raises
// no error: the rule finds nothing and skips its work.
plat::Component* TfrmLemi03::WindowControl(plat::WideView name) const { return FindComponent(name); }
TfrmSimpleBody* TfrmLemi03::HandWindow() const { return Hand; }

// ---- Set-up ------------------------------------------------------------------------------

void TfrmLemi03::SetupWindow() {
  // The line rules for TD104, TD006, TD007 and TD008 do nothing while this is off, so it must be
  // on before entry starts.
  G_Valid = true;
  FirstFocus = edTC001;
  EditFocus = edTC025;
  // Each group names its dataset before the colon and its fields after it, with semicolons between
  // groups. The price list below is written the same way.
  FRequiredFields =
      u"CdsMain:TC025;cdsBody1:TD006,TD007,TD008,TD104;"
      u"cdsHand:TN005,TN006,TN009,TN011,TN012,TN013,TN016,TN108,TN104";
  FPriceFields =
      u"cdsMain:TC012,TC014,TC015,TC016,TC017,TC018,TC019,TC020,TC021,TC112,TC114,TC115,TC116,TC117,TC118,"
      u"TC119,TC120,TC121;CdsBody1:TD010C,TD011C;"
      u"cdsHand:TN008,TN021,TN022,TN023,TN024,TN108,TN121,TN122,TN123,TN124";
  SetCfmCodeField(u"TC010");
  SetCfmCodeBodyField(u"TD005");
  SetCfmDateField(u"TC004");
  SetCfmUserField(u"TC026");
  SetOrvaField(u"TC027");
  FPRID = u"LEMR12";
  if (TdmLemi03* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TC002";
    m->SeqDateField = u"TC025";
    m->SetRememberField(u"TC001,TC025");
    // NumberFields and NumberLength share their index. Groups 5 and 6 get their decimals from
    // Validate_CMSMF when the currency changes, group 10 from Validate_CMSMF_Self, and group 7,
    // the rates, is fixed at 9. A field moved to another group is formatted with that group's
    // decimals.
    m->NumberFields[4] = u"CdsMain:TC113;cdsHand:TN015";
    m->NumberFields[5] = u"CdsBody1:TD010C";
    m->NumberFields[6] = u"cdsMain:TC012,TC014,TC112,TC114;CdsBody1:TD011C";
    m->NumberFields[7] = u"CdsMain:TC011,TC111;cdsHand:TN007";
    m->NumberLength[7] = 9;
    m->NumberFields[8] = u"cdsHand:TN008,TN021,TN022";
    m->NumberFields[9] = u"";
    m->NumberFields[10] = u"CdsMain:TC015,TC115,TC124;cdsHand:TN023,TN024";
  }
}

void TfrmLemi03::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  TdmLemi03* m = dm();
  if (!m) return;
  const WideString date = m->DateFieldEditMask();
  for (const char16_t* name : {u"TC025", u"TA008C", u"TA009C", u"TA012C", u"TA014C", u"TA015C"})
    SetMask(m->cdsMain, name, date);
  SetMask(m->cdsHand, u"TN013", date);
  SetMask(m->cdsBody1, u"TD012C", date);
  const WideString percent = m->PercentFieldEditMask();
  SetMask(m->cdsMain, u"TC013", percent);
  SetMask(m->cdsMain, u"TC113", percent);
  SetMask(m->cdsHand, u"TN015", percent);
  SetMask(m->cdsHand, u"TN018", m->YMFieldEditMask());
  // The decimals of the SYS003 currency do not depend on a document, so they are fetched here for
  // the header and the expense rows, before a currency is entered.
  m->Validate_CMSMF_Self();
  m->Hand_Validate_CMSMF_Self();
}

void TfrmLemi03::SetButtomState() {
  TfrmDouble::SetButtomState();
  // The expense rows open for editing in each phase except browsing, together with the document.
  if (Hand) Hand->ReSetSimpleBodyState(FDataPhase != dpBrowse);
  // The expense list shows amounts and so needs the price right, while the line data needs only
  // the query right.
  if (ExpenseQuery) ExpenseQuery->SetEnabled(PricePower);
  if (btnDataQuery) btnDataQuery->SetEnabled(QueryPower);
  FNotChanged = true;
  if (FBrain) FMA111 = FBrain->GetKeyValue(u"SYS111");
}

// ---- F2 ------------------------------------------------------------------------------------

void TfrmLemi03::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmBase::OpenF2Window(Key, ActiveCtrl);
  TdmLemi03* m = dm();
  if (!ActiveCtrl || !m) return;
  // Reads a header field as a search key for the picks below.
  auto head = [m](plat::WideView name) { return Variant(FieldTextOf(m->cdsMain, name)); };
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  // The grid is handled first and always returns, so a key pressed in a line never falls through
  // to the header picks.
  if (isBodyGrid) {
    Field* field = FocusedBodyField(Key);
    if (!field) return;
    const WideString name = field->FieldName();
    if (name == u"TD104") {
      F2openFieldWinEx(field, u"TD001,TD002,TD104", u"", false, false,
                       plat::VarArrayOf({head(u"TC001"), head(u"TC002")}), Variant(u"IPSTB"), Variant(u"01"));
    } else if (name == u"TD006") {
      // TC033, TC009 and TC034 lead the search keys. They are the header values that
      // cdsBody1TD008Validate later sends with the chosen order line.
      F2openFieldWinEx(
          field, u"TD006,TD007,TD008", u"", false, false,
          plat::VarArrayOf({head(u"TC033"), head(u"TC009"), head(u"TC034"), Variant(u""),
                            Variant(FieldTextOf(m->cdsBody1, u"TD006")), Variant(FieldTextOf(m->cdsBody1, u"TD007"))}),
          Variant(u"PURTD"), Variant(u"06"));
    } else if (name == u"TD010") {
      F2openPhraseField(field);
    }
    return;
  }
  // The focused control's DataField property tells which header field is meant. A control without
  // one, or bound to a field the header lacks, opens nothing.
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  Field* field = name.empty() ? nullptr : m->cdsMain->FindField(name);
  if (!field) return;
  if (name == u"TC001") {
    F2openFieldWinEx(field, u"TC001,TC002", u"", false, false,
                     plat::VarArrayOf({Variant(FBrain ? FBrain->UserID() : WideString()), head(u"TC001")}),
                     Variant(u"IPSTA"), Variant(u"03"));
  } else if (name == u"TC025") {
    F2openDayField(field);
  } else if (name == u"TC011") {
    // The rate pick is limited to the document's currency, TC034.
    F2openFieldWin(field, Variant(u"CMSMG"), Variant(u"01"), plat::VarArrayOf({head(u"TC034")}), u"");
  } else if (name == u"TC007" || name == u"TC008") {
    F2openPhraseField(field);
  }
}

// ---- Lists of pre-change data ----------------------------------------------------------------

namespace {

// The combo boxes serve as caption lists. A missing box gives an empty list, and the callers then
// show blank captions.
std::vector<WideString> ItemsOf(plat::ui::ComboBox* box) {
  std::vector<WideString> items;
  if (!box) return items;
  for (std::size_t i = 0; i < box->Items().Count(); ++i) items.push_back(box->Items()[i]);
  return items;
}

// Two decimals with thousands separators, whatever the currency: 1234.5 becomes "1,234.50".
WideString Amount(double value) { return plat::FormatFloat(u"#,##0.00", value); }

}  // namespace

void TfrmLemi03::ExpenseQueryClick(plat::Component*) {
  TdmLemi03* m = dm();
  if (!m || FieldTextOf(m->cdsMain, u"TC001").empty()) return;
  const std::vector<WideString> captions = ItemsOf(cbo01);
  std::vector<Variant> labels, texts;
  int i = 0;
  // Two rounds of six fields: TC016 to TC021, then TC116 to TC121. The caption index i runs on
  // across both rounds, so cbo01 needs twelve captions in that order.
  for (const char16_t* first : {u"TC016", u"TC116"}) {
    const int base = WideString(first) == u"TC016" ? 16 : 116;
    for (int k = 0; k < 6; ++k, ++i) {
      labels.push_back(Variant(i < static_cast<int>(captions.size()) ? captions[static_cast<std::size_t>(i)] : u""));
      const int n = base + k;
      // Field names carry three digits, so 16 needs the extra zero for "TC016", while 116 gives
      // "TC116" as it is.
      const WideString name = (n < 100 ? u"TC0" : u"TC") + plat::IntToStr(n);
      texts.push_back(Variant(Amount(FieldNumberOf(m->cdsMain->FieldByName(name)))));
    }
  }
  F2Metric(Variant(plat::VarArray::Of(std::move(labels))), Variant(plat::VarArray::Of(std::move(texts))));
}

void TfrmLemi03::btnDataQueryClick(plat::Component*) {
  TdmLemi03* m = dm();
  if (!m || FieldTextOf(m->cdsMain, u"TC001").empty()) return;
  // Looks up the pre-change side of the current line, TD106 to TD109, not the changed reference in
  // TD006 to TD009.
  ClientDataSet* body = m->cdsBody1;
  auto line = [body](plat::WideView name) { return FieldTextOf(body, name); };
  WideString warehouse;
  Variant out;
  // Stays empty when the check fails. The first item is read at the array's own lower bound.
  if (FBrain && FBrain->CheckValue(u"CMSMC", u"01", plat::VarArrayOf({Variant(line(u"TD109"))}), out))
    warehouse = salesanswers::AnswerText(out, plat::VarIsArray(out) ? plat::VarArrayLowBound(out, 1) : 0);
  Variant order;
  const bool found =
      FBrain &&
      FBrain->CheckValue(u"PURTD", u"04",
                         plat::VarArrayOf({Variant(line(u"TD106")), Variant(line(u"TD107")), Variant(line(u"TD108"))}),
                         order) &&
      salesanswers::HasValues(order);
  // Answer positions count from 1. Without an order line the texts are blank and the numbers read
  // "0.00", so the list still opens with its full set of rows.
  const int low = found ? plat::VarArrayLowBound(order, 1) : 0;
  auto text = [&](int position) { return found ? salesanswers::AnswerText(order, low + position - 1) : WideString(); };
  auto number = [&](int position) { return Amount(found ? salesanswers::AnswerNumber(order, low + position - 1) : 0); };
  const std::vector<WideString> captions = ItemsOf(cbo02);
  // The order must match the captions in cbo02 and does not follow the answer positions: position
  // 6 comes before 5. A value added here needs its caption at the same place.
  const WideString values[] = {line(u"TD104"), line(u"TD106"), line(u"TD107"), line(u"TD108"), line(u"TD109"),
                               warehouse,      text(1),        text(2),        text(3),        text(6),
                               number(5),      number(8),      number(9),      text(10)};
  std::vector<Variant> labels, texts;
  for (std::size_t i = 0; i < std::size(values); ++i) {
    labels.push_back(Variant(i < captions.size() ? captions[i] : WideString()));
    texts.push_back(Variant(values[i]));
  }
  F2Metric(Variant(plat::VarArray::Of(std::move(labels))), Variant(plat::VarArray::Of(std::move(texts))));
}

// ---- Inquiries -------------------------------------------------------------------------------

void TfrmLemi03::btnROQI01Click(plat::Component*) {
  TdmLemi03* m = dm();
  if (!m) return;
  // The condition is passed as text, so the supplier code has to be quoted.
  importrules::StartInquiry(FBrain, u"ROQI01",
                            u" PURMA.MA001 =" + QuoteWideStr(FieldTextOf(m->cdsMain, u"TC033"), u'\''));
}

void TfrmLemi03::btnROQI07Click(plat::Component*) {
  TdmLemi03* m = dm();
  if (!m) return;
  ClientDataSet* body = m->cdsBody1;
  // Active is tested before IsEmpty, so a closed dataset is not asked for its rows. Without a line
  // the inquiry still starts, with both keys empty.
  const bool hasLine = body->Active() && !body->IsEmpty();
  const WideString type = hasLine ? FieldTextOf(body, u"TD006") : WideString();
  const WideString number = hasLine ? FieldTextOf(body, u"TD007") : WideString();
  importrules::StartInquiry(
      FBrain, u"ROQI07",
      u" PURTC.TC001 =" + QuoteWideStr(type, u'\'') + u" and PURTC.TC002 =" + QuoteWideStr(number, u'\''));
}
