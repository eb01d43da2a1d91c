// The quotation's pick keys: F2 picks a code for the header field or the
// line column under the cursor (the item, its unit, packing, customer item,
// dates and phrases, the price list, the package volume), F3 opens the
// customer's prices on the item, the quotation history on the price and the
// recorded payment terms, F4 the BOM loader on the item and the quantity
// breaks on the price. Every picked value goes through the quotation's
// fields, so its rules run as on a value typed.
#include <vector>

#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesPicks.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "modules/sales/vori05/Vori05FF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/SwitchCleared.h"

using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

using salespicks::FirstPickedRow;
using salespicks::PickColumn;
using salespicks::PickListed;

namespace {

// The header fields whose pick writes a code into the field itself.
const salespicks::HeadPick kQuoteHeadPicks[] = {
    {u"TA004", u"COPMA", u"01", false, {}},     {u"TA005", u"CMSMK", u"01", true, {u"=3", u"=3"}},
    {u"TA007", u"CMSMF", u"01", false, {}},     {u"TA026", u"CMSNA", u"01", true, {u"=2"}},
    {u"DataGroup", u"ADMME", u"01", false, {}},
};

// The filler key the project prices of a customer are kept under, as a
// fixed pick value.
constexpr char16_t kCustomerPriceKey[] = u"=####################";

}  // namespace

// ---- Finding the field under the cursor ---------------------------------------------------

bool TfrmVori05::FocusedLineField(Word& Key, WideString& Name, bool EditFirst) {
  TdmVori05* m = dm();
  if (!m || !gdBody1DBBTV) return false;
  if (EditFirst && !IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
  auto* column = dynamic_cast<plat::dbui::GridDBBandedColumn*>(gdBody1DBBTV->FocusedColumn());
  Field* field = column && column->DataBinding() ? column->Field() : nullptr;
  if (!field || field->ReadOnly() || !column->Editing()) {
    Key = 0;
    return false;
  }
  if (!IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
  Name = field->FieldName();
  return true;
}

Field* TfrmVori05::HeadField(plat::WideView Name) const {
  TdmVori05* m = dm();
  return m ? m->cdsMain->FindField(Name) : nullptr;
}

Field* TfrmVori05::LineField(plat::WideView Name) const {
  TdmVori05* m = dm();
  return m ? m->cdsBody1->FindField(Name) : nullptr;
}

Variant TfrmVori05::PickValue(plat::WideView Item) const {
  if (!Item.empty() && Item[0] == u'=') return Variant(WideString(Item.substr(1)));
  Field* f = Item.substr(0, 2) == u"TB" ? LineField(Item) : HeadField(Item);
  return Variant(f ? f->AsWideString() : WideString());
}

Variant TfrmVori05::PickValues(std::initializer_list<const char16_t*> Items) const {
  std::vector<Variant> values;
  for (const char16_t* item : Items) values.push_back(PickValue(item));
  return Variant(plat::VarArray::Of(std::move(values)));
}

// ---- What the line's prices are asked with -------------------------------------------------

WideString TfrmVori05::LineTaxType() {
  TdmVori05* m = dm();
  if (m->DBVersionAtLeast(kQuoteItemTaxTag) && PickValue(u"TB068").ToString() == u"2") return u"4";
  return m->IsNeedCOPTA022() ? WideString(u"1") : PickValue(u"TA022").ToString();
}

double TfrmVori05::PricingQuantity(double Quantity) {
  if (FBrain->GetKeyValue(u"SYS024") != u"2") return Quantity;
  const Variant unit = PickValue(u"TB008");
  return salesanswers::FirstNumberOf(FBrain->GetCounter(
      u"QtyDTos", plat::VarArrayOf({PickValue(u"TB004"), Variant(Quantity), Variant(0), unit, unit})));
}

void TfrmVori05::TakeItemStockUnit() {
  Variant item;
  dm()->GetCheckData(LineField(u"TB004"), u"INVMB", u"01", Variant(u""), item);
  if (!salesanswers::AnswerFound(item)) return;
  const WideString unit = salesanswers::AnswerText(item, 44);
  if (unit.empty()) return;
  SetFieldByVarText(LineField(u"TB008C"), Variant(unit), false);
  SetFieldByVarText(LineField(u"TB008"), Variant(unit), false);
}

// ---- F2 ------------------------------------------------------------------------------------

void TfrmVori05::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm()) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (isBodyGrid) {
    WideString name;
    if (FocusedLineField(Key, name, false)) OpenLineF2(name, ActiveCtrl);
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  if (Field* field = name.empty() ? nullptr : HeadField(name)) OpenHeadF2(field);
}

void TfrmVori05::OpenHeadF2(Field* xField) {
  const WideString name = xField->FieldName();
  if (name == u"TA001") {
    F2openFieldWin(xField, Variant(u"CMSMQ"), Variant(u"01"),
                   plat::VarArrayOf({Variant(u"21"), Variant(FBrain->UserID())}), u"");
  } else if (name == u"TA013") {
    F2openDayField(xField);
  } else if (name == u"TA008") {
    F2openFieldWin(xField, Variant(u"CMSMG"), Variant(u"02"), Variant(edTA007 ? edTA007->Text() : WideString()), u"");
  } else if (PickListed(u"TA006,TA010,TA020,TA021", name)) {
    F2openPhraseField(xField);
  } else if (const salespicks::HeadPick* p = salespicks::FindHeadPick(kQuoteHeadPicks, name)) {
    F2openFieldWin(xField, Variant(p->kind), Variant(p->sub),
                   p->Values([this](plat::WideView item) { return PickValue(item); }), u"");
  }
}

void TfrmVori05::OpenLineF2(plat::WideView xName, WinControl* ActiveCtrl) {
  Field* field = LineField(xName);
  if (xName == u"TB004") {
    PickLineItems();
  } else if (xName == u"TB008") {
    F2openFieldWin(field, Variant(u"INVMD"), Variant(u"01"), PickValues({u"TB004"}), u"");
  } else if (xName == u"TB009") {
    ShowPriceList();
  } else if (PickListed(u"TB012,TB066", xName)) {
    F2openPhraseField(field);
  } else if (PickListed(u"TB016,TB017", xName)) {
    F2openDayField(field);
  } else if (xName == u"TB018") {
    PickCustomerItem(ActiveCtrl, false);
  } else if (xName == u"TB019") {
    F2openFieldWin(field, Variant(u"EPSMC"), Variant(u"03"), PickValues({u"TB004", u"TB008", u"TA064"}), u"");
  } else if (xName == u"TB021") {
    Variant volume;
    if (ShowBomVolumeDialog(this, 1, volume, 300, 300)) SetFieldByVariant(field, volume, true);
  }
}

void TfrmVori05::PickLineItems() {
  TdmVori05* m = dm();
  // The document type's item-validity control limits the items to those
  // on sale on the quotation's date.
  const bool anyItem = FMQ040C != u"N";
  const Variant values = anyItem ? Variant(u"") : PickValues({u"TA013", u"TA013"});
  if (m->DBVersionAtLeast(kQuoteItemTaxTag)) {
    F2openFieldWinEx(LineField(u"TB004"), u"TB004", u"", false, true, values, Variant(u"INVMB"),
                     Variant(anyItem ? u"49" : u"55"));
    return;
  }
  F2openFieldWinEx(LineField(u"TB004"), u"TB004,TB005,TB006,,TB014,TB004C,,,,,,,,,TB024", u"", false, true, values,
                   Variant(u"INVMB"), Variant(anyItem ? u"01" : u"08"));
  TakeItemStockUnit();
}

void TfrmVori05::PickCustomerItem(WinControl* ActiveCtrl, bool OnlyItem) {
  const bool anyItem = FMQ040C != u"N";
  const Variant values = anyItem ? PickValues({u"TA004", u"TA013", u"TA013"})
                                 : PickValues({u"TA004", u"TA013", u"TA013", u"TA013", u"TA013"});
  const Variant row = FirstPickedRow(F2openWin(Variant(u"COPMG"), Variant(anyItem ? u"06" : u"05"), values,
                                               ActiveCtrl ? ActiveCtrl->Text() : WideString(), false, false, u"", 0));
  if (!plat::VarIsArray(row)) return;
  // The item's rules would look the customer's code up again while the
  // picked row is written.
  TSwitchCleared customerItems(G_Valid2);
  SetFieldByVarText(LineField(u"TB004"), PickColumn(row, 1), false);
  if (!OnlyItem) {
    SetFieldByVarText(LineField(u"TB036"), PickColumn(row, 2), false);
    SetFieldByVarText(LineField(u"TB065"), PickColumn(row, 3), false);
    SetFieldByVarText(LineField(u"TB066"), PickColumn(row, 4), false);
  }
  SetFieldByVarText(LineField(u"TB018"), PickColumn(row, 0), false);
}

void TfrmVori05::ShowPriceList() {
  Field* quantityField = LineField(u"TB007");
  const double quantity = PricingQuantity(quantityField ? quantityField->AsFloat() : 0);
  const WideString taxType = LineTaxType();
  Field* rate = HeadField(u"TA024");
  const Variant prices =
      FBrain->GetCounter(u"PriceList", plat::VarArrayOf({PickValue(u"TA004"), PickValue(u"TB004"), PickValue(u"TB008"),
                                                         PickValue(u"TA007"), PickValue(u"TA013"), Variant(taxType),
                                                         Variant(quantity), Variant(rate ? rate->AsFloat() : 0.0)}));
  std::vector<Variant> before, after;
  for (int i = 0; i <= 8; ++i) before.push_back(salesanswers::AnswerItem(prices, i));
  before.push_back(salesanswers::AnswerItem(prices, 20));
  for (int i = 10; i <= 18; ++i) after.push_back(salesanswers::AnswerItem(prices, i));
  after.push_back(salesanswers::AnswerItem(prices, 21));
  std::vector<Variant> titles, labels;
  if (Memo1) {
    // The six selling prices carry the company's names for them.
    plat::StringList lines = Memo1->Lines();
    while (lines.Count() < 13) lines.Add(WideString());
    for (std::size_t i = 0; i < 6; ++i)
      lines[6 + i] = ConvertUIString(FBrain->GetKeyValue(u"SYS03" + plat::IntToStr(static_cast<int>(3 + i))));
    Memo1->SetLines(lines);
    for (std::size_t i = 0; i <= 2; ++i) titles.emplace_back(lines[i]);
    for (std::size_t i = 3; i <= 12; ++i) labels.emplace_back(lines[i]);
  }
  F2Array2(LineField(u"TB009"), Variant(plat::VarArray::Of(std::move(titles))),
           Variant(plat::VarArray::Of(std::move(labels))), Variant(plat::VarArray::Of(std::move(before))),
           Variant(plat::VarArray::Of(std::move(after))));
}

// ---- F3 ------------------------------------------------------------------------------------

void TfrmVori05::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF3Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm()) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (isBodyGrid) {
    WideString name;
    if (FocusedLineField(Key, name, true)) OpenLineF3(name, ActiveCtrl);
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  // The payment terms as this quotation recorded them: shown, not taken.
  if (name == u"TA026")
    F2openFieldWinEx(HeadField(u"TA026"), u",", u"", false, false, PickValues({u"TA001", u"TA002"}), Variant(u"COPTA"),
                     Variant(u"05"));
}

void TfrmVori05::OpenLineF3(plat::WideView xName, WinControl* ActiveCtrl) {
  if (xName == u"TB004")
    PickCustomerPrice();
  else if (xName == u"TB009")
    PickQuotedPrice();
  else if (xName == u"TB018")
    PickCustomerItem(ActiveCtrl, true);
}

void TfrmVori05::PickCustomerPrice() {
  TdmVori05* m = dm();
  auto itemAndUnit = [this] { return PickValue(u"TB004").ToString() + u"|" + PickValue(u"TB008").ToString(); };
  const WideString before = itemAndUnit();
  WriteCustomerPrices();
  // The item's rule would split the quantity into the picking units as the
  // item is written, before the price's unit is; the line picked is split
  // once it has its unit. A line a pick of several prices appended holds no
  // quantity yet, and a line the pick left as it was keeps its split.
  if (m->F_MB154 && itemAndUnit() != before && !PickValue(u"TB053").ToString().empty() &&
      !PickValue(u"TB055").ToString().empty() && !PickValue(u"TB008").ToString().empty())
    m->ConvertPickingQty();
}

void TfrmVori05::WriteCustomerPrices() {
  TdmVori05* m = dm();
  // The line's rules stay quiet while the customer's prices are written;
  // what they would have done follows below.
  TSwitchCleared lineRules(G_Valid);
  TSwitchCleared picking(m->F_MB154, m->F_MB154);
  const WideString before = PickValue(u"TB004").ToString();
  const bool anyItem = FMQ040C != u"N";
  const char16_t* kind = u"COPMB";
  const char16_t* sub = nullptr;
  Variant values;
  if (m->DBVersionAtLeast(kQuotePriceControlTag) && m->SysInUse(u"PCC")) {
    // The customer's prices kept with the project prices, under the filler key.
    kind = u"PCCMH";
    sub = anyItem ? u"03" : u"04";
    values = anyItem ? PickValues({u"TA004", u"TA007", u"TA013", u"TA013", kCustomerPriceKey})
                     : PickValues({u"TA004", u"TA007", u"TA013", u"TA013", u"TA013", u"TA013", kCustomerPriceKey});
  } else {
    const bool taxTyped = m->DBVersionAtLeast(kQuoteItemTaxTag);
    sub = anyItem ? (taxTyped ? u"05" : u"02") : (taxTyped ? u"06" : u"04");
    values = anyItem ? PickValues({u"TA004", u"TA007", u"TA013", u"TA013"})
                     : PickValues({u"TA004", u"TA007", u"TA013", u"TA013", u"TA013", u"TA013"});
  }
  F2openFieldWinEx(LineField(u"TB004"), u"TB004,TB008,TB014,TB009,TB005,TB006,TB013,TB004C,,TB004C1", u"", false, true,
                   values, Variant(kind), Variant(sub));
  const WideString after = PickValue(u"TB004").ToString();
  if (after != before) {
    SetFieldByVarText(LineField(u"TB004C1"), Variant(after), false);
    double quantity = LineField(u"TB007")->AsFloat();
    if (quantity != 0) quantity = PricingQuantity(quantity);
    SetFieldByVarText(LineField(u"TB010"), Variant(plat::FloatToStr(LineField(u"TB009")->AsFloat() * quantity)), false);
    m->CheckTB004();
  }
  TakeItemStockUnit();
}

void TfrmVori05::PickQuotedPrice() {
  const Variant row = FirstPickedRow(
      F2openWin(Variant(u"COPTB"), Variant(u"01"), PickValues({u"TA004", u"TB004"}), u"", false, false, u"", 0));
  if (!plat::VarIsArray(row)) return;
  // A price quoted in another currency is taken only when the person agrees.
  if (plat::VarToStr(PickColumn(row, 0)) != PickValue(u"TA007").ToString())
    FBrain->ZqMessage(u"W", u"100010", {Variant(u"")});
  SetFieldByVariant(LineField(u"TB009"), PickColumn(row, 1), true);
}

// ---- F4 ------------------------------------------------------------------------------------

void TfrmVori05::OpenF4Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF4Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm()) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (!isBodyGrid) return;
  WideString name;
  if (FocusedLineField(Key, name, true)) OpenLineF4(name);
}

void TfrmVori05::OpenLineF4(plat::WideView xName) {
  plat::data::ClientDataSet* body = dm()->cdsBody1;
  if (xName == u"TB004") {
    // The loader brings lines of its own: a line not yet posted goes.
    if (body->State() == plat::data::dsInsert) body->Cancel();
    LoadBomLines();
  } else if (xName == u"TB009") {
    if (!Foot) return;
    if (PickValue(u"TB013").ToString() != u"Y") {
      Foot->ReSetSimpleBodyState(false);
      return;
    }
    if (IsDataSetEditing(body)) {
      body->Post();
      Foot->ReSetSimpleBodyState(true);
    }
  }
}
