// A real module library loaded through the host's loader and driven through
// the whole controller protocol, as the shell drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/HostLoader.h"
#include "host/ShellTask.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/DLLBaseCtrller.h"
#include "tests/platform/core/TestEnv.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

const char* const kModule = ERP_TESTMODULE_PATH;

Variant UserInfo(Variant sysList = VarArrayOf({u"WCA", u"PCC", u"EPS", u"COP", u"INV"})) {
  return VarArrayOf({u"DS", u"DEMO", u"DEMODB", 0, sysList, u"10.0.0.8", u"PC-08", 1, u"C01"});
}

using coretest::ExceptionText;

// Owns the registry file, the driver and the host window for one test. A
// library goes before the driver it may still call, and everything holding
// values the library made (a shell that recorded its calls) goes before the
// library: such values may carry the library's code with them.
class HostFixture : public ::testing::Test {
 protected:
  HostFixture() { env.Set("ERP_REGISTRY_FILE", dir.Native("registry.json")); }

  // A controller of the library that records its work states into events.
  std::unique_ptr<TDLLBaseController> Controller(host::HostLoader& library, host::ShellTask& shell,
                                                 std::int32_t program, bool giveWindow) {
    std::unique_ptr<TDLLBaseController> c(library.GetController());
    c->SetManager(shell.Object());
    c->FPellamProgramID = program;
    c->FPellamMainFormhandle = giveWindow ? mainWindow : 0;
    c->SetOnNotifyWorkState(TNotifyWorkStateEvent::From([this](std::int32_t state, TDLLBaseController*) {
      char text[16];
      std::snprintf(text, sizeof text, "$%x", static_cast<unsigned>(state));
      events.emplace_back(text);
    }));
    return c;
  }

  // The messages that reached the host's window, in order, as events.
  void TakeHostMessages() {
    plat::winsys::ProcessMessages();
    for (const plat::winsys::Message& m : plat::winsys::TakeMessages(mainWindow))
      events.push_back("msg " + std::to_string(m.message) + " " + std::to_string(m.wParam) + " " +
                       std::to_string(m.lParam));
  }

  ~HostFixture() override { plat::winsys::ReleaseHandle(mainWindow); }

  coretest::TempDir dir;
  coretest::ScopedEnv env;
  plat::ui::ScriptedUiDriver driver;
  plat::ui::ScopedUiDriver useDriver{driver};
  plat::winsys::HWND mainWindow = plat::winsys::AllocateHandle();
  std::vector<std::string> events;
};

class HostProtocolTest : public HostFixture {
 protected:
  host::HostLoader library{plat::W(kModule)};
  host::ShellTask shell{nullptr};
};

TEST_F(HostProtocolTest, TheWholeProtocolAcrossTheLibraryBoundary) {
  auto ctrl = Controller(library, shell, 7, true);
  ASSERT_EQ(ctrl->Init(UserInfo()), 0);
  EXPECT_EQ(events, std::vector<std::string>{"$100"});
  // The form's login context reached the shell's services through the task object.
  EXPECT_EQ(shell.VarManager().CallCount(u"GetSysInfo"), 1);
  EXPECT_GE(shell.Validator().CallCount(u"QueryData"), 2);
  // The host sees the window as the module draws it.
  const std::string picture = plat::U8(plat::winsys::WindowPicture(ctrl->HWnd()));
  EXPECT_EQ(picture.rfind("TForm frmTsti01 ", 0), 0u) << picture;

  Variant info;
  ASSERT_EQ(ctrl->GetInfo(info), 0);
  ASSERT_EQ(plat::VarArrayHighBound(info, 1), 3);
  EXPECT_EQ(info[0].ToString(), u"DS");
  EXPECT_EQ(info[1].ToString(), u"DEMO");
  EXPECT_EQ(info[2].ToString(), u"TSTI01");
  EXPECT_EQ(info[3].ToString(), u"測試作業");
  EXPECT_TRUE(plat::StartsStr(u"1.0.0.", ctrl->Version()));
  EXPECT_FALSE(ctrl->IsClose());
  EXPECT_EQ(ctrl->GetErrorMessge(), u"");

  EXPECT_EQ(ctrl->SetFunction(1, 0, u"new row"), 0);
  EXPECT_EQ(ctrl->SetFunction(10, 256, u"query data"), 0);
  EXPECT_EQ(ctrl->QueryCondition(VarArrayOf({7, VarArrayOf({u"TC001='A'", u"TC002"})})), 0);
  EXPECT_EQ(ctrl->QueryCondition(Variant::Null()), -1);

  ctrl->SetVisible(c_bTrue);
  EXPECT_EQ(ctrl->Visible(), c_bTrue);
  EXPECT_NE(ctrl->HWnd(), 0);
  ctrl->SetVisible(c_bFalse);
  EXPECT_EQ(ctrl->Visible(), c_bFalse);

  // The form ran the host's request when shown: [action, data, condition, work styles, button updates].
  const Variant result = ctrl->ShowModal();
  ASSERT_TRUE(result.IsArray());
  EXPECT_EQ(result[0].ToInt(), 9);  // saQuery
  EXPECT_EQ(result[1].ToString(), u"query data");
  EXPECT_EQ(result[2].ToString(), u"TC001='A'");
  EXPECT_EQ(result[3].ToInt(), 0x500);  // wsOther and wsDesign are all that is left
  EXPECT_EQ(result[4].ToInt(), 2);
  ASSERT_EQ(driver.Modals().size(), 1u);

  // The modal showing ended by closing the form, which asked to be freed;
  // the host quits before that request is handled.
  ctrl->Quit(0);
  TakeHostMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"$100", "$110", "$120", "$110", "$140", "$120", "$140", "msg 1027 7 0"}));
  EXPECT_TRUE(ctrl->IsClose());
  EXPECT_EQ(ctrl->ReturnCode(), 2);
  ASSERT_TRUE(ctrl->ActionResult().IsArray());
  EXPECT_EQ(ctrl->ActionResult()[1].ToString(), u"query data");
  EXPECT_EQ(ctrl->GetInfo(info), -1);
  EXPECT_EQ(ctrl->SetFunction(1, 255, Variant()), -1);
}

TEST_F(HostProtocolTest, QuitModesAndTheDestroyNoticeAcrossTheBoundary) {
  struct Case {
    std::int32_t mode;
    std::int32_t program;
    bool window;
    bool visible;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {0, 7, true, false, {"$140", "msg 1027 7 0"}},
      {0, 0, true, false, {"$140", "$130"}},
      {0, 7, true, true, {"$140", "$120", "msg 1027 7 0"}},
      {2, 12, true, false, {"msg 1027 12 0"}},
      {2, 12, false, false, {"$130"}},
      {1, 0, false, true, {"$120", "$130"}},
      {5, 3, true, false, {"msg 1027 3 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " program " << c.program << " window " << c.window);
    auto ctrl = Controller(library, shell, c.program, c.window);
    ASSERT_EQ(ctrl->Init(UserInfo()), 0);
    if (c.visible) ctrl->SetVisible(c_bTrue);
    events.clear();
    ctrl->Quit(c.mode);
    TakeHostMessages();
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(ctrl->IsClose());
  }
}

TEST_F(HostProtocolTest, AStartRefusedForAShortSystemListShowsTheShellsMessageAndCloses) {
  auto ctrl = Controller(library, shell, 7, true);
  EXPECT_EQ(ctrl->Init(UserInfo(VarArrayOf({u"WCA", u"PCC"}))), -38);
  EXPECT_EQ(ctrl->GetErrorMessge(), u"E-000038");
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"系統清單不完整"), WideString::npos);
  EXPECT_EQ(driver.Dialogs()[0].request.kind, plat::ui::mtError);
  TakeHostMessages();  // the form frees itself once its messages are handled
  EXPECT_EQ(events, (std::vector<std::string>{"$100", "$140", "msg 1027 7 0"}));
  EXPECT_TRUE(ctrl->IsClose());
}

TEST_F(HostFixture, UnsetClassReferencesRaiseTheirTextsAcrossTheBoundary) {
  {
    host::HostLoader noForm(plat::W(ERP_TESTMODULE_NOFORM_PATH));
    std::unique_ptr<TDLLBaseController> ctrl(noForm.GetController());
    EXPECT_EQ(ExceptionText([&] { ctrl->Init(UserInfo()); }),
              u"QXR DLL Internal Error :\rNot Assign \"frmRadicalClass\" varible");
    EXPECT_TRUE(ctrl->IsClose());
  }
  host::HostLoader noController(plat::W(ERP_TESTMODULE_NOCONTROLLER_PATH));
  EXPECT_EQ(ExceptionText([&] { delete noController.GetController(); }),
            u"QXR DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
}

TEST(HostLoaderTest, AFileThatIsNoModuleLibraryIsRefusedAndNotKept) {
  struct Case {
    std::string path;
    const char16_t* fragment;
  };
  const std::vector<Case> cases = {
      {"/nonexistent/vori06c.so", u"Cannot load library"},
      {ERP_NOT_A_MODULE_PATH, u"has no export 'dxInitialize'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      host::HostLoader loader(plat::W(c.path));
      ADD_FAILURE() << "loaded";
    } catch (const plat::OsError& e) {
      EXPECT_NE(e.Message().find(c.fragment), WideString::npos) << plat::U8(e.Message());
    }
  }
}

TEST_F(HostFixture, ALibraryExportsOnlyItsThreeEntries) {
  host::HostLoader library(plat::W(kModule));
  for (const char* name : {"dxInitialize", "dxFinalize", "GetController"})
    EXPECT_NE(library.FindExport(name), nullptr) << name;
  for (const char* name : {"frmRadicalClass", "DLLControllerClass", "erp_unit_DLLMTCtrller",
                           "_ZN4plat1WESt17basic_string_viewIcSt11char_traitsIcEE", "_ZTV13TDLLMTCtrller"})
    EXPECT_EQ(library.FindExport(name), nullptr) << name;
}

TEST_F(HostFixture, TwoLoadedLibrariesKeepTheirOwnGlobals) {
  namespace fs = std::filesystem;
  const std::string a = dir.Native("vorxa01c.so"), b = dir.Native("vorxb01c.so");
  fs::copy_file(kModule, a);
  fs::copy_file(kModule, b);
  host::HostLoader first(plat::W(a));
  host::HostLoader second(plat::W(b));
  host::ShellTask shell(nullptr);
  EXPECT_NE(first.FindExport("GetController"), second.FindExport("GetController"));

  // Each copy counts the forms it made in a global of its own.
  auto c1 = Controller(first, shell, 0, false);
  ASSERT_EQ(c1->Init(UserInfo()), 0);
  EXPECT_EQ(c1->Version(), u"1.0.0.1");
  c1->Quit(1);
  ASSERT_EQ(c1->Init(UserInfo()), 0);
  EXPECT_EQ(c1->Version(), u"1.0.0.2");

  auto c2 = Controller(second, shell, 0, false);
  ASSERT_EQ(c2->Init(UserInfo()), 0);
  EXPECT_EQ(c2->Version(), u"1.0.0.1");
  c2->SetVisible(c_bTrue);
  EXPECT_EQ(c2->Visible(), c_bTrue);
  EXPECT_EQ(c1->Visible(), c_bFalse);
  c1.reset();
  c2.reset();
}

}  // namespace
