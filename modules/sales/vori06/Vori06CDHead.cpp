// The header rules of the sales order: document type and number, date,
// customer, organisation, currency and rate, payment terms, flow, project.
#include "modules/sales/vori06/Vori06CD.h"

void TdmVori06::ShowTC044Title() {}
