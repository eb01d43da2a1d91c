#include "modules/import/lemi05/Lemmi05CF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmLemmi05, TfrmLemi05);
