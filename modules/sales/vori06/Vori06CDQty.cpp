// The rules of an order line's quantities and units: the closing code, the
// package and picking quantities the server converts, the price asked again
// when quantity or unit change, and a promotion's minimum quantity.
#include <cmath>

#include "framework/double/FieldDapper.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;

namespace {

// Element i of an operation's answer, a lone value standing for element 0.
Variant QtReply(const Variant& reply, int i) {
  // A lone value answers only for element 0; asking it for another element gives an empty Variant,
  // as does an index past the array's end.
  if (!plat::VarIsArray(reply)) return i == 0 ? reply : Variant();
  // The index counts from the array's low bound: with bounds 1 to 3, i = 0 reads element 1, and i
  // = 3 gives 4, which is past the end.
  const int at = plat::VarArrayLowBound(reply, 1) + i;
  if (at > plat::VarArrayHighBound(reply, 1)) return Variant();
  return reply[at];
}

// Text that does not parse counts as 0, so a caller cannot tell an unreadable answer from a real
// zero.
double QtNumber(const Variant& v) {
  if (v.IsNumeric()) return v.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::VarToStr(v), d) ? d : 0;
}

// The package quantity of each quantity, in the order they convert.
constexpr const char16_t* kQtPackagePairs[][2] = {{u"TD008", u"TD032"}, {u"TD009", u"TD033"}, {u"TD024", u"TD034"},
                                                  {u"TD025", u"TD035"}, {u"TD050", u"TD052"}, {u"TD051", u"TD053"}};

}  // namespace

// ---- Conversions through the server ---------------------------------------------------

void TdmVori06::ConvertPickingQty() {
  if (!F_MB154) return;
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  // A line whose item is not picked in a large and a small unit has no
  // picking quantities; the server converts only into units the item has.
  if (field(u"TD092")->AsString().empty() || field(u"TD094")->AsString().empty()) return;
  // F_MB154 is also the method's entry condition, so while it is cleared a call that the two
  // writes below lead back to returns at once.
  TSwitchCleared picking(F_MB154);
  // The three quantities are converted as one sum: 5, 1 and 2 ask the server for 8, so the picking
  // quantities cover the whole line.
  const double quantity = field(u"TD008")->AsFloat() + field(u"TD024")->AsFloat() + field(u"TD050")->AsFloat();
  const Variant reply = Brain->GetCounter(
      u"UnitConvert_picking",
      plat::VarArrayOf({Variant(field(u"TD004")->AsString()), Variant(quantity), Variant(field(u"TD010")->AsString()),
                        Variant(field(u"TD092")->AsString()), Variant(field(u"TD094")->AsString())}));
  // Without an answer both picking quantities keep their old values; an answer with one element
  // writes 0 to TD093.
  if (reply.IsEmptyOrNull()) return;
  SetFieldByVariant(field(u"TD091"), Variant(QtNumber(QtReply(reply, 0))), true);
  SetFieldByVariant(field(u"TD093"), Variant(QtNumber(QtReply(reply, 1))), true);
}

// Converts QtyField from the line's unit TD010 to its package unit TD036 and writes the result to
// PackField. The caller decides whether an existing package quantity may be overwritten.
void TdmVori06::ConvertPackageQty(WideView QtyField, WideView PackField) {
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  const Variant reply = Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(field(u"TD004")->AsString()), Variant(field(QtyField)->AsFloat()),
                                        Variant(field(u"TD010")->AsString()), Variant(field(u"TD036")->AsString()),
                                        Variant(WideString())}));
  if (reply.IsEmptyOrNull()) return;
  // The package quantity's own rule must not convert back.
  auto back = plat::SaveAndRestore(Sw().G_Valid4, false);
  SetFieldByVariant(field(PackField), Variant(QtNumber(QtReply(reply, 0))), true);
}

// ---- Order quantity ------------------------------------------------------------------------

void TdmVori06::cdsBody1TD008Validate(Field* Sender) {
  // Zero passes, and no switch turns this check off. Abort leaves by an exception, so the controls
  // are enabled before it.
  if (Sender->AsFloat() >= 0) return;
  cdsBody1->EnableControls();
  Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
  plat::Abort();
}

void TdmVori06::cdsBody1TD008Change(Field* Sender) {
  TVori06Switches& sw = Sw();
  // G_Valid18 silences the whole rule, while G_Valid and G_Valid2 stop it only after SetTD016Value
  // has run.
  if (!sw.G_Valid18) return;
  SetTD016Value();
  if (!(sw.G_Valid && sw.G_Valid2)) return;
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&](WideView name) { return field(name)->AsString(); };
  GetBodyTD024(Sender->AsFloat());

  // These two are not opposites: a line with TD017 and TD018 filled but TD019 empty is neither,
  // and goes to the branch that keeps the price.
  const bool fromSource = !text(u"TD017").empty() && !text(u"TD018").empty() && !text(u"TD019").empty();
  const bool noSource = text(u"TD017").empty() && text(u"TD018").empty() && text(u"TD019").empty();
  if ((fromSource && text(u"TD011C1") == u"Y") || noSource) {
    SetFieldByVariant(field(u"TD011"), Variant(CopUnitPrice(Sender->AsFloat(), false)), true);
  } else {
    // The source's price stays; only the amount follows the quantity.
    const Variant amount(Sender->AsFloat() * field(u"TD011")->AsFloat() * field(u"TD026")->AsFloat());
    if (fromSource) {
      // For a line with a complete source, G_Valid13 is off only while the amount is written.
      TSwitchCleared keepDiscount(sw.G_Valid13);
      SetFieldByVariant(field(u"TD012"), amount, true);
    } else {
      // Reached only when one or two of the three source fields are filled; G_Valid13 is on
      // afterwards, whatever it was before.
      SetFieldByVariant(field(u"TD012"), amount, true);
      sw.G_Valid13 = true;
    }
  }
  DefaultTD030TD031();

  if (sw.G_Valid4 && UnitMode() == u"3" && text(u"TD004C5") == u"Y") {
    // A package quantity of 0, or one of the flags, lets the conversion run without a question.
    // Otherwise, say with 4 already in TD032, it is replaced only if the person answers OK.
    if (field(u"TD032")->AsFloat() == 0 || cdsBody1TD032ValidateChange) {
      ConvertPackageQty(u"TD008", u"TD032");
      // The flag serves one conversion; left on, the next change of quantity would overwrite the
      // package quantity without asking.
      cdsBody1TD032ValidateChange = false;
    } else if (cdsBody1TD091ValidateChange_KEY || cdsBody1TD093ValidateChange_KEY) {
      ConvertPackageQty(u"TD008", u"TD032");
      // The column shows the new package quantity at once.
      if (plat::dbui::DBBandedTableView* view = DoubleContract() ? DoubleContract()->BodyGridView() : nullptr)
        if (plat::dbui::GridColumn* column = view->GetColumnByFieldName(u"TD032")) {
          // The earlier visibility is put back, so a column that was hidden stays hidden.
          const bool visible = column->Visible();
          column->SetVisible(false);
          column->SetVisible(visible);
        }
    } else if (Brain->ZqMessage(u"C", u"100060", {Variant(field(u"TD032")->DisplayLabel())}) == plat::ui::mrOk) {
      ConvertPackageQty(u"TD008", u"TD032");
    }
  }

  if (!text(u"TD088").empty() && text(u"TD089") == u"1") {
    const Variant date(cdsMain->FieldByName(u"TC039")->AsString());
    Variant promotion;
    if (GetCheckData(
            field(u"TD088"), u"COPVJ", u"02",
            plat::VarArrayOf({date, date, Variant(text(u"TD088")), Variant(text(u"TD004")), Variant(text(u"TD010"))}),
            promotion) &&
        QtNumber(QtReply(promotion, 0)) > 0) {
      // The minimum loses its decimals before it is compared, shown or written: 12.7 counts as 12.
      const double minimum = std::trunc(QtNumber(QtReply(promotion, 10)));
      // The tolerance absorbs floating-point noise: against a minimum of 12, a quantity of
      // 11.999999999 passes, while 11 brings up the question.
      if (minimum - Sender->AsFloat() > 1e-8) {
        cdsBody1->EnableControls();
        if (Brain->ZqMessage(u"C", u"102595",
                             {Variant(text(u"TD004")), Variant(plat::IntToStr(static_cast<std::int64_t>(minimum)))}) ==
            plat::ui::mrOk) {
          // When this write runs the rule again, the quantity equals the minimum, the difference
          // is 0 and the question does not come back.
          SetFieldByVariant(Sender, Variant(minimum), true);
        } else {
          // Below its minimum the line loses the promotion, and is priced again
          // as a line without one.
          SetFieldByString(field(u"TD088"), u"", false);
          // G_Valid must be on for the rule to get past its second check when the quantity is
          // written back to itself. TD088 is already empty by then, so that run skips the
          // promotion block.
          sw.G_Valid = true;
          SetFieldByVariant(Sender, Variant(Sender->AsFloat()), true);
        }
        // Both answers end this run here, because the write to TD008 above has already put the
        // quantity through its rules; the picking conversion below is not reached from this run.
        plat::Abort();
      }
    }
  }
  ConvertPickingQty();
}

// ---- Delivered quantity ---------------------------------------------------------------------

void TdmVori06::cdsBody1TD009Validate(Field* Sender) {
  // Unlike the check on TD008, this one lets a negative quantity through while G_Valid18 is off.
  if (!Sw().G_Valid18 || Sender->AsFloat() >= 0) return;
  cdsBody1->EnableControls();
  Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
  plat::Abort();
}

void TdmVori06::cdsBody1TD009Change(Field*) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18) return;
  SetTD016Value();
  if (!(sw.G_Valid4 && UnitMode() == u"3" && cdsBody1->FieldByName(u"TD004C5")->AsString() == u"Y")) return;
  Field* package = cdsBody1->FieldByName(u"TD033");
  // The question comes only when there is a package quantity to lose; at 0 the conversion runs
  // straight away.
  if (package->AsFloat() == 0 ||
      Brain->ZqMessage(u"C", u"100060", {Variant(package->DisplayLabel())}) == plat::ui::mrOk)
    ConvertPackageQty(u"TD009", u"TD033");
}

// ---- Unit and package unit ------------------------------------------------------------------

void TdmVori06::cdsBody1TD010Validate(Field* Sender) {
  // Without G_Valid2 and FTD004 a unit is accepted unchecked, and the change rule below does
  // nothing under the same condition.
  if (!(Sw().G_Valid2 && FTD004)) return;
  const WideString unit = Sender->AsString();
  // The stock unit needs no conversion.
  if (unit == cdsBody1->FieldByName(u"TD010C1")->AsString()) return;
  const Variant item(cdsBody1->FieldByName(u"TD004")->AsString());
  Variant found;
  if (GetCheckData(Sender, u"INVMD", u"02", plat::VarArrayOf({item, Variant(unit), item, Variant(unit)}), found))
    return;
  Brain->ZqMessage(u"E", u"100026");
  plat::Abort();
}

void TdmVori06::cdsBody1TD010Change(Field*) {
  TVori06Switches& sw = Sw();
  if (!(sw.G_Valid2 && FTD004)) return;
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  if (sw.G_Valid && sw.G_Valid4 && UnitMode() == u"3" && field(u"TD004C5")->AsString() == u"Y") {
    // With both switches off, all six pairs convert without the questions a single quantity's
    // change would ask. They come back on at the end of the block, before the price is written.
    TSwitchCleared cascade(sw.G_Valid);
    TSwitchCleared packages(sw.G_Valid4);
    for (const auto& pair : kQtPackagePairs) ConvertPackageQty(pair[0], pair[1]);
  }
  // The pick list writes the prices of the lines it adds.
  if (!sw.IsF3) SetFieldByVariant(field(u"TD011"), Variant(CopUnitPrice(field(u"TD008")->AsFloat(), false)), true);
  // What TD030, TD031 and TD029 held belonged to the old unit, so they are emptied before the
  // lookup by item and unit; if either key is empty, TD029 stays empty.
  SetFieldByVariant(field(u"TD030"), Variant(0), true);
  SetFieldByVariant(field(u"TD031"), Variant(0), true);
  SetFieldByString(field(u"TD029C"), u"", false);
  SetFieldByString(field(u"TD029"), u"", false);
  const WideString item = field(u"TD004")->AsString();
  const WideString unit = field(u"TD010")->AsString();
  if (!item.empty() && !unit.empty())
    AdvCheck(field(u"TD004"), u"EPSMB", u"02", u"TD029", plat::VarArrayOf({Variant(item), Variant(unit)}), u"N");
  // TD010 is an input of the picking conversion, so a new unit needs it again even when the
  // quantities stay the same.
  ConvertPickingQty();
}

void TdmVori06::cdsBody1TD036Change(Field* Sender) {
  TVori06Switches& sw = Sw();
  // Only emptying the package unit acts here; changing it to another unit leaves the package
  // quantities as they are.
  if (!sw.G_Valid4 || !Sender->AsString().empty()) return;
  // ConvertPackageQty turns off the same switch: the zeros must not be converted back into the
  // quantities.
  TSwitchCleared packages(sw.G_Valid4);
  for (const auto& pair : kQtPackagePairs) SetFieldByVariant(cdsBody1->FieldByName(pair[1]), Variant(0), true);
}

// ---- Quantity still being typed at the post -------------------------------------------------------

void TdmVori06::DoBodyQtyAdd() {
  TVori06Switches& sw = Sw();
  TVori06FormContract* w = Win();
  // This needs unit mode 2 and the package conversions need mode 3, so the two never apply to the
  // same setting.
  if (!w || !sw.G_Valid2 || UnitMode() != u"2") return;
  plat::dbui::DBBandedTableView* view = DoubleContract() ? DoubleContract()->BodyGridView() : nullptr;
  plat::dbui::GridColumn* column = view ? view->FocusedColumn() : nullptr;
  if (!column || !column->DataBinding()) return;
  Field* field = cdsBody1->FindField(column->DataBinding()->FieldName());
  if (!field || field->AsFloat() == 0) return;
  const WideString name = plat::UpperCase(field->FieldName());
  // Commas around both the list and the name make whole names match: in ",TD008,TD024," the name
  // TD008 is found but TD00 is not. Upper case on both sides makes the spelling of the list
  // irrelevant.
  const WideString listed = u"," + plat::UpperCase(sw.QtyAddSet) + u",";
  if (listed.find(u"," + name + u",") != WideString::npos) w->DoQtyAdd(name);
}
