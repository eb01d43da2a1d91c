// PurUnitPrice [supplier, item, unit, currency, flag, date, quantity]: the
//   supplier's unit price of the item in that unit and currency on the
//   date (PURMB: the row of the latest start MB014 on or before the date
//   whose end MB015 is empty or after it); 0 when the supplier has none.
//   The price asked is the supplier's list price whatever the quantity, so
//   the flag and the quantity are taken and not read.
#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

Variant ImportPurUnitPrice(SalesData& data, const std::vector<Variant>& v) {
  const QueryResult r = data.db().Query(
      u"SELECT MB008 FROM PURMB WHERE MB002 = ? AND MB001 = ? AND MB004 = ? AND MB003 = ? AND MB014 <= ? "
      u"AND (MB015 = '' OR MB015 > ?) ORDER BY MB014 DESC LIMIT 1",
      {Variant(SalesText(v, 0)), Variant(SalesText(v, 1)), Variant(SalesText(v, 2)), Variant(SalesText(v, 3)),
       Variant(SalesText(v, 5)), Variant(SalesText(v, 5))});
  if (r.rows.empty() || !r.rows[0][0].IsNumeric()) return Variant(0.0);
  return Variant(r.rows[0][0].ToDouble());
}

}  // namespace host
