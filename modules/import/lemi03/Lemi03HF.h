#pragma once
// TfrmLemi03HF: the expense-change rows of a prepayment change, the rows of
// table IPSTN nested under the header as "qryHand": each names the
// prepayment's expense row it changes (TN104) and carries its pre-change
// values beside the new ones. The change window docks it as
// "預付購料費用資料" for the window's life.
#include "framework/double/SimpleBodyCF.h"

class TdmLemi03;

class TfrmLemi03HF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi03HF)
  explicit TfrmLemi03HF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void SetEnviroment() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void DefaultSimpleBodyData() override;
  void onSimpleBodySumTotal() override;

  // Whether the row differs from its pre-change values in any of TN005 ..
  // TN024 (remarks and reasons are not compared).
  static bool RowChanged(plat::data::DataSet* rows);

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }
  // The invoice kinds of the company's tax system: 1 to 7 under the
  // uniform invoices (SYS026 "1"), the letters otherwise.
  void SetupWindow() override;

 private:
  TdmLemi03* DocumentModule() const;
};

// The window the change window docks, made once by its dock set-up with
// the change window as owner; nullptr when making it failed.
TfrmLemi03HF* CreateLemi03HF(plat::Component* AOwner);
