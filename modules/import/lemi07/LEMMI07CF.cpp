#include "modules/import/lemi07/LEMMI07CF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmLEMMI07, TfrmLemi07);
