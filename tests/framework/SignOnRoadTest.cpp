// Who may log in over TCP: the erp-appserver program logs in only the user
// a ticket names, which it signed when that user's password held; wrong
// passwords and false tickets are throttled, and nothing secret reaches the
// log or the database in the clear.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "framework/transport/SocketTransport.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/SignOn.h"
#include "platform/com/Dispatch.h"
#include "tests/platform/core/TestEnv.h"

using plat::U8;
using plat::Variant;
using plat::WideString;

namespace {

// The program on a fresh database of the demonstration, on a free loopback
// port; its log is read until it names the port, the rest when it stops.
class AppServerProgram {
 public:
  explicit AppServerProgram(const coretest::TempDir& tmp) : db_(tmp.Native("program.db")) {
    std::vector<std::string> seeds;
    for (const WideString& seed : coretest::SplitList(ERP_DEMO_SEED_FILES)) {
      seeds.emplace_back("--seed");
      seeds.push_back(U8(seed));
    }
    // The password goes in on standard input, as a person types it.
    EXPECT_EQ(Run({"--set-password", "DEMO"}, seeds, "pass word 1\n"), 0);
    EXPECT_EQ(Run({"--set-password", "NOSUCH"}, seeds, "x\n"), 1);
    Start(seeds);
  }
  ~AppServerProgram() {
    if (pid_ > 0) Stop();
  }

  Variant Server() const {
    return Variant(MakeSocketTransport()->Connect(u"127.0.0.1", port_, u"VORIS01S.Class1", false));
  }
  const std::string& Db() const { return db_; }
  // Stops the program; answers its whole log.
  std::string Stop() {
    kill(pid_, SIGTERM);
    int status = 0;
    EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
    pid_ = 0;
    char line[512];
    while (std::fgets(line, sizeof line, log_)) log_text_ += line;
    std::fclose(log_);
    return log_text_;
  }

 private:
  std::vector<std::string> Args(std::vector<std::string> more, const std::vector<std::string>& seeds) const {
    std::vector<std::string> args{ERP_APPSERVER_PROGRAM, "--db", db_};
    args.insert(args.end(), seeds.begin(), seeds.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  static pid_t Spawn(std::vector<std::string> args, int in, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  int Run(std::vector<std::string> more, const std::vector<std::string>& seeds, const std::string& input) {
    int in[2];
    EXPECT_EQ(pipe(in), 0);
    const pid_t pid = Spawn(Args(std::move(more), seeds), in[0], 2);
    close(in[0]);
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Start(const std::vector<std::string>& seeds) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_ = Spawn(Args({"--listen", "127.0.0.1:0", "--threads", "2"}, seeds), -1, out[1]);
    close(out[1]);
    log_ = fdopen(out[0], "r");
    char line[512];
    while (port_ == 0 && std::fgets(line, sizeof line, log_)) {
      const std::string text = line;
      log_text_ += text;
      const std::size_t at = text.find("listening on 127.0.0.1:");
      if (at != std::string::npos) port_ = std::stoi(text.substr(at + 23));
    }
    ASSERT_NE(port_, 0) << "the program did not start";
  }

  std::string db_;
  pid_t pid_ = 0;
  int port_ = 0;
  FILE* log_ = nullptr;
  std::string log_text_;
};

Variant Login(const char16_t* user) {
  return plat::VarArrayOf(
      {u"TSTI01", user, u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"});
}

int Connect(const Variant& server, const char16_t* user, const Variant& ticket = Variant()) {
  std::vector<Variant> args{Login(user)};
  if (!ticket.IsEmpty()) args.push_back(ticket);
  return plat::com::OleCallRef(server, u"Connect", args).ToInt();
}

// The ticket, or the refusal's message.
std::string SignOn(const Variant& server, const char16_t* user, const char16_t* password,
                   WideString* ticket = nullptr) {
  try {
    const Variant t = plat::com::OleCall(server, u"SignOn", {Variant(user), Variant(password)});
    if (ticket) *ticket = t.ToString();
    return "";
  } catch (const plat::Exception& e) {
    return U8(e.Message());
  }
}

class SignOnRoadTest : public ::testing::Test {
 protected:
  coretest::TempDir tmp_;
  AppServerProgram program_{tmp_};
};

TEST_F(SignOnRoadTest, OnlyTheUserATicketNamesLogsInAndOnlyWithThePasswordItWasSignedOnWith) {
  const Variant server = program_.Server();
  // Without a ticket nobody logs in, the super user included, and nothing
  // but the log-in calls is served.
  EXPECT_EQ(Connect(server, u"DEMO"), host::kConnectNotSignedOn);
  EXPECT_EQ(Connect(server, u"DEMO", Variant(u"")), host::kConnectNotSignedOn);
  EXPECT_THROW(plat::com::OleCall(server, u"WhatIs", {Variant(u"SQLTYPE")}), plat::Exception);

  EXPECT_EQ(SignOn(server, u"DEMO", u"pass word"), "Unknown user or wrong password");
  EXPECT_EQ(SignOn(server, u"NOSUCH", u"pass word 1"), "Unknown user or wrong password");
  WideString ticket;
  ASSERT_EQ(SignOn(server, u"demo", u"pass word 1", &ticket), "");
  EXPECT_EQ(Connect(server, u"DEMO", Variant(ticket)), host::kConnectOk);
  EXPECT_FALSE(plat::VarToStr(plat::com::OleCall(server, u"SvrData")).empty());

  // The same ticket serves the module's other connections while it lasts.
  const Variant module = program_.Server();
  EXPECT_EQ(Connect(module, u"DEMO", Variant(ticket)), host::kConnectOk);

  // A ticket proves nothing for another user, nor once it is changed.
  const Variant other = program_.Server();
  EXPECT_EQ(Connect(other, u"U01", Variant(ticket)), host::kConnectNotSignedOn);
  WideString forged = ticket;
  forged[forged.find(u'.') + 1] = forged[forged.find(u'.') + 1] == u'9' ? u'8' : u'9';  // a later expiry
  EXPECT_EQ(Connect(other, u"DEMO", Variant(forged)), host::kConnectNotSignedOn);
  forged = ticket;
  forged.back() = forged.back() == u'0' ? u'1' : u'0';
  EXPECT_EQ(Connect(other, u"DEMO", Variant(forged)), host::kConnectNotSignedOn);

  // The database holds a salted hash, not the password; no client text
  // reads it.
  {
    host::SqlDatabase db(plat::W(program_.Db()));
    const host::QueryResult r = db.Query(u"SELECT HASH FROM SRV_USER_PASSWORD WHERE USER_ID = 'DEMO'");
    ASSERT_EQ(r.rows.size(), 1u);
    const std::string hash = U8(plat::VarToStr(r.rows[0][0]));
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("pass word"), std::string::npos);
    EXPECT_THROW(db.QueryReadOnly(u"SELECT HASH FROM SRV_USER_PASSWORD"), plat::DatabaseError);
    EXPECT_THROW(db.QueryReadOnly(u"SELECT 1 FROM TSTTA WHERE EXISTS (SELECT 1 FROM SRV_USER_PASSWORD)"),
                 plat::DatabaseError);
  }
  const std::string log = program_.Stop();
  for (const std::string& secret : {std::string("pass word"), U8(ticket), std::string("pbkdf2")})
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

TEST_F(SignOnRoadTest, FailedAttemptsMakeTheUserAndThePeerWaitEvenWithTheRightPassword) {
  const Variant server = program_.Server();
  for (int i = 0; i < host::kFreeAttempts; ++i)
    EXPECT_EQ(SignOn(server, u"DEMO", u"guess"), "Unknown user or wrong password") << i;
  const std::string refused = SignOn(server, u"DEMO", u"pass word 1");
  EXPECT_NE(refused.find("Too many failed attempts: try again in"), std::string::npos) << refused;
  // False tickets count against the peer too: it waits for its next try.
  const Variant again = program_.Server();
  EXPECT_NE(SignOn(again, u"DEMO", u"pass word 1").find("Too many failed attempts"), std::string::npos);
}

TEST_F(SignOnRoadTest, AFalseTicketCountsAsAFailedAttempt) {
  const Variant server = program_.Server();
  for (int i = 0; i < host::kFreeAttempts; ++i)
    EXPECT_EQ(Connect(server, u"DEMO", Variant(u"44454d4f.99999999999.00")), host::kConnectNotSignedOn) << i;
  EXPECT_NE(SignOn(server, u"DEMO", u"pass word 1").find("Too many failed attempts"), std::string::npos);
}

}  // namespace
