#pragma once
// The server's own tables, created on first use.
//
//   SRV_COMPANY          companies (DB_NAME: the database a login must name, empty = any;
//                        FLOW_STARTED: "Y" when its documents start the sign-off flow)
//   SRV_OTHER_DATABASE   databases of other systems a client's text may read by name (the
//                        e-invoice platform's): no company, never logged into (CompanyDatabases.h)
//   SRV_USER             users, their groups and data-ownership values
//   SRV_USER_PASSWORD    the salted slow hash of a user's password (SignOn.h); no client text reads it
//   SRV_USER_COMPANY     which companies a user may log into
//   SRV_PROGRAM          programs and their captions
//   SRV_PROGRAM_SETTING  name=value lines of SvrData per program; PROGRAM_ID "*" for every program
//   SRV_USER_PROGRAM     a user's rights text (POWER_DATA) for a program
//   SRV_PROGRAM_SQL      the SQL settings SvrSQL answers
//   SRV_PARAMETER        system parameters; COMPANY_ID "*" for every company
//   SRV_MESSAGE          message texts by kind and code
//   SRV_CHECK            validator checks and queries: (main kind, sub kind, kind "C"/"Q")
//                        to a query with ?1 .. ?n bound to the input values
//   SRV_PICK             the shell's pick windows: (main kind, sub kind) to a caption
//                        and a query with ?1 .. ?n bound to the search values
//                        (PickWindows.h)
//   SRV_SEQUENCE         last numbers handed out by QueryMaxSeq
//   SRV_USER_OPTION, SRV_USER_OPTION_ROW   saved condition sets
//
// The client sees the companies as its company table QXRMB (MB001 company
// ID, MB002 name, MB003 database name, MB020 FLOW_STARTED): a view of
// SRV_COMPANY, so the two never disagree and no client statement changes a
// company (a view takes no writes, nor does SRV_COMPANY take a client's).
//
// The database file is also the login company's database and holds the
// company tables, which every other company's database file holds as well
// (see CompanyDatabases.h):
//   ADMTB                window layouts, one row per owner (TB001), program
//                        (TB002) and language (TB004); TB003 the layout text
//
// A new database holds these tables and the server's own queries (a
// program's information "ADMMB"/"06", the database version "QXRME"/"01" and
// the check of a layout row "ADMTB"/"01": [FLAG, TB001, TB002, TB003, TB004,
// TB009] of the row of owner ?1, program ?3 and language ?4 that is not
// retired); everything else
// (companies, users, programs, messages, the business tables and their rows)
// is the installation's, brought in by its seed files (SeedLoader.h).
//
// Every business table starts with the same twenty system columns
// (kSystemColumns), defined here once: seed files name them with a
// placeholder, and the layout table ADMTB takes its own from them too.
#include <initializer_list>
#include <memory>
#include <vector>

#include "host/appserver/AppServerDb.h"

namespace host {

struct SystemColumn {
  const char16_t* name;
  const char16_t* declaration;  // what follows the name in CREATE TABLE: its type and default
};

// In the order a business table declares them.
inline constexpr SystemColumn kSystemColumns[] = {
    {u"COMPANY", u"NVARCHAR(20)"},     {u"CREATOR", u"NVARCHAR(10)"},     {u"USR_GROUP", u"NVARCHAR(10)"},
    {u"CREATE_DATE", u"NVARCHAR(8)"},  {u"MODIFIER", u"NVARCHAR(10)"},    {u"MODI_DATE", u"NVARCHAR(8)"},
    {u"FLAG", u"INTEGER DEFAULT 0"},   {u"CREATE_TIME", u"NVARCHAR(8)"},  {u"MODI_TIME", u"NVARCHAR(8)"},
    {u"TRANS_TYPE", u"NVARCHAR(4)"},   {u"TRANS_NAME", u"NVARCHAR(20)"},  {u"sync_date", u"NVARCHAR(8)"},
    {u"sync_time", u"NVARCHAR(12)"},   {u"sync_mark", u"NVARCHAR(1)"},    {u"sync_count", u"INTEGER DEFAULT 0"},
    {u"DataUser", u"NVARCHAR(10)"},    {u"DataGroup", u"NVARCHAR(10)"},   {u"KVS_FLOWID", u"NVARCHAR(50)"},
    {u"OV_ERPMA001", u"NVARCHAR(20)"}, {u"OV_ERPMA002", u"NVARCHAR(40)"},
};

// The column definitions of CREATE TABLE, "COMPANY NVARCHAR(20), CREATOR
// NVARCHAR(10), ...": all twenty in order, or the ones named, in the order
// named (raises for a name that is no system column).
WideString SystemColumnDefinitions();
WideString SystemColumnDefinitions(std::initializer_list<const char16_t*> names);

// Creates the missing tables and the company view, and adds the company
// columns a database made before them lacks (nothing else changes).
void EnsureServerSchema(SqlDatabase& db);
// Creates the missing company tables in the schema: "main" or an attached
// company database; then the size checks of every table of the schema
// (EnsureAllSizeChecks).
void EnsureCompanySchema(SqlDatabase& db, WideView schema);

// The declared sizes of the table's texts (NVARCHAR(n) and kin) enforced
// by the database itself, on every path that writes a row: triggers before
// an insert and before an update of those columns refuse a value longer
// than its column with "The value of field F of table T is longer than its
// n characters", and the statement fails. Reads first and writes only a
// trigger that is missing or no longer fits the table's columns; a table
// without sizes has none.
void EnsureSizeChecks(SqlDatabase& db, WideView schema, WideView table);
// The same for every table of the schema.
void EnsureAllSizeChecks(SqlDatabase& db, WideView schema);

// Opens the database file. A file that did not exist gets the tables, the
// server's queries and the seed files, in order (ApplySeedFiles of
// SeedLoader.h), all in one transaction; when any of that fails, the new
// file is removed again and the error passes on, so the next opening
// starts afresh. A file that existed is never seeded; it gains what an
// older server did not make (tables, columns, the server's checks, the size
// checks), each looked for first, so that a file that has it all is only
// read. This is the server's start: the file is ready for
// OpenServerConnection from then on.
std::shared_ptr<SqlDatabase> OpenServerDatabase(WideView path, const std::vector<WideString>& seedFiles = {});
// A connection of its own to a file that OpenServerDatabase made ready in
// this process, as a client's connection opens it: no schema work, neither
// write nor read, so that opening never waits for a lock another connection
// holds. A file not made ready yet (or gone since) is opened as
// OpenServerDatabase opens it.
std::shared_ptr<SqlDatabase> OpenServerConnection(WideView path, const std::vector<WideString>& seedFiles = {});

}  // namespace host
