// The promotion dialog of the sales order and the promotions the window
// puts on an order's lines.
#include "tests/modules/sales/Vori06Support.h"
