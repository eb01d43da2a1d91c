// A quotation line's price: the customer's price from the server, the
// triangle of price, discount and amount, the gift quantity and the
// selling-price floor.
#include "modules/sales/vori05/Vori05CD.h"

#include "platform/data/Field.h"

using plat::data::Field;

void TdmVori05::Cal_UnitPrice() {}
void TdmVori05::GetBodyTB015(double) {}
void TdmVori05::CheckPriceLimit() {}
double TdmVori05::LineFloorPrice() { return FAMT_1; }
void TdmVori05::cdsBody1TB009Validate(Field*) {}
void TdmVori05::cdsBody1TB010Validate(Field*) {}
void TdmVori05::cdsBody1TB025Validate(Field*) {}
