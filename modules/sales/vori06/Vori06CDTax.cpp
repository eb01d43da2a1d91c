// The tax and totals of the sales order.
//
// The header's sums are read from the body clone, which holds every line
// whatever the grid filters, through the header/body module's running sums:
// while lines are only appended (a person entering an order) each post adds
// its own line to the sums kept from the post before, instead of reading the
// whole order again, so entering n lines costs n, not n squared. The tax of
// the order depends on header values too (tax kind, rate, currency and its
// decimals); those go into the sums' filter texts, which name no field of the
// clone and so filter nothing, but keep a sum taken under other header values
// apart from the current one.
#include <exception>
#include <vector>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideView;
using plat::data::Field;

namespace {

// The filter texts that mark the header tax's own sums for the row hook.
constexpr char16_t kTaxSumMark[] = u"VORI06TAX:";
// From this version the order's tax is split by the lines' item tax types.
constexpr char16_t kTaxSplitVersion[] = u"HXDB15.0.0030";

bool IsTaxSum(const std::vector<WideString>& filters) {
  return !filters.empty() && plat::StartsStr(kTaxSumMark, filters.front());
}

std::vector<WideString> TaxSumFilters(std::size_t count, WideView what) {
  return std::vector<WideString>(count, WideString(kTaxSumMark) + WideString(what));
}

// Writes a header total through its edit text when it changed, so that a
// post that changes no sum writes nothing and runs no field rule.
void TaxPutHeaderTotal(Field* f, double value) {
  if (!f) return;
  if (!f->IsNull() && CompareFloat(f->AsFloat(), value) == 0) return;
  SetFieldByVariant(f, Variant(value), true);
}

}  // namespace

WideString TdmVori06::GetTaxType() {
  using namespace vori06money;
  if (VersionFrom(*this, kTaxSplitVersion) && cdsBody1->Active() && FieldText(cdsBody1->FieldByName(u"TD128")) == u"2")
    return u"4";
  const WideString kind = FieldText(cdsMain->FieldByName(u"TC016"));
  if (kind == u"1" || (kind == u"2" && FieldText(cdsMain->FieldByName(u"MQ070C")) == u"Y")) return u"1";
  return kind;
}

void TdmVori06::SumBodyRecMF(const std::vector<WideString>& xFields, const std::vector<WideString>& xFilters,
                             TDynamicRecSumArray& xCalcTypes, TDynamicDoubleArray& xCalcs) {
  if (!IsTaxSum(xFilters) || !FTaxQty || !FTaxAmount) {
    TdmDouble::SumBodyRecMF(xFields, xFilters, xCalcTypes, xCalcs);
    return;
  }
  const bool counted = vori06money::FieldNumber(FTaxQty) != 0;
  if (xFields.size() == 4) {
    // Split by item tax type: taxable, tax-free, every line, lines that count.
    const bool taxable = FTaxItemType && FTaxItemType->AsWideString() == u"1";
    xCalcTypes = {counted && taxable ? rsYes : rsNo, counted && !taxable ? rsYes : rsNo, rsYes,
                  counted ? rsReturn : rsNo};
    xCalcs = {0, 0, 0, 1};
    return;
  }
  // Per line: each line's own split of tax and untaxed amount.
  if (!counted) {
    xCalcTypes = {rsNo, rsNo};
    return;
  }
  Variant input = FLineTaxInput;
  input[7] = vori06money::FieldNumber(FTaxAmount);
  const Variant split = CalcTaxAmounts(input);
  xCalcTypes = {rsReturn, rsReturn};
  xCalcs = {vori06money::ReplyNumber(split, 1), vori06money::ReplyNumber(split, 0)};
}

void TdmVori06::CalcHeadTax() {
  using namespace vori06money;
  Field* currency = cdsMain->FieldByName(u"TC008");
  const WideString kind = FieldText(cdsMain->FieldByName(u"TC016"));
  const double rate = FieldNumber(cdsMain->FieldByName(u"TC041"));
  const bool split = VersionFrom(*this, kTaxSplitVersion);
  WideString method = FieldText(cdsMain->FieldByName(u"MA087C"));
  if (method.empty()) method = OrderParam(*this, u"SYS006");

  plat::data::ClientDataSet* clone = Body1Clone();
  FTaxQty = clone ? clone->FindField(u"TD008") : nullptr;
  FTaxAmount = clone ? clone->FindField(u"TD012") : nullptr;
  FTaxItemType = clone ? clone->FindField(u"TD128") : nullptr;
  plat::ScopeExit forget([this] { FTaxQty = FTaxAmount = FTaxItemType = nullptr; });

  double tax = 0, amount = 0;
  auto askServer = [&](double taxed, WideView taxType) {
    const Variant reply =
        Brain->GetCounter(u"Tax", plat::VarArrayOf({FieldText(currency), taxed, WideString(taxType), rate}));
    tax = ReplyNumber(reply, 0);
    amount = ReplyNumber(reply, 1);
  };

  if (split) {
    // Lines with no quantity count only in a zero-rated or untaxed order,
    // and there only as long as some line has a quantity.
    TDynamicDoubleArray sums;
    SumBodyValuesMF({u"TD012", u"TD012", u"TD012", u"TD008"}, {-1, -1, -1, -1}, TaxSumFilters(4, u"SPLIT"), sums);
    const bool anyCounted = sums[3] > 0;
    double taxable = 0, taxFree = 0;
    WideString taxType;
    if (kind == u"1" || kind == u"2") {
      taxable = sums[0];
      taxFree = sums[1];
      taxType = kind == u"1" || FieldText(cdsMain->FieldByName(u"MQ070C")) == u"Y" ? u"1" : u"2";
    } else if (kind == u"3") {
      if (anyCounted) {
        taxable = sums[2];
        taxType = u"3";
      }
    } else if (kind == u"4" || kind == u"9") {
      if (anyCounted) taxFree = sums[2];
    }
    askServer(taxable, taxType);
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC030"), tax);
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC165"), amount);
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC166"), taxFree);
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC029"), amount + taxFree);
  } else if (method != u"2") {
    TDynamicDoubleArray sums;
    SumBodyValuesMF({u"TD012"}, {-1}, {WideString()}, sums);
    askServer(sums[0], GetTaxType());
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC030"), tax);
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC029"), amount);
  } else {
    // Each line rounded on its own to the currency's amount decimals.
    const WideString taxType = GetTaxType();
    FLineTaxInput =
        plat::VarArrayOf({FieldText(currency), OrderParam(*this, u"SYS003"), rate, taxType,
                          FieldNumber(cdsMain->FieldByName(u"TC009")), NumberLength[6], NumberLength[10], 0.0});
    plat::ScopeExit dropInput([this] { FLineTaxInput = Variant(); });
    const WideString what = u"LINE|" + FieldText(currency) + u"|" + plat::FloatToStr(rate) + u"|" + taxType + u"|" +
                            plat::VarToStr(FLineTaxInput[4]) + u"|" + plat::IntToStr(NumberLength[6]) + u"|" +
                            plat::IntToStr(NumberLength[10]) + u"|" + plat::VarToStr(FLineTaxInput[1]);
    TDynamicDoubleArray sums;
    SumBodyValuesMF({u"TD012", u"TD012"}, {-1, -1}, TaxSumFilters(2, what), sums);
    tax = sums[0];
    amount = sums[1];
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC030"), tax);
    TaxPutHeaderTotal(cdsMain->FieldByName(u"TC029"), amount);
  }
  TaxPutHeaderTotal(cdsMain->FieldByName(u"TC029C"),
                    FieldNumber(cdsMain->FieldByName(u"TC029")) + FieldNumber(cdsMain->FieldByName(u"TC030")));
}

void TdmVori06::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  // In big and small units only whole units count in the total quantity.
  const int quantityLen = vori06money::BigSmallUnits(*this) ? -2 : -1;
  TDynamicDoubleArray sums;
  SumBodyValuesMF({u"TD008", u"TD024", u"TD050", u"TD032", u"TD034", u"TD052", u"TD030", u"TD031"},
                  {quantityLen, quantityLen, quantityLen, -1, -1, -1, -1, -1}, std::vector<WideString>(8), sums);
  TaxPutHeaderTotal(cdsMain->FieldByName(u"TC031"), sums[0] + sums[1] + sums[2]);
  TaxPutHeaderTotal(cdsMain->FieldByName(u"TC046"), sums[3] + sums[4] + sums[5]);
  CalcHeadTax();
  TaxPutHeaderTotal(cdsMain->FieldByName(u"TC043"), sums[6]);
  TaxPutHeaderTotal(cdsMain->FieldByName(u"TC044"), sums[7]);
}

bool TdmVori06::UpdateBodyMoneyField() {
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  if (cdsBody1->IsEmpty()) return true;
  // The header tax used to be computed before every line's post, over all
  // lines; no post reads it and each result replaced the one before, so the
  // totals after the walk (which compute it once) give the same header.
  cdsBody1->DisableControls();
  plat::ScopeExit release([this] { cdsBody1->EnableControls(); });
  {
    TDataSourceEvents events;
    SuspendDataSourceEvents(dsBody1, events);
    plat::ScopeExit resume([&] { ResumeDataSourceEvents(dsBody1, events); });
    TDoubleFormContract* form = DoubleContract();
    plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
    const bool filtered = view && view->Filter().Active();
    const plat::data::Bookmark position = cdsBody1->GetBookmark();
    if (filtered) view->Filter().SetActive(false);
    plat::ScopeExit back([&] {
      try {
        if (filtered) view->Filter().SetActive(true);
        if (cdsBody1->BookmarkValid(position)) cdsBody1->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(ProgramIDForLog(), u"Vori06CD-UpdateBodyMoneyField:" + plat::ExceptionMessage(e), u"D");
      }
    });
    for (cdsBody1->First(); !cdsBody1->Eof(); cdsBody1->Next()) {
      cdsBody1->Edit();
      cdsBody1->Post();
      SelfEditBodyClone();
    }
  }
  onBodySumTotal();
  return true;
}

double TdmVori06::SumItems(plat::data::ClientDataSet* xClone, Field* xField, WideView xFields, Field* xOutNumField) {
  using namespace vori06money;
  plat::data::DataSet* line = xField->DataSet();
  const std::vector<WideString> keys = SplitNames(xFields.empty() ? WideView(xField->FieldName()) : xFields, u"+");
  auto keyText = [&](plat::data::DataSet* ds) {
    WideString text;
    for (const WideString& key : keys) text += ds->FieldByName(key)->AsWideString() + u"\t";
    return text;
  };
  const WideString mine = keyText(line);
  const int myRecNo = line->RecNo();
  const bool bigSmall = BigSmallUnits(*this);
  const WideString item = bigSmall ? FieldText(line->FieldByName(u"TD004")) : WideString();
  auto qtyAdd = [&](double a, double b) {
    return NumberOf(Brain->GetCounter(u"QtyAdd", plat::VarArrayOf({item, a, b, WideString()})));
  };
  Field* ordered = xClone->FieldByName(xField->FieldName());
  Field* out = xClone->FieldByName(xOutNumField->FieldName());
  plat::data::ControlsOff controls(xClone);
  double total = 0;
  for (xClone->First(); !xClone->Eof(); xClone->Next()) {
    if (xClone->RecNo() == myRecNo || keyText(xClone) != mine) continue;
    if (bigSmall) {
      const double open = qtyAdd(FieldNumber(ordered), -FieldNumber(out));
      if (open > 0) total = qtyAdd(total, open);
    } else {
      const double open = FieldNumber(ordered) - FieldNumber(out);
      if (open > 0) total += open;
    }
  }
  return total;
}

void TdmVori06::cdsMainTC016Validate(Field* Sender) {
  using namespace vori06money;
  const WideString kind = FieldText(Sender);
  const bool untaxed = kind == u"3" || kind == u"4" || kind == u"9";
  double rate = 0;
  if (!untaxed) plat::TryStrToFloat(OrderParam(*this, u"SYS004"), rate);
  // The rate's own rule computes the header tax once already.
  SetFieldByVariant(cdsMain->FieldByName(u"TC041"), Variant(rate * 100), true);
  CalcHeadTax();
  if (!cdsHand->Active() || cdsHand->IsEmpty()) return;
  const double base =
      FieldNumber(cdsMain->FieldByName(u"TC029")) + (kind == u"1" ? FieldNumber(cdsMain->FieldByName(u"TC030")) : 0.0);
  for (cdsHand->Last(); !cdsHand->Bof(); cdsHand->Prior()) {
    cdsHand->Edit();
    SetFieldByVariant(cdsHand->FieldByName(u"UC005"), Variant(FieldNumber(cdsHand->FieldByName(u"UC004")) * base),
                      true);
    cdsHand->Post();
  }
}

void TdmVori06::cdsMainTC041Validate(Field* Sender) {
  if (Sender->IsNull() || Sender->AsFloat() < 0) {
    Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
  CalcHeadTax();
}
