#include "tests/modules/sales/Vori06Support.h"
