#pragma once
// The server's own tables, created on first use, and the demo installation.
//
//   SRV_COMPANY          companies (DB_NAME: the database a login must name, empty = any)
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
#include <memory>

#include "host/AppServerDb.h"

namespace host {

// Creates the missing tables (nothing else changes).
void EnsureServerSchema(SqlDatabase& db);

// The demo installation: company DEMO on database DEMODB, the user DEMO (and
// `extraUser`, the person running the demo, when given), system parameters
// SYS001 ..., a few messages, and the program TSTI01 with its header table
// TSTTA and body table TSTTB holding two documents.
void SeedDemoData(SqlDatabase& db, WideView extraUser = {});

// Opens the database file; a file that did not exist gets the schema and,
// when `seedDemo`, the demo installation.
std::shared_ptr<SqlDatabase> OpenServerDatabase(WideView path, bool seedDemo);

// The database file of this machine: key "DatabaseFile" of section
// "AppServer" in the client configuration "StavorC.ini" (a relative name is
// taken from the configuration's folder), else "AppServer.db" in the user's
// work folder.
WideString AppServerDatabasePath();

}  // namespace host
