#include "host/appserver/NetServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/SignOn.h"
#include "platform/com/CallFrame.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"

namespace host {

namespace com = plat::com;
using asio::ip::tcp;

// ---- Memory ------------------------------------------------------------------------------------

bool MemoryBudget::TryTake(std::size_t bytes) {
  std::size_t used = used_.load(std::memory_order_relaxed);
  do {
    if (bytes > limit_ || used > limit_ - bytes) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
  return true;
}

void MemoryBudget::Give(std::size_t bytes) { used_.fetch_sub(bytes, std::memory_order_relaxed); }

// ---- One connection's protocol ----------------------------------------------------------------

namespace {

// The first piece of a frame's buffer; it doubles as bytes arrive, so a
// header that announces megabytes costs nothing until they come.
constexpr std::size_t kFirstFrameRoom = 64 * 1024;
// Buffers up to this size are kept from call to call (a save's frame is a
// megabyte or so); larger ones are given back once their call is answered.
constexpr std::size_t kKeptBuffer = static_cast<std::size_t>(com::kSocketBufferSize);

bool IsCall(const com::CallRequest& r, com::RequestKind kind, plat::WideView name) {
  return r.kind == kind && plat::SameText(r.name, name);
}

std::string Bytes(std::size_t n) { return std::to_string(n) + " bytes"; }

}  // namespace

// The decoder's memory, taken of the connection's budget and the server's.
class NetConnection::Budget : public com::DecodeBudget {
 public:
  explicit Budget(NetConnection& c) : c_(c) {}
  void Take(std::size_t bytes) override {
    if (!c_.Take(bytes))
      throw com::FrameError(u"The call would take more memory than the connection's budget of " +
                            plat::W(Bytes(c_.options_.connectionMemory)) + u" or the server's");
    c_.decoded_ += bytes;
  }

 private:
  NetConnection& c_;
};

NetConnection::NetConnection(const NetServerOptions& options, MemoryBudget& serverMemory, std::mutex& writeLock)
    : options_(options), serverMemory_(serverMemory), writeLock_(writeLock) {}

NetConnection::~NetConnection() {
  // The values first: what they hold is counted in decoded_.
  sent_.clear();
  serverMemory_.Give(held_);
}

void NetConnection::RequireSignOn(std::shared_ptr<SignOnGuard> guard, std::string peer) {
  signOn_ = std::move(guard);
  peer_ = std::move(peer);
}

bool NetConnection::LoggedIn() const { return server_ && server_->LoggedIn(); }

bool NetConnection::Take(std::size_t bytes) {
  if (bytes > options_.connectionMemory - std::min(held_, options_.connectionMemory)) return false;
  if (!serverMemory_.TryTake(bytes)) return false;
  held_ += bytes;
  return true;
}

void NetConnection::GiveBack(std::size_t& bytes) {
  serverMemory_.Give(bytes);
  held_ -= bytes;
  bytes = 0;
}

void NetConnection::Close(std::string reason) {
  state_ = State::Closed;
  reason_ = std::move(reason);
}

std::pair<char*, std::size_t> NetConnection::Room() {
  if (state_ != State::Reading) return {nullptr, 0};
  if (headerGot_ < sizeof header_) return {reinterpret_cast<char*>(header_) + headerGot_, sizeof header_ - headerGot_};
  if (frameGot_ == frameRoom_) {
    const std::size_t room = std::min<std::size_t>(frameSize_, std::max(kFirstFrameRoom, 2 * frameRoom_));
    if (!Take(room - frameRoom_)) {
      Close("a frame of " + Bytes(frameSize_) + " is over the memory budget of the connection (" +
            Bytes(options_.connectionMemory) + ") or the server's (" + Bytes(serverMemory_.Limit()) + ")");
      return {nullptr, 0};
    }
    auto grown = std::make_unique_for_overwrite<char[]>(room);
    if (frameGot_ != 0) std::memcpy(grown.get(), frame_.get(), frameGot_);
    frame_ = std::move(grown);
    frameRoom_ = room;
  }
  return {frame_.get() + frameGot_, std::min<std::size_t>(frameSize_, frameRoom_) - frameGot_};
}

void NetConnection::Received(std::size_t n) {
  if (state_ != State::Reading || n == 0) return;
  if (headerGot_ < sizeof header_) {
    headerGot_ += n;
    if (headerGot_ < sizeof header_) return;
    frameSize_ = com::FrameLength(header_);
    frameGot_ = 0;
    const bool loggedIn = LoggedIn();
    const std::uint32_t limit = loggedIn ? options_.maxFrame : options_.maxLoginFrame;
    if (frameSize_ > limit)
      return Close("a frame of " + Bytes(frameSize_) + " is over the limit of " + Bytes(limit) +
                   (loggedIn ? "" : " before the log-in"));
    if (frameSize_ == 0) return Answer();
    return;
  }
  frameGot_ += n;
  if (frameGot_ == frameSize_) Answer();
}

void NetConnection::Ended() {
  if (state_ == State::Closed) return;
  Close(headerGot_ != 0 ? "the connection ended inside a frame" : "");
}

void NetConnection::Answer() {
  com::CallRequest request;
  Budget budget(*this);
  try {
    request = com::DecodeRequest(std::string_view(frame_.get(), frameSize_), &budget);
  } catch (const com::FrameError& e) {
    return Close("a malformed frame: " + std::string(e.what()));
  }
  com::CallReply reply;
  try {
    if (!LoggedIn() && !IsCall(request, com::RequestKind::Method, u"Connect") &&
        !IsCall(request, com::RequestKind::Method, u"SignOn")) {
      const bool read = request.kind != com::RequestKind::SetProperty;
      if (read && plat::SameText(request.name, u"SvrData"))
        reply.result = plat::Variant(plat::WideString());
      else if (read && plat::SameText(request.name, u"GetFields"))
        reply.result = plat::VarArrayCreate({{0, -1}});
      else
        throw com::DispatchError(u"Not logged in: " + request.name + u" is served after a successful Connect");
    } else {
      // Only a log-in opens a database connection: a peer that never logs
      // in holds nothing but its socket.
      if (!object_) {
        server_ = OpenAppServer(options_.databasePath);
        object_ = MakeAppServerObject(server_);
        if (signOn_) server_->RequireSignOn(signOn_, peer_);
      }
      // What was sent, sharing its storage: an argument left as it came
      // goes back as a mark (a change log is not sent back unchanged).
      // Kept until the reply is out: freeing a change log of thousands of
      // rows takes time the client need not wait for.
      sent_ = request.args;
      switch (request.kind) {
        case com::RequestKind::Method:
          if (plat::SameText(request.name, plat::data::kApplyUpdatesCall) ||
              plat::SameText(request.name, plat::data::kDataRequestCall)) {
            std::lock_guard<std::mutex> writing(writeLock_);
            reply.result = object_->Invoke(request.name, request.args);
          } else {
            reply.result = object_->Invoke(request.name, request.args);
          }
          break;
        case com::RequestKind::GetProperty: reply.result = object_->GetProperty(request.name); break;
        case com::RequestKind::SetProperty: object_->SetProperty(request.name, request.args[0]); break;
      }
      reply.kept.resize(sent_.size());
      for (std::size_t i = 0; i < sent_.size(); ++i) reply.kept[i] = com::LeftAsSent(sent_[i], request.args[i]);
      for (std::size_t i = 0; i < sent_.size(); ++i)
        if (reply.kept[i]) request.args[i] = plat::Variant();
      reply.args = std::move(request.args);
    }
  } catch (const std::exception& e) {
    reply = com::ErrorReply(e);
  }
  try {
    com::EncodeReplyFrame(reply, out_);
  } catch (const com::FrameError& e) {
    com::EncodeReplyFrame(com::ErrorReply(e), out_);
  }
  // The reply's buffer counts too; one that the budget cannot hold goes
  // back as an error instead.
  if (out_.capacity() > outHeld_) {
    if (!Take(out_.capacity() - outHeld_)) {
      std::string().swap(out_);
      com::EncodeReplyFrame(
          com::ErrorReply(plat::Exception(u"The reply would take more memory than the budget of " +
                                          plat::W(Bytes(options_.connectionMemory)) + u" or the server's")),
          out_);
      GiveBack(outHeld_);
      if (!Take(out_.capacity())) return Close("the server's memory budget is spent");
    }
    outHeld_ = out_.capacity();
  }
  state_ = State::Replying;
}

void NetConnection::Sent() {
  if (state_ != State::Replying) return;
  sent_.clear();
  GiveBack(decoded_);
  if (frameRoom_ > kKeptBuffer) {
    frame_.reset();
    GiveBack(frameRoom_);
  }
  if (out_.capacity() > kKeptBuffer) {
    std::string().swap(out_);
    GiveBack(outHeld_);
  }
  headerGot_ = 0;
  frameGot_ = 0;
  frameSize_ = 0;
  state_ = State::Reading;
}

// ---- The server ------------------------------------------------------------------------------

namespace {

// What every connection shares: the options, the log, the memory, the counts.
struct Shared {
  explicit Shared(NetServerOptions o) : options(std::move(o)), memory(options.serverMemory) {}

  void Log(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    if (options.log)
      options.log(line);
    else
      std::cerr << "erp-appserver: " << line << std::endl;
  }

  // Counts a new connection from `address`; an empty answer admits it,
  // else it is why it is refused.
  std::string Admit(const std::string& address) {
    std::lock_guard<std::mutex> lock(countMutex);
    if (connections >= maxConnections)
      return "The application server serves its limit of " + std::to_string(maxConnections) +
             " connections; try again later";
    int& mine = perAddress[address];
    if (mine >= options.maxConnectionsPerAddress) {
      if (mine == 0) perAddress.erase(address);
      return "The application server serves its limit of " + std::to_string(options.maxConnectionsPerAddress) +
             " connections from " + address + "; try again later";
    }
    ++mine;
    ++connections;
    return {};
  }
  void Leave(const std::string& address) {
    std::lock_guard<std::mutex> lock(countMutex);
    --connections;
    const auto it = perAddress.find(address);
    if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
  }

  NetServerOptions options;
  MemoryBudget memory;
  std::mutex logMutex;
  // SQLite's own wait for the write lock polls, and with many connections
  // saving at once one of them can lose past its busy time-out; the calls
  // that write queue here instead, so SQLite sees one writer at a time.
  std::mutex writeMutex;
  std::atomic<int> nextId{1};
  int maxConnections = 0;  // the option, lowered to the open files there are
  std::mutex countMutex;
  int connections = 0;
  std::map<std::string, int> perAddress;
  std::atomic<int> refusing{0};         // refusals still being delivered
  std::shared_ptr<SignOnGuard> signOn;  // the connections' proof of who calls (SignOn.h)
};

// Asio's own completion conditions hand the system at most 64 KiB a call: a
// save's reply of a megabyte would go in sixteen pieces, each a round
// between this thread and the client's. The socket's buffers take far more.
std::size_t InPieces(const asio::error_code& ec, std::size_t) { return ec ? 0 : com::kSocketBufferSize; }

// One client's socket around its connection's protocol. Its handlers run
// on the socket's strand, one at a time; the timer bounds every wait for
// the peer: the log-in deadline until the log-in, the idle time then.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Shared& owner, tcp::socket socket, int id, std::string address, const std::string& peer)
      : owner_(owner),
        socket_(std::move(socket)),
        timer_(socket_.get_executor()),
        address_(std::move(address)),
        name_("connection " + std::to_string(id) + (peer.empty() ? std::string() : " from " + peer)),
        core_(owner.options, owner.memory, owner.writeMutex) {
    if (owner_.signOn) core_.RequireSignOn(owner_.signOn, address_);
  }
  ~Session() { owner_.Leave(address_); }

  void Start() {
    loginDeadline_ = std::chrono::steady_clock::now() + owner_.options.loginTimeout;
    Read();
  }

 private:
  void Read() {
    const auto [at, size] = core_.Room();
    if (core_.CurrentState() == NetConnection::State::Closed) return Close(core_.CloseReason());
    Watch();
    socket_.async_read_some(asio::buffer(at, size),
                            [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                              self->Guarded([&] { self->OnRead(ec, n); });
                            });
  }

  void OnRead(const asio::error_code& ec, std::size_t n) {
    timer_.cancel();
    if (closed_) return;
    if (ec) {
      if (ec != asio::error::eof) return Close("read failed: " + ec.message());
      core_.Ended();
      return Close(core_.CloseReason());
    }
    core_.Received(n);
    switch (core_.CurrentState()) {
      case NetConnection::State::Reading: return Read();
      case NetConnection::State::Replying: return Write();
      case NetConnection::State::Closed: return Close(core_.CloseReason());
    }
  }

  void Write() {
    Watch();
    asio::async_write(socket_, asio::buffer(core_.Reply()), InPieces,
                      [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                        self->Guarded([&] {
                          self->timer_.cancel();
                          if (self->closed_) return;
                          if (ec) return self->Close("write failed: " + ec.message());
                          self->core_.Sent();
                          self->Read();
                        });
                      });
  }

  // The wait for the peer ends by the log-in deadline before the log-in,
  // after the idle time since the last read or write once logged in.
  void Watch() {
    const bool loggedIn = core_.LoggedIn();
    const auto until = loggedIn ? std::chrono::steady_clock::now() + owner_.options.idleTimeout : loginDeadline_;
    timer_.expires_at(until);
    timer_.async_wait([self = shared_from_this(), loggedIn](const asio::error_code& ec) {
      if (ec || self->closed_) return;
      self->Close(loggedIn ? "idle for " + Seconds(self->owner_.options.idleTimeout)
                           : "no log-in within " + Seconds(self->owner_.options.loginTimeout));
    });
  }

  static std::string Seconds(std::chrono::milliseconds t) {
    const auto ms = t.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
  }

  // A handler that raises (the memory of a call, a fault of the server
  // object's own) closes this connection alone.
  template <typename F>
  void Guarded(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Close("the call failed: " + std::string(e.what()));
    } catch (...) {
      Close("the call failed");
    }
  }

  // An empty reason: the client closed the connection between frames.
  void Close(const std::string& reason) {
    if (closed_) return;
    closed_ = true;
    if (!reason.empty()) owner_.Log(name_ + " closed: " + reason);
    asio::error_code ignored;
    timer_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  Shared& owner_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  std::string address_;
  std::string name_;
  NetConnection core_;
  std::chrono::steady_clock::time_point loginDeadline_;
  bool closed_ = false;
};

// A connection over the limits: it is told why, and closed once the peer
// has had the time to send its first call and read the answer (closing at
// once could reset the connection before the peer reads it).
class Refusal : public std::enable_shared_from_this<Refusal> {
 public:
  Refusal(Shared& owner, tcp::socket socket, const std::string& why)
      : owner_(owner), socket_(std::move(socket)), timer_(socket_.get_executor()) {
    ++owner_.refusing;
    com::EncodeReplyFrame(com::RefusalReply(plat::W(why)), out_);
  }
  ~Refusal() { --owner_.refusing; }

  // `linger`: wait for the peer before closing.
  void Start(bool linger) {
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this(), linger](const asio::error_code& ec, std::size_t) {
                        asio::error_code ignored;
                        if (ec || !linger) {
                          self->socket_.close(ignored);
                          return;
                        }
                        self->socket_.shutdown(tcp::socket::shutdown_send, ignored);
                        self->timer_.expires_after(std::chrono::seconds(2));
                        self->timer_.async_wait([self](const asio::error_code& e) {
                          asio::error_code ignored2;
                          if (!e) self->socket_.close(ignored2);
                        });
                        self->Drain();
                      });
  }

 private:
  // Reads what the peer sends until it closes.
  void Drain() {
    socket_.async_read_some(asio::buffer(scrap_), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
      if (!ec) return self->Drain();
      self->timer_.cancel();
      asio::error_code ignored;
      self->socket_.close(ignored);
    });
  }

  Shared& owner_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  std::string out_;
  char scrap_[4096];
};

// Refusals are delivered with a short linger up to this many at once;
// beyond, a refused connection is closed as soon as its answer is written.
constexpr int kLingeringRefusals = 64;
// Open files a connection may need: its socket, its database file and its
// journal, an attached company file.
constexpr rlim_t kFilesPerConnection = 4;
constexpr rlim_t kFilesKept = 64;  // the database at start, the log, the listener...

}  // namespace

struct NetServer::Impl {
  explicit Impl(NetServerOptions o) : shared(std::move(o)), acceptor(io), retry(io) {}
  void Accept();
  void Accepted(tcp::socket socket);

  Shared shared;
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer retry;  // after a failed accept (out of open files)
  std::vector<std::thread> threads;
};

void NetServer::Impl::Accept() {
  // Each connection's socket on a strand of its own: its reads, writes and
  // timer never run at once.
  acceptor.async_accept(asio::make_strand(io), [this](const asio::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of open files, most likely: the call fails again at once until
      // a connection closes, so wait a little rather than spin.
      shared.Log("accepting a connection failed: " + ec.message());
      retry.expires_after(std::chrono::milliseconds(100));
      retry.async_wait([this](const asio::error_code& e) {
        if (!e) Accept();
      });
      return;
    }
    try {
      Accepted(std::move(socket));
    } catch (const std::exception& e) {
      shared.Log("a new connection could not be served: " + std::string(e.what()));
    }
    Accept();
  });
}

void NetServer::Impl::Accepted(tcp::socket socket) {
  asio::error_code ec;
  const tcp::endpoint peer = socket.remote_endpoint(ec);
  const std::string address = ec ? std::string() : peer.address().to_string();
  const std::string why = shared.Admit(address);
  if (!why.empty()) {
    shared.Log("refused a connection from " + address + ": " + why);
    std::make_shared<Refusal>(shared, std::move(socket), why)->Start(shared.refusing < kLingeringRefusals);
    return;
  }
  // Counted from here: the session's end gives the place back.
  std::shared_ptr<Session> session;
  try {
    socket.set_option(tcp::no_delay(true), ec);
    socket.set_option(asio::socket_base::send_buffer_size(com::kSocketBufferSize), ec);
    session = std::make_shared<Session>(shared, std::move(socket), shared.nextId++, address,
                                        ec ? address : address + ":" + std::to_string(peer.port()));
  } catch (...) {
    shared.Leave(address);
    throw;
  }
  session->Start();
}

NetServer::NetServer(NetServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  Impl& d = *impl_;
  {
    // Made once here, so that connections opening side by side never race
    // to create and seed the file.
    std::shared_ptr<SqlDatabase> db = OpenServerDatabase(d.shared.options.databasePath, d.shared.options.seedFiles);
    if (d.shared.options.wal) db->Query(u"PRAGMA journal_mode=WAL");
  }
  if (d.shared.options.requireSignOn) d.shared.signOn = SignOnGuard::ForDatabase(d.shared.options.databasePath);
  // A connection past the open files there are would fail to accept, and
  // so turn clients away without a word: the limit stays below them.
  d.shared.maxConnections = std::max(1, d.shared.options.maxConnections);
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
    const rlim_t fit = files.rlim_cur > kFilesKept ? (files.rlim_cur - kFilesKept) / kFilesPerConnection : 1;
    if (static_cast<rlim_t>(d.shared.maxConnections) > fit) {
      d.shared.maxConnections = static_cast<int>(std::max<rlim_t>(fit, 1));
      d.shared.Log("the limit of open files (" + std::to_string(files.rlim_cur) + ") allows " +
                   std::to_string(d.shared.maxConnections) + " connections, not " +
                   std::to_string(d.shared.options.maxConnections));
    }
  }
  try {
    const tcp::endpoint endpoint(asio::ip::make_address(d.shared.options.address),
                                 static_cast<unsigned short>(d.shared.options.port));
    d.acceptor.open(endpoint.protocol());
    d.acceptor.set_option(tcp::acceptor::reuse_address(true));
    // Set before listening, so every connection starts with it: a client's
    // save arrives in one piece instead of dozens, each a round of waking
    // the client to send the next.
    d.acceptor.set_option(asio::socket_base::receive_buffer_size(com::kSocketBufferSize));
    d.acceptor.bind(endpoint);
    d.acceptor.listen();
  } catch (const std::system_error& e) {
    throw plat::Exception(u"Cannot listen on " + plat::W(d.shared.options.address) + u":" +
                          plat::W(std::to_string(d.shared.options.port)) + u": " + plat::W(e.code().message()));
  }
}

NetServer::~NetServer() { Stop(); }

int NetServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

void NetServer::Start() {
  Impl& d = *impl_;
  if (!d.threads.empty()) return;
  d.Accept();
  // A call holds its thread while SQLite works or waits for a lock, so a
  // pool of one thread a core would let a few long reports keep every
  // log-in waiting for a thread; the threads mostly sleep.
  int n = d.shared.options.threads > 0
              ? d.shared.options.threads
              : std::max(kMinPoolThreads, 4 * static_cast<int>(std::thread::hardware_concurrency()));
  d.shared.Log("listening on " + d.shared.options.address + ":" + std::to_string(Port()));
  for (int i = 0; i < n; ++i)
    d.threads.emplace_back([&d] {
      // A handler's exception ends that handler (and so its connection),
      // never the thread or the process.
      for (;;) {
        try {
          d.io.run();
          return;
        } catch (const std::exception& e) {
          d.shared.Log("a connection's work failed: " + std::string(e.what()));
        } catch (...) {
          d.shared.Log("a connection's work failed");
        }
      }
    });
}

void NetServer::Stop() {
  Impl& d = *impl_;
  d.io.stop();
  for (std::thread& t : d.threads) t.join();
  d.threads.clear();
  asio::error_code ignored;
  d.acceptor.close(ignored);
}

bool ParseListenAddress(const std::string& text, std::string& address, int& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  const std::string digits = text.substr(colon + 1);
  if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(digits);
  if (value > 65535) return false;
  address = text.substr(0, colon);
  port = value;
  return true;
}

}  // namespace host
