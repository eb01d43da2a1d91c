// The sales return window: Dialog.
#include "tests/modules/sales/Vori09Support.h"
