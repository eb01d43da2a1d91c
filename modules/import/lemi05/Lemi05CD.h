#pragma once
// TdmLemi05: the data module of the import customs declaration (program
// LEMI05). Header IPSTG (keys TG001 declaration type, TG002 number), lines
// IPSTI (keys TI001, TI002, TI003 the line number), under the header its
// customs and redemption expenses (cdsHand, table IPSTH, "qryHand") and
// under each line its batches (cdsFoot, table IPSTP, "qryFoot"). The rules
// of the declaration are field and dataset events of this module, bound in
// "TdmLemi05.xml"; the declaration window steers them through its switches
// (Lemi05Contract.h).
//
// The rules come in groups, each in files of its own and in one block of
// this header (the headings "---- ... ----" below), of the resource, of the
// library's CMake call and of the seed: the header rules with the totals and
// the expense rows (Lemi05CDHead.cpp), the duty, fee and VAT chain
// (Lemi05CDTax.cpp), the batches with their numbers and dates
// (Lemi05CDBatch.cpp), the line rules (Lemi05CDLine.cpp) and the lines
// made from a shipping invoice (Lemi05CDInvoice.cpp).
#include <memory>

#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/import/lemi05/Lemi05Contract.h"

class TKeptBodyTotals;

class TdmLemi05 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmLemi05)
  explicit TdmLemi05(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsHand);
  PLAT_MEMBER(plat::data::DataSource, dsHand);
  PLAT_MEMBER(plat::data::ClientDataSet, cdsFoot);
  PLAT_MEMBER(plat::data::DataSource, dsFoot);

  // The declaration window's contract; nullptr while the module has no
  // window.
  TLemi05FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them at rest.
  TLemi05Switches& Sw();

  // ---- State the rules of the declaration share ----
  // The purchase-order line check's answer for the current line (element 0
  // the count of values): Unassigned, then filled by TI006's validation,
  // read and set to Null by its change; Null after a new line's defaults.
  Variant FTI006Return;
  double mTI014 = 0;        // quantity still open on the current purchase-order line
  double mTI029 = 0;        // packing quantity still open on it
  double mTI017 = 0;        // self-financing ratio of the line's prepayment line
  WideString mMSG;          // lines named by the warning after a shipping invoice's lines
  bool FAutoLotNo = false;  // a rule writes an automatic batch number
  bool FTI033 = true;       // clear while a rule writes the dates of a batch
  bool FEdit = false;       // the several-batches flag was switched off
  bool cdsBody1TI033ValidateChange = false;
  bool cdsBody1TI064ValidateChange = false;
  int Fbit = 0;  // decimals of local-currency amounts

  // ---- Header rules, totals and expense rows ----
  // The local currency's decimals into the display categories and Fbit.
  void Validate_CMSMF_Self();
  // TG022 from the lines' self-financed offsets at the L/C opening rate.
  void ReCountTG022();

  // ---- Added for the header rules, totals and expense rows ----
  void DefaultData() override;
  void Validate_CMSMF() override;
  void SetKeyFromMain() override;
  void onBodySumTotal() override;

  PLAT_HANDLER_OF(cdsMainTG001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG003Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG018Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG019Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG020Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG021Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG025Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG026Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG043Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG044Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG058Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG060Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandTH017Validate, plat::data::Field* Sender);

  // The bank interest TG034 from the redemption and offset amounts, the
  // annual rate and the usance days.
  void ReCountTG034();
  // TG027 from TG016 and the usance days, moved onto a working day of the
  // factory's calendar.
  void ReCountTG027();
  // The header totals kept from one line post to the next.
  std::shared_ptr<TKeptBodyTotals> FKeptTotals;

  // ---- Duty, fee and VAT chain ----
  // The duty, fee and commodity-tax step, and the VAT step, of the current
  // line.
  void ps2();
  void ps3();
  // The amount texts: digits grouped by three, and back.
  WideString NumberToNumberFormat(const WideString& xFloat);
  double NumberFormatToNumber(const WideString& xNum);

  // ---- Added for the duty, fee and VAT chain ----
  PLAT_HANDLER_OF(cdsBody1TI017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI027Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI028Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI038Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI043Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI044Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI047Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI048Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI049Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI050Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI053Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI054Validate, plat::data::Field* Sender);
  // Bound to TI039 .. TI042, TI045, TI046, TI051 and TI052, which have no
  // rule of their own.
  PLAT_HANDLER_OF(cdsBody1NoRuleValidate, plat::data::Field*) {}
  PLAT_HANDLER_OF(cdsMainTG059Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTG063Validate, plat::data::Field* Sender);
  // Local-currency amounts (TI038, TI046, TI048, TI050; TG064 alike).
  PLAT_HANDLER_OF(cdsBody1TI038GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsBody1TI038SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsMainTG064GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsMainTG064SetText, plat::data::Field* Sender, const WideString& Text);
  // Rates shown in percent with four decimals (TI045, TI047, TI049), and
  // the annual rate TG026 with seven.
  PLAT_HANDLER_OF(cdsBody1TI045GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsBody1TI045SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsMainTG026GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsMainTG026SetText, plat::data::Field* Sender, const WideString& Text);

  // ---- Batches, batch numbers and dates ----
  // TI033 and TI034 of the current line from the validity unit, length and
  // re-test period and the date in xDateField.
  void DEF_TI033_TI034(const WideString& xMB198, int xMB023, int xMB024, plat::data::Field* xDateField);
  // The next automatic batch number of item xValue1 from date xValue2 with
  // xValue3 serial digits; xField is the field the lookup runs on.
  WideString GetLotno(plat::data::Field* xField, const WideString& xValue1, const WideString& xValue2,
                      const WideString& xValue3);

  // ---- Added for the batches, batch numbers and dates ----
  // The batch of a single-batch line, and its dates.
  PLAT_HANDLER_OF(cdsBody1TI032Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI033Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI061Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI064Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1AfterScroll, plat::data::DataSet* DataSet);
  // The batch rows of a several-batches line.
  PLAT_HANDLER_OF(cdsFootNewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFootTP004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTP005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTP006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTP023Validate, plat::data::Field* Sender);
  // The batch a line of a batch item must name before it is posted:
  // refuses (E 100022) or warns (W 100028). The line's post runs it.
  void CheckLineBatch();
  // Items of batch control "Y", "W" and "T" are kept by batch.
  static bool IsBatchControlled(plat::WideView MB022C);
  // Opens or locks a line column in the body grid.
  void SetLineColumnReadOnly(plat::WideView FieldName, bool ReadOnly);

  // ---- Line rules ----
  // The quantities of the other lines of the current line's purchase-order
  // line: [sum of TI014, sum of TI029], [0, 0] without an order line.
  virtual Variant SUMTI01429();

  // ---- Added for the line rules ----
  // A line without an order posts only within the supplier's price and the
  // item's tolerance (E 100344).
  void CheckPriceCeiling();
  void DefaultBodyData() override;
  PLAT_HANDLER_OF(cdsBody1TI004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI006Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI011Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI012Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI029Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI030Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI031Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI035Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI036Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1BeforeEdit, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1BeforePost, plat::data::DataSet* DataSet);
  // The prepayment part of the purchase amount's rule: mTI017 from the
  // prepayment's self-financing ratio (IPSTA "04"), TI018 := TI017 x mTI017.
  // The purchase amount's validation runs it before its duty chain.
  void TI017PrepaymentOffset();

 private:
  // The quantity still open on the line's purchase-order line, less what
  // the other lines of that order line take.
  double OpenQuantity(plat::data::Field* Sender);
  // A line without packing unit has no packing quantities.
  void ClearPackingQuantities();
  void SetLineReadOnly(plat::WideView FieldName, bool ReadOnly);

 public:
  // ---- Lines from a shipping invoice ----
  // Fills an empty body from the shipping invoice TG028.
  void CreateBodyData();

  // ---- Added for the lines from a shipping invoice ----

 private:
  TOwnerContract<TLemi05FormContract> FWin;
  TLemi05Switches FNoWindow;
};
