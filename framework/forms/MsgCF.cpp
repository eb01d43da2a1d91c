/*
 * Shows a list of messages in a modal window; InitComponents must have bound the memo before
 * ShowMDFMsg fills it.
 */
#include "framework/forms/MsgCF.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/StdCtrls.h"

using plat::Member;

const plat::ClassInfo& TfrmMsgCF::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmMsgCF>(u"TfrmMsgCF", TZqForm::StaticClass()).Register();
  return info;
}

void TfrmMsgCF::InitComponents() {
  TZqForm::InitComponents();
  plat::BindList(*this, {Member(u"meMsg", meMsg), Member(u"PnlBottom", PnlBottom), Member(u"btnOK", btnOK)});
}

bool TfrmMsgCF::ShowMDFMsg(plat::StringList& xMsgList) {
  // An empty list leaves the memo's present lines standing, and the window still opens.
  if (xMsgList.Count() > 0) meMsg->SetLines(xMsgList);
  ShowModal();
  return true;
}
