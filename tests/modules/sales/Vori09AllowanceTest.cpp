// The sales return window: Allowance.
#include "tests/modules/sales/Vori09Support.h"
