#pragma once
// Asks for the code and name under which the query dialog saves a set of
// query conditions, optionally shared. The answer is UserInputKey:
// [code, name, "Y" when shared else "N", "N"], or Unassigned when the user
// cancelled.
#include "framework/forms/ZqForm.h"

namespace plat::ui {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
}  // namespace plat::ui

class TfrmUserDefOpt : public TZqForm {
 public:
  PLAT_DECLARE_CLASS()
  explicit TfrmUserDefOpt(plat::Component* AOwner) : TZqForm(AOwner) {}

  plat::ui::Label* Userlbl01 = nullptr;
  plat::ui::ComboBox* UserCbo01 = nullptr;
  plat::ui::GroupBox* UserGrp01 = nullptr;
  plat::ui::Label* Userlbl03 = nullptr;
  plat::ui::Edit* Usered01 = nullptr;
  plat::ui::Label* Userlbl02 = nullptr;
  plat::ui::Edit* Usered02 = nullptr;
  plat::ui::CheckBox* UserChk01 = nullptr;
  plat::ui::Button* UserbtnOk = nullptr;
  plat::ui::Button* UserbtnCancel = nullptr;

  const plat::Variant& UserInputKey() const { return FUserInputKey; }

  // The user's right text; only "000000" may share a set.
  plat::WideString GPower;
  // The saved condition sets, each an array [code, name, shared "Y"/"N", ...].
  plat::Variant GOptionValue;
  plat::Variant SysList;
  // The language the caller gives.
  plat::WideString FLang;

  void FormCreate(plat::Component* Sender);
  void FormShow(plat::Component* Sender);
  void UserCbo01Change(plat::Component* Sender);
  void UserbtnOkClick(plat::Component* Sender);
  void UserbtnCancelClick(plat::Component* Sender);

  // Error dialogs only (with six trailing blanks on a 936 interface or
  // system); any other type shows nothing and answers 0.
  int ZqMessageDlg(plat::WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons);

 protected:
  void InitComponents() override;

 private:
  // The set of combo item index (1 = the first set).
  plat::Variant OptionSet(int item) const;

  plat::Variant FUserInputKey;
};
