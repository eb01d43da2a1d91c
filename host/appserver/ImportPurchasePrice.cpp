#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

Variant ImportPurUnitPrice(SalesData&, const std::vector<Variant>&) { return Variant(0.0); }

}  // namespace host
