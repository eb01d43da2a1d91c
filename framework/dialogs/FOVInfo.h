#pragma once
// The sign-off history of a document, as the header/body window has read it
// from the e-form sign-off system, in a read-only grid: long comments open
// in a window of their own, and the grid can be saved as a text file.
#include "framework/root/ZqForm.h"

namespace plat::ui {
class Button;
class Memo;
class MenuItem;
class Panel;
class PopupMenu;
class SaveDialog;
class StringGrid;
}  // namespace plat::ui

class TfrmOVInfo final : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmOVInfo)
  explicit TfrmOVInfo(plat::Component* AOwner) : TZqForm(AOwner) {}

  PLAT_MEMBER(plat::ui::StringGrid, StringGrid1);
  PLAT_MEMBER(plat::ui::Panel, Panel1);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Memo, memStrCaption);
  PLAT_MEMBER(plat::ui::Memo, memStrCaption_chs);
  PLAT_MEMBER(plat::ui::PopupMenu, PopupMenu1);
  PLAT_MEMBER(plat::ui::MenuItem, N1);
  PLAT_MEMBER(plat::ui::SaveDialog, SaveDialog1);

  PLAT_HANDLER(N1Click);
  PLAT_HANDLER(StringGrid1Click);
  PLAT_HANDLER(StringGrid1DblClick);
  void StringGrid1SelectCell(plat::Component* Sender, int ACol, int ARow, bool& CanSelect);

  // Rows of eleven values each (pass, branch, role, request time, approval
  // time, status, recipient ID and name, approver ID and name, comment);
  // the last element is the reader's placeholder and gets no row.
  void DisplayInfo(const plat::Variant& xValue);

  int SelectCell() const { return FSelectCell; }
  int SelectRow() const { return FSelectRow; }

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  int FSelectCell = 0;
  int FSelectRow = 0;
};

// Shows the history modally, owned by the business window, in the language
// given.
void ShowOVInfo(plat::Component* AOwner, const plat::Variant& xValue, plat::WideView xLanguage);
