// Saving change logs whose rows repeat a shape: the field lists of many body
// change logs, and inserted rows that give values for different columns.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "platform/com/Dispatch.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/RemoteProvider.h"
#include "tests/platform/core/TestEnv.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using namespace plat::data;

namespace {

DeltaField F(const char16_t* name, FieldType type, int size, ProviderFlags flags) {
  return DeltaField{name, type, size, false, flags};
}

// Body change logs under three master rows: the first two name the same
// fields, the third differs from them in one property only.
TEST(ApplyCodec, EachBodyChangeLogKeepsItsOwnFieldList) {
  const std::vector<DeltaField> same{F(u"TB001", ftWideString, 4, {pfInKey}), F(u"TB005", ftFloat, 0, {pfInUpdate})};
  struct Case {
    const char* what;
    std::vector<DeltaField> fields;
  };
  const std::vector<Case> cases{
      {"as the first", same},
      {"the same again", same},
      {"another size", {F(u"TB001", ftWideString, 8, {pfInKey}), F(u"TB005", ftFloat, 0, {pfInUpdate})}},
      {"other flags", {F(u"TB001", ftWideString, 4, {pfInWhere}), F(u"TB005", ftFloat, 0, {pfInUpdate})}},
      {"another name", {F(u"TB001", ftWideString, 4, {pfInKey}), F(u"TB006", ftFloat, 0, {pfInUpdate})}},
      {"one field less", {F(u"TB001", ftWideString, 4, {pfInKey})}},
  };
  Delta d;
  d.fields = {F(u"TA001", ftWideString, 4, {pfInKey})};
  std::uint64_t id = 1;
  for (const Case& c : cases) {
    DeltaRow master;
    master.id = id++;
    master.status = usInserted;
    master.newValues = {Variant(u"SO01")};
    Delta body;
    body.name = u"qryBody";
    body.fields = c.fields;
    DeltaRow line;
    line.id = id++;
    line.status = usInserted;
    // One value per field, since values are matched to fields by position; here each value is its
    // own index.
    for (std::size_t i = 0; i < c.fields.size(); ++i) line.newValues.emplace_back(static_cast<int>(i));
    body.rows = {line};
    master.details = {body};
    d.rows.push_back(master);
  }
  // Encodes and decodes without a server. A list carried over from the previous log would show up
  // as size 4 where "another size" gave 8.
  const Delta e = DecodeDelta(EncodeDelta(d));
  ASSERT_EQ(e.rows.size(), cases.size());
  for (std::size_t r = 0; r < cases.size(); ++r) {
    SCOPED_TRACE(cases[r].what);
    ASSERT_EQ(e.rows[r].details.size(), 1u);
    const Delta& body = e.rows[r].details[0];
    ASSERT_EQ(body.fields.size(), cases[r].fields.size());
    for (std::size_t i = 0; i < body.fields.size(); ++i) {
      EXPECT_EQ(body.fields[i].name, cases[r].fields[i].name);
      EXPECT_EQ(body.fields[i].size, cases[r].fields[i].size);
      EXPECT_EQ(body.fields[i].flags, cases[r].fields[i].flags);
    }
    ASSERT_EQ(body.rows.size(), 1u);
    EXPECT_TRUE(body.rows[0].oldValues.empty());
    EXPECT_EQ(body.rows[0].newValues.size(), cases[r].fields.size());
  }
}

class ApplyShapeTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so each logs in on its own server object
  // before it sends a save. The answer 0 is the accepted login.
  ApplyShapeTest() {
    std::vector<Variant> login{
        VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
    EXPECT_EQ(plat::com::OleCallRef(server_, u"Connect", login).ToInt(), 0);
  }
  // The data sets are created with root_ as their owner and no test deletes them. This body runs
  // before the members are destroyed, so server_ and db_ are still there while root_ is freed.
  ~ApplyShapeTest() override { root_->Free(); }

  // Renders a row as its values joined by "|", reading the table directly instead of through the
  // server. Null shows as "<null>" and an empty text as nothing: a number, an empty remark and 20
  // give "20250100002||20".
  std::vector<std::string> Stored(const WideString& sql) {
    std::vector<std::string> out;
    for (const auto& row : db_->Query(sql).rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i)
        line += (i ? "|" : "") + (row[i].IsNull() ? "<null>" : U8(plat::VarToStr(row[i])));
      out.push_back(line);
    }
    return out;
  }

  // The order of the members counts: the database opens a file in dir_, and server_ is built over
  // db_. Destruction runs the other way, so the directory goes last.
  coretest::TempDir dir_;
  std::shared_ptr<host::SqlDatabase> db_ =
      host::OpenServerDatabase(dir_.Wide("server.db"), coretest::SplitList(ERP_DEMO_SEED_FILES));
  Variant server_ = Variant(host::MakeAppServerObject(std::make_shared<host::AppServer>(db_)));
  plat::Component* root_ = new plat::Component(nullptr);
};

// Rows of one save leave different columns empty: each stores what it gave,
// and a column it left empty takes the table's default.
TEST_F(ApplyShapeTest, InsertedRowsStoreTheColumnsEachOfThemGave) {
  auto* main = new ClientDataSet(root_);
  main->SetName(u"cdsMain");
  main->SetProvider(std::make_shared<RemoteProvider>(server_, u"pvdMain"));
  // The condition 1=2 matches no row, so the data set opens empty but with its columns, and the
  // change log holds just what the test appends.
  main->DataRequest(VarArrayOf({u"1=2", u""}));
  main->Open();
  struct Row {
    const char16_t* number;
    const char16_t* remark;  // TA005, nullptr: left empty
    Variant amount;          // TA006
  };
  const std::vector<Row> rows{
      {u"20250100001", u"first", Variant(10.0)},   {u"20250100002", nullptr, Variant(20.0)},
      {u"20250100003", u"third", Variant::Null()}, {u"20250100004", nullptr, Variant::Null()},
      {u"20250100005", u"fifth", Variant(50.0)},
  };
  for (const Row& r : rows) {
    main->Append();
    main->FieldByName(u"TA001")->SetValue(Variant(u"SO09"));
    main->FieldByName(u"TA002")->SetValue(Variant(r.number));
    // A null remark is never assigned, while an empty amount is assigned as Null in the next step;
    // both count as left empty and end as '' and 0.
    if (r.remark) main->FieldByName(u"TA005")->SetValue(Variant(r.remark));
    main->FieldByName(u"TA006")->SetValue(r.amount);
    main->Post();
  }
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  EXPECT_EQ(Stored(u"SELECT TA002, TA005, TA006 FROM TSTTA WHERE TA001 = 'SO09' ORDER BY TA002"),
            (std::vector<std::string>{"20250100001|first|10", "20250100002||20", "20250100003|third|0",
                                      "20250100004||0", "20250100005|fifth|50"}));
}

// A failed body row rolls back only itself: its master and the other lines
// of a save without an error limit are stored.
TEST_F(ApplyShapeTest, AFailedLineRollsBackOnlyItself) {
  // Takes the key of the second line in advance. TB004 is not given, so this row reads "0002|" and
  // can be told from the ITEM the save would write.
  db_->Execute(u"INSERT INTO TSTTB (TB001, TB002, TB003) VALUES ('SO09', '20250100001', '0002')");
  auto* main = new ClientDataSet(root_);
  main->SetName(u"cdsMain");
  main->SetProvider(std::make_shared<RemoteProvider>(server_, u"pvdMain"));
  main->DataRequest(VarArrayOf({u"1=2", u""}));
  main->Open();
  auto* body = new ClientDataSet(root_);
  body->SetName(u"cdsBody");
  // Links body to the nested field of main, so the lines appended below belong to the master row
  // being inserted at the time.
  body->SetDataSetField(static_cast<DataSetField*>(main->FieldByName(u"qryBody")));
  body->Open();
  main->Append();
  main->FieldByName(u"TA001")->SetValue(Variant(u"SO09"));
  main->FieldByName(u"TA002")->SetValue(Variant(u"20250100001"));
  for (const char16_t* line : {u"0001", u"0002", u"0003"}) {
    body->Append();
    body->FieldByName(u"TB001")->SetValue(Variant(u"SO09"));
    body->FieldByName(u"TB002")->SetValue(Variant(u"20250100001"));
    body->FieldByName(u"TB003")->SetValue(Variant(line));
    body->FieldByName(u"TB004")->SetValue(Variant(u"ITEM"));
    body->Post();
  }
  main->Post();
  // -1 sets no limit, and the answer counts the failed rows: one of the three lines.
  EXPECT_EQ(main->ApplyUpdates(-1), 1);
  EXPECT_EQ(Stored(u"SELECT TA002 FROM TSTTA WHERE TA001 = 'SO09'"), (std::vector<std::string>{"20250100001"}));
  EXPECT_EQ(Stored(u"SELECT TB003, TB004 FROM TSTTB WHERE TB001 = 'SO09' ORDER BY TB003"),
            (std::vector<std::string>{"0001|ITEM", "0002|", "0003|ITEM"}));
  // The failed line is the one change still pending; what was stored has left the change log.
  EXPECT_EQ(main->ChangeCount(), 1);
}

// A save whose rows all go in is applied without a savepoint a row; one
// with a failed row is applied again row by row. Whichever rows fail, and
// wherever they stand in the change log, the errors and the stored rows are
// those of the row-by-row save: the rows of the first attempt are gone, the
// good rows stored once, and nothing stored when the error limit is passed.
TEST_F(ApplyShapeTest, FailedRowsAnywhereInTheLogGiveTheRowByRowResult) {
  constexpr int kDocuments = 5;
  const std::vector<const char16_t*> lineNumbers{u"0001", u"0002", u"0003"};
  struct Case {
    const char* what;
    std::vector<int> failing;  // documents whose line 0002 is stored already
    int maxErrors;
  };
  const std::vector<Case> cases{
      {"first document, no limit", {0}, -1},
      {"middle document, no limit", {2}, -1},
      {"last document, no limit", {4}, -1},
      {"two documents, no limit", {1, 3}, -1},
      {"middle document, no error allowed", {2}, 0},
      {"two documents, one error allowed", {1, 3}, 1},
      {"nothing fails", {}, 0},
  };
  RemoteProvider provider(server_, u"pvdMain");
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    // Each case gets its own kind, SB0 to SB6, so rows stored by earlier cases in the same
    // database cannot collide with its keys or enter its queries.
    const WideString kind = u"SB" + plat::IntToStr(static_cast<int>(n));
    // Document 2 becomes 20250100002, the 11 characters TA002 declares. That holds for one digit,
    // so kDocuments must stay at 10 or below.
    const auto number = [](int d) { return u"2025010000" + plat::IntToStr(d); };
    for (int d : c.failing)
      db_->Execute(u"INSERT INTO TSTTB (TB001, TB002, TB003) VALUES (?, ?, '0002')", {kind, number(d)});

    Delta head;
    head.fields = {F(u"TA001", ftWideString, 4, {}), F(u"TA002", ftWideString, 11, {})};
    std::uint64_t id = 0;
    std::vector<std::uint64_t> failingIds;
    for (int d = 0; d < kDocuments; ++d) {
      DeltaRow document;
      document.id = ++id;
      document.status = usInserted;
      document.newValues = {Variant(kind), Variant(number(d))};
      Delta lines;
      lines.name = u"qryBody";
      // The lines carry no TB001 or TB002; the query on TB001 below finds them because the server
      // fills both from the header.
      lines.fields = {F(u"TB003", ftWideString, 4, {}), F(u"TB004", ftWideString, 20, {})};
      for (const char16_t* line : lineNumbers) {
        DeltaRow l;
        l.id = ++id;
        l.status = usInserted;
        l.newValues = {Variant(line), Variant(u"ITEM")};
        if (WideString(line) == u"0002" && std::count(c.failing.begin(), c.failing.end(), d))
          failingIds.push_back(l.id);
        lines.rows.push_back(l);
      }
      document.details = {lines};
      head.rows.push_back(document);
    }

    const ApplyResult result = provider.ApplyUpdates(head, c.maxErrors);
    // A negative limit keeps the good rows however many fail; otherwise the save stands while the
    // failures do not exceed the limit. Two failures against a limit of 1 roll it back.
    const bool kept = c.maxErrors < 0 || static_cast<int>(c.failing.size()) <= c.maxErrors;
    EXPECT_EQ(result.rolledBack, !kept);
    // Holds for a rolled-back save as well: with two failures and one allowed, both are reported,
    // not just those up to the limit.
    ASSERT_EQ(result.errors.size(), c.failing.size());
    for (std::size_t e = 0; e < result.errors.size(); ++e) {
      EXPECT_EQ(result.errors[e].rowId, failingIds[e]);
      // Each error carries the code of the one before it and the first carries 0, so the list can
      // be followed as a chain.
      EXPECT_EQ(result.errors[e].previousError, e ? result.errors[e - 1].errorCode : 0);
    }
    std::vector<std::string> documents, lines;
    for (int d = 0; d < kDocuments; ++d) {
      if (kept) documents.push_back(U8(number(d)));
      const bool fails = std::count(c.failing.begin(), c.failing.end(), d) > 0;
      for (const char16_t* line : lineNumbers) {
        // True for the row put in beforehand, which is there whatever becomes of the save and has
        // an empty TB004. For document 2 with no error allowed, the expected lines are
        // "20250100002|0002|" alone.
        const bool stored = WideString(line) == u"0002" && fails;
        if (kept || stored) lines.push_back(U8(number(d)) + "|" + U8(WideString(line)) + "|" + (stored ? "" : "ITEM"));
      }
    }
    EXPECT_EQ(Stored(u"SELECT TA002 FROM TSTTA WHERE TA001 = '" + kind + u"' ORDER BY TA002"), documents);
    EXPECT_EQ(Stored(u"SELECT TB002, TB003, TB004 FROM TSTTB WHERE TB001 = '" + kind + u"' ORDER BY TB002, TB003"),
              lines);
    EXPECT_FALSE(db_->InTransaction());
  }
}

// Each inserted value reaches the table as its column holds it, whether the
// row is a header or a line, and whichever columns the rows around it gave:
// a date in a text column as "yyyymmdd", a line's keys shared with its
// header as the header's, texts of every length and script unchanged.
TEST_F(ApplyShapeTest, InsertedValuesAreStoredAsTheirColumnsHoldThem) {
  const Variant date(plat::EncodeDate(2025, 1, 2));
  struct Case {
    const char* what;
    Variant headerDate;                  // TA003
    Variant lineKind, lineNumber, item;  // TB001, TB002, TB004
    Variant amount;                      // TB005
    std::string header, line;            // as stored
  };
  // Numbers come back in their shortest form, 2.5 as "2.5" and 1.0 as "1", while an amount given
  // as Null reads 0.
  const std::vector<Case> cases{
      {"plain values", Variant(u"20250101"), Variant(u"SC01"), Variant(u"20250100001"), Variant(u"ITEM"), Variant(2.5),
       "20250101", "SC01|20250100001|ITEM|2.5"},
      {"a date in a text column", date, Variant(u"SC01"), Variant(u"20250100001"), Variant(u"ITEM"), Variant(1.0),
       "20250102", "SC01|20250100001|ITEM|1"},
      {"line keys other than the header's", Variant(u"20250101"), Variant(u"XX99"), Variant(u"OTHER"), Variant(u"ITEM"),
       Variant(3.0), "20250101", "SC01|20250100001|ITEM|3"},
      {"line keys left empty", Variant(u"20250101"), Variant::Null(), Variant::Null(), Variant(u"ITEM"), Variant(4.0),
       "20250101", "SC01|20250100001|ITEM|4"},
      {"a long text and another script", Variant(u"20250101"), Variant(u"SC01"), Variant(u"20250100001"),
       Variant(u"長文字品號-ABCDEFGH"), Variant::Null(), "20250101", "SC01|20250100001|長文字品號-ABCDEFGH|0"},
      {"an empty text and no amount", Variant(u"20250101"), Variant(u"SC01"), Variant(u"20250100001"), Variant(u""),
       Variant::Null(), "20250101", "SC01|20250100001||0"},
  };
  RemoteProvider provider(server_, u"pvdMain");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases write under the same keys, so the rows of the last one go first. XX99 is cleared
    // as well, so that a line stored under its own keys could not be left over.
    db_->Execute(u"DELETE FROM TSTTA WHERE TA001 = 'SC01'");
    db_->Execute(u"DELETE FROM TSTTB WHERE TB001 IN ('SC01', 'XX99')");
    Delta head;
    head.fields = {F(u"TA001", ftWideString, 4, {}), F(u"TA002", ftWideString, 11, {}),
                   F(u"TA003", ftWideString, 8, {})};
    DeltaRow document;
    document.id = 1;
    document.status = usInserted;
    document.newValues = {Variant(u"SC01"), Variant(u"20250100001"), c.headerDate};
    Delta lines;
    lines.name = u"qryBody";
    // Unlike the save above, the lines do name TB001 and TB002, so the header's keys have to win
    // over given values: XX99 and OTHER end as SC01 and 20250100001.
    lines.fields = {F(u"TB001", ftWideString, 4, {}), F(u"TB002", ftWideString, 11, {}),
                    F(u"TB003", ftWideString, 4, {}), F(u"TB004", ftWideString, 20, {}), F(u"TB005", ftFloat, 0, {})};
    DeltaRow line;
    line.id = 2;
    line.status = usInserted;
    line.newValues = {c.lineKind, c.lineNumber, Variant(u"0001"), c.item, c.amount};
    lines.rows = {line};
    document.details = {lines};
    head.rows = {document};
    const ApplyResult result = provider.ApplyUpdates(head, 0);
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : U8(result.errors[0].message));
    EXPECT_EQ(Stored(u"SELECT TA003 FROM TSTTA WHERE TA001 = 'SC01'"), (std::vector<std::string>{c.header}));
    // Looks under XX99 too, so a line kept under its own kind would appear in the result instead
    // of vanishing from it.
    EXPECT_EQ(Stored(u"SELECT TB001, TB002, TB004, TB005 FROM TSTTB WHERE TB003 = '0001' AND TB001 IN ('SC01', "
                     u"'XX99')"),
              (std::vector<std::string>{c.line}));
  }
}

}  // namespace
