#pragma once
// TfrmLemi07HF: the expense invoices of an import expense document, the
// rows of table IPSTK nested under the header as "qryHand" (TK004 the
// expense code, TK005 its amount, TK020 .. TK029 the supplier's invoice,
// TK013 .. TK016 the tax split, TK017 whether it goes into the cost). The
// document window docks it as "進口費用子單頭" for the window's life.
#include "framework/double/SimpleBodyCF.h"

class TdmLemi07;

class TfrmLemi07HF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi07HF)
  explicit TfrmLemi07HF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // ---- Expense invoices and their sub-grid ----
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void SetEnviroment() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void DefaultSimpleBodyData() override;
  void onSimpleBodySumTotal() override;
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);
  void btnRedactClick(plat::Component* Sender) override;

  // ---- Added for the expense invoices and their sub-grid ----

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }

 private:
  TdmLemi07* DocumentModule() const;
};

// The window the document window docks, made once by its dock set-up with
// the document window as owner; nullptr when making it failed.
TfrmLemi07HF* CreateLemi07HF(plat::Component* AOwner);
