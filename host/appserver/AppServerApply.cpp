// Applying a change log to the program's tables: inserted rows numbered
// and keyed below their parents, changed rows checked against a concurrent
// change, deleted rows taking the rows below them along.
#include <algorithm>
#include <optional>

#include "host/appserver/AppServerState.h"
#include "platform/data/RemoteProvider.h"

namespace host {

using plat::data::ApplyResult;
using plat::data::Delta;
using plat::data::DeltaRow;
using plat::data::RowError;

// ---- Applying ---------------------------------------------------------------------------

namespace {

// A failed row with a code of the server's own.
class RowFailure : public plat::DatabaseError {
 public:
  RowFailure(WideString message, int code) : plat::DatabaseError(std::move(message)), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

// A client's value as it is stored in the column.
Variant ValueIn(const Column& c, const Variant& v) {
  using namespace plat::data;
  if (v.Type() != plat::VarType::Date) return v;
  const WideString text = DateTimeToSqlText(v.ToDateTime());
  if (c.type == ftDate) return Variant(text.substr(0, 10));
  if (c.type == ftTime) return Variant(text.substr(11));
  if (c.type == ftWideString || c.type == ftWideMemo) return Variant(plat::FormatDateTime(u"yyyymmdd", v.ToDateTime()));
  return Variant(text);
}

WideString Pad(std::int64_t n, std::size_t width) {
  WideString s = plat::IntToStr(n);
  if (s.size() < width) s.insert(0, width - s.size(), u'0');
  return s;
}

struct ApplyContext {
  SqlDatabase& db;
  int maxErrors;
  bool isSeq;
  WideString seqField;
  WideString serialField;
  ApplyResult result;
  bool stop = false;
  int lastCode = 0;
  std::optional<WideString> seqNo, seqNo2;
  const AppServer::State* state = nullptr;  // whose rights the rows are checked against
};

// A row's values by table column; `set` marks the columns the change log gave.
struct ColumnValues {
  std::vector<Variant> values;
  std::vector<bool> set;
};

// Rows are applied either each in a savepoint of its own, so that a failed
// row is rolled back alone and reported, or all at once without savepoints,
// where the first failure ends the pass.
enum class RowGuard { Savepoints, None };

class Applier {
 public:
  Applier(ApplyContext& ctx, RowGuard guard) : ctx_(ctx), db_(ctx.db), guard_(guard) {}

  void Rows(const Level& lv, const Delta& delta, const std::vector<Variant>* parentKeys) {
    const std::vector<int>& colOf = ColumnsOf(lv, delta);
    for (const DeltaRow& row : delta.rows) {
      if (ctx_.stop) return;
      if (guard_ == RowGuard::None) {
        Row(lv, row, colOf, parentKeys);
        continue;
      }
      SqlDatabase::Transaction sp(db_);
      try {
        Row(lv, row, colOf, parentKeys);
        sp.Commit();
      } catch (const plat::Exception& e) {
        sp.Rollback();
        // An error SQLite answered by rolling the whole transaction back (a
        // full disk, an I/O error, ...) took every row before this one along:
        // the save fails as a whole, with that error, and the client keeps
        // all of its changes.
        if (!db_.InTransaction()) throw;
        Fail(lv, delta, row, colOf, e);
      }
    }
  }

 private:
  void Row(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf,
           const std::vector<Variant>* parentKeys) {
    if (!parentKeys) Permit(lv, row, colOf);
    std::vector<Variant> keys;
    switch (row.status) {
      case plat::data::usDeleted:
        keys = OldKeys(lv, row, colOf, parentKeys);
        Details(lv, row, keys);
        Delete(lv, keys);
        break;
      case plat::data::usInserted:
        keys = Insert(lv, row, colOf, parentKeys);
        Details(lv, row, keys);
        break;
      case plat::data::usModified:
        keys = Modify(lv, row, colOf, parentKeys);
        Details(lv, row, keys);
        break;
      default:
        keys = OldKeys(lv, row, colOf, parentKeys);
        Details(lv, row, keys);
        break;
    }
  }

  // The user's right on the program to what a header row does (none without
  // the right to run it); a change below a header counts as editing its
  // document. With rights decided per
  // record, the record's stored creator and group decide, not what the
  // change log says of them.
  void Permit(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf) {
    const AppServer::State& s = *ctx_.state;
    const ProgramRights& r = s.rights;
    const auto refuse = [&](const char16_t* what) {
      throw RowFailure(u"The user " + s.userId + u" has no right to " + what + u" documents of program " + s.programId,
                       kErrNoRight);
    };
    if (!r.run) refuse(u"save");
    if (row.status == plat::data::usInserted) {
      if (!r.add) refuse(u"add");
      return;
    }
    const bool remove = row.status == plat::data::usDeleted;
    if (!remove && row.status != plat::data::usModified && row.details.empty()) return;
    const ProgramRights::Owner owner = r.perRecord ? RecordOwner(lv, row, colOf) : ProgramRights::kOwn;
    if (remove && !r.remove[owner]) refuse(u"delete");
    if (!remove && !r.edit[owner]) refuse(u"edit");
  }

  ProgramRights::Owner RecordOwner(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf) {
    const int creator = lv.ColumnIndex(u"CREATOR"), group = lv.ColumnIndex(u"USR_GROUP");
    if (creator < 0 || group < 0) return ProgramRights::kOwn;
    std::vector<Variant> params;
    const WideString where = KeyCondition(lv, lv.keys.size(), OldKeys(lv, row, colOf), params);
    const QueryResult r =
        db_.Query(u"SELECT " + sql::QuoteName(lv.columns[static_cast<std::size_t>(creator)].info.name) + u", " +
                      sql::QuoteName(lv.columns[static_cast<std::size_t>(group)].info.name) + u" FROM " + lv.Quoted() +
                      u" WHERE " + where,
                  params);
    // A row that is gone fails as such when it is written.
    if (r.rows.empty()) return ProgramRights::kOwn;
    const AppServer::State& s = *ctx_.state;
    return ProgramRights::OwnerOf(plat::Trim(plat::VarToStr(r.rows[0][0])), plat::Trim(plat::VarToStr(r.rows[0][1])),
                                  s.userId, s.groupList);
  }

  // Every body row's change log names the same fields: the table column of
  // each is looked up once per level and field list.
  struct FieldColumns {
    plat::data::DeltaFields fields;
    std::vector<int> columns;
  };
  const std::vector<int>& ColumnsOf(const Level& lv, const Delta& delta) {
    FieldColumns& fc = fieldColumns_[&lv];
    if (fc.fields.SharesWith(delta.fields)) return fc.columns;
    bool same = fc.fields.size() == delta.fields.size();
    for (std::size_t i = 0; same && i < fc.fields.size(); ++i) same = fc.fields[i].name == delta.fields[i].name;
    if (!same) {
      fc.columns.clear();
      for (const auto& f : delta.fields) fc.columns.push_back(lv.ColumnIndex(f.name));
    }
    fc.fields = delta.fields;
    return fc.columns;
  }

  // An INSERT by the columns a row gives values for, prepared once for all
  // the rows of the save that give the same ones.
  SqlDatabase::Statement& InsertStatement(const Level& lv, const std::vector<bool>& given) {
    auto& shapes = inserts_[&lv];
    for (const auto& [mask, statement] : shapes)
      if (mask == given) return *statement;
    WideString names, marks;
    for (std::size_t c = 0; c < lv.columns.size(); ++c) {
      if (!given[c]) continue;
      if (!names.empty()) {
        names += u", ";
        marks += u", ";
      }
      names += sql::QuoteName(lv.columns[c].info.name);
      marks += u"?";
    }
    shapes.emplace_back(given, std::make_unique<SqlDatabase::Statement>(
                                   db_, u"INSERT INTO " + lv.Quoted() + u" (" + names + u") VALUES (" + marks + u")"));
    return *shapes.back().second;
  }

  void Details(const Level& lv, const DeltaRow& row, const std::vector<Variant>& keys) {
    for (const Delta& d : row.details) {
      const Level* child = nullptr;
      for (const Level& c : lv.children)
        if (plat::SameText(c.nestedName, d.name)) child = &c;
      if (!child) throw plat::DatabaseError(u"Unknown nested dataset " + d.name + u" of " + lv.table);
      Rows(*child, d, &keys);
      if (ctx_.stop) return;
    }
  }

  // The keys a row is stored under now. A row below a parent whose keys
  // changed was moved along with it (MoveChildren), so the keys it shares
  // with its parent are the parent's as saved, whatever the client held.
  std::vector<Variant> OldKeys(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf,
                               const std::vector<Variant>* parentKeys = nullptr) {
    std::vector<Variant> keys;
    for (std::size_t k = 0; k < lv.keys.size(); ++k) {
      if (parentKeys && k < lv.parentKeys && k < parentKeys->size()) {
        keys.push_back((*parentKeys)[k]);
        continue;
      }
      int field = -1;
      for (std::size_t i = 0; i < colOf.size(); ++i)
        if (colOf[i] == lv.keys[k]) field = static_cast<int>(i);
      if (field < 0 || static_cast<std::size_t>(field) >= row.oldValues.size())
        throw RowFailure(u"Key field " + lv.KeyName(k) + u" of " + lv.table + u" is missing", kErrNoKey);
      keys.push_back(
          ValueIn(lv.columns[static_cast<std::size_t>(lv.keys[k])], row.oldValues[static_cast<std::size_t>(field)]));
    }
    return keys;
  }

  ColumnValues Collect(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf, bool fromNew) {
    ColumnValues cv{std::vector<Variant>(lv.columns.size()), std::vector<bool>(lv.columns.size(), false)};
    for (std::size_t i = 0; i < colOf.size(); ++i) {
      if (colOf[i] < 0) continue;
      const auto c = static_cast<std::size_t>(colOf[i]);
      const std::vector<Variant>& src = fromNew ? row.newValues : row.oldValues;
      if (i >= src.size()) continue;
      cv.values[c] = ValueIn(lv.columns[c], src[i]);
      cv.set[c] = true;
    }
    return cv;
  }

  // The number `given` when it is free among the rows that share `fixed`,
  // else the next number of the same width after the highest one in use.
  WideString FreeNumber(const Level& lv, int column, const std::vector<std::pair<int, Variant>>& fixed,
                        const WideString& given) {
    const WideString field = sql::QuoteName(lv.columns[static_cast<std::size_t>(column)].info.name);
    WideString where;
    std::vector<Variant> params;
    for (const auto& [c, v] : fixed) {
      where += sql::QuoteName(lv.columns[static_cast<std::size_t>(c)].info.name) + u" IS ? AND ";
      params.push_back(v);
    }
    if (!given.empty()) {
      std::vector<Variant> p = params;
      p.emplace_back(given);
      if (db_.Query(u"SELECT 1 FROM " + lv.Quoted() + u" WHERE " + where + field + u" = ? LIMIT 1", p).rows.empty())
        return given;
    }
    std::size_t digits = given.size();
    while (digits > 0 && plat::IsDigit(given[digits - 1])) --digits;
    const WideString prefix = given.substr(0, digits);
    std::size_t width = given.size() - digits;
    std::int64_t next = 0;
    if (width == 0) {
      width = 4;
    } else {
      plat::TryStrToInt64(given.substr(digits), next);
    }
    params.emplace_back(static_cast<long long>(prefix.size() + width));
    params.emplace_back(static_cast<long long>(prefix.size()));
    params.emplace_back(prefix);
    params.emplace_back(static_cast<long long>(prefix.size() + 1));
    const QueryResult r =
        db_.Query(u"SELECT MAX(" + field + u") FROM " + lv.Quoted() + u" WHERE " + where + u"length(" + field +
                      u") = ? AND substr(" + field + u", 1, ?) = ? AND substr(" + field + u", ?) NOT GLOB '*[^0-9]*'",
                  params);
    if (!r.rows.empty() && !r.rows[0][0].IsNull()) {
      std::int64_t used = 0;
      if (plat::TryStrToInt64(plat::VarToStr(r.rows[0][0]).substr(prefix.size()), used)) next = std::max(next, used);
    }
    ++next;
    const WideString number = Pad(next, width);
    if (number.size() > width)
      throw RowFailure(u"No free number after " + given + u" in " + lv.table + u"." +
                           lv.columns[static_cast<std::size_t>(column)].info.name,
                       kErrNumberRange);
    return prefix + number;
  }

  // An inserted row's value of column c as it is stored; Unassigned when
  // nothing gives one.
  static Variant StoredValue(const Level& lv, const std::vector<const Variant*>& valueOf, std::size_t c) {
    return valueOf[c] ? ValueIn(lv.columns[c], *valueOf[c]) : Variant();
  }

  std::vector<Variant> Insert(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf,
                              const std::vector<Variant>* parentKeys) {
    // Every inserted row of a save passes here: the row's values are
    // pointed at where they lie, not copied column by column, and the
    // buffers are the applier's, kept from one row to the next.
    std::vector<const Variant*>& valueOf = insertSource_;
    valueOf.assign(lv.columns.size(), nullptr);
    for (std::size_t i = 0; i < colOf.size() && i < row.newValues.size(); ++i)
      if (colOf[i] >= 0) valueOf[static_cast<std::size_t>(colOf[i])] = &row.newValues[i];
    // The n-th key of a child holds the n-th key of its parent, as the
    // parent was finally saved.
    if (parentKeys)
      for (std::size_t k = 0; k < lv.parentKeys && k < parentKeys->size(); ++k)
        valueOf[static_cast<std::size_t>(lv.keys[k])] = &(*parentKeys)[k];
    if (!parentKeys) Number(lv, valueOf);
    std::vector<bool>& given = insertGiven_;
    std::vector<const Variant*>& params = insertParams_;
    given.assign(lv.columns.size(), false);
    params.clear();
    // Only a date is stored otherwise than the client holds it; its stored
    // form is kept beside, in room made before any is pointed at.
    std::vector<Variant>& stored = insertStored_;
    stored.clear();
    stored.reserve(lv.columns.size());
    for (std::size_t c = 0; c < lv.columns.size(); ++c) {
      const Variant* v = valueOf[c];
      if (!v || v->IsEmptyOrNull()) continue;
      given[c] = true;
      if (v->Type() == plat::VarType::Date) {
        stored.push_back(ValueIn(lv.columns[c], *v));
        v = &stored.back();
      }
      params.push_back(v);
    }
    if (params.empty()) throw RowFailure(u"Nothing to insert into " + lv.table, kErrNoKey);
    InsertStatement(lv, given).Execute(params);
    std::vector<Variant> keys;
    keys.reserve(lv.keys.size());
    for (int k : lv.keys) keys.push_back(StoredValue(lv, valueOf, static_cast<std::size_t>(k)));
    return keys;
  }

  // Document numbers of a new header row: the sequence field, and the serial
  // field the window described before the save. The row's values point at
  // the numbers, which the applier holds until the next row.
  void Number(const Level& lv, std::vector<const Variant*>& valueOf) {
    if (ctx_.isSeq) {
      int seq = ctx_.seqField.empty() ? lv.keys.back() : lv.ColumnIndex(ctx_.seqField);
      if (seq >= 0) {
        std::vector<std::pair<int, Variant>> fixed;
        for (int k : lv.keys)
          if (k != seq) fixed.emplace_back(k, StoredValue(lv, valueOf, static_cast<std::size_t>(k)));
        const auto s = static_cast<std::size_t>(seq);
        const WideString number = FreeNumber(lv, seq, fixed, plat::Trim(plat::VarToStr(StoredValue(lv, valueOf, s))));
        numbers_[0] = number;
        valueOf[s] = &numbers_[0];
        ctx_.seqNo = number;
      }
    }
    if (!ctx_.serialField.empty()) {
      int serial = lv.ColumnIndex(ctx_.serialField);
      if (serial >= 0) {
        const auto s = static_cast<std::size_t>(serial);
        const WideString number = FreeNumber(lv, serial, {}, plat::Trim(plat::VarToStr(StoredValue(lv, valueOf, s))));
        numbers_[1] = number;
        valueOf[s] = &numbers_[1];
        ctx_.seqNo2 = number;
      }
    }
  }

  std::vector<Variant> Modify(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf,
                              const std::vector<Variant>* parentKeys) {
    const std::vector<Variant> oldKeys = OldKeys(lv, row, colOf, parentKeys);
    // Keys shared with the parent were moved by the parent's save: their
    // old values are no check of a concurrent change.
    auto sharedKey = [&](std::size_t c) {
      if (!parentKeys) return false;
      for (std::size_t k = 0; k < lv.parentKeys && k < lv.keys.size(); ++k)
        if (static_cast<std::size_t>(lv.keys[k]) == c) return true;
      return false;
    };
    ColumnValues now = Collect(lv, row, colOf, false);
    WideString sets;
    std::vector<Variant> params;
    std::vector<std::pair<std::size_t, Variant>> checks;  // old values a concurrent change would alter
    for (std::size_t i = 0; i < colOf.size(); ++i) {
      if (colOf[i] < 0 || !row.Changed(static_cast<int>(i))) continue;
      const auto c = static_cast<std::size_t>(colOf[i]);
      const Column& col = lv.columns[c];
      if (!sets.empty()) sets += u", ";
      sets += sql::QuoteName(col.info.name) + u" = ?";
      Variant v = ValueIn(col, row.newValues[i]);
      params.push_back(v);
      now.values[c] = v;
      // Floats and dates may be written in more than one way; texts and whole
      // numbers compare exactly.
      using namespace plat::data;
      if ((col.type == ftWideString || col.type == ftWideMemo || col.type == ftInteger || col.type == ftLargeint) &&
          !sharedKey(c))
        checks.emplace_back(c, ValueIn(col, row.oldValues[i]));
    }
    std::vector<Variant> newKeys;
    for (int k : lv.keys) newKeys.push_back(now.values[static_cast<std::size_t>(k)]);
    if (sets.empty()) return oldKeys;
    WideString where = KeyCondition(lv, lv.keys.size(), oldKeys, params);
    for (const auto& [c, v] : checks) {
      where += u" AND " + sql::QuoteName(lv.columns[c].info.name) + u" IS ?";
      params.push_back(v);
    }
    if (db_.Execute(u"UPDATE " + lv.Quoted() + u" SET " + sets + u" WHERE " + where, params) == 0)
      throw RowFailure(u"Record not found or changed by another user", kErrRecordChanged);
    bool keysChanged = false;
    for (std::size_t k = 0; k < oldKeys.size(); ++k)
      if (!(oldKeys[k] == newKeys[k]) || oldKeys[k].IsNull() != newKeys[k].IsNull()) keysChanged = true;
    if (keysChanged) MoveChildren(lv, oldKeys, newKeys);
    return newKeys;
  }

  // The rows below a row whose keys changed follow it.
  void MoveChildren(const Level& lv, const std::vector<Variant>& oldKeys, const std::vector<Variant>& newKeys) {
    for (const Level& child : lv.children) {
      const std::size_t n = std::min(child.parentKeys, oldKeys.size());
      if (n == 0) continue;
      WideString sets;
      std::vector<Variant> params;
      for (std::size_t k = 0; k < n; ++k) {
        if (k) sets += u", ";
        sets += sql::QuoteName(child.KeyName(k)) + u" = ?";
        params.push_back(newKeys[k]);
      }
      const WideString where = KeyCondition(child, n, oldKeys, params);
      db_.Execute(u"UPDATE " + child.Quoted() + u" SET " + sets + u" WHERE " + where, params);
      std::vector<Variant> oldPrefix(oldKeys.begin(), oldKeys.begin() + static_cast<std::ptrdiff_t>(n));
      std::vector<Variant> newPrefix(newKeys.begin(), newKeys.begin() + static_cast<std::ptrdiff_t>(n));
      MoveChildren(child, oldPrefix, newPrefix);
    }
  }

  void Delete(const Level& lv, const std::vector<Variant>& keys) {
    std::vector<Variant> params;
    const WideString where = KeyCondition(lv, lv.keys.size(), keys, params);
    if (db_.Execute(u"DELETE FROM " + lv.Quoted() + u" WHERE " + where, params) == 0)
      throw RowFailure(u"Record not found or changed by another user", kErrRecordChanged);
    DeleteChildren(lv, keys);
  }

  // A deleted row takes the rows below it along, whether the client sent
  // their deletes or not.
  void DeleteChildren(const Level& lv, const std::vector<Variant>& keys) {
    for (const Level& child : lv.children) {
      const std::size_t n = std::min(child.parentKeys, keys.size());
      if (n == 0) continue;
      std::vector<Variant> params;
      const WideString where = KeyCondition(child, n, keys, params);
      db_.Execute(u"DELETE FROM " + child.Quoted() + u" WHERE " + where, params);
      DeleteChildren(child, std::vector<Variant>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n)));
    }
  }

  WideString Context(const Level& lv, const Delta& delta, const DeltaRow& row, const std::vector<int>& colOf) {
    WideString what;
    switch (row.status) {
      case plat::data::usInserted: what = u"Insert into "; break;
      case plat::data::usDeleted: what = u"Delete from "; break;
      default: what = u"Update "; break;
    }
    what += lv.table;
    WideString keys;
    const std::vector<Variant>& src = row.status == plat::data::usInserted ? row.newValues : row.oldValues;
    for (std::size_t k = 0; k < lv.keys.size(); ++k)
      for (std::size_t i = 0; i < colOf.size(); ++i)
        if (colOf[i] == lv.keys[k] && i < src.size()) {
          if (!keys.empty()) keys += u", ";
          keys += delta.fields[i].name + u"=" + (src[i].IsArray() ? WideString() : plat::VarToStr(src[i]));
        }
    return keys.empty() ? what : what + u" (" + keys + u")";
  }

  // The row as it is stored now, one value per change-log field.
  std::vector<Variant> Current(const Level& lv, const DeltaRow& row, const std::vector<int>& colOf) {
    if (row.status == plat::data::usInserted) return {};
    try {
      const std::vector<Variant> keys = OldKeys(lv, row, colOf);
      std::vector<Variant> params;
      const WideString where = KeyCondition(lv, lv.keys.size(), keys, params);
      const QueryResult r =
          db_.Query(u"SELECT " + lv.selectList + u" FROM " + lv.Quoted() + u" WHERE " + where, params);
      if (r.rows.empty()) return {};
      std::vector<Variant> out;
      for (int c : colOf)
        out.push_back(c < 0
                          ? Variant()
                          : ValueOut(lv.columns[static_cast<std::size_t>(c)], r.rows[0][static_cast<std::size_t>(c)]));
      return out;
    } catch (const plat::Exception&) {
      return {};
    }
  }

  void Fail(const Level& lv, const Delta& delta, const DeltaRow& row, const std::vector<int>& colOf,
            const plat::Exception& e) {
    RowError err;
    err.rowId = row.id;
    err.message = e.Message();
    err.context = Context(lv, delta, row, colOf);
    if (auto* f = dynamic_cast<const RowFailure*>(&e))
      err.errorCode = f->Code();
    else if (auto* s = dynamic_cast<const SqlDbError*>(&e))
      err.errorCode = s->Code();
    err.previousError = ctx_.lastCode;
    ctx_.lastCode = err.errorCode;
    err.curValues = Current(lv, row, colOf);
    ctx_.result.errors.push_back(std::move(err));
    ctx_.result.errorCount = static_cast<int>(ctx_.result.errors.size());
    if (ctx_.maxErrors >= 0 && ctx_.result.errorCount > ctx_.maxErrors) ctx_.stop = true;
  }

  ApplyContext& ctx_;
  SqlDatabase& db_;
  RowGuard guard_;
  std::map<const Level*, FieldColumns> fieldColumns_;
  std::map<const Level*, std::vector<std::pair<std::vector<bool>, std::unique_ptr<SqlDatabase::Statement>>>> inserts_;
  std::vector<const Variant*> insertSource_;
  Variant numbers_[2];  // the sequence and serial numbers of the header row being inserted
  std::vector<bool> insertGiven_;
  std::vector<const Variant*> insertParams_;
  std::vector<Variant> insertStored_;  // the stored forms of an inserted row's dates
};

ApplyResult Commit(AppServer::State& s, SqlDatabase::Transaction& tx, const ApplyContext& ctx) {
  tx.Commit();
  // The numbers of this save; a save that numbered nothing leaves none.
  s.seqNo = ctx.seqNo.value_or(WideString());
  s.seqNo2 = ctx.seqNo2.value_or(WideString());
  return ctx.result;
}

}  // namespace

ApplyResult ApplyChangeLog(AppServer::State& s, const Level& lv, const Delta& delta, int maxErrors) {
  const auto fresh = [&] {
    ApplyContext ctx{*s.db, maxErrors, s.isSeq, s.seqField, WideString(), ApplyResult(), false, 0, {}, {}};
    if (s.isWhat.IsArray() && s.isWhat.Array().DimCount() == 1 && s.isWhat.Array().Size() > 0)
      ctx.serialField = TrimView(s.isWhat.Array().Items()[0]);
    ctx.state = &s;
    return ctx;
  };
  // Nearly every save fails no row, and for such a save a savepoint a row
  // is pure cost: the change log first goes in whole. Only when a row fails is all of it rolled back and applied
  // again row by row, each row in a savepoint, which alone tells the failed rows from the good ones.
  {
    ApplyContext ctx = fresh();
    SqlDatabase::Transaction tx(*s.db);
    bool failed = false;
    try {
      Applier(ctx, RowGuard::None).Rows(lv, delta, nullptr);
    } catch (const plat::Exception&) {
      // An error SQLite answered by rolling the whole transaction back
      // fails the save as a whole, as it does row by row.
      if (!s.db->InTransaction()) throw;
      failed = true;
    }
    if (!failed) return Commit(s, tx, ctx);
  }
  ApplyContext ctx = fresh();
  SqlDatabase::Transaction tx(*s.db);
  Applier(ctx, RowGuard::Savepoints).Rows(lv, delta, nullptr);
  if (ctx.stop) {
    tx.Rollback();
    ctx.result.rolledBack = true;
    return ctx.result;
  }
  return Commit(s, tx, ctx);
}

}  // namespace host
