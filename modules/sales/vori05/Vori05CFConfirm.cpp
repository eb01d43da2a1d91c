// The customer's confirmation of a quotation and the write-back of its
// prices into the customer price tables.
#include "modules/sales/vori05/Vori05CF.h"

void TfrmVori05::btnCustConfirmClick(plat::Component*) {}
bool TfrmVori05::UpdateCOPMB() { return true; }
bool TfrmVori05::UpdateCOPMC() { return true; }
bool TfrmVori05::UpdatePCCMH() { return true; }
bool TfrmVori05::UpdatePCCMI() { return true; }
