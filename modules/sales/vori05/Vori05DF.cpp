#include "modules/sales/vori05/Vori05DF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmVori05DF, TfrmZqDialog);
