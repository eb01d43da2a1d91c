#pragma once
// The sales area's bill-of-materials explosion, beside the operations of
// SalesOperations.h and reached the same way (ShellDataSqlite::Counter; the
// name matches without regard to case):
//
//   "BomExtract"  [[parent item, BOM date, database, mode "1"/"2", "S;1,0", quantity, "", "", "", "", ""]]
//                 -> [n, row 1 .. row n]
//
// Its rule is written at the top of SalesBom.cpp. It only reads.
#include <vector>

#include "host/appserver/SalesData.h"

namespace host {
namespace salesbom {

// The positions of an answered row the order window reads, and the
// row's length.
constexpr std::size_t kRowKind = 0, kRowItem = 1, kRowQuantity = 4, kRowQuantityWithLoss = 5, kRowName = 11,
                      kRowModel = 12, kRowUnit = 13, kRowSmallUnit = 14, kRowWarehouse = 15, kRowNameChangeable = 18,
                      kRowPackingUnit = 25, kRowUsePacking = 26, kRowTaxType = 47, kRowLength = 48;

Variant BomExtract(SalesData& data, const std::vector<Variant>& v);

}  // namespace salesbom
}  // namespace host
