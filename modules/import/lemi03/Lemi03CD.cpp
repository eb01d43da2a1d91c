/*
 * Gives the rules one set of switches: the window's, or without a window a default set renewed per
 * call.
 */
#include "modules/import/lemi03/Lemi03CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLemi03, TdmDouble);

TdmLemi03::TdmLemi03(plat::Component* AOwner) : TdmDouble(AOwner) {}

TLemi03Switches& TdmLemi03::Sw() {
  if (TLemi03FormContract* w = Win()) return w->Switches();
  FNoWindow = TLemi03Switches{};
  return FNoWindow;
}
