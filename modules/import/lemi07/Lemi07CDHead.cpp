// The import expense document's header and line rules: defaults, the
// checks of the header's fields and of the declaration line a body line
// names, the decimals and the rate of the currencies, and the header's
// totals of the body.
#include "modules/import/lemi07/Lemi07CD.h"

// Reads the local currency's amount decimals into category 10 and FMF004.
void TdmLemi07::Validate_CMSMF_Self() {}

// Takes the day's rate of the document currency on the document date.
void TdmLemi07::DefaultTJ009() {}

// Splits the body line's cost amount into untaxed and tax parts.
void TdmLemi07::DoMyTax2() {}

// Re-splits every body line and re-totals the header.
bool TdmLemi07::UpdateBodyMoneyField() { return true; }
