/*
 * Defines TdmTstm01 for the platform; its behaviour is TdmSingle's.
 */
#include "modules/demo/Tstm01CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmTstm01, TdmSingle);
