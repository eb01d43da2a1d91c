// A program whose levels are read through views of its settings (M11_VIEW,
// D11_VIEW ...): the rows come with the views' look-up columns after the
// table's, and a save writes the table's columns only.
#include <gtest/gtest.h>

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

// Orders TSTTG of a customer (TG003) with lines TSTTH in a warehouse
// (TH004); the customers' and warehouses' names are in TSTMA and TSTMC.
class LookupViewTest : public ProviderTest {
 protected:
  void SetUp() override {
    db_->ExecuteScript(
        u"CREATE TABLE TSTMA (MA001 NVARCHAR(10) PRIMARY KEY, MA002 NVARCHAR(60), MA003 FLOAT);"
        u"CREATE TABLE TSTMC (MC001 NVARCHAR(10) PRIMARY KEY, MC002 NVARCHAR(60));"
        u"CREATE TABLE TSTTG (TG001 NVARCHAR(4) NOT NULL, TG002 NVARCHAR(11) NOT NULL, TG003 NVARCHAR(10), "
        u"TG004 FLOAT, TG005 FLOAT, PRIMARY KEY (TG001, TG002));"
        u"CREATE TABLE TSTTH (TH001 NVARCHAR(4) NOT NULL, TH002 NVARCHAR(11) NOT NULL, TH003 NVARCHAR(4) NOT NULL, "
        u"TH004 NVARCHAR(10), PRIMARY KEY (TH001, TH002, TH003));"
        u"CREATE VIEW TSTTG_V AS SELECT g.*, a.MA002 AS TG003C, a.MA003 AS TG003C2, g.TG004 + g.TG005 AS TG004C "
        u"FROM TSTTG g LEFT JOIN TSTMA a ON a.MA001 = g.TG003;"
        u"CREATE VIEW TSTTH_V AS SELECT h.*, c.MC002 AS TH004C FROM TSTTH h LEFT JOIN TSTMC c ON c.MC001 = h.TH004;"
        u"INSERT INTO SRV_PROGRAM (PROGRAM_ID) VALUES ('TSTI03');"
        u"INSERT INTO SRV_PROGRAM_SETTING VALUES ('TSTI03', 'M11_TABLE', 'TSTTG'), "
        u"('TSTI03', 'M11_KEY', 'TG001,TG002'), ('TSTI03', 'M11_VIEW', 'TSTTG_V'), "
        u"('TSTI03', 'D11_TABLE', 'TSTTH'), ('TSTI03', 'D11_KEY', 'TH001,TH002,TH003'), "
        u"('TSTI03', 'D11_VIEW', 'TSTTH_V');"
        u"INSERT INTO TSTMA VALUES ('C1', 'first customer', 0.9), ('C2', 'second customer', 1);"
        u"INSERT INTO TSTMC VALUES ('W1', 'goods store');"
        u"INSERT INTO TSTTG VALUES ('A', '001', 'C1', 100, 5), ('A', '002', 'C9', 1.25, 0);"
        u"INSERT INTO TSTTH VALUES ('A', '001', '0001', 'W1'), ('A', '001', '0002', 'W9');");
    LogIn(u"TSTI03");
  }
  // The header and line datasets open on every order.
  void OpenAll() {
    main = Main();
    Open(main, u"All");
    body = Nested(main, u"qryBody", u"cdsBody1");
  }
  // The orders the condition selects read again, with their lines.
  void Reread(const WideString& where) {
    body->Free();
    Open(main, where);
    body = Nested(main, u"qryBody", u"cdsBody1");
  }
  // A change log of one header row, stored under `number`, whose fields
  // `names` change from `before` to `after`.
  static Delta Change(const WideString& number, std::vector<WideString> names, std::vector<Variant> before,
                      std::vector<Variant> after) {
    Delta d;
    d.fields = {DeltaField{u"TG001", ftWideString, 4, true, {}}, DeltaField{u"TG002", ftWideString, 11, true, {}}};
    for (const WideString& n : names) d.fields.push_back(DeltaField{n, ftWideString, 60, false, {}});
    DeltaRow r;
    r.id = 1;
    r.status = usModified;
    r.oldValues = {Variant(u"A"), Variant(number)};
    r.newValues = r.oldValues;
    for (std::size_t i = 0; i < names.size(); ++i) {
      r.oldValues.push_back(before[i]);
      r.newValues.push_back(after[i]);
    }
    d.rows.push_back(r);
    return d;
  }
  ClientDataSet *main = nullptr, *body = nullptr;
};

TEST_F(LookupViewTest, RowsComeWithTheLookUpsOfTheirViewAfterTheTablesColumnsAndFollowTheMasterRows) {
  OpenAll();
  EXPECT_EQ(Column(main, u"TG003C"), (std::vector<std::string>{"first customer", "<null>"}));
  EXPECT_EQ(Column(main, u"TG003C2"), (std::vector<std::string>{"0.9", "<null>"}));
  EXPECT_EQ(Column(body, u"TH004C"), (std::vector<std::string>{"goods store", "<null>"}));

  // The packet: the table's columns first, then the look-ups; a look-up
  // the view computes has no declared type, and its value comes as the
  // number it is.
  RemoteProvider p(server_, u"pvdMain");
  FetchRequest request;
  request.data = Variant(u"All");
  Variant state;
  const DataPacket packet = p.GetRecords(request, -1, state);
  std::vector<std::string> names;
  for (const FieldDef& d : packet.fields) names.push_back(U8(d.Name));
  EXPECT_EQ(names, (std::vector<std::string>{"TG001", "TG002", "TG003", "TG004", "TG005", "TG003C", "TG003C2", "TG004C",
                                             "qryBody"}));
  EXPECT_EQ(packet.fields[6].DataType, ftFloat);
  ASSERT_EQ(packet.rows.size(), 2u);
  EXPECT_EQ(packet.rows[0].values[7], Variant(105.0));
  // The server's list of the program's fields holds the table's only,
  // which are what it writes.
  std::vector<std::string> queries;
  const Variant fields = OleCall(server_, u"GetFields");
  for (const Variant& e : fields.Array().Items()) queries.push_back(U8(e.ToString()));
  EXPECT_EQ(queries,
            (std::vector<std::string>{"QRYMAIN|,TG001,TG002,TG003,TG004,TG005,", "QRYBODY|,TH001,TH002,TH003,TH004,"}));

  db_->Execute(u"UPDATE TSTMA SET MA002 = 'renamed customer' WHERE MA001 = 'C1'");
  db_->Execute(u"INSERT INTO TSTMC VALUES ('W9', 'new store')");
  Reread(u"All");
  EXPECT_EQ(Column(main, u"TG003C"), (std::vector<std::string>{"renamed customer", "<null>"}));
  EXPECT_EQ(Column(body, u"TH004C"), (std::vector<std::string>{"goods store", "new store"}));
}

TEST_F(LookupViewTest, AConditionAndAnOrderNameTheTablesColumnsAsTheyWouldWithoutTheView) {
  struct Case {
    const char16_t* where;
    const char16_t* order;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {u"TSTTG.TG003 = N'C1'", u"", {"001"}},
      {u"$$TSTTG.TG001 = N'A'", u"TSTTG.TG002 DESC", {"002", "001"}},
      {u"DEMODB..TSTTG.TG004 > 100", u"", {}},
      {u"TSTTG.TG001+TSTTG.TG002 = N'A   002        '", u"", {"002"}},
      // The look-ups are read as the columns they are.
      {u"TG003C LIKE N'first%'", u"", {"001"}},
  };
  main = Main();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    Open(main, c.where, c.order);
    EXPECT_EQ(Column(main, u"TG002"), c.numbers);
  }
}

TEST_F(LookupViewTest, ASaveWritesTheTablesColumnsOnlyWhateverTheChangeLogSaysOfTheLookUps) {
  RemoteProvider p(server_, u"pvdMain");
  // The look-up changed beside a column of the table: the update names the
  // column alone (a look-up in it would fail, no column of the table has
  // its name), and the master row stays as it was.
  ApplyResult result =
      p.ApplyUpdates(Change(u"001", {u"TG003", u"TG003C"}, {Variant(u"C1"), Variant(u"first customer")},
                            {Variant(u"C2"), Variant(u"someone else")}),
                     0);
  EXPECT_EQ(result.errorCount, 0);
  EXPECT_EQ(Stored(u"SELECT TG001, TG002, TG003, TG004, TG005 FROM TSTTG ORDER BY TG002"),
            (std::vector<std::string>{"A|001|C2|100|5", "A|002|C9|1.25|0"}));
  EXPECT_EQ(Stored(u"SELECT MA001, MA002 FROM TSTMA ORDER BY MA001"),
            (std::vector<std::string>{"C1|first customer", "C2|second customer"}));
  // A row whose look-ups alone changed has nothing to write.
  result = p.ApplyUpdates(Change(u"002", {u"TG003C"}, {Variant()}, {Variant(u"a name")}), 0);
  EXPECT_EQ(result.errorCount, 0);
  EXPECT_EQ(Stored(u"SELECT TG003 FROM TSTTG WHERE TG002 = '002'"), (std::vector<std::string>{"C9"}));

  // Through the client: a new order with a line, and an edit of the first,
  // each with its look-ups set on the client.
  OpenAll();
  main->Append();
  Set(main, {{u"TG001", u"A"}, {u"TG002", u"003"}, {u"TG003", u"C1"}, {u"TG003C", u"typed name"}});
  body->Append();
  Set(body, {{u"TH001", u"A"}, {u"TH002", u"003"}, {u"TH003", u"0001"}, {u"TH004", u"W1"}, {u"TH004C", u"x"}});
  body->Post();
  main->Post();
  main->First();
  main->Edit();
  Set(main, {{u"TG005", 7.0}, {u"TG003C", u"another"}});
  main->Post();
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT TG002, TG003, TG005 FROM TSTTG ORDER BY TG002"),
            (std::vector<std::string>{"001|C2|7", "002|C9|0", "003|C1|<null>"}));
  EXPECT_EQ(Stored(u"SELECT TH002, TH003, TH004 FROM TSTTH WHERE TH002 = '003'"),
            (std::vector<std::string>{"003|0001|W1"}));
  // Read again, the look-ups are the server's.
  Reread(u"TG002 = N'003'");
  EXPECT_EQ(Column(main, u"TG003C"), (std::vector<std::string>{"first customer"}));
  EXPECT_EQ(Column(body, u"TH004C"), (std::vector<std::string>{"goods store"}));
}

TEST_F(LookupViewTest, AViewSettingOtherThanAPlainNameOfAViewWithEveryColumnOfTheTableIsRefused) {
  db_->ExecuteScript(
      u"CREATE VIEW TSTTG_SHORT AS SELECT TG001, TG002, TG003 FROM TSTTG;"
      u"CREATE VIEW TSTTG_ODD AS SELECT g.*, 'x' AS \"TG 003C\" FROM TSTTG g;");
  struct Case {
    const char16_t* view;
    const char* message;
  };
  const Case cases[] = {
      {u"TSTTG_V; DROP TABLE TSTTG", "Invalid view name in the program settings: TSTTG_V; DROP TABLE TSTTG"},
      {u"\"TSTTG_V\"", "Invalid view name in the program settings"},
      {u"TSTTG_NONE", "View TSTTG_NONE of table TSTTG does not exist"},
      {u"TSTTG_SHORT", "View TSTTG_SHORT lacks column TG004 of table TSTTG"},
      {u"TSTTG_ODD", "Column TG 003C of view TSTTG_ODD is no plain name"},
  };
  ClientDataSet* cds = Main();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    db_->Execute(u"UPDATE SRV_PROGRAM_SETTING SET VALUE = ? WHERE PROGRAM_ID = 'TSTI03' AND NAME = 'M11_VIEW'",
                 {Variant(c.view)});
    LogIn(u"TSTI03");
    try {
      Open(cds, u"All");
      ADD_FAILURE() << "opened";
    } catch (const plat::Exception& e) {
      EXPECT_NE(U8(e.Message()).find(c.message), std::string::npos) << U8(e.Message());
    }
    // Nothing of the program is read, so no field comes without its table.
    EXPECT_EQ(OleCall(server_, u"GetFields").Array().Size(), 0u);
  }
  EXPECT_EQ(Stored(u"SELECT COUNT(*) FROM TSTTG"), (std::vector<std::string>{"2"}));
}

}  // namespace
