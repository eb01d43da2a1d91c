#pragma once
// TfrmVORI06HF: the deposit instalments of a sales order, the rows of table
// COPUC (the order's keys, UC003 instalment, UC004 ratio, UC005 amount,
// UC006 expected receipt date, UC007 closing code) nested under the header
// as "qryHand". The order window docks it beside the document for the
// window's life. An instalment's ratio and amount follow each other: the
// order's data module asks for one from the other while it lets them. When
// the window is saved or closed, the instalments' ratios together become
// the order's deposit ratio TC045.
#include "framework/double/SimpleBodyCF.h"

class TdmVori06;

class TfrmVORI06HF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVORI06HF)
  explicit TfrmVORI06HF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // The current instalment's amount from its ratio; while the ratios of all
  // instalments make 100 % the last one takes what the others leave, so the
  // amounts add up to the order's value without a rounding remainder.
  // Always False.
  bool CheckUC004_5();
  // The current instalment's ratio from its amount; while the amounts reach
  // the order's value it takes what the other ratios leave of 100 %.
  // Always False.
  bool CheckUC005_4();

  // The ratios and amounts of the instalments, and those of every one but
  // the current; scratch values of the last entry, save or close.
  double FSumUC004 = 0;
  double FSumUC005 = 0;
  double FSumUC004_1 = 0;
  double FSumUC005_1 = 0;

  void FormCloseQuery(plat::Component* Sender, bool& CanClose) override;
  void btnSave_DockClick(plat::Component* Sender) override;
  void DefaultSimpleBodyData() override;
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void SetEnviroment() override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }

 private:
  TdmVori06* OrderModule() const;
  // The value the instalments share out: the order's amount, with its tax
  // for tax kind "1".
  double OrderValue() const;
  // FSumUC004 and FSumUC005 over the instalments, the current one with its
  // values as they are being typed.
  void SumInstalments();
  // The instalments' ratios become the order's deposit ratio, unless they
  // exceed 100 %: then False, after the message.
  bool WriteDepositRatio();
};
