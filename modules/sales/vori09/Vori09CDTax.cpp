// The tax and totals of the sales return: a line's amount split into tax
// and untaxed amount in the return's and in local currency, the header's
// totals, the taxable and tax-free amounts, and the decimals they round to.
#include "modules/sales/vori09/Vori09CD.h"

// Until the tax rules come, these leave the decimals, the lines and the
// totals as they are.
void TdmVori09::Validate_CMSMF_Self() {}
void TdmVori09::DoMyTax() {}
bool TdmVori09::UpdateBodyMoneyField() { return true; }
void TdmVori09::Counter_Tax(plat::WideView, double) {}
