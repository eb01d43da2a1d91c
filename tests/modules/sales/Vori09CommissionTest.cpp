// The sales return window: Commission.
#include "tests/modules/sales/Vori09Support.h"
