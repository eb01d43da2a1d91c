#include "modules/import/lemi05/Lemi05CD.h"

void TdmLemi05::SUMTI01429() {}

void TdmLemi05::cdsBody1TI006Change(plat::data::Field*) {}

void TdmLemi05::cdsBody1TI014Validate(plat::data::Field*) {}
