// The returned quantity and its unit: no more returned against an order line
// than it delivered, the price asked again, the amount, and the package and
// picking quantities the server converts.
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;

void TdmVori09::cdsBody1TJ007Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!(sw.G_Valid3 && sw.G_Valid5)) return;
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&line](WideView name) { return line(name)->AsString(); };
  auto number = [&line](WideView name) {
    Field* f = line(name);
    return f->IsNull() ? 0.0 : f->AsFloat();
  };
  const double quantity = Sender->IsNull() ? 0.0 : Sender->AsFloat();
  const bool fromOrder = !text(u"TJ018").empty() && !text(u"TJ019").empty() && !text(u"TJ020").empty();

  if (sw.G_Valid) {
    // No more goes back against an order line than it delivered, counted in
    // the order line's unit.
    if (quantity > 0 && fromOrder) {
      Variant ordered;
      if (GetCheckData(Sender, u"COPTD", u"02",
                       plat::VarArrayOf({Variant(text(u"TJ018")), Variant(text(u"TJ019")), Variant(text(u"TJ020"))}),
                       ordered) &&
          salesanswers::AnswerFound(ordered)) {
        const double delivered = salesanswers::NumberOf(salesanswers::AnswerItem(ordered, 2));
        SetFieldByVariant(line(u"TJ007C2"), Variant(delivered), true);
        FTD010 = salesanswers::AnswerText(ordered, 4);
        const double converted = salesanswers::FirstNumberOf(Brain->GetCounter(
            u"UnitConvert",
            plat::VarArrayOf({Variant(text(u"TJ004")), Variant(quantity), Variant(text(u"TJ008")), Variant(FTD010)})));
        if (CompareFloat(converted, delivered) > 0) {
          Brain->ZqMessage(u"E", u"100016", {Variant(u"")});
          plat::Abort();
        }
      }
    }
    RecomputePickingQty();
    bool linked = false;
    for (WideView name : {u"TJ015", u"TJ016", u"TJ017", u"TJ018", u"TJ019", u"TJ020"})
      if (!text(name).empty()) linked = true;
    if (!linked) FetchUnitPrice(text(u"TJ008"));
    Field* amount = line(u"TJ012");
    if (quantity < 0 || number(u"TJ011") < 0) {
      SetFieldByVariant(amount, Variant(u"0"), true);
    } else {
      // A quantity of nothing is priced as it stands.
      const double q = quantity > 0 ? LinePricedQty(false) : quantity;
      SetFieldByVariant(amount, Variant(LineAmountOf(number(u"TJ011"), q)), true);
    }
  }

  if (sw.G_Valid2 && Brain && Brain->GetKeyValue(u"SYS024") == u"3" && text(u"TJ104C") == u"Y") {
    Field* packages = line(u"TJ035");
    if (static_cast<int>(number(u"TJ035")) == 0) {
      RecomputePackageQty();
    } else if (cdsBody1TJ089ValidateChange_KEY || cdsBody1TJ091ValidateChange_KEY) {
      // The picking quantities' rules changed the quantity themselves.
      RecomputePackageQty();
    } else if (Brain->ZqMessage(u"C", u"100060", {Variant(packages->DisplayLabel())}) == plat::ui::mrOk) {
      RecomputePackageQty();
    }
  }
}

void TdmVori09::cdsBody1TJ008Validate(Field* Sender) {
  Field* price = cdsBody1->FieldByName(u"TJ011");
  Field* amount = cdsBody1->FieldByName(u"TJ012");
  const Variant oldPrice = price->Value(), oldAmount = amount->Value();
  try {
    ChangeLineUnit(Sender);
  } catch (...) {
    // The unit is refused after its price was asked: the line keeps the
    // price and amount of the unit it keeps.
    TSwitchCleared quiet(Sw().G_Valid);
    SetFieldByVariant(price, oldPrice, false);
    SetFieldByVariant(amount, oldAmount, false);
    throw;
  }
}

void TdmVori09::ChangeLineUnit(Field* Sender) {
  const WideString unit = Sender->AsString();
  // A new unit has a price of its own, also while the window fills lines.
  FetchUnitPrice(unit);
  TVori09Switches& sw = Sw();
  if (unit.empty() || !sw.G_Valid3 || !sw.G_Valid || !sw.G_Valid5) return;
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  const WideString item = line(u"TJ004")->AsString();

  Variant row;
  const bool found =
      GetCheckData(Sender, u"INVMB", u"03", plat::VarArrayOf({Variant(item)}), row) && salesanswers::AnswerFound(row);
  // The item's own unit needs no conversion; any other one a factor.
  if (unit != (found ? salesanswers::AnswerText(row, 7) : WideString()) &&
      !AdvCheck(Sender, u"INVMD", u"01", u"", plat::VarArrayOf({Variant(item), Variant(unit)}), u"N")) {
    Brain->ZqMessage(u"E", u"100026", {Variant(u"")});
    plat::Abort();
  }
  if (sw.G_Valid2 && Brain->GetKeyValue(u"SYS024") == u"3" && line(u"TJ104C")->AsString() == u"Y")
    RecomputePackageQty();
  RecomputePickingQty();

  TSwitchCleared cascade(sw.G_Valid);
  FetchUnitPrice(unit);
  auto number = [&line](WideView name) {
    Field* f = line(name);
    return f->IsNull() ? 0.0 : f->AsFloat();
  };
  SetFieldByVariant(line(u"TJ012"), Variant(LineAmountOf(number(u"TJ011"), number(u"TJ007"))), true);
}
