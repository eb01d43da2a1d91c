// BomExtract: the parent item's bill of materials exploded for a quantity
// of the parent, as the sales order turns it into lines.
//
// The request is one array of eleven values (sent inside a one-element
// array; the eleven alone are taken too): the parent item, the BOM date
// (yyyymmdd), the login's database name (not read: the bill is the login
// database's), the mode, the fixed text "S;1,0" (accepted, not read), the
// quantity of the parent, and five empty texts.
//
// The bill of an item is its BOMMC row (MC004 the batch it is written for)
// and its BOMMD lines valid on the date: a line's effective date MD012, when
// set, is on or before the date, and its expiry date MD013, when set, is
// after it (an empty BOM date takes every line). A line of component MD003
// goes in at MD006 per MD007 units of the batch with the scrap rate MD008:
// for a quantity Q of the item it needs Q / MC004 x MD006 / MD007 without
// the loss and that times (1 + MD008) with it; a batch or a base of 0 gives
// 0 (the bill's quantities cannot be worked out).
//
// Mode "1" answers the bill's lines, one level. Mode "2" goes down to the
// parts: a component with a bill of its own is exploded in turn for its
// quantity, the quantities multiplying down the levels (the with-loss
// figure is exploded for the with-loss quantity), and is answered as a
// heading row of kind "SUB" before its parts; a component without a bill
// is a part of kind "PART". Mode "1" answers every line as "PART". A bill
// that contains itself, at any depth, is refused naming the item. Rows come
// in line order (MD002), each assembly's parts right after its heading.
//
// The answer is [n, row 1 .. row n]. A row has 48 values: 0 the kind, 1 the
// component, 2 the item whose bill holds the line, 3 the level (1 for the
// parent's own bill), 4 the quantity without the loss, 5 with it, 6 to 9
// the line's MD006, MD007, MD008 and line number, then the component's
// master values: 11 name MB002, 12 model MB003, 13 unit MB004, 14
// small unit MB005, 15 main warehouse MB017, 18 whether name and
// model may be changed MB019, 25 the package unit MB090, 26 "Y" when
// it has one (else "N"), 47 the tax type MB163; every other position an
// empty text. Quantities are rounded to 10 decimals. A parent without a
// bill answers one row with "ERROR" at 1 and the parent at 2. An unknown
// mode or a quantity that is no number is refused.
#include "host/appserver/SalesBom.h"

#include <set>

namespace host {
namespace salesbom {

namespace {

constexpr char16_t kName[] = u"BomExtract";

struct Level {
  WideString item;
  int depth = 1;
  double quantity = 0, quantityWithLoss = 0;
};

// The batch of the item's bill; nothing when the item has no bill.
std::optional<double> BillBatch(SqlDatabase& db, const WideString& item) {
  const QueryResult r = db.Query(u"SELECT MC004 FROM BOMMC WHERE MC001 = ?", {Variant(item)});
  if (r.rows.empty()) return std::nullopt;
  return r.rows[0][0].IsNumeric() ? r.rows[0][0].ToDouble() : 0.0;
}

double Share(double quantity, double batch, double per, double base) {
  if (batch == 0 || base == 0) return 0;
  return quantity / batch * per / base;
}

Variant Text(const Variant& v) { return v.IsEmptyOrNull() ? Variant(u"") : Variant(plat::Trim(plat::VarToStr(v))); }

class Explosion {
 public:
  Explosion(SqlDatabase& db, WideString date, bool toParts) : db_(db), date_(std::move(date)), toParts_(toParts) {}

  void Explode(const Level& level, double batch) {
    if (!path_.insert(level.item).second)
      SalesRefuse(kName, u"the bill of materials of " + level.item + u" contains itself");
    const QueryResult lines = db_.Query(
        u"SELECT d.MD002, d.MD003, d.MD006, d.MD007, d.MD008, m.MB002, m.MB003, m.MB004, m.MB005, m.MB017, "
        u"m.MB019, m.MB090, m.MB163 FROM BOMMD d LEFT JOIN INVMB m ON m.MB001 = d.MD003 "
        u"WHERE d.MD001 = ?1 AND (?2 = '' OR ((d.MD012 = '' OR d.MD012 <= ?2) AND (d.MD013 = '' OR d.MD013 > ?2))) "
        u"ORDER BY d.MD002",
        {Variant(level.item), Variant(date_)});
    for (const std::vector<Variant>& line : lines.rows) {
      const WideString component = plat::Trim(plat::VarToStr(line[1]));
      const double per = line[2].IsNumeric() ? line[2].ToDouble() : 0;
      const double base = line[3].IsNumeric() ? line[3].ToDouble() : 0;
      const double scrap = line[4].IsNumeric() ? line[4].ToDouble() : 0;
      Level next{component, level.depth + 1, Share(level.quantity, batch, per, base),
                 Share(level.quantityWithLoss, batch, per, base) * (1 + scrap)};
      const std::optional<double> own = toParts_ ? BillBatch(db_, component) : std::nullopt;
      std::vector<Variant> row(kRowLength, Variant(u""));
      row[kRowKind] = Variant(own ? u"SUB" : u"PART");
      row[kRowItem] = Variant(component);
      row[2] = Variant(level.item);
      row[3] = Variant(plat::IntToStr(level.depth));
      row[kRowQuantity] = Variant(SalesRound(next.quantity, 10));
      row[kRowQuantityWithLoss] = Variant(SalesRound(next.quantityWithLoss, 10));
      row[6] = Variant(per);
      row[7] = Variant(base);
      row[8] = Variant(scrap);
      row[9] = Text(line[0]);
      row[kRowName] = Text(line[5]);
      row[kRowModel] = Text(line[6]);
      row[kRowUnit] = Text(line[7]);
      row[kRowSmallUnit] = Text(line[8]);
      row[kRowWarehouse] = Text(line[9]);
      row[kRowNameChangeable] = Text(line[10]);
      row[kRowPackingUnit] = Text(line[11]);
      row[kRowUsePacking] = Variant(plat::VarToStr(row[kRowPackingUnit]).empty() ? u"N" : u"Y");
      row[kRowTaxType] = Text(line[12]);
      rows_.emplace_back(plat::VarArray::Of(std::move(row)));
      if (own) Explode(next, *own);
    }
    path_.erase(level.item);
  }

  std::vector<Variant> TakeRows() { return std::move(rows_); }

 private:
  SqlDatabase& db_;
  WideString date_;
  bool toParts_;
  std::set<WideString> path_;
  std::vector<Variant> rows_;
};

Variant Answer(std::vector<Variant> rows) {
  std::vector<Variant> out;
  out.reserve(rows.size() + 1);
  out.emplace_back(static_cast<int>(rows.size()));
  for (Variant& r : rows) out.push_back(std::move(r));
  return Variant(plat::VarArray::Of(std::move(out)));
}

}  // namespace

Variant BomExtract(SalesData& data, const std::vector<Variant>& values) {
  const std::vector<Variant> v = values.size() == 1 && values[0].IsArray() ? SalesValues(values[0]) : values;
  const WideString parent = SalesText(v, 0), date = SalesText(v, 1), mode = SalesText(v, 3);
  if (mode != u"1" && mode != u"2") SalesRefuse(kName, u"the expansion mode \"" + mode + u"\" is neither 1 nor 2");
  const double quantity = SalesNumber(kName, v, 5, u"the quantity");
  const std::optional<double> batch = BillBatch(data.db(), parent);
  if (!batch) {
    std::vector<Variant> row(kRowLength, Variant(u""));
    row[kRowItem] = Variant(u"ERROR");
    row[2] = Variant(parent);
    return Answer({Variant(plat::VarArray::Of(std::move(row)))});
  }
  Explosion explosion(data.db(), date, mode == u"2");
  explosion.Explode(Level{parent, 1, quantity, quantity}, *batch);
  return Answer(explosion.TakeRows());
}

}  // namespace salesbom
}  // namespace host
