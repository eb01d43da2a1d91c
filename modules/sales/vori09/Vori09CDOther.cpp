// The return line's other fields (project, package and gift quantities,
// invoice data, reason, warehouse location, CRM deduction, picking
// quantities), its shelf-life dates and acceptance period, and the field
// states and module hooks of the lines.
#include "modules/sales/vori09/Vori09CD.h"

// Until the line field rules come: nothing is deductible and every invoice
// passes.
double TdmVori09::GetTH083() { return 0; }
bool TdmVori09::CheckInvoice() { return true; }
