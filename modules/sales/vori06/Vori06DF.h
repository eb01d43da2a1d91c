#pragma once
// TfrmVori06DF: the quotation a new order is filled from, named by its type
// and number. The order window keeps the dialog for its life and shows it
// from its copy command; on OK the dialog has written the quotation's key
// into the window's F001002, and the window copies the quotation.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
}  // namespace plat::ui
namespace plat::dbui {
class F2Button;
}
class TBrokers;

class TfrmVori06DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06DF)
  explicit TfrmVori06DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, lbl001);
  PLAT_MEMBER(plat::ui::Edit, ed001);
  PLAT_MEMBER(plat::dbui::F2Button, btn001);
  PLAT_MEMBER(plat::ui::Label, lbl002);
  PLAT_MEMBER(plat::ui::Edit, ed002);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // F2 on the type picks a quotation of the order's customer.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // Remembers where a person moves the focus: leaving the number for the
  // Cancel button checks nothing.
  bool FocusControl(plat::ui::WinControl* c) override;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(ed001Change);
  PLAT_HANDLER(ed002Exit);

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  plat::ui::WinControl* FFocusTarget = nullptr;
  plat::WideString FOwnCaption;
};

// What the two copy dialogs (quotation and export quotation) share.
namespace vori06copy {

// The type takes 4 characters and the number 11, both in the colour of an
// edit a person must fill.
void SetupCopyEdits(plat::ui::Edit* xType, plat::ui::Edit* xNumber);

// The close of a copy dialog: Cancel empties both edits; OK needs both
// (error 000003 with the label's caption keeps the dialog open on the
// empty one), writes type and number into the order window's F001002 and
// empties the edits.
void CloseCopyDialog(TfrmZqDialog& xDialog, TBrokers* xBrain, plat::ui::Edit* xType, plat::ui::Edit* xNumber,
                     plat::ui::Label* xTypeLabel, plat::ui::Label* xNumberLabel, bool& CanClose);

// The number left: the check of the source document (type and number as
// its values) silently; not found, error 100061 and the number takes the
// focus again, which refuses the person's move.
void CheckCopyNumber(TfrmZqDialog& xDialog, TBrokers* xBrain, plat::ui::Edit* xType, plat::ui::Edit* xNumber,
                     plat::WideView xCheckName, plat::WideView xCheckType);

// F2 on the type edit: the owner's pick window of the kind, filtered by the
// order's customer and handed the type typed so far; the first row picked
// gives type and number.
void PickCopySource(TfrmZqDialog& xDialog, plat::ui::Edit* xType, plat::ui::Edit* xNumber, plat::WideView xMainKind,
                    plat::WideView xSubKind);

}  // namespace vori06copy
