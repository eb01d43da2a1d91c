#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

Variant ImportCalendar(SalesData&, const std::vector<Variant>& v) { return SalesAt(v, 1); }

}  // namespace host
