// The sales return window: Copy.
#include "tests/modules/sales/Vori09Support.h"
