// States, the edit cycle and its events, navigation, and what data links hear.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Each test gets a fresh `cds` from SetUp with rows (1,a), (2,b), (3,c), its change log merged and
// its cursor on the first row, so every count and record number below starts from there. The
// dataset belongs to `root_`, which the base fixture frees, so no test deletes it. TraceEvents
// makes the dataset append each event's name to `log`, which a test clears just before the
// operation it wants to observe.
class DataSetStates : public DataFixture {
 protected:
  void SetUp() override {
    cds = Local({Def(u"ID", ftInteger), Def(u"NAME", ftWideString, 10)}, {{1, u"a"}, {2, u"b"}, {3, u"c"}});
  }
  void TraceEvents() {
    // Assigning to the event replaces the handler that was there. The handler keeps only `this`
    // and the name pointer, so the name must outlive it, which the string literals below do.
    auto on = [this](DataSetNotifyEvent& e, const char* name) {
      e = DataSetNotifyEvent::From([this, name](DataSet*) { log.push_back(name); });
    };
    on(cds->BeforeInsert, "BeforeInsert");
    on(cds->AfterInsert, "AfterInsert");
    on(cds->BeforeEdit, "BeforeEdit");
    on(cds->AfterEdit, "AfterEdit");
    on(cds->BeforePost, "BeforePost");
    on(cds->AfterPost, "AfterPost");
    on(cds->BeforeCancel, "BeforeCancel");
    on(cds->AfterCancel, "AfterCancel");
    on(cds->BeforeDelete, "BeforeDelete");
    on(cds->AfterDelete, "AfterDelete");
    on(cds->BeforeScroll, "BeforeScroll");
    on(cds->AfterScroll, "AfterScroll");
    on(cds->OnNewRecord, "OnNewRecord");
  }
  ClientDataSet* cds = nullptr;
  std::vector<std::string> log;
};

// The cases share one dataset and run in sequence, each starting where the one before stopped. The
// post ends the append, the edit, cancel and delete work on the row just added, and the later
// cases walk the three rows that remain. Moving or removing a case changes what the following ones
// see.
TEST_F(DataSetStates, EventsOfEachOperationInOrder) {
  TraceEvents();
  struct Case {
    const char* name;
    std::function<void()> op;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"append", [&] { cds->Append(); }, {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
      {"post",
       [&] {
         cds->FieldByName(u"ID")->SetAsInteger(4);
         cds->Post();
       },
       {"BeforePost", "AfterPost"}},
      {"edit", [&] { cds->Edit(); }, {"BeforeEdit", "AfterEdit"}},
      {"cancel", [&] { cds->Cancel(); }, {"BeforeCancel", "AfterCancel"}},
      {"delete", [&] { cds->Delete(); }, {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
      {"next",
       [&] {
         // The move to the first row can raise scroll events too, so the log is emptied before the
         // one Next that is measured.
         cds->First();
         log.clear();
         cds->Next();
       },
       {"BeforeScroll", "AfterScroll"}},
      {"edited row posts when leaving",
       [&] {
         // The written NAME marks the row as modified, and that is why leaving it posts. Clearing
         // the log afterwards drops the events of Edit itself.
         cds->Edit();
         cds->FieldByName(u"NAME")->SetAsString(u"z");
         log.clear();
         cds->Next();
       },
       {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
      {"untouched row is cancelled when leaving",
       [&] {
         // No field is written between Edit and Prior, so there is nothing to save and the edit is
         // cancelled instead of posted.
         cds->Edit();
         log.clear();
         cds->Prior();
       },
       {"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.op();
    EXPECT_EQ(log, c.expected);
  }
}

// While the new row is not posted, RecNo is -1. Inserting on row 2 and posting gives 1, 15, 2, 3
// with the cursor on record 2; the appended 99 then becomes record 5.
TEST_F(DataSetStates, InsertGoesBeforeTheCurrentRowAndAppendToTheEnd) {
  cds->Next();  // on 2
  cds->Insert();
  EXPECT_EQ(cds->State(), dsInsert);
  EXPECT_EQ(cds->RecNo(), -1);
  cds->FieldByName(u"ID")->SetAsInteger(15);
  cds->Post();
  EXPECT_EQ(cds->RecNo(), 2);
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(99);
  cds->Post();
  EXPECT_EQ(cds->RecNo(), 5);
  EXPECT_EQ(Column(cds, u"ID"), (std::vector<std::string>{"1", "15", "2", "3", "99"}));
  EXPECT_EQ(cds->RecordCount(), 5);
}

// Values written by OnNewRecord don't count as a change, so Modified stays false after the first
// Append and First discards the row, leaving 3. The second time the test writes ID itself,
// Modified turns true, and the same First posts the row, giving 4.
TEST_F(DataSetStates, NewRowThatWasNeverWrittenIsDroppedWhenTheCursorMoves) {
  cds->OnNewRecord = DataSetNotifyEvent::From([](DataSet* ds) { ds->FieldByName(u"NAME")->SetAsString(u"default"); });
  cds->Append();
  EXPECT_FALSE(cds->Modified());
  cds->First();
  EXPECT_EQ(cds->RecordCount(), 3);
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(4);
  EXPECT_TRUE(cds->Modified());
  cds->First();
  EXPECT_EQ(cds->RecordCount(), 4);
  EXPECT_EQ(cds->State(), dsBrowse);
}

// With no row to edit, Edit goes to dsInsert rather than raising. The posted row is reported as
// usInserted because, unlike the rows Local fills in, it has not been merged out of the change
// log.
TEST_F(DataSetStates, EditOnAnEmptyDatasetStartsAnInsert) {
  ClientDataSet* empty = Local({Def(u"ID", ftInteger)}, {}, u"empty");
  EXPECT_TRUE(empty->IsEmpty());
  empty->Edit();
  EXPECT_EQ(empty->State(), dsInsert);
  empty->FieldByName(u"ID")->SetAsInteger(1);
  empty->Post();
  EXPECT_EQ(empty->RecordCount(), 1);
  EXPECT_EQ(empty->UpdateStatus(), usInserted);
}

// The order of the cases matters for `empty`: the delete needs it open, the closed-dataset case
// then closes it, and the last case relies on it still being closed when it calls Open.
TEST_F(DataSetStates, OperationsThatDoNotFitTheStateRaise) {
  struct Case {
    const char* name;
    std::function<void()> op;
    std::string message;
  };
  ClientDataSet* empty = Local({Def(u"ID", ftInteger)}, {}, u"empty");
  std::vector<Case> cases = {
      {"post while browsing", [&] { cds->Post(); }, "Dataset not in edit or insert mode"},
      {"delete on empty", [&] { empty->Delete(); }, "Cannot perform this operation on an empty dataset"},
      {"unknown field", [&] { cds->FieldByName(u"NOPE"); }, "Field 'NOPE' not found"},
      {"closed dataset",
       [&] {
         empty->Close();
         empty->RecordCount();
       },
       "Cannot perform this operation on a closed dataset"},
      {"field list while open", [&] { (new IntegerField(root_))->SetDataSet(cds); },
       "Cannot perform this operation on an open dataset"},
      {"open without provider", [&] { empty->Open(); }, "Missing data provider or data packet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.op();
      // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(S(e.Message()), c.message);
    }
  }
  // FindField answers an unknown name with null, where FieldByName raises as in the table above.
  EXPECT_EQ(cds->FindField(u"NOPE"), nullptr);
  EXPECT_EQ(cds->FindField(u"name"), cds->FieldByName(u"NAME"));
}

// Field names are found whatever the case of their letters, ASCII or not,
// whether a name is shorter than, as long as or longer than the blocks the
// names are hashed in; a name that differs in more than case is not found.
TEST_F(DataSetStates, FieldsAreFoundByNameWhateverTheCaseOfTheirLetters) {
  // No rows are needed, since only the field list is searched. The names mix lengths from two to
  // ten letters and put non-ASCII letters in different places.
  ClientDataSet* names =
      Local({Def(u"Qty", ftInteger), Def(u"Code", ftInteger), Def(u"OrderLine7", ftInteger), Def(u"Straße", ftInteger),
             Def(u"ıd", ftInteger), Def(u"Größe_x", ftInteger), Def(u"Tag@1", ftInteger)},
            {}, u"cdsNames");
  struct Case {
    const char16_t* asked;
    const char16_t* field;  // nullptr: not found
  };
  // Letters are matched one for one. "STRASSE" does not find "Straße" because ß is not expanded to
  // two letters, while "ID" finds "ıd" because the capital of dotless ı is I. The characters @
  // (0x40) and ` (0x60) differ by the same bit as A and a, so "TAG`1" makes sure that folding by
  // this bit stays limited to letters.
  const Case cases[] = {
      {u"QTY", u"Qty"},
      {u"qty", u"Qty"},
      {u"CODE", u"Code"},
      {u"cODE", u"Code"},
      {u"orderline7", u"OrderLine7"},
      {u"ORDERLINE7", u"OrderLine7"},
      {u"STRASSE", nullptr},
      {u"STRAßE", u"Straße"},
      {u"straße", u"Straße"},
      {u"ID", u"ıd"},
      {u"Id", u"ıd"},
      {u"GRÖSSE_X", nullptr},
      {u"gröSSE_x", nullptr},
      {u"GRÖßE_X", u"Größe_x"},
      {u"Cod", nullptr},
      {u"Code ", nullptr},
      {u"C@de", nullptr},
      {u"Qtz", nullptr},
      {u"tag@1", u"Tag@1"},
      {u"TAG`1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.asked));
    Field* found = names->FindField(c.asked);
    if (!c.field) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    // An ASSERT is needed because the next line dereferences the pointer; it ends the whole test,
    // not just this case.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(S(found->FieldName()), U8(c.field));
  }
}

// A name asked for is found as the fields stand now: after a field was
// asked for, renamed, taken out of the dataset, freed or joined by another.
TEST_F(DataSetStates, FieldsAreFoundByTheirNamesAsTheyStandNow) {
  // The dataset stays closed until CreateDataSet at the end, because its field list can't be
  // changed while it is open. A lookup precedes the renames and removals on purpose: an answer
  // remembered from it would show up as an old name still found or a new one missed.
  auto* ds = new ClientDataSet(root_);
  ds->SetName(u"cdsLines");
  Field* item = AddField(ds, ftString, u"TD004", 20);
  Field* qty = AddField(ds, ftFloat, u"TD008");
  ASSERT_EQ(ds->FindField(u"td004"), item);
  item->SetFieldName(u"TD004C1");
  EXPECT_EQ(ds->FindField(u"TD004"), nullptr);
  EXPECT_EQ(ds->FindField(u"td004c1"), item);
  // This name has 17 characters against 7 before, so the rename also changes the length class of
  // the name.
  item->SetFieldName(u"ItemCodeOfTheLine");
  EXPECT_EQ(ds->FindField(u"TD004C1"), nullptr);
  EXPECT_EQ(ds->FindField(u"ITEMCODEOFTHELINE"), item);
  // Taking a field out of the dataset does not free it. It still belongs to the dataset's owner,
  // so the same object can join again below.
  qty->SetDataSet(nullptr);
  EXPECT_EQ(ds->FindField(u"TD008"), nullptr);
  qty->SetDataSet(ds);
  EXPECT_EQ(ds->FindField(u"td008"), qty);
  // `item` dangles from here on; only its former name is used afterwards.
  item->Free();
  EXPECT_EQ(ds->FindField(u"ItemCodeOfTheLine"), nullptr);
  EXPECT_EQ(ds->FindField(u"TD008"), qty);
  // No column definitions were added, so the dataset is created from its remaining persistent
  // field. The lookup must return that very object, not a newly made field.
  ds->CreateDataSet();
  EXPECT_EQ(ds->FieldByName(u"Td008"), qty);
}

// The pending row is thrown away and no stored row is touched, so the count stays at 3 instead of
// dropping to 2.
TEST_F(DataSetStates, DeleteWhileInsertingOnlyCancels) {
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(9);
  cds->Delete();
  EXPECT_EQ(cds->State(), dsBrowse);
  EXPECT_EQ(cds->RecordCount(), 3);
}

// A failed Post leaves the dataset in dsInsert with the values typed so far. The second Post
// therefore works on the same row with ID 4 and needs no new Append.
TEST_F(DataSetStates, RequiredFieldsAndPostErrorActions) {
  cds->FieldByName(u"NAME")->SetRequired(true);
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(4);
  try {
    cds->Post();
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(S(e.Message()), "Field 'NAME' must have a value");
  }
  EXPECT_EQ(cds->State(), dsInsert);

  int calls = 0;
  // The handler repairs the row before it asks for daRetry, so the repeated attempt succeeds. A
  // count of exactly one call shows that the retry did not fail again.
  cds->OnPostError = DataSetErrorEvent::From([&](DataSet* ds, DatabaseError&, DataAction& action) {
    ++calls;
    ds->FieldByName(u"NAME")->SetAsString(u"fixed");
    action = daRetry;
  });
  cds->Post();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cds->State(), dsBrowse);
  EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), "fixed");

  // NAME is missing again in the next row, so Post fails for the same reason, but daAbort makes it
  // surface as AbortError.
  cds->OnPostError = DataSetErrorEvent::From([](DataSet*, DatabaseError&, DataAction& action) { action = daAbort; });
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(5);
  EXPECT_THROW(cds->Post(), AbortError);
}

// The steps build on each other. Eof turns true after Last or after a move that runs out of rows,
// not by landing on the last row: the second "next" reaches record 3 with Eof false, and the third
// moves 0 rows and sets it. Bof mirrors this at the top. MoveBy returns the rows really moved, so
// -5 from record 3 gives -2.
TEST_F(DataSetStates, NavigationFlags) {
  struct Step {
    const char* move;
    int recNo;
    bool bof;
    bool eof;
    int moved;
  };
  std::vector<Step> steps = {
      {"first", 1, true, false, 0},   {"next", 2, false, false, 1},   {"next", 3, false, false, 1},
      {"next", 3, false, true, 0},    {"next", 3, false, true, 0},    {"prior", 2, false, false, -1},
      {"last", 3, false, true, 0},    {"by-5", 1, true, false, -2},   {"by+1", 2, false, false, 1},
      {"recno3", 3, false, false, 0}, {"prior", 2, false, false, -1}, {"prior", 1, false, false, -1},
      {"prior", 1, true, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.move);
    std::string m = s.move;
    // First, Last and SetRecNo don't report a distance, so their steps expect the 0 set here.
    int moved = 0;
    if (m == "first") cds->First();
    if (m == "last") cds->Last();
    if (m == "next") moved = cds->MoveBy(1);
    if (m == "prior") moved = cds->MoveBy(-1);
    if (m == "by-5") moved = cds->MoveBy(-5);
    if (m == "by+1") moved = cds->MoveBy(1);
    if (m == "recno3") cds->SetRecNo(3);
    EXPECT_EQ(cds->RecNo(), s.recNo);
    EXPECT_EQ(cds->Bof(), s.bof);
    EXPECT_EQ(cds->Eof(), s.eof);
    EXPECT_EQ(moved, s.moved);
  }
  // A walk with Eof sees every row once.
  EXPECT_EQ(Column(cds, u"ID"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DataSetStates, DisabledControlsHearNothingUntilTheLastEnable) {
  auto* src = new DataSource(root_);
  src->SetDataSet(cds);
  CountingLink link;
  link.SetDataSource(src);
  EXPECT_TRUE(link.Active());
  // Drops the notices that attaching the link caused, so the totals below count only what follows.
  link.Reset();

  // Disabling nests: two calls need two EnableControls before anything is heard, which is why the
  // first one below still leaves the total at 0.
  cds->DisableControls();
  cds->DisableControls();
  EXPECT_TRUE(cds->ControlsDisabled());
  cds->Next();
  cds->Edit();
  cds->FieldByName(u"NAME")->SetAsString(u"q");
  cds->Post();
  cds->Append();
  EXPECT_EQ(link.Total(), 0);
  cds->EnableControls();
  EXPECT_TRUE(cds->ControlsDisabled());
  EXPECT_EQ(link.Total(), 0);
  cds->EnableControls();
  EXPECT_FALSE(cds->ControlsDisabled());
  // The state moved from browse to insert meanwhile: one state notice and
  // one dataset-changed notice.
  EXPECT_EQ(link.editing, 1);
  EXPECT_EQ(link.changed, 1);
  // The scroll, the field write and the post made meanwhile are not replayed one by one; the
  // single changed notice stands for them all.
  EXPECT_EQ(link.record, 0);
  EXPECT_EQ(link.scrolled, 0);
  cds->EnableControls();  // one too many does nothing
  EXPECT_FALSE(cds->ControlsDisabled());
}

TEST_F(DataSetStates, LinksHearFieldChangesScrollsAndWritePendingEditsBeforePost) {
  auto* src = new DataSource(root_);
  src->SetDataSet(cds);
  CountingLink link;
  link.SetDataSource(src);
  link.Reset();
  cds->Next();
  EXPECT_EQ(link.scrolled, 1);
  EXPECT_TRUE(link.Edit());  // AutoEdit puts the dataset into edit
  EXPECT_EQ(cds->State(), dsEdit);
  EXPECT_EQ(link.editing, 1);
  link.fieldsChanged.clear();
  Field* name = cds->FieldByName(u"NAME");
  name->SetAsString(u"typed");
  ASSERT_EQ(link.fieldsChanged.size(), 1u);
  EXPECT_EQ(link.fieldsChanged[0], name);
  // The control writes what the user typed when the post asks; its own
  // write does not come back to it.
  link.onUpdateData = [&] { name->SetAsString(u"from edit"); };
  link.fieldsChanged.clear();
  cds->Post();
  EXPECT_EQ(link.update, 1);
  EXPECT_TRUE(link.fieldsChanged.empty());
  EXPECT_EQ(S(name->AsString()), "from edit");
  // The first notice came from entering edit, the second from Post returning to browse.
  EXPECT_EQ(link.editing, 2);
  cds->Close();
  EXPECT_FALSE(link.Active());

  // Freeing the source leaves the link without one.
  src->Free();
  EXPECT_EQ(link.DataSource(), nullptr);
}

// While a link writes its own edit, field changes are kept from it. That block has to be lifted
// even when the write throws, or the link would miss the change made after the failed Post.
TEST_F(DataSetStates, AControlThatFailsToWriteItsEditStillHearsLaterChanges) {
  auto* src = new DataSource(root_);
  src->SetDataSet(cds);
  CountingLink link;
  link.SetDataSource(src);
  link.onUpdateData = [] { throw DatabaseError(u"The typed text is no number"); };
  cds->Edit();
  EXPECT_THROW(cds->Post(), DatabaseError);
  EXPECT_EQ(cds->State(), dsEdit);
  link.onUpdateData = nullptr;
  link.fieldsChanged.clear();
  Field* name = cds->FieldByName(u"NAME");
  name->SetAsString(u"typed");
  ASSERT_EQ(link.fieldsChanged.size(), 1u);
  EXPECT_EQ(link.fieldsChanged[0], name);
}

// A handler that raises while the dataset shows it another record (a row
// under the filter, a row read aside, the value a check is looking at) leaves
// the dataset in the state it had and, where the view still stands, the
// fields on the cursor's row with its stored values.
TEST_F(DataSetStates, AHandlerThatRaisesLeavesTheFieldsOnTheCursorsRow) {
  Field* id = cds->FieldByName(u"ID");
  struct Case {
    const char* name;
    std::function<void()> act;
    DataSetState state;  // afterwards
    bool viewStands;     // a filter that fails leaves no rows in view
  };
  const std::vector<Case> cases = {
      {"filter",
       [&] {
         cds->OnFilterRecord = FilterRecordEvent::From([](DataSet*, bool&) { throw DatabaseError(u"filter failed"); });
         cds->SetFiltered(true);
       },
       dsBrowse, false},
      {"row read aside", [&] { cds->ReadRecord(2, [] { throw DatabaseError(u"read failed"); }); }, dsBrowse, true},
      {"check of a new value",
       [&] {
         id->OnValidate = FieldNotifyEvent::From([](Field*) { throw DatabaseError(u"refused"); });
         cds->Edit();
         id->SetAsInteger(9);
       },
       dsEdit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the cursor on row 2, whose values 2 and "b" are what the fields must show after the
    // failure.
    cds->First();
    cds->Next();
    EXPECT_THROW(c.act(), DatabaseError);
    EXPECT_EQ(cds->State(), c.state);
    if (c.viewStands) {
      EXPECT_EQ(id->AsInteger(), 2);
      EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), "b");
    }
    // Each case must hand on a browsing, unfiltered dataset without handlers. After the filter
    // case, for example, no rows are in view, and the next case could not reach row 2.
    if (cds->State() == dsEdit) cds->Cancel();
    cds->OnFilterRecord.Clear();
    id->OnValidate.Clear();
    cds->SetFiltered(false);
  }
}

TEST_F(DataSetStates, DataSourceEventsReportStateAndData) {
  auto* src = new DataSource(root_);
  std::vector<std::string> seen;
  src->OnStateChange = NotifyEvent::From([&](plat::Component*) { seen.push_back("state"); });
  // A null field means the notice concerns the record as a whole, logged as plain "data"; a change
  // to one field is logged with its name.
  src->OnDataChange = DataChangeEvent::From(
      [&](plat::Component*, Field* f) { seen.push_back(f ? "data:" + S(f->FieldName()) : "data"); });
  src->SetDataSet(cds);
  EXPECT_EQ(src->State(), dsBrowse);
  cds->Edit();
  cds->FieldByName(u"ID")->SetAsInteger(7);
  std::vector<std::string> expected = {"state", "state", "data", "data:ID"};
  EXPECT_EQ(seen, expected);
  // A disabled source reports dsInactive although the dataset itself is still in edit.
  src->SetEnabled(false);
  EXPECT_EQ(src->State(), dsInactive);
}

// Valid indexes for two fields are 0 and 1, so 2 raises. Moving NAME to index 0 pushes ID to 1.
// FieldValues follows the order of the names asked for, not the field order, so "ID;NAME" still
// gives 1 before "a".
TEST_F(DataSetStates, FieldsByIndexAndPosition) {
  EXPECT_EQ(cds->FieldCount(), 2);
  EXPECT_EQ(cds->Fields(1), cds->FieldByName(u"NAME"));
  EXPECT_THROW(cds->Fields(2), BoundsError);
  cds->FieldByName(u"NAME")->SetIndex(0);
  EXPECT_EQ(cds->Fields(0)->FieldName(), u"NAME");
  EXPECT_EQ(cds->FieldByName(u"ID")->Index(), 1);
  // Fields made from the columns are named after the dataset and the column.
  EXPECT_EQ(cds->FieldByName(u"NAME")->Name(), u"cdsNAME");
  EXPECT_EQ(cds->FindComponent(u"cdsID"), cds->FieldByName(u"ID"));
  EXPECT_EQ(cds->FieldValues(u"ID;NAME"), Variant(VarArrayOf({1, u"a"})));
}

}  // namespace
}  // namespace datatest
