#pragma once
// The installation registry key and the client configuration "StavorC.ini".
#include <cstdint>

#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace plat::os {
class IniFile;
}

// Local-machine key of the installation; always opened read-only.
inline constexpr char16_t c_sStavorRegKey[] = u"Software\\QXR\\Stavor";

// Message codes a reader leaves in ErrorCode.
inline constexpr char16_t c_sErrNoInstallation[] = u"E;000015";
inline constexpr char16_t c_sErrNoServerAddress[] = u"E;000016";

// Change kinds of the runtime package's code converter. What each kind
// converts is the converter's business; the readers only derive the ordinal.
enum TCodePageChangeType : std::uint8_t {
  cctNone = 0,
  cctBig5ToGB = 1,
  cctGBToBig5 = 2,
  cctBig5OnGBSystem = 3,
};

// The change kinds for a language and its code pages, compared as exact
// texts: nothing is converted unless the language is "CHT".
void DeriveCodePageChangeTypes(plat::WideView language, plat::WideView uiCodePage, plat::WideView dbCodePage,
                               plat::WideView osCodePage, TCodePageChangeType& uiChangeType,
                               TCodePageChangeType& dataChangeType);

// The data module's object broker as the readers see it: a list of
// application servers that entries are added to, in order.
class IObjectBrokerServers {
 public:
  virtual ~IObjectBrokerServers() = default;
  virtual void AddServer(plat::WideView computerName, int port, bool enabled) = 0;
};

// The client configuration as the login context keeps it.
struct TStavorCRecord {
  plat::WideString ErrorCode;
  plat::WideString InstallPath;
  plat::WideString UserProfilePath;
  plat::WideString UserProfileType;
  plat::WideString UserName;
  plat::WideString UICodePage;
  plat::WideString UICodePage2;
  plat::WideString DBCodePage;
  plat::WideString OSCodePage;
  TCodePageChangeType UIChangeType = cctNone;
  TCodePageChangeType DataChangeType = cctNone;
  bool MidasSupportCallBack = false;
  plat::WideString IniFileName;
  plat::Variant RemoteIP;
  plat::WideString Language;
  plat::WideString Language2;
  plat::WideString Version;
  plat::WideString PDMInstallPath;
  int ConnectType = 0;
  plat::WideString PDMCompany;
  plat::WideString PDMDATAPath;
  plat::WideString LangPath;
  plat::WideString ExportPath;
  plat::WideString RPTXLSExportPath;
  plat::WideString RPTTXTExportPath;
  plat::WideString RPTExportPath;
  plat::WideString ServerMachineName;
  plat::WideString BarCodeUniCode;
  plat::WideString IProgramGridDraw;
  plat::WideString RunMode;
  plat::WideString SmarTeamPath;
  plat::WideString Preposition;
  plat::WideString RelationDataPath;
  plat::WideString GridViewDataPath;
};

namespace stavor_detail {

struct ClientRefresh;

// What the client and server readers have alike: the installation, the
// profile, the language and code pages, the work-library folders. Each
// reader's Refresh fills it through the steps below.
class ConfigReader {
 public:
  const plat::WideString& InstallPath() const { return c_sInstallPath; }
  const plat::WideString& UserProfilePath() const { return c_sUserProfilePath; }
  const plat::WideString& UserProfileType() const { return c_sUserProfileType; }
  const plat::WideString& UserName() const { return c_sUserName; }
  const plat::WideString& UICodePage() const { return c_sUICodePage; }
  const plat::WideString& UICodePage2() const { return c_sUICodePage2; }
  const plat::WideString& DBCodePage() const { return c_sDBCodePage; }
  const plat::WideString& OSCodePage() const { return c_sOSCodePage; }
  TCodePageChangeType UIChangeType() const { return c_sUIChangeType; }
  TCodePageChangeType DataChangeType() const { return c_sDataChangeType; }
  bool MidasSupportCallBack() const { return c_sMidasSupportCallBack; }
  const plat::WideString& IniFileName() const { return c_sIniFileName; }
  const plat::WideString& ErrorCode() const { return c_sErrorCode; }
  const plat::WideString& Language() const { return c_sLanguage; }
  const plat::WideString& Language2() const { return c_sLanguage2; }
  const plat::WideString& LangPath() const { return c_sLangPath; }
  const plat::WideString& ServerMachineName() const { return FServerMachineName; }
  void GetDLLPath(plat::StringList& oDLLPath) const;

 protected:
  ConfigReader() = default;
  ~ConfigReader() = default;
  ConfigReader(const ConfigReader&) = delete;
  ConfigReader& operator=(const ConfigReader&) = delete;

  void ResetInstallFields();
  // The install folder from value pathValue of the installation key, and
  // "ProfileType"; false with E;000015 when the key is missing.
  bool ReadInstallKey(plat::WideView pathValue);
  // Ends the install folder with a backslash and finds the INI file: in the
  // user's profile folder when per-user profiles are on and it holds the
  // file, else in the install folder.
  void LocateIniFile(plat::WideView iniName);
  // "LangType" to "DBCodePage", in the order the readers always read them.
  void ReadLanguageAndCodePages(const plat::os::IniFile& ini, plat::WideString& version);
  // "1", "Y", "YES", "TRUE" in any case.
  void ReadSupportCallBack(const plat::os::IniFile& ini, plat::WideView section);
  void ReadWorkDLLPath(const plat::os::IniFile& ini);
  void DeriveChangeTypes();
  // Turns the "name=value" lines into absolute folders, or gives the one
  // default folder below the install folder when there are none.
  void ResolveWorkDLLPath(plat::WideView defaultFolder);

  plat::WideString c_sInstallPath;
  plat::WideString c_sUserProfilePath;
  plat::WideString c_sUserProfileType;
  plat::WideString c_sUserName;
  plat::WideString c_sUICodePage;
  plat::WideString c_sUICodePage2;
  plat::WideString c_sDBCodePage;
  plat::WideString c_sOSCodePage;
  TCodePageChangeType c_sUIChangeType = cctNone;
  TCodePageChangeType c_sDataChangeType = cctNone;
  bool c_sMidasSupportCallBack = false;
  plat::WideString c_sIniFileName;
  plat::WideString c_sErrorCode;
  plat::StringList c_oWorkDLLPath;
  plat::WideString c_sLanguage;
  plat::WideString c_sLanguage2;
  plat::WideString c_sLangPath;
  plat::WideString FServerMachineName;
};

// What the light and the full client reader have alike besides.
class ClientConfigReader : public ConfigReader {
 public:
  const plat::Variant& RemoteIP() const { return c_vRemoteIP; }
  const plat::WideString& Version() const { return c_Version; }
  const plat::WideString& PDMInstallPath() const { return c_PDMInstallPath; }
  const plat::WideString& PDMCompany() const { return c_PDMCOMPANY; }
  const plat::WideString& PDMDATAPath() const { return c_PDMDATAPATH; }
  const plat::WideString& ExportPath() const { return c_ExportPath; }

 protected:
  ClientConfigReader() = default;
  ~ClientConfigReader() = default;

  plat::Variant c_vRemoteIP;
  plat::WideString c_Version;
  plat::WideString c_PDMInstallPath;
  plat::WideString c_PDMCOMPANY;
  plat::WideString c_PDMDATAPATH;
  plat::WideString c_ExportPath;
};

}  // namespace stavor_detail

// Light reader of the client configuration; create, read, free.
class TStavorIniC : public stavor_detail::ClientConfigReader {
 public:
  TStavorIniC();
  ~TStavorIniC();

  bool Refresh();
  void RefreshServerIP();
  bool SetIPToObjectBroker(IObjectBrokerServers& oObjectBroker);

  const plat::WideString& Preposition() const { return c_Preposition; }

 private:
  friend struct stavor_detail::ClientRefresh;
  plat::WideString c_Preposition;
};

// Full reader that the login context creates once per window; its values
// are kept in StavorCData().
class TStavorIniLoadC : public stavor_detail::ClientConfigReader {
 public:
  TStavorIniLoadC();
  ~TStavorIniLoadC();

  bool Refresh();
  // The snapshot taken at construction.
  const TStavorCRecord& StavorCData() const { return FStavorCData; }

  int ConnectType() const { return c_connectType; }
  const plat::WideString& RPTXLSExportPath() const { return c_RPTXLSExportPath; }
  const plat::WideString& RPTTXTExportPath() const { return c_RPTTXTExportPath; }
  const plat::WideString& RPTExportPath() const { return c_RPTExportPath; }
  const plat::WideString& BarCodeUniCode() const { return c_BarCodeUniCode; }
  const plat::WideString& IProgramGridDraw() const { return c_IProgramGridDraw; }
  const plat::WideString& RunMode() const { return c_RunMode; }
  const plat::WideString& SmarTeamPath() const { return c_SmarTeamPath; }

 private:
  friend struct stavor_detail::ClientRefresh;
  int c_connectType = 1;
  plat::WideString c_RPTXLSExportPath;
  plat::WideString c_RPTTXTExportPath;
  plat::WideString c_RPTExportPath;
  plat::WideString c_BarCodeUniCode;
  plat::WideString c_IProgramGridDraw;
  plat::WideString c_RunMode;
  plat::WideString c_SmarTeamPath;
  TStavorCRecord FStavorCData;
};

// "ClientPath", else "ServerPath" of the installation key; "" when neither.
plat::WideString GetInstallPath();
// First IPv4 address of a host name in dotted form; "" when the lookup fails.
plat::WideString HostNameToIP(plat::WideView hostName);
// A path with a drive part (or this machine's "/") stays; "\x" and "x" are
// taken relative to the base folder.
plat::WideString ResolveWorkPath(plat::WideView path, plat::WideView baseFolder);
// "" when the variable is not set.
plat::WideString GetEnvVar(plat::WideView name);
// A value of the installation key that overrides a built-in default when it
// is present and not empty.
plat::WideString ReadStavorSetting(plat::WideView valueName, plat::WideView defaultValue);
