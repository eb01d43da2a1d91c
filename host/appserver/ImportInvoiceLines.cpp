#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

Variant ImportLemi05(SalesData&, const std::vector<Variant>&) { return Variant(); }

}  // namespace host
