// Grid views bound to a dataset: rows, focus both ways, filter criteria and
// their events, sorting, selection, the filter row and the text picture.
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/DataSet.h"
#include "platform/dbui/Grid.h"
#include "platform/object/ClassInfo.h"
#include "tests/platform/dbui/DbuiTestSupport.h"

namespace dbuitest {
namespace {

using namespace plat::dbui;

// Each test starts from a grid view bound to a dataset of four records, with one column for each
// of its three fields. A test acts on one side, through the dataset's cursor and writes or through
// the view's focus, filter, sort and selection, and then reads the other side. Codes() is the
// usual probe: it lists the code texts row by row, so filtering, ordering and stale rows show up
// in one comparison. Record indexes follow the dataset and row indexes follow what the view shows,
// and the two part as soon as the view sorts or filters.
class GridViewTest : public DbuiTest {
 protected:
  void SetUp() override {
    DbuiTest::SetUp();
    // The records stand in code order, while quantities (5, 12, 7, Null) and names sort
    // differently, so a sort by either shows in Codes(). The one Null is what the comparison and
    // sorting tests rely on; changing a value here changes expected lists throughout.
    cds = Local({Def(u"CODE", ftString, 10), Def(u"NAME", ftString, 20), Def(u"QTY", ftFloat)},
                {{Variant(u"A001"), Variant(u"Apple"), Variant(5.0)},
                 {Variant(u"A002"), Variant(u"Pear"), Variant(12.0)},
                 {Variant(u"B001"), Variant(u"Plum"), Variant(7.0)},
                 {Variant(u"B002"), Variant(u"Fig"), Variant::Null()}});
    src = Source(cds);
    grid = Make<Grid>(u"gdMain");
    view = plat::Create<DBTableView>(form.get());
    view->SetName(u"gdMainDBTV");
    view->SetParentComponent(grid);
    view->DBController()->SetDataSource(src);
    code = AddColumn(u"colCode", u"CODE", u"Code");
    name = AddColumn(u"colName", u"NAME", u"Name");
    qty = AddColumn(u"colQty", u"QTY", u"Qty");
  }
  // Columns are appended, so the order of the calls in SetUp is the column order that the index
  // and text picture tests expect.
  GridColumn* AddColumn(const char16_t* n, const char16_t* field, const char16_t* caption) {
    GridColumn* c = view->CreateColumn();
    c->SetName(n);
    c->DataBinding()->SetFieldName(field);
    c->SetCaption(caption);
    return c;
  }
  // The codes of the rows shown, in order.
  std::vector<std::string> Codes() const {
    // Reads through RowCount and RowDisplayText, so the list has passed the view's filter and
    // sort. Asking for the texts also makes stale rows anew, which the stale row test uses.
    std::vector<std::string> out;
    for (int r = 0; r < view->RowCount(); ++r) out.push_back(S(view->RowDisplayText(r, code)));
    return out;
  }
  using Codes_t = std::vector<std::string>;

 public:
  // Public because the step and case tables reach these through a GridViewTest&, and a test body,
  // being a derived class, may not use protected members through a reference to its base.
  data::ClientDataSet* cds = nullptr;
  data::DataSource* src = nullptr;
  Grid* grid = nullptr;
  // Created under the form, which owns it; the fixture only points to it. Columns freed by a test
  // leave their pointers here dangling, so such a test must not use them again.
  DBTableView* view = nullptr;
  GridColumn *code = nullptr, *name = nullptr, *qty = nullptr;
};

TEST_F(GridViewTest, TheGridShowsItsViewOnItsSiteAndBindsColumnsToFields) {
  EXPECT_EQ(grid->ActiveView(), view);
  ASSERT_NE(grid->Site(), nullptr);
  EXPECT_EQ(grid->Site()->Parent(), grid);
  EXPECT_TRUE(grid->Site()->Name().empty());
  EXPECT_EQ(plat::GetObjectProperty(*grid->Site(), u"GridView"), view);
  EXPECT_EQ(code->Field(), cds->FieldByName(u"CODE"));
  // The look-up ignores case: "qty" finds the column of QTY.
  EXPECT_EQ(view->GetColumnByFieldName(u"qty"), qty);
  // The dotted path goes through the data controller, and a property that holds a component reads
  // as that component's name.
  EXPECT_EQ(S(plat::GetPropertyByName(*view, u"DataController.DataSource").ToString()), "dsMain");
}

// Rules find columns by field name on every line; the look-up follows
// columns renamed, moved, freed and added, the first column of a name
// winning as the column order says.
TEST_F(GridViewTest, AColumnIsFoundByItsFieldThroughRenamesMovesFreesAndNewColumns) {
  EXPECT_EQ(view->GetColumnByFieldName(u"name"), name);
  // The dataset has no TITLE field, so the look-up has to go by the name the column was given and
  // not by a field it is bound to.
  name->DataBinding()->SetFieldName(u"TITLE");
  EXPECT_EQ(view->GetColumnByFieldName(u"NAME"), nullptr);
  EXPECT_EQ(view->GetColumnByFieldName(u"title"), name);
  qty->DataBinding()->SetFieldName(u"CODE");  // two columns of CODE: the first wins
  EXPECT_EQ(view->GetColumnByFieldName(u"CODE"), code);
  // The order is now qty, code, name, and both of the first two carry CODE, so the answer changes
  // with the move alone.
  qty->SetIndex(0);
  EXPECT_EQ(view->GetColumnByFieldName(u"CODE"), qty);
  // The column being freed is the one the look-up just answered with; a remembered pointer to it
  // would dangle, and the answer must fall back to code.
  qty->Free();
  EXPECT_EQ(view->GetColumnByFieldName(u"CODE"), code);
  GridColumn* again = AddColumn(u"colQty2", u"QTY", u"Qty");
  EXPECT_EQ(view->GetColumnByFieldName(u"Qty"), again);
  EXPECT_EQ(view->GetColumnByFieldName(u"PRICE"), nullptr);
}

// One row of a running script: the steps share one fixture, so each starts from the rows and focus
// the step before it left. Inserting or reordering steps changes what the later ones must expect.
struct FocusStep {
  const char* what;
  std::function<void(GridViewTest&)> act;
  std::vector<std::string> codes;  // rows shown
  int focusedRow;
  std::string current;  // the dataset's current code ("" when none)
  bool reported;        // the view reported a change of the focused record
};

TEST_F(GridViewTest, RowsAndTheFocusedRowFollowTheDatasetBothWays) {
  int focusEvents = 0;
  // Attached after SetUp has bound the view, so the focus gained there is not counted and the
  // first step, which does nothing, must report nothing.
  view->OnFocusedRecordChanged = plat::NotifyEvent::From([&](plat::Component*) { ++focusEvents; });
  std::vector<FocusStep> steps = {
      {"bound", [](GridViewTest&) {}, {"A001", "A002", "B001", "B002"}, 0, "A001", false},
      {"dataset moves", [](GridViewTest& t) { t.cds->Next(); }, {"A001", "A002", "B001", "B002"}, 1, "A002", true},
      {"view focuses a row",
       [](GridViewTest& t) { t.view->SetFocusedRowIndex(3); },
       {"A001", "A002", "B001", "B002"},
       3,
       "B002",
       true},
      {"a field write shows",
       [](GridViewTest& t) {
         // The previous step left the dataset on B002, so this renames the focused record in
         // place. The focus stays on the same record, hence no event.
         t.cds->Edit();
         t.cds->FieldByName(u"CODE")->SetAsString(u"B009");
         t.cds->Post();
       },
       {"A001", "A002", "B001", "B009"},
       3,
       "B009",
       false},
      {"the dataset's filter hides rows",
       [](GridViewTest& t) {
         // Quantities 12 and 7 pass; 5 and the Null of B009 do not. First() then puts the dataset
         // on A002, which is row 0 of what is left.
         t.cds->SetFilter(u"QTY > 6");
         t.cds->SetFiltered(true);
         t.cds->First();
       },
       {"A002", "B001"},
       0,
       "A002",
       true},
      {"an appended row shows",
       [](GridViewTest& t) {
         // The filter goes first so that the appended record, with a quantity of 3, is not hidden
         // by QTY > 6.
         t.cds->SetFiltered(false);
         t.cds->AppendRecord({Variant(u"C001"), Variant(u"Kiwi"), Variant(3.0)});
       },
       {"A001", "A002", "B001", "B009", "C001"},
       4,
       "C001",
       true},
      {"a deleted row goes",
       [](GridViewTest& t) {
         // Focusing row 0 moves the dataset to A001, and that is what Delete() removes. A002 then
         // slides into row 0, so the row index stays 0 although the record is another one.
         t.view->SetFocusedRowIndex(0);
         t.cds->Delete();
       },
       {"A002", "B001", "B009", "C001"},
       0,
       "A002",
       true},
      {"closing empties the view", [](GridViewTest& t) { t.cds->Close(); }, {}, -1, "", true},
  };
  for (const FocusStep& s : steps) {
    SCOPED_TRACE(s.what);
    // Taken anew for each step and compared with "greater than", so a step may raise the event
    // more than once, as a move followed by a delete can.
    int before = focusEvents;
    s.act(*this);
    EXPECT_EQ(Codes(), s.codes);
    EXPECT_EQ(view->FocusedRowIndex(), s.focusedRow);
    // A closed dataset has no current record to read, so the last step compares with an empty text
    // instead.
    EXPECT_EQ(cds->Active() ? S(cds->FieldByName(u"CODE")->AsString()) : std::string(), s.current);
    EXPECT_EQ(focusEvents > before, s.reported);
  }
}

// A case builds its criteria on an emptied, active filter, so unlike the focus steps the cases do
// not depend on their order. The text is what FilterText() gives, whether or not the filter is
// active.
struct FilterCase {
  const char* what;
  std::function<void(GridViewTest&, FilterCriteria&)> build;
  std::vector<std::string> codes;
  std::string text;
};

TEST_F(GridViewTest, FilterCriteriaFilterTheRowsAndFormTheFilterText) {
  std::vector<FilterCase> cases = {
      {"no criteria", [](GridViewTest&, FilterCriteria&) {}, {"A001", "A002", "B001", "B002"}, ""},
      {"equal text ignores case",
       [](GridViewTest& t, FilterCriteria& f) { f.AddItem(t.name, foEqual, Variant(u"pear")); },
       {"A002"},
       "NAME = 'pear'"},
      {"like",
       [](GridViewTest& t, FilterCriteria& f) { f.AddItem(t.code, foLike, Variant(u"B%")); },
       {"B001", "B002"},
       "CODE LIKE 'B%'"},
      {"greater than a number; Null passes nothing",
       [](GridViewTest& t, FilterCriteria& f) { f.AddItem(t.qty, foGreater, Variant(6.0)); },
       {"A002", "B001"},
       "QTY > 6"},
      {"not equal skips Null",
       [](GridViewTest& t, FilterCriteria& f) { f.AddItem(t.qty, foNotEqual, Variant(5.0)); },
       {"A002", "B001"},
       "QTY <> 5"},
      {"between",
       [](GridViewTest& t, FilterCriteria& f) {
         // Both ends count: 5 and 7 pass, 12 is above and Null passes neither comparison.
         f.AddItem(t.qty, foBetween, Variant(VarArray::Of({Variant(5.0), Variant(7.0)})));
       },
       {"A001", "B001"},
       "(QTY >= 5 AND QTY <= 7)"},
      {"in list",
       [](GridViewTest& t, FilterCriteria& f) {
         // The list is written out as equalities joined by OR, in parentheses so that it can stand
         // beside other criteria.
         f.AddItem(t.code, foInList, Variant(VarArray::Of({Variant(u"A001"), Variant(u"B002")})));
       },
       {"A001", "B002"},
       "(CODE = 'A001' OR CODE = 'B002')"},
      {"a text with a quote",
       [](GridViewTest& t, FilterCriteria& f) { f.AddItem(t.name, foEqual, Variant(u"O'Neil")); },
       {},
       "NAME = 'O''Neil'"},
      {"and with an or-list",
       [](GridViewTest& t, FilterCriteria& f) {
         // Items of the root are joined by AND, those of the nested list by OR. A001 passes by its
         // name, A002 because 12 >= 12; the B codes already fail the LIKE.
         f.AddItem(t.code, foLike, Variant(u"A%"));
         FilterCriteriaItemList* any = f.Root().AddItemList(fboOr);
         any->AddItem(t.name, foEqual, Variant(u"Apple"));
         any->AddItem(t.qty, foGreaterEqual, Variant(12.0));
       },
       {"A001", "A002"},
       "CODE LIKE 'A%' AND (NAME = 'Apple' OR QTY >= 12)"},
      {"an inactive filter hides nothing",
       [](GridViewTest& t, FilterCriteria& f) {
         f.AddItem(t.code, foEqual, Variant(u"A001"));
         f.SetActive(false);
       },
       {"A001", "A002", "B001", "B002"},
       "CODE = 'A001'"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    FilterCriteria& f = view->Filter();
    // Clearing drops the items of the last case, and activating undoes a case that switched the
    // filter off; without both, one case would leak into the next.
    f.Clear();
    f.SetActive(true);
    c.build(*this, f);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(S(f.FilterText()), c.text);
    EXPECT_EQ(cds->RecordCount(), 4) << "the view filters; the dataset keeps its rows";
  }
}

TEST_F(GridViewTest, TheFormatEventRewritesValuesAndTheBeforeChangeEventDropsWhatItMarked) {
  // As the windows do: a value that cannot be rewritten marks its field, and
  // the next change of the filter drops the marked field's criteria.
  WideString marked;
  // The filter text as it stood at each change, before the change took effect.
  std::vector<std::string> seen;
  FilterCriteria& f = view->Filter();
  f.OnFormatFilterTextValue = FilterFormatTextValueEvent::From(
      [&](FilterCriteria*, FilterCriteriaItem* item, const Variant&, WideString& shown) {
        // Texts of other columns are left as they are, so only quantities are rewritten or marked.
        if (item->FieldName() != u"QTY") return;
        // Commas are dropped before the number is tried: "1,2" becomes "12". A text that still is
        // no number, such as "abc", stays as typed and puts "QTY," into the marks, once at most.
        WideString plain = StringReplaceAll(shown, u",", u"");
        double d = 0;
        if (TryStrToFloat(plain, d))
          shown = plain;
        else if (marked.find(u"QTY,") == WideString::npos)
          marked += u"QTY,";
      });
  f.OnBeforeChange =
      FilterBeforeChangeEvent::From([&](FilterCriteria* sender, data::DataSet* ds, const WideString& text) {
        EXPECT_EQ(ds, cds);
        seen.push_back(S(text));
        // Only items directly under the root are taken out, as the removal goes through the root
        // list; an item in a nested list would stay.
        for (FilterCriteriaItem* i : sender->FindItemsByColumn(qty))
          if (i->Parent() == &sender->Root() && marked.find(i->FieldName() + u",") != WideString::npos)
            sender->Root().Remove(i);
        // Emptied after use so that one mark drops criteria at one change only. Marks made while
        // the new filter is formatted then count for the change after it.
        marked.clear();
      });

  // The item is typed as "1,2" but applied as '12', so of 5, 12, 7 and Null only the 12 of A002
  // passes.
  f.AddItem(qty, foGreaterEqual, Variant(u"1,2"), u"1,2");
  EXPECT_EQ(S(f.AppliedFilterText()), "QTY >= '12'");
  EXPECT_EQ(Codes(), (Codes_t{"A002"})) << "the rewritten text is what the rows are compared with";

  // The before-change event runs first, with nothing marked yet; formatting "abc" marks QTY
  // afterwards. That is why both quantity items are still there.
  f.AddItem(qty, foLess, Variant(u"abc"), u"abc");
  EXPECT_EQ(S(marked), "QTY,");
  EXPECT_EQ(view->Filter().FindItemsByColumn(qty).size(), 2u) << "kept until the next change";

  // Now the mark is found, and both quantity items go, the good one included, since the mark names
  // the field and not the item. Only the LIKE remains in force.
  f.AddItem(code, foLike, Variant(u"A%"));
  EXPECT_TRUE(view->Filter().FindItemsByColumn(qty).empty());
  EXPECT_EQ(S(f.AppliedFilterText()), "CODE LIKE 'A%'");
  EXPECT_EQ(Codes(), (Codes_t{"A001", "A002"}));
  EXPECT_EQ(seen, (Codes_t{"", "QTY >= '12'", "QTY >= '12' AND QTY < 'abc'"}))
      << "the before-change event sees the text in force until then";
}

TEST_F(GridViewTest, SortingByColumnsOrdersTheRowsAndKeepsTheFocusOnItsRecord) {
  cds->Last();  // B002, quantity Null
  // Descending gives 12, 7, 5 and then the Null, so the focused B002 stays at row 3.
  qty->SetSortOrder(soDescending);
  EXPECT_EQ(Codes(), (Codes_t{"A002", "B001", "A001", "B002"}));
  EXPECT_EQ(view->FocusedRowIndex(), 3);
  name->SetSortOrder(soAscending);
  // Until here quantity is the first key and name the second. Dropping quantity leaves name alone:
  // Apple, Fig, Pear, Plum, and B002 moves to row 1 with the focus.
  qty->SetSortOrder(soNone);
  EXPECT_EQ(Codes(), (Codes_t{"A001", "B002", "A002", "B001"}));
  EXPECT_EQ(view->FocusedRowIndex(), 1);
  view->SetFocusedRowIndex(2);
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "A002");
  code->SetSortOrder(soDescending);
  // A newly sorted column joins behind those already sorting; index 0 makes code the first key and
  // pushes name to second.
  code->SetSortIndex(0);
  EXPECT_EQ(view->SortedColumns(), (std::vector<GridColumn*>{code, name}));
  EXPECT_EQ(Codes(), (Codes_t{"B002", "B001", "A002", "A001"}));
  view->ClearSorting();
  EXPECT_EQ(Codes(), (Codes_t{"A001", "A002", "B001", "B002"}));
}

// A written value moves no row of a view without a sort or a filter, so its
// rows are kept across writes; but a clone may add records while this
// dataset edits or inserts, which tells the view nothing: the next write
// shows them.
TEST_F(GridViewTest, RowsKeptAcrossWritesStillFollowRecordsAClonePosted) {
  // The clone shares the records of cds but has its own cursor and state, so it can post while cds
  // is in the middle of an edit.
  auto* clone = plat::Create<data::ClientDataSet>(form.get());
  clone->CloneCursor(cds, false);
  auto append = [&](const char16_t* code) {
    clone->Append();
    clone->FieldByName(u"CODE")->SetAsString(code);
    clone->Post();
  };
  cds->Edit();
  cds->FieldByName(u"NAME")->SetAsString(u"Quince");
  // Asked before the clone appends, so the view has already answered with four rows when the fifth
  // record arrives.
  EXPECT_EQ(view->RowCount(), 4);
  append(u"C001");
  // This write is what tells the view to look again; it changes only the name, yet C001 must show
  // from here on.
  cds->FieldByName(u"NAME")->SetAsString(u"Medlar");
  EXPECT_EQ(Codes(), (Codes_t{"A001", "A002", "B001", "B002", "C001"})) << "editing";
  EXPECT_EQ(view->FocusedRowIndex(), 0);
  cds->Post();

  cds->Append();
  cds->FieldByName(u"CODE")->SetAsString(u"D001");
  EXPECT_EQ(view->RowCount(), 6);
  // Five records and the one being inserted make six rows, with the new row last at index 5.
  EXPECT_EQ(view->NewRowIndex(), 5);
  append(u"C002");
  cds->FieldByName(u"NAME")->SetAsString(u"Date");
  EXPECT_EQ(view->RowCount(), 7) << "inserting";
  // The record C002 takes index 5 and the unposted row is pushed to 6; the focus must move along
  // with it.
  EXPECT_EQ(view->NewRowIndex(), 6);
  EXPECT_EQ(view->FocusedRowIndex(), 6);
  cds->Post();
  EXPECT_EQ(Codes(), (Codes_t{"A001", "A002", "B001", "B002", "C001", "C002", "D001"}));
}

// Without a sort or a filter the rows follow from the record count, and
// while they are stale (as every cell typed and every Down in a long
// document finds them) they are answered from it: each answer must be the
// one of the rows made, browsing, inserting before a record and appending,
// for every record and row and past them.
TEST_F(GridViewTest, RowsAnsweredWhileStaleAreTheRowsTheyAreMadeWith) {
  // A snapshot of the index answers the view gives, compared member by member, so a field added
  // here is compared as well.
  struct Answers {
    int count = 0, newRow = 0, focused = 0;
    std::vector<int> rowOfRecord, recordOfRow;
    bool operator==(const Answers&) const = default;
  };
  auto answers = [&] {
    Answers a;
    a.count = view->RowCount();
    a.newRow = view->NewRowIndex();
    a.focused = view->FocusedRowIndex();
    // Runs from one below the first record to beyond the last, so the answers for indexes without
    // a record are compared too.
    for (int r = -1; r <= cds->RecordCount() + 1; ++r) a.rowOfRecord.push_back(view->RecordRowIndex(r));
    for (int row = 0; row < a.count; ++row) a.recordOfRow.push_back(view->RowRecordIndex(row));
    // A row past the end must be refused in both states, stale or made, and not answered by
    // arithmetic.
    EXPECT_THROW(view->RowRecordIndex(a.count), plat::BoundsError);
    return a;
  };
  // The order matters: the first answers are taken while the rows are stale, then Codes() makes
  // them, then the same questions are asked again. Calling Codes() or reading a cell text before
  // this would leave nothing stale to compare.
  auto compare = [&](const char* state) {
    SCOPED_TRACE(state);
    const Answers stale = answers();
    Codes();  // the rows made
    EXPECT_TRUE(stale == answers());
  };
  view->SetFocusedRowIndex(2);
  cds->Edit();
  cds->FieldByName(u"NAME")->SetAsString(u"Quince");
  cds->Post();
  compare("browsing");
  view->SetFocusedRowIndex(1);
  // Inserts before the record at index 1, so the new row takes row 1 and A002 and those after it
  // shift down by one.
  cds->Insert();
  cds->FieldByName(u"CODE")->SetAsString(u"A0015");
  compare("inserting before the second record");
  EXPECT_EQ(view->FocusedRowIndex(), 1);
  EXPECT_EQ(Codes(), (Codes_t{"A001", "A0015", "A002", "B001", "B002"}));
  // Drops the inserted record, so the append starts from four records again and its new row is
  // index 4.
  cds->Cancel();
  cds->Append();
  cds->FieldByName(u"CODE")->SetAsString(u"C001");
  compare("appending");
  EXPECT_EQ(view->FocusedRowIndex(), 4);
  cds->Post();
  compare("after the append");
  EXPECT_EQ(view->RowCount(), 5);
}

TEST_F(GridViewTest, MultiSelectKeepsSelectedRecordsAcrossSortingAndTheFocusedRowCountsWhenNoneIs) {
  EXPECT_EQ(view->SelectedRows(), std::vector<int>{0}) << "the focused row stands for the selection";
  view->SelectRow(2);
  EXPECT_EQ(view->SelectedRows(), std::vector<int>{2}) << "without multi-select a selection focuses";
  // The focus is on row 2 at this point, and it does not join the selection: after the next two
  // calls only rows 0 and 3 are selected.
  view->SetMultiSelect(true);
  view->SelectRow(0);
  view->SelectRow(3);
  EXPECT_EQ(view->SelectedRows(), (std::vector<int>{0, 3}));
  // A001 and B002 trade places, rows 0 and 3, and stay selected as records. Deselecting row 0
  // below therefore drops B002 and leaves A001 at row 3.
  code->SetSortOrder(soDescending);  // B002 B001 A002 A001
  EXPECT_EQ(view->SelectedRows(), (std::vector<int>{0, 3}));
  EXPECT_EQ(S(view->RowDisplayText(0, code)), "B002");
  view->SelectRow(0, false);
  EXPECT_EQ(view->SelectedRowCount(), 1);
  EXPECT_TRUE(view->IsRowSelected(3));
  view->ClearSelection();
  EXPECT_EQ(view->SelectedRows(), std::vector<int>{view->FocusedRowIndex()});
}

TEST_F(GridViewTest, TheFilterRowFiltersByTypedTextsAndCanHoldTheFocus) {
  view->SetFilterRowFocused(true);
  EXPECT_FALSE(view->IsFilterRowFocused()) << "a hidden filter row takes no focus";
  view->SetFilterRowVisible(true);
  view->SetFilterRowFocused(true);
  EXPECT_TRUE(view->IsFilterRowFocused());
  view->SetFilterRowText(code, u"A%");
  // The typed texts are joined by AND: the A codes hold quantities 5 and 12, so only A002 is left.
  view->SetFilterRowText(qty, u"12");
  EXPECT_EQ(Codes(), (Codes_t{"A002"}));
  EXPECT_EQ(S(view->FilterRowText(code)), "A%");
  // An empty text takes away that column's criterion and leaves those of the other columns.
  view->SetFilterRowText(qty, u"");
  EXPECT_EQ(Codes(), (Codes_t{"A001", "A002"}));
  EXPECT_EQ(S(view->Filter().FilterText()), "CODE LIKE 'A%'");
  view->SetFilterRowVisible(false);
  EXPECT_FALSE(view->IsFilterRowFocused());
}

// A text column set to "contains" filters by any part of its texts; number
// columns stay exact; an explicit wildcard is taken as typed.
TEST_F(GridViewTest, AContainsColumnFiltersByAnyPartOfItsTexts) {
  view->SetFilterRowVisible(true);
  name->SetFilterRowContains(true);
  // Set on a number column as well, to show that it has no effect there.
  qty->SetFilterRowContains(true);
  // Apple and Plum contain an "l", Pear and Fig do not. The row still gives back "l", without the
  // wildcards that the search implies.
  view->SetFilterRowText(name, u"l");
  EXPECT_EQ(Codes(), (Codes_t{"A001", "B001"}));
  EXPECT_EQ(S(view->FilterRowText(name)), "l");
  // With a wildcard of its own the text is not widened: Pear and Plum begin with P, while Apple,
  // which only contains the letter, is out.
  view->SetFilterRowText(name, u"P%");
  EXPECT_EQ(Codes(), (Codes_t{"A002", "B001"}));
  view->SetFilterRowText(name, u"");
  // A search for any part would find the 12 of A002; compared exactly, no quantity is 2.
  view->SetFilterRowText(qty, u"2");
  EXPECT_EQ(Codes(), Codes_t{});
  plat::SetPropertyByName(*view, u"FilterRow.InfoText", Variant(u"type to filter"));
  plat::SetPropertyByName(*view, u"FilterRow.ApplyInputDelay", Variant(500));
  EXPECT_EQ(S(view->FilterRowInfoText()), "type to filter");
  EXPECT_EQ(view->FilterRowApplyInputDelay(), 500);
}

// What a person does to the columns is reported; the same change made in
// code is not, so that two views can follow each other without echoes.
TEST_F(GridViewTest, MovingAndSizingAColumnByHandIsReportedButNotInCode) {
  std::vector<std::string> seen;
  using ColumnEvent = plat::Event<void(plat::Component*, GridColumn*)>;
  // Builds a handler that writes its label and the column's name into one shared list, so the
  // order between the three events is checked as well.
  const auto record = [&seen](const char* what) {
    return ColumnEvent::From([&seen, what](plat::Component*, GridColumn* c) { seen.push_back(what + S(c->Name())); });
  };
  view->OnColumnPosChanged = record("pos ");
  view->OnColumnSizeChanged = record("size ");
  view->OnColumnHeaderClick = record("click ");
  EXPECT_TRUE(view->UserMoveColumn(qty, 0));
  EXPECT_EQ(qty->Index(), 0);
  EXPECT_TRUE(view->UserSizeColumn(name, 140));
  EXPECT_EQ(name->Width(), 140);
  EXPECT_TRUE(view->UserClickColumnHeader(code));
  code->SetIndex(2);
  code->SetWidth(30);
  // A hidden column shows no header, so the click is refused and leaves no entry.
  name->SetVisible(false);
  EXPECT_FALSE(view->UserClickColumnHeader(name));
  // A column of another view is refused too, even though the index itself would be valid.
  GridColumn* other = plat::Create<DBTableView>(form.get())->CreateColumn();
  EXPECT_FALSE(view->UserMoveColumn(other, 0));
  // The whole list is compared, so an extra entry from the changes made in code would fail here.
  EXPECT_EQ(seen, (std::vector<std::string>{"pos colQty", "size colName", "click colCode"}));
}

TEST_F(GridViewTest, TheTextPictureShowsCaptionsTheFilterRowAndMarksTheFocusedRow) {
  view->SetFilterRowVisible(true);
  view->SetFilterRowText(code, u"A%");
  qty->SetVisible(false);
  cds->Next();
  // The hidden quantity has no column, "F" marks the filter row and ">" the focused one, which
  // Next() moved from A001 to A002.
  EXPECT_EQ(S(DumpGrid(*view)), "  Code | Name\nF A% | \n  A001 | Apple\n> A002 | Pear\n");
  // The picture of the grid puts the view's name in brackets on a line before it; 13 characters
  // are that line with its line end.
  EXPECT_EQ(S(DumpGrid(*grid)).substr(0, 13), "[gdMainDBTV]\n");
}

TEST_F(GridViewTest, EditorKindsShapeTheCellTexts) {
  name->SetPropertiesClassName(u"TcxImageComboBoxProperties");
  auto* items = dynamic_cast<ImageComboBoxProperties*>(name->Properties());
  ASSERT_NE(items, nullptr);
  // The shown text comes first, the stored value second. Names without an item show blank.
  items->AddItem(u"An apple", u"Apple");
  qty->SetPropertiesClassName(u"TcxCheckBoxProperties");
  auto* check = dynamic_cast<CheckBoxProperties*>(qty->Properties());
  // The float values 5 and 12 match these texts and show as ticked and unticked; 7 and Null match
  // neither and show "[?]".
  check->SetValueChecked(u"5");
  check->SetValueUnchecked(u"12");
  std::vector<std::pair<std::string, std::string>> rows;
  for (int r = 0; r < view->RowCount(); ++r)
    rows.emplace_back(S(view->RowDisplayText(r, name)), S(view->RowDisplayText(r, qty)));
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                      {"An apple", "[x]"}, {"", "[ ]"}, {"", "[?]"}, {"", "[?]"}}));
  // An unknown class name is refused before anything changes, so the check box properties stay in
  // place.
  EXPECT_THROW(qty->SetPropertiesClassName(u"TcxNoSuchProperties"), plat::PropertyError);
  EXPECT_EQ(S(qty->PropertiesClassName()), "TcxCheckBoxProperties");
}

TEST_F(GridViewTest, TheInPlaceEditorWritesTheFocusedCellThroughTheField) {
  view->SetFocusedColumn(name);
  GridInplaceEdit* ed = grid->ShowEdit();
  ASSERT_NE(ed, nullptr);
  EXPECT_TRUE(ed->Name().empty());
  EXPECT_EQ(ed->Parent(), grid->Site());
  EXPECT_EQ(form->ActiveControl(), ed);
  // The text goes to the form's active control, which is the editor, and replaces the "Apple" it
  // held.
  form->TypeText(u"Quince");
  cds->FieldByName(u"NAME")->OnValidate = data::FieldNotifyEvent::From([](data::Field* f) {
    if (f->AsString() == u"Quince") throw Exception(u"No quinces");
  });
  // The validation error comes out through HideEdit. The editor stays open and goes back to the
  // field's own text, so the person can type again.
  EXPECT_THROW(grid->HideEdit(true), Exception);
  EXPECT_TRUE(grid->IsEditing()) << "a refused write keeps the editor";
  EXPECT_EQ(S(ed->Text()), "Apple");
  form->TypeText(u"Lime");
  grid->HideEdit(true);
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), "Lime");
}

TEST_F(GridViewTest, TypingIntoTheGridWritesTheFocusedCellAndLeavesTheEditor) {
  view->SetFocusedColumn(name);
  // One call opens the editor, types and writes, so no editing state is left behind.
  EXPECT_TRUE(grid->UserType(u"Quince"));
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(S(cds->FieldByName(u"NAME")->AsString()), "Quince");
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "A001");
  // A cell that cannot be changed takes nothing.
  cds->FieldByName(u"QTY")->SetReadOnly(true);
  // The focus moves to the quantity of the same record, whose field has just been made read-only;
  // the 5 must survive.
  view->SetFocusedColumn(qty);
  EXPECT_FALSE(grid->UserType(u"9"));
  EXPECT_DOUBLE_EQ(cds->FieldByName(u"QTY")->AsFloat(), 5.0);
}

TEST_F(GridViewTest, AColumnFreedWhileItsCellIsEditedLeavesTheEditorClean) {
  view->SetFocusedColumn(name);
  GridInplaceEdit* ed = grid->ShowEdit();
  ASSERT_NE(ed, nullptr);
  // The editor object outlives the column it was editing: it closes and lets go of the column,
  // which is why it can still be asked below.
  name->Free();
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(ed->Column(), nullptr);
  // Freeing the whole window with the editor showing touches nothing freed.
  view->SetFocusedColumn(qty);
  ASSERT_NE(grid->ShowEdit(), nullptr);
  // Frees the form with the editor showing. The fixture's pointers to its components are dangling
  // from here on, so this must stay the last step.
  form.reset();
}

TEST_F(GridViewTest, APlainViewShowsItsOwnValues) {
  auto* plain = plat::Create<TableView>(form.get());
  plain->SetParentComponent(grid);
  GridColumn* a = plain->CreateColumn();
  GridColumn* b = plain->CreateColumn();
  plain->DataController().SetRecordCount(3);
  for (int r = 0; r < 3; ++r) {
    // The first column gets 0, 10, 20 and the second "x", "y", "z", addressed by record and column
    // index.
    plain->DataController().SetValue(r, 0, Variant(r * 10));
    plain->DataController().SetValue(r, 1, Variant(WideString(1, static_cast<char16_t>(u'x' + r))));
  }
  plain->Filter().AddItem(a, foGreater, Variant(5));
  // The filter leaves records 1 and 2, and descending letters put "z" before "y". Row 0 is
  // therefore record 2, and row 1 is record 1 with its 10.
  b->SetSortOrder(soDescending);
  ASSERT_EQ(plain->RowCount(), 2);
  EXPECT_EQ(S(plain->RowDisplayText(0, b)), "z");
  EXPECT_EQ(S(plain->RowDisplayText(1, a)), "10");
  plain->SetFocusedRowIndex(1);
  // Row and record index happen to be equal here, since record 1 stands at row 1 after the sort.
  EXPECT_EQ(plain->FocusedRecordIndex(), 1);
  EXPECT_EQ(plain->DataSet(), nullptr);
  EXPECT_FALSE(plat::HasProperty(*plain, u"DataController.DataSource") && plain->DBController() != nullptr);
  // A view without a dataset has no key fields, so setting them by name must fail and not be
  // silently dropped.
  EXPECT_THROW(plat::SetPropertyByName(*plain, u"DataController.KeyFieldNames", Variant(u"X")), plat::PropertyError);
}

}  // namespace
}  // namespace dbuitest
