// erp-host, the program, on the demonstration library as a person runs it
// against an application server reached over the socket: erp-appserver is
// started on a free loopback port with the demonstration's seeds and DEMO's
// password, a private client installation's configuration sends the module
// to it through the socket, and erp-host signs DEMO on with the password of
// its --password-file before the module's Init. What erp-host prints is read
// as a person reads it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/appserver/AppServerSchema.h"
#include "platform/core/Text.h"
#include "tests/host/appserver/AppServerProcess.h"
#include "tests/platform/core/TestEnv.h"

namespace hostsignontest {

struct HostRun {
  int status = -1;     // the exit status as waitpid gives it
  std::string output;  // standard output and standard error, as they came
  bool ended = false;  // false: still running at the bound, and killed
};

// Runs erp-host with `args` in the environment `env`, its standard input
// empty, and collects what it prints until it ends; a run that outlives the
// bound is killed so that the test ends.
HostRun RunHost(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  HostRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<std::string> argvText{ERP_HOST_PROGRAM};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = env;
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      run.ended = true;
      break;
    }
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (!run.ended) kill(pid, SIGKILL);
  waitpid(pid, &run.status, 0);
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr char kServerRowMark[] = "served over the socket";

// erp-appserver on a free loopback port, and a private client installation
// whose configuration reaches it over the socket, though it is on this
// machine.
class HostSignOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0) << "erp-appserver did not start";
    // A row of the server's database that erp-host's own database lacks: the
    // window shows it only if its rows came from that server.
    host::OpenServerDatabase(plat::W(server.DatabaseFile()), seeds)
        ->Execute(u"UPDATE TSTTA SET TA005 = ? WHERE TA001 = 'SO01' AND TA002 = '20240100002'",
                  {plat::Variant(plat::W(kServerRowMark))});
    dir.WriteFile("registry.json", "{\"HKEY_LOCAL_MACHINE\": {\"Software\\\\QXR\\\\Stavor\": {\"ClientPath\": \"" +
                                       dir.Native("client/") + "\"}}}");
    dir.WriteFile("client/StavorC.ini",
                  "[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=950\nDBCodePage=950\n"
                  "[Server Information]\nComputerName=127.0.0.1\nServerPort=" +
                      std::to_string(server.Port()) +
                      "\nLocalServerThroughSocket=1\nConnectTimeout=5000\nCallTimeout=30000\n");
  }

  // erp-host on the demonstration library as DEMO, with `extra` options; the
  // environment is this process's without a password of its own.
  HostRun RunDemo(const std::vector<std::string>& extra) {
    std::vector<std::string> args{ERP_DEMOMODULE_PATH, "--user", "DEMO",      "--function",         "10",
                                  "--condition",       "All",    "--db-file", dir.Native("host.db")};
    for (const plat::WideString& seed : seeds) {
      args.emplace_back("--seed");
      args.push_back(plat::U8(seed));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      if (entry.rfind("ERP_PASSWORD=", 0) != 0 && entry.rfind("ERP_REGISTRY_FILE=", 0) != 0 &&
          entry.rfind("HOME=", 0) != 0)
        env.push_back(entry);
    }
    env.push_back("ERP_REGISTRY_FILE=" + dir.Native("registry.json"));
    env.push_back("HOME=" + dir.Native("home"));
    return RunHost(args, env);
  }

  std::vector<plat::WideString> seeds = coretest::SplitList(ERP_DEMO_SEED_FILES);
  appservertest::AppServerProcess server{std::vector<std::string>{}};
  coretest::TempDir dir;
};

TEST_F(HostSignOnTest, TheRightPasswordOpensTheServersRowsAWrongOneOrNoneIsRefusedAndNoPasswordIsPrinted) {
  const std::string rightPassword = plat::U8(appservertest::kDemoPassword);
  const std::string wrongPassword = "not the demo password 7Qx";
  const struct {
    const char* name;
    std::optional<std::string> passwordFileLine;  // none: no --password-file
    const char* signOn;                           // what erp-host says of the sign-on
    bool loggedIn;
  } cases[] = {
      {"the right password", rightPassword + "\n", "sign-on: DEMO signed on\n", true},
      {"a wrong password", wrongPassword + "\n", "sign-on: refused: Unknown user or wrong password\n", false},
      {"no password", std::nullopt,
       "sign-on: no password (--password-file FILE, or ERP_PASSWORD) for the server over the socket\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The person goes to the next record once the window is there.
    std::vector<std::string> extra{"--step", "click btnNext"};
    if (c.passwordFileLine) {
      dir.WriteFile("password.txt", *c.passwordFileLine);
      extra.insert(extra.end(), {"--password-file", dir.Native("password.txt")});
    }
    const HostRun run = RunDemo(extra);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_TRUE(Has(run.output, c.signOn)) << run.output;
    EXPECT_EQ(Has(run.output, "Init -> 0\n"), c.loggedIn) << run.output;
    // The two seeded orders, the second with the remark that only the
    // server's database holds.
    for (const std::string& shown :
         {std::string("TcxDBTextEdit edTA002 \"20240100001\""), std::string("TcxDBTextEdit edTA002 \"20240100002\""),
          std::string("TcxDBTextEdit edTA005 \"") + kServerRowMark + "\""})
      EXPECT_EQ(Has(run.output, shown), c.loggedIn) << shown << "\n" << run.output;
    // Nothing of the orders at all once the log-in is refused.
    if (!c.loggedIn) {
      for (const char* part : {"20240100001", "20240100002", kServerRowMark})
        EXPECT_FALSE(Has(run.output, part)) << part << "\n" << run.output;
    }
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status) == 0, c.loggedIn) << run.output;
    EXPECT_FALSE(Has(run.output, rightPassword)) << run.output;
    EXPECT_FALSE(Has(run.output, wrongPassword)) << run.output;
    EXPECT_TRUE(server.Running());
  }
}

}  // namespace hostsignontest
