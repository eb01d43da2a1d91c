// The application server's calls as a root data module makes them: log-in,
// the login data, the field lists of the queries, the small questions, and
// creating the server by its ProgID.
#include "host/appserver/AppServer.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/appserver/AppServerConfig.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/OleObject.h"
#include "platform/core/StringList.h"
#include "platform/data/RemoteProvider.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/winsys/WinSys.h"
#include "tests/platform/os/TestEnvConfig.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::com::OleCall;
using plat::com::OleCallRef;

namespace {

// Connect takes these nine values in this order. The tests vary the first four and keep the other
// five fixed; an array of eight is refused as a bad request.
Variant Login(const char16_t* program, const char16_t* user, const char16_t* company, const char16_t* database) {
  return VarArrayOf({program, user, company, database, u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"});
}

// The answer is one of the host::kConnect codes, where 0 means logged in.
int Connect(const Variant& server, const Variant& login) {
  std::vector<Variant> args{login};
  return OleCallRef(server, u"Connect", args).ToInt();
}

// Each test gets its own folder, a newly seeded database and a server object without a log-in. The
// members are built in the order they are declared and destroyed in reverse, so the folder must
// stay first: the database file lies in it.
class AppServerTest : public ::testing::Test {
 protected:
  coretest::TempDir dir_;
  std::shared_ptr<host::SqlDatabase> db_ =
      host::OpenServerDatabase(dir_.Wide("server.db"), coretest::SplitList(ERP_DEMO_SEED_FILES));
  Variant server_ = Variant(host::MakeAppServerObject(std::make_shared<host::AppServer>(db_)));

  // SvrData answers lines of NAME=value in one text. Without a log-in the text is empty, and so is
  // the list.
  plat::StringList ServerData() {
    plat::StringList lines;
    lines.SetText(OleCall(server_, u"SvrData").ToString());
    return lines;
  }
  // One entry per query, in the server's order; the list is empty when the server offers no
  // fields.
  std::vector<std::string> Fields() {
    std::vector<std::string> out;
    const Variant f = OleCall(server_, u"GetFields");
    for (const Variant& e : f.Array().Items()) out.push_back(U8(e.ToString()));
    return out;
  }
};

TEST_F(AppServerTest, ConnectChecksTheUserCompanyDatabaseAndProgramItNames) {
  // GONE is switched off by ACTIVE 'N'. U01 is inserted without a value for ACTIVE and must still
  // count as active. It gets the company TEST and not DEMO, which serves both an accepted case and
  // the refusal for lack of access.
  db_->Execute(u"INSERT INTO SRV_USER (USER_ID, ACTIVE) VALUES ('GONE', 'N')");
  db_->Execute(u"INSERT INTO SRV_USER (USER_ID) VALUES ('U01')");
  db_->Execute(u"INSERT INTO SRV_USER_COMPANY VALUES ('U01', 'TEST')");
  struct Case {
    const char* name;
    Variant login;
    int answer;
  };
  // DEMO accepts its own DEMODB and refuses OTHERDB, while TEST has no database of its own and so
  // accepts the name ANY. The last three cases are malformed: one value short, no array at all,
  // and an array where a plain value belongs.
  const std::vector<Case> cases = {
      {"demo user", Login(u"TSTI01", u"DEMO", u"DEMO", u"DEMODB"), host::kConnectOk},
      {"names in another case", Login(u"tsti01", u"demo", u"demo", u"demodb"), host::kConnectOk},
      {"company without a database of its own", Login(u"VORI06", u"U01", u"TEST", u"ANY"), host::kConnectOk},
      {"unknown user", Login(u"TSTI01", u"NOBODY", u"DEMO", u"DEMODB"), host::kConnectUnknownUser},
      {"no user", Login(u"TSTI01", u"", u"DEMO", u"DEMODB"), host::kConnectUnknownUser},
      {"inactive user", Login(u"TSTI01", u"GONE", u"DEMO", u"DEMODB"), host::kConnectUnknownUser},
      {"unknown company", Login(u"TSTI01", u"DEMO", u"NONE", u"DEMODB"), host::kConnectUnknownCompany},
      {"company the user may not use", Login(u"TSTI01", u"U01", u"DEMO", u"DEMODB"), host::kConnectNoCompanyAccess},
      {"another database", Login(u"TSTI01", u"DEMO", u"DEMO", u"OTHERDB"), host::kConnectWrongDatabase},
      {"unknown program", Login(u"XXXX99", u"DEMO", u"DEMO", u"DEMODB"), host::kConnectUnknownProgram},
      {"eight values", VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"", u"", u""}),
       host::kConnectBadRequest},
      {"no array", Variant(u"TSTI01"), host::kConnectBadRequest},
      {"an array among the values",
       VarArrayOf({u"TSTI01", VarArrayOf({u"DEMO"}), u"DEMO", u"DEMODB", u"True", u"", u"", u"", u"Y"}),
       host::kConnectBadRequest},
  };
  // All cases run on the same server object, and their order matters. The first refusal comes
  // right after an accepted log-in, so the empty SvrData there shows that the earlier log-in data
  // was cleared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Connect(server_, c.login), c.answer);
    // A refused log-in leaves nothing of an earlier one behind.
    EXPECT_EQ(ServerData().Empty(), c.answer != host::kConnectOk);
  }
}

TEST_F(AppServerTest, LoginDataNameTheUsersSettingsAndTheProgramsTables) {
  EXPECT_TRUE(ServerData().Empty());
  ASSERT_EQ(Connect(server_, Login(u"TSTI01", u"DEMO", u"DEMO", u"DEMODB")), 0);
  const plat::StringList s = ServerData();
  // The values are looked up by name, so the server may send further lines or another order
  // without failing the test.
  const std::pair<const char16_t*, const char*> expected[] = {
      {u"DATA_USER", "DEMO"},
      {u"DATA_USER_FIELDNAME", "DataUser"},
      {u"DATA_GROUP", "G01"},
      {u"ADVDATACONTROL", "N"},
      {u"ACTIVEADVDATACONTROL", "N"},
      {u"USER_GROUP", "G01"},
      {u"GROUP_LIST", "G01"},
      {u"POWER_DATA", "TSTI01,Y,Y,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P"},
      {u"M11_TABLE", "TSTTA"},
      {u"M11_KEY", "TA001,TA002"},
      {u"D11_TABLE", "TSTTB"},
      {u"D11_KEY", "TB001,TB002,TB003"},
      {u"F11_TABLE", ""},
  };
  // The name is printed on a failure because the values alone, such as G01, occur more than once.
  for (const auto& [name, value] : expected) EXPECT_EQ(U8(s.Value(name)), value) << U8(name);
}

TEST_F(AppServerTest, RightsComeFromTheUsersRowAndAreEmptyForAnOrdinaryUserWithoutOne) {
  // DATA_USER is set to BOSS, unlike the user's own id, to show that the answer is taken from the
  // row and not from the log-in.
  db_->Execute(u"INSERT INTO SRV_USER (USER_ID, USER_GROUP, DATA_USER) VALUES ('U01', 'SALES', 'BOSS')");
  db_->Execute(u"INSERT INTO SRV_USER_COMPANY VALUES ('U01', 'DEMO')");
  ASSERT_EQ(Connect(server_, Login(u"TSTI01", u"U01", u"DEMO", u"DEMODB")), 0);
  // Lacking a rights row does not stop the log-in; it only leaves the rights text empty.
  EXPECT_EQ(U8(ServerData().Value(u"POWER_DATA")), "");
  EXPECT_EQ(U8(ServerData().Value(u"DATA_USER")), "BOSS");
  EXPECT_EQ(U8(ServerData().Value(u"USER_GROUP")), "SALES");

  // The rights row is added after the first log-in, so the test connects again before it reads
  // them. The stored text must come back unchanged.
  db_->Execute(u"INSERT INTO SRV_USER_PROGRAM VALUES ('U01', 'TSTI01', 'TSTI01,Y,N,YNNNNNNNY')");
  ASSERT_EQ(Connect(server_, Login(u"TSTI01", u"U01", u"DEMO", u"DEMODB")), 0);
  EXPECT_EQ(U8(ServerData().Value(u"POWER_DATA")), "TSTI01,Y,N,YNNNNNNNY");
}

TEST_F(AppServerTest, FieldListsNameEachQueryAndItsFieldsEnclosedInCommas) {
  // Asking before a log-in gives an empty array and raises nothing.
  EXPECT_TRUE(Fields().empty());
  ASSERT_EQ(Connect(server_, Login(u"TSTI01", u"DEMO", u"DEMO", u"DEMODB")), 0);
  const std::vector<std::string> f = Fields();
  ASSERT_EQ(f.size(), 2u);
  // rfind with position 0 looks at the start of the text alone, so this checks a prefix. An entry
  // is the query's name, a bar, and then the fields with a comma on both sides of each.
  EXPECT_EQ(f[0].rfind("QRYMAIN|,COMPANY,CREATOR,", 0), 0u) << f[0];
  EXPECT_EQ(f[1].rfind("QRYBODY|,", 0), 0u) << f[1];
  // The commas around every field let a whole name be searched: ",TA001," cannot match part of a
  // longer name. That is also why the last field needs its closing comma.
  for (const char* field : {",TA001,", ",TA007,", ",FLAG,", ",DataUser,"})
    EXPECT_NE(f[0].find(field), std::string::npos) << field;
  EXPECT_EQ(f[0].back(), ',');
  EXPECT_NE(f[1].find(",TB004,"), std::string::npos);
  // A field of the header table must not appear among those of the lines.
  EXPECT_EQ(f[1].find(",TA001,"), std::string::npos);

  // A program whose table is missing offers no fields at all.
  db_->Execute(u"INSERT INTO SRV_PROGRAM (PROGRAM_ID) VALUES ('TSTI09')");
  // The setting names a table that does not exist. Connect still answers 0, and the missing table
  // shows in the empty field list.
  db_->Execute(u"INSERT INTO SRV_PROGRAM_SETTING VALUES ('TSTI09', 'M11_TABLE', 'NOSUCH'), ('TSTI09', 'M11_KEY', 'A')");
  ASSERT_EQ(Connect(server_, Login(u"TSTI09", u"DEMO", u"DEMO", u"DEMODB")), 0);
  EXPECT_TRUE(Fields().empty());
}

TEST_F(AppServerTest, WhatIsAnswersTheServersDateKindAndLastNumbers) {
  // The clock stands still for the whole test, so the answer does not depend on the day it runs.
  // March 5 becomes "0305", with both parts padded to two digits.
  plat::ScopedClock clock(plat::EncodeDate(2024, 3, 5));
  // The two spellings, Whatis here and WhatIs below, must reach the same method, as automation
  // names are matched without regard to letter case.
  EXPECT_EQ(OleCall(server_, u"Whatis", {u"TODAY"}), Variant(u"20240305"));
  EXPECT_EQ(OleCall(server_, u"WhatIs", {u"SQLTYPE"}), Variant(host::kServerSqlType));
  EXPECT_EQ(OleCall(server_, u"WhatIs", {u"SEQNO"}), Variant(u""));
  EXPECT_EQ(OleCall(server_, u"WhatIs", {u"SEQNO2"}), Variant(u""));
  // An unknown question answers an unassigned variant, which is not the same as the empty text
  // given for SEQNO.
  EXPECT_TRUE(OleCall(server_, u"WhatIs", {u"SOMETHING"}).IsEmpty());
  // An array of field names instead of a question is answered with true.
  EXPECT_EQ(OleCall(server_, u"WhatIs", {VarArrayOf({u"TA008"})}), Variant(true));
  // The window's numbering calls are accepted whatever it sends.
  EXPECT_NO_THROW(OleCall(server_, u"SetIsSeq", {true}));
  EXPECT_NO_THROW(OleCall(server_, u"SetSeqField", {u"TA002"}));
  EXPECT_NO_THROW(OleCall(server_, u"SetTopRow", {500}));
}

TEST_F(AppServerTest, SqlSettingsOfAProgramAreAnArrayOnlyWhenThereAreSome) {
  // A program without rows must give something other than an array, not an empty array.
  EXPECT_FALSE(OleCall(server_, u"SvrSQL", {u"TSTI01"}).IsArray());
  // The rows go in with number 2 first. The answer below must follow the numbers and not the order
  // of insertion, so A comes before B.
  db_->Execute(u"INSERT INTO SRV_PROGRAM_SQL VALUES ('TSTI01', 2, 'B', 'SELECT 2'), ('TSTI01', 1, 'A', 'SELECT 1')");
  // The program is stored in capitals and asked for in small letters.
  const Variant sql = OleCall(server_, u"SvrSQL", {u"tsti01"});
  ASSERT_TRUE(sql.IsArray());
  EXPECT_EQ(sql, VarArrayOf({VarArrayOf({u"A", u"SELECT 1"}), VarArrayOf({u"B", u"SELECT 2"})}));
  // The table-schema exchange stays idle.
  std::vector<Variant> args{Variant()};
  // An unassigned argument is answered with 0, even though nobody has logged in.
  EXPECT_EQ(OleCallRef(server_, u"TableSchema", args), Variant(0));
}

TEST_F(AppServerTest, UnknownCallsAndProvidersRaise) {
  // The message is checked as well as the type, hence the try block. Without the ADD_FAILURE a
  // call that raises nothing would pass unnoticed.
  try {
    OleCall(server_, u"Nothing");
    ADD_FAILURE() << "no error";
  } catch (const plat::com::DispatchError& e) {
    EXPECT_EQ(U8(e.Message()), "Method 'Nothing' not supported by automation object");
  }
  // The provider's name is the first argument. The others keep the form of a record request, so
  // that the name is what the call fails on.
  std::vector<Variant> args{u"pvdOther", 39, Variant(), VarArrayOf({Variant(), u"", VarArrayOf({})})};
  try {
    OleCallRef(server_, u"AS_GetRecords", args);
    ADD_FAILURE() << "no error";
  } catch (const plat::DatabaseError& e) {
    EXPECT_EQ(U8(e.Message()), "Provider not found: pvdOther");
  }
  // pvdMain before a log-in.
  args[0] = Variant(u"pvdMain");
  // This time the provider's name is known and the missing log-in is what raises the error. The
  // other arguments are the same as before.
  EXPECT_THROW(OleCallRef(server_, u"AS_GetRecords", args), plat::DatabaseError);
}

// ---- Creating the server by its ProgID ----------------------------------------------------

class AppServerCreationTest : public ostest::ConfigEnvTest {
 protected:
  // The base class has to be set up first, because the folder and environment used here belong to
  // it. USER decides the name of the profile folder in the cases below.
  void SetUp() override {
    ConfigEnvTest::SetUp();
    // The server library reads the registry through its own copy of the platform.
    env_.Set("ERP_REGISTRY_FILE", tmp_.Native("registry.json"));
    env_.Set("USER", "tester");
    UseInstallation(host::kInstallationKey, u"ClientPath", "install", "StavorC.ini");
  }
  // A factory is registered for the whole process and not for one test. Left in place, it could
  // answer for the same ProgID in a later test that means to load the library.
  void TearDown() override {
    plat::winsys::UnregisterFactory(host::kAppServerProgId);
    ConfigEnvTest::TearDown();
  }
  // COM finds an in-process server through the unnamed value of its InprocServer32 key, hence the
  // empty value name. This must run before the object is created.
  void RegisterLibrary() {
    SetReg(u"Software\\Classes\\VORIS01S.Class1\\InprocServer32", u"", plat::W(ERP_APPSERVER_PATH));
  }
};

// The server finds its files where the client finds its configuration.
TEST_F(AppServerCreationTest, TheDatabaseSeedTimeLimitAndCompanyFolderComeFromTheClientConfiguration) {
  // One configuration and what each of the host functions must make of it.
  struct Case {
    const char* name;
    const char16_t* profileType;
    std::string ini;
    std::string profileIni;  // the user's own copy; none when empty
    WideString database;
    WideString seeds;  // in order, "|" between them
    int timeLimit;
    WideString companies;  // the folder of the other companies' databases
  };
  // The path mixes both kinds of slashes, so the comparisons below put both sides through
  // NativePath first.
  const WideString work = Home() + u"/Documents\\HALYX_ERP\\";
  const int standard = host::kDefaultQueryTimeLimit;
  // A relative path starts at the folder of the configuration that names it: Install() for the
  // shared file, Profile\tester for the user's own copy. A time limit of "soon" or 0 falls back to
  // the standard one. Blanks and empty items drop out of a seed list, so " seed\schema.sql ;;"
  // gives one file. Without a company folder, the folder of the database file is used.
  const std::vector<Case> cases = {
      {"absolute", u"0",
       "[AppServer]\nDatabaseFile=" + tmp_.Native("data/erp.db") + "\nSeedFile=" + tmp_.Native("seed.sql") +
           "\nQueryTimeLimit=250\nCompanyDatabaseFolder=" + tmp_.Native("companies") + "\n",
       "", tmp_.Wide("data/erp.db"), tmp_.Wide("seed.sql"), 250, tmp_.Wide("companies")},
      {"relative to the configuration", u"0",
       "[AppServer]\nDatabaseFile=data\\erp.db\nSeedFile=seed\\demo.sql\nQueryTimeLimit=soon\n"
       "CompanyDatabaseFolder=data\\companies\n",
       "", Install() + u"data\\erp.db", Install() + u"seed\\demo.sql", standard, Install() + u"data\\companies"},
      {"a list of seed files, blanks and empty items aside", u"0",
       "[AppServer]\nDatabaseFile=erp.db\nSeedFile= seed\\schema.sql ;;" + tmp_.Native("rows.sql") + "; seed\\b.sql;\n",
       "", Install() + u"erp.db",
       Install() + u"seed\\schema.sql|" + tmp_.Wide("rows.sql") + u"|" + Install() + u"seed\\b.sql", standard,
       Install()},
      {"no keys: the work folder and no seed", u"0", "[Client]\nLangType=CHT\n", "", work + u"AppServer.db", u"",
       standard, work},
      {"profiles on, the user has none", u"1", "[AppServer]\nDatabaseFile=shared.db\nQueryTimeLimit=0\n", "",
       Install() + u"shared.db", u"", standard, Install()},
      // Written last: the profile copy stays.
      {"profiles on, the user's own copy", u"1", "[AppServer]\nDatabaseFile=shared.db\n",
       "[AppServer]\nDatabaseFile=mine.db\nSeedFile=mine.sql\nQueryTimeLimit=1500\n",
       Install() + u"Profile\\tester\\mine.db", Install() + u"Profile\\tester\\mine.sql", 1500,
       Install() + u"Profile\\tester\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetInstallValue(u"ProfileType", c.profileType);
    // The shared file is rewritten for each case, so no key of the case before remains in it.
    WriteIni(c.ini);
    if (!c.profileIni.empty()) tmp_.WriteFile("install/Profile/tester/StavorC.ini", c.profileIni);
    EXPECT_EQ(plat::os::NativePath(host::AppServerDatabasePath()), plat::os::NativePath(c.database));
    std::string seeds;
    // Joining the files into one text compares their number and their order at once.
    for (const WideString& s : host::AppServerSeedFiles())
      seeds += (seeds.empty() ? "" : "|") + plat::os::NativePath(s);
    EXPECT_EQ(seeds, plat::os::NativePath(c.seeds));
    EXPECT_EQ(host::AppServerQueryTimeLimit(), c.timeLimit);
    // By default the companies' databases lie beside the database file.
    EXPECT_EQ(plat::os::NativePath(host::AppServerCompanyDatabaseFolder(host::AppServerDatabasePath())),
              plat::os::NativePath(c.companies));
  }
  // Without an installation there is no configuration to name anything.
  UseEmptyRegistry();
  // The configuration files of the last case are still on disk, but without the registry entry
  // nothing leads to them, and the defaults apply.
  EXPECT_EQ(plat::os::NativePath(host::AppServerDatabasePath()), plat::os::NativePath(work + u"AppServer.db"));
  EXPECT_TRUE(host::AppServerSeedFiles().empty());
  EXPECT_EQ(host::AppServerQueryTimeLimit(), standard);
}

TEST_F(AppServerCreationTest, TheServerLibraryServesTheProgIdOnTheConfiguredDatabase) {
  // ERP_DEMO_SEED_FILES is a string literal that the compiler joins to its neighbours. The limit
  // of 150 ms keeps the queries without an end short, and its number is looked for in their errors
  // below.
  WriteIni("[AppServer]\nDatabaseFile=" + tmp_.Native("lib/erp.db") +
           "\nSeedFile=" ERP_DEMO_SEED_FILES "\nQueryTimeLimit=150\nCompanyDatabaseFolder=" + tmp_.Native("companies") +
           "\n");
  RegisterLibrary();
  // This test registers no factory of its own, so creating the object has to go through the
  // library entered in the registry.
  const Variant server(plat::com::CreateOleObject(u"VORIS01S.Class1"));
  ASSERT_TRUE(plat::com::IsAutomationObject(server));
  // A new database gets the seed the configuration names.
  EXPECT_TRUE(tmp_.Exists("lib/erp.db"));
  EXPECT_EQ(Connect(server, Login(u"TSTI01", u"DEMO", u"DEMO", u"DEMODB")), 0);
  EXPECT_NE(U8(OleCall(server, u"SvrData").ToString()).find("M11_TABLE=TSTTA"), std::string::npos);
  // Packets cross the library's boundary as variants only.
  plat::data::RemoteProvider provider(server, u"pvdMain");
  plat::data::FetchRequest request;
  // The first item holds the condition of the query. "All" asks for every document; further down
  // SQL text takes its place.
  request.data = VarArrayOf({u"All", u""});
  Variant state;
  // One of the two documents is fetched, so the packet must not report the end. `state` carries
  // the position from this call to the next, which asks for all that is left with -1 and gets the
  // second document.
  const plat::data::DataPacket packet = provider.GetRecords(request, 1, state);
  ASSERT_EQ(packet.rows.size(), 1u);
  EXPECT_FALSE(packet.eof);
  EXPECT_EQ(packet.rows[0].details.at(0).rows.size(), 2u);  // the first document's lines
  EXPECT_EQ(provider.GetRecords(request, -1, state).rows.size(), 1u);
  // Errors raised inside the library reach the caller.
  EXPECT_THROW(OleCall(server, u"Nothing"), plat::com::DispatchError);
  // A client's query is held to the configured time limit, in the server
  // library and in the shell's data alike.
  const WideString endless =
      u"(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x = 0) = 0";
  // The recursive query counts upwards from 1 and looks for 0, so it finds no row and does not end
  // by itself. Only the time limit can stop it.
  request.data = VarArrayOf({endless, u""});
  // An empty state starts a new fetch; the old one belongs to the query before.
  state = Variant();
  // The shell's data gets just the path of the database, so the limit it applies has to come from
  // the configuration.
  std::unique_ptr<host::ShellData> shellData = host::MakeSqliteShellData(tmp_.Wide("lib/erp.db"));
  Variant values = VarArrayOf({u"SELECT 1 WHERE " + endless, u""});
  const std::function<void()> runs[] = {
      [&] { provider.GetRecords(request, -1, state); },
      [&] { shellData->Counter(u"SimpleSql", values, u"DEMO", u"DEMODB"); },
  };
  for (const auto& run : runs) {
    try {
      run();
      ADD_FAILURE() << "answered";
    } catch (const plat::Exception& e) {
      // The number in the message shows that the configured 150 ms was in force, and not the
      // standard limit.
      EXPECT_NE(U8(e.Message()).find("time limit of 150 ms"), std::string::npos) << U8(e.Message());
    }
  }
  // Another company's database is a file of the configured folder, in the
  // server library and in the shell's data alike. A read of the server
  // object's makes no file; the shell's save does.
  request.data = VarArrayOf({u"EXISTS (SELECT 1 FROM DEMO2DB..ADMTB)", u""});
  state = Variant();
  // The read names a database that has no file yet. It must raise an error and must not create the
  // file as a side effect.
  EXPECT_THROW(provider.GetRecords(request, -1, state), plat::DatabaseError);
  EXPECT_FALSE(tmp_.Exists("companies/DEMO2DB.db"));
  // The name in square brackets must lead to the same database as the plain DEMO2DB in the read.
  values = VarArrayOf({VarArrayOf({u"INSERT INTO [DEMO2DB]..ADMTB (TB001, TB002, TB004) VALUES ('A', 'B', 'C')"})});
  shellData->Counter(u"UDFTransactionSQL", values, u"DEMO", u"DEMODB");
  EXPECT_TRUE(tmp_.Exists("companies/DEMO2DB.db"));
  state = Variant();
  // The condition that failed before now holds. It does not refer to the document, so it is true
  // for both of them and two rows come back.
  EXPECT_EQ(provider.GetRecords(request, -1, state).rows.size(), 2u);
}

TEST_F(AppServerCreationTest, AnInProcessFactoryMakesOneServerObjectPerCreation) {
  // The path and the seed files are given directly here, so neither the library nor a
  // configuration is involved.
  host::RegisterAppServerFactory(tmp_.Wide("factory.db"), coretest::SplitList(ERP_DEMO_SEED_FILES));
  const Variant a(plat::com::CreateOleObject(host::kAppServerProgId));
  // The ProgID must be found in any letter case.
  const Variant b(plat::com::CreateOleObject(u"voris01s.class1"));
  EXPECT_FALSE(a.Identical(b));
  EXPECT_EQ(Connect(a, Login(u"TSTI01", u"DEMO", u"DEMO", u"DEMODB")), 0);
  // Both objects work on the same database, yet the log-in belongs to the object: only the one
  // that connected has log-in data.
  EXPECT_FALSE(OleCall(a, u"SvrData").ToString().empty());
  EXPECT_TRUE(OleCall(b, u"SvrData").ToString().empty());
}

}  // namespace
