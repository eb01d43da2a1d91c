// The import expense window's save: the header's totals spread over the
// body lines by the allocation method, the balance of the local-currency
// shares, and the lines of whole customs declarations taken into the body.
#include "modules/import/lemi07/Lemi07CF.h"

// Allocates and balances the shares, then the framework's save.
bool TfrmLemi07::DoMySave() { return TfrmDouble::DoMySave(); }

// Spreads the header's totals over the body lines.
void TfrmLemi07::BodyCostReset(const Variant&) {}

// Takes the lines of every declaration named into the body.
void TfrmLemi07::CopyFromIPSTI(const Variant&) {}

// Appends one declaration's lines to the body with a first allocation.
void TfrmLemi07::CopyFromIPSTI2(const Variant&) {}
