#pragma once
// Asks for the code and name under which the query dialog saves a set of
// query conditions, optionally shared. The answer is UserInputKey:
// [code, name, "Y" when shared else "N", "N"], or Unassigned when the user
// cancelled.
#include "framework/root/ZqForm.h"

namespace plat::ui {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
}  // namespace plat::ui

class TfrmUserDefOpt final : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmUserDefOpt)
  explicit TfrmUserDefOpt(plat::Component* AOwner) : TZqForm(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, Userlbl01);
  PLAT_MEMBER(plat::ui::ComboBox, UserCbo01);
  PLAT_MEMBER(plat::ui::GroupBox, UserGrp01);
  PLAT_MEMBER(plat::ui::Label, Userlbl03);
  PLAT_MEMBER(plat::ui::Edit, Usered01);
  PLAT_MEMBER(plat::ui::Label, Userlbl02);
  PLAT_MEMBER(plat::ui::Edit, Usered02);
  PLAT_MEMBER(plat::ui::CheckBox, UserChk01);
  PLAT_MEMBER(plat::ui::Button, UserbtnOk);
  PLAT_MEMBER(plat::ui::Button, UserbtnCancel);

  const plat::Variant& UserInputKey() const { return FUserInputKey; }

  // The user's right text; only "000000" may share a set.
  plat::WideString GPower;
  // The saved condition sets, each an array [code, name, shared "Y"/"N", ...].
  plat::Variant GOptionValue;
  plat::Variant SysList;
  // The language the caller gives.
  plat::WideString FLang;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(UserCbo01Change);
  PLAT_HANDLER(UserbtnOkClick);
  PLAT_HANDLER(UserbtnCancelClick);

  // Error dialogs only (with six trailing blanks on a 936 interface or
  // system); any other type shows nothing and answers 0.
  int ZqMessageDlg(plat::WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons);

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  // The set of combo item index (1 = the first set).
  plat::Variant OptionSet(int item) const;

  plat::Variant FUserInputKey;
};
