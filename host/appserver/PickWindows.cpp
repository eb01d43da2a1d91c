/*
 * Looks up a stored query by its two kinds, runs it read-only with the caller's values and offers
 * the rows that pass a text filter. The query text goes through the dialect rewrite and the
 * company databases are attached before it reaches the database. Filtering happens here on the
 * fetched rows, not in the SQL.
 */
#include "host/appserver/PickWindows.h"

#include "host/appserver/CompanyDatabases.h"
#include "host/appserver/ShellDataSqlite.h"
#include "host/appserver/SqlDialect.h"

namespace host {
namespace {

// The search values in binding order: an array's elements, or the value.
std::vector<Variant> PickValues(const Variant& values) {
  if (!values.IsArray()) return {values};
  const plat::VarArray& a = values.Array();
  // An array of several dimensions yields no values, so each parameter of the query then binds
  // NULL.
  if (a.DimCount() != 1) return {};
  return a.Items();
}

// Answering NULL for an unusable element, rather than skipping it, keeps later values at their own
// positions.
Variant PickBindable(const std::vector<Variant>& values, std::size_t i) {
  if (i >= values.size()) return Variant::Null();
  const Variant& v = values[i];
  return v.IsArray() || v.IsDispatch() ? Variant::Null() : v;
}

}  // namespace

bool PickRowHolds(const Variant& row, WideView searchText) {
  if (searchText.empty()) return true;
  const WideString wanted = plat::UpperCase(searchText);
  const auto holds = [&wanted](const Variant& v) {
    return !v.IsArray() && !v.IsDispatch() && plat::UpperCase(plat::VarToStr(v)).find(wanted) != WideString::npos;
  };
  if (!row.IsArray()) return holds(row);
  // Values are tested one by one, so a text spanning two columns does not match.
  for (const Variant& v : row.Array().Items())
    if (holds(v)) return true;
  return false;
}

PickOffer ShellDataSqlite::PickRows(WideView mainKind, WideView subKind, WideView database, const Variant& values,
                                    WideView searchText) {
  PickOffer offer;
  const QueryResult def = db_->Query(
      u"SELECT CAPTION, SQL_TEXT FROM SRV_PICK WHERE MAIN_KIND = ? COLLATE NOCASE AND SUB_KIND = ? COLLATE NOCASE",
      {Variant(plat::Trim(mainKind)), Variant(plat::Trim(subKind))});
  // Returns before defined is set, which tells an unknown window from a known one without rows.
  if (def.rows.empty()) return offer;
  offer.defined = true;
  offer.caption = plat::VarToStr(def.rows[0][0]);
  CompanyDatabases companies(*db_, LoginDatabase({}, database));
  const WideString text = sql::RewriteDialect(plat::VarToStr(def.rows[0][1]), companies.Resolver());
  companies.Attach();
  const std::vector<Variant> given = PickValues(values);
  std::vector<Variant> params;
  const int count = db_->ParameterCount(text);
  // The query's parameter count decides: with three parameters and two values the third binds
  // NULL, and surplus values are dropped.
  for (int i = 0; i < count; ++i) params.push_back(PickBindable(given, static_cast<std::size_t>(i)));
  const QueryResult r = db_->QueryReadOnly(text, params);
  offer.columns = r.columns;
  // Trimmed first, so a search text of blanks keeps every row.
  const WideString search = plat::Trim(searchText);
  for (const auto& row : r.rows) {
    Variant listed(plat::VarArray::Of(row));
    if (PickRowHolds(listed, search)) offer.rows.push_back(std::move(listed));
  }
  return offer;
}

}  // namespace host
