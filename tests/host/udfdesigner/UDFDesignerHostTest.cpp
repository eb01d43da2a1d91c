// The user-defined field command of the demonstration library as erp-host
// runs it: the library loaded through the host's loader on a private client
// installation that carries the field designer (System/Marlowen.so), the
// person's steps done by the console driver in the window, then in the
// designer's window and the save dialog, and the layout read back from the
// database file. Without the designer in the installation the command ends
// in the design phase and nothing is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/ConsoleUiDriver.h"
#include "host/HostLoader.h"
#include "host/HostServers.h"
#include "host/ShellTask.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "platform/winsys/WinSys.h"
#include "runtime/DLLBaseCtrller.h"
#include "tests/platform/core/TestEnv.h"

using plat::VarArrayOf;
using plat::Variant;

namespace {

// The window opens on no record, where the design commands are offered; the
// person asks for the field designer, puts the first field on the first
// page, names it, nudges it two pixels right with the designer's keys,
// confirms, and stores the layout for the company.
const std::vector<std::string> kDesignSteps = {
    "click miUDF_Main", "select lbFields=0", "select cbPage=0",   "type edCaption=備註", "key ctrl+Right",
    "key ctrl+Right",   "click btnOK",       "select rgCheck2=0", "click btnOK",
};

class UDFDesignerHostTest : public ::testing::Test {
 protected:
  UDFDesignerHostTest() {
    env.Set("ERP_REGISTRY_FILE", dir.Native("registry.json"));
    env.Set("HOME", dir.Native("home"));
    dir.WriteFile("registry.json", "{\"HKEY_LOCAL_MACHINE\": {\"Software\\\\QXR\\\\Stavor\": {\"ClientPath\": \"" +
                                       dir.Native("client/") + "\"}}}");
    dir.WriteFile("client/StavorC.ini",
                  "[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=950\nDBCodePage=950\n"
                  "[Server Information]\nComputerName=127.0.0.1\n");
    db = host::OpenServerDatabase(dir.Wide("server.db"), coretest::SplitList(ERP_DEMO_SEED_FILES));
    host::RegisterAppServerFactory(dir.Wide("server.db"));
    host::RegisterHostServerFactories();
  }

  ~UDFDesignerHostTest() override {
    plat::winsys::UnregisterFactory(host::kAppServerProgId);
    host::UnregisterHostServerFactories();
    plat::winsys::ReleaseHandle(mainWindow);
  }

  void InstallDesigner() {
    std::filesystem::create_directories(dir.Native("client/System"));
    std::filesystem::copy_file(ERP_UDFDESIGNER_LIBRARY, dir.Native("client/System/Marlowen.so"));
  }

  // Loads the library, runs the protocol as erp-host does (quit mode 0) on
  // no record, does the steps and unloads it; what the console driver
  // printed.
  std::string Run(const std::vector<std::string>& steps) {
    std::ostringstream out;
    {
      host::ConsoleUiDriver driver(out, steps);
      plat::ui::ScopedUiDriver useDriver(driver);
      host::HostLoader library(plat::W(ERP_DEMOMODULE_PATH));
      {
        host::ShellTask shell(std::make_shared<host::ShellDataSqlite>(db));
        std::unique_ptr<TDLLBaseController> ctrl(library.GetController());
        ctrl->SetManager(shell.Object());
        ctrl->FPellamProgramID = 1;
        ctrl->FPellamMainFormhandle = mainWindow;
        const std::int32_t init =
            ctrl->Init(VarArrayOf({u"DEMO", u"DEMO", u"DEMODB", mainWindow, VarArrayOf({u"WCA", u"COP"}), u"127.0.0.1",
                                   u"PC-01", 1, u"C01"}));
        EXPECT_EQ(init, 0);
        plat::winsys::ProcessMessages();
        if (init == 0) {
          ctrl->SetFunction(10, 255, Variant());
          ctrl->QueryCondition(VarArrayOf({1, VarArrayOf({u"TA001 = 'none'", u""})}));
          ctrl->SetVisible(c_bTrue);
          plat::winsys::ProcessMessages();
          ctrl->SetVisible(c_bFalse);
          ctrl->ShowModal();
          plat::winsys::ProcessMessages();
        }
        ctrl->Quit(0);
        plat::winsys::ProcessMessages();
        ctrl.reset();
        plat::winsys::ProcessMessages();
      }
      library.Unload();
    }
    return out.str();
  }

  // The current user-defined field layouts of the program.
  std::vector<std::string> StoredLayouts() {
    std::vector<std::string> out;
    for (const auto& row :
         db->Query(u"SELECT TB003 FROM ADMTB WHERE TB001 = 'UDF_Design' AND TB002 = 'TSTM01' AND TB011 = 'N'").rows)
      out.push_back(plat::U8(plat::VarToStr(row[0])));
    return out;
  }

  coretest::TempDir dir;
  coretest::ScopedEnv env;
  std::shared_ptr<host::SqlDatabase> db;
  plat::winsys::HWND mainWindow = plat::winsys::AllocateHandle();
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(UDFDesignerHostTest, APersonPlacesAFieldThroughTheInstalledDesignerAndTheLayoutIsStored) {
  InstallDesigner();
  const std::string output = Run(kDesignSteps);
  EXPECT_TRUE(Contains(output, "[modal] frmUDFDesigner \"自定欄位設計 - DEMO (DEMODB)\"")) << output;
  EXPECT_TRUE(Contains(output, "[modal] ZqNForm \"儲存自定單頭欄位設定\"")) << output;
  const std::vector<std::string> stored = StoredLayouts();
  ASSERT_EQ(stored.size(), 1u) << output;
  EXPECT_TRUE(
      Contains(stored.front(),
               "<Component ID=\"edUDF01\"><Parent>tbsHead1</Parent><Top>8</Top><Left>98</Left><Width>160</Width>"
               "<Height>21</Height><Visible>-1</Visible>"))
      << stored.front();
  EXPECT_TRUE(Contains(stored.front(), "<Caption>備註</Caption>")) << stored.front();
}

TEST_F(UDFDesignerHostTest, WithoutTheDesignerTheCommandStopsInTheDesignPhaseAndStoresNothing) {
  const std::string output = Run({"click miUDF_Main"});
  EXPECT_TRUE(Contains(output, "-> click miUDF_Main")) << output;
  EXPECT_FALSE(Contains(output, "frmUDFDesigner")) << output;
  EXPECT_TRUE(Contains(output, "[設計模式]")) << output;
  EXPECT_TRUE(StoredLayouts().empty());
}

}  // namespace
