// The change log: status per row, cancel, revert, undo, merge, and applying
// through a provider with reconcile errors.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Follows edits from the dataset's change log to a provider and back. SetUp fills a TableProvider
// with four rows and opens a remote dataset on it; MakeChanges then leaves one modified, one
// inserted and one deleted row, the state from which nearly all the tests start. They undo, merge
// or apply those changes and check the count, the status and the data left behind. FailRows makes
// the provider refuse chosen rows and must be called before ApplyUpdates, which hands each refusal
// to OnReconcileError. Status moves the cursor to the row it asks about, and some later checks
// read that row.
class ChangeLog : public DataFixture {
 protected:
  void SetUp() override {
    provider = std::make_shared<TableProvider>();
    provider->fields = {Def(u"ID", ftInteger), Def(u"NAME", ftWideString, 10)};
    for (int i = 1; i <= 4; ++i) {
      PacketRow r;
      // IDs 1 to 4 get the names a to d: for i = 3 the character is 'a' + 2, which is c.
      r.values = {i, WideString(1, static_cast<char16_t>(u'a' + i - 1))};
      provider->rows.push_back(r);
    }
    cds = Remote(provider, u"cdsMain");
    cds->Open();
  }
  // Modifies row 1, inserts row 5, deletes row 3.
  void MakeChanges() {
    cds->First();
    cds->Edit();
    cds->FieldByName(u"NAME")->SetAsString(u"A!");
    cds->Post();
    cds->Append();
    cds->FieldByName(u"ID")->SetAsInteger(5);
    cds->FieldByName(u"NAME")->SetAsString(u"e");
    cds->Post();
    // The delete comes last, so it is the first change that UndoLastChange takes back.
    cds->Locate(u"ID", 3);
    cds->Delete();
  }
  std::string Status(int id) {
    // Locate does not find a deleted row, so a deleted ID reports "gone", the same as one that was
    // never there. On a hit the cursor stays on the row.
    if (!cds->Locate(u"ID", id)) return "gone";
    switch (cds->UpdateStatus()) {
      case usUnmodified: return "unmodified";
      case usModified: return "modified";
      case usInserted: return "inserted";
      case usDeleted: return "deleted";
    }
    return "?";
  }
  // Fails the rows whose ID is in `failing`.
  void FailRows(std::vector<int> failing, bool rolledBack = false) {
    // The lambda captures by value because the provider keeps it and calls it after FailRows has
    // returned.
    provider->onApply = [failing, rolledBack](const Delta& d, int) {
      ApplyResult r;
      r.rolledBack = rolledBack;
      int id = d.FieldIndex(u"ID");
      for (const DeltaRow& row : d.rows) {
        // A delete carries no new values, so its ID has to be read from the old ones.
        const auto& values = row.newValues.empty() ? row.oldValues : row.newValues;
        int v = values[static_cast<std::size_t>(id)].ToInt();
        if (std::find(failing.begin(), failing.end(), v) == failing.end()) continue;
        RowError e;
        // The row id ties the error to its row in the delta; the ID column would not do, since it
        // can be edited.
        e.rowId = row.id;
        e.message = u"Row " + IntToStr(v) + u" refused";
        e.context = u"UPDATE T";
        // The code is derived from the ID so that a test can tell which row it belongs to: row 5
        // gives 105.
        e.errorCode = 100 + v;
        e.previousError = 7;
        // The values follow the order of the provider's fields, ID and then NAME.
        e.curValues = {v, u"server"};
        r.errors.push_back(e);
      }
      r.errorCount = static_cast<int>(r.errors.size());
      return r;
    };
  }

  // Shared with the dataset, so a test can replace onApply between two applies and read what
  // arrived in applied.
  std::shared_ptr<TableProvider> provider;
  ClientDataSet* cds = nullptr;
};

TEST_F(ChangeLog, StatusOfEachRowAndTheCount) {
  EXPECT_EQ(cds->ChangeCount(), 0);
  MakeChanges();
  EXPECT_EQ(cds->ChangeCount(), 3);
  EXPECT_EQ(Status(1), "modified");
  EXPECT_EQ(Status(2), "unmodified");
  EXPECT_EQ(Status(3), "gone");
  EXPECT_EQ(Status(5), "inserted");
  // A new row edited again stays a new row; deleting it leaves no trace.
  cds->Locate(u"ID", 5);
  cds->Edit();
  cds->FieldByName(u"NAME")->SetAsString(u"E");
  cds->Post();
  EXPECT_EQ(Status(5), "inserted");
  cds->Delete();
  // Of the three changes the insert is gone altogether, which leaves the edit of row 1 and the
  // delete of row 3.
  EXPECT_EQ(cds->ChangeCount(), 2);
}

TEST_F(ChangeLog, CancelUpdatesRestoresRowsValuesAndOrder) {
  MakeChanges();
  cds->CancelUpdates();
  EXPECT_EQ(cds->ChangeCount(), 0);
  EXPECT_EQ(Column(cds, u"NAME"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ChangeLog, RevertRecordTakesBackOneRow) {
  MakeChanges();
  cds->Locate(u"ID", 1);
  cds->RevertRecord();
  EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), "a");
  EXPECT_EQ(cds->ChangeCount(), 2);
  cds->Locate(u"ID", 5);
  cds->RevertRecord();
  EXPECT_EQ(Status(5), "gone");
  // What remains is the delete of row 3, which neither revert touched.
  EXPECT_EQ(cds->ChangeCount(), 1);
}

TEST_F(ChangeLog, UndoLastChangeStepsBack) {
  MakeChanges();
  EXPECT_TRUE(cds->UndoLastChange(true));  // the delete
  // Passing true takes the cursor to the restored row, so the ID can be read without a Locate.
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_TRUE(cds->UndoLastChange(true));  // the insert
  EXPECT_EQ(Status(5), "gone");
  EXPECT_TRUE(cds->UndoLastChange(false));  // the edit
  EXPECT_EQ(cds->ChangeCount(), 0);
  EXPECT_FALSE(cds->UndoLastChange(true));
  EXPECT_EQ(Column(cds, u"NAME"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ChangeLog, MergeChangeLogKeepsTheDataAsTheNewOriginal) {
  MakeChanges();
  cds->MergeChangeLog();
  EXPECT_EQ(cds->ChangeCount(), 0);
  EXPECT_EQ(Status(1), "unmodified");
  EXPECT_EQ(Column(cds, u"NAME"), (std::vector<std::string>{"A!", "b", "d", "e"}));
  // After a merge there is no older state to return to, so cancelling must change nothing.
  cds->CancelUpdates();
  EXPECT_EQ(Column(cds, u"NAME"), (std::vector<std::string>{"A!", "b", "d", "e"}));
}

TEST_F(ChangeLog, ApplySendsTheChangesAndMergesThem) {
  MakeChanges();
  int before = 0, after = 0;
  cds->BeforeApplyUpdates = RemoteEvent::From([&](plat::Component*, Variant&) { ++before; });
  cds->AfterApplyUpdates = RemoteEvent::From([&](plat::Component*, Variant&) { ++after; });
  EXPECT_EQ(cds->ApplyUpdates(0), 0);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  ASSERT_EQ(provider->applied.size(), 1u);
  const Delta& d = provider->applied[0];
  ASSERT_EQ(d.rows.size(), 3u);
  EXPECT_EQ(d.rows[0].Kind(), ukModify);
  EXPECT_EQ(d.rows[1].Kind(), ukInsert);
  EXPECT_EQ(d.rows[2].Kind(), ukDelete);
  EXPECT_EQ(d.rows[2].oldValues[0], Variant(3));
  EXPECT_EQ(cds->ChangeCount(), 0);
  // With an empty log the provider is not called at all, which is why applied still holds one
  // delta.
  EXPECT_EQ(cds->ApplyUpdates(0), 0);  // nothing left to send
  EXPECT_EQ(provider->applied.size(), 1u);
}

TEST_F(ChangeLog, ChangedRowsAreSentInTheOrderTheyWereFirstChanged) {
  // Keys moved up from the last row down: each row takes a key only after
  // its former holder gave it up, and the provider must see them so.
  for (int id : {4, 3, 2}) {
    ASSERT_TRUE(cds->Locate(u"ID", id));
    cds->Edit();
    // The IDs move 4 to 5, 3 to 4 and 2 to 3, which frees 2 for the row appended below.
    cds->FieldByName(u"ID")->SetAsInteger(id + 1);
    cds->Post();
  }
  cds->Locate(u"ID", 5);
  cds->Edit();
  cds->FieldByName(u"NAME")->SetAsString(u"d!");  // a second change keeps the row's place
  cds->Post();
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(2);
  cds->Post();
  EXPECT_EQ(cds->ApplyUpdates(0), 0);
  ASSERT_EQ(provider->applied.size(), 1u);
  const Delta& d = provider->applied[0];
  std::vector<int> oldIds;
  // An inserted row has no old values and is noted as 0, an ID that no row here uses.
  for (const DeltaRow& row : d.rows) oldIds.push_back(row.oldValues.empty() ? 0 : row.oldValues[0].ToInt());
  // The row that began as 4 was changed first and again near the end, yet it is sent once and in
  // first place.
  EXPECT_EQ(oldIds, (std::vector<int>{4, 3, 2, 0}));
}

TEST_F(ChangeLog, FailedRowKeepsItsDataOthersAreMerged) {
  MakeChanges();
  FailRows({5});
  int calls = 0;
  cds->OnReconcileError =
      ReconcileErrorEvent::From([&](ClientDataSet* ds, ReconcileError& e, UpdateKind kind, ReconcileAction& action) {
        ++calls;
        EXPECT_EQ(ds, cds);
        EXPECT_EQ(S(e.Message()), "Row 5 refused");
        EXPECT_EQ(S(e.Context()), "UPDATE T");
        EXPECT_EQ(e.ErrorCode(), 105);
        EXPECT_EQ(e.PreviousError(), 7);
        EXPECT_EQ(kind, ukInsert);
        EXPECT_EQ(e.NewValue(u"NAME"), Variant(u"e"));
        EXPECT_EQ(e.CurValue(u"name"), Variant(u"server"));
        EXPECT_EQ(ds->FieldByName(u"NAME")->CurValue(), Variant(u"server"));
        EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 5);  // the fields read the failed row
        // An inserted row has no earlier state, so its old value is null.
        EXPECT_TRUE(ds->FieldByName(u"NAME")->OldValue().IsNull());
        // The action arrives preset to raSkip, so a handler that leaves it alone keeps the row and
        // its change pending.
        EXPECT_EQ(action, raSkip);
      });
  // Puts the cursor away from the failed row, so the handler's reads of ID 5 show that the fields
  // were redirected and that the cursor did not happen to be there.
  cds->First();
  EXPECT_EQ(cds->ApplyUpdates(0), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cds->ChangeCount(), 1);
  EXPECT_EQ(Status(5), "inserted");
  // Reads row 5 because the Status(5) call just before left the cursor on it.
  EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), "e");
  EXPECT_EQ(Status(1), "unmodified");
  EXPECT_EQ(Status(3), "gone");
  // The next apply sends only the row that failed.
  provider->onApply = nullptr;
  EXPECT_EQ(cds->ApplyUpdates(0), 0);
  ASSERT_EQ(provider->applied.back().rows.size(), 1u);
  EXPECT_EQ(cds->ChangeCount(), 0);
}

TEST_F(ChangeLog, ReconcileActionsDecideWhatHappensToTheFailedRow) {
  struct Case {
    ReconcileAction action;
    int changeCount;    // after the apply
    std::string name1;  // NAME of row 1 afterwards
    std::string status1;
  };
  // Skip and correct leave the change pending, the latter with the corrected name. Merge keeps the
  // typed name as the new original, cancel returns to the old value, and refresh takes the
  // provider's current one.
  std::vector<Case> cases = {
      {raSkip, 1, "A!", "modified"},    {raCorrect, 1, "fixed", "modified"},    {raMerge, 0, "A!", "unmodified"},
      {raCancel, 0, "a", "unmodified"}, {raRefresh, 0, "server", "unmodified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    cds->CancelUpdates();
    MakeChanges();
    FailRows({1});
    cds->OnReconcileError =
        ReconcileErrorEvent::From([&](ClientDataSet*, ReconcileError& e, UpdateKind, ReconcileAction& action) {
          if (c.action == raCorrect) e.SetNewValue(u"NAME", u"fixed");
          action = c.action;
        });
    EXPECT_EQ(cds->ApplyUpdates(0), 1);
    EXPECT_EQ(cds->ChangeCount(), c.changeCount);
    // This must come before the NAME check, since it is the call that moves the cursor to row 1.
    EXPECT_EQ(Status(1), c.status1);
    EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), c.name1);
    // Row 5 was accepted, so it is merged whatever was decided for row 1.
    EXPECT_EQ(Status(5), "unmodified");
    cds->MergeChangeLog();
    // Back to the provider's rows for the next case.
    cds->Close();
    cds->Open();
  }
}

TEST_F(ChangeLog, AbortStopsReconcilingAndKeepsTheRest) {
  MakeChanges();
  FailRows({1, 5});
  int calls = 0;
  cds->OnReconcileError =
      ReconcileErrorEvent::From([&](ClientDataSet*, ReconcileError&, UpdateKind, ReconcileAction& action) {
        ++calls;
        action = raAbort;
      });
  EXPECT_EQ(cds->ApplyUpdates(-1), 2);
  EXPECT_EQ(calls, 1);
  // The edit of row 1 and the insert of row 5 both stay pending, although the handler was asked
  // about just one of them.
  EXPECT_EQ(cds->ChangeCount(), 2);
  EXPECT_EQ(Status(3), "gone");  // the delete went through and was merged
}

TEST_F(ChangeLog, AReconcileHandlerThatRaisesLeavesTheFieldsOnTheCursorsRow) {
  MakeChanges();
  FailRows({5});
  cds->OnReconcileError = ReconcileErrorEvent::From(
      [](ClientDataSet*, ReconcileError&, UpdateKind, ReconcileAction&) { throw DatabaseError(u"handler failed"); });
  cds->Locate(u"ID", 2);
  EXPECT_THROW(cds->ApplyUpdates(0), DatabaseError);
  Field* name = cds->FieldByName(u"NAME");
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(S(name->AsString()), "b");
  EXPECT_EQ(S(name->NewValue()), "b");
  EXPECT_EQ(S(name->OldValue()), "b");
  // All four readings must come from row 2. A redirection left over from the handler would show
  // the failed row's "e" or "server" instead.
  EXPECT_EQ(S(name->CurValue()), "b");
}

TEST_F(ChangeLog, NothingIsMergedWhenTheProviderRolledBack) {
  MakeChanges();
  FailRows({5}, true);
  EXPECT_EQ(cds->ApplyUpdates(0), 1);
  // One row was refused, but a rollback undoes the accepted ones as well, so all three changes
  // must stay in the log to be sent again.
  EXPECT_EQ(cds->ChangeCount(), 3);
  EXPECT_EQ(Status(1), "modified");
}

TEST_F(ChangeLog, ApplyPostsAPendingEditFirst) {
  cds->Edit();
  cds->FieldByName(u"NAME")->SetAsString(u"zz");
  EXPECT_EQ(cds->ApplyUpdates(0), 0);
  EXPECT_EQ(cds->State(), dsBrowse);
  ASSERT_EQ(provider->applied.size(), 1u);
  EXPECT_EQ(provider->applied[0].rows[0].newValues[1], Variant(u"zz"));
}

}  // namespace
}  // namespace datatest
