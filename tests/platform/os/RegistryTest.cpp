/*
 * Checks a registry that lives in a JSON file, by writing through Registry objects and looking at
 * the file, or by planting file text and looking at what the objects make of it. The fixture
 * points one shared setting at a file in the test's own folder, and the objects meet only through
 * that file. A damaged store reads as empty but has to refuse writes, so its text is compared
 * afterwards.
 */
#include "platform/os/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/os/Codec.h"
#include "tests/platform/core/TestEnv.h"

using namespace plat;
using namespace plat::os;
using coretest::ScopedEnv;
using coretest::TempDir;

namespace {

const char16_t* kStavor = u"Software\\QXR\\Stavor";

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryFile(tmp_.Native("registry.json")); }
  // The setting outlives the fixture and would otherwise still name this test's file in whatever
  // runs next.
  void TearDown() override { SetRegistryFile(""); }
  std::string FileText() const { return tmp_.ReadFile("registry.json"); }
  void WriteFileText(const std::string& text) const { tmp_.WriteFile("registry.json", text); }

  TempDir tmp_;
};

}  // namespace

TEST_F(RegistryFileTest, WritesReachTheFileAndReadBackInANewObject) {
  {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kStavor, true));
    reg.WriteString(u"ClientPath", u"/opt/erp/");
    reg.WriteInteger(u"Count", -42);
    reg.WriteString(u"", u"default value");
    reg.WriteString(u"Name", u"\u4E2D\u6587");
  }
  // The documented layout, readable by anyone.
  JsonDocument doc = JsonDocument::Parse(W(FileText()));
  // The whole key path is one JSON member name with its backslashes inside, not an object for each
  // part.
  EXPECT_EQ(doc.Text(u"HKEY_LOCAL_MACHINE.Software\\QXR\\Stavor.ClientPath"), u"/opt/erp/");
  EXPECT_EQ(doc.Text(u"HKEY_LOCAL_MACHINE.Software\\QXR\\Stavor.Count"), u"-42");

  Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(kStavor));
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/opt/erp/");
  // ReadInteger refuses text, so this also shows that the count was stored as a JSON number, which
  // the Text comparison above can't tell.
  EXPECT_EQ(reg.ReadInteger(u"Count"), -42);
  EXPECT_EQ(reg.ReadString(u""), u"default value");
  EXPECT_EQ(reg.ReadString(u"Name"), u"\u4E2D\u6587");
  EXPECT_EQ(reg.ValueNames(), (std::vector<WideString>{u"ClientPath", u"Count", u"", u"Name"}));
}

TEST_F(RegistryFileTest, KeyPathsAndValueNamesIgnoreCase) {
  WriteFileText(R"({"HKEY_LOCAL_MACHINE": {"Software\\QXR\\Stavor": {"ClientPath": "/opt/erp/", "ProfileType": "0"}},
                    "HKEY_CURRENT_USER": {"Software\\QXR\\Stavor": {"ClientPath": "/home/u/erp/"}}})");
  struct Case {
    RegistryRoot root;
    WideString key, name, expected;
  };
  // Backslashes at either end of a key are ignored. The last row asks for a value that only the
  // other root holds, so an empty result shows that the roots stay apart.
  const std::vector<Case> cases = {
      {RegistryRoot::LocalMachine, u"Software\\QXR\\Stavor", u"ClientPath", u"/opt/erp/"},
      {RegistryRoot::LocalMachine, u"software\\qxr\\stavor", u"clientpath", u"/opt/erp/"},
      {RegistryRoot::LocalMachine, u"SOFTWARE\\QXR\\STAVOR", u"PROFILETYPE", u"0"},
      {RegistryRoot::LocalMachine, u"\\Software\\QXR\\Stavor\\", u"ClientPath", u"/opt/erp/"},
      {RegistryRoot::CurrentUser, u"software\\QXR\\stavor", u"CLIENTPATH", u"/home/u/erp/"},
      {RegistryRoot::CurrentUser, u"Software\\QXR\\Stavor", u"ProfileType", u""},
  };
  for (const Case& c : cases) {
    Registry reg(c.root);
    ASSERT_TRUE(reg.OpenKeyReadOnly(c.key)) << U8(c.key);
    EXPECT_EQ(reg.ReadString(c.name), c.expected) << U8(c.key) << " " << U8(c.name);
  }

  // Writing under another spelling replaces the value instead of adding one.
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\qxr\\STAVOR", false));
  reg.WriteString(u"clientpath", u"/srv/erp/");
  EXPECT_EQ(reg.ValueNames(), (std::vector<WideString>{u"ClientPath", u"ProfileType"}));
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/srv/erp/");
  // The search is case-sensitive: the file has to keep the key's first spelling and gain no second
  // key.
  EXPECT_EQ(FileText().find("SOFTWARE"), std::string::npos);
}

TEST_F(RegistryFileTest, MissingKeysAreNotOpenedNorCreated) {
  Registry reg;
  EXPECT_FALSE(reg.OpenKeyReadOnly(kStavor));
  EXPECT_FALSE(reg.OpenKey(kStavor, false));
  EXPECT_FALSE(reg.KeyExists(kStavor));
  EXPECT_FALSE(tmp_.Exists("registry.json"));
  // Nothing open: reads are empty, writes raise.
  EXPECT_FALSE(reg.ValueExists(u"ClientPath"));
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"");
  EXPECT_TRUE(reg.ValueNames().empty());
  // Unlike ReadString, ReadInteger has no empty result to give, so it raises rather than return a
  // number nobody stored.
  EXPECT_THROW(reg.ReadInteger(u"Count"), Exception);
  EXPECT_THROW(reg.WriteString(u"ClientPath", u"x"), Exception);
}

TEST_F(RegistryFileTest, ParentKeysExistButNotKeysThatMerelyShareAPrefix) {
  Registry writer;
  // Only the full path is created here; Software and Software\QXR exist merely because a key lies
  // below them.
  ASSERT_TRUE(writer.OpenKey(kStavor, true));
  struct Case {
    WideString key;
    bool exists;
  };
  // Software\QX and Software\QXR\Stav are text prefixes of the stored path but stop inside a name,
  // so a match has to end at a backslash or at the end of the path.
  const std::vector<Case> cases = {
      {u"Software\\QXR\\Stavor", true}, {u"Software\\QXR", true},        {u"software", true},
      {u"Software\\QX", false},         {u"Software\\QXR\\Stav", false}, {u"Software\\QXR\\Stavor\\Sub", false}};
  Registry reg;
  for (const Case& c : cases) {
    EXPECT_EQ(reg.KeyExists(c.key), c.exists) << U8(c.key);
    EXPECT_EQ(reg.OpenKeyReadOnly(c.key), c.exists) << U8(c.key);
  }
  EXPECT_FALSE(Registry(RegistryRoot::CurrentUser).KeyExists(kStavor));
}

TEST_F(RegistryFileTest, ReadOnlyKeyRefusesWritesAndLeavesTheFile) {
  WriteFileText(R"({"HKEY_LOCAL_MACHINE": {"Software\\QXR\\Stavor": {"ClientPath": "/opt/erp/"}}})");
  const std::string before = FileText();
  Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(kStavor));
  EXPECT_THROW(reg.WriteString(u"ClientPath", u"x"), Exception);
  EXPECT_THROW(reg.WriteInteger(u"Count", 1), Exception);
  EXPECT_THROW(reg.DeleteValue(u"ClientPath"), Exception);
  EXPECT_EQ(FileText(), before);
  reg.CloseKey();
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"");
}

TEST_F(RegistryFileTest, IntegerReadsAreTyped) {
  WriteFileText(
      R"({"HKEY_LOCAL_MACHINE": {"K": {"Int": 7, "Text": "12", "Big": 4294967295, "Float": 1.5, "Huge": 9999999999}}})");
  Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(u"K"));
  EXPECT_EQ(reg.ReadInteger(u"int"), 7);
  EXPECT_EQ(reg.ReadString(u"Int"), u"7");
  // A doubleword written by another tool reads as the integer it holds.
  EXPECT_EQ(reg.ReadInteger(u"Big"), -1);
  for (const char16_t* name : {u"Text", u"Float", u"Huge", u"Missing"})
    EXPECT_THROW(reg.ReadInteger(name), Exception) << U8(name);
}

TEST_F(RegistryFileTest, MalformedFileReadsAsEmptyAndIsNeverOverwritten) {
  // Only the first text is broken JSON. The others parse but have the wrong shape: an array at the
  // top, a number for a root, a string for a key.
  const std::vector<std::string> cases = {
      "{not json",
      "[1, 2]",
      R"({"HKEY_LOCAL_MACHINE": 5})",
      R"({"HKEY_LOCAL_MACHINE": {"Software\\QXR\\Stavor": "x"}})",
  };
  for (const std::string& text : cases) {
    WriteFileText(text);
    Registry reg;
    EXPECT_FALSE(reg.KeyExists(kStavor)) << text;
    EXPECT_FALSE(reg.OpenKeyReadOnly(kStavor)) << text;
    EXPECT_FALSE(reg.OpenKey(kStavor, true)) << text;
    EXPECT_FALSE(reg.DeleteKey(kStavor)) << text;
    EXPECT_EQ(FileText(), text);
  }
}

namespace {

// A store whose value "Deep" of the Stavor key nests arrays or objects.
std::string NestedStore(int levels, bool objects) {
  // Two levels give [[1]] or {"a": {"a": 1}}.
  std::string value;
  for (int i = 0; i < levels; ++i) value += objects ? "{\"a\": " : "[";
  value += "1";
  for (int i = 0; i < levels; ++i) value += objects ? "}" : "]";
  // The store's own three objects enclose the value, so the file nests levels + 3 deep: 29 makes
  // 32, which is accepted, and 30 makes 33, which counts as damaged.
  return R"({"HKEY_LOCAL_MACHINE": {"Software\\QXR\\Stavor": {"ClientPath": "/opt/erp/", "Deep": )" + value + "}}}";
}

}  // namespace

TEST_F(RegistryFileTest, StoreNestedTooDeepIsDamagedAndNeverWritten) {
  struct Case {
    const char* name;
    int levels;
    bool objects;
  };
  // 100,000 levels can exhaust the stack of a parser that recurses without a bound. The 30 here
  // and the 29 of the next test pin the limit from both sides.
  const Case cases[] = {
      {"arrays 100,000 deep", 100000, false},
      {"objects 100,000 deep", 100000, true},
      {"arrays just past the limit", 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A key opened while the store was sound, then the value put there by another tool.
    WriteFileText(NestedStore(1, false));
    Registry opened;
    ASSERT_TRUE(opened.OpenKey(kStavor, false));
    const std::string text = NestedStore(c.levels, c.objects);
    WriteFileText(text);

    EXPECT_THROW(opened.ReadInteger(u"Deep"), Exception);
    // ClientPath itself is well formed, but the damage beside it makes the whole store unreadable,
    // even through a key opened earlier.
    EXPECT_EQ(opened.ReadString(u"ClientPath"), u"");
    EXPECT_THROW(opened.WriteInteger(u"ClientPath", 1), Exception);
    EXPECT_THROW(opened.WriteString(u"Deep", u"x"), Exception);
    Registry reg;
    EXPECT_FALSE(reg.KeyExists(kStavor));
    EXPECT_FALSE(reg.OpenKey(kStavor, true));
    EXPECT_FALSE(reg.DeleteKey(kStavor));
    // EXPECT_EQ would print both texts on failure, and the object case is about 700,000 characters
    // long.
    EXPECT_TRUE(FileText() == text) << "the file changed";
  }
}

TEST_F(RegistryFileTest, ValueNestedWithinTheLimitIsKeptByWrites) {
  const std::string text = NestedStore(29, false);
  WriteFileText(text);
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kStavor, false));
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/opt/erp/");
  EXPECT_EQ(reg.ReadString(u"Deep"), u"");
  EXPECT_THROW(reg.ReadInteger(u"Deep"), Exception);
  reg.WriteString(u"ClientPath", u"/srv/erp/");
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/srv/erp/");
  EXPECT_EQ(reg.ValueNames(), (std::vector<WideString>{u"ClientPath", u"Deep"}));
  const std::string written = FileText();
  // No other [ occurs in the store, so 29 of them mean that rewriting ClientPath carried the
  // nested value along at full depth.
  EXPECT_EQ(std::count(written.begin(), written.end(), '['), 29);
}

TEST_F(RegistryFileTest, UnreadableLocationIsNeverWritten) {
  tmp_.WriteFile("folder/inside.txt", "x");
  SetRegistryFile(tmp_.Native("folder"));
  Registry reg;
  // A path that exists but can't be read as a file is not the same as a missing file, where create
  // mode succeeds.
  EXPECT_FALSE(reg.OpenKey(kStavor, true));
  EXPECT_EQ(tmp_.ReadFile("folder/inside.txt"), "x");
}

TEST_F(RegistryFileTest, WriteIntoAFileDamagedMeanwhileRaisesAndKeepsIt) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kStavor, true));
  WriteFileText("{damaged");
  // The key was opened on a sound store, so the damage can only be noticed by reading the file
  // again before the write.
  EXPECT_THROW(reg.WriteString(u"ClientPath", u"x"), Exception);
  EXPECT_EQ(FileText(), "{damaged");
}

TEST_F(RegistryFileTest, EmptyFileIsAnEmptyRegistry) {
  // Blank text is no valid JSON either, yet it counts as an empty store and not a damaged one, so
  // the key can be created.
  WriteFileText("  \n");
  Registry reg;
  EXPECT_FALSE(reg.KeyExists(kStavor));
  ASSERT_TRUE(reg.OpenKey(kStavor, true));
  reg.WriteString(u"ClientPath", u"/opt/erp/");
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/opt/erp/");
}

TEST_F(RegistryFileTest, DeletingValuesAndKeys) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\QXR\\Stavor\\Sub", true));
  reg.WriteString(u"A", u"1");
  ASSERT_TRUE(reg.OpenKey(u"Software\\QXR2", true));
  reg.WriteString(u"B", u"2");
  ASSERT_TRUE(reg.OpenKey(kStavor, true));
  reg.WriteString(u"ClientPath", u"/opt/erp/");
  reg.WriteString(u"ServerPath", u"/opt/srv/");

  EXPECT_TRUE(reg.DeleteValue(u"clientpath"));
  EXPECT_FALSE(reg.DeleteValue(u"ClientPath"));
  EXPECT_EQ(reg.ValueNames(), std::vector<WideString>{u"ServerPath"});

  // A key goes with every key below it, and no sibling that shares a prefix.
  EXPECT_TRUE(reg.DeleteKey(u"software\\qxr"));
  EXPECT_FALSE(reg.KeyExists(u"Software\\QXR\\Stavor\\Sub"));
  EXPECT_FALSE(reg.KeyExists(kStavor));
  EXPECT_TRUE(reg.KeyExists(u"Software\\QXR2"));
  // Software\QXR existed only through the keys below it; with them gone there is nothing left to
  // delete.
  EXPECT_FALSE(reg.DeleteKey(u"Software\\QXR"));
}

TEST_F(RegistryFileTest, ObjectsSeeEachOthersWrites) {
  Registry reader;
  Registry writer;
  ASSERT_TRUE(writer.OpenKey(kStavor, true));
  ASSERT_TRUE(reader.OpenKeyReadOnly(kStavor));
  EXPECT_FALSE(reader.ValueExists(u"ClientPath"));
  writer.WriteString(u"ClientPath", u"/opt/erp/");
  EXPECT_TRUE(reader.ValueExists(u"CLIENTPATH"));
  EXPECT_EQ(reader.ReadString(u"ClientPath"), u"/opt/erp/");
}

TEST(RegistryLocation, SettingThenEnvironmentThenHome) {
  TempDir tmp;
  ScopedEnv env;
  env.Set("HOME", tmp.path());
  env.Unset("ERP_REGISTRY_FILE");
  SetRegistryFile("");
  EXPECT_EQ(RegistryFile(), tmp.Native(".config/erp-client/registry.json"));

  env.Set("ERP_REGISTRY_FILE", tmp.Native("env/reg.json"));
  EXPECT_EQ(RegistryFile(), tmp.Native("env/reg.json"));
  {
    Registry reg(RegistryRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKey(u"Software\\Test", true));
    reg.WriteInteger(u"N", 1);
  }
  EXPECT_TRUE(tmp.Exists("env/reg.json"));

  SetRegistryFile(tmp.Native("set.json"));
  EXPECT_EQ(RegistryFile(), tmp.Native("set.json"));
  SetRegistryFile("");
  // The location is worked out on each call, so clearing the setting falls back to the environment
  // variable at once, not to HOME.
  EXPECT_EQ(RegistryFile(), tmp.Native("env/reg.json"));
}

// Another program may rewrite the file in place between two reads: each read
// takes what the file holds then, even when the size stays the same.
TEST_F(RegistryFileTest, ReadsFollowTheFileWhenAnotherWriterChangesItInPlace) {
  WriteFileText(R"({"HKEY_LOCAL_MACHINE":{"Software\\QXR\\Stavor":{"ClientPath":"/a/"}}})");
  Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(kStavor));
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/a/");
  WriteFileText(R"({"HKEY_LOCAL_MACHINE":{"Software\\QXR\\Stavor":{"ClientPath":"/b/"}}})");
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/b/");
  WriteFileText("{damaged");
  // Damage gives an empty text, not the last good value. The key stays open through it, so the
  // last read works again without OpenKeyReadOnly.
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"");
  EXPECT_FALSE(reg.KeyExists(kStavor));
  WriteFileText(R"({"HKEY_LOCAL_MACHINE":{"Software\\QXR\\Stavor":{"ClientPath":"/a/"}}})");
  EXPECT_EQ(reg.ReadString(u"ClientPath"), u"/a/");
}
