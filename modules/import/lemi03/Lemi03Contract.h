#pragma once
// What the prepayment change's rules ask of its window. The data module
// TdmLemi03 holds the rules and the window TfrmLemi03 steers them through
// its switches; the rules see the window only through this contract, so
// the data module builds and is tested without the window.
#include "platform/core/Variant.h"

namespace plat {
class Component;
}

class TfrmSimpleBody;

struct TLemi03Switches {
  // The line and expense-row rules run while set; a rule that loads a row
  // clears it around its own writes so that they do not clear one another.
  bool G_Valid = true;
  // Set at every button refresh and cleared by the expense sub-grid when a
  // row it posts differs from its pre-change values. The save decides
  // "nothing changed" over the whole document, so this only tells of the
  // rows the person touched since.
  bool FNotChanged = true;
  WideString FMA111;  // SYS111, the first open tax-declaration year-month
};

class TLemi03FormContract {
 public:
  virtual ~TLemi03FormContract() = default;
  virtual TLemi03Switches& Switches() = 0;
  // A control of the window by name (edTC002, DBLabel5 ...); nullptr when
  // the window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The expense-change sub-grid, or nullptr before the dock panel is made.
  virtual TfrmSimpleBody* HandWindow() const = 0;
};
