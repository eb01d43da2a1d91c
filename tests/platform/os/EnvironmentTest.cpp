/*
 * Checks how Windows-style questions about user, folders, variables, host and modules are answered
 * on a Unix system. The tests set HOME, USER and similar variables first and then compare the
 * answers with fixed paths. Where the answer depends on the machine, they ask only that it is not
 * empty or that two calls agree.
 */
#include "platform/os/Environment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/platform/core/TestEnv.h"

using namespace plat;
using namespace plat::os;
using coretest::ScopedEnv;

TEST(Environment, UserNameFromUserElseTheAccount) {
  ScopedEnv env("USER", "tester");
  EXPECT_EQ(UserName(), u"tester");
  env.Unset("USER");
  EXPECT_FALSE(UserName().empty());
}

TEST(Environment, ShellFoldersMapIntoTheHomeFolder) {
  ScopedEnv env("HOME", "/home/tester");
  EXPECT_EQ(UserProfileFolder(), u"/home/tester");
  struct Case {
    int folder;
    WideString path;
  };
  // The flag bit is ignored: 5 | 0x8000 is 0x8005 and gives the same folder as 5. A number without
  // a mapping yields empty text, and so does -1, although its flag bit is set too.
  const std::vector<Case> cases = {
      {0, u"/home/tester/Desktop"},
      {5, u"/home/tester/Documents"},
      {5 | 0x8000, u"/home/tester/Documents"},  // the "create" flag
      {26, u"/home/tester/.config"},
      {28, u"/home/tester/.local/share"},
      {40, u"/home/tester"},
      {36, u""},
      {-1, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShellFolderPath(c.folder), c.path) << c.folder;
}

TEST(Environment, GetEnvIgnoresCaseLikeWindows) {
  ScopedEnv env("ERP_TEST_VALUE", "abc");
  env.Set("HOME", "/home/tester");
  env.Unset("USERPROFILE");
  env.Unset("ERP_TEST_MISSING");
  EXPECT_EQ(GetEnv(u"ERP_TEST_VALUE"), u"abc");
  EXPECT_EQ(GetEnv(u"erp_test_value"), u"abc");
  EXPECT_EQ(GetEnv(u"ERP_TEST_MISSING"), u"");
  EXPECT_EQ(GetEnv(u""), u"");
  // A name holding "=" finds nothing, even when it spells out the whole NAME=value entry.
  EXPECT_EQ(GetEnv(u"ERP_TEST_VALUE=abc"), u"");
  // The system asks for its profile folder by the Windows name.
  EXPECT_EQ(GetEnv(u"userprofile"), u"/home/tester");
  // A real USERPROFILE variable wins over the value taken from HOME.
  env.Set("USERPROFILE", "/profiles/t");
  EXPECT_EQ(GetEnv(u"userprofile"), u"/profiles/t");
}

TEST(Environment, HostNameLookup) {
  EXPECT_EQ(HostNameToIP(u"localhost"), u"127.0.0.1");
  EXPECT_EQ(HostNameToIP(u"127.0.0.1"), u"127.0.0.1");
  EXPECT_EQ(HostNameToIP(u"10.1.2.3"), u"10.1.2.3");
  EXPECT_EQ(HostNameToIP(u""), u"");
  EXPECT_FALSE(ComputerName().empty());
  EXPECT_EQ(LocalHostName(), ComputerName());
}

TEST(Environment, ModuleAndProgramFiles) {
  WideString exe = ExecutableFileName();
  // The expected ending is the name of the test program, so renaming the program breaks this
  // check.
  EXPECT_TRUE(EndsStr(u"/test_platform_os", exe)) << U8(exe);
  // This test's own code lives in the program; getpid lives in the C library
  // (strlen would not do: a sanitizer runtime linked into the program
  // intercepts it).
  static int marker;
  EXPECT_EQ(ModuleFileName(&marker), exe);
  WideString libc = ModuleFileName(reinterpret_cast<const void*>(&::getpid));
  EXPECT_NE(libc, exe);
  EXPECT_NE(Pos(u".so", libc), 0u) << U8(libc);
  EXPECT_EQ(ModuleFileName(nullptr), u"");
  EXPECT_EQ(OsMajorVersion(), 10);
}
