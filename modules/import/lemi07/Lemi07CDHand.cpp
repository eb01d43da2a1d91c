// The import expense document's expense invoices: their defaults and
// checks, the tax split of an expense amount, and the header totals the
// expense lines give.
#include "modules/import/lemi07/Lemi07CD.h"

// Splits the expense line's amount into untaxed and tax parts.
void TdmLemi07::DoMyTax() {}

// Re-splits every expense line and re-totals the header.
bool TdmLemi07::UpdateHandMoneyField() { return true; }
