// The rules of an order line's item, warehouse, delivery date, customer
// item, forecast and project, and the checks of a line's post.
#include "modules/sales/vori06/Vori06CD.h"

void TdmVori06::SetKeyFromMain() { TdmDouble::SetKeyFromMain(); }
void TdmVori06::CheckFTD004() {}
void TdmVori06::SetTD016Value() {}
