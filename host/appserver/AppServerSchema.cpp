#include "host/appserver/AppServerSchema.h"

#include <mutex>
#include <set>
#include <string>

#include "host/appserver/SeedLoader.h"
#include "host/appserver/SqlDialect.h"
#include "platform/core/Exceptions.h"
#include "platform/data/SchemaFields.h"
#include "platform/os/Paths.h"

namespace host {
namespace {

constexpr char16_t kSchema[] =
    uR"sql(
CREATE TABLE IF NOT EXISTS SRV_COMPANY (
  COMPANY_ID NVARCHAR(20) NOT NULL PRIMARY KEY,
  COMPANY_NAME NVARCHAR(60) NOT NULL DEFAULT '',
  DB_NAME NVARCHAR(30) NOT NULL DEFAULT '',
  FLOW_STARTED NVARCHAR(1) NOT NULL DEFAULT 'N');
CREATE TABLE IF NOT EXISTS SRV_OTHER_DATABASE (
  DB_NAME NVARCHAR(30) NOT NULL PRIMARY KEY,
  PURPOSE NVARCHAR(60) NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS SRV_USER (
  USER_ID NVARCHAR(10) NOT NULL PRIMARY KEY,
  USER_NAME NVARCHAR(30) NOT NULL DEFAULT '',
  USER_GROUP NVARCHAR(10) NOT NULL DEFAULT '',
  DATA_USER NVARCHAR(10) NOT NULL DEFAULT '',
  DATA_GROUP NVARCHAR(10) NOT NULL DEFAULT '',
  DATA_PARENTGROUP NVARCHAR(10) NOT NULL DEFAULT '',
  GROUP_LIST NVARCHAR(255) NOT NULL DEFAULT '',
  SUPER_USER NVARCHAR(1) NOT NULL DEFAULT 'N',
  ACTIVE NVARCHAR(1) NOT NULL DEFAULT 'Y');
CREATE TABLE IF NOT EXISTS SRV_USER_PASSWORD (
  USER_ID NVARCHAR(10) NOT NULL PRIMARY KEY,
  HASH NVARCHAR(200) NOT NULL);
CREATE TABLE IF NOT EXISTS SRV_USER_COMPANY (
  USER_ID NVARCHAR(10) NOT NULL,
  COMPANY_ID NVARCHAR(20) NOT NULL,
  PRIMARY KEY (USER_ID, COMPANY_ID));
CREATE TABLE IF NOT EXISTS SRV_PROGRAM (
  PROGRAM_ID NVARCHAR(20) NOT NULL PRIMARY KEY,
  CAPTION_CHT NVARCHAR(60) NOT NULL DEFAULT '',
  CAPTION_CHS NVARCHAR(60) NOT NULL DEFAULT '',
  CAPTION_ENG NVARCHAR(60) NOT NULL DEFAULT '',
  VOUCHER NVARCHAR(4) NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS SRV_PROGRAM_SETTING (
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  NAME NVARCHAR(40) NOT NULL,
  VALUE NVARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (PROGRAM_ID, NAME));
CREATE TABLE IF NOT EXISTS SRV_USER_PROGRAM (
  USER_ID NVARCHAR(10) NOT NULL,
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  POWER_DATA NVARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (USER_ID, PROGRAM_ID));
CREATE TABLE IF NOT EXISTS SRV_PROGRAM_SQL (
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  SEQ INTEGER NOT NULL,
  NAME NVARCHAR(40) NOT NULL DEFAULT '',
  SQL_TEXT TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (PROGRAM_ID, SEQ));
CREATE TABLE IF NOT EXISTS SRV_PARAMETER (
  COMPANY_ID NVARCHAR(20) NOT NULL,
  NAME NVARCHAR(20) NOT NULL,
  VALUE NVARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (COMPANY_ID, NAME));
CREATE TABLE IF NOT EXISTS SRV_MESSAGE (
  KIND NVARCHAR(1) NOT NULL,
  CODE NVARCHAR(10) NOT NULL,
  TEXT NVARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (KIND, CODE));
CREATE TABLE IF NOT EXISTS SRV_CHECK (
  MAIN_KIND NVARCHAR(20) NOT NULL,
  SUB_KIND NVARCHAR(20) NOT NULL,
  CHECK_KIND NVARCHAR(1) NOT NULL,
  SQL_TEXT TEXT NOT NULL,
  SHAPE NVARCHAR(5) NOT NULL DEFAULT 'ROWS',
  PRIMARY KEY (MAIN_KIND, SUB_KIND, CHECK_KIND));
CREATE TABLE IF NOT EXISTS SRV_PICK (
  MAIN_KIND NVARCHAR(20) NOT NULL,
  SUB_KIND NVARCHAR(20) NOT NULL,
  CAPTION NVARCHAR(60) NOT NULL DEFAULT '',
  SQL_TEXT TEXT NOT NULL,
  PRIMARY KEY (MAIN_KIND, SUB_KIND));
CREATE TABLE IF NOT EXISTS SRV_SEQUENCE (
  SEQ_KEY NVARCHAR(255) NOT NULL PRIMARY KEY,
  LAST_NO INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS SRV_USER_OPTION (
  COMPANY_ID NVARCHAR(20) NOT NULL,
  OWNER_ID NVARCHAR(10) NOT NULL,
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  OPTION_CODE NVARCHAR(20) NOT NULL,
  OPTION_NAME NVARCHAR(60) NOT NULL DEFAULT '',
  SHARED NVARCHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (COMPANY_ID, OWNER_ID, PROGRAM_ID, OPTION_CODE));
CREATE TABLE IF NOT EXISTS SRV_USER_OPTION_ROW (
  COMPANY_ID NVARCHAR(20) NOT NULL,
  OWNER_ID NVARCHAR(10) NOT NULL,
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  OPTION_CODE NVARCHAR(20) NOT NULL,
  ROW_NO INTEGER NOT NULL,
  CONTROL_NAME NVARCHAR(40) NOT NULL DEFAULT '',
  CONTROL_VALUE TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (COMPANY_ID, OWNER_ID, PROGRAM_ID, OPTION_CODE, ROW_NO));
CREATE TABLE IF NOT EXISTS SRV_PIP_USER (
  USER_ID NVARCHAR(10) NOT NULL,
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  PIP_LEVEL INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (USER_ID, PROGRAM_ID));
CREATE TABLE IF NOT EXISTS SRV_PIP_FIELD (
  PROGRAM_ID NVARCHAR(20) NOT NULL,
  SEQ INTEGER NOT NULL,
  FIELD_NAME NVARCHAR(40) NOT NULL,
  MASK_KIND NVARCHAR(1) NOT NULL DEFAULT '1',
  START_POS NVARCHAR(10) NOT NULL DEFAULT '0',
  MASK_LENGTH NVARCHAR(10) NOT NULL DEFAULT '0',
  TAIL_COUNT NVARCHAR(10) NOT NULL DEFAULT '0',
  MASK_CHAR NVARCHAR(5) NOT NULL DEFAULT '*',
  PRIMARY KEY (PROGRAM_ID, SEQ));
)sql";

// The client's company table, on the server's.
constexpr char16_t kCompanyView[] =
    u"CREATE VIEW IF NOT EXISTS QXRMB AS SELECT COMPANY_ID AS MB001, COMPANY_NAME AS MB002, DB_NAME AS MB003, "
    u"FLOW_STARTED AS MB020 FROM SRV_COMPANY";

// The tables of every company database, after "CREATE TABLE IF NOT EXISTS
// schema.". The layout texts are long Unicode texts; TB011 is "N" unless a
// writer sets it, as readers of other companies' layouts look for "N". A
// program's user-defined-field row is retired ("Y") and a new one written
// beside it, told apart by its sequence TB009. It carries nine of the system
// columns only, in an order of its own, as every company file made so far
// holds it.
WideString LayoutTable() {
  return u"ADMTB (\n  " +
         SystemColumnDefinitions({u"COMPANY", u"CREATOR", u"USR_GROUP", u"CREATE_DATE", u"FLAG", u"CREATE_TIME",
                                  u"MODIFIER", u"MODI_DATE", u"MODI_TIME"}) +
         uR"sql(,
  TB001 NVARCHAR(20) NOT NULL, TB002 NVARCHAR(20) NOT NULL, TB003 NTEXT, TB004 NVARCHAR(10) NOT NULL,
  TB006 NTEXT, TB007 NTEXT, TB009 NVARCHAR(12), TB010 NTEXT, TB011 NVARCHAR(1) DEFAULT 'N', TB013 NTEXT,
  PRIMARY KEY (TB001, TB002, TB004, TB009)))sql";
}
// The settings columns a layout table made by an older server lacks.
constexpr const char16_t* kLayoutSettingsColumns[] = {u"TB007", u"TB010", u"TB013"};

// What the server answers itself through the validator: a program's
// information (16 values) from its own program table, and the version tag of
// its database.
constexpr char16_t kProgramInfoQuery[] =
    u"SELECT CAPTION_CHT, VOUCHER, '', '', '', '**********', '', '', '', '', CAPTION_ENG, CAPTION_ENG, "
    u"CAPTION_ENG, CAPTION_ENG, CAPTION_CHS, 'N' FROM SRV_PROGRAM WHERE PROGRAM_ID = UPPER(?1)";
constexpr char16_t kVersionQuery[] = u"SELECT 'HXDB16.0.0040'";
// Input [owner, owner, program, language]: the owner comes twice. A
// retired row (TB011 "Y") stays beside the one that replaced it and is no
// longer the row.
constexpr char16_t kLayoutCheck[] =
    u"SELECT FLAG, TB001, TB002, TB003, TB004, TB009 FROM ADMTB WHERE TB001 = ?1 AND TB002 = ?3 AND TB004 = ?4 "
    u"AND (TB011 = 'N' OR TB011 = '' OR TB011 IS NULL)";
// Input [owner, program, language]: the stored settings of the row, the
// screen layout at 4, grid layout 5, Excel field choice 6, page settings 7.
constexpr char16_t kSettingsCheck[] =
    u"SELECT FLAG, TB001, TB002, TB004, TB003, TB006, TB007, TB013, TB010 FROM ADMTB WHERE TB001 = ?1 AND "
    u"TB002 = ?2 AND TB004 = ?3";

// Input [user ID]: a row when the user is an administrator.
constexpr char16_t kAdministratorCheck[] =
    u"SELECT USER_ID FROM SRV_USER WHERE USER_ID = ?1 COLLATE NOCASE AND SUPER_USER = 'Y'";

// Personal data. Input [user, user, program, mask, user, program, mask,
// user, program, mask]: the user's personal-data level in the program; 3
// and 4 see personal data masked, a user without a row sees it in clear.
constexpr char16_t kPersonalDataLevelCheck[] =
    u"SELECT PIP_LEVEL FROM SRV_PIP_USER WHERE USER_ID = ?1 COLLATE NOCASE AND PROGRAM_ID = ?3 COLLATE NOCASE";
// Input [program, mask]: the program's masked fields in order, each row the
// field name at 1 and its rule (kind, start, length, tail count, mask
// character) at 7 to 11.
constexpr char16_t kPersonalDataMaskQuery[] =
    u"SELECT PROGRAM_ID, FIELD_NAME, '', '', '', '', '', MASK_KIND, START_POS, MASK_LENGTH, TAIL_COUNT, MASK_CHAR "
    u"FROM SRV_PIP_FIELD WHERE PROGRAM_ID = ?1 COLLATE NOCASE ORDER BY SEQ";

struct BuiltInCheck {
  const char16_t* mainKind;
  const char16_t* subKind;
  const char16_t* kind;
  const char16_t* sql;
  const char16_t* shape;
};
constexpr BuiltInCheck kServerChecks[] = {
    {u"ADMMB", u"06", u"Q", kProgramInfoQuery, u"ROWS"},
    {u"QXRME", u"01", u"Q", kVersionQuery, u"ROWS"},
    {u"ADMTB", u"01", u"C", kLayoutCheck, u"ROW"},
    {u"ADMTB", u"02", u"C", kSettingsCheck, u"ROW"},
    {u"ADMMF", u"02", u"C", kAdministratorCheck, u"ROW"},
    {u"ADMMF", u"09", u"C", kPersonalDataLevelCheck, u"ROW"},
    {u"PIPMC", u"01", u"Q", kPersonalDataMaskQuery, u"ROWS"},
};

// A new file gets every check of the server; a file made by an older server
// gains the ones it lacks, and a check the installation changed stays. Each
// is looked for first: a file that has them all is not written.
void InsertServerChecks(SqlDatabase& db, bool keepExisting) {
  for (const BuiltInCheck& c : kServerChecks) {
    if (keepExisting && !db.Query(u"SELECT 1 FROM SRV_CHECK WHERE MAIN_KIND = ? AND SUB_KIND = ? AND CHECK_KIND = ?",
                                  {c.mainKind, c.subKind, c.kind})
                             .rows.empty())
      continue;
    db.Execute(u"INSERT OR REPLACE INTO SRV_CHECK VALUES (?, ?, ?, ?, ?)",
               {c.mainKind, c.subKind, c.kind, c.sql, c.shape});
  }
}

// The database files OpenServerDatabase has made ready in this process.
std::mutex readyMutex;
std::set<WideString> readyFiles;

void SetReady(WideView path, bool ready) {
  std::lock_guard<std::mutex> lock(readyMutex);
  if (ready)
    readyFiles.emplace(path);
  else
    readyFiles.erase(WideString(path));
}
bool IsReady(WideView path) {
  std::lock_guard<std::mutex> lock(readyMutex);
  return readyFiles.count(WideString(path)) != 0;
}

// A text in quotes of the kind given, a quote inside it doubled.
WideString QuotedText(WideView text, char16_t quote) {
  WideString out(1, quote);
  for (char16_t c : text) {
    out += c;
    if (c == quote) out += c;
  }
  return out + quote;
}
WideString TextLiteral(WideView text) { return QuotedText(text, u'\''); }
WideString QuotedIdentifier(WideView name) { return QuotedText(name, u'"'); }

// The columns of the table that declare a size of text, with that size.
std::vector<std::pair<WideString, int>> SizedColumns(SqlDatabase& db, WideView schema, WideView table) {
  std::vector<std::pair<WideString, int>> out;
  for (const ColumnInfo& c : db.Columns(table, schema)) {
    const std::vector<int> args = plat::data::DeclaredTypeArgs(c.declaredType);
    const plat::data::FieldType type = plat::data::ColumnTypeOf(c.declaredType).type;
    if (!args.empty() && args[0] > 0 && (type == plat::data::ftWideString || type == plat::data::ftString))
      out.emplace_back(c.name, args[0]);
  }
  return out;
}

// The trigger of one kind of change to the table, from "BEFORE" on, as
// SQLite keeps it; empty when the table declares no sizes.
WideString SizeCheckTrigger(const std::vector<std::pair<WideString, int>>& columns, WideView table, bool update) {
  if (columns.empty()) return {};
  WideString out = update ? u"BEFORE UPDATE OF " : u"BEFORE INSERT";
  if (update)
    for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? u", " : u"") + QuotedIdentifier(columns[i].first);
  out += u" ON " + QuotedIdentifier(table) + u" BEGIN SELECT CASE";
  for (const auto& [name, size] : columns)
    out += u" WHEN length(NEW." + QuotedIdentifier(name) + u") > " + plat::IntToStr(size) + u" THEN RAISE(ABORT, " +
           TextLiteral(u"The value of field " + name + u" of table " + WideString(table) + u" is longer than its " +
                       plat::IntToStr(size) + u" characters") +
           u")";
  return out + u" END; END";
}

}  // namespace

void EnsureSizeChecks(SqlDatabase& db, WideView schema, WideView table) {
  const std::vector<std::pair<WideString, int>> columns = SizedColumns(db, schema, table);
  const WideString qualified = QuotedIdentifier(schema) + u".";
  for (const bool update : {false, true}) {
    const WideString name = WideString(table) + (update ? u"$SizesOnUpdate" : u"$SizesOnInsert");
    const WideString body = SizeCheckTrigger(columns, table, update);
    const QueryResult present =
        db.Query(u"SELECT sql FROM " + qualified + u"sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE",
                 {Variant(name)});
    const WideString stored = present.rows.empty() ? WideString() : plat::VarToStr(present.rows[0][0]);
    // A trigger is written only when it is missing or other than the
    // declared sizes make it: at every other start the check costs a read.
    if (!body.empty() && stored.size() >= body.size() &&
        stored.compare(stored.size() - body.size(), body.size(), body) == 0)
      continue;
    if (body.empty() && present.rows.empty()) continue;
    if (!present.rows.empty()) db.ExecuteScript(u"DROP TRIGGER " + qualified + QuotedIdentifier(name));
    if (!body.empty()) db.ExecuteScript(u"CREATE TRIGGER " + qualified + QuotedIdentifier(name) + u" " + body);
  }
}

void EnsureAllSizeChecks(SqlDatabase& db, WideView schema) {
  // A file whose schema stands as it stood after the last pass (SQLite's
  // schema version, which every table made, altered or dropped renews, kept
  // in the file beside it) has every trigger its tables' sizes make: every
  // start of the server, and every test's copy of a seeded file, spares
  // reading each table.
  const WideString qualified = QuotedIdentifier(schema) + u".";
  db.ExecuteScript(u"CREATE TABLE IF NOT EXISTS " + qualified + u"SRV_SIZE_CHECKED (SCHEMA_VERSION INTEGER)");
  auto version = [&] { return db.Query(u"PRAGMA " + qualified + u"schema_version").rows.at(0).at(0).ToInt64(); };
  const QueryResult checked = db.Query(u"SELECT SCHEMA_VERSION FROM " + qualified + u"SRV_SIZE_CHECKED");
  if (!checked.rows.empty() && checked.rows[0][0].ToInt64() == version()) return;
  const QueryResult tables = db.Query(u"SELECT name FROM " + QuotedIdentifier(schema) +
                                      u".sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                                      u"ORDER BY name");
  for (const auto& row : tables.rows) EnsureSizeChecks(db, schema, plat::VarToStr(row[0]));
  db.ExecuteScript(u"DELETE FROM " + qualified + u"SRV_SIZE_CHECKED");
  db.Execute(u"INSERT INTO " + qualified + u"SRV_SIZE_CHECKED (SCHEMA_VERSION) VALUES (?)", {Variant(version())});
}

WideString SystemColumnDefinitions() {
  WideString out;
  for (const SystemColumn& c : kSystemColumns) {
    if (!out.empty()) out += u", ";
    out += WideString(c.name) + u" " + c.declaration;
  }
  return out;
}

WideString SystemColumnDefinitions(std::initializer_list<const char16_t*> names) {
  WideString out;
  for (const char16_t* name : names) {
    const SystemColumn* column = nullptr;
    for (const SystemColumn& c : kSystemColumns)
      if (WideView(c.name) == name) column = &c;
    if (!column) throw plat::DatabaseError(u"No system column is called " + WideString(name));
    if (!out.empty()) out += u", ";
    out += WideString(column->name) + u" " + column->declaration;
  }
  return out;
}

void EnsureServerSchema(SqlDatabase& db) {
  db.ExecuteScript(kSchema);
  bool flow = false;
  for (const ColumnInfo& c : db.Columns(u"SRV_COMPANY")) flow = flow || plat::SameText(c.name, u"FLOW_STARTED");
  if (!flow) db.ExecuteScript(u"ALTER TABLE SRV_COMPANY ADD COLUMN FLOW_STARTED NVARCHAR(1) NOT NULL DEFAULT 'N'");
  db.ExecuteScript(kCompanyView);
  EnsureCompanySchema(db, u"main");
}

void EnsureCompanySchema(SqlDatabase& db, WideView schema) {
  const WideString qualified = sql::QuoteName(schema) + u".";
  db.ExecuteScript(u"CREATE TABLE IF NOT EXISTS " + qualified + LayoutTable());
  const QueryResult present = db.Query(u"SELECT name FROM pragma_table_info('ADMTB', ?)", {Variant(schema)});
  for (const char16_t* column : kLayoutSettingsColumns) {
    bool found = false;
    for (const auto& row : present.rows) found = found || plat::SameText(plat::VarToStr(row[0]), column);
    if (!found) db.ExecuteScript(u"ALTER TABLE " + qualified + u"ADMTB ADD COLUMN " + WideString(column) + u" NTEXT");
  }
  // The company tables' and, in the server's own file, every other table's.
  EnsureAllSizeChecks(db, schema);
}

std::shared_ptr<SqlDatabase> OpenServerDatabase(WideView path, const std::vector<WideString>& seedFiles) {
  auto db = std::make_shared<SqlDatabase>(path);
  if (!db->Created()) {
    EnsureServerSchema(*db);
    // A file made before the layout table existed has gained the table just
    // now; without its check every stored layout would read as missing.
    InsertServerChecks(*db, true);
    SetReady(path, true);
    return db;
  }
  try {
    SqlDatabase::Transaction tx(*db);
    EnsureServerSchema(*db);
    InsertServerChecks(*db, false);
    if (!seedFiles.empty()) ApplySeedFiles(*db, seedFiles);
    // After the seed: its tables get theirs too, and its rows are the
    // installation's, as they stand.
    EnsureAllSizeChecks(*db, u"main");
    tx.Commit();
  } catch (...) {
    // A file left half made would count as an installation from now on and
    // never be seeded again.
    db.reset();
    SetReady(path, false);
    plat::os::DeleteFile(path);
    throw;
  }
  SetReady(path, true);
  return db;
}

std::shared_ptr<SqlDatabase> OpenServerConnection(WideView path, const std::vector<WideString>& seedFiles) {
  if (IsReady(path)) {
    auto db = std::make_shared<SqlDatabase>(path);
    if (!db->Created()) return db;
    // The file went away since: it is made again, as at a start.
    db.reset();
    plat::os::DeleteFile(path);
  }
  return OpenServerDatabase(path, seedFiles);
}

}  // namespace host
