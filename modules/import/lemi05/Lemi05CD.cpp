/*
 * Registers the module's class and finds the switches its rules read.
 */
#include "modules/import/lemi05/Lemi05CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLemi05, TdmDouble);

TdmLemi05::TdmLemi05(plat::Component* AOwner) : TdmDouble(AOwner) {}

TLemi05Switches& TdmLemi05::Sw() {
  if (TLemi05FormContract* w = Win()) return w->Switches();
  // Reset on each call, so switches set without a window last only until the next.
  FNoWindow = TLemi05Switches{};
  return FNoWindow;
}
