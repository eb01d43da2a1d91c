#pragma once
// The named operations of the import area that the counter service answers
// (ShellDataSqlite::Counter), over the master and import tables of the
// server's database (modules/master, modules/import). Names match without
// regard to case; the values come as one array in the order listed, and a
// request that cannot be answered raises plat::DatabaseError saying why.
// They only read, and are answered through the sales area's table of
// operations (SalesOperations.cpp), as the sales area's are.
//
//   "LEMI05"        [...]  -> the declaration lines of a shipping invoice  (ImportInvoiceLines.cpp)
//   "PurUnitPrice"  [...]  -> the supplier's unit price                    (ImportPurchasePrice.cpp)
//   "Calendar"      [...]  -> a working day of the factory's calendar      (ImportCalendar.cpp)
//   "OnHold"        [...]  -> an order line's quantity on shipping invoices (ImportOnHold.cpp)
//   "OnHoldPACK"    [...]  -> the same of its packages, as a row            (ImportOnHold.cpp)
//
// Each operation's rule is written at the top of its file.
#include <vector>

#include "host/appserver/AppServerDb.h"

namespace host {

class SalesData;

// The operations, on the request's values (SalesValues).
Variant ImportLemi05(SalesData& data, const std::vector<Variant>& v);
Variant ImportPurUnitPrice(SalesData& data, const std::vector<Variant>& v);
Variant ImportCalendar(SalesData& data, const std::vector<Variant>& v);
Variant ImportOnHold(SalesData& data, const std::vector<Variant>& v);
Variant ImportOnHoldPack(SalesData& data, const std::vector<Variant>& v);

}  // namespace host
