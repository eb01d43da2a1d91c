#pragma once
// The application server over TCP: many clients at once, each connection
// with a server object of its own (its own log-in and its own SQLite
// connection to the one database file). A connection sends automation calls
// framed as platform/com/CallFrame.h says and gets the replies in the order
// of its calls; one connection's calls run one after another, different
// connections' side by side on a small pool of threads (saves and data
// requests, which may write, one at a time).
//
// Until the server object of a connection has logged in, the connection is
// served the log-in calls (SignOn and Connect) alone; SvrData and GetFields answer what
// the server object answers a session that has not logged in, and every
// other call is refused. A frame over the size limit, a payload that does
// not decode, or a connection that ends inside a frame closes that
// connection with a line in the log; other connections and the database go
// on. The log names connections by number and peer address, never the
// arguments of a call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Text.h"

namespace host {

struct NetServerOptions {
  std::string address = "127.0.0.1";
  int port = 211;  // 0: a free port, see NetServer::Port
  plat::WideString databasePath;
  std::vector<plat::WideString> seedFiles;  // fill a database file that is new, in order
  std::uint32_t maxFrame = 64u * 1024u * 1024u;
  int threads = 0;  // 0: one per processor core
  // The database in WAL journal mode: readers no longer wait for a writer,
  // but a transaction that changes attached company files too is then
  // atomic in each file only, not across them (SQLite's rule), so it is
  // the installation's choice.
  bool wal = false;
  // A connection logs in only with a ticket its user signed on for
  // (SignOn.h). Only an embedding whose every caller is its own (a test of
  // the wire) turns it off; erp-appserver never does.
  bool requireSignOn = true;
  // One line per event; by default to standard error.
  std::function<void(const std::string& line)> log;
};

class NetServer {
 public:
  // Opens the database (the seed files fill a new file) and listens. Raises plat::Exception
  // when the address cannot be listened on or the database not opened.
  explicit NetServer(NetServerOptions options);
  // Stops serving: open connections are closed.
  ~NetServer();
  NetServer(const NetServer&) = delete;
  NetServer& operator=(const NetServer&) = delete;

  // The port listened on.
  int Port() const;
  // Serves on the pool's threads until Stop.
  void Start();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "ADDRESS:PORT" into its parts; false when it is not of that form.
bool ParseListenAddress(const std::string& text, std::string& address, int& port);

}  // namespace host
