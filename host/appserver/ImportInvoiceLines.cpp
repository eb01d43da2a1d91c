#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

Variant ImportLemi05(SalesData&, const std::vector<Variant>&) { return Variant(); }
Variant ImportPurUnitPrice(SalesData&, const std::vector<Variant>&) { return Variant(0.0); }

}  // namespace host
