// The state of one server object, and the routines of its parts that read
// the program's tables and their values.
#include "host/appserver/AppServerState.h"

#include <algorithm>
#include <optional>

#include "platform/data/DetailLevels.h"
#include "platform/data/SchemaFields.h"

namespace host {

using plat::data::FieldType;

namespace {

// Cuts the text at commas, trims each name and drops the empty ones: " A,, B " gives "A" and "B".
// An empty text gives no names, which BuildLevel reports as a table without key fields.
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

// The setting that names the view a level is read through, beside the one
// that names its table: "D11_TABLE" -> "D11_VIEW".
WideString ViewSetting(WideView tableSetting) {
  constexpr WideView kTable = u"_TABLE";
  WideString name(tableSetting);
  // The ending is matched without regard to case and is cut only when something stands before it.
  // A name without the ending just gains one: "D11" gives "D11_VIEW".
  if (name.size() > kTable.size() && plat::SameText(WideView(name).substr(name.size() - kTable.size()), kTable))
    name.resize(name.size() - kTable.size());
  return name + u"_VIEW";
}

}  // namespace

// The view's names are the installation's settings, as the table's are: a
// plain name only, whose columns hold every column of the table (read
// under the table's names, so keys, conditions and orders mean the same)
// and look-up columns of plain names after them.
void AppServer::State::ReadThroughView(Level& lv, const WideString& view) {
  if (!sql::IsPlainName(view)) throw plat::DatabaseError(u"Invalid view name in the program settings: " + view);
  const std::vector<ColumnInfo> columns = db->Columns(view);
  if (columns.empty()) throw plat::DatabaseError(u"View " + view + u" of table " + lv.table + u" does not exist");
  // One flag per table column, at the same index as lv.columns, set when the view turns out to
  // have a column of that name.
  std::vector<bool> held(lv.columns.size(), false);
  for (const ColumnInfo& info : columns) {
    const int i = lv.ColumnIndex(info.name);
    if (i >= 0) {
      held[static_cast<std::size_t>(i)] = true;
      continue;
    }
    if (!sql::IsPlainName(info.name))
      throw plat::DatabaseError(u"Column " + info.name + u" of view " + view + u" is no plain name");
    Column c{info};
    Classify(c);
    // Look-up columns stay out of lv.columns and lv.selectList, so those go on describing the
    // table alone.
    lv.lookups.push_back(c);
  }
  for (std::size_t i = 0; i < held.size(); ++i)
    if (!held[i])
      throw plat::DatabaseError(u"View " + view + u" lacks column " + lv.columns[i].info.name + u" of table " +
                                lv.table);
  lv.view = view;
  // The look-ups go after the table's columns whatever order the view declares: a table (A, B)
  // read through a view (X, B, A) gives A, B, X.
  for (const Column& c : lv.lookups) lv.readList += u", " + sql::QuoteName(c.info.name);
}

// Derives the type and size from the declared SQL type. It has to run before ValueOut sees the
// column, as that picks its conversion by c.type.
void Classify(Column& c) {
  const plat::data::DeclaredColumnType kind = plat::data::ColumnTypeOf(c.info.declaredType);
  c.type = kind.type;
  c.size = kind.size;
}

// A stored value as the client's column type holds it.
Variant ValueOut(const Column& c, const Variant& v) {
  using namespace plat::data;
  // NULL leaves before any conversion, so it stays distinct from an empty text, a zero or False.
  if (v.IsNull()) return v;
  switch (c.type) {
    case ftWideString:
    case ftWideMemo:
    case ftString:
    case ftMemo: return Variant(plat::VarToStr(v));
    case ftInteger:
    case ftLargeint:
      // SQLite may hold text in a numeric column. Text that reads as a number is converted (" 12 "
      // gives 12); other text goes out unchanged rather than raising.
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
      // A whole number stored in a float column goes out as a double, 5 as 5.0, so the column
      // keeps one value type.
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

// "A" IS ? AND "B" IS ?, with the values appended to params.
WideString KeyCondition(const Level& lv, std::size_t count, const std::vector<Variant>& values,
                        std::vector<Variant>& params) {
  // IS also matches NULL with NULL, where "=" would find no row. The values are appended in the
  // order of the placeholders, so params must already hold those of any earlier "?" in the
  // statement. The count may exceed neither the level's keys nor the values; a count of 0 gives an
  // empty text, which cannot follow WHERE by itself.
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

// ---- Rights -----------------------------------------------------------------------------

ProgramRights ProgramRights::Of(WideView text) {
  // Elements count by position from 0, so empty ones are kept here, unlike in SplitNames. With
  // "x,Y,N,YYNNNNNNY", run is true and perRecord false; in element 3, character 1 grants edit[0],
  // character 2 denies remove[0] and character 8 grants add.
  std::vector<WideString> e;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(u',', start);
    e.emplace_back(text.substr(start, comma == WideView::npos ? WideView::npos : comma - start));
    if (comma == WideView::npos) break;
    start = comma + 1;
  }
  // Pads a short text so that elements 1 to 5 can be indexed; a missing element then grants
  // nothing.
  e.resize(std::max<std::size_t>(e.size(), 6));
  // Letters are case-sensitive but for elements 1 and 2, as the window reads them.
  const auto yes = [&](std::size_t element, std::size_t character) {
    return character < e[element].size() && e[element][character] == u'Y';
  };
  ProgramRights r;
  r.run = e[1] == u"Y" || e[1] == u"y";
  r.perRecord = e[2] == u"Y" || e[2] == u"y";
  r.add = yes(3, 8);
  for (std::size_t owner = 0; owner < 3; ++owner) {
    r.edit[owner] = yes(3 + owner, 1);
    r.remove[owner] = yes(3 + owner, 2);
  }
  return r;
}

ProgramRights::Owner ProgramRights::OwnerOf(WideView creator, WideView group, WideView user, WideView groupList) {
  // A record without a creator counts as the user's own.
  if (creator.empty() || plat::SameText(creator, user)) return kOwn;
  const WideString g(group);
  // The quotes are part of the search, so group A1 is not found inside 'A10'. This comparison is
  // case-sensitive, unlike the one of the creator.
  if (groupList.find(u"'" + g + u"'") != WideView::npos || groupList.find(u"\"" + g + u"\"") != WideView::npos)
    return kGroup;
  return kOther;
}

// ---- Server state -------------------------------------------------------------------

std::vector<WideString> AppServer::State::ReadProgramSettings(const WideString& program) {
  // The "*" rows come first, so a program's own row of the same name overwrites the general value.
  // Within each group rowid keeps the order of the table.
  const QueryResult r = db->Query(
      u"SELECT NAME, VALUE FROM SRV_PROGRAM_SETTING WHERE PROGRAM_ID = '*' OR PROGRAM_ID = ? COLLATE NOCASE "
      u"ORDER BY CASE WHEN PROGRAM_ID = '*' THEN 0 ELSE 1 END, rowid",
      {program});
  std::vector<WideString> order;
  for (const auto& row : r.rows) {
    const WideString name = plat::UpperCase(plat::Trim(plat::VarToStr(row[0])));
    // A name is listed once, where it first appeared; an override changes its value but not its
    // place.
    if (!settings.count(name)) order.push_back(name);
    settings[name] = plat::VarToStr(row[1]);
  }
  return order;
}

void AppServer::State::WriteLoginData(const UserRow& user, const WideString& rights,
                                      const std::vector<WideString>& settingOrder) {
  auto line = [this](const char16_t* name, WideString value) { lines.emplace_back(name, std::move(value)); };
  auto orNo = [this](WideView name) {
    const WideString v = Setting(name);
    return v.empty() ? WideString(u"N") : v;
  };
  // A user without a data-ownership value owns data under the user ID.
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
    // A setting named like a line already written is skipped, so a setting called GROUP_LIST or
    // POWER_DATA cannot replace or repeat the user's own line.
    bool known = false;
    for (const auto& [n, value] : lines) known = known || n == name;
    if (!known) lines.emplace_back(name, settings[name]);
  }
}

Level AppServer::State::BuildLevel(const WideString& table, const WideString& keyText, WideView nested, WideView query,
                                   std::size_t parentKeyCount, const WideString& view) {
  if (!sql::IsPlainName(table)) throw plat::DatabaseError(u"Invalid table name in the program settings: " + table);
  Level lv;
  for (const ColumnInfo& info : db->Columns(table)) {
    Column c{info};
    Classify(c);
    lv.columns.push_back(c);
  }
  // No columns is taken to mean that the table does not exist.
  if (lv.columns.empty()) throw plat::DatabaseError(u"Table " + table + u" does not exist");
  lv.table = table;
  for (const Column& c : lv.columns) {
    if (!lv.selectList.empty()) lv.selectList += u", ";
    lv.selectList += sql::QuoteName(c.info.name);
  }
  // This must precede ReadThroughView, which appends the look-ups to readList and checks the view
  // against the columns gathered above.
  lv.readList = lv.selectList;
  if (!view.empty()) ReadThroughView(lv, view);
  // Keys keep the order of the setting, not of the table; KeyCondition takes the first ones, so
  // that order decides which keys tie a level to its parent.
  for (const WideString& k : SplitNames(keyText)) {
    const int i = lv.ColumnIndex(k);
    if (i < 0) throw plat::DatabaseError(u"Key field " + k + u" is not a column of " + table);
    lv.keys.push_back(i);
  }
  if (lv.keys.empty()) throw plat::DatabaseError(u"Table " + table + u" has no key fields in the program settings");
  lv.nestedName = WideString(nested);
  lv.queryName = WideString(query);
  // A level cannot share more keys than it has: a parent with 2 keys gives 2 to a level of 3 keys,
  // but 1 to a level of 1.
  lv.parentKeys = std::min(parentKeyCount, lv.keys.size());
  return lv;
}

// Builds the level tree on the first call after login and returns the kept one afterwards. A
// failure is kept too: later calls raise the same message without reading the tables again.
const Level& AppServer::State::Layout() {
  if (!loggedIn) throw plat::DatabaseError(u"Not logged in: Connect must answer 0 first");
  if (layout) return *layout;
  if (!layoutError.empty()) throw plat::DatabaseError(layoutError);
  try {
    const WideString mainTable = plat::Trim(Setting(u"M11_TABLE"));
    if (mainTable.empty()) throw plat::DatabaseError(u"The program " + programId + u" has no header table");
    Level main =
        BuildLevel(mainTable, Setting(u"M11_KEY"), u"", u"QRYMAIN", 0, plat::Trim(Setting(ViewSetting(u"M11_TABLE"))));
    // The levels below the header, nested as the client's data modules
    // expect them: the rows under a line inside the body, the other levels
    // beside it.
    const auto level = [&](const plat::data::DetailLevel& d, std::size_t parentKeys) -> std::optional<Level> {
      const WideString table = plat::Trim(Setting(d.tableSetting));
      // An empty table setting means the program does not use this level, which is no error.
      if (table.empty()) return std::nullopt;
      return BuildLevel(table, Setting(d.keySetting), d.nestedField, plat::UpperCase(d.nestedField), parentKeys,
                        plat::Trim(Setting(ViewSetting(d.tableSetting))));
    };
    for (const plat::data::DetailLevel& d : plat::data::kDetailLevels) {
      if (d.parent != plat::data::DetailParent::Header) continue;
      std::optional<Level> made = level(d, main.keys.size());
      if (!made) continue;
      // Only this level takes the Body levels as children; when its table is not set, they are
      // left out with it. They are attached before the level is moved into the header.
      if (plat::SameText(d.dataSet, u"CDSBODY1"))
        for (const plat::data::DetailLevel& under : plat::data::kDetailLevels)
          if (under.parent == plat::data::DetailParent::Body)
            if (std::optional<Level> foot = level(under, made->keys.size())) made->children.push_back(std::move(*foot));
      main.children.push_back(std::move(*made));
    }
    // Stored only once the whole tree is built, so a failure part-way leaves no partial layout
    // behind.
    layout = std::move(main);
  } catch (const plat::Exception& e) {
    layoutError = e.Message();
    throw;
  }
  return *layout;
}

}  // namespace host
