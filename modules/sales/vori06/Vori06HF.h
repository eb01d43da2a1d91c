#pragma once
// TfrmVORI06HF: the deposit instalments of a sales order, the rows of table
// COPUC (the order's keys, UC003 instalment, UC004 ratio, UC005 amount,
// UC006 expected receipt date, UC007 closing code) nested under the header
// as "qryHand". The order window docks it beside the document for the
// window's life. An instalment's ratio and amount follow each other: the
// order's data module asks for one from the other while it lets them.
#include "framework/double/SimpleBodyCF.h"

class TfrmVORI06HF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVORI06HF)
  explicit TfrmVORI06HF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // The current instalment's amount from its ratio; while the ratios of all
  // instalments make 100 % the last one takes what the others leave, so the
  // amounts add up to the order's value without a rounding remainder.
  void CheckUC004_5();
  // The current instalment's ratio from its amount.
  void CheckUC005_4();

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }

 private:
  // The value the instalments share out: the order's amount, with its tax
  // for tax kind "1".
  double OrderValue() const;
};
