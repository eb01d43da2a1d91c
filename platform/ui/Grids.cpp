/*
 * Keeps a table of texts together with its column widths, row heights, fixed part and current
 * cell. The two size vectors define the column and row counts, and each change of a count or of
 * the fixed part ends in Reshape, which brings the cells and the current position back in line.
 * Program access raises BoundsError on a bad index, while the User methods answer false and raise
 * OnClick only after a cell is selected.
 */
#include "platform/ui/Grids.h"

#include <algorithm>
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace plat::ui {

const ClassInfo& StringGrid::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<StringGrid>(
          u"TStringGrid",
          AbstractClass(u"TDrawGrid",
                        &AbstractClass(u"TCustomGrid", &AbstractClass(u"TCustomControl", &WinControl::StaticClass()))))
          .Integer(u"ColCount", &StringGrid::ColCount, &StringGrid::SetColCount)
          .Integer(u"RowCount", &StringGrid::RowCount, &StringGrid::SetRowCount)
          .Integer(u"FixedCols", &StringGrid::FixedCols, &StringGrid::SetFixedCols)
          .Integer(u"FixedRows", &StringGrid::FixedRows, &StringGrid::SetFixedRows)
          .Integer(u"DefaultColWidth", &StringGrid::DefaultColWidth, &StringGrid::SetDefaultColWidth)
          .Integer(u"DefaultRowHeight", &StringGrid::DefaultRowHeight, &StringGrid::SetDefaultRowHeight)
          .Set(u"Options",
               {u"goFixedVertLine", u"goFixedHorzLine", u"goVertLine", u"goHorzLine", u"goRangeSelect",
                u"goDrawFocusSelected", u"goRowSizing", u"goColSizing", u"goRowMoving", u"goColMoving", u"goEditing",
                u"goTabs", u"goRowSelect", u"goAlwaysShowEditor", u"goThumbTracking"},
               &StringGrid::Options, &StringGrid::SetOptions)
          .Register();
  return info;
}

StringGrid::StringGrid(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetDefaultColor(clWindow);
  SetBounds(0, 0, 320, 120);
  // The counts come from these vectors, so Reshape has to run after both are filled; it then
  // creates the 5 by 5 empty cells.
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
  Reshape();
}

// Call this after any change to the size vectors or the fixed counts. Cells that remain keep their
// text, new ones are empty, and those cut off are lost.
void StringGrid::Reshape() {
  cells_.resize(rowHeights_.size());
  for (auto& row : cells_) row.resize(colWidths_.size());
  const int cols = ColCount();
  const int rows = RowCount();
  // At least one column stays selectable. Shrinking to one column turns a fixed count of 1 into 0,
  // and growing again does not bring it back.
  if (fixedCols_ >= cols) fixedCols_ = cols > 0 ? cols - 1 : 0;
  if (fixedRows_ >= rows) fixedRows_ = rows > 0 ? rows - 1 : 0;
  // Needs the corrected fixed count from above as its lower bound. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp requires. With 3 columns, 1 of them
  // fixed, a current column of 4 becomes 2.
  col_ = std::clamp(col_, fixedCols_, std::max(fixedCols_, cols - 1));
  row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, rows - 1));
}

void StringGrid::SetColCount(int v) {
  // One column is the minimum, so that column 0 exists for the checks made by the row methods.
  if (v < 1) v = 1;
  colWidths_.resize(static_cast<std::size_t>(v), defaultColWidth_);
  Reshape();
}

void StringGrid::SetRowCount(int v) {
  if (v < 1) v = 1;
  rowHeights_.resize(static_cast<std::size_t>(v), defaultRowHeight_);
  Reshape();
}

void StringGrid::SetFixedCols(int v) {
  fixedCols_ = std::max(0, v);
  Reshape();
}

void StringGrid::SetFixedRows(int v) {
  fixedRows_ = std::max(0, v);
  Reshape();
}

void StringGrid::SetDefaultColWidth(int v) {
  defaultColWidth_ = v;
  // Widths set one by one through SetColWidths are overwritten too.
  std::fill(colWidths_.begin(), colWidths_.end(), v);
}

void StringGrid::SetDefaultRowHeight(int v) {
  defaultRowHeight_ = v;
  std::fill(rowHeights_.begin(), rowHeights_.end(), v);
}

int StringGrid::ColWidths(int col) const {
  // Row 0 stands in for the row, since only the column matters here.
  CheckCell(col, 0);
  return colWidths_[static_cast<std::size_t>(col)];
}

void StringGrid::SetColWidths(int col, int width) {
  CheckCell(col, 0);
  colWidths_[static_cast<std::size_t>(col)] = width;
}

int StringGrid::RowHeights(int row) const {
  CheckCell(0, row);
  return rowHeights_[static_cast<std::size_t>(row)];
}

void StringGrid::SetRowHeights(int row, int height) {
  CheckCell(0, row);
  rowHeights_[static_cast<std::size_t>(row)] = height;
}

void StringGrid::CheckCell(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
    throw plat::BoundsError(u"Grid index out of range (" + plat::IntToStr(col) + u", " + plat::IntToStr(row) + u")");
}

const WideString& StringGrid::Cells(int col, int row) const {
  CheckCell(col, row);
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StringGrid::SetCells(int col, int row, WideView text) {
  CheckCell(col, row);
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = WideString(text);
}

void StringGrid::SetCol(int v) {
  // Stricter than CheckCell: a fixed column exists but cannot be current, so it raises as well.
  if (v < fixedCols_ || v >= ColCount()) throw plat::BoundsError(u"Grid index out of range");
  col_ = v;
}

void StringGrid::SetRow(int v) {
  if (v < fixedRows_ || v >= RowCount()) throw plat::BoundsError(u"Grid index out of range");
  row_ = v;
}

int StringGrid::TextWidth(WideView text) const {
  int w = 0;
  for (plat::WideChar ch : text) {
    if (ch >= 0x2E80)
      w += 12;
    else if (ch == u'W' || ch == u'M')
      w += 11;
    else
      w += 7;
  }
  return w;
}

bool StringGrid::UserSelectCell(int col, int row) {
  if (!Reachable()) return false;
  if (col < fixedCols_ || col >= ColCount() || row < fixedRows_ || row >= RowCount()) return false;
  // Focus is asked for only after the cell has passed, so a refused click does not move it.
  if (!Focused() && !UserFocus()) return false;
  // Both coordinates are set before OnClick, so the handler reads the new cell.
  col_ = col;
  row_ = row;
  plat::RunGuarded([&] { OnClick(this); });
  return true;
}

// With one fixed row, index 0 is row 1. A negative index lands in the fixed rows or above the grid
// and is refused by UserSelectCell.
bool StringGrid::UserSelect(int index) { return UserSelectCell(col_, fixedRows_ + index); }

WideString StringGrid::PictureDetail() {
  WideString out;
  for (int r = 0; r < RowCount(); ++r) {
    out += r == row_ ? u">" : u" ";
    for (int c = 0; c < ColCount(); ++c) {
      // The first cell follows the row mark after a space, so a current row reads "> a | b".
      out += c ? u" | " : u" ";
      // A cell's line breaks stay on the row's line.
      for (WideChar ch : cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) {
        // A line feed is written as a backslash and an n, and a carriage return is dropped, so a
        // CR LF pair shows as one mark.
        if (ch == u'\n')
          out += u"\\n";
        else if (ch != u'\r')
          out += ch;
      }
    }
    out += u"\n";
  }
  return out;
}

}  // namespace plat::ui
