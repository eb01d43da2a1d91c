#pragma once
// TfrmLemi05HF: the customs and redemption expenses of a declaration, the
// rows of table IPSTH nested under the header as "qryHand" (TH004 the
// expense code, TH005 its amount, TH006 the supplier, TH007 the tax type).
// The declaration window docks it as "報關／贖單費用資料" for the window's
// life.
#include "framework/double/SimpleBodyCF.h"

class TdmLemi05;

class TfrmLemi05HF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05HF)
  explicit TfrmLemi05HF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // ---- Added for the sub-window ----
  // F2 on the expense code, the supplier, the payment terms and the remark.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // An expense needs its code, supplier and tax type; the rows are numbered
  // in TH003.
  void SetEnviroment() override;
  // A new expense: the declaration's keys, a four-digit sequence, tax type
  // "2" (open to change), not closed and no tax payment.
  void DefaultSimpleBodyData() override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }

 private:
  TdmLemi05* DeclarationModule() const;
};

// The window the declaration window docks, made once by its dock set-up
// with the declaration window as owner; nullptr when making it failed.
TfrmLemi05HF* CreateLemi05HF(plat::Component* AOwner);
