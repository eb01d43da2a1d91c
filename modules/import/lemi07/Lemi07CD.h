#pragma once
// TdmLemi07: the data module of the import expense document (program
// LEMI07). Header IPSTJ (keys TJ001 document type, TJ002 number), its body
// lines IPSTL (cdsBody1, "qryBody"; keys TL001, TL002, TL003 the line), one
// per customs-declaration line the expenses are spread over, and under the
// header its expense invoices (cdsHand, table IPSTK, "qryHand"). The rules
// of the document are field and dataset events of this module, bound in
// "TdmLemi07.xml"; the window steers them through its switches
// (Lemi07Contract.h).
//
// The rules come in groups, each in files of its own and in one block of
// this header (the headings "---- ... ----" below), of the resource, of the
// library's CMake call and of the seed: the header and line rules with the
// totals (Lemi07CDHead.cpp) and the expense invoices with their tax split
// (Lemi07CDHand.cpp).
#include <array>

#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/import/lemi07/Lemi07Contract.h"

class TKeptBodyTotals;

class TdmLemi07 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmLemi07)
  explicit TdmLemi07(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsHand);
  PLAT_MEMBER(plat::data::DataSource, dsHand);

  // The document window's contract; nullptr while the module has no
  // window.
  TLemi07FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them at rest.
  TLemi07Switches& Sw();

  int FMF004 = 0;  // decimals of local-currency amounts

  // ---- Header and line rules ----
  // The local currency's decimals into display category 10 and FMF004.
  void Validate_CMSMF_Self();
  // TJ009 from the day's rate of TJ008 on TJ017.
  void DefaultTJ009();
  // The current body line's cost amount TL015 split into its untaxed and
  // tax parts in both currencies (TL016 .. TL019).
  virtual void DoMyTax2();
  // Every body line split anew and the header re-totalled.
  virtual bool UpdateBodyMoneyField();

  // ---- Added for the header and line rules ----
  void DefaultData() override;
  void Validate_CMSMF() override;
  void DefaultBodyData() override;
  void onBodySumTotal() override;

  PLAT_HANDLER_OF(cdsMainTJ001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTJ022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TL004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TL005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TL006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TL014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TL015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1BeforeEdit, plat::data::DataSet* DataSet);

  // The garment edition: SYS118 "2" with the system WCA in use; its
  // declaration lines carry style, colour and size.
  bool GarmentMode();

  // The header's body totals as last counted (Lemi07CDHead.cpp).
  std::shared_ptr<TKeptBodyTotals> FKeptTotals;

  // ---- Expense invoices and their sub-grid ----
  // The current expense line's amount TK005 split into its untaxed and tax
  // parts in both currencies (TK013 .. TK016).
  virtual void DoMyTax();
  // Every expense line split anew and the header re-totalled.
  virtual bool UpdateHandMoneyField();
  // The expense lines' untaxed, tax, local untaxed and local tax amounts and
  // their expense amount, of every line and of the lines that go into the
  // cost (TK017 "Y").
  struct TExpenseSums {
    std::array<double, 5> all{};
    std::array<double, 5> cost{};
    void Add(plat::data::DataSet* xLine);
  };
  // Writes them into the header's expense and cost totals; the expense
  // amounts' totals TJ031 and TJ029 only with xAmounts.
  void PutExpenseSums(const TExpenseSums& xSums, bool xAmounts);

  // ---- Added for the expense invoices and their sub-grid ----
  // Tax types "3" zero rate, "4" exempt and "9" no tax carry no rate.
  static bool TaxFree(plat::WideView taxType);
  // The business tax rate of SYS004, a fraction; 0 when it is no number.
  double BusinessTaxRate() const;
  // The expense line's field rules, each named after its field.
  PLAT_HANDLER_OF(cdsHandTK003Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK019Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK020Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK021Validate, plat::data::Field* Sender);
  // A field keeps the value typed over what its own validation writes, so
  // the invoice number of a line without uniform invoice is cleared once
  // it is stored.
  PLAT_HANDLER_OF(cdsHandTK021Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK023Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK026Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTK027Validate, plat::data::Field* Sender);
  // TK028 and TK029: the invoice total TK028C.
  PLAT_HANDLER_OF(cdsHandTK028Validate, plat::data::Field* Sender);
  // A line whose invoice number another line of the sub-grid carries is
  // posted only when the person confirms each (W 100020).
  PLAT_HANDLER_OF(cdsHandBeforePost, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsHandNewRecord, plat::data::DataSet* DataSet);
  // The header's invoice totals of the current document's expense lines:
  // TJ028C1 the goods amounts TK028, TJ028C2 the taxes TK029, TJ028C3 both.
  PLAT_HANDLER_OF(cdsMainTJ028C1GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsMainTJ028C2GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsMainTJ028C3GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);

  // ---- Added for the allocation and the save ----

 private:
  TOwnerContract<TLemi07FormContract> FWin;
  TLemi07Switches FNoWindow;
};
