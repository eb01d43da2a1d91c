#pragma once
// TfrmLemi02DF: the expected payment date of a confirmed D/P or D/A
// prepayment corrected (預計付款日修改): the acceptance and shipment dates
// and the financing days, from which the payment date follows. OK writes
// the header straight to the server.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBTextEdit;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
}  // namespace plat::ui

class TdmLemi02;

class TfrmLemi02DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi02DF)
  explicit TfrmLemi02DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA052);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA053);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA054);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA055);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  Variant Return;  // never filled

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  // F2 on a date: the dialog's date pick.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

 private:
  TdmLemi02* OwnerModule() const;
  int FKind = 0;
};

// The dialog made under the prepayment window, of the kind and size given,
// shown and freed; true on OK.
bool ShowLemi02DF(plat::Component* AOwner, int xKind, int xWidth, int xHeight, Variant& xResult);
