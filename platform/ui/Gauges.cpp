/*
 * Registers a gauge and a bevel with their named properties and keeps the gauge's three numbers in
 * order. Both bound setters adjust the opposite bound before they end in SetProgress, so
 * std::clamp gets a valid range and the progress is pulled into it.
 */
#include "platform/ui/Gauges.h"

#include <algorithm>
#include "platform/object/ClassBuilder.h"

namespace plat::ui {

const ClassInfo& Gauge::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Gauge>(u"TGauge", AbstractClass(u"TGraphicControl", &Control::StaticClass()))
          .Integer(u"MinValue", &Gauge::MinValue, &Gauge::SetMinValue)
          .Integer(u"MaxValue", &Gauge::MaxValue, &Gauge::SetMaxValue)
          .Integer(u"Progress", &Gauge::Progress, &Gauge::SetProgress)
          .Integer(u"BackColor", &Gauge::BackColor, &Gauge::SetBackColor, &ColorIdents())
          .Integer(u"ForeColor", &Gauge::ForeColor, &Gauge::SetForeColor, &ColorIdents())
          .Register();
  return info;
}

Gauge::Gauge(Component* owner) : Control(owner) { SetBounds(0, 0, 100, 100); }

void Gauge::SetMinValue(int v) {
  min_ = v;
  // With a range of 0 to 100, a minimum of 150 gives 150 to 150, and the progress becomes 150.
  if (max_ < min_) max_ = min_;
  SetProgress(progress_);
}

void Gauge::SetMaxValue(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetProgress(progress_);
}

void Gauge::SetProgress(int v) { progress_ = std::clamp(v, min_, max_); }

int Gauge::PercentDone() const {
  // An empty range would divide by zero below.
  if (max_ == min_) return 0;
  // Widened before the multiplication: 30000000 times 100 exceeds a 32-bit int, but 30000000 of
  // 40000000 gives 75 here. The division truncates, so 2 of 3 is 66.
  return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

const ClassInfo& Bevel::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Bevel>(u"TBevel", AbstractClass(u"TGraphicControl", &Control::StaticClass()))
          .Enumeration(
              u"Shape",
              {u"bsBox", u"bsFrame", u"bsTopLine", u"bsBottomLine", u"bsLeftLine", u"bsRightLine", u"bsSpacer"},
              &Bevel::Shape, &Bevel::SetShape)
          .Enumeration(u"Style", {u"bsLowered", u"bsRaised"}, &Bevel::Style, &Bevel::SetStyle)
          .Register();
  return info;
}

Bevel::Bevel(Component* owner) : Control(owner) { SetBounds(0, 0, 50, 50); }

}  // namespace plat::ui
