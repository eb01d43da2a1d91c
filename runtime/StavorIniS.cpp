#include "runtime/StavorIniS.h"

#include "platform/core/Format.h"
#include "platform/os/Environment.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "runtime/Passwords.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;

namespace {

constexpr char16_t kServerIni[] = u"StavorS.ini";
constexpr char16_t kSecClient[] = u"Client Components";
constexpr char16_t kSecCodePage[] = u"CodePage";
constexpr char16_t kSecDBE[] = u"DBE Setting";
constexpr char16_t kSecPwdCtrl[] = u"DBPasswordCtrl";

constexpr char16_t kAdoIntegratedDB[] =
    u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=%s;Persist Security Info=True;"
    u"Initial Catalog=%s;Data Source=%s;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=%d;"
    u"Workstation ID=%s;Use Encryption for Data=False;Tag with column collation when possible=False";
constexpr char16_t kAdoIntegratedNoDB[] =
    u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=%s;Persist Security Info=True;"
    u"Data Source=%s;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=%d;Workstation ID=%s;"
    u"Use Encryption for Data=False;Tag with column collation when possible=False";
constexpr char16_t kAdoLoginDB[] =
    u"Provider=SQLOLEDB.1;Application Name=%s;Password=%s;Persist Security Info=True;User ID=%s;"
    u"Initial Catalog=%s;Data Source=%s;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=%d;"
    u"Workstation ID=%s;Use Encryption for Data=False;Tag with column collation when possible=False";
constexpr char16_t kAdoLoginNoDB[] =
    u"Provider=SQLOLEDB.1;Application Name=%s;Password=%s;Persist Security Info=True;User ID=%s;"
    u"Data Source=%s;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=%d;Workstation ID=%s;"
    u"Use Encryption for Data=False;Tag with column collation when possible=False";
constexpr char16_t kFireDAC[] =
    u"DriverID=MSSQL;Server=%s;User_Name=%s;Password={%s};Database=%s;ApplicationName=%s;Name=FireDAC";

// Reads a "server" or "server\instance" key. An instance written into the
// server key moves to the instance key, and both are written back tidied.
WideString ReadDataSource(plat::os::IniFile& ini, WideView serverKey, WideView serverDefault, WideView instanceKey,
                          WideString& instance) {
  WideString server = plat::Trim(ini.ReadString(kSecDBE, serverKey, serverDefault));
  if (server.find(u'\\') != WideString::npos) {
    WideString rest = server;
    server = plat::Trim(CutToken(rest, u"\\"));
    instance = plat::Trim(rest);
    ini.WriteString(kSecDBE, serverKey, server);
    ini.WriteString(kSecDBE, instanceKey, instance);
  }
  return instance.empty() ? server : server + u"\\" + instance;
}

}  // namespace

WideString DefaultDBLogin() { return ReadStavorSetting(u"DefaultDBLogin", u"sa"); }

TStavorIniS::TStavorIniS() { Refresh(); }

TStavorIniS::~TStavorIniS() = default;

bool TStavorIniS::Refresh() {
  c_sErrorCode.clear();
  c_sInstallPath.clear();
  c_sUserProfilePath.clear();
  c_sUserProfileType = u"0";
  c_sUserName = u"Default";
  c_sUICodePage = u"950";
  c_sUICodePage2.clear();
  c_sDBCodePage = u"950";
  c_sOSCodePage = SystemCodePageText();
  c_sMidasSupportCallBack = false;
  c_sIniFileName.clear();

  {
    plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
    if (!reg.OpenKeyReadOnly(c_sStavorRegKey)) {
      c_sErrorCode = c_sErrNoInstallation;
      return false;
    }
    c_sInstallPath = reg.ReadString(u"ServerPath");
    c_sUserProfileType = reg.ReadString(u"ProfileType");
    reg.CloseKey();
  }
  if (c_sInstallPath.empty() || c_sInstallPath.back() != u'\\') c_sInstallPath += u'\\';

  LocateProfileIni(c_sInstallPath, c_sUserProfileType, kServerIni, c_sUserName, c_sUserProfilePath, c_sIniFileName);
  plat::os::IniFile ini(c_sIniFileName);

  Variant ap = plat::VarArrayCreate({{0, 4}, {0, 8}});
  c_sLanguage = ini.ReadString(kSecClient, u"LangType", u"ENG");
  c_sLanguage2 = ini.ReadString(kSecClient, u"LangType2", u"ENG");
  c_sLangPath = ini.ReadString(kSecClient, u"LANGPATH", c_sInstallPath + u"LANG");
  s_Version = ini.ReadString(u"ProductVersion", u"Version", u"");
  c_sUICodePage = ini.ReadString(kSecCodePage, u"UICodePage", u"950");
  c_sUICodePage2 = ini.ReadString(kSecCodePage, u"UICodePage2", u"");
  c_sDBCodePage = ini.ReadString(kSecCodePage, u"DBCodePage", u"950");

  FServerMachineName = plat::Trim(ini.ReadString(kSecDBE, u"ServerMachineName", u""));
  FMainDBInstance = plat::Trim(ini.ReadString(kSecDBE, u"MainDBInstance", u""));
  const WideString mainSource = ReadDataSource(ini, u"MainServerName", u"", u"MainDBInstance", FMainDBInstance);
  FRPTServerName = plat::Trim(ini.ReadString(kSecDBE, u"RPTServerName", u""));
  FRPTDBInstance = plat::Trim(ini.ReadString(kSecDBE, u"RPTDBInstance", u""));
  const WideString rptSource = ReadDataSource(ini, u"TempAlias", u"PellamTemp", u"RPTDBInstance", FRPTDBInstance);

  // Kept in one byte, as the setting always was.
  const std::uint8_t certification = static_cast<std::uint8_t>(ini.ReadInteger(kSecDBE, u"SQLCertification", 2));

  const WideString defaultLogin = DefaultDBLogin();
  ap.At(0, 1) = ini.ReadString(kSecDBE, u"MainUserName", defaultLogin);
  const WideString formB = ini.ReadString(kSecDBE, u"OOOOOO", u"");
  FISIQN = !formB.empty();
  ap.At(0, 2) = FISIQN ? DecodePasswordB(formB) : DecodePasswordA(ini.ReadString(kSecDBE, u"XXXXXX", u""));
  ap.At(0, 8) = static_cast<int>(certification);
  ap.At(0, 0) = ini.ReadString(kSecDBE, u"MainAlias", u"Pellam");
  ap.At(0, 3) = ini.ReadString(kSecDBE, u"MainDBType", u"MSSQL");
  ap.At(0, 4) = ini.ReadString(kSecDBE, u"MainDBName", u"");
  ap.At(0, 5) = mainSource;
  ap.At(0, 6) = ini.ReadString(kSecDBE, u"ApplicationName", u"QXR");
  ap.At(0, 7) = ini.ReadInteger(kSecDBE, u"TDSPACKETSIZE", 4096);
  ap.At(1, 0) = rptSource;
  ap.At(1, 1) = ini.ReadString(kSecDBE, u"TempUserName", defaultLogin);
  ap.At(1, 2) = FISIQN ? DecodePasswordB(ini.ReadString(kSecDBE, u"TempDBPassword", u""))
                       : DecodePasswordA(ini.ReadString(kSecDBE, u"TempPassword", u""));
  ap.At(1, 3) = ini.ReadString(kSecDBE, u"TempDBType", u"PARADOX");
  ap.At(1, 4) = ini.ReadString(kSecDBE, u"TempDBName", u"");
  c_AdoRptKind = ini.ReadString(kSecDBE, u"TempDBKind", u"");
  c_AdoRptDB = ini.ReadString(kSecDBE, u"TempRPTDB", u"");
  ap.At(1, 6) = ini.ReadInteger(kSecDBE, u"TDSPACKETSIZE", 4096);

  const int packetSize = ap.At(1, 6).ToInt();
  const WideString workstation = GetRegComputerName();
  const Variant& appName = ap.At(0, 6);
  const Variant qxrServer(u"QXRServer");
  if (certification == 0) {
    c_AdoConnectString = plat::Format(kAdoIntegratedDB, {appName, ap.At(0, 4), ap.At(0, 5), packetSize, workstation});
    c_FDConnectString = plat::Format(kFireDAC, {ap.At(0, 5), ap.At(0, 1), ap.At(0, 2), ap.At(0, 4), qxrServer});
    S_AdoConnectString_ZQBIN = plat::Format(kAdoIntegratedNoDB, {appName, ap.At(0, 5), packetSize, workstation});
    c_AdoRptConnectString =
        plat::Format(kAdoIntegratedDB, {appName, ap.At(1, 4), ap.At(1, 0), packetSize, workstation});
    c_FDRptConnectString = plat::Format(kFireDAC, {ap.At(1, 0), ap.At(1, 1), ap.At(1, 2), ap.At(1, 4), qxrServer});
  } else {
    c_AdoConnectString = plat::Format(
        kAdoLoginDB, {appName, ap.At(0, 2), ap.At(0, 1), ap.At(0, 4), ap.At(0, 5), packetSize, workstation});
    c_FDConnectString = plat::Format(kFireDAC, {ap.At(0, 5), ap.At(0, 1), ap.At(0, 2), ap.At(0, 4), qxrServer});
    S_AdoConnectString_ZQBIN =
        plat::Format(kAdoLoginNoDB, {appName, ap.At(0, 2), ap.At(0, 1), ap.At(0, 5), packetSize, workstation});
    c_AdoRptConnectString = plat::Format(
        kAdoLoginDB, {appName, ap.At(1, 2), ap.At(1, 1), ap.At(1, 4), ap.At(1, 0), packetSize, workstation});
    c_FDRptConnectString = plat::Format(kFireDAC, {ap.At(1, 0), ap.At(1, 1), ap.At(1, 2), ap.At(1, 4), qxrServer});
  }

  ap.At(2, 0) = plat::Trim(ini.ReadString(kSecPwdCtrl, u"DBComputer", u""));
  ap.At(2, 1) = ini.ReadInteger(kSecPwdCtrl, u"ServerPort", 211);
  ap.At(2, 2) = ini.ReadInteger(kSecPwdCtrl, u"ClientSocketPort", 1024);
  c_sMidasSupportCallBack = IsSupportCallBackText(ini.ReadString(kSecPwdCtrl, u"SupportCallBack", u"0"));
  ap.At(2, 3) = ini.ReadString(kSecDBE, u"DataBaseCodeOrder", u"Chinese_Taiwan_Stroke_BIN");
  ap.At(3, 0) = ini.ReadString(kSecDBE, u"EctAlias", u"EDIDATA");
  ap.At(3, 1) = ini.ReadString(kSecDBE, u"EctUserName", defaultLogin);
  ap.At(3, 2) = ini.ReadString(kSecDBE, u"EctPassword", u"");
  ap.At(3, 3) = ini.ReadString(kSecDBE, u"EctDBIP", u"");
  c_oWorkDLLPath.Clear();
  ini.ReadSectionValues(u"WorkDLLPath", c_oWorkDLLPath);
  ap.At(4, 1) = ini.ReadString(u"BATCH Setting", u"BATCHPath", u"");

  const WideString mainType = ap.At(0, 3).ToString();
  if (plat::SameText(mainType, u"ORACLE"))
    c_SQLType = dtORACLE;
  else if (plat::SameText(mainType, u"DB2"))
    c_SQLType = dtDB2;
  else
    c_SQLType = dtMSSQL;
  const WideString rptType = ap.At(1, 3).ToString();
  if (plat::SameText(rptType, u"POSTGRE"))
    FReportDBType = dtPostgre;
  else if (plat::SameText(rptType, u"MSSQL"))
    FReportDBType = dtrMSSQL;
  else
    FReportDBType = dtParadox;

  c_vAliasParam = std::move(ap);
  DeriveCodePageChangeTypes(c_sLanguage, c_sUICodePage, c_sDBCodePage, c_sOSCodePage, c_sUIChangeType,
                            c_sDataChangeType);
  ResolveWorkDLLPaths(c_oWorkDLLPath, c_sInstallPath, c_sInstallPath + u"S_PKG\\");
  return true;
}

void TStavorIniS::RefreshServerIP() {
  const WideString mainIP = FServerMachineName.empty() ? WideString() : HostNameToIP(FServerMachineName);
  const WideString rptIP = FRPTServerName.empty() ? WideString() : HostNameToIP(FRPTServerName);
  if (mainIP.empty() && rptIP.empty()) return;
  {
    plat::os::IniFile ini(c_sIniFileName);
    // Both keys live in "DBE Setting", where Refresh reads them.
    if (!mainIP.empty()) ini.WriteString(kSecDBE, u"MainServerName", mainIP);
    if (!rptIP.empty()) ini.WriteString(kSecDBE, u"TempAlias", rptIP);
  }
  Refresh();
}

void TStavorIniS::GetDLLPath(plat::StringList& oDLLPath) const { oDLLPath.Assign(c_oWorkDLLPath); }

WideString GetRegComputerName() {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (reg.OpenKeyReadOnly(u"System\\CurrentControlSet\\Control\\ComputerName\\ComputerName")) {
    WideString name = reg.ReadString(u"ComputerName");
    reg.CloseKey();
    if (!name.empty()) return name;
  }
  // No such key on this machine unless an installation wrote one: the
  // machine's own name stands in.
  return plat::os::ComputerName();
}
