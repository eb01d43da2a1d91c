// erp-host: the host-shell stand-in. Loads one module library, drives its
// controller through the whole protocol and prints what happens.
//
//   erp-host <library.so> [--user U] [--company C] [--db D] [--program N]
//            [--function F] [--buttons B] [--value V] [--condition TEXT]
//            [--order TEXT] [--syslist A,B=N,...] [--ip IP] [--computer NAME]
//            [--work-type T] [--counter-code C] [--quit-mode M]
//            [--shell-data sqlite|builtin] [--db-file PATH] [--seed FILE]...
//            [--password-file FILE] [--components] [--step STEP]...
//            [--gui] [--screenshots DIR]
//
// The shell's services and the application server "VORIS01S.Class1" answer
// from one SQLite database (by default the one the client configuration
// names); a database the server creates is filled from the seed files, in
// the order given (by default the ones the configuration names, else none). --shell-data builtin
// answers the shell's services from a small fixed table instead. The other
// servers a window creates at start-up ("TorsetC.Class1") are in-process
// stand-ins on the same database (HostServers.h).
//
// When the client configuration sends the module to an application server
// over the socket, the shell signs the user on with it once, with the
// password from the first line of --password-file (standard input for "-")
// or else from the environment variable ERP_PASSWORD, never from the command
// line; the module's connection then logs in with the server's ticket,
// which the shell's task answers (host/appserver/SignOn.h).
//
// The window's picture shows what a person sees: its visible controls, the
// ribbon's buttons, the grid's rows, the status bar and where the focus is;
// --components prints every component of the window instead. A step names
// a control of a window docked in the main window by its path
// ("frmTstm02Serial.DBGrid"); a key step presses and releases the key.
// A pick window of the shell offers the rows its definition lists; a
// "pick 1,3" step given before the key that opens it picks rows of it
// (ConsoleUiDriver.h), and without one nothing is picked.
//
// --gui shows the modal window on the desktop (X11 or Wayland) for a person
// to work in with keyboard and mouse; its message boxes wait for the
// person's answer. --screenshots DIR writes a PNG of the modal window when
// it opens and after each step, drawn on Qt's offscreen platform when no
// display is there, and names each file it writes. Both need the renderer
// (platform/qtui), which is built where Qt 6 is installed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/transport/SocketTransport.h"
#include "host/BuiltinShellData.h"
#include "host/ConsoleUiDriver.h"
#include "host/HostLoader.h"
#include "host/HostServers.h"
#include "host/ShellTask.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerConfig.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"
#include "platform/winsys/WinSys.h"
#include "runtime/DLLBaseCtrller.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"
#if ERP_HAVE_QTUI
#include <filesystem>

#include "platform/qtui/QtUi.h"
#include "platform/ui/Form.h"
#endif

using plat::Variant;
using plat::WideString;

namespace {

struct Options {
  std::string library;
  // What the person does in the modal window, in order (--step, repeatable).
  std::vector<std::string> steps;
  // The files a new database is filled from, in order (--seed, repeatable).
  std::vector<std::string> seeds;
  // Every component in the window's pictures (--components).
  bool components = false;
  // The window on the desktop for a person (--gui).
  bool gui = false;
  // Where the window's screenshots go (--screenshots DIR); empty for none.
  std::string screenshots;
  // Field values the host hands a one-record action (--field NAME=VALUE,
  // repeatable): names in row 0, values in row 1.
  std::vector<std::pair<std::string, std::string>> fields;
  std::map<std::string, std::string> values{
      {"user", ""},       {"company", "DEMO"},
      {"db", "DEMODB"},   {"program", "1"},
      {"function", "10"}, {"buttons", "255"},
      {"value", ""},      {"condition", "All"},
      {"order", ""},      {"syslist", "WCA,PCC,EPS,COP,INV"},
      {"ip", ""},         {"computer", ""},
      {"work-type", "1"}, {"counter-code", "PellamParamNull"},
      {"quit-mode", "0"}, {"shell-data", "sqlite"},
      {"db-file", ""},    {"password-file", ""},
  };
  std::string Get(const std::string& k) const { return values.at(k); }
  int Int(const std::string& k) const { return std::stoi(values.at(k)); }
};

void Usage() {
  std::cerr << "usage: erp-host <library.so> [--user U] [--company C] [--db D] [--program N]\n"
               "                [--function F] [--buttons B] [--value V] [--condition TEXT] [--order TEXT]\n"
               "                [--syslist A,B=N,...] [--ip IP] [--computer NAME] [--work-type T]\n"
               "                [--counter-code C] [--quit-mode M] [--shell-data sqlite|builtin] [--db-file PATH]\n"
               "                [--seed FILE]... [--password-file FILE|-] [--components] [--field NAME=VALUE]...\n"
               "                [--step \"click NAME|type NAME=TEXT|select NAME=N|check NAME=0|1|focus NAME|pin "
               "NAME|popup NAME|\n"
               "                         key [ctrl+][shift+][alt+]KEY|answer Yes|No|Ok|Cancel|pick 1,3\"]...\n"
               "                [--gui] [--screenshots DIR]\n";
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) == 0) {
      const std::string key = a.substr(2);
      if (key == "step" && i + 1 < argc) {
        o.steps.emplace_back(argv[++i]);
        continue;
      }
      if (key == "seed" && i + 1 < argc) {
        o.seeds.emplace_back(argv[++i]);
        continue;
      }
      if (key == "field" && i + 1 < argc) {
        const std::string item = argv[++i];
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        o.fields.emplace_back(item.substr(0, eq), item.substr(eq + 1));
        continue;
      }
      if (key == "components") {
        o.components = true;
        continue;
      }
      if (key == "gui") {
        o.gui = true;
        continue;
      }
      if (key == "screenshots" && i + 1 < argc) {
        o.screenshots = argv[++i];
        continue;
      }
      if (!o.values.count(key) || i + 1 >= argc) return false;
      o.values[key] = argv[++i];
    } else if (o.library.empty()) {
      o.library = a;
    } else {
      return false;
    }
  }
  const std::string data = o.Get("shell-data");
  return !o.library.empty() && (data == "sqlite" || data == "builtin");
}

std::string Show(const Variant& v) {
  if (v.IsArray()) {
    const plat::VarArray& a = v.Array();
    std::string s = "[";
    bool first = true;
    for (const Variant& e : a.Items()) {
      if (!first) s += ", ";
      s += Show(e);
      first = false;
    }
    return s + "]";
  }
  if (v.IsEmpty()) return "Unassigned";
  if (v.IsNull()) return "Null";
  if (v.IsDispatch()) return "<object>";
  if (v.IsString()) {
    std::string s(1, '"');
    s += plat::U8(v.ToString());
    s += '"';
    return s;
  }
  return plat::U8(v.ToString());
}

const char* StateName(std::int32_t s) {
  switch (s) {
    case c_nWorkCreated: return "created";
    case c_nWorkShown: return "shown";
    case c_nWorkHidden: return "hidden";
    case c_nWorkDestroyed: return "destroyed";
    case c_nWorkClosed: return "closed";
    default: return "?";
  }
}

plat::winsys::LRESULT HostWindowProc(void*, const plat::winsys::Message& m) {
  std::cout << "[window message] " << m.message;
  if (m.message == c_nWorkDestroyMsg) std::cout << " (WM_USER+3, window destroyed)";
  std::cout << " wParam=" << static_cast<std::intptr_t>(m.wParam) << " lParam=" << m.lParam << "\n";
  return 0;
}

// The nine values of Init, from the command line and this machine.
Variant UserInfo(const Options& o, plat::winsys::HWND parent) {
  WideString user = plat::W(o.Get("user"));
  if (user.empty()) user = plat::os::UserName();
  WideString computer = plat::W(o.Get("computer"));
  if (computer.empty()) computer = plat::os::ComputerName();
  WideString ip = plat::W(o.Get("ip"));
  if (ip.empty()) ip = plat::os::HostNameToIP(plat::os::LocalHostName());
  return plat::VarArrayOf({user, plat::W(o.Get("company")), plat::W(o.Get("db")), parent,
                           SysListOf(plat::W(o.Get("syslist"))), ip, computer, o.Int("work-type"),
                           plat::W(o.Get("counter-code"))});
}

void Pump() { plat::winsys::ProcessMessages(); }

// The user's password: the first line of the password file (standard input
// for "-"), else the environment's ERP_PASSWORD; false when neither gives one.
bool ReadPassword(const Options& o, std::string& password) {
  const std::string file = o.Get("password-file");
  if (!file.empty()) {
    std::ifstream in;
    if (file != "-") in.open(file);
    std::istream& from = file == "-" ? std::cin : in;
    if (!std::getline(from, password)) return false;
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return true;
  }
  const char* given = std::getenv("ERP_PASSWORD");
  if (!given) return false;
  password = given;
  return true;
}

// Signs the user on with the application server that the client
// configuration sends the module to over the socket; the shell's task hands
// the ticket to the module's connection. A server in process needs none.
void SignOn(const Options& o, host::ShellTask& shell, const WideString& user) {
  TStavorIniC ini;
  const Variant& list = ini.RemoteIP();
  WideString address;
  int port = 211;
  if (ini.ErrorCode().empty() && plat::VarIsArray(list) && plat::VarArrayDimCount(list) == 2 &&
      plat::VarArrayHighBound(list, 2) >= plat::VarArrayLowBound(list, 2)) {
    const int first = plat::VarArrayLowBound(list, 2);
    address = plat::VarToStr(list.At(0, first));
    port = list.At(1, first).ToInt();
  }
  if (IsLocalHostIP(address) && !LocalServerThroughSocket()) return;
  std::string password;
  if (!ReadPassword(o, password)) {
    std::cout << "sign-on: no password (--password-file FILE, or ERP_PASSWORD) for the server over the socket\n";
    return;
  }
  try {
    const Variant server(GetAppServerTransport()->Connect(address, port, host::kAppServerProgId, false));
    shell.SetServerTicket(
        plat::com::OleCall(server, u"SignOn", {Variant(user), Variant(plat::W(password))}).ToString());
    std::cout << "sign-on: " << plat::U8(user) << " signed on\n";
  } catch (const plat::Exception& e) {
    std::cout << "sign-on: refused: " << plat::U8(e.Message()) << "\n";
  }
}

// What the module's window looks like now, as the window itself draws it.
void PrintWindow(TDLLBaseController& ctrl, const Options& o) {
  const plat::winsys::HWND h = ctrl.HWnd();
  if (h == 0 || !plat::winsys::IsWindow(h)) return;
  const std::string picture = plat::U8(
      plat::winsys::WindowPicture(h, o.components ? plat::winsys::PICTURE_FULL : plat::winsys::PICTURE_COMPACT));
  if (picture.empty()) return;
  std::cout << "[window " << h << "]\n";
  std::stringstream in(picture);
  for (std::string line; std::getline(in, line);) std::cout << "  | " << line << "\n";
}

// The SQLite database backs the application server registered for the
// module and, unless the built-in table is asked for, the shell's data.
std::shared_ptr<host::ShellData> ShellData(const Options& o) {
  WideString path = plat::W(o.Get("db-file"));
  if (path.empty()) path = host::AppServerDatabasePath();
  std::vector<WideString> seeds;
  for (const std::string& s : o.seeds) seeds.push_back(plat::W(s));
  if (seeds.empty()) seeds = host::AppServerSeedFiles();
  std::cout << "database " << plat::U8(path) << "\n";
  for (const WideString& s : seeds) std::cout << "seed file for a new database " << plat::U8(s) << "\n";
  host::RegisterAppServerFactory(path, seeds);
  host::RegisterHostServerFactories(path);
  if (o.Get("shell-data") == "builtin") {
    std::cout << "shell data: built-in table\n";
    return host::MakeBuiltinShellData();
  }
  return host::MakeSqliteShellData(path, seeds);
}

int Drive(const Options& o, host::HostLoader& loader, host::ConsoleUiDriver& driver) {
  host::ShellTask shell(ShellData(o));
  shell.SetPicker(driver.Picker());
  shell.SetTrace([](const host::ShellRequest& r) {
    std::cout << "  [shell] " << plat::U8(r.service) << "." << plat::U8(r.operation) << "(";
    for (std::size_t i = 0; i < r.args.size(); ++i) std::cout << (i ? ", " : "") << Show(r.args[i]);
    std::cout << ") -> " << Show(r.answer);
    for (std::size_t i = 0; i < r.argsOut.size(); ++i)
      if (i < r.args.size() && !r.argsOut[i].Identical(r.args[i]))
        std::cout << ", argument " << i + 1 << " := " << Show(r.argsOut[i]);
    std::cout << "\n";
  });

  const plat::winsys::HWND mainWindow = plat::winsys::AllocateHandle();
  plat::winsys::SetReceiver(mainWindow, &HostWindowProc, nullptr);

  std::unique_ptr<TDLLBaseController> ctrl(loader.GetController());
  std::cout << "GetController: a controller\n";
  ctrl->SetManager(shell.Object());
  ctrl->FPellamProgramID = o.Int("program");
  ctrl->FPellamMainFormhandle = mainWindow;
  ctrl->SetOnNotifyWorkState(TNotifyWorkStateEvent::From([](std::int32_t state, TDLLBaseController*) {
    std::cout << "[work state] $" << std::hex << state << std::dec << " " << StateName(state) << "\n";
  }));
  std::cout << "program number " << ctrl->FPellamProgramID << ", main window " << mainWindow << "\n";

  const Variant info = UserInfo(o, mainWindow);
  SignOn(o, shell, plat::VarToStr(info.Array().Items()[0]));
  std::cout << "Init " << Show(info) << "\n";
  const std::int32_t init = ctrl->Init(info);
  std::cout << "Init -> " << init << "\n";
  int exitCode = 0;
  if (init != 0) {
    std::cout << "GetErrorMessge -> \"" << plat::U8(ctrl->GetErrorMessge()) << "\"\n";
    exitCode = 2;
  }
  Pump();
  if (init == 0) PrintWindow(*ctrl, o);

  Variant result;
  const std::int32_t got = ctrl->GetInfo(result);
  std::cout << "GetInfo -> " << got << " " << Show(result) << "\n";
  std::cout << "IsClose -> " << (ctrl->IsClose() ? "True" : "False") << "\n";

  Variant value = o.Get("value").empty() ? Variant() : Variant(plat::W(o.Get("value")));
  if (!o.fields.empty()) {
    value = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(o.fields.size()) - 1}});
    for (std::size_t j = 0; j < o.fields.size(); ++j) {
      value.At(0, static_cast<int>(j)) = Variant(plat::W(o.fields[j].first));
      value.At(1, static_cast<int>(j)) = Variant(plat::W(o.fields[j].second));
    }
  }
  std::cout << "SetFunction(" << o.Int("function") << ", " << o.Int("buttons") << ", " << Show(value) << ") -> "
            << ctrl->SetFunction(o.Int("function"), o.Int("buttons"), value) << "\n";
  const Variant cond = plat::VarArrayOf(
      {ctrl->FPellamProgramID, plat::VarArrayOf({plat::W(o.Get("condition")), plat::W(o.Get("order"))})});
  std::cout << "QueryCondition(" << Show(cond) << ") -> " << ctrl->QueryCondition(cond) << "\n";

  std::cout << "Version -> \"" << plat::U8(ctrl->Version()) << "\"\n";
  std::cout << "Visible := True\n";
  ctrl->SetVisible(c_bTrue);
  Pump();
  std::cout << "Visible -> " << ctrl->Visible() << ", HWnd -> " << ctrl->HWnd() << "\n";
  PrintWindow(*ctrl, o);
  std::cout << "Visible := False\n";
  ctrl->SetVisible(c_bFalse);
  Pump();
  // A form that frees itself on closing is gone once its messages are handled.
  std::cout << "ShowModal\n";
  const Variant modal = ctrl->ShowModal();
  std::cout << "ShowModal -> " << Show(modal) << "\n";
  Pump();

  std::cout << "Quit(" << o.Int("quit-mode") << ")\n";
  ctrl->Quit(o.Int("quit-mode"));
  Pump();
  std::cout << "IsClose -> " << (ctrl->IsClose() ? "True" : "False") << ", ReturnCode -> " << ctrl->ReturnCode()
            << ", ActionResult -> " << Show(ctrl->ActionResult()) << "\n";
  ctrl.reset();
  std::cout << "controller freed\n";
  Pump();
  plat::winsys::ReleaseHandle(mainWindow);
  return exitCode;
}

#if ERP_HAVE_QTUI
// A person at the desktop: message boxes and modal windows are the
// renderer's, everything else (the printing, the pick steps) the console's.
class GuiDriver final : public host::ConsoleUiDriver {
 public:
  using ConsoleUiDriver::ConsoleUiDriver;
  plat::ui::ModalResult MessageDialog(const plat::ui::MessageRequest& request) override {
    const plat::ui::ModalResult answer = qt_.MessageDialog(request);
    std::cout << "  [dialog] " << plat::U8(plat::ui::MsgDlgTypeName(request.kind)) << " \"" << plat::U8(request.text)
              << "\" -> " << plat::U8(plat::ui::ModalResultName(answer)) << "\n";
    return answer;
  }
  void RunModal(plat::ui::Form& form) override {
    std::cout << "  [modal] " << plat::U8(form.Name()) << " on the desktop\n";
    qt_.RunModal(form);
    std::cout << "  [modal end] " << plat::U8(form.Name()) << "\n";
  }

 private:
  plat::qtui::QtUiDriver qt_;
};

// Writes the modal window's picture as DIR/NN-STEP.png after each step.
class Screenshots {
 public:
  explicit Screenshots(std::string dir) : dir_(std::move(dir)) { std::filesystem::create_directories(dir_); }
  void Take(plat::ui::Form& form, const std::string& step) {
    if (!view_ || !view_->Alive() || &view_->Form() != &form) view_ = std::make_unique<plat::qtui::WindowView>(form);
    std::string name;
    for (char c : step.empty() ? std::string("open ") + plat::U8(form.Name()) : step) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (plain)
        name += c;
      else if (!name.empty() && name.back() != '-')
        name += '-';
      if (name.size() >= 40) break;
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    char number[16];
    std::snprintf(number, sizeof number, "%03d-", ++count_);
    const std::string path = (std::filesystem::path(dir_) / (number + name + ".png")).string();
    if (view_->SaveScreenshot(path))
      std::cout << "    [screenshot] " << path << "\n";
    else
      std::cout << "    [screenshot] not written: " << path << "\n";
  }
  ~Screenshots() { view_.reset(); }

 private:
  std::string dir_;
  std::unique_ptr<plat::qtui::WindowView> view_;
  int count_ = 0;
};
#endif

int Run(const Options& o) {
#if ERP_HAVE_QTUI
  if (o.gui) plat::qtui::StartQt(false);
  if (!o.screenshots.empty()) plat::qtui::StartQt(!o.gui);
  std::unique_ptr<host::ConsoleUiDriver> made;
  if (o.gui)
    made = std::make_unique<GuiDriver>(std::cout, o.steps, o.components);
  else
    made = std::make_unique<host::ConsoleUiDriver>(std::cout, o.steps, o.components);
  host::ConsoleUiDriver& driver = *made;
  std::unique_ptr<Screenshots> shots;
  if (!o.screenshots.empty()) {
    shots = std::make_unique<Screenshots>(o.screenshots);
    driver.SetPictureHook([&](plat::ui::Form& form, const std::string& step) { shots->Take(form, step); });
    std::cout << "screenshots of the window after each step go to " << o.screenshots << "\n";
  }
#else
  if (o.gui || !o.screenshots.empty()) {
    std::cerr << "erp-host: built without the Qt renderer: no --gui, no --screenshots\n";
    return 64;
  }
  host::ConsoleUiDriver driver(std::cout, o.steps, o.components);
#endif
  plat::ui::ScopedUiDriver useDriver(driver);

  std::cout << "load " << o.library << "\n";
  host::HostLoader loader(plat::W(o.library));
  std::cout << "dxInitialize: done\n";
  int exitCode = 1;
  // Errors of the library are read while its code is still loaded.
  try {
    exitCode = Drive(o, loader, driver);
  } catch (const plat::Exception& e) {
    std::cerr << "erp-host: " << plat::U8(e.Message()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "erp-host: " << e.what() << "\n";
  }
#if ERP_HAVE_QTUI
  // The pictures' view reads the module's window: it goes before the code.
  shots.reset();
#endif
  loader.Unload();
  std::cout << "dxFinalize: done, library unloaded\n";
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 64;
  }
  try {
    return Run(options);
  } catch (const plat::Exception& e) {
    std::cerr << "erp-host: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "erp-host: " << e.what() << "\n";
  }
  return 1;
}
