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
// other call is refused. The server object, and with it the connection's
// SQLite connection, is opened when the first Connect arrives. A frame
// over the size limit, a payload that does not decode, a call that would
// take more memory than the connection's budget or the server's, a
// connection that ends inside a frame, that does not log in within its
// time or stays idle past its time closes that connection with a line in
// the log; other connections and the database go on. Beyond the limit of
// connections (in all, or from one address) a new one is answered a
// refusal (CallFrame.h's kRefusedClass) and closed. The log names
// connections by number and peer address, never the arguments of a call.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace host {

// The smallest pool of threads the server starts unless told a number.
constexpr int kMinPoolThreads = 32;

struct NetServerOptions {
  std::string address = "127.0.0.1";
  int port = 211;  // 0: a free port, see NetServer::Port
  plat::WideString databasePath;
  std::vector<plat::WideString> seedFiles;  // fill a database file that is new, in order
  // The largest frame of a connection that has logged in, and of one that
  // has not: a log-in is some hundred bytes.
  std::uint32_t maxFrame = 64u * 1024u * 1024u;
  std::uint32_t maxLoginFrame = 64u * 1024u;
  // The memory a connection's frames may hold at once (the frame read, the
  // values decoded from it, the reply written), and all connections
  // together. A frame's values may hold up to sixteen times its bytes.
  std::size_t connectionMemory = 256u * 1024u * 1024u;
  std::size_t serverMemory = 1024u * 1024u * 1024u;
  // A connection that has not logged in this long after it was accepted is
  // closed; so is one that has, when no byte comes or goes for idleTimeout
  // (a working day: a user leaves a window open, and the client does not
  // reconnect on its own).
  std::chrono::milliseconds loginTimeout = std::chrono::seconds(30);
  std::chrono::milliseconds idleTimeout = std::chrono::hours(8);
  // Connections served at once, in all and from one peer address; beyond
  // them a new connection is refused. The limit in all is lowered to what
  // the process's limit of open files allows (a log line says so).
  int maxConnections = 512;
  int maxConnectionsPerAddress = 128;
  int threads = 0;  // 0: four per processor core, at least kMinPoolThreads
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

// Memory counted against a ceiling, by every connection of a server.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::size_t limit) : limit_(limit) {}
  // False, taking nothing, when the bytes would pass the ceiling.
  bool TryTake(std::size_t bytes);
  void Give(std::size_t bytes);
  std::size_t Used() const { return used_.load(std::memory_order_relaxed); }
  std::size_t Limit() const { return limit_; }

 private:
  std::atomic<std::size_t> used_{0};
  const std::size_t limit_;
};

class AppServer;
class SignOnGuard;

// One connection's protocol without its socket: the bytes a peer sent go
// in, the reply frames come out, and the state says what the connection
// waits for. The server drives one for each socket; a test or fuzz target
// can drive one with bytes of its own. Its calls are made one at a time.
class NetConnection {
 public:
  enum class State { Reading, Replying, Closed };

  // The options, the server's memory and the lock of the calls that write
  // outlive the connection.
  NetConnection(const NetServerOptions& options, MemoryBudget& serverMemory, std::mutex& writeLock);
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  State CurrentState() const { return state_; }
  // Where the next bytes go, while Reading: never empty. The frame's
  // buffer grows as its bytes arrive; when the budget refuses it, the
  // connection is Closed instead and the room is empty.
  std::pair<char*, std::size_t> Room();
  // `n` bytes were written into Room(). A whole frame is answered at once:
  // the state is then Replying (or Closed, for a frame that is over a
  // limit or malformed).
  void Received(std::size_t n);
  // The reply frame, while Replying.
  const std::string& Reply() const { return out_; }
  // The reply went out: the call's values are freed and reading resumes.
  void Sent();
  // The peer ended the connection: with a reason when that was inside a
  // frame. The state is then Closed.
  void Ended();
  // Why the connection was Closed; empty when the peer ended it between frames.
  const std::string& CloseReason() const { return reason_; }
  bool LoggedIn() const;
  // Whether the connection holds a server object (and its database connection).
  bool HoldsServer() const { return server_ != nullptr; }
  // The memory it holds of its budget.
  std::size_t MemoryHeld() const { return held_; }
  // Its log-in then takes a ticket the guard signed; failed sign-ons count
  // against `peer`, the peer's address.
  void RequireSignOn(std::shared_ptr<SignOnGuard> guard, std::string peer);

 private:
  class Budget;
  void Answer();
  bool Take(std::size_t bytes);
  void GiveBack(std::size_t& bytes);
  void Close(std::string reason);

  const NetServerOptions& options_;
  MemoryBudget& serverMemory_;
  std::mutex& writeLock_;
  State state_ = State::Reading;
  std::string reason_;
  std::shared_ptr<AppServer> server_;
  plat::DispatchPtr object_;
  std::shared_ptr<SignOnGuard> signOn_;
  std::string peer_;
  unsigned char header_[4] = {};
  std::size_t headerGot_ = 0;
  std::uint32_t frameSize_ = 0;
  std::unique_ptr<char[]> frame_;  // the payload read so far
  std::size_t frameRoom_ = 0;      // its size
  std::size_t frameGot_ = 0;
  std::vector<plat::Variant> sent_;  // the call's arguments until its reply is out
  std::string out_;                  // the reply frame, its buffer kept from call to call
  std::size_t held_ = 0;             // of the budgets: frameRoom_ + decoded_ + outHeld_
  std::size_t decoded_ = 0;
  std::size_t outHeld_ = 0;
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
