#pragma once
// What the import expense document's rules ask of its window. The data
// module TdmLemi07 holds the rules, and the window TfrmLemi07 steers them:
// its switches tell a rule whether to run, and a rule clears a switch
// around its own writes (TSwitchCleared) so that the fields it writes do not
// run their rules back. The rules see the window only through this
// contract, so the data module builds and is tested without the window.
#include "platform/core/Variant.h"
#include "runtime/SwitchCleared.h"

namespace plat {
class Component;
}

class TfrmSimpleBody;

// The window's switches and the state the rules share with it.
struct TLemi07Switches {
  // ---- Guards of the field rules (set at rest) ----
  // The body line checks: the declaration line's keys clear what follows
  // them and load the line, and the shares refuse a value below 0. Cleared
  // while the save spreads the expenses over the lines.
  bool G_Valid2 = true;

  // ---- State of the window the rules read ----
  WideString FMA111;  // SYS111, the first open tax-declaration year-month
  // The pick windows open; false while a document of allocation method "5"
  // is edited.
  bool FOpenWindows = true;

  // ---- Added for the header and line rules ----

  // ---- Added for the expense invoices and their sub-grid ----

  // ---- Added for the window set-up, picks and commands ----

  // ---- Added for the allocation and the save ----
};

class TLemi07FormContract {
 public:
  virtual ~TLemi07FormContract() = default;
  virtual TLemi07Switches& Switches() = 0;
  // A control of the window by name (edTJ008, cboTJ019 ...); nullptr when
  // the window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The host's system list of the window.
  virtual Variant SysList() const = 0;
  // The expense-invoice sub-window, or nullptr before the dock panel is
  // made.
  virtual TfrmSimpleBody* HandWindow() const = 0;

  // ---- Added for the header and line rules ----

  // ---- Added for the expense invoices and their sub-grid ----

  // ---- Added for the window set-up, picks and commands ----

  // ---- Added for the allocation and the save ----
};
