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
#include "tests/host/HostSessionSupport.h"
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

class UDFDesignerHostTest : public hosttest::HostSessionTest {
 protected:
  void InstallDesigner() {
    std::filesystem::create_directories(dir.Native("client/System"));
    std::filesystem::copy_file(ERP_UDFDESIGNER_LIBRARY, dir.Native("client/System/Marlowen.so"));
  }

  // A session on no record, quit with mode 0; what the console driver
  // printed.
  std::string Run(const std::vector<std::string>& steps) {
    hosttest::Session session;
    session.steps = steps;
    session.condition = u"TA001 = 'none'";
    session.quitMode = 0;
    const hosttest::SessionResult r = RunSession(ERP_DEMOMODULE_PATH, session);
    EXPECT_EQ(r.init, 0);
    return r.output;
  }

  // The current user-defined field layouts of the program.
  std::vector<std::string> StoredLayouts() {
    std::vector<std::string> out;
    for (const auto& row :
         db->Query(u"SELECT TB003 FROM ADMTB WHERE TB001 = 'UDF_Design' AND TB002 = 'TSTM01' AND TB011 = 'N'").rows)
      out.push_back(plat::U8(plat::VarToStr(row[0])));
    return out;
  }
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
