// The variant window's allocation: the rounding remainder goes to the last
// body line, whatever its received amount.
#include "modules/import/lemi07/LEMMI07CF.h"

void TfrmLEMMI07::BodyCostReset(const Variant&) { SpreadExpenses(true); }
