// The checks of a header and a line before they are posted, and the tax
// difference of the whole return spread over its lines.
#include "modules/sales/vori09/Vori09CF.h"
