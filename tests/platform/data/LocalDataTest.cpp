// Datasets created locally from their fields or definitions, emptied, and
// fields the server never sees.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Builds datasets in memory from field objects or definitions and checks how rows, nested rows,
// the change log and client-only fields behave. Fields or definitions are set up first, then
// CreateDataSet makes the dataset usable and rows are added. The last test instead opens a dataset
// through a provider and looks at the request that reached it.
class LocalData : public DataFixture {};

TEST_F(LocalData, CreatedFromPersistentFieldsWithANestedDataset) {
  auto* master = new ClientDataSet(root_);
  master->SetName(u"cdsMain");
  auto* key = new WideStringField(root_);
  key->SetFieldName(u"TC001");
  key->SetSize(4);
  key->SetDataSet(master);
  auto* lines = new DataSetField(root_);
  lines->SetFieldName(u"qryBody");
  lines->SetDataSet(master);
  auto* body = new ClientDataSet(root_);
  body->SetName(u"cdsBody1");
  auto* line = new IntegerField(root_);
  line->SetFieldName(u"TD003");
  line->SetDataSet(body);
  // Ties the line dataset to the master's field, so it shows the lines of the current master row.
  // It is opened rather than created, after the master exists.
  body->SetDataSetField(lines);

  master->CreateDataSet();
  body->Open();
  master->AppendRecord({u"A"});
  body->AppendRecord({1});
  body->AppendRecord({2});
  master->Post();
  master->AppendRecord({u"B"});
  // The master now stands on the new row B, which has no lines yet. The lines of A come back once
  // the cursor returns there.
  EXPECT_EQ(body->RecordCount(), 0);
  master->First();
  EXPECT_EQ(Column(body, u"TD003"), (std::vector<std::string>{"1", "2"}));
  // Two master rows and two lines make four changes, so nested rows count in the master's log.
  EXPECT_EQ(master->ChangeCount(), 4);
  // Text longer than the field's size is cut to it.
  master->Edit();
  key->SetAsString(u"ABCDEFG");
  EXPECT_EQ(S(key->AsString()), "ABCD");
}

TEST_F(LocalData, FieldsCreatedFromDefinitionsOutliveAClose) {
  auto* cds = new ClientDataSet(root_);
  cds->FieldDefs().Add(u"ID", ftInteger, 0, true);
  cds->FieldDefs().Add(u"NAME", ftWideString, 8);
  // Names are compared without regard to case, so id clashes with ID.
  EXPECT_THROW(cds->FieldDefs().Add(u"id", ftInteger), DatabaseError);
  cds->CreateFieldsFromDefs();
  Field* name = cds->FieldByName(u"NAME");
  EXPECT_EQ(name->Size(), 8);
  EXPECT_TRUE(cds->FieldByName(u"ID")->Required());
  cds->CreateDataSet();
  cds->Close();
  // The same field object is found after the close, so a pointer taken earlier stays valid and
  // works again once the dataset is recreated.
  EXPECT_EQ(cds->FieldByName(u"NAME"), name);
  cds->CreateDataSet();
  cds->Append();
  name->SetAsString(u"x");
  EXPECT_THROW(cds->Post(), DatabaseError);  // ID is required
}

TEST_F(LocalData, EmptyDataSetDropsRowsWithoutLoggingThem) {
  ClientDataSet* cds = Local({Def(u"ID", ftInteger)}, {{1}, {2}});
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(3);
  cds->Post();
  cds->EmptyDataSet();
  EXPECT_EQ(cds->RecordCount(), 0);
  // The log is emptied too, including the entry for the appended row 3.
  EXPECT_EQ(cds->ChangeCount(), 0);
  EXPECT_TRUE(cds->Eof());
  EXPECT_TRUE(cds->Bof());
  cds->InsertRecord({7});
  EXPECT_EQ(cds->RecordCount(), 1);
  // Only what came after the emptying can be taken back.
  EXPECT_TRUE(cds->UndoLastChange(false));
  // The first undo took back the inserted 7 and nothing is left in the log, so the call reports
  // false.
  EXPECT_FALSE(cds->UndoLastChange(false));
  EXPECT_EQ(cds->RecordCount(), 0);
}

TEST_F(LocalData, InternalCalculatedFieldsAreWritableAndStayOnTheClient) {
  auto* cds = new ClientDataSet(root_);
  cds->FieldDefs().Add(u"ID", ftInteger);
  auto* id = new IntegerField(root_);
  id->SetFieldName(u"ID");
  id->SetDataSet(cds);
  auto* memo = new WideStringField(root_);
  memo->SetFieldName(u"TC999");
  memo->SetSize(1);
  // The field has no definition, yet it takes writes and keeps its value through Post, cut to its
  // size of one character.
  memo->SetFieldKind(fkInternalCalc);
  memo->SetDataSet(cds);
  cds->CreateDataSet();
  cds->Append();
  id->SetAsInteger(1);
  memo->SetAsString(u"xyz");
  cds->Post();
  EXPECT_EQ(S(memo->AsString()), "x");
  cds->First();
  EXPECT_EQ(S(memo->AsString()), "x");
  Delta d = cds->GetDelta();
  // ID is the only column in the delta.
  EXPECT_EQ(d.fields.size(), 1u);
  EXPECT_EQ(d.FieldIndex(u"TC999"), -1);
}

TEST_F(LocalData, CommandTextParamsAndDataRequestReachTheProvider) {
  auto provider = std::make_shared<TableProvider>();
  provider->fields = {Def(u"ID", ftInteger)};
  ClientDataSet* cds = Remote(provider);
  cds->SetCommandText(u"select * from T");
  cds->Params().CreateParam(ftInteger, u"P1").Value = 5;
  // The request is answered before the dataset is opened.
  EXPECT_EQ(cds->DataRequest(VarArrayOf({u"", u"ID"})), Variant(u"ok"));
  cds->Open();
  // Stops the test if nothing was fetched, since the lines below read the first fetch.
  ASSERT_EQ(provider->fetches.size(), 1u);
  EXPECT_EQ(provider->fetches[0].commandText, u"select * from T");
  ASSERT_EQ(provider->fetches[0].params.size(), 1u);
  EXPECT_EQ(provider->fetches[0].params[0].Value, Variant(5));
  EXPECT_THROW(cds->Params().ParamByName(u"P2"), DatabaseError);
  EXPECT_TRUE(cds->IsEmpty());
  // With no rows there is no current record, and the record number is -1 rather than 0.
  EXPECT_EQ(cds->RecNo(), -1);
}

}  // namespace
}  // namespace datatest
