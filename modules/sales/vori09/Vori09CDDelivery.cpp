// The links of a return line to the delivery line and to the order line it
// gives goods back from, the quantity still returnable there and the line's
// save check.
#include "modules/sales/vori09/Vori09CD.h"

#include "platform/core/Variant.h"

// Until the delivery rules come, nothing is returnable: eight zeros.
void TdmVori09::CheckTJ007QTY(Variant& Result) {
  Result = plat::VarArrayOf(
      {Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0)});
}
