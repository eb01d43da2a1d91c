// The shared dataset routines of the base layer: cascade delete through
// nested datasets, reopening with a query condition, packets at the end of
// the rows and the first empty required field.
#include <gtest/gtest.h>

#include "framework/kernel/KnlBase.h"
#include "platform/data/DataSource.h"
#include "tests/framework/DmBaseTest.h"

using namespace formstest;
using plat::data::DataSetField;
using plat::data::ftInteger;
using plat::data::ftWideString;

namespace {

// Two kinds of test share this fixture: local ones build datasets below owner, the others open a
// TdmBase module against the inherited provider. Freeing owner frees the datasets created with it,
// so main and detail may not be used after that until MakeDocument sets them again.
class KnlBaseTest : public DmBaseTest {
 protected:
  // A local document: a header row with a nested body of `lines` rows.
  void MakeDocument(int lines) {
    // A test may build its document twice. Freeing the earlier owner here leaves TearDown just the
    // last one to release.
    if (owner) owner->Free();
    owner = plat::Create<plat::Component>(nullptr);
    main = new ClientDataSet(owner);
    main->SetName(u"cdsMain");
    main->FieldDefs().Add(u"TC001", ftWideString, 10);
    plat::data::FieldDef& body = main->FieldDefs().Add(u"qryBody1", plat::data::ftDataSet);
    body.ChildDefs = {Def(u"TD001", ftWideString, 10), Def(u"TD003", ftInteger)};
    main->CreateDataSet();
    detail = new ClientDataSet(owner);
    detail->SetName(u"cdsBody1");
    // The nested field exists once CreateDataSet has built the fields, so the link comes after
    // that. It must precede Open, because detail has no field definitions of its own and takes its
    // columns from qryBody1.
    detail->SetDataSetField(static_cast<DataSetField*>(main->FieldByName(u"qryBody1")));
    detail->Open();
    // The header row is posted before any line is added, since body rows belong to the current
    // header row.
    main->Append();
    main->FieldByName(u"TC001")->SetAsString(u"A1");
    main->Post();
    for (int i = 1; i <= lines; ++i) {
      detail->Append();
      detail->FieldByName(u"TD001")->SetAsString(u"A1");
      detail->FieldByName(u"TD003")->SetAsInteger(i);
      detail->Post();
    }
    // Merging the log turns the built rows into the unchanged baseline. Left as inserts, they
    // would vanish from the delta when deleted instead of appearing there as usDeleted.
    main->CheckBrowseMode();
    main->MergeChangeLog();
  }

  void TearDown() override {
    if (owner) owner->Free();
    DmBaseTest::TearDown();
  }

  plat::Component* owner = nullptr;
  ClientDataSet* main = nullptr;
  ClientDataSet* detail = nullptr;
};

// Walks two levels, header rows and then their nested deltas, and keeps the delta's order. Index 1
// is TD003, the second column of the body, and the old values are read because a deleted row has
// no new ones.
std::vector<int> DeletedLines(const plat::data::Delta& delta) {
  std::vector<int> lines;
  for (const plat::data::DeltaRow& row : delta.rows)
    for (const plat::data::Delta& d : row.details)
      for (const plat::data::DeltaRow& r : d.rows)
        if (r.status == plat::data::usDeleted) lines.push_back(r.oldValues[1].ToInt());
  return lines;
}

}  // namespace

TEST_F(KnlBaseTest, CascadeDeleteTakesTheBodyRowsFromTheLastThenTheRecord) {
  MakeDocument(3);
  std::vector<int> order;
  // BeforeDelete runs while the row is still current, so TD003 gives the number of the line about
  // to go.
  detail->BeforeDelete = plat::data::DataSetNotifyEvent::From(
      [&](plat::data::DataSet* ds) { order.push_back(ds->FieldByName(u"TD003")->AsInteger()); });

  EXPECT_TRUE(DeleteRecordCascade(main, false));

  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(main->RecordCount(), 0);
  const plat::data::Delta delta = main->GetDelta();
  // The three line deletions are nested inside the one header row of the delta, not listed beside
  // it.
  ASSERT_EQ(delta.rows.size(), 1u);
  EXPECT_EQ(delta.rows[0].status, plat::data::usDeleted);
  EXPECT_EQ(DeletedLines(delta), (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(detail->ControlsDisabled());
}

TEST_F(KnlBaseTest, CascadeDeleteOfARecordBeingInsertedOnlyCancelsIt) {
  MakeDocument(2);
  // The new record is left unposted. Deleting it is a cancel, so the cursor returns to A1 with its
  // two lines and the change count stays 0, even though xAll is true.
  main->Append();
  main->FieldByName(u"TC001")->SetAsString(u"NEW");

  EXPECT_TRUE(DeleteRecordCascade(main, true));

  EXPECT_EQ(main->State(), plat::data::dsBrowse);
  EXPECT_EQ(main->RecordCount(), 1);
  EXPECT_EQ(main->FieldByName(u"TC001")->AsString(), u"A1");
  EXPECT_EQ(detail->RecordCount(), 2);
  EXPECT_EQ(main->ChangeCount(), 0);
}

TEST_F(KnlBaseTest, CascadeDeleteOfANestedDatasetWithAllEmptiesItAndKeepsTheRecord) {
  MakeDocument(3);
  EXPECT_TRUE(DeleteRecordCascade(detail, true));
  EXPECT_EQ(detail->RecordCount(), 0);
  EXPECT_EQ(main->RecordCount(), 1);
  // Changing nested rows can leave the header in edit state; this posts it before the delta is
  // read.
  main->CheckBrowseMode();
  EXPECT_EQ(DeletedLines(main->GetDelta()), (std::vector<int>{3, 2, 1}));

  // Without xAll a nested dataset loses its current row only.
  MakeDocument(3);
  detail->First();
  EXPECT_TRUE(DeleteRecordCascade(detail, false));
  EXPECT_EQ(detail->RecordCount(), 2);
  EXPECT_TRUE(DeleteRecordCascade(nullptr, true));
}

TEST_F(KnlBaseTest, FirstEmptyRequiredFieldOfTheEntryThatNamesTheDataset) {
  owner = plat::Create<plat::Component>(nullptr);
  // A dataset with the fields the list names.
  auto* ds = new ClientDataSet(owner);
  ds->SetName(u"cdsMain");
  for (const char16_t* name : {u"TC001", u"TC002", u"TC003", u"TC004"}) ds->FieldDefs().Add(name, ftWideString, 10);
  ds->CreateDataSet();
  // The row stays in insert state with TC003 filled, so TC001, TC002 and TC004 are the empty ones.
  ds->Append();
  ds->FieldByName(u"TC003")->SetAsString(u"X");

  struct Case {
    const char16_t* list;
    const char16_t* readOnly;  // a field made read-only first, or nullptr
    const char16_t* hidden;
    const char16_t* expected;  // nullptr: none found
  } cases[] = {
      {u"cdsMain:TC001,TC002", u"TC001", nullptr, u"TC002"},
      {u"cdsBody1:TD001;CDSMAIN:TC003,TC002", nullptr, nullptr, u"TC002"},
      {u"cdsMain:TC099,TC003,TC001", nullptr, nullptr, u"TC001"},
      {u"cdsMain:TC001,TC002", nullptr, u"TC001", u"TC002"},
      {u"cdsMain:TC001", u"TC001", nullptr, nullptr},
      {u"cdsMain:TC003", nullptr, nullptr, nullptr},
      {u"cdsBody1:TC001,TC002", nullptr, nullptr, nullptr},
      {u"", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.list));
    // Both flags are set anew on all fields, so no case inherits a lock or a hidden field from the
    // one before.
    for (Field* f : ds->Fields()) {
      f->SetReadOnly(c.readOnly && f->FieldName() == c.readOnly);
      f->SetVisible(!(c.hidden && f->FieldName() == c.hidden));
    }
    Field* found = nullptr;
    EXPECT_EQ(FindEmptyRequiredField(ds, c.list, found), c.expected != nullptr);
    if (c.expected) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->FieldName(), c.expected);
    }
  }
  Field* none = nullptr;
  EXPECT_FALSE(FindEmptyRequiredField(nullptr, u"cdsMain:TC001", none));
}

TEST_F(KnlBaseTest, ReopenSendsTheConditionAndOrderToTheProvider) {
  auto* module = MakeModule<TdmBase>({Def(u"TC001", ftWideString, 10)});
  provider->rows = {Row({{u"TC001", Variant(u"A1")}})};
  ASSERT_TRUE(module->ConnectToServer());

  struct Case {
    const char16_t* where;
    const char16_t* sentWhere;
  } cases[] = {
      {u"all", u""},
      {u"ALL", u""},
      {u"TC001 = N'A1'", u"TC001 = N'A1'"},
      {u"1=2", u"1=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.where));
    // Connecting and the previous case have sent requests too; clearing them lets the count of one
    // stand for this reopen.
    provider->requests.clear();
    EXPECT_TRUE(ReopenWithCondition(module->cdsMain, c.where, u"TC001 DESC", brokers));
    EXPECT_TRUE(module->cdsMain->Active());
    ASSERT_EQ(provider->requests.size(), 1u);
    // Element 0 carries the condition and element 1 the order. The word all, in either letter
    // case, goes out as an empty condition, while 1=2 is passed on unchanged.
    const Variant& sent = provider->requests[0].data;
    ASSERT_TRUE(plat::VarIsArray(sent));
    EXPECT_EQ(plat::VarToStr(sent[0]), c.sentWhere);
    EXPECT_EQ(plat::VarToStr(sent[1]), u"TC001 DESC");
  }
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(KnlBaseTest, RefusedConditionLeavesTheDatasetClosedAndTellsTheUser) {
  auto* module = MakeModule<TdmBase>({Def(u"TC001", ftWideString, 10)});
  ASSERT_TRUE(module->ConnectToServer());
  // Set after connecting, so that the module's own opening succeeds and the reopen is what gets
  // refused.
  provider->failure = u"Invalid column name 'TX'";

  EXPECT_FALSE(ReopenWithCondition(module->cdsMain, u"TX = 1", u"", brokers));

  EXPECT_FALSE(module->cdsMain->Active());
  EXPECT_NE(AlertLog().find("ReopenWithCondition :Invalid column name 'TX'"), std::string::npos);
  EXPECT_EQ(MessageCodes(), std::vector<WideString>{WideString(c_sReopenFailedKind) + c_sReopenFailedCode});

  // Without a login context only the log hears of it; the module stays usable.
  EXPECT_FALSE(ReopenWithCondition(module->cdsMain, u"TX = 1", u""));
  // Still the one dialog of the first call: the second, made without brokers, added none.
  EXPECT_EQ(driver.Dialogs().size(), 1u);
  provider->failure.clear();
  EXPECT_TRUE(ReopenWithCondition(module->cdsMain, u"All", u""));
  EXPECT_TRUE(module->cdsMain->Active());
}

TEST_F(KnlBaseTest, LastButtonGoesToTheLastRowThenFetchesTheNextPacket) {
  auto* module = MakeModule<TdmBase>({Def(u"TC001", ftInteger)});
  // Fifty rows are more than one packet of 39, so 11 remain for the second fetch.
  for (int i = 1; i <= 50; ++i) provider->rows.push_back(Row({{u"TC001", Variant(i)}}));
  ASSERT_TRUE(module->ConnectToServer());
  ClientDataSet* cds = module->cdsMain;
  // The scroll handler would fetch by itself; this is the button alone.
  cds->AfterScroll.Clear();
  ASSERT_EQ(cds->RecordCount(), 39);

  GoLastOrNextPacket(cds);
  EXPECT_EQ(cds->FieldByName(u"TC001")->AsInteger(), 39);
  EXPECT_EQ(cds->RecordCount(), 39);
  // Stepping past row 39 sets Eof, and the second call then fetches instead of moving: 39 + 11 =
  // 50.
  cds->Next();
  ASSERT_TRUE(cds->Eof());
  GoLastOrNextPacket(cds);
  EXPECT_EQ(cds->RecordCount(), 50);
  EXPECT_EQ(provider->counts, (std::vector<int>{39, 39}));
}

TEST_F(KnlBaseTest, PacketAtTheEndIsFetchedOnlyWhileBrowsingWithTheSourceQuiet) {
  auto* module = MakeModule<TdmBase>({Def(u"TC001", ftInteger)});
  for (int i = 1; i <= 45; ++i) provider->rows.push_back(Row({{u"TC001", Variant(i)}}));
  ASSERT_TRUE(module->ConnectToServer());
  ClientDataSet* cds = module->cdsMain;
  cds->AfterScroll.Clear();
  int stateChanges = 0;
  module->dsMain->OnStateChange = plat::data::NotifyEvent::From([&](plat::Component*) { ++stateChanges; });

  // The cursor is still at the start after opening, so nothing is fetched.
  FetchNextPacketAtEof(cds, module->dsMain);  // not at the end
  EXPECT_EQ(cds->RecordCount(), 39);
  cds->Last();
  cds->Next();
  cds->Edit();
  FetchNextPacketAtEof(cds, module->dsMain);  // editing
  EXPECT_EQ(cds->RecordCount(), 39);
  cds->Cancel();
  cds->Last();
  cds->Next();
  // Edit and Cancel have already fired the handler; from here the counter shows what the fetch
  // itself triggers.
  stateChanges = 0;
  FetchNextPacketAtEof(cds, module->dsMain);
  EXPECT_EQ(cds->RecordCount(), 45);
  EXPECT_EQ(stateChanges, 0);
  // Silence alone would also result from a handler taken off and forgotten, so its presence
  // afterwards is checked as well.
  EXPECT_TRUE(module->dsMain->OnStateChange.Assigned());
  EXPECT_FALSE(cds->ControlsDisabled());
}
