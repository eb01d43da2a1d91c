// A new return filled from one sales delivery: its header, a line for
// every delivery line with what is still returnable, and on request the
// delivery's serial ranges.
#include "modules/sales/vori09/Vori09CF.h"

void TfrmVori09::btnCopyClick(plat::Component*) {}
