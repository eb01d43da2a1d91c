#pragma once
// TdmLemi02: the data module of the import prepayment (program LEMI02).
// Header IPSTA (keys TA001 document type, TA002 number), its lines IPSTB
// (cdsBody1, "qryBody"; keys TB001, TB002, TB003 the line), one per
// purchase-order line the payment covers, and under the header its expense
// rows (cdsHand, table IPSTM, "qryHand"). The rules are field and dataset
// events of this module, bound in "TdmLemi02.xml"; the window steers them
// through its switches (Lemi02Contract.h).
#include <memory>

#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/import/lemi02/Lemi02Contract.h"

class TKeptBodyTotals;

class TdmLemi02 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmLemi02)
  explicit TdmLemi02(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsHand);
  PLAT_MEMBER(plat::data::DataSource, dsHand);

  TLemi02FormContract* Win() const { return FWin.Of(Owner()); }
  TLemi02Switches& Sw();

  int FMF004 = 0;  // decimals of local-currency amounts

  // ---- Header and line rules ----
  void DefaultData() override;
  void DefaultBodyData() override;
  void onBodySumTotal() override;
  void Validate_CMSMF() override;
  // The local currency's decimals into display category 10.
  void Validate_CMSMF_Self();
  // The local currency's unit-price and amount decimals into categories 9
  // and 10 and FMF004, asked of the server.
  void Hand_Validate_CMSMF_Self();
  // The caption of the instrument number's label by the category.
  void SetTA004Label();
  // The self-financed and open amounts from the amount, ratio and rate.
  void ComputeFinancing(bool withOpenToFinance);

  void cdsMainAfterScroll(plat::data::DataSet* DataSet) override;
  PLAT_HANDLER_OF(cdsMainTA001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA003Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA018Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA021Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA036Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA050Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA051Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA053Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA054Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA056Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA057Validate, plat::data::Field* Sender);
  // The older header layout's fees take any value.
  PLAT_HANDLER_OF(cdsMainTA024Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB006Validate, plat::data::Field* Sender);

  // ---- Added for the header and line rules ----
  // The lines' order amounts as last counted.
  std::shared_ptr<TKeptBodyTotals> FKeptTotals;

  // ---- Expense rows and their sub-grid ----
  // The current row's currency's amount decimals into display category 8.
  void Hand_Validate_CMSMF();
  // The row's rate: the day's rate of its currency on the document date.
  void DefaultTM006();
  // The row's amount split into its untaxed amount and tax in both
  // currencies (TM021 .. TM024).
  void HandTaxSplit();
  PLAT_HANDLER_OF(cdsHandAfterScroll, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsHandNewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsHandTM004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM010Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM011Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM012Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM013Validate, plat::data::Field* Sender);
  // A field keeps the value typed over what its own validation writes, so
  // the number of an invoice of no uniform invoice is cleared once stored.
  PLAT_HANDLER_OF(cdsHandTM013Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM018Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM020Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTM024Validate, plat::data::Field* Sender);

  // ---- Added for the window, its save and dialogs ----

 private:
  TOwnerContract<TLemi02FormContract> FWin;
  TLemi02Switches FNoWindow;
};
