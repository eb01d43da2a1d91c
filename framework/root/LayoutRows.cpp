/*
 * Packs SQL texts, lookups and their values into nested variant arrays, sends them through a
 * TBrokers, and unpacks what comes back. Reads go through "SimpleSql" or the ADMTB checks and
 * yield rows whose cells Column turns into text; writes go out as one request for a whole list of
 * statements. For another company's table the order matters: ServerCompanies supplies the list,
 * KnownCompany or WritableCompany confirms a name against it, and only then does TableOf put that
 * name into a statement. No state is kept between calls.
 */
#include "framework/root/LayoutRows.h"

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

namespace admtb {

WideString Literal(WideView text) { return u"N" + QuoteWideStr(text, u'\''); }

namespace {

// The outer array is the operation's argument list and holds a single argument, the list of [text,
// [values]] pairs. Two statements thus become [[[t1, [v1]], [t2, [v2]]]]; without the outer level
// each pair would stand as an argument of its own.
Variant Pairs(const std::vector<Statement>& statements) {
  std::vector<Variant> pairs;
  for (const Statement& s : statements)
    pairs.push_back(plat::VarArrayOf({Variant(s.text), Variant(plat::VarArray::Of(s.values))}));
  return plat::VarArrayOf({Variant(plat::VarArray::Of(std::move(pairs)))});
}

}  // namespace

void RunStatements(TBrokers& brain, const std::vector<Statement>& statements) {
  brain.GetCounter(u"NewTransactionSQL", Pairs(statements));
}

// Anything but exactly "Y" counts as not committed.
bool RunTransaction(TBrokers& brain, const std::vector<Statement>& statements) {
  return plat::VarToStr(brain.GetCounter(u"TransactionSQL", Pairs(statements))) == u"Y";
}

void RunTexts(TBrokers& brain, WideView operation, const std::vector<WideString>& statements) {
  std::vector<Variant> texts;
  for (const WideString& s : statements) texts.emplace_back(s);
  brain.GetCounter(operation, plat::VarArrayOf({Variant(plat::VarArray::Of(std::move(texts)))}));
}

namespace {

// The count comes from both bounds, so an array over 1..3 gives three rows just as 0..2 does, and
// an empty one (0..-1) gives none.
std::vector<Variant> RowsOf(const Variant& answer) {
  std::vector<Variant> rows;
  if (!plat::VarIsArray(answer)) return rows;
  const int count = plat::VarArrayHighBound(answer, 1) - plat::VarArrayLowBound(answer, 1) + 1;
  for (int i = 0; i < count; ++i) rows.push_back(plat::VarArrayItem(answer, i));
  return rows;
}

}  // namespace

std::vector<Variant> SimpleSqlRows(TBrokers& brain, WideView query, WideView columns) {
  return RowsOf(brain.GetCounter(u"SimpleSql", plat::VarArrayOf({Variant(query), Variant(columns)})));
}

std::vector<Variant> SimpleSqlRows(TBrokers& brain, WideView query, WideView columns, std::vector<Variant> values) {
  return RowsOf(brain.GetCounter(u"SimpleSql", plat::VarArrayOf({Variant(query), Variant(columns),
                                                                 Variant(plat::VarArray::Of(std::move(values)))})));
}

// The values stand fifth here, after the database and "N", not third as in SimpleSqlRows. The
// answer is returned as it came, so the caller must allow for one that is no array.
Variant SimpleSqlOn(TBrokers& brain, WideView database, WideView query, WideView columns, std::vector<Variant> values) {
  return brain.GetCounter(u"SimpleSql",
                          plat::VarArrayOf({Variant(query), Variant(columns), Variant(database), Variant(u"N"),
                                            Variant(plat::VarArray::Of(std::move(values)))}));
}

// Without a copy of the item on the way: layout columns run to tens of
// thousands of characters.
WideString Column(const Variant& row, int i) {
  if (!row.IsArray()) return i == 0 ? row.ToString() : WideString();
  // Here i is an offset from the row's own lower bound: with bounds 1..6, column 0 reads item 1,
  // and column 6 would be item 7, past the end, and gives an empty text.
  const int at = row.Array().LowBound(1) + i;
  return i < 0 || at > row.Array().HighBound(1) ? WideString() : row[at].ToString();
}

std::vector<Variant> CompanyRows(TBrokers& brain, WideView database, WideView owner, WideView program,
                                 WideView language) {
  return SimpleSqlRows(brain,
                       u"SELECT FLAG, TB001, TB002, TB003, TB004, TB009 FROM " + TableOf(database) +
                           u" WHERE TB001 = " + Literal(owner) + u" AND TB002 = " + Literal(program) +
                           u" AND TB004 = " + Literal(language) +
                           u" AND (TB011 = N'N' OR TB011 = N'' OR TB011 IS NULL)",
                       kRowColumns);
}

// The caller's row is assigned only on success, so a failed check leaves its former content in
// place.
bool LayoutRow(TBrokers& brain, WideView owner, WideView program, WideView language, Variant& row) {
  Variant out;
  const Variant input = plat::VarArrayOf({Variant(owner), Variant(owner), Variant(program), Variant(language)});
  if (!brain.CheckValue(u"ADMTB", u"01", input, out)) return false;
  row = out;
  return true;
}

bool SettingsRow(TBrokers& brain, WideView owner, WideView program, WideView language, Variant& row) {
  Variant out;
  const Variant input = plat::VarArrayOf({Variant(owner), Variant(program), Variant(language)});
  if (!brain.CheckValue(u"ADMTB", u"02", input, out) || !plat::VarIsArray(out)) return false;
  row = out;
  return true;
}

WideString TableOf(WideView database) {
  return database.empty() ? WideString(u"$$ADMTB") : u"[" + WideString(database) + u"]..ADMTB";
}

WideString Today() { return plat::FormatDateTime(u"yyyymmdd", plat::Today()); }
WideString NowTime() { return plat::FormatDateTime(u"hh:nn:ss", plat::Now()); }

// A flag of " 9 " gives 10; an empty or non-numeric one counts as 0 and gives 1.
int NextFlag(const Variant& flag) { return plat::StrToIntDef(plat::Trim(plat::VarToStr(flag)), 0) + 1; }

// Database and ID are trimmed because KnownCompany compares the database without trimming; padding
// would make every lookup miss.
std::vector<Company> ServerCompanies(TBrokers& brain) {
  std::vector<Company> out;
  for (const Variant& row : SimpleSqlRows(brain, u"SELECT MB002, MB003, MB001 FROM QXRMB", u"MB002,MB003,MB001"))
    out.push_back({Column(row, 0), plat::Trim(Column(row, 1)), plat::Trim(Column(row, 2))});
  return out;
}

std::vector<Company> ListedCompanies(const Variant& list) {
  std::vector<Company> out;
  if (plat::VarArrayDimCount(list) != 2) return out;
  const int row = plat::VarArrayLowBound(list, 1);
  // Both the name row and the database row must exist before the loop reads row + 1. The ID stays
  // empty, since this list is read for names and databases only.
  if (plat::VarArrayHighBound(list, 1) < row + 1) return out;
  for (int j = plat::VarArrayLowBound(list, 2); j <= plat::VarArrayHighBound(list, 2); ++j)
    out.push_back({plat::VarToStr(list.At(row, j)), plat::Trim(plat::VarToStr(list.At(row + 1, j))), WideString()});
  return out;
}

namespace {
// Only ASCII letters count. A "]" in particular must not pass, as it would end the bracketed name
// in TableOf early.
bool IsPlainName(WideView name) {
  if (name.empty()) return false;
  for (char16_t c : name)
    if (!(plat::IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_')) return false;
  return true;
}
}  // namespace

// Case is ignored, and the first match decides: if its name is not plain, later entries are not
// tried. The result points into known, so it holds only while that vector lives unchanged.
const Company* KnownCompany(const std::vector<Company>& known, WideView database) {
  for (const Company& k : known)
    if (plat::SameText(k.database, database)) return IsPlainName(k.database) ? &k : nullptr;
  return nullptr;
}

const Company* WritableCompany(const std::vector<Company>& known, WideView database, WideView logName,
                               WideView operation) {
  const Company* found = KnownCompany(known, database);
  if (!found)
    WriteAlertLog(logName,
                  WideString(operation) + u": the company database \"" + WideString(database) +
                      u"\" is no plain database name of the company table; skipped",
                  u"D");
  return found;
}

// Tags match case-sensitively, and the offsets are half-open. For "x[A]hi[/A]" and tag "A" the
// result is begin 1, contentBegin 4, contentEnd 6, end 10.
std::optional<Section> FindSection(WideView text, WideView tag) {
  const WideString open = u"[" + WideString(tag) + u"]";
  const WideString close = u"[/" + WideString(tag) + u"]";
  const std::size_t begin = text.find(open);
  if (begin == WideView::npos) return std::nullopt;
  const std::size_t contentBegin = begin + open.size();
  // Searching from contentBegin keeps an end tag that stands before the start tag from being taken
  // as the match.
  const std::size_t contentEnd = text.find(close, contentBegin);
  if (contentEnd == WideView::npos) return std::nullopt;
  return Section{begin, contentBegin, contentEnd, contentEnd + close.size()};
}

}  // namespace admtb
