#pragma once
// The message window the login context shows the messages it collected in.
#include "framework/root/ZqForm.h"
#include "runtime/MainFormContract.h"

namespace plat::ui {
class Button;
class Memo;
class Panel;
}  // namespace plat::ui

class TfrmMsgCF : public TZqForm, public TMessageWindowContract {
 public:
  PLAT_DECLARE_CLASS(TfrmMsgCF)
  explicit TfrmMsgCF(plat::Component* AOwner) : TZqForm(AOwner) {}

  PLAT_MEMBER(plat::ui::Memo, meMsg);
  PLAT_MEMBER(plat::ui::Panel, PnlBottom);
  PLAT_MEMBER(plat::ui::Button, btnOK);

  // Puts the list's lines into the memo when there are any, shows the
  // window modally and answers True.
  bool ShowMDFMsg(plat::StringList& xMsgList) override;
};
