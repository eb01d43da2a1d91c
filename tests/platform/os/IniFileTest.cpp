/*
 * Checks reading and writing of INI files through IniFile, mostly by comparing its answers and the
 * raw bytes left on disk. A fixture gives each test its own folder; its Write and Read go round
 * IniFile, so a test can plant any bytes and see exactly what a write changed. The rules under
 * test are that names ignore case, the first of two equal names wins, untouched lines stay as they
 * are, and changes are visible on disk at once. The last part runs a very large file in a child
 * process under a time limit.
 */
#include "platform/os/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "tests/platform/core/TestEnv.h"

using namespace plat;
using namespace plat::os;
using coretest::TempDir;

namespace {

// GoogleTest builds a new fixture for every test, so the shared file name never carries content
// from one test to the next. The file does not exist until a test calls Write or an IniFile writes
// to it.
class IniFileTest : public ::testing::Test {
 protected:
  WideString Name() const { return tmp_.Wide("StavorC.ini"); }
  void Write(const std::string& text) const { tmp_.WriteFile("StavorC.ini", text); }
  std::string Read() const { return tmp_.ReadFile("StavorC.ini"); }

  TempDir tmp_;
};

// The RunMode line has blanks before the key and around the value, which reads must trim to
// "debug". The last line has a second "=", which belongs to the value.
const char* kClient =
    "[Client Components]\r\n"
    "LangType=CHT\r\n"
    "  RunMode =  debug  \r\n"
    "LANGPATH=C:\\ERP\\LANG\\\r\n"
    "\r\n"
    "[CodePage]\r\n"
    "UICodePage=950\r\n"
    "Empty=\r\n"
    "Formula=a=b\r\n";

std::vector<WideString> Lines(const StringList& list) { return list.Lines(); }

}  // namespace

TEST_F(IniFileTest, SectionsAndKeysIgnoreCase) {
  Write(kClient);
  IniFile ini(Name());
  struct Case {
    WideString section, key, def, expected;
  };
  const std::vector<Case> cases = {
      {u"Client Components", u"LangType", u"ENG", u"CHT"},
      {u"client components", u"langtype", u"ENG", u"CHT"},
      {u"CLIENT COMPONENTS", u"RUNMODE", u"", u"debug"},
      {u"Client Components", u"LangPath", u"", u"C:\\ERP\\LANG\\"},
      {u"codepage", u"EMPTY", u"x", u""},      // present but empty is not absent
      {u"CodePage", u"Formula", u"", u"a=b"},  // only the first "=" parts key and value
      {u"CodePage", u"Missing", u"x", u"x"},
      {u"Missing", u"LangType", u"d", u"d"},
      {u"CodePage", u"LangType", u"d", u"d"},  // a key of another section
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, c.def), c.expected) << U8(c.section) << "/" << U8(c.key);

  EXPECT_TRUE(ini.SectionExists(u"codepage"));
  EXPECT_FALSE(ini.SectionExists(u"Code"));
  EXPECT_TRUE(ini.ValueExists(u"CODEPAGE", u"empty"));
  EXPECT_FALSE(ini.ValueExists(u"CodePage", u"LangType"));
}

TEST_F(IniFileTest, WholeSectionReadsKeepFileOrder) {
  Write(kClient);
  IniFile ini(Name());
  // The list starts filled to show that a read replaces its content instead of adding to it.
  StringList list{u"left over"};
  ini.ReadSection(u"client components", list);
  // Keys come back in the spelling of the file, not in that of the caller.
  EXPECT_EQ(Lines(list), (std::vector<WideString>{u"LangType", u"RunMode", u"LANGPATH"}));
  ini.ReadSectionValues(u"CodePage", list);
  EXPECT_EQ(Lines(list), (std::vector<WideString>{u"UICodePage=950", u"Empty=", u"Formula=a=b"}));
  EXPECT_EQ(list.Value(u"uicodepage"), u"950");
  ini.ReadSections(list);
  EXPECT_EQ(Lines(list), (std::vector<WideString>{u"Client Components", u"CodePage"}));
  // A missing section must still clear the list; otherwise the section names from the read before
  // would remain.
  ini.ReadSection(u"Missing", list);
  EXPECT_TRUE(list.Empty());
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndReadsCreateNothing) {
  IniFile ini(Name());
  EXPECT_EQ(ini.ReadString(u"Server Information", u"ComputerName", u"127.0.0.1"), u"127.0.0.1");
  EXPECT_EQ(ini.ReadInteger(u"Server Information", u"ServerPort", 211), 211);
  EXPECT_FALSE(ini.SectionExists(u"Server Information"));
  StringList list{u"x"};
  ini.ReadSections(list);
  EXPECT_TRUE(list.Empty());
  // Deleting from a file that does not exist is no error, and it must not create an empty file
  // either.
  ini.DeleteKey(u"Server Information", u"ComputerName");
  ini.EraseSection(u"Server Information");
  EXPECT_FALSE(tmp_.Exists("StavorC.ini"));
}

TEST_F(IniFileTest, WritesGoToTheFileAtOnce) {
  {
    IniFile ini(Name());
    ini.WriteString(u"Server Information", u"ComputerName", u"10.0.0.5");
    ini.WriteInteger(u"Server Information", u"ServerPort", 211);
    ini.WriteString(u"Client Components", u"LangType", u"CHS");
    // The object is still alive here, so the bytes must reach the file within each write call and
    // not when the object is destroyed. A new file gets CR LF line ends and a blank line between
    // two sections.
    EXPECT_EQ(Read(),
              "[Server Information]\r\nComputerName=10.0.0.5\r\nServerPort=211\r\n"
              "\r\n[Client Components]\r\nLangType=CHS\r\n");
    // Replacing a value in another spelling keeps the line's own spelling and place.
    ini.WriteString(u"server information", u"COMPUTERNAME", u"10.0.0.6;10.0.0.7");
  }
  EXPECT_EQ(Read(),
            "[Server Information]\r\nComputerName=10.0.0.6;10.0.0.7\r\nServerPort=211\r\n"
            "\r\n[Client Components]\r\nLangType=CHS\r\n");
  IniFile again(Name());
  EXPECT_EQ(again.ReadString(u"Server Information", u"ComputerName", u""), u"10.0.0.6;10.0.0.7");
  EXPECT_EQ(again.ReadInteger(u"Server Information", u"ServerPort", 0), 211);
}

TEST_F(IniFileTest, NewKeyJoinsItsSectionBeforeTheGapToTheNext) {
  // The new key has to go right after "x=1". Put at the very end of the section's lines, it would
  // land below the blank line and look like part of [B].
  Write("[A]\nx=1\n\n[B]\ny=2\n");
  IniFile ini(Name());
  ini.WriteString(u"a", u"z", u"3");
  // The file's own line ends are kept.
  EXPECT_EQ(Read(), "[A]\nx=1\nz=3\n\n[B]\ny=2\n");
  StringList keys;
  ini.ReadSection(u"A", keys);
  EXPECT_EQ(Lines(keys), (std::vector<WideString>{u"x", u"z"}));
}

TEST_F(IniFileTest, MalformedLinesAreToleratedAndKept) {
  // "[unterminated" opens no section, so "key=value" below it still belongs to Good. "[]" does end
  // Good, which is why "after" is missing from its keys. Lines before the first header belong to
  // no section and cannot be reached through an empty section name.
  const std::string text =
      "stray line before any section\r\n"
      "orphan=1\r\n"
      "[Good]\r\n"
      "garbage without equals\r\n"
      "=no key\r\n"
      "; comment=1\r\n"
      "[unterminated\r\n"
      "key=value\r\n"
      "[]\r\n"
      "after=empty section\r\n";
  Write(text);
  IniFile ini(Name());
  EXPECT_EQ(ini.ReadString(u"Good", u"key", u""), u"value");
  EXPECT_EQ(ini.ReadString(u"Good", u"; comment", u"d"), u"d");
  EXPECT_EQ(ini.ReadString(u"Good", u"", u"d"), u"d");
  EXPECT_EQ(ini.ReadString(u"", u"orphan", u"d"), u"d");
  StringList keys;
  ini.ReadSection(u"Good", keys);
  EXPECT_EQ(Lines(keys), std::vector<WideString>{u"key"});

  // A write rewrites nothing but its own line.
  ini.WriteString(u"Good", u"key", u"new");
  std::string expected = text;
  // The 9 is the length of "key=value"; everything around it, malformed lines included, must come
  // back byte for byte.
  expected.replace(expected.find("key=value"), 9, "key=new");
  EXPECT_EQ(Read(), expected);
}

TEST_F(IniFileTest, Utf8WithByteOrderMark) {
  // The first three bytes are the UTF-8 byte order mark. Taken as part of the first line, they
  // would hide the section header behind them. A later write has to keep them at the start.
  Write("\xEF\xBB\xBF[\xE8\xAA\x9E\xE8\xA8\x80]\r\nCaption=\xE4\xB8\xAD\xE6\x96\x87\r\n");
  IniFile ini(Name());
  EXPECT_EQ(ini.ReadString(u"\u8A9E\u8A00", u"caption", u""), u"\u4E2D\u6587");
  ini.WriteString(u"\u8A9E\u8A00", u"Other", u"x");
  EXPECT_EQ(Read().substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(IniFile(Name()).ReadString(u"\u8A9E\u8A00", u"Other", u""), u"x");
}

TEST_F(IniFileTest, InvalidUtf8IsReadInTheAnsiCodePage) {
  struct Case {
    int codePage;
    std::string bytes;
  };
  // Neither byte row is valid UTF-8: A4 cannot start a character, and D6 must be followed by a
  // byte from 80 to BF, which D0 is not. That is what sends the reader to the ANSI page.
  const std::vector<Case> cases = {{950, "\xA4\xA4\xA4\xE5"}, {936, "\xD6\xD0\xCE\xC4"}};
  for (const Case& c : cases) {
    LocaleSettings settings;
    settings.ansiCodePage = c.codePage;
    // The locale must be set before the IniFile reads and stay set through the write, since the
    // old bytes are decoded with it.
    ScopedLocale locale(settings);
    Write("[Client Components]\r\nCaption=" + c.bytes + "\r\n");
    IniFile ini(Name());
    EXPECT_EQ(ini.ReadString(u"Client Components", u"Caption", u""), u"\u4E2D\u6587") << c.codePage;
    // Written back as UTF-8, which reads the same under any code page.
    ini.WriteString(u"Client Components", u"LangType", u"CHT");
    // Adding one key changes the bytes of Caption as well: a file in an ANSI page is converted as
    // a whole, so it never mixes two encodings.
    EXPECT_EQ(Read(), "[Client Components]\r\nCaption=\xE4\xB8\xAD\xE6\x96\x87\r\nLangType=CHT\r\n");
  }
}

TEST_F(IniFileTest, IntegerAndBooleanReads) {
  Write(
      "[S]\nport=8080\nneg=-5\nblank=\nword=abc\nbig=99999999999\n"
      "t1=1\nt2=TRUE\nt3=true\nf1=0\nf2=False\nother=yes\n");
  IniFile ini(Name());
  struct IntCase {
    WideString key;
    int expected;
  };
  // A blank value gives the default here, unlike ReadString, which returns it as empty text.
  // 99999999999 does not fit a 32-bit integer and gives the default too, not a cut-off number.
  for (const IntCase& c :
       std::vector<IntCase>{{u"port", 8080}, {u"neg", -5}, {u"blank", 7}, {u"word", 7}, {u"big", 7}, {u"missing", 7}})
    EXPECT_EQ(ini.ReadInteger(u"S", c.key, 7), c.expected) << U8(c.key);

  struct BoolCase {
    WideString key;
    bool def, expected;
  };
  // The recognised values are paired with the opposite default, so a read that merely returned the
  // default would fail. "yes" is not recognised and follows whichever default is passed.
  for (const BoolCase& c : std::vector<BoolCase>{{u"t1", false, true},
                                                 {u"t2", false, true},
                                                 {u"t3", false, true},
                                                 {u"f1", true, false},
                                                 {u"f2", true, false},
                                                 {u"other", true, true},
                                                 {u"other", false, false},
                                                 {u"blank", true, true},
                                                 {u"missing", false, false}})
    EXPECT_EQ(ini.ReadBool(u"S", c.key, c.def), c.expected) << U8(c.key);
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
  // "x=1" and "X=3" are the same key, so one DeleteKey has to remove both lines.
  Write("[A]\r\nx=1\r\ny=2\r\nX=3\r\n\r\n[B]\r\nz=1\r\n");
  IniFile ini(Name());
  ini.DeleteKey(u"a", u"X");
  // A second line of the same name must not surface after the first goes.
  EXPECT_FALSE(ini.ValueExists(u"A", u"x"));
  EXPECT_EQ(ini.ReadString(u"A", u"y", u""), u"2");
  ini.EraseSection(u"b");
  EXPECT_FALSE(ini.SectionExists(u"B"));
  // The blank line that parted the sections belongs to A. It outlives the erasing of B and goes
  // with A, which leaves an empty file.
  EXPECT_EQ(Read(), "[A]\r\ny=2\r\n\r\n");
  ini.EraseSection(u"A");
  EXPECT_EQ(Read(), "");
}

TEST_F(IniFileTest, ChangesByOthersAreSeenAtTheNextRead) {
  Write("[S]\nk=1\n");
  IniFile reader(Name());
  EXPECT_EQ(reader.ReadString(u"S", u"k", u""), u"1");
  // The two objects know nothing of each other, so the reader can see the new value only by
  // looking at the file again on each call.
  IniFile writer(Name());
  writer.WriteString(u"S", u"k", u"2");
  EXPECT_EQ(reader.ReadString(u"S", u"k", u""), u"2");
  // Same size, same instant: file times are too coarse to tell these apart.
  Write("[S]\nk=3\n");
  EXPECT_EQ(reader.ReadString(u"S", u"k", u""), u"3");
  Write("[S]\nk=4\n");
  EXPECT_EQ(reader.ReadString(u"S", u"k", u""), u"4");
}

TEST_F(IniFileTest, UnwritableFileRaisesInOutError) {
  IniFile ini(tmp_.Wide("no/such/folder/x.ini"));
  EXPECT_THROW(ini.WriteString(u"S", u"k", u"v"), InOutError);
  EXPECT_FALSE(tmp_.Exists("no"));
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNotOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  Write("[S]\nk=1\n");
  // Mode 0200 allows writing but not reading. Code that took the unreadable file for an empty one
  // could still write it, and would wipe out "k=1".
  ASSERT_EQ(chmod(tmp_.Native("StavorC.ini").c_str(), 0200), 0);
  IniFile ini(Name());
  EXPECT_EQ(ini.ReadString(u"S", u"k", u"d"), u"d");
  EXPECT_THROW(ini.WriteString(u"S", u"other", u"2"), InOutError);
  // Reading has to be allowed again before the test can look at the content.
  ASSERT_EQ(chmod(tmp_.Native("StavorC.ini").c_str(), 0600), 0);
  EXPECT_EQ(Read(), "[S]\nk=1\n");
}

namespace {

// Runs the work in a child process, killed when it outlasts the bound: a
// reading that grows with the square of the lines fails here at the bound
// instead of holding the whole run for many minutes. "" when the work
// finished and answered true.
std::string RunsWithin(std::chrono::seconds bound, const std::function<bool()>& work) {
  // Output still waiting in the buffers would be copied into the child by fork and could then be
  // printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return "could not start a process";
  // _exit ends the child on the spot. Returning instead would run the rest of the test a second
  // time and clean up the folder the parent still uses. The exit code is all that comes back, so
  // the work cannot hand results over through captured variables.
  if (child == 0) _exit(work() ? 0 : 1);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  int status = 0;
  // With WNOHANG waitpid answers 0 as long as the child runs, which lets the loop watch the
  // deadline. The steady clock does not jump when the system time is changed.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The killed child must still be waited for, or it would stay behind as a zombie process.
      waitpid(child, &status, 0);
      return "still reading after " + std::to_string(bound.count()) + " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // WEXITSTATUS has meaning only after a normal exit, so WIFEXITED is tested first. A crash and a
  // false answer give the same text.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "read wrongly";
}

std::string Numbered(char letter, int i) {
  char name[16];
  // Padding to six digits gives names of equal length: 'S' and 7 make "S000007".
  std::snprintf(name, sizeof name, "%c%06d", letter, i);
  return name;
}

}  // namespace

// Every section and every key is met again under another spelling, so each
// name is looked for among all the names before it.
TEST_F(IniFileTest, ManySectionsAndManyKeysReadInLinearTime) {
  constexpr int kCount = 100000;
  std::string text;
  for (int i = 0; i < kCount; ++i) text += "[" + Numbered('S', i) + "]\n";
  text += "[Many]\n";
  for (int i = 0; i < kCount; ++i) text += Numbered('K', i) + "=first\n";
  for (int i = 0; i < kCount; ++i) text += Numbered('k', i) + "=second\n";
  // These headers repeat the first ones in lower case, but only here do the sections hold a key,
  // which the last check below relies on.
  for (int i = 0; i < kCount; ++i) text += "[" + Numbered('s', i) + "]\nx=1\n";
  Write(text);

  const std::string outcome = RunsWithin(std::chrono::seconds(60), [&] {
    IniFile ini(Name());
    StringList list;
    ini.ReadSections(list);
    // Repeated headers are not listed again: 100000 numbered sections and Many make 100001 names,
    // with Many at index 100000 because it follows them in the file.
    if (list.Count() != kCount + 1 || list[0] != u"S000000" || list[kCount - 1] != W(Numbered('S', kCount - 1)) ||
        list[kCount] != u"Many")
      return false;
    ini.ReadSection(u"many", list);
    if (list.Count() != kCount || list[0] != u"K000000" || list[kCount - 1] != W(Numbered('K', kCount - 1)))
      return false;
    ini.ReadSectionValues(u"MANY", list);
    // For a repeated key the first value counts, hence "=first". Repeated sections are not merged:
    // the first S000007 is empty, so x is not found although a later [s000007] holds it.
    return list.Count() == kCount && list[kCount - 1] == W(Numbered('K', kCount - 1)) + u"=first" &&
           ini.ReadString(u"s000007", u"x", u"none") == u"none";
  });
  EXPECT_EQ(outcome, "");
}
