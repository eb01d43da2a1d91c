// The sales return window: Source.
#include "tests/modules/sales/Vori09Support.h"
