#pragma once
// TdmLemi03: the data module of the prepayment change (program LEMI03).
// Header IPSTC keyed by the prepayment's type and number and the change's
// version (TC001, TC002, TC003), its line changes IPSTD (cdsBody1,
// "qryBody") and its expense-change rows IPSTN (cdsHand, "qryHand"). Every
// changed value sits beside its pre-change value, which the rules load
// from the prepayment when the person names it; the change never writes
// the prepayment. The header and line rules are in Lemi03CDHead.cpp, the
// expense rows' in Lemi03CDHand.cpp.
#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/import/lemi03/Lemi03Contract.h"

class TdmLemi03 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmLemi03)
  explicit TdmLemi03(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsHand);
  PLAT_MEMBER(plat::data::DataSource, dsHand);

  TLemi03FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them at rest.
  TLemi03Switches& Sw();

  int FMF004 = 0;  // decimals of local-currency amounts

  // ---- Header and line rules ----
  void DefaultData() override;
  void Validate_CMSMF() override;
  void DefaultBodyData() override;
  // TC003 the next version after the highest of the prepayment's changes.
  void GetMaxVersion();
  // The local currency's decimals into display category 10.
  void Validate_CMSMF_Self();
  // The caption of the L/C number's label by the category TC005.
  void SetCategoryLabel();

  PLAT_HANDLER_OF(cdsMainAfterOpen, plat::data::DataSet* DataSet);
  void cdsMainAfterScroll(plat::data::DataSet* DataSet) override;
  PLAT_HANDLER_OF(cdsMainCalcFields, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsMainTC001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC025Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC011Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC012Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC116Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC033Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC034Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA006CValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD104Validate, plat::data::Field* Sender);

  // ---- Expense-change rows ----
  // The expense currency's decimals into display category 8.
  void Hand_Validate_CMSMF();
  // The local currency's decimals into categories 9, 10 and FMF004.
  void Hand_Validate_CMSMF_Self();
  // TN007 from the day's rate of TN006 on TC025.
  void DefaultTN007();
  // The row's amount TN008 split into TN021 .. TN024.
  void SplitTax();

  PLAT_HANDLER_OF(cdsHandNewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsHandTN104Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN010Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN011Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN012Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN018Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN019Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN020Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTN024Validate, plat::data::Field* Sender);

  // The business tax rate of SYS004, a fraction; 0 when it is no number.
  double BusinessTaxRate() const;

 private:
  TOwnerContract<TLemi03FormContract> FWin;
  TLemi03Switches FNoWindow;
};
