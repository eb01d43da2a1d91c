#include "modules/import/lemi05/Lemi05CD.h"

void TdmLemi05::ps2() {}
void TdmLemi05::ps3() {}
WideString TdmLemi05::NumberToNumberFormat(const WideString& xFloat) { return xFloat; }
double TdmLemi05::NumberFormatToNumber(const WideString&) { return 0; }
