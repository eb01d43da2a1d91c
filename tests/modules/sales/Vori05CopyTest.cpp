#include "tests/modules/sales/Vori05Support.h"
