// The rules of an order line's price, discount and amount.
//
// A line's amount TD012 follows price TD011 x quantity TD008 x discount rate
// TD026. Every price comes from the application server ("CopUnitPrice",
// "SalesUnitPrice"); no price table is read on the client. Prices and
// amounts are written through the fields' edit texts, so that the data
// module's number handler rounds them to the currency's decimals.
#include <cmath>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::Variant;
using plat::WideView;
using plat::data::Field;

namespace {

// From this version the price request may carry the line's project.
constexpr char16_t kProjectPriceVersion[] = u"HXDB16.0.0040";

void PutPriceNumber(Field* f, double value) { SetFieldByVariant(f, Variant(value), true); }

// The sign plays no part: 3 and -3 are whole, 2.5 and -2.5 are not.
bool PriceQtyIsWhole(double value) { return value == std::trunc(value); }

}  // namespace

// Asks for the price at the given Quantity, which need not be the line's TD008: CheckUnitPrice
// passes the converted one. The server gets the values by position, so their order and count must
// stay as they are. The result is element 0 of the reply, or the reply itself when it is no array.
double TdmVori06::CopUnitPrice(double Quantity, bool WithProject) {
  using namespace vori06money;
  auto head = [this](plat::WideView name) { return cdsMain->FieldByName(name); };
  auto line = [this](plat::WideView name) { return cdsBody1->FieldByName(name); };
  const TVori06FormContract* w = Win();
  // The longer request goes out when the caller asks for it, or when the database version is high
  // enough and PCC is in use. Without a window only the caller's flag counts.
  const bool fourteen =
      WithProject || (VersionFrom(*this, kProjectPriceVersion) && w && IsSysInUse(w->SysList(), u"PCC"));
  std::vector<Variant> values{FieldText(head(u"TC004")),
                              FieldText(line(u"TD004")),
                              FieldText(line(u"TD010")),
                              FieldText(head(u"TC008")),
                              GetTaxType(),
                              FieldText(head(u"TC039")),
                              Quantity,
                              FieldNumber(head(u"TC041")),
                              WideString(),
                              FieldNumber(head(u"TC009")),
                              FieldText(line(u"TD089")),
                              FieldText(line(u"TD088"))};
  // The two extra values go together, making 14 instead of 12; the first is sent empty to hold its
  // position before TD027.
  if (fourteen) {
    values.emplace_back(WideString());
    values.emplace_back(FieldText(line(u"TD027")));
  }
  return ReplyNumber(Brain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(values)))), 0);
}

// The request carries no quantity, so this price cannot vary with it, unlike that of CopUnitPrice.
// TC009 goes as text here and as a number there.
double TdmVori06::SalesUnitPrice() {
  using namespace vori06money;
  const Variant reply = Brain->GetCounter(
      u"SalesUnitPrice",
      plat::VarArrayOf({FieldText(cdsBody1->FieldByName(u"TD004")), FieldText(cdsBody1->FieldByName(u"TD010")),
                        FieldText(cdsMain->FieldByName(u"TC008")), GetTaxType(),
                        cdsMain->FieldByName(u"TC009")->AsWideString(), FieldNumber(cdsMain->FieldByName(u"TC041"))}));
  return ReplyNumber(reply, 0);
}

namespace {

// The quantity the amount is computed with: in big and small units the
// server turns the line's quantity into decimal units.
double PriceAmountQuantity(TdmVori06& dm, WideView operation, bool onlyFractions) {
  using namespace vori06money;
  plat::data::ClientDataSet* body = dm.cdsBody1;
  const double quantity = FieldNumber(body->FieldByName(u"TD008"));
  // With SYS024 at "2" and onlyFractions set, 3 comes back unchanged without a server call, while
  // 2.5 is converted. With onlyFractions clear, 3 is sent as well.
  if (!BigSmallUnits(dm) || (onlyFractions && PriceQtyIsWhole(quantity))) return quantity;
  const WideString unit = FieldText(body->FieldByName(u"TD010"));
  return ReplyNumber(dm.Brain->GetCounter(operation, plat::VarArrayOf({FieldText(body->FieldByName(u"TD004")), quantity,
                                                                       0, unit, unit})),
                     0);
}

}  // namespace

void TdmVori06::cdsBody1TD011Change(Field*) {
  using vori06money::FieldNumber;
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid2 || !sw.G_Valid || !sw.G_Valid18) return;
  // Writing TD012 would set off cdsBody1TD012Change, which works back to price and discount; with
  // G_Valid clear it returns at once.
  TSwitchCleared cascade(sw.G_Valid);
  // The order quantity as it stands, also in big and small units.
  PutPriceNumber(cdsBody1->FieldByName(u"TD012"), FieldNumber(cdsBody1->FieldByName(u"TD011")) *
                                                      FieldNumber(cdsBody1->FieldByName(u"TD008")) *
                                                      FieldNumber(cdsBody1->FieldByName(u"TD026")));
}

void TdmVori06::cdsBody1TD026Change(Field*) {
  using vori06money::FieldNumber;
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18 || !sw.G_Valid2 || !sw.G_Valid || !sw.G_Valid_TD004) return;
  // Unlike the price's change, this one converts the quantity, and whole quantities too.
  const double quantity = PriceAmountQuantity(*this, u"QtyDToS", false);
  TSwitchCleared cascade(sw.G_Valid);
  PutPriceNumber(cdsBody1->FieldByName(u"TD012"), FieldNumber(cdsBody1->FieldByName(u"TD011")) * quantity *
                                                      FieldNumber(cdsBody1->FieldByName(u"TD026")));
}

void TdmVori06::cdsBody1TD012Change(Field*) {
  using vori06money::FieldNumber;
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid2 || !sw.G_Valid || !sw.G_Valid13 || !sw.G_Valid18) return;
  TSwitchCleared cascade(sw.G_Valid);
  Field* price = cdsBody1->FieldByName(u"TD011");
  const double amount = FieldNumber(cdsBody1->FieldByName(u"TD012"));
  const double quantity = FieldNumber(cdsBody1->FieldByName(u"TD008"));
  const double discount = FieldNumber(cdsBody1->FieldByName(u"TD026"));
  // Only a line without a price takes it from the amount; any other keeps
  // its price and takes the discount from the amount.
  if (FieldNumber(price) == 0 && quantity != 0 && discount != 0) PutPriceNumber(price, amount / quantity / discount);
  // The price is read again, so one just filled in above counts, as it was stored. The rate is
  // written as a percentage: amount 180, quantity 2 and price 100 give 180 / 2 / 100 * 100 = 90. A
  // zero quantity or price leaves the discount alone, which also avoids dividing by zero.
  if (quantity != 0 && FieldNumber(price) != 0)
    PutPriceNumber(cdsBody1->FieldByName(u"TD026"), amount / quantity / FieldNumber(price) * 100);
}

// Tests no switch on entry, so a caller gets the amount recalculated even where the change
// handlers would stay idle.
void TdmVori06::DefaultTD012() {
  using vori06money::FieldNumber;
  const double quantity = PriceAmountQuantity(*this, u"QtyDTos", true);
  TVori06Switches& sw = Sw();
  TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
  PutPriceNumber(cdsBody1->FieldByName(u"TD012"), FieldNumber(cdsBody1->FieldByName(u"TD011")) * quantity *
                                                      FieldNumber(cdsBody1->FieldByName(u"TD026")));
}

// Holds the line's amount against the customer's and the standard price. A line entered by hand is
// refused or warned about; a copied one (FIsCopySelf) is repriced instead and its number collected
// in FUnitPriceStr. A copied line then also loses a promotion that no longer applies.
void TdmVori06::CheckUnitPrice() {
  using namespace vori06money;
  TVori06Switches& sw = Sw();
  const bool copying = sw.FIsCopySelf;
  Field* price = cdsBody1->FieldByName(u"TD011");
  Field* discount = cdsBody1->FieldByName(u"TD026");
  Field* amount = cdsBody1->FieldByName(u"TD012");
  const int decimals = NumberLength[6];
  const double quantity = PriceAmountQuantity(*this, u"QtyDTos", true);
  const double standardPrice = SalesUnitPrice();
  // Rounded to NumberLength[6] decimals before comparing, so digits beyond them do not decide. No
  // discount is taken off: 10 at a standard price of 50 makes 500, and a line discounted to 450
  // lies below it.
  const double standardAmount = RoundFloat(quantity * standardPrice, decimals);
  bool repriced = false;
  // The amount goes last: where the switches let the change handlers run, writing price and
  // discount reworks the amount, and the last write settles it at quantity x unitPrice.
  auto priceAgain = [&](double unitPrice) {
    PutPriceNumber(price, unitPrice);
    PutPriceNumber(discount, 100);
    PutPriceNumber(amount, quantity * unitPrice);
    repriced = true;
  };

  if (FieldText(cdsBody1->FieldByName(u"TD004C2")) == u"Y") {
    // A line naming any source in TD017, TD018 or TD019 skips the customer price check, but still
    // meets the standard price check below.
    const bool noSource = FieldText(cdsBody1->FieldByName(u"TD017")).empty() &&
                          FieldText(cdsBody1->FieldByName(u"TD018")).empty() &&
                          FieldText(cdsBody1->FieldByName(u"TD019")).empty();
    if (noSource) {
      const double customerPrice = CopUnitPrice(quantity);
      const double floorRate = FieldNumber(cdsBody1->FieldByName(u"TD004C3"));
      // TD004C3 is the fraction the amount may fall short: at 0.1, quantity 10 and customer price
      // 50 the floor is 0.9 * 10 * 50 = 450. A copied line below it goes to the full 500, not to
      // the floor.
      const double floorAmount = RoundFloat((1 - floorRate) * quantity * customerPrice, decimals);
      if (CompareFloat(FieldNumber(amount), floorAmount) < 0) {
        if (!copying) {
          Brain->ZqMessage(u"E", u"100343");
          plat::Abort();
        }
        priceAgain(customerPrice);
      }
    }
    // The amount is read afresh, so a copied line just raised to the customer price is raised
    // again if the standard price is higher.
    if (CompareFloat(FieldNumber(amount), standardAmount) < 0) {
      if (!copying) {
        Brain->ZqMessage(u"E", u"100548");
        plat::Abort();
      }
      priceAgain(standardPrice);
    }
  }
  // Lines with TD004C2 "Y" below the standard amount were already refused above, so this warning
  // only reaches the others. Copied lines of that other kind pass without a message.
  if (!copying) {
    // A warning the person may accept; Cancel aborts the post.
    if (CompareFloat(FieldNumber(amount), standardAmount) < 0) Brain->ZqMessage(u"W", u"100115");
  } else if (repriced) {
    // A line repriced twice is still listed once; the list grows over successive calls, as in
    // "0001, 0003".
    const WideString lineNo = FieldText(cdsBody1->FieldByName(u"TD003"));
    sw.FUnitPriceStr = sw.FUnitPriceStr.empty() ? lineNo : sw.FUnitPriceStr + u", " + lineNo;
  }

  if (!copying) return;
  Field* promotion = cdsBody1->FieldByName(u"TD088");
  if (FieldText(promotion).empty()) return;
  const WideString kind = FieldText(cdsBody1->FieldByName(u"TD089"));
  const WideString date = FieldText(cdsMain->FieldByName(u"TC039"));
  // Read only when GetCheckData succeeds, so a failed check counts as a promotion that does not
  // apply.
  Variant found;
  const bool applies =
      GetCheckData(promotion,
                   kind == u"1"   ? u"COPVJ"
                   : kind == u"2" ? u"COPVM"
                                  : u"COPVR",
                   kind == u"2" ? u"02" : u"04",
                   plat::VarArrayOf({date, date, FieldText(cdsMain->FieldByName(u"TC004")), FieldText(promotion)}),
                   found) &&
      NumberOf(found[0]) > 0;
  if (applies) return;
  // The promotion's fields are emptied before the price is fetched, because CopUnitPrice sends
  // TD088 and TD089 along and would otherwise still ask with the old promotion.
  SetFieldByString(promotion, u"", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD089"), u"3", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD090"), u"0", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD097"), u"", false);
  PutPriceNumber(price, CopUnitPrice(FieldNumber(cdsBody1->FieldByName(u"TD008"))));
  // The price is read back from its field, so the amount follows the price as stored; the line's
  // discount rate stays in force.
  PutPriceNumber(amount, FieldNumber(price) * FieldNumber(cdsBody1->FieldByName(u"TD008")) * FieldNumber(discount));
}
