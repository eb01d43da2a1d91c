// The order window's F3: where F2 picks a code, F3 opens a view or a tool
// around the field under the cursor. On the lines: the item column fills
// lines from the customer's pricing, the price column shows the historical
// selling prices, the quantity column a stock summary, the packing column
// picks the warehouse, the customer item column the item behind it, the
// promotion column starts the promotion program and the contract column
// picks a CRM contract. In the header: the address windows, the project
// pick and the customer's credit summary.
#include <exception>
#include <vector>

#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

namespace {

// From this database a line's project takes part in its price, where the
// project pricing system is in use.
constexpr char16_t kInfoProjectPriceTag[] = u"HXDB16.0.0040";

// The first value of a server answer: its element 0, or the answer itself.
Variant InfoFirst(const Variant& answer) { return plat::VarIsArray(answer) ? plat::VarArrayItem(answer, 0) : answer; }

// A quantity the server answered as text; 0 for what is no number.
double InfoNumber(const Variant& v) {
  double n = 0;
  return plat::TryStrToFloat(plat::VarToStr(v), n) ? n : 0.0;
}

// A quantity taken off, as a term of the server's sum ("-4"; "0", not "-0").
WideString InfoNegated(const Variant& v) { return plat::FloatToStr(0.0 - InfoNumber(v)); }

}  // namespace

// ---- F3 ------------------------------------------------------------------------------------

void TfrmVori06::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF3Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm()) return;
  if (IsLineGridControl(ActiveCtrl)) {
    WideString name;
    if (FocusedLineColumn(Key, TLineGuard::PricesPass, name)) OpenLineF3(Key, name, ActiveCtrl);
    return;
  }
  // A read-only header field still shows its view; the pick windows refuse
  // to write into it themselves.
  if (Field* field = HeadFieldOf(ActiveCtrl)) OpenHeadF3(field);
}

void TfrmVori06::OpenLineF3(Word&, plat::WideView xName, WinControl* ActiveCtrl) {
  if (xName == u"TD004") {
    FillFromCustomerPricing();
  } else if (xName == u"TD008") {
    ShowStockSummary();
  } else if (xName == u"TD011") {
    PickHistoricalPrice();
  } else if (xName == u"TD014") {
    PickItemOfCustomerItem();
  } else if (xName == u"TD032") {
    F2openFieldWinEx(LineField(u"TD032"), u"TD007", u"", false, false, PickValues({u"TD004", u"TC007"}),
                     Variant(u"INVMC"), Variant(u"02"));
  } else if (xName == u"TD074") {
    if (aShow) PickContract(ActiveCtrl);
  } else if (xName == u"TD088") {
    StartPromotionProgram();
  }
}

void TfrmVori06::OpenHeadF3(Field* xField) {
  const WideString name = xField->FieldName();
  if (name == u"TC010") {
    F2openAddressField(xField, HeadField(u"TC011"), nullptr);
  } else if (name == u"TC063") {
    F2openAddressField(xField, HeadField(u"TC064"), nullptr);
  } else if (name == u"TC056") {
    F2openFieldWin(xField, Variant(u"PCSMD"), Variant(u"23"), PickValues({u"="}), u"");
  } else if (name == u"TC004") {
    // The customer's amounts are for those who may see prices.
    if (PricePower || PriceReadOnly)
      ShowCreditSummary(EditText(u"edTC004"));
    else
      FBrain->ZqMessage(u"E", u"100253", {Variant(u"")});
  }
}

// ---- Lines from the customer's pricing ---------------------------------------------------------

void TfrmVori06::FillFromCustomerPricing() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* body = m->cdsBody1;
  IsF3 = true;
  // The lines whose price the server could not give, named together once
  // the fill ends, however it ends: each of them holds the price 0.
  WideString unpriced;
  auto report = [this, &unpriced] {
    IsF3 = false;
    if (!unpriced.empty()) FBrain->ZqMessage(c_sLinesWithoutPriceKind, c_sLinesWithoutPriceCode, {Variant(unpriced)});
  };
  try {
    const bool projectPricing = FDBVersion >= WideString(kInfoProjectPriceTag) && IsSysInUse(FSysList, u"PCC");
    const bool anyItem = PickValue(u"MQ040C").ToString() != u"N";
    Variant values;
    if (anyItem)
      values = projectPricing ? PickValues({u"TC004", u"TC008", u"TC039", u"TC039", u"TD027", u"TD027"})
                              : PickValues({u"TC004", u"TC008", u"TC039", u"TC039"});
    else
      values = projectPricing
                   ? PickValues({u"TC004", u"TC008", u"TC039", u"TC039", u"TC039", u"TC039", u"TD027", u"TD027"})
                   : PickValues({u"TC004", u"TC008", u"TC039", u"TC039", u"TC039", u"TC039"});
    const Variant rows = F2openWin(Variant(projectPricing ? u"PCCMH" : u"COPMB"),
                                   Variant(projectPricing ? (anyItem ? u"01" : u"02") : (anyItem ? u"02" : u"04")),
                                   values, PickValue(u"TD014").ToString(), true, false, u"", 0);
    if (plat::VarIsArray(rows)) {
      for (const Variant& row : rows.Array().Items()) {
        if (!plat::VarIsArray(row)) continue;
        // The first row fills the line F3 was pressed on, each further one
        // a new line.
        if (!IsDataSetEditing(body)) body->Insert();
        SetFieldByVarText(LineField(u"TD004"), plat::VarArrayItem(row, 0), false);
        SetFieldByVarText(LineField(u"TD010"), plat::VarArrayItem(row, 1), false);
        SetFieldByVarText(LineField(u"TD023"), plat::VarArrayItem(row, 2), false);
        SetFieldByVarText(LineField(u"TD005"), plat::VarArrayItem(row, 4), false);
        SetFieldByVarText(LineField(u"TD006"), plat::VarArrayItem(row, 5), false);
        if (!PriceFilledLine(projectPricing)) {
          const WideString lineNo = PickValue(u"TD003").ToString();
          unpriced += (unpriced.empty() ? u"" : u", ") + lineNo;
        }
        TakeItemPickingUnits();
        if (IsDataSetEditing(body)) body->Post();
      }
    }
  } catch (...) {
    report();
    throw;
  }
  report();
}

bool TfrmVori06::PriceFilledLine(bool xWithProject) {
  Field* price = LineField(u"TD011");
  try {
    WideString taxType;
    GetLineTaxType(taxType);
    Field* quantity = LineField(u"TD008");
    Field* taxRate = HeadField(u"TC041");
    Field* exchangeRate = HeadField(u"TC009");
    // The tax type stands before the date here, unlike in the price list.
    std::vector<Variant> values{PickValue(u"TC004"),
                                PickValue(u"TD004"),
                                PickValue(u"TD010"),
                                PickValue(u"TC008"),
                                Variant(taxType),
                                PickValue(u"TC039"),
                                Variant(quantity ? quantity->AsFloat() : 0.0),
                                Variant(taxRate ? taxRate->AsFloat() : 0.0),
                                Variant(u""),
                                Variant(exchangeRate ? exchangeRate->AsFloat() : 0.0),
                                Variant(u""),
                                Variant(u"")};
    if (xWithProject) {
      values.emplace_back(u"");
      values.push_back(PickValue(u"TD027"));
    }
    const Variant answer = FBrain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(values))));
    price->SetText(plat::VarToStr(InfoFirst(answer)));
    return true;
  } catch (const std::exception& e) {
    // The fill goes on; the person is told of the line once it ends.
    WriteAlertLog(GetProgramID(), u"CopUnitPrice " + PickValue(u"TD004").ToString() + u": " + plat::ExceptionMessage(e),
                  u"D");
  }
  price->SetAsFloat(0);
  return false;
}

void TfrmVori06::TakeItemPickingUnits() {
  TdmVori06* m = dm();
  {
    // The picking quantities are the item's to set, from its own units.
    TSwitchCleared picking(m->F_MB154);
    SetFieldByString(LineField(u"TD092"), u"", false);
    SetFieldByString(LineField(u"TD094"), u"", false);
    SetFieldByVariant(LineField(u"TD091"), Variant(u"0"), false);
    SetFieldByVariant(LineField(u"TD093"), Variant(u"0"), false);
  }
  Variant item;
  if (!m->GetCheckData(LineField(u"TD004"), u"INVMB", u"01", Variant(u""), item) ||
      InfoNumber(plat::VarArrayItem(item, 0)) == 0)
    return;
  auto value = [&item](int n) { return plat::VarToStr(plat::VarArrayItem(item, n)); };
  if (!value(44).empty()) SetFieldByVarText(LineField(u"TD010"), Variant(value(44)), false);
  const WideString large = value(46), small = value(47);
  // Picking units come in pairs: the one missing is named.
  if (!large.empty() && small.empty()) {
    FBrain->ZqMessage(u"E", u"000003", {Variant(LineField(u"TD094")->DisplayLabel())});
    plat::Abort();
  }
  if (!small.empty() && large.empty()) {
    FBrain->ZqMessage(u"E", u"000003", {Variant(LineField(u"TD092")->DisplayLabel())});
    plat::Abort();
  }
  if (large.empty()) return;
  SetFieldByVarText(LineField(u"TD092"), Variant(large), false);
  SetFieldByVarText(LineField(u"TD094"), Variant(small), false);
  if (!m->F_MB154) return;
  TSwitchCleared picking(m->F_MB154);
  const double quantity =
      LineField(u"TD008")->AsFloat() + LineField(u"TD024")->AsFloat() + LineField(u"TD050")->AsFloat();
  const Variant split = FBrain->GetCounter(
      u"UnitConvert_picking",
      plat::VarArrayOf({PickValue(u"TD004"), Variant(quantity), PickValue(u"TD010"), Variant(large), Variant(small)}));
  SetFieldByVariant(LineField(u"TD091"), plat::VarArrayItem(split, 0), false);
  SetFieldByVariant(LineField(u"TD093"), plat::VarArrayItem(split, 1), false);
}

// ---- The other line views -----------------------------------------------------------------------

void TfrmVori06::ShowStockSummary() {
  const Variant item = PickValue(u"TD004"), factory = PickValue(u"TC007"), warehouse = PickValue(u"TD007");
  const Variant onHand =
      InfoFirst(FBrain->GetCounter(u"OnHand", plat::VarArrayOf({item, Variant(u"Y"), factory, warehouse})));
  const Variant onOrder = InfoFirst(
      FBrain->GetCounter(u"CopOnOrder", plat::VarArrayOf({item, Variant(u""), factory, warehouse, Variant(u"N")})));
  const Variant held = FBrain->GetCounter(
      u"CopOnHold", plat::VarArrayOf({item, Variant(u""), Variant(u""), Variant(u""), Variant(u""), Variant(u""),
                                      Variant(u""), warehouse, Variant(u"Y"), Variant(u"Y")}));
  const Variant issued = InfoFirst(FBrain->GetCounter(
      u"InvOnHold", plat::VarArrayOf({Variant(u"1"), item, Variant(u""), factory, warehouse, Variant(u"N")})));
  const bool twoUnits = FBrain->GetKeyValue(u"SYS024") == u"2";
  // What unconfirmed orders hold: ordered, and gift and spare.
  WideString pending;
  if (plat::VarIsArray(held)) {
    const Variant ordered = plat::VarArrayItem(held, 0), given = plat::VarArrayItem(held, 1);
    pending = twoUnits ? plat::VarToStr(InfoFirst(
                             FBrain->GetCounter(u"QtyAdd", plat::VarArrayOf({item, ordered, given, Variant(u"")}))))
                       : plat::FloatToStr(InfoNumber(ordered) + InfoNumber(given));
  }
  // Without a pending answer nothing is taken off for it.
  WideString available;
  if (twoUnits)
    available = plat::VarToStr(InfoFirst(
        FBrain->GetCounter(u"QtyAdd", plat::VarArrayOf({item, Variant(0), Variant(0),
                                                        Variant(plat::VarToStr(onHand) + u"," + InfoNegated(onOrder) +
                                                                u"," + InfoNegated(Variant(pending)))}))));
  else
    available = plat::FloatToStr(InfoNumber(onHand) - InfoNumber(onOrder) - InfoNumber(Variant(pending)));
  F2Metric(Variant(plat::VarArray::Of(MemoLines(Memo2, 0, 4))),
           plat::VarArrayOf({Variant(plat::VarToStr(onHand)), Variant(plat::VarToStr(onOrder)), Variant(pending),
                             Variant(available), Variant(plat::VarToStr(issued))}));
}

void TfrmVori06::PickHistoricalPrice() {
  const Variant values = PickValues({u"TC004", u"TD004", u"TC008"});
  if (PricePower) {
    F2openFieldWin(LineField(u"TD011"), Variant(u"COPTH"), Variant(u"01"), values, u"");
    return;
  }
  // Seen, not taken: the answer is dropped.
  FBrain->CallF2GetData(Variant(u"COPTH"), Variant(u"01"), values, u"", false, false, u"", 0,
                        PricePower || PriceReadOnly, MoneyPower || MoneyReadOnly, u"", false, u"");
}

void TfrmVori06::PickItemOfCustomerItem() {
  // The head office's customer items serve its branches too.
  const bool anyItem = PickValue(u"MQ040C").ToString() != u"N";
  const Variant values = anyItem ? PickValues({u"TC004C6", u"TC039", u"TC039"})
                                 : PickValues({u"TC004C6", u"TC039", u"TC039", u"TC039", u"TC039"});
  F2openFieldWinEx(LineField(u"TD014"), u",TD004", u"", false, false, values, Variant(u"COPMG"),
                   Variant(anyItem ? u"06" : u"05"));
}

void TfrmVori06::StartPromotionProgram() {
  // Only a combination set's own line names the set the program shows.
  if (PickValue(u"TD089").ToString() != u"2" || PickValue(u"TD090").ToString() != u"2") return;
  StartProgram(u"VORI27", Variant(u"COPVM.VM003 = " + QuoteWideStr(PickValue(u"TD088").ToString(), u'\'')),
               plat::VarArrayOf({Variant(0), Variant(4), Variant()}));
}

void TfrmVori06::PickContract(WinControl* ActiveCtrl) {
  const Variant rows =
      F2openWin(Variant(u"REPTS"), Variant(u"04"), PickValues({u"TC004", u"TC039", u"TC039", u"TC039", u"=Y"}),
                ActiveCtrl ? ActiveCtrl->Text() : WideString(), false, false, u"", 0);
  if (plat::VarIsEmpty(rows) || plat::VarIsNull(rows)) return;
  for (const char16_t* name : {u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132"})
    SetFieldByString(LineField(name), u"", false);
  const Variant row = plat::VarArrayItem(rows, 0);
  if (!plat::VarIsArray(row)) return;
  SetFieldByVarText(LineField(u"TD135"), plat::VarArrayItem(row, 0), false);
  SetFieldByVarText(LineField(u"TD136"), plat::VarArrayItem(row, 1), false);
  SetFieldByString(LineField(u"TD130"), PickValue(u"TD004").ToString(), false);
  // A whole contract is no contract line: the code goes in without the
  // rules that look a contract line up.
  Field* code = LineField(u"TD074");
  plat::ScopeExit change = plat::SaveAndRestore(code->OnChange, plat::data::FieldNotifyEvent());
  plat::ScopeExit validate = plat::SaveAndRestore(code->OnValidate, plat::data::FieldNotifyEvent());
  SetFieldByVarText(code, plat::VarArrayItem(row, 2), false);
}
