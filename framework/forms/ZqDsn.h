#pragma once
// Where stored settings go, or which stored settings are deleted: for the
// user in this company or in all his companies, shared by the company or by
// all companies. The dialog offers only what the user's design right
// permits and answers with a scope code ("1" personal in this company, "4"
// personal in all companies, "2" shared by the company, "3" shared by all
// companies; for user-defined fields "1" company and "2" all companies).
#include "framework/forms/ZqForm.h"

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

class TZqNForm : public TZqForm {
 public:
  PLAT_DECLARE_CLASS()
  explicit TZqNForm(plat::Component* AOwner) : TZqForm(AOwner) {}

  plat::ui::Panel* pnlButtom = nullptr;
  plat::ui::Button* btnOK = nullptr;
  plat::ui::Button* btnCancel = nullptr;
  plat::ui::PageControl* pcZqN = nullptr;
  plat::ui::TabSheet* tbsStore = nullptr;
  plat::ui::TabSheet* tbsDelete = nullptr;
  plat::ui::Label* lblMsg = nullptr;
  plat::ui::RadioGroup* rgCheckForP = nullptr;
  plat::ui::RadioGroup* rgCheck = nullptr;
  plat::ui::RadioGroup* rgCheck2 = nullptr;
  plat::ui::RadioGroup* rgCheck3 = nullptr;
  plat::ui::GroupBox* gbDelete = nullptr;
  plat::ui::CheckBox* chkPersonal = nullptr;
  plat::ui::CheckBox* chkCompany = nullptr;
  plat::ui::CheckBox* chkAllCompany = nullptr;
  plat::ui::CheckBox* chkPersonalAllCompany = nullptr;

  // The answer: delete personal, company, all-companies and other-company
  // personal settings; the store scope code.
  bool ZqNCheckDP = false;
  bool ZqNCheckDC = false;
  bool ZqNCheckDS = false;
  bool ZqNCheckDPA = false;
  plat::WideString ZqNCheckS;

  void FormCreate(plat::Component* Sender);

  // xDesignPower "S" super user, "C" company, "P" personal, "N" none;
  // xFormType "S" store, "D" delete, "U" store user-defined fields; xPC for
  // delete: "Y" first when personal settings exist, "Y" second when company
  // settings exist. True when the user confirmed.
  bool ShowZqN(plat::WideView xDesignPower, plat::WideView xFormName, plat::WideView xFormType, plat::WideView xPC);

 protected:
  void InitComponents() override;
};
