#pragma once
// TfrmVori06EF: the export quotation a new order is filled from, named by
// its type and number; the export twin of TfrmVori06DF. The type must be a
// document type of export quotations.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
}  // namespace plat::ui
namespace plat::dbui {
class F2Button;
}

class TfrmVori06EF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06EF)
  explicit TfrmVori06EF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, lbl001);
  PLAT_MEMBER(plat::ui::Edit, ed001);
  PLAT_MEMBER(plat::dbui::F2Button, btn001);
  PLAT_MEMBER(plat::ui::Label, lbl002);
  PLAT_MEMBER(plat::ui::Edit, ed002);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  bool FocusControl(plat::ui::WinControl* c) override;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(ed001Change);
  PLAT_HANDLER(ed001Exit);
  PLAT_HANDLER(ed002Exit);

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  plat::ui::WinControl* FFocusTarget = nullptr;
  plat::WideString FOwnCaption;
};
