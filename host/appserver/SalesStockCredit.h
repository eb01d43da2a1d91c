#pragma once
// The sales area's named operations of stock, credit and prices, and its
// two job queues, beside those of SalesOperations.h and reached the same
// way (ShellDataSqlite::Counter; names match without regard to case; the
// values come as one array in the order listed):
//
//   "OnHand"          [item, "Y", factory, warehouse]                -> stock
//   "OnHandPack"      [item, "Y", factory, warehouse]                -> [stock in packages]
//   "CopOnOrder"      [item, "", factory, warehouse, "N"]            -> quantity on confirmed orders
//   "CopOnOrderPack"  [item, "", factory, warehouse, "N"]            -> [the same in packages]
//   "CopOnHold"       [item, "", "", "", "", "", "", warehouse, "Y", "Y"]
//                                                      -> [open quantity, open gift and spare quantity]
//   "InvOnHold"       ["1", item, "", factory, warehouse, "N"]       -> quantity issued temporarily
//   "INVOnHoldPack"   ["1", item, "", factory, warehouse, "N"]       -> [the same in packages]
//   "CreditCtrl"      [customer(, order type, order number)]         -> ten amounts
//   "PriceList"       [customer, item, unit, currency, date, tax type, quantity, tax rate]
//                                                                    -> 22 prices
//   "INSERTNRCJOB"    [company, user, job, code page]                -> 0 queued, 1 malformed, 2 queued already
//   "INSERTCFMJOB"    [user, user group, job, code page]             -> 0 queued, 1 malformed, 2 queued already
//
// Each rule is written at the top of SalesStockCredit.cpp. The first nine
// only read; the two queues write a row of NRCJOBQUE or CFMJOBQUE.
#include <optional>
#include <vector>

#include "host/appserver/SalesData.h"

namespace host {
namespace stockcredit {

Variant OnHand(SalesData& data, const std::vector<Variant>& v);
Variant OnHandPack(SalesData& data, const std::vector<Variant>& v);
Variant CopOnOrder(SalesData& data, const std::vector<Variant>& v);
Variant CopOnOrderPack(SalesData& data, const std::vector<Variant>& v);
Variant CopOnHold(SalesData& data, const std::vector<Variant>& v);
Variant InvOnHold(SalesData& data, const std::vector<Variant>& v);
Variant InvOnHoldPack(SalesData& data, const std::vector<Variant>& v);
Variant CreditCtrl(SalesData& data, const std::vector<Variant>& v);
Variant PriceList(SalesData& data, const std::vector<Variant>& v);

}  // namespace stockcredit

// The answer of "INSERTNRCJOB" or "INSERTCFMJOB" (any letter case), the
// job written in one transaction; nothing when `operation` is neither.
// `companyId` is the login's company, kept with a chain-franchise job.
std::optional<Variant> QueueSalesJob(SqlDatabase& db, WideView operation, const Variant& values, WideView companyId);

}  // namespace host
