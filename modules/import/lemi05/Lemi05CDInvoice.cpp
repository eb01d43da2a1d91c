#include "modules/import/lemi05/Lemi05CD.h"

void TdmLemi05::CreateBodyData() {}
