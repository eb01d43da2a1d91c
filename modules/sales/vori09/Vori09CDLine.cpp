// The line's item, unit and price: the item check and what the item brings
// into the line, the default lot number, the customer's item number, the
// unit price and the picking and package quantities.
#include "modules/sales/vori09/Vori09CD.h"

// Until the item rules come: no edit states change, no lot number is
// given, no price is asked and no quantity is recomputed.
void TdmVori09::CheckFTJ004() {}
WideString TdmVori09::GetLotno(plat::data::Field*, plat::WideView, plat::WideView, plat::WideView) {
  return WideString();
}
WideString TdmVori09::PricingTaxCode() { return WideString(); }
void TdmVori09::FetchUnitPrice(plat::WideView) {}
void TdmVori09::RecomputePickingQty() {}
void TdmVori09::RecomputePackageQty() {}
void TdmVori09::CheckTJ012Price() {}
