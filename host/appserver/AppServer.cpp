#include "host/appserver/AppServer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "host/appserver/AppServerConfig.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/CompanyDatabases.h"
#include "host/appserver/SqlDialect.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"
#include "platform/winsys/WinSys.h"

namespace host {

using plat::data::ApplyResult;
using plat::data::DataPacket;
using plat::data::Delta;
using plat::data::DeltaRow;
using plat::data::FetchRequest;
using plat::data::FieldDef;
using plat::data::FieldType;
using plat::data::PacketRow;
using plat::data::RowError;

namespace {

// A failed row with a code of the server's own.
class RowFailure : public plat::DatabaseError {
 public:
  RowFailure(WideString message, int code) : plat::DatabaseError(std::move(message)), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

struct Column {
  ColumnInfo info;
  FieldType type = plat::data::ftWideString;
  int size = 0;
};

// One table of a program's document: the header, the body or a sub-detail.
struct Level {
  WideString table;       // as the table declares it
  std::vector<int> keys;  // column indexes, in key order
  std::vector<Column> columns;
  WideString nestedName;  // the nested column in the parent's rows
  WideString queryName;
  std::size_t parentKeys = 0;  // leading keys that hold the parent's keys
  std::vector<Level> children;
  WideString selectList;  // the quoted columns, for SELECT

  int ColumnIndex(WideView name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (plat::SameText(columns[i].info.name, name)) return static_cast<int>(i);
    return -1;
  }
  WideString Quoted() const { return sql::QuoteName(table); }
  WideString KeyName(std::size_t k) const { return columns[static_cast<std::size_t>(keys[k])].info.name; }
};

// The declared type's arguments, "NVARCHAR(20)" -> 20.
std::vector<int> TypeArgs(const WideString& declared) {
  std::vector<int> out;
  std::size_t open = declared.find(u'(');
  if (open == WideString::npos) return out;
  std::size_t close = declared.find(u')', open);
  WideString inner = declared.substr(open + 1, close == WideString::npos ? WideString::npos : close - open - 1);
  std::size_t start = 0;
  while (start <= inner.size()) {
    std::size_t comma = inner.find(u',', start);
    int v = 0;
    if (plat::TryStrToInt(plat::Trim(inner.substr(start, comma == WideString::npos ? WideString::npos : comma - start)),
                          v))
      out.push_back(v);
    if (comma == WideString::npos) break;
    start = comma + 1;
  }
  return out;
}

bool Has(const WideString& s, WideView part) { return s.find(part) != WideString::npos; }

void Classify(Column& c) {
  const WideString& t = c.info.declaredType;
  const std::vector<int> args = TypeArgs(t);
  using namespace plat::data;
  if (Has(t, u"CHAR")) {
    c.type = ftWideString;
    c.size = args.empty() ? 255 : args[0];
    if (Has(t, u"MAX")) c.type = ftWideMemo, c.size = 0;
  } else if (Has(t, u"TEXT") || Has(t, u"CLOB")) {
    c.type = ftWideMemo;
  } else if (Has(t, u"BIGINT")) {
    c.type = ftLargeint;
  } else if (Has(t, u"INT")) {
    c.type = ftInteger;
  } else if (Has(t, u"BIT") || Has(t, u"BOOL")) {
    c.type = ftBoolean;
  } else if (Has(t, u"DATETIME") || Has(t, u"TIMESTAMP")) {
    c.type = ftDateTime;
  } else if (Has(t, u"DATE")) {
    c.type = ftDate;
  } else if (Has(t, u"TIME")) {
    c.type = ftTime;
  } else if (Has(t, u"NUM") || Has(t, u"DEC") || Has(t, u"REAL") || Has(t, u"FLOA") || Has(t, u"DOUB") ||
             Has(t, u"MONEY")) {
    c.type = ftFloat;
  } else if (Has(t, u"BLOB") || Has(t, u"BINARY") || Has(t, u"IMAGE")) {
    c.type = ftBlob;
  } else {
    c.type = ftWideString;
    c.size = 255;
  }
}

// A stored value as the client's column type holds it.
Variant ValueOut(const Column& c, const Variant& v) {
  using namespace plat::data;
  if (v.IsNull()) return v;
  switch (c.type) {
    case ftWideString:
    case ftWideMemo:
    case ftString:
    case ftMemo: return Variant(plat::VarToStr(v));
    case ftInteger:
    case ftLargeint:
      if (v.IsString()) {
        std::int64_t n = 0;
        if (plat::TryStrToInt64(plat::Trim(v.ToString()), n)) return Variant(static_cast<long long>(n));
      }
      return v;
    case ftFloat:
      if (v.IsString()) {
        double d = 0;
        if (plat::TryStrToFloat(plat::Trim(v.ToString()), d)) return Variant(d);
      }
      return v.IsOrdinal() ? Variant(v.ToDouble()) : v;
    case ftBoolean:
      if (v.IsOrdinal()) return Variant(v.ToInt64() != 0);
      return v;
    case ftDate:
    case ftTime:
    case ftDateTime: {
      plat::DateTime dt;
      if (v.IsString() && SqlTextToDateTime(v.ToString(), dt)) return Variant(dt);
      return v;
    }
    default: return v;
  }
}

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

std::vector<WideString> SplitNames(WideView text) {
  std::vector<WideString> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(u',', start);
    WideString part = plat::Trim(text.substr(start, comma == WideView::npos ? WideView::npos : comma - start));
    if (!part.empty()) out.push_back(part);
    if (comma == WideView::npos) break;
    start = comma + 1;
  }
  return out;
}

WideString Pad(std::int64_t n, std::size_t width) {
  WideString s = plat::IntToStr(n);
  if (s.size() < width) s.insert(0, width - s.size(), u'0');
  return s;
}

// "A" IS ? AND "B" IS ?, with the values appended to params.
WideString KeyCondition(const Level& lv, std::size_t count, const std::vector<Variant>& values,
                        std::vector<Variant>& params) {
  WideString out;
  for (std::size_t k = 0; k < count; ++k) {
    if (k) out += u" AND ";
    out += sql::QuoteName(lv.KeyName(k)) + u" IS ?";
    params.push_back(values[k]);
  }
  return out;
}

WideString TrimView(const Variant& v) {
  return v.IsArray() || v.IsDispatch() ? WideString() : plat::Trim(plat::VarToStr(v));
}

}  // namespace

// ---- Log-in ---------------------------------------------------------------------------

namespace {

// The values of Connect the server uses: [program, user, company, database, ...].
struct LoginRequest {
  WideString program;  // upper case
  WideString user;
  WideString company;
  WideString database;
};

struct UserRow {
  WideString id;  // as stored
  WideString group;
  WideString dataUser;
  WideString dataGroup;
  WideString dataParentGroup;
  WideString groupList;
  bool superUser = false;
};

struct CompanyRow {
  WideString id;  // as stored
  WideString databaseName;
};

// False unless the request is an array of at least nine plain values.
bool ReadLoginRequest(const Variant& login, LoginRequest& out) {
  if (!login.IsArray() || login.Array().DimCount() != 1 || login.Array().Size() < 9) return false;
  const std::vector<Variant>& v = login.Array().Items();
  for (std::size_t i = 0; i < 9; ++i)
    if (v[i].IsArray() || v[i].IsDispatch()) return false;
  out.program = plat::UpperCase(TrimView(v[0]));
  out.user = TrimView(v[1]);
  out.company = TrimView(v[2]);
  out.database = TrimView(v[3]);
  return true;
}

// An active user of that name, in any letter case.
std::optional<UserRow> FindUser(SqlDatabase& db, const WideString& user) {
  if (user.empty()) return std::nullopt;
  const QueryResult r = db.Query(
      u"SELECT USER_ID, USER_GROUP, DATA_USER, DATA_GROUP, DATA_PARENTGROUP, GROUP_LIST, SUPER_USER FROM SRV_USER "
      u"WHERE USER_ID = ? COLLATE NOCASE AND ACTIVE = 'Y'",
      {user});
  if (r.rows.empty()) return std::nullopt;
  const std::vector<Variant>& row = r.rows[0];
  return UserRow{plat::VarToStr(row[0]),
                 plat::VarToStr(row[1]),
                 plat::VarToStr(row[2]),
                 plat::VarToStr(row[3]),
                 plat::VarToStr(row[4]),
                 plat::VarToStr(row[5]),
                 plat::SameText(plat::VarToStr(row[6]), u"Y")};
}

std::optional<CompanyRow> FindCompany(SqlDatabase& db, const WideString& company) {
  if (company.empty()) return std::nullopt;
  const QueryResult r =
      db.Query(u"SELECT COMPANY_ID, DB_NAME FROM SRV_COMPANY WHERE COMPANY_ID = ? COLLATE NOCASE", {company});
  if (r.rows.empty()) return std::nullopt;
  return CompanyRow{plat::VarToStr(r.rows[0][0]), plat::Trim(plat::VarToStr(r.rows[0][1]))};
}

bool MayUseCompany(SqlDatabase& db, const WideString& userId, const WideString& companyId) {
  return !db.Query(u"SELECT 1 FROM SRV_USER_COMPANY WHERE USER_ID = ? COLLATE NOCASE AND COMPANY_ID = ? COLLATE NOCASE",
                   {userId, companyId})
              .rows.empty();
}

// A company without a database of its own may be reached through any.
bool IsCompanyDatabase(const CompanyRow& company, const WideString& database) {
  return company.databaseName.empty() || plat::SameText(company.databaseName, database);
}

bool ProgramExists(SqlDatabase& db, const WideString& program) {
  return !program.empty() &&
         !db.Query(u"SELECT PROGRAM_ID FROM SRV_PROGRAM WHERE PROGRAM_ID = ? COLLATE NOCASE", {program}).rows.empty();
}

// The user's rights text for the program; a super user without one may do
// everything.
WideString RightsText(SqlDatabase& db, const UserRow& user, const WideString& program) {
  const QueryResult r = db.Query(
      u"SELECT POWER_DATA FROM SRV_USER_PROGRAM WHERE USER_ID = ? COLLATE NOCASE AND PROGRAM_ID = ? COLLATE NOCASE",
      {user.id, program});
  if (!r.rows.empty()) return plat::VarToStr(r.rows[0][0]);
  if (user.superUser) return program + u",Y,Y,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P";
  return {};
}

}  // namespace

// ---- Server state -------------------------------------------------------------------

class MainProvider;

struct AppServer::State {
  std::shared_ptr<SqlDatabase> db;
  bool loggedIn = false;
  WideString programId, userId, companyId;
  WideString database;                                   // as the login named it: the main database's name
  std::vector<std::pair<WideString, WideString>> lines;  // SvrData
  std::map<WideString, WideString> settings;             // upper-case names
  std::optional<Level> layout;
  WideString layoutError;
  bool isSeq = false;
  WideString seqField;
  Variant isWhat;
  int topRow = 0;
  WideString seqNo, seqNo2;
  std::unique_ptr<plat::data::Provider> mainProvider;

  WideString Setting(WideView name) const {
    auto it = settings.find(plat::UpperCase(name));
    return it == settings.end() ? WideString() : it->second;
  }

  // Forgets the last log-in, whether the next one succeeds or not.
  void LogOut() {
    loggedIn = false;
    lines.clear();
    settings.clear();
    layout.reset();
    layoutError.clear();
    seqNo.clear();
    seqNo2.clear();
  }

  void LogIn(const WideString& program, const WideString& user, const WideString& company,
             const WideString& databaseName) {
    programId = program;
    userId = user;
    companyId = company;
    database = databaseName;
    loggedIn = true;
  }

  // The settings for every program, replaced by the program's own; answers
  // the names in the order they first appear.
  std::vector<WideString> ReadProgramSettings(const WideString& program) {
    const QueryResult r = db->Query(
        u"SELECT NAME, VALUE FROM SRV_PROGRAM_SETTING WHERE PROGRAM_ID = '*' OR PROGRAM_ID = ? COLLATE NOCASE "
        u"ORDER BY CASE WHEN PROGRAM_ID = '*' THEN 0 ELSE 1 END, rowid",
        {program});
    std::vector<WideString> order;
    for (const auto& row : r.rows) {
      const WideString name = plat::UpperCase(plat::Trim(plat::VarToStr(row[0])));
      if (!settings.count(name)) order.push_back(name);
      settings[name] = plat::VarToStr(row[1]);
    }
    return order;
  }

  // The SvrData lines: the user's data-ownership values and rights first,
  // then every other setting of the program in its order.
  void WriteLoginData(const UserRow& user, const WideString& rights, const std::vector<WideString>& settingOrder) {
    auto line = [this](const char16_t* name, WideString value) { lines.emplace_back(name, std::move(value)); };
    auto orNo = [this](WideView name) {
      const WideString v = Setting(name);
      return v.empty() ? WideString(u"N") : v;
    };
    line(u"DATA_USER", user.dataUser.empty() ? user.id : user.dataUser);
    line(u"DATA_USER_FIELDNAME", Setting(u"DATA_USER_FIELDNAME"));
    line(u"DATA_GROUP", user.dataGroup);
    line(u"DATA_PARENTGROUP", user.dataParentGroup);
    line(u"ADVDATACONTROL", orNo(u"ADVDATACONTROL"));
    line(u"ACTIVEADVDATACONTROL", orNo(u"ACTIVEADVDATACONTROL"));
    line(u"MIDDLEDBNAMES", Setting(u"MIDDLEDBNAMES"));
    line(u"USER_GROUP", user.group);
    line(u"GROUP_LIST", user.groupList);
    line(u"POWER_DATA", rights);
    for (const WideString& name : settingOrder) {
      bool known = false;
      for (const auto& [n, value] : lines) known = known || n == name;
      if (!known) lines.emplace_back(name, settings[name]);
    }
  }

  Level BuildLevel(const WideString& table, const WideString& keyText, WideView nested, WideView query,
                   std::size_t parentKeyCount) {
    if (!sql::IsPlainName(table)) throw plat::DatabaseError(u"Invalid table name in the program settings: " + table);
    Level lv;
    for (const ColumnInfo& info : db->Columns(table)) {
      Column c{info};
      Classify(c);
      lv.columns.push_back(c);
    }
    if (lv.columns.empty()) throw plat::DatabaseError(u"Table " + table + u" does not exist");
    lv.table = table;
    for (const Column& c : lv.columns) {
      if (!lv.selectList.empty()) lv.selectList += u", ";
      lv.selectList += sql::QuoteName(c.info.name);
    }
    for (const WideString& k : SplitNames(keyText)) {
      const int i = lv.ColumnIndex(k);
      if (i < 0) throw plat::DatabaseError(u"Key field " + k + u" is not a column of " + table);
      lv.keys.push_back(i);
    }
    if (lv.keys.empty()) throw plat::DatabaseError(u"Table " + table + u" has no key fields in the program settings");
    lv.nestedName = WideString(nested);
    lv.queryName = WideString(query);
    lv.parentKeys = std::min(parentKeyCount, lv.keys.size());
    return lv;
  }

  const Level& Layout() {
    if (!loggedIn) throw plat::DatabaseError(u"Not logged in: Connect must answer 0 first");
    if (layout) return *layout;
    if (!layoutError.empty()) throw plat::DatabaseError(layoutError);
    try {
      const WideString mainTable = plat::Trim(Setting(u"M11_TABLE"));
      if (mainTable.empty()) throw plat::DatabaseError(u"The program " + programId + u" has no header table");
      Level main = BuildLevel(mainTable, Setting(u"M11_KEY"), u"", u"QRYMAIN", 0);
      const WideString bodyTable = plat::Trim(Setting(u"D11_TABLE"));
      if (!bodyTable.empty()) {
        Level body = BuildLevel(bodyTable, Setting(u"D11_KEY"), u"qryBody", u"QRYBODY", main.keys.size());
        for (int n = 1; n <= 5; ++n) {
          const WideString suffix = n == 1 ? WideString() : plat::IntToStr(n);
          const WideString t = plat::Trim(Setting(u"F1" + plat::IntToStr(n) + u"_TABLE"));
          if (!t.empty())
            body.children.push_back(BuildLevel(t, Setting(u"F1" + plat::IntToStr(n) + u"_KEY"), u"qryFoot" + suffix,
                                               u"QRYFOOT" + suffix, body.keys.size()));
        }
        main.children.push_back(std::move(body));
      }
      for (int n = 1; n <= 5; ++n) {
        const WideString suffix = n == 1 ? WideString() : plat::IntToStr(n);
        const WideString t = plat::Trim(Setting(u"H1" + plat::IntToStr(n) + u"_TABLE"));
        if (!t.empty())
          main.children.push_back(BuildLevel(t, Setting(u"H1" + plat::IntToStr(n) + u"_KEY"), u"qryHand" + suffix,
                                             u"QRYHAND" + suffix, main.keys.size()));
      }
      layout = std::move(main);
    } catch (const plat::Exception& e) {
      layoutError = e.Message();
      throw;
    }
    return *layout;
  }
};

// ---- Fetching ---------------------------------------------------------------------------

namespace {

std::vector<FieldDef> FieldDefsOf(const Level& lv) {
  std::vector<FieldDef> out;
  for (const Column& c : lv.columns) {
    FieldDef d;
    d.Name = c.info.name;
    d.DataType = c.type;
    d.Size = c.size;
    // A NOT NULL column with a default needs nothing from the client.
    d.Required = c.info.notNull && !c.info.hasDefault;
    out.push_back(std::move(d));
  }
  for (const Level& child : lv.children) {
    FieldDef d;
    d.Name = child.nestedName;
    d.DataType = plat::data::ftDataSet;
    d.ChildDefs = FieldDefsOf(child);
    out.push_back(std::move(d));
  }
  return out;
}

WideString KeyOrder(const Level& lv) {
  WideString out;
  for (std::size_t k = 0; k < lv.keys.size(); ++k) {
    if (k) out += u", ";
    out += sql::QuoteName(lv.KeyName(k));
  }
  return out;
}

PacketRow MakeRow(SqlDatabase& db, const Level& lv, const std::vector<Variant>& stored);

// The rows of a child level under one parent row.
DataPacket ChildRows(SqlDatabase& db, const Level& child, const std::vector<Variant>& parentKeys) {
  std::vector<Variant> params;
  const WideString where = KeyCondition(child, child.parentKeys, parentKeys, params);
  const QueryResult r =
      db.Query(u"SELECT " + child.selectList + u" FROM " + child.Quoted() +
                   (where.empty() ? WideString() : u" WHERE " + where) + u" ORDER BY " + KeyOrder(child),
               params);
  DataPacket p;
  for (const auto& row : r.rows) p.rows.push_back(MakeRow(db, child, row));
  return p;
}

PacketRow MakeRow(SqlDatabase& db, const Level& lv, const std::vector<Variant>& stored) {
  PacketRow row;
  row.values.reserve(lv.columns.size() + lv.children.size());
  for (std::size_t i = 0; i < lv.columns.size(); ++i) row.values.push_back(ValueOut(lv.columns[i], stored[i]));
  if (lv.children.empty()) return row;
  std::vector<Variant> keys;
  for (int k : lv.keys) keys.push_back(stored[static_cast<std::size_t>(k)]);
  for (const Level& child : lv.children) {
    row.values.emplace_back();
    row.details.push_back(ChildRows(db, child, keys));
  }
  return row;
}

// [where text, order text], a lone where text, or nothing.
void ReadRequest(const Variant& data, WideString& where, WideString& order) {
  where.clear();
  order.clear();
  if (data.IsArray()) {
    const plat::VarArray& a = data.Array();
    if (a.DimCount() == 1) {
      if (a.Size() > 0) where = TrimView(a.Items()[0]);
      if (a.Size() > 1) order = TrimView(a.Items()[1]);
    }
  } else {
    where = TrimView(data);
  }
  if (plat::SameText(where, u"All")) where.clear();
}

// The user's condition or order text, rewritten, as one expression; the
// level's text columns make "+" between texts a concatenation.
WideString UserExpression(WideView text, const Level& lv, CompanyDatabases& companies) {
  sql::CheckExpression(text);
  WideString out = sql::RewriteDialect(text, companies.Resolver(), [&lv](WideView column) {
    const int i = lv.ColumnIndex(column);
    if (i < 0) return 0;
    const Column& c = lv.columns[static_cast<std::size_t>(i)];
    return c.type == plat::data::ftWideString ? c.size : 0;
  });
  sql::CheckExpression(out);
  return out;
}

}  // namespace

// ---- Applying ---------------------------------------------------------------------------

namespace {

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
    std::vector<Variant>& params = insertParams_;
    given.assign(lv.columns.size(), false);
    params.clear();
    for (std::size_t c = 0; c < lv.columns.size(); ++c) {
      if (!valueOf[c] || valueOf[c]->IsEmptyOrNull()) continue;
      given[c] = true;
      params.push_back(ValueIn(lv.columns[c], *valueOf[c]));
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
  std::vector<Variant> insertParams_;
};

}  // namespace

// ---- The provider -------------------------------------------------------------------------

class MainProvider : public plat::data::Provider {
 public:
  explicit MainProvider(AppServer::State& s) : s_(s) {}

  DataPacket GetRecords(const FetchRequest& request, int count, Variant& packetState) override {
    const Level& lv = s_.Layout();
    WideString where, order;
    ReadRequest(request.data, where, order);
    std::int64_t offset = 0;
    if (packetState.IsOrdinal()) offset = std::max<std::int64_t>(0, packetState.ToInt64());

    std::int64_t take = count < 0 ? -1 : count;
    bool capped = false;
    if (s_.topRow > 0) {
      const std::int64_t left = std::max<std::int64_t>(0, s_.topRow - offset);
      if (take < 0 || take >= left) {
        take = left;
        capped = true;
      }
    }
    CompanyDatabases companies(*s_.db, s_.database);
    WideString text = u"SELECT " + lv.selectList + u" FROM " + lv.Quoted();
    if (!where.empty()) text += u" WHERE (" + UserExpression(where, lv, companies) + u")";
    text += u" ORDER BY ";
    if (!order.empty()) text += UserExpression(order, lv, companies) + u", ";
    text += KeyOrder(lv) + u" LIMIT ? OFFSET ?";
    companies.Attach();
    // One row more than asked tells whether more remain.
    const std::int64_t limit = take < 0 ? -1 : take + 1;
    const QueryResult r =
        s_.db->QueryReadOnly(text, {Variant(static_cast<long long>(limit)), Variant(static_cast<long long>(offset))});
    DataPacket p;
    p.fields = FieldDefsOf(lv);
    std::size_t n = r.rows.size();
    p.eof = true;
    if (take >= 0 && n > static_cast<std::size_t>(take)) {
      n = static_cast<std::size_t>(take);
      p.eof = capped;
    }
    for (std::size_t i = 0; i < n; ++i) p.rows.push_back(MakeRow(*s_.db, lv, r.rows[i]));
    packetState = Variant(static_cast<long long>(offset + static_cast<std::int64_t>(n)));
    return p;
  }

  ApplyResult ApplyUpdates(const Delta& delta, int maxErrors) override {
    const Level& lv = s_.Layout();
    const auto fresh = [&] {
      ApplyContext ctx{*s_.db, maxErrors, s_.isSeq, s_.seqField, WideString(), ApplyResult(), false, 0, {}, {}};
      if (s_.isWhat.IsArray() && s_.isWhat.Array().DimCount() == 1 && s_.isWhat.Array().Size() > 0)
        ctx.serialField = TrimView(s_.isWhat.Array().Items()[0]);
      return ctx;
    };
    // Nearly every save fails no row, and for such a save a savepoint a row
    // is pure cost: the change log first goes in whole. Only when a row fails is all of it rolled back and applied
    // again row by row, each row in a savepoint, which alone tells the failed rows from the good ones.
    {
      ApplyContext ctx = fresh();
      SqlDatabase::Transaction tx(*s_.db);
      bool failed = false;
      try {
        Applier(ctx, RowGuard::None).Rows(lv, delta, nullptr);
      } catch (const plat::Exception&) {
        // An error SQLite answered by rolling the whole transaction back
        // fails the save as a whole, as it does row by row.
        if (!s_.db->InTransaction()) throw;
        failed = true;
      }
      if (!failed) return Commit(tx, ctx);
    }
    ApplyContext ctx = fresh();
    SqlDatabase::Transaction tx(*s_.db);
    Applier(ctx, RowGuard::Savepoints).Rows(lv, delta, nullptr);
    if (ctx.stop) {
      tx.Rollback();
      ctx.result.rolledBack = true;
      return ctx.result;
    }
    return Commit(tx, ctx);
  }

 private:
  ApplyResult Commit(SqlDatabase::Transaction& tx, const ApplyContext& ctx) {
    tx.Commit();
    // The numbers of this save; a save that numbered nothing leaves none.
    s_.seqNo = ctx.seqNo.value_or(WideString());
    s_.seqNo2 = ctx.seqNo2.value_or(WideString());
    return ctx.result;
  }

  AppServer::State& s_;
};

// ---- The server's calls -----------------------------------------------------------------

AppServer::AppServer(std::shared_ptr<SqlDatabase> db) : s_(std::make_unique<State>()) {
  if (!db) throw plat::DatabaseError(u"The application server has no database");
  s_->db = std::move(db);
  EnsureServerSchema(*s_->db);
}

AppServer::~AppServer() = default;

bool AppServer::LoggedIn() const { return s_->loggedIn; }
SqlDatabase& AppServer::Database() { return *s_->db; }

Variant AppServer::TableSchema(Variant&) { return Variant(0); }

int AppServer::Connect(Variant& login) {
  State& s = *s_;
  s.LogOut();
  LoginRequest request;
  if (!ReadLoginRequest(login, request)) return kConnectBadRequest;
  const std::optional<UserRow> user = FindUser(*s.db, request.user);
  if (!user) return kConnectUnknownUser;
  const std::optional<CompanyRow> company = FindCompany(*s.db, request.company);
  if (!company) return kConnectUnknownCompany;
  if (!MayUseCompany(*s.db, user->id, company->id)) return kConnectNoCompanyAccess;
  if (!IsCompanyDatabase(*company, request.database)) return kConnectWrongDatabase;
  if (!ProgramExists(*s.db, request.program)) return kConnectUnknownProgram;
  const std::vector<WideString> settingOrder = s.ReadProgramSettings(request.program);
  s.WriteLoginData(*user, RightsText(*s.db, *user, request.program), settingOrder);
  s.LogIn(request.program, user->id, company->id, request.database);
  return kConnectOk;
}

WideString AppServer::SvrData() {
  WideString out;
  if (!s_->loggedIn) return out;
  for (const auto& [name, value] : s_->lines) {
    // A line without a value reads as missing anyway.
    if (value.empty()) continue;
    out += name + u"=" + value + u"\r\n";
  }
  return out;
}

Variant AppServer::GetFields() {
  std::vector<Variant> entries;
  if (s_->loggedIn) {
    try {
      std::vector<const Level*> todo{&s_->Layout()};
      for (std::size_t i = 0; i < todo.size(); ++i) {
        const Level& lv = *todo[i];
        WideString entry = lv.queryName + u"|,";
        for (const Column& c : lv.columns) entry += c.info.name + u",";
        entries.emplace_back(entry);
        for (const Level& child : lv.children) todo.push_back(&child);
      }
    } catch (const plat::Exception&) {
      entries.clear();  // the program's tables are not all there: no query has fields
    }
  }
  return Variant(plat::VarArray::Of(std::move(entries)));
}

Variant AppServer::WhatIs(const Variant& what) {
  if (what.IsArray()) {
    s_->isWhat = what;
    return Variant(true);
  }
  const WideString name = TrimView(what);
  if (plat::SameText(name, u"TODAY")) return Variant(plat::FormatDateTime(u"yyyymmdd", plat::Today()));
  if (plat::SameText(name, u"SQLTYPE")) return Variant(kServerSqlType);
  if (plat::SameText(name, u"SEQNO")) return Variant(s_->seqNo);
  if (plat::SameText(name, u"SEQNO2")) return Variant(s_->seqNo2);
  return Variant();
}

Variant AppServer::SvrSQL(WideView programId) {
  const QueryResult r =
      s_->db->Query(u"SELECT NAME, SQL_TEXT FROM SRV_PROGRAM_SQL WHERE PROGRAM_ID = ? COLLATE NOCASE ORDER BY SEQ",
                    {Variant(plat::Trim(programId))});
  if (r.rows.empty()) return Variant();
  std::vector<Variant> out;
  for (const auto& row : r.rows) out.emplace_back(plat::VarArray::Of({row[0], row[1]}));
  return Variant(plat::VarArray::Of(std::move(out)));
}

void AppServer::SetIsSeq(bool on) { s_->isSeq = on; }
void AppServer::SetSeqField(WideView field) { s_->seqField = plat::Trim(field); }
void AppServer::SetTopRow(int rows) { s_->topRow = std::max(0, rows); }

plat::data::Provider* AppServer::FindProvider(WideView name) {
  if (!plat::SameText(plat::Trim(name), u"pvdMain")) return nullptr;
  if (!s_->mainProvider) s_->mainProvider = std::make_unique<MainProvider>(*s_);
  return s_->mainProvider.get();
}

// ---- The automation object ---------------------------------------------------------------

namespace {

class AppServerObject : public plat::Dispatch {
 public:
  explicit AppServerObject(std::shared_ptr<AppServer> server) : server_(std::move(server)) {}

  Variant Invoke(WideView name, std::vector<Variant>& args) override {
    Variant result;
    AppServer& s = *server_;
    if (plat::data::ServeProviderCall(
            name, args, [&s](WideView n) { return s.FindProvider(n); }, result))
      return result;
    const WideString n = plat::UpperCase(name);
    Variant none;
    auto arg = [&](std::size_t i) -> Variant& { return i < args.size() ? args[i] : none; };
    auto text = [&](std::size_t i) { return TrimView(arg(i)); };
    if (n == u"TABLESCHEMA") return s.TableSchema(arg(0));
    if (n == u"CONNECT") return Variant(s.Connect(arg(0)));
    if (n == u"SVRDATA") return Variant(s.SvrData());
    if (n == u"GETFIELDS") return s.GetFields();
    if (n == u"WHATIS") return s.WhatIs(arg(0));
    if (n == u"SVRSQL") return s.SvrSQL(text(0));
    if (n == u"SETISSEQ") {
      s.SetIsSeq(!arg(0).IsEmptyOrNull() && arg(0).ToBool());
      return Variant();
    }
    if (n == u"SETSEQFIELD") {
      s.SetSeqField(text(0));
      return Variant();
    }
    if (n == u"SETTOPROW") {
      s.SetTopRow(arg(0).IsEmptyOrNull() ? 0 : arg(0).ToInt());
      return Variant();
    }
    plat::com::RaiseUnknownName(name);
  }

  // The calls without arguments read as properties too.
  Variant GetProperty(WideView name) override {
    if (plat::SameText(name, u"SvrData") || plat::SameText(name, u"GetFields")) {
      std::vector<Variant> none;
      return Invoke(name, none);
    }
    plat::com::RaiseUnknownName(name);
  }

  void SetProperty(WideView name, const Variant& value) override {
    if (plat::SameText(name, u"IsSeq") || plat::SameText(name, u"SeqField") || plat::SameText(name, u"TopRow")) {
      std::vector<Variant> args{value};
      Invoke(u"Set" + WideString(name), args);
      return;
    }
    plat::com::RaiseUnknownName(name);
  }

 private:
  std::shared_ptr<AppServer> server_;
};

}  // namespace

plat::DispatchPtr MakeAppServerObject(std::shared_ptr<AppServer> server) {
  return std::make_shared<AppServerObject>(std::move(server));
}

std::shared_ptr<AppServer> OpenAppServer(WideView databasePath, const std::vector<WideString>& seedFiles) {
  std::shared_ptr<SqlDatabase> db = OpenServerDatabase(databasePath, seedFiles);
  db->SetQueryTimeLimit(AppServerQueryTimeLimit());
  db->SetAttachFolder(AppServerCompanyDatabaseFolder(databasePath));
  return std::make_shared<AppServer>(std::move(db));
}

plat::DispatchPtr CreateAppServerObject(WideView databasePath, const std::vector<WideString>& seedFiles) {
  return MakeAppServerObject(OpenAppServer(databasePath, seedFiles));
}

void RegisterAppServerFactory(WideView databasePath, const std::vector<WideString>& seedFiles) {
  plat::winsys::RegisterFactory(kAppServerProgId, [path = WideString(databasePath), seedFiles] {
    return CreateAppServerObject(path, seedFiles);
  });
}

}  // namespace host
