// A person's keys in a grid bound to a dataset: new rows appended with
// Down and inserted with Insert, shown and typed into before they are
// posted, dropped with Esc or by leaving them untouched, rows deleted with
// Ctrl+Delete, Tab and Enter across the cells; each only where the view's
// options allow it and the dataset can change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/platform/dbui/DbuiTestSupport.h"

namespace dbuitest {
namespace {

using namespace plat::dbui;
using plat::ui::ModalStep;
using Texts = std::vector<std::string>;

class GridKeysTest : public DbuiTest {
 protected:
  void SetUp() override {
    DbuiTest::SetUp();
    cds = Local(
        {Def(u"CODE", ftString, 10), Def(u"NAME", ftString, 20), Def(u"QTY", ftFloat)},
        {{Variant(u"A001"), Variant(u"Apple"), Variant(5.0)}, {Variant(u"A002"), Variant(u"Pear"), Variant(12.0)}});
    grid = Make<Grid>(u"gdMain");
    view = plat::Create<DBTableView>(form.get());
    view->SetName(u"gdMainDBTV");
    view->SetParentComponent(grid);
    view->DBController()->SetDataSource(Source(cds));
    for (const char16_t* field : {u"CODE", u"NAME", u"QTY"}) {
      GridColumn* c = view->CreateColumn();
      c->SetName(WideString(u"col") + field);
      c->DataBinding()->SetFieldName(field);
      c->SetCaption(field);
    }
    view->SetFocusedColumn(view->Columns(0));
    ASSERT_TRUE(grid->UserFocus());
  }
  void AllowNewRows() {
    view->SetOptionsAppending(true);
    view->SetOptionsInserting(true);
    view->SetOptionsDeleting(true);
    view->SetFocusCellOnTab(true);
    view->SetGoToNextCellOnEnter(true);
  }
  // A person's step on the form; keys are pressed and released.
  void Key(const char* key) { plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(plat::W(key))); }
  void Type(const char16_t* text) {
    EXPECT_EQ(S(plat::ui::PerformModalStep(*form, ModalStep::Type(u"gdMain", text))), "type into gdMain");
  }
  // What the grid shows, without its caption line.
  std::string Picture() const {
    const std::string all = S(DumpGrid(*view));
    return all.substr(all.find('\n') + 1);
  }
  // The stored rows, in order.
  Texts Stored() const {
    Texts out;
    for (int r = 0; r < cds->RecordCount(); ++r)
      cds->ReadRecord(r, [&] {
        out.push_back(S(cds->FieldByName(u"CODE")->AsString()) + "|" + S(cds->FieldByName(u"NAME")->AsString()));
      });
    return out;
  }
  std::string Focused() const { return S(view->FocusedColumn()->DataBinding()->FieldName()); }

  data::ClientDataSet* cds = nullptr;
  Grid* grid = nullptr;
  DBTableView* view = nullptr;
};

TEST_F(GridKeysTest, DownOnTheLastRowAppendsARowThatIsShownTypedIntoAndPostedByTheNextDown) {
  AllowNewRows();
  Key("key Down");
  Key("key Down");
  ASSERT_EQ(cds->State(), data::dsInsert);
  // The new row shows, focused, before it is posted.
  EXPECT_EQ(Picture(), "  A001 | Apple | 5\n  A002 | Pear | 12\n>  |  | \n");
  EXPECT_EQ(view->NewRowIndex(), 2);
  // Down on a row nobody wrote to starts no second one.
  Key("key Down");
  EXPECT_EQ(view->RowCount(), 3);

  Type(u"C001");
  Key("key Tab");
  EXPECT_EQ(Focused(), "NAME");
  Type(u"Quince");
  Key("key Enter");
  EXPECT_EQ(Focused(), "QTY");
  Type(u"3");
  EXPECT_EQ(Picture(), "  A001 | Apple | 5\n  A002 | Pear | 12\n> C001 | Quince | 3\n");
  EXPECT_EQ(cds->State(), data::dsInsert) << "typing into its cells leaves the row new";

  Key("key Down");
  EXPECT_EQ(Stored(), (Texts{"A001|Apple", "A002|Pear", "C001|Quince"}));
  EXPECT_EQ(cds->State(), data::dsInsert);
  EXPECT_EQ(view->NewRowIndex(), 3);
  // Up leaves the untouched new row: it is gone, the row above focused.
  Key("key Up");
  EXPECT_EQ(cds->State(), data::dsBrowse);
  EXPECT_EQ(view->RowCount(), 3);
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "C001");
}

TEST_F(GridKeysTest, UpAndDownInACellsEditorWriteItsTextAndMoveAsTheGridDoes) {
  AllowNewRows();
  std::vector<plat::ui::Word> keys;
  grid->OnKeyDown = plat::ui::KeyEvent::From(
      [&](plat::Component*, plat::ui::Word& key, plat::ui::ShiftState) { keys.push_back(key); });
  view->SetFocusedColumn(view->Columns(2));
  // Characters typed open the cell's editor; Down writes them and moves on.
  Key("text 7");
  ASSERT_TRUE(grid->IsEditing());
  keys.clear();
  Key("key Down");
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(view->FocusedRowIndex(), 1);
  EXPECT_EQ(keys, std::vector<plat::ui::Word>{plat::ui::VK_DOWN});
  double first = 0;
  cds->ReadRecord(0, [&] { first = cds->FieldByName(u"QTY")->AsFloat(); });
  EXPECT_EQ(first, 7.0);
  // On the last row Down starts a new one, as it does on the grid; Up goes back.
  Key("text 8");
  Key("key Down");
  EXPECT_EQ(cds->State(), data::dsInsert);
  EXPECT_EQ(view->RowCount(), 3);
  Key("key Up");
  EXPECT_EQ(view->FocusedRowIndex(), 1);
  EXPECT_EQ(S(cds->FieldByName(u"QTY")->AsString()), "8");
  // A text the field refuses keeps the editor and the row.
  Key("text x");
  Key("key Down");
  EXPECT_TRUE(grid->IsEditing());
  EXPECT_EQ(view->FocusedRowIndex(), 1);
  EXPECT_EQ(S(cds->FieldByName(u"QTY")->AsString()), "8");
}

TEST_F(GridKeysTest, InsertPutsTheNewRowBeforeTheFocusedOneAndEscDropsIt) {
  AllowNewRows();
  Key("key Down");  // on A002
  Key("key Insert");
  ASSERT_EQ(cds->State(), data::dsInsert);
  EXPECT_EQ(Picture(), "  A001 | Apple | 5\n>  |  | \n  A002 | Pear | 12\n");
  Type(u"A003");
  Key("key Escape");
  EXPECT_EQ(cds->State(), data::dsBrowse);
  EXPECT_EQ(Stored(), (Texts{"A001|Apple", "A002|Pear"}));

  // Written to, the inserted row is posted by moving off it.
  Key("key Insert");
  Type(u"A000");
  Key("key Up");
  EXPECT_EQ(cds->State(), data::dsBrowse);
  EXPECT_EQ(cds->RecordCount(), 3);
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "A001");
}

TEST_F(GridKeysTest, CtrlDeleteDeletesTheFocusedRowOnlyWhenThePersonAgrees) {
  AllowNewRows();
  driver.QueueAnswer(plat::ui::mrCancel);
  Key("key ctrl+Delete");
  EXPECT_EQ(Stored(), (Texts{"A001|Apple", "A002|Pear"}));
  driver.QueueAnswer(plat::ui::mrOk);
  Key("key ctrl+Delete");
  EXPECT_EQ(Stored(), (Texts{"A002|Pear"}));
  EXPECT_EQ(Shown(), (Texts{"Delete record?", "Delete record?"}));
  // Without the question.
  view->SetOptionsDeletingConfirmation(false);
  Key("key ctrl+Delete");
  EXPECT_TRUE(cds->IsEmpty());
  EXPECT_EQ(Shown().size(), 2u);
  // An empty grid takes a first row with Down.
  Key("key Down");
  EXPECT_EQ(cds->State(), data::dsInsert);
  EXPECT_EQ(view->RowCount(), 1);
}

struct Refusal {
  const char* why;
  bool optionsOn;
  bool readOnly;
};

TEST_F(GridKeysTest, NoRowIsAddedOrDeletedWithoutTheOptionsOrOnAReadOnlyDataset) {
  for (const Refusal& c : {Refusal{"options off", false, false}, Refusal{"read-only dataset", true, true}}) {
    SCOPED_TRACE(c.why);
    if (c.optionsOn) AllowNewRows();
    cds->SetReadOnly(c.readOnly);
    cds->First();
    Key("key Down");
    Key("key Down");
    Key("key Insert");
    Key("key ctrl+Delete");
    EXPECT_EQ(cds->State(), data::dsBrowse);
    EXPECT_EQ(Stored(), (Texts{"A001|Apple", "A002|Pear"}));
    EXPECT_EQ(view->NewRowIndex(), -1);
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(GridKeysTest, TabWalksTheCellsAndLeavesTheGridFromTheLastOne) {
  auto* next = Make<plat::ui::Edit>(u"edNext");
  next->SetTabOrder(1);
  // Without the option Tab leaves the grid at once.
  Key("key Tab");
  EXPECT_EQ(form->ActiveControl(), next);
  ASSERT_TRUE(grid->UserFocus());
  view->SetFocusCellOnTab(true);
  Key("key Tab");
  Key("key Tab");
  EXPECT_EQ(Focused(), "QTY");
  EXPECT_EQ(form->ActiveControl(), grid);
  Key("key shift+Tab");
  EXPECT_EQ(Focused(), "NAME");
  Key("key Tab");
  Key("key Tab");
  EXPECT_EQ(form->ActiveControl(), next);
}

// A person drags a visible column's header onto another's place or its edge
// to a width; the view reports it as for its own calls (hidden columns keep
// their places, the editor of the cell is written first).
TEST_F(GridKeysTest, ColumnsDraggedByTheirHeadersMoveAndSize) {
  std::vector<std::string> seen;
  using ColumnEvent = plat::Event<void(plat::Component*, GridColumn*)>;
  view->OnColumnPosChanged =
      ColumnEvent::From([&](plat::Component*, GridColumn* c) { seen.push_back("pos " + S(c->Name())); });
  view->OnColumnSizeChanged =
      ColumnEvent::From([&](plat::Component*, GridColumn* c) { seen.push_back("size " + S(c->Name())); });
  view->Columns(1)->SetVisible(false);
  Type(u"B001");
  Key("key F2");
  ASSERT_TRUE(grid->IsEditing());
  // The editor opens with its text selected; End puts the caret behind it.
  Key("key End");
  Key("text 9");
  struct Case {
    const char* step;
    const char* reply;
    const char* order;
  } cases[] = {
      {"movecolumn gdMain=1,0", "move column in gdMain", "QTY CODE"},
      {"sizecolumn gdMain=1,90", "size column in gdMain", "QTY CODE"},
      {"movecolumn gdMain=0,2", "refused: move column in gdMain", "QTY CODE"},
      {"sizecolumn gdMain=0,0", "refused: size column in gdMain", "QTY CODE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(S(plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(plat::W(c.step)))), c.reply);
    std::string order;
    for (GridColumn* column : view->VisibleColumns())
      order += (order.empty() ? "" : " ") + S(column->DataBinding()->FieldName());
    EXPECT_EQ(order, c.order);
  }
  EXPECT_EQ(view->GetColumnByFieldName(u"CODE")->Width(), 90);
  EXPECT_EQ(seen, (std::vector<std::string>{"pos colQTY", "size colCODE"}));
  // The cell being typed was written before the column moved.
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "B0019");
}

}  // namespace
}  // namespace dbuitest
