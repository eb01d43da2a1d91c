// The provider of the application server as a window's client datasets use
// it: through RemoteProvider (variant packets over automation calls) into
// real client datasets, and back into the SQLite file.
#include <gtest/gtest.h>

#include <functional>

#include "tests/host/appserver/ProviderTest.h"
#include "tests/platform/data/DataTestSupport.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::com::OleCall;
using namespace plat::data;
using appservertest::ProviderTest;
using datatest::Column;

namespace {

// The condition is passed as text in the client's own dialect, and the expected numbers show which
// headers it picks. The tests here count on the fixture's rows: headers 20240100001 with two lines
// and 20240100002 with one.
TEST_F(ProviderTest, TheDataRequestSelectsAndOrdersTheHeaderRows) {
  struct Case {
    const char16_t* where;
    const char16_t* order;
    std::vector<std::string> numbers;
  };
  // The word "All" in either case and an empty condition both select every header, while "1=2"
  // selects none and still opens. Column names may carry a "$$" mark, a table or a database before
  // them, texts may be N'...' literals, and functions and sub-selects are allowed. The DESC case
  // turns the two numbers round, so it proves the order text is used.
  const Case cases[] = {
      {u"All", u"", {"20240100001", "20240100002"}},
      {u"all", u"", {"20240100001", "20240100002"}},
      {u"", u"TA002 DESC", {"20240100002", "20240100001"}},
      {u"1=2", u"", {}},
      {u"TA001 = N'SO01' AND TA004 = N'C002'", u"", {"20240100002"}},
      {u"$$TSTTA.TA004 = N'C001'", u"", {"20240100001"}},
      {u"DEMODB..TSTTA.TA006 > 100", u"", {"20240100001"}},
      {u"RTRIM(TA005) = N'第一張訂單'", u"", {"20240100001"}},
      {u"TA002 IN (SELECT TB002 FROM TSTTB WHERE TB004 = N'ITEM-C')", u"", {"20240100002"}},
  };
  // One dataset serves all the cases in turn, so a condition or an order left over from the case
  // before would show as wrong numbers.
  ClientDataSet* main = Main();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    Open(main, c.where, c.order);
    EXPECT_EQ(Column(main, u"TA002"), c.numbers);
  }
}

TEST_F(ProviderTest, AConditionOnTheSumOfTextKeysComparesPaddedTexts) {
  // The re-query around a document compares header keys joined with "+",
  // each padded to its size, as the client writes the value.
  db_->Execute(u"INSERT INTO TSTTA (TA001, TA002) VALUES ('SO1', '7'), ('SO1', '8')");
  // The literals below are 15 characters long, because TA001 takes 4 and TA002 takes 11. 'SO1'
  // becomes "SO1 " and '7' becomes "7" with ten blanks after it.
  ClientDataSet* main = Main();
  // Row '7' equals the bound and row '8' lies above it, so both come. The SO01 headers sort below
  // it, since "0" comes before "1" at the third character.
  Open(main, u"TSTTA.TA001+TSTTA.TA002 >= N'SO1 7          ' and (TA001 = N'SO1')");
  EXPECT_EQ(Column(main, u"TA002"), (std::vector<std::string>{"7", "8"}));
  // SO01 and 20240100002 fill their columns, so this sum needs no blanks. The names stand here
  // without their table, which must work the same way.
  Open(main, u"TA001+TA002 = N'SO0120240100002'");
  EXPECT_EQ(Column(main, u"TA002"), (std::vector<std::string>{"20240100002"}));
}

// A dataset keeps only the provider's name and asks its connection for the object. That lookup
// ignores case and hands out the same object for the same name, which the pointer comparison below
// checks.
TEST_F(ProviderTest, DatasetsFindTheProviderByNameThroughTheServerConnection) {
  auto* conn = new DispatchConnection(root_);
  EXPECT_EQ(conn->GetProvider(u"pvdMain"), nullptr);  // no server object yet
  conn->SetAppServer(server_);
  auto* cds = new ClientDataSet(root_);
  cds->SetRemoteServer(conn);
  cds->SetProviderName(u"PVDMAIN");
  EXPECT_EQ(cds->GetProvider(), conn->GetProvider(u"pvdMain"));
  cds->Open();
  EXPECT_EQ(cds->RecordCount(), 2);
  cds->Close();
  // Setting an unknown name is accepted, and the error comes when the dataset is opened. The
  // dataset is closed first so that Open has to look the provider up again.
  cds->SetProviderName(u"pvdOther");
  EXPECT_THROW(cds->Open(), plat::DatabaseError);
}

TEST_F(ProviderTest, HeaderRowsArriveInPacketsOnRequest) {
  AddManyDocuments();
  // The packet size is 39 and there are 47 headers, so the first packet is full and the second
  // holds the remaining 8.
  ClientDataSet* main = Main(39);
  Open(main, u"All");
  EXPECT_EQ(main->RecordCount(), 39);
  EXPECT_TRUE(main->MoreRowsAvailable());
  EXPECT_EQ(main->GetNextPacket(), 8);
  EXPECT_FALSE(main->MoreRowsAvailable());
  // A request after the last packet returns 0 and adds nothing, so the count below stays at 39 + 8
  // = 47.
  EXPECT_EQ(main->GetNextPacket(), 0);
  EXPECT_EQ(main->RecordCount(), 47);
  // Each packet continues where the last one stopped: no row twice.
  std::vector<std::string> numbers = Column(main, u"TA002");
  // std::unique finds only equal neighbours, so the numbers must be sorted before it can show that
  // no header came twice.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end());

  // A row limit set by the window caps the rows of the following requests.
  OleCall(server_, u"SetTopRow", {10});
  // The limit of 10 is below the packet size of 39, so one packet brings all the rows allowed. No
  // more are reported as available although the table holds 47.
  Open(main, u"All");
  EXPECT_EQ(main->RecordCount(), 10);
  EXPECT_FALSE(main->MoreRowsAvailable());
}

TEST_F(ProviderTest, BodyRowsAreNestedInTheirHeaderRowByKey) {
  ClientDataSet* main = Main();
  Open(main, u"All");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  EXPECT_EQ(main->FieldByName(u"qryBody")->ClassName(), u"TDataSetField");
  EXPECT_EQ(Column(body, u"TB004"), (std::vector<std::string>{"ITEM-A", "ITEM-B"}));
  // Moving the header is enough to change what the body shows: body is bound to the nested field
  // of main's current row and is not opened again.
  main->Next();
  EXPECT_EQ(Column(body, u"TB004"), (std::vector<std::string>{"ITEM-C"}));
  EXPECT_EQ(body->FieldByName(u"TB005")->Value(), Variant(2.0));
  // Field definitions follow the table: sizes, NOT NULL without a default.
  EXPECT_EQ(main->FieldByName(u"TA002")->Size(), 11);
  // Required follows the key column's NOT NULL. TA003 can be left out of an insert, so the client
  // must not insist on a value for it.
  EXPECT_TRUE(main->FieldByName(u"TA002")->Required());
  EXPECT_FALSE(main->FieldByName(u"TA003")->Required());
}

TEST_F(ProviderTest, ASavedHeaderWithItsBodyRowsIsInTheDatabaseFile) {
  ClientDataSet* main = Main();
  // A condition that is true for no row still brings the field definitions, nested ones included,
  // so a window can start with an empty document.
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  AddDocument(main, body, u"SO03", u"20240300001", {{u"0001", u"ITEM-X"}, {u"0002", u"ITEM-Y"}});
  // Each inserted row counts as one change at whatever level it stands: one header and two lines
  // make 3. A save without errors empties the log, so the count then falls to 0.
  EXPECT_EQ(main->ChangeCount(), 3);
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(main->ChangeCount(), 0);
  EXPECT_EQ(Stored(u"SELECT TA001, TA002, TA003, TA004 FROM TSTTA WHERE TA001 = 'SO03'"),
            (std::vector<std::string>{"SO03|20240300001|20240301|C009"}));
  EXPECT_EQ(Stored(u"SELECT TB002, TB003, TB004, TB005 FROM TSTTB WHERE TB001 = 'SO03' ORDER BY TB003"),
            (std::vector<std::string>{"20240300001|0001|ITEM-X|3", "20240300001|0002|ITEM-Y|3"}));
}

TEST_F(ProviderTest, EditsAndDeletesOfOneSaveAreAppliedAndADeletedHeaderTakesItsLines) {
  ClientDataSet* main = Main();
  Open(main, u"All");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  // The cursor stands on the first header, whose last line is 0002. Its header has no changed
  // field, so the change log must carry that row just to hold the changed line.
  body->Last();
  body->Edit();
  body->FieldByName(u"TB005")->SetValue(7.5);
  body->Post();
  main->Post();
  main->Next();
  main->Delete();  // its line is not deleted on the client
  // One save carries an update of a line and a delete of a header. The line of 20240100002 is gone
  // afterwards because the server removes the lines of a header it deletes, not because the client
  // sent their deletion.
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT TA002 FROM TSTTA"), (std::vector<std::string>{"20240100001"}));
  EXPECT_EQ(Stored(u"SELECT TB002, TB003, TB005 FROM TSTTB ORDER BY TB002, TB003"),
            (std::vector<std::string>{"20240100001|0001|10", "20240100001|0002|7.5"}));
}

TEST_F(ProviderTest, AFailedRowIsReconciledAndTheRolledBackRowsStayOnTheClient) {
  ClientDataSet* main = Main();
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  AddDocument(main, body, u"SO03", u"20240300001", {{u"0001", u"ITEM-X"}});
  AddDocument(main, body, u"SO01", u"20240100001", {});  // that number is taken
  struct Seen {
    std::string message, context;
    int previous;
    UpdateKind kind;
  };
  std::vector<Seen> seen;
  // The handler holds references to this test's locals, so it may run only while the test body
  // does. It stays set for the second save, which must not call it.
  main->OnReconcileError =
      ReconcileErrorEvent::From([&](ClientDataSet*, ReconcileError& e, UpdateKind kind, ReconcileAction& action) {
        seen.push_back({U8(e.Message()), U8(e.Context()), e.PreviousError(), kind});
        // The action arrives as raSkip. Left alone, it keeps the failed change in the log, which
        // lets the row be corrected and saved later.
        EXPECT_EQ(action, raSkip);
      });
  // With a limit of 0 the first error undoes the whole save, and the result is the number of
  // failed rows. The SO03 document was good, so it is not counted, yet it is rolled back too.
  EXPECT_EQ(main->ApplyUpdates(0), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].message.find("UNIQUE constraint failed"), std::string::npos) << seen[0].message;
  // The context names the operation, the table and the row's key with its values, so a user can
  // tell which document of a long save was refused.
  EXPECT_EQ(seen[0].context, "Insert into TSTTA (TA001=SO01, TA002=20240100001)");
  EXPECT_EQ(seen[0].previous, 0);
  EXPECT_EQ(seen[0].kind, ukInsert);
  // The whole save was rolled back: nothing of it is stored, and nothing is
  // lost on the client.
  EXPECT_TRUE(Stored(u"SELECT TA002 FROM TSTTA WHERE TA001 = 'SO03'").empty());
  EXPECT_TRUE(Stored(u"SELECT TB002 FROM TSTTB WHERE TB001 = 'SO03'").empty());
  // All three changes are still there: the SO03 header, its line and the refused SO01 header.
  EXPECT_EQ(main->ChangeCount(), 3);

  // Corrected, the same change log saves.
  main->Locate(u"TA001", Variant(u"SO01"));
  // Only the number in the refused row is corrected. The SO03 rows are not touched again, and the
  // second save must store them from the same log.
  main->Edit();
  main->FieldByName(u"TA002")->SetAsString(u"20240100099");
  main->Post();
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT TA002 FROM TSTTA WHERE TA002 IN ('20240300001', '20240100099') ORDER BY TA002"),
            (std::vector<std::string>{"20240100099", "20240300001"}));
  EXPECT_EQ(Stored(u"SELECT TB003 FROM TSTTB WHERE TB001 = 'SO03'"), (std::vector<std::string>{"0001"}));
}

TEST_F(ProviderTest, WithoutAnErrorLimitTheGoodRowsAreSavedAndOnlyTheFailedOneStays) {
  ClientDataSet* main = Main();
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  // The first and third documents take numbers that exist already and the good one stands between
  // them. It must therefore survive an error before it as well as one after it.
  AddDocument(main, body, u"SO01", u"20240100001", {});
  AddDocument(main, body, u"SO03", u"20240300001", {{u"0001", u"ITEM-X"}});
  AddDocument(main, body, u"SO01", u"20240100002", {});
  std::vector<int> previous;
  main->OnReconcileError = ReconcileErrorEvent::From(
      [&](ClientDataSet*, ReconcileError& e, UpdateKind, ReconcileAction&) { previous.push_back(e.PreviousError()); });
  // A limit of -1 lets the save go on past every failed row, and what succeeded is committed. The
  // result is 2, one for each refused header.
  EXPECT_EQ(main->ApplyUpdates(-1), 2);
  // The second error carries the first one's code.
  ASSERT_EQ(previous.size(), 2u);
  EXPECT_EQ(previous[0], 0);
  EXPECT_NE(previous[1], 0);
  EXPECT_EQ(Stored(u"SELECT TA002 FROM TSTTA WHERE TA001 = 'SO03'"), (std::vector<std::string>{"20240300001"}));
  // Four changes were sent. The good header and its line leave the log, and the two refused
  // headers stay in it.
  EXPECT_EQ(main->ChangeCount(), 2);
}

// A full disk ends the whole transaction inside SQLite: no row of the save
// can be kept, so the save fails with that error, whatever the error limit,
// and the client keeps every change to try again.
TEST_F(ProviderTest, AFullDiskFailsTheWholeSaveWithItsOwnError) {
  ClientDataSet* main = Main();
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  // The first documents fit into the room left, the later ones do not.
  AddDocument(main, body, u"SO03", u"20240300000", {{u"0001", u"ITEM-X"}});
  // The numbers run from 20240300011 to 20240300050, each 11 characters as the column allows. With
  // the document before the loop this makes 41 headers.
  for (int i = 1; i <= 40; ++i) {
    AddDocument(main, body, u"SO03", (u"202403000" + plat::IntToStr(10 + i)).c_str(), {});
    main->Edit();
    // Each of these characters takes 3 bytes in UTF-8, so the text adds 765 bytes to a header and
    // about 30 KB over the forty. That is more than three pages of the usual 4096 bytes can take.
    main->FieldByName(u"TA005")->SetAsString(WideString(255, u'滿'));
    main->Post();
  }
  const int changes = main->ChangeCount();
  const std::int64_t pages = db_->Query(u"PRAGMA page_count").rows.at(0).at(0).ToInt64();
  // A limit of 0 would roll back at an error anyway, while -1 would otherwise keep the good rows.
  // Both must end alike here, with an exception instead of a count of errors.
  for (int maxErrors : {0, -1}) {
    SCOPED_TRACE(maxErrors);
    // The file may grow by three pages only, counted from its size before any save. SQLite keeps
    // this limit with the connection and not in the file, so the test depends on the server
    // writing through db_.
    db_->Query(u"PRAGMA max_page_count = " + plat::IntToStr(pages + 3));
    try {
      main->ApplyUpdates(maxErrors);
      ADD_FAILURE() << "saved";
    } catch (const plat::DatabaseError& e) {
      EXPECT_NE(U8(e.Message()).find("database or disk is full"), std::string::npos) << U8(e.Message());
    }
    EXPECT_EQ(main->ChangeCount(), changes);
    EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTA WHERE TA001 = 'SO03'"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTB WHERE TB001 = 'SO03'"), (std::vector<std::string>{"0"}));
    // SQLite has ended the transaction by itself, and the connection must know it. If it still
    // took one to be open, the next round and the last save could not begin theirs.
    EXPECT_FALSE(db_->InTransaction());
  }
  // With room again, the same changes save.
  db_->Query(u"PRAGMA max_page_count = 1073741823");
  // The log was kept through two failed saves and now goes in whole: the first document and the
  // forty of the loop make 41.
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTA WHERE TA001 = 'SO03'"), (std::vector<std::string>{"41"}));
}

TEST_F(ProviderTest, ARowChangedMeanwhileIsRefusedWithTheServersCurrentValues) {
  ClientDataSet* main = Main();
  Open(main, u"All");
  // This changes the row behind the client's back, after it was read. The client still holds the
  // old TA005, and that old value no longer matches the stored one when the update comes.
  db_->Execute(u"UPDATE TSTTA SET TA005 = 'changed elsewhere' WHERE TA002 = '20240100001'");
  main->Edit();
  main->FieldByName(u"TA005")->SetAsString(u"mine");
  main->Post();
  std::string message, current;
  main->OnReconcileError =
      ReconcileErrorEvent::From([&](ClientDataSet*, ReconcileError& e, UpdateKind, ReconcileAction& action) {
        message = U8(e.Message());
        current = U8(plat::VarToStr(e.CurValue(u"TA005")));
        // No statement failed in SQLite here. The update simply found no row with the old values,
        // so the server reports a code of its own and sends the row's current values along.
        EXPECT_EQ(e.ErrorCode(), host::kErrRecordChanged);
        // With raRefresh the client takes the server's values and gives up its own edit, so the
        // field no longer reads "mine". The save still returns 1, because the row was not written.
        action = raRefresh;
      });
  EXPECT_EQ(main->ApplyUpdates(0), 1);
  EXPECT_EQ(message, "Record not found or changed by another user");
  EXPECT_EQ(current, "changed elsewhere");
  EXPECT_EQ(U8(main->FieldByName(u"TA005")->AsString()), "changed elsewhere");
  EXPECT_EQ(Stored(u"SELECT TA005 FROM TSTTA WHERE TA002 = '20240100001'"),
            (std::vector<std::string>{"changed elsewhere"}));
}

TEST_F(ProviderTest, TheServerNumbersANewDocumentAndItsLinesFollow) {
  // Numbering must be switched on and its field named before the save. The test that saves a taken
  // number without these calls gets a UNIQUE error instead.
  OleCall(server_, u"SetIsSeq", {true});
  OleCall(server_, u"SetSeqField", {u"TA002"});
  ClientDataSet* main = Main();
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  struct Case {
    const char16_t* given;
    const char* saved;
  };
  // The cases build on each other and must keep this order. The highest number is 20240100002 at
  // first, so the first document gets ...003. The second keeps ...009, which makes that the
  // highest, and so the third gets ...010 and not ...004.
  const Case cases[] = {
      {u"20240100001", "20240100003"},  // taken: the next number after the highest
      {u"20240100009", "20240100009"},  // free: kept
      {u"20240100002", "20240100010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.given));
    // The window describes the serial field before the save.
    OleCall(server_, u"WhatIs", {VarArrayOf({u"TA004"})});
    AddDocument(main, body, u"SO01", c.given, {{u"0001", u"ITEM-N"}});
    EXPECT_EQ(main->ApplyUpdates(0), 0);
    EXPECT_EQ(U8(OleCall(server_, u"WhatIs", {u"SEQNO"}).ToString()), c.saved);
    // The line was entered under the number the client gave but is found under the number saved.
    // The server must carry a new header number down to the lines, or they would belong to another
    // document.
    EXPECT_EQ(Stored(u"SELECT TB003, TB004 FROM TSTTB WHERE TB002 = '" + plat::W(c.saved) + u"'"),
              (std::vector<std::string>{"0001|ITEM-N"}));
  }
  // C009 was free the first time, then C010 and C011 came next.
  EXPECT_EQ(U8(OleCall(server_, u"WhatIs", {u"SEQNO2"}).ToString()), "C011");
  EXPECT_EQ(Stored(u"SELECT TA004 FROM TSTTA WHERE TA004 LIKE 'C01%' OR TA004 = 'C009' ORDER BY 1"),
            (std::vector<std::string>{"C009", "C010", "C011"}));
}

// A document with sub-details under the header (H11) and under a body row (F11).
class SubDetailTest : public ProviderTest {
 protected:
  // The tables, the program's settings and the rows are made before LogIn, and the datasets open
  // from the outside in, since a nested dataset needs its parent's field to bind to.
  void SetUp() override {
    // The levels are tied by the leading columns of their keys. TE001 to TE003 repeat the key of a
    // line in TSTTD and TE004 tells its sub-details apart, while TF001 and TF002 repeat the
    // header's key and TF003 counts below it.
    db_->ExecuteScript(
        u"CREATE TABLE TSTTC (TC001 NVARCHAR(4) NOT NULL, TC002 NVARCHAR(11) NOT NULL, TC003 NVARCHAR(20), "
        u"PRIMARY KEY (TC001, TC002));"
        u"CREATE TABLE TSTTD (TD001 NVARCHAR(4) NOT NULL, TD002 NVARCHAR(11) NOT NULL, TD003 NVARCHAR(4) NOT NULL, "
        u"TD004 NVARCHAR(20), PRIMARY KEY (TD001, TD002, TD003));"
        u"CREATE TABLE TSTTE (TE001 NVARCHAR(4) NOT NULL, TE002 NVARCHAR(11) NOT NULL, TE003 NVARCHAR(4) NOT NULL, "
        u"TE004 NVARCHAR(4) NOT NULL, TE005 NVARCHAR(20), PRIMARY KEY (TE001, TE002, TE003, TE004));"
        u"CREATE TABLE TSTTF (TF001 NVARCHAR(4) NOT NULL, TF002 NVARCHAR(11) NOT NULL, TF003 INTEGER NOT NULL, "
        u"TF004 NUMERIC(16,2), PRIMARY KEY (TF001, TF002, TF003));"
        u"INSERT INTO SRV_PROGRAM (PROGRAM_ID) VALUES ('TSTI02');"
        u"INSERT INTO SRV_PROGRAM_SETTING VALUES ('TSTI02', 'M11_TABLE', 'TSTTC'), ('TSTI02', 'M11_KEY', "
        u"'TC001,TC002'),"
        u"('TSTI02', 'D11_TABLE', 'TSTTD'), ('TSTI02', 'D11_KEY', 'TD001,TD002,TD003'),"
        u"('TSTI02', 'F11_TABLE', 'TSTTE'), ('TSTI02', 'F11_KEY', 'TE001,TE002,TE003,TE004'),"
        u"('TSTI02', 'H11_TABLE', 'TSTTF'), ('TSTI02', 'H11_KEY', 'TF001,TF002,TF003');"
        u"INSERT INTO TSTTC VALUES ('A', '001', 'first');"
        u"INSERT INTO TSTTD VALUES ('A', '001', '0001', 'line 1'), ('A', '001', '0002', 'line 2');"
        u"INSERT INTO TSTTE VALUES ('A', '001', '0001', '01', 'f1'), ('A', '001', '0001', '02', 'f2'),"
        u"('A', '001', '0002', '01', 'f3');"
        u"INSERT INTO TSTTF VALUES ('A', '001', 1, 100), ('A', '001', 2, 200);");
    LogIn(u"TSTI02");
    main = Main();
    Open(main, u"All");
    body = Nested(main, u"qryBody", u"cdsBody1");
    // The foot hangs from body and not from main, so it follows the current line. The hand rows
    // hang from the header and stay the same while body moves.
    foot = Nested(body, u"qryFoot", u"cdsFoot");
    hand = Nested(main, u"qryHand", u"cdsHand");
  }
  // SetUp fills these for each test. What foot shows depends on the current rows of both main and
  // body, so a test must place those before it reads or adds there.
  ClientDataSet *main = nullptr, *body = nullptr, *foot = nullptr, *hand = nullptr;
};

TEST_F(SubDetailTest, SubDetailsArriveUnderTheirHeaderAndBodyRows) {
  std::vector<std::string> queries;
  const Variant fields = OleCall(server_, u"GetFields");
  for (const Variant& e : fields.Array().Items()) queries.push_back(U8(e.ToString()));
  // The four entries are read by index below, so a shorter list has to stop the test here.
  ASSERT_EQ(queries.size(), 4u);
  EXPECT_EQ(queries[0], "QRYMAIN|,TC001,TC002,TC003,");
  EXPECT_EQ(queries[1], "QRYBODY|,TD001,TD002,TD003,TD004,");
  // The sub-details of the header come before those of the lines, although F11 stands before H11
  // in the settings. Each entry is the query's name in capitals, a bar, and the columns with a
  // comma at both ends.
  EXPECT_EQ(queries[2], "QRYHAND|,TF001,TF002,TF003,TF004,");
  EXPECT_EQ(queries[3], "QRYFOOT|,TE001,TE002,TE003,TE004,TE005,");

  EXPECT_EQ(Column(hand, u"TF004"), (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(Column(foot, u"TE005"), (std::vector<std::string>{"f1", "f2"}));
  // The first line has the sub-details f1 and f2, the second only f3. Moving body alone changes
  // what foot shows.
  body->Next();
  EXPECT_EQ(Column(foot, u"TE005"), (std::vector<std::string>{"f3"}));
}

TEST_F(SubDetailTest, SubDetailRowsSaveWithTheirDocumentAndGoWithIt) {
  main->Append();
  Set(main, {{u"TC001", u"B"}, {u"TC002", u"002"}});
  body->Append();
  Set(body, {{u"TD001", u"B"}, {u"TD002", u"002"}, {u"TD003", u"0001"}});
  // The line is posted before its sub-detail is added, so that foot has a row to hang from. The
  // header is posted last, once the rows of all levels are in it.
  body->Post();
  foot->Append();
  Set(foot, {{u"TE001", u"B"}, {u"TE002", u"002"}, {u"TE003", u"0001"}, {u"TE004", u"01"}, {u"TE005", u"new"}});
  foot->Post();
  hand->Append();
  Set(hand, {{u"TF001", u"B"}, {u"TF002", u"002"}, {u"TF003", 1}, {u"TF004", 9.5}});
  hand->Post();
  main->Post();
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT TE001, TE002, TE003, TE004, TE005 FROM TSTTE WHERE TE001 = 'B'"),
            (std::vector<std::string>{"B|002|0001|01|new"}));
  EXPECT_EQ(Stored(u"SELECT TF003, TF004 FROM TSTTF WHERE TF001 = 'B'"), (std::vector<std::string>{"1|9.5"}));

  // Deleting a document removes every level below it.
  main->First();
  // Document A is the first row. Only its header is deleted here, and the loop below checks that
  // the server cleared the three tables under it.
  main->Delete();
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  for (const char16_t* table : {u"TSTTD", u"TSTTE", u"TSTTF"})
    EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM " + WideString(table) + u" WHERE " + WideString(table).substr(3, 2) +
                     u"001 = 'A'"),
              (std::vector<std::string>{"0"}))
        << U8(table);
  // The row left is the one saved for document B, so the delete kept to the key of document A.
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTE"), (std::vector<std::string>{"1"}));
}

// ---- Safety: values and conditions cannot change what a statement does ---------------

TEST_F(ProviderTest, QuotesCommentsAndSemicolonsInValuesAreStoredAsValues) {
  // These texts would end a literal, open a comment or start another statement if they were pasted
  // into SQL. They must come back character for character.
  const WideString nasty[] = {u"x'); DELETE FROM TSTTB; --", u"O'Brien; DROP TABLE TSTTA", u"/* */ -- ;", u"'"};
  ClientDataSet* main = Main();
  Open(main, u"1=2");
  ClientDataSet* body = Nested(main, u"qryBody", u"cdsBody1");
  int n = 0;
  for (const WideString& text : nasty) {
    // One digit after the ten characters gives a number of 11, the column's size, for up to nine
    // texts. The numbers also rise with the list, so ORDER BY TA002 returns the texts in the order
    // of nasty.
    const WideString number = u"2024030000" + plat::IntToStr(++n);
    AddDocument(main, body, u"SO03", number.c_str(), {{u"0001", u"ITEM"}});
    main->Edit();
    main->FieldByName(u"TA005")->SetAsString(text);
    main->Post();
  }
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  std::vector<std::string> expected;
  for (const WideString& text : nasty) expected.push_back(U8(text));
  EXPECT_EQ(Stored(u"SELECT TA005 FROM TSTTA WHERE TA001 = 'SO03' ORDER BY TA002"), expected);
  // Three lines were there and each new document adds one, so 3 + 4 = 7. The DELETE in the first
  // text was stored and not run.
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTB"), (std::vector<std::string>{"7"}));

  // The same texts, quoted as the client quotes them, find their rows.
  for (const WideString& text : nasty) {
    SCOPED_TRACE(U8(text));
    WideString quoted;
    // A quote inside a literal is written twice: O'Brien becomes O''Brien, and the text of a
    // single quote becomes N''''. The semicolons and dashes then lie inside the literal and must
    // not be taken for the end of the condition.
    for (char16_t c : text) quoted += c == u'\'' ? WideString(u"''") : WideString(1, c);
    Open(main, u"TA005 = N'" + quoted + u"'");
    EXPECT_EQ(main->RecordCount(), 1);
  }
}

TEST_F(ProviderTest, AConditionThatIsMoreThanOneExpressionIsRefusedAndChangesNothing) {
  ClientDataSet* main = Main();
  // Putting parentheses round the condition would not be enough: "1=1) OR (1=1" would still read
  // as valid SQL, and "1=1 --" would turn whatever follows it into a comment. The fourth text is
  // refused because it does not parse.
  for (const char16_t* where : {u"1=1; DELETE FROM TSTTB", u"1=1) OR (1=1", u"1=1 --", u"TA001 = 'x' OR DROP",
                                u"TA001 IN (SELECT 1); ATTACH DATABASE 'x' AS y"}) {
    SCOPED_TRACE(U8(where));
    main->Close();
    // The request only hands over the pair of condition and order. The refusal comes at Open,
    // which must leave the dataset closed.
    main->DataRequest(VarArrayOf({where, u""}));
    EXPECT_THROW(main->Open(), plat::DatabaseError);
    EXPECT_FALSE(main->Active());
  }
  // An order text is held to the same rule.
  main->Close();
  main->DataRequest(VarArrayOf({u"", u"TA001; DELETE FROM TSTTA"}));
  EXPECT_THROW(main->Open(), plat::DatabaseError);
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTA"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTB"), (std::vector<std::string>{"3"}));
}

TEST_F(ProviderTest, NamesOfAChangeLogThatAreNoColumnsOfTheTableAreIgnored) {
  // A field the client added (and a nested name it made up) never reaches SQL.
  Delta d;
  // The first two fields are real key columns. The third is a made-up name whose quote would end a
  // quoted identifier if the server put it into a statement.
  d.fields = {DeltaField{u"TA001", ftWideString, 4, true, {}}, DeltaField{u"TA002", ftWideString, 11, true, {}},
              DeltaField{u"TA005\"; DROP TABLE TSTTA; --", ftWideString, 10, false, {}}};
  DeltaRow r;
  r.id = 1;
  r.status = usInserted;
  r.newValues = {Variant(u"SO04"), Variant(u"20240400001"), Variant(u"x")};
  d.rows.push_back(r);
  RemoteProvider p(server_, u"pvdMain");
  ApplyResult result = p.ApplyUpdates(d, 0);
  EXPECT_EQ(result.errorCount, 0);
  // The row is stored without the "x". TA005 holds an empty text, since Stored prints a null as
  // <null>.
  EXPECT_EQ(Stored(u"SELECT TA001, TA002, TA005 FROM TSTTA WHERE TA001 = 'SO04'"),
            (std::vector<std::string>{"SO04|20240400001|"}));

  Delta child;
  child.name = u"qryBody\"; DROP TABLE TSTTB; --";
  // An unmodified row with old values only is how a header is sent when just something below it
  // changed. The row itself has nothing to write, so the error can come only from the nested name.
  d.rows[0].status = usUnmodified;
  d.rows[0].oldValues = d.rows[0].newValues;
  d.rows[0].newValues.clear();
  d.rows[0].details = {child};
  result = p.ApplyUpdates(d, 0);
  // An unknown field is skipped, but an unknown nested dataset fails the save: its rows would have
  // no table to go to, and dropping them silently would lose data.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_TRUE(result.rolledBack);
  EXPECT_NE(U8(result.errors[0].message).find("Unknown nested dataset"), std::string::npos);
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTB"), (std::vector<std::string>{"3"}));
}

// ---- The codec ----------------------------------------------------------------------------

TEST(RemoteProviderCodec, PacketsDeltasAndResultsSurviveTheTrip) {
  DataPacket p;
  FieldDef nested;
  nested.Name = u"qryBody";
  nested.DataType = ftDataSet;
  nested.ChildDefs = {FieldDef{u"L", ftInteger, 0, true, 0, {}}};
  p.fields = {FieldDef{u"A", ftWideString, 10, true, 0, {}}, FieldDef{u"B", ftFloat, 0, false, 2, {}}, nested};
  PacketRow row;
  // Null and empty are different values in a variant. The checks below make sure that the packet
  // does not turn one into the other.
  row.values = {Variant(u"x"), Variant::Null(), Variant()};
  DataPacket detail;
  // The detail packet carries values but no field list. Its columns are described once, by the
  // ChildDefs of the nested field.
  detail.rows.push_back(PacketRow{{Variant(7LL)}, {}});
  row.details = {detail};
  p.rows = {row};
  p.eof = false;
  const DataPacket q = DecodePacket(EncodePacket(p));
  ASSERT_EQ(q.fields.size(), 3u);
  EXPECT_EQ(q.fields[0].Name, u"A");
  EXPECT_EQ(q.fields[0].Size, 10);
  EXPECT_TRUE(q.fields[0].Required);
  EXPECT_EQ(q.fields[1].Precision, 2);
  EXPECT_EQ(q.fields[2].ChildDefs.size(), 1u);
  EXPECT_FALSE(q.eof);
  ASSERT_EQ(q.rows.size(), 1u);
  EXPECT_TRUE(q.rows[0].values[1].IsNull());
  EXPECT_TRUE(q.rows[0].values[2].IsEmpty());
  EXPECT_TRUE(q.rows[0].details[0].rows[0].values[0].Identical(Variant(7LL)));

  Delta d;
  d.name = u"";
  d.fields = {DeltaField{u"A", ftWideString, 10, true, ProviderFlags{pfInKey, pfInWhere}}};
  DeltaRow dr;
  dr.id = 42;
  dr.status = usModified;
  dr.oldValues = {Variant(u"o")};
  // The field is declared as text but the value is a date. It must arrive as that date, so the
  // codec carries a value as it is and does not convert it to the declared type.
  dr.newValues = {Variant(plat::EncodeDate(2024, 3, 5))};
  Delta inner;
  inner.name = u"qryBody";
  dr.details = {inner};
  d.rows = {dr};
  const Delta e = DecodeDelta(EncodeDelta(d));
  EXPECT_EQ(e.fields[0].flags, (ProviderFlags{pfInKey, pfInWhere}));
  EXPECT_EQ(e.rows[0].id, 42u);
  EXPECT_EQ(e.rows[0].status, usModified);
  EXPECT_TRUE(e.rows[0].newValues[0].Identical(Variant(plat::EncodeDate(2024, 3, 5))));
  EXPECT_EQ(e.rows[0].details[0].name, u"qryBody");

  ApplyResult r;
  r.errorCount = 1;
  r.rolledBack = true;
  // The row's id links an error to the change it belongs to, so 42 has to come back unchanged
  // together with the code 19 and the current values.
  r.errors = {RowError{42, u"m", u"c", 19, 0, {Variant(u"cur")}}};
  const ApplyResult s = DecodeApplyResult(EncodeApplyResult(r));
  EXPECT_TRUE(s.rolledBack);
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].rowId, 42u);
  EXPECT_EQ(s.errors[0].errorCode, 19);
  EXPECT_EQ(s.errors[0].curValues[0], Variant(u"cur"));
}

TEST(RemoteProviderCodec, MalformedVariantsRaiseInsteadOfMisreading) {
  // A field description in good order: name, type, size, required, precision and the fields below
  // it. The case that puts an array in place of a value uses it, so that the value alone is at
  // fault there.
  const Variant field = VarArrayOf({u"A", 1, 10, true, 0, VarArrayOf({})});
  // A packet is an array of fields, rows and the end mark. Each entry breaks one thing: the outer
  // form, the number of elements, the type code, the kind of a value or the number of dimensions.
  const std::pair<const char*, Variant> packets[] = {
      {"no array", Variant(u"packet")},
      {"too short", VarArrayOf({VarArrayOf({}), VarArrayOf({})})},
      {"bad field type",
       VarArrayOf({VarArrayOf({VarArrayOf({u"A", 99, 10, true, 0, VarArrayOf({})})}), VarArrayOf({}), true})},
      {"an array as a value",
       VarArrayOf(
           {VarArrayOf({field}), VarArrayOf({VarArrayOf({VarArrayOf({VarArrayOf({1})}), VarArrayOf({})})}), true})},
      {"two dimensions", plat::VarArrayCreate({{0, 2}, {0, 1}})},
  };
  for (const auto& [name, v] : packets) {
    SCOPED_TRACE(name);
    EXPECT_THROW(DecodePacket(v), plat::DatabaseError);
  }
  EXPECT_THROW(DecodeDelta(VarArrayOf({u"", VarArrayOf({}), 1, 1, 9, 0, 0, 0})),
               plat::DatabaseError);  // update status 9
  // Nesting without end is refused before it exhausts the stack.
  Variant deep = VarArrayOf({VarArrayOf({}), VarArrayOf({}), true});
  // Each round wraps the packet so far as the only detail of a single row, so 100 rounds give 101
  // levels. Every level is well formed, which leaves the depth as the only reason to refuse it.
  for (int i = 0; i < 100; ++i)
    deep = VarArrayOf({VarArrayOf({}), VarArrayOf({VarArrayOf({VarArrayOf({}), VarArrayOf({deep})})}), true});
  EXPECT_THROW(DecodePacket(deep), plat::DatabaseError);
}

}  // namespace
