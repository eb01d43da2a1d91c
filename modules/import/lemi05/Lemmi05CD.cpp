#include "modules/import/lemi05/Lemmi05CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLemmi05, TdmLemi05);

TdmLemmi05::TdmLemmi05(plat::Component* AOwner) : TdmLemi05(AOwner) {}
