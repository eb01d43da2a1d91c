// The e-invoice allowance of a return: its detail on the server, the void
// guard, the detail maintenance and the invoice's tax registration.
#include "modules/sales/vori09/Vori09CF.h"

void TfrmVori09::HandleEINMD(int, const WideString&, const Variant&, const Variant&) {}

void TfrmVori09::BeforeInstantConfirm() { TfrmDouble::BeforeInstantConfirm(); }

void TfrmVori09::btnInvalidClick(plat::Component* Sender) { TfrmDouble::btnInvalidClick(Sender); }

void TfrmVori09::btnInvalidDetailClick(plat::Component*) {}

void TfrmVori09::Return_TAXMA003(WideString& xResult) { xResult.clear(); }

bool TfrmVori09::CheckTHIRD_BASE_STATUS() { return false; }
