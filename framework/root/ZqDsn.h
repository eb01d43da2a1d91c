#pragma once
// Where stored settings go, or which stored settings are deleted: for the
// user in this company or in all his companies, shared by the company or by
// all companies. The dialog offers only what the user's design right
// permits and answers with a scope code ("1" personal in this company, "4"
// personal in all companies, "2" shared by the company, "3" shared by all
// companies; for user-defined fields "1" company and "2" all companies).
#include "framework/root/ZqForm.h"

namespace plat::ui {
class Button;
class CheckBox;
class GroupBox;
class Label;
class PageControl;
class Panel;
class RadioGroup;
class TabSheet;
}  // namespace plat::ui

class TZqNForm final : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TZqNForm)
  explicit TZqNForm(plat::Component* AOwner) : TZqForm(AOwner) {}

  PLAT_MEMBER(plat::ui::Panel, pnlButtom);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);
  PLAT_MEMBER(plat::ui::PageControl, pcZqN);
  PLAT_MEMBER(plat::ui::TabSheet, tbsStore);
  PLAT_MEMBER(plat::ui::TabSheet, tbsDelete);
  PLAT_MEMBER(plat::ui::Label, lblMsg);
  PLAT_MEMBER(plat::ui::RadioGroup, rgCheckForP);
  PLAT_MEMBER(plat::ui::RadioGroup, rgCheck);
  PLAT_MEMBER(plat::ui::RadioGroup, rgCheck2);
  PLAT_MEMBER(plat::ui::RadioGroup, rgCheck3);
  PLAT_MEMBER(plat::ui::GroupBox, gbDelete);
  PLAT_MEMBER(plat::ui::CheckBox, chkPersonal);
  PLAT_MEMBER(plat::ui::CheckBox, chkCompany);
  PLAT_MEMBER(plat::ui::CheckBox, chkAllCompany);
  PLAT_MEMBER(plat::ui::CheckBox, chkPersonalAllCompany);

  // The answer: delete personal, company, all-companies and other-company
  // personal settings; the store scope code.
  bool ZqNCheckDP = false;
  bool ZqNCheckDC = false;
  bool ZqNCheckDS = false;
  bool ZqNCheckDPA = false;
  plat::WideString ZqNCheckS;

  // xDesignPower "S" super user, "C" company, "P" personal, "N" none;
  // xFormType "S" store, "D" delete, "U" store user-defined fields; xPC for
  // delete: "Y" first when personal settings exist, "Y" second when company
  // settings exist. True when the user confirmed.
  bool ShowZqN(plat::WideView xDesignPower, plat::WideView xFormName, plat::WideView xFormType, plat::WideView xPC);

 protected:
  void SetupWindow() override;
};
