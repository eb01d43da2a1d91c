// OnHold [item, order type, order number, order line]: the quantity of the
//   purchase-order line already on shipping invoices, the sum of TF009 over
//   every stored S/I line (IPSTF) of that order line; 0 when none holds it.
// OnHoldPACK [item, order type, order number, order line]: the same of the
//   package quantities TF013, answered as a row whose element 0 is the sum.
//
// The item is not read: an order line names its item. An empty order key
// answers 0, as an order line no S/I holds does.
#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

namespace {

double HeldOnInvoices(SalesData& data, const std::vector<Variant>& v, plat::WideView column) {
  const WideString type = SalesText(v, 1), number = SalesText(v, 2), line = SalesText(v, 3);
  if (type.empty() && number.empty() && line.empty()) return 0.0;
  const QueryResult held = data.db().Query(
      u"SELECT IFNULL(SUM(" + WideString(column) + u"), 0) FROM IPSTF WHERE TF002 = ? AND TF003 = ? AND TF004 = ?",
      {Variant(type), Variant(number), Variant(line)});
  if (held.rows.empty() || held.rows[0][0].IsNull()) return 0.0;
  return held.rows[0][0].ToDouble();
}

}  // namespace

Variant ImportOnHold(SalesData& data, const std::vector<Variant>& v) {
  return Variant(HeldOnInvoices(data, v, u"TF009"));
}

Variant ImportOnHoldPack(SalesData& data, const std::vector<Variant>& v) {
  return plat::VarArrayOf({Variant(HeldOnInvoices(data, v, u"TF013"))});
}

}  // namespace host
