/*
 * Passes the quotation rules' questions on to the owning window; without one, switches read clear
 * and both checks answer false.
 */
#include "modules/sales/vori05/Vori05CD.h"

#include "platform/object/ClassBuilder.h"
#include "runtime/LogWriter.h"

PLAT_DEFINE_CLASS(TdmVori05, TdmDouble);

TdmVori05::TdmVori05(plat::Component* AOwner) : TdmDouble(AOwner) {}

// Without a window the fallback is reset on each call, so a switch set through an earlier
// reference is cleared again.
TVori05Switches& TdmVori05::Sw() {
  if (TVori05FormContract* w = Win()) return w->Switches();
  FNoWindow = TVori05Switches{};
  return FNoWindow;
}

bool TdmVori05::DBVersionAtLeast(plat::WideView Tag) const {
  const TVori05FormContract* w = Win();
  return w && w->DBVersionTag() >= Tag;
}

bool TdmVori05::SysInUse(plat::WideView Code) const {
  const TVori05FormContract* w = Win();
  return w && IsSysInUse(w->SysList(), Code);
}
