#pragma once
// The server installation's configuration "StavorS.ini" and the database
// connection strings built from it.
#include <cstdint>

#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "runtime/StavorIni.h"

enum TDBServerType : std::uint8_t { dtMSSQL, dtORACLE, dtDB2 };
enum TReportServerType : std::uint8_t { dtUnKnow, dtParadox, dtPostgre, dtrMSSQL };

// Login used where the file names none; the installation key's value
// "DefaultDBLogin" overrides the built-in "sa".
plat::WideString DefaultDBLogin();

class TStavorIniS {
 public:
  TStavorIniS();
  ~TStavorIniS();
  TStavorIniS(const TStavorIniS&) = delete;
  TStavorIniS& operator=(const TStavorIniS&) = delete;

  bool Refresh();
  void RefreshServerIP();
  void GetDLLPath(plat::StringList& oDLLPath) const;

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
  // [0..4, 0..8]: main database, report database, password control, EDI
  // database, batch folder.
  const plat::Variant& AliasParam() const { return c_vAliasParam; }
  const plat::WideString& ErrorCode() const { return c_sErrorCode; }
  const plat::WideString& Version() const { return s_Version; }
  TDBServerType SQLType() const { return c_SQLType; }
  TReportServerType ReportDBType() const { return FReportDBType; }
  // The connection strings carry the database password: never log them as they are.
  const plat::WideString& AdoConnectString() const { return c_AdoConnectString; }
  const plat::WideString& AdoConnectString_ZQBIN() const { return S_AdoConnectString_ZQBIN; }
  const plat::WideString& FDConnectString() const { return c_FDConnectString; }
  const plat::WideString& AdoRptConnectString() const { return c_AdoRptConnectString; }
  const plat::WideString& FDRPTConnectString() const { return c_FDRptConnectString; }
  const plat::WideString& AdoRPTKind() const { return c_AdoRptKind; }
  const plat::WideString& AdoRPTDB() const { return c_AdoRptDB; }
  const plat::WideString& Language() const { return c_sLanguage; }
  const plat::WideString& Language2() const { return c_sLanguage2; }
  const plat::WideString& LangPath() const { return c_sLangPath; }
  const plat::WideString& ServerMachineName() const { return FServerMachineName; }
  const plat::WideString& MainDBInstance() const { return FMainDBInstance; }
  const plat::WideString& RPTServerName() const { return FRPTServerName; }
  const plat::WideString& RPTDBInstance() const { return FRPTDBInstance; }
  bool ISIQN() const { return FISIQN; }

 private:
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
  plat::Variant c_vAliasParam;
  plat::WideString c_sErrorCode;
  plat::StringList c_oWorkDLLPath;
  plat::WideString s_Version;
  TDBServerType c_SQLType = dtMSSQL;
  TReportServerType FReportDBType = dtUnKnow;
  plat::WideString c_AdoConnectString;
  plat::WideString S_AdoConnectString_ZQBIN;
  plat::WideString c_FDConnectString;
  plat::WideString c_AdoRptConnectString;
  plat::WideString c_FDRptConnectString;
  plat::WideString c_AdoRptKind;
  plat::WideString c_AdoRptDB;
  plat::WideString c_sLanguage;
  plat::WideString c_sLanguage2;
  plat::WideString c_sLangPath;
  plat::WideString FServerMachineName;
  plat::WideString FMainDBInstance;
  plat::WideString FRPTServerName;
  plat::WideString FRPTDBInstance;
  bool FISIQN = false;
};

// The computer name the system registers ("" when the registry holds none
// and the machine gives none).
plat::WideString GetRegComputerName();
