/*
 * Answers the shell's questions from the server's SQLite database and remembers answers for as
 * long as the database files stay unchanged. Messages, checks, free queries and sales operations
 * share one keyed store, tied to the stamp of the last committed state; checks and sales
 * operations first look in a short list that compares the caller's own words and values. The
 * store's lock is not held while an answer is worked out. Option sets, sequence numbers and client
 * transactions write, so they go past the store and run in a transaction of their own.
 */
#include "host/appserver/ShellDataSqlite.h"

#include <cstring>
#include <map>
#include <optional>

#include "host/appserver/AppServerConfig.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/CompanyDatabases.h"
#include "host/appserver/SalesAllowance.h"
#include "host/appserver/SalesOperations.h"
#include "host/appserver/SalesStockCredit.h"
#include "host/appserver/SqlDialect.h"

namespace host {
namespace {

// The elements of a one-dimensional array, or the value alone.
std::vector<Variant> Elements(const Variant& v) {
  // A value that is no array counts as a list of one, even an empty value. TransactionSql counts
  // on this when a statement comes without values.
  if (!v.IsArray()) return {v};
  const plat::VarArray& a = v.Array();
  if (a.DimCount() != 1) return {};
  return a.Items();
}

// A place past the end reads as an empty value, so callers may name any position of a short list
// without checking its size.
Variant At(const std::vector<Variant>& v, std::size_t i) { return i < v.size() ? v[i] : Variant(); }

WideString Text(const std::vector<Variant>& v, std::size_t i) {
  const Variant e = At(v, i);
  return e.IsArray() || e.IsDispatch() ? WideString() : plat::Trim(plat::VarToStr(e));
}

// A value that may be bound: arrays and objects become NULL.
Variant Bindable(const Variant& v) { return v.IsArray() || v.IsDispatch() ? Variant::Null() : v; }

Variant ListOf(std::vector<Variant> items) { return Variant(plat::VarArray::Of(std::move(items))); }

// A client statement made SQLite's, its databases resolved (and to be
// attached) for the login.
WideString ClientStatement(WideView text, CompanyDatabases& companies) {
  // The single-statement check sees the client's own words, before the rewriting. The caller still
  // has to call Attach on `companies` before it runs the result.
  sql::CheckSingleStatement(text);
  return sql::RewriteDialect(text, companies.Resolver());
}

// The value appended to a question's key, its kind with it: false for one
// that no key may stand for (an object).
bool AppendKey(WideString& key, const Variant& v) {
  // Four units at once: every check builds its key from the values asked.
  const auto append64 = [&key](std::uint64_t bits) {
    // The lowest 16 bits come first: 0x00010002 becomes the units 2, 1, 0, 0. The width is fixed,
    // so a number needs no separator after it.
    const char16_t units[4] = {static_cast<char16_t>(bits), static_cast<char16_t>(bits >> 16),
                               static_cast<char16_t>(bits >> 32), static_cast<char16_t>(bits >> 48)};
    key.append(units, 4);
  };
  // The kind leads, so the integer 1, the boolean true and the text "1" get three different keys.
  key += static_cast<char16_t>(u'0' + static_cast<int>(v.Type()));
  switch (v.Type()) {
    case plat::VarType::Empty:
    case plat::VarType::Null: return true;
    case plat::VarType::Boolean: key += v.ToBool() ? u'1' : u'0'; return true;
    case plat::VarType::SmallInt:
    case plat::VarType::Integer:
    case plat::VarType::Int64:
    case plat::VarType::Byte: append64(static_cast<std::uint64_t>(v.ToInt64())); return true;
    case plat::VarType::Currency: append64(static_cast<std::uint64_t>(v.ToCurrency().scaled)); return true;
    case plat::VarType::Double:
    case plat::VarType::Date: {
      // The bits are stored and not a printed form, so no two different numbers meet through
      // rounding.
      const double d = v.Type() == plat::VarType::Date ? v.ToDateTime().value : v.ToDouble();
      std::uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      append64(bits);
      return true;
    }
    case plat::VarType::String: {
      Variant::TextBuffer buffer;
      const WideView text = v.StringView(buffer);
      // The length goes ahead of the text, so neighbours cannot run together: "ab", "c" and "a",
      // "bc" give different keys.
      append64(text.size());
      key += text;
      return true;
    }
    case plat::VarType::Array: {
      const plat::VarArray& a = v.Array();
      append64(static_cast<std::uint64_t>(a.DimCount()));
      // The bounds belong to the key: the same two items indexed 0 to 1 and 1 to 2 are two
      // questions.
      for (int dim = 1; dim <= a.DimCount(); ++dim) {
        append64(static_cast<std::uint64_t>(static_cast<std::int64_t>(a.LowBound(dim))));
        append64(static_cast<std::uint64_t>(static_cast<std::int64_t>(a.HighBound(dim))));
      }
      // One object at any depth makes the whole key unusable. What was appended before it stays in
      // `key`, so the caller must drop the key on false.
      for (const Variant& item : a.Items())
        if (!AppendKey(key, item)) return false;
      return true;
    }
    case plat::VarType::Dispatch: return false;
  }
  return false;
}

// The same value as AppendKey tells values apart: the same kind and the
// same bits, arrays item by item; an object is never the same.
bool SameValue(const Variant& a, const Variant& b) {
  // The integer 5 and the 64-bit integer 5 are different here, just as their keys are. If the two
  // functions disagreed, the short lists and the keyed store could answer differently.
  if (a.Type() != b.Type()) return false;
  switch (a.Type()) {
    case plat::VarType::Empty:
    case plat::VarType::Null: return true;
    case plat::VarType::Boolean: return a.ToBool() == b.ToBool();
    case plat::VarType::SmallInt:
    case plat::VarType::Integer:
    case plat::VarType::Int64:
    case plat::VarType::Byte: return a.ToInt64() == b.ToInt64();
    case plat::VarType::Currency: return a.ToCurrency().scaled == b.ToCurrency().scaled;
    case plat::VarType::Double:
    case plat::VarType::Date: {
      const double x = a.Type() == plat::VarType::Date ? a.ToDateTime().value : a.ToDouble();
      const double y = b.Type() == plat::VarType::Date ? b.ToDateTime().value : b.ToDouble();
      // Bits are compared, not numbers: 0.0 and -0.0 differ, and a NaN matches one with the same
      // bits.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case plat::VarType::String: {
      Variant::TextBuffer bufferA, bufferB;
      return a.StringView(bufferA) == b.StringView(bufferB);
    }
    case plat::VarType::Array: {
      const plat::VarArray& x = a.Array();
      const plat::VarArray& y = b.Array();
      // Equal item counts are made sure of here because the loop below indexes both arrays by the
      // size of the first.
      if (x.DimCount() != y.DimCount() || x.Items().size() != y.Items().size()) return false;
      for (int dim = 1; dim <= x.DimCount(); ++dim)
        if (x.LowBound(dim) != y.LowBound(dim) || x.HighBound(dim) != y.HighBound(dim)) return false;
      for (std::size_t i = 0; i < x.Items().size(); ++i)
        if (!SameValue(x.Items()[i], y.Items()[i])) return false;
      return true;
    }
    case plat::VarType::Dispatch: return false;
  }
  return false;
}

constexpr const char16_t* kJobOperations[] = {u"INSERTOVJOB", u"INSERTOVJOBFORGTP", u"INSERTNRCJOB", u"INSERTECPJOB",
                                              u"INSERTCFMJOB"};

}  // namespace

ShellDataSqlite::ShellDataSqlite(std::shared_ptr<SqlDatabase> db) : db_(std::move(db)) {
  // Refused here once, so the methods use `db_` without checking it.
  if (!db_) throw plat::DatabaseError(u"The shell has no database");
}

// Gives the kept answer for `key`, or runs `ask` and keeps what it returns. Nothing is kept
// without a key, without a stamp, when the answer says it may not be, or when the stamp moved
// meanwhile. `kept`, when given, is set to true if the answer now stands in the store, whether
// found or just added; it is never set to false, so the caller must start it at false.
template <class Ask>
ShellDataSqlite::Answer ShellDataSqlite::Answered(const WideString* key, Ask&& ask, bool* kept) {
  std::optional<SqlDatabase::FileStamp> before;
  if (key) before = db_->CommittedStamp();
  if (before) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    // One stamp stands for the keyed store and both short lists, so they are emptied together.
    // Leaving one filled would let answers of an older state pass under the new stamp.
    if (answers_.stamp != before) {
      answers_.kept.clear();
      answers_.recent.clear();
      answers_.recentOperations.clear();
      answers_.stamp = before;
    }
    const auto found = answers_.kept.find(*key);
    if (found != answers_.kept.end()) {
      if (kept) *kept = true;
      return found->second;
    }
  }
  // Runs without the lock, so a slow query does not hold up other callers. Two threads may
  // therefore ask the same question at once.
  Answer answer = ask();
  if (!before || !answer.keep) return answer;
  // Kept only when nothing was committed while it was asked: then the
  // answer is the one of the state the stamp stands for.
  const std::optional<SqlDatabase::FileStamp> after = db_->CommittedStamp();
  if (after != before) return answer;
  std::lock_guard<std::mutex> lock(answersMutex_);
  // Another thread may have moved the store on to a different state while this one was asking.
  if (answers_.stamp != before) return answer;
  // A full store is emptied as a whole; no order of use is recorded. The short lists hold copies
  // of their own and stay valid.
  if (answers_.kept.size() >= kKeptAnswers) answers_.kept.clear();
  // If another thread has added the same key meanwhile, emplace leaves that entry in place.
  answers_.kept.emplace(*key, answer);
  if (kept) *kept = true;
  return answer;
}

WideString ShellDataSqlite::MessageText(WideView kind, WideView code) {
  // The first letter keeps the kinds of question apart in the shared store: M for messages, C and
  // Q for checks, S for free queries and sales operations.
  WideString key(u"M");
  AppendKey(key, Variant(kind));
  AppendKey(key, Variant(code));
  return plat::VarToStr(Answered(&key, [&] {
                          const QueryResult r = db_->Query(u"SELECT TEXT FROM SRV_MESSAGE WHERE KIND = ? AND CODE = ?",
                                                           {Variant(kind), Variant(code)});
                          // An unknown code is kept too, as an empty value, so asking for it again
                          // needs no query.
                          return Answer{true, r.rows.empty() ? Variant() : r.rows[0][0]};
                        }).value);
}

NameValues ShellDataSqlite::SystemParameters(WideView companyId) {
  // A company's own value replaces the one for every company.
  const QueryResult r = db_->Query(
      u"SELECT NAME, VALUE FROM SRV_PARAMETER WHERE COMPANY_ID = '*' OR COMPANY_ID = ? COLLATE NOCASE "
      u"ORDER BY NAME, CASE WHEN COMPANY_ID = '*' THEN 0 ELSE 1 END",
      {Variant(plat::Trim(companyId))});
  NameValues out;
  for (const auto& row : r.rows) {
    const WideString name = plat::VarToStr(row[0]);
    // Relies on the sorting: the "*" row of a name comes just before the company's own. With "*"
    // giving 2 and the company giving 3, the pair added with 2 is overwritten and one pair with 3
    // remains.
    if (!out.empty() && out.back().first == name)
      out.back().second = plat::VarToStr(row[1]);
    else
      out.emplace_back(name, plat::VarToStr(row[1]));
  }
  return out;
}

WideString ShellDataSqlite::LoginDatabase(WideView companyId, WideView database) {
  const WideString named = plat::Trim(database);
  // A database named by the caller wins over the company's. With neither, the answer is an empty
  // name and no query is run.
  if (!named.empty() || plat::Trim(companyId).empty()) return named;
  const QueryResult r = db_->Query(u"SELECT DB_NAME FROM SRV_COMPANY WHERE COMPANY_ID = ? COLLATE NOCASE",
                                   {Variant(plat::Trim(companyId))});
  return r.rows.empty() ? WideString() : plat::Trim(plat::VarToStr(r.rows[0][0]));
}

// Serves both CheckValue and QueryData; `kind` tells them apart in the definition table and in the
// keys. It tries the short list, then the keyed store, then AskCheck. The short list compares the
// words as they came, which spares trimming, upper-casing and building a key.
bool ShellDataSqlite::Check(WideView kind, WideView mainKind, WideView subKind, WideView database, const Variant& input,
                            Variant& output) {
  // The same words and values as a check answered lately, the files as they
  // were: its answer stands.
  const std::optional<SqlDatabase::FileStamp> stamp = db_->CommittedStamp();
  if (stamp) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    if (answers_.stamp == stamp)
      for (const RecentCheck& r : answers_.recent)
        if (r.kind == kind && r.mainKind == mainKind && r.subKind == subKind && r.database == database &&
            SameValue(r.input, input)) {
          // `output` is written only when something was found; otherwise the caller's value stays
          // as it was.
          if (r.answer.found) output = r.answer.value;
          return r.answer.found;
        }
  }
  // With no company given this only trims the name.
  const WideString login = LoginDatabase({}, database);
  WideString key(kind);
  for (const WideString& part : {plat::UpperCase(plat::Trim(mainKind)), plat::UpperCase(plat::Trim(subKind)), login}) {
    key += u'\x1f';
    key += part;
  }
  WideString question;
  question.reserve(key.size() + 96);
  // `key` names the definition and `question` adds the input values. AskCheck needs the first by
  // itself, since one definition serves many inputs.
  question = key;
  const bool keyed = AppendKey(question, input);
  bool kept = false;
  Answer answer = Answered(
      keyed ? &question : nullptr, [&] { return AskCheck(kind, mainKind, subKind, login, key, input); }, &kept);
  if (kept && stamp) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    // Compared with the stamp taken on entry: if the files changed since then, the store stands
    // for a newer state and this entry is not filed.
    if (answers_.stamp == stamp) {
      RecentCheck r{WideString(kind), WideString(mainKind), WideString(subKind), WideString(database), input, answer};
      if (answers_.recent.size() < kRecentChecks) {
        answers_.recent.push_back(std::move(r));
      } else {
        // Once the list is full the places are overwritten in turn, so the entry replaced is the
        // one filed longest ago.
        answers_.recent[answers_.nextRecent] = std::move(r);
        answers_.nextRecent = (answers_.nextRecent + 1) % kRecentChecks;
      }
    }
  }
  if (answer.found) output = std::move(answer.value);
  return answer.found;
}

// Finds the definition, binds the input to it, runs it read-only and shapes the rows. The
// rewritten text is kept under `key`, which holds the login because database names are resolved
// for that login.
ShellDataSqlite::Answer ShellDataSqlite::AskCheck(WideView kind, WideView mainKind, WideView subKind,
                                                  const WideString& login, const WideString& key,
                                                  const Variant& input) {
  // A kept statement is used while the stamp stands; should the file turn
  // out to have changed by the time the check ran, the check runs again on
  // the definition read afresh.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<CheckDefinition> kept;
    if (attempt == 0) {
      std::lock_guard<std::mutex> lock(checksMutex_);
      const auto found = checks_.find(key);
      // Copied out under the lock, so another thread may replace the entry while this one runs its
      // query.
      if (found != checks_.end() && found->second.stamp == db_->ChangeStamp()) kept = found->second;
    }
    CheckDefinition def;
    if (kept) {
      def = std::move(*kept);
    } else {
      const QueryResult row = db_->Query(
          u"SELECT SQL_TEXT, SHAPE FROM SRV_CHECK WHERE MAIN_KIND = ? COLLATE NOCASE AND SUB_KIND = ? COLLATE NOCASE "
          u"AND CHECK_KIND = ?",
          {Variant(plat::Trim(mainKind)), Variant(plat::Trim(subKind)), Variant(kind)});
      if (row.rows.empty()) return Answer{};
      def.stamp = db_->ChangeStamp();
      CompanyDatabases companies(*db_, login);
      // Only a statement that names no other company's database is kept:
      // those are asked for and attached on every request.
      bool namedOther = false;
      const sql::DatabaseSchema resolve = companies.Resolver();
      // Wraps the login's resolver to notice when a name leads to a schema other than main.
      def.text = sql::RewriteDialect(plat::VarToStr(row.rows[0][0]), [&](WideView name) {
        WideString schema = resolve(name);
        namedOther = namedOther || schema != u"main";
        return schema;
      });
      companies.Attach();
      // The answer of a statement that reaches into another database, or that the database does
      // not call repeatable, must be asked for afresh.
      def.keep = !namedOther && db_->Repeatable(def.text);
      def.shape = plat::UpperCase(plat::Trim(plat::VarToStr(row.rows[0][1])));
      std::lock_guard<std::mutex> lock(checksMutex_);
      if (namedOther)
        checks_.erase(key);
      else
        checks_[key] = def;
    }
    // The input values bind to ?1 .. ?n; missing ones are NULL.
    const std::vector<Variant> in = Elements(input);
    std::vector<Variant> params;
    const int count = db_->ParameterCount(def.text);
    // The statement decides how many values are bound: with two parameters and three input values,
    // the third is ignored.
    for (int i = 0; i < count; ++i) params.push_back(Bindable(At(in, static_cast<std::size_t>(i))));
    const QueryResult r = db_->QueryReadOnly(def.text, params);
    // Only the first pass can hold a kept definition, so the second always returns.
    if (kept && db_->ChangeStamp() != def.stamp) continue;
    Answer answer{!r.rows.empty(), Variant(), def.keep};
    if (r.rows.empty()) return answer;
    // VALUE gives the first column of the first row, ROW the whole first row, and any other shape
    // an array with one array per row. One row (7, "A") thus comes back as 7, as [7, "A"] or as
    // [[7, "A"]].
    if (def.shape == u"VALUE") {
      answer.value = r.rows[0].empty() ? Variant() : r.rows[0][0];
    } else if (def.shape == u"ROW") {
      answer.value = ListOf(r.rows[0]);
    } else {
      std::vector<Variant> rows;
      for (const auto& row : r.rows) rows.push_back(ListOf(row));
      answer.value = ListOf(std::move(rows));
    }
    return answer;
  }
  return Answer{};
}

bool ShellDataSqlite::CheckValue(WideView mainKind, WideView subKind, WideView database, const Variant& input,
                                 Variant& output) {
  return Check(u"C", mainKind, subKind, database, input, output);
}

bool ShellDataSqlite::QueryData(WideView mainKind, WideView subKind, WideView database, const Variant& input,
                                Variant& output) {
  return Check(u"Q", mainKind, subKind, database, input, output);
}

// Draws the next number from a counter row of SRV_SEQUENCE and, where the table can be asked, goes
// on until it finds one not used there. `keyFields` lists the columns, the number's own column
// last; `keyValues` holds the values of those before it.
bool ShellDataSqlite::QueryMaxSeq(WideView table, WideView keyFields, const Variant& keyValues, WideView date, WideView,
                                  WideView, WideString& number) {
  std::vector<Variant> values = Elements(keyValues);
  // The date and the leading values are part of the counter's key, so each combination counts from
  // 1 by itself. Table TSTTA, fields "TA001,TA002", date D and value "A1" give
  // "TSTTA|TA001,TA002|D|A1".
  WideString key(plat::Trim(table));
  for (WideView part : {keyFields, date}) {
    key += u'|';
    key += part;
  }
  for (const Variant& v : values) {
    key += u'|';
    if (!v.IsArray()) key += plat::VarToStr(v);
  }
  // The keys before the number, when the table is there to be asked: a number
  // already used there is skipped.
  std::vector<WideString> fields;
  {
    const WideString list(keyFields);
    std::size_t start = 0;
    // The end counts as a start as well, so an empty list gives one empty field and
    // `fields.back()` below always has something to return.
    while (start <= list.size()) {
      std::size_t comma = list.find(u',', start);
      fields.push_back(plat::Trim(list.substr(start, comma == WideString::npos ? WideString::npos : comma - start)));
      if (comma == WideString::npos) break;
      start = comma + 1;
    }
  }
  // The names are built into the SQL text further down, so the look-up is made only for plain
  // names that exist. Otherwise the counter alone decides.
  bool checkTable = sql::IsPlainName(plat::Trim(table)) && db_->TableExists(plat::Trim(table));
  for (const WideString& f : fields) checkTable = checkTable && sql::IsPlainName(f);
  if (checkTable) {
    std::vector<ColumnInfo> columns = db_->Columns(plat::Trim(table));
    for (const WideString& f : fields) {
      bool found = false;
      for (const ColumnInfo& c : columns) found = found || plat::SameText(c.name, f);
      // One column that the table lacks turns the look-up off; a query naming it would fail.
      checkTable = checkTable && found;
    }
  }

  SqlDatabase::Transaction tx(*db_);
  // A new key reaches 10000 on the last of these passes, so the overflow answer below is met
  // before the loop runs out.
  for (int attempt = 0; attempt < 10000; ++attempt) {
    // The write comes first and takes SQLite's write lock, so the number read back next is the one
    // this call has just set.
    db_->Execute(
        u"INSERT INTO SRV_SEQUENCE (SEQ_KEY, LAST_NO) VALUES (?, 1) "
        u"ON CONFLICT(SEQ_KEY) DO UPDATE SET LAST_NO = LAST_NO + 1",
        {Variant(key)});
    const std::int64_t next =
        db_->Query(u"SELECT LAST_NO FROM SRV_SEQUENCE WHERE SEQ_KEY = ?", {Variant(key)}).rows[0][0].ToInt64();
    // Four digits are all there is. The call still succeeds, with this word in place of a number,
    // and the raised counter is committed, so later calls for the key get the same answer.
    if (next > 9999) {
      tx.Commit();
      number = u"NumOverflows";
      return true;
    }
    WideString digits = plat::IntToStr(next);
    // Padded to four places: 7 becomes "0007", the form the table is searched for.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), u'0');
    bool used = false;
    if (checkTable) {
      WideString where;
      std::vector<Variant> params;
      // Pairs each leading field with the value at its position; the last field is left for the
      // number. Two fields give "first = ? AND last = ?".
      for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        where += sql::QuoteName(fields[i]) + u" = ? AND ";
        params.push_back(Bindable(At(values, i)));
      }
      where += sql::QuoteName(fields.back()) + u" = ?";
      params.emplace_back(digits);
      used =
          !db_->Query(u"SELECT 1 FROM " + sql::QuoteName(plat::Trim(table)) + u" WHERE " + where + u" LIMIT 1", params)
               .rows.empty();
    }
    // A number in use sends the loop round again inside the same transaction, so the skipped
    // numbers are committed together with the one given out.
    if (!used) {
      tx.Commit();
      number = digits;
      return true;
    }
  }
  return false;
}

Variant ShellDataSqlite::SimpleSql(const Variant& values, WideView companyId, WideView database) {
  // It only reads: the same words and values asked again, the files as
  // they were, take the answer given before.
  WideString key(u"S");
  for (WideView part : {companyId, database}) {
    key += u'\x1f';
    key += part;
  }
  // Values that hold an object have no key; the query then runs each time.
  const bool keyed = AppendKey(key, values);
  return Answered(keyed ? &key : nullptr, [&] { return AskSimpleSql(values, LoginDatabase(companyId, database)); })
      .value;
}

ShellDataSqlite::Answer ShellDataSqlite::AskSimpleSql(const Variant& values, const WideString& login) {
  const std::vector<Variant> v = Elements(values);
  CompanyDatabases companies(*db_, login);
  // An array binds the query's :NAME parameters in order of appearance:
  // the third value, or the fifth after a database name and a flag
  // ([query, fields, database, "N", [values]]). The query runs on the
  // login's database either way.
  const std::size_t valuesAt = v.size() > 2 && !v[2].IsArray() ? 4 : 2;
  const bool withValues = v.size() > valuesAt && v[valuesAt].IsArray();
  const WideString text = Text(v, 0);
  // The login is part of the key because database names in the same text may resolve differently
  // for it. The flag is part of it because parameters are converted only when values come along.
  WideString statementKey = login;
  statementKey += u'\x1f';
  statementKey += withValues ? u'1' : u'0';
  statementKey += text;
  std::optional<FreeStatement> kept;
  {
    std::lock_guard<std::mutex> lock(freeStatementsMutex_);
    const auto found = freeStatements_.find(statementKey);
    if (found != freeStatements_.end()) kept = found->second;
  }
  if (!kept) {
    bool namedOther = false;
    const sql::DatabaseSchema resolve = companies.Resolver();
    sql::CheckSingleStatement(text);
    const WideString rewritten = sql::RewriteDialect(text, [&](WideView name) {
      WideString schema = resolve(name);
      namedOther = namedOther || schema != u"main";
      return schema;
    });
    // Without values the text keeps its colons as they are and has no names to bind.
    kept = FreeStatement{withValues ? sql::ToPositionalParameters(rewritten) : sql::NamedStatement{rewritten, {}}};
    // A text that names another database is worked out on each call, because resolving it is what
    // tells `companies` which database to attach.
    if (!namedOther) {
      kept->keep = db_->Repeatable(kept->statement.sql);
      std::lock_guard<std::mutex> lock(freeStatementsMutex_);
      if (freeStatements_.size() >= kFreeStatements) freeStatements_.clear();
      freeStatements_.emplace(statementKey, *kept);
    }
  }
  const sql::NamedStatement& st = kept->statement;
  std::vector<Variant> params;
  if (withValues) {
    for (const Variant& value : Elements(v[valuesAt])) params.push_back(Bindable(value));
    // A name used twice needs two values here, unlike in TransactionSql, which also takes one
    // value per distinct name.
    if (params.size() != st.names.size())
      throw sql::SqlError(u"The query has " + plat::IntToStr(static_cast<std::int64_t>(st.names.size())) +
                          u" parameters, " + plat::IntToStr(static_cast<std::int64_t>(params.size())) +
                          u" values were given");
  }
  companies.Attach();
  const QueryResult r = db_->QueryReadOnly(st.sql, params);
  // No rows give an empty value and not an empty array. That answer may be kept as well.
  if (r.rows.empty()) return Answer{true, Variant(), kept->keep};
  // The result fields in the caller's order; a qualified name is found by
  // its last part.
  std::vector<int> cols;
  // Names the result columns and their order; with an empty list the columns come as the query
  // returns them.
  const WideString list = Text(v, 1);
  if (list.empty()) {
    for (std::size_t i = 0; i < r.columns.size(); ++i) cols.push_back(static_cast<int>(i));
  } else {
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t comma = list.find(u',', start);
      WideString name = plat::Trim(list.substr(start, comma == WideString::npos ? WideString::npos : comma - start));
      std::size_t dot = name.rfind(u'.');
      // "A.TA001" is looked up as "TA001".
      if (dot != WideString::npos) name = name.substr(dot + 1);
      cols.push_back(r.ColumnIndex(name));
      if (comma == WideString::npos) break;
      start = comma + 1;
    }
  }
  // Only a small answer is kept: a client's text may ask for answers up to
  // the server's limit, and the kept answers would hold each of them.
  std::size_t bytes = 0;
  std::vector<Variant> rows;
  for (const auto& row : r.rows) {
    std::vector<Variant> out;
    for (int c : cols) {
      // A field the result does not have gives an empty value in its place, so the positions the
      // caller counts on do not shift.
      out.push_back(c < 0 ? Variant() : row[static_cast<std::size_t>(c)]);
      Variant::TextBuffer buffer;
      // An estimate of the memory taken: 16 bytes a value and two for each character of a text, so
      // "ABC" counts as 22.
      bytes += 16 + (out.back().IsString() ? 2 * out.back().StringView(buffer).size() : 0);
    }
    rows.push_back(ListOf(std::move(out)));
  }
  return Answer{true, ListOf(std::move(rows)), kept->keep && bytes <= kKeptFreeAnswerBytes};
}

namespace {

// [statement, [values]]: a statement with :NAME parameters and its values.
bool IsBoundPair(const Variant& v) {
  if (!v.IsArray()) return false;
  const std::vector<Variant> pair = Elements(v);
  // Two plain statements in a list are no pair, since the second is not an array. This is what
  // lets TransactionSql tell a list of statements from one statement with its values.
  return pair.size() == 2 && !pair[0].IsArray() && pair[1].IsArray();
}

}  // namespace

void ShellDataSqlite::TransactionSql(const Variant& values, bool named, WideView loginDatabase) {
  std::vector<Variant> statements = Elements(values);
  // [[element, ...]] as documented; a bare list of elements is taken too.
  // An element is a plain statement or, named, a [statement, [values]]
  // pair; "NewTransactionSQL" sends pairs only.
  if (statements.size() == 1 && statements[0].IsArray() && !named && !IsBoundPair(statements[0]))
    statements = Elements(statements[0]);
  if (named && statements.size() == 1 && statements[0].IsArray()) {
    // [[statement, [values]]] is already a list of one pair and stays. [[pair, pair]] has an array
    // as its first inner element and loses the outer layer.
    const std::vector<Variant> inner = Elements(statements[0]);
    if (!inner.empty() && inner[0].IsArray()) statements = inner;
  }
  // Every statement is read first: the company databases they name are
  // attached before the transaction begins, and one that is refused leaves
  // nothing begun. Statements across the databases then commit together.
  struct Prepared {
    sql::NamedStatement statement;
    std::vector<Variant> given;
    bool bound = false;
  };
  std::vector<Prepared> prepared;
  // Declared ahead of the transaction, so it is destroyed after it.
  CompanyDatabases companies(*db_, loginDatabase);
  for (const Variant& s : statements) {
    if (!named && !s.IsArray()) {
      // A plain statement is run as it stands: a colon in one of its
      // literals is no parameter.
      const WideString text = plat::Trim(plat::VarToStr(s));
      if (!text.empty()) prepared.push_back(Prepared{{ClientStatement(text, companies), {}}, {}, false});
      continue;
    }
    if (!named && !IsBoundPair(s)) continue;
    const std::vector<Variant> pair = Elements(s);
    const WideString text = Text(pair, 0);
    if (!text.empty())
      prepared.push_back(
          Prepared{sql::ToPositionalParameters(ClientStatement(text, companies)), Elements(At(pair, 1)), true});
  }
  companies.Attach();
  SqlDatabase::Transaction tx(*db_);
  // One clock for all the statements: they hold the write lock together.
  std::optional<SqlDatabase::ClientClock> clock(std::in_place, *db_);
  for (const Prepared& p : prepared) {
    const sql::NamedStatement& st = p.statement;
    if (!p.bound) {
      db_->ExecuteRowChanges(st.sql);
      continue;
    }
    const std::vector<Variant>& given = p.given;
    std::vector<Variant> params;
    // A full set of values binds by position. A statement without parameters may come with one
    // value, because a missing second element reads as a list of one empty value.
    if (given.size() == st.names.size() || (st.names.empty() && given.size() <= 1)) {
      for (std::size_t i = 0; i < st.names.size(); ++i) params.push_back(Bindable(given[i]));
    } else {
      // One value per distinct name, in order of first appearance.
      std::vector<WideString> distinct;
      // For A = :X, B = :Y, C = :X the names are X, Y, X and the distinct ones X, Y. Two values, 1
      // and 2, are then bound as 1, 2, 1.
      for (const WideString& n : st.names) {
        bool seen = false;
        for (const WideString& d : distinct) seen = seen || plat::SameText(d, n);
        if (!seen) distinct.push_back(n);
      }
      // Raised inside the transaction, before `Commit`, so the statements that ran earlier in this
      // call are not committed either.
      if (distinct.size() != given.size())
        throw sql::SqlError(u"The statement has " + plat::IntToStr(static_cast<std::int64_t>(st.names.size())) +
                            u" parameters, " + plat::IntToStr(static_cast<std::int64_t>(given.size())) +
                            u" values were given");
      for (const WideString& n : st.names)
        for (std::size_t d = 0; d < distinct.size(); ++d)
          if (plat::SameText(distinct[d], n)) params.push_back(Bindable(given[d]));
    }
    db_->ExecuteRowChanges(st.sql, params);
  }
  // The clock ends while the transaction is still open.
  clock.reset();
  tx.Commit();
}

// [company, user, code, name, program, the 20 rows, shared "Y"/"N"].
Variant ShellDataSqlite::InsertUserOption(const Variant& values) {
  const std::vector<Variant> v = Elements(values);
  const WideString company = Text(v, 0), user = Text(v, 1), code = Text(v, 2), program = Text(v, 4);
  if (company.empty() || user.empty() || code.empty() || program.empty())
    throw plat::DatabaseError(u"A condition set needs a company, a user, a code and a program");
  // The table's order is program before code, while the client sends the code first. The order
  // here must match the WHERE clause below.
  const std::vector<Variant> key{company, user, program, code};
  SqlDatabase::Transaction tx(*db_);
  // Saving replaces the set: without removing the old rows first, a set saved again with fewer
  // rows would keep the surplus ones.
  db_->Execute(
      u"DELETE FROM SRV_USER_OPTION_ROW WHERE COMPANY_ID = ? AND OWNER_ID = ? AND PROGRAM_ID = ? AND "
      u"OPTION_CODE = ?",
      key);
  db_->Execute(u"INSERT OR REPLACE INTO SRV_USER_OPTION VALUES (?, ?, ?, ?, ?, ?)",
               {company, user, program, code, Text(v, 3), plat::SameText(Text(v, 6), u"Y") ? u"Y" : u"N"});
  int stored = 0;
  for (const Variant& row : Elements(At(v, 5))) {
    // An element that is no array is passed over and uses up no row number, so the stored rows are
    // numbered from 0 without gaps.
    if (!row.IsArray()) continue;
    const std::vector<Variant> r = Elements(row);
    // Null, arrays and objects are stored as an empty text; other values are stored as text.
    db_->Execute(u"INSERT INTO SRV_USER_OPTION_ROW VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {company, user, program, code, stored, Text(r, 0),
                  Bindable(At(r, 1)).IsNull() ? Variant(u"") : Variant(plat::VarToStr(At(r, 1)))});
    ++stored;
  }
  tx.Commit();
  return ListOf({stored});
}

// ["1", company, user, program]: the user's sets and the shared ones;
// ["2", company, owner, program, code]: the rows of one set.
Variant ShellDataSqlite::GetUserOption(const Variant& values) {
  const std::vector<Variant> v = Elements(values);
  // Holds the place of the row count, which is filled in at the end. Two sets give [2, set, set],
  // and nothing found or an unknown first value gives [0].
  std::vector<Variant> out{0};
  if (Text(v, 0) == u"1") {
    const QueryResult r = db_->Query(
        u"SELECT OPTION_CODE, OPTION_NAME, SHARED, OWNER_ID FROM SRV_USER_OPTION WHERE COMPANY_ID = ? AND "
        u"PROGRAM_ID = ? AND (OWNER_ID = ? OR SHARED = 'Y') ORDER BY OPTION_CODE, OWNER_ID",
        {Text(v, 1), Text(v, 3), Text(v, 2)});
    for (const auto& row : r.rows) out.push_back(ListOf(row));
  } else if (Text(v, 0) == u"2") {
    const QueryResult r = db_->Query(
        u"SELECT CONTROL_NAME, CONTROL_VALUE FROM SRV_USER_OPTION_ROW WHERE COMPANY_ID = ? AND OWNER_ID = ? AND "
        u"PROGRAM_ID = ? AND OPTION_CODE = ? ORDER BY ROW_NO",
        {Text(v, 1), Text(v, 2), Text(v, 3), Text(v, 4)});
    for (const auto& row : r.rows) out.push_back(ListOf(row));
  }
  out[0] = static_cast<int>(out.size() - 1);
  return ListOf(std::move(out));
}

// [company, owner, code, program].
Variant ShellDataSqlite::DelUserOption(const Variant& values) {
  const std::vector<Variant> v = Elements(values);
  // The client sends the code before the program; the statements want them the other way round.
  const std::vector<Variant> key{Text(v, 0), Text(v, 1), Text(v, 3), Text(v, 2)};
  SqlDatabase::Transaction tx(*db_);
  db_->Execute(
      u"DELETE FROM SRV_USER_OPTION_ROW WHERE COMPANY_ID = ? AND OWNER_ID = ? AND PROGRAM_ID = ? AND "
      u"OPTION_CODE = ?",
      key);
  // The answer counts sets and not their rows: 1 when the set was there, 0 when it was not.
  const int deleted = db_->Execute(
      u"DELETE FROM SRV_USER_OPTION WHERE COMPANY_ID = ? AND OWNER_ID = ? AND PROGRAM_ID = ? AND OPTION_CODE = ?", key);
  tx.Commit();
  return ListOf({deleted});
}

// Finds the operation by its trimmed name, without regard to case, and hands it on. An unknown
// name gives an empty value and no error.
Variant ShellDataSqlite::Counter(WideView operation, Variant& values, WideView companyId, WideView database) {
  const WideString op = plat::Trim(operation);
  // No other operation bears a sales operation's name.
  if (IsSalesOperation(op)) return SalesOperation(operation, op, values, companyId);
  if (plat::SameText(op, u"SimpleSql")) return SimpleSql(values, companyId, database);
  if (plat::SameText(op, u"TransactionSQL") || plat::SameText(op, u"UDFTransactionSQL")) {
    // A failure raises; the answer tells a caller that looks that all of
    // the statements were committed.
    TransactionSql(values, false, LoginDatabase(companyId, database));
    return Variant(u"Y");
  }
  // It writes: never answered from memory as the sales operations are.
  if (plat::SameText(op, u"InsertEINMD")) return InsertAllowanceDetail(*db_, values, companyId);
  if (plat::SameText(op, u"NewTransactionSQL")) {
    TransactionSql(values, true, LoginDatabase(companyId, database));
    return Variant();
  }
  if (plat::SameText(op, u"InsertUserDEFOption")) return InsertUserOption(values);
  if (plat::SameText(op, u"GetUserDEFOption")) return GetUserOption(values);
  if (plat::SameText(op, u"DelUserDEFOption")) return DelUserOption(values);
  // Has to stand before the list below, which also holds the two names handled here and would
  // answer 0 for them without queueing anything.
  if (std::optional<Variant> queued = QueueSalesJob(*db_, op, values, companyId)) return *queued;
  for (const char16_t* job : kJobOperations)
    if (plat::SameText(op, job)) return Variant(0);
  return Variant();
}

// Works like Check: the short list first, by the caller's exact words, then the keyed store, then
// the operation itself.
Variant ShellDataSqlite::SalesOperation(WideView operation, WideView op, const Variant& values, WideView companyId) {
  // They only read, and answer from their values and the files alone: the
  // very words and values of one answered lately, the files as they were,
  // take its answer.
  const std::optional<SqlDatabase::FileStamp> stamp = db_->CommittedStamp();
  if (stamp) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    if (answers_.stamp == stamp)
      for (const RecentOperation& r : answers_.recentOperations)
        if (r.operation == operation && r.companyId == companyId && SameValue(r.values, values)) return r.answer;
  }
  // Name and company are evened out here, so " onhand" and "OnHand" share one kept answer though
  // the short list tells them apart. The name right after the S also keeps these keys apart from
  // those of SimpleSql, where a separator follows.
  WideString question = u"S" + plat::UpperCase(op) + u'\x1f' + plat::Trim(companyId) + u'\x1f';
  const bool keyed = AppendKey(question, values);
  bool kept = false;
  Variant answer = Answered(
                       keyed ? &question : nullptr,
                       [&] {
                         return Answer{true, RunSalesOperation(*db_, op, values, companyId).value_or(Variant())};
                       },
                       &kept)
                       .value;
  if (kept && stamp) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    // The answer is filed only while the store still stands for the state seen on entry.
    if (answers_.stamp == stamp) {
      RecentOperation r{WideString(operation), WideString(companyId), values, answer};
      if (answers_.recentOperations.size() < kRecentChecks) {
        answers_.recentOperations.push_back(std::move(r));
      } else {
        answers_.recentOperations[answers_.nextRecentOperation] = std::move(r);
        answers_.nextRecentOperation = (answers_.nextRecentOperation + 1) % kRecentChecks;
      }
    }
  }
  return answer;
}

NameValues ShellDataSqlite::UserCompanies(WideView userId) {
  // The join leaves out an entry whose company has no row of its own. The order is by company id,
  // which is not part of the answer.
  const QueryResult r = db_->Query(
      u"SELECT c.COMPANY_NAME, c.DB_NAME FROM SRV_USER_COMPANY uc JOIN SRV_COMPANY c ON c.COMPANY_ID = "
      u"uc.COMPANY_ID WHERE uc.USER_ID = ? COLLATE NOCASE ORDER BY c.COMPANY_ID",
      {Variant(plat::Trim(userId))});
  NameValues out;
  for (const auto& row : r.rows) out.emplace_back(plat::VarToStr(row[0]), plat::VarToStr(row[1]));
  return out;
}

// Opens the connection and sets its query time limit and attach folder before the shell takes it
// over, so no question is answered without them.
std::unique_ptr<ShellData> MakeSqliteShellData(WideView databasePath, const std::vector<WideString>& seedFiles) {
  std::shared_ptr<SqlDatabase> db = OpenServerConnection(databasePath, seedFiles);
  db->SetQueryTimeLimit(AppServerQueryTimeLimit());
  db->SetAttachFolder(AppServerCompanyDatabaseFolder(databasePath));
  return std::make_unique<ShellDataSqlite>(std::move(db));
}

}  // namespace host
