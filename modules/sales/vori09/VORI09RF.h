#pragma once
// TfrmVORI09RF: which journal of the return the voucher inquiry looks at,
// the return itself or its cost.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class RadioGroup;
}  // namespace plat::ui

class TfrmVORI09RF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVORI09RF)
  explicit TfrmVORI09RF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::RadioGroup, gb01);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);
};

// Creates the dialog over its owner (the return's window), shows it modally
// and frees it. The journal kind: 1 the return ("銷退單"), 2 its cost
// ("銷退成本"); cancelled, 1. The answer carries nothing.
int ShowVORI09RF(plat::Component* AOwner, int& xKind);
