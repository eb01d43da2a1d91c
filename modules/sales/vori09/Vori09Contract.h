#pragma once
// What the sales return's rules ask of the return window. The data module
// TdmVori09 holds the rules of the return, and the window TfrmVori09 steers
// them: its switches tell a rule whether to run or cascade, and a rule
// clears a switch around its own writes (TSwitchCleared) so that the field
// it writes does not run its rule back. The rules see the window only
// through this contract, so the data module builds and is tested without
// the window.
#include <cstdint>

#include "platform/core/Variant.h"
#include "runtime/SwitchCleared.h"

enum TPrintMode : std::uint8_t;
namespace plat {
class Component;
}
namespace plat::data {
class ClientDataSet;
class Field;
}  // namespace plat::data

// The window's switches and the state the rules share with it. All clear
// when the window is made; the window's set-up and its add and edit
// commands set them where the comments say.
struct TVori09Switches {
  // ---- Switches of the field rules ----
  // Set by the add and edit commands; cleared around the window's own pick
  // windows and by the rules around their writes.
  bool G_Valid = false;   // the item and customer-item rules fill the line
  bool G_Valid2 = false;  // the lot-number rule; cleared around package and lot writes
  // Set by the display set-up; cleared while the window checks the whole
  // document before a save and while it copies a delivery: the rules' master
  // checks then stay silent instead of refusing.
  bool G_Valid3 = false;
  // Set by the display set-up and by add and edit; cleared while the
  // invoice-number dialog is shown.
  bool G_Valid4 = false;
  bool G_Valid5 = false;  // set once by the display set-up
  // Set by the display set-up; cleared while the F4 take-over fills lines
  // and by the source-line rules around their writes.
  bool G_Valid6 = false;
  // Set when the window is made, by the environment set-up and by add and
  // edit; the F4 take-over sets it at its start and clears it at its end.
  bool G_Valid7 = false;
  bool G_Valid8 = false;   // serial-range rules; set by Initialize
  bool G_Valid9 = false;   // the line type kept a type-"2" line's ranges; set by the environment set-up
  bool G_Valid10 = false;  // never set by the window: the lot-date rules clear and set it
  // Set by the delivery copy; the save after it posts the current line
  // again and clears it once it ran.
  bool G_Valid11 = false;
  bool G_Valid12 = false;  // the customer-item rule; set by the environment set-up

  // ---- State of the window the rules read or write ----
  // Cleared while the body's line numbers are inserted; set otherwise.
  bool Fbeforepost_Call = false;
  // Ctrl+Delete may delete a line; the data module writes it on each line
  // scroll.
  bool FCanDelBody = false;
  bool FCHECK_QN301_COPTJ = false;  // the allowance sign-back date default of new lines
  bool FCHECK_EPS = false;          // commission handling
  bool FCREATE_EINCHECK = false;    // "EIN" in use (e-invoice)
  bool FCREATE_EINCHECK_02 = false;
  bool F_CREATE_EIN_7 = false;  // "EI4" in use and a database from HXDB15.0.0020
  bool aShow = false;           // the CRM contract fields are in use
  WideString FMI003;            // "1" or "2": the commission rule for items of kind "3"
  WideString FPSMInUse;         // "Y" unless the system list switches "PSM" off
  WideString FPSMMA009;         // element 8 of the "PSMMA" check at start-up

  // ---- Added for the header rules, tax and totals ----

  // ---- Added for the line item, unit, price and returned quantity ----

  // ---- Added for the other line fields, shelf-life dates and field states ----

  // ---- Added for the links to the delivery and order lines, line save check ----

  // ---- Added for the gift-certificate and serial sub-lines ----
};

class TfrmSimpleBody;

class TVori09FormContract {
 public:
  virtual ~TVori09FormContract() = default;
  virtual TVori09Switches& Switches() = 0;
  // A control of the window by name (edTI004, F2Button3, Memo6,
  // gdBody1DBBTVTJ048 ...); nullptr when the window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The window's system list and its database version tag.
  virtual Variant SysList() const = 0;
  virtual WideString DBVersionTag() const = 0;
  // FPrtMode: the document is printed right after its save.
  virtual void SetPrtMode(TPrintMode Value) = 0;

  // ---- Window operations the rules call ----
  // The flow code TI042 editable for a multi-party-trade return only; with
  // state 1 the focus moves to it (or to the document date).
  virtual void SetTI042(int xState) = 0;
  // Customer and project lock each other; Sender is the project field.
  virtual void SetTI058(plat::data::Field* Sender) = 0;
  // The seller-issued allowance check box's click.
  virtual void chkTI061Click(plat::Component* Sender) = 0;
  // Foot: the gift-certificate window; Foot2: the serial-range window.
  virtual TfrmSimpleBody* FootWindow() const = 0;
  virtual TfrmSimpleBody* Foot2Window() const = 0;

  // ---- Added for the header rules, tax and totals ----

  // ---- Added for the line item, unit, price and returned quantity ----

  // ---- Added for the other line fields, shelf-life dates and field states ----

  // ---- Added for the links to the delivery and order lines, line save check ----

  // ---- Added for the gift-certificate and serial sub-lines ----
};
