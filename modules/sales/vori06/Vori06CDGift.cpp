// The rules of an order line's free and package quantities: the gift or
// spare quantity the line type allows, the package quantities that follow
// the unit quantities of a fixed-weight item in unit mode 3 (and the other
// way round), the picking quantities, the gross weight and volume from the
// packing method or the item master, and the gift quantity the customer's
// or an item promotion's gift rule gives.
#include <cmath>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;

namespace {

using vori06money::AnswerFound;
using vori06money::AnswerItem;
using vori06money::AnswerText;
using vori06money::FieldNumber;
using vori06money::NumberOf;

double GfValue(const Variant& answer, int i) { return NumberOf(AnswerItem(answer, i)); }

// Refuses a negative quantity, weight or volume (or none) with the field's
// label; the field keeps its old value.
void GfRefuseNegative(TdmVori06& dm, Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() >= 0) return;
  dm.cdsBody1->EnableControls();
  dm.Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
  plat::Abort();
}

}  // namespace

// ---- Shared by the rules below ----------------------------------------------------------

namespace {

// The package conversions of a line run for a fixed-weight item in unit
// mode 3, and only while the window has not switched them off.
bool GfPackagesConvert(TdmVori06& dm, const TVori06Switches& sw) {
  return sw.G_Valid4 && vori06money::OrderParam(dm, u"SYS024") == u"3" &&
         dm.cdsBody1->FieldByName(u"TD004C5")->AsString() == u"Y";
}

// Element 0 of the server's conversion of Quantity from one unit of the
// line's item into another.
double GfConvert(TdmVori06& dm, double Quantity, WideView From, WideView To, bool WithEmptyText) {
  auto text = [&dm](WideView name) { return Variant(dm.cdsBody1->FieldByName(name)->AsString()); };
  std::vector<Variant> values{text(u"TD004"), Variant(Quantity), text(From), text(To)};
  if (WithEmptyText) values.emplace_back(WideString());
  return vori06money::ReplyNumber(dm.Brain->GetCounter(u"UnitConvert", plat::VarArray::Of(std::move(values))), 0);
}

// Target := Source converted from unit From to unit To, with the package
// conversions off for the write so that the target does not convert back.
void GfWriteBack(TdmVori06& dm, WideView Target, WideView Source, WideView From, WideView To) {
  const double converted = GfConvert(dm, dm.cdsBody1->FieldByName(Source)->AsFloat(), From, To, true);
  TSwitchCleared packages(dm.Sw().G_Valid4);
  SetFieldByVariant(dm.cdsBody1->FieldByName(Target), Variant(converted), true);
}

}  // namespace

// ---- Gift and spare quantities -------------------------------------------------------------

void TdmVori06::cdsBody1TD024Validate(Field* Sender) { GfRefuseNegative(*this, Sender); }
void TdmVori06::cdsBody1TD025Validate(Field* Sender) { GfRefuseNegative(*this, Sender); }
void TdmVori06::cdsBody1TD050Validate(Field* Sender) { GfRefuseNegative(*this, Sender); }
void TdmVori06::cdsBody1TD035Validate(Field* Sender) { GfRefuseNegative(*this, Sender); }

void TdmVori06::cdsBody1TD030Validate(Field* Sender) {
  if (Sw().G_Valid18) GfRefuseNegative(*this, Sender);
}
void TdmVori06::cdsBody1TD031Validate(Field* Sender) {
  if (Sw().G_Valid18) GfRefuseNegative(*this, Sender);
}
void TdmVori06::cdsBody1TD033Validate(Field* Sender) {
  if (Sw().G_Valid18) GfRefuseNegative(*this, Sender);
}
void TdmVori06::cdsBody1TD032Validate(Field* Sender) {
  if (Sw().G_Valid2) GfRefuseNegative(*this, Sender);
}
void TdmVori06::cdsBody1TD034Validate(Field* Sender) {
  if (Sw().G_Valid2) GfRefuseNegative(*this, Sender);
}

void TdmVori06::cdsBody1TD024Change(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18) return;
  SetTD016Value();
  if (!sw.G_Valid) return;
  if (GfPackagesConvert(*this, sw)) {
    Field* packages = cdsBody1->FieldByName(u"TD034");
    if (Sender->AsFloat() == 0) {
      TSwitchCleared back(sw.G_Valid4);
      SetFieldByVariant(packages, Variant(0), true);
    } else if (packages->AsFloat() == 0) {
      GfWriteBack(*this, u"TD034", u"TD024", u"TD010", u"TD036");
    } else if (sw.G_Valid12 &&
               Brain->ZqMessage(u"C", u"100060", {Variant(packages->DisplayLabel())}) == plat::ui::mrOk) {
      GfWriteBack(*this, u"TD034", u"TD024", u"TD010", u"TD036");
    }
  }
  if (FGiftInterim) return;
  ConvertPickingQty();
  DefaultTD030TD031();
}

void TdmVori06::cdsBody1TD025Change(Field*) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18) return;
  SetTD016Value();
  if (!GfPackagesConvert(*this, sw)) return;
  Field* packages = cdsBody1->FieldByName(u"TD035");
  if (packages->AsFloat() == 0) {
    GfWriteBack(*this, u"TD035", u"TD025", u"TD010", u"TD036");
    return;
  }
  if (Brain->ZqMessage(u"C", u"100060", {Variant(packages->DisplayLabel())}) != plat::ui::mrOk) return;
  GfWriteBack(*this, u"TD035", u"TD025", u"TD010", u"TD036");
  // The column shows the new package quantity at once.
  if (TVori06FormContract* w = Win())
    if (auto* column = dynamic_cast<plat::dbui::GridColumn*>(w->WindowControl(u"gdBody1DBBTVTD035"))) {
      const bool visible = column->Visible();
      column->SetVisible(!visible);
      column->SetVisible(visible);
    }
}

void TdmVori06::cdsBody1TD050Change(Field*) {
  TVori06Switches& sw = Sw();
  SetTD016Value();
  if (!sw.G_Valid) return;
  if (GfPackagesConvert(*this, sw)) {
    if (cdsBody1->FieldByName(u"TD052")->AsFloat() == 0 ||
        Brain->ZqMessage(u"C", u"102545", {Variant(u"是否重新計算備品包裝量?")}) == plat::ui::mrOk)
      GfWriteBack(*this, u"TD052", u"TD050", u"TD010", u"TD036");
  }
  ConvertPickingQty();
  DefaultTD030TD031();
}

// ---- Package quantities ----------------------------------------------------------------------

void TdmVori06::cdsBody1TD032Change(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18) return;
  SetTD016Value();
  if (!GfPackagesConvert(*this, sw)) return;
  const double ordered = GfConvert(*this, Sender->AsFloat(), u"TD036", u"TD010", true);
  // The quantity rule converts the new ordered quantity back into TD032
  // without asking, and clears the flag.
  cdsBody1TD032ValidateChange = true;
  SetFieldByVariant(cdsBody1->FieldByName(u"TD008"), Variant(ordered), true);
  ConvertPickingQty();
}

void TdmVori06::cdsBody1TD033Change(Field*) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18) return;
  SetTD016Value();
  if (GfPackagesConvert(*this, sw)) GfWriteBack(*this, u"TD009", u"TD033", u"TD036", u"TD010");
}

void TdmVori06::cdsBody1TD034Change(Field*) {
  SetTD016Value();
  if (GfPackagesConvert(*this, Sw())) GfWriteBack(*this, u"TD024", u"TD034", u"TD036", u"TD010");
}

void TdmVori06::cdsBody1TD035Change(Field*) {
  SetTD016Value();
  if (GfPackagesConvert(*this, Sw())) GfWriteBack(*this, u"TD025", u"TD035", u"TD036", u"TD010");
}

void TdmVori06::cdsBody1TD052Change(Field* Sender) {
  GfRefuseNegative(*this, Sender);
  SetTD016Value();
  if (GfPackagesConvert(*this, Sw())) GfWriteBack(*this, u"TD050", u"TD052", u"TD036", u"TD010");
}

// ---- Line type ---------------------------------------------------------------------------------

void TdmVori06::cdsBody1TD049Change(Field* Sender) {
  // The other kind's quantities go to 0 together: converting one of them
  // into its package quantity on the way would only ask about a package
  // quantity that goes to 0 next.
  TSwitchCleared packages(Sw().G_Valid4, Sw().G_Valid4);
  auto zero = [this](WideView name) { SetFieldByVariant(cdsBody1->FieldByName(name), Variant(0), true); };
  if (Sender->AsString() == u"1") {
    for (WideView name : {u"TD050", u"TD052", u"TD053"}) zero(name);
    for (WideView name : {u"TD025", u"TD034", u"TD035"}) SetBodyColumnReadOnly(name, false);
    for (WideView name : {u"TD050", u"TD052", u"TD053"}) SetBodyColumnReadOnly(name, true);
    // A combination gift fixes its gift quantity.
    const bool combination =
        !cdsBody1->FieldByName(u"TD088")->AsString().empty() && cdsBody1->FieldByName(u"TD089")->AsString() == u"2";
    SetBodyColumnReadOnly(u"TD024", combination);
    return;
  }
  for (WideView name : {u"TD024", u"TD034", u"TD025", u"TD035"}) zero(name);
  for (WideView name : {u"TD024", u"TD025", u"TD034", u"TD035"}) SetBodyColumnReadOnly(name, true);
  for (WideView name : {u"TD050", u"TD052", u"TD053"}) SetBodyColumnReadOnly(name, false);
}

// ---- Picking quantities ----------------------------------------------------------------------

namespace {

// The large and small picking quantities, in the sales unit, become the
// ordered quantity; the quantity rule reads Key to know who wrote it.
void GfPickingToOrdered(TdmVori06& dm, bool& Key) {
  if (!dm.F_MB154) return;
  // The written quantity does not recompute the picking quantities.
  TSwitchCleared picking(dm.F_MB154);
  auto number = [&dm](WideView name) { return dm.cdsBody1->FieldByName(name)->AsFloat(); };
  const double total = GfConvert(dm, number(u"TD091"), u"TD092", u"TD010", false) +
                       GfConvert(dm, number(u"TD093"), u"TD094", u"TD010", false);
  Key = true;
  plat::ScopeExit clear([&Key] { Key = false; });
  SetFieldByVariant(dm.cdsBody1->FieldByName(u"TD008"), Variant(total), true);
}

}  // namespace

void TdmVori06::cdsBody1TD091Change(Field*) { GfPickingToOrdered(*this, cdsBody1TD091ValidateChange_KEY); }
void TdmVori06::cdsBody1TD093Change(Field*) { GfPickingToOrdered(*this, cdsBody1TD093ValidateChange_KEY); }
void TdmVori06::cdsBody1TD092Validate(Field*) { SetReadOnlyState(u"TD091"); }
void TdmVori06::cdsBody1TD094Validate(Field*) { SetReadOnlyState(u"TD093"); }

// ---- Packing method, weight and volume -------------------------------------------------------

void TdmVori06::cdsBody1TD029Change(Field*) {
  if (Sw().G_Valid18) DefaultTD030TD031();
}

void TdmVori06::DefaultTD030TD031() {
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&field](WideView name) { return field(name)->AsString(); };
  auto number = [this](WideView name, double value) {
    SetFieldByVariant(cdsBody1->FieldByName(name), Variant(value), true);
  };
  const double quantity = FieldNumber(field(u"TD008")) + FieldNumber(field(u"TD024")) + FieldNumber(field(u"TD050"));
  // Nothing to weigh: the line keeps what it shows.
  if (quantity == 0) return;
  const WideString volumeUnit = cdsMain->FieldByName(u"TC099")->AsString();

  if (!text(u"TD029").empty()) {
    if (text(u"TD004").empty() || text(u"TD010").empty()) return;
    Variant packing;
    if (!GetCheckData(field(u"TD029"), u"EPSMC", u"02",
                      plat::VarArrayOf({Variant(text(u"TD004")), Variant(text(u"TD010")), Variant(text(u"TD029")),
                                        Variant(volumeUnit)}),
                      packing)) {
      cdsBody1->EnableControls();
      Brain->ZqMessage(u"E", u"000001", {Variant(field(u"TD029")->DisplayLabel())});
      plat::Abort();
    }
    if (!AnswerFound(packing)) return;
    SetFieldByString(field(u"TD029C"), AnswerText(packing, 1), false);
    const double perPackage = GfValue(packing, 2);
    if (perPackage == 0) {
      number(u"TD030", 0);
      number(u"TD031", 0);
      return;
    }
    // Packages of either level are whole: a part package counts as one.
    const double packages = std::trunc(quantity / perPackage + 0.9999);
    const double perInner = GfValue(packing, 9);
    const double inner = perInner == 0 ? 0 : std::trunc(quantity / perInner + 0.9999);
    number(u"TD030", GfValue(packing, 12) * packages + GfValue(packing, 11) * inner + quantity * GfValue(packing, 14));
    number(u"TD031", quantity / perPackage * GfValue(packing, 5));
    return;
  }

  SetFieldByString(field(u"TD029C"), u"", false);
  number(u"TD030", 0);
  number(u"TD031", 0);
  Variant item;
  if (!GetCheckData(field(u"TD004"), u"INVMB", u"03", plat::VarArrayOf({Variant(text(u"TD004"))}), item) ||
      !AnswerFound(item))
    return;
  const WideString unit = text(u"TD010");
  const WideString packageUnit = AnswerText(item, 26);
  if (unit != packageUnit && unit != AnswerText(item, 7)) return;
  const double perPackage = GfValue(item, 16), net = GfValue(item, 17), gross = GfValue(item, 18);
  // The package volume in cubic feet as kept, or in cubic metres from its
  // size in centimetres.
  const double volume = volumeUnit != u"2"
                            ? GfValue(item, 19)
                            : RoundFloat(GfValue(item, 30) * GfValue(item, 31) * GfValue(item, 32) / 1000000.0, 3);
  double weight = 0, cubage = 0;
  if (unit == packageUnit) {
    weight = quantity * gross;
    cubage = quantity * volume;
  } else if (perPackage != 0) {
    const double packages = quantity / perPackage;
    const double whole = std::trunc(packages);
    const double part = packages - whole;
    if (std::fabs(part) >= 1e-8) {
      // The loose units weigh what they weigh, in a package of their own.
      const double grams = plat::Trim(AnswerText(item, 34)) == u"g" ? 1000.0 : 1.0;
      weight = whole * gross + GfValue(item, 33) * (perPackage * part) / grams + (gross - net);
    } else {
      weight = packages * gross;
    }
    cubage = packages * volume;
  }
  if (net - gross >= 1e-8) {
    cdsBody1->EnableControls();
    Brain->ZqMessage(u"E", u"102865", {Variant(text(u"TD004"))});
    plat::Abort();
  }
  number(u"TD030", weight);
  number(u"TD031", cubage);
}

// ---- Gift quantity from the gift rules ------------------------------------------------------

void TdmVori06::GetBodyTD024(double xTD008) {
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&field](WideView name) { return Variant(field(name)->AsString()); };
  const Variant date(cdsMain->FieldByName(u"TC039")->AsString());
  auto gifts = [xTD008](const Variant& rule) {
    const double step = GfValue(rule, 1);
    return step > 0 ? std::trunc(xTD008 / step) * GfValue(rule, 2) : 0.0;
  };
  // The value is found before it is written: the line's gift goes to 0 first
  // (its package quantity with it, unasked) and then to what a rule gives.
  bool found = false;
  double gift = 0;
  Variant rule;
  if (GetCheckData(field(u"TD004"), u"COPML", u"02",
                   plat::VarArrayOf({Variant(cdsMain->FieldByName(u"TC004")->AsString()), date, date, text(u"TD004"),
                                     Variant(xTD008), text(u"TD010")}),
                   rule) &&
      AnswerFound(rule)) {
    found = true;
    gift = gifts(rule);
  }
  if (field(u"TD089")->AsString() == u"1" && !field(u"TD004")->AsString().empty() &&
      !field(u"TD088")->AsString().empty()) {
    Variant promotion;
    if (GetCheckData(field(u"TD088"), u"COPVK", u"01",
                     plat::VarArrayOf({date, date, text(u"TD088"), text(u"TD004"), Variant(xTD008), text(u"TD010")}),
                     promotion) &&
        AnswerFound(promotion)) {
      found = true;
      gift = gifts(promotion);
    }
  }
  Field* target = field(u"TD024");
  {
    plat::ScopeExit done([this] { FGiftInterim = false; });
    FGiftInterim = found;
    SetFieldByVariant(target, Variant(0), true);
  }
  if (found) SetFieldByVariant(target, Variant(gift), true);
}
