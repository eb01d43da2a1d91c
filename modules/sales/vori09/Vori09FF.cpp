#include "modules/sales/vori09/Vori09FF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmVori09FF, TfrmSimpleBody);
