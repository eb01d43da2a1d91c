/*
 * Checks how Windows-style paths are turned into paths of this machine, how path texts are split
 * and changed, and how the file helpers behave on top of that. The mapping tests compare text only
 * and need no such folders on disk, while the helper tests work in temporary folders. Drive
 * letters lead to a root folder that is state of the whole process, so a scoped object sets it and
 * clears it again. A drive path must not climb out of that root, neither as text nor through the
 * helpers.
 */
#include "platform/os/Paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "tests/platform/core/TestEnv.h"

using namespace plat;
using namespace plat::os;
using coretest::ScopedEnv;
using coretest::TempDir;

namespace {

// Drive roots are process-wide; every test that sets one clears it again.
struct ScopedDriveRoot {
  ScopedDriveRoot(char letter, std::string folder) : letter_(letter) { SetDriveRoot(letter, std::move(folder)); }
  // This clears the setting rather than restoring an earlier one, so two objects for the same
  // letter must not be nested.
  ~ScopedDriveRoot() { SetDriveRoot(letter_, ""); }
  char letter_;
};

}  // namespace

TEST(NativePath, MapsBackslashesAndDriveLettersToThisMachine) {
  ScopedDriveRoot c('C', "/srv/c");
  struct Case {
    WideString path;
    std::string native;
  };
  // A path relative to the drive, such as "C:ERP", starts at the drive's root, as there is no
  // current folder per drive. A separator at the end is kept: "C:" gives "/srv/c" but "C:\" gives
  // "/srv/c/". Without a drive letter only the backslashes change, so a doubled slash remains.
  const std::vector<Case> cases = {
      {u"C:\\ERP\\StavorC.ini", "/srv/c/ERP/StavorC.ini"},
      {u"c:\\ERP\\Log", "/srv/c/ERP/Log"},
      {u"C:", "/srv/c"},
      {u"C:\\", "/srv/c/"},
      {u"C:ERP\\a.txt", "/srv/c/ERP/a.txt"},
      {u"C:/mixed\\slashes/x", "/srv/c/mixed/slashes/x"},
      // An install folder of this machine with a system suffix appended.
      {u"/opt/erp/\\Log\\Alert.log", "/opt/erp//Log/Alert.log"},
      {u"Lang\\LIB.ini", "Lang/LIB.ini"},
      {u"\\\\server\\share\\x", "//server/share/x"},
      {u"/opt/\u4E2D\u6587/a.txt", "/opt/\xE4\xB8\xAD\xE6\x96\x87/a.txt"},
      {u"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NativePath(c.path), c.native) << U8(c.path);
}

TEST(NativePath, DrivePathsNeverLeaveTheDriveFolder) {
  ScopedDriveRoot c('C', "/srv/c");
  struct Case {
    WideString path;
    std::string native;
  };
  // Each ".." takes away one name and is dropped once the root is reached. In the case with ERP
  // and three "..", the first removes ERP, the other two have nothing left to remove, and x ends
  // up directly in /srv/c. When the last part is "..", the result ends in a slash.
  const std::vector<Case> cases = {
      {u"C:..\\x", "/srv/c/x"},
      {u"C:..", "/srv/c/"},
      {u"C:\\..", "/srv/c/"},
      {u"C:\\..\\..\\etc\\passwd", "/srv/c/etc/passwd"},
      {u"C:/../../etc/passwd", "/srv/c/etc/passwd"},
      {u"c:..\\..\\x", "/srv/c/x"},
      {u"C:\\ERP\\..\\..\\..\\x", "/srv/c/x"},
      {u"C:ERP\\..\\..\\x", "/srv/c/x"},
      {u"C:\\ERP\\\\..\\..\\x", "/srv/c/x"},
      {u"C:.\\..\\x", "/srv/c/x"},
      // Climbing within the drive stays where it leads.
      {u"C:\\ERP\\Lang\\..\\Log\\a.txt", "/srv/c/ERP/Log/a.txt"},
      {u"C:\\ERP\\.\\a.txt", "/srv/c/ERP/a.txt"},
      {u"C:\\ERP\\Log\\..", "/srv/c/ERP/"},
      {u"C:\\ERP\\..\\", "/srv/c/"},
      // Names that merely hold dots are names.
      {u"C:\\...\\x", "/srv/c/.../x"},
      {u"C:..x\\y", "/srv/c/..x/y"},
      {u"C:\\a..\\.b", "/srv/c/a../.b"},
  };
  for (const Case& c : cases) EXPECT_EQ(NativePath(c.path), c.native) << U8(c.path);
}

TEST(NativePath, DriveRootComesFromSettingThenEnvironmentThenHome) {
  ScopedEnv env;
  env.Set("HOME", "/home/tester");
  env.Unset("ERP_DRIVE_ROOT");
  // Below the shared root every drive has a folder named by its letter in lower case, so "E:" and
  // "e:" meet in the same place.
  EXPECT_EQ(NativePath(u"E:\\x"), "/home/tester/.local/share/erp-client/drives/e/x");

  env.Set("ERP_DRIVE_ROOT", "/mnt/drives");
  EXPECT_EQ(NativePath(u"E:\\x"), "/mnt/drives/e/x");
  {
    // A root set for one letter is the drive's folder itself, with no letter added, and its
    // closing slash is not doubled. Other drives keep using the environment, as F shows.
    ScopedDriveRoot e('e', "/data/e-drive/");
    EXPECT_EQ(NativePath(u"E:\\x"), "/data/e-drive/x");
    EXPECT_EQ(NativePath(u"F:\\x"), "/mnt/drives/f/x");
  }
  // Clearing the setting falls back to the environment again.
  EXPECT_EQ(NativePath(u"E:\\x"), "/mnt/drives/e/x");
}

TEST(NamePaths, SplitIntoFolderNameAndExtension) {
  struct Case {
    WideString path, folder, name, ext;
  };
  // Folder and name together always give back the whole path, so "C:file.txt" splits into "C:" and
  // "file.txt". The extension includes its dot and starts at the last dot of the name; the dot in
  // "a.dir" belongs to a folder and does not count.
  const std::vector<Case> cases = {
      {u"C:\\ERP\\StavorC.ini", u"C:\\ERP\\", u"StavorC.ini", u".ini"},
      {u"/opt/erp/log.txt", u"/opt/erp/", u"log.txt", u".txt"},
      {u"C:\\a.dir\\file", u"C:\\a.dir\\", u"file", u""},
      {u"C:file.txt", u"C:", u"file.txt", u".txt"},
      {u"mixed/dir\\x.tar.gz", u"mixed/dir\\", u"x.tar.gz", u".gz"},
      {u"C:\\ERP\\", u"C:\\ERP\\", u"", u""},
      {u"noext", u"", u"noext", u""},
      {u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << U8(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.name) << U8(c.path);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << U8(c.path);
  }
}

TEST(NamePaths, ChangeFileExtReplacesOnlyTheNamesExtension) {
  struct Case {
    WideString path, ext, expected;
  };
  const std::vector<Case> cases = {
      {u"C:\\ERP\\StavorC.ini", u".bak", u"C:\\ERP\\StavorC.bak"},
      {u"C:\\a.dir\\file", u".ini", u"C:\\a.dir\\file.ini"},
      {u"x.tar.gz", u".zip", u"x.tar.zip"},
      {u"a.txt", u"", u"a"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.expected) << U8(c.path);
}

TEST(NamePaths, TrailingSeparatorsAndDrives) {
  // Empty text becomes a lone separator, so joining a name to it gives a path from the root, not a
  // relative one.
  EXPECT_EQ(IncludeTrailingBackslash(u""), u"\\");
  EXPECT_EQ(IncludeTrailingBackslash(u"C:\\ERP"), u"C:\\ERP\\");
  EXPECT_EQ(IncludeTrailingBackslash(u"C:\\ERP\\"), u"C:\\ERP\\");
  // A forward slash at the end already counts as a separator, so no backslash is added.
  EXPECT_EQ(IncludeTrailingBackslash(u"/opt/erp/"), u"/opt/erp/");
  EXPECT_EQ(ExcludeTrailingBackslash(u"C:\\ERP\\"), u"C:\\ERP");
  EXPECT_EQ(ExcludeTrailingBackslash(u"/opt/erp/"), u"/opt/erp");
  EXPECT_EQ(ExcludeTrailingBackslash(u"abc"), u"abc");

  struct Case {
    WideString path;
    bool drive;
  };
  // "/opt" counts as having a drive because it is a full path on this machine, whereas a leading
  // backslash alone does not. The letter must be a letter: "1:" is refused.
  const std::vector<Case> cases = {{u"C:\\x", true}, {u"c:", true},    {u"/opt", true}, {u"\\x", false},
                                   {u"x\\y", false}, {u"1:\\", false}, {u"", false}};
  for (const Case& c : cases) EXPECT_EQ(HasDrive(c.path), c.drive) << U8(c.path);
}

TEST(FileHelpers, BytesGoInAndOutUnchanged) {
  TempDir tmp;
  const WideString file = tmp.Wide("data.bin");
  // The length 6 is given because of the zero byte, at which the literal would otherwise end after
  // "a".
  const std::string bytes("a\0b\r\n\xFF", 6);
  ASSERT_TRUE(WriteFileBytes(file, bytes));
  ASSERT_TRUE(AppendFileBytes(file, "tail"));
  std::string read = "old";
  ASSERT_TRUE(ReadFileBytes(file, read));
  EXPECT_EQ(read, bytes + "tail");

  // Writing replaces the whole file.
  ASSERT_TRUE(WriteFileBytes(file, "new"));
  ASSERT_TRUE(ReadFileBytes(file, read));
  EXPECT_EQ(read, "new");

  // Appending creates a missing file.
  ASSERT_TRUE(AppendFileBytes(tmp.Wide("log.txt"), "line"));
  EXPECT_EQ(tmp.ReadFile("log.txt"), "line");
}

TEST(FileHelpers, DrivePathsReachNoFileBesideTheDrive) {
  TempDir tmp;
  tmp.WriteFile("secret.txt", "beside");
  // This file brings the drive's folder into being; the writes below would fail without it, as
  // they create no folders.
  tmp.WriteFile("c/.keep", "");
  ScopedDriveRoot c('C', tmp.Native("c"));
  std::string bytes;
  // These three come before the writes on purpose of order: inside the drive there is no
  // secret.txt yet, so each answers false. After the write below the same path names an existing
  // file.
  EXPECT_FALSE(FileExists(u"C:..\\secret.txt"));
  EXPECT_FALSE(ReadFileBytes(u"C:\\..\\secret.txt", bytes));
  EXPECT_FALSE(DeleteFile(u"c:..\\secret.txt"));
  EXPECT_TRUE(WriteFileBytes(u"C:..\\secret.txt", "written"));
  // No ERP folder exists, yet the call succeeds, because ".." is worked out in the text before the
  // system sees the path.
  EXPECT_TRUE(AppendFileBytes(u"C:ERP\\..\\..\\secret.txt", "+"));
  EXPECT_TRUE(ForceDirectories(u"C:..\\made"));
  EXPECT_EQ(tmp.ReadFile("secret.txt"), "beside");
  EXPECT_EQ(tmp.ReadFile("c/secret.txt"), "written+");
  EXPECT_TRUE(tmp.Exists("c/made"));
  EXPECT_FALSE(tmp.Exists("made"));
}

TEST(FileHelpers, FailuresAreReportedNotRaised) {
  TempDir tmp;
  std::string read = "kept";
  EXPECT_FALSE(ReadFileBytes(tmp.Wide("missing.txt"), read));
  // A failed read leaves the caller's text as it was.
  EXPECT_EQ(read, "kept");
  EXPECT_FALSE(ReadFileBytes(tmp.Wide(""), read));
  // No folders are created on the way.
  EXPECT_FALSE(WriteFileBytes(tmp.Wide("no/such/folder/x.txt"), "x"));
  EXPECT_FALSE(AppendFileBytes(tmp.Wide("no/such/folder/x.txt"), "x"));
  EXPECT_FALSE(tmp.Exists("no"));
  EXPECT_FALSE(WriteFileBytes(tmp.Wide(""), "x"));
}

TEST(FileHelpers, FilesAndFoldersAreToldApart) {
  TempDir tmp;
  tmp.WriteFile("sub/file.txt", "x");
  EXPECT_TRUE(FileExists(tmp.Wide("sub/file.txt")));
  EXPECT_FALSE(DirectoryExists(tmp.Wide("sub/file.txt")));
  EXPECT_TRUE(DirectoryExists(tmp.Wide("sub")));
  EXPECT_FALSE(FileExists(tmp.Wide("sub")));
  EXPECT_FALSE(FileExists(tmp.Wide("nothing")));
  EXPECT_FALSE(FileExists(u""));

  // DeleteFile refuses folders and RemoveDir refuses files and folders with content, so the file
  // has to go before its folder can.
  EXPECT_FALSE(DeleteFile(tmp.Wide("sub")));
  EXPECT_FALSE(RemoveDir(tmp.Wide("sub")));  // not empty
  EXPECT_TRUE(DeleteFile(tmp.Wide("sub/file.txt")));
  EXPECT_FALSE(DeleteFile(tmp.Wide("sub/file.txt")));
  EXPECT_FALSE(RemoveDir(tmp.Wide("sub/file.txt")));
  EXPECT_TRUE(RemoveDir(tmp.Wide("sub")));
  EXPECT_FALSE(tmp.Exists("sub"));
}

TEST(FileHelpers, ForceDirectoriesWorksOnSystemPaths) {
  TempDir tmp;
  ScopedDriveRoot q('Q', tmp.path());
  // All three levels are missing and are made in one call.
  EXPECT_TRUE(ForceDirectories(u"Q:\\HALYX_ERP\\Log\\LOTLOG"));
  EXPECT_TRUE(tmp.Exists("HALYX_ERP/Log/LOTLOG"));
  EXPECT_TRUE(DirectoryExists(u"Q:\\HALYX_ERP\\Log"));
  // Already there is no failure; a file in the way is.
  EXPECT_TRUE(ForceDirectories(u"Q:\\HALYX_ERP\\Log\\"));
  tmp.WriteFile("blocker", "x");
  EXPECT_FALSE(ForceDirectories(u"Q:\\blocker\\sub"));
  EXPECT_FALSE(ForceDirectories(u""));
}

TEST(FileHelpers, RenameNeverReplacesAnExistingFile) {
  TempDir tmp;
  tmp.WriteFile("a.txt", "A");
  tmp.WriteFile("b.txt", "B");
  // The system's own rename replaces an existing target without a word, so a refusal here needs a
  // check of its own. Both files must keep their content.
  EXPECT_FALSE(RenameFile(tmp.Wide("a.txt"), tmp.Wide("b.txt")));
  EXPECT_EQ(tmp.ReadFile("a.txt"), "A");
  EXPECT_EQ(tmp.ReadFile("b.txt"), "B");

  EXPECT_TRUE(RenameFile(tmp.Wide("a.txt"), tmp.Wide("c.txt")));
  EXPECT_FALSE(tmp.Exists("a.txt"));
  EXPECT_EQ(tmp.ReadFile("c.txt"), "A");
  EXPECT_FALSE(RenameFile(tmp.Wide("missing.txt"), tmp.Wide("d.txt")));
}

TEST(FileHelpers, FileModifiedGivesLocalWallClockTime) {
  TempDir tmp;
  tmp.WriteFile("f.txt", "x");
  std::tm local{};
  // The tm fields count years from 1900 and months from 0, so month 2 is March. The -1 below lets
  // mktime find out whether summer time applies on that day.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 30;
  local.tm_sec = 15;
  local.tm_isdst = -1;
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = mktime(&local);
  // 250 million nanoseconds are 250 milliseconds. The first entry is the access time and the
  // second the modification time, which is the one read back.
  times[0].tv_nsec = times[1].tv_nsec = 250 * 1000000;
  ASSERT_EQ(utimensat(AT_FDCWD, tmp.Native("f.txt").c_str(), times, 0), 0);

  DateTime modified;
  ASSERT_TRUE(FileModified(tmp.Wide("f.txt"), modified));
  int y, m, d, h, n, s, ms;
  DecodeDate(modified, y, m, d);
  DecodeTime(modified, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h, n, s}), (std::vector<int>{2024, 3, 5, 14, 30, 15}));
  // The time is held as a floating-point number, so the milliseconds may come back off by one.
  EXPECT_NEAR(ms, 250, 1);

  // The odd start value shows that a failed call does not write to its output.
  DateTime untouched{123.0};
  EXPECT_FALSE(FileModified(tmp.Wide("missing.txt"), untouched));
  EXPECT_FALSE(FileModified(tmp.Wide(""), untouched));
  EXPECT_EQ(untouched.value, 123.0);
}
