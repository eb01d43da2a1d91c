#pragma once
// The seed files an installation fills a new server database with
// (OpenServerDatabase of AppServerSchema.h): SQL statements in UTF-8,
// separated by ";", run as written, file after file in the order given and
// all in one transaction, so that a fault anywhere leaves nothing of any of
// them. The files are the installation's own, trusted as the server's schema
// is; they create the business tables and fill them and the server's tables.
//
// A CREATE TABLE statement may name the system columns that every business
// table starts with (kSystemColumns of AppServerSchema.h) by one placeholder:
//
//   CREATE TABLE TSTTA (
//     $SYSTEM_COLUMNS,
//     TA001 NVARCHAR(4) NOT NULL, ...
//
// which stands for "COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), ...,
// OV_ERPMA002 NVARCHAR(40)" (any letter case; on the line it is written on).
// A placeholder is a word that starts with "$" outside quoted texts, quoted
// names and comments; inside those it is text like any other. Any other
// such word, and $SYSTEM_COLUMNS outside CREATE TABLE, is refused before a
// statement runs: SQLite would read it as a parameter and store a NULL.
//
// Errors name the file and a line: "FILE:LINE: message", LINE being the line
// the failing statement starts on, the line of a refused placeholder, or the
// line a quoted text or comment left open starts on.
#include <vector>

#include "host/appserver/AppServerDb.h"

namespace host {

inline constexpr char16_t kSystemColumnsPlaceholder[] = u"$SYSTEM_COLUMNS";

struct SeedStatement {
  int line = 0;     // where the statement starts in its file, from 1
  WideString text;  // placeholders expanded
};

// The statements of one file's text, in order; blanks and comments between
// them are left out. Raises plat::DatabaseError, naming `file` and the line,
// for a refused placeholder and for a quoted text or comment left open.
std::vector<SeedStatement> ReadSeedStatements(WideView file, WideView text);

// Reads every file first (plat::InOutError for one that cannot be read;
// nothing has run then), then runs their statements in order in one
// transaction, nested in the caller's when there is one. A statement that
// fails raises SqlDbError with SQLite's code, naming the file and the line.
void ApplySeedFiles(SqlDatabase& db, const std::vector<WideString>& files);

}  // namespace host
