#pragma once
// A grid of texts with fixed rows and columns (the pick list of a value
// array shows in one).
#include <vector>

#include "platform/ui/Control.h"

namespace plat::ui {

enum GridOption {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking,
};
using GridOptions = plat::EnumSet<GridOption>;

// A grid of texts. Cells are addressed (column, row) from 0; the fixed
// rows and columns come first and cannot be selected.
class StringGrid : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit StringGrid(Component* owner);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int v);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int v);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int v);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int v);
  // Changing a default resizes every column (row).
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int v);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int v);
  // Raise BoundsError outside the grid.
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  GridOptions Options() const { return options_; }
  void SetOptions(GridOptions v) { options_ = v; }

  // Raise BoundsError outside the grid.
  const WideString& Cells(int col, int row) const;
  void SetCells(int col, int row, WideView text);

  // The current cell.
  int Col() const { return col_; }
  void SetCol(int v);
  int Row() const { return row_; }
  void SetRow(int v);

  // Width in pixels of a text in the grid's font: full-width characters
  // 12, "W" and "M" 11, other characters 7 (a fixed measure, since nothing
  // is drawn here).
  int TextWidth(WideView text) const;

  // A person clicking a cell that is not fixed: the grid takes the focus,
  // the cell becomes current, OnClick fires. False when out of reach.
  bool UserSelectCell(int col, int row);
  // Picks the row of that index (fixed rows not counted) in the current column.
  bool UserSelect(int index) override;
  // What a person reads in the grid: a line a row, the cells joined by
  // " | ", the current row marked ">".
  WideString PictureDetail() override;

 private:
  void Reshape();
  void CheckCell(int col, int row) const;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  std::vector<std::vector<WideString>> cells_;  // [row][col]
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int col_ = 1;
  int row_ = 1;
  GridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
};

}  // namespace plat::ui
