// The window's compact picture: what a person sees of it, against the full
// tree of its components.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ComponentDump.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/winsys/WinSys.h"

namespace uitest {
namespace {

// A control that draws rows of its own, over an editor of its own inside.
class RowsPanel : public Panel {
 public:
  using Panel::Panel;
  // Returns one string with a line break between its two rows. The picture prints each line one
  // level below the control's own line, so with pnlRows indented by two spaces the rows start at
  // four. The "> " is part of this text and not added by the dump.
  WideString PictureDetail() override { return u"Code | Name\n> A01 | First"; }
};

// The test form with a ribbon of two shown tabs and a hidden one, a status
// bar, a hidden panel, a panel drawing rows, and components that show
// nothing.
class WindowPictureTest : public UiTest {
 protected:
  // Builds one example of each kind of thing the picture must show or leave out. Everything is
  // made with the form as its owner, so the fixture deletes none of it by hand and the form takes
  // it along in TearDown.
  void SetUp() override {
    UiTest::SetUp();
    form.reset(Create<TestForm>(nullptr));
    Form* f = form.get();
    // It has no name, so the full tree prints just "+ TOpenDialog", while the compact picture
    // leaves the dialog out.
    new OpenDialog(f);
    auto* manager = new BarManager(f);
    manager->SetName(u"dxBarManager1");
    // Makes a button known to the manager but not yet on a bar. Only a link added in the bar
    // helper below gives it a place, which is why btnAdd can sit on two bars at once.
    auto item = [&](const char16_t* name, const char16_t* caption) {
      auto* b = new BarButton(f);
      b->SetName(name);
      b->SetCaption(caption);
      b->SetBarManager(manager);
      return b;
    };
    auto bar = [&](const char16_t* name, const char16_t* caption, std::vector<BarItem*> items) {
      auto* b = new Bar(f);
      b->SetName(name);
      b->SetCaption(caption);
      b->SetBarManager(manager);
      for (BarItem* i : items) b->ItemLinks().Add(i);
      return b;
    };
    BarButton* add = item(u"btnAdd", u"Add");
    BarButton* del = item(u"btnDelete", u"Delete");
    // A disabled button stays in the picture with the word "disabled" after it, unlike the next
    // two, which vanish from it.
    del->SetEnabled(false);
    BarButton* never = item(u"btnNever", u"Never");
    // This hides the button itself, so its link on BarG_Edit draws nothing. The link hidden
    // further down is the opposite case: there the button stays visible and only its place on the
    // bar is switched off.
    never->SetVisible(ivNever);
    BarButton* unlinked = item(u"btnUnlinked", u"Unlinked");
    BarButton* tool = item(u"miToolBar", u"Tool bar");
    // The button needs both the checked style and the down state here; the picture then ends its
    // entry with "down".
    tool->SetButtonStyle(bsChecked);
    tool->SetDown(true);
    Bar* edit = bar(u"BarG_Edit", u"Edit", {add, never, unlinked, del});
    // Links count from 0 in the order given to the bar, so index 2 of add, never, unlinked, del is
    // btnUnlinked. Reordering that list would hide a different button and change the expected
    // picture.
    edit->ItemLinks().Items(2)->SetVisible(false);
    // Holds btnAdd a second time. If the picture printed hidden bars, the button would turn up
    // twice under RbTabOften.
    Bar* hiddenBar = bar(u"BarG_Hidden", u"Hidden", {add});
    hiddenBar->SetVisible(false);
    Bar* view = bar(u"BarG_View", u"View", {tool});

    auto* ribbon = new Ribbon(f);
    ribbon->SetName(u"dxRibbon1");
    ribbon->SetParent(f);
    auto tab = [&](const char16_t* name, const char16_t* caption, std::vector<Bar*> bars) {
      auto* t = new RibbonTab(f);
      t->SetName(name);
      t->SetCaption(caption);
      t->SetRibbon(ribbon);
      for (Bar* b : bars) t->AddGroup(b);
      return t;
    };
    tab(u"RbTabOften", u"Often", {edit, hiddenBar});
    tab(u"RbTabData", u"Data", {view});
    // The tab shares BarG_View with the Data tab. The bar is visible, so only the tab's own hidden
    // state keeps a second copy of it out of the picture.
    tab(u"RbTabGone", u"Gone", {view})->SetVisible(false);

    auto* status = new StatusBar(f);
    status->SetName(u"Status");
    status->SetParent(f);
    status->AddPanel()->SetText(u"Browse");
    status->AddPanel()->SetText(u"127.0.0.1");

    auto* hidden = new Panel(f);
    hidden->SetName(u"pnlHidden");
    hidden->SetParent(f);
    hidden->SetVisible(false);
    // The edit is visible by its own setting and hidden only through its parent. The full tree
    // therefore lists it without "hidden", and the compact picture must look at the parent to
    // leave it out.
    auto* inside = new Edit(f);
    inside->SetName(u"edInside");
    inside->SetParent(hidden);

    auto* rows = new RowsPanel(f);
    rows->SetName(u"pnlRows");
    rows->SetParent(f);
    editor = new Edit(f);
    editor->SetName(u"edRowEditor");
    editor->SetParent(rows);

    // The check box disappears from the compact picture, while the disabled Cancel button stays
    // and is marked.
    form->chkFlag->SetVisible(false);
    form->btnCancel->SetEnabled(false);
    form->Show();
    // Focus is set last, so each test starts with edCode as the focused control; the exact picture
    // below depends on it.
    form->edCode->SetFocus();
  }
  void TearDown() override {
    // The form goes before the base fixture is taken down, the reverse of the order in SetUp.
    form.reset();
    UiTest::TearDown();
  }

  Owned<TestForm> form;
  // Points at an edit that the form owns. It is valid only as long as the form lives and must not
  // be deleted here.
  Edit* editor = nullptr;
};

// Compares the whole text, so an extra line, a changed order or a wrong indent fails as surely as
// a missing control. Each level is two spaces deep, and a bar's buttons share one line, separated
// by commas.
TEST_F(WindowPictureTest, ShowsTheVisibleControlsTheRibbonsButtonsAndTheDrawnRowsOnly) {
  EXPECT_EQ(U8(DumpWindowPicture(*form)),
            "TfrmTest frmTest \"Test\" active\n"
            "  TPanel pnlTop \"\"\n"
            "    TEdit edName \"\"\n"
            "    TEdit edCode \"\" focused\n"
            "  TLabel lblName \"Name\"\n"
            "  TButton btnOK \"OK\"\n"
            "  TButton btnCancel \"Cancel\" disabled\n"
            "  TdxRibbon dxRibbon1 \"\"\n"
            "    TdxRibbonTab RbTabOften \"Often\" active\n"
            "      BarG_Edit \"Edit\": btnAdd \"Add\", btnDelete \"Delete\" disabled\n"
            "    TdxRibbonTab RbTabData \"Data\"\n"
            "      BarG_View \"View\": miToolBar \"Tool bar\" down\n"
            "  TStatusBar Status \"Browse | 127.0.0.1\"\n"
            "  TPanel pnlRows \"\"\n"
            "    Code | Name\n"
            "    > A01 | First\n");
}

// The inner editor is never printed when its parent draws rows, so its focus would be lost from
// the picture unless the parent's line carried it.
TEST_F(WindowPictureTest, TheFocusInsideAControlThatDrawsItsRowsIsThatControls) {
  editor->SetFocus();
  const std::string picture = U8(DumpWindowPicture(*form));
  EXPECT_NE(picture.find("  TPanel pnlRows \"\" focused\n"), std::string::npos) << picture;
  EXPECT_EQ(picture.find("edRowEditor"), std::string::npos) << picture;
  // The first and last match being the same place means the mark occurs once. Both searches would
  // also agree if there were no mark at all, but the check on the pnlRows line rules that out.
  EXPECT_EQ(picture.find(" focused"), picture.rfind(" focused")) << picture;
}

TEST_F(WindowPictureTest, TheWindowDrawsTheCompactPictureUnlessAskedForEveryComponent) {
  // With no second argument the window gives the compact form; the next call asks for it by name
  // and must get the same text.
  const WideString compact = plat::winsys::WindowPicture(form->Handle());
  EXPECT_EQ(compact, DumpWindowPicture(*form));
  EXPECT_EQ(plat::winsys::WindowPicture(form->Handle(), plat::winsys::PICTURE_COMPACT), compact);
  const WideString full = plat::winsys::WindowPicture(form->Handle(), plat::winsys::PICTURE_FULL);
  EXPECT_EQ(full, DumpComponentTree(*form));
  // Each sample must be in the full tree and missing from the compact one. The line break at the
  // end of each pins the end of the line, so edInside is also shown to carry no "hidden" mark. In
  // these samples the parts that are not controls start with "+ ".
  for (const char* part :
       {"+ TOpenDialog\n", "+ TdxBarManager dxBarManager1\n", "+ TdxBarButton btnNever \"Never\" hidden\n",
        "TCheckBox chkFlag \"\" hidden\n", "TEdit edInside \"\"\n", "TEdit edRowEditor \"\"\n"}) {
    EXPECT_NE(U8(full).find(part), std::string::npos) << part;
    EXPECT_EQ(U8(compact).find(part), std::string::npos) << part;
  }
}

// A value list shows its rows to a person reading the window, the current
// one marked; a cell's line break stays on its row.
TEST_F(WindowPictureTest, AStringGridShowsItsRowsWithTheCurrentOneMarked) {
  // Uses a second form, so the grid is not mixed with the controls the fixture has put on its own.
  Owned<TestForm> list(Create<TestForm>(nullptr));
  auto* grid = new StringGrid(list.get());
  grid->SetName(u"StringGrid1");
  grid->SetParent(list.get());
  grid->SetColCount(2);
  grid->SetRowCount(2);
  // With no fixed columns or rows, all four cells are ordinary ones and row 0 is a row like the
  // next.
  grid->SetFixedCols(0);
  grid->SetFixedRows(0);
  grid->SetCells(0, 0, u"現有存量");
  // The column comes first and the row second: (1, 0) is the second cell of the first row, beside
  // 現有存量.
  grid->SetCells(1, 0, u"10");
  grid->SetCells(0, 1, u"備註");
  grid->SetCells(1, 1, u"a\r\nb");
  grid->SetRow(1);
  list->Show();
  const std::string picture = U8(DumpWindowPicture(*list));
  // The marked row starts with "> " after four spaces and the other after six, so the cell texts
  // line up. The break inside the last cell appears as a backslash and an n, which keeps the row
  // on one line.
  EXPECT_NE(picture.find("  TStringGrid StringGrid1 \"\"\n      現有存量 | 10\n    > 備註 | a\\nb\n"),
            std::string::npos)
      << picture;
}

// A report list shows a person its column titles and its rows, the focused
// one marked, without the columns of width 0 the window keeps its values in.
TEST_F(WindowPictureTest, AListViewShowsItsVisibleColumnsAndRows) {
  Owned<TestForm> list(Create<TestForm>(nullptr));
  auto* view = new ListView(list.get());
  view->SetName(u"lvForm");
  view->SetParent(list.get());
  view->SetViewStyle(vsReport);
  // Each entry is a title and a width. The third column, 數量, has width 0 and so must lose both its
  // title and its values.
  view->Columns() = {{u"選取", 40}, {u"品號", 100}, {u"數量", 0}, {u"品名", 100}};
  // The item's own text fills column 0 and the sub-items fill the columns after it. Here 33 lands
  // in the column of width 0, so the row reads 是 | A014 | 零件甲.
  view->AddItem(u"是").SubItems = {u"A014", u"33", u"零件甲"};
  // Only one sub-item is given for three further columns. The missing 品名 still gets its place, so
  // the line ends with " | " and nothing after it.
  view->AddItem(u"否").SubItems = {u"A015"};
  // Rows count from 0, so this marks the second one, 否. The title line is never marked and is
  // indented like an unmarked row.
  view->SetItemFocused(1);
  list->Show();
  const std::string picture = U8(DumpWindowPicture(*list));
  EXPECT_NE(
      picture.find("  TListView lvForm \"\"\n      選取 | 品號 | 品名\n      是 | A014 | 零件甲\n    > 否 | A015 | \n"),
      std::string::npos)
      << picture;
}

}  // namespace
}  // namespace uitest
