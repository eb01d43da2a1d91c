/*
 * Reads the installation key and the client INI file into the two client readers, and offers a few
 * lookups on the registry, environment and host names. Both readers share ClientRefresh::Run,
 * which calls the ConfigReader steps in a fixed order: defaults, registry, INI location, INI
 * values, then the values derived from them. Each step relies on fields that earlier ones have
 * set, above all the install folder with its closing backslash. A refresh that stops early returns
 * false and leaves what it has read so far in the fields.
 */
#include "runtime/StavorIni.h"

#include <type_traits>
#include <vector>

#include "platform/core/Locale.h"
#include "platform/os/Environment.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"

using plat::WideString;
using plat::WideView;

namespace {

constexpr char16_t kClientIni[] = u"StavorC.ini";
constexpr char16_t kSecClient[] = u"Client Components";
constexpr char16_t kSecServer[] = u"Server Information";
constexpr char16_t kSecCodePage[] = u"CodePage";
constexpr char16_t kSecExport[] = u"ExportPath";
// The edition label the version caption shows.
constexpr char16_t kEditionLabel[] = u"Standard";
constexpr int kDefaultServerPort = 211;

// Default value of an existing key, or false when the key is missing.
bool ReadKeyDefault(WideView key, WideString& value) {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (!reg.OpenKeyReadOnly(key)) return false;
  // The empty value name addresses the key's default value.
  value = reg.ReadString(u"");
  reg.CloseKey();
  return true;
}

}  // namespace

namespace stavor_detail {

// ---------------------------------------------------------------------------
// ConfigReader: the steps every reader's Refresh takes alike

void ConfigReader::GetDLLPath(plat::StringList& oDLLPath) const { oDLLPath.Assign(c_oWorkDLLPath); }

// Runs first in a refresh, so that these defaults stand if the registry or INI step is not
// reached. Fields not named here, such as the language and the server list, keep their earlier
// values until they are read again.
void ConfigReader::ResetInstallFields() {
  c_sErrorCode.clear();
  c_sInstallPath.clear();
  c_sUserProfilePath.clear();
  c_sUserProfileType = u"0";
  c_sUserName = u"Default";
  c_sUICodePage = u"950";
  c_sUICodePage2.clear();
  c_sDBCodePage = u"950";
  // Comes from the running system and not from the INI file; DeriveChangeTypes compares it later.
  c_sOSCodePage = plat::IntToStr(plat::Locale().ansiCodePage);
  c_sMidasSupportCallBack = false;
  c_sIniFileName.clear();
}

bool ConfigReader::ReadInstallKey(WideView pathValue) {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (!reg.OpenKeyReadOnly(c_sStavorRegKey)) {
    c_sErrorCode = c_sErrNoInstallation;
    return false;
  }
  c_sInstallPath = reg.ReadString(pathValue);
  c_sUserProfileType = reg.ReadString(u"ProfileType");
  reg.CloseKey();
  return true;
}

void ConfigReader::LocateIniFile(WideView iniName) {
  // Later steps append folder and file names directly to this path, so the backslash must be there
  // before they run. An empty path becomes a single backslash.
  if (c_sInstallPath.empty() || c_sInstallPath.back() != u'\\') c_sInstallPath += u'\\';
  if (!c_sUserProfileType.empty() && c_sUserProfileType != u"0") {
    c_sUserName = plat::os::UserName();
    // With install folder "C:\App\" and user "amy" the INI file is first sought in
    // "C:\App\Profile\amy\".
    c_sUserProfilePath = c_sInstallPath + u"Profile\\" + c_sUserName + u"\\";
  } else {
    c_sUserProfilePath = c_sInstallPath;
  }
  c_sIniFileName = c_sUserProfilePath + WideString(iniName);
  if (!plat::os::FileExists(c_sIniFileName)) {
    // Falling back moves the profile path to the install folder too, while c_sUserName keeps the
    // system user's name.
    c_sUserProfilePath = c_sInstallPath;
    c_sIniFileName = c_sUserProfilePath + WideString(iniName);
  }
}

void ConfigReader::ReadLanguageAndCodePages(const plat::os::IniFile& ini, WideString& version) {
  c_sLanguage = ini.ReadString(kSecClient, u"LangType", u"ENG");
  c_sLanguage2 = ini.ReadString(kSecClient, u"LangType2", u"ENG");
  // The default needs the install folder already ended by LocateIniFile.
  c_sLangPath = ini.ReadString(kSecClient, u"LANGPATH", c_sInstallPath + u"LANG");
  version = ini.ReadString(u"ProductVersion", u"Version", u"");
  c_sUICodePage = ini.ReadString(kSecCodePage, u"UICodePage", u"950");
  c_sUICodePage2 = ini.ReadString(kSecCodePage, u"UICodePage2", u"");
  c_sDBCodePage = ini.ReadString(kSecCodePage, u"DBCodePage", u"950");
}

void ConfigReader::ReadSupportCallBack(const plat::os::IniFile& ini, WideView section) {
  const WideString u = plat::UpperCase(ini.ReadString(section, u"SupportCallBack", u"0"));
  c_sMidasSupportCallBack = u == u"1" || u == u"Y" || u == u"YES" || u == u"TRUE";
}

void ConfigReader::ReadWorkDLLPath(const plat::os::IniFile& ini) {
  // The list holds raw "name=value" lines from here until ResolveWorkDLLPath replaces them with
  // folders.
  c_oWorkDLLPath.Clear();
  ini.ReadSectionValues(u"WorkDLLPath", c_oWorkDLLPath);
}

}  // namespace stavor_detail

void DeriveCodePageChangeTypes(WideView language, WideView uiCodePage, WideView dbCodePage, WideView osCodePage,
                               TCodePageChangeType& uiChangeType, TCodePageChangeType& dataChangeType) {
  uiChangeType = cctNone;
  dataChangeType = cctNone;
  if (language != u"CHT") return;
  // Any UI code page but 950 selects the first kind, an empty text included. UI 950 on a system
  // with code page 936 selects cctBig5OnGBSystem.
  if (uiCodePage != u"950")
    uiChangeType = cctBig5ToGB;
  else if (osCodePage == u"936")
    uiChangeType = cctBig5OnGBSystem;
  // Data is converted only when UI and database form the pair 950 and 936: UI 950 with database
  // 936 gives cctGBToBig5, the reverse cctBig5ToGB. Other pairs leave cctNone.
  if (uiCodePage == u"950" && dbCodePage == u"936")
    dataChangeType = cctGBToBig5;
  else if (uiCodePage == u"936" && dbCodePage == u"950")
    dataChangeType = cctBig5ToGB;
}

namespace stavor_detail {

void ConfigReader::DeriveChangeTypes() {
  DeriveCodePageChangeTypes(c_sLanguage, c_sUICodePage, c_sDBCodePage, c_sOSCodePage, c_sUIChangeType,
                            c_sDataChangeType);
}

// Overwrites each line with its folder, which drops the name, so it must run just once after each
// ReadWorkDLLPath. Below "C:\App\" the line "A=Bin" becomes "C:\App\Bin\", and a line with an
// empty value becomes the install folder itself.
void ConfigReader::ResolveWorkDLLPath(WideView defaultFolder) {
  if (c_oWorkDLLPath.Empty()) {
    c_oWorkDLLPath.Add(c_sInstallPath + WideString(defaultFolder));
    return;
  }
  for (std::size_t i = 0; i < c_oWorkDLLPath.Count(); ++i) {
    WideString folder = c_oWorkDLLPath.ValueAt(i);
    if (folder.empty() || folder.back() != u'\\') folder += u'\\';
    c_oWorkDLLPath[i] = ResolveWorkPath(folder, c_sInstallPath);
  }
}

// ---------------------------------------------------------------------------
// Refresh of the two client readers: the full one reads a few keys more and
// stops earlier on two faults.

struct ClientRefresh {
  // R is the reader to fill. The fields that only one reader has are named inside "if constexpr"
  // branches, which are dropped for the other reader; an ordinary if would not compile.
  template <class R>
  static bool Run(R& r) {
    constexpr bool kLoad = std::is_same_v<R, TStavorIniLoadC>;

    r.ResetInstallFields();
    r.c_ExportPath.clear();
    if constexpr (kLoad) {
      r.c_RPTXLSExportPath.clear();
      r.c_RPTTXTExportPath.clear();
      r.c_RPTExportPath.clear();
      r.c_BarCodeUniCode = u"1";
      r.c_IProgramGridDraw = u"N";
    }

    if (!r.ReadInstallKey(u"ClientPath")) return false;
    if constexpr (kLoad) {
      // Must be tested before LocateIniFile, which turns an empty path into a backslash. This exit
      // sets no error code, so only the false result tells of it.
      if (r.c_sInstallPath.empty()) return false;
    }
    r.LocateIniFile(kClientIni);
    plat::os::IniFile ini(r.c_sIniFileName);

    r.ReadLanguageAndCodePages(ini, r.c_Version);
    if constexpr (kLoad) {
      r.c_connectType = 1;
      r.c_BarCodeUniCode = ini.ReadString(u"BarCodeUniCode", u"BarCodeString", u"1");
      r.c_IProgramGridDraw = ini.ReadString(u"Enviroment Settings", u"IProgramGridDraw", u"N");
    }
    r.c_ExportPath = ini.ReadString(kSecExport, u"FilePath", u"");

    // Without a configured folder, exports go to the user's documents folder, whose name depends
    // on the system's major version. Only this case fills c_RPTExportPath, and it does so before
    // the closing backslash is added to c_ExportPath, as it brings its own.
    if (r.c_ExportPath.empty()) {
      r.c_ExportPath =
          GetEnvVar(u"userprofile") + (plat::os::OsMajorVersion() > 5 ? u"\\Documents" : u"\\My Documents");
      if constexpr (kLoad) r.c_RPTExportPath = r.c_ExportPath + u"\\Torvik\\";
    }
    r.c_ExportPath += u'\\';
    if constexpr (kLoad) {
      r.c_RPTXLSExportPath = ini.ReadString(kSecExport, u"RPTXLSFILEPATH", u"");
      r.c_RPTTXTExportPath = ini.ReadString(kSecExport, u"RPTTXTFILEPATH", u"");
    }

    r.ReadSupportCallBack(ini, kSecServer);

    r.FServerMachineName = plat::Trim(ini.ReadString(kSecServer, u"ServerMachineName", u""));
    WideString address = plat::Trim(ini.ReadString(kSecServer, u"ComputerName", u"127.0.0.1"));
    if constexpr (kLoad) {
      // The full reader stops here when a machine name is given without an address. The light
      // reader goes on and meets the same error only after the remaining settings are read.
      if (!r.FServerMachineName.empty() && address.empty()) {
        r.c_sErrorCode = c_sErrNoServerAddress;
        return false;
      }
    }

    const int port = ini.ReadInteger(kSecServer, u"ServerPort", kDefaultServerPort);
    r.ReadWorkDLLPath(ini);

    r.c_PDMCOMPANY = ini.ReadString(kSecClient, u"PDMCOMPANY", u"SmartTerm");
    r.c_PDMInstallPath = ini.ReadString(kSecClient, u"PDMInstallPath", u"");
    r.c_PDMDATAPATH = ini.ReadString(kSecClient, u"PDMDataPath", u"");
    // The registry is asked only when the INI file names no install path. In the first branch the
    // folder found replaces the data path from the INI file as well; in the other an INI data path
    // is kept.
    if (r.c_PDMInstallPath.empty()) {
      if (plat::UpperCase(r.c_PDMCOMPANY) != u"POWERTECH") {
        WideString home;
        // The second key is tried only if the first is missing. If both are, home stays empty and
        // clears both paths.
        if (!ReadKeyDefault(u"Software\\smarteam\\HomeDir", home))
          ReadKeyDefault(u"Software\\smarteam solutions\\smarteam\\HomeDir", home);
        r.c_PDMInstallPath = home;
        r.c_PDMDATAPATH = home;
      } else {
        plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
        if (reg.OpenKeyReadOnly(u"Software\\PowerTech")) {
          r.c_PDMInstallPath = reg.ReadString(u"EXE");
          if (r.c_PDMDATAPATH.empty()) r.c_PDMDATAPATH = reg.ReadString(u"ERPINTERFLOW");
          reg.CloseKey();
        } else {
          r.c_PDMInstallPath.clear();
        }
      }
    }

    if constexpr (kLoad) {
      r.c_RunMode = ini.ReadString(kSecClient, u"RunMode", u"");
      r.c_SmarTeamPath = ini.ReadString(kSecClient, u"SmarTeamPATH", u"");
    } else {
      r.c_Preposition = kEditionLabel;
    }

    r.DeriveChangeTypes();

    // Drops one closing separator, so that "A;B;" gives two servers and not an empty third. A lone
    // ";" becomes empty and ends in the error below.
    if (!address.empty() && address.back() == u';') address.pop_back();
    if (address.empty()) {
      r.c_sErrorCode = c_sErrNoServerAddress;
      return false;
    }
    std::vector<WideString> pieces;
    for (std::size_t start = 0;;) {
      const std::size_t sep = address.find(u';', start);
      if (sep == WideString::npos) {
        pieces.push_back(address.substr(start));
        break;
      }
      pieces.push_back(address.substr(start, sep - start));
      start = sep + 1;
    }
    // Row 0 holds the addresses and row 1 the ports, with one column for each server; all columns
    // get the same port. "A;B" with port 211 gives columns (A, 211) and (B, 211). The address is
    // not empty here, so there is at least one column.
    plat::Variant list = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(pieces.size()) - 1}});
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      list.At(0, static_cast<int>(k)) = pieces[k];
      list.At(1, static_cast<int>(k)) = port;
    }
    // Assigned only once the list is complete, so a refresh that stopped earlier leaves the
    // previous list in place.
    r.c_vRemoteIP = std::move(list);

    r.ResolveWorkDLLPath(u"C_PKG\\");
    return true;
  }
};

}  // namespace stavor_detail

// ---------------------------------------------------------------------------
// TStavorIniC

TStavorIniC::TStavorIniC() { Refresh(); }

TStavorIniC::~TStavorIniC() = default;

bool TStavorIniC::Refresh() { return stavor_detail::ClientRefresh::Run(*this); }

// Looks the server's name up again, stores the address in the INI file and rereads the whole
// configuration from there. Without a name or a lookup result, file and fields stay as they are.
// The new address replaces the whole "ComputerName" entry, including a list of several servers.
void TStavorIniC::RefreshServerIP() {
  if (FServerMachineName.empty()) return;
  const WideString ip = HostNameToIP(FServerMachineName);
  if (ip.empty()) return;
  {
    // The inner scope destroys this object before Refresh opens the same file.
    plat::os::IniFile ini(c_sIniFileName);
    ini.WriteString(kSecServer, u"ComputerName", ip);
  }
  Refresh();
}

bool TStavorIniC::SetIPToObjectBroker(IObjectBrokerServers& oObjectBroker) {
  // The list is no array until a refresh has run to its server step, so the call fails with a code
  // instead of reading bounds.
  if (!plat::VarIsArray(c_vRemoteIP)) {
    c_sErrorCode = c_sErrNoServerAddress;
    return false;
  }
  // Dimension 2 counts the servers; dimension 1 tells address from port.
  const int low = plat::VarArrayLowBound(c_vRemoteIP, 2);
  const int high = plat::VarArrayHighBound(c_vRemoteIP, 2);
  for (int k = low; k <= high; ++k)
    oObjectBroker.AddServer(plat::VarToStr(c_vRemoteIP.At(0, k)), c_vRemoteIP.At(1, k).ToInt(), true);
  return true;
}

// ---------------------------------------------------------------------------
// TStavorIniLoadC

TStavorIniLoadC::TStavorIniLoadC() {
  // The result is not checked: the snapshot is filled after a failed refresh too, and its
  // ErrorCode carries the message code, if one was set.
  Refresh();
  TStavorCRecord& d = FStavorCData;
  d.ErrorCode = c_sErrorCode;
  d.InstallPath = c_sInstallPath;
  d.UserProfilePath = c_sUserProfilePath;
  d.UserProfileType = c_sUserProfileType;
  d.UserName = c_sUserName;
  d.UICodePage = c_sUICodePage;
  d.UICodePage2 = c_sUICodePage2;
  d.DBCodePage = c_sDBCodePage;
  d.OSCodePage = c_sOSCodePage;
  d.UIChangeType = c_sUIChangeType;
  d.DataChangeType = c_sDataChangeType;
  d.MidasSupportCallBack = c_sMidasSupportCallBack;
  d.IniFileName = c_sIniFileName;
  d.RemoteIP = c_vRemoteIP;
  d.Language = c_sLanguage;
  d.Language2 = c_sLanguage2;
  d.Version = c_Version;
  d.PDMInstallPath = c_PDMInstallPath;
  d.ConnectType = c_connectType;
  d.PDMCompany = c_PDMCOMPANY;
  d.PDMDATAPath = c_PDMDATAPATH;
  d.LangPath = c_sLangPath;
  d.ExportPath = c_ExportPath;
  d.RPTXLSExportPath = c_RPTXLSExportPath;
  d.RPTTXTExportPath = c_RPTTXTExportPath;
  d.RPTExportPath = c_RPTExportPath;
  d.ServerMachineName = FServerMachineName;
  d.BarCodeUniCode = c_BarCodeUniCode;
  d.IProgramGridDraw = c_IProgramGridDraw;
  // RunMode, SmarTeamPath, Preposition, RelationDataPath and GridViewDataPath
  // stay empty: their readers fill them where they need them.
}

TStavorIniLoadC::~TStavorIniLoadC() = default;

// Updates the reader's own fields only; the record from StavorCData() keeps its values from
// construction.
bool TStavorIniLoadC::Refresh() { return stavor_detail::ClientRefresh::Run(*this); }

// ---------------------------------------------------------------------------
// Classless routines

WideString GetInstallPath() {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (!reg.OpenKeyReadOnly(c_sStavorRegKey)) return {};
  WideString path = reg.ReadString(u"ClientPath");
  // The path is returned as stored, without the closing backslash that LocateIniFile adds, so
  // callers must not count on one.
  if (path.empty()) path = reg.ReadString(u"ServerPath");
  reg.CloseKey();
  return path;
}

WideString HostNameToIP(WideView hostName) {
  if (hostName.empty()) return {};
  return plat::os::HostNameToIP(hostName);
}

WideString ResolveWorkPath(WideView path, WideView baseFolder) {
  // A drive letter, a UNC share ("\\server") or this machine's root.
  const bool hasDrive = (path.size() >= 2 && path[1] == u':') ||
                        (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\') ||
                        (!path.empty() && path[0] == u'/');
  if (hasDrive) return WideString(path);
  WideString out(baseFolder);
  // One leading backslash is dropped because the base folder is expected to end with one; no
  // separator is added here. With base "C:\App\" both "\Bin\" and "Bin\" give "C:\App\Bin\".
  out += (!path.empty() && path[0] == u'\\') ? path.substr(1) : path;
  return out;
}

WideString GetEnvVar(WideView name) {
  // The system reads variables into a buffer of 4,097 characters.
  constexpr std::size_t kMax = 4097;
  WideString v = plat::os::GetEnv(name);
  if (v.size() > kMax) v.resize(kMax);
  return v;
}

WideString ReadStavorSetting(WideView valueName, WideView defaultValue) {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (reg.OpenKeyReadOnly(c_sStavorRegKey) && reg.ValueExists(valueName)) {
    WideString v = reg.ReadString(valueName);
    // An empty stored value counts as absent, so the registry cannot blank out a default.
    if (!v.empty()) return v;
  }
  return WideString(defaultValue);
}
