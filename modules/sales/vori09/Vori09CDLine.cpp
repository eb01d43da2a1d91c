// The line's item, unit and price: the item check and what the item brings
// into the line, the default lot number, the customer's item number, the
// unit price and amount, the warehouse, the lot typed by hand, the line type
// and the picking and package quantities.
//
// Every write goes through the field setters, so that the rules of the
// fields written run as part of the item's rule, as far as the window's
// switches let them; a rule that must not see its own write run back clears
// the switch around it and sets it again however the write ends.
#include <cmath>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "framework/kernel/Product_Series.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;
using salesanswers::NumberOf;

namespace {

// The database tags from which the item row comes from a later check, the
// line carries the item's tax kind, and its temperature zone and project
// price.
constexpr char16_t kLineTaxKindTag[] = u"HXDB15.0.0030";
constexpr char16_t kLineZoneTag[] = u"HXDB16.0.0040";

// A lot still to be given, and a storage location still to be given.
constexpr char16_t kLotPlaceholder[] = u"********************";
// The warehouse rule puts this into TJ049 when the warehouse keeps locations but the item has none
// there. Its lot counterpart above is compared as a whole in the lot rule, so a changed length
// must be the same for writer and reader; both use the constant.
constexpr char16_t kLocationPlaceholder[] = u"**********";

// Numeric answers convert directly and text answers are trimmed first, so " 12 " gives 12. Blank
// or unreadable text gives the caller's fallback: 0 for a shelf life or acceptance period, 1 for
// the kind of period.
int LineIntOf(const Variant& v, int otherwise) {
  if (v.IsNumeric()) return v.ToInt();
  int out = 0;
  return plat::TryStrToInt(plat::Trim(plat::VarToStr(v)), out) ? out : otherwise;
}

// All three kinds open the lot and date columns. The item rule treats W apart: it gets neither the
// placeholder nor an automatic number, so its lot starts empty.
bool LotManaged(WideView control) { return control == u"Y" || control == u"T" || control == u"W"; }

}  // namespace

// ---- Shared by the line rules ------------------------------------------------------

double TdmVori09::LinePricedQty(bool OnlyFractions) {
  // Amounts are figured on this quantity, not always on TJ007 itself. A null TJ007 counts as 0.
  Field* quantity = cdsBody1->FieldByName(u"TJ007");
  const double q = quantity->IsNull() ? 0.0 : quantity->AsFloat();
  // The server is asked only when SYS024 is "2". With OnlyFractions a whole quantity skips the
  // request: 12 comes back as 12, while 12.5 is sent on.
  if (!Brain || Brain->GetKeyValue(u"SYS024") != u"2" || (OnlyFractions && q == std::trunc(q))) return q;
  const WideString unit = cdsBody1->FieldByName(u"TJ008")->AsString();
  const Variant reply =
      Brain->GetCounter(u"QtyDTos", plat::VarArrayOf({Variant(cdsBody1->FieldByName(u"TJ004")->AsString()), Variant(q),
                                                      Variant(0), Variant(unit), Variant(unit)}));
  return salesanswers::FirstNumberOf(reply);
}

// Delivery keys take precedence over order keys, and a source counts only when its three keys are
// all filled. With price 10, quantity 3 and a TJ011C1 of 0.9 the amount is 27; without a full
// source it is 30. The amount rule turns this around when it derives a price, so both must change
// together.
double TdmVori09::LineAmountOf(double Price, double Quantity) {
  auto text = [this](WideView name) { return cdsBody1->FieldByName(name)->AsString(); };
  auto number = [this](WideView name) {
    Field* f = cdsBody1->FieldByName(name);
    return f->IsNull() ? 0.0 : f->AsFloat();
  };
  if (!text(u"TJ015").empty() && !text(u"TJ016").empty() && !text(u"TJ017").empty())
    return Price * Quantity * number(u"TJ011C1");
  if (!text(u"TJ018").empty() && !text(u"TJ019").empty() && !text(u"TJ020").empty())
    return Price * Quantity * number(u"TJ011C2");
  return Price * Quantity;
}

void TdmVori09::RefreshTemperatureZone() {
  // Without a broker the column keeps what it has, and the same holds below when the reply has no
  // rows.
  if (!Brain) return;
  // The item code is a bound value of the request, never part of its text.
  const Variant rows = Brain->GetCounter(
      u"SimpleSql", plat::VarArrayOf({Variant(u"SELECT MB660 FROM $$INVMB WHERE MB001 = :MB001"), Variant(u"MB660"),
                                      plat::VarArrayOf({Variant(cdsBody1->FieldByName(u"TJ004")->AsString())})}));
  if (!plat::VarIsArray(rows) || plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) return;
  // A row may come as an array of columns or as the bare value, so both shapes are taken. Bounds
  // are read from the array and not assumed to start at 0.
  const Variant row = rows[plat::VarArrayLowBound(rows, 1)];
  const Variant zone = plat::VarIsArray(row) ? row[plat::VarArrayLowBound(row, 1)] : row;
  // The column shows the zone but is no entry of the person's.
  SetLineColumnReadOnly(u"MB660C", false);
  // Runs on every way out, so the column is locked again even if the write below throws.
  plat::ScopeExit locked([this] { SetLineColumnReadOnly(u"MB660C", true); });
  SetFieldByVarText(cdsBody1->FieldByName(u"MB660C"), zone, false);
}

// ---- Pricing ----------------------------------------------------------------------------

WideString TdmVori09::PricingTaxCode() {
  // Type "2" is priced as "1" when the document type's MQ070C is "Y"; with another MQ070C it stays
  // "2", and other types pass through unchanged. The line's own tax kind is tested last because it
  // overrides all of these.
  const WideString taxType = cdsMain->FieldByName(u"TI013")->AsString();
  WideString code = taxType;
  if (taxType == u"1" || (taxType == u"2" && cdsMain->FieldByName(u"MQ070C")->AsString() == u"Y")) code = u"1";
  // A tax-free item is priced without tax whatever the return's tax type.
  if (DBVersionAtLeast(kLineTaxKindTag) && cdsBody1->FieldByName(u"TJ055")->AsString() == u"2") code = u"4";
  return code;
}

Variant TdmVori09::CopUnitPriceReply(WideView Unit, double Quantity) {
  // The reply is handed back as it came: FetchUnitPrice enters it as text, the price check reads
  // it as a number. Without a broker it is an empty Variant.
  if (!Brain) return Variant();
  auto head = [this](WideView name) { return cdsMain->FieldByName(name); };
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  // The request is positional, so the order of these eight values matters. Quantity is a parameter
  // because one caller passes TJ007 and the other the converted quantity.
  Field* rate = head(u"TI036");
  std::vector<Variant> values{Variant(head(u"TI004")->AsString()),
                              Variant(line(u"TJ004")->AsString()),
                              Variant(WideString(Unit)),
                              Variant(head(u"TI008")->AsString()),
                              Variant(PricingTaxCode()),
                              Variant(head(u"TI034")->AsString()),
                              Variant(Quantity),
                              Variant(rate->IsNull() ? 0.0 : rate->AsFloat())};
  const TVori09FormContract* w = Win();
  // The project's own price is asked for only where the database keeps
  // project prices and the project system is in use.
  if (DBVersionAtLeast(kLineZoneTag) && w && IsSysInUse(w->SysList(), u"PCC")) {
    // Five empty strings hold places nine to thirteen, so that TJ028 arrives as the fourteenth
    // value. Dropping one would shift it into another parameter.
    for (int i = 0; i < 5; ++i) values.emplace_back(WideString());
    values.emplace_back(line(u"TJ028")->AsString());
  }
  return Brain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(values))));
}

void TdmVori09::FetchUnitPrice(WideView Unit) {
  // Sends the plain TJ007, with null as 0. Once the price is written, the rule of TJ011 works out
  // TJ012, provided G_Valid, G_Valid3 and G_Valid5 are on.
  Field* quantity = cdsBody1->FieldByName(u"TJ007");
  const Variant reply = CopUnitPriceReply(Unit, quantity->IsNull() ? 0.0 : quantity->AsFloat());
  // Entered as the price's text, so that the unit-price rule runs.
  SetFieldByVariant(cdsBody1->FieldByName(u"TJ011"), Variant(plat::VarToStr(reply)), true);
}

void TdmVori09::CheckTJ012Price() {
  // Compares TJ012 with a floor under the standard price and, where it applies, one under the
  // customer's price. Both findings are warnings: nothing is aborted or changed. Brain must be
  // set, since it is used here without a test.
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  const double q = LinePricedQty(true);
  Variant item;
  // Price control needs an item that is found and has "Y" in field 22; field 23 is then the
  // fraction the amount may fall below the list price.
  const bool found = GetCheckData(line(u"TJ004"), u"INVMB", u"03", Variant(), item) && AnswerFound(item);
  const bool control = found && AnswerText(item, 22) == u"Y";
  const double ratio = control ? NumberOf(Variant(AnswerText(item, 23))) : 100.0;

  const Variant standard =
      Brain->GetCounter(u"SalesUnitPrice",
                        plat::VarArrayOf({Variant(line(u"TJ004")->AsString()), Variant(line(u"TJ008")->AsString()),
                                          Variant(cdsMain->FieldByName(u"TI008")->AsString()),
                                          Variant(PricingTaxCode()), Variant(cdsMain->FieldByName(u"TI009")->AsFloat()),
                                          Variant(cdsMain->FieldByName(u"TI036")->AsFloat())}));
  // The server may answer with an array or a single value; of an array the first element is the
  // price.
  const double standardPrice =
      NumberOf(plat::VarIsArray(standard) ? AnswerItem(standard, plat::VarArrayLowBound(standard, 1)) : standard);
  const int decimals = NumberLength[6];
  // With a ratio of 0.1, a quantity of 10 and a standard price of 50 the floor is 0.9 * 500 = 450,
  // so an amount of 440 warns and 450 passes.
  const double amount = line(u"TJ012")->IsNull() ? 0.0 : line(u"TJ012")->AsFloat();
  // Without price control the ratio 100 puts the floor below zero.
  const double standardFloor = RoundFloat((1 - ratio) * (q * standardPrice), decimals);

  // One filled key is enough to count as linked here, whereas LineAmountOf wants all three of a
  // source. A linked line skips the customer's price and the request for it, but is still held to
  // the standard floor.
  bool linked = false;
  for (WideView name : {u"TJ015", u"TJ016", u"TJ017", u"TJ018", u"TJ019", u"TJ020"})
    if (!line(name)->AsString().empty()) linked = true;
  if (control && !linked) {
    const double customerPrice = NumberOf(CopUnitPriceReply(line(u"TJ008")->AsString(), q));
    const double customerFloor = RoundFloat((1 - ratio) * (q * customerPrice), decimals);
    if (CompareFloat(amount, customerFloor) < 0) Brain->ZqMessage(u"W", u"100118", {Variant(u"")});
  }
  if (CompareFloat(amount, standardFloor) < 0) Brain->ZqMessage(u"W", u"100115", {Variant(u"")});
}

// ---- Conversions through the server ------------------------------------------------------

void TdmVori09::RecomputePickingQty() {
  // F_MB154 is both the permission to convert and the guard against recursion. A caller that has
  // cleared it itself gets no conversion, so it must let its own guard end before calling.
  if (!F_MB154 || !Brain) return;
  // The picking quantities' own rules must not convert back.
  TSwitchCleared picking(F_MB154);
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  const Variant reply =
      Brain->GetCounter(u"UnitConvert_picking",
                        plat::VarArrayOf({Variant(line(u"TJ004")->AsString()), Variant(line(u"TJ007")->AsFloat()),
                                          Variant(line(u"TJ008")->AsString()), Variant(line(u"TJ090")->AsString()),
                                          Variant(line(u"TJ092")->AsString())}));
  // The two quantities come in one reply, TJ089's first and TJ091's right after it, counted from
  // the array's own lower bound.
  const int low = plat::VarIsArray(reply) ? plat::VarArrayLowBound(reply, 1) : 0;
  SetFieldByVariant(line(u"TJ089"), Variant(NumberOf(AnswerItem(reply, low))), true);
  SetFieldByVariant(line(u"TJ091"), Variant(NumberOf(AnswerItem(reply, low + 1))), true);
}

void TdmVori09::RecomputePackageQty() {
  // The package quantity's own rule must not convert back.
  TSwitchCleared packages(Sw().G_Valid2);
  if (!Brain) return;
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  // TJ007 is converted from the line's unit TJ008 to the package unit TJ036, so both units must be
  // on the line before this is called.
  const Variant reply = Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(line(u"TJ004")->AsString()), Variant(line(u"TJ007")->AsFloat()),
                                        Variant(line(u"TJ008")->AsString()), Variant(line(u"TJ036")->AsString())}));
  SetFieldByVariant(line(u"TJ035"), Variant(salesanswers::FirstNumberOf(reply)), true);
}

// ---- Lot numbers ---------------------------------------------------------------------------

WideString TdmVori09::GetLotno(Field* xField, WideView xValue1, WideView xValue2, WideView xValue3) {
  // xValue1 is the item, xValue2 a date as yyyymmdd and xValue3 the number of serial digits. The
  // number is built as a date prefix plus the next serial within that prefix. Copy counts from 1,
  // so the month starts at position 5.
  const WideString date(xValue2);
  const WideString year = plat::Copy(date, 1, 4), month = plat::Copy(date, 5, 2), day = plat::Copy(date, 7, 2);
  int yearNumber = 0;
  plat::TryStrToInt(year, yearNumber);
  WideString prefix;
  // For 20100315 the types give 20100315, 03152010, 15032010, 990315 and 0990315. The last two
  // count years from 1911 and differ only in the year's padding. With another date type the prefix
  // stays empty and the lot is the serial alone.
  switch (DateType()) {
    case 1: prefix = year + month + day; break;
    case 2: prefix = month + day + year; break;
    case 3: prefix = day + month + year; break;
    case 4: prefix = plat::IntToStr(yearNumber - 1911) + month + day; break;
    case 5: prefix = ZeroPadInt(3, yearNumber - 1911) + month + day; break;
    default: break;
  }
  int digits = 0;
  // Unreadable or negative digit counts are taken as 0, and then the date prefix is the whole lot
  // number with no lookup of earlier lots.
  if (!plat::TryStrToInt(plat::Trim(xValue3), digits) || digits < 0) digits = 0;
  if (digits == 0) return prefix;

  // With prefix 20240315 and three digits the search runs from 20240315000 to 20240315999. The
  // total length, here 11, goes along with the range.
  const WideString lowest = prefix + WideString(static_cast<std::size_t>(digits), u'0');
  const WideString highest = prefix + WideString(static_cast<std::size_t>(digits), u'9');
  Variant found;
  GetCheckData(xField, u"INVME", u"05",
               plat::VarArrayOf({Variant(WideString(xValue1)), Variant(lowest), Variant(highest),
                                 Variant(digits + static_cast<int>(prefix.size()))}),
               found);
  // The answer is the last number taken in the range. When there is none the serial starts at 1,
  // as in 20240315001.
  WideString last = plat::Trim(AnswerText(found, 1));
  if (last.empty()) return prefix + PadLeftStr(u"1", {digits, u'0'});
  // The day's serials are used up: the line gets no lot number.
  if (last == highest) return WideString();
  // Raises the serial inside the string itself, so 20240315007 becomes 20240315008. The test for
  // the highest number has to come first, because there is no further serial of that width.
  AddSerialNo(last, digits, 1);
  return last;
}

// ---- Item --------------------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ004Validate(Field* Sender) {
  // Cleared before anything else, so that a failed or skipped check cannot leave the previous
  // item's row for the change rule, which takes its values from here.
  TJ004Return = Variant();
  // The serial ranges belong to the item the line had.
  if (cdsBody1->State() != plat::data::dsInsert) Delete_COPTZ();
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  const WideString item = Sender->AsString();
  // An emptied item is accepted without a check. The columns describing the item are blanked, and
  // the temperature zone goes to "1" where the database has it.
  if (item.empty()) {
    for (WideView name : {u"TJ005", u"TJ006", u"MB092C", u"MB197C", u"MB174C", u"MB175C"})
      SetFieldByString(line(name), u"", false);
    if (DBVersionAtLeast(kLineZoneTag)) SetFieldByString(line(u"MB660C"), u"1", false);
    return;
  }
  // The check number follows the database level. The change rule reads field 53 and field 54 of
  // the answer under the same two tags, so the choice here and those reads must stay in step.
  const WideString checkType = !DBVersionAtLeast(kLineTaxKindTag) ? u"03"
                               : !DBVersionAtLeast(kLineZoneTag)  ? u"37"
                                                                  : u"42";
  Variant row;
  GetCheckData(Sender, u"INVMB", checkType, Variant(), row);
  TVori09Switches& sw = Sw();
  // With the cascade off the item is neither refused nor kept, and the change rule then has no row
  // to fill the line from.
  if (!sw.G_Valid) return;
  if (AnswerFound(row)) {
    // Tells the warehouse rule that the line has an item, from which point an unknown warehouse is
    // refused.
    FTH004 = true;
    if (sw.G_Valid3 && sw.G_Valid5) {
      const Variant date(cdsMain->FieldByName(u"TI034")->AsString());
      Variant notSold;
      // The check finds the item when it may not be sold on the date.
      if (GetCheckData(Sender, u"INVMB", u"16", plat::VarArrayOf({Variant(item), date, date}), notSold) &&
          AnswerFound(notSold)) {
        // The document type decides how strict this is: unless MQ040C is "N" the person is warned
        // and the item stands, while "N" refuses it. The abort comes before TJ004Return is set, so
        // a refused item leaves no row behind.
        if (cdsMain->FieldByName(u"MQ040C")->AsString() != u"N") {
          Brain->ZqMessage(u"W", u"100130", {Variant(u"")});
        } else {
          Brain->ZqMessage(u"E", u"100640", {Variant(u"")});
          plat::Abort();
        }
      }
    }
    TJ004Return = row;
  } else if (sw.G_Valid3 && sw.G_Valid5) {
    Brain->ZqMessage(u"E", u"000001", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
}

// Runs on the row that the check left in TJ004Return. The order of steps matters: units, tax kind
// and lot dates are written first, because the package quantity, the price, the automatic lot and
// the column states read them back from the line. Source keys, acceptance period and temperature
// zone follow.
void TdmVori09::cdsBody1TJ004Change(Field* Sender) {
  plat::data::ClientDataSet* body = cdsBody1;
  auto line = [body](WideView name) { return body->FieldByName(name); };
  auto text = [&line](WideView name) { return line(name)->AsString(); };
  auto head = [this](WideView name) { return cdsMain->FieldByName(name)->AsString(); };
  auto put = [&line](WideView name, WideView value) { SetFieldByString(line(name), value, false); };
  auto putNumber = [&line](WideView name, double value) { SetFieldByVariant(line(name), Variant(value), true); };
  TVori09Switches& sw = Sw();

  // Emptying TJ131 sets off its own rule, which blanks the other contract columns. It comes before
  // the test for an empty item, so clearing the item drops the contract too.
  put(u"TJ131", u"");
  const WideString item = Sender->AsString();
  if (item.empty()) return;
  // The written fields' rules may look other things up; the item's row
  // stays the one its check answered.
  const Variant r = TJ004Return;
  // A second answer about the same item, used for its sales unit in field 44 and its picking units
  // in fields 46 and 47. Whether the check ran is kept, since each use depends on it.
  Variant r1;
  const bool r1Ran = GetCheckData(Sender, u"INVMB", u"01", Variant(), r1);
  const bool found = plat::VarIsArray(r) && AnswerFound(r);
  auto at = [&r](int i) { return AnswerText(r, i); };

  if (sw.G_Valid && found) {
    FTH004 = true;
    put(u"TJ005", at(1));
    put(u"TJ006", at(2));
    put(u"TJ014C", at(3));
    put(u"TJ004C", at(6));
    put(u"TJ004C1", at(42));
    // The item's sales unit takes its stock unit's place; written once, so
    // that the unit's rule asks for the price once.
    WideString unit = at(7);
    if (r1Ran && AnswerFound(r1) && !AnswerText(r1, 44).empty()) unit = AnswerText(r1, 44);
    put(u"TJ008", unit);
    // Written only when the item has a default warehouse, so an item without one leaves the line's
    // warehouse alone. The write runs the warehouse rule, which settles TJ049.
    if (!at(8).empty()) put(u"TJ013", at(8));
    put(u"TJ010", at(9));
    put(u"TJ036", at(27));
    put(u"TJ104C", at(28));
  }

  if (found) {
    put(u"MB092C", at(45));
    put(u"MB197C", at(46));
    put(u"MB174C", at(47));
    put(u"MB175C", at(48));
    if (DBVersionAtLeast(kLineTaxKindTag)) put(u"TJ055", at(53));
    if (DBVersionAtLeast(kLineZoneTag)) put(u"MB660C", at(54));
    // Opened first so that the values below can be written; an item without lots gets all four
    // locked again.
    for (WideView name : {u"TJ014", u"TJ096", u"TJ057", u"TJ056"}) SetLineColumnReadOnly(name, false);
    // 2 stands for months and 3 for years; other values, a blank one included, mean days.
    const int periods = LineIntOf(AnswerItem(r, 52), 1);
    const WideString period = periods == 2 ? u"M" : periods == 3 ? u"Y" : u"D";
    const WideString control = text(u"TJ014C");
    // The lot rule lets both the placeholder and an empty lot pass, so this write starts no
    // lookup.
    put(u"TJ014", control == u"Y" || control == u"T" ? kLotPlaceholder : u"");
    if (!LotManaged(at(3))) {
      for (WideView name : {u"TJ014", u"TJ096", u"TJ057", u"TJ056"}) {
        put(name, u"");
        SetLineColumnReadOnly(name, true);
      }
    } else {
      const WideString date = head(u"TI034");
      // "Y" is set by the lot rule when a typed lot is already known. Its dates then belong to
      // that lot and are not worked out from the item.
      if (text(u"TJ014C1") != u"Y") {
        // The dates come from the document date, not from the manufacture
        // date's own rule.
        TSwitchCleared fromManufacture(sw.G_Valid10);
        // A shelf life ends the day before its last period; none ends on
        // the document date itself.
        auto lifeEnd = [&](int n) {
          // From 20240315, 10 days give 20240324 and 6 months give 20240914: the period is added
          // and one day taken off. A life of 0 gives 20240315.
          return n == 0 ? date : IncYMD(Variant(IncYMD(Variant(date), period, n)), u"D", -1);
        };
        put(u"TJ096", lifeEnd(LineIntOf(AnswerItem(r, 4), 0)));
        put(u"TJ057", lifeEnd(LineIntOf(AnswerItem(r, 5), 0)));
        put(u"TJ056", date);
      }
      if ((at(3) == u"Y" || at(3) == u"T") && FMQ094) {
        TSwitchCleared fromManufacture(sw.G_Valid10);
        // While this is set the lot rule returns at once; otherwise the number just made would be
        // looked up and treated like one typed by hand.
        FAutoLotNo = true;
        plat::ScopeExit lotDone([this] { FAutoLotNo = false; });
        // With MQ094C at "1" the number is based on TJ096, which is why the dates are settled
        // before the lot. An empty result from GetLotno replaces the placeholder with nothing.
        const WideString base = head(u"MQ094C") == u"1" ? text(u"TJ096") : date;
        put(u"TJ014", GetLotno(Sender, item, base, head(u"MQ095C")));
      }
    }
  }

  // Comes after the item's units are on the line, as the conversion reads TJ008 and TJ036 from
  // there.
  if (Brain && Brain->GetKeyValue(u"SYS024") == u"3" && text(u"TJ104C") == u"Y") {
    TSwitchCleared packages(sw.G_Valid2);
    RecomputePackageQty();
  }

  // Asked for here with the final unit and tax kind, since PricingTaxCode reads TJ055 from the
  // line.
  FetchUnitPrice(text(u"TJ008"));

  // The customer's own number of the item, unless the item came from it.
  if ((sw.G_Valid || text(u"TJ029").empty()) && sw.G_Valid12) {
    // With both switches off, the rule of TJ029 does not look the number up and so does not write
    // the item back, which would start this rule again. Both get their earlier values when the
    // block ends.
    auto keepCascade = plat::SaveAndRestore(sw.G_Valid, false);
    auto keepChecks = plat::SaveAndRestore(sw.G_Valid3, false);
    const Variant date(head(u"TI034"));
    Variant own;
    if (GetCheckData(Sender, u"COPMG", u"05", plat::VarArrayOf({Variant(head(u"TI004")), Variant(item), date, date}),
                     own))
      put(u"TJ029", AnswerText(own, 1));
  }

  // Needs TJ004C and TJ036 of the new item, so it cannot move above the writes of those columns.
  CheckFTJ004();

  {
    // Clears what the previous item left without converting. The block must close before
    // RecomputePickingQty is called below, because that method returns at once while F_MB154 is
    // off.
    TSwitchCleared picking(F_MB154);
    put(u"TJ090", u"");
    put(u"TJ092", u"");
    putNumber(u"TJ089", 0);
    putNumber(u"TJ091", 0);
  }
  // Picking quantities are worked out only if the item was found and has both units; otherwise the
  // blanks and zeros just written remain.
  if (r1Ran && NumberOf(AnswerItem(r1, 0)) != 0 && !AnswerText(r1, 46).empty() && !AnswerText(r1, 47).empty()) {
    put(u"TJ090", AnswerText(r1, 46));
    put(u"TJ092", AnswerText(r1, 47));
    RecomputePickingQty();
  }

  // A delivery line of another item is no source of this line.
  if (!text(u"TJ015").empty() && !text(u"TJ016").empty() && !text(u"TJ017").empty()) {
    Variant delivered;
    if (GetCheckData(Sender, u"COPTH", u"18",
                     plat::VarArrayOf({Variant(text(u"TJ015")), Variant(text(u"TJ016")), Variant(text(u"TJ017"))}),
                     delivered) &&
        AnswerFound(delivered) && AnswerText(delivered, 1) != item)
      for (WideView name : {u"TJ015", u"TJ041", u"TJ042", u"TJ059", u"TJ018"}) put(name, u"");
  }

  // The acceptance period: the customer's (or its head office's) setting
  // for the item, else the item's own.
  SetLineColumnReadOnly(u"TJ096", true);
  const WideString date = head(u"TI034");
  // The state of a line without an acceptance period: 0 of unit "1", no date, and all three
  // columns locked.
  auto noAcceptance = [&] {
    putNumber(u"TJ093", 0);
    put(u"TJ094", u"1");
    put(u"TJ095", u"");
    for (WideView name : {u"TJ093", u"TJ094", u"TJ095"}) SetLineColumnReadOnly(name, true);
  };
  // Unit "1" counts days including the document date, so 30 days from 20240315 end on 20240413.
  // Other units count months without taking a day off: 2 months end on 20240515.
  auto acceptance = [&](const Variant& life, const Variant& unit) {
    const int n = LineIntOf(life, 0);
    putNumber(u"TJ093", n);
    put(u"TJ094", plat::VarToStr(unit));
    put(u"TJ095", plat::VarToStr(unit) != u"1" ? IncYMD(Variant(date), u"M", n) : IncYMD(Variant(date), u"D", n - 1));
    for (WideView name : {u"TJ093", u"TJ094", u"TJ095"}) SetLineColumnReadOnly(name, false);
  };
  Variant a;
  const bool aRan = GetCheckData(Sender, u"INVMB", u"29", plat::VarArrayOf({Variant(item)}), a);
  // Without the item's answer TJ096 stays locked from above, and TJ056 is emptied and locked as
  // well.
  if (!aRan || !AnswerFound(a)) {
    noAcceptance();
    put(u"TJ056", u"");
    SetLineColumnReadOnly(u"TJ056", true);
  } else {
    SetLineColumnReadOnly(u"TJ096", false);
    const WideString customer = head(u"TI004C4") == u"Y" ? head(u"MA065C") : head(u"TI004");
    Variant settings;
    GetCheckData(cdsMain->FieldByName(u"TI004"), u"COPMA", u"02", plat::VarArrayOf({Variant(customer)}), settings);
    // The two members are replaced only when the customer is found; otherwise they keep their
    // earlier values, and the choice below uses those.
    if (NumberOf(AnswerItem(settings, 0)) != 0) {
      FCOPMA149 = AnswerText(settings, 62);
      FCOPMA150 = AnswerText(settings, 63);
    }
    Variant c;
    // The setting just read decides whose agreement counts: "Y" takes the head office in MA065C,
    // another value the customer of the return.
    const WideString whose = FCOPMA150 == u"Y" ? head(u"MA065C") : head(u"TI004");
    if (GetCheckData(Sender, u"COPVU", u"01", plat::VarArrayOf({Variant(whose), Variant(item)}), c) && AnswerFound(c)) {
      // A setting found for the customer is final. If it says no acceptance period, the item's own
      // setting is not consulted, even when that one has a period.
      if (AnswerText(c, 4) != u"Y")
        noAcceptance();
      else
        acceptance(AnswerItem(c, 5), AnswerItem(c, 6));
    } else if (AnswerText(a, 58) != u"Y") {
      noAcceptance();
    } else {
      acceptance(AnswerItem(a, 59), AnswerItem(a, 60));
    }
  }

  // Last, so the zone read from the item table replaces the one the check brought. The item must
  // already be on the line, as the request takes it from TJ004.
  if (DBVersionAtLeast(kLineZoneTag)) RefreshTemperatureZone();
}

void TdmVori09::cdsBody1TJ004SetText(Field* Sender, const WideString& Text) {
  // While the cascade is on, entered text goes through the bar-code converter. With it off the
  // text is stored as it stands.
  if (Sw().G_Valid) {
    // The bar-code converter reads the document type's item entry method.
    if (!PrdField) PrdField = cdsMain->FindField(u"MQ024C");
    BarCodeFieldSetText(Sender, Text);
    return;
  }
  Sender->SetAsString(Text);
}

// ---- Column states ---------------------------------------------------------------------------

void TdmVori09::CheckFTJ004() {
  auto text = [this](WideView name) { return cdsBody1->FieldByName(name)->AsString(); };
  // Sets column states from values already on the line and writes no data. Without a broker, or in
  // a mode other than 1, 2 or 3, the states of TJ008, TJ010 and TJ036 stay as they were.
  const WideString mode = Brain ? Brain->GetKeyValue(u"SYS024") : WideString();
  if (mode == u"1" || mode == u"3") {
    SetLineColumnReadOnly(u"TJ008", false);
    SetLineColumnReadOnly(u"TJ010", true);
    SetLineColumnReadOnly(u"TJ036", true);
  } else if (mode == u"2") {
    SetLineColumnReadOnly(u"TJ008", true);
    SetLineColumnReadOnly(u"TJ010", true);
    SetLineColumnReadOnly(u"TJ036", true);
  }
  // TJ004C of "N" locks the item's name and specification columns TJ005 and TJ006; another value
  // opens them.
  const bool fixedNames = text(u"TJ004C") == u"N";
  SetLineColumnReadOnly(u"TJ005", fixedNames);
  SetLineColumnReadOnly(u"TJ006", fixedNames);
  const bool noQuantities = text(u"TJ030") == u"2";
  for (WideView name : {u"TJ007", u"TJ035", u"TJ047", u"TJ048"}) SetLineColumnReadOnly(name, noQuantities);
  // Must follow the loop above, which opens these columns for type "1": without a package unit in
  // TJ036 the two package columns are locked again.
  if (text(u"TJ030") == u"1") {
    const bool noPackage = text(u"TJ036").empty();
    SetLineColumnReadOnly(u"TJ035", noPackage);
    SetLineColumnReadOnly(u"TJ048", noPackage);
  }
}

// ---- Unit price and amount ---------------------------------------------------------------------

void TdmVori09::cdsBody1TJ011Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!(sw.G_Valid3 && sw.G_Valid5 && sw.G_Valid)) return;
  // The amount written below has its own rule. With G_Valid off that rule does not derive a price
  // back from the amount, yet it can still refresh the tax.
  TSwitchCleared cascade(sw.G_Valid);
  // Whole quantities are converted here too, unlike in CheckTJ012Price, and the amount rule
  // divides by the same quantity.
  const double amount = LineAmountOf(Sender->IsNull() ? 0.0 : Sender->AsFloat(), LinePricedQty(false));
  SetFieldByVariant(cdsBody1->FieldByName(u"TJ012"), Variant(amount), true);
}

void TdmVori09::cdsBody1TJ012Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3) return;
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto number = [&line](WideView name) {
    Field* f = line(name);
    return f->IsNull() ? 0.0 : f->AsFloat();
  };
  const double amount = Sender->IsNull() ? 0.0 : Sender->AsFloat();

  // The commission of an export order line follows the returned amount.
  if (sw.FCHECK_EPS && !line(u"TJ018")->AsString().empty() && !line(u"TJ019")->AsString().empty()) {
    Variant commission;
    if (GetCheckData(line(u"TJ018"), u"COPVX", u"01",
                     plat::VarArrayOf({Variant(line(u"TJ018")->AsString()), Variant(line(u"TJ019")->AsString())}),
                     commission) &&
        AnswerFound(commission)) {
      // This part precedes the test of G_Valid5 and MoneyFieldValidate, so the commission follows
      // the amount even when the price and tax steps are skipped.
      const WideString kind = AnswerText(commission, 4);
      const double rate = NumberOf(AnswerItem(commission, 6));
      const int decimals = NumberLength[6];
      // TJ038 holds the rate as a percentage and TJ039 the money: a rate of 0.05 on an amount of
      // 1000 gives 5 and 50.
      if (kind == u"1") {
        SetFieldByVariant(line(u"TJ038"), Variant(rate * 100), true);
        SetFieldByVariant(line(u"TJ039"), Variant(RoundFloat(amount * rate, decimals)), true);
      } else if (kind == u"3") {
        SetFieldByVariant(line(u"TJ038"), Variant(rate * 100), true);
        Variant listed;
        const bool onList =
            GetCheckData(line(u"TJ004"), u"EPSMJ", u"01",
                         plat::VarArrayOf({Variant(u"3"), Variant(line(u"TJ004")->AsString())}), listed);
        // FMI003 says how the item list is meant: "1" gives commission to items on it, "2" to
        // items off it. When neither fits, TJ039 is left alone although the percentage has been
        // written.
        if ((sw.FMI003 == u"1" && onList) || (sw.FMI003 == u"2" && !onList))
          SetFieldByVariant(line(u"TJ039"), Variant(RoundFloat(amount * rate, decimals)), true);
      }
    }
  }
  if (!(sw.G_Valid5 && MoneyFieldValidate)) return;

  // Only a line without a price takes it from its amount.
  if (sw.G_Valid) {
    // Keeps the price written below from running its rule's calculation, which would replace the
    // amount being entered.
    TSwitchCleared cascade(sw.G_Valid);
    if (number(u"TJ011") == 0 && number(u"TJ007") != 0 && amount != 0) {
      const double q = LinePricedQty(false);
      // The converted quantity can differ from TJ007, so it is tested on its own before it
      // divides.
      if (q != 0) {
        const bool fromDelivery = !line(u"TJ015")->AsString().empty() && !line(u"TJ016")->AsString().empty() &&
                                  !line(u"TJ017")->AsString().empty();
        const bool fromOrder = !line(u"TJ018")->AsString().empty() && !line(u"TJ019")->AsString().empty() &&
                               !line(u"TJ020")->AsString().empty();
        // LineAmountOf in reverse: an amount of 27 for a quantity of 3 with a factor of 0.9 gives
        // a price of 10. A factor that is null or 0 cannot divide, so the plain quotient 9 stands.
        double price = amount / q;
        if (fromDelivery && number(u"TJ011C1") > 0)
          price = amount / q / number(u"TJ011C1");
        else if (fromOrder && number(u"TJ011C2") > 0)
          price = amount / q / number(u"TJ011C2");
        SetFieldByVariant(line(u"TJ011"), Variant(price), true);
      }
    }
  }
  // Reached with the cascade on or off, so an amount written by the unit-price rule updates the
  // tax as well.
  DoMyTax();
}

// ---- Warehouse ---------------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ013Validate(Field* Sender) {
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto put = [&line](WideView name, WideView value) { SetFieldByString(line(name), value, false); };
  // An emptied warehouse is accepted and ends the rule here; TJ049 and its column state are not
  // touched.
  if (Sender->AsString().empty()) {
    put(u"MC030C", u"");
    if (!line(u"TJ013C")->AsString().empty()) put(u"TJ013C", u"");
    return;
  }
  TVori09Switches& sw = Sw();
  Variant warehouse;
  if (GetCheckData(Sender, u"CMSMC", u"12", Variant(), warehouse) && AnswerFound(warehouse)) {
    put(u"TJ013C", AnswerText(warehouse, 1));
    put(u"MC030C", AnswerText(warehouse, 9));
  } else if (sw.G_Valid3 && sw.G_Valid5 && FTH004) {
    // A line without an item yet takes any warehouse; its item checks it.
    Brain->ZqMessage(u"E", u"000001", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
  const WideString item = line(u"TJ004")->AsString();
  if (!item.empty()) {
    Variant stock;
    GetCheckData(Sender, u"INVMC", u"04", plat::VarArrayOf({Variant(item), Variant(Sender->AsString())}), stock);
    // Without a stock record for this item and warehouse both columns are blanked, so that no
    // location of an earlier warehouse is carried into TJ049 below.
    const bool kept = NumberOf(AnswerItem(stock, 0)) != 0;
    put(u"TJ013C2", kept ? AnswerText(stock, 1) : WideString());
    put(u"MC027C", kept ? AnswerText(stock, 13) : WideString());
  }
  // Anything but "N" counts as keeping locations, a blank included. The column is opened before it
  // is written, and locked only after it has been emptied in the other case.
  if (line(u"MC030C")->AsString() != u"N") {
    const WideString location = line(u"MC027C")->AsString();
    SetLineColumnReadOnly(u"TJ049", false);
    put(u"TJ049", location.empty() ? kLocationPlaceholder : location);
  } else {
    put(u"TJ049", u"");
    SetLineColumnReadOnly(u"TJ049", true);
  }
}

// ---- Lot typed by hand -----------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ014Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  const WideString lot = Sender->AsString();
  // Leaves numbers made by the item rule, the placeholder and an emptied lot unchecked. G_Valid2
  // also lets another rule write a lot without this lookup.
  if (!sw.G_Valid2 || FAutoLotNo || lot == kLotPlaceholder || lot.empty() || !(sw.G_Valid3 && sw.G_Valid5)) return;
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto put = [&line](WideView name, WideView value) { SetFieldByString(line(name), value, false); };
  Variant known;
  if (GetCheckData(Sender, u"INVME", u"03", plat::VarArrayOf({Variant(line(u"TJ004")->AsString()), Variant(lot)}),
                   known)) {
    if (!AnswerFound(known)) return;
    put(u"TJ096", AnswerText(known, 2));
    if (AnswerText(known, 5) == u"Y") Brain->ZqMessage(u"W", u"A00012", {Variant(u"")});
    // The lot's own dates stand: their rules must not work them out again.
    TSwitchCleared lotDates(sw.G_Valid2);
    // The item rule reads this mark and then leaves the three dates as they are. They are locked
    // here because they belong to the known lot.
    put(u"TJ014C1", u"Y");
    put(u"TJ096", AnswerText(known, 2));
    put(u"TJ057", AnswerText(known, 4));
    put(u"TJ056", AnswerText(known, 6));
    for (WideView name : {u"TJ096", u"TJ057", u"TJ056"}) SetLineColumnReadOnly(name, true);
    return;
  }
  // A new lot is accepted with a warning. Its dates are opened for entry, and the mark lets the
  // item rule work them out again.
  put(u"TJ014C1", u"N");
  Brain->ZqMessage(u"W", u"A00011", {Variant(u"")});
  for (WideView name : {u"TJ096", u"TJ057", u"TJ056"}) SetLineColumnReadOnly(name, false);
}

// ---- Source-delivery keys ----------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ015Validate(Field*) { SetFieldByString(cdsBody1->FieldByName(u"TJ016"), u"", false); }

// The middle link of a chain: TJ015 empties TJ016, which runs this rule and empties TJ017. Code
// filling all three must therefore write them in the order TJ015, TJ016, TJ017, or the later keys
// are lost.
void TdmVori09::cdsBody1TJ016Validate(Field*) { SetFieldByString(cdsBody1->FieldByName(u"TJ017"), u"", false); }

// ---- Customer item number ------------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ029Validate(Field* Sender) {
  if (DBVersionAtLeast(kLineZoneTag)) RefreshTemperatureZone();
  TVori09Switches& sw = Sw();
  // When the rules are off, or From15To18 is set, nothing is looked up and G_Valid12 is simply
  // switched on again at the end.
  if (sw.G_Valid3 && sw.G_Valid5 && !From15To18) {
    if (!sw.G_Valid) return;
    // G_Valid12 is switched off below for the item write. This brings it back on each exit from
    // here, including an abort raised by the item's rule.
    plat::ScopeExit lookupAgain([&sw] { sw.G_Valid12 = true; });
    const Variant customer(cdsMain->FieldByName(u"TI004")->AsString());
    const Variant code(Sender->AsString());
    const WideString date = cdsMain->FieldByName(u"TI034")->AsString();
    const bool byDate = cdsMain->FieldByName(u"MQ040C")->AsString() == u"N";
    Variant own;
    // With MQ040C at "N" the document date is part of the request; otherwise the number is looked
    // up without a date.
    const bool ran = byDate ? GetCheckData(Sender, u"COPMG", u"04",
                                           plat::VarArrayOf({customer, code, Variant(date), Variant(date)}), own)
                            : GetCheckData(Sender, u"COPMG", u"02", plat::VarArrayOf({customer, code}), own);
    if (!ran) {
      // The number stays as typed and the item as it is.
      Brain->ZqMessage(u"W", u"000004", {Variant(Sender->DisplayLabel())});
      return;
    }
    const double count = NumberOf(AnswerItem(own, 0));
    if (count > 0) {
      const WideString start = AnswerText(own, 6), end = AnswerText(own, 7);
      // Dates compare as yyyymmdd text. The start day is included and the end day is not: on
      // 20240315 an end of 20240315 is refused and 20240316 passes. An empty bound leaves that
      // side open.
      if ((!start.empty() && start > date) || (!end.empty() && end <= date)) {
        Brain->ZqMessage(u"E", u"103143", {Variant(Sender->DisplayLabel())});
        plat::Abort();
      }
    }
    if (byDate ? count > 0 : count != 0) {
      // The item's rules run, but do not look this number up again.
      sw.G_Valid12 = false;
      // Runs the whole item rule for the item found. As G_Valid12 is off, that rule does not
      // overwrite the number typed here.
      SetFieldByString(cdsBody1->FieldByName(u"TJ004"), AnswerText(own, 1), false);
    }
    return;
  }
  sw.G_Valid12 = true;
}

// ---- Line type ---------------------------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ030Validate(Field* Sender) {
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  // Type "2" is a line without quantities. CheckFTJ004 uses the same test for the same four
  // columns, so a new type has to be handled in both places.
  const bool noQuantities = Sender->AsString() == u"2";
  if (!noQuantities) {
    for (WideView name : {u"TJ007", u"TJ047", u"TJ048", u"TJ035"}) SetLineColumnReadOnly(name, false);
    line(u"TJ013")->SetRequired(true);
  } else {
    for (WideView name : {u"TJ007", u"TJ047", u"TJ048", u"TJ035"}) {
      // The zero goes in while the column's earlier state still holds, and the lock follows. Each
      // write also runs the rule of the quantity concerned.
      SetFieldByVariant(line(name), Variant(0), true);
      SetLineColumnReadOnly(name, true);
    }
    SetLineColumnReadOnly(u"TJ013", false);
  }
  const TVori09FormContract* w = Win();
  // The question below comes up only for a line without quantities that still has rows in
  // cdsFoot2, and only where PSM is in use.
  if (!noQuantities || !cdsFoot2 || !cdsFoot2->Active() || cdsFoot2->IsEmpty() ||
      !IsSysInUseDef(w ? w->SysList() : Variant(), u"PSM"))
    return;
  if (Brain->ZqMessage(u"C", u"102633", {Variant(u"")}) == 1) {
    // Deletes from the end until the set is empty, so no position has to be kept between
    // deletions.
    while (!cdsFoot2->IsEmpty()) {
      cdsFoot2->Last();
      cdsFoot2->Delete();
    }
  } else {
    // The rows are kept when the answer is not 1. G_Valid9 stays off after this rule, as nothing
    // here sets it again.
    Sw().G_Valid9 = false;
  }
}

// ---- CRM contract --------------------------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ131Validate(Field* Sender) {
  // A filled number leaves the related columns alone. Emptying it clears all six, and the item
  // rule relies on this when it blanks TJ131 for a changed item.
  if (!Sender->AsString().empty()) return;
  for (WideView name : {u"TJ128", u"TJ129", u"TJ130", u"TJ132", u"TJ133", u"TJ134"})
    SetFieldByString(cdsBody1->FieldByName(name), u"", false);
}
