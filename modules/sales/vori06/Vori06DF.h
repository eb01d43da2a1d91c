#pragma once
// The two dialogs that name the source document a new order is filled from
// by its type and number: TfrmVori06DF a quotation, TfrmVori06EF an export
// quotation. The order window keeps each dialog for its life and shows it
// from its copy command; on OK the dialog has written the source's key into
// the window's F001002, and the window copies the source.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
}  // namespace plat::ui
namespace plat::dbui {
class F2Button;
}

// What the two copy dialogs share: the type takes 4 characters and the
// number 11, both in the colour of an edit a person must fill; F2 on the
// type picks a source of the order's customer; the number left is checked
// against the source's kind; the close writes the key.
class TfrmVori06CopyDialog : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06CopyDialog)

  PLAT_MEMBER(plat::ui::Label, lbl001);
  PLAT_MEMBER(plat::ui::Edit, ed001);
  PLAT_MEMBER(plat::dbui::F2Button, btn001);
  PLAT_MEMBER(plat::ui::Label, lbl002);
  PLAT_MEMBER(plat::ui::Edit, ed002);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // F2 on the type: the owner's pick window of the source's kind, filtered
  // by the order's customer and handed the type typed so far; the first
  // row picked gives type and number.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // Remembers where a person moves the focus: leaving an edit for the
  // Cancel button checks nothing.
  bool FocusControl(plat::ui::WinControl* c) override;

  PLAT_HANDLER(FormShow);
  // Cancel empties both edits; OK needs both (error 000003 with the label's
  // caption keeps the dialog open on the empty one), writes type and number
  // into the order window's F001002 and empties the edits.
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(ed001Change);
  // The number left: the source's check (type and number as its values)
  // silently; not found, error 100061 and the number takes the focus
  // again, which refuses the person's move.
  PLAT_HANDLER(ed002Exit);

 protected:
  // xSource: the kind of the source document ("COPTA", "EPSTS"), whose pick
  // window F2 opens and whose check xCheckType finds a type and number.
  TfrmVori06CopyDialog(plat::Component* AOwner, plat::WideView xSource, plat::WideView xCheckType)
      : TfrmZqDialog(AOwner), FSource(xSource), FCheckType(xCheckType) {}

  // The dialog names itself; the dialogs' set-up would give it the order
  // window's caption.
  void BeforeSetupWindow() override;
  void SetupWindow() override;
  // The sub-kind of the pick window F2 on the type opens.
  virtual plat::WideString PickSubKind() const { return u"04"; }
  bool LeavingForCancel() const;

 private:
  plat::WideString FSource;
  plat::WideString FCheckType;
  plat::ui::WinControl* FFocusTarget = nullptr;
  plat::WideString FOwnCaption;
};

// The quotation a new order is filled from.
class TfrmVori06DF : public TfrmVori06CopyDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06DF)
  explicit TfrmVori06DF(plat::Component* AOwner) : TfrmVori06CopyDialog(AOwner, u"COPTA", u"03") {}

 protected:
  // A domestic order of an installation that also sells abroad picks from
  // the list that shows each quotation's currency and tax kind.
  plat::WideString PickSubKind() const override;
};
