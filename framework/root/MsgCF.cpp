/*
 * Registers the message window's class under its form parent and shows collected lines modally; an
 * empty list leaves the memo's present text standing.
 */
#include "framework/root/MsgCF.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/StdCtrls.h"

const plat::ClassInfo& TfrmMsgCF::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmMsgCF>(u"TfrmMsgCF", TZqForm::StaticClass()).Register();
  return info;
}

bool TfrmMsgCF::ShowMDFMsg(plat::StringList& xMsgList) {
  if (xMsgList.Count() > 0) meMsg->SetLines(xMsgList);
  ShowModal();
  return true;
}
