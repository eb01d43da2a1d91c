/*
 * Hands out the window's switches or, without a window, a set reset to defaults on each call.
 */
#include "modules/import/lemi02/Lemi02CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLemi02, TdmDouble);

TdmLemi02::TdmLemi02(plat::Component* AOwner) : TdmDouble(AOwner) {}

TLemi02Switches& TdmLemi02::Sw() {
  if (TLemi02FormContract* w = Win()) return w->Switches();
  FNoWindow = TLemi02Switches{};
  return FNoWindow;
}
