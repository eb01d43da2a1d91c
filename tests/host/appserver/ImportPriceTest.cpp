// The supplier's purchase price ("PurUnitPrice") over the import seed: LS01
// sells L104 at 8 USD a PCS through 2023 and at 10 from 2024 on.
#include <gtest/gtest.h>

#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::VarArrayOf;
using plat::Variant;

namespace {

// Asks the server for a supplier's price through the counter entry and compares the plain number
// it answers; the rows come from the import seed alone, as the test writes none of its own.
class ImportPriceTest : public salesserver::SalesServerTest {
 protected:
  ImportPriceTest() : SalesServerTest(coretest::SplitList(ERP_IMPORT_SEED_FILES)) {}

  // Only these five values vary between cases; the "N" and the 5.0 sent with them stay fixed. No
  // price reads as 0.
  double Price(const char16_t* supplier, const char16_t* item, const char16_t* unit, const char16_t* currency,
               const char16_t* date) {
    return Counter(u"PurUnitPrice", VarArrayOf({supplier, item, unit, currency, u"N", date, 5.0})).ToDouble();
  }
};

TEST_F(ImportPriceTest, ThePriceIsTheSuppliersOnTheDateInItsUnitAndCurrencyElseNone) {
  struct Case {
    const char* name;
    const char16_t *supplier, *item, *unit, *currency, *date;
    double price;
  };
  // Each row expecting 0 differs from the first in one value only, so that value alone must rule
  // the price out. 20231231 giving 8 and 20240101 giving 10 pin both sides of the change.
  const std::vector<Case> cases = {
      {"the price from 2024 on", u"LS01", u"L104", u"PCS", u"USD", u"20240301", 10},
      {"its first day", u"LS01", u"L104", u"PCS", u"USD", u"20240101", 10},
      {"the price before, up to its last day", u"LS01", u"L104", u"PCS", u"USD", u"20231231", 8},
      {"before any price", u"LS01", u"L104", u"PCS", u"USD", u"20221231", 0},
      {"another supplier", u"LS02", u"L104", u"PCS", u"USD", u"20240301", 0},
      {"another unit", u"LS01", u"L104", u"CTN", u"USD", u"20240301", 0},
      {"another currency", u"LS01", u"L104", u"PCS", u"JPY", u"20240301", 0},
      {"an item without prices", u"LS01", u"L101", u"PCS", u"USD", u"20240301", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(Price(c.supplier, c.item, c.unit, c.currency, c.date), c.price);
  }
}

}  // namespace
