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
  PLAT_HANDLER_OF(cdsMainTC001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC039Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC049Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC073Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC012Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC042Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC099Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC056Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainDataGroupValidate, plat::data::Field* Sender);
  // The rate of the order's currency on its document date, fetched from the
  // server into TC009 through the rate's edit text.
  void FetchHeadExchangeRate();
  // The window's next provisional number of the document type into TC002.
  void TakeNextHeadNumber();

  // ---- Tax and totals ------------------------------------------------------
  void onBodySumTotal() override;
  virtual bool UpdateBodyMoneyField();
  double SumItems(plat::data::ClientDataSet* xClone, plat::data::Field* xField, plat::WideView xFields,
                  plat::data::Field* xOutNumField);

  // ---- Line rules: item and warehouse; quantities and units ---------------
  void SetKeyFromMain() override;
  virtual void CheckFTD004();
  virtual void SetTD016Value();

  // ---- Line rules: price, discount and amount ------------------------------
  virtual void DefaultTD012();

 private:
  TOwnerContract<TVori06FormContract> FWin;
  TVori06Switches FNoWindow;
};
