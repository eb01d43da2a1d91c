/*
 * Maps the program's path texts to native paths and does file and folder work on them through
 * POSIX calls and the standard streams. File operations take the program's form of a path and pass
 * it through NativePath before touching the disk, while the name functions near the end work on
 * the text alone. A drive path gets its root from DriveRoot and its remainder from WithinDrive;
 * other paths only have their separators changed. The table of drive roots is the shared state,
 * and both its reader and its writer take the same mutex. Ordinary failures come back as false.
 */
#include "platform/os/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/os/Environment.h"

namespace fs = std::filesystem;

namespace plat::os {
namespace {

std::mutex& DriveMutex() {
  static std::mutex m;
  return m;
}

std::map<char, std::string>& DriveRoots() {
  static std::map<char, std::string> roots;
  return roots;
}

char LowerLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Looks first in the table, then in the environment, then falls back to the profile folder. With
// ERP_DRIVE_ROOT=/srv, 'C' gives "/srv/c". The root is returned by value, so the caller's copy
// stays valid if SetDriveRoot changes the table afterwards.
std::string DriveRoot(char letter) {
  letter = LowerLetter(letter);
  {
    std::lock_guard<std::mutex> lock(DriveMutex());
    auto it = DriveRoots().find(letter);
    if (it != DriveRoots().end()) return it->second;
  }
  if (const char* base = std::getenv("ERP_DRIVE_ROOT"); base && *base) return std::string(base) + "/" + letter;
  return U8(UserProfileFolder()) + "/.local/share/erp-client/drives/" + letter;
}

std::string SlashPath(WideView path) {
  std::string s = U8(path);
  // Replacing single bytes is enough in UTF-8, because a backslash byte never occurs inside a
  // multi-byte character.
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// Index one past the last folder separator (or drive colon), 0 when none.
std::size_t NameStart(WideView path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    char16_t c = path[i - 1];
    if (IsSeparator(c) || c == u':') return i;
  }
  return 0;
}

// Index of the extension's dot within the name part, npos when none.
std::size_t ExtStart(WideView path) {
  std::size_t start = NameStart(path);
  std::size_t dot = path.rfind(u'.');
  // A dot before the name belongs to a folder: in "a.b\c" the dot is at 1 and the name starts at
  // 4, so there is no extension.
  if (dot == WideView::npos || dot < start) return WideView::npos;
  return dot;
}

// The part after a drive's colon, "/" first, with its "." and ".." folders
// resolved here: a ".." at the drive's top stays there, as it does on the
// system's own drives, so no path of a drive leads out of the drive's folder
// ("C:..\x" and "C:\a\..\..\x" are "C:\x"). Other folders, empty ones
// included, are kept as they are written.
std::string WithinDrive(std::string_view rest) {
  std::vector<std::string_view> folders;
  std::size_t start = 0;
  bool endsInFolder = false;
  // The "<=" lets a trailing "/" yield one last empty part, which keeps that slash in the result:
  // "/a/" splits into "", "a", "" and joins to "/a/" again.
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(start, end - start);
    endsInFolder = part == "." || part == "..";
    // Empty parts are dropped before the folder itself, so "/a//.." removes "a" and not just the
    // gap between the two slashes.
    if (part == "..") {
      while (!folders.empty() && folders.back().empty()) folders.pop_back();
      if (!folders.empty()) folders.pop_back();
    } else if (part != ".") {
      folders.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // An empty first part stands for a leading "/", which the next part's separator supplies;
    // without one, the slash is added here. Both "/x" and "x" therefore give "/x".
    if (i > 0 || !folders[i].empty()) out += '/';
    out += folders[i];
  }
  // A path ending in "." or ".." names a folder and keeps a closing slash: "/a/b/.." gives "/a/".
  if (out.empty() || endsInFolder) out += '/';
  return out;
}

// The result points to the caller's own buffer, which is filled only when the result is not null;
// callers must test it before reading st.
struct stat* StatOf(WideView path, struct stat& st) {
  if (path.empty()) return nullptr;
  return ::stat(NativePath(path).c_str(), &st) == 0 ? &st : nullptr;
}

}  // namespace

std::string NativePath(WideView path) {
  if (path.size() >= 2 && path[1] == u':' && IsLetter(path[0])) {
    std::string root = DriveRoot(static_cast<char>(path[0]));
    std::string rest = SlashPath(path.substr(2));
    if (rest.empty()) return root;
    return root + WithinDrive(rest);
  }
  return SlashPath(path);
}

// Trailing slashes are cut because WithinDrive's result begins with one; a lone "/" is kept.
void SetDriveRoot(char letter, std::string folder) {
  std::lock_guard<std::mutex> lock(DriveMutex());
  letter = LowerLetter(letter);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty())
    DriveRoots().erase(letter);
  else
    DriveRoots()[letter] = std::move(folder);
}

bool FileExists(WideView path) {
  struct stat st;
  return StatOf(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(WideView path) {
  struct stat st;
  return StatOf(path, st) && S_ISDIR(st.st_mode);
}

bool ForceDirectories(WideView path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::path p = NativePath(path);
  fs::create_directories(p, ec);
  // The outcome is judged by what exists now, so a folder that was already there also counts as
  // success.
  return fs::is_directory(p, ec);
}

bool DeleteFile(WideView path) {
  if (!FileExists(path)) return false;
  return ::unlink(NativePath(path).c_str()) == 0;
}

bool RenameFile(WideView from, WideView to) {
  if (from.empty() || to.empty()) return false;
  std::string src = NativePath(from);
  std::string dst = NativePath(to);
  struct stat st;
  if (::lstat(src.c_str(), &st) != 0) return false;
  // rename() would silently replace an existing file, hence this test. lstat does not follow
  // links, so even a dangling link counts as an existing target.
  if (::lstat(dst.c_str(), &st) == 0) return false;
  return std::rename(src.c_str(), dst.c_str()) == 0;
}

bool RemoveDir(WideView path) {
  if (!DirectoryExists(path)) return false;
  return ::rmdir(NativePath(path).c_str()) == 0;
}

bool ReadFileBytes(WideView path, std::string& bytes) {
  if (!FileExists(path)) return false;
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file sets the fail state on ss, not on in, so it still succeeds with empty bytes.
  ss << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(ss).str();
  return true;
}

namespace {
bool PutBytes(WideView path, std::string_view bytes, std::ios::openmode mode) {
  if (path.empty() || DirectoryExists(path)) return false;
  std::ofstream out(NativePath(path), std::ios::binary | mode);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows up in the fail() test that follows.
  out.close();
  return !out.fail();
}
}  // namespace

bool WriteFileBytes(WideView path, std::string_view bytes) { return PutBytes(path, bytes, std::ios::trunc); }

bool AppendFileBytes(WideView path, std::string_view bytes) { return PutBytes(path, bytes, std::ios::app); }

bool FileModified(WideView path, DateTime& out) {
  struct stat st;
  if (!StatOf(path, st) || S_ISDIR(st.st_mode)) return false;
  std::tm local{};
  time_t secs = st.st_mtim.tv_sec;
  if (!localtime_r(&secs, &local)) return false;
  DateTime date, time;
  if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return false;
  // A leap second reads as the 59th.
  int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
  // Nanoseconds are cut to whole milliseconds, not rounded: 999999999 gives 999, never 1000.
  if (!TryEncodeTime(local.tm_hour, local.tm_min, sec, static_cast<int>(st.st_mtim.tv_nsec / 1000000), time))
    return false;
  out.value = date.value + time.value;
  return true;
}

WideString ExtractFilePath(WideView path) { return WideString(path.substr(0, NameStart(path))); }

WideString ExtractFileName(WideView path) { return WideString(path.substr(NameStart(path))); }

WideString ExtractFileExt(WideView path) {
  std::size_t dot = ExtStart(path);
  return dot == WideView::npos ? WideString() : WideString(path.substr(dot));
}

// The new extension must bring its own dot. A name without an extension simply gets it appended.
WideString ChangeFileExt(WideView path, WideView ext) {
  std::size_t dot = ExtStart(path);
  WideString out(dot == WideView::npos ? path : path.substr(0, dot));
  out += ext;
  return out;
}

WideString IncludeTrailingBackslash(WideView path) {
  WideString out(path);
  if (out.empty() || !IsSeparator(out.back())) out += u'\\';
  return out;
}

// "C:\" becomes "C:", which NativePath maps to the drive's root folder itself.
WideString ExcludeTrailingBackslash(WideView path) {
  WideString out(path);
  if (!out.empty() && IsSeparator(out.back())) out.pop_back();
  return out;
}

bool HasDrive(WideView path) {
  if (!path.empty() && path[0] == u'/') return true;
  return path.size() >= 2 && path[1] == u':' && IsLetter(path[0]);
}

}  // namespace plat::os
