// The sales area's named operations and the rules they follow.
//
// ExchangeRate: the currency's latest rate of the kind asked on or before
//   the date (CMSMG); 1 for the local currency (SYS003). "I" (incoming) and
//   "E" (outgoing) read MG004 of the rows of their own kind; "O" (the
//   customs' rate) reads MG005 and "W" (the banks' negotiation rate) MG006,
//   of the latest row of any kind that gives one (above 0). No such rate
//   fails, naming both the currency and the date.
// Tax: the tax and the untaxed amount as the client's tax split
//   (CalcTaxAmounts) makes them, to the currency's amount decimals (CMSMF
//   MF004): tax type "1" (tax included) tax = amount / (1 + rate) x rate and
//   the untaxed amount the rest; "2" (tax added) tax = amount x rate and the
//   untaxed amount the whole; any other type no tax. Amounts round half away
//   from zero. A currency without a row (none chosen yet) counts in the
//   local currency's decimals. Asked with three values (the return's header
//   tax), the rate is the company's (SYS004).
// QtyAdd, QtyDToS: an item with a small unit (INVMB MB005, whose unit row
//   says how many small units make one unit) writes a quantity as units and,
//   in the three decimals, small units: 2.013 is 2 units and 13 small ones.
//   QtyAdd adds the quantities and the signed terms in small units and
//   writes the sum back so, carrying whole units (2.010 + 0.005 with 12 to a
//   unit is 3.003); QtyDToS answers such a quantity in decimal units (2.006
//   with 12 to a unit is 2.5). Any other item adds plainly.
// UnitConvert: the quantity in the from unit goes through the item's
//   factors (INVMD) to its stock unit and from there to the target unit; a
//   unit the item has no factor for fails. UnitConvert_picking: the same to
//   whole large units, the rest in small ones; a line picked in no units
//   (both picking units empty, as the return sends for an item without
//   them) has no picking quantities: [0, 0].
// CopUnitPrice: a sent project's price (PCCMH/PCCMI under the project's
//   code, in the currency, for item and unit, on the date, whoever the
//   customer) first; else, in the fourteen-value request, the customer's
//   price-control price (PCCMH/PCCMI under "####################"); else
//   the customer's price (COPMB/COPMC). A price is the latest row for item,
//   unit and currency effective on the date and not expired on it, at its
//   largest quantity break not above the quantity when the row is priced
//   by breaks, else its own price. Then the sent promotion's price for the
//   item (COPVJ); else SalesUnitPrice. These prices are stored without tax:
//   tax kind "1" adds the rate. The twelve-value request has no project;
//   the fourteen-value one carries it last. The return's eight-value
//   request [customer, item, unit, currency, tax kind, date, quantity, tax
//   rate] sends no exchange rate, and its fourteen-value one an empty one
//   (five empty texts before the project): the standard price then takes
//   the currency's "I" rate of the date, 1 for the local currency (or
//   none), and fails as ExchangeRate does without one.
// SalesUnitPrice: the item's standard price (INVMB MB047, one stock unit in
//   the local currency) for the unit, divided by the exchange rate, with the
//   tax rate added for tax kind "1". An unknown item has the price 0.
// Prices answer in the unit-price decimals of the currency (CMSMF MF003).
// NewOnHold [rows]: what a delivery line still holds to be returned. Each
//   row is a return line of 18 values: item, the delivery line (type,
//   number, line), the return line (type, number, line), quantity, its
//   unit, the unit to answer in, package quantity, untaxed amount and tax
//   in the return's and in local currency, gift or spare quantity, quantity
//   type, gift or spare package quantity. The delivery line is the last
//   row's (the line being checked; the others name the same one). The
//   answer is eight figures: quantity, package quantity, the four amounts,
//   gift or spare quantity and its package quantity, each what the delivery
//   line delivered (COPTH) less what every stored return line of it that is
//   not voided took, unless that line is among the rows sent (the rows hold
//   its newer values), less what the rows took. Quantities are converted
//   into the last row's unit to answer in, through the item's stock unit;
//   gift and spare quantities count only on lines of quantity type "1". A
//   delivery line that does not exist, a unit without a factor or no row
//   fails. Every stored return counts, confirmed or not, so that of two
//   people returning one delivery line the later one's line is refused
//   once the earlier one's save took the rest.
#include "host/appserver/SalesOperations.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesBom.h"
#include "host/appserver/SalesData.h"
#include "host/appserver/SalesStockCredit.h"
#include "platform/core/Format.h"

namespace host {

// ---- The values of a request ---------------------------------------------------------------

std::vector<Variant> SalesValues(const Variant& v) {
  if (!v.IsArray()) return {v};
  const plat::VarArray& a = v.Array();
  if (a.DimCount() != 1) return {};
  return a.Items();
}

Variant SalesAt(const std::vector<Variant>& v, std::size_t i) { return i < v.size() ? v[i] : Variant(); }

WideString SalesText(const std::vector<Variant>& v, std::size_t i) {
  const Variant e = SalesAt(v, i);
  return e.IsArray() || e.IsDispatch() ? WideString() : plat::Trim(plat::VarToStr(e));
}

[[noreturn]] void SalesRefuse(WideView operation, const WideString& why) {
  throw plat::DatabaseError(WideString(operation) + u": " + why);
}

// A number, given as one or as its text; nothing given is 0.
double SalesNumber(WideView operation, const std::vector<Variant>& v, std::size_t i, WideView what) {
  const Variant e = SalesAt(v, i);
  if (e.IsEmptyOrNull()) return 0;
  if (e.IsNumeric()) return e.ToDouble();
  const WideString text = SalesText(v, i);
  if (text.empty()) return 0;
  double out = 0;
  if (e.IsArray() || e.IsDispatch() || !plat::TryStrToFloat(text, out))
    SalesRefuse(operation, WideString(what) + u" \"" + text + u"\" is no number");
  return out;
}

// Half away from zero on the value's 15-digit decimal text.
double SalesRound(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  plat::detail::DecimalText d = plat::detail::ToDecimalText(value);
  plat::detail::RoundToDecimals(d, decimals < 0 ? 0 : decimals);
  if (d.IsZero()) return 0.0;
  const double magnitude = std::strtod(("0." + d.digits + "e" + std::to_string(d.exponent)).c_str(), nullptr);
  return d.negative ? -magnitude : magnitude;
}

namespace {

// ---- ExchangeRate --------------------------------------------------------------------------

Variant ExchangeRate(SalesData& data, const std::vector<Variant>& v) {
  const WideString currency = SalesText(v, 0), kind = plat::UpperCase(SalesText(v, 1)), date = SalesText(v, 2);
  if (!currency.empty() && plat::SameText(currency, data.LocalCurrency())) return Variant(1.0);
  const bool customs = kind == u"O" || kind == u"W";
  if (kind != u"I" && kind != u"E" && !customs)
    SalesRefuse(u"ExchangeRate",
                u"the kind of rate \"" + SalesText(v, 1) + u"\" is neither I nor E, nor the customs' O or W");
  const std::optional<double> rate = customs ? data.RateColumnOn(currency, kind == u"O" ? u"MG005" : u"MG006", date)
                                             : data.RateOn(currency, kind, date);
  if (!rate) SalesRefuse(u"ExchangeRate", u"currency " + currency + u" has no rate on or before " + date);
  return Variant(*rate);
}

// ---- Tax -----------------------------------------------------------------------------------

Variant Tax(SalesData& data, const std::vector<Variant>& v) {
  const int decimals = data.Decimals(SalesText(v, 0), u"MF004");
  const double amount = SalesNumber(u"Tax", v, 1, u"the amount");
  const WideString type = SalesText(v, 2);
  // The header tax of a return names no rate: the company's applies.
  double rate = 0;
  if (v.size() == 3) {
    if (!plat::TryStrToFloat(data.Parameter(u"SYS004"), rate))
      SalesRefuse(u"Tax", u"the company's tax rate SYS004 is no number");
  } else {
    rate = SalesNumber(u"Tax", v, 3, u"the tax rate");
  }
  double tax = 0, untaxed = SalesRound(amount, decimals);
  if (type == u"1") {
    const double divisor = (1 + rate) == 0 ? 1 : 1 + rate;
    tax = SalesRound(amount / divisor * rate, decimals);
    untaxed = SalesRound(amount - tax, decimals);
  } else if (type == u"2") {
    tax = SalesRound(rate * amount, decimals);
  }
  return plat::VarArrayOf({Variant(tax), Variant(untaxed)});
}

// ---- QtyAdd, QtyDToS -----------------------------------------------------------------------

// A quantity in units and small units as a count of small units.
long long ToSmallUnits(double quantity, long long perUnit) {
  const double magnitude = std::fabs(quantity);
  const double whole = std::floor(magnitude + 1e-9);
  const long long small = std::llround((magnitude - whole) * 1000);
  const long long total = static_cast<long long>(whole) * perUnit + small;
  return quantity < 0 ? -total : total;
}

double FromSmallUnits(long long small, long long perUnit) {
  const long long magnitude = small < 0 ? -small : small;
  const double value = static_cast<double>(magnitude / perUnit) + static_cast<double>(magnitude % perUnit) / 1000.0;
  return small < 0 ? -value : value;
}

// The quantities to add: the two values and each signed term of the text.
std::vector<double> Addends(WideView operation, const std::vector<Variant>& v, std::size_t termsAt) {
  std::vector<double> out{SalesNumber(operation, v, 1, u"the quantity"), SalesNumber(operation, v, 2, u"the quantity")};
  const WideString terms = SalesText(v, termsAt);
  std::size_t start = 0;
  while (start <= terms.size() && !terms.empty()) {
    const std::size_t comma = terms.find(u',', start);
    const WideString term =
        plat::Trim(terms.substr(start, comma == WideString::npos ? WideString::npos : comma - start));
    if (!term.empty()) {
      double value = 0;
      if (!plat::TryStrToFloat(term, value)) SalesRefuse(operation, u"the term \"" + term + u"\" is no number");
      out.push_back(value);
    }
    if (comma == WideString::npos) break;
    start = comma + 1;
  }
  return out;
}

Variant QtyAdd(SalesData& data, const std::vector<Variant>& v) {
  const std::vector<double> addends = Addends(u"QtyAdd", v, 3);
  const std::optional<long long> per = data.SmallPerUnit(SalesText(v, 0));
  if (!per) {
    double sum = 0;
    for (double a : addends) sum += a;
    return Variant(SalesRound(sum, 10));
  }
  long long small = 0;
  for (double a : addends) small += ToSmallUnits(a, *per);
  return Variant(FromSmallUnits(small, *per));
}

Variant QtyDToS(SalesData& data, const std::vector<Variant>& v) {
  const double quantity = SalesNumber(u"QtyDToS", v, 1, u"the quantity");
  const double more = SalesNumber(u"QtyDToS", v, 2, u"the quantity");
  const std::optional<long long> per = data.SmallPerUnit(SalesText(v, 0));
  if (!per) return Variant(SalesRound(quantity + more, 10));
  const long long small = ToSmallUnits(quantity, *per) + ToSmallUnits(more, *per);
  return Variant(SalesRound(static_cast<double>(small) / static_cast<double>(*per), 10));
}

// ---- UnitConvert, UnitConvert_picking ------------------------------------------------------

double Per(SalesData& data, WideView operation, WideView item, const SalesData::Item& found, WideView unit) {
  const std::optional<double> per = data.StockUnitsPer(item, found, unit);
  if (!per)
    SalesRefuse(operation, u"item " + WideString(item) + u" has no factor for the unit \"" + WideString(unit) + u"\"");
  return *per;
}

Variant UnitConvert(SalesData& data, const std::vector<Variant>& v) {
  const WideString item = SalesText(v, 0);
  const SalesData::Item found = data.FindItem(item);
  const double quantity = SalesNumber(u"UnitConvert", v, 1, u"the quantity");
  const double stock = quantity * Per(data, u"UnitConvert", item, found, SalesText(v, 2));
  // No target unit is the stock unit itself (an order line's option
  // quantities are counted in it).
  const WideString to = SalesText(v, 3);
  if (to.empty()) return plat::VarArrayOf({Variant(SalesRound(stock, 10))});
  return plat::VarArrayOf({Variant(SalesRound(stock / Per(data, u"UnitConvert", item, found, to), 10))});
}

Variant UnitConvertPicking(SalesData& data, const std::vector<Variant>& v) {
  constexpr char16_t kName[] = u"UnitConvert_picking";
  const WideString item = SalesText(v, 0);
  const SalesData::Item found = data.FindItem(item);
  const double quantity = SalesNumber(kName, v, 1, u"the quantity");
  if (SalesText(v, 3).empty() && SalesText(v, 4).empty()) return plat::VarArrayOf({Variant(0.0), Variant(0.0)});
  const double stock = quantity * Per(data, kName, item, found, SalesText(v, 2));
  const double perLarge = Per(data, kName, item, found, SalesText(v, 3));
  const double inLarge = SalesRound(std::fabs(stock) / perLarge, 9);
  const double large = std::floor(inLarge);
  double small = 0;
  if (inLarge > large)
    small = SalesRound((std::fabs(stock) - large * perLarge) / Per(data, kName, item, found, SalesText(v, 4)), 10);
  return stock < 0 ? plat::VarArrayOf({Variant(-large), Variant(-small)})
                   : plat::VarArrayOf({Variant(large), Variant(small)});
}

// ---- SalesUnitPrice, CopUnitPrice ----------------------------------------------------------

double WithTax(WideView taxKind, double price, double rate) { return taxKind == u"1" ? price * (1 + rate) : price; }

// [item, unit, currency, tax kind, exchange rate, tax rate].
double StandardPrice(SalesData& data, WideView operation, WideView item, WideView unit, WideView taxKind,
                     double exchangeRate, double taxRate) {
  const SalesData::Item found = data.FindItem(item);
  if (!found.found) return 0;
  if (exchangeRate <= 0) SalesRefuse(operation, u"the exchange rate must be above 0");
  const double per = plat::Trim(unit).empty() ? 1.0 : Per(data, operation, item, found, unit);
  return WithTax(taxKind, found.standardPrice * per / exchangeRate, taxRate);
}

Variant SalesUnitPrice(SalesData& data, const std::vector<Variant>& v) {
  const double price = StandardPrice(data, u"SalesUnitPrice", SalesText(v, 0), SalesText(v, 1), SalesText(v, 3),
                                     SalesNumber(u"SalesUnitPrice", v, 4, u"the exchange rate"),
                                     SalesNumber(u"SalesUnitPrice", v, 5, u"the tax rate"));
  return plat::VarArrayOf({Variant(SalesRound(price, data.Decimals(SalesText(v, 2), u"MF003")))});
}

std::optional<double> FirstNumber(const QueryResult& r) {
  if (r.rows.empty() || r.rows[0].empty() || !r.rows[0][0].IsNumeric()) return std::nullopt;
  return r.rows[0][0].ToDouble();
}

Variant CopUnitPrice(SalesData& data, const std::vector<Variant>& v) {
  constexpr char16_t kName[] = u"CopUnitPrice";
  const WideString customer = SalesText(v, 0), item = SalesText(v, 1), unit = SalesText(v, 2),
                   currency = SalesText(v, 3), taxKind = SalesText(v, 4), date = SalesText(v, 5);
  const double quantity = SalesNumber(kName, v, 6, u"the quantity");
  const double taxRate = SalesNumber(kName, v, 7, u"the tax rate");
  double exchangeRate = SalesNumber(kName, v, 9, u"the exchange rate");
  const WideString promotion = SalesText(v, 11);
  const WideString project = v.size() >= 14 ? SalesText(v, 13) : WideString();
  SqlDatabase& db = data.db();

  std::optional<double> price;
  if (!project.empty()) price = data.ControlledPrice(std::nullopt, project, item, unit, currency, date, quantity);
  if (!price && v.size() >= 14)
    price = data.ControlledPrice(WideView(customer), SalesData::kNoProject, item, unit, currency, date, quantity);
  if (!price) price = data.CustomerPrice(customer, item, unit, currency, date, quantity);
  if (!price && !promotion.empty())
    price = FirstNumber(
        db.Query(u"SELECT VJ008 FROM COPVJ WHERE VJ001 = ? AND VJ003 = ? AND VJ004 IN ('', ?) AND VJ007 IN ('', ?) "
                 u"AND (VJ005 = '' OR VJ005 <= ?) AND (VJ006 = '' OR VJ006 >= ?)",
                 {Variant(promotion), Variant(item), Variant(unit), Variant(customer), Variant(date), Variant(date)}));
  if (!price && SalesText(v, 9).empty() && data.FindItem(item).found) {
    if (currency.empty() || plat::SameText(currency, data.LocalCurrency())) {
      exchangeRate = 1;
    } else {
      const std::optional<double> rate = data.RateOn(currency, u"I", date);
      if (!rate) SalesRefuse(kName, u"currency " + currency + u" has no rate on or before " + date);
      exchangeRate = *rate;
    }
  }
  const double answer = price ? WithTax(taxKind, *price, taxRate)
                              : StandardPrice(data, kName, item, unit, taxKind, exchangeRate, taxRate);
  return Variant(SalesRound(answer, data.Decimals(currency, u"MF003")));
}

// ---- OnHandReal, GETASTMBNO -----------------------------------------------------------------

// OnHandReal [item, warehouse]: the item's stock in the warehouse (INVMC
//   MC007; none is 0) less the open quantity of the stored order lines of
//   the item in that warehouse. A line's open quantity is ordered less
//   delivered, gift and spare included ((TD008 + TD024 + TD050) - (TD009 +
//   TD025 + TD051)), 0 when more was delivered; it counts while the line is
//   confirmed (TD021 "Y") and not closed (TD016 neither "Y" nor "y"), and
//   unconfirmed lines ("N") count too when the warehouse's available
//   quantity includes unconfirmed orders (CMSMC MC005 "Y"). Voided lines
//   never count. Quantities are taken as the lines hold them: the order's
//   check adds back its own stored lines the same way (SimpleSql over
//   COPTD), so that a document saved again is not counted twice.
Variant OnHandReal(SalesData& data, const std::vector<Variant>& v) {
  const WideString item = SalesText(v, 0), warehouse = SalesText(v, 1);
  SqlDatabase& db = data.db();
  const std::optional<double> stock = FirstNumber(
      db.Query(u"SELECT MC007 FROM INVMC WHERE MC001 = ? AND MC002 = ?", {Variant(item), Variant(warehouse)}));
  const QueryResult kept = db.Query(u"SELECT MC005 FROM CMSMC WHERE MC001 = ?", {Variant(warehouse)});
  const bool withUnconfirmed = !kept.rows.empty() && plat::Trim(plat::VarToStr(kept.rows[0][0])) == u"Y";
  const std::optional<double> open = FirstNumber(
      db.Query(u"SELECT TOTAL(MAX(IFNULL(TD008, 0) + IFNULL(TD024, 0) + IFNULL(TD050, 0) - IFNULL(TD009, 0) - "
               u"IFNULL(TD025, 0) - IFNULL(TD051, 0), 0)) FROM COPTD WHERE TD004 = ? AND TD007 = ? "
               u"AND TD016 NOT IN ('Y', 'y') AND (TD021 = 'Y' OR (TD021 = 'N' AND ?))",
               {Variant(item), Variant(warehouse), Variant(withUnconfirmed ? 1 : 0)}));
  return Variant(SalesRound(stock.value_or(0) - open.value_or(0), 10));
}

// GETASTMBNO [CRM item, product serial]: [the asset number of the item and
//   serial (ASTMB), the lowest when several match], [""] when none does.
Variant AssetNumber(SalesData& data, const std::vector<Variant>& v) {
  const QueryResult r = data.db().Query(u"SELECT MB001 FROM ASTMB WHERE MB002 = ? AND MB003 = ? ORDER BY MB001 LIMIT 1",
                                        {Variant(SalesText(v, 0)), Variant(SalesText(v, 1))});
  return plat::VarArrayOf({r.rows.empty() ? Variant(u"") : Variant(plat::Trim(plat::VarToStr(r.rows[0][0])))});
}

// ---- NewOnHold ---------------------------------------------------------------------------

// What one return line takes of its delivery line, as a row sends it or a
// stored line holds it.
struct ReturnTaken {
  WideString item, unit;
  double quantity = 0, package = 0, amounts[4] = {0, 0, 0, 0}, gift = 0, giftPackage = 0;
  bool giftCounts = false;
};

Variant NewOnHold(SalesData& data, const std::vector<Variant>& v) {
  constexpr char16_t kName[] = u"NewOnHold";
  const std::vector<Variant> rows = v.size() == 1 && v[0].IsArray() ? SalesValues(v[0]) : v;
  std::vector<std::vector<Variant>> sent;
  for (const Variant& row : rows)
    if (row.IsArray()) sent.push_back(SalesValues(row));
  if (sent.empty()) SalesRefuse(kName, u"no return line is given");
  const std::vector<Variant>& last = sent.back();
  const WideString type = SalesText(last, 1), number = SalesText(last, 2), line = SalesText(last, 3);
  const WideString answerUnit = SalesText(last, 9);
  SqlDatabase& db = data.db();
  const QueryResult delivered = db.Query(
      u"SELECT TH004, TH008, TH009, TH061, TH035, TH036, TH037, TH038, TH024, TH062 FROM COPTH "
      u"WHERE TH001 = ? AND TH002 = ? AND TH003 = ?",
      {Variant(type), Variant(number), Variant(line)});
  if (delivered.rows.empty()) SalesRefuse(kName, u"there is no delivery line " + type + u"-" + number + u"-" + line);
  const std::vector<Variant>& d = delivered.rows[0];
  auto num = [](const Variant& e) { return e.IsNumeric() ? e.ToDouble() : 0.0; };

  // A quantity of the item in the unit, in the unit to answer in.
  auto inAnswerUnit = [&](const WideString& item, double quantity, const WideString& unit) {
    if (quantity == 0 || unit == answerUnit) return quantity;
    const SalesData::Item found = data.FindItem(item);
    return quantity * Per(data, kName, item, found, unit) / Per(data, kName, item, found, answerUnit);
  };
  const WideString deliveredItem = plat::Trim(plat::VarToStr(d[0]));
  const WideString deliveredUnit = plat::Trim(plat::VarToStr(d[2]));
  double left[8] = {
      inAnswerUnit(deliveredItem, num(d[1]), deliveredUnit), num(d[3]), num(d[4]), num(d[5]), num(d[6]), num(d[7]),
      inAnswerUnit(deliveredItem, num(d[8]), deliveredUnit), num(d[9])};
  auto take = [&](const ReturnTaken& t) {
    left[0] -= inAnswerUnit(t.item, t.quantity, t.unit);
    left[1] -= t.package;
    for (int i = 0; i < 4; ++i) left[2 + i] -= t.amounts[i];
    if (!t.giftCounts) return;
    left[6] -= inAnswerUnit(t.item, t.gift, t.unit);
    left[7] -= t.giftPackage;
  };

  // The rows of this delivery line, and the return lines they stand for.
  std::vector<WideString> sentLines;
  for (const std::vector<Variant>& row : sent) {
    if (SalesText(row, 1) != type || SalesText(row, 2) != number || SalesText(row, 3) != line) continue;
    sentLines.push_back(SalesText(row, 4) + u"\t" + SalesText(row, 5) + u"\t" + SalesText(row, 6));
    ReturnTaken t;
    t.item = SalesText(row, 0);
    t.unit = SalesText(row, 8);
    t.quantity = SalesNumber(kName, row, 7, u"the quantity");
    t.package = SalesNumber(kName, row, 10, u"the package quantity");
    for (int i = 0; i < 4; ++i) t.amounts[i] = SalesNumber(kName, row, 11 + i, u"the amount");
    t.gift = SalesNumber(kName, row, 15, u"the gift quantity");
    t.giftCounts = SalesText(row, 16) == u"1";
    t.giftPackage = SalesNumber(kName, row, 17, u"the gift package quantity");
    take(t);
  }
  const QueryResult stored = db.Query(
      u"SELECT j.TJ001, j.TJ002, j.TJ003, j.TJ004, j.TJ007, j.TJ008, j.TJ035, j.TJ031, j.TJ032, j.TJ033, j.TJ034, "
      u"j.TJ047, j.TJ046, j.TJ048 FROM COPTJ j LEFT JOIN COPTI i ON i.TI001 = j.TJ001 AND i.TI002 = j.TJ002 "
      u"WHERE j.TJ015 = ? AND j.TJ016 = ? AND j.TJ017 = ? AND j.TJ021 <> 'V' AND IFNULL(i.TI019, '') <> 'V'",
      {Variant(type), Variant(number), Variant(line)});
  for (const std::vector<Variant>& r : stored.rows) {
    auto text = [&r](std::size_t i) { return plat::Trim(plat::VarToStr(r[i])); };
    const WideString key = text(0) + u"\t" + text(1) + u"\t" + text(2);
    bool isSent = false;
    for (const WideString& s : sentLines) isSent = isSent || s == key;
    if (isSent) continue;
    ReturnTaken t;
    t.item = text(3);
    t.unit = text(5);
    t.quantity = num(r[4]);
    t.package = num(r[6]);
    for (int i = 0; i < 4; ++i) t.amounts[i] = num(r[7 + i]);
    t.gift = num(r[11]);
    t.giftCounts = text(12) == u"1";
    t.giftPackage = num(r[13]);
    take(t);
  }
  std::vector<Variant> out;
  for (double figure : left) out.emplace_back(SalesRound(figure, 10));
  return Variant(plat::VarArray::Of(out));
}

using Operation = Variant (*)(SalesData&, const std::vector<Variant>&);

struct NamedOperation {
  const char16_t* name;
  Operation run;
};

constexpr NamedOperation kSalesOperations[] = {
    {u"ExchangeRate", ExchangeRate},
    {u"Tax", Tax},
    {u"QtyAdd", QtyAdd},
    {u"QtyDToS", QtyDToS},
    {u"UnitConvert", UnitConvert},
    {u"UnitConvert_picking", UnitConvertPicking},
    {u"CopUnitPrice", CopUnitPrice},
    {u"SalesUnitPrice", SalesUnitPrice},
    {u"OnHandReal", OnHandReal},
    {u"GETASTMBNO", AssetNumber},
    {u"NewOnHold", NewOnHold},
    // Stock, credit and prices (SalesStockCredit.h).
    {u"OnHand", stockcredit::OnHand},
    {u"OnHandPack", stockcredit::OnHandPack},
    {u"CopOnOrder", stockcredit::CopOnOrder},
    {u"CopOnOrderPack", stockcredit::CopOnOrderPack},
    {u"CopOnHold", stockcredit::CopOnHold},
    {u"InvOnHold", stockcredit::InvOnHold},
    {u"INVOnHoldPack", stockcredit::InvOnHoldPack},
    {u"CreditCtrl", stockcredit::CreditCtrl},
    {u"PriceList", stockcredit::PriceList},
    // The bill of materials exploded into order lines (SalesBom.h).
    {u"BomExtract", salesbom::BomExtract},
    // The import area's, which read the same master tables (ImportOperations.h).
    {u"LEMI05", ImportLemi05},
    {u"PurUnitPrice", ImportPurUnitPrice},
    {u"Calendar", ImportCalendar},
    {u"OnHold", ImportOnHold},
    {u"OnHoldPACK", ImportOnHoldPack},
};

}  // namespace

bool IsSalesOperation(WideView operation) {
  const WideString name = plat::Trim(operation);
  for (const NamedOperation& op : kSalesOperations)
    if (plat::SameText(name, op.name)) return true;
  return false;
}

std::optional<Variant> RunSalesOperation(SqlDatabase& db, WideView operation, const Variant& values,
                                         WideView companyId) {
  const WideString name = plat::Trim(operation);
  for (const NamedOperation& op : kSalesOperations) {
    if (!plat::SameText(name, op.name)) continue;
    // Every operation only reads: its questions share one lock of the file.
    SqlDatabase::ReadScope together(db);
    SalesData data(db, companyId);
    return op.run(data, SalesValues(values));
  }
  return std::nullopt;
}

}  // namespace host
