#include "tests/host/appserver/SeededDatabases.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "host/appserver/AppServerSchema.h"
#include "platform/os/Paths.h"

namespace seededdb {

namespace {

// What a seeded database depends on, as its file's name: the program that
// makes it (its host code builds the schema and the size checks: the
// program's path, time and size) and every seed file's path and bytes, each
// folded into a hash (64-bit FNV-1a): "<program>-<build>-<seeds>".
std::string SeededName(const std::vector<plat::WideString>& seeds) {
  auto fold = [](std::uint64_t& h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
  };
  auto hex = [](std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return std::string(text);
  };
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto stamp = std::filesystem::last_write_time(self, ec);
  if (ec) return {};
  std::uint64_t build = 1469598103934665603ull;
  fold(build, self.string());
  fold(build,
       std::to_string(stamp.time_since_epoch().count()) + "/" + std::to_string(std::filesystem::file_size(self, ec)));
  std::uint64_t seeded = 1469598103934665603ull;
  for (const plat::WideString& seed : seeds) {
    std::string bytes;
    if (!plat::os::ReadFileBytes(seed, bytes)) return {};
    fold(seeded, plat::U8(seed));
    fold(seeded, bytes);
  }
  return self.filename().string() + "-" + hex(build) + "-" + hex(seeded);
}

// The database a seed list makes, made once and copied for each test: the
// schema, the seed's rows and the size checks of every table cost far more
// than the copy, and a business module's seed grows with its rules. The
// shards of a test program run as processes of their own, at once: the first
// makes the database beside the program while the others wait for it, and
// every later process takes it as it is. The copy is opened as an
// installation is, so a test sees exactly the rows a new database would hold.
class SeededDatabases {
 public:
  static SeededDatabases& Instance() {
    static SeededDatabases made;
    return made;
  }
  ~SeededDatabases() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path For(const std::vector<plat::WideString>& seeds) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string key;
    for (const plat::WideString& seed : seeds) key += plat::U8(seed) + "\n";
    auto found = made_.find(key);
    if (found != made_.end()) return found->second;
    std::filesystem::path path = Shared(seeds);
    if (path.empty()) {
      if (folder_.empty()) {
        folder_ = std::filesystem::temp_directory_path() / ("erp-seeded-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
      }
      path = folder_ / ("seed" + std::to_string(made_.size()) + ".db");
      host::OpenServerDatabase(plat::W(path.string()), seeds).reset();
    }
    return made_.emplace(key, path).first->second;
  }

 private:
  // The database in the program's folder, made under a lock when no process
  // made it yet; empty when the folder cannot hold it.
  static std::filesystem::path Shared(const std::vector<plat::WideString>& seeds) {
    const std::string name = SeededName(seeds);
    if (name.empty()) return {};
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "seeded-databases";
    if (ec || (std::filesystem::create_directories(folder, ec), ec)) return {};
    const std::filesystem::path path = folder / (name + ".db");
    if (std::filesystem::exists(path, ec)) return path;
    const int lock = ::open((folder / (name + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock < 0) return {};
    struct Unlock {
      int fd;
      ~Unlock() { ::close(fd); }
    } unlock{lock};
    if (::flock(lock, LOCK_EX) != 0) return {};
    if (std::filesystem::exists(path, ec)) return path;
    // Made under another name and renamed, so that no process ever copies
    // half a database.
    const std::filesystem::path making = folder / (name + ".making-" + std::to_string(::getpid()));
    std::filesystem::remove(making, ec);
    host::OpenServerDatabase(plat::W(making.string()), seeds).reset();
    std::filesystem::rename(making, path, ec);
    if (ec) {
      std::filesystem::remove(making, ec);
      return {};
    }
    // What an earlier build of this program made is never read again: only
    // this build's processes run now, and they read what this build made
    // (one file for each seed list it uses).
    const std::string thisBuild = name.substr(0, name.rfind('-') + 1);
    const std::string program = thisBuild.substr(0, thisBuild.rfind('-', thisBuild.size() - 2) + 1);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string other = entry.path().filename().string();
      if (other.rfind(program, 0) == 0 && other.rfind(thisBuild, 0) != 0) std::filesystem::remove(entry.path(), ec);
    }
    return path;
  }

  std::mutex mutex_;
  std::map<std::string, std::filesystem::path> made_;
  std::filesystem::path folder_;
};

}  // namespace

std::filesystem::path SeededDatabase(const std::vector<plat::WideString>& seeds) {
  return SeededDatabases::Instance().For(seeds);
}

std::shared_ptr<host::SqlDatabase> OpenSeededCopy(const std::filesystem::path& path,
                                                  const std::vector<plat::WideString>& seeds) {
  std::filesystem::copy_file(SeededDatabase(seeds), path);
  return host::OpenServerDatabase(plat::W(path.string()), seeds);
}

}  // namespace seededdb
