// A quotation line's item, quantities, units, dates and customer item, and
// its checks before it is posted.
//
// The item rule fills a line from the item master and the customer's
// tables. Every write goes through the field setters, so the rules of the
// written fields (unit, packing, price) run as part of it as far as the
// window's switches let them; a rule that must not hear its own writes
// clears its switch for them (TSwitchCleared), which comes back as it was
// on every way out.
#include "framework/double/FieldDapper.h"
#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CD.h"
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
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;
using salesanswers::FirstNumberOf;

namespace {

// What a line's shelf life comes from: the item's own setting (INVMB "29",
// only for an item that has one) and, before it, the customer's (COPVU
// "01"), the customer being the head office where the customer follows it.
struct TShelfLife {
  bool itemHasOne = false;
  bool customerHasOne = false;
  Variant item;
  Variant customer;
  // Whether the line's shelf life may be typed.
  bool Editable() const {
    if (!itemHasOne) return false;
    return customerHasOne ? AnswerText(customer, 1) == u"Y" : AnswerText(item, 55) == u"Y";
  }
};

}  // namespace

// ---- Shared by the line rules --------------------------------------------------------------

WideString TdmVori05::LineUnitMode() const { return Brain ? Brain->GetKeyValue(u"SYS024") : WideString(); }

void TdmVori05::SetLineReadOnly(WideView FieldName, bool ReadOnly) {
  Field* field = cdsBody1->FindField(FieldName);
  if (FieldDapper && field) FieldDapper->DynamicSetFieldReadOnly(field, ReadOnly);
}

void TdmVori05::ConvertPickingQty() {
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  TSwitchCleared picking(F_MB154, F_MB154);
  const Variant reply = Brain->GetCounter(
      u"UnitConvert_picking",
      plat::VarArrayOf({Variant(field(u"TB004")->AsString()), Variant(FieldNumberOf(cdsBody1, u"TB007")),
                        Variant(field(u"TB008")->AsString()), Variant(field(u"TB053")->AsString()),
                        Variant(field(u"TB055")->AsString())}));
  const int low = plat::VarIsArray(reply) ? plat::VarArrayLowBound(reply, 1) : 0;
  SetFieldByVariant(field(u"TB052"), Variant(FirstNumberOf(reply)), true);
  SetFieldByVariant(field(u"TB054"), Variant(AnswerNumber(reply, low + 1)), true);
}

namespace {

// A quantity of the line converted by the server from one unit into
// another ("UnitConvert", element 0).
double LineConverted(TdmVori05& dm, double quantity, WideView from, WideView to) {
  const Variant reply = dm.Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(FieldTextOf(dm.cdsBody1, u"TB004")), Variant(quantity),
                                        Variant(WideString(from)), Variant(WideString(to)), Variant(WideString())}));
  return FirstNumberOf(reply);
}

// In unit mode "3" a fixed-weight item's packing quantities follow its
// quantities. A line without a packing unit has none to follow (the server
// cannot convert into no unit).
bool PackingFollowsQuantity(TdmVori05& dm) {
  return dm.LineUnitMode() == u"3" && FieldTextOf(dm.cdsBody1, u"TB104C") == u"Y" &&
         !FieldTextOf(dm.cdsBody1, u"TB024").empty();
}

// The packages Packing (of the sold or the gift quantity) follow the
// quantity typed into Quantity, converted from the line's unit into the
// packing unit; packages already there are written over only once the
// person agrees. Their own rule is held back meanwhile.
void PackagesFollowQuantity(TdmVori05& dm, TVori05Switches& sw, Field* Quantity, const char16_t* Packing) {
  Field* packing = dm.cdsBody1->FieldByName(Packing);
  if (FieldNumberOf(dm.cdsBody1, Packing) != 0 &&
      dm.Brain->ZqMessage(u"C", u"100060", {Variant(packing->DisplayLabel())}) != plat::ui::mrOk)
    return;
  const double packages =
      LineConverted(dm, Quantity->AsFloat(), FieldTextOf(dm.cdsBody1, u"TB008"), FieldTextOf(dm.cdsBody1, u"TB024"));
  TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
  SetFieldByVariant(packing, Variant(packages), true);
}

// The quantity Target (the sold or the gift quantity) follows the packages
// typed into Packages, converted from the packing unit into the line's
// unit and written without being priced again; false where the packing
// does not follow the quantity.
bool QuantityFollowsPackages(TdmVori05& dm, Field* Packages, const char16_t* Target) {
  if (!PackingFollowsQuantity(dm)) return false;
  SetFieldByVariant(dm.cdsBody1->FieldByName(Target),
                    Variant(LineConverted(dm, Packages->AsFloat(), FieldTextOf(dm.cdsBody1, u"TB024"),
                                          FieldTextOf(dm.cdsBody1, u"TB008"))),
                    true);
  return true;
}

void LineRefuseNegative(TdmVori05& dm, Field* field) {
  if (field->IsNull() || field->AsFloat() >= 0) return;
  dm.Brain->ZqMessage(u"E", u"102746", {Variant(field->DisplayLabel())});
  plat::Abort();
}

// The default packing method of the line's item and unit into TB019,
// without a message when there is none; TB019's rule weighs the line.
void LineDefaultPacking(TdmVori05& dm, Field* item) {
  const WideString code = FieldTextOf(dm.cdsBody1, u"TB004");
  const WideString unit = FieldTextOf(dm.cdsBody1, u"TB008");
  if (code.empty() || unit.empty()) return;
  dm.AdvCheck(item, u"EPSMB", u"02", u"TB019", plat::VarArrayOf({Variant(code), Variant(unit)}), u"N");
}

TShelfLife ShelfLifeOf(TdmVori05& dm, Field* item) {
  TShelfLife out;
  const Variant code(FieldTextOf(dm.cdsBody1, u"TB004"));
  dm.GetCheckData(item, u"INVMB", u"29", plat::VarArrayOf({code}), out.item);
  out.itemHasOne = AnswerFound(out.item);
  if (!out.itemHasOne) return out;
  WideString customer;
  Variant settings;
  dm.GetCheckData(item, u"COPMA", u"02", plat::VarArrayOf({Variant(FieldTextOf(dm.cdsMain, u"TA004"))}), settings);
  if (AnswerFound(settings))
    customer = AnswerText(settings, 63) == u"Y" ? AnswerText(settings, 41) : FieldTextOf(dm.cdsMain, u"TA004");
  out.customerHasOne =
      dm.GetCheckData(item, u"COPVU", u"01", plat::VarArrayOf({Variant(customer), code}), out.customer) &&
      AnswerFound(out.customer);
  return out;
}

void ShelfLifeColumns(TdmVori05& dm, bool editable) {
  dm.SetLineReadOnly(u"TB056", !editable);
  dm.SetLineReadOnly(u"TB057", !editable);
}

// The editability that the item and the unit mode give the line (shared by
// the item's change and the scroll).
void ItemColumnStates(TdmVori05& dm) {
  const WideString mode = dm.LineUnitMode();
  dm.FTB004 = !FieldTextOf(dm.cdsBody1, u"TB004C1").empty();
  const bool fixedNames = FieldTextOf(dm.cdsBody1, u"TB004C") == u"N";
  dm.SetLineReadOnly(u"TB005", fixedNames);
  dm.SetLineReadOnly(u"TB006", fixedNames);
  if (mode == u"1" || mode == u"3") {
    dm.SetLineReadOnly(u"TB008", false);
    dm.SetLineReadOnly(u"TB014", true);
    dm.SetLineReadOnly(u"TB024", true);
  } else if (mode == u"2") {
    dm.SetLineReadOnly(u"TB008", true);
    dm.SetLineReadOnly(u"TB014", true);
    dm.SetLineReadOnly(u"TB024", true);
  }
}

void PackingColumnStates(TdmVori05& dm) {
  const bool noPacking = FieldTextOf(dm.cdsBody1, u"TB024").empty();
  dm.SetLineReadOnly(u"TB022", noPacking);
  dm.SetLineReadOnly(u"TB023", noPacking);
}

}  // namespace

// ---- A new line ------------------------------------------------------------------------------

void TdmVori05::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&field](WideView name, WideView value) { SetFieldByString(field(name), value, false); };
  auto number = [&field](WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };
  text(u"TB011", u"N");
  text(u"TB013", u"N");
  number(u"TB007", 0);
  // Price, amount and discount are written in turn; neither the amount nor
  // the discount is derived from the others meanwhile.
  FNoRunGetBodyTB010 = true;
  FNoRunGetBodyTB007 = true;
  number(u"TB009", 0);
  number(u"TB010", 0);
  number(u"TB015", 0);
  FNoRunGetBodyTB010 = true;
  FNoRunGetBodyTB007 = true;
  const bool customerRate = FieldTextOf(cdsMain, u"TA004C3") == u"Y";
  number(u"TB025", customerRate ? FieldNumberOf(cdsMain, u"TA004C4") * 100 : 100);
  text(u"TB026", FieldTextOf(cdsMain, u"TA032"));
  text(u"TB027", FieldTextOf(cdsMain, u"TA034"));
  if (FieldTextOf(cdsBody1, u"TB016").empty()) {
    text(u"TB016", !TODAY().empty() ? TODAY() : plat::FormatDateTime(u"yyyymmdd", plat::Today()));
  }
  text(u"TB057", u"1");
  if (Sw().FDefaultTB017) text(u"TB017", u"");
}

// ---- Item --------------------------------------------------------------------------------------

void TdmVori05::cdsBody1TB004SetText(Field* Sender, const WideString& Text) {
  if (Sw().G_Valid) {
    BarCodeFieldSetText(Sender, Text);
    return;
  }
  Sender->SetAsWideString(Text);
}

void TdmVori05::cdsBody1TB004Validate(Field* Sender) {
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto put = [&field](WideView name, WideView value) { SetFieldByString(field(name), value, false); };
  auto putNumber = [&field](WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };
  auto head = [this](WideView name) { return FieldTextOf(cdsMain, name); };
  TVori05Switches& sw = Sw();
  const WideString code = Sender->AsString();
  if (code.empty()) {
    put(u"TB005", u"");
    put(u"TB006", u"");
    return;
  }
  if (sw.FIsCopySelf) return;

  const bool itemTax = DBVersionAtLeast(kQuoteItemTaxTag);
  Variant item;
  FTB004 = GetCheckData(Sender, u"INVMB", itemTax ? u"36" : u"01", Variant(), item);
  // The item before leaves its picking units and its tax type.
  auto clearPicking = [&] {
    TSwitchCleared picking(F_MB154, F_MB154);
    FTB053.clear();
    FTB055.clear();
    put(u"TB053", u"");
    put(u"TB055", u"");
    putNumber(u"TB052", 0);
    putNumber(u"TB054", 0);
    if (itemTax) put(u"TB068", AnswerText(item, 87));
  };
  if (sw.G_Valid) {
    if (!FTB004 || !AnswerFound(item)) {
      put(u"TB004C1", u"");
      Brain->ZqMessage(u"E", u"000001", {Variant(Sender->DisplayLabel())});
      plat::Abort();
    }
    // The check finds the item when it may not be sold on the document date.
    const Variant date(head(u"TA013"));
    Variant stopped;
    if (GetCheckData(Sender, u"INVMB", u"16", plat::VarArrayOf({Variant(code), date, date}), stopped)) {
      if (head(u"MQ040C") == u"N") {
        Brain->ZqMessage(u"E", u"100640");
        plat::Abort();
      }
      Brain->ZqMessage(u"W", u"100130");
    }
    // Cleared before the unit is written, whose rule converts into the
    // line's picking units: those of the item before would not convert.
    clearPicking();
    put(u"TB008C", AnswerText(item, 3));
    put(u"TB005", AnswerText(item, 1));
    put(u"TB006", AnswerText(item, 2));
    put(u"TB004C", AnswerText(item, 5));
    put(u"TB014", AnswerText(item, 7));
    put(u"TB004C2", AnswerText(item, 22));
    SetFieldByVariant(field(u"TB004C3"), Variant(AnswerNumber(item, 23)), false);
    put(u"TB024", AnswerText(item, 27));
    put(u"TB104C", AnswerText(item, 28));
    put(u"TB004C4", AnswerText(item, 51));
    put(u"TB004C5", AnswerText(item, 14));

    const TShelfLife shelf = ShelfLifeOf(*this, Sender);
    if (shelf.Editable()) {
      const Variant& from = shelf.customerHasOne ? shelf.customer : shelf.item;
      const int at = shelf.customerHasOne ? 2 : 56;
      putNumber(u"TB056", AnswerNumber(from, at));
      put(u"TB057", AnswerText(from, at + 1));
    } else {
      putNumber(u"TB056", 0);
      put(u"TB057", u"1");
    }
    ShelfLifeColumns(*this, shelf.Editable());

    put(u"TB004C1", code);
    if (!AnswerText(item, 44).empty()) put(u"TB008C", AnswerText(item, 44));
    // The unit's rule checks the unit and prices the line.
    put(u"TB008", FieldTextOf(cdsBody1, u"TB008C"));
    LineDefaultPacking(*this, Sender);
  }

  if (!sw.G_Valid) clearPicking();

  Variant units;
  GetCheckData(Sender, u"INVMB", u"01", Variant(), units);
  if (AnswerFound(units)) {
    FTB053 = AnswerText(units, 46);
    FTB055 = AnswerText(units, 47);
    if (!AnswerText(units, 44).empty()) {
      put(u"TB008C", AnswerText(units, 44));
      put(u"TB008", AnswerText(units, 44));
    }
    // Picking units come in pairs; the missing one is named.
    if (FTB053.empty() != FTB055.empty()) {
      Brain->ZqMessage(u"E", u"000003", {Variant(field(FTB053.empty() ? u"TB053" : u"TB055")->DisplayLabel())});
      plat::Abort();
    }
  }

  if (sw.G_Valid && sw.G_Valid2) {
    TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
    const Variant date(head(u"TA013"));
    Variant own;
    const auto hasCode = [&](const Variant& values, Variant& out) {
      return GetCheckData(Sender, u"COPMG", u"05", values, out) && AnswerFound(out);
    };
    if (salesanswers::CustomerItemCode(hasCode, Variant(head(u"TA004")), head(u"TA004C2"), Variant(code), date, own)) {
      put(u"TB018", AnswerText(own, 1));
      put(u"TB036", AnswerText(own, 2));
      put(u"TB065", AnswerText(own, 3));
      put(u"TB066", AnswerText(own, 4));
    }
  }

  KillBodyBody();
}

void TdmVori05::cdsBody1TB004Change(Field*) {
  SetFieldByString(cdsBody1->FieldByName(u"TB053"), FTB053, false);
  SetFieldByString(cdsBody1->FieldByName(u"TB055"), FTB055, false);
  if (!FTB053.empty() && !FTB055.empty() && F_MB154) ConvertPickingQty();
  CheckTB004();
}

// ---- Column states ------------------------------------------------------------------------------

void TdmVori05::CheckTB004() {
  ItemColumnStates(*this);
  if (FieldTextOf(cdsBody1, u"TB024").empty() && IsDataSetEditing(cdsBody1)) {
    SetFieldByVariant(cdsBody1->FieldByName(u"TB022"), Variant(0), true);
    SetFieldByVariant(cdsBody1->FieldByName(u"TB023"), Variant(0), true);
  }
  PackingColumnStates(*this);
}

void TdmVori05::cdsBody1AfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1AfterScroll(DataSet);
  ItemColumnStates(*this);
  PackingColumnStates(*this);
  if (OwnerFormDataPhase() != dpBrowse) {
    ShelfLifeColumns(*this, false);
    if (!FieldTextOf(cdsBody1, u"TB004").empty())
      ShelfLifeColumns(*this, ShelfLifeOf(*this, cdsBody1->FieldByName(u"TB004")).Editable());
    if (TfrmSimpleBody* foot = Win() ? Win()->FootWindow() : nullptr)
      foot->ReSetSimpleBodyState(FieldTextOf(cdsBody1, u"TB013") == u"Y");
  }
  SetLineReadOnly(u"TB052", FieldTextOf(cdsBody1, u"TB053").empty());
  SetLineReadOnly(u"TB054", FieldTextOf(cdsBody1, u"TB055").empty());
}

// ---- Quantities ----------------------------------------------------------------------------------

void TdmVori05::cdsBody1TB007Validate(Field* Sender) {
  LineRefuseNegative(*this, Sender);
  TVori05Switches& sw = Sw();
  if (sw.FIsCopySelf || !sw.G_Valid) return;
  if (F_MB154) ConvertPickingQty();
  Cal_UnitPrice();
  GetBodyTB015(Sender->AsFloat());
  DefaultTB020TB021();
  if (PackingFollowsQuantity(*this)) PackagesFollowQuantity(*this, sw, Sender, u"TB022");
}

void TdmVori05::cdsBody1TB015Validate(Field* Sender) {
  LineRefuseNegative(*this, Sender);
  DefaultTB020TB021();
  TVori05Switches& sw = Sw();
  if (!sw.G_Valid || !PackingFollowsQuantity(*this)) return;
  Field* packing = cdsBody1->FieldByName(u"TB023");
  if (Sender->AsFloat() == 0) {
    TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
    SetFieldByVariant(packing, Variant(0), true);
    return;
  }
  PackagesFollowQuantity(*this, sw, Sender, u"TB023");
}

void TdmVori05::cdsBody1TB022Validate(Field* Sender) {
  TVori05Switches& sw = Sw();
  if (!sw.G_Valid) return;
  LineRefuseNegative(*this, Sender);
  TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
  if (QuantityFollowsPackages(*this, Sender, u"TB007") && F_MB154) ConvertPickingQty();
}

void TdmVori05::cdsBody1TB023Validate(Field* Sender) {
  TVori05Switches& sw = Sw();
  if (!sw.G_Valid) return;
  LineRefuseNegative(*this, Sender);
  TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
  QuantityFollowsPackages(*this, Sender, u"TB015");
}

// Both picking quantities make the quantity, whose rule prices the line.
void TdmVori05::cdsBody1TB052Validate(Field*) {
  if (!Sw().G_Valid1 || !F_MB154) return;
  TSwitchCleared picking(F_MB154, F_MB154);
  const WideString unit = FieldTextOf(cdsBody1, u"TB008");
  const double quantity =
      LineConverted(*this, FieldNumberOf(cdsBody1, u"TB052"), FieldTextOf(cdsBody1, u"TB053"), unit) +
      LineConverted(*this, FieldNumberOf(cdsBody1, u"TB054"), FieldTextOf(cdsBody1, u"TB055"), unit);
  SetFieldByVariant(cdsBody1->FieldByName(u"TB007"), Variant(quantity), true);
}

void TdmVori05::cdsBody1TB054Validate(Field* Sender) { cdsBody1TB052Validate(Sender); }

void TdmVori05::cdsBody1TB053Validate(Field* Sender) { SetLineReadOnly(u"TB052", Sender->AsString().empty()); }

void TdmVori05::cdsBody1TB055Validate(Field* Sender) { SetLineReadOnly(u"TB054", Sender->AsString().empty()); }

// ---- Unit ------------------------------------------------------------------------------------------

void TdmVori05::cdsBody1TB008Validate(Field* Sender) {
  TVori05Switches& sw = Sw();
  if (sw.FIsCopySelf || !sw.G_Valid) return;
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  if (FTB004) {
    const Variant item(FieldTextOf(cdsBody1, u"TB004"));
    const Variant unit(Sender->AsString());
    Variant found;
    if (!GetCheckData(Sender, u"INVMD", u"02", plat::VarArrayOf({item, unit, item, unit}), found)) {
      Brain->ZqMessage(u"E", u"100026");
      plat::Abort();
    }
    SetFieldByVariant(field(u"TB020"), Variant(0), true);
    SetFieldByVariant(field(u"TB021"), Variant(0), true);
    SetFieldByString(field(u"TB019C"), u"", false);
    SetFieldByString(field(u"TB019"), u"", false);
    LineDefaultPacking(*this, field(u"TB004"));
    if (F_MB154) ConvertPickingQty();
  }
  if (PackingFollowsQuantity(*this)) {
    TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
    const WideString unit = Sender->AsString();
    const WideString packing = FieldTextOf(cdsBody1, u"TB024");
    SetFieldByVariant(field(u"TB022"), Variant(LineConverted(*this, FieldNumberOf(cdsBody1, u"TB007"), unit, packing)),
                      true);
    SetFieldByVariant(field(u"TB023"), Variant(LineConverted(*this, FieldNumberOf(cdsBody1, u"TB015"), unit, packing)),
                      true);
  }
  Cal_UnitPrice();
}

// ---- Quantity breaks ---------------------------------------------------------------------------------

void TdmVori05::cdsBody1TB013Validate(Field* Sender) {
  if (TfrmSimpleBody* foot = Win() ? Win()->FootWindow() : nullptr)
    foot->ReSetSimpleBodyState(Sender->AsString() == u"Y");
}

void TdmVori05::KillBodyBody() {
  if (!cdsFoot->Active() || cdsFoot->IsEmpty()) return;
  if (Brain->ZqMessage(u"C", u"100015") != plat::ui::mrOk) return;
  cdsFoot->Last();
  while (!cdsFoot->IsEmpty()) {
    cdsFoot->Last();
    cdsFoot->Delete();
  }
}

// ---- Validity dates ------------------------------------------------------------------------------------

namespace {

void CheckValidityDates(TdmVori05& dm, Field* Sender) {
  const TVori05Switches& sw = dm.Sw();
  if (!sw.G_Valid || sw.FIsCopySelf || Sender->AsString().empty()) return;
  dm.DateFieldValidate(Sender);
  Field* from = dm.cdsBody1->FieldByName(u"TB016");
  Field* until = dm.cdsBody1->FieldByName(u"TB017");
  // An expiry on the effective date itself is no validity at all.
  if (until->AsString().empty() || until->AsString() > from->AsString()) return;
  dm.Brain->ZqMessage(u"E", u"100083", {Variant(until->DisplayLabel()), Variant(from->DisplayLabel())});
  plat::Abort();
}

}  // namespace

void TdmVori05::cdsBody1TB016Validate(Field* Sender) { CheckValidityDates(*this, Sender); }

void TdmVori05::cdsBody1TB017Validate(Field* Sender) { CheckValidityDates(*this, Sender); }

// ---- Customer item -------------------------------------------------------------------------------------

void TdmVori05::cdsBody1TB018Validate(Field* Sender) {
  TVori05Switches& sw = Sw();
  if (!sw.G_Valid || !sw.G_Valid1 || !sw.G_Valid2) return;
  auto put = [this](WideView name, WideView value) { SetFieldByString(cdsBody1->FieldByName(name), value, false); };
  auto clearNames = [&put] {
    put(u"TB036", u"");
    put(u"TB065", u"");
    put(u"TB066", u"");
  };
  const WideString code = Sender->AsString();
  if (code.empty()) {
    clearNames();
    return;
  }
  // The item written below must not look its customer item up again.
  TSwitchCleared itemLookup(sw.G_Valid2, sw.G_Valid2);
  const Variant customer(FieldTextOf(cdsMain, u"TA004"));
  const WideString date = FieldTextOf(cdsMain, u"TA013");
  Variant own;
  const bool found = FieldTextOf(cdsMain, u"MQ040C") != u"N"
                         ? GetCheckData(Sender, u"COPMG", u"02", plat::VarArrayOf({customer, Variant(code)}), own)
                         : GetCheckData(Sender, u"COPMG", u"04",
                                        plat::VarArrayOf({customer, Variant(code), Variant(date), Variant(date)}), own);
  if (!found) {
    Brain->ZqMessage(u"W", u"000004", {Variant(Sender->DisplayLabel())});
    clearNames();
    return;
  }
  if (!AnswerFound(own)) return;
  const WideString validFrom = AnswerText(own, 6);
  const WideString validUntil = AnswerText(own, 7);
  if ((!validFrom.empty() && validFrom > date) || (!validUntil.empty() && validUntil <= date)) {
    Brain->ZqMessage(u"E", u"103143", {Variant(Sender->DisplayLabel())});
    clearNames();
    plat::Abort();
  }
  put(u"TB004", AnswerText(own, 1));
  put(u"TB036", AnswerText(own, 4));
  put(u"TB065", AnswerText(own, 5));
  put(u"TB066", AnswerText(own, 3));
}

// ---- Line post ---------------------------------------------------------------------------------------------

void TdmVori05::cdsBody1BeforePost(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforePost(DataSet);
  TVori05Switches& sw = Sw();
  if (sw.IsLoadBom) {
    LineDefaultPacking(*this, cdsBody1->FieldByName(u"TB004"));
    DefaultTB020TB021();
  }
  CheckPriceLimit();
  if (sw.FIsCopySelf) return;
  TSwitchCleared cascade(sw.G_Valid, sw.G_Valid);
  if (LineUnitMode() == u"2") {
    // Units and small units written as the person typed them are carried.
    for (const char16_t* name : {u"TB007", u"TB015"}) {
      const double quantity = FieldNumberOf(cdsBody1, name);
      if (quantity == 0) continue;
      const Variant sum = Brain->GetCounter(
          u"QtyAdd", plat::VarArrayOf({Variant(FieldTextOf(cdsBody1, u"TB004")), Variant(quantity), Variant(0.0)}));
      SetFieldByVariant(cdsBody1->FieldByName(name), Variant(FirstNumberOf(sum)), true);
    }
  }
  if (DBVersionAtLeast(kQuoteItemTaxTag) && FieldTextOf(cdsMain, u"TA022") == u"4" &&
      FieldNumberOf(cdsBody1, u"TB010") != 0 && FieldTextOf(cdsBody1, u"TB068") == u"1") {
    Brain->ZqMessage(u"E", u"103079");
    plat::Abort();
  }
}
