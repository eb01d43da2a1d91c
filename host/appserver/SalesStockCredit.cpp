// The sales area's named operations of stock, credit and prices, and its
// job queues, and the rules they follow.
//
// Which stock a quantity counts (OnHand, CopOnOrder, InvOnHold and their
//   packages): the warehouse's when one is given; else that of every
//   warehouse of the factory (CMSMC MC003) when a factory is given; else
//   that of every warehouse. The item is always one item. The values this
//   server does not read ("Y", "", "N" and the leading "1") are the
//   caller's fixed layout.
// OnHand: the stock of the item (INVMC MC007) in those warehouses; none is 0.
// CopOnOrder: the open quantity of the confirmed (TD021 "Y"), unclosed
//   (TD016 neither "Y" nor "y") order lines of the item in those
//   warehouses: ordered less delivered, gift and spare included ((TD008 +
//   TD024 + TD050) - (TD009 + TD025 + TD051)), 0 for a line delivered
//   beyond its order, as OnHandReal counts them.
// CopOnHold: of the unconfirmed (TD021 "N"), unclosed lines of the item in
//   the warehouse (value 7; empty: every warehouse): [the open ordered
//   quantity, TD008 - TD009, and the open gift and spare quantity, (TD024 +
//   TD050) - (TD025 + TD051)], each line's share 0 when delivered beyond it.
// InvOnHold: the open quantity of the confirmed (TG022 "Y"), unclosed (TG024
//   not "Y") temporary issue lines of the item from those warehouses
//   (INVTG TG007): issued less returned and sold (TG009 - TG020 - TG021),
//   0 for a line settled beyond its issue.
// The "Pack" operations: the same quantity in the item's packages, MB071
//   stock units to one (INVMB); an item without packages (MB071 not above
//   0) has none: 0. They answer a one-element array.
// Quantities round to 10 decimals, so sums of binary fractions read as
//   they were typed.
//
// CreditCtrl [customer(, order type, order number)]: in local currency
//   (SYS003), rounded to its amount decimals (CMSMF MF004):
//     0 notes receivable, 1 accounts receivable, 2 unbilled sales and
//     9 temporarily shipped amount, from the balances (ACRMR);
//     3 the open amount of the customer's confirmed orders (COPTC TC027
//       "Y"): each order's whole amount with tax (TC029 + TC030) times its
//       rate TC009, in the share its open line amounts have of all its line
//       amounts; a line's open amount is its amount TD012 in the share of
//       its ordered quantity not yet delivered ((TD008 - TD009) / TD008),
//       counted while the line is confirmed and not closed. The order of
//       the key given is left out (it is the one being checked);
//     4 the total of 0, 1, 2, 3 and 9;
//     5 the credit limit and 6 the excess allowed over it (the limit times
//       the excess rate), from the credit settings (COPMH);
//     7 the credit balance: limit and excess less the total;
//     8 the limit and the excess together.
//   A head office's figures 0 to 3 and 9 include those of its branches that
//   are under its limit (COPMA MA065 the head office and MA100 "Y"); the
//   limit is the customer's own. A customer without settings has the limit
//   0, without balances none.
// PriceList [customer, item, unit, currency, date, tax type, quantity, tax
//   rate]: the prices of the item in the unit and currency, before (0 to 8
//   and 20) and after (10 to 18 and 21) the customer's discount (COPMA
//   MA107, 1 without a customer row):
//     0/10 the customer's price (as CopUnitPrice finds it in COPMB/COPMC at
//          the quantity; 0 without one),
//     1/11 the standard price (INVMB MB047),
//     2/12 the retail price (MB051),
//     3..8/13..18 the six price levels (MB053 to MB058),
//     20/21 the price of the customer's head office (MA065) as 0 is found
//          for it (0 without a head office or a price),
//     9/19 the factor each half was taken at: 1, and the discount rate.
//   The item's prices are of one stock unit in local currency: they take
//   the unit's factor (INVMD) and go into the currency at its "I" rate of
//   the date (the order's rate); a foreign currency without a rate on the
//   date fails, naming currency and date, and so does a unit the item has
//   no factor for. Prices are stored without tax: tax type "1" adds the
//   rate. Prices round to the currency's unit-price decimals (MF003). An
//   unknown item has the price 0 but for a customer's own price.
//
// INSERTNRCJOB [company, user, job, code page]: the job (five values: the
//   document key, the program, the job code, its state, the service; or
//   nine: those, three further values and the action) becomes a row of
//   NRCJOBQUE, numbered in the order queued. 1: the job is no array of
//   five to nine values or has no key; 2: a job of the same key, program,
//   job code and action is queued and still open (state "N").
// INSERTCFMJOB [user, user group, job, code page]: the job (eight values:
//   the head office, the document key, the kind, the head office again,
//   the franchise company, the program, the job code and the store) becomes
//   a row of CFMJOBQUE kept under the head office, key, kind and the login's
//   company. 1: fewer than eight values or no head office or key; 2: that
//   row is there already.
// An installation without these tables (no sales area) accepts either job
//   with 0, as it does every other job hand-off, and keeps nothing.
// Every value goes to SQLite bound; only the column and condition texts
// this file chooses are put together.
#include "host/appserver/SalesStockCredit.h"

#include <algorithm>
#include <array>
#include <string>

namespace host {
namespace {

// ---- Stock -----------------------------------------------------------------------------------

// The warehouses a quantity counts: the condition on `column` and what it binds.
struct WarehouseScope {
  WideString condition;
  std::vector<Variant> values;
};

WarehouseScope ScopeOf(WideView column, const WideString& factory, const WideString& warehouse) {
  if (!warehouse.empty()) return {WideString(column) + u" = ?", {Variant(warehouse)}};
  if (!factory.empty())
    return {WideString(column) + u" IN (SELECT MC001 FROM CMSMC WHERE MC003 = ?)", {Variant(factory)}};
  return {u"1", {}};
}

double SumOf(SqlDatabase& db, const WideString& sql, std::vector<Variant> values) {
  const QueryResult r = db.Query(sql, values);
  if (r.rows.empty() || r.rows[0].empty() || !r.rows[0][0].IsNumeric()) return 0;
  return r.rows[0][0].ToDouble();
}

double StockOf(SalesData& data, const WideString& item, const WideString& factory, const WideString& warehouse) {
  WarehouseScope scope = ScopeOf(u"MC002", factory, warehouse);
  scope.values.insert(scope.values.begin(), Variant(item));
  return SumOf(data.db(), u"SELECT TOTAL(MC007) FROM INVMC WHERE MC001 = ? AND " + scope.condition,
               std::move(scope.values));
}

// A line's open quantity, gift and spare included.
constexpr char16_t kOpenLine[] =
    u"MAX(IFNULL(TD008, 0) + IFNULL(TD024, 0) + IFNULL(TD050, 0) - IFNULL(TD009, 0) - IFNULL(TD025, 0) - "
    u"IFNULL(TD051, 0), 0)";

double OnOrderOf(SalesData& data, const WideString& item, const WideString& factory, const WideString& warehouse) {
  WarehouseScope scope = ScopeOf(u"TD007", factory, warehouse);
  scope.values.insert(scope.values.begin(), Variant(item));
  return SumOf(data.db(),
               WideString(u"SELECT TOTAL(") + kOpenLine +
                   u") FROM COPTD WHERE TD004 = ? AND TD021 = 'Y' AND TD016 NOT IN ('Y', 'y') AND " + scope.condition,
               std::move(scope.values));
}

double IssuedOf(SalesData& data, const WideString& item, const WideString& factory, const WideString& warehouse) {
  WarehouseScope scope = ScopeOf(u"TG007", factory, warehouse);
  scope.values.insert(scope.values.begin(), Variant(item));
  return SumOf(data.db(),
               u"SELECT TOTAL(MAX(IFNULL(TG009, 0) - IFNULL(TG020, 0) - IFNULL(TG021, 0), 0)) FROM INVTG "
               u"WHERE TG004 = ? AND TG022 = 'Y' AND TG024 <> 'Y' AND " +
                   scope.condition,
               std::move(scope.values));
}

double Quantity(double q) { return SalesRound(q, 10); }

// The quantity in the item's packages; 0 for an item without them.
Variant InPackages(SalesData& data, const WideString& item, double quantity) {
  const QueryResult r = data.db().Query(u"SELECT MB071 FROM INVMB WHERE MB001 = ?", {Variant(item)});
  const double per = r.rows.empty() || !r.rows[0][0].IsNumeric() ? 0 : r.rows[0][0].ToDouble();
  return plat::VarArrayOf({Variant(per > 0 ? Quantity(quantity / per) : 0.0)});
}

// ---- Credit ----------------------------------------------------------------------------------

// The customer and the branches under its limit.
constexpr char16_t kCreditCustomers[] =
    u"(SELECT ?1 UNION SELECT MA001 FROM COPMA WHERE MA065 = ?1 AND ?1 <> '' AND MA100 = 'Y')";

double OpenOrderAmount(SalesData& data, const WideString& customer, const WideString& type, const WideString& number) {
  const QueryResult r = data.db().Query(
      WideString(u"SELECT IFNULL(c.TC029, 0) + IFNULL(c.TC030, 0), IFNULL(c.TC009, 0), TOTAL(d.TD012), "
                 u"TOTAL(CASE WHEN d.TD021 = 'Y' AND d.TD016 NOT IN ('Y', 'y') AND d.TD008 > 0 "
                 u"THEN d.TD012 * MAX(d.TD008 - IFNULL(d.TD009, 0), 0) / d.TD008 ELSE 0 END) "
                 u"FROM COPTC c JOIN COPTD d ON d.TD001 = c.TC001 AND d.TD002 = c.TC002 WHERE c.TC004 IN ") +
          kCreditCustomers + u" AND c.TC027 = 'Y' AND NOT (c.TC001 = ?2 AND c.TC002 = ?3) GROUP BY c.TC001, c.TC002",
      {Variant(customer), Variant(type), Variant(number)});
  double sum = 0;
  for (const auto& row : r.rows) {
    const double lines = row[2].ToDouble();
    if (lines == 0) continue;
    sum += row[0].ToDouble() * row[1].ToDouble() * (row[3].ToDouble() / lines);
  }
  return sum;
}

// ---- Prices ----------------------------------------------------------------------------------

double WithTaxOf(const WideString& taxType, double price, double rate) {
  return taxType == u"1" ? price * (1 + rate) : price;
}

// The item's own prices of one stock unit in local currency: standard,
// retail and the six levels.
std::optional<std::array<double, 8>> ItemPrices(SalesData& data, const WideString& item) {
  const QueryResult r = data.db().Query(
      u"SELECT MB047, MB051, MB053, MB054, MB055, MB056, MB057, MB058 FROM INVMB WHERE MB001 = ?", {Variant(item)});
  if (r.rows.empty()) return std::nullopt;
  std::array<double, 8> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = r.rows[0][i].IsNumeric() ? r.rows[0][i].ToDouble() : 0;
  return out;
}

// ---- Jobs ------------------------------------------------------------------------------------

constexpr int kJobQueued = 0, kJobMalformed = 1, kJobQueuedAlready = 2;

Variant QueueNrcJob(SqlDatabase& db, const std::vector<Variant>& v) {
  const Variant job = SalesAt(v, 2);
  if (!job.IsArray()) return Variant(kJobMalformed);
  const std::vector<Variant> j = SalesValues(job);
  if (j.size() < 5 || j.size() > 9 || SalesText(j, 0).empty()) return Variant(kJobMalformed);
  std::vector<Variant> row{SalesText(v, 0), SalesText(v, 1)};
  for (std::size_t i = 0; i < 9; ++i) row.emplace_back(SalesText(j, i));
  row.emplace_back(SalesText(v, 3));
  SqlDatabase::Transaction tx(db);
  if (!db.Query(u"SELECT 1 FROM NRCJOBQUE WHERE NQ004 = ? AND NQ005 = ? AND NQ006 = ? AND NQ012 = ? AND NQ007 = 'N'",
                {row[2], row[3], row[4], row[10]})
           .rows.empty())
    return Variant(kJobQueuedAlready);
  db.Execute(
      u"INSERT INTO NRCJOBQUE (NQ002, NQ003, NQ004, NQ005, NQ006, NQ007, NQ008, NQ009, NQ010, NQ011, NQ012, NQ013, "
      u"NQ014) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, strftime('%Y%m%d%H%M%S', 'now', 'localtime'))",
      row);
  tx.Commit();
  return Variant(kJobQueued);
}

Variant QueueCfmJob(SqlDatabase& db, const std::vector<Variant>& v, WideView companyId) {
  const Variant job = SalesAt(v, 2);
  if (!job.IsArray()) return Variant(kJobMalformed);
  const std::vector<Variant> j = SalesValues(job);
  if (j.size() < 8 || SalesText(j, 0).empty() || SalesText(j, 1).empty()) return Variant(kJobMalformed);
  const std::vector<Variant> key{SalesText(j, 0), SalesText(j, 1), SalesText(j, 2), plat::Trim(companyId)};
  SqlDatabase::Transaction tx(db);
  if (!db.Query(u"SELECT 1 FROM CFMJOBQUE WHERE CF001 = ? AND CF002 = ? AND CF003 = ? AND CF004 = ?", key).rows.empty())
    return Variant(kJobQueuedAlready);
  std::vector<Variant> row = key;
  for (std::size_t i = 3; i < 8; ++i) row.emplace_back(SalesText(j, i));
  row.emplace_back(SalesText(v, 0));  // the user
  row.emplace_back(SalesText(v, 1));  // the user group
  row.emplace_back(SalesText(v, 3));  // the code page
  db.Execute(
      u"INSERT INTO CFMJOBQUE (CF001, CF002, CF003, CF004, CF005, CF006, CF007, CF008, CF009, CF010, CF011, CF012, "
      u"CF013) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, strftime('%Y%m%d%H%M%S', 'now', 'localtime'))",
      row);
  tx.Commit();
  return Variant(kJobQueued);
}

}  // namespace

namespace stockcredit {

Variant OnHand(SalesData& data, const std::vector<Variant>& v) {
  return Variant(Quantity(StockOf(data, SalesText(v, 0), SalesText(v, 2), SalesText(v, 3))));
}

Variant OnHandPack(SalesData& data, const std::vector<Variant>& v) {
  const WideString item = SalesText(v, 0);
  return InPackages(data, item, StockOf(data, item, SalesText(v, 2), SalesText(v, 3)));
}

Variant CopOnOrder(SalesData& data, const std::vector<Variant>& v) {
  return Variant(Quantity(OnOrderOf(data, SalesText(v, 0), SalesText(v, 2), SalesText(v, 3))));
}

Variant CopOnOrderPack(SalesData& data, const std::vector<Variant>& v) {
  const WideString item = SalesText(v, 0);
  return InPackages(data, item, OnOrderOf(data, item, SalesText(v, 2), SalesText(v, 3)));
}

Variant CopOnHold(SalesData& data, const std::vector<Variant>& v) {
  WarehouseScope scope = ScopeOf(u"TD007", u"", SalesText(v, 7));
  scope.values.insert(scope.values.begin(), Variant(SalesText(v, 0)));
  const QueryResult r = data.db().Query(
      u"SELECT TOTAL(MAX(IFNULL(TD008, 0) - IFNULL(TD009, 0), 0)), TOTAL(MAX(IFNULL(TD024, 0) + IFNULL(TD050, 0) - "
      u"IFNULL(TD025, 0) - IFNULL(TD051, 0), 0)) FROM COPTD WHERE TD004 = ? AND TD021 = 'N' AND "
      u"TD016 NOT IN ('Y', 'y') AND " +
          scope.condition,
      scope.values);
  const double open = r.rows.empty() ? 0 : r.rows[0][0].ToDouble();
  const double gift = r.rows.empty() ? 0 : r.rows[0][1].ToDouble();
  return plat::VarArrayOf({Variant(Quantity(open)), Variant(Quantity(gift))});
}

Variant InvOnHold(SalesData& data, const std::vector<Variant>& v) {
  return Variant(Quantity(IssuedOf(data, SalesText(v, 1), SalesText(v, 3), SalesText(v, 4))));
}

Variant InvOnHoldPack(SalesData& data, const std::vector<Variant>& v) {
  const WideString item = SalesText(v, 1);
  return InPackages(data, item, IssuedOf(data, item, SalesText(v, 3), SalesText(v, 4)));
}

Variant CreditCtrl(SalesData& data, const std::vector<Variant>& v) {
  const WideString customer = SalesText(v, 0);
  SqlDatabase& db = data.db();
  const QueryResult balances =
      db.Query(WideString(u"SELECT TOTAL(MR002), TOTAL(MR003), TOTAL(MR004), TOTAL(MR005) FROM ACRMR WHERE MR001 IN ") +
                   kCreditCustomers,
               {Variant(customer)});
  const QueryResult settings = db.Query(u"SELECT MH004, MH005 FROM COPMH WHERE MH001 = ?", {Variant(customer)});
  const int decimals = data.Decimals(data.LocalCurrency(), u"MF004");
  const auto money = [decimals](double amount) { return SalesRound(amount, decimals); };
  const auto& b = balances.rows.at(0);
  const double notes = money(b[0].ToDouble()), receivable = money(b[1].ToDouble()), unbilled = money(b[2].ToDouble()),
               shipped = money(b[3].ToDouble());
  const double ordered = money(OpenOrderAmount(data, customer, SalesText(v, 1), SalesText(v, 2)));
  const double total = money(notes + receivable + unbilled + ordered + shipped);
  const double limit = settings.rows.empty() ? 0 : money(settings.rows[0][0].ToDouble());
  const double excess = settings.rows.empty() ? 0 : money(limit * settings.rows[0][1].ToDouble());
  return plat::VarArrayOf({Variant(notes), Variant(receivable), Variant(unbilled), Variant(ordered), Variant(total),
                           Variant(limit), Variant(excess), Variant(money(limit + excess - total)),
                           Variant(money(limit + excess)), Variant(shipped)});
}

Variant PriceList(SalesData& data, const std::vector<Variant>& v) {
  constexpr char16_t kName[] = u"PriceList";
  const WideString customer = SalesText(v, 0), item = SalesText(v, 1), unit = SalesText(v, 2),
                   currency = SalesText(v, 3), date = SalesText(v, 4), taxType = SalesText(v, 5);
  const double quantity = SalesNumber(kName, v, 6, u"the quantity");
  const double taxRate = SalesNumber(kName, v, 7, u"the tax rate");
  SqlDatabase& db = data.db();

  const QueryResult who = db.Query(u"SELECT MA107, MA065 FROM COPMA WHERE MA001 = ?", {Variant(customer)});
  const double discount = who.rows.empty() || !who.rows[0][0].IsNumeric() ? 1 : who.rows[0][0].ToDouble();
  const WideString headOffice = who.rows.empty() ? WideString() : plat::Trim(plat::VarToStr(who.rows[0][1]));

  std::array<double, 9> before{};  // the customer's price, standard, retail and the six levels
  before[0] = data.CustomerPrice(customer, item, unit, currency, date, quantity).value_or(0);
  if (const std::optional<std::array<double, 8>> own = ItemPrices(data, item)) {
    double rate = 1;
    // No currency yet is the local one, as the order's tax split takes it.
    if (!currency.empty() && !plat::SameText(currency, data.LocalCurrency())) {
      const std::optional<double> found = data.RateOn(currency, u"I", date);
      if (!found || *found <= 0) SalesRefuse(kName, u"currency " + currency + u" has no rate on or before " + date);
      rate = *found;
    }
    const SalesData::Item found = data.FindItem(item);
    const std::optional<double> per = unit.empty() ? std::optional<double>(1.0) : data.StockUnitsPer(item, found, unit);
    if (!per) SalesRefuse(kName, u"item " + item + u" has no factor for the unit \"" + unit + u"\"");
    for (std::size_t i = 0; i < own->size(); ++i) before[i + 1] = (*own)[i] * *per / rate;
  }
  const double headPrice =
      headOffice.empty() ? 0 : data.CustomerPrice(headOffice, item, unit, currency, date, quantity).value_or(0);

  const int decimals = data.Decimals(currency, u"MF003");
  const auto price = [&](double p, double factor) {
    return Variant(SalesRound(WithTaxOf(taxType, p, taxRate) * factor, decimals));
  };
  std::vector<Variant> out;
  out.reserve(22);
  for (double p : before) out.push_back(price(p, 1));
  out.emplace_back(1.0);
  for (double p : before) out.push_back(price(p, discount));
  out.emplace_back(discount);
  out.push_back(price(headPrice, 1));
  out.push_back(price(headPrice, discount));
  return Variant(plat::VarArray::Of(std::move(out)));
}

}  // namespace stockcredit

std::optional<Variant> QueueSalesJob(SqlDatabase& db, WideView operation, const Variant& values, WideView companyId) {
  const WideString name = plat::Trim(operation);
  const bool nrc = plat::SameText(name, u"INSERTNRCJOB");
  if (!nrc && !plat::SameText(name, u"INSERTCFMJOB")) return std::nullopt;
  // An installation without the sales area keeps no queue: the hand-off is
  // accepted as every other one is.
  if (!db.TableExists(nrc ? u"NRCJOBQUE" : u"CFMJOBQUE")) return Variant(kJobQueued);
  return nrc ? QueueNrcJob(db, SalesValues(values)) : QueueCfmJob(db, SalesValues(values), companyId);
}

}  // namespace host
