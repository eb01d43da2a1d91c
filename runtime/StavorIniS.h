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

class TStavorIniS : public stavor_detail::ConfigReader {
 public:
  TStavorIniS();
  ~TStavorIniS();

  bool Refresh();
  void RefreshServerIP();

  // [0..4, 0..8]: main database, report database, password control, EDI
  // database, batch folder.
  const plat::Variant& AliasParam() const { return c_vAliasParam; }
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
  const plat::WideString& MainDBInstance() const { return FMainDBInstance; }
  const plat::WideString& RPTServerName() const { return FRPTServerName; }
  const plat::WideString& RPTDBInstance() const { return FRPTDBInstance; }
  bool ISIQN() const { return FISIQN; }

 private:
  plat::Variant c_vAliasParam;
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
  plat::WideString FMainDBInstance;
  plat::WideString FRPTServerName;
  plat::WideString FRPTDBInstance;
  bool FISIQN = false;
};

// The computer name the system registers ("" when the registry holds none
// and the machine gives none).
plat::WideString GetRegComputerName();
