#include "modules/sales/vori09/Vori09DF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmVori09DF, TfrmZqDialog);

bool ShowVori09DF(plat::Component*, int, plat::Variant& Result, int, int) {
  Result = plat::Variant();
  return false;
}
