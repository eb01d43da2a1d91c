/*
 * Creates the server's own tables, fills a new database file with the demo installation, and works
 * out where that file lies. OpenServerDatabase opens the file and then runs either SeedDemoData or
 * EnsureServerSchema; the first calls the second, so both ways end with the tables of kSchema in
 * place. SeedDemoData writes its fixed rows, the two business tables and their sample documents in
 * one transaction. AppServerDatabasePath opens no database; it only reads the client configuration
 * to name the file.
 */
#include "host/AppServerSchema.h"

#include "host/DemoData.h"

#include "platform/os/Environment.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"

namespace host {
namespace {

// IF NOT EXISTS lets the script run at every opening, but it also means that a column added here
// does not reach a database that already has the table. The inserts in SeedDemoData that name no
// columns rely on the column order below, so change both together.
constexpr char16_t kSchema[] =
    uR"sql(
CREATE TABLE IF NOT EXISTS SRV_COMPANY (
  COMPANY_ID NVARCHAR(20) NOT NULL PRIMARY KEY,
  COMPANY_NAME NVARCHAR(60) NOT NULL DEFAULT '',
  DB_NAME NVARCHAR(30) NOT NULL DEFAULT '');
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
)sql";

// The twenty system columns every business table carries.
constexpr char16_t kSystemColumns[] =
    uR"sql(
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),)sql";

// One row of SRV_PROGRAM. SeedDemoData binds the members in the order of that table's columns.
struct ProgramRow {
  const char16_t* id;
  const char16_t* cht;
  const char16_t* chs;
  const char16_t* eng;
  // Empty, not null, for a program without one, because the VOUCHER column is NOT NULL.
  const char16_t* voucher;
};

constexpr ProgramRow kPrograms[] = {
    {u"VORI06", u"客戶訂單建立作業", u"客户订单建立作业", u"Customer Sales Order", u"22"},
    {u"VORI09", u"銷貨退回單建立作業", u"销货退回单建立作业", u"Sales Return", u"24"},
    {u"VORI05", u"報價單建立作業", u"报价单建立作业", u"Quotation", u"21"},
    {u"LEMI05", u"進口報關單建立作業", u"进口报关单建立作业", u"Import Customs Declaration", u"35"},
    {u"LEMI07", u"進口費用單建立作業", u"进口费用单建立作业", u"Import Expense", u"36"},
    {u"LEMI02", u"進口預付款建立作業", u"进口预付款建立作业", u"Import Prepayment", u"32"},
    {u"LEMI03", u"預付款變更單建立作業", u"预付款变更单建立作业", u"Prepayment Change", u"33"},
    {u"LEMI04", u"裝船發票建立作業", u"装船发票建立作业", u"Shipping Invoice", u"34"},
    {u"WUFB01", u"出貨通知單批次產生銷貨單", u"出货通知单批次产生销货单", u"Sales Documents from Shipping Notices",
     u""},
    {u"TSTI01", u"測試作業", u"测试作业", u"Test Program", u""},
    {u"TSTM01", u"訂單維護示範作業", u"订单维护示范作业", u"Order Maintenance Demo", u""},
};

// Every right of a program (query, edit, delete, ..., add; the same for the
// user's group and the others; personal design), for the programs the demo
// users run.
constexpr const char16_t* kDemoRights[][2] = {
    {u"TSTM01", u"TSTM01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P"},
};

// Program information (16 values) and the database version tag.
constexpr char16_t kProgramInfoQuery[] =
    u"SELECT CAPTION_CHT, VOUCHER, '', '', '', '**********', '', '', '', '', CAPTION_ENG, CAPTION_ENG, "
    u"CAPTION_ENG, CAPTION_ENG, CAPTION_CHS, 'N' FROM SRV_PROGRAM WHERE PROGRAM_ID = UPPER(?1)";
// Needs no table and no bound value. kBuiltinDBVersion holds the same tag as a separate literal,
// so a change to one does not reach the other.
constexpr char16_t kVersionQuery[] = u"SELECT 'HXDB16.0.0040'";

// Binds the values to the question marks from left to right, so each list must have as many
// values, in the same order, as its SQL has placeholders.
void Insert(SqlDatabase& db, const char16_t* sql, std::vector<Variant> values) { db.Execute(sql, values); }

}  // namespace

void EnsureServerSchema(SqlDatabase& db) { db.ExecuteScript(kSchema); }

// May run again on the same database: fixed rows go in with INSERT OR REPLACE, which overwrites a
// row of the same primary key, edits included, while the sample documents are added only when
// TSTTA is empty.
void SeedDemoData(SqlDatabase& db, WideView extraUser) {
  EnsureServerSchema(db);
  // An exception on the way leaves the function before Commit is reached, so a half-written demo
  // is not committed.
  SqlDatabase::Transaction tx(db);
  const char16_t* upsert = u"INSERT OR REPLACE INTO ";
  Insert(db, (WideString(upsert) + u"SRV_COMPANY VALUES (?, ?, ?)").c_str(), {u"DEMO", u"示範公司", u"DEMODB"});
  Insert(db, (WideString(upsert) + u"SRV_COMPANY VALUES (?, ?, ?)").c_str(), {u"TEST", u"測試公司", u""});
  std::vector<WideString> users{u"DEMO"};
  // The extra name is dropped when it is blank or is DEMO in other letter case, which would make a
  // second user of the same name. With " ann " the list is DEMO and ann, and the loop below writes
  // two users, four company links and two rights rows.
  const WideString extra = plat::Trim(extraUser);
  if (!extra.empty() && !plat::SameText(extra, u"DEMO")) users.push_back(extra);
  for (const WideString& u : users) {
    // The bound values are USER_ID, USER_NAME and DATA_USER, so each user owns data under their
    // own ID while all share group G01.
    Insert(db,
           u"INSERT OR REPLACE INTO SRV_USER (USER_ID, USER_NAME, USER_GROUP, DATA_USER, DATA_GROUP, "
           u"DATA_PARENTGROUP, GROUP_LIST, SUPER_USER, ACTIVE) VALUES (?, ?, 'G01', ?, 'G01', '', 'G01', 'Y', 'Y')",
           {u, u == u"DEMO" ? WideString(u"示範使用者") : u, u});
    for (const char16_t* c : {u"DEMO", u"TEST"})
      Insert(db, u"INSERT OR REPLACE INTO SRV_USER_COMPANY VALUES (?, ?)", {u, c});
    for (const auto& r : kDemoRights)
      Insert(db, u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES (?, ?, ?)", {u, r[0], r[1]});
  }
  for (const ProgramRow& p : kPrograms)
    Insert(db, u"INSERT OR REPLACE INTO SRV_PROGRAM VALUES (?, ?, ?, ?, ?)", {p.id, p.cht, p.chs, p.eng, p.voucher});
  // The M11 and D11 keys repeat the primary keys of TSTTA and TSTTB created further down, so they
  // must change together. TSTM01 gets the header table alone.
  const char16_t* settings[][3] = {
      {u"*", u"DATA_USER_FIELDNAME", u"DataUser"},   {u"*", u"ADVDATACONTROL", u"N"},
      {u"*", u"ACTIVEADVDATACONTROL", u"N"},         {u"TSTI01", u"M11_TABLE", u"TSTTA"},
      {u"TSTI01", u"M11_KEY", u"TA001,TA002"},       {u"TSTI01", u"D11_TABLE", u"TSTTB"},
      {u"TSTI01", u"D11_KEY", u"TB001,TB002,TB003"}, {u"TSTM01", u"M11_TABLE", u"TSTTA"},
      {u"TSTM01", u"M11_KEY", u"TA001,TA002"},
  };
  for (const auto& s : settings)
    Insert(db, u"INSERT OR REPLACE INTO SRV_PROGRAM_SETTING VALUES (?, ?, ?)", {s[0], s[1], s[2]});
  for (const auto& p : demo::kSystemParameters)
    Insert(db, u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', ?, ?)", {p[0], p[1]});
  for (const auto& m : demo::kMessages)
    Insert(db, u"INSERT OR REPLACE INTO SRV_MESSAGE VALUES (?, ?, ?)", {m.kind, m.code, m.text});
  // The query texts are stored as data: a database seeded earlier keeps the old text after the
  // constant changes, until it is seeded again.
  Insert(db, u"INSERT OR REPLACE INTO SRV_CHECK VALUES ('ADMMB', '06', 'Q', ?, 'ROWS')", {kProgramInfoQuery});
  Insert(db, u"INSERT OR REPLACE INTO SRV_CHECK VALUES ('QXRME', '01', 'Q', ?, 'ROWS')", {kVersionQuery});

  // The first operand is a WideString so that + joins text instead of adding pointers.
  // kSystemColumns ends with a comma, so at least one more column must follow it. In "TSTTB ()sql"
  // the first bracket belongs to the SQL and the second closes the raw string.
  db.ExecuteScript(WideString(u"CREATE TABLE IF NOT EXISTS TSTTA (") + kSystemColumns +
                   uR"sql(
  TA001 NVARCHAR(4) NOT NULL, TA002 NVARCHAR(11) NOT NULL, TA003 NVARCHAR(8) NOT NULL DEFAULT '',
  TA004 NVARCHAR(10) NOT NULL DEFAULT '', TA005 NVARCHAR(255) NOT NULL DEFAULT '', TA006 NUMERIC(16,2) DEFAULT 0,
  TA007 NVARCHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (TA001, TA002));
CREATE TABLE IF NOT EXISTS TSTTB ()sql" +
                   kSystemColumns +
                   uR"sql(
  TB001 NVARCHAR(4) NOT NULL, TB002 NVARCHAR(11) NOT NULL, TB003 NVARCHAR(4) NOT NULL,
  TB004 NVARCHAR(20) NOT NULL DEFAULT '', TB005 NUMERIC(16,3) DEFAULT 0, TB006 NUMERIC(16,4) DEFAULT 0,
  TB007 NUMERIC(16,2) DEFAULT 0,
  PRIMARY KEY (TB001, TB002, TB003));)sql");
  // COUNT(*) gives one row even for an empty table, so rows[0][0] exists. The guard is needed
  // because these are plain inserts, which would collide with the primary keys on a second run.
  if (db.Query(u"SELECT COUNT(*) FROM TSTTA").rows[0][0].ToInt() == 0) {
    const char16_t* head =
        u"INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, "
        u"TA006) VALUES ('DEMO', 'DEMO', ?, 1, ?, ?, ?, ?, ?, ?)";
    // TA006 is the sum of the document's TB007 values: 10 x 100 = 1000 and 5 x 50 = 250 make 1250,
    // and 2 x 40 makes 80. Nothing computes this, so keep headers and lines in step.
    Insert(db, head, {u"20240102", u"SO01", u"20240100001", u"20240102", u"C001", u"第一張訂單", 1250.0});
    Insert(db, head, {u"20240103", u"SO01", u"20240100002", u"20240103", u"C002", u"", 80.0});
    const char16_t* line =
        u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, "
        u"TB006, TB007) VALUES ('DEMO', 'DEMO', ?, 1, ?, ?, ?, ?, ?, ?, ?)";
    Insert(db, line, {u"20240102", u"SO01", u"20240100001", u"0001", u"ITEM-A", 10.0, 100.0, 1000.0});
    Insert(db, line, {u"20240102", u"SO01", u"20240100001", u"0002", u"ITEM-B", 5.0, 50.0, 250.0});
    Insert(db, line, {u"20240103", u"SO01", u"20240100002", u"0001", u"ITEM-C", 2.0, 40.0, 80.0});
  }
  tx.Commit();
}

std::shared_ptr<SqlDatabase> OpenServerDatabase(WideView path, bool seedDemo) {
  auto db = std::make_shared<SqlDatabase>(path);
  // Only a file created just now gets the demo rows, so opening an existing database does not
  // overwrite edited rows, even with seedDemo set.
  if (db->Created() && seedDemo)
    SeedDemoData(*db, plat::os::UserName());
  else
    EnsureServerSchema(*db);
  return db;
}

WideString AppServerDatabasePath() {
  WideString file;
  WideString folder;
  try {
    TStavorIniC config;
    const WideString ini = config.IniFileName();
    if (!ini.empty() && plat::os::FileExists(ini)) {
      plat::os::IniFile f(ini);
      file = plat::Trim(f.ReadString(u"AppServer", u"DatabaseFile", u""));
      folder = plat::os::ExtractFilePath(ini);
    }
  } catch (const plat::Exception&) {
    file.clear();  // no readable configuration: the default below
  }
  // Reached for a missing configuration, a blank entry and a plat::Exception alike. Nothing is put
  // between the two parts, so the work folder has to end with a separator.
  if (file.empty()) return GetWorkFolder() + u"AppServer.db";
  // With the configuration in C:\Cfg, the entry data\srv.db becomes C:\Cfg\data\srv.db, while
  // D:\srv.db is returned as it stands.
  if (!plat::os::HasDrive(file) && !folder.empty()) file = plat::os::IncludeTrailingBackslash(folder) + file;
  return file;
}

}  // namespace host
