#pragma once
// The server's own tables, created on first use.
//
//   SRV_COMPANY          companies (DB_NAME: the database a login must name, empty = any;
//                        FLOW_STARTED: "Y" when its documents start the sign-off flow)
//   SRV_USER             users, their groups and data-ownership values
//   SRV_USER_COMPANY     which companies a user may log into
//   SRV_PROGRAM          programs and their captions
//   SRV_PROGRAM_SETTING  name=value lines of SvrData per program; PROGRAM_ID "*" for every program
//   SRV_USER_PROGRAM     a user's rights text (POWER_DATA) for a program
//   SRV_PROGRAM_SQL      the SQL settings SvrSQL answers
//   SRV_PARAMETER        system parameters; COMPANY_ID "*" for every company
//   SRV_MESSAGE          message texts by kind and code
//   SRV_CHECK            validator checks and queries: (main kind, sub kind, kind "C"/"Q")
//                        to a query with ?1 .. ?n bound to the input values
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
// is the installation's, brought in by its seed file.
#include <memory>

#include "host/appserver/AppServerDb.h"

namespace host {

// Creates the missing tables and the company view, and adds the company
// columns a database made before them lacks (nothing else changes).
void EnsureServerSchema(SqlDatabase& db);
// Creates the missing company tables in the schema: "main" or an attached
// company database.
void EnsureCompanySchema(SqlDatabase& db, WideView schema);

// Runs the statements of a seed file (UTF-8, separated by ";") as they are
// written, in one transaction. The file is the installation's own, trusted
// as the schema is. Raises when it cannot be read or a statement fails.
void ApplySeedFile(SqlDatabase& db, WideView seedFile);

// Opens the database file. A file that did not exist gets the tables, the
// server's queries and, when a seed file is named, the seed; when that
// fails, the new file is removed again and the error passes on.
std::shared_ptr<SqlDatabase> OpenServerDatabase(WideView path, WideView seedFile = {});

}  // namespace host
