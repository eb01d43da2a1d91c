#pragma once
// What the sales order's rules ask of the order window. The data module
// TdmVori06 holds every rule of the order, and the window TfrmVori06 steers
// them: its switches tell a rule whether to cascade, and a rule clears a
// switch around its own writes so that the field it writes does not run its
// rule back. The rules see the window only through this contract, so the
// data module builds and is tested without the window.
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "runtime/SwitchCleared.h"

// The window's switches and the state the rules share with it. All clear
// when the window is created, except where the window's set-up says.
struct TVori06Switches {
  // ---- Switches set by the window's add and edit commands ----
  bool G_Valid2 = false;        // master switch of the field rules
  bool G_Valid = false;         // line cascade switch
  bool G_Valid3 = false;        // option-detail rules
  bool G_Valid4 = false;        // package conversions of the line rules
  bool G_Valid5 = false;        // item rules of a line
  bool G_Valid7 = false;        // port rules
  bool G_Valid12 = false;       // promotion rules (also set when the window is created)
  bool G_Valid13 = false;       // amount-to-discount switch
  bool G_Valid14 = false;       // customer-item lookup
  bool G_Valid17 = false;       // cleared while a source line is applied
  bool G_Valid18 = false;       // cleared and set by the new-line defaults
  bool G_Valid_TD004 = false;   // discount switch of the item rule
  bool G_Valid_DoMyOK = false;  // the whole-document check before a save runs
  bool F_CREATE_EIN_7 = false;  // e-invoice version switch
  bool FRollBack = false;       // the whole-document check puts the deposit switch back

  // ---- State of the window the rules read or write ----
  bool aShow = false;        // the CRM contract rules of the lines run
  bool FCRM = false;         // written by the contract-code rule of a line
  bool FWholeDel = false;    // the window deletes the whole order
  bool IsLoadBom = false;    // the window expands a BOM into lines
  bool FIsCopySelf = false;  // the window copies an existing order
  bool IsF3 = false;         // the F3 pick list adds picked lines
  WideString FMQ040C;        // stored by the document-type rule
  WideString FMQ043C;
  WideString FUnitPriceStr;  // line numbers whose price was asked again
  // The shortages the stock check collects while G_Valid_DoMyOK is set.
  WideString FMSG;
  bool FMSG_100152 = false;
  int FMSG_100152_No = 0;
  int FBody_RecNo = 0;

  // ---- Added for the header rules ----

  // ---- Added for the tax, totals, price and amount rules ----

  // ---- Added for the item, warehouse, quantity and unit rules ----
  WideString FTD128;      // item tax type of the first item taken
  bool FTD128_1 = false;  // the latest item's tax type differs from it
  // The quantity fields DoQtyAdd normalises in unit mode 2.
  WideString QtyAddSet = u"TD008,TD009,TD024,TD025";

  // ---- Added for the window's set-up and record checks ----
  // Cleared by the routines that write many lines at once: the record check
  // of a line then only closes an empty line.
  bool G_Valid16 = false;
};

class TVori06FormContract {
 public:
  virtual ~TVori06FormContract() = default;
  virtual TVori06Switches& Switches() = 0;
  // A control of the window by name (edTC007, btnCall_YEFQ01, cboTC016 ...);
  // nullptr when the window has none of that name.
  virtual plat::Component* WindowControl(plat::WideView name) const = 0;
  // The window's system list and its database version tag.
  virtual Variant SysList() const = 0;
  virtual WideString DBVersionTag() const = 0;

  // ---- Window operations the rules call ----
  virtual void DoQtyAdd(plat::WideView FieldName) = 0;
  virtual void SetTC049State(plat::WideView Nature) = 0;
  virtual void seteinvoiceState() = 0;
  virtual void OpenWindowPromoteSales(const Variant& Values) = 0;
  virtual void EditWindowPromoteSales() = 0;
  // FOnHandList: item, warehouse and available quantity, joined by commas.
  virtual plat::StringList& OnHandList() = 0;
  // Foot.FQty: the quantity base of the option quantities.
  virtual double FootQty() const = 0;
  virtual void SetFootQty(double Value) = 0;
  // Hand_UC.CheckUC004_5 and Hand_UC.CheckUC005_4.
  virtual void CheckUC004_5() = 0;
  virtual void CheckUC005_4() = 0;
};
