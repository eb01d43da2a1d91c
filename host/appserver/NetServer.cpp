#include "host/appserver/NetServer.h"

#include <asio.hpp>
#include <atomic>
#include <iostream>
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

namespace {

// What every connection shares: the options and the log.
struct Shared {
  explicit Shared(NetServerOptions o) : options(std::move(o)) {}

  void Log(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    if (options.log)
      options.log(line);
    else
      std::cerr << "erp-appserver: " << line << std::endl;
  }

  NetServerOptions options;
  std::mutex logMutex;
  // SQLite's own wait for the write lock polls, and with many connections
  // saving at once one of them can lose past its busy time-out; the calls
  // that write queue here instead, so SQLite sees one writer at a time.
  std::mutex writeMutex;
  std::atomic<int> nextId{1};
  std::shared_ptr<SignOnGuard> signOn;  // the connections' proof of who calls (SignOn.h)
};

// Asio's own completion conditions hand the system at most 64 KiB a call: a
// save's frame of a megabyte would come in sixteen pieces, each a round
// between this thread and the client's. The socket's buffers take far more.
std::size_t InPieces(const asio::error_code& ec, std::size_t) { return ec ? 0 : com::kSocketBufferSize; }

bool IsCall(const com::CallRequest& r, com::RequestKind kind, plat::WideView name) {
  return r.kind == kind && plat::SameText(r.name, name);
}

// One client: its server object and the frame being read or written.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Shared& owner, tcp::socket socket, int id) : owner_(owner), socket_(std::move(socket)), id_(id) {
    asio::error_code ec;
    const tcp::endpoint peer = socket_.remote_endpoint(ec);
    name_ = "connection " + std::to_string(id_) +
            (ec ? std::string() : " from " + peer.address().to_string() + ":" + std::to_string(peer.port()));
    address_ = ec ? std::string() : peer.address().to_string();
  }

  void Start() {
    try {
      server_ = OpenAppServer(owner_.options.databasePath);
      object_ = MakeAppServerObject(server_);
      if (owner_.signOn) server_->RequireSignOn(owner_.signOn, address_);
    } catch (const std::exception& e) {
      Close("the server object could not be opened: " + std::string(e.what()));
      return;
    }
    ReadHeader();
  }

 private:
  void ReadHeader() {
    asio::async_read(socket_, asio::buffer(header_),
                     [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                       if (ec == asio::error::eof) return self->Close("");
                       if (ec) return self->Close("read failed: " + ec.message());
                       self->ReadPayload();
                     });
  }

  void ReadPayload() {
    const std::uint32_t size = com::FrameLength(header_);
    if (size > owner_.options.maxFrame)
      return Close("a frame of " + std::to_string(size) + " bytes is over the limit of " +
                   std::to_string(owner_.options.maxFrame));
    payload_.assign(size, '\0');
    asio::async_read(socket_, asio::buffer(payload_), InPieces,
                     [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                       if (ec) return self->Close("the connection ended inside a frame");
                       self->Answer();
                     });
  }

  void Answer() {
    com::CallRequest request;
    try {
      request = com::DecodeRequest(payload_);
    } catch (const com::FrameError& e) {
      return Close("a malformed frame: " + std::string(e.what()));
    }
    try {
      com::EncodeReplyFrame(Serve(request), out_);
    } catch (const com::FrameError& e) {
      com::EncodeReplyFrame(com::ErrorReply(e), out_);
    }
    asio::async_write(socket_, asio::buffer(out_), InPieces,
                      [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                        self->sent_.clear();
                        if (ec) return self->Close("write failed: " + ec.message());
                        self->ReadHeader();
                      });
  }

  com::CallReply Serve(com::CallRequest& request) {
    com::CallReply reply;
    try {
      if (!server_->LoggedIn() && !IsCall(request, com::RequestKind::Method, u"Connect") &&
          !IsCall(request, com::RequestKind::Method, u"SignOn")) {
        const bool read = request.kind != com::RequestKind::SetProperty;
        if (read && plat::SameText(request.name, u"SvrData")) {
          reply.result = plat::Variant(plat::WideString());
          return reply;
        }
        if (read && plat::SameText(request.name, u"GetFields")) {
          reply.result = plat::VarArrayCreate({{0, -1}});
          return reply;
        }
        throw com::DispatchError(u"Not logged in: " + request.name + u" is served after a successful Connect");
      }
      // What was sent, sharing its storage: an argument left as it came goes
      // back as a mark (a change log is not sent back unchanged). Kept until
      // the reply is out: freeing a change log of thousands of rows takes
      // time the client need not wait for.
      sent_ = request.args;
      const std::vector<plat::Variant>& sent = sent_;
      switch (request.kind) {
        case com::RequestKind::Method:
          if (plat::SameText(request.name, plat::data::kApplyUpdatesCall) ||
              plat::SameText(request.name, plat::data::kDataRequestCall)) {
            std::lock_guard<std::mutex> writing(owner_.writeMutex);
            reply.result = object_->Invoke(request.name, request.args);
          } else {
            reply.result = object_->Invoke(request.name, request.args);
          }
          break;
        case com::RequestKind::GetProperty: reply.result = object_->GetProperty(request.name); break;
        case com::RequestKind::SetProperty: object_->SetProperty(request.name, request.args[0]); break;
      }
      reply.kept.resize(sent.size());
      for (std::size_t i = 0; i < sent.size(); ++i) reply.kept[i] = com::LeftAsSent(sent[i], request.args[i]);
      for (std::size_t i = 0; i < sent.size(); ++i)
        if (reply.kept[i]) request.args[i] = plat::Variant();
      reply.args = std::move(request.args);
      return reply;
    } catch (const std::exception& e) {
      return com::ErrorReply(e);
    }
  }

  // An empty reason: the client closed the connection between frames.
  void Close(const std::string& reason) {
    if (!reason.empty()) owner_.Log(name_ + " closed: " + reason);
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  Shared& owner_;
  tcp::socket socket_;
  int id_;
  std::string name_;
  std::shared_ptr<AppServer> server_;
  std::string address_;  // the peer's, which failed sign-ons count against
  plat::DispatchPtr object_;
  unsigned char header_[com::kFrameHeaderSize] = {};
  std::string payload_;
  std::vector<plat::Variant> sent_;  // the arguments of the call being answered
  std::string out_;                  // the reply frame, its buffer kept from call to call
};

}  // namespace

struct NetServer::Impl {
  explicit Impl(NetServerOptions o) : shared(std::move(o)), acceptor(io) {}
  void Accept();

  Shared shared;
  asio::io_context io;
  tcp::acceptor acceptor;
  std::vector<std::thread> threads;
};

void NetServer::Impl::Accept() {
  acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      asio::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      socket.set_option(asio::socket_base::send_buffer_size(com::kSocketBufferSize), ignored);
      std::make_shared<Session>(shared, std::move(socket), shared.nextId++)->Start();
    } else {
      shared.Log("accepting a connection failed: " + ec.message());
    }
    Accept();
  });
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
  int n =
      d.shared.options.threads > 0 ? d.shared.options.threads : static_cast<int>(std::thread::hardware_concurrency());
  if (n <= 0) n = 2;
  d.shared.Log("listening on " + d.shared.options.address + ":" + std::to_string(Port()));
  for (int i = 0; i < n; ++i) d.threads.emplace_back([&d] { d.io.run(); });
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
