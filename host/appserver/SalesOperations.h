#pragma once
// The named operations of the sales area that the counter service answers
// (ShellDataSqlite::Counter), over the master and sales tables of the
// server's database (modules/master, modules/sales). Names match without
// regard to case; the values come as one array in the order listed, and a
// request that cannot be answered raises plat::DatabaseError saying why.
//
//   "ExchangeRate"        [currency, kind "I"/"E", date yyyymmdd]  -> rate
//   "Tax"                 [currency, amount, tax type, tax rate]   -> [tax, untaxed amount]
//   "QtyAdd"              [item, quantity, quantity, "signed terms, ..."] -> sum
//   "QtyDToS"             [item, quantity, quantity, unit, unit]   -> decimal units
//   "UnitConvert"         [item, quantity, from unit, to unit, ""] -> [quantity]
//   "UnitConvert_picking" [item, quantity, unit, large unit, small unit] -> [large, small]
//   "CopUnitPrice"        [customer, item, unit, currency, tax kind, date, quantity,
//                          tax rate, "", exchange rate, promotion type, promotion
//                          (, "", project)]                        -> unit price
//   "SalesUnitPrice"      [item, unit, currency, tax kind, exchange rate, tax rate]
//                                                                  -> [unit price]
//   "OnHandReal"          [item, warehouse]                        -> available quantity
//   "GETASTMBNO"          [CRM item, product serial]               -> [asset number or ""]
//   "OnHand", "CopOnOrder", "CopOnHold", "InvOnHold", their "Pack"
//   operations, "CreditCtrl" and "PriceList"                     (SalesStockCredit.h)
//   "BomExtract"                                                   (SalesBom.h)
//   "LEMI05", "PurUnitPrice", "Calendar" of the import area          (ImportOperations.h)
//
// Each operation's rule is written at the top of SalesOperations.cpp (of
// the last ones, of SalesStockCredit.cpp and SalesBom.cpp).
#include <optional>

#include "host/appserver/AppServerDb.h"

namespace host {

// The answer of a sales operation, or nothing when `operation` names none
// of them. `companyId` picks the company's own system parameters (the
// local currency SYS003) over those of every company.
// Whether `operation` names one of them (any letter case).
bool IsSalesOperation(WideView operation);
std::optional<Variant> RunSalesOperation(SqlDatabase& db, WideView operation, const Variant& values,
                                         WideView companyId);

}  // namespace host
