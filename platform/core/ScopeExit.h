#pragma once
// Runs a step when the scope ends, however it ends: the one way to put a
// flag, a setting or a state back after an operation that may raise.
//
//   ScopeExit restore = SaveAndRestore(FBusy, true);  // FBusy is true inside
//   ScopeExit done([&] { ds->EnableControls(); });
#include <utility>

namespace plat {

template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (active_) f_();
  }
  // The step will not run.
  void Release() { active_ = false; }

 private:
  F f_;
  bool active_ = true;
};

// Sets a variable for the scope and puts its former value back at the end.
template <class T, class U>
[[nodiscard]] auto SaveAndRestore(T& var, U&& value) {
  T saved = std::exchange(var, std::forward<U>(value));
  return ScopeExit([&var, saved = std::move(saved)]() mutable { var = std::move(saved); });
}

}  // namespace plat
