#pragma once
// The stand-in application server: the automation object "VORIS01S.Class1"
// that a root data module creates in process, backed by the SQLite database.
//
// A window logs in with Connect; the program it names decides, through the
// settings table, its header table (M11_TABLE/M11_KEY), body (D11), the
// sub-details of a body row (F11..F15) and of the header (H11..H15). The
// provider "pvdMain" serves header rows with their body and sub-detail rows
// nested by key (the n-th key of a child holds the n-th key of its parent)
// and applies change logs in one transaction.
//
// Nested columns: "qryBody" (body), "qryHand", "qryHand2".."qryHand5" in a
// header row, "qryFoot", "qryFoot2".."qryFoot5" in a body row; GetFields
// names their queries QRYMAIN, QRYBODY, QRYHAND.., QRYFOOT...
//
// The database the login names is the database file's; a condition that
// names another company's database reads that company's own file
// (CompanyDatabases.h).
#include <memory>
#include <string>
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "platform/core/Variant.h"
#include "platform/data/Provider.h"

namespace host {

inline constexpr char16_t kAppServerProgId[] = u"VORIS01S.Class1";

class SignOnGuard;

// Answers of Connect.
enum ConnectResult {
  kConnectOk = 0,
  kConnectBadRequest = 1,   // not an array of nine values
  kConnectUnknownUser = 2,  // no such user, or not active
  kConnectUnknownCompany = 3,
  kConnectNoCompanyAccess = 4,  // the user may not log into the company
  kConnectWrongDatabase = 5,    // the company lives in another database
  kConnectUnknownProgram = 6,
  kConnectNotSignedOn = 7,  // a server that asks for a ticket got none that holds for the user
};

// Codes of the reconcile errors the server raises itself (others are
// SQLite's extended result codes).
inline constexpr int kErrRecordChanged = 10001;  // the row is gone or was changed meanwhile
inline constexpr int kErrNumberRange = 10002;    // no free document number of that width
inline constexpr int kErrNoKey = 10003;          // a header key is missing
inline constexpr int kErrNoRight = 10004;        // the user's rights on the program do not allow it

// The integer kind of database WhatIs("SQLTYPE") answers: the client's
// dialect (dtMSSQL), which the server rewrites.
inline constexpr int kServerSqlType = 0;

class AppServer {
 public:
  explicit AppServer(std::shared_ptr<SqlDatabase> db);
  ~AppServer();
  AppServer(const AppServer&) = delete;
  AppServer& operator=(const AppServer&) = delete;

  // ---- The calls of the server object ----------------------------------------------
  // The columns of a table of the login company, for a data module to take
  // its fields from. Given the table's plain name (any letter case), one
  // array per column, in the table's order:
  //   [0] the name, as the table declares it
  //   [1] the declared type, upper case ("NVARCHAR(20)", "NUMERIC(16,2)")
  //   [2] the size of a text column as the provider's packets give it (its
  //       length; 255 for a text type declared without one), else 0
  //   [3] the precision and [4] the scale of a number declared with them
  //       ("NUMERIC(16,2)": 16 and 2), else 0
  //   [5] True when the column takes NULL
  //   [6] the default as CREATE TABLE writes it ("'N'", "0"); Null for none
  //   [7] the position in the primary key from 1; 0 for no key column
  // Raises DatabaseError before a log-in, for a name that is no plain name
  // (another company's "DB..TABLE" among them), for the server's own tables
  // (SRV_*, sqlite_*) and for a table the login company's database lacks.
  // Any argument but a text (the client's own table-schema array) stays as
  // it is and is answered 0.
  Variant TableSchema(Variant& schema);
  // [program, user, company, database, power control, IP, computer, version tag, "Y"/"N"].
  // A server object that asks for a sign-on (RequireSignOn) logs in only
  // the user whose ticket is given as well (SignOn.h).
  int Connect(Variant& login, const Variant& ticket = Variant());
  // The user's ticket when the password is the user's (SignOn.h); raises
  // SignOnRefused otherwise, and always on a server object that asks for no
  // sign-on (in process, the caller's own).
  WideString SignOn(WideView user, WideView password);
  // From now on Connect asks for a ticket of the guard's, and failures count
  // against the peer's address.
  void RequireSignOn(std::shared_ptr<SignOnGuard> guard, std::string peer);
  // name=value lines, CR LF separated; empty before a successful Connect.
  WideString SvrData();
  // "QRYMAIN|,A,B,", one text per query of the program; an empty array
  // before a successful Connect.
  Variant GetFields();
  // "TODAY", "SQLTYPE", "SEQNO", "SEQNO2"; an array is the numbering
  // description of the next save ([serial field name]) and answers True.
  Variant WhatIs(const Variant& what);
  // [[name, SQL text], ...] of the program, or Unassigned when it has none.
  Variant SvrSQL(WideView programId);
  void SetIsSeq(bool on);
  void SetSeqField(WideView field);
  // Rows per data request at most; 0 for no limit.
  void SetTopRow(int rows);

  // The provider of that name (any letter case); nullptr when there is none.
  plat::data::Provider* FindProvider(WideView name);

  bool LoggedIn() const;
  SqlDatabase& Database();

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// What TableSchema answers for a table of these columns; a copy of the
// schema outside a server (the resource test's) answers the same.
Variant TableSchemaAnswer(const std::vector<ColumnInfo>& columns);

// The automation object over a server (the calls above by name, and the
// provider calls of platform/data/RemoteProvider.h).
plat::DispatchPtr MakeAppServerObject(std::shared_ptr<AppServer> server);
// A server on the database file, opened now (see OpenServerDatabase: a new
// file gets the seed files, in order), its clients' queries held to the
// configured time limit (AppServerQueryTimeLimit), the other company
// databases in the configured folder (AppServerCompanyDatabaseFolder).
std::shared_ptr<AppServer> OpenAppServer(WideView databasePath, const std::vector<WideString>& seedFiles = {});
// The automation object over such a server, opened now.
plat::DispatchPtr CreateAppServerObject(WideView databasePath, const std::vector<WideString>& seedFiles = {});
// Registers kAppServerProgId as an in-process factory: every creation opens
// its own server object on that file.
void RegisterAppServerFactory(WideView databasePath, const std::vector<WideString>& seedFiles = {});

}  // namespace host
