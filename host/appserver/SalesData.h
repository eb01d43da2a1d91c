#pragma once
// What the sales area's named operations share (SalesOperations.cpp,
// SalesStockCredit.cpp): the values of a request and what the master and
// sales tables hold.
#include <cmath>
#include <optional>
#include <vector>

#include "host/appserver/AppServerDb.h"

namespace host {

// ---- The values of a request ---------------------------------------------------------------

// The elements of a one-dimensional array, or the value alone.
std::vector<Variant> SalesValues(const Variant& v);
Variant SalesAt(const std::vector<Variant>& v, std::size_t i);
// An element as trimmed text; arrays and objects are empty.
WideString SalesText(const std::vector<Variant>& v, std::size_t i);
// Raises plat::DatabaseError naming the operation and why.
[[noreturn]] void SalesRefuse(WideView operation, const WideString& why);
// A number, given as one or as its text; nothing given is 0; another text
// is refused naming `what`.
double SalesNumber(WideView operation, const std::vector<Variant>& v, std::size_t i, WideView what);
// Half away from zero on the value's 15-digit decimal text.
double SalesRound(double value, int decimals);

// ---- What the tables hold ------------------------------------------------------------------

class SalesData {
 public:
  SalesData(SqlDatabase& db, WideView companyId) : db_(db), company_(plat::Trim(companyId)) {}

  WideString Parameter(WideView name) {
    const QueryResult r = db_.Query(
        u"SELECT VALUE FROM SRV_PARAMETER WHERE NAME = ? AND (COMPANY_ID = '*' OR COMPANY_ID = ? COLLATE NOCASE) "
        u"ORDER BY CASE WHEN COMPANY_ID = '*' THEN 1 ELSE 0 END LIMIT 1",
        {Variant(name), Variant(company_)});
    return r.rows.empty() ? WideString() : plat::Trim(plat::VarToStr(r.rows[0][0]));
  }
  WideString LocalCurrency() { return Parameter(u"SYS003"); }

  // The decimals of a currency's unit prices (MF003) or amounts (MF004);
  // a currency without a row takes the local currency's, else none.
  int Decimals(WideView currency, WideView column) {
    // The local currency is asked for only when the currency has no row.
    for (int asked = 0; asked < 2; ++asked) {
      const WideString code = asked == 0 ? plat::Trim(currency) : LocalCurrency();
      const QueryResult r =
          db_.Query(u"SELECT " + WideString(column) + u" FROM CMSMF WHERE MF001 = ?", {Variant(code)});
      if (!r.rows.empty()) return r.rows[0][0].IsNumeric() ? r.rows[0][0].ToInt() : 0;
    }
    return 0;
  }

  struct Item {
    bool found = false;
    WideString stockUnit, smallUnit;
    double standardPrice = 0;
  };
  Item FindItem(WideView item) {
    const QueryResult r =
        db_.Query(u"SELECT MB004, MB005, MB047 FROM INVMB WHERE MB001 = ?", {Variant(plat::Trim(item))});
    Item out;
    if (r.rows.empty()) return out;
    out.found = true;
    out.stockUnit = plat::Trim(plat::VarToStr(r.rows[0][0]));
    out.smallUnit = plat::Trim(plat::VarToStr(r.rows[0][1]));
    out.standardPrice = r.rows[0][2].IsNumeric() ? r.rows[0][2].ToDouble() : 0;
    return out;
  }

  // How many stock units one `unit` of the item makes; nothing when the
  // item has no factor for the unit.
  std::optional<double> StockUnitsPer(WideView item, const Item& found, WideView unit) {
    const WideString u = plat::Trim(unit);
    if (found.found && u == found.stockUnit) return 1.0;
    const QueryResult r =
        db_.Query(u"SELECT MD003, MD004 FROM INVMD WHERE MD001 = ? AND MD002 = ?", {Variant(plat::Trim(item)), u});
    if (r.rows.empty()) return std::nullopt;
    const double units = r.rows[0][0].ToDouble(), stock = r.rows[0][1].ToDouble();
    if (units <= 0 || stock <= 0) return std::nullopt;
    return stock / units;
  }

  // Small units to one unit of an item written in units and small units;
  // nothing for an item that is not.
  std::optional<long long> SmallPerUnit(WideView item) {
    const Item found = FindItem(item);
    if (!found.found || found.smallUnit.empty()) return std::nullopt;
    const std::optional<double> per = StockUnitsPer(item, found, found.smallUnit);
    if (!per) return std::nullopt;
    const long long small = std::llround(1.0 / *per);
    if (small < 1) return std::nullopt;
    return small;
  }

  // The currency's latest rate of the kind ("I" or "E") on or before the
  // date (CMSMG); nothing when there is none.
  std::optional<double> RateOn(WideView currency, WideView kind, WideView date) {
    if (plat::Trim(date).empty()) return std::nullopt;
    const QueryResult r = db_.Query(
        u"SELECT MG004 FROM CMSMG WHERE MG001 = ? AND MG003 = ? AND MG002 <= ? AND MG002 <> '' "
        u"ORDER BY MG002 DESC LIMIT 1",
        {Variant(plat::Trim(currency)), Variant(plat::Trim(kind)), Variant(plat::Trim(date))});
    if (r.rows.empty() || !r.rows[0][0].IsNumeric()) return std::nullopt;
    return r.rows[0][0].ToDouble();
  }

  // The latest rate given in a rate column (MG005, MG006) of any row of the
  // currency on or before the date; a column left at 0 gives none.
  std::optional<double> RateColumnOn(WideView currency, WideView column, WideView date) {
    if (plat::Trim(date).empty()) return std::nullopt;
    const QueryResult r =
        db_.Query(u"SELECT " + WideString(column) + u" FROM CMSMG WHERE MG001 = ? AND MG002 <= ? AND MG002 <> '' AND " +
                      WideString(column) + u" > 0 ORDER BY MG002 DESC, MG003 LIMIT 1",
                  {Variant(plat::Trim(currency)), Variant(plat::Trim(date))});
    if (r.rows.empty() || !r.rows[0][0].IsNumeric()) return std::nullopt;
    return r.rows[0][0].ToDouble();
  }

  // The customer's price of the item in the unit and currency (without
  // tax): its latest COPMB row effective on the date and not expired on it,
  // at its largest quantity break (COPMC) not above the quantity when the
  // row is priced by breaks (MB007 "Y"), else the row's own price; nothing
  // without a row.
  std::optional<double> CustomerPrice(WideView customer, WideView item, WideView unit, WideView currency, WideView date,
                                      double quantity) {
    const Variant c(plat::Trim(customer)), i(plat::Trim(item)), u(plat::Trim(unit)), m(plat::Trim(currency)),
        d(plat::Trim(date));
    const QueryResult row = db_.Query(
        u"SELECT MB017, MB007, MB008 FROM COPMB WHERE MB001 = ? AND MB002 = ? AND MB003 = ? AND MB004 = ? "
        u"AND MB017 <= ? AND (MB018 = '' OR MB018 > ?) ORDER BY MB017 DESC LIMIT 1",
        {c, i, u, m, d, d});
    if (row.rows.empty()) return std::nullopt;
    return PriceAtQuantity(row.rows[0], [&](const Variant& effective) {
      return db_.Query(
          u"SELECT MC006 FROM COPMC WHERE MC001 = ? AND MC002 = ? AND MC003 = ? AND MC004 = ? AND MC009 = ? "
          u"AND MC005 <= ? ORDER BY MC005 DESC LIMIT 1",
          {c, i, u, m, effective, Variant(quantity)});
    });
  }

  // The same from the price-control tables (PCCMH/PCCMI) under the key
  // MH023: the customer's price under kNoProject, or a project's price,
  // which holds for any customer (`customer` then nothing).
  static constexpr char16_t kNoProject[] = u"####################";
  std::optional<double> ControlledPrice(std::optional<WideView> customer, WideView key, WideView item, WideView unit,
                                        WideView currency, WideView date, double quantity) {
    const Variant c(customer ? plat::Trim(*customer) : WideString()), k(plat::Trim(key)), i(plat::Trim(item)),
        u(plat::Trim(unit)), m(plat::Trim(currency)), d(plat::Trim(date));
    const Variant anyCustomer(customer ? 0 : 1);
    const QueryResult row = db_.Query(
        u"SELECT MH017, MH007, MH008, MH001 FROM PCCMH WHERE (? OR MH001 = ?) AND MH023 = ? AND MH002 = ? "
        u"AND MH003 = ? AND MH004 = ? AND MH017 <= ? AND (MH018 = '' OR MH018 > ?) ORDER BY MH017 DESC LIMIT 1",
        {anyCustomer, c, k, i, u, m, d, d});
    if (row.rows.empty()) return std::nullopt;
    const Variant rowCustomer = row.rows[0][3];
    return PriceAtQuantity(row.rows[0], [&](const Variant& effective) {
      return db_.Query(
          u"SELECT MI006 FROM PCCMI WHERE MI001 = ? AND MI002 = ? AND MI003 = ? AND MI004 = ? AND MI009 = ? "
          u"AND MI015 = ? AND MI005 <= ? ORDER BY MI005 DESC LIMIT 1",
          {rowCustomer, i, u, m, effective, k, Variant(quantity)});
    });
  }

  SqlDatabase& db() { return db_; }

 private:
  // A price row [effective date, priced by breaks, price]: its break's
  // price at the quantity when it is priced by breaks and has one there,
  // else its own.
  template <class Breaks>
  static double PriceAtQuantity(const std::vector<Variant>& row, Breaks breaks) {
    if (plat::Trim(plat::VarToStr(row[1])) == u"Y") {
      const QueryResult brk = breaks(row[0]);
      if (!brk.rows.empty() && brk.rows[0][0].IsNumeric()) return brk.rows[0][0].ToDouble();
    }
    return row[2].IsNumeric() ? row[2].ToDouble() : 0.0;
  }

  SqlDatabase& db_;
  WideString company_;
};

}  // namespace host
