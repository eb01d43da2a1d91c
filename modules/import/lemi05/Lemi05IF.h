#pragma once
// TfrmLemi05IF: the redemption date TG016 of a confirmed declaration
// corrected (贖單資料修改); it must stay filled. OK writes the header to
// the server.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBTextEdit;
class F2Button;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
}  // namespace plat::ui

class TfrmLemi05IF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05IF)
  explicit TfrmLemi05IF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG016);
  PLAT_MEMBER(plat::dbui::F2Button, F2ButtonTG016);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  Variant Return;

  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  // F2 on the date: the dialog's date pick.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

 private:
  int FKind = 0;
};
