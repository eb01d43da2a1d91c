#pragma once
// A progress gauge and a bevel, as a progress window shows them.
#include "platform/ui/Control.h"

namespace plat::ui {

// A progress bar. The progress stays within the range; a minimum above the
// maximum takes the maximum along (the range is never refused).
class Gauge : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Gauge(Component* owner);

  int MinValue() const { return min_; }
  void SetMinValue(int v);
  int MaxValue() const { return max_; }
  void SetMaxValue(int v);
  int Progress() const { return progress_; }
  void SetProgress(int v);
  void AddProgress(int v) { SetProgress(progress_ + v); }
  // Percentage done (0..100).
  int PercentDone() const;
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { backColor_ = c; }
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { foreColor_ = c; }

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  Color backColor_ = clWhite;
  Color foreColor_ = clBlack;
};

enum BevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum BevelStyle { bsLowered, bsRaised };

class Bevel : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Bevel(Component* owner);

  BevelShape Shape() const { return shape_; }
  void SetShape(BevelShape v) { shape_ = v; }
  BevelStyle Style() const { return style_; }
  void SetStyle(BevelStyle v) { style_ = v; }

 private:
  BevelShape shape_ = bsBox;
  BevelStyle style_ = bsLowered;
};

}  // namespace plat::ui
