/*
 * Keeps the grid, gauge, bevel and hint controller as plain state that window resources can fill
 * by name: each StaticClass publishes getters and setters as named properties, so a resource value
 * passes the same setter as one set in code. In the grid, the width and height vectors define the
 * column and row counts; setters that change a count or a fixed part end in Reshape, which refits
 * the cell texts and the current cell. The gauge's range setters end in SetProgress, which pulls
 * the progress back into range. The metrics are one process-wide table that a host can overwrite.
 */
#include "framework/forms/FormControls.h"

#include <algorithm>
#include <map>

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace fwui {

using plat::ClassBuilder;
using plat::ClassInfo;
using plat::Component;

// ---- System metrics ------------------------------------------------------------

namespace {

// A local static is built on first use, so the table is ready even for a call made while other
// static objects are being constructed.
std::map<int, int>& Metrics() {
  static std::map<int, int> m{{SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_REMOTESESSION, 0}};
  return m;
}

}  // namespace

int GetSystemMetrics(int index) {
  // Uses find rather than the index operator so that asking for an unknown metric yields 0 without
  // adding an entry.
  auto it = Metrics().find(index);
  return it == Metrics().end() ? 0 : it->second;
}

void SetSystemMetric(int index, int value) { Metrics()[index] = value; }

// ---- String grid -------------------------------------------------------------------

const ClassInfo& StringGrid::StaticClass() {
  // Registration runs once, on the first call; later calls return the same ClassInfo. The option
  // names stand in the order of GridOption, so a new option must go into both lists at the same
  // place.
  static const ClassInfo& info =
      ClassBuilder<StringGrid>(
          u"TStringGrid",
          plat::AbstractClass(
              u"TDrawGrid",
              &plat::AbstractClass(u"TCustomGrid",
                                   &plat::AbstractClass(u"TCustomControl", &plat::ui::WinControl::StaticClass()))))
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
  SetDefaultColor(plat::ui::clWindow);
  SetBounds(0, 0, 320, 120);
  // The vectors must be filled before Reshape, which takes the grid's size from them: 5 by 5 here,
  // with cell (1, 1) current.
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
  Reshape();
}

// Restores the grid's invariants after a size change: one text per cell, at least one column and
// row that is not fixed, and a current cell outside the fixed part. Texts still inside the grid
// survive; those cut off are lost.
void StringGrid::Reshape() {
  cells_.resize(rowHeights_.size());
  for (auto& row : cells_) row.resize(colWidths_.size());
  const int cols = ColCount();
  const int rows = RowCount();
  // Shrinking to one column with one fixed gives fixedCols_ 0, and the clamp below then moves col_
  // from 1 to 0.
  if (fixedCols_ >= cols) fixedCols_ = cols > 0 ? cols - 1 : 0;
  if (fixedRows_ >= rows) fixedRows_ = rows > 0 ? rows - 1 : 0;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  col_ = std::clamp(col_, fixedCols_, std::max(fixedCols_, cols - 1));
  row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, rows - 1));
}

void StringGrid::SetColCount(int v) {
  // A count below 1 becomes 1, so column 0 exists; existing widths are kept and only added columns
  // get the default.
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
  std::fill(colWidths_.begin(), colWidths_.end(), v);
}

void StringGrid::SetDefaultRowHeight(int v) {
  defaultRowHeight_ = v;
  std::fill(rowHeights_.begin(), rowHeights_.end(), v);
}

int StringGrid::ColWidths(int col) const {
  // Row 0 serves as a valid partner, since the row count never drops below 1; only the column is
  // really tested.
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

// The reference points into the grid: copy the text before changing the column or row count, which
// can leave it dangling.
const WideString& StringGrid::Cells(int col, int row) const {
  CheckCell(col, row);
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StringGrid::SetCells(int col, int row, WideView text) {
  CheckCell(col, row);
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = WideString(text);
}

void StringGrid::SetCol(int v) {
  // Code that picks a fixed or missing column gets an exception, whereas UserSelectCell just
  // answers false.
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
    // From 0x2E80 up a character counts as full width: "AW" gives 7 + 11 = 18, and one Chinese
    // character after it makes 30.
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
  // Tested before the focus is requested, so a click on a fixed cell moves neither focus nor
  // current cell.
  if (col < fixedCols_ || col >= ColCount() || row < fixedRows_ || row >= RowCount()) return false;
  if (!Focused() && !UserFocus()) return false;
  // Both must be set before OnClick fires, because a handler reads the new cell through Col and
  // Row.
  col_ = col;
  row_ = row;
  plat::RunGuarded([&] { OnClick(this); });
  return true;
}

// With one fixed row, index 0 means row 1; a negative index lands below fixedRows_ and is refused.
bool StringGrid::UserSelect(int index) { return UserSelectCell(col_, fixedRows_ + index); }

// ---- Gauge and bevel ---------------------------------------------------------------

const ClassInfo& Gauge::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Gauge>(u"TGauge", plat::AbstractClass(u"TGraphicControl", &plat::ui::Control::StaticClass()))
          .Integer(u"MinValue", &Gauge::MinValue, &Gauge::SetMinValue)
          .Integer(u"MaxValue", &Gauge::MaxValue, &Gauge::SetMaxValue)
          .Integer(u"Progress", &Gauge::Progress, &Gauge::SetProgress)
          .Integer(u"BackColor", &Gauge::BackColor, &Gauge::SetBackColor, &plat::ui::ColorIdents())
          .Integer(u"ForeColor", &Gauge::ForeColor, &Gauge::SetForeColor, &plat::ui::ColorIdents())
          .Register();
  return info;
}

Gauge::Gauge(Component* owner) : Control(owner) { SetBounds(0, 0, 100, 100); }

// Raising the minimum to 150 on a 0 to 100 gauge at 40 lifts the maximum to 150 as well, and the
// progress follows to 150.
void Gauge::SetMinValue(int v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  SetProgress(progress_);
}

void Gauge::SetMaxValue(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetProgress(progress_);
}

// Relies on min_ <= max_, which both range setters establish before calling here.
void Gauge::SetProgress(int v) { progress_ = std::clamp(v, min_, max_); }

int Gauge::PercentDone() const {
  // An empty range would divide by zero below, so it counts as 0 percent.
  if (max_ == min_) return 0;
  // Multiplies in long long because a progress of 30 million times 100 exceeds a 32-bit int; the
  // division drops the fraction, so 2 of 3 gives 66.
  return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

const ClassInfo& Bevel::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Bevel>(u"TBevel", plat::AbstractClass(u"TGraphicControl", &plat::ui::Control::StaticClass()))
          .Enumeration(
              u"Shape",
              {u"bsBox", u"bsFrame", u"bsTopLine", u"bsBottomLine", u"bsLeftLine", u"bsRightLine", u"bsSpacer"},
              &Bevel::Shape, &Bevel::SetShape)
          .Enumeration(u"Style", {u"bsLowered", u"bsRaised"}, &Bevel::Style, &Bevel::SetStyle)
          .Register();
  return info;
}

Bevel::Bevel(Component* owner) : Control(owner) { SetBounds(0, 0, 50, 50); }

// ---- Hint style controller -------------------------------------------------------

const ClassInfo& HintStyleController::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<HintStyleController>(u"TcxHintStyleController", plat::AbstractClass(u"TcxCustomHintStyleController",
                                                                                       &plat::Component::StaticClass()))
          .Text(u"HintStyleClassName", &HintStyleController::HintStyleClassName,
                &HintStyleController::SetHintStyleClassName)
          .Text(u"LookAndFeel.SkinName", &HintStyleController::SkinName, &HintStyleController::SetSkinName)
          .Register();
  return info;
}

HintStyleController::HintStyleController(Component* owner) : Component(owner) {}

// Only name and size are replaced in the two fonts; the quality is a single value kept beside
// them.
void HintStyleController::SetHintFont(WideView name, int size, FontQuality quality) {
  hintFont_.name = WideString(name);
  hintFont_.size = size;
  captionFont_.name = WideString(name);
  captionFont_.size = size;
  quality_ = quality;
}

}  // namespace fwui
