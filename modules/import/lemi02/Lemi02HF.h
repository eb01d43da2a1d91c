#pragma once
// TfrmLemi02HF: the expense rows of an import prepayment, the rows of table
// IPSTM nested under the header as "qryHand": bank charges and similar
// costs, each billed by its own supplier with its own invoice, currency
// and business tax. The prepayment window docks it for the window's life.
#include "framework/double/SimpleBodyCF.h"

class TdmLemi02;

class TfrmLemi02HF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi02HF)
  explicit TfrmLemi02HF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  void SetEnviroment() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void DefaultSimpleBodyData() override;
  void onSimpleBodySumTotal() override;

  // ---- Added for the expense rows ----
  // The picks of the grid's columns.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // The invoice kinds of the system SYS026 names alone: the letter kinds
  // outside the uniform invoices, the uniform kinds under them.
  void TrimInvoiceKinds();

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }

 private:
  TdmLemi02* DocumentModule() const;
};

// The window the prepayment window docks, made once by its dock set-up with
// the prepayment window as owner; nullptr when making it failed.
TfrmLemi02HF* CreateLemi02HF(plat::Component* AOwner);
