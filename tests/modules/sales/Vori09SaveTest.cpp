// The sales return window: Save.
#include "tests/modules/sales/Vori09Support.h"
