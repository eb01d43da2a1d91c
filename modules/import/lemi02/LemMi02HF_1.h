#pragma once
// TfrmLemMi02HF_1: the T/T number of a confirmed T/T prepayment corrected
// (修改T/T NO.). OK writes the header straight to the server.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBTextEdit;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class PageControl;
class TabSheet;
}  // namespace plat::ui

class TdmLemi02;

class TfrmLemMi02HF_1 : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmLemMi02HF_1)
  explicit TfrmLemMi02HF_1(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, tbs2);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA004);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  Variant Return;  // never filled

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

 private:
  TdmLemi02* OwnerModule() const;
};

// The dialog made under the variant's window; kind 1 binds the page's
// edits to the header. True on OK.
bool ShowLemMi02HF_1(plat::Component* AOwner, int xKind, Variant& xResult);
