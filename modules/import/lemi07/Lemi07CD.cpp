/*
 * Sets up the module and finds the switches its rules read.
 */
#include "modules/import/lemi07/Lemi07CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLemi07, TdmDouble);

TdmLemi07::TdmLemi07(plat::Component* AOwner) : TdmDouble(AOwner) {}

TLemi07Switches& TdmLemi07::Sw() {
  if (TLemi07FormContract* w = Win()) return w->Switches();
  // Reset at each call, so nothing written to it without a window lasts.
  FNoWindow = TLemi07Switches{};
  return FNoWindow;
}
