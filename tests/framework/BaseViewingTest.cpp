// Viewing the document image of the current record's code and its drawing
// in the product-data-management system, on the base test window started by
// the host against the application server.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "BaseTestWindow.h"
#include "ServerTestSupport.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/os/Paths.h"
#include "platform/winsys/WinSys.h"

namespace {

using basetest::TfrmBaseTestWindow;
using plat::Variant;
using plat::WideString;
using plat::WideView;

// The document server is replaced by a dispatch table registered under the class name the window
// creates. Its handler captures this, so handedOut and checkOutAnswer are read at each call and a
// test may change them after SetUp.
class BaseViewingTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    // B001 stands in both tables with different document keys, so the keys that reach the server
    // tell which table was asked. A is the BA003 value of record B001, and B002 has a row whose
    // keys are empty.
    db->ExecuteScript(
        u"INSERT INTO INVMB (MB001, MB002, MB200, MB201) VALUES ('B001', '蘋果', 'DOC-B001', 'V1'), "
        u"('A', '類別A', 'DOC-A', 'V2'), ('B002', '香蕉', '', ''); "
        u"INSERT INTO CMSMV (MV001, MV002, MV200, MV201) VALUES ('B001', '其他', 'DOC-MV-B001', 'V9');");
    // The list of opened files belongs to the process, not to the window, so entries of an earlier
    // test would be counted here.
    plat::winsys::ClearShellOpened();
    plat::winsys::RegisterFactory(u"PeltonC.PELTONClass1", [this] { return plat::DispatchPtr(pelton); });
    pelton->On(u"CheckOut", [this](std::vector<Variant>& args) {
      // The answer goes back in two ways: the second argument becomes an array holding the one
      // path, and the return value is 0 for success or, in the refusal case, -1.
      args[1] = plat::VarArrayOf({Variant(handedOut)});
      return Variant(checkOutAnswer);
    });
    form = plat::Create<TfrmBaseTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    EXPECT_TRUE(StartWindow(*form));
    EXPECT_TRUE(form->DoMyQuery());
  }
  void TearDown() override {
    // The window is freed while the factory and the server still exist, and the messages it leaves
    // behind are run before either goes away. The pointer is null if SetUp failed before creating
    // it.
    if (form) form->Free();
    plat::winsys::ProcessMessages();
    plat::winsys::UnregisterFactory(u"PeltonC.PELTONClass1");
    plat::winsys::ClearShellOpened();
    BaseWindowServerTest::TearDown();
  }

  void GoTo(WideView code) {
    // A code that is not found leaves the dataset at its end and records a failure without
    // stopping the test, so whatever follows then works on the wrong row.
    plat::data::ClientDataSet* cds = form->MainDataSet();
    for (cds->First(); !cds->Eof(); cds->Next())
      if (cds->FieldByName(u"BA001")->AsWideString() == code) return;
    ADD_FAILURE() << "no row " << plat::U8(code);
  }
  std::vector<WideString> Opened() const {
    std::vector<WideString> out;
    // Verb, parameters and show command are checked for each entry while collecting, so callers
    // need to compare file names alone.
    for (const auto& s : plat::winsys::ShellOpened()) {
      EXPECT_EQ(s.verb, u"open");
      EXPECT_EQ(s.parameters, u"");
      EXPECT_EQ(s.showCmd, plat::winsys::SW_SHOWNORMAL);
      out.push_back(s.fileName);
    }
    return out;
  }
  std::vector<WideString> Messages() const {
    std::vector<WideString> out;
    for (const auto& d : driver.Dialogs()) out.push_back(d.request.text);
    return out;
  }

  TfrmBaseTestWindow* form = nullptr;
  plat::com::DispatchTablePtr pelton = plat::com::DispatchTable::Create();
  WideString handedOut = u"/srv/pdm/out/image.pdf";
  int checkOutAnswer = 0;
};

// ---- Document images -----------------------------------------------------------------------

TEST_F(BaseViewingTest, ChecksTheNamedFieldAndOpensTheFileHandedOut) {
  // The flag item picks the master table: true reads the keys from INVMB (MB200, MB201), false
  // from CMSMV (MV200, MV201). With the same BA001 value B001 this gives DOC-B001 and V1, or
  // DOC-MV-B001 and V9.
  struct Case {
    const char* name;
    const char16_t* field;
    bool item;
    const char16_t* key1;
    const char16_t* key2;
  };
  const Case cases[] = {
      {"an item code", u"cdsMain:BA001", true, u"DOC-B001", u"V1"},
      {"another field of the record", u"cdsMain:BA003", true, u"DOC-A", u"V2"},
      {"a code of another master", u"cdsMain:BA001", false, u"DOC-MV-B001", u"V9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::winsys::ClearShellOpened();
    pelton->ClearCalls();
    GoTo(u"B001");
    form->FViewItemField = c.field;
    form->FViewItem = c.item;
    form->miViewItemClick(form);
    ASSERT_EQ(pelton->CallCount(u"CheckOut"), 1);
    const auto call = pelton->CallsTo(u"CheckOut")[0];
    // The first argument is an array of five texts, of which the third and fourth follow the case
    // and the others stay the same.
    EXPECT_EQ(formstest::Texts(call.argsIn[0]), (std::vector<WideString>{u"DEMO", u"R", c.key1, c.key2, u""}));
    EXPECT_EQ(Opened(), std::vector<WideString>{handedOut});
  }
}

TEST_F(BaseViewingTest, NothingIsShownWithoutAnImageOrAnAnswer) {
  // The expected number of CheckOut calls shows where the viewing stops: 0 means before the server
  // is asked, 1 means after it answered. The relative file is handed out with answer 0 and still
  // not opened.
  struct Case {
    const char* name;
    const char16_t* field;
    const char16_t* record;
    int answer;
    const char16_t* path;
    int checkOuts;
  };
  const Case cases[] = {
      {"no field named", u"", u"B001", 0, u"/srv/a.pdf", 0},
      {"no such dataset", u"cdsBody1:TD004", u"B001", 0, u"/srv/a.pdf", 0},
      {"the check finds no row", u"cdsMain:BA001", u"B003", 0, u"/srv/a.pdf", 0},
      {"the code has no document key", u"cdsMain:BA001", u"B002", 0, u"/srv/a.pdf", 0},
      {"the server refuses", u"cdsMain:BA001", u"B001", -1, u"/srv/a.pdf", 1},
      {"a relative file", u"cdsMain:BA001", u"B001", 0, u"out\\a.pdf", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pelton->ClearCalls();
    GoTo(c.record);
    form->FViewItemField = c.field;
    form->FViewItem = true;
    checkOutAnswer = c.answer;
    handedOut = c.path;
    // DoViewItem answers true even when nothing is shown, so its result cannot tell success; the
    // call count and the empty list of opened files do.
    EXPECT_TRUE(form->DoViewItem());
    EXPECT_EQ(pelton->CallCount(u"CheckOut"), c.checkOuts);
    EXPECT_TRUE(plat::winsys::ShellOpened().empty());
  }
}

// The drive's folder of the system's own texts; the viewing must never open
// nor load what lies beside it.
class DriveViewingTest : public BaseViewingTest {
 protected:
  void SetUp() override {
    BaseViewingTest::SetUp();
    // Drive C is mapped to the folder c inside the temporary folder, so image.pdf next to it lies
    // one level above the drive's root. Both files exist, so a refusal cannot come from a missing
    // file.
    plat::os::SetDriveRoot('C', tmp_.Native("c"));
    tmp_.WriteFile("c/docs/image.pdf", "inside");
    tmp_.WriteFile("image.pdf", "beside the drive");
  }
  void TearDown() override {
    // The drive mapping outlives the fixture unless it is taken back, and it points into this
    // test's temporary folder.
    plat::os::SetDriveRoot('C', "");
    BaseViewingTest::TearDown();
  }
  // The window offers the viewing once a record and the field are there;
  // an item shows at the state after the one that enabled it.
  void OfferViewing(WideView code) {
    form->FViewItemField = u"cdsMain:BA001";
    form->FViewPDMItem = true;
    GoTo(code);
    form->SetButtomState();
    form->SetButtomState();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(form->miViewItem->Reachable());
    ASSERT_TRUE(form->miViewPDM->Reachable());
  }
};

// Each refused path steps above the root at some point, even if it ends inside:
// c:..\c\docs\image.pdf goes up one level and back down to an existing file.
// C:docs\..\..\image.pdf goes down one and up two.
TEST_F(DriveViewingTest, ImageClimbingOutOfItsDriveIsNotOpened) {
  OfferViewing(u"B001");
  form->FViewItem = true;
  // A drive's colon ends a folder name as a backslash does.
  for (const char16_t* path : {u"C:..\\image.pdf", u"c:..\\c\\docs\\image.pdf", u"C:.\\..\\image.pdf",
                               u"C:docs\\..\\..\\image.pdf", u"C:\\..\\image.pdf", u"C:/../image.pdf"}) {
    SCOPED_TRACE(plat::U8(path));
    pelton->ClearCalls();
    plat::winsys::ClearShellOpened();
    handedOut = path;
    EXPECT_TRUE(form->miViewItem->UserClick());
    // The server is still asked once, so the refusal happens on the path it hands out and not
    // earlier.
    EXPECT_EQ(pelton->CallCount(u"CheckOut"), 1);
    EXPECT_TRUE(plat::winsys::ShellOpened().empty());
  }
  // The same drive with paths that stay inside shows that the mapping works, and the file is
  // opened under the text handed out, unchanged.
  for (const char16_t* path : {u"C:\\docs\\image.pdf", u"C:docs\\image.pdf"}) {
    plat::winsys::ClearShellOpened();
    handedOut = path;
    EXPECT_TRUE(form->miViewItem->UserClick());
    EXPECT_EQ(Opened(), std::vector<WideString>{path});
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DriveViewingTest, DrawingViewerClimbingOutOfItsDriveIsNotStarted) {
  // The program is put beside the drive, where C:..\pdm would lead, so the message comes from the
  // climb and not from a missing program.
  tmp_.WriteFile("pdm/bin/SmarTeam.exe", "");
  tmp_.WriteFile("pdm/mldll/.keep", "");
  OfferViewing(u"B002");
  form->FPDMCOMPANY = u"SmartTerm";
  for (const char16_t* install : {u"C:..\\pdm", u"C:..\\..\\pdm", u"c:.\\..\\pdm"}) {
    SCOPED_TRACE(plat::U8(install));
    const auto before = driver.Dialogs().size();
    form->FPDMInstallPath = install;
    EXPECT_TRUE(form->miViewPDM->UserClick());
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    EXPECT_EQ(driver.Dialogs().back().request.text, u"Can't find " + WideString(install) + u"\\bin\\SmarTeam.exe  !!");
  }
  EXPECT_TRUE(plat::winsys::ShellOpened().empty());
  // The hand-over file must be missing too, as it would be written outside the drive.
  EXPECT_FALSE(tmp_.Exists("pdm/mldll/ERP-PDM.txt"));
}

// ---- Drawings ---------------------------------------------------------------------------------

class PdmViewingTest : public BaseViewingTest {
 protected:
  void SetUp() override {
    BaseViewingTest::SetUp();
    // B002 has empty document keys, which shows that the drawing needs the record's code and not
    // those keys.
    GoTo(u"B002");
    form->FViewItemField = u"cdsMain:BA001";
    install = tmp_.Wide("pdm");
    tmp_.WriteFile("pdm/bin/SmarTeam.exe", "");
    tmp_.WriteFile("pdm/mldll/.keep", "");
  }
  void InstallViewerLibrary() {
    // Copied by the test that needs it, so the case without a library finds none. A second call in
    // one test would throw, because copy_file refuses an existing target.
    std::filesystem::copy_file(ERP_VIEWCAD_TEST_LIBRARY, tmp_.Native("pdm/ViewCadFile.dll"));
  }
  bool View(WideView path, WideView maker) {
    // Set again for each view, because ViewPDMFile cuts a trailing backslash off the field itself.
    form->FPDMInstallPath = path;
    form->FPDMCOMPANY = maker;
    return form->ViewPDMFile();
  }

  WideString install;
};

TEST_F(PdmViewingTest, SmarTeamReadsTheCodeFromItsHandOverFile) {
  for (const WideString& path : {install, install + u"\\"}) {
    SCOPED_TRACE(plat::U8(path));
    plat::winsys::ClearShellOpened();
    // An empty or unknown maker takes the SmarTeam way as well; PowerTec, one letter short of
    // PowerTech, shows that the name must match in full.
    for (const WideView maker : {u"SmartTerm", u"", u"PowerTec"}) {
      EXPECT_TRUE(View(path, maker));
      EXPECT_EQ(form->FPDMInstallPath, install) << "the field keeps the path without its backslash";
    }
    // After three views the file holds the code once, so each view rewrites it rather than adding
    // to it.
    EXPECT_EQ(tmp_.ReadFile("pdm/mldll/ERP-PDM.txt"), "B002\r\n");
    EXPECT_EQ(Opened(), std::vector<WideString>(3, install + u"\\bin\\SmarTeam.exe"));
  }
  EXPECT_FALSE(tmp_.Exists("pdm/ERP-PDM.txt"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PdmViewingTest, PowerTechInAnyCaseCallsTheViewerLibrary) {
  InstallViewerLibrary();
  // Kept loaded here, so the library's memory of the call outlives the
  // window's unloading it.
  void* library = dlopen(tmp_.Native("pdm/ViewCadFile.dll").c_str(), RTLD_NOW);
  ASSERT_NE(library, nullptr);
  // Opening the same library file twice yields one loaded instance, so these functions report the
  // calls the window makes through its own handle.
  auto calls = reinterpret_cast<int (*)()>(dlsym(library, "ViewCadFileCalls"));
  auto lastRead = reinterpret_cast<const char* (*)()>(dlsym(library, "ViewCadFileLastRead"));
  ASSERT_TRUE(calls && lastRead);
  int expected = 0;
  for (const WideView maker : {u"PowerTech", u"POWERTECH", u"powertech"}) {
    for (const WideString& path : {install, install + u"\\"}) {
      EXPECT_TRUE(View(path, maker));
      EXPECT_EQ(calls(), ++expected);
      EXPECT_STREQ(lastRead(), "B002\r\n") << "written before the call";
    }
  }
  dlclose(library);
  EXPECT_TRUE(plat::winsys::ShellOpened().empty());
  EXPECT_FALSE(tmp_.Exists("pdm/mldll/ERP-PDM.txt"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PdmViewingTest, MissingOrEscapingPathsAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    WideString path;
    const char16_t* maker;
    WideString message;
  };
  // This path ends in the same folder, where the program does exist, so the refusal comes from the
  // ".." in it.
  const WideString up = install + u"\\..\\pdm";
  const Case cases[] = {
      {"no installation folder", u"", u"PowerTech", u"Can't find PDM's Install Path !!!"},
      {"no viewer library", install, u"PowerTech", u"Can't find " + install + u"\\ViewCadFile.dll  !!"},
      {"no program", tmp_.Wide("none"), u"SmartTerm", u"Can't find " + tmp_.Wide("none") + u"\\bin\\SmarTeam.exe  !!"},
      {"a relative folder", u"pdm", u"SmartTerm", u"Can't find pdm\\bin\\SmarTeam.exe  !!"},
      {"a folder climbing out", up, u"SmartTerm", u"Can't find " + up + u"\\bin\\SmarTeam.exe  !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = driver.Dialogs().size();
    // As with the image, the result is true although the viewing was refused; the message is what
    // tells the cases apart.
    EXPECT_TRUE(View(c.path, c.maker));
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    EXPECT_EQ(driver.Dialogs().back().request.text, c.message);
  }
  EXPECT_TRUE(plat::winsys::ShellOpened().empty());
  EXPECT_FALSE(tmp_.Exists("pdm/mldll/ERP-PDM.txt"));
  EXPECT_FALSE(tmp_.Exists("pdm/ERP-PDM.txt"));
}

}  // namespace
