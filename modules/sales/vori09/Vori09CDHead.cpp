// The header rules of the sales return: document type, number, dates,
// customer, department and staff, factory, currency and rate, payment terms,
// invoice data, tax type and rate, declaration month, flow code, project,
// carrier, seller-issued allowance, attribution period and data group.
#include "modules/sales/vori09/Vori09CD.h"

// Until the header rules come, the line invoice columns keep their state.
void TdmVori09::SetTI012State(plat::WideView) {}
