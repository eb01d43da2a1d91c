/*
 * These tests pin how TStavorIniS turns the installation's registry key and StavorS.ini into an
 * error code, the AliasParam matrix, connection strings and library folders. The fixture sets up a
 * private folder and a pinned computer name. Tests that need settings write them before they
 * construct a reader, because the constructor already loads the file; a reader that exists picks
 * up a later change through Refresh(). Some tests also read the file back, since the reader
 * rewrites the server keys when it moves an instance name or resolves a host name.
 */
#include "runtime/StavorIniS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Environment.h"
#include "runtime/Passwords.h"
#include "tests/platform/os/TestEnvConfig.h"

using ostest::DLLPaths;
using ostest::EncodeFormA;
using plat::W;
using plat::WideString;
using plat::WideView;

namespace {

// A server installation in a private folder.
class StavorIniSTest : public ostest::ConfigEnvTest {
 protected:
  // WS01 is the value the expected ADO strings carry as Workstation ID and the one
  // GetRegComputerName() must return, so changing it here breaks both.
  void SetUp() override {
    ConfigEnvTest::SetUp();
    UseInstallation(c_sStavorRegKey, u"ServerPath", "Srv", "StavorS.ini");
    SetRegComputerName(u"WS01");
  }
};

}  // namespace

// Without the key there is no matrix at all: AliasParam() stays Unassigned instead of holding
// defaults, so code that indexes it has to look at ErrorCode() first.
TEST_F(StavorIniSTest, MissingRegistryKeyReportsE000015) {
  UseEmptyRegistry();
  TStavorIniS s;
  EXPECT_EQ(s.ErrorCode(), u"E;000015");
  EXPECT_TRUE(s.AliasParam().IsEmpty());
  EXPECT_EQ(s.AdoConnectString(), u"");
}

// A missing file is no error, unlike a missing registry key. The key supplies the folder and the
// settings take their defaults.
TEST_F(StavorIniSTest, MissingFileGivesTheDefaultMatrix) {
  TStavorIniS s;
  ASSERT_EQ(s.ErrorCode(), u"");
  EXPECT_EQ(s.InstallPath(), Install());
  EXPECT_EQ(s.IniFileName(), Install() + u"StavorS.ini");
  const plat::Variant& ap = s.AliasParam();
  // The upper bounds 4 and 8 make five rows of nine columns. Row 0 describes the main database,
  // row 1 the report database, row 2 the password server's address and ports, row 3 the Ect keys,
  // and row 4 holds the batch path in column 1.
  ASSERT_EQ(plat::VarArrayDimCount(ap), 2);
  EXPECT_EQ(plat::VarArrayHighBound(ap, 1), 4);
  EXPECT_EQ(plat::VarArrayHighBound(ap, 2), 8);

  struct Cell {
    int row, col;
    plat::Variant expected;  // Unassigned: the cell stays unassigned
  };
  const std::vector<Cell> cells = {
      {0, 0, u"Pellam"},
      {0, 1, u"sa"},
      {0, 2, u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {0, 3, u"MSSQL"},
      {0, 4, u""},
      {0, 5, u""},
      {0, 6, u"QXR"},
      {0, 7, 4096},
      {0, 8, 2},
      {1, 0, u"PellamTemp"},
      {1, 1, u"sa"},
      {1, 2, u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {1, 3, u"PARADOX"},
      {1, 4, u""},
      {1, 5, {}},
      {1, 6, 4096},
      {1, 7, {}},
      {1, 8, {}},
      {2, 0, u""},
      {2, 1, 211},
      {2, 2, 1024},
      {2, 3, u"Chinese_Taiwan_Stroke_BIN"},
      {2, 4, {}},
      {3, 0, u"EDIDATA"},
      {3, 1, u"sa"},
      {3, 2, u""},
      {3, 3, u""},
      {3, 4, {}},
      {4, 0, {}},
      {4, 1, u""},
      {4, 2, {}},
      {4, 8, {}},
  };
  // An empty string and an unassigned cell are different results: (1,4) holds u"" while (1,5) was
  // not filled. Code that reads the matrix must cope with both.
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_TRUE(ap.At(c.row, c.col).Identical(c.expected)) << ap.At(c.row, c.col);
  }
  EXPECT_FALSE(s.ISIQN());
  EXPECT_EQ(s.SQLType(), dtMSSQL);
  EXPECT_EQ(s.ReportDBType(), dtParadox);
  EXPECT_EQ(DLLPaths(s), std::vector<WideString>{Install() + u"S_PKG\\"});
}

// Runs one set of settings through each authentication kind. The three ADO strings switch between
// integrated security and a login, while the two FireDAC strings keep the login in every case.
TEST_F(StavorIniSTest, ConnectionStringsForBothAuthenticationKinds) {
  // The passwords are stored encoded and appear in plain form in the expected strings.
  // SQLCertification is left out here because each case appends it to the end, so [DBE Setting]
  // has to remain the last section.
  const std::string base =
      "[DBE Setting]\nApplicationName=ERPAPP\nMainDBName=ERPDB\nMainServerName=dbsrv\nMainDBInstance=SQL1\n"
      "MainUserName=erpuser\nXXXXXX=" +
      EncodeFormA("s3cret") +
      "\nTDSPACKETSIZE=8192\nTempAlias=rptsrv\nTempUserName=rptuser\nTempPassword=" + EncodeFormA("rptpw") +
      "\nTempDBName=RPTDB\n";
  // Shared by all the expected ADO strings. Packet Size comes from TDSPACKETSIZE=8192 and
  // Workstation ID from the computer name pinned in SetUp().
  const WideString tail =
      u";Use Procedure for Prepare=1;Auto Translate=False;Packet Size=8192;Workstation ID=WS01;"
      u"Use Encryption for Data=False;Tag with column collation when possible=False";
  // Server and instance join as dbsrv\SQL1; the report string has plain rptsrv because no
  // RPTDBInstance is configured. The application name is the fixed QXRServer here, whereas the ADO
  // strings take ERPAPP from the file.
  const WideString fd =
      u"DriverID=MSSQL;Server=dbsrv\\SQL1;User_Name=erpuser;Password={s3cret};Database=ERPDB;"
      u"ApplicationName=QXRServer;Name=FireDAC";
  const WideString fdRpt =
      u"DriverID=MSSQL;Server=rptsrv;User_Name=rptuser;Password={rptpw};Database=RPTDB;"
      u"ApplicationName=QXRServer;Name=FireDAC";
  const WideString integratedAdo =
      u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=ERPAPP;Persist Security Info=True;"
      u"Initial Catalog=ERPDB;Data Source=dbsrv\\SQL1" +
      tail;
  // The ZQBIN string equals the main one without the Initial Catalog part, so it names a server
  // but no database.
  const WideString integratedBin =
      u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=ERPAPP;Persist Security Info=True;"
      u"Data Source=dbsrv\\SQL1" +
      tail;
  const WideString integratedRpt =
      u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Application Name=ERPAPP;Persist Security Info=True;"
      u"Initial Catalog=RPTDB;Data Source=rptsrv" +
      tail;
  const WideString loginAdo =
      u"Provider=SQLOLEDB.1;Application Name=ERPAPP;Password=s3cret;Persist Security Info=True;User ID=erpuser;"
      u"Initial Catalog=ERPDB;Data Source=dbsrv\\SQL1" +
      tail;
  const WideString loginBin =
      u"Provider=SQLOLEDB.1;Application Name=ERPAPP;Password=s3cret;Persist Security Info=True;User ID=erpuser;"
      u"Data Source=dbsrv\\SQL1" +
      tail;
  const WideString loginRpt =
      u"Provider=SQLOLEDB.1;Application Name=ERPAPP;Password=rptpw;Persist Security Info=True;User ID=rptuser;"
      u"Initial Catalog=RPTDB;Data Source=rptsrv" +
      tail;

  // Only a stored 0 selects integrated security. An absent key counts as 2, and 1, 2 and 7 all
  // give the login strings, so an unfamiliar number ends on the login side.
  struct Case {
    const char* certification;  // nullptr: key absent (2)
    bool integrated;
    int stored;  // [0,8]
  };
  // The kind is kept in one byte, so 256 reads as 0.
  const std::vector<Case> cases = {{"0", true, 0},  {"1", false, 1}, {nullptr, false, 2},
                                   {"2", false, 2}, {"7", false, 7}, {"256", true, 0}};
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.certification ? tc.certification : "(absent)");
    WriteIni(base + (tc.certification ? std::string("SQLCertification=") + tc.certification + "\n" : ""));
    TStavorIniS s;
    ASSERT_EQ(s.ErrorCode(), u"");
    EXPECT_EQ(s.AliasParam().At(0, 8).ToInt(), tc.stored);
    EXPECT_EQ(s.AdoConnectString(), tc.integrated ? integratedAdo : loginAdo);
    EXPECT_EQ(s.AdoConnectString_ZQBIN(), tc.integrated ? integratedBin : loginBin);
    EXPECT_EQ(s.AdoRptConnectString(), tc.integrated ? integratedRpt : loginRpt);
    EXPECT_EQ(s.FDConnectString(), fd);
    EXPECT_EQ(s.FDRPTConnectString(), fdRpt);
  }
}

TEST_F(StavorIniSTest, InstanceInTheServerKeyMovesToItsOwnKeyOnce) {
  WriteIni("[DBE Setting]\nMainServerName= dbsrv \\ SQL1 \nTempAlias=rpt\\R2\nRPTDBInstance=old\n");
  TStavorIniS s;
  // The cell still holds server and instance joined, so users of the matrix don't notice that the
  // file now keeps them apart.
  EXPECT_EQ(s.AliasParam().At(0, 5), plat::Variant(u"dbsrv\\SQL1"));
  EXPECT_EQ(s.MainDBInstance(), u"SQL1");
  EXPECT_EQ(s.AliasParam().At(1, 0), plat::Variant(u"rpt\\R2"));
  EXPECT_EQ(s.RPTDBInstance(), u"R2");
  const std::string written = ReadIni();
  EXPECT_NE(written.find("MainServerName=dbsrv\n"), std::string::npos) << written;
  EXPECT_NE(written.find("MainDBInstance=SQL1\n"), std::string::npos) << written;
  EXPECT_NE(written.find("TempAlias=rpt\n"), std::string::npos) << written;
  EXPECT_NE(written.find("RPTDBInstance=R2\n"), std::string::npos) << written;

  // The second read finds no backslash in the server keys. It joins the two keys to the same cell
  // values and leaves the file byte for byte as it was.
  ASSERT_TRUE(s.Refresh());
  EXPECT_EQ(s.AliasParam().At(0, 5), plat::Variant(u"dbsrv\\SQL1"));
  EXPECT_EQ(s.AliasParam().At(1, 0), plat::Variant(u"rpt\\R2"));
  EXPECT_EQ(ReadIni(), written);
}

// A filled OOOOOO key selects form B for both passwords: the main one comes from OOOOOO itself and
// the report one from TempDBPassword. Otherwise form A reads XXXXXX and TempPassword. A password
// that isn't configured gets a fixed default text, and text that form A can't decode, such as 4G,
// yields Zq_Say_Password_Error in the cell.
TEST_F(StavorIniSTest, PasswordFormFollowsTheOOOOOOKey) {
  struct Case {
    std::string keys;
    bool formB;
    WideString main;
    WideString report;
  };
  const std::string b = plat::U8(EncodePasswordB(u"mainB"));
  const std::vector<Case> cases = {
      {"XXXXXX=" + EncodeFormA("mainA") + "\nTempPassword=" + EncodeFormA("rptA") + "\n", false, u"mainA", u"rptA"},
      // With OOOOOO set, TempPassword is ignored even when TempDBPassword is empty.
      {"OOOOOO=" + b + "\nXXXXXX=" + EncodeFormA("mainA") + "\nTempPassword=" + EncodeFormA("rptA") + "\n", true,
       u"mainB", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {"OOOOOO=" + b + "\nTempDBPassword=" + plat::U8(EncodePasswordB(u"rptB")) + "\n", true, u"mainB", u"rptB"},
      {"OOOOOO=" + plat::U8(EncodePasswordB(u"")) + "\n", true, u"", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {"OOOOOO=\nXXXXXX=\n", false, u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {"XXXXXX=4G\n", false, u"Zq_Say_Password_Error", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.keys);
    WriteIni("[DBE Setting]\n" + tc.keys);
    TStavorIniS s;
    // ISIQN() tells which form was used; it is true in exactly the cases that take the main
    // password from OOOOOO.
    EXPECT_EQ(s.ISIQN(), tc.formB);
    EXPECT_EQ(s.AliasParam().At(0, 2), plat::Variant(tc.main));
    EXPECT_EQ(s.AliasParam().At(1, 2), plat::Variant(tc.report));
  }
}

// Unknown names fall back separately: the main type to dtMSSQL, the report type to dtParadox,
// which also applies when TempDBType is absent. "mssql" as the report type gives dtrMSSQL, a
// different enumerator from the main type's dtMSSQL.
TEST_F(StavorIniSTest, DatabaseTypesCompareIgnoringCase) {
  struct Case {
    const char* main;
    const char* report;
    TDBServerType sqlType;
    TReportServerType reportType;
  };
  const std::vector<Case> cases = {
      {"oracle", nullptr, dtORACLE, dtParadox}, {"DB2", "postgre", dtDB2, dtPostgre},
      {"MSSQL", "mssql", dtMSSQL, dtrMSSQL},    {"Informix", "PARADOX", dtMSSQL, dtParadox},
      {"", "other", dtMSSQL, dtParadox},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.main);
    WriteIni(std::string("[DBE Setting]\nMainDBType=") + tc.main + "\n" +
             (tc.report ? std::string("TempDBType=") + tc.report + "\n" : ""));
    TStavorIniS s;
    EXPECT_EQ(s.SQLType(), tc.sqlType);
    EXPECT_EQ(s.ReportDBType(), tc.reportType);
  }
}

TEST_F(StavorIniSTest, OtherSectionsFillTheirCells) {
  WriteIni(
      "[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=936\nDBCodePage=950\n"
      "[DBE Setting]\nEctAlias=EDI2\nEctUserName=edi\nEctPassword=" +
      EncodeFormA("x") +
      "\nEctDBIP=10.2.2.2\nDataBaseCodeOrder=Latin1_General_BIN\nTempDBKind=K\nTempRPTDB=R\n"
      "ServerMachineName= dbhost \nRPTServerName=rpthost\n"
      "[DBPasswordCtrl]\nDBComputer=  pwdhost  \nServerPort=300\nClientSocketPort=2048\nSupportCallBack=yes\n"
      "[BATCH Setting]\nBATCHPath=B:\\batch\n[WorkDLLPath]\nX=pkg\n");
  TStavorIniS s;
  const plat::Variant& ap = s.AliasParam();
  // The blanks around the configured value are gone: "  pwdhost  " is stored as pwdhost.
  EXPECT_EQ(ap.At(2, 0), plat::Variant(u"pwdhost"));
  EXPECT_EQ(ap.At(2, 1).ToInt(), 300);
  EXPECT_EQ(ap.At(2, 2).ToInt(), 2048);
  EXPECT_EQ(ap.At(2, 3), plat::Variant(u"Latin1_General_BIN"));
  EXPECT_EQ(ap.At(3, 0), plat::Variant(u"EDI2"));
  EXPECT_EQ(ap.At(3, 1), plat::Variant(u"edi"));
  // Unlike the main and report passwords in (0,2) and (1,2), this one is not decoded by the
  // reader, so whoever uses the cell receives the encoded text.
  EXPECT_EQ(ap.At(3, 2), plat::Variant(plat::W(EncodeFormA("x"))));  // as stored
  EXPECT_EQ(ap.At(3, 3), plat::Variant(u"10.2.2.2"));
  EXPECT_EQ(ap.At(4, 1), plat::Variant(u"B:\\batch"));
  EXPECT_TRUE(s.MidasSupportCallBack());
  EXPECT_EQ(s.AdoRPTKind(), u"K");
  EXPECT_EQ(s.AdoRPTDB(), u"R");
  EXPECT_EQ(s.ServerMachineName(), u"dbhost");
  EXPECT_EQ(s.RPTServerName(), u"rpthost");
  // Language CHT with UI page 936 and database page 950 gives the same conversion for the user
  // interface and for data.
  EXPECT_EQ(s.UIChangeType(), cctBig5ToGB);
  EXPECT_EQ(s.DataChangeType(), cctBig5ToGB);
  EXPECT_EQ(DLLPaths(s), std::vector<WideString>{Install() + u"pkg\\"});
}

// DefaultDBLogin replaces the built-in sa wherever no user name is configured, here for the main,
// report and Ect logins. Certification 2 is written because the integrated strings have no User ID
// part to check.
TEST_F(StavorIniSTest, DefaultLoginIsASettingOfTheInstallationKey) {
  SetInstallValue(u"DefaultDBLogin", u"erpadmin");
  WriteIni("[DBE Setting]\nSQLCertification=2\n");
  TStavorIniS s;
  EXPECT_EQ(s.AliasParam().At(0, 1), plat::Variant(u"erpadmin"));
  EXPECT_EQ(s.AliasParam().At(1, 1), plat::Variant(u"erpadmin"));
  EXPECT_EQ(s.AliasParam().At(3, 1), plat::Variant(u"erpadmin"));
  EXPECT_NE(s.AdoConnectString().find(u"User ID=erpadmin;"), WideString::npos);
}

TEST_F(StavorIniSTest, RefreshServerIPRewritesTheServerKeysWithResolvedAddresses) {
  WriteIni(
      "[DBE Setting]\nServerMachineName=localhost\nMainServerName=old\nMainDBInstance=SQL1\n"
      "RPTServerName=no-such-host.invalid\nTempAlias=rptold\n");
  TStavorIniS s;
  s.RefreshServerIP();
  EXPECT_EQ(s.AliasParam().At(0, 5), plat::Variant(u"127.0.0.1\\SQL1"));
  EXPECT_EQ(s.AliasParam().At(1, 0), plat::Variant(u"rptold"));
  EXPECT_NE(ReadIni().find("MainServerName=127.0.0.1\n"), std::string::npos);

  // Neither name resolves: the file stays as it is.
  WriteIni("[DBE Setting]\nRPTServerName=no-such-host.invalid\nMainServerName=old\n");
  const std::string before = ReadIni();
  // The reader was built from the former text, so it has to load the new names before it resolves
  // them again.
  s.Refresh();
  s.RefreshServerIP();
  EXPECT_EQ(ReadIni(), before);
}

// The name in the registry wins; the machine's own name is used once the registry has none.
TEST_F(StavorIniSTest, ComputerNameComesFromTheRegistryElseTheMachine) {
  EXPECT_EQ(GetRegComputerName(), u"WS01");
  UseEmptyRegistry();
  EXPECT_EQ(GetRegComputerName(), plat::os::ComputerName());
}
