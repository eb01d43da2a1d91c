#pragma once
// What the import prepayment's rules ask of its window. The data module
// TdmLemi02 holds the rules and the window TfrmLemi02 steers them; the rules
// see the window only through this contract, so the data module builds and
// is tested without the window.
#include "platform/core/Variant.h"

namespace plat {
class Component;
}

// The window's switches and the state the rules share with it.
struct TLemi02Switches {
  // The bank was just taken from the bank-account pick: its rule takes the
  // account's name instead of asking the bank master, and clears the flag.
  bool F3Open = false;
  // SYS111, the first open tax-declaration year-month, refreshed with the
  // button states; an expense row's declaration month is not before it.
  WideString FMA111;
};

class TLemi02FormContract {
 public:
  virtual ~TLemi02FormContract() = default;
  virtual TLemi02Switches& Switches() = 0;
  // A control of the window by name (lblTA004, edTA004 ...); nullptr when
  // the window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The acceptance and payment dates enabled for D/P and D/A.
  virtual void DoWhileTA003Change() = 0;
};
