/*
 * Appends time-stamped lines to log files in a work folder under the user's documents, and answers
 * small questions about files, the module's version, the host's address and the systems in use.
 * WriteAlertLog takes its folder from GetWorkFolder, which builds on GetShellFolderPath. SysListOf
 * makes the two-row array that IsSysInUse and IsSysInUseDef search through SysInUse. No state is
 * kept between calls.
 */
#include "runtime/LogWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/os/Environment.h"
#include "platform/os/Paths.h"
#include "runtime/StavorIni.h"
#include "runtime/TextUtils.h"

using plat::WideString;
using plat::WideView;

namespace {

// Any object of this module: its address names the module's own file.
const int kModuleAnchor = 0;

WideString ThisModuleFile() { return plat::os::ModuleFileName(&kModuleAnchor); }

constexpr int kPersonalFolder = 5;  // the user's documents

// Looks for the code in row 0, ignoring case, and answers row 1 of the same column; the first
// match wins over later duplicates. notListed applies only to a proper two-dimensional list: an
// empty Variant or an error gives false, for IsSysInUseDef too.
bool SysInUse(const plat::Variant& sysList, WideView code, bool notListed) {
  try {
    if (plat::VarArrayDimCount(sysList) != 2) return false;
    const int low = plat::VarArrayLowBound(sysList, 2);
    const int high = plat::VarArrayHighBound(sysList, 2);
    for (int i = low; i <= high; ++i)
      if (plat::SameText(plat::VarToStr(sysList.At(0, i)), code)) return sysList.At(1, i).ToBool();
    return notListed;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool WriteAlertLog(WideView name, WideView text, WideView mode) {
  try {
    const WideString work = GetWorkFolder();
    const WideString logFolder = work + u"Log";
    if (!plat::os::DirectoryExists(logFolder)) plat::os::ForceDirectories(logFolder);
    // Taken once, so the file's date and the line's time stamp agree even around midnight.
    const plat::DateTime now = plat::Now();

    WideString fileName;  // the part that decides the ".log" ending
    WideString file;
    // Name "LogComS" on 5 March 2024 gives "Alert_LogComS_20240305.log" by day,
    // "Alert_LogComS_202403.log" by month and "Alert_LogComS_2024.log" by year.
    if (mode != u"WEB") {
      WideView pattern = u"yyyymmdd";
      if (mode == u"M")
        pattern = u"yyyymm";
      else if (mode == u"Y")
        pattern = u"yyyy";
      fileName = WideString(name);
      file = logFolder + u"\\Alert_" + fileName + u"_" + plat::FormatDateTime(pattern, now);
    } else {
      // The name's parts are split at "_" and the second one picks the folder:
      // "LOT7_20240305101500_A" goes to folder "20240305".
      const WideString token1 = GetToken(name, u"_", 1);
      const WideString token2 = GetToken(name, u"_", 2);
      WideString date = plat::Copy(token2, 1, 8);
      // A name without a second part is filed under today's date.
      if (date.empty()) date = plat::FormatDateTime(u"yyyymmdd", now);
      const WideString folder = work + u"LOG\\LOTLOG\\" + date;
      if (!plat::os::DirectoryExists(folder)) plat::os::ForceDirectories(folder);
      if (plat::Trim(name).empty()) {
        // A blank name takes the time down to the millisecond, which keeps such entries in files
        // of their own instead of one common file.
        fileName = u"UNDEFINED_" + plat::FormatDateTime(u"yyyymmddhhnnsszzz", now) + u"_UNDEFINED";
      } else if (plat::Trim(token1).empty()) {
        fileName = u"UNDEFINED_" + token2 + u"_" + GetToken(name, u"_", 3);
      } else {
        fileName = WideString(name);
      }
      file = folder + u"\\Alert_" + fileName;
    }
    // Only the name is searched for a dot, not the whole path, since a dot in a folder name would
    // otherwise suppress the ending. A name that brings its own dot gets no ".log".
    if (fileName.find(u'.') == WideString::npos) file += u".log";

    WideString line = u"[" + plat::FormatDateTime(u"yyyy/mm/dd hh:nn:ss:zzz", now) + u"] ";
    line += text;
    line += u"\r\n";
    return plat::os::AppendFileBytes(file, plat::U8(line));
  } catch (...) {
    return false;
  }
}

WideString GetWorkFolder() {
  WideString base = GetShellFolderPath(kPersonalFolder);
  if (base.empty()) base = u"C:\\";
  // The result ends in a backslash, and callers append to it directly. The folder is ensured on
  // each call, so one removed meanwhile comes back.
  const WideString folder = plat::os::IncludeTrailingBackslash(base) + u"HALYX_ERP\\";
  plat::os::ForceDirectories(folder);
  return folder;
}

WideString GetShellFolderPath(int folder) {
  constexpr std::size_t kMaxPath = 260;
  WideString path = plat::os::ShellFolderPath(folder);
  // An overlong path counts as no path, which sends GetWorkFolder to its "C:\" fallback.
  if (path.size() > kMaxPath) return {};
  return path;
}

// Version and date are gathered in separate try blocks, so losing one still leaves the other in
// the caption.
WideString GetVersionCaption() {
  WideString caption;
  const WideString file = ThisModuleFile();
  try {
    WideString label;
    {
      TStavorIniC ini;
      label = ini.Preposition();
    }
    if (!label.empty()) label += u" (";
    caption = u" Version:" + label + FileVersionText(file) + (label.empty() ? u"" : u")");
  } catch (...) {
    caption.clear();
  }
  try {
    plat::DateTime modified;
    if (plat::os::FileModified(file, modified))
      caption += u" ModiDate:" + plat::DateToStr(modified) + u" " + plat::TimeToStr(modified);
  } catch (...) {
  }
  return caption;
}

WideString FileVersionText(WideView fileName) {
  // ELF files carry no version resource: only this module's own file has a
  // version, the project's.
  try {
    if (fileName.empty()) return {};
    std::error_code ec;
    // Compares file identity, not spelling, so another path to the same file matches too. With the
    // error code passed in, a file that does not exist gives false instead of raising.
    if (std::filesystem::equivalent(plat::os::NativePath(fileName), plat::os::NativePath(ThisModuleFile()), ec))
      return c_sModuleVersion;
  } catch (...) {
  }
  return {};
}

WideString GetLocalIP() {
  // The loopback address stands until a lookup succeeds, so callers get it on any failure.
  WideString result = u"127.0.0.1";
  try {
    const WideString host = plat::os::LocalHostName();
    if (host.empty()) return result;
    const WideString ip = plat::os::HostNameToIP(host);
    if (!ip.empty()) result = ip;
  } catch (...) {
  }
  return result;
}

bool IsLocalHostIP(WideView address) { return address == u"127.0.0.1" || address == u"127.0.00.1"; }

bool IsChtLocale() { return plat::Locale().localeId == 1028; }

bool SaveStringsToUTF8(WideView fileName, const plat::StringList& lines) {
  try {
    if (plat::os::FileExists(fileName)) {
      plat::os::DeleteFile(fileName);
      // If the old file is still there after the delete, nothing is written and its content stays
      // as it was.
      if (plat::os::FileExists(fileName)) return false;
    }
    // The mark goes in before any line, so an empty list still produces a three-byte file.
    std::string bytes = "\xEF\xBB\xBF";
    for (const WideString& line : lines) {
      bytes += plat::U8(line);
      bytes += "\r\n";
    }
    return plat::os::WriteFileBytes(fileName, bytes);
  } catch (...) {
    return false;
  }
}

bool FileExistsW(WideView path) { return plat::os::FileExists(path); }

int FileGetAttrW(WideView path) {
  if (path.empty()) return -1;
  const std::string native = plat::os::NativePath(path);
  struct stat st;
  // stat follows links: a link answers for its target, and a dangling one gives -1.
  if (::stat(native.c_str(), &st) != 0) return -1;
  int attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  // Read-only is judged by whether this process may write, not by the mode bits alone. An
  // unwritable file ".cfg" gives 0x20 + 0x01 + 0x02 = 0x23.
  if (::access(native.c_str(), W_OK) != 0) attr |= faReadOnly;
  // The trailing backslash goes first, since a folder path ending in one would otherwise yield an
  // empty name and never count as hidden.
  const WideString name = plat::os::ExtractFileName(plat::os::ExcludeTrailingBackslash(path));
  if (!name.empty() && name[0] == u'.' && name != u"." && name != u"..") attr |= faHidden;
  return attr;
}

bool RemoveFileW(WideView path) { return plat::os::DeleteFile(path); }

bool IsSysInUseDef(const plat::Variant& sysList, WideView code) { return SysInUse(sysList, code, true); }

bool IsSysInUse(const plat::Variant& sysList, WideView code) { return SysInUse(sysList, code, false); }

// "EI4, COP=n,,BM" gives three columns: EI4 true, COP false, BM true.
plat::Variant SysListOf(WideView text) {
  std::vector<std::pair<WideString, bool>> systems;
  WideString rest(text);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(u',');
    const WideString item = plat::Trim(rest.substr(0, comma));
    rest = comma == WideString::npos ? WideString() : rest.substr(comma + 1);
    const std::size_t equals = item.find(u'=');
    const WideString code = plat::Trim(item.substr(0, equals));
    if (code.empty()) continue;
    // Only "N" switches a code off; "EI4=" or "EI4=0" still counts as in use.
    const bool inUse = equals == WideString::npos || !plat::SameText(plat::Trim(item.substr(equals + 1)), u"N");
    systems.emplace_back(code, inUse);
  }
  if (systems.empty()) return plat::Variant();
  // The first index picks code (0) or flag (1), the second the system; SysInUse relies on this
  // layout.
  plat::Variant list = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(systems.size()) - 1}});
  for (std::size_t i = 0; i < systems.size(); ++i) {
    list.At(0, static_cast<int>(i)) = systems[i].first;
    list.At(1, static_cast<int>(i)) = systems[i].second;
  }
  return list;
}
