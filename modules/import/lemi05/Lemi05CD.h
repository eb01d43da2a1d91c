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
#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/import/lemi05/Lemi05Contract.h"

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

  // ---- Duty, fee and VAT chain ----
  // The duty, fee and commodity-tax step, and the VAT step, of the current
  // line.
  void ps2();
  void ps3();
  // The amount texts: digits grouped by three, and back.
  WideString NumberToNumberFormat(const WideString& xFloat);
  double NumberFormatToNumber(const WideString& xNum);

  // ---- Added for the duty, fee and VAT chain ----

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
  // line into mTI014 and mTI029.
  virtual void SUMTI01429();

  // ---- Added for the line rules ----

  // ---- Lines from a shipping invoice ----
  // Fills an empty body from the shipping invoice TG028.
  void CreateBodyData();

  // ---- Added for the lines from a shipping invoice ----

  // ---- The variant ----
  // The line rules' take-over of the purchase-order line and their check of
  // the purchase quantity; the variant's module runs them before its own.
  PLAT_HANDLER_OF(cdsBody1TI006Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TI014Validate, plat::data::Field* Sender);

 private:
  TOwnerContract<TLemi05FormContract> FWin;
  TLemi05Switches FNoWindow;
};
