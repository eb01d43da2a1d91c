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

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsHand"); }

 private:
  TdmLemi05* DeclarationModule() const;
};

// The window the declaration window docks, made once by its dock set-up
// with the declaration window as owner; nullptr when making it failed.
TfrmLemi05HF* CreateLemi05HF(plat::Component* AOwner);
