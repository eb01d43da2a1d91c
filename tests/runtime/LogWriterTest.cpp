/*
 * Checks the alert log writer and the system queries that ship with it by running them against
 * real files. The fixture cases write below a private HOME under a pinned clock, then compare
 * paths and bytes with literals, so a change in naming, encoding or line ends shows up at once.
 * The LogWriterQueries cases use no fixture, because they only pass values in or override the
 * locale for a scope. Host system lists are covered twice: as a hand-built Variant array and as
 * the one SysListOf parses from text.
 */
#include "runtime/LogWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/os/Environment.h"
#include "platform/os/Paths.h"
#include "runtime/StavorIni.h"
#include "tests/platform/os/TestEnvConfig.h"

using plat::W;
using plat::WideString;
using plat::WideView;

namespace {

// HOME in a private folder (the work folder lies below it) and a pinned moment.
class LogWriterTest : public ostest::ConfigEnvTest {
 protected:
  // File names and entry stamps both come from this clock, which is why the tests can expect
  // 20240305 and 14:07:09:045 as literals.
  plat::ScopedClock clock_{ostest::PinnedMoment()};
};

}  // namespace

TEST_F(LogWriterTest, WorkFolderIsCreatedUnderTheDocuments) {
  const WideString folder = GetWorkFolder();
  EXPECT_EQ(folder, tmp_.Wide("home/Documents") + u"\\HALYX_ERP\\");
  // The folder is already on disk here, although nothing has been logged yet: asking for its path
  // creates it.
  EXPECT_TRUE(tmp_.Exists(WorkFile("")));
  EXPECT_EQ(GetShellFolderPath(5), tmp_.Wide("home/Documents"));
  EXPECT_EQ(GetShellFolderPath(12345), u"");
}

// D, M and Y cut the date suffix to day, month or year; an empty mode and lower-case "web" fall
// back to the daily name. Upper-case WEB splits the name at underscores instead and files it under
// LOG/LOTLOG in a folder per day.
TEST_F(LogWriterTest, FileNameFollowsTheMode) {
  struct Case {
    WideView name;
    WideView mode;
    const char* file;  // below the work folder
  };
  // For WEB, the first eight characters of the second part name the folder: 20240101abc gives
  // 20240101. Without a second part the clock's date is used. An empty first part becomes
  // UNDEFINED, and a fourth part is dropped, as the "z" in the "_20240102x_tail_z" row. A name
  // that already holds a dot gets no ".log".
  const std::vector<Case> cases = {
      {u"KnlRadical", u"D", "Log/Alert_KnlRadical_20240305.log"},
      {u"KnlRadical", u"M", "Log/Alert_KnlRadical_202403.log"},
      {u"KnlRadical", u"Y", "Log/Alert_KnlRadical_2024.log"},
      {u"KnlRadical", u"d", "Log/Alert_KnlRadical_20240305.log"},
      {u"Other", u"", "Log/Alert_Other_20240305.log"},
      {u"Other", u"web", "Log/Alert_Other_20240305.log"},
      {u"report.txt", u"D", "Log/Alert_report.txt_20240305"},
      {u"LOT_20240101abc_more", u"WEB", "LOG/LOTLOG/20240101/Alert_LOT_20240101abc_more.log"},
      {u"_20240102x_tail_z", u"WEB", "LOG/LOTLOG/20240102/Alert_UNDEFINED_20240102x_tail.log"},
      {u"LOT", u"WEB", "LOG/LOTLOG/20240305/Alert_LOT.log"},
      {u"   ", u"WEB", "LOG/LOTLOG/20240305/Alert_UNDEFINED_20240305140709045_UNDEFINED.log"},
      {u"LOT_2024.x", u"WEB", "LOG/LOTLOG/2024.x/Alert_LOT_2024.x"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(plat::U8(tc.name) + " / " + plat::U8(tc.mode));
    ASSERT_TRUE(WriteAlertLog(tc.name, u"entry", tc.mode));
    ASSERT_TRUE(tmp_.Exists(WorkFile(tc.file)));
    EXPECT_EQ(tmp_.ReadFile(WorkFile(tc.file)), "[2024/03/05 14:07:09:045] entry\r\n");
    // Several rows share a file, such as modes D and d. Entries append, so without this removal
    // the later row would read two lines and miss its expected text.
    std::filesystem::remove(tmp_.Native(WorkFile(tc.file)));
  }
}

TEST_F(LogWriterTest, EntriesAppendAsUtf8WithTheLocaleSeparators) {
  ASSERT_TRUE(WriteAlertLog(u"LogComS", u"LoggerServer 未設定", u"D"));
  plat::LocaleSettings settings;
  settings.dateSeparator = u'-';
  settings.timeSeparator = u'.';
  // The override covers only the second entry. The separator before the milliseconds follows the
  // time separator, so 09:045 turns into 09.045, and the percent sign must come through as plain
  // text.
  plat::ScopedLocale locale(settings);
  ASSERT_TRUE(WriteAlertLog(u"LogComS", u"100% done", u"D"));
  EXPECT_EQ(tmp_.ReadFile(WorkFile("Log/Alert_LogComS_20240305.log")),
            "[2024/03/05 14:07:09:045] LoggerServer \xE6\x9C\xAA\xE8\xA8\xAD\xE5\xAE\x9A\r\n"
            "[2024-03-05 14.07.09.045] 100% done\r\n");
}

TEST_F(LogWriterTest, UnwritableLogGivesFalse) {
  // A plain file takes the name of the Log folder, so the folder cannot be made; the writer has to
  // report this by its result and not by an exception.
  tmp_.WriteFile(WorkFile("Log"), "a file where the folder should be");
  EXPECT_FALSE(WriteAlertLog(u"X", u"lost", u"D"));
}

TEST_F(LogWriterTest, SaveStringsToUTF8ReplacesTheFile) {
  const WideString file = tmp_.Wide("out/list.txt");
  // The old text has 26 bytes and the new one 15, so a write that did not truncate would leave 11
  // old bytes at the end.
  tmp_.WriteFile("out/list.txt", "old content that is longer");
  plat::StringList lines{u"一", u"two", u""};
  ASSERT_TRUE(SaveStringsToUTF8(file, lines));
  // The file starts with a UTF-8 byte order mark, and each string, the last and the empty one
  // included, ends in CR LF.
  EXPECT_EQ(tmp_.ReadFile("out/list.txt"), "\xEF\xBB\xBF\xE4\xB8\x80\r\ntwo\r\n\r\n");
  EXPECT_FALSE(SaveStringsToUTF8(tmp_.Wide("out"), lines));  // a folder
}

TEST_F(LogWriterTest, FileQueries) {
  tmp_.WriteFile("f/a.txt", "x");
  tmp_.WriteFile("f/.hidden", "x");
  EXPECT_TRUE(FileExistsW(tmp_.Wide("f/a.txt")));
  EXPECT_FALSE(FileExistsW(tmp_.Wide("f")));
  EXPECT_FALSE(FileExistsW(tmp_.Wide("f/none")));
  EXPECT_EQ(FileGetAttrW(tmp_.Wide("f")) & faDirectory, faDirectory);
  EXPECT_EQ(FileGetAttrW(tmp_.Wide("f/a.txt")) & (faDirectory | faArchive | faHidden), faArchive);
  EXPECT_EQ(FileGetAttrW(tmp_.Wide("f/.hidden")) & faHidden, faHidden);
  // Callers must compare with -1 before masking: it has every bit set, so a missing file would
  // otherwise look like a hidden directory.
  EXPECT_EQ(FileGetAttrW(tmp_.Wide("f/none")), -1);
  EXPECT_TRUE(RemoveFileW(tmp_.Wide("f/a.txt")));
  EXPECT_FALSE(RemoveFileW(tmp_.Wide("f/a.txt")));
  EXPECT_FALSE(RemoveFileW(tmp_.Wide("f")));
}

TEST(LogWriterQueries, LocalHostAddressesAndLocale) {
  struct Case {
    WideView address;
    bool local;
  };
  const std::vector<Case> cases = {{u"127.0.0.1", true},  {u"127.0.00.1", true},  {u"127.0.0.2", false},
                                   {u"localhost", false}, {u" 127.0.0.1", false}, {u"", false}};
  for (const Case& tc : cases) EXPECT_EQ(IsLocalHostIP(tc.address), tc.local) << plat::U8(tc.address);

  plat::LocaleSettings settings;
  settings.localeId = 1028;
  {
    // The block ends the first override before settings is changed for the second locale.
    plat::ScopedLocale locale(settings);
    EXPECT_TRUE(IsChtLocale());
  }
  settings.localeId = 2052;
  plat::ScopedLocale locale(settings);
  EXPECT_FALSE(IsChtLocale());

  // Whatever the machine's name resolves to, the answer is a dotted address.
  const std::string ip = plat::U8(GetLocalIP());
  EXPECT_EQ(std::count(ip.begin(), ip.end(), '.'), 3) << ip;
}

TEST(LogWriterQueries, HostSystemList) {
  // The first index picks the column, 0 for the code and 1 for the flag; the second picks the
  // system, 0 to 2.
  plat::Variant list = plat::VarArrayCreate({{0, 1}, {0, 2}});
  list.At(0, 0) = u"EIN";
  list.At(1, 0) = true;
  list.At(0, 1) = u"WCA";
  list.At(1, 1) = false;
  list.At(0, 2) = u"BAD";
  list.At(1, 2) = u"maybe";
  struct Case {
    const char* what;
    plat::Variant list;
    WideView code;
    bool def;
    bool inUse;
  };
  // The two queries differ only for a code missing from a usable list: IsSysInUseDef says true,
  // IsSysInUse false. A flag that is not Boolean, an unassigned Variant or an array of one
  // dimension gives false in both.
  const std::vector<Case> cases = {
      {"listed, in use, other case", list, u"ein", true, true},
      {"listed, not in use", list, u"WCA", false, false},
      {"not listed", list, u"XYZ", true, false},
      {"no Boolean", list, u"BAD", false, false},
      {"unassigned", plat::Variant(), u"EIN", false, false},
      {"one dimension", plat::VarArrayOf({u"EIN", true}), u"EIN", false, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    EXPECT_EQ(IsSysInUseDef(tc.list, tc.code), tc.def);
    EXPECT_EQ(IsSysInUse(tc.list, tc.code), tc.inUse);
  }
}

TEST_F(LogWriterTest, VersionOfThisModuleAndItsCaption) {
  const WideString self = plat::os::ExecutableFileName();  // the runtime is linked into the test program
  EXPECT_EQ(FileVersionText(self), u"1.0.0.0");
  tmp_.WriteFile("other.so", "x");
  EXPECT_EQ(FileVersionText(tmp_.Wide("other.so")), u"");
  EXPECT_EQ(FileVersionText(tmp_.Wide("missing.so")), u"");

  plat::DateTime modified;
  // The caption carries the test program's own modification time, which changes with each build,
  // so the expected text is put together at run time.
  ASSERT_TRUE(plat::os::FileModified(self, modified));
  const WideString modiDate = u" ModiDate:" + plat::DateToStr(modified) + u" " + plat::TimeToStr(modified);
  // Without an installation there is no edition label.
  EXPECT_EQ(GetVersionCaption(), u" Version:1.0.0.0" + modiDate);
  // With an installation, the edition label comes first and the version moves into parentheses.
  // This step has to follow the bare caption check, as it changes what later calls see.
  UseInstallation(c_sStavorRegKey, u"ClientPath", "App");
  EXPECT_EQ(GetVersionCaption(), u" Version:Standard (1.0.0.0)" + modiDate);
}

TEST(LogWriterQueries, HostSystemListFromItsCommandLineText) {
  struct Case {
    const char* text;
    WideView code;
    bool def;
    bool inUse;
  };
  // A code without "=" counts as in use, blanks around codes are dropped, and y/n may be in either
  // case. A second EI4 does not undo an earlier EI4=N. Empty items still leave a usable list, so
  // POS gets the default true, while empty text acts like an unassigned list.
  const std::vector<Case> cases = {
      {"EI4,EQU", u"EQU", true, true},     {" EI4 , EQU=n ", u"EQU", false, false}, {"EI4=Y", u"ei4", true, true},
      {"EI4=N,EI4", u"EI4", false, false}, {"EI4,,=N", u"POS", true, false},        {"", u"EI4", false, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.text);
    const plat::Variant list = SysListOf(plat::W(tc.text));
    EXPECT_EQ(IsSysInUseDef(list, tc.code), tc.def);
    EXPECT_EQ(IsSysInUse(list, tc.code), tc.inUse);
  }
}
