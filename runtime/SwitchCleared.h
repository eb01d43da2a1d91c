#pragma once
// Clears a switch or flag for the life of a rule's own writes and sets it
// again when they end, also when a write aborts: a switch left clear after an
// error would silence its rules for the rest of the session. The document
// windows' rules use it around every write they must not see run back.

class TSwitchCleared {
 public:
  explicit TSwitchCleared(bool& Switch, bool After = true) : FSwitch(Switch), FAfter(After) { FSwitch = false; }
  ~TSwitchCleared() { FSwitch = FAfter; }
  TSwitchCleared(const TSwitchCleared&) = delete;
  TSwitchCleared& operator=(const TSwitchCleared&) = delete;

 private:
  bool& FSwitch;
  bool FAfter;
};
