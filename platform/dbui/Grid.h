#pragma once
// The grid control: levels, each showing one view; the active view is shown
// on the grid's site, a child control of the grid without a name, which is
// also the parent of the in-place editor (an unnamed edit) while a cell is
// edited.
//
// In a window resource the levels, views and columns nest inside the grid:
//
//   <Component class="TcxGrid" name="gdBody1">
//     <Component class="TcxGridDBBandedTableView" name="gdBody1DBBTV">
//       <Property name="DataController.DataSource">dsBody</Property>
//       <Collection name="Bands"><Item><Property name="Caption">Main</Property></Item></Collection>
//       <Component class="TcxGridDBBandedColumn" name="gdBody1DBBTVTD003">
//         <Property name="DataBinding.FieldName">TD003</Property>
//         <Property name="Position.BandIndex">0</Property>
//       </Component>
//     </Component>
//     <Component class="TcxGridLevel" name="gdBody1Level1">
//       <Property name="GridView">gdBody1DBBTV</Property>
//     </Component>
//   </Component>
#include <vector>

#include "platform/dbui/GridView.h"
#include "platform/ui/StdCtrls.h"

namespace plat::dbui {

class GridSite;

class GridLevel : public plat::Component, public plat::NestedComponent {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridLevel(plat::Component* owner);

  dbui::Grid* Grid() const { return grid_; }
  dbui::GridView* GridView() const { return view_; }
  // The view joins the level's grid when it belongs to none.
  void SetGridView(dbui::GridView* view);
  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }

  bool SetParentComponent(plat::Component* parent) override;

 protected:
  ~GridLevel() override;
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  friend class dbui::Grid;
  dbui::Grid* grid_ = nullptr;
  dbui::GridView* view_ = nullptr;
  WideString caption_;
};

// The grid's in-place editor: typing writes into the focused cell's field
// when the editor is left (or the edit is ended with accept).
class GridInplaceEdit : public ui::CustomEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridInplaceEdit(plat::Component* owner);
  TableView* View() const;
  GridColumn* Column() const { return column_; }

  void CharDefault(WideChar ch) override;
  void KeyDownDefault(ui::Word& key, ui::ShiftState shift) override;
  bool WantsKey(ui::Word key) const override;

 protected:
  // Leaving the editor ends the edit with accept.
  void DoExit() override;

 private:
  friend class dbui::Grid;
  GridColumn* column_ = nullptr;
};

class Grid : public ui::WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit Grid(plat::Component* owner);

  int LevelCount() const { return static_cast<int>(levels_.size()); }
  GridLevel* Levels(int index) const;  // BoundsError outside the levels
  // A level owned by the grid's owner, at the end.
  GridLevel* AddLevel();
  int ViewCount() const { return static_cast<int>(views_.size()); }
  dbui::GridView* Views(int index) const;  // BoundsError outside the views
  // The view shown: the one set, else the first level's view.
  dbui::GridView* ActiveView() const;
  // A view of this grid, or nullptr.
  void SetActiveView(dbui::GridView* view);
  // The active view as a table view; nullptr.
  TableView* ActiveTableView() const;
  GridSite* Site() const { return site_; }

  // ---- Cell editing ----
  // Shows the in-place editor on the active view's focused cell (the focused
  // column, else the first visible column) and focuses it; nullptr when the
  // view has no focused row or the cell is not editable.
  GridInplaceEdit* ShowEdit();
  // Writes (accept) or drops the editor's text and hides it; the field's
  // error passes on and the editor stays.
  void HideEdit(bool accept);
  // A column going away must not stay behind in the editor.
  void ColumnRemoved(GridColumn* column);
  GridInplaceEdit* InplaceEditor() const { return editor_; }
  bool IsEditing() const;

  bool FocusOnClick() const override { return true; }
  // A person's typing into the grid: the in-place editor opens on the
  // focused cell, takes the text and is left, which writes the field.
  bool UserType(WideView text) override;
  // A character typed while the grid itself has the focus opens the
  // focused cell's editor with the character in place of the cell's text,
  // as a person starts typing into a cell; the editor has the focus then.
  void CharDefault(WideChar ch) override;
  // A click on a cell of the active view: the grid takes the focus, then
  // the row and the column; a move the dataset refuses (its post) stops
  // there and is shown.
  bool UserClickCell(int row, int column) override;
  // The focused cell's editor opened (where the cell may be edited) and the
  // column's button handler given it, or the grid for a cell that may not.
  bool UserClickCellButton(int button) override;
  // A click on a column header of the active view (OnColumnHeaderClick).
  bool UserClickHeader(int column) override;
  // The active table view's column moves or sizes as a person drags it
  // (TableView::UserMoveColumn, UserSizeColumn); a width below one pixel
  // is refused.
  bool UserMoveColumn(int column, int to) override;
  bool UserSizeColumn(int column, int width) override;
  bool WantsKey(ui::Word key) const override;
  // Up and Down move the focused row, Left and Right the focused column, F2
  // starts editing the focused cell. By the view's options (GridView.h):
  // Down on the last row appends a row, Insert inserts one, Ctrl+Delete
  // deletes the focused row, Tab and Enter move to the next cell. Esc drops
  // the changes of the row being edited, and a new row with them.
  void KeyDownDefault(ui::Word& key, ui::ShiftState shift) override;
  // The focus to the next (or the former) visible column of the row; it
  // stays on the last (or the first).
  static void FocusNextCell(TableView& view, bool forward);
  // The active table view's rows as DumpGrid draws them.
  WideString PictureDetail() override;

 protected:
  ~Grid() override;
  // The grid's levels and views go with it.
  void BeforeDestruction() override;
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  friend class GridLevel;
  friend class dbui::GridView;
  friend class GridInplaceEdit;
  void AddView(dbui::GridView* view);
  void RemoveView(dbui::GridView* view);
  void AddLevelItem(GridLevel* level);
  void RemoveLevelItem(GridLevel* level);
  void ActiveViewChanged();
  std::vector<GridLevel*> levels_;
  std::vector<dbui::GridView*> views_;
  dbui::GridView* activeView_ = nullptr;
  GridSite* site_ = nullptr;
  GridInplaceEdit* editor_ = nullptr;
};

// The client area of a grid; GridView is the active view.
class GridSite : public ui::Panel {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridSite(plat::Component* owner);
  dbui::Grid* Grid() const;
  dbui::GridView* GridView() const;
  bool WantsKey(ui::Word key) const override;
  void KeyDownDefault(ui::Word& key, ui::ShiftState shift) override;
  bool FocusOnClick() const override { return true; }
};

// A text picture of a table view: a caption line, then one line per row
// shown. Cells are separated by " | "; each line starts with a marker:
// ">" for the focused row, "*" for another selected row, blank otherwise;
// a visible filter row comes after the captions, marked "F". Line breaks
// end each line (LF); line breaks inside texts show as "\n".
//   "  Code | Name\n> A001 | Apple\n  A002 | Pear\n"
WideString DumpGrid(const TableView& view);
// Every table view of the grid, each after a line "[view name]".
WideString DumpGrid(const Grid& grid);

}  // namespace plat::dbui
