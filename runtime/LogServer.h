#pragma once
// Log-server settings: the "LoggerServer" row of table ADMNT in the ERP
// database tells which UDP port the usage records go to.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

// One row of a query: its columns by name, in select order.
struct LogServerRow {
  std::vector<std::pair<plat::WideString, plat::Variant>> columns;
  // The column of the name (ignoring case); raises plat::DatabaseError when
  // the row has none.
  const plat::Variant& FieldByName(plat::WideView name) const;
};

// The database connection the reader needs: connection string, default
// database, open, and a query answering rows of named columns. Failures
// raise (plat::DatabaseError or any plat::Exception).
class LogServerConnection {
 public:
  virtual ~LogServerConnection() = default;
  virtual void SetConnectionString(plat::WideView text) = 0;
  virtual plat::WideString ConnectionString() const = 0;
  virtual void SetDefaultDatabase(plat::WideView name) = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool Connected() const = 0;
  virtual std::vector<LogServerRow> Query(plat::WideView sql) = 0;
};

// Makes the connections; none is set until the database layer installs one.
using LogServerConnectionFactory = std::function<std::unique_ptr<LogServerConnection>()>;
void SetLogServerConnectionFactory(LogServerConnectionFactory factory);

// The unit's connections: cnnERP to the ERP database, cnnLogDB kept for the
// log database and never opened here. Queries run on their connection.
class TLogServer {
 public:
  std::unique_ptr<LogServerConnection> cnnERP;
  std::unique_ptr<LogServerConnection> cnnLogDB;
};

// Settings of the last successful LoadLogServerParams.
struct TLogServerParams {
  plat::WideString UseERP;
  plat::WideString IP;
  plat::WideString DataBase;
  plat::WideString Account;
  plat::WideString PWD;
  plat::WideString ServerPort;
  plat::WideString ClientPort;
};
const TLogServerParams& LogServerParams();

// Creates the module's log-server object; False when anything raises.
bool CreateLogServer();
// Frees the module's log-server object.
void FreeLogServer();
bool ConnectLogServerERP();
bool LoadLogServerParams();
// The log server's UDP port, or -1 when it cannot be read.
int GetLogServerPort();

// A connection string with the values of its "Password" (and "PWD") entries
// left out, for logs.
plat::WideString HidePasswordEntries(plat::WideView connectionString);
