#pragma once
// The company databases one request of a login reaches. The database file
// the server opened is the login company's database; every other company of
// the server (SRV_COMPANY) keeps its tables in a file of its own, NAME.db in
// the attach folder (SqlDatabase::SetAttachFolder) for database name NAME.
// A client's text names such a table "NAME..TABLE" or "NAME.dbo.TABLE"; the
// server attaches the file as schema NAME for the requests that name it,
// creating it with the company tables when it is missing.
//
// A name becomes a schema only when it is the login's database name (the
// main schema) or a plain name (letters, digits, "_") that is one of the
// server's companies' database names: no text of a client ever reaches a
// file name, and a name the server does not know creates nothing.
//
// Besides the companies, the server reaches the databases of other systems
// it was told about (SRV_OTHER_DATABASE: the e-invoice platform's): for the
// shell's services only, never for a user's log-in on the server object,
// and only as a file NAME.db that is there already; no request makes one or
// writes the company tables into it.
//
// For a user's log-in on the server object (the constructor that names the
// user), the name must also be the database of a company the user may log
// into (SRV_USER_COMPANY), and the file must be there already: a request of
// a peer never makes a company's file.
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "host/appserver/SqlDialect.h"

namespace host {

class CompanyDatabases {
 public:
  // `loginDatabase`: the database name the login gave.
  CompanyDatabases(SqlDatabase& db, WideView loginDatabase);
  // `user`: the user logged in, whose companies alone are reached.
  CompanyDatabases(SqlDatabase& db, WideView loginDatabase, WideView user);

  // The schema that holds the named database's tables, for
  // sql::RewriteDialect: "main" for the login's database, else the
  // company's database name as the server holds it. Raises sql::SqlError
  // naming any other database.
  WideString Schema(WideView database);
  // Schema, as sql::RewriteDialect takes it; valid while this object lives.
  sql::DatabaseSchema Resolver();
  // Attaches the databases Schema answered that are not attached yet (the
  // ones attached longest and not named here give way when SQLite's limit is
  // reached). Before the request's transaction begins: SQLite attaches
  // nothing inside one.
  void Attach();

 private:
  // Schema for a name that is no company's: one of the other systems'
  // databases, else refused.
  WideString OtherDatabase(WideView database);

  SqlDatabase& db_;
  WideString login_;
  WideString user_;
  bool forUser_ = false;
  std::vector<WideString> named_;
  // The ones of named_ that are other systems' databases.
  std::vector<WideString> others_;
};

}  // namespace host
