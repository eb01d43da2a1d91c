#pragma once
// TfrmLemi05EF: the duties of the current line of a saved declaration
// corrected after the save (輸入關稅): its dutiable values, duty, trade
// promotion fee, commodity tax and VAT, recomputed by the data module's
// chain while the person types. OK writes the change to the server, moves
// what the lines' VAT and duty fall short of the header's totals onto the
// largest lines, and writes again; Cancel gives up every change made since
// the dialog opened.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBTextEdit;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class Label;
}  // namespace plat::ui
class TdmLemi05;

class TfrmLemi05EF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05EF)
  explicit TfrmLemi05EF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI043);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI044);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI027);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI028);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI038);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI047);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI048);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI049);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI050);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI053);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI054);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // 0: the edits are on the current line, 1: on the header.
  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  // The dialog's result; this dialog leaves it unassigned.
  Variant Return;

  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);

 private:
  // The lines' VAT and duty brought to the header's totals; the line and
  // the header are in edit.
  void Rebalance(TdmLemi05& m);
  int FKind = 0;
};
