// The root data module against the SQLite application server, along each
// road (in process, and over TCP to a server on this machine): the log-in, the main dataset opened with its data
// request and fetched in packets, a document saved with its lines and audit columns, the server's value checks and
// numbering, each read back from the database file itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "runtime/TextUtils.h"
#include "tests/framework/DmRadicalTest.h"
#include "tests/framework/ServerTestSupport.h"

using namespace formstest;
using plat::VarArrayOf;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// A data module that opens its main dataset as the base maintenance data
// module does: 39 rows a packet, never on demand, the system columns added,
// the data request [where, order], and the audit columns kept by the
// dataset events.
class TdmServerTest : public TdmRadical {
 public:
  using TdmRadical::TdmRadical;

  // ConnectToServer() reaches this override too, not just Reopen(): Connect() stores where and
  // order and then logs in, and a refused condition already throws there. So both members must be
  // set before either call.
  bool OpenMainDataSet() override {
    cdsMain->SetRemoteServer(MIDAS);
    cdsMain->SetProviderName(u"pvdMain");
    cdsMain->SetPacketRecords(Brain->MaxRecords());
    // With fetching on demand off, moving to the last row brings nothing more from the server;
    // further rows come through GetNextPacket().
    cdsMain->SetFetchOnDemand(false);
    AddManagerFields(cdsMain);
    // The request must be set before Open(), because the rows of the first packet are already
    // chosen by this condition and order.
    cdsMain->DataRequest(VarArrayOf({where, order}));
    cdsMain->Open();
    SetManagerFieldLabels(cdsMain, Brain->Language());
    return cdsMain->Active();
  }

  // A new condition, as a query window hands it over.
  void Reopen(plat::WideView newWhere, plat::WideView newOrder = u"") {
    where = WideString(newWhere);
    // Both texts are stored before the open below, which reads them from the members. Leaving out
    // newOrder clears the order of an earlier call.
    order = WideString(newOrder);
    OpenMainDataSet();
    // The base class's hook for further datasets runs after the main one. The lines need no open
    // here, as they are nested in the header rows.
    OpenExtraDataSet();
  }

  ClientDataSet* cdsMain = nullptr;
  ClientDataSet* cdsBody1 = nullptr;
  // Matches no row, so a module whose condition was not set opens with its fields in place and no
  // records.
  WideString where = u"1=2";
  WideString order;
};

// Runs every test of this suite once for each road. The tests build on the rows the server fixture
// puts in the database: two SO01 documents in TSTTA, with three lines between them in TSTTB.
class DmRadicalServerTest : public ServerTest, public testing::WithParamInterface<ServerRoad> {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // The road's settings go under the section heading, and they must be in the file before the
    // login context starts and the data module connects.
    WriteIni("[Server Information]\n" + TakeRoad(GetParam()));

    // A customer master, its check (one row, name and currency) and the key
    // check of a document number, with the texts of the refusals.
    db->ExecuteScript(
        u"CREATE TABLE TSTCM (MA001 NVARCHAR(10) NOT NULL PRIMARY KEY, MA002 NVARCHAR(30), MA003 NVARCHAR(4));"
        u"INSERT INTO TSTCM VALUES ('C001', '甲公司', 'NTD'), ('C002', '乙公司', 'USD');"
        u"INSERT INTO SRV_CHECK VALUES ('TSTCM', '01', 'C', 'SELECT MA002, MA003 FROM TSTCM WHERE MA001 = ?1', 'ROW');"
        u"INSERT INTO SRV_CHECK VALUES ('TSTTA', '01', 'C', "
        u"'SELECT TA002 FROM TSTTA WHERE TA001 = ?1 AND TA002 = ?2', 'ROW');"
        u"INSERT INTO SRV_MESSAGE VALUES ('E', '000001', '%s 資料不存在！'), ('E', '000002', '%s 資料已存在！');");

    form = plat::Create<FakeRadicalForm>();
    form->programID = u"TSTI01";
    // The context takes the identity that the log-in will send. DEMO, DEMODB and TSTI01 match what
    // the server's tables accept; change one and ConnectToServer() answers false.
    brokers = runtimetest::AttachLoginContext(*form);
    brokers->SetUserID(u"DEMO");
    brokers->SetCompanyID(u"DEMO");
    brokers->SetDataBase(u"DEMODB");
    brokers->SetProgramID(u"TSTI01");
    brokers->SetComputerIP(u"127.0.0.1");
    brokers->SetComputerName(u"PC-01");
    brokers->SetWorkManager(shellTask->Object());
    // A fatal failure here skips the test body but still runs TearDown(), with dm left null.
    ASSERT_TRUE(brokers->StartComponent());

    // Created on the form, as the datasets are in turn created on dm, so TearDown() has just the
    // form to free.
    dm = plat::Create<TdmServerTest>(form);
    dm->Brain = brokers;
    dm->DoNewManagerField = true;
    BuildDataSets();
  }

  void TearDown() override {
    // GoogleTest calls TearDown() even when SetUp() stopped early, so form can still be null. The
    // form goes before the server fixture is taken down, since its data module may hold a
    // connection to that server.
    if (form) form->Free();
    ServerTest::TearDown();
  }

  // The document's header and lines as a module declares them; TA099 and
  // TB099 are the module's own, the database has no such columns.
  void BuildDataSets() {
    using namespace plat::data;
    ClientDataSet* main = new ClientDataSet(dm);
    main->SetName(u"cdsMain");
    AddField(main, ftWideString, u"TA001", 4)->SetDisplayLabel(u"單別");
    AddField(main, ftWideString, u"TA002", 11)->SetDisplayLabel(u"單號");
    AddField(main, ftWideString, u"TA003", 8);
    AddField(main, ftWideString, u"TA004", 10)->SetDisplayLabel(u"客戶代號");
    AddField(main, ftWideString, u"TA005", 255);
    AddField(main, ftFloat, u"TA006");
    AddField(main, ftWideString, u"TA007", 1);
    AddField(main, ftWideString, u"TA099", 10);
    // The lines of a document live in this field of the header row. The cast holds because
    // AddField was asked for ftDataSet.
    auto* bodyField = static_cast<DataSetField*>(AddField(main, ftDataSet, u"qryBody"));
    ClientDataSet* body = new ClientDataSet(dm);
    body->SetName(u"cdsBody1");
    AddField(body, ftWideString, u"TB001", 4);
    AddField(body, ftWideString, u"TB002", 11);
    AddField(body, ftWideString, u"TB003", 4);
    AddField(body, ftWideString, u"TB004", 20);
    AddField(body, ftFloat, u"TB005");
    AddField(body, ftWideString, u"TB099", 10);
    // Ties the lines to qryBody: body then shows the lines of the current header row, and moving
    // main changes what body holds.
    body->SetDataSetField(bodyField);

    // What the data module does when a row starts and when an edit starts.
    for (ClientDataSet* ds : {main, body}) {
      // Both datasets get the same handler, so a new line receives its audit values just as a new
      // header does. The handler reads dm through the fixture when the event fires, not when it is
      // attached.
      ds->OnNewRecord = plat::data::DataSetNotifyEvent::From([this](DataSet* d) {
        dm->UpdateFlagField(d);
        dm->DefaultData();
        dm->InitRecordFields(d);
      });
      // Fires on Edit(), before a value changes, so the row is already marked as modified when it
      // is posted.
      ds->AfterEdit = plat::data::DataSetNotifyEvent::From([this](DataSet* d) { dm->UpdateFlagField(d); });
    }
    // OpenMainDataSet() uses cdsMain without a null check, so BuildDataSets() has to run before a
    // log-in or Reopen().
    dm->cdsMain = main;
    dm->cdsBody1 = body;
  }

  // Logs in as the root business form does, which also keeps the user's
  // group and the server date.
  void Connect(plat::WideView where = u"All", plat::WideView order = u"") {
    // Set ahead of the log-in, because ConnectToServer() opens the main dataset with these texts.
    dm->where = WideString(where);
    dm->order = WideString(order);
    // On failure this returns from Connect() alone; the calling test carries on with its next
    // statement, without the user group or the date.
    ASSERT_TRUE(dm->ConnectToServer());
    // The group is known once the server has answered. It is the G01 that saved rows carry in
    // USR_GROUP.
    brokers->SetUserGroup(brokers->Server().Value(u"USER_GROUP"));
    dm->GetToday();
  }

  // Reads the database file directly instead of asking the data module, so an expectation shows
  // what was really stored. Columns are joined with a bar, as in SO03|20240300001, and an empty
  // column leaves nothing between its bars.
  std::vector<std::string> Stored(const std::string& sql) { return FileRows(tmp_.Native("server.db"), sql); }

  // Appends a document (header keys, customer) with its lines (line, item, quantity).
  void AddDocument(const char16_t* type, const char16_t* number,
                   std::vector<std::pair<const char16_t*, const char16_t*>> lines) {
    ClientDataSet* main = dm->cdsMain;
    ClientDataSet* body = dm->cdsBody1;
    // The header is appended first because the lines appended below are nested in the current
    // header row.
    main->Append();
    main->FieldByName(u"TA001")->SetAsString(type);
    main->FieldByName(u"TA002")->SetAsString(number);
    main->FieldByName(u"TA003")->SetAsString(u"20240305");
    // Longer than the one character this field has once the log-in has adjusted it, so "c" is what
    // remains.
    main->FieldByName(u"TA099")->SetAsString(u"client");
    for (const auto& [line, item] : lines) {
      body->Append();
      // The lines repeat the header's two key values; nothing here copies them from the header
      // row.
      body->FieldByName(u"TB001")->SetAsString(type);
      body->FieldByName(u"TB002")->SetAsString(number);
      body->FieldByName(u"TB003")->SetAsString(line);
      body->FieldByName(u"TB004")->SetAsString(item);
      body->FieldByName(u"TB005")->SetAsFloat(2.5);
      body->FieldByName(u"TB099")->SetAsString(u"line only");
      body->Post();
    }
    // The header is posted after its lines. A document with two lines then counts as three pending
    // changes, and nothing reaches the server until the caller runs UpdateClient().
    main->Post();
  }

  // Fixes the locale settings while a test runs, so that number and date texts do not depend on
  // the machine.
  plat::ScopedLocale locale{plat::LocaleSettings{}};
  FakeRadicalForm* form = nullptr;
  TBrokers* brokers = nullptr;
  TdmServerTest* dm = nullptr;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Roads, DmRadicalServerTest, testing::Values(ServerRoad::InProcess, ServerRoad::Socket),
                         RoadName);

// ---- Log-in -------------------------------------------------------------------------------

TEST_P(DmRadicalServerTest, LogsInToTheServerAndTakesItsSettings) {
  // Uses the default condition "All"; the values checked below come from the server's answer or
  // from the context prepared in SetUp().
  Connect();
  ASSERT_TRUE(plat::com::IsAutomationObject(dm->FAPPServer));
  EXPECT_TRUE(dm->MIDAS->Connected());
  EXPECT_EQ(brokers->DataUser(), u"DEMO");
  EXPECT_EQ(brokers->DataUserFieldName(), u"DataUser");
  EXPECT_EQ(brokers->DataGroup(), u"G01");
  EXPECT_FALSE(brokers->AdvDataControl());
  EXPECT_FALSE(dm->ActiveAdvDataControl());
  EXPECT_EQ(brokers->Server().Value(u"M11_TABLE"), u"TSTTA");
  EXPECT_EQ(brokers->Server().Value(u"M11_KEY"), u"TA001,TA002");
  EXPECT_EQ(brokers->UserGroup(), u"G01");
  EXPECT_EQ(dm->TODAY(), u"20240305");
  // Empty while the server has no SQL text for this program. The row inserted next is found
  // without a new log-in, so the texts are looked up at the call and not kept from the handshake.
  EXPECT_TRUE(dm->GetSrvSQL().IsEmpty());
  db->Execute(u"INSERT INTO SRV_PROGRAM_SQL VALUES ('TSTI01', 1, 'QRY1', 'SELECT 1')");
  const Variant sql = dm->GetSrvSQL();
  ASSERT_TRUE(plat::VarIsArray(sql));
  // One entry holds the name and the text; the sequence number 1 from the table is not part of the
  // answer.
  EXPECT_EQ(Texts(sql[0]), (std::vector<WideString>{u"QRY1", u"SELECT 1"}));
}

TEST_P(DmRadicalServerTest, TheServerDecidesTheLoginFromItsTables) {
  // The root data module alone: nothing to open after the handshake.
  auto* root = plat::Create<TdmRadical>(form);
  // It shares the fixture's login context, so changing the user or program below changes what this
  // module sends. The fixture's own dm stays unconnected in this test.
  root->Brain = brokers;
  struct Case {
    const char* name;
    const char16_t* user;
    const char16_t* company;
    const char16_t* database;
    const char16_t* program;
    bool loggedIn;
  } cases[] = {
      {"the demo user", u"DEMO", u"DEMO", u"DEMODB", u"TSTI01", true},
      {"names in other letter case", u"demo", u"demo", u"demodb", u"tsti01", true},
      {"a company of any database", u"DEMO", u"TEST", u"ANYDB", u"TSTI01", true},
      {"an unknown user", u"NOBODY", u"DEMO", u"DEMODB", u"TSTI01", false},
      {"the company's database is another", u"DEMO", u"DEMO", u"OTHERDB", u"TSTI01", false},
      {"an unknown program", u"DEMO", u"DEMO", u"DEMODB", u"NOPROG", false},
      {"a user name with a quote is a name", u"DEMO' OR '1'='1", u"DEMO", u"DEMODB", u"TSTI01", false},
  };
  // One module logs in again and again. The refused cases come after three accepted ones, so they
  // also show that the settings of an earlier session are gone once a log-in fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brokers->SetUserID(c.user);
    brokers->SetCompanyID(c.company);
    brokers->SetDataBase(c.database);
    brokers->SetProgramID(c.program);
    EXPECT_EQ(root->ConnectToServer(), c.loggedIn);
    // Only a session that logged in has settings to hand out.
    EXPECT_EQ(brokers->Server().Value(u"DATA_GROUP") == u"G01", c.loggedIn);
  }
}

// ---- Fields of the server's queries ----------------------------------------------------------

TEST_P(DmRadicalServerTest, FieldsTheDatabaseLacksBecomeInternalCalculatedAndNeverReachIt) {
  // No rows are needed: the fields are compared with the server's columns during the log-in, even
  // when the condition matches nothing.
  Connect(u"1=2");
  ClientDataSet* main = dm->cdsMain;
  ClientDataSet* body = dm->cdsBody1;
  struct Case {
    DataSet* ds;
    const char16_t* field;
    plat::data::FieldKind kind;
    int size;
  } cases[] = {
      {main, u"TA001", plat::data::fkData, 4},  {main, u"TA005", plat::data::fkData, 255},
      {main, u"TA006", plat::data::fkData, 0},  {main, u"TA099", plat::data::fkInternalCalc, 1},
      {body, u"TB004", plat::data::fkData, 20}, {body, u"TB099", plat::data::fkInternalCalc, 1},
      {main, u"FLAG", plat::data::fkData, 0},   {body, u"CREATOR", plat::data::fkData, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.field));
    Field* f = c.ds->FieldByName(c.field);
    EXPECT_EQ(f->FieldKind(), c.kind);
    // TA099 and TB099 were declared with 10 characters and now have 1. The other text fields keep
    // their declared size, and a number field has size 0.
    EXPECT_EQ(f->Size(), c.size);
  }
  // The names as found at log-in, before the system columns were added.
  EXPECT_EQ(Texts(dm->FInitialMainFields), (std::vector<WideString>{u"TA001", u"TA002", u"TA003", u"TA004", u"TA005",
                                                                    u"TA006", u"TA007", u"TA099", u"qryBody"}));
  EXPECT_EQ(Texts(dm->FInitialBodyFields),
            (std::vector<WideString>{u"TB001", u"TB002", u"TB003", u"TB004", u"TB005", u"TB099"}));

  AddDocument(u"SO03", u"20240300001", {{u"0001", u"ITEM-X"}});
  // AddDocument() typed "client" into a field that is now one character long.
  EXPECT_EQ(main->FieldByName(u"TA099")->AsString(), u"c");
  ASSERT_TRUE(dm->UpdateClient(main));
  // The save succeeds although the table has no such column, and the client's value outlives it.
  EXPECT_EQ(main->FieldByName(u"TA099")->AsString(), u"c");
  EXPECT_EQ(Stored("SELECT TA001, TA002 FROM TSTTA WHERE TA001 = 'SO03'"),
            (std::vector<std::string>{"SO03|20240300001"}));
  // Asks SQLite for the table's columns: a count of 0 shows that the save did not add TA099 to the
  // table either.
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM pragma_table_info('TSTTA') WHERE name = 'TA099'"),
            (std::vector<std::string>{"0"}));
}

// ---- The main dataset -------------------------------------------------------------------------

TEST_P(DmRadicalServerTest, TheMainDatasetOpensWithItsWhereAndOrderTexts) {
  Connect();
  struct Case {
    const char16_t* where;
    const char16_t* order;
    std::vector<std::string> numbers;
    std::vector<std::string> firstLines;  // items of the first document
  } cases[] = {
      {u"All", u"", {"20240100001", "20240100002"}, {"ITEM-A", "ITEM-B"}},
      {u"", u"TA002 DESC", {"20240100002", "20240100001"}, {"ITEM-C"}},
      {u"1=2", u"", {}, {}},
      {u"TA004 = N'C002'", u"", {"20240100002"}, {"ITEM-C"}},
      {u"TSTTA.TA006 > 100 AND TA001 = N'SO01'", u"", {"20240100001"}, {"ITEM-A", "ITEM-B"}},
  };
  // "All" and an empty text both mean no condition, and a column may be written with its table
  // name, as in TSTTA.TA006. The same dataset is reopened for each case, so rows of the case
  // before must not linger.
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    dm->Reopen(c.where, c.order);
    ASSERT_TRUE(dm->cdsMain->Active());
    EXPECT_EQ(Column(dm->cdsMain, u"TA002"), c.numbers);
    // Puts the cursor on the first header again, because body shows the lines of the current
    // header only. With 1=2 there is no header and so no line.
    dm->cdsMain->First();
    EXPECT_EQ(Column(dm->cdsBody1, u"TB004"), c.firstLines);
  }
}

TEST_P(DmRadicalServerTest, RowsArriveThirtyNineAPacketAndTheNextPacketContinues) {
  // 45 documents and the 2 already stored make 47, which is 39 and then 8. SO02 alone gives 39 and
  // then 6. The numbers run from 20240200001 to 20240200045, so descending order starts with the
  // latter.
  for (int i = 1; i <= 45; ++i)
    db->Execute(u"INSERT INTO TSTTA (TA001, TA002, TA004) VALUES ('SO02', ?, 'C100')",
                {Variant(u"202402" + plat::Format(u"%.5d", {i}))});
  Connect();
  struct Case {
    const char16_t* where;
    const char16_t* order;
    int first;
    int next;
    const char* firstNumber;
  } cases[] = {
      {u"All", u"", 39, 8, "20240100001"},
      {u"TA001 = N'SO02'", u"TA002 DESC", 39, 6, "20240200045"},
      {u"TA001 = N'SO01'", u"", 2, 0, "20240100001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    dm->Reopen(c.where, c.order);
    ClientDataSet* main = dm->cdsMain;
    EXPECT_EQ(main->PacketRecords(), 39);
    EXPECT_EQ(main->RecordCount(), c.first);
    EXPECT_EQ(main->MoreRowsAvailable(), c.next > 0);
    // Running past the last row fetches nothing by itself.
    main->Last();
    EXPECT_EQ(main->RecordCount(), c.first);
    // The call answers how many rows it added, and 0 when the first packet already held them all,
    // as with the two SO01 documents.
    EXPECT_EQ(main->GetNextPacket(), c.next);
    EXPECT_FALSE(main->MoreRowsAvailable());
    EXPECT_EQ(main->RecordCount(), c.first + c.next);
    // The first number is checked before sorting, since the sort destroys the order the server
    // delivered. Sorting is needed because std::unique finds equal values only when they are
    // neighbours.
    std::vector<std::string> numbers = Column(main, u"TA002");
    EXPECT_EQ(numbers.front(), c.firstNumber);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end()) << "a row came twice";
  }
}

// ---- Saving -------------------------------------------------------------------------------------

TEST_P(DmRadicalServerTest, ASavedDocumentWithItsLinesAndAuditColumnsIsInTheDatabaseFile) {
  Connect(u"1=2");
  AddDocument(u"SO03", u"20240300001", {{u"0001", u"ITEM-X"}, {u"0002", u"ITEM-Y"}});
  // Marked on the client while the change is pending.
  EXPECT_EQ(dm->cdsMain->FieldByName(u"FLAG")->AsInteger(), -1);
  // The header and its two lines count as one change apiece.
  EXPECT_EQ(dm->cdsMain->ChangeCount(), 3);
  // A successful save leaves nothing pending, which is why the count falls to 0.
  ASSERT_TRUE(dm->UpdateClient(dm->cdsMain));
  EXPECT_EQ(dm->cdsMain->ChangeCount(), 0);

  // Both queries share this list, so its order must match the thirteen values expected after the
  // business columns.
  const std::string audit =
      "COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, MODI_TIME, TRANS_TYPE, TRANS_NAME, DataUser, "
      "DataGroup, MODIFIER, MODI_DATE";
  // After the keys and the date come company, creator, group and creation date, then FLAG, pending
  // as -1 and stored as 1. MODI_TIME, DataUser, MODIFIER and MODI_DATE are empty on a new row.
  EXPECT_EQ(
      Stored("SELECT TA001, TA002, TA003, " + audit + " FROM TSTTA WHERE TA001 = 'SO03'"),
      (std::vector<std::string>{"SO03|20240300001|20240305|DEMO|DEMO|G01|20240305|1|14:07:09||P001|TSTI01||G01||"}));
  EXPECT_EQ(Stored("SELECT TB003, TB004, TB005, " + audit + " FROM TSTTB WHERE TB001 = 'SO03' ORDER BY TB003"),
            (std::vector<std::string>{"0001|ITEM-X|2.5|DEMO|DEMO|G01|20240305|1|14:07:09||P001|TSTI01||G01||",
                                      "0002|ITEM-Y|2.5|DEMO|DEMO|G01|20240305|1|14:07:09||P001|TSTI01||G01||"}));

  // An edit counts the change once, however often the row was edited before
  // the save, and names who changed it.
  plat::ScopedClock later(plat::DateTime{plat::EncodeDate(2024, 3, 6).value + plat::EncodeTime(9, 30, 0, 0).value});
  // The date is asked for again because the one taken in Connect() was 20240305, while MODI_DATE
  // is expected to be 20240306 after the clock moved.
  dm->GetToday();
  ClientDataSet* main = dm->cdsMain;
  // FLAG was stored as 1. The first edit marks it -2, the second must leave it at -2, and the save
  // stores 2 and not 3.
  for (const char16_t* text : {u"first edit", u"second edit"}) {
    main->Edit();
    main->FieldByName(u"TA005")->SetAsString(text);
    main->Post();
  }
  EXPECT_EQ(main->FieldByName(u"FLAG")->AsInteger(), -2);
  ASSERT_TRUE(dm->UpdateClient(main));
  // The creation date stays at the first day; the modification columns show the user and the moved
  // clock, 09:30:00.
  EXPECT_EQ(Stored("SELECT TA005, FLAG, MODIFIER, MODI_DATE, MODI_TIME, CREATE_DATE FROM TSTTA WHERE TA001 = 'SO03'"),
            (std::vector<std::string>{"second edit|2|DEMO|20240306|09:30:00|20240305"}));
  // The lines were not edited.
  EXPECT_EQ(Stored("SELECT FLAG, MODIFIER FROM TSTTB WHERE TB001 = 'SO03' ORDER BY TB003"),
            (std::vector<std::string>{"1|", "1|"}));
}

TEST_P(DmRadicalServerTest, AFailedSaveIsRefusedAndKeepsTheChangesOnTheClient) {
  Connect(u"1=2");
  AddDocument(u"SO01", u"20240100001", {{u"0001", u"ITEM-X"}});  // that number is taken
  EXPECT_FALSE(dm->UpdateClient(dm->cdsMain));
  // Header and one line are both still pending, so the user's input is not lost by the refusal.
  EXPECT_EQ(dm->cdsMain->ChangeCount(), 2);
  // Only the header's key clashed, yet its line is not stored either: a document is saved as a
  // whole or not at all.
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTTB WHERE TB004 = 'ITEM-X'"), (std::vector<std::string>{"0"}));
  // AddDocument() leaves the customer blank, so C001 shows that the stored document was not
  // overwritten.
  EXPECT_EQ(Stored("SELECT TA004 FROM TSTTA WHERE TA002 = '20240100001'"), (std::vector<std::string>{"C001"}));
}

TEST_P(DmRadicalServerTest, TheServerNumbersASavedDocumentAndWhatIsAnswersTheNumber) {
  Connect(u"1=2");
  // Numbering is switched on at the server object itself. FAPPServer is filled by the log-in, so
  // these two settings have to follow Connect() and come before the save.
  plat::com::OleSet(dm->FAPPServer, u"IsSeq", true);
  plat::com::OleSet(dm->FAPPServer, u"SeqField", u"TA002");
  struct Case {
    const char16_t* given;
    const char* saved;
  } cases[] = {
      {u"20240100001", "20240100003"},  // taken: the next number after the highest
      {u"20240100009", "20240100009"},  // free: kept
  };
  // The cases depend on their order: 20240100002 is the highest SO01 number at first, which makes
  // the first result 20240100003. Storing 20240100009 earlier would change it.
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.given));
    AddDocument(u"SO01", c.given, {{u"0001", u"ITEM-N"}});
    ASSERT_TRUE(dm->UpdateClient(dm->cdsMain));
    // The client still typed the old number, so the server is asked which one it used.
    EXPECT_EQ(U8(plat::com::OleCall(dm->FAPPServer, u"WhatIs", {Variant(u"SEQNO")}).ToString()), c.saved);
    // The line was sent under the typed number and is found under the saved one, so the server
    // renumbers lines along with their header.
    EXPECT_EQ(Stored("SELECT TB004 FROM TSTTB WHERE TB002 = '" + std::string(c.saved) + "'"),
              (std::vector<std::string>{"ITEM-N"}));
  }
}

// ---- Server checks -----------------------------------------------------------------------------

TEST_P(DmRadicalServerTest, ACheckedCodeFillsItsPutFieldsOrIsRefusedWithTheCheckCodes) {
  Connect(u"1=2");
  ClientDataSet* main = dm->cdsMain;
  Field* customer = main->FieldByName(u"TA004");
  // The check runs inside SetAsString(), before the new value is taken, so its exception leaves
  // the old value in place. The columns it selects, MA002 and MA003, go to TA005 and TA007 in that
  // order.
  customer->OnValidate = plat::data::FieldNotifyEvent::From(
      [this](Field* f) { dm->AdvCheck(f, u"TSTCM", u"01", u"TA005,TA007", Variant(), u"E"); });
  main->Append();
  struct Case {
    const char* name;
    const char16_t* typed;
    bool accepted;
    const char16_t* customer;  // the field afterwards
    const char16_t* name005;
    const char16_t* flag007;
  } cases[] = {
      {"a known customer", u"C002", true, u"C002", u"乙公司", u"U"},
      {"another known customer", u"C001", true, u"C001", u"甲公司", u"N"},
      {"an unknown code", u"C999", false, u"C001", u"甲公司", u"N"},
      {"a quote that would widen the condition", u"x' OR 1=1", false, u"C001", u"甲公司", u"N"},
      {"a comment after a quote", u"C001' --", false, u"C001", u"甲公司", u"N"},
      {"a statement separator", u"C001;", false, u"C001", u"甲公司", u"N"},
      {"an empty code blanks the put fields", u"", true, u"", u"", u""},
  };
  // All cases type into the same unposted row. The refused ones expect the values the second case
  // left, C001 and its name, so the order of the table matters. TA007 holds one character, which
  // turns NTD into N and USD into U.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before typing, so the check below can tell that a refusal shows exactly one dialog
    // and an accepted value none.
    const std::size_t shown = driver.Dialogs().size();
    if (c.accepted) {
      customer->SetAsString(c.typed);
    } else {
      EXPECT_THROW(customer->SetAsString(c.typed), plat::AbortError);
    }
    EXPECT_EQ(customer->AsString(), c.customer);
    EXPECT_EQ(main->FieldByName(u"TA005")->AsString(), c.name005);
    EXPECT_EQ(main->FieldByName(u"TA007")->AsString(), c.flag007);
    // Fatal on purpose: the lines below read the last dialog, which must exist.
    ASSERT_EQ(driver.Dialogs().size(), shown + (c.accepted ? 0 : 1));
    if (!c.accepted) {
      EXPECT_EQ(driver.Dialogs().back().request.code, u"E000001");
      // The message's %s is filled with the display label given to TA004, not with the field's
      // name.
      EXPECT_NE(driver.Dialogs().back().request.text.find(u"客戶代號 資料不存在！"), WideString::npos);
    }
  }
  EXPECT_EQ(dm->GetValue(u"ADMMJ"), u"TSTCM-01");
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTCM"), (std::vector<std::string>{"2"}));
}

TEST_P(DmRadicalServerTest, AValueWithQuotesCommentsOrSemicolonsIsOnlyAValueToTheCheck) {
  Connect(u"1=2");
  ClientDataSet* main = dm->cdsMain;
  main->Append();
  // The key travels in the array passed to ReferValue(), not in this field, so the content of
  // TA005 has no part in the lookup.
  main->FieldByName(u"TA005")->SetAsString(u"any");
  const WideString values[] = {u"C001' OR '1'='1", u"C001'; DELETE FROM TSTCM; --", u"'; DROP TABLE TSTTA; --",
                               u"C001/*", u"C001\"; --"};
  for (const WideString& value : values) {
    SCOPED_TRACE(U8(value));
    // A fresh variant for each value, so that an empty result cannot be left over from the one
    // before.
    Variant out;
    EXPECT_FALSE(dm->ReferValue(main->FieldByName(u"TA005"), u"TSTCM", u"01", VarArrayOf({value}), out));
    EXPECT_TRUE(out.IsEmpty());
  }
  // Unlike AdvCheck(), ReferValue() reports a missing row through its result and shows no message.
  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTCM"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTTA"), (std::vector<std::string>{"2"}));
  // The plain code is found.
  Variant out;
  EXPECT_TRUE(dm->ReferValue(main->FieldByName(u"TA005"), u"TSTCM", u"01", VarArrayOf({u"C001"}), out));
  // The columns come back in the order of the check's SELECT and uncut, NTD in full, because no
  // field's size applies here.
  EXPECT_EQ(out, VarArrayOf({u"甲公司", u"NTD"}));
}

TEST_P(DmRadicalServerTest, AKeyCheckRefusesADocumentNumberThatIsTaken) {
  Connect(u"1=2");
  ClientDataSet* main = dm->cdsMain;
  main->Append();
  // The check on TSTTA takes two values, so the type must be in the row before the number is
  // tested.
  main->FieldByName(u"TA001")->SetAsString(u"SO01");
  Field* number = main->FieldByName(u"TA002");
  struct Case {
    const char16_t* number;
    bool free;
  } cases[] = {
      {u"20240100003", true},
      {u"20240100001", false},
      {u"20240100002", false},
      {u"2024' OR '1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.number));
    // No validation is attached to the number field, so even a taken number is accepted here and
    // it is KeyCheck() that refuses it.
    number->SetAsString(c.number);
    if (c.free) {
      // The reverse of AdvCheck(): a row found means refusal, and none found means the number is
      // free. The value with quotes has 11 characters, so it fits TA002 and reaches the check
      // uncut.
      EXPECT_TRUE(dm->KeyCheck(number, u"TSTTA", u"01", u"TA001,TA002", u"E"));
    } else {
      EXPECT_THROW(dm->KeyCheck(number, u"TSTTA", u"01", u"TA001,TA002", u"E"), plat::AbortError);
      EXPECT_EQ(driver.Dialogs().back().request.code, u"E000002");
      EXPECT_NE(driver.Dialogs().back().request.text.find(u"單號 資料已存在！"), WideString::npos);
    }
  }
  // The two taken numbers gave one message each, and the free ones none.
  EXPECT_EQ(MessageCodes(), (std::vector<WideString>{u"E000002", u"E000002"}));
}

// ---- Numbering ----------------------------------------------------------------------------------

TEST_P(DmRadicalServerTest, TheNextSequenceNumberFollowsTheLeadingKeysOfTheRowBeingAdded) {
  Connect(u"1=2");
  // Leaves 0001 unused below a stored number, to show that numbering does not simply continue
  // after the highest.
  db->Execute(u"INSERT INTO TSTTA (TA001, TA002) VALUES ('SO05', '0002')");
  ClientDataSet* main = dm->cdsMain;
  main->Append();
  struct Case {
    const char16_t* type;
    const char16_t* number;
  } cases[] = {
      {u"SO05", u"0001"},
      {u"SO05", u"0003"},  // 0002 is stored already
      {u"SO06", u"0001"},
      {u"SO05", u"0004"},
  };
  // No row is posted between the calls, so numbers already given out must be remembered. SO05 gets
  // 0001, then 0003 because 0002 is stored, then 0004, while SO06 counts on its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.type));
    main->FieldByName(u"TA001")->SetAsString(c.type);
    EXPECT_EQ(brokers->GetSeqNo(*main, u"TSTTA", u"TA001,TA002", u"20240305"), c.number);
  }
  // Asking for a number neither posts nor cancels the row being added.
  EXPECT_EQ(main->State(), plat::data::dsInsert);
  // A leading key the dataset lacks: no number.
  EXPECT_EQ(brokers->GetSeqNo(*main, u"TSTTA", u"TX999,TA002", u"20240305"), u"unKnow");
}

// ---- Safety of the data module's condition ---------------------------------------------------------

TEST_P(DmRadicalServerTest, QuotedValuesInTheConditionFindTheirRowsAndChangeNothing) {
  Connect(u"1=2");
  const WideString nasty[] = {u"x'); DELETE FROM TSTTB; --", u"O'Brien; DROP TABLE TSTTA", u"/* */ -- ;", u"'"};
  int n = 0;
  for (const WideString& text : nasty) {
    // The counter gives 20240300001 to 20240300004, so ordering by TA002 below returns the texts
    // in the order of the array. One digit keeps the number within the field's 11 characters.
    const WideString number = u"2024030000" + plat::IntToStr(++n);
    AddDocument(u"SO03", number.c_str(), {{u"0001", u"ITEM"}});
    dm->cdsMain->Edit();
    dm->cdsMain->FieldByName(u"TA005")->SetAsString(text);
    dm->cdsMain->Post();
  }
  // One save carries all four documents.
  ASSERT_TRUE(dm->UpdateClient(dm->cdsMain));
  std::vector<std::string> expected;
  for (const WideString& text : nasty) expected.push_back(U8(text));
  EXPECT_EQ(Stored("SELECT TA005 FROM TSTTA WHERE TA001 = 'SO03' ORDER BY TA002"), expected);

  for (const WideString& text : nasty) {
    SCOPED_TRACE(U8(text));
    // Quoting doubles a quote inside the text, so O'Brien becomes N'O''Brien...'. Without that the
    // literal would end at the inner quote and the rest would be read as SQL.
    dm->Reopen(u"TA005 = N" + QuoteWideStr(text, u'\''));
    EXPECT_EQ(Column(dm->cdsMain, u"TA005"), std::vector<std::string>{U8(text)});
  }
  // The two documents already stored and the four added here; the lines below are likewise three
  // and four.
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTTA"), (std::vector<std::string>{"6"}));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTTB"), (std::vector<std::string>{"7"}));
}

TEST_P(DmRadicalServerTest, AConditionThatIsMoreThanOneExpressionIsRefusedAndChangesNothing) {
  struct Case {
    const char16_t* where;
    const char16_t* order;
  } cases[] = {
      {u"1=1; DELETE FROM TSTTB", u""},
      {u"TA001 = N'SO01' --", u""},
      {u"1=1) OR (1=1", u""},
      {u"TA001 IN (SELECT 1); ATTACH DATABASE 'x' AS y", u""},
      {u"All", u"TA001; DELETE FROM TSTTA"},
  };
  // Already at the log-in: the exception leaves the connection as it is.
  dm->where = cases[0].where;
  // Called directly because Connect() asserts that the log-in succeeds.
  EXPECT_THROW(dm->ConnectToServer(), plat::DatabaseError);
  EXPECT_FALSE(dm->cdsMain->Active());
  // No new log-in is made: Reopen() uses the connection that outlasted the exception above. The
  // cases cover a second statement, a comment, a bracket closed early and an order text, which is
  // held to the same rule as the condition.
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    EXPECT_THROW(dm->Reopen(c.where, c.order), plat::DatabaseError);
    EXPECT_FALSE(dm->cdsMain->Active());
  }
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTTA"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM TSTTB"), (std::vector<std::string>{"3"}));
}
