#pragma once
// TfrmLemi05JF: the bill-of-lading data of a confirmed declaration
// corrected (提單資料修改): TG007 to TG015 and the remark TG038. The
// declaration window's own F2 and F3 look-ups serve the dialog's edits by
// their data fields. OK writes the header to the server.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBTextEdit;
class F2Button;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
}  // namespace plat::ui

class TfrmLemi05JF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05JF)
  explicit TfrmLemi05JF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG007);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG008);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG009);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG011);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG012);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG013);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG013C1);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG014);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG038);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG015);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  Variant Return;

  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);

 protected:
  // The pick buttons' requests, the control in LParam.
  void WMOpenF2Window(plat::WinMessage& Message);
  void WMOpenF3Window(plat::WinMessage& Message);

 private:
  int FKind = 0;
};
