// Every window resource of the tree, read as its window reads it: the class
// the resource names is created by name, which reads the resource with its
// ancestors', resolves every class, property, handler and reference, and
// binds the declared members. A fault names the resource and what did not
// resolve. And the demonstration library's windows, which share the data
// module their resources bind them to.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "modules/demo/Tstm01BF.h"
#include "modules/demo/Tstm01CD.h"
#include "modules/demo/Tstm01CF.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassInfo.h"
#include "platform/object/Component.h"
#include "platform/object/Resources.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/platform/core/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using plat::WideString;

const fs::path kSourceTree = ERP_SOURCE_DIR;

// A window resource and whether a library installs it (the framework's and
// every module's) or its class reads it from where it lies (a test window's,
// in a folder "resources" of the tests).
struct WindowResource {
  fs::path file;
  bool installed;
};

std::vector<WindowResource> WindowResources() {
  std::vector<WindowResource> found;
  for (const char* top : {"framework", "modules", "tests"}) {
    const bool installed = std::string(top) != "tests";
    for (const auto& entry : fs::recursive_directory_iterator(kSourceTree / top)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || p.extension() != ".xml") continue;
      if (installed || p.parent_path().filename() == "resources") found.push_back({p, installed});
    }
  }
  return found;
}

// The class the resource's root element names; empty when it names none.
std::string RootClass(const fs::path& file) {
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str())) return {};
  return doc.document_element().attribute("class").value();
}

// Creates the resource's class by name; empty when it was built, else the
// fault, naming the resource.
std::string CheckResource(const fs::path& file) {
  const std::string root = RootClass(file);
  const plat::ClassInfo* cls = plat::GetClass(plat::W(root));
  if (!cls) return file.string() + ": class " + root + " is not registered";
  try {
    plat::Owned<plat::Component> made(cls->Create(nullptr));
  } catch (const std::exception& e) {
    return file.string() + ": " + plat::U8(plat::ExceptionMessage(e));
  }
  return {};
}

class ResourcesTest : public formstest::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    UseLanguage("CHT");
  }

  // A resource folder holding what the libraries install, as they install
  // it, and the test's own versions of some.
  void InstallResources(const std::map<std::string, std::string>& replaced = {}) {
    for (const WindowResource& r : WindowResources())
      if (r.installed) {
        ASSERT_FALSE(fs::exists(folder / r.file.filename())) << "two resources " << r.file.filename();
        fs::copy_file(r.file, folder / r.file.filename());
      }
    for (const auto& [name, text] : replaced) tmp_.WriteFile("installed/" + name, text);
  }

  fs::path folder = [this] {
    fs::create_directories(tmp_.path() + "/installed");
    return fs::path(tmp_.path()) / "installed";
  }();
  plat::ScopedResourceFolder installed{plat::W(folder.string())};
};

TEST_F(ResourcesTest, EveryWindowResourceBuildsItsClass) {
  InstallResources();
  std::map<std::string, int> found;  // resources per top folder
  for (const WindowResource& r : WindowResources()) {
    ++found[*r.file.lexically_relative(kSourceTree).begin()];
    EXPECT_EQ(CheckResource(r.file), "");
  }
  EXPECT_GT(found["framework"], 0);
  EXPECT_GT(found["modules"], 0);
  EXPECT_GT(found["tests"], 0);
}

TEST_F(ResourcesTest, AResourceNamingAnUnregisteredClassFailsWithTheResourceAndTheClass) {
  // A window of no registered class, and a component of none in a window
  // of the framework.
  std::string msg = [] {
    pugi::xml_document doc;
    doc.load_file((kSourceTree / "framework/root/TfrmMsgCF.xml").c_str());
    pugi::xml_node ghost = doc.document_element().append_child("Component");
    ghost.append_attribute("class") = "TNoSuchEdit";
    ghost.append_attribute("name") = "edGhost";
    std::ostringstream out;
    doc.save(out);
    return out.str();
  }();
  InstallResources({{"TfrmMsgCF.xml", msg}, {"TfrmNoSuchWindow.xml", "<Form class=\"TfrmNoSuchWindow\"/>"}});

  const fs::path unregistered = folder / "TfrmNoSuchWindow.xml";
  EXPECT_EQ(CheckResource(unregistered), unregistered.string() + ": class TfrmNoSuchWindow is not registered");
  const std::string fault = CheckResource(folder / "TfrmMsgCF.xml");
  EXPECT_TRUE(fault.find("Error reading " + (folder / "TfrmMsgCF.xml").string() + " line ") != std::string::npos)
      << fault;
  EXPECT_TRUE(fault.find(": Class TNoSuchEdit not found (component edGhost)") != std::string::npos) << fault;
}

// ---- The demonstration library's windows ------------------------------------------------

// The view of the window's browse grid.
plat::dbui::TableView* BrowseView(plat::Component& window) {
  return dynamic_cast<plat::dbui::TableView*>(window.FindComponent(u"cxGridBrowseDBTableView1"));
}

TEST_F(ResourcesTest, TheDemonstrationBrowseWindowShowsTheOrderDataModuleAndChangesNothing) {
  InstallResources();
  plat::Owned<plat::Component> made(plat::FindClass(u"TfrmTstm01Browse").Create(nullptr));
  auto* w = dynamic_cast<TfrmTstm01Browse*>(made.get());
  ASSERT_NE(w, nullptr);
  auto* dm = dynamic_cast<TdmTstm01*>(w->FDM);
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->Owner(), w);
  ASSERT_NE(BrowseView(*w), nullptr);
  EXPECT_EQ(BrowseView(*w)->DBController()->DataSource(), dm->dsMain);
  EXPECT_TRUE(w->QueryPower);
  EXPECT_FALSE(w->AddPower || w->EditPower || w->DeletePower) << "browsing only, whatever the rights";
}

TEST_F(ResourcesTest, TheDemonstrationOrderWindowsResourceBindsItsEditsAndGridToItsDataModule) {
  InstallResources();
  plat::Owned<plat::Component> made(plat::FindClass(u"TfrmTstm01").Create(nullptr));
  auto* w = dynamic_cast<TfrmTstm01*>(made.get());
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->dm(), nullptr);
  // The single-table window's header grid shows the order module's records.
  ASSERT_NE(w->gdHeadDBTableView1, nullptr);
  EXPECT_EQ(w->gdHeadDBTableView1->DBController()->DataSource(), w->dm()->dsMain);
  std::vector<std::string> columns;
  for (plat::dbui::GridColumn* c : w->gdHeadDBTableView1->ColumnList())
    columns.push_back(plat::U8(c->DataBinding()->FieldName()));
  EXPECT_EQ(columns, (std::vector<std::string>{"TA001", "TA002", "TA003", "TA004", "TA006"}));
  for (const char16_t* field : {u"TA001", u"TA002", u"TA003", u"TA004", u"TA005", u"TA006"}) {
    auto* edit = dynamic_cast<plat::dbui::DBTextEdit*>(w->FindComponent(u"ed" + WideString(field)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->DataSource(), w->dm()->dsMain);
    EXPECT_EQ(edit->DataField(), field);
  }
}

}  // namespace
