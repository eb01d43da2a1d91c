#pragma once
// TfrmLemi05GF: the tax data of a confirmed declaration corrected
// (稅款資料修改): the declaration year-month TG058, which must stay filled,
// and the duty payment certificate TG060; OK writes the header to the
// server.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBTextEdit;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
}  // namespace plat::ui

class TfrmLemi05GF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05GF)
  explicit TfrmLemi05GF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG058);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG060);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  Variant Return;

  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);

 private:
  int FKind = 0;
};
