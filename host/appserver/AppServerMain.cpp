// erp-appserver: the application server as a program of its own, for
// clients that reach it over TCP.
//
//   erp-appserver --db FILE [--listen ADDRESS:PORT] [--seed FILE]...
//                 [--max-frame BYTES] [--max-login-frame BYTES]
//                 [--connection-memory BYTES] [--server-memory BYTES]
//                 [--login-timeout SECONDS] [--idle-timeout SECONDS]
//                 [--max-connections N] [--max-connections-per-address N]
//                 [--threads N] [--wal]
//   erp-appserver --db FILE [--seed FILE]... --set-password USER
//
// --set-password sets the user's password, read from the first line of the
// standard input (never from the command line, which other users see), and
// ends; a client over TCP logs in only with a ticket its user signed on for
// with that password (SignOn.h).
//
// A new database file is filled from the seed files, in the order given.
// It listens on 127.0.0.1:211 unless told otherwise; port 0 takes a free
// one, which the first log line names. The limits are NetServerOptions';
// times may have a fraction (0.5). It serves until SIGINT or SIGTERM.
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "host/appserver/AppServerSchema.h"
#include "host/appserver/NetServer.h"
#include "host/appserver/SignOn.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "erp-appserver: " << problem << "\n"
            << "usage: erp-appserver --db FILE [--listen ADDRESS:PORT] [--seed FILE]... [--max-frame BYTES]\n"
               "         [--max-login-frame BYTES] [--connection-memory BYTES] [--server-memory BYTES]\n"
               "         [--login-timeout SECONDS] [--idle-timeout SECONDS] [--max-connections N]\n"
               "         [--max-connections-per-address N] [--threads N] [--wal]\n"
            << "       erp-appserver --db FILE [--seed FILE]... --set-password USER   (the password on standard "
               "input)\n";
  return 2;
}

bool ReadCount(const std::string& text, unsigned long long limit, unsigned long long& out) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoull(text);
  return out > 0 && out <= limit;
}

// Seconds with up to three decimals, more than 0.
bool ReadSeconds(const std::string& text, std::chrono::milliseconds& out) {
  const std::size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  if (whole.empty() || whole.size() > 9 || fraction.size() > 3 ||
      (whole + fraction).find_first_not_of("0123456789") != std::string::npos)
    return false;
  fraction.resize(3, '0');
  out = std::chrono::milliseconds(std::stoll(whole) * 1000 + std::stoll(fraction));
  return out.count() > 0;
}

}  // namespace

int main(int argc, char** argv) {
  host::NetServerOptions options;
  std::string passwordUser;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--wal") {
      options.wal = true;
      continue;
    }
    if (i + 1 >= argc) return Usage("option " + arg + " needs a value");
    const std::string value = argv[++i];
    unsigned long long n = 0;
    if (arg == "--db") {
      options.databasePath = plat::W(value);
    } else if (arg == "--set-password") {
      passwordUser = value;
    } else if (arg == "--seed") {
      options.seedFiles.push_back(plat::W(value));
    } else if (arg == "--listen") {
      if (!host::ParseListenAddress(value, options.address, options.port))
        return Usage("--listen takes ADDRESS:PORT, not " + value);
    } else if (arg == "--max-frame") {
      if (!ReadCount(value, 0xFFFFFFFFull, n)) return Usage("--max-frame takes a positive number of bytes");
      options.maxFrame = static_cast<std::uint32_t>(n);
    } else if (arg == "--max-login-frame") {
      if (!ReadCount(value, 0xFFFFFFFFull, n)) return Usage("--max-login-frame takes a positive number of bytes");
      options.maxLoginFrame = static_cast<std::uint32_t>(n);
    } else if (arg == "--connection-memory" || arg == "--server-memory") {
      if (!ReadCount(value, 1ull << 40, n)) return Usage(arg + " takes a positive number of bytes");
      (arg == "--connection-memory" ? options.connectionMemory : options.serverMemory) = static_cast<std::size_t>(n);
    } else if (arg == "--login-timeout" || arg == "--idle-timeout") {
      std::chrono::milliseconds t{};
      if (!ReadSeconds(value, t)) return Usage(arg + " takes a positive number of seconds");
      (arg == "--login-timeout" ? options.loginTimeout : options.idleTimeout) = t;
    } else if (arg == "--max-connections" || arg == "--max-connections-per-address") {
      if (!ReadCount(value, 1000000, n)) return Usage(arg + " takes a number from 1 to 1000000");
      (arg == "--max-connections" ? options.maxConnections : options.maxConnectionsPerAddress) = static_cast<int>(n);
    } else if (arg == "--threads") {
      if (!ReadCount(value, 256, n)) return Usage("--threads takes a number from 1 to 256");
      options.threads = static_cast<int>(n);
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (options.databasePath.empty()) return Usage("--db is missing");
  if (!passwordUser.empty()) {
    std::string password;
    if (!std::getline(std::cin, password)) return Usage("--set-password reads the password from standard input");
    if (!password.empty() && password.back() == '\r') password.pop_back();
    try {
      host::SetUserPassword(*host::OpenServerDatabase(options.databasePath, options.seedFiles), plat::W(passwordUser),
                            plat::W(password));
    } catch (const std::exception& e) {
      std::cerr << "erp-appserver: " << e.what() << std::endl;
      return 1;
    }
    std::cerr << "erp-appserver: the password of " << passwordUser << " is set" << std::endl;
    return 0;
  }

  // Each connection takes open files: as many as the system lets this
  // process have (the server lowers its limit of connections to fit).
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // The pool's threads inherit the mask: only the wait below takes the signals.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    host::NetServer server(options);
    server.Start();
    int signal = 0;
    sigwait(&stop, &signal);
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "erp-appserver: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
