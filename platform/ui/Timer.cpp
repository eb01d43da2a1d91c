/*
 * Counts time for timers without a clock or thread of its own. Constructor and destructor keep a
 * shared list of the existing timers, and AdvanceTimers walks it, adding the time passed and
 * calling Fire for each full interval. Handlers may destroy or stop timers, so that list is asked
 * again after each firing.
 */
#include "platform/ui/Timer.h"

#include <algorithm>
#include <vector>

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

namespace {

std::vector<Timer*>& LiveTimers() {
  static std::vector<Timer*> timers;
  return timers;
}

bool IsLive(const Timer* t) {
  auto& v = LiveTimers();
  return std::find(v.begin(), v.end(), t) != v.end();
}

}  // namespace

const ClassInfo& Timer::StaticClass() {
  static const ClassInfo& info = ClassBuilder<Timer>(u"TTimer", Component::StaticClass())
                                     .Boolean(u"Enabled", &Timer::Enabled, &Timer::SetEnabled)
                                     .Integer(u"Interval", &Timer::Interval, &Timer::SetInterval)
                                     .Method(u"OnTimer", &Timer::OnTimer)
                                     .Register();
  return info;
}

Timer::Timer(Component* owner) : Component(owner) { LiveTimers().push_back(this); }

Timer::~Timer() {
  auto& v = LiveTimers();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Timer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  elapsed_ = 0;
}

void Timer::SetInterval(int v) {
  if (v < 0) v = 0;
  if (v == interval_) return;
  interval_ = v;
  elapsed_ = 0;
}

bool Timer::Runs() const {
  return enabled_ && interval_ > 0 && OnTimer.Assigned() && !Designing() && !Loading() && !Destroying();
}

bool Timer::Fire() {
  if (!Runs()) return false;
  // Cleared before the handler runs, so Elapsed reads zero inside it.
  elapsed_ = 0;
  RunGuarded([&] { OnTimer(this); });
  return true;
}

int AdvanceTimers(int milliseconds) {
  if (milliseconds <= 0) return 0;
  int fired = 0;
  // A copy, because handlers that create or destroy timers change the shared list during the walk.
  std::vector<Timer*> timers = LiveTimers();
  for (Timer* t : timers) {
    if (!IsLive(t) || !t->Runs()) continue;
    int left = t->elapsed_ + milliseconds;
    // With interval 1000, 300 already counted and 2500 passing, left starts at 2800: two firings,
    // 800 kept.
    while (IsLive(t) && t->Runs() && left >= t->interval_) {
      left -= t->interval_;
      t->Fire();
      ++fired;
    }
    if (IsLive(t)) t->elapsed_ = t->Runs() ? left : 0;
  }
  return fired;
}

}  // namespace plat::ui
