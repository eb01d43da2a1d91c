// The quotation's totals: quantities, weight and volume of the lines, and
// the amount and tax by document or by line.
#include "modules/sales/vori05/Vori05CD.h"

void TdmVori05::onBodySumTotal() { TdmDouble::onBodySumTotal(); }
void TdmVori05::Cal_TaxTotal(const WideString&, double) {}
void TdmVori05::Validate_CMSMF() { TdmDouble::Validate_CMSMF(); }
void TdmVori05::SetKeyFromMain() { TdmDouble::SetKeyFromMain(); }
