// The rules of an order line's price, discount and amount.
#include "modules/sales/vori06/Vori06CD.h"

void TdmVori06::DefaultTD012() {}
