// The field names a module's resources wire, checked before anything runs
// (ModuleNames.h): each module library declared to this program passes.
//
// A module is declared by one line of the file ERP_NAMES_MODULES_FILE,
// which tests/resources/CMakeLists.txt writes, one line a module library:
//
//   <library>|<program>|<resource>,<resource>...|<schema file>,<schema file>...
//
//   tstm01c|TSTM01|/src/modules/demo/TfrmTstm01.xml,/src/modules/demo/TdmTstm01.xml|/src/modules/demo/demo-seed.sql
//
// the program whose settings name the tables (M11_TABLE, D11_TABLE,
// F11_TABLE.., H11_TABLE..), the module's window and data-module resources
// (each named after its class, installed beside the framework's as its
// library installs them), and the files that make the program's tables and
// settings, in the order the server applies them. A relative path is taken
// from the source folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/object/Resources.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/resources/ModuleNames.h"

namespace {

namespace fs = std::filesystem;
using resourcenames::CheckModuleNames;
using resourcenames::ResourceModule;
using Faults = std::vector<std::string>;

const fs::path kSourceDir = ERP_SOURCE_DIR;

class ModuleNamesTest : public formstest::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    UseLanguage("CHT");
  }

  // The folder a module library's resources lie in once installed: the
  // framework's and the module's own.
  void Install(const ResourceModule& module) {
    for (const auto& entry : fs::directory_iterator(fs::path(ERP_FORMS_RESOURCE_DIR)))
      if (entry.path().extension() == ".xml") fs::copy_file(entry.path(), folder / entry.path().filename());
    for (const fs::path& file : module.resources)
      if (file.parent_path() != folder) fs::copy_file(file, folder / file.filename());
  }

  fs::path folder = [this] {
    fs::create_directories(tmp_.path() + "/installed");
    return fs::path(tmp_.path()) / "installed";
  }();
  plat::ScopedResourceFolder installed{plat::W(folder.string())};
};

// ---- The declared modules -------------------------------------------------------------

std::vector<ResourceModule> DeclaredModules() {
  try {
    return resourcenames::ReadResourceModules(ERP_NAMES_MODULES_FILE, kSourceDir);
  } catch (const std::exception&) {
    return {};  // TheModuleDeclarationsAreRead says why
  }
}

TEST(ModuleDeclarationTest, TheModuleDeclarationsAreRead) {
  std::vector<ResourceModule> modules;
  ASSERT_NO_THROW(modules = resourcenames::ReadResourceModules(ERP_NAMES_MODULES_FILE, kSourceDir));
  ASSERT_FALSE(modules.empty()) << "no module is declared in " << ERP_NAMES_MODULES_FILE;
  for (const ResourceModule& m : modules) {
    EXPECT_FALSE(m.resources.empty()) << m.library;
    EXPECT_FALSE(m.schema.empty()) << m.library;
    for (const fs::path& file : m.resources) EXPECT_TRUE(fs::exists(file)) << m.library << ": " << file;
    for (const fs::path& file : m.schema) EXPECT_TRUE(fs::exists(file)) << m.library << ": " << file;
  }
}

TEST(ModuleDeclarationTest, ALineNamesLibraryProgramResourcesAndSchemaFiles) {
  const std::vector<ResourceModule> modules = resourcenames::ParseResourceModules(
      "\n"
      "libx|PROGX|modules/x/TfrmX.xml, /elsewhere/TdmX.xml|modules/x/x-schema.sql,modules/x/x-seed.sql\n"
      "liby|PROGY|TfrmY.xml|\n",
      "/src");
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].library, "libx");
  EXPECT_EQ(modules[0].program, "PROGX");
  EXPECT_EQ(modules[0].resources, (std::vector<fs::path>{"/src/modules/x/TfrmX.xml", "/elsewhere/TdmX.xml"}));
  EXPECT_EQ(modules[0].schema, (std::vector<fs::path>{"/src/modules/x/x-schema.sql", "/src/modules/x/x-seed.sql"}));
  EXPECT_EQ(modules[1].resources, (std::vector<fs::path>{"/src/TfrmY.xml"}));
  EXPECT_TRUE(modules[1].schema.empty());

  for (const char* wrong : {"libx|PROGX|TfrmX.xml", "libx|PROGX|TfrmX.xml|x.sql|more", "|PROGX|TfrmX.xml|x.sql"}) {
    try {
      resourcenames::ParseResourceModules(std::string("\n") + wrong, "/src");
      ADD_FAILURE() << wrong;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("line 2 ", 0), 0u) << e.what();
    }
  }
}

class DeclaredModuleTest : public ModuleNamesTest, public testing::WithParamInterface<ResourceModule> {};

TEST_P(DeclaredModuleTest, EveryNameItsResourcesWireIsAFieldOfItsDataModuleAndAColumnOfItsTable) {
  Install(GetParam());
  EXPECT_EQ(CheckModuleNames(GetParam(), kSourceDir), Faults{});
}

INSTANTIATE_TEST_SUITE_P(Libraries, DeclaredModuleTest, testing::ValuesIn(DeclaredModules()),
                         [](const testing::TestParamInfo<ResourceModule>& info) { return info.param.library; });

}  // namespace
