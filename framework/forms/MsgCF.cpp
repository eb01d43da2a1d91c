#include "framework/forms/MsgCF.h"

#include "platform/ui/ClassBuilder.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StdCtrls.h"

using plat::ui::Member;

const plat::ui::ClassInfo& TfrmMsgCF::StaticClass() {
  static const plat::ui::ClassInfo& info =
      plat::ui::ClassBuilder<TfrmMsgCF>(u"TfrmMsgCF", TZqForm::StaticClass()).Register();
  return info;
}

void TfrmMsgCF::InitComponents() {
  TZqForm::InitComponents();
  plat::ui::BindList(*this,
                     {Member(u"meMsg", meMsg), Member(u"PnlBottom", PnlBottom), Member(u"btnOK", btnOK)});
}

bool TfrmMsgCF::ShowMDFMsg(plat::StringList& xMsgList) {
  if (xMsgList.Count() > 0) meMsg->SetLines(xMsgList);
  ShowModal();
  return true;
}
