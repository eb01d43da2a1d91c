#pragma once
// Controls and small services that the framework's windows need and the ui
// layer does not carry yet: the string grid of the pick list, the progress
// gauge and bevel of the progress window, the hint style controller of the
// root form, and the screen and session metrics. They register under the
// class names the window resources use.
#include <vector>

#include "platform/ui/Control.h"

namespace fwui {

using plat::WideString;
using plat::WideView;

// ---- System metrics ------------------------------------------------------------

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_REMOTESESSION = 0x1000;

// The screen is 1920 x 1080 and the session local unless a test or the host
// says otherwise.
int GetSystemMetrics(int index);
void SetSystemMetric(int index, int value);

// ---- String grid -------------------------------------------------------------------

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
class StringGrid : public plat::ui::WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit StringGrid(plat::Component* owner);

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

// ---- Gauge and bevel ---------------------------------------------------------------

// A progress bar. The progress stays within the range; a minimum above the
// maximum takes the maximum along (the range is never refused).
class Gauge : public plat::ui::Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Gauge(plat::Component* owner);

  int MinValue() const { return min_; }
  void SetMinValue(int v);
  int MaxValue() const { return max_; }
  void SetMaxValue(int v);
  int Progress() const { return progress_; }
  void SetProgress(int v);
  void AddProgress(int v) { SetProgress(progress_ + v); }
  // Percentage done (0..100).
  int PercentDone() const;
  plat::ui::Color BackColor() const { return backColor_; }
  void SetBackColor(plat::ui::Color c) { backColor_ = c; }
  plat::ui::Color ForeColor() const { return foreColor_; }
  void SetForeColor(plat::ui::Color c) { foreColor_ = c; }

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  plat::ui::Color backColor_ = plat::ui::clWhite;
  plat::ui::Color foreColor_ = plat::ui::clBlack;
};

enum BevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum BevelStyle { bsLowered, bsRaised };

class Bevel : public plat::ui::Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Bevel(plat::Component* owner);

  BevelShape Shape() const { return shape_; }
  void SetShape(BevelShape v) { shape_ = v; }
  BevelStyle Style() const { return style_; }
  void SetStyle(BevelStyle v) { style_ = v; }

 private:
  BevelShape shape_ = bsBox;
  BevelStyle style_ = bsLowered;
};

// ---- Hint style controller -------------------------------------------------------

// Font quality as the hint fonts take it.
enum FontQuality {
  fqDefault,
  fqDraft,
  fqProof,
  fqNonAntialiased,
  fqAntialiased,
  fqClearType,
  fqClearTypeNatural,
};

// How the window's hints look: the hint style class, the skin, and the two
// fonts of a hint (text and caption).
class HintStyleController : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit HintStyleController(plat::Component* owner);

  const WideString& HintStyleClassName() const { return hintStyleClassName_; }
  void SetHintStyleClassName(WideView v) { hintStyleClassName_ = WideString(v); }
  const WideString& SkinName() const { return skinName_; }
  void SetSkinName(WideView v) { skinName_ = WideString(v); }

  const plat::ui::Font& HintFont() const { return hintFont_; }
  const plat::ui::Font& HintCaptionFont() const { return captionFont_; }
  FontQuality HintFontQuality() const { return quality_; }
  // Gives both hint fonts the name and size, and the quality.
  void SetHintFont(WideView name, int size, FontQuality quality);

 private:
  WideString hintStyleClassName_;
  WideString skinName_;
  plat::ui::Font hintFont_;
  plat::ui::Font captionFont_;
  FontQuality quality_ = fqDefault;
};

}  // namespace fwui
