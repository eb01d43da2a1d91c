#pragma once
// What the shipping invoice's rules ask of its window. The data module
// TdmLemi04 holds the rules and the window TfrmLemi04 steers them through
// its guard: the quantity, package and confirmed-date rules run only while
// G_Valid is set, and a rule that writes fields with rules of their own
// clears it around those writes (TSwitchCleared). The rules see the window
// only through this contract, so the data module builds and is tested
// without the window.
#include "runtime/SwitchCleared.h"

// The window's switches the rules read.
struct TLemi04Switches {
  // The line rules' guard: clear until the window enters edit.
  bool G_Valid = false;
};

class TLemi04FormContract {
 public:
  virtual ~TLemi04FormContract() = default;
  virtual TLemi04Switches& Switches() = 0;
};
