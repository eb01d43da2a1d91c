#include "modules/sales/vori06/Vori06FF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmVori06FF, TfrmSimpleBody);
