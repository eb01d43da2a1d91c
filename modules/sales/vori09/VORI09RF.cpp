/*
 * Puts a choice of journal to the person and hands it back as a number through xKind; the return
 * value is always 0.
 */
#include "modules/sales/vori09/VORI09RF.h"

#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"

const plat::ClassInfo& TfrmVORI09RF::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmVORI09RF>(u"TfrmVORI09RF", TfrmZqDialog::StaticClass()).Register();
  return info;
}
PLAT_REGISTER_CLASS(TfrmVORI09RF);

int ShowVORI09RF(plat::Component* AOwner, int& xKind) {
  plat::Owned<TfrmVORI09RF> dlg(plat::Create<TfrmVORI09RF>(AOwner));
  // Stays 1 unless OK comes with index 1.
  xKind = 1;
  if (dlg->ShowModal() == plat::ui::mrOk && dlg->gb01->ItemIndex() == 1) xKind = 2;
  return 0;
}
