// Bookmarks, locate and lookup.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Exercises ways of getting at a row in a four-row dataset: going back to it by bookmark,
// searching with Locate, and reading or looking it up without moving. SetUp builds the rows afresh
// for each test and leaves the cursor on A-001, which the pending-edit test relies on. The rows
// overlap so that a search has to choose: QTY 5 occurs twice, B and b differ just in case, and two
// days are null. Key reads the current row, so comparing it is a check of where the cursor stands.
class Rows : public DataFixture {
 protected:
  void SetUp() override {
    cds = Local(
        {Def(u"TC001", ftWideString, 4), Def(u"TC002", ftWideString, 11), Def(u"QTY", ftInteger), Def(u"DAY", ftDate)},
        {{u"A", u"001", 5, EncodeDate(2024, 1, 1)},
         {u"A", u"002", 7, Variant::Null()},
         {u"B", u"001", 5, EncodeDate(2024, 1, 2)},
         {u"b", u"Abc", 9, Variant::Null()}});
  }
  std::string Key() {
    return S(cds->FieldByName(u"TC001")->AsString() + u"-" + cds->FieldByName(u"TC002")->AsString());
  }
  ClientDataSet* cds = nullptr;
};

TEST_F(Rows, BookmarksStayValidAcrossInsertsAndDeletesOfOtherRows) {
  cds->SetRecNo(3);
  Bookmark mark = cds->GetBookmark();
  cds->First();
  cds->Insert();
  cds->FieldByName(u"TC001")->SetAsString(u"0");
  cds->Post();
  cds->Last();
  cds->Delete();
  cds->First();
  cds->Delete();  // the inserted row
  cds->First();
  cds->Delete();  // A-001
  EXPECT_TRUE(cds->BookmarkValid(mark));
  cds->GotoBookmark(mark);
  EXPECT_EQ(Key(), "B-001");
  // One row went in and out again, and A-001 and b-Abc were deleted. That leaves A-002 and B-001,
  // so the marked row has moved from record 3 to record 2.
  EXPECT_EQ(cds->RecNo(), 2);

  // The comma operator runs First before GetBookmark, so the bookmark is that of A-002, the row
  // ahead of the marked one.
  Bookmark first = (cds->First(), cds->GetBookmark());
  EXPECT_EQ(cds->CompareBookmarks(first, mark), -1);
  EXPECT_EQ(cds->CompareBookmarks(mark, first), 1);
  EXPECT_EQ(cds->CompareBookmarks(mark, mark), 0);
  EXPECT_EQ(cds->CompareBookmarks(Bookmark(), mark), -1);

  cds->GotoBookmark(mark);
  cds->Delete();
  EXPECT_FALSE(cds->BookmarkValid(mark));
  try {
    cds->GotoBookmark(mark);
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(S(e.Message()), "Record not found");
  }
  // Taking the delete back makes the bookmark good again.
  cds->UndoLastChange(true);
  // The bookmark was taken before the delete, so the undo must bring the row back under its old
  // identity and not as a new row.
  EXPECT_TRUE(cds->BookmarkValid(mark));
}

TEST_F(Rows, BookmarkFollowsItsRowThroughAReorderingIndex) {
  cds->SetRecNo(2);
  Bookmark mark = cds->GetBookmark();
  cds->SetIndexFieldNames(u"QTY");
  EXPECT_EQ(Key(), "A-002");  // the cursor stays on its row
  cds->First();
  cds->GotoBookmark(mark);
  EXPECT_EQ(Key(), "A-002");
  // By QTY the rows run 5, 5, 7, 9, so A-002 with its 7 is third.
  EXPECT_EQ(cds->RecNo(), 3);
}

TEST_F(Rows, LocateByOneOrSeveralFields) {
  struct Case {
    const char16_t* fields;
    Variant values;
    LocateOptions options;
    std::string found;  // empty: not found
  };
  std::vector<Case> cases = {
      {u"TC001;TC002", VarArrayOf({u"B", u"001"}), {}, "B-001"},
      {u"TC001;TC002", VarArrayOf({u"A", u"002"}), {}, "A-002"},
      {u"TC001;TC002", VarArrayOf({u"A", u"003"}), {}, ""},
      {u"TC002", Variant(u"abc"), {}, ""},
      {u"TC002", Variant(u"abc"), {loCaseInsensitive}, "b-Abc"},
      {u"TC002", Variant(u"00"), {loPartialKey}, "A-001"},
      {u"TC001;TC002", VarArrayOf({u"B", u"Ab"}), {loPartialKey, loCaseInsensitive}, "b-Abc"},
      {u"QTY", Variant(u"7"), {}, "A-002"},
      {u"QTY;TC001", VarArrayOf({5, u"B"}), {}, "B-001"},
      {u"DAY", Variant(EncodeDate(2024, 1, 2)), {}, "B-001"},
      {u"DAY;TC001", VarArrayOf({Variant::Null(), u"b"}), {}, "b-Abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(WideString(c.fields)) + " = " + S(c.values.IsArray() ? Variant(u"[..]") : c.values));
    // Starting on the last row shows that the search also covers rows before the cursor, and gives
    // a miss a known place to stay, record 4.
    cds->Last();
    bool found = cds->Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, !c.found.empty());
    if (found)
      EXPECT_EQ(Key(), c.found);
    else
      EXPECT_EQ(cds->RecNo(), 4);  // not found: the cursor stays
  }
}

TEST_F(Rows, LocatePostsAPendingEditFirst) {
  cds->Edit();
  cds->FieldByName(u"QTY")->SetAsInteger(100);
  EXPECT_TRUE(cds->Locate(u"QTY", 100));
  EXPECT_EQ(cds->State(), dsBrowse);
  EXPECT_EQ(Key(), "A-001");
}

TEST_F(Rows, ReadingAnotherRowNeitherMovesNorFires) {
  int scrolls = 0;
  cds->AfterScroll = DataSetNotifyEvent::From([&](DataSet*) { ++scrolls; });
  Field* qty = cds->FieldByName(u"QTY");
  qty->OnGetText = FieldGetTextEvent::From([](Field* f, WideString& t, bool) { t = u"#" + f->AsString(); });
  cds->SetRecNo(2);
  // Moving to record 2 may itself have fired AfterScroll, so the count starts again here.
  scrolls = 0;
  std::vector<std::string> seen;
  for (int i = 0; i < cds->RecordCount(); ++i) cds->ReadRecord(i, [&] { seen.push_back(S(qty->DisplayText())); });
  EXPECT_EQ(seen, (std::vector<std::string>{"#5", "#7", "#5", "#9"}));
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(cds->RecNo(), 2);
  // The row being edited shows what was typed.
  cds->Edit();
  qty->SetAsInteger(70);
  // ReadRecord counts from 0 and RecNo from 1, so index 1 is the row under edit, and index 4 below
  // is one past the end.
  cds->ReadRecord(1, [&] { EXPECT_EQ(qty->AsInteger(), 70); });
  cds->ReadRecord(0, [&] { EXPECT_EQ(qty->AsInteger(), 5); });
  EXPECT_EQ(qty->AsInteger(), 70);
  EXPECT_THROW(cds->ReadRecord(4, [] {}), BoundsError);
  EXPECT_EQ(cds->BookmarkAt(3), (cds->Last(), cds->GetBookmark()));
}

TEST_F(Rows, LookupAnswersWithoutMoving) {
  cds->SetRecNo(2);
  EXPECT_EQ(cds->Lookup(u"TC001;TC002", VarArrayOf({u"B", u"001"}), u"QTY"), Variant(5));
  // Several result fields come back as one array in the order they were named; a single field, as
  // above, comes back as a plain value.
  EXPECT_EQ(cds->Lookup(u"QTY", 9, u"TC001;TC002"), Variant(VarArrayOf({u"b", u"Abc"})));
  EXPECT_TRUE(cds->Lookup(u"QTY", 42, u"TC001").IsNull());
  EXPECT_EQ(cds->RecNo(), 2);
  EXPECT_THROW(cds->Lookup(u"NOPE", 1, u"QTY"), DatabaseError);
}

}  // namespace
}  // namespace datatest
