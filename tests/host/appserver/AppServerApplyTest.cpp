// Saving change logs whose rows repeat a shape: the field lists of many body
// change logs, and inserted rows that give values for different columns.
#include <gtest/gtest.h>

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
    for (std::size_t i = 0; i < c.fields.size(); ++i) line.newValues.emplace_back(static_cast<int>(i));
    body.rows = {line};
    master.details = {body};
    d.rows.push_back(master);
  }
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
  ApplyShapeTest() {
    std::vector<Variant> login{
        VarArrayOf({u"TSTI01", u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
    EXPECT_EQ(plat::com::OleCallRef(server_, u"Connect", login).ToInt(), 0);
  }
  ~ApplyShapeTest() override { root_->Free(); }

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

  coretest::TempDir dir_;
  std::shared_ptr<host::SqlDatabase> db_ =
      host::OpenServerDatabase(dir_.Wide("server.db"), plat::W(ERP_DEMO_SEED_FILE));
  Variant server_ = Variant(host::MakeAppServerObject(std::make_shared<host::AppServer>(db_)));
  plat::Component* root_ = new plat::Component(nullptr);
};

// Rows of one save leave different columns empty: each stores what it gave,
// and a column it left empty takes the table's default.
TEST_F(ApplyShapeTest, InsertedRowsStoreTheColumnsEachOfThemGave) {
  auto* main = new ClientDataSet(root_);
  main->SetName(u"cdsMain");
  main->SetProvider(std::make_shared<RemoteProvider>(server_, u"pvdMain"));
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
  db_->Execute(u"INSERT INTO TSTTB (TB001, TB002, TB003) VALUES ('SO09', '20250100001', '0002')");
  auto* main = new ClientDataSet(root_);
  main->SetName(u"cdsMain");
  main->SetProvider(std::make_shared<RemoteProvider>(server_, u"pvdMain"));
  main->DataRequest(VarArrayOf({u"1=2", u""}));
  main->Open();
  auto* body = new ClientDataSet(root_);
  body->SetName(u"cdsBody");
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
  EXPECT_EQ(main->ApplyUpdates(-1), 1);
  EXPECT_EQ(Stored(u"SELECT TA002 FROM TSTTA WHERE TA001 = 'SO09'"), (std::vector<std::string>{"20250100001"}));
  EXPECT_EQ(Stored(u"SELECT TB003, TB004 FROM TSTTB WHERE TB001 = 'SO09' ORDER BY TB003"),
            (std::vector<std::string>{"0001|ITEM", "0002|", "0003|ITEM"}));
  EXPECT_EQ(main->ChangeCount(), 1);
}

}  // namespace
