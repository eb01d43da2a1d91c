#pragma once
// The server program, erp-appserver, started by a test on a fresh database
// seeded with the demonstration's files and a free loopback port, with the
// flags the test gives; and raw peers that write what bytes they please, as
// a client, a broken one or a hostile one would. The program's log is
// collected as it comes, for a test to wait for a line.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/appserver/AppServerSchema.h"
#include "host/appserver/SignOn.h"
#include "platform/com/CallFrame.h"
#include "platform/data/RemoteProvider.h"
#include "tests/platform/core/TestEnv.h"

extern char** environ;

namespace appservertest {

namespace com = plat::com;

// The open files this process may have raised to what the system allows, for
// tests that hold hundreds of connections; the server started after it
// inherits the limit.
inline void RaiseOpenFileLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

constexpr char16_t kDemoPassword[] = u"demo password";

class AppServerProcess {
 public:
  // Starts the program with `flags` after its database and port; waits for
  // its first log line, which names the port.
  explicit AppServerProcess(const std::vector<std::string>& flags) : db_(dir_.Native("program.db")) {
    // The program logs in only a user signed on with a password.
    std::vector<plat::WideString> seeds = coretest::SplitList(ERP_DEMO_SEED_FILES);
    host::SetUserPassword(*host::OpenServerDatabase(plat::W(db_), seeds), u"DEMO", kDemoPassword);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{ERP_APPSERVER_PROGRAM, "--listen", "127.0.0.1:0", "--db", db_};
    for (const plat::WideString& seed : seeds) {
      args.emplace_back("--seed");
      args.push_back(plat::U8(seed));
    }
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The address sanitizer keeps up to 256 MiB of freed blocks from reuse,
    // which would stand in the program's resident memory for what the tests
    // measure; a small quarantine leaves the server's own.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : std::string()) +
                  "quarantine_size_mb=4:thread_local_quarantine_size_kb=64");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      pid_ = 0;
      close(out[0]);
      return;
    }
    reader_ = std::thread([this, fd = out[0]] { Collect(fd); });
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(60), [&] { return port_ != 0 || ended_; });
  }

  ~AppServerProcess() {
    Stop();
    if (reader_.joinable()) reader_.join();
  }
  AppServerProcess(const AppServerProcess&) = delete;
  AppServerProcess& operator=(const AppServerProcess&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  const std::string& DatabaseFile() const { return db_; }

  // SIGTERM and the wait for the end; the exit status (-1: not running).
  int Stop() {
    if (pid_ == 0) return status_;
    kill(pid_, SIGTERM);
    waitpid(pid_, &status_, 0);
    pid_ = 0;
    return status_;
  }
  // Whether the program still runs (it has not died of a fault).
  bool Running() {
    if (pid_ == 0) return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
    return pid_ != 0;
  }

  // A value of /proc/PID/status in KiB (VmRSS, VmHWM): 0 when it is gone.
  long StatusKiB(const std::string& key) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return 0;
  }
  long ResidentKiB() const { return StatusKiB("VmRSS"); }
  // How many of its open files are the database file.
  int DatabaseHandles() const {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec)) {
      std::error_code ignored;
      if (std::filesystem::read_symlink(entry.path(), ignored) == db_) ++n;
    }
    return n;
  }

  // Whether a line holding `fragment` was logged, waiting up to `wait` for it.
  bool Logged(const std::string& fragment, std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return CountLocked(fragment) > 0; });
  }
  int LoggedCount(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(mutex_);
    return CountLocked(fragment);
  }
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
  void Collect(int fd) {
    FILE* in = fdopen(fd, "r");
    char line[1024];
    while (std::fgets(line, sizeof line, in)) {
      std::lock_guard<std::mutex> lock(mutex_);
      log_.emplace_back(line);
      const std::size_t at = log_.back().find("listening on 127.0.0.1:");
      if (port_ == 0 && at != std::string::npos) port_ = std::stoi(log_.back().substr(at + 23));
      changed_.notify_all();
    }
    std::fclose(in);
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }
  int CountLocked(const std::string& fragment) const {
    int n = 0;
    for (const std::string& line : log_) n += line.find(fragment) != std::string::npos;
    return n;
  }

  coretest::TempDir dir_;
  std::string db_;
  pid_t pid_ = 0;
  int status_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> log_;
  int port_ = 0;
  bool ended_ = false;
};

// The demonstration's log-in as the client sends it.
inline plat::Variant DemoLogin() {
  using plat::Variant;
  return plat::VarArrayOf({Variant(u"TSTI01"), Variant(u"DEMO"), Variant(u"DEMO"), Variant(u"DEMODB"), Variant(u"True"),
                           Variant(u"127.0.0.1"), Variant(u"PC-01"), Variant(u"HXDB16.0.0040"), Variant(u"Y")});
}

// New documents of type SO09 offered under `numbers`, each with its lines,
// as the change log a header/body data module sends: the bodies share one
// field list.
inline plat::Variant NewDocuments(const std::vector<std::u16string>& numbers, int lines) {
  using namespace plat::data;
  auto text = [](const char16_t* name, int size) { return DeltaField{name, ftWideString, size, false, {}}; };
  Delta head{u"", DeltaFields{text(u"TA001", 4), text(u"TA002", 11), text(u"TA003", 8)}, {}};
  const DeltaFields bodyFields{text(u"TB003", 4), text(u"TB004", 20)};
  std::uint64_t id = 0;
  for (const std::u16string& number : numbers) {
    DeltaRow row;
    row.id = ++id;
    row.status = usInserted;
    row.newValues = {plat::Variant(u"SO09"), plat::Variant(number), plat::Variant(u"20250101")};
    Delta body{u"qryBody", bodyFields, {}};
    for (int j = 1; j <= lines; ++j) {
      DeltaRow line;
      line.id = ++id;
      line.status = usInserted;
      line.newValues = {plat::Variant(u"000" + plat::W(std::to_string(j))), plat::Variant(u"ITEM")};
      body.rows.push_back(line);
    }
    row.details.push_back(body);
    head.rows.push_back(row);
  }
  return EncodeDelta(head);
}

inline plat::Variant NewDocument(const std::u16string& number, int lines) { return NewDocuments({number}, lines); }

inline std::string CallFrame(const plat::WideString& name, std::vector<plat::Variant> args = {}) {
  std::string frame;
  com::EncodeRequestFrame({com::RequestKind::Method, name, std::move(args)}, frame);
  return frame;
}

// A peer on loopback, from the local address given (any of 127.0.0.0/8: a
// peer address of its own for the server's count by address).
class Peer {
 public:
  explicit Peer(int port, const char* from = "127.0.0.1") {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~Peer() {
    if (fd_ >= 0) close(fd_);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool Connected() const { return connected_; }
  // False when the server no longer takes them.
  bool Send(const std::string& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // The next reply, within `wait`; an error reply of class "none" when
  // none came whole.
  com::CallReply Reply(std::chrono::milliseconds wait = std::chrono::seconds(30)) {
    const auto until = std::chrono::steady_clock::now() + wait;
    const std::string header = Read(com::kFrameHeaderSize, until);
    std::string payload;
    if (header.size() == com::kFrameHeaderSize)
      payload = Read(com::FrameLength(reinterpret_cast<const unsigned char*>(header.data())), until);
    try {
      if (header.size() == com::kFrameHeaderSize) return com::DecodeReply(payload);
    } catch (const com::FrameError&) {
    }
    com::CallReply none;
    none.ok = false;
    none.errorClass = "none";
    return none;
  }
  com::CallReply Call(const plat::WideString& name, std::vector<plat::Variant> args = {}) {
    if (!Send(CallFrame(name, std::move(args)))) return Reply(std::chrono::milliseconds(0));
    return Reply();
  }
  // The user's ticket for a log-in (the server's SignOn); empty when refused.
  plat::Variant SignOn(const plat::WideString& password = kDemoPassword) {
    const com::CallReply reply = Call(u"SignOn", {plat::Variant(u"DEMO"), plat::Variant(password)});
    return reply.ok ? reply.result : plat::Variant();
  }
  // Signs on and logs in on this connection, as a client of its own would.
  bool LogIn() { return LogIn(SignOn()); }
  bool LogIn(const plat::Variant& ticket) {
    const com::CallReply reply = Call(u"Connect", {DemoLogin(), ticket});
    return reply.ok && reply.result.ToInt() == 0;
  }
  // Whether the server closed the connection within `wait` (what it sent
  // before is skipped).
  bool ClosedByServer(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    char buffer[4096];
    for (;;) {
      if (!Readable(until)) return false;
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
      if (n < 0 && errno != EINTR && errno != EAGAIN) return true;
    }
  }
  // Ends what this peer sends; the server may still answer.
  void EndWriting() { shutdown(fd_, SHUT_WR); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  bool Readable(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) > 0;
  }
  std::string Read(std::size_t size, std::chrono::steady_clock::time_point until) {
    std::string out(size, '\0');
    std::size_t got = 0;
    while (got < size && Readable(until)) {
      const ssize_t n = recv(fd_, out.data() + got, size - got, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
  }

  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace appservertest
