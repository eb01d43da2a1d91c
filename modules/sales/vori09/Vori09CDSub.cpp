// The sub-lines of a return line: its gift-certificate or stored-value-card
// number ranges (cdsFoot) and its product-serial ranges (cdsFoot2).
#include "modules/sales/vori09/Vori09CD.h"

// Until the sub-line rules come, a line's serial ranges stay.
void TdmVori09::Delete_COPTZ() {}
