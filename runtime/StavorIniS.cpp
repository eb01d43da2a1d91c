/*
 * Loads the server settings from the ini file into a table of variants and builds the ADO and
 * FireDAC connection strings from that table. The constructor runs Refresh, which must read the
 * installation key before it can locate the file, and which fills a local table that becomes the
 * object's own only near the end. RefreshServerIP turns stored machine names into addresses,
 * writes them back to the same file and runs Refresh again, so the strings follow the file and are
 * not patched in place.
 */
#include "runtime/StavorIniS.h"

#include <initializer_list>
#include <utility>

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
constexpr char16_t kSecDBE[] = u"DBE Setting";
constexpr char16_t kSecPwdCtrl[] = u"DBPasswordCtrl";

// The placeholders in these templates are filled by position, so an argument list in Refresh must
// keep the order written here. The variants without a catalog take one argument less.
constexpr char16_t kAdoIntegratedDB[] =
    u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=%s;Persist Security Info=True;"
    u"Initial Catalog=%s;Data Source=%s;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=%d;"
    u"Workstation ID=%s;Use Encryption for Data=False;Tag with column collation when possible=False";
constexpr char16_t kAdoIntegratedNoDB[] =
    u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=%s;Persist Security Info=True;"
    u"Data Source=%s;Use Procedure for Prepare=1;Auto Translate=False;Packet Size=%d;Workstation ID=%s;"
    u"Use Encryption for Data=False;Tag with column collation when possible=False";
// Here the password comes before the user name; in the FireDAC template it is the other way round.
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
  // With "HOST\SQL1" in the server key, the server becomes "HOST", the instance "SQL1", both keys
  // are rewritten and the result is "HOST\SQL1" again. The next read finds no backslash and writes
  // nothing.
  WideString server = plat::Trim(ini.ReadString(kSecDBE, serverKey, serverDefault));
  if (server.find(u'\\') != WideString::npos) {
    // CutToken shortens the text it is given, so it works on a copy; what remains there is the
    // instance.
    WideString rest = server;
    server = plat::Trim(CutToken(rest, u"\\"));
    // Replaces whatever the caller read from the instance key: the server key wins when both name
    // an instance.
    instance = plat::Trim(rest);
    ini.WriteString(kSecDBE, serverKey, server);
    ini.WriteString(kSecDBE, instanceKey, instance);
  }
  return instance.empty() ? server : server + u"\\" + instance;
}

// The kind whose name the text matches regardless of case; any other text
// is taken as `otherwise`.
template <class Kind>
Kind KindByName(const Variant& name, std::initializer_list<std::pair<WideView, Kind>> kinds, Kind otherwise) {
  const WideString text = name.ToString();
  for (const auto& [kindName, kind] : kinds)
    if (plat::SameText(text, kindName)) return kind;
  return otherwise;
}

}  // namespace

WideString DefaultDBLogin() { return ReadStavorSetting(u"DefaultDBLogin", u"sa"); }

// The result is dropped, so an object exists even when the installation key cannot be read; its
// connection strings are then empty and its report type is still dtUnKnow.
TStavorIniS::TStavorIniS() { Refresh(); }

TStavorIniS::~TStavorIniS() = default;

bool TStavorIniS::Refresh() {
  ResetInstallFields();
  // Leaves before the table and the connection strings are touched, so after a failed reload they
  // keep their earlier values.
  if (!ReadInstallKey(u"ServerPath")) return false;
  LocateIniFile(kServerIni);
  plat::os::IniFile ini(c_sIniFileName);

  // Both bounds are inclusive: five rows of nine columns. Cells that get no value below, such as
  // (1, 5), stay as created.
  Variant ap = plat::VarArrayCreate({{0, 4}, {0, 8}});
  ReadLanguageAndCodePages(ini, s_Version);

  FServerMachineName = plat::Trim(ini.ReadString(kSecDBE, u"ServerMachineName", u""));
  // Must be read before ReadDataSource, which appends this instance to the server name or
  // overwrites it with the one found in the server key.
  FMainDBInstance = plat::Trim(ini.ReadString(kSecDBE, u"MainDBInstance", u""));
  const WideString mainSource = ReadDataSource(ini, u"MainServerName", u"", u"MainDBInstance", FMainDBInstance);
  FRPTServerName = plat::Trim(ini.ReadString(kSecDBE, u"RPTServerName", u""));
  FRPTDBInstance = plat::Trim(ini.ReadString(kSecDBE, u"RPTDBInstance", u""));
  // The report server is kept under "TempAlias", the same key RefreshServerIP writes.
  const WideString rptSource = ReadDataSource(ini, u"TempAlias", u"PellamTemp", u"RPTDBInstance", FRPTDBInstance);

  // Kept in one byte, as the setting always was.
  const std::uint8_t certification = static_cast<std::uint8_t>(ini.ReadInteger(kSecDBE, u"SQLCertification", 2));

  // Shared fallback for the main, report and EDI user names, looked up once.
  const WideString defaultLogin = DefaultDBLogin();
  ap.At(0, 1) = ini.ReadString(kSecDBE, u"MainUserName", defaultLogin);
  // A non-empty value here selects the B decoding for the main password and, through FISIQN, for
  // the report password too, which is then read from "TempDBPassword" instead of "TempPassword".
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
  // The report row holds its data source in column 0, where the main row holds its alias; the main
  // data source is in column 5.
  ap.At(1, 0) = rptSource;
  ap.At(1, 1) = ini.ReadString(kSecDBE, u"TempUserName", defaultLogin);
  ap.At(1, 2) = FISIQN ? DecodePasswordB(ini.ReadString(kSecDBE, u"TempDBPassword", u""))
                       : DecodePasswordA(ini.ReadString(kSecDBE, u"TempPassword", u""));
  ap.At(1, 3) = ini.ReadString(kSecDBE, u"TempDBType", u"PARADOX");
  ap.At(1, 4) = ini.ReadString(kSecDBE, u"TempDBName", u"");
  c_AdoRptKind = ini.ReadString(kSecDBE, u"TempDBKind", u"");
  c_AdoRptDB = ini.ReadString(kSecDBE, u"TempRPTDB", u"");
  ap.At(1, 6) = ini.ReadInteger(kSecDBE, u"TDSPACKETSIZE", 4096);

  // This one value goes into the main strings as well as the report strings; both rows read it
  // from the same key.
  const int packetSize = ap.At(1, 6).ToInt();
  const WideString workstation = GetRegComputerName();
  // A reference into the table, valid only until the table is moved away further down.
  const Variant& appName = ap.At(0, 6);
  const Variant qxrServer(u"QXRServer");
  // Only 0 selects integrated login; the default 2 and other values take the branch with user name
  // and password. The choice affects the ADO strings alone, as the FireDAC strings are built alike
  // in both branches.
  if (certification == 0) {
    c_AdoConnectString = plat::Format(kAdoIntegratedDB, {appName, ap.At(0, 4), ap.At(0, 5), packetSize, workstation});
    c_FDConnectString = plat::Format(kFireDAC, {ap.At(0, 5), ap.At(0, 1), ap.At(0, 2), ap.At(0, 4), qxrServer});
    // Names no catalog, so the connection does not depend on the configured database.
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
  ReadSupportCallBack(ini, kSecPwdCtrl);
  ap.At(2, 3) = ini.ReadString(kSecDBE, u"DataBaseCodeOrder", u"Chinese_Taiwan_Stroke_BIN");
  ap.At(3, 0) = ini.ReadString(kSecDBE, u"EctAlias", u"EDIDATA");
  ap.At(3, 1) = ini.ReadString(kSecDBE, u"EctUserName", defaultLogin);
  ap.At(3, 2) = ini.ReadString(kSecDBE, u"EctPassword", u"");
  ap.At(3, 3) = ini.ReadString(kSecDBE, u"EctDBIP", u"");
  ReadWorkDLLPath(ini);
  ap.At(4, 1) = ini.ReadString(u"BATCH Setting", u"BATCHPath", u"");

  // Names not listed fall back, so "oracle" gives dtORACLE while "MSSQL" and unknown texts give
  // dtMSSQL. For the report database the fallback is dtParadox, so a completed load never leaves
  // dtUnKnow.
  c_SQLType = KindByName(ap.At(0, 3), {{u"ORACLE", dtORACLE}, {u"DB2", dtDB2}}, dtMSSQL);
  FReportDBType = KindByName(ap.At(1, 3), {{u"POSTGRE", dtPostgre}, {u"MSSQL", dtrMSSQL}}, dtParadox);

  // The last use of the local table: the strings and kinds above have to be derived before this
  // move.
  c_vAliasParam = std::move(ap);
  DeriveChangeTypes();
  ResolveWorkDLLPath(u"S_PKG\\");
  return true;
}

void TStavorIniS::RefreshServerIP() {
  const WideString mainIP = FServerMachineName.empty() ? WideString() : HostNameToIP(FServerMachineName);
  const WideString rptIP = FRPTServerName.empty() ? WideString() : HostNameToIP(FRPTServerName);
  // If neither name resolves, the file and the loaded settings stay as they are.
  if (mainIP.empty() && rptIP.empty()) return;
  {
    // The block ends this object's life before Refresh opens the same file through an object of
    // its own.
    plat::os::IniFile ini(c_sIniFileName);
    // Both keys live in "DBE Setting", where Refresh reads them.
    if (!mainIP.empty()) ini.WriteString(kSecDBE, u"MainServerName", mainIP);
    // Each address is written only if found, so one failed lookup leaves that server's entry
    // alone. The instance keys are not touched, and Refresh joins them to the new address.
    if (!rptIP.empty()) ini.WriteString(kSecDBE, u"TempAlias", rptIP);
  }
  Refresh();
}

WideString GetRegComputerName() {
  plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
  if (reg.OpenKeyReadOnly(u"System\\CurrentControlSet\\Control\\ComputerName\\ComputerName")) {
    WideString name = reg.ReadString(u"ComputerName");
    reg.CloseKey();
    // An empty value counts as missing and falls through to the system's own name.
    if (!name.empty()) return name;
  }
  // No such key on this machine unless an installation wrote one: the
  // machine's own name stands in.
  return plat::os::ComputerName();
}
