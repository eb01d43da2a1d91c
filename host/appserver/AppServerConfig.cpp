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

// A file named in the configuration's section, taken from the configuration's
// folder when relative; empty when not named.
WideString ConfiguredFile(WideView key) {
  WideString folder;
  WideString file = ConfiguredValue(key, &folder);
  if (!file.empty() && !plat::os::HasDrive(file) && !folder.empty())
    file = plat::os::IncludeTrailingBackslash(folder) + file;
  return file;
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

WideString AppServerSeedFile() { return ConfiguredFile(u"SeedFile"); }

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
