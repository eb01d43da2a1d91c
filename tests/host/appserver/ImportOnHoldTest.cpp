// The import area's OnHold and OnHoldPACK on the server, over the import
// database, asked through the counter entry as the shipping invoice asks
// them: what the stored shipping invoices already hold of an order line.
#include <gtest/gtest.h>

#include <string>

#include "host/appserver/ImportOperations.h"
#include "tests/host/appserver/SalesServerSupport.h"

using plat::VarArrayOf;
using plat::Variant;

namespace {

class ImportOnHoldTest : public salesserver::SalesServerTest {
 protected:
  ImportOnHoldTest() : SalesServerTest(coretest::SplitList(ERP_IMPORT_SEED_FILES)) {}

  double Held(const char16_t* operation, const char16_t* number, const char16_t* line) {
    const Variant answer = Counter(operation, VarArrayOf({u"SI-ITEM", u"3301", number, line}));
    if (plat::VarIsArray(answer)) return plat::VarArrayItem(answer, 0).ToDouble();
    return answer.ToDouble();
  }
};

// 3301-P0401 line 0001 is on the stored SI-0401 with 30 pieces in 3
// cartons; P0901 line 0002 on three invoices with 100, 10 and 10.
TEST_F(ImportOnHoldTest, TheQuantityAndPackagesOfAnOrderLineOnStoredInvoicesAreSummed) {
  db_->Execute(
      u"INSERT INTO IPSTF (COMPANY, TF001, TF002, TF003, TF004, TF009, TF013) VALUES "
      u"('DEMO', 'SI-0001', '3301', 'P0401', '0001', 12.5, 1.5)");
  struct Case {
    const char16_t *number, *line;
    double quantity, packages;
  } cases[] = {
      {u"P0401", u"0001", 42.5, 4.5},
      {u"P0901", u"0002", 120, 0},
      {u"P0401", u"0002", 0, 0},  // an order line no invoice holds
      {u"", u"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number) + " " + plat::U8(c.line));
    EXPECT_DOUBLE_EQ(Held(u"OnHold", c.number, c.line), c.quantity);
    EXPECT_DOUBLE_EQ(Held(u"OnHoldPACK", c.number, c.line), c.packages);
  }
  // The packages come as a row, the quantity as a number; names match
  // without case.
  EXPECT_TRUE(plat::VarIsArray(Counter(u"onholdpack", VarArrayOf({u"", u"3301", u"P0401", u"0001"}))));
  EXPECT_FALSE(plat::VarIsArray(Counter(u"ONHOLD", VarArrayOf({u"", u"3301", u"P0401", u"0001"}))));
}

}  // namespace
