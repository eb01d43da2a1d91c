#pragma once
// What the customs declaration's rules ask of the declaration window. The
// data module TdmLemi05 holds the rules, and the window TfrmLemi05 steers
// them: its switches tell a rule whether to run or cascade, and a rule
// clears a switch around its own writes (TSwitchCleared) so that the fields
// it writes do not run their rules back. The rules see the window only
// through this contract, so the data module builds and is tested without
// the window.
#include "platform/core/Variant.h"
#include "runtime/SwitchCleared.h"

namespace plat {
class Component;
}

class TfrmSimpleBody;

// The window's switches and the state the rules share with it.
struct TLemi05Switches {
  // ---- Guards of the field rules (set at rest) ----
  // The duty, fee and VAT chain of a line runs only while it is set.
  bool G_Valid = true;
  // The purchase-order line, quantity, batch-number and date rules.
  bool G_Valid2 = true;
  // The several-batches rule and the save's extra line checks; cleared
  // while the save re-spreads the dutiable values.
  bool G_Valid3 = true;
  // The extra line checks; cleared while the duties dialog rebalances.
  bool G_Valid4 = true;
  // Cleared while the line check appends the batches of a receipt line.
  bool G_valid09 = true;
  // Set while the lines are made from a shipping invoice: the per-line item
  // warning stays silent.
  bool mHaveMSG = false;
  // Set while the save recomputes the header totals itself: the body totals
  // then leave TG051, TG063 and TG064 alone.
  bool FRecount = false;

  // ---- State of the window the rules and dialogs read ----
  WideString FMA111;     // SYS111, the earliest declaration year-month
  bool FSys026 = false;  // the local currency is "NTD" or "NT$": the fee total is cut to units
  // The read-only states of the header and the lines kept while a
  // correction dialog writes a confirmed declaration.
  bool FMainReadOnly = false;
  bool FBodyReadOnly = false;

  // ---- Added for the header rules, totals and the duty chain ----

  // ---- Added for the line rules ----

  // ---- Added for the batches and the shipping invoice ----

  // ---- Added for the set-up, pick windows and commands ----

  // ---- Added for the checks and the save ----

  // ---- Added for the correction dialogs ----
};

class TLemi05FormContract {
 public:
  virtual ~TLemi05FormContract() = default;
  virtual TLemi05Switches& Switches() = 0;
  // A control of the window by name (btnTax, edTG001 ...); nullptr when the
  // window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The host's system list of the window.
  virtual Variant SysList() const = 0;
  // The expense and the batch sub-windows, or nullptr before the dock
  // panels are made.
  virtual TfrmSimpleBody* HandWindow() const = 0;
  virtual TfrmSimpleBody* FootWindow() const = 0;

  // ---- Added for the header rules, totals and the duty chain ----

  // ---- Added for the line rules ----

  // ---- Added for the batches and the shipping invoice ----
  // The person may change the duties of a confirmed declaration: edit and
  // price rights both.
  virtual bool MayEnterDuties() const { return false; }
};
