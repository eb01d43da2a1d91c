#pragma once
// A private client installation whose configuration names the application
// server on this machine and its database file (made from the
// demonstration's seeds), the host's stand-ins of the servers on that
// database, and a session of a module library as erp-host runs it: loaded
// through the host's loader, driven through the controller protocol, a
// person's steps done by the console driver in its window.
#include <gtest/gtest.h>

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
#include "platform/winsys/WinSys.h"
#include "runtime/DLLBaseCtrller.h"
#include "tests/platform/core/TestEnv.h"

namespace hosttest {

struct SessionResult {
  std::int32_t init = -1;
  std::string output;  // what the console driver printed
};

struct Session {
  std::vector<std::string> steps;
  plat::WideString condition = u"All";
  int quitMode = 2;
  plat::WideString user = u"DEMO";
  bool components = false;  // every component printed, not what a person sees
};

class HostSessionTest : public ::testing::Test {
 protected:
  HostSessionTest() {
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

  ~HostSessionTest() override {
    plat::winsys::UnregisterFactory(host::kAppServerProgId);
    host::UnregisterHostServerFactories();
    plat::winsys::ReleaseHandle(mainWindow);
  }

  // Loads the library, runs the protocol as erp-host does (function 10 on
  // the session's condition, shown, the steps in the modal window, quit)
  // and unloads it.
  SessionResult RunSession(const char* library, const Session& s) {
    using plat::VarArrayOf;
    SessionResult r;
    std::ostringstream out;
    {
      host::ConsoleUiDriver driver(out, s.steps, s.components);
      plat::ui::ScopedUiDriver useDriver(driver);
      host::HostLoader loaded(plat::W(library));
      {
        host::ShellTask shell(std::make_shared<host::ShellDataSqlite>(db));
        std::unique_ptr<TDLLBaseController> ctrl(loaded.GetController());
        ctrl->SetManager(shell.Object());
        ctrl->FPellamProgramID = 1;
        ctrl->FPellamMainFormhandle = mainWindow;
        r.init = ctrl->Init(VarArrayOf(
            {s.user, u"DEMO", u"DEMODB", mainWindow, VarArrayOf({u"WCA", u"COP"}), u"127.0.0.1", u"PC-01", 1, u"C01"}));
        plat::winsys::ProcessMessages();
        if (r.init == 0) {
          ctrl->SetFunction(10, 255, plat::Variant());
          ctrl->QueryCondition(VarArrayOf({1, VarArrayOf({s.condition, u""})}));
          ctrl->SetVisible(c_bTrue);
          plat::winsys::ProcessMessages();
          ctrl->SetVisible(c_bFalse);
          ctrl->ShowModal();
          plat::winsys::ProcessMessages();
        }
        ctrl->Quit(s.quitMode);
        plat::winsys::ProcessMessages();
        ctrl.reset();
        plat::winsys::ProcessMessages();
      }
      loaded.Unload();
    }
    r.output = out.str();
    return r;
  }

  coretest::TempDir dir;
  coretest::ScopedEnv env;
  std::shared_ptr<host::SqlDatabase> db;
  plat::winsys::HWND mainWindow = plat::winsys::AllocateHandle();
};

}  // namespace hosttest
