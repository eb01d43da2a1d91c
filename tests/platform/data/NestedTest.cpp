// Nested datasets at two levels: following the parent, editing through the
// levels, and one change log for master and detail rows.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// The order of values must match the provider's field list, and details holds one packet for each
// nested column of that row.
PacketRow Row(std::vector<Variant> values, std::vector<DataPacket> details = {}) {
  PacketRow r;
  r.values = std::move(values);
  r.details = std::move(details);
  return r;
}

DataPacket Rows(std::vector<PacketRow> rows) {
  DataPacket p;
  p.rows = std::move(rows);
  return p;
}

// The provider's data gives each level a different shape: document 001 has two lines with two and
// one sub-lines, and document 002 has one line with none. The expected counts in the tests rest on
// these numbers, so a row added here changes many of them.
class NestedSets : public DataFixture {
 protected:
  void SetUp() override {
    provider = std::make_shared<TableProvider>();
    // A nested column is a field like the others, so the rows below leave an unassigned value in
    // its slot and carry its content as a packet in details. Sub-lines have no nested column and
    // therefore need no such slot.
    provider->fields = {
        Def(u"TC001", ftWideString, 4), Def(u"TC002", ftWideString, 11), Def(u"FLAG", ftInteger),
        Nested(u"qryBody", {Def(u"TD001", ftWideString, 4), Def(u"TD002", ftWideString, 11),
                            Def(u"TD003", ftWideString, 4), Def(u"QTY", ftInteger),
                            Nested(u"qryFoot", {Def(u"TE003", ftWideString, 4), Def(u"TE004", ftWideString, 4),
                                                Def(u"NOTE", ftWideString, 10)})})};
    auto foot = [](const char16_t* line, const char16_t* sub, const char16_t* note) { return Row({line, sub, note}); };
    provider->rows = {
        Row({u"A", u"001", 1, Variant()},
            {Rows({Row({u"A", u"001", u"0001", 5, Variant()},
                       {Rows({foot(u"0001", u"01", u"f1"), foot(u"0001", u"02", u"f2")})}),
                   Row({u"A", u"001", u"0002", 7, Variant()}, {Rows({foot(u"0002", u"01", u"f3")})})})}),
        Row({u"A", u"002", 1, Variant()}, {Rows({Row({u"A", u"002", u"0001", 9, Variant()}, {Rows({})})})}),
    };
    // The datasets are linked from the top down, since body hangs on a field of main and foot_ on
    // a field of body.
    main = Remote(provider, u"cdsMain");
    main->Open();
    body = Detail(main, u"qryBody", u"cdsBody1");
    foot_ = Detail(body, u"qryFoot", u"cdsFoot");
  }
  std::vector<std::string> Lines() { return Column(body, u"TD003"); }
  std::vector<std::string> Notes() { return Column(foot_, u"NOTE"); }

  std::shared_ptr<TableProvider> provider;
  ClientDataSet* main = nullptr;
  ClientDataSet* body = nullptr;
  ClientDataSet* foot_ = nullptr;
};

TEST_F(NestedSets, DetailsFollowTheirParentAtEveryLevel) {
  EXPECT_EQ(main->FieldByName(u"qryBody")->Name(), u"cdsMainqryBody");
  EXPECT_EQ(main->FieldByName(u"qryBody")->ClassName(), u"TDataSetField");
  EXPECT_EQ(static_cast<DataSetField*>(main->FieldByName(u"qryBody"))->NestedDataSet(), body);
  EXPECT_EQ(body->ParentDataSet(), main);
  int bodyScrolls = 0;
  body->AfterScroll = DataSetNotifyEvent::From([&](DataSet*) { ++bodyScrolls; });

  // The steps build on each other: each one starts from the cursor positions the step before it
  // left, so their order matters.
  struct Step {
    const char* name;
    std::function<void()> move;
    std::vector<std::string> lines;
    std::vector<std::string> notes;
  };
  std::vector<Step> steps = {
      {"at open", [] {}, {"0001", "0002"}, {"f1", "f2"}},
      {"body next", [&] { body->Next(); }, {"0001", "0002"}, {"f3"}},
      {"master next", [&] { main->Next(); }, {"0001"}, {}},
      {"master first", [&] { main->First(); }, {"0001", "0002"}, {"f1", "f2"}},
      {"master by locate with controls disabled",
       [&] {
         // Details must follow the master even while its controls are disabled. The matching
         // EnableControls comes after the loop, because the expectations of this step are checked
         // with the controls still off.
         main->DisableControls();
         main->Locate(u"TC002", u"002");
       },
       {"0001"},
       {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.move();
    // The notes depend on which line is current in body, so they are read before Lines works on
    // body.
    EXPECT_EQ(Notes(), s.notes);
    EXPECT_EQ(Lines(), s.lines);
  }
  main->EnableControls();
  EXPECT_GT(bodyScrolls, 0);
  EXPECT_EQ(main->RecordCount(), 2);
}

TEST_F(NestedSets, ChangingADetailPutsEveryParentIntoEdit) {
  int mainEdits = 0;
  main->AfterEdit = DataSetNotifyEvent::From([&](DataSet*) { ++mainEdits; });
  // Only the innermost dataset is put into edit here; the two levels above follow by themselves,
  // and main's AfterEdit fires once although the edit passes through two levels.
  foot_->Edit();
  foot_->FieldByName(u"NOTE")->SetAsString(u"changed");
  EXPECT_EQ(body->State(), dsEdit);
  EXPECT_EQ(main->State(), dsEdit);
  EXPECT_EQ(mainEdits, 1);
  // This ends the edit of the sub-line only. The line and the document stay in edit until they are
  // posted themselves or, as with body below, the cursor moves on.
  foot_->Post();
  body->Next();  // posts the body (it was put into edit) and moves on
  EXPECT_EQ(body->State(), dsBrowse);
  EXPECT_EQ(main->State(), dsEdit);
  main->Post();
  // The line and the document were edited and posted without a value of their own changing, so the
  // sub-line is the one change counted.
  EXPECT_EQ(main->ChangeCount(), 1);
  EXPECT_EQ(main->UpdateStatus(), usUnmodified);  // only its detail changed
  body->First();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"changed", "f2"}));
}

TEST_F(NestedSets, CancellingTheMasterTakesBackItsDetailChanges) {
  body->Edit();
  body->FieldByName(u"QTY")->SetAsInteger(50);
  body->Post();
  body->Append();
  body->FieldByName(u"TD003")->SetAsString(u"0003");
  body->Post();
  foot_->Append();
  foot_->FieldByName(u"NOTE")->SetAsString(u"new");
  foot_->Post();
  EXPECT_EQ(main->ChangeCount(), 3);
  main->Cancel();
  EXPECT_EQ(main->ChangeCount(), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"0001", "0002"}));
  body->First();
  EXPECT_EQ(body->FieldByName(u"QTY")->AsInteger(), 5);

  // A master row that is being inserted takes its detail rows with it.
  main->Append();
  main->FieldByName(u"TC001")->SetAsString(u"B");
  // TD001 and TD002 are left unset, yet the line shows under the new document: a detail row
  // belongs to the master row that was current when it was added, not to one with matching key
  // values.
  body->Append();
  body->FieldByName(u"TD003")->SetAsString(u"0001");
  body->Post();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"0001"}));
  main->Cancel();
  EXPECT_EQ(main->ChangeCount(), 0);
  EXPECT_EQ(main->RecordCount(), 2);
  // With the new document gone, main is back on document 001, so its two lines show again.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"0001", "0002"}));
}

TEST_F(NestedSets, MasterAndDetailRowsTravelInOneDeltaWithTheirKeys) {
  // A new document with a line and a sub-line.
  main->Append();
  main->FieldByName(u"TC001")->SetAsString(u"B");
  main->FieldByName(u"TC002")->SetAsString(u"001");
  body->Append();
  // The keys of the master are copied by hand, because nesting alone does not fill them in and the
  // provider is to receive them as values of the line.
  body->FieldByName(u"TD001")->SetAsString(main->FieldByName(u"TC001")->AsString());
  body->FieldByName(u"TD002")->SetAsString(main->FieldByName(u"TC002")->AsString());
  body->FieldByName(u"TD003")->SetAsString(u"0001");
  body->Post();
  foot_->Append();
  foot_->FieldByName(u"TE003")->SetAsString(u"0001");
  foot_->FieldByName(u"NOTE")->SetAsString(u"n");
  foot_->Post();
  main->Post();
  // A changed line of an existing document.
  main->First();
  // The last line of document 001 is 0002, whose QTY of 7 becomes 70 below.
  body->Last();
  body->Edit();
  body->FieldByName(u"QTY")->SetAsInteger(70);
  body->Post();
  // Editing the line has put main into edit too, so main is posted before the updates are applied.
  main->Post();
  // Three inserted rows, one at each level, and one modified line make four; document 001 itself
  // does not count.
  EXPECT_EQ(main->ChangeCount(), 4);

  // The argument is the number of errors tolerated and the result the number that occurred.
  EXPECT_EQ(main->ApplyUpdates(0), 0);
  ASSERT_EQ(provider->applied.size(), 1u);
  const Delta& d = provider->applied[0];
  // The dataset column is no field of the delta; its rows travel in the details of each row
  // instead.
  EXPECT_EQ(d.FieldIndex(u"qryBody"), -1);
  ASSERT_EQ(d.rows.size(), 2u);
  // The existing document comes first in the delta, although the new one was entered before it.
  const DeltaRow& existing = d.rows[0];
  EXPECT_EQ(existing.status, usUnmodified);
  // A document with no change of its own is sent because its line changed, and its old values
  // carry the key that says which document the line belongs to.
  EXPECT_EQ(existing.oldValues[static_cast<std::size_t>(d.FieldIndex(u"TC002"))], Variant(u"001"));
  ASSERT_EQ(existing.details.size(), 1u);
  const Delta& lines = existing.details[0];
  EXPECT_EQ(lines.name, u"qryBody");
  ASSERT_EQ(lines.rows.size(), 1u);
  EXPECT_EQ(lines.rows[0].status, usModified);
  int qty = lines.FieldIndex(u"QTY");
  EXPECT_EQ(lines.rows[0].oldValues[static_cast<std::size_t>(qty)], Variant(7));
  EXPECT_EQ(lines.rows[0].newValues[static_cast<std::size_t>(qty)], Variant(70));
  // Changed tells per column whether the row alters it: QTY went from 7 to 70, while TD003 was not
  // touched.
  EXPECT_TRUE(lines.rows[0].Changed(qty));
  EXPECT_FALSE(lines.rows[0].Changed(lines.FieldIndex(u"TD003")));

  const DeltaRow& added = d.rows[1];
  EXPECT_EQ(added.status, usInserted);
  EXPECT_EQ(added.Kind(), ukInsert);
  ASSERT_EQ(added.details.size(), 1u);
  const DeltaRow& line = added.details[0].rows[0];
  // An inserted row has its content in newValues, so the copied key is looked up there.
  EXPECT_EQ(line.newValues[static_cast<std::size_t>(added.details[0].FieldIndex(u"TD001"))], Variant(u"B"));
  ASSERT_EQ(line.details.size(), 1u);
  EXPECT_EQ(line.details[0].name, u"qryFoot");
  EXPECT_EQ(line.details[0].rows[0].status, usInserted);

  // A successful apply empties the log for the details as well as for the master.
  EXPECT_EQ(main->ChangeCount(), 0);
  EXPECT_EQ(body->ChangeCount(), 0);
}

// Each document's changed lines reach the provider in the order they were
// changed in that document, whatever was changed in the others in between.
TEST_F(NestedSets, EachDocumentsLinesGoInTheOrderTheyWereChanged) {
  // The document is located first, since body holds only the lines of the current one. A failed
  // ASSERT leaves just this lambda, not the test, so later steps would still run.
  auto edit = [&](const char16_t* document, const char16_t* line, int qty) {
    ASSERT_TRUE(main->Locate(u"TC002", Variant(document)));
    ASSERT_TRUE(body->Locate(u"TD003", Variant(line)));
    body->Edit();
    body->FieldByName(u"QTY")->SetAsInteger(qty);
    body->Post();
    // body->Edit has put main into edit; posting it ends that before the next call moves main to
    // another document.
    main->Post();
  };
  edit(u"001", u"0002", 70);
  ASSERT_TRUE(main->Locate(u"TC002", Variant(u"002")));
  body->Append();
  body->FieldByName(u"TD001")->SetAsString(u"A");
  body->FieldByName(u"TD002")->SetAsString(u"002");
  body->FieldByName(u"TD003")->SetAsString(u"0002");
  body->Post();
  main->Post();
  edit(u"001", u"0001", 50);
  edit(u"002", u"0001", 90);

  EXPECT_EQ(main->ApplyUpdates(0), 0);
  ASSERT_EQ(provider->applied.size(), 1u);
  const Delta& d = provider->applied[0];
  ASSERT_EQ(d.rows.size(), 2u);
  for (const DeltaRow& document : d.rows) {
    ASSERT_EQ(document.details.size(), 1u);
    const Delta& lines = document.details[0];
    // TD003 is read from the new values of an inserted line and from the old values of a modified
    // one, which did not change it.
    const auto at = static_cast<std::size_t>(lines.FieldIndex(u"TD003"));
    std::vector<std::string> order;
    for (const DeltaRow& line : lines.rows)
      order.push_back(S(line.status == usInserted ? line.newValues[at] : line.oldValues[at]));
    EXPECT_EQ(order, (std::vector<std::string>{"0002", "0001"}));
  }
}

TEST_F(NestedSets, DeletingAllDetailRowsFromTheLast) {
  // The cascade delete of the system: from the last row until none is left,
  // the sub-lines of each line first, with controls disabled.
  body->DisableControls();
  body->Last();
  // Last leaves Bof true only when no row is left, which ends both loops. It is called again after
  // each Delete so that the next row is taken from the end too.
  while (!body->Bof()) {
    foot_->Last();
    while (!foot_->Bof()) {
      foot_->Delete();
      foot_->Last();
    }
    body->Delete();
    body->Last();
  }
  body->EnableControls();
  EXPECT_EQ(body->RecordCount(), 0);
  // Deleting lines changes the document, so main is in edit and has to be posted.
  EXPECT_EQ(main->State(), dsEdit);
  main->Post();
  // Two lines and their three sub-lines give five deletions.
  EXPECT_EQ(main->ChangeCount(), 5);
  Delta d = main->GetDelta();
  ASSERT_EQ(d.rows.size(), 1u);
  const Delta& lines = d.rows[0].details[0];
  ASSERT_EQ(lines.rows.size(), 2u);
  int td003 = lines.FieldIndex(u"TD003");
  for (const DeltaRow& line : lines.rows) {
    EXPECT_EQ(line.Kind(), ukDelete);
    bool first = line.oldValues[static_cast<std::size_t>(td003)] == Variant(u"0001");
    ASSERT_EQ(line.details.size(), 1u);
    EXPECT_EQ(line.details[0].rows.size(), first ? 2u : 1u);
  }
}

TEST_F(NestedSets, ClosingTheParentClosesItsDetails) {
  main->Close();
  EXPECT_FALSE(body->Active());
  EXPECT_FALSE(foot_->Active());
  // The dataset field was the parent's own; the detail now has none.
  EXPECT_EQ(body->DataSetField(), nullptr);
}

TEST_F(NestedSets, PersistentDatasetFieldsKeepTheirDetailAcrossReopening) {
  auto* m = new ClientDataSet(root_);
  m->SetName(u"cdsM");
  m->SetProvider(provider);
  // The fields are created by hand and owned by root_, so closing m does not destroy them and b
  // keeps its link. In the test above the fields came with the open and went with the close.
  auto* key = new WideStringField(root_);
  key->SetFieldName(u"TC002");
  key->SetDataSet(m);
  auto* nested = new DataSetField(root_);
  nested->SetFieldName(u"qryBody");
  nested->SetDataSet(m);
  auto* b = new ClientDataSet(root_);
  b->SetDataSetField(nested);
  b->Open();  // opens the parent first
  EXPECT_TRUE(m->Active());
  EXPECT_EQ(b->RecordCount(), 2);
  m->Close();
  EXPECT_FALSE(b->Active());
  m->Open();
  // Opening m again does not count on b following; b is opened explicitly, and then follows m to
  // document 002 with its single line.
  b->Open();
  m->Next();
  EXPECT_EQ(b->RecordCount(), 1);
  // Only the two declared fields exist, although the provider sends four columns.
  EXPECT_EQ(m->FieldCount(), 2);
}

// Whether a detail holds rows under any line of its master, as a walk over
// the lines would find them: whichever line is current and whatever the
// filters show; a row being typed counts, deleted rows do not.
TEST_F(NestedSets, RowsUnderAnyParentRowAreSeenFromEveryLine) {
  struct Step {
    const char* name;
    std::function<void()> act;
    bool rows;
  };
  // The steps run in order on one state. A line that is being edited or added makes the answer
  // true even with no sub-line under it, as the steps after the typed row is given up and after
  // body->Append show; cancelling the line makes it false again.
  const std::vector<Step> steps = {
      {"first document, first line", [] {}, true},
      {"first document, second line", [&] { body->Next(); }, true},
      {"first document, its rows filtered out",
       [&] {
         // No note has this text, so foot_ shows nothing while its rows still exist.
         foot_->SetFilter(u"NOTE = 'none'");
         foot_->SetFiltered(true);
       },
       true},
      {"second document: no rows under its line",
       [&] {
         foot_->SetFiltered(false);
         main->Next();
       },
       false},
      {"a row typed under the line", [&] { foot_->Append(); }, true},
      {"the typed row given up, its line still edited", [&] { foot_->Cancel(); }, true},
      {"the line's edit given up", [&] { body->Cancel(); }, false},
      {"a line being added", [&] { body->Append(); }, true},
      {"the line given up", [&] { body->Cancel(); }, false},
      {"first document, every row deleted",
       [&] {
         main->First();
         // The lines themselves stay and only their sub-lines go, two under the first and one
         // under the second, so the final answer is false with lines still present.
         for (body->First(); !body->Eof(); body->Next())
           while (!foot_->IsEmpty()) foot_->Delete();
       },
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(foot_->HasRowsUnderAnyParentRow(), step.rows);
  }
  // A dataset without a parent and a closed detail both answer false instead of raising an error.
  EXPECT_FALSE(main->HasRowsUnderAnyParentRow());  // not nested
  foot_->Close();
  EXPECT_FALSE(foot_->HasRowsUnderAnyParentRow());
}

}  // namespace
}  // namespace datatest
