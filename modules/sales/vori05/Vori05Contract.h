#pragma once
// What the quotation's rules ask of the quotation window. The data module
// TdmVori05 holds the rules of the quotation, and the window TfrmVori05
// steers them: its switches tell a rule whether to run or cascade, and a
// rule clears a switch around its own writes (TSwitchCleared) so that the
// field it writes does not run its rule back. The rules see the window only
// through this contract, so the data module builds and is tested without
// the window.
#include "platform/core/Variant.h"
#include "runtime/SwitchCleared.h"

namespace plat {
class Component;
}
namespace plat::data {
class Field;
}  // namespace plat::data

// The window's switches and the state the rules share with it. All clear
// when the window is made; the window's set-up sets the guards, the pick
// windows, the BOM loader and the copy clear them around their own writes.
struct TVori05Switches {
  // ---- Guards of the field rules ----
  // The cascading line rules run only while it is set; cleared around the
  // writes of a pick window, the BOM loader and the rules themselves.
  bool G_Valid = false;
  // The picking-quantity and customer-item rules; cleared while a quotation
  // is duplicated.
  bool G_Valid1 = false;
  // The customer-item lookups; cleared while a pick writes item fields.
  bool G_Valid2 = false;
  bool IsLoadBom = false;    // lines are being loaded from a bill of materials
  bool FIsCopySelf = false;  // a quotation is being duplicated: most rules stand still

  // ---- State of the window the rules read or write ----
  // The document type's "items not yet or no longer effective may be used".
  WideString FMQ040C;
  bool FDefaultTB017 = false;  // new lines start with an empty expiry date
  bool FCHECK_EPS = false;     // the foreign-trade remark page is shown
  WideString FUnitPriceStr;    // the lines the price floor repriced during a copy

  // ---- Added for the header rules, totals and packing ----

  // ---- Added for the line rules and pricing ----

  // ---- Added for the quantity breaks and the copy ----
};

class TfrmSimpleBody;

class TVori05FormContract {
 public:
  virtual ~TVori05FormContract() = default;
  virtual TVori05Switches& Switches() = 0;
  // A control of the window by name (lblTA028, edTA004, gdBody1DBBTVTB018
  // ...); nullptr when the window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The window's system list and its database version tag.
  virtual Variant SysList() const = 0;
  virtual WideString DBVersionTag() const = 0;
  // The quantity-break window, or nullptr before the dock panels are made.
  virtual TfrmSimpleBody* FootWindow() const = 0;

  // ---- Added for the header rules, totals and packing ----

  // ---- Added for the line rules and pricing ----

  // ---- Added for the quantity breaks and the copy ----
};
