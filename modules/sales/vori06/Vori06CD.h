#pragma once
// TdmVori06: the data module of the customer sales order (program VORI06).
// Header COPTC (keys TC001 document type, TC002 number), lines COPTD (keys
// TD001, TD002, TD003 the line number), the option detail of a line
// (cdsFoot, COPTM) and the deposit instalments of the order (cdsHand,
// COPUC). Every business rule of the order is a field or dataset event of
// this module; the order window steers the rules through its switches
// (Vori06Contract.h). The fields come from the tables' schema; the resource
// "TdmVori06.xml" adds labels, the look-up fields and the event bindings.
#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/sales/vori06/Vori06Contract.h"

class TdmVori06 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmVori06)
  explicit TdmVori06(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsFoot);
  PLAT_MEMBER(plat::data::DataSource, dsFoot);
  PLAT_MEMBER(plat::data::ClientDataSet, cdsHand);
  PLAT_MEMBER(plat::data::DataSource, dsHand);

  // The order window's contract; nullptr while the module has no window.
  TVori06FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them all clear.
  TVori06Switches& Sw();

  // ---- Fields the rules of the order share --------------------------------
  Variant FTD019Return;
  Variant FTD019ReturnA;
  bool FEPSTT = false;
  Variant FTM004Return;
  Variant FTM006Return;
  bool Do_CheckUC004_5 = false;
  bool Do_CheckUC005_4 = false;
  bool F_MB154 = false;
  Variant FTD004Return;
  Variant FTD007Return;
  Variant FTD014Return;
  Variant FTD088ReturnS;
  bool FTD007Validate = false;

  // ---- New order and line, currency decimals, header scroll ---------------
  void DefaultData() override;
  void DefaultBodyData() override;
  void Validate_CMSMF() override;
  void cdsMainAfterScroll(plat::data::DataSet* DataSet) override;
  virtual void ClearFootRows();

  // Operations of the order's later rules (port fields, packing, stock,
  // promotions), which the rules here call.
  virtual void SetTC020TC021();
  virtual void DefaultTD030TD031();
  virtual double GetBodyTD024();
  virtual void SetReadOnlyState();
  virtual void checkOnHand();
  virtual void ClearPromoteSalesNum();
  virtual void SetTD088State();

  // ---- Header rules --------------------------------------------------------
  virtual void ShowTC044Title();

  // ---- Tax and totals ------------------------------------------------------
  void onBodySumTotal() override;
  virtual bool UpdateBodyMoneyField();
  double SumItems(plat::data::ClientDataSet* xClone, plat::data::Field* xField, plat::WideView xFields,
                  plat::data::Field* xOutNumField);

  // ---- Line rules: item and warehouse; quantities and units ---------------
  void SetKeyFromMain() override;
  virtual void CheckFTD004();
  virtual void SetTD016Value();
  // The line's checks at its post, behind the window's record check.
  bool BeforeBodyPost() override;
  // Normalises the quantity of the body grid's focused column (unit mode 2).
  void DoBodyQtyAdd();

  // The line holds a validated item; the unit rules and the warehouse check
  // run only while it is set.
  bool FTD004 = false;
  // Set by the package and picking quantity rules: the next order quantity
  // change recomputes the order package quantity without asking.
  bool cdsBody1TD032ValidateChange = false;
  bool cdsBody1TD091ValidateChange_KEY = false;
  bool cdsBody1TD093ValidateChange_KEY = false;

  PLAT_HANDLER_OF(cdsBody1TD004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD004Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD004SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsBody1TD007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD007Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD014Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD015Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD015Change, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD017Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD027Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD028Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC056Change, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD008Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD009Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD010Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD010Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD036Change, plat::data::Field* Sender);

 protected:
  // The unit mode, system parameter SYS024 ("2" big and small units, "3"
  // package quantities of fixed-weight items).
  WideString UnitMode() const;
  // The window's database version tag (the login's without a window).
  WideString LineDBVersion() const;
  // Picking quantities TD091/TD093 from the line's quantities, while F_MB154.
  void ConvertPickingQty();
  // One quantity into its package quantity through the line's units.
  void ConvertPackageQty(plat::WideView QtyField, plat::WideView PackField);
  // The order window's grid columns of a field editable or not.
  void SetBodyColumnReadOnly(plat::WideView FieldName, bool ReadOnly);
  // The customer's unit price of the line for the quantity ("CopUnitPrice");
  // with FourteenValues the project's price is asked whatever the version.
  double LineUnitPrice(double Quantity, bool FourteenValues);
  // The price checks of the line's post.
  void CheckLineUnitPrice();

 public:

  // ---- Line rules: price, discount and amount ------------------------------
  virtual void DefaultTD012();

 private:
  TOwnerContract<TVori06FormContract> FWin;
  TVori06Switches FNoWindow;
};
