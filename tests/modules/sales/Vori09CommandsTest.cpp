// The sales return window: Commands.
#include "tests/modules/sales/Vori09Support.h"
