#include "modules/import/lemi05/Lemi05CD.h"

void TdmLemi05::Validate_CMSMF_Self() {}
void TdmLemi05::ReCountTG022() {}
