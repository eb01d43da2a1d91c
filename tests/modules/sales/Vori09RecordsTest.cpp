// The sales return window: Records.
#include "tests/modules/sales/Vori09Support.h"
