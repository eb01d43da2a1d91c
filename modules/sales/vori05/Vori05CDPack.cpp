// A quotation line's gross weight and volume, from its packing method or
// its item.
#include "modules/sales/vori05/Vori05CD.h"

#include "platform/data/Field.h"

using plat::data::Field;

void TdmVori05::DefaultTB020TB021() {}
void TdmVori05::cdsBody1TB019Validate(Field*) {}
void TdmVori05::cdsBody1TB020Validate(Field*) {}
void TdmVori05::cdsBody1TB021Validate(Field*) {}
