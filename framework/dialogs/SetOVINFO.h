#pragma once
// Asks, before a document goes to the e-form sign-off system, for its
// urgency, the related person and the subject. Return is [urgency (1 normal,
// 2 urgent), related person ID, subject] once the dialog closed with OK.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class ComboBox;
class Edit;
class Label;
}  // namespace plat::ui

class TfrmSetOVINFO final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmSetOVINFO)
  explicit TfrmSetOVINFO(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, lbl01);
  PLAT_MEMBER(plat::ui::ComboBox, cbo01);
  PLAT_MEMBER(plat::ui::Label, lbl02);
  PLAT_MEMBER(plat::ui::Edit, ed02);
  PLAT_MEMBER(plat::ui::Button, btn02);
  PLAT_MEMBER(plat::ui::Label, lbl03);
  PLAT_MEMBER(plat::ui::Edit, ed03);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  plat::Variant Return;

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // Remembers where a person moves the focus, since leaving the related
  // person for the Cancel button checks nothing.
  bool FocusControl(plat::ui::WinControl* c) override;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(ed02Exit);
  PLAT_HANDLER(btn02Click);

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  void MissingRelatedPerson();

  plat::ui::WinControl* FFocusTarget = nullptr;
  plat::WideString FOwnCaption;
};

// Shows the dialog owned by the business window with element 0 of xValue
// as the proposed subject; true when it closed with OK. xReturn gets the
// dialog's Return (Unassigned when cancelled).
bool ShowSetOVInfo(plat::Component* AOwner, plat::Variant& xReturn, const plat::Variant& xValue);
