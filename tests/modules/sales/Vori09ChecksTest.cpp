// The sales return window: Checks.
#include "tests/modules/sales/Vori09Support.h"
