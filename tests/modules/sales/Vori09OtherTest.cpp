// The return line's other fields, shelf-life dates and field states.
#include "tests/modules/sales/Vori09Support.h"
