#pragma once
// Timers run without threads: nothing fires until the host or a test lets
// time pass (AdvanceTimers) or fires a timer outright (Fire). Handler errors
// go to the application's exception handling, as in the message loop.
#include "platform/ui/Control.h"

namespace plat::ui {

class Timer : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit Timer(Component* owner);

  // Switching on, or a new interval, starts the count from zero.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int Interval() const { return interval_; }
  void SetInterval(int v);

  // Fires OnTimer when the timer runs: enabled, with an interval and a
  // handler, not in design. False when it did not fire.
  bool Fire();
  // Time counted since the last firing or start.
  int Elapsed() const { return elapsed_; }

  NotifyEvent OnTimer;

 protected:
  ~Timer() override;

 private:
  friend int AdvanceTimers(int milliseconds);
  bool Runs() const;
  int elapsed_ = 0;
  int interval_ = 1000;
  bool enabled_ = true;
};

// Lets time pass for every timer of this module copy, in creation order:
// each running timer fires once per full interval passed (stopping when a
// handler switches it off). Timers made meanwhile start counting afterwards.
// Returns the number of firings.
int AdvanceTimers(int milliseconds);

}  // namespace plat::ui
