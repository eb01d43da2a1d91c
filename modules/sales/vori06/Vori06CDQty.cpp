// The rules of an order line's quantities and units.
#include "modules/sales/vori06/Vori06CD.h"
