/*
 * Answers questions about the machine, the user and the running module from environment variables,
 * the account database, the resolver and the dynamic loader. The user queries prefer a variable
 * that is set and not empty and fall back to the account entry, and the folder queries build on
 * the home folder found that way. GetEnv in turn falls back to these queries for three Windows
 * variable names. A lookup that fails gives an empty text.
 */
#include "platform/os/Environment.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <limits.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace plat::os {
namespace {

std::string HostName() {
  // Zero-filled and passed one byte short, so the name is terminated even if gethostname cuts it
  // off.
  char buf[HOST_NAME_MAX + 1] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return {};
  return buf;
}

const passwd* Account() {
  // getpwuid's buffer is static; callers copy out at once.
  return getpwuid(getuid());
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = Account(); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// Folds only a to z. Bytes of UTF-8 characters beyond ASCII have to match exactly.
bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Resolves links and relative parts. A path that cannot be resolved is returned as it came.
std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf)) return buf;
  return path;
}

}  // namespace

WideString ComputerName() { return W(HostName()); }

WideString UserName() {
  if (const char* user = std::getenv("USER"); user && *user) return W(user);
  if (const passwd* pw = Account(); pw && pw->pw_name) return W(pw->pw_name);
  return {};
}

WideString UserProfileFolder() { return W(HomeFolder()); }

WideString ShellFolderPath(int folder) {
  std::string home = HomeFolder();
  if (home.empty()) return {};
  // Only the low byte selects the folder: 0x801A is reduced to 0x1A, which is 26.
  switch (folder & 0xFF) {
    case 0: return W(home + "/Desktop");
    case 5: return W(home + "/Documents");
    case 26: return W(home + "/.config");
    case 28: return W(home + "/.local/share");
    case 40: return W(home);
    default: return {};
  }
}

WideString GetEnv(WideView name) {
  if (name.empty()) return {};
  std::string key = U8(name);
  if (key.find('=') != std::string::npos) return {};
  if (const char* v = std::getenv(key.c_str())) return W(v);
  // Reached only when no variable has the exact name. The first entry that differs just in case
  // wins, and one set to an empty value still counts as set, so the fallbacks below are not used
  // for it.
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::size_t eq = entry.find('=');
    if (eq != std::string_view::npos && SameAsciiNoCase(entry.substr(0, eq), key)) return W(entry.substr(eq + 1));
  }
  if (SameAsciiNoCase(key, "USERPROFILE")) return UserProfileFolder();
  if (SameAsciiNoCase(key, "USERNAME")) return UserName();
  if (SameAsciiNoCase(key, "COMPUTERNAME")) return ComputerName();
  return {};
}

WideString HostNameToIP(WideView hostName) {
  std::string name = U8(hostName);
  // c_str() ends at the first NUL, so a name with one inside would look up only its front part.
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type the resolver may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
  WideString out;
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || !a->ai_addr) continue;
    char buf[INET_ADDRSTRLEN] = {};
    const auto* sin = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) {
      out = W(buf);
      break;
    }
  }
  freeaddrinfo(found);
  return out;
}

WideString LocalHostName() { return W(HostName()); }

WideString ModuleFileName(const void* addressInModule) {
  if (!addressInModule) return {};
  Dl_info info{};
  if (dladdr(addressInModule, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
  std::string file = info.dli_fname;
  if (file.front() == '/') return W(RealPath(file));
  // The main program is reported by the name it was started with, which is
  // relative to a working folder that may have changed since.
  WideString exe = ExecutableFileName();
  std::size_t slash = file.rfind('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  // The slash makes the whole last part of the path match: for "app", "/opt/app" fits but
  // "/opt/myapp" does not.
  if (!exe.empty() && U8(exe).ends_with("/" + base)) return exe;
  return W(RealPath(file));
}

WideString ExecutableFileName() {
  std::vector<char> buf(PATH_MAX + 1);
  // readlink writes no terminator, so the text is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  return W(std::string(buf.data(), static_cast<std::size_t>(n)));
}

int OsMajorVersion() { return 10; }

}  // namespace plat::os
