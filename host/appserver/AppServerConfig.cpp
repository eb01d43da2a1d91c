#include "host/appserver/AppServerConfig.h"

#include "host/appserver/AppServerDb.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"

namespace host {

using plat::WideString;
using plat::WideView;

namespace {

constexpr char16_t kClientIni[] = u"StavorC.ini";
constexpr char16_t kSection[] = u"AppServer";
constexpr int kPersonalFolder = 5;  // the user's documents
constexpr std::size_t kMaxPath = 260;

// The client configuration file of the installation; empty when there is no
// installation key. The user's profile copy wins when profiles are on.
WideString ClientIniFile() {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (!reg.OpenKeyReadOnly(kInstallationKey)) return {};
  WideString install = reg.ReadString(u"ClientPath");
  const WideString profileType = reg.ReadString(u"ProfileType");
  reg.CloseKey();
  if (install.empty() || install.back() != u'\\') install += u'\\';
  if (!profileType.empty() && profileType != u"0") {
    const WideString profile = install + u"Profile\\" + plat::os::UserName() + u"\\" + kClientIni;
    if (plat::os::FileExists(profile)) return profile;
  }
  return install + kClientIni;
}

// A value of the configuration's section and the configuration's folder;
// empty when not there (or nothing can be read).
WideString ConfiguredValue(WideView key, WideString* folder = nullptr) {
  try {
    const WideString ini = ClientIniFile();
    if (ini.empty() || !plat::os::FileExists(ini)) return {};
    plat::os::IniFile f(ini);
    if (folder) *folder = plat::os::ExtractFilePath(ini);
    return plat::Trim(f.ReadString(kSection, key, u""));
  } catch (const plat::Exception&) {
    return {};  // an unreadable configuration names nothing
  }
}

// A file named in the configuration, taken from the configuration's folder
// when relative.
WideString InFolder(WideString file, const WideString& folder) {
  if (!file.empty() && !plat::os::HasDrive(file) && !folder.empty())
    file = plat::os::IncludeTrailingBackslash(folder) + file;
  return file;
}

// A file named in the configuration's section; empty when not named.
WideString ConfiguredFile(WideView key) {
  WideString folder;
  const WideString file = ConfiguredValue(key, &folder);
  return InFolder(file, folder);
}

// The folder the client keeps its own files in, below the user's documents.
WideString WorkFolder() {
  WideString base = plat::os::ShellFolderPath(kPersonalFolder);
  if (base.empty() || base.size() > kMaxPath) base = u"C:\\";
  const WideString folder = plat::os::IncludeTrailingBackslash(base) + u"HALYX_ERP\\";
  plat::os::ForceDirectories(folder);
  return folder;
}

}  // namespace

WideString AppServerDatabasePath() {
  const WideString file = ConfiguredFile(u"DatabaseFile");
  return file.empty() ? WorkFolder() + u"AppServer.db" : file;
}

std::vector<WideString> AppServerSeedFiles() {
  WideString folder;
  const WideString list = ConfiguredValue(u"SeedFile", &folder);
  std::vector<WideString> files;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(u';', start);
    if (end == WideString::npos) end = list.size();
    const WideString file = plat::Trim(list.substr(start, end - start));
    if (!file.empty()) files.push_back(InFolder(file, folder));
    start = end + 1;
  }
  return files;
}

WideString AppServerCompanyDatabaseFolder(WideView databasePath) {
  const WideString folder = ConfiguredFile(u"CompanyDatabaseFolder");
  return folder.empty() ? plat::os::ExtractFilePath(databasePath) : folder;
}

int AppServerQueryTimeLimit() {
  int limit = 0;
  if (plat::TryStrToInt(ConfiguredValue(u"QueryTimeLimit"), limit) && limit > 0) return limit;
  return kDefaultQueryTimeLimit;
}

}  // namespace host
