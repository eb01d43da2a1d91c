// System columns: recognised by name, added where a dataset lacks them,
// labelled by language, shown and hidden together, and filled with the audit
// values and the FLAG mark when a row is added or edited.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "runtime/KnlRadical.h"
#include "tests/framework/DmRadicalTest.h"

using namespace formstest;
using plat::data::ClientDataSet;
using plat::data::Field;
using plat::data::FieldDef;

namespace {

// Two business columns come first, one text and one float, followed by one column per entry of
// c_ManagerFields. Tests that look up a system column by name depend on this. Taking the names,
// types and sizes from the table means a column added there reaches these datasets without an edit
// here.
std::vector<FieldDef> AuditDefs() {
  std::vector<FieldDef> defs{Def(u"TC001", plat::data::ftWideString, 20), Def(u"TC010", plat::data::ftFloat)};
  for (const TManagerFieldDef& m : c_ManagerFields) defs.push_back(Def(m.Name, m.DataType, m.Size));
  return defs;
}

// Fixture for the audit tests. SetUp gives the login context a user group and a data group but no
// data user, so the stamped DataGroup has a value to show while DataUser is expected to be empty.
class DmRadicalAuditTest : public DmRadicalTest {
 protected:
  void SetUp() override {
    DmRadicalTest::SetUp();
    brokers->SetUserGroup(u"G01");
    brokers->SetDataGroup(u"DG1");
    dm->SetTODAY(u"20240315");
  }

  // A row saved earlier: in the dataset and no longer in its change log.
  ClientDataSet* SavedRow(int flag) {
    // Needs the data module that SetUp made. The dataset comes back open and browsing, so a caller
    // must call Edit before a stamp can take effect.
    ClientDataSet* ds = MakeDataSet(u"cdsMain", AuditDefs());
    ds->Append();
    ds->FieldByName(u"TC001")->SetAsString(u"A");
    ds->FieldByName(u"FLAG")->SetAsInteger(flag);
    ds->Post();
    // Merging empties the change log, so the row counts as already stored. Without it the row
    // would still be a pending insert, and the FLAG tests would follow the new-row path instead of
    // the edit path.
    ds->MergeChangeLog();
    return ds;
  }

  // The date value plus the time as a fraction of a day gives one fixed moment. Its time part is
  // what CREATE_TIME and MODI_TIME are expected to show as 09:05:07.
  plat::ScopedClock clock{plat::DateTime{plat::EncodeDate(2024, 3, 15).value + plat::EncodeTime(9, 5, 7).value}};
};

}  // namespace

TEST_F(DmRadicalAuditTest, SystemColumnsAreKnownByNameInAnyCase) {
  struct Case {
    const char16_t* name;
    bool system;
  } cases[] = {
      {u"create_date", true}, {u"CREATEDATE", false}, {u"FLAG", true},   {u"Sync_Count", true}, {u"DATAUSER", true},
      {u"OV_ERPMA002", true}, {u"KVS_FLOWID", true},  {u"FLAG ", false}, {u"", false},          {u"TC001", false},
  };
  // Case is ignored but the rest of the name must match exactly: DATAUSER is accepted for
  // DataUser, while a missing underscore or a trailing blank makes the name an ordinary column.
  for (const Case& c : cases) EXPECT_EQ(dm->ChkManagerField(c.name), c.system) << plat::U8(c.name);
}

TEST_F(DmRadicalAuditTest, MissingColumnsAreAddedHiddenAlsoToNestedDatasets) {
  auto* main = new ClientDataSet(dm);
  main->SetName(u"cdsMain");
  AddField(main, new plat::data::WideStringField(dm), u"TC001", 10);
  // COMPANY exists beforehand in both datasets with different sizes, 10 here and 30 in the body.
  // The standard size is 20, so this one must be widened and the larger one must not be cut.
  AddField(main, new plat::data::WideStringField(dm), u"COMPANY", 10);
  auto* bodyField =
      dynamic_cast<plat::data::DataSetField*>(AddField(main, new plat::data::DataSetField(dm), u"qryBody1"));
  auto* body = new ClientDataSet(dm);
  body->SetName(u"cdsBody1");
  AddField(body, new plat::data::WideStringField(dm), u"TD001", 10);
  AddField(body, new plat::data::WideStringField(dm), u"COMPANY", 30);
  body->SetDataSetField(bodyField);

  // Only the main dataset is handed over. The body gets its columns because it hangs on the main
  // dataset's qryBody1 field, which was linked just above.
  dm->AddManagerFields(main);

  for (ClientDataSet* ds : {main, body}) {
    SCOPED_TRACE(plat::U8(ds->Name()));
    EXPECT_FALSE(ds->Active());
    for (const TManagerFieldDef& m : c_ManagerFields) {
      Field* f = ds->FindField(m.Name);
      ASSERT_NE(f, nullptr) << plat::U8(m.Name);
      EXPECT_EQ(f->FieldName(), m.Name);
      // COMPANY was declared by the test, so it keeps its own visibility, and in the body its size
      // of 30 differs from the table. Its expectations follow after the loop.
      if (plat::SameText(m.Name, u"COMPANY")) continue;
      EXPECT_EQ(f->DataType(), m.DataType);
      if (m.Size > 0) {
        EXPECT_EQ(f->Size(), m.Size);
      }
      EXPECT_FALSE(f->Visible());
      // Added fields are components too, named dataset name plus column name. The prefix keeps the
      // names apart when two datasets of one data module get the same column, as cdsBody1sync_mark
      // shows below.
      EXPECT_EQ(f->Name(), ds->Name() + m.Name);
    }
  }
  EXPECT_EQ(main->FieldByName(u"COMPANY")->Size(), 20);
  EXPECT_EQ(body->FieldByName(u"COMPANY")->Size(), 30);
  EXPECT_TRUE(main->FieldByName(u"COMPANY")->Visible());
  Field* mark = body->FieldByName(u"sync_mark");
  EXPECT_EQ(mark->Name(), u"cdsBody1sync_mark");
  EXPECT_EQ(mark->Size(), 1);
  EXPECT_EQ(dm->FindComponent(u"cdsBody1sync_mark"), mark);

  // The datasets open with the columns added.
  main->CreateDataSet();
  // A nested dataset may already have been opened with its parent, so it is opened here only when
  // it is still closed.
  if (!body->Active()) body->Open();
  main->Append();
  main->FieldByName(u"CREATOR")->SetAsString(u"U01");
  // The detail row is added while the main row is still being inserted, and it is posted before
  // the main row.
  body->Append();
  body->FieldByName(u"sync_count")->SetAsInteger(3);
  body->Post();
  main->Post();
  EXPECT_EQ(body->FieldByName(u"sync_count")->AsInteger(), 3);
}

TEST_F(DmRadicalAuditTest, AnOpenDatasetIsClosedAndItsDefinitionsKeepUp) {
  auto* ds = new ClientDataSet(dm);
  ds->SetName(u"cdsMain");
  AddField(ds, new plat::data::WideStringField(dm), u"TC001", 20);
  AddField(ds, new plat::data::WideStringField(dm), u"COMPANY", 10);
  ds->FieldDefs().Add(u"TC001", plat::data::ftWideString, 20);
  ds->FieldDefs().Add(u"COMPANY", plat::data::ftWideString, 10);
  ds->CreateDataSet();
  // Fields and definitions can only be changed on a closed dataset, so the call closes it and
  // leaves it closed. The caller has to open it again, as the second CreateDataSet does.
  dm->AddManagerFields(ds);
  EXPECT_FALSE(ds->Active());
  EXPECT_EQ(ds->FieldByName(u"COMPANY")->Size(), 20);
  // TC001 and COMPANY were there already and 19 system columns are new, which makes 21. COMPANY is
  // widened from 10 to 20 in its definition as well as in its field, so the two still agree when
  // the dataset is created again.
  EXPECT_EQ(ds->FieldDefs().Count(), 21);
  EXPECT_EQ(ds->FieldDefs().Find(u"COMPANY")->Size, 20);
  ds->CreateDataSet();
  EXPECT_EQ(ds->FieldCount(), 21);
  ds->Append();
  ds->FieldByName(u"OV_ERPMA002")->SetAsString(u"SN-1");
  ds->Post();
  EXPECT_EQ(ds->FieldByName(u"OV_ERPMA002")->AsString(), u"SN-1");
}

TEST_F(DmRadicalAuditTest, LabelsFollowTheLanguage) {
  struct Case {
    const char16_t* language;
    const char16_t* company;
    const char16_t* flag;
    const char16_t* ovNumber;
    const char16_t* createTime;
  } cases[] = {
      {u"CHT", u"公司代號", u"旗標", u"OV表單序號", u"建立時間"},
      {u"CHS", u"公司代号", u"旗标", u"OV窗体序号", u"建立时间"},
      {u"ENG", u"COMPANY", u"FLAG", u"OV_ERPMA002", u"建立时间"},  // the earlier label stays
  };
  // One dataset serves all the languages in turn, so the order of the cases matters: the ENG row
  // expects the CREATE_TIME label that the CHS row has just set.
  ClientDataSet* ds = MakeDataSet(u"cdsMain", AuditDefs());
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.language));
    dm->SetManagerFieldLabels(ds, c.language);
    EXPECT_EQ(ds->FieldByName(u"COMPANY")->DisplayLabel(), c.company);
    EXPECT_EQ(ds->FieldByName(u"FLAG")->DisplayLabel(), c.flag);
    EXPECT_EQ(ds->FieldByName(u"OV_ERPMA002")->DisplayLabel(), c.ovNumber);
    EXPECT_EQ(ds->FieldByName(u"CREATE_TIME")->DisplayLabel(), c.createTime);
    // sync_mark has no label in these languages and shows its own field name.
    EXPECT_EQ(ds->FieldByName(u"sync_mark")->DisplayLabel(), u"sync_mark");
  }
  EXPECT_TRUE(ds->FieldByName(u"CREATE_TIME")->Visible());

  // With the switch on, labelling also hides the time and transaction columns. CREATE_TIME was
  // still visible just before, so the hiding comes from this second call.
  dm->DoNewManagerField = true;
  dm->SetManagerFieldLabels(ds, u"CHT");
  for (WideView name : {u"CREATE_TIME", u"MODI_TIME", u"TRANS_TYPE", u"TRANS_NAME"})
    EXPECT_FALSE(ds->FieldByName(name)->Visible()) << plat::U8(name);

  // Date type 4 shows the year counted from 1911, with the sign between the parts: 20240315
  // becomes 2024 - 1911 = 113, hence 113/03/15. The stored text stays in the eight-digit form.
  dm->SetDateType(4);
  dm->SetDateSign(u"/");
  ds->Append();
  for (WideView name : {u"CREATE_DATE", u"MODI_DATE", u"sync_date"}) {
    Field* f = ds->FieldByName(name);
    EXPECT_EQ(plat::PropertyText(*f, u"OnGetText"), u"DateFieldGetText");
    EXPECT_EQ(f->DisplayWidth(), 15);
    f->SetAsString(u"20240315");
    EXPECT_EQ(f->DisplayText(), u"113/03/15");
  }

  // A dataset without any system column must pass through untouched, so the labelling has to allow
  // for each column being absent.
  ClientDataSet* bare = MakeDataSet(u"cdsBare", {Def(u"TC001", plat::data::ftWideString, 20)});
  EXPECT_NO_THROW(dm->SetManagerFieldLabels(bare, u"CHT"));
  EXPECT_EQ(bare->FieldByName(u"TC001")->DisplayLabel(), u"TC001");
}

TEST_F(DmRadicalAuditTest, SystemColumnsAreShownAndHiddenTogether) {
  ClientDataSet* ds = MakeDataSet(u"cdsMain", AuditDefs());
  dm->ShowManagerFields(ds, false);
  for (const TManagerFieldDef& m : c_ManagerFields) {
    EXPECT_FALSE(ds->FieldByName(m.Name)->Visible());
    // Hiding also leaves the columns writable, while showing them makes them read-only. A user can
    // therefore see the audit values but not type over them.
    EXPECT_FALSE(ds->FieldByName(m.Name)->ReadOnly());
  }
  dm->ShowManagerFields(ds, true);
  for (const TManagerFieldDef& m : c_ManagerFields) {
    EXPECT_TRUE(ds->FieldByName(m.Name)->Visible());
    EXPECT_TRUE(ds->FieldByName(m.Name)->ReadOnly());
  }
  EXPECT_FALSE(ds->FieldByName(u"TC001")->ReadOnly());
  // Whatever the call does to the bound controls while it switches the columns, they must be
  // enabled again when it returns.
  EXPECT_FALSE(ds->ControlsDisabled());
}

TEST_F(DmRadicalAuditTest, NewRowGetsItsCreatorAndItsMark) {
  struct Case {
    bool newColumns;
    bool marked;
    const char16_t* flag;
  } cases[] = {{false, true, u"-1"}, {false, false, u"1"}, {true, true, u"-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.newColumns << c.marked);
    ClientDataSet* ds = MakeDataSet(u"", AuditDefs());
    dm->DoNewManagerField = c.newColumns;
    // The stamp has to write COMPANY although the field is read-only, and must put the read-only
    // state back afterwards.
    ds->FieldByName(u"COMPANY")->SetReadOnly(true);
    ds->Append();
    // A value already in the row does not survive: DataUser is overwritten from the login context,
    // which holds no data user here, so it ends up empty.
    ds->FieldByName(u"DataUser")->SetAsString(u"someone");
    dm->StampManagerFields(ds, c.marked);
    auto value = [&](WideView name) { return ds->FieldByName(name)->AsString(); };
    EXPECT_EQ(value(u"COMPANY"), u"C01");
    EXPECT_TRUE(ds->FieldByName(u"COMPANY")->ReadOnly());
    EXPECT_EQ(value(u"CREATOR"), u"U01");
    EXPECT_EQ(value(u"CREATE_DATE"), u"20240315");
    EXPECT_EQ(value(u"USR_GROUP"), u"G01");
    // FLAG goes from nothing to 1 on a new row, and the mark turns it into -1. The sign shows a
    // marked change and the number is the counter.
    EXPECT_EQ(value(u"FLAG"), c.flag);
    EXPECT_EQ(value(u"DataUser"), u"");
    EXPECT_EQ(value(u"DataGroup"), u"DG1");
    EXPECT_EQ(value(u"MODIFIER"), u"");
    // The time and transaction columns are filled only when DoNewManagerField is on; otherwise
    // they stay empty even though the dataset has them.
    EXPECT_EQ(value(u"CREATE_TIME"), c.newColumns ? u"09:05:07" : u"");
    EXPECT_EQ(value(u"TRANS_TYPE"), c.newColumns ? u"P001" : u"");
    EXPECT_EQ(value(u"TRANS_NAME"), c.newColumns ? u"VORI09" : u"");
    ds->Free();
  }
}

TEST_F(DmRadicalAuditTest, EditCountsTheFlagOnModulo1000) {
  struct Case {
    int stored;
    bool marked;
    int flag;
  } cases[] = {
      {5, true, -6}, {5, false, 6}, {0, true, -1}, {999, true, 0}, {999, false, 0}, {998, true, -999}, {-3, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.marked);
    ClientDataSet* ds = SavedRow(c.stored);
    dm->DoNewManagerField = true;
    ds->Edit();
    dm->StampManagerFields(ds, c.marked);
    // The stored value plus one, modulo 1000, is negated when marked: 5 gives 6 and then -6, 998
    // gives -999, and 999 wraps to 0, where the mark cannot show. A stored -3 gives -2, which the
    // mark turns into 2.
    EXPECT_EQ(ds->FieldByName(u"FLAG")->AsInteger(), c.flag);
    EXPECT_EQ(ds->FieldByName(u"MODIFIER")->AsString(), u"U01");
    EXPECT_EQ(ds->FieldByName(u"MODI_DATE")->AsString(), u"20240315");
    EXPECT_EQ(ds->FieldByName(u"MODI_TIME")->AsString(), u"09:05:07");
    // SavedRow left CREATOR empty, so an empty value here proves that an edit fills only the
    // modifier columns.
    EXPECT_EQ(ds->FieldByName(u"CREATOR")->AsString(), u"");
    ds->Free();
  }
}

TEST_F(DmRadicalAuditTest, BrowsingRowIsLeftAlone) {
  ClientDataSet* ds = SavedRow(5);
  // The row is neither in edit nor in insert state, so both calls must return without writing or
  // opening an edit. The change log stays empty as well.
  dm->StampManagerFields(ds, true);
  dm->UpdateFlagField(ds);
  EXPECT_EQ(ds->FieldByName(u"FLAG")->AsInteger(), 5);
  EXPECT_EQ(ds->ChangeCount(), 0);
}

TEST_F(DmRadicalAuditTest, PendingChangeReachesTheServerAsOneStep) {
  struct Case {
    const char16_t* what;
    bool newRow;
    int stored;
    int edits;
    int pending;
    int sent;
  } cases[] = {
      {u"new row", true, 0, 0, -1, 1},
      {u"new row edited again", true, 0, 2, -1, 1},
      {u"saved row edited", false, 5, 1, -6, 6},
      {u"saved row edited twice", false, 5, 2, -6, 6},
      {u"saved row at the top of the counter", false, 999, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.what));
    ClientDataSet* ds;
    if (c.newRow) {
      ds = MakeDataSet(u"", AuditDefs());
      ds->Append();
      // The new row is marked while it is still being inserted, giving -1. Later edits belong to
      // the same unsent insert and must not count again.
      dm->UpdateFlagField(ds);
      ds->Post();
    } else {
      ds = SavedRow(c.stored);
    }
    for (int i = 0; i < c.edits; ++i) {
      ds->Edit();
      dm->UpdateFlagField(ds);
      // Each pass changes a real value to a different text, so each post is a true change. A saved
      // row at 5 still stays at -6 after two passes, because only the first edit since the last
      // save counts.
      ds->FieldByName(u"TC001")->SetAsString(u"edit " + plat::IntToStr(i));
      ds->Post();
    }
    EXPECT_EQ(ds->FieldByName(u"FLAG")->AsInteger(), c.pending);
    // Before sending, the mark is taken off and the counter is kept, so -6 leaves as 6. The server
    // sees one step however often the row was edited.
    NormalizeFlagValues(ds, true);
    EXPECT_EQ(ds->FieldByName(u"FLAG")->AsInteger(), c.sent);
    ds->Free();
  }
}

TEST_F(DmRadicalAuditTest, UnmarkedFillAndNullFieldsOfANewRow) {
  ClientDataSet* ds = MakeDataSet(u"", AuditDefs());
  ds->Append();
  dm->StampManagerFieldsUnmarked(ds);
  EXPECT_EQ(ds->FieldByName(u"FLAG")->AsInteger(), 1);
  // Runs after the stamp and fills only what is still null: the float becomes 0, the text becomes
  // an empty but non-null value, and CREATOR keeps the user already written.
  dm->InitRecordFields(ds);
  EXPECT_EQ(ds->FieldByName(u"TC010")->AsFloat(), 0.0);
  EXPECT_FALSE(ds->FieldByName(u"TC010")->IsNull());
  EXPECT_FALSE(ds->FieldByName(u"KVS_FLOWID")->IsNull());
  EXPECT_EQ(ds->FieldByName(u"sync_count")->AsInteger(), 0);
  EXPECT_EQ(ds->FieldByName(u"CREATOR")->AsString(), u"U01");
}
