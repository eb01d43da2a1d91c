// What one connection's locks may do to the others on the server's file: a
// connection that opens writes nothing, so a writer holding the file does
// not keep a log-in out, and a client's long query does not hold a save
// out (the query gives way to it and starts again).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "tests/platform/core/TestEnv.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class ServerLocksTest : public ::testing::Test {
 protected:
  static int LogIn(const std::shared_ptr<host::AppServer>& server) {
    std::vector<Variant> args{
        VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
    return plat::com::OleCallRef(Variant(host::MakeAppServerObject(server)), u"Connect", args).ToInt();
  }

  coretest::TempDir dir_;
  WideString path_ = dir_.Wide("server.db");
  // The server's start.
  std::shared_ptr<host::SqlDatabase> started_ =
      host::OpenServerDatabase(path_, coretest::SplitList(ERP_DEMO_SEED_FILES));
};

TEST_F(ServerLocksTest, AConnectionOpensAndLogsInWhileAnotherHoldsTheWriteLock) {
  host::SqlDatabase holder(path_);
  host::SqlDatabase::Transaction tx(holder);
  holder.Execute(u"UPDATE TSTTA SET TA005 = 'held'");
  // Neither the server object nor the shell's data of a new connection
  // waits for the lock.
  std::shared_ptr<host::AppServer> server;
  ASSERT_NO_THROW(server = host::OpenAppServer(path_));
  EXPECT_EQ(LogIn(server), 0);
  EXPECT_NO_THROW(host::MakeSqliteShellData(path_));
  tx.Rollback();
}

TEST_F(ServerLocksTest, ASaveCommitsWhileClientsQueryTheFileToTheirTimeLimit) {
  // Queries that would run for ever, each stopped by its clock past the
  // writer's busy time-out of five seconds: a save that had to wait for
  // them would fail.
  const WideString endless =
      u"SELECT count(*) FROM TSTTA WHERE (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
      u"SELECT x FROM c WHERE x = 0) = 0";
  std::atomic<int> started{0};
  std::vector<std::string> outcomes(3);
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < outcomes.size(); ++i)
    readers.emplace_back([&, i] {
      host::SqlDatabase reader(path_);
      reader.SetQueryTimeLimit(6000);
      ++started;
      try {
        reader.QueryReadOnly(endless);
        outcomes[i] = "answered";
      } catch (const plat::DatabaseError& e) {
        outcomes[i] = U8(e.Message());
      }
    });
  while (started < static_cast<int>(readers.size())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // Saves of two documents, one after the other, and a log-in between.
  host::SqlDatabase writer(path_);
  for (const char16_t* number : {u"20250100001", u"20250100002"}) {
    SCOPED_TRACE(U8(number));
    try {
      host::SqlDatabase::Transaction tx(writer);
      writer.Execute(u"INSERT INTO TSTTA (TA001, TA002) VALUES ('SO08', ?)", {Variant(number)});
      tx.Commit();
    } catch (const plat::DatabaseError& e) {
      ADD_FAILURE() << U8(e.Message());
    }
    EXPECT_EQ(LogIn(host::OpenAppServer(path_)), 0);
  }
  for (std::thread& t : readers) t.join();
  // Each query gave way and started again, on its own clock.
  for (const std::string& outcome : outcomes)
    EXPECT_NE(outcome.find("ran past its time limit of 6000 ms"), std::string::npos) << outcome;
  EXPECT_EQ(writer.Query(u"SELECT COUNT(*) FROM TSTTA WHERE TA001 = 'SO08'").rows.at(0).at(0).ToInt(), 2);

  // A query that ends gives the answer of the file as it stands when it
  // runs to its end.
  host::SqlDatabase reader(path_);
  EXPECT_EQ(reader.QueryReadOnly(u"SELECT COUNT(*) FROM TSTTA WHERE TA001 = 'SO08'").rows.at(0).at(0).ToInt(), 2);
}

}  // namespace
