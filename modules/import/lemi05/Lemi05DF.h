#pragma once
// TfrmLemi05DF: a package's length, width and height in centimetres turned
// into cubic feet for a line's volume TI036 (kind 0, the page 計算材積).
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
class PageControl;
class TabSheet;
}  // namespace plat::ui

class TfrmLemi05DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05DF)
  explicit TfrmLemi05DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet1);
  PLAT_MEMBER(plat::ui::Edit, ed031);
  PLAT_MEMBER(plat::ui::Edit, ed032);
  PLAT_MEMBER(plat::ui::Edit, ed033);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // Writing it turns to the page of that index.
  int Kind() const { return FKind; }
  void SetKind(int Value);
  // On OK an array 0..2; for kind 0 element 0 is the volume in cubic feet.
  Variant Return;

  // The three size boxes: up to six characters of digits and "." (with
  // backspace at any length).
  PLAT_HANDLER_OF(ed031KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);

 private:
  int FKind = 0;
};
