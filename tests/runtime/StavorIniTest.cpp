/*
 * These tests cover the two client-side readers of StavorC.ini, TStavorIniC and TStavorIniLoadC,
 * and the free functions for paths, environment and host names. Both readers go from the registry
 * key to the install folder, then to a shared or per-user file, and from there to settings, server
 * addresses and library folders. They load in the constructor and again in Refresh(), and they
 * differ mainly in how far they get after a failure. The fixture changes process-wide state such
 * as environment variables and drive roots, so a test that sets more of it must see that it is
 * undone.
 */
#include "runtime/StavorIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Locale.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "tests/platform/os/TestEnvConfig.h"

using ostest::DLLPaths;
using plat::W;
using plat::WideString;
using plat::WideView;

namespace {

// A client installation in a private folder, the login name pinned.
class StavorIniTest : public ostest::ConfigEnvTest {
 protected:
  // The login name is pinned because the per-user profile folder is named after it, as in
  // Profile\tester. USERPROFILE is removed so that the host's own value can't influence the
  // results.
  void SetUp() override {
    ConfigEnvTest::SetUp();
    env_.Set("USER", "tester");
    env_.Unset("USERPROFILE");
    UseInstallation(c_sStavorRegKey, u"ClientPath", "App", "StavorC.ini");
  }
  // Drops the root that one test gives drive C. Doing it here instead of at the end of that test
  // also covers the case where an ASSERT leaves the test body early.
  void TearDown() override {
    plat::os::SetDriveRoot('C', "");
    ConfigEnvTest::TearDown();
  }
};

// The server list is a two-row array with one column per server: row 0 holds the addresses, row 1
// the ports. The argument must be an array, so tests that expect no list check IsEmpty() instead.
std::vector<WideString> Addresses(const plat::Variant& remote) {
  std::vector<WideString> out;
  for (int k = plat::VarArrayLowBound(remote, 2); k <= plat::VarArrayHighBound(remote, 2); ++k)
    out.push_back(plat::VarToStr(remote.At(0, k)));
  return out;
}

// Takes row 1 over the same columns, so entry k here belongs to entry k of Addresses().
std::vector<int> Ports(const plat::Variant& remote) {
  std::vector<int> out;
  for (int k = plat::VarArrayLowBound(remote, 2); k <= plat::VarArrayHighBound(remote, 2); ++k)
    out.push_back(remote.At(1, k).ToInt());
  return out;
}

// Records each AddServer call in order, so that a test can check what a reader hands over without
// a real broker.
struct FakeBroker : IObjectBrokerServers {
  struct Entry {
    WideString name;
    int port;
    bool enabled;
  };
  std::vector<Entry> entries;
  void AddServer(WideView computerName, int port, bool enabled) override {
    // The view doesn't own its characters, so the name is copied to outlive the call.
    entries.push_back({WideString(computerName), port, enabled});
  }
};

}  // namespace

// A constructor can't return a result, so a failed load shows only in ErrorCode(); Refresh()
// reports it as false too. The reset values, such as code page 950, remain readable, but the
// address list is Unassigned.
TEST_F(StavorIniTest, MissingRegistryKeyReportsE000015AndKeepsResetValues) {
  UseEmptyRegistry();
  TStavorIniC c;
  EXPECT_FALSE(c.Refresh());
  EXPECT_EQ(c.ErrorCode(), u"E;000015");
  EXPECT_EQ(c.InstallPath(), u"");
  EXPECT_EQ(c.UserProfileType(), u"0");
  EXPECT_EQ(c.UserName(), u"Default");
  EXPECT_EQ(c.UICodePage(), u"950");
  EXPECT_TRUE(c.RemoteIP().IsEmpty());

  TStavorIniLoadC l;
  EXPECT_EQ(l.ErrorCode(), u"E;000015");
  // The load reader also puts the code into its record, so code that is given only the record can
  // still see the failure.
  EXPECT_EQ(l.StavorCData().ErrorCode, u"E;000015");
  EXPECT_EQ(l.BarCodeUniCode(), u"1");
  EXPECT_EQ(l.IProgramGridDraw(), u"N");
}

TEST_F(StavorIniTest, MissingIniFileGivesEveryDefault) {
  TStavorIniC c;
  EXPECT_EQ(c.ErrorCode(), u"");
  EXPECT_EQ(c.InstallPath(), Install());
  EXPECT_EQ(c.UserProfilePath(), Install());
  EXPECT_EQ(c.IniFileName(), Install() + u"StavorC.ini");
  EXPECT_EQ(c.UserName(), u"Default");
  EXPECT_EQ(c.Language(), u"ENG");
  EXPECT_EQ(c.Language2(), u"ENG");
  EXPECT_EQ(c.LangPath(), Install() + u"LANG");
  EXPECT_EQ(c.Version(), u"");
  EXPECT_EQ(c.UICodePage(), u"950");
  EXPECT_EQ(c.UICodePage2(), u"");
  EXPECT_EQ(c.DBCodePage(), u"950");
  // This value comes from the running system and not from the file, so it is compared with the
  // current locale instead of a constant.
  EXPECT_EQ(c.OSCodePage(), plat::IntToStr(plat::Locale().ansiCodePage));
  EXPECT_FALSE(c.MidasSupportCallBack());
  EXPECT_EQ(c.ExportPath(), Home() + u"\\Documents\\");
  EXPECT_EQ(c.PDMCompany(), u"SmartTerm");
  EXPECT_EQ(c.Preposition(), u"Standard");
  EXPECT_EQ(Addresses(c.RemoteIP()), std::vector<WideString>{u"127.0.0.1"});
  EXPECT_EQ(Ports(c.RemoteIP()), std::vector<int>{211});
  EXPECT_EQ(DLLPaths(c), std::vector<WideString>{Install() + u"C_PKG\\"});

  TStavorIniLoadC l;
  EXPECT_EQ(l.ConnectType(), 1);
  EXPECT_EQ(l.BarCodeUniCode(), u"1");
  EXPECT_EQ(l.IProgramGridDraw(), u"N");
  // The report folder gets a default only while FilePath is absent; see the tests that configure
  // FilePath, where it is empty.
  EXPECT_EQ(l.RPTExportPath(), Home() + u"\\Documents\\Torvik\\");
  EXPECT_EQ(l.ExportPath(), Home() + u"\\Documents\\");
  EXPECT_EQ(DLLPaths(l), std::vector<WideString>{Install() + u"C_PKG\\"});
}

TEST_F(StavorIniTest, ClientKeysAreReadFromTheirSections) {
  WriteIni(
      "[Client Components]\nLangType=CHT\nLangType2=CHS\nLANGPATH=L:\\Lang\nPDMCOMPANY=POWERTECH\n"
      "PDMInstallPath=P:\\pdm\nPDMDataPath=P:\\data\nRunMode=DEV\nSmarTeamPATH=S:\\st\n"
      "[ProductVersion]\nVersion=16.0.1\n"
      "[CodePage]\nUICodePage=950\nUICodePage2=936\nDBCodePage=950\n"
      "[BarCodeUniCode]\nBarCodeString=0\n"
      "[Enviroment Settings]\nIProgramGridDraw=Y\n"
      "[ExportPath]\nFilePath=E:\\Exp\nRPTXLSFILEPATH=E:\\xls\nRPTTXTFILEPATH=E:\\txt\n"
      "[Server Information]\nServerMachineName=  appsrv  \n");
  TStavorIniLoadC l;
  EXPECT_EQ(l.ErrorCode(), u"");
  EXPECT_EQ(l.Language(), u"CHT");
  EXPECT_EQ(l.Language2(), u"CHS");
  EXPECT_EQ(l.LangPath(), u"L:\\Lang");
  EXPECT_EQ(l.Version(), u"16.0.1");
  EXPECT_EQ(l.UICodePage2(), u"936");
  EXPECT_EQ(l.BarCodeUniCode(), u"0");
  EXPECT_EQ(l.IProgramGridDraw(), u"Y");
  // The general export folder gets a closing backslash, while the XLS and TXT folders below are
  // returned exactly as written.
  EXPECT_EQ(l.ExportPath(), u"E:\\Exp\\");
  EXPECT_EQ(l.RPTExportPath(), u"");
  EXPECT_EQ(l.RPTXLSExportPath(), u"E:\\xls");
  EXPECT_EQ(l.RPTTXTExportPath(), u"E:\\txt");
  EXPECT_EQ(l.ServerMachineName(), u"appsrv");
  EXPECT_EQ(l.PDMCompany(), u"POWERTECH");
  EXPECT_EQ(l.PDMInstallPath(), u"P:\\pdm");
  EXPECT_EQ(l.PDMDATAPath(), u"P:\\data");
  EXPECT_EQ(l.RunMode(), u"DEV");
  EXPECT_EQ(l.SmarTeamPath(), u"S:\\st");

  // The record keeps the fields up to IProgramGridDraw; the last five stay empty.
  const TStavorCRecord& d = l.StavorCData();
  EXPECT_EQ(d.Language, u"CHT");
  EXPECT_EQ(d.ConnectType, 1);
  EXPECT_EQ(d.ExportPath, u"E:\\Exp\\");
  EXPECT_EQ(d.ServerMachineName, u"appsrv");
  EXPECT_EQ(d.IProgramGridDraw, u"Y");
  // The record carries the same address list as the reader.
  EXPECT_TRUE(d.RemoteIP.Identical(l.RemoteIP()));
  // The reader itself returns DEV and S:\st for the first two of these fields. Code that needs
  // them must ask the reader, not the record.
  EXPECT_EQ(d.RunMode, u"");
  EXPECT_EQ(d.SmarTeamPath, u"");
  EXPECT_EQ(d.Preposition, u"");
  EXPECT_EQ(d.RelationDataPath, u"");
  EXPECT_EQ(d.GridViewDataPath, u"");
}

TEST_F(StavorIniTest, ExportFolderAlwaysGetsABackslashAppended) {
  WriteIni("[ExportPath]\nFilePath=D:\\Out\\\n");
  TStavorIniLoadC l;
  EXPECT_EQ(l.ExportPath(), u"D:\\Out\\\\");
  EXPECT_EQ(l.RPTExportPath(), u"");
}

TEST_F(StavorIniTest, AddressListIsCutAtSemicolonsWithOnePortForAll) {
  struct Case {
    const char* serverSection;  // lines of "Server Information"
    std::vector<WideString> addresses;
    std::vector<int> ports;
  };
  const std::vector<Case> cases = {
      {"", {u"127.0.0.1"}, {211}},
      {"ComputerName=10.0.0.1\n", {u"10.0.0.1"}, {211}},
      {"ComputerName=10.0.0.1;10.0.0.2;\n", {u"10.0.0.1", u"10.0.0.2"}, {211, 211}},
      {"ComputerName=10.0.0.1; 10.0.0.2\nServerPort=8000\n", {u"10.0.0.1", u" 10.0.0.2"}, {8000, 8000}},
      {"ComputerName=  10.0.0.5  \n", {u"10.0.0.5"}, {211}},
      {"ComputerName=a;;b\n", {u"a", u"", u"b"}, {211, 211, 211}},
      {"ComputerName=a;;\n", {u"a", u""}, {211, 211}},
      {"ComputerName=srv\nServerPort=abc\n", {u"srv"}, {211}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.serverSection);
    WriteIni(std::string("[Server Information]\n") + tc.serverSection);
    TStavorIniC c;
    EXPECT_EQ(c.ErrorCode(), u"");
    // The first dimension is fixed at 0 to 1, for address and port; only the second grows with the
    // number of servers.
    ASSERT_EQ(plat::VarArrayDimCount(c.RemoteIP()), 2);
    EXPECT_EQ(plat::VarArrayLowBound(c.RemoteIP(), 1), 0);
    EXPECT_EQ(plat::VarArrayHighBound(c.RemoteIP(), 1), 1);
    EXPECT_EQ(Addresses(c.RemoteIP()), tc.addresses);
    EXPECT_EQ(Ports(c.RemoteIP()), tc.ports);
  }
}

// A key that is present but blank is an error, whereas an absent one falls back to 127.0.0.1. The
// failed Refresh() keeps the addresses of the last good load, so a reader with an error code may
// still hold a usable but outdated list.
TEST_F(StavorIniTest, EmptyAddressListReportsE000016AndKeepsTheFormerList) {
  WriteIni("[Server Information]\nComputerName=10.1.1.1\n[WorkDLLPath]\nA=\\Lib\n");
  TStavorIniC c;
  ASSERT_EQ(Addresses(c.RemoteIP()), std::vector<WideString>{u"10.1.1.1"});

  for (const char* value : {"ComputerName=\n", "ComputerName=;\n", "ComputerName=   \n"}) {
    SCOPED_TRACE(value);
    WriteIni(std::string("[Server Information]\n") + value + "[WorkDLLPath]\nA=\\Lib\n");
    EXPECT_FALSE(c.Refresh());
    EXPECT_EQ(c.ErrorCode(), u"E;000016");
    EXPECT_EQ(Addresses(c.RemoteIP()), std::vector<WideString>{u"10.1.1.1"});
    // The failure comes before the library lines are resolved, so the raw "A=\Lib" remains where a
    // successful load would give the install folder followed by Lib\.
    EXPECT_EQ(DLLPaths(c), std::vector<WideString>{u"A=\\Lib"});  // left unresolved
  }
}

// With no earlier good load there is nothing to keep, so the list stays Unassigned.
// SetIPToObjectBroker() then returns false and adds no entry.
TEST_F(StavorIniTest, NoAddressFromTheStartLeavesRemoteIPUnassigned) {
  WriteIni("[Server Information]\nComputerName=\n");
  TStavorIniC c;
  EXPECT_EQ(c.ErrorCode(), u"E;000016");
  EXPECT_TRUE(c.RemoteIP().IsEmpty());

  FakeBroker broker;
  EXPECT_FALSE(c.SetIPToObjectBroker(broker));
  EXPECT_EQ(c.ErrorCode(), u"E;000016");
  EXPECT_TRUE(broker.entries.empty());
}

// Here the two readers part ways on the same file. With a server name but no address the load
// reader gives up at once, so RunMode and the library lines stay empty, while both report
// E;000016.
TEST_F(StavorIniTest, LoadReaderStopsEarlyWhenAServerNameHasNoAddress) {
  WriteIni(
      "[Server Information]\nServerMachineName=appsrv\nComputerName=\n"
      "[Client Components]\nRunMode=DEV\n[WorkDLLPath]\nA=\\Lib\n");
  TStavorIniLoadC l;
  EXPECT_EQ(l.ErrorCode(), u"E;000016");
  EXPECT_EQ(l.RunMode(), u"");  // keys after the address are not read
  EXPECT_TRUE(DLLPaths(l).empty());

  // The light reader goes on and fails only at the address list.
  TStavorIniC c;
  EXPECT_EQ(c.ErrorCode(), u"E;000016");
  EXPECT_EQ(c.ServerMachineName(), u"appsrv");
}

// The load reader returns false here with an empty error code, so checking ErrorCode() alone would
// miss the failure. The light reader goes on instead, and its install path becomes a lone
// backslash, the one it appends to the folder.
TEST_F(StavorIniTest, EmptyClientPathFailsTheLoadReaderOnlyWithoutCode) {
  SetInstallValue(u"ClientPath", u"");
  TStavorIniLoadC l;
  EXPECT_EQ(l.ErrorCode(), u"");
  EXPECT_EQ(l.InstallPath(), u"");
  EXPECT_FALSE(l.Refresh());

  TStavorIniC c;
  EXPECT_EQ(c.InstallPath(), u"\\");
}

TEST_F(StavorIniTest, SupportCallBackAcceptsFourWordsInAnyCase) {
  struct Case {
    const char* value;  // nullptr: key absent
    bool expected;
  };
  const std::vector<Case> cases = {{nullptr, false}, {"1", true},    {"Y", true},    {"y", true},
                                   {"yes", true},    {"TRUE", true}, {"true", true}, {"0", false},
                                   {"no", false},    {"on", false},  {"2", false}};
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.value ? tc.value : "(absent)");
    // For nullptr the whole file is empty, so the section is missing along with the key.
    WriteIni(tc.value ? std::string("[Server Information]\nSupportCallBack=") + tc.value + "\n" : "");
    TStavorIniC c;
    EXPECT_EQ(c.MidasSupportCallBack(), tc.expected);
  }
}

// The language must be exactly CHT; "cht" and ENG convert nothing. For the user interface, page
// 936 gives cctBig5ToGB on either system, and page 950 gives cctBig5OnGBSystem only on a 936
// system. For data only the two configured pages count: 936 over 950 gives cctBig5ToGB, 950 over
// 936 cctGBToBig5, and equal pages none.
TEST_F(StavorIniTest, ChangeTypesFollowLanguageAndCodePages) {
  struct Case {
    const char* language;
    const char* ui;
    const char* db;
    int systemCodePage;
    TCodePageChangeType uiType;
    TCodePageChangeType dataType;
  };
  const std::vector<Case> cases = {
      {"CHT", "936", "950", 950, cctBig5ToGB, cctBig5ToGB}, {"CHT", "950", "950", 936, cctBig5OnGBSystem, cctNone},
      {"CHT", "950", "950", 950, cctNone, cctNone},         {"CHT", "950", "936", 950, cctNone, cctGBToBig5},
      {"CHT", "936", "936", 950, cctBig5ToGB, cctNone},     {"CHT", "936", "936", 936, cctBig5ToGB, cctNone},
      {"cht", "936", "950", 950, cctNone, cctNone},         {"ENG", "936", "950", 936, cctNone, cctNone},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(std::string(tc.language) + " " + tc.ui + " " + tc.db + " " + std::to_string(tc.systemCodePage));
    plat::LocaleSettings settings;
    settings.ansiCodePage = tc.systemCodePage;
    // The locale must be in place before the readers are constructed and last until the end of the
    // loop body, because they take the system code page from it.
    plat::ScopedLocale locale(settings);
    WriteIni(std::string("[Client Components]\nLangType=") + tc.language + "\n[CodePage]\nUICodePage=" + tc.ui +
             "\nDBCodePage=" + tc.db + "\n");
    TStavorIniC c;
    EXPECT_EQ(c.UIChangeType(), tc.uiType);
    EXPECT_EQ(c.DataChangeType(), tc.dataType);
    TStavorIniLoadC l;
    EXPECT_EQ(l.StavorCData().UIChangeType, tc.uiType);
    EXPECT_EQ(l.StavorCData().DataChangeType, tc.dataType);
  }
}

// Profile type 1 uses the login name's own folder only if that folder holds an ini file. Until
// then the reader reports the login name but reads the shared file.
TEST_F(StavorIniTest, PerUserProfileFallsBackToTheInstallFolderFile) {
  SetInstallValue(u"ProfileType", u"1");
  WriteIni("[Client Components]\nLangType=CHT\n");
  {
    TStavorIniC c;
    EXPECT_EQ(c.UserProfileType(), u"1");
    EXPECT_EQ(c.UserName(), u"tester");
    EXPECT_EQ(c.UserProfilePath(), Install());
    EXPECT_EQ(c.IniFileName(), Install() + u"StavorC.ini");
    EXPECT_EQ(c.Language(), u"CHT");
  }
  // Once this file exists it is the one read, and its JPN takes the place of the shared file's
  // CHT.
  tmp_.WriteFile("App/Profile/tester/StavorC.ini", "[Client Components]\nLangType=JPN\n");
  TStavorIniC c;
  EXPECT_EQ(c.UserProfilePath(), Install() + u"Profile\\tester\\");
  EXPECT_EQ(c.IniFileName(), Install() + u"Profile\\tester\\StavorC.ini");
  EXPECT_EQ(c.Language(), u"JPN");

  // "0" is one shared profile even when a user file exists.
  SetInstallValue(u"ProfileType", u"0");
  // An existing reader follows a changed profile type through Refresh(): user name and file are
  // both chosen anew.
  ASSERT_TRUE(c.Refresh());
  EXPECT_EQ(c.UserName(), u"Default");
  EXPECT_EQ(c.Language(), u"CHT");
}

TEST_F(StavorIniTest, WorkLibraryLinesBecomeAbsoluteFolders) {
  plat::os::SetDriveRoot('C', tmp_.Native("drive-c"));
  SetInstallValue(u"ClientPath", u"C:\\App\\");
  tmp_.WriteFile("drive-c/App/StavorC.ini",
                 "[WorkDLLPath]\nA=\\Lib\nB=D:\\Mods\nC=sub\\x\\\nD=/opt/mods\nE=\\\\srv\\share\n");
  TStavorIniC c;
  ASSERT_EQ(c.ErrorCode(), u"");
  const std::vector<WideString> expected = {u"C:\\App\\Lib\\", u"D:\\Mods\\", u"C:\\App\\sub\\x\\", u"/opt/mods\\",
                                            u"\\\\srv\\share\\"};
  // The names before the equals sign are dropped and each folder ends in one backslash:
  // "B=D:\Mods" gains one, while "C=sub\x\" keeps the one it has. Drive, UNC and slash-rooted
  // paths stay as they are; "\Lib" and "sub\x\" are placed under the install folder.
  EXPECT_EQ(DLLPaths(c), expected);
}

// Works on text alone, so it needs no fixture. A leading backslash counts as relative to the
// install folder: "\Lib\" and "Lib\" both give C:\App\Lib\, and an empty path gives the folder
// itself. No closing backslash is added here, as "/opt/x" shows.
TEST(StavorIniFunctions, ResolveWorkPathKeepsDrivesAndJoinsTheRest) {
  struct Case {
    WideView path;
    WideView expected;
  };
  const std::vector<Case> cases = {
      {u"D:\\Mods\\", u"D:\\Mods\\"}, {u"\\Lib\\", u"C:\\App\\Lib\\"}, {u"Lib\\", u"C:\\App\\Lib\\"},
      {u"/opt/x", u"/opt/x"},         {u"\\\\srv\\s", u"\\\\srv\\s"},  {u"", u"C:\\App\\"},
  };
  for (const Case& tc : cases) EXPECT_EQ(ResolveWorkPath(tc.path, u"C:\\App\\"), tc.expected) << plat::U8(tc.path);
}

TEST_F(StavorIniTest, PdmFoldersComeFromTheIniOrTheVendorKeys) {
  // What a fresh reader makes of the installation as it stands.
  const auto expectPdm = [](const char* what, WideView install, WideView data) {
    SCOPED_TRACE(what);
    // Built anew on each call, so a result can't contain values left from an earlier step.
    TStavorIniC c;
    EXPECT_EQ(c.PDMInstallPath(), install);
    EXPECT_EQ(c.PDMDATAPath(), data);
  };
  // SmarTeam by default: its home folder replaces a configured data folder.
  WriteIni("[Client Components]\nPDMDataPath=X:\\data\n");
  // The configured X:\data is lost even though no vendor key exists: with SmarTeam and no install
  // folder in the file, both folders depend on the key alone.
  expectPdm("no SmarTeam key", u"", u"");
  SetReg(u"Software\\smarteam solutions\\smarteam\\HomeDir", u"", u"S:\\Alt");
  expectPdm("second SmarTeam key", u"S:\\Alt", u"S:\\Alt");
  // Both keys now exist, and this one wins over the one set before it.
  SetReg(u"Software\\smarteam\\HomeDir", u"", u"S:\\Home");
  expectPdm("first SmarTeam key", u"S:\\Home", u"S:\\Home");
  // A configured install folder leaves both as configured.
  WriteIni("[Client Components]\nPDMInstallPath=Y:\\pdm\nPDMDataPath=X:\\data\n");
  expectPdm("configured", u"Y:\\pdm", u"X:\\data");
  // PowerTech in any case: its key, when there is one.
  WriteIni("[Client Components]\nPDMCOMPANY=powertech\n");
  expectPdm("no PowerTech key", u"", u"");
  SetReg(u"Software\\PowerTech", u"EXE", u"P:\\exe");
  SetReg(u"Software\\PowerTech", u"ERPINTERFLOW", u"P:\\flow");
  expectPdm("PowerTech key", u"P:\\exe", u"P:\\flow");
  // PowerTech treats a configured data folder differently from SmarTeam: it is kept, and only the
  // missing install folder comes from the key.
  WriteIni("[Client Components]\nPDMCOMPANY=POWERTECH\nPDMDataPath=X:\\data\n");
  expectPdm("PowerTech key, data folder configured", u"P:\\exe", u"X:\\data");
}

TEST_F(StavorIniTest, ObjectBrokerGetsOneEnabledEntryPerAddressAfterItsOwn) {
  WriteIni("[Server Information]\nComputerName=10.0.0.1;10.0.0.2\nServerPort=212\n");
  TStavorIniC c;
  FakeBroker broker;
  // An entry that was there before the call must survive it: the reader appends and doesn't clear
  // the list.
  broker.entries.push_back({u"old", 1, false});
  ASSERT_TRUE(c.SetIPToObjectBroker(broker));
  ASSERT_EQ(broker.entries.size(), 3u);
  EXPECT_EQ(broker.entries[0].name, u"old");
  EXPECT_EQ(broker.entries[1].name, u"10.0.0.1");
  EXPECT_EQ(broker.entries[1].port, 212);
  EXPECT_TRUE(broker.entries[1].enabled);
  EXPECT_EQ(broker.entries[2].name, u"10.0.0.2");
  EXPECT_EQ(broker.entries[2].port, 212);
  EXPECT_TRUE(broker.entries[2].enabled);
}

// Only a resolved name changes anything. A failed lookup leaves both the file and the two
// configured addresses alone.
TEST_F(StavorIniTest, RefreshServerIPWritesTheResolvedAddressOnlyWhenItResolves) {
  WriteIni("[Server Information]\nServerMachineName=no-such-host.invalid\nComputerName=10.9.9.9;10.9.9.8\n");
  const std::string before = tmp_.ReadFile("App/StavorC.ini");
  TStavorIniC c;
  c.RefreshServerIP();
  EXPECT_EQ(tmp_.ReadFile("App/StavorC.ini"), before);
  EXPECT_EQ(Addresses(c.RemoteIP()).size(), 2u);

  WriteIni("[Server Information]\nServerMachineName=localhost\nComputerName=10.9.9.9;10.9.9.8\n");
  c.Refresh();
  c.RefreshServerIP();
  // The resolved address replaces the whole list, not just its first entry, so two servers become
  // one.
  EXPECT_EQ(Addresses(c.RemoteIP()), std::vector<WideString>{u"127.0.0.1"});
  EXPECT_NE(tmp_.ReadFile("App/StavorC.ini").find("ComputerName=127.0.0.1"), std::string::npos);
}

// ServerPath counts only while ClientPath is empty, and with neither in the registry the result is
// an empty string instead of an error.
TEST_F(StavorIniTest, GetInstallPathPrefersClientPath) {
  EXPECT_EQ(GetInstallPath(), tmp_.Wide("App"));
  SetInstallValue(u"ServerPath", u"S:\\Server\\");
  EXPECT_EQ(GetInstallPath(), tmp_.Wide("App"));
  SetInstallValue(u"ClientPath", u"");
  EXPECT_EQ(GetInstallPath(), u"S:\\Server\\");
  UseEmptyRegistry();
  EXPECT_EQ(GetInstallPath(), u"");
}

TEST_F(StavorIniTest, EnvironmentAndHostLookups) {
  env_.Set("ERP_RTCFG_PROBE", "value-1");
  EXPECT_EQ(GetEnvVar(u"ERP_RTCFG_PROBE"), u"value-1");
  env_.Unset("ERP_RTCFG_PROBE");
  EXPECT_EQ(GetEnvVar(u"ERP_RTCFG_PROBE"), u"");
  // Longer values are cut: of 5000 characters 4097 are returned.
  env_.Set("ERP_RTCFG_PROBE", std::string(5000, 'x'));
  EXPECT_EQ(GetEnvVar(u"ERP_RTCFG_PROBE").size(), 4097u);

  EXPECT_EQ(HostNameToIP(u"localhost"), u"127.0.0.1");
  // An empty result is the only sign of a failed lookup, whether the name is blank or unknown.
  EXPECT_EQ(HostNameToIP(u""), u"");
  EXPECT_EQ(HostNameToIP(u"no-such-host.invalid"), u"");
}

// A registry file that breaks off in the middle of its JSON must not throw out of the constructor;
// it gives the same code as a missing key.
TEST_F(StavorIniTest, MalformedRegistryFileCountsAsAMissingInstallation) {
  tmp_.WriteFile("bad-registry.json", "{\"HKEY_LOCAL_MACHINE\": [1, 2");
  plat::os::SetRegistryFile(tmp_.Native("bad-registry.json"));
  TStavorIniC c;
  EXPECT_EQ(c.ErrorCode(), u"E;000015");
  EXPECT_EQ(GetInstallPath(), u"");
}

TEST_F(StavorIniTest, MalformedIniReadsAsDefaults) {
  std::string bad = "\xff\xfe[Client";
  // The zero byte is appended as a single character, because a string literal converted to
  // std::string would end at it. The remaining lines have a key without an equals sign, a value
  // without a key and an unclosed section.
  bad += '\0';
  bad += " Components\nLangType\n=oops\n[\n";
  tmp_.WriteFile("App/StavorC.ini", bad);
  TStavorIniC c;
  EXPECT_EQ(c.ErrorCode(), u"");
  EXPECT_EQ(c.Language(), u"ENG");
  EXPECT_EQ(Addresses(c.RemoteIP()), std::vector<WideString>{u"127.0.0.1"});
}
