// A quotation line's price: the customer's price from the server, the
// triangle of price, discount and amount, the gift quantity and the
// selling-price floor.
//
// A line's amount TB010 is its price TB009 x the priced quantity x the
// discount rate TB025. Every price comes from the application server
// ("CopUnitPrice", "SalesUnitPrice"); the client only combines and rounds
// them. Numbers are written through the fields' edit texts, so that the
// number and percent handlers round them and the written field's rule runs.
// The two guards FNoRunGetBodyTB007 and FNoRunGetBodyTB010 keep the amount
// and the discount from deriving each other back and forth.
#include <cmath>
#include <vector>

#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerNumber;
using salesanswers::FirstNumberOf;

namespace {

// The amounts' category of the module's number fields.
constexpr int kPriceAmountCategory = 6;

void PutPriceNumber(Field* f, double value) { SetFieldByVariant(f, Variant(value), true); }

}  // namespace

// ---- What the price requests send ------------------------------------------------------------

double TdmVori05::PriceQuantity(bool OnlyFractions) {
  const double quantity = FieldNumberOf(cdsBody1, u"TB007");
  if (quantity == 0 || LineUnitMode() != u"2") return quantity;
  if (OnlyFractions && quantity == std::trunc(quantity)) return quantity;
  const WideString unit = FieldTextOf(cdsBody1, u"TB008");
  return FirstNumberOf(Brain->GetCounter(OnlyFractions ? u"QtyDToS" : u"QtyDTos",
                                         plat::VarArrayOf({Variant(FieldTextOf(cdsBody1, u"TB004")), Variant(quantity),
                                                           Variant(0.0), Variant(unit), Variant(unit)})));
}

WideString TdmVori05::PriceTaxType() {
  if (DBVersionAtLeast(kQuoteItemTaxTag) && FieldTextOf(cdsBody1, u"TB068") == u"2") return u"4";
  return IsNeedCOPTA022() ? WideString(u"1") : FieldTextOf(cdsMain, u"TA022");
}

double TdmVori05::CustomerUnitPrice(double Quantity) {
  auto head = [this](WideView name) { return Variant(FieldTextOf(cdsMain, name)); };
  auto line = [this](WideView name) { return Variant(FieldTextOf(cdsBody1, name)); };
  std::vector<Variant> values{head(u"TA004"),          line(u"TB004"),
                              line(u"TB008"),          head(u"TA007"),
                              Variant(PriceTaxType()), head(u"TA013"),
                              Variant(Quantity),       Variant(FieldNumberOf(cdsMain, u"TA024")),
                              Variant(WideString()),   Variant(FieldNumberOf(cdsMain, u"TA008"))};
  // The price-control tables' request carries four more values.
  if (DBVersionAtLeast(kQuotePriceControlTag) && SysInUse(u"PCC"))
    for (int i = 0; i < 4; ++i) values.emplace_back(WideString());
  return FirstNumberOf(Brain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(values)))));
}

// ---- The price -------------------------------------------------------------------------------

void TdmVori05::Cal_UnitPrice() {
  // Only pricing method 2 takes the customer's price; any other prices at 0.
  const int method = plat::StrToIntDef(plat::Trim(FieldTextOf(cdsMain, u"TA012")), 0);
  const double price = method == 2 ? CustomerUnitPrice(PriceQuantity()) : 0;
  PutPriceNumber(cdsBody1->FieldByName(u"TB009"), price);
}

void TdmVori05::cdsBody1TB009Validate(Field* Sender) {
  TVori05Switches& sw = Sw();
  if (sw.FIsCopySelf || !sw.G_Valid) return;
  const double amount = Sender->AsFloat() * PriceQuantity() * FieldNumberOf(cdsBody1, u"TB025");
  TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
  PutPriceNumber(cdsBody1->FieldByName(u"TB010"), amount);
}

void TdmVori05::cdsBody1TB010Validate(Field* Sender) {
  FNoRunGetBodyTB010 = false;
  TVori05Switches& sw = Sw();
  if (!sw.G_Valid || sw.FIsCopySelf) return;
  Field* price = cdsBody1->FieldByName(u"TB009");
  const double quantity = FieldNumberOf(cdsBody1, u"TB007");
  // A line without a price takes it from the typed amount.
  if (FieldNumberOf(cdsBody1, u"TB009") == 0 && quantity > 0) {
    TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
    const double discount = FieldNumberOf(cdsBody1, u"TB025");
    if (discount != 0) PutPriceNumber(price, Sender->AsFloat() / quantity / discount);
  }
  FNoRunGetBodyTB010 = true;
  // A priced line takes its discount from the typed amount.
  const double amount = Sender->AsFloat();
  const double unitPrice = FieldNumberOf(cdsBody1, u"TB009");
  if (!FNoRunGetBodyTB007 && amount != 0 && unitPrice != 0 && quantity != 0)
    PutPriceNumber(cdsBody1->FieldByName(u"TB025"), amount / unitPrice / quantity * 100);
  FNoRunGetBodyTB007 = false;
}

void TdmVori05::cdsBody1TB025Validate(Field* Sender) {
  FNoRunGetBodyTB007 = false;
  if (!FNoRunGetBodyTB010)
    PutPriceNumber(cdsBody1->FieldByName(u"TB010"),
                   FieldNumberOf(cdsBody1, u"TB009") * PriceQuantity() * (Sender->IsNull() ? 0.0 : Sender->AsFloat()));
  FNoRunGetBodyTB010 = false;
}

// ---- The gift quantity --------------------------------------------------------------------------

void TdmVori05::GetBodyTB015(double xTB007) {
  const Variant date(FieldTextOf(cdsMain, u"TA013"));
  Variant rule;
  GetCheckData(cdsBody1->FieldByName(u"TB007"), u"COPML", u"01",
               plat::VarArrayOf({Variant(FieldTextOf(cdsMain, u"TA004")), date, date,
                                 Variant(FieldTextOf(cdsBody1, u"TB004")), Variant(xTB007)}),
               rule);
  double gift = 0;
  if (AnswerFound(rule)) {
    const double step = AnswerNumber(rule, 1);
    const double steps = step > 0 ? std::trunc(xTB007 / step) : 0;
    gift = steps * AnswerNumber(rule, 2);
  }
  PutPriceNumber(cdsBody1->FieldByName(u"TB015"), gift);
}

// ---- The price floor ---------------------------------------------------------------------------

namespace {

// The floor of a line whose customer's price is `price`: the item's lower
// limit rate below it, to the amount decimals.
double PriceFloorOf(TdmVori05& dm, double price) {
  return RoundFloat((1 - FieldNumberOf(dm.cdsBody1, u"TB004C3")) * price, dm.NumberLength[kPriceAmountCategory]);
}

}  // namespace

double TdmVori05::LineFloorPrice() { return PriceFloorOf(*this, CustomerUnitPrice(PriceQuantity(true))); }

void TdmVori05::CheckPriceLimit() {
  TVori05Switches& sw = Sw();
  Field* amountField = cdsBody1->FieldByName(u"TB010");
  const int decimals = NumberLength[kPriceAmountCategory];
  const double quantity = PriceQuantity(true);
  const Variant standard = Brain->GetCounter(
      u"SalesUnitPrice",
      plat::VarArrayOf({Variant(FieldTextOf(cdsBody1, u"TB004")), Variant(FieldTextOf(cdsBody1, u"TB008")),
                        Variant(FieldTextOf(cdsMain, u"TA007")), Variant(PriceTaxType()),
                        Variant(FieldTextOf(cdsMain, u"TA008")), Variant(FieldNumberOf(cdsMain, u"TA024"))}));
  const double standardAmount = RoundFloat(quantity * FirstNumberOf(standard), decimals);
  auto amount = [this] { return FieldNumberOf(cdsBody1, u"TB010"); };

  if (FieldTextOf(cdsMain, u"TA001C2") == u"Y" && FieldTextOf(cdsBody1, u"TB004C2") == u"Y") {
    const double customerPrice = CustomerUnitPrice(quantity);
    const double rate = FieldNumberOf(cdsBody1, u"TB004C3");
    const double floorAmount = RoundFloat((1 - rate) * quantity * customerPrice, decimals);
    FAMT_1 = PriceFloorOf(*this, customerPrice);
    bool repriced = false;
    // While a quotation is duplicated a line under its floor is priced at
    // the customer's price again instead of being refused.
    auto reprice = [&] {
      FNoRunGetBodyTB007 = true;
      FNoRunGetBodyTB010 = true;
      PutPriceNumber(cdsBody1->FieldByName(u"TB009"), customerPrice);
      PutPriceNumber(cdsBody1->FieldByName(u"TB025"), 100);
      PutPriceNumber(amountField, quantity * customerPrice);
      repriced = true;
    };
    if (CompareFloat(amount(), floorAmount) < 0) {
      if (!sw.FIsCopySelf) {
        Brain->ZqMessage(u"E", u"100343");
        plat::Abort();
      }
      reprice();
    }
    if (CompareFloat(amount(), standardAmount) < 0) {
      if (!sw.FIsCopySelf) {
        Brain->ZqMessage(u"E", u"100548");
        plat::Abort();
      }
      reprice();
    }
    // A line repriced twice is named once.
    if (repriced) {
      const WideString line = FieldTextOf(cdsBody1, u"TB003");
      sw.FUnitPriceStr = sw.FUnitPriceStr.empty() ? line : sw.FUnitPriceStr + u", " + line;
    }
  }
  if (CompareFloat(amount(), standardAmount) < 0) Brain->ZqMessage(u"W", u"100115");
}
