// The invoice data of a return changed after the fact, in the dialog.
#include "modules/sales/vori09/Vori09CF.h"

void TfrmVori09::btnReConfirmClick(plat::Component*) {}
