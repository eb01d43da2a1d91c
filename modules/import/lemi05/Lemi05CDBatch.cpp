#include "modules/import/lemi05/Lemi05CD.h"

void TdmLemi05::DEF_TI033_TI034(const WideString&, int, int, plat::data::Field*) {}
WideString TdmLemi05::GetLotno(plat::data::Field*, const WideString&, const WideString&, const WideString&) {
  return WideString();
}
