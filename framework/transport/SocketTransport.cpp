#include "framework/transport/SocketTransport.h"

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/CallFrame.h"
#include "platform/com/Dispatch.h"
#include "platform/os/IniFile.h"
#include "runtime/StavorIni.h"

namespace {

namespace com = plat::com;
using asio::ip::tcp;
using plat::Variant;
using plat::WideString;
using plat::WideView;

constexpr char16_t kSection[] = u"Server Information";

struct Settings {
  int connectMs = kDefaultConnectTimeoutMs;
  int callMs = kDefaultCallTimeoutMs;
  std::vector<WideString> addresses;  // the configured list, in order
};

int PositiveOr(const plat::os::IniFile& file, WideView key, int def) {
  const int v = file.ReadInteger(kSection, key, def);
  return v > 0 ? v : def;
}

Settings ReadSettings() {
  Settings s;
  TStavorIniC ini;
  plat::os::IniFile file(ini.IniFileName());
  s.connectMs = PositiveOr(file, u"ConnectTimeout", kDefaultConnectTimeoutMs);
  s.callMs = PositiveOr(file, u"CallTimeout", kDefaultCallTimeoutMs);
  const Variant& list = ini.RemoteIP();
  if (ini.ErrorCode().empty() && plat::VarIsArray(list) && plat::VarArrayDimCount(list) == 2)
    for (int k = plat::VarArrayLowBound(list, 2); k <= plat::VarArrayHighBound(list, 2); ++k)
      s.addresses.push_back(plat::VarToStr(list.At(0, k)));
  return s;
}

// Asio's own completion conditions hand the system at most 64 KiB a call,
// and a save's frame of a megabyte would go in sixteen pieces, each a round
// between this thread and the server's; the socket's buffers take far more.
std::size_t InPieces(const asio::error_code& ec, std::size_t) { return ec ? 0 : plat::com::kSocketBufferSize; }

WideString Millis(int ms) { return plat::W(std::to_string(ms)) + u" ms"; }

// One TCP connection to a server. Every wait is bounded; after a time-out or
// a lost connection the channel refuses every further call.
class Channel {
 public:
  explicit Channel(int callMs) : socket_(io_), callMs_(callMs) {}

  // False, with the reason, when address:port does not accept in time.
  bool Open(const WideString& address, int port, int connectMs, WideString& why) {
    where_ = address + u":" + plat::W(std::to_string(port));
    asio::error_code ec;
    std::vector<tcp::endpoint> endpoints;
    const std::string host = plat::U8(address);
    const asio::ip::address ip = asio::ip::make_address(host, ec);
    if (!ec) {
      endpoints.emplace_back(ip, static_cast<unsigned short>(port));
    } else {
      tcp::resolver resolver(io_);
      for (const auto& entry : resolver.resolve(host, std::to_string(port), ec)) endpoints.push_back(entry.endpoint());
      if (ec || endpoints.empty()) {
        why = where_ + u": " + plat::W(ec ? ec.message() : std::string("no address"));
        return false;
      }
    }
    bool done = false;
    asio::async_connect(socket_, endpoints, [&](const asio::error_code& e, const tcp::endpoint&) {
      ec = e;
      done = true;
    });
    if (!RunUntil(done, connectMs)) {
      why = where_ + u": no connection within " + Millis(connectMs);
      return false;
    }
    if (ec) {
      why = where_ + u": " + plat::W(ec.message());
      asio::error_code ignored;
      socket_.close(ignored);
      return false;
    }
    socket_.set_option(tcp::no_delay(true), ec);
    // A save's frame in one write and its reply in one read: with the
    // small buffers a connection starts with, a megabyte goes over in dozens
    // of pieces, each waiting for the other side's thread to take the last.
    socket_.set_option(asio::socket_base::send_buffer_size(com::kSocketBufferSize), ec);
    socket_.set_option(asio::socket_base::receive_buffer_size(com::kSocketBufferSize), ec);
    return true;
  }

  com::CallReply Call(const com::CallRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (broken_) throw ESocketConnectionError(u"The connection to the application server at " + where_ + u" is lost");
    // One buffer, kept from call to call, written at once: no half frame
    // left waiting for an acknowledgement.
    com::EncodeRequestFrame(request, out_);
    unsigned char header[com::kFrameHeaderSize];
    asio::error_code ec;
    bool done = false;
    bool tooBig = false;
    asio::async_write(socket_, asio::buffer(out_), InPieces, [&](const asio::error_code& e, std::size_t) {
      if (e) {
        ec = e;
        done = true;
        return;
      }
      asio::async_read(socket_, asio::buffer(header), [&](const asio::error_code& e2, std::size_t) {
        const std::uint32_t size = e2 ? 0 : com::FrameLength(header);
        if (e2 || size > com::kDefaultMaxFrame) {
          ec = e2;
          tooBig = !e2;
          done = true;
          return;
        }
        in_.assign(size, '\0');
        asio::async_read(socket_, asio::buffer(in_), InPieces, [&](const asio::error_code& e3, std::size_t) {
          ec = e3;
          done = true;
        });
      });
    });
    if (!RunUntil(done, callMs_))
      Fail(u"The application server at " + where_ + u" did not answer " + request.name + u" within " + Millis(callMs_));
    if (ec) Fail(u"The connection to the application server at " + where_ + u" was lost: " + plat::W(ec.message()));
    if (tooBig) Fail(u"The application server at " + where_ + u" sent a reply over the size limit");
    com::CallReply reply;
    try {
      reply = com::DecodeReply(in_);
    } catch (const com::FrameError& e) {
      Fail(u"The application server at " + where_ + u" sent a malformed reply: " + e.Message());
    }
    // A server at its limit of connections says so and closes: the
    // connection is of no more use, as one that cannot be made.
    if (!reply.ok && reply.errorClass == com::kRefusedClass)
      Fail(u"The application server at " + where_ + u" refused the connection: " + reply.errorMessage);
    return reply;
  }

  ~Channel() {
    asio::error_code ignored;
    socket_.close(ignored);
  }

 private:
  // Runs the handlers until `done` or the time is up; on time-out the
  // socket is closed and its handlers drained, so none outlives the wait.
  bool RunUntil(bool& done, int ms) {
    io_.restart();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done)
      if (io_.run_one_until(deadline) == 0) break;
    if (done) return true;
    asio::error_code ignored;
    socket_.close(ignored);
    io_.restart();
    io_.run();
    return false;
  }

  [[noreturn]] void Fail(const WideString& message) {
    broken_ = true;
    asio::error_code ignored;
    socket_.close(ignored);
    throw ESocketConnectionError(message);
  }

  asio::io_context io_;
  tcp::socket socket_;
  int callMs_;
  WideString where_;
  bool broken_ = false;
  std::mutex mutex_;
  // The frame being sent and the reply's payload, their buffers kept from
  // call to call.
  std::string out_;
  std::string in_;
};

// The server object at the other end of a channel.
class RemoteServerObject : public plat::Dispatch {
 public:
  explicit RemoteServerObject(std::unique_ptr<Channel> channel) : channel_(std::move(channel)) {}

  Variant Invoke(WideView name, std::vector<Variant>& args) override {
    com::CallReply reply = Call(com::RequestKind::Method, name, args);
    for (std::size_t i = 0; i < args.size() && i < reply.args.size(); ++i)
      if (i >= reply.kept.size() || !reply.kept[i]) args[i] = std::move(reply.args[i]);
    return reply.result;
  }
  Variant GetProperty(WideView name) override { return Call(com::RequestKind::GetProperty, name, {}).result; }
  void SetProperty(WideView name, const Variant& value) override { Call(com::RequestKind::SetProperty, name, {value}); }

 private:
  com::CallReply Call(com::RequestKind kind, WideView name, std::vector<Variant> args) {
    com::CallReply reply = channel_->Call(com::CallRequest{kind, WideString(name), std::move(args)});
    if (!reply.ok) com::RaiseReplyError(reply);
    return reply;
  }

  std::unique_ptr<Channel> channel_;
};

class SocketTransport : public TAppServerTransport {
 public:
  // The address given first, then the rest of the configured list. The
  // server program serves one kind of server object and never calls back.
  plat::DispatchPtr Connect(WideView address, int port, WideView, bool) override {
    const Settings settings = ReadSettings();
    std::vector<WideString> candidates{WideString(address)};
    for (const WideString& a : settings.addresses)
      if (std::find(candidates.begin(), candidates.end(), a) == candidates.end()) candidates.push_back(a);
    WideString reasons;
    for (const WideString& a : candidates) {
      if (a.empty()) continue;
      auto channel = std::make_unique<Channel>(settings.callMs);
      WideString why;
      if (channel->Open(a, port, settings.connectMs, why))
        return std::make_shared<RemoteServerObject>(std::move(channel));
      reasons += (reasons.empty() ? u"" : u"; ") + why;
    }
    throw ESocketConnectionError(
        u"Cannot connect to the application server at " + WideString(address) +
        (reasons.empty() ? WideString(u": no address is configured") : u" (" + reasons + u")"));
  }
};

}  // namespace

std::shared_ptr<TAppServerTransport> MakeSocketTransport() { return std::make_shared<SocketTransport>(); }

bool LocalServerThroughSocket() {
  TStavorIniC ini;
  plat::os::IniFile file(ini.IniFileName());
  return file.ReadBool(kSection, u"LocalServerThroughSocket", false);
}
