// One connection of the application server, whole: the input's first byte
// sets how many bytes each read brings at most, the rest is what the peer
// sends, frame after frame, through the log-in and the calls after it,
// on a database seeded from the demonstration's files once. Every reply
// must be a frame that decodes; the connection never holds more memory than
// its budget, and gives back all it took when it ends.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/NetServer.h"
#include "platform/com/CallFrame.h"

namespace com = plat::com;

namespace {

struct ConnectionSetup {
  ConnectionSetup() {
    char folder[] = "/tmp/erp-fuzz-connection-XXXXXX";
    if (!mkdtemp(folder)) fuzz::Require(false, "no temporary folder");
    dir = folder;
    options.databasePath = plat::W(dir + "/fuzz.db");
    // Small limits, so that inputs of some KiB reach them.
    options.maxLoginFrame = 2048;
    options.maxFrame = 256 * 1024;
    options.connectionMemory = 1024 * 1024;
    std::vector<plat::WideString> seeds;
    const std::string list = ERP_DEMO_SEED_FILES;
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t end = std::min(list.find(';', at), list.size());
      if (end > at) seeds.push_back(plat::W(list.substr(at, end - at)));
      at = end + 1;
    }
    host::OpenServerDatabase(options.databasePath, seeds);
  }
  ~ConnectionSetup() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::string dir;
  host::NetServerOptions options;
  host::MemoryBudget memory{64 * 1024 * 1024};
  std::mutex writeLock;
};

ConnectionSetup& Setup() {
  static ConnectionSetup setup;
  return setup;
}

void CheckReply(const std::string& frame) {
  fuzz::Require(frame.size() >= com::kFrameHeaderSize, "a reply shorter than its header");
  const std::uint32_t length = com::FrameLength(reinterpret_cast<const unsigned char*>(frame.data()));
  fuzz::Require(length == frame.size() - com::kFrameHeaderSize, "a reply's header does not give its length");
  try {
    com::DecodeReply(std::string_view(frame).substr(com::kFrameHeaderSize));
  } catch (const com::FrameError&) {
    fuzz::Require(false, "a reply does not decode");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ConnectionSetup& setup = Setup();
  const std::size_t piece = 1 + data[0] % 64 * 16;
  {
    host::NetConnection connection(setup.options, setup.memory, setup.writeLock);
    std::size_t at = 1;
    while (connection.CurrentState() != host::NetConnection::State::Closed) {
      if (connection.CurrentState() == host::NetConnection::State::Replying) {
        CheckReply(connection.Reply());
        connection.Sent();
        continue;
      }
      if (at == size) {
        connection.Ended();
        break;
      }
      const auto [room, n] = connection.Room();
      if (connection.CurrentState() == host::NetConnection::State::Closed) break;
      fuzz::Require(room && n > 0, "a connection that reads has no room for the bytes");
      const std::size_t k = std::min({n, piece, size - at});
      std::memcpy(room, data + at, k);
      at += k;
      connection.Received(k);
      fuzz::Require(connection.MemoryHeld() <= setup.options.connectionMemory,
                    "a connection holds more memory than its budget");
    }
    if (connection.CurrentState() == host::NetConnection::State::Closed && at < size)
      fuzz::Require(!connection.CloseReason().empty(), "a connection closed without a reason");
  }
  fuzz::Require(setup.memory.Used() == 0, "a connection gave back less memory than it took");
  return 0;
}
