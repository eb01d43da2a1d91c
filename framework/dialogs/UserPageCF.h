#pragma once
// The user's own tab pages above the body grid of a header/body window:
// each shows the same body rows with a subset of the columns. The window
// owns the page list (one "name=value" line a page, the value the hidden
// field names each followed by ";", or a single blank when none is hidden),
// rebuilds its tabs from it and stores it with its other settings;
// ShowUserPage only edits the list and the active page.
#include <cstdint>

#include "framework/dialogs/ZqDialogCF.h"

namespace plat {
class StringList;
}
namespace plat::ui {
class Button;
class CheckListBox;
class Edit;
class Form;
class PageControl;
}  // namespace plat::ui

class TfrmPage : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmPage)
  explicit TfrmPage(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_HANDLER(BitBtn3Click);
  PLAT_HANDLER(BitBtn4Click);
  PLAT_HANDLER(CheckFieldListCheck);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);

  PLAT_MEMBER(plat::ui::Edit, edit1);
  PLAT_MEMBER(plat::ui::CheckListBox, CheckFieldList);
  PLAT_MEMBER(plat::ui::Button, BitBtn1);
  PLAT_MEMBER(plat::ui::Button, BitBtn2);
  PLAT_MEMBER(plat::ui::Button, BitBtn3);
  PLAT_MEMBER(plat::ui::Button, BitBtn4);

  // The required body fields (a comma list) and the field of the first
  // column in the body grid's first band, set before the dialog shows.
  plat::WideString RequiredBodyFields;
  plat::WideString AnchorField;

  // Takes the current ticks as the ones the user has not yet changed.
  void RememberChecks();

 private:
  std::vector<bool> FChecks;
};

// Kind 0 adds a page, 1 edits the active page, 2 deletes it. owner is the
// header/body window (its body banded view "gdBody1DBBTV" lists the
// columns); requiredFields is its required-field list ("DATASET:F1,F2;...");
// hiddenFields the body fields hidden from the start, each followed by ";",
// never offered. True once the dialog of kinds 0 and 1 has closed; False for
// a delete, any other kind or an error (which goes to the alert log).
bool ShowUserPage(plat::ui::Form* owner, std::uint8_t kind, plat::ui::PageControl* pageControl,
                  plat::WideView requiredFields, plat::WideView hiddenFields, plat::StringList& pageList);
