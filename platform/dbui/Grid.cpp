/*
 * Runs a grid control: it keeps the lists of levels and views, works out which view is active,
 * moves the focus from cell to cell and opens one shared in-place editor for the focused cell.
 * ShowEdit fills the editor from the column's field or from the view's own record; HideEdit writes
 * changed text back, closes the editor and returns the focus to the grid. The editor's column_
 * ties it to a cell, so code that drops a view or a column clears it before hiding the editor.
 * Keys reach Grid::KeyDownDefault directly, through the site panel, or from the editor after it
 * has closed. The last part draws table views as lines of text.
 */
#include "platform/dbui/Grid.h"

#include "platform/winsys/WinSys.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/DbuiPrivate.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace plat::dbui {

// ---- Levels ----------------------------------------------------------------------------

const plat::ClassInfo& GridLevel::StaticClass() {
  // The local static makes the registration run once, on the first call; later calls return the
  // same class info.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<GridLevel>(u"TcxGridLevel",
                                    plat::AbstractClass(u"TcxComponent", &plat::Component::StaticClass()))
          .Object(u"GridView", &GridLevel::GridView, &GridLevel::SetGridView)
          .Text(u"Caption", &GridLevel::Caption, &GridLevel::SetCaption)
          .Register();
  return info;
}

GridLevel::GridLevel(plat::Component* owner) : Component(owner) {}

GridLevel::~GridLevel() = default;

// The free notification is what lets Notification clear view_ when the view is destroyed, so the
// old view's is given up before the new one's is asked for. A view with no grid joins this level's
// grid, while a view that already has one is left where it is. Null is accepted and leaves the
// level empty.
void GridLevel::SetGridView(dbui::GridView* view) {
  if (view == view_) return;
  if (view_) RemoveFreeNotification(view_);
  view_ = view;
  if (view) {
    FreeNotification(view);
    if (grid_ && !view->Grid()) grid_->AddView(view);
  }
  if (grid_) grid_->ActiveViewChanged();
}

// Refuses a parent that is not a grid, and changes nothing when the level is already there. The
// old grid is left before the new one is joined, because RemoveLevelItem sets grid_ to null and
// AddLevelItem sets it to the new grid; the other way round the level would end with no grid.
bool GridLevel::SetParentComponent(plat::Component* parent) {
  auto* grid = dynamic_cast<dbui::Grid*>(parent);
  if (!grid) return false;
  if (grid_ == grid) return true;
  if (grid_) grid_->RemoveLevelItem(this);
  grid->AddLevelItem(this);
  return true;
}

void GridLevel::Notification(plat::Component* c, plat::Operation op) {
  Component::Notification(c, op);
  if (op != plat::opRemove) return;
  if (c == static_cast<plat::Component*>(view_)) {
    // Cleared before the grid is told, since ActiveViewChanged asks ActiveView, which looks
    // through the levels and would otherwise find the view that is going away.
    view_ = nullptr;
    if (grid_) grid_->ActiveViewChanged();
  }
  if (c == static_cast<plat::Component*>(grid_)) grid_ = nullptr;
}

// ---- The in-place editor ---------------------------------------------------------------------

const plat::ClassInfo& GridInplaceEdit::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<GridInplaceEdit>(u"TcxCustomInplaceTextEdit", ui::CustomEdit::StaticClass())
          .Abstract()
          .Register();
  return info;
}

// Starts hidden and outside the tab order; Grid::ShowEdit shows it and gives it the focus.
GridInplaceEdit::GridInplaceEdit(plat::Component* owner) : CustomEdit(owner) {
  SetTabStop(false);
  InitVisible(false);
}

// Null whenever no cell is being edited, because HideEdit clears column_.
TableView* GridInplaceEdit::View() const { return column_ ? column_->GridView() : nullptr; }

// The view's key handler comes first, and the character goes no further if ch is then 0 or the
// handler has hidden the editor. A data set that is browsing is put into edit state before the
// character enters the text; one already inserting or editing is left as it is.
void GridInplaceEdit::CharDefault(WideChar ch) {
  if (TableView* view = View()) {
    view->OnEditKeyPress(view, column_, this, ch);
    if (ch == 0 || !Visible()) return;
  }
  data::Field* f = column_ ? column_->Field() : nullptr;
  if (f && f->DataSet()->State() == data::dsBrowse) {
    if (!f->CanModify() && (f->ReadOnly() || f->DataSet()->ReadOnly())) return;
    f->DataSet()->Edit();
  }
  CustomEdit::CharDefault(ch);
}

bool GridInplaceEdit::WantsKey(ui::Word key) const {
  if (key == ui::VK_RETURN || key == ui::VK_ESCAPE) return true;
  TableView* view = View();
  return key == ui::VK_TAB && view && view->FocusCellOnTab();
}

// Keys that end the edit are set to 0 before HideEdit runs, so they count as used even when the
// field refuses the text and HideEdit throws. The throw also skips FocusNextCell, which keeps the
// focus on the refused cell.
void GridInplaceEdit::KeyDownDefault(ui::Word& key, ui::ShiftState shift) {
  auto* grid = dynamic_cast<dbui::Grid*>(Owner());
  if (!grid) return;
  // Fetched before HideEdit, which clears column_ and so makes View() return null.
  TableView* view = View();
  if (key == ui::VK_RETURN) {
    key = 0;
    grid->HideEdit(true);
    if (view && view->GoToNextCellOnEnter()) grid->FocusNextCell(*view, true);
  } else if (key == ui::VK_TAB) {
    key = 0;
    grid->HideEdit(true);
    // FocusNextCell stops at the ends of the row, so Tab in the last cell closes the editor and
    // leaves the focus on that cell.
    if (view) grid->FocusNextCell(*view, !shift.Contains(ui::ssShift));
  } else if (key == ui::VK_ESCAPE) {
    key = 0;
    grid->HideEdit(false);
  } else if ((key == ui::VK_UP || key == ui::VK_DOWN) && !shift.Contains(ui::ssAlt)) {
    // A cell's one line has no rows of its own: its text is written (a
    // text the field refuses keeps the editor open) and the grid takes the
    // key as if it had it, its window's key handler first.
    grid->HideEdit(true);
    // The grid's handler gets a copy it may set to 0 to stop the grid's own handling; the editor's
    // key is used up either way.
    ui::Word k = key;
    key = 0;
    grid->OnKeyDown(grid, k, shift);
    if (k != 0) grid->KeyDownDefault(k, shift);
  } else {
    // The caret keys move in the cell's text.
    CustomEdit::KeyDownDefault(key, shift);
  }
}

// Leaving the editor writes its text. If the exit comes from the Hide call inside HideEdit,
// column_ is already null, so the nested HideEdit returns at once and nothing is written twice.
void GridInplaceEdit::DoExit() {
  auto* grid = dynamic_cast<dbui::Grid*>(Owner());
  if (grid && Visible()) grid->HideEdit(true);
  CustomEdit::DoExit();
}

// ---- The grid ---------------------------------------------------------------------------------

const plat::ClassInfo& Grid::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<Grid>(
          u"TcxGrid", plat::AbstractClass(
                          u"TcxCustomGrid",
                          &plat::AbstractClass(
                              u"TcxControl", &plat::AbstractClass(u"TCustomControl", &ui::WinControl::StaticClass()))))
          .Object(u"ActiveView", &Grid::ActiveView, &Grid::SetActiveView)
          .Method(u"OnEnter", &Grid::OnEnter)
          .Method(u"OnExit", &Grid::OnExit)
          .Register();
  return info;
}

// The grid owns both the site and the editor, but the editor's parent is the site. This matters
// for finding the way back: GridInplaceEdit reaches the grid through Owner(), GridSite through
// Parent().
Grid::Grid(plat::Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 250, 200);
  SetTabStop(true);
  SetDefaultColor(ui::clWindow);
  site_ = plat::Create<GridSite>(this);
  site_->SetParent(this);
  site_->SetAlign(ui::alClient);
  editor_ = plat::Create<GridInplaceEdit>(this);
  editor_->SetParent(site_);
}

Grid::~Grid() = default;

// Walks copies of the lists, because freeing a level or a view notifies the grid, which erases it
// from levels_ or views_ during the loop.
void Grid::BeforeDestruction() {
  auto levels = levels_;
  for (GridLevel* l : levels) l->Free();
  auto views = views_;
  for (dbui::GridView* v : views) v->Free();
  WinControl::BeforeDestruction();
}

GridLevel* Grid::Levels(int index) const {
  if (index < 0 || index >= LevelCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return levels_[static_cast<std::size_t>(index)];
}

// The new level belongs to the grid's owner, or to the grid itself when it has none. Being in
// levels_ is separate from ownership, and BeforeDestruction frees the level in both cases.
GridLevel* Grid::AddLevel() {
  plat::Component* owner = Owner() ? Owner() : this;
  auto* level = plat::Create<GridLevel>(owner);
  AddLevelItem(level);
  return level;
}

dbui::GridView* Grid::Views(int index) const {
  if (index < 0 || index >= ViewCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return views_[static_cast<std::size_t>(index)];
}

// A view set by SetActiveView wins, then the view of the first level that has one, then the first
// view in the list. With none set, views V1 and V2, and a single level showing V2, the result is
// V2 although V1 is first in the list. Null when the grid has no view.
dbui::GridView* Grid::ActiveView() const {
  if (activeView_) return activeView_;
  for (GridLevel* l : levels_)
    if (l->GridView()) return l->GridView();
  return views_.empty() ? nullptr : views_.front();
}

// Null drops the explicit choice, and ActiveView falls back to the levels and the list. A view of
// another grid is refused before anything changes.
void Grid::SetActiveView(dbui::GridView* view) {
  if (view && view->Grid() != this) {
    if (view->Grid()) throw plat::PropertyError(u"The view belongs to another grid");
    AddView(view);
  }
  activeView_ = view;
  ActiveViewChanged();
}

TableView* Grid::ActiveTableView() const { return dynamic_cast<TableView*>(ActiveView()); }

// Does not take the view out of another grid, so callers first check that it has none.
void Grid::AddView(dbui::GridView* view) {
  if (view->grid_ == this) return;
  views_.push_back(view);
  view->grid_ = this;
  FreeNotification(view);
}

// Clears every place the grid refers to the view: the list, the view's back pointer, the explicit
// choice and the editor. The editor is hidden without going through HideEdit, so text typed but
// not yet written is dropped.
void Grid::RemoveView(dbui::GridView* view) {
  if (plat::EraseFrom(views_, static_cast<const dbui::GridView*>(view))) RemoveFreeNotification(view);
  view->grid_ = nullptr;
  if (activeView_ == view) activeView_ = nullptr;
  if (editor_ && editor_->View() == view) {
    editor_->column_ = nullptr;
    editor_->Hide();
  }
}

void Grid::AddLevelItem(GridLevel* level) {
  levels_.push_back(level);
  level->grid_ = this;
  FreeNotification(level);
  if (level->GridView() && !level->GridView()->Grid()) AddView(level->GridView());
}

// The level's view stays in views_; only the level leaves.
void Grid::RemoveLevelItem(GridLevel* level) {
  if (plat::EraseFrom(levels_, static_cast<const GridLevel*>(level))) RemoveFreeNotification(level);
  level->grid_ = nullptr;
}

// Closes an editor left open on a view that is no longer the active one, without writing its text.
// An editor on the view that stays active is not touched.
void Grid::ActiveViewChanged() {
  if (editor_ && editor_->Visible() && editor_->View() != ActiveView()) {
    editor_->column_ = nullptr;
    editor_->Hide();
  }
}

// The site and the editor are set to null here because they can be destroyed before the grid; the
// methods that test these pointers rely on it.
void Grid::Notification(plat::Component* c, plat::Operation op) {
  WinControl::Notification(c, op);
  if (op != plat::opRemove || !c) return;
  if (auto* v = dynamic_cast<dbui::GridView*>(c); v && v->grid_ == this) RemoveView(v);
  if (auto* l = dynamic_cast<GridLevel*>(c); l && l->grid_ == this) RemoveLevelItem(l);
  if (c == static_cast<plat::Component*>(editor_)) editor_ = nullptr;
  if (c == static_cast<plat::Component*>(site_)) site_ = nullptr;
}

void Grid::ColumnRemoved(GridColumn* column) {
  if (editor_ && editor_->column_ == column) {
    editor_->column_ = nullptr;
    editor_->Hide();
  }
}

bool Grid::IsEditing() const { return editor_ && editor_->Visible() && editor_->column_; }

// Opens the editor on the focused cell and returns it, or returns null when there is no such cell,
// the filter row has the focus, or the cell may not be edited. With no focused column it takes the
// first visible one and makes it the focused column, even if editing is then refused.
GridInplaceEdit* Grid::ShowEdit() {
  TableView* view = ActiveTableView();
  if (!view || !editor_ || !site_) return nullptr;
  int row = view->FocusedRowIndex();
  if (row < 0 || view->IsFilterRowFocused()) return nullptr;
  GridColumn* col = view->FocusedColumn();
  if (!col) {
    auto visible = view->VisibleColumns();
    if (visible.empty()) return nullptr;
    col = visible.front();
    view->SetFocusedColumn(col);
  }
  data::Field* f = col->Field();
  if (!view->OptionsEditing() || !col->Editing() || col->Properties()->ReadOnly()) return nullptr;
  // A view with a DB controller needs a field that can be written. Without one a column may have
  // no field, and HideEdit then stores the text in the view's data controller.
  if (view->DBController() && (!f || f->ReadOnly() || f->DataSet()->ReadOnly())) return nullptr;
  editor_->column_ = col;
  editor_->SetText(f ? f->Text() : detail::ValueText(view->RowValue(row, col)));
  // Loading the text is not an edit: HideEdit writes only a modified text, so opening and closing
  // a cell leaves the record alone.
  editor_->SetModified(false);
  editor_->SelectAll();
  editor_->Show();
  if (editor_->CanFocus()) editor_->SetFocus();
  return editor_;
}

// Writes first and closes afterwards, so a refused text throws while the editor is still open and
// the caller's next step, such as moving to another cell, does not run. With accept false the text
// is dropped.
void Grid::HideEdit(bool accept) {
  if (!IsEditing()) return;
  GridColumn* col = editor_->column_;
  TableView* view = col->GridView();
  if (accept && editor_->Modified() && view) {
    data::Field* f = col->Field();
    WideString text = editor_->Text();
    if (f) {
      try {
        if (f->DataSet()->State() == data::dsBrowse) f->DataSet()->Edit();
        f->SetText(text);
      } catch (...) {
        // The editor stays, showing the field's value again.
        editor_->SetText(f->Text());
        // With the flag cleared, the next attempt to leave the cell writes nothing and closes the
        // editor normally.
        editor_->SetModified(false);
        editor_->SelectAll();
        throw;
      }
    } else if (!view->DBController()) {
      // The focused row is a position in the view; the data controller counts records, so the row
      // is translated first. The value is stored as text.
      int row = view->FocusedRowIndex();
      if (row >= 0) view->DataController().SetValue(view->RowRecordIndex(row), col->Index(), Variant(text));
    }
  }
  editor_->SetModified(false);
  editor_->column_ = nullptr;
  // Read before Hide, as a hidden editor no longer has the focus to report.
  bool hadFocus = editor_->Focused();
  editor_->Hide();
  // The grid takes its keys again, and its window's key handlers with them.
  if (hadFocus && CanFocus()) {
    ui::Form* form = ParentForm();
    if (form) form->FocusControl(this);
  }
}

// Types into the open editor or opens one, then writes the text as if the user had left the cell.
// If the editor does not accept the typing, it stays open.
bool Grid::UserType(WideView text) {
  if (!UserFocus()) return false;
  GridInplaceEdit* editor = IsEditing() ? editor_ : ShowEdit();
  if (!editor || !editor->UserType(text)) return false;
  HideEdit(true);
  return true;
}

// Characters below the space, such as Tab (9) and Return (13), do not open the editor. Selecting
// the whole text first makes the typed character replace the cell's old content.
void Grid::CharDefault(WideChar ch) {
  if (ch < u' ') return;
  GridInplaceEdit* editor = IsEditing() ? editor_ : ShowEdit();
  if (!editor) return;
  editor->SelectAll();
  editor->CharDefault(ch);
}

// The column is a position among the visible columns, not its Index(): with the second of three
// columns hidden, 1 means the third. If the open editor's text is refused, the exception leaves
// the guarded block before the focus moves, and the result is false.
bool Grid::UserClickCell(int row, int column) {
  TableView* view = ActiveTableView();
  if (!view || row < 0 || row >= view->RowCount()) return false;
  const std::vector<GridColumn*> cols = view->VisibleColumns();
  if (column < 0 || column >= static_cast<int>(cols.size())) return false;
  if (!UserFocus()) return false;
  bool moved = false;
  plat::RunGuarded([&] {
    if (IsEditing()) HideEdit(true);
    view->SetFocusedRowIndex(row);
    view->SetFocusedColumn(cols[static_cast<std::size_t>(column)]);
    moved = true;
  });
  return moved;
}

// Works on the focused column and refuses a hidden button as well as an index out of range. The
// handler gets the editor as sender, or the grid when the cell cannot be edited, so buttons work
// on read-only cells too.
bool Grid::UserClickCellButton(int button) {
  TableView* view = ActiveTableView();
  GridColumn* col = view ? view->FocusedColumn() : nullptr;
  auto* buttons = col ? dynamic_cast<ButtonEditProperties*>(col->Properties()) : nullptr;
  if (!buttons || button < 0 || button >= buttons->ButtonCount() || !buttons->Buttons(button)->Visible()) return false;
  if (!UserFocus()) return false;
  return plat::RunGuarded([&] {
    GridInplaceEdit* editor = IsEditing() ? editor_ : ShowEdit();
    buttons->OnButtonClick(editor ? static_cast<plat::Component*>(editor) : this, button);
  });
}

bool Grid::UserClickHeader(int column) {
  TableView* view = ActiveTableView();
  if (!view || !Reachable()) return false;
  const std::vector<GridColumn*> cols = view->VisibleColumns();
  if (column < 0 || column >= static_cast<int>(cols.size())) return false;
  bool done = false;
  plat::RunGuarded([&] { done = view->UserClickColumnHeader(cols[static_cast<std::size_t>(column)]); });
  return done;
}

// Both numbers are positions among the visible columns; dropping a column on itself succeeds
// without a change. An open editor is closed first, and a refused text cancels the move.
bool Grid::UserMoveColumn(int column, int to) {
  TableView* view = ActiveTableView();
  if (!view || !Reachable()) return false;
  const std::vector<GridColumn*> cols = view->VisibleColumns();
  const int count = static_cast<int>(cols.size());
  if (column < 0 || column >= count || to < 0 || to >= count) return false;
  if (column == to) return true;
  GridColumn* moved = cols[static_cast<std::size_t>(column)];
  GridColumn* onto = cols[static_cast<std::size_t>(to)];
  bool done = false;
  plat::RunGuarded([&] {
    if (IsEditing()) HideEdit(true);
    BandedColumnPosition* place = moved->Position();
    BandedColumnPosition* target = onto->Position();
    if (!place || !target || !target->Band()) {
      done = view->UserMoveColumn(moved, onto->Index());
      return;
    }
    // A banded view shows its columns band by band: the column goes into
    // the band of the one it was dropped on, at that one's place.
    const int colIndex = target->ColIndex();
    if (place->Band() != target->Band()) {
      place->SetRowIndex(target->RowIndex());
      place->SetBandIndex(target->BandIndex());
    }
    place->SetColIndex(colIndex);
    view->OnColumnPosChanged(view, moved);
    done = true;
  });
  return done;
}

bool Grid::UserSizeColumn(int column, int width) {
  TableView* view = ActiveTableView();
  if (!view || !Reachable() || width < 1) return false;
  const std::vector<GridColumn*> cols = view->VisibleColumns();
  if (column < 0 || column >= static_cast<int>(cols.size())) return false;
  bool done = false;
  plat::RunGuarded([&] { done = view->UserSizeColumn(cols[static_cast<std::size_t>(column)], width); });
  return done;
}

// Tells which keys the grid keeps for itself. Escape is wanted only while a record is being
// inserted or edited, and Tab only when it moves between cells and the filter row does not have
// the focus.
bool Grid::WantsKey(ui::Word key) const {
  if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_LEFT || key == ui::VK_RIGHT) return true;
  TableView* view = ActiveTableView();
  if (!view) return false;
  if (key == ui::VK_RETURN) return view->GoToNextCellOnEnter();
  if (key == ui::VK_ESCAPE) {
    data::DataSet* ds = view->DataSet();
    return ds && (ds->State() == data::dsInsert || ds->State() == data::dsEdit);
  }
  return key == ui::VK_TAB && view->FocusCellOnTab() && !view->IsFilterRowFocused();
}

// Moves one visible column and stops at the ends without wrapping. With three columns and the last
// one focused, forward gives 3, clamped to 2; backward from the first gives -1, clamped to 0. If
// the focused column is not visible, the first one is taken.
void Grid::FocusNextCell(TableView& view, bool forward) {
  const std::vector<GridColumn*> cols = view.VisibleColumns();
  if (cols.empty()) return;
  auto it = std::find(cols.begin(), cols.end(), view.FocusedColumn());
  int i = it == cols.end() ? 0 : static_cast<int>(it - cols.begin()) + (forward ? 1 : -1);
  view.SetFocusedColumn(cols[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(cols.size()) - 1))]);
}

// Setting key to 0 marks it as used; a key the grid has no use for keeps its value.
void Grid::KeyDownDefault(ui::Word& key, ui::ShiftState shift) {
  TableView* view = ActiveTableView();
  if (!view) return;
  data::DataSet* editable = view->ModifiableDataSet();
  if (key == ui::VK_UP || key == ui::VK_DOWN) {
    if (view->IsFilterRowFocused()) {
      if (key == ui::VK_DOWN) view->SetFilterRowFocused(false);
    } else {
      // Up on the first row, or with no focused row, goes to the filter row if it is shown. Down
      // also starts a record in an empty view: with a focused row of -1 and a row count of 0, the
      // last-row test compares -1 with 0 - 1.
      int row = view->FocusedRowIndex();
      if (key == ui::VK_UP && row <= 0 && view->FilterRowVisible()) {
        view->SetFilterRowFocused(true);
      } else if (key == ui::VK_DOWN && row == view->RowCount() - 1 && editable && view->OptionsAppending()) {
        // Down on the last row starts a new one; on a new row nobody wrote
        // to yet it stays there.
        if (!(editable->State() == data::dsInsert && !editable->Modified())) editable->Append();
      } else {
        view->SetFocusedRowIndex(key == ui::VK_UP ? row - 1 : row + 1);
      }
    }
    key = 0;
  } else if (key == ui::VK_INSERT && shift.Empty()) {
    if (editable && view->OptionsInserting() && !view->IsFilterRowFocused()) {
      editable->Insert();
      key = 0;
    }
  } else if (key == ui::VK_DELETE && shift == ui::ShiftState{ui::ssCtrl}) {
    if (editable && view->OptionsDeleting() && view->FocusedRowIndex() >= 0 && !view->IsFilterRowFocused()) {
      // Used up before the question is asked, so answering Cancel does not pass the key on.
      key = 0;
      if (view->OptionsDeletingConfirmation() &&
          ui::MessageDlg(u"Delete record?", ui::mtConfirmation, {ui::mbOK, ui::mbCancel}) != ui::mrOk)
        return;
      // A row still being inserted is not a stored record yet, so cancelling the insert is what
      // removes it.
      if (editable->State() == data::dsInsert)
        editable->Cancel();
      else
        editable->Delete();
    }
  } else if (key == ui::VK_ESCAPE) {
    // The row's changes are dropped; a new row goes with them.
    data::DataSet* ds = view->DataSet();
    if (ds && (ds->State() == data::dsInsert || ds->State() == data::dsEdit)) {
      ds->Cancel();
      key = 0;
    }
  } else if (key == ui::VK_TAB && view->FocusCellOnTab() && !shift.Contains(ui::ssCtrl)) {
    key = 0;
    const bool forward = !shift.Contains(ui::ssShift);
    const std::vector<GridColumn*> cols = view->VisibleColumns();
    // Past the last cell (or before the first) the focus leaves the grid.
    if (!cols.empty() && view->FocusedColumn() == (forward ? cols.back() : cols.front())) {
      if (ui::Form* form = ParentForm()) form->SelectNext(this, forward, true);
    } else {
      FocusNextCell(*view, forward);
    }
  } else if (key == ui::VK_RETURN && view->GoToNextCellOnEnter()) {
    FocusNextCell(*view, true);
    key = 0;
  } else if (key == ui::VK_F2 && shift.Empty()) {
    // F2 is used up only when an editor opens.
    if (ShowEdit()) key = 0;
  } else if (key == u'C' && shift == ui::ShiftState{ui::ssCtrl}) {
    // The selected rows as the view shows them: cells by tabs, rows by
    // line breaks, the visible columns in their order.
    const std::vector<GridColumn*> cols = view->VisibleColumns();
    // Two selected rows with cells a, b and c, d give a, tab, b, line break, c, tab, d, line
    // break. With no selected rows the clipboard receives an empty text.
    WideString text;
    for (int row : view->SelectedRows()) {
      for (std::size_t c = 0; c < cols.size(); ++c) {
        if (c > 0) text += u'\t';
        text += view->RowDisplayText(row, cols[c]);
      }
      text += u"\r\n";
    }
    winsys::SetClipboardText(text);
    key = 0;
  } else if (key == ui::VK_LEFT || key == ui::VK_RIGHT) {
    FocusNextCell(*view, key == ui::VK_RIGHT);
    key = 0;
  }
}

// ---- The site ------------------------------------------------------------------------------------

const plat::ClassInfo& GridSite::StaticClass() {
  // The lambda adds the property in the same one-time step as the registration. It returns
  // std::cref so that info refers to the registered object; a plain return of i would copy the
  // class info.
  static const plat::ClassInfo& info = [] {
    const plat::ClassInfo& i = plat::ClassBuilder<GridSite>(u"TcxGridSite", ui::Panel::StaticClass()).Register();
    // Checked by kind: other classes may stand below this one.
    plat::PropInfo p;
    p.name = u"GridView";
    p.kind = plat::PropKind::Object;
    p.objectClass = &dbui::GridView::StaticClass;
    p.getObject = [](const plat::Component& c) -> plat::Component* {
      auto* s = dynamic_cast<const GridSite*>(&c);
      return s ? s->GridView() : nullptr;
    };
    detail::AddProperty(i, std::move(p));
    return std::cref(i);
  }();
  return info;
}

GridSite::GridSite(plat::Component* owner) : Panel(owner) {
  SetBevelOuter(ui::bvNone);
  // Focused by a click, never by Tab: Tab from the grid goes on to the
  // next control, not into the grid's own client area.
  SetTabStop(false);
}

dbui::Grid* GridSite::Grid() const { return dynamic_cast<dbui::Grid*>(Parent()); }

// Asks the grid on each call, so the site keeps no view pointer that would have to be updated.
dbui::GridView* GridSite::GridView() const {
  dbui::Grid* g = Grid();
  return g ? g->ActiveView() : nullptr;
}

bool GridSite::WantsKey(ui::Word key) const {
  dbui::Grid* g = Grid();
  return g && g->WantsKey(key);
}

// A click can focus the site instead of the grid, so its keys are handed on and act as if the grid
// had them.
void GridSite::KeyDownDefault(ui::Word& key, ui::ShiftState shift) {
  if (dbui::Grid* g = Grid()) g->KeyDownDefault(key, shift);
}

// ---- Text pictures ----------------------------------------------------------------------------------

namespace {
// Keeps a cell on one line of the picture: carriage returns are dropped and a line feed becomes a
// backslash and an n. The text a, CR, LF, b comes out as those four characters: a, backslash, n,
// b.
WideString Cell(WideView s) {
  WideString out;
  for (WideChar c : s) {
    if (c == u'\r') continue;
    if (c == u'\n')
      out += u"\\n";
    else
      out += c;
  }
  return out;
}
}  // namespace

// Draws a header line, the filter row if it is shown, and one line for each row. A line is its
// mark, a space and the cells joined by bars, so a focused row with cells A and B reads "> A | B".
WideString DumpGrid(const TableView& view) {
  auto cols = view.VisibleColumns();
  auto line = [&](WideView mark, const std::function<WideString(GridColumn*)>& text) {
    WideString out(mark);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      out += i ? u" | " : u" ";
      out += Cell(text(cols[i]));
    }
    return out + u"\n";
  };
  WideString out = line(u" ", [](GridColumn* c) { return c->Caption().empty() ? c->Name() : c->Caption(); });
  if (view.FilterRowVisible())
    out += line(view.IsFilterRowFocused() ? u"F>" : u"F", [&](GridColumn* c) { return view.FilterRowText(c); });
  // While the filter row has the focus this is -1, which equals no row index, so no data row gets
  // the focus mark. A row both focused and selected shows the focus mark, since that test comes
  // first.
  int focused = view.IsFilterRowFocused() ? -1 : view.FocusedRowIndex();
  auto selected = view.MultiSelect() ? view.SelectedRows() : std::vector<int>{};
  for (int r = 0; r < view.RowCount(); ++r) {
    const char16_t* mark = r == focused                                                       ? u">"
                           : std::find(selected.begin(), selected.end(), r) != selected.end() ? u"*"
                                                                                              : u" ";
    out += line(mark, [&](GridColumn* c) { return view.RowDisplayText(r, c); });
  }
  return out;
}

WideString Grid::PictureDetail() {
  const TableView* view = ActiveTableView();
  return view ? DumpGrid(*view) : WideString();
}

// Dumps the views in list order, each under its name in brackets, and skips those that are not
// table views.
WideString DumpGrid(const Grid& grid) {
  WideString out;
  for (int i = 0; i < grid.ViewCount(); ++i) {
    auto* v = dynamic_cast<TableView*>(grid.Views(i));
    if (!v) continue;
    out += u"[" + v->Name() + u"]\n" + DumpGrid(*v);
  }
  return out;
}

}  // namespace plat::dbui
