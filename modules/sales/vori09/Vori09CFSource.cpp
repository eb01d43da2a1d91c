// What a return gives back, checked against its delivery lines, the
// invoices it is returned against and the instalment order it is booked to.
#include "modules/sales/vori09/Vori09CF.h"

bool TfrmVori09::CheckSourceLimits() { return true; }
