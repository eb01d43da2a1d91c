// The declaration lines of a shipping invoice ("LEMI05") on the import
// area's seed, through the counter entry as the declaration asks for them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::VarArrayOf;
using plat::Variant;

namespace {

class ImportInvoiceTest : public salesserver::SalesServerTest {
 protected:
  ImportInvoiceTest() : SalesServerTest(coretest::SplitList(ERP_IMPORT_SEED_FILES)) {}

  // [S/I, currency, rate, VAT rate, additions as text, freight, insurance]
  Variant Lines(const char16_t* invoice) {
    return Counter(u"LEMI05", VarArrayOf({invoice, u"USD", 30.0, 0.05, u"40", 100.0, 60.0}));
  }
};

TEST_F(ImportInvoiceTest, EachLineOfTheInvoiceCarriesItsShareOfTheCostsAndItsDutyPaidValueFeeAndVat) {
  const Variant answer = Lines(u"SI-0001");
  ASSERT_TRUE(answer.IsArray());
  const std::vector<Variant>& rows = answer.Array().Items();
  ASSERT_EQ(rows.size(), 3u);
  // Freight, insurance and additions (200) go by amount: 1000 of 2000 takes
  // 100, each 500 takes 50; the local values at 30 with no decimals, the
  // fee at 0.04 % rounded to them, the VAT 5 % of the local value.
  struct Case {
    const char16_t *order, *item;
    double quantity, amount, dutyPaid, dutyPaidLocal, fee, vat;
  } cases[] = {
      {u"0001", u"ITEM-A", 100, 1000, 1100, 33000, 13, 1650},
      {u"0002", u"OFF-1", 100, 500, 550, 16500, 7, 825},
      {u"0003", u"BI-M", 20, 500, 550, 16500, 7, 825},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<Variant>& r = rows[i].Array().Items();
    SCOPED_TRACE(plat::U8(c.order));
    ASSERT_GE(r.size(), 28u);
    EXPECT_EQ(plat::VarToStr(r[0]), u"3301");
    EXPECT_EQ(plat::VarToStr(r[1]), u"P0901");
    EXPECT_EQ(plat::VarToStr(r[2]), c.order);
    EXPECT_EQ(plat::VarToStr(r[3]), c.item);
    EXPECT_EQ(plat::VarToStr(r[9]), u"PCS");
    EXPECT_DOUBLE_EQ(r[7].ToDouble(), c.quantity);
    EXPECT_DOUBLE_EQ(r[8].ToDouble(), c.quantity);
    EXPECT_DOUBLE_EQ(r[10].ToDouble(), c.amount);
    EXPECT_DOUBLE_EQ(r[18].ToDouble(), c.dutyPaid);
    EXPECT_DOUBLE_EQ(r[19].ToDouble(), c.dutyPaidLocal);
    EXPECT_DOUBLE_EQ(r[20].ToDouble(), 0.0004);
    EXPECT_DOUBLE_EQ(r[21].ToDouble(), c.fee);
    // No duty or commodity tax yet: the VAT base is the local value.
    EXPECT_DOUBLE_EQ(r[26].ToDouble(), c.dutyPaidLocal);
    EXPECT_DOUBLE_EQ(r[27].ToDouble(), c.vat);
  }
  // The packages of the first line, in its package unit.
  const std::vector<Variant>& first = rows[0].Array().Items();
  EXPECT_DOUBLE_EQ(first[14].ToDouble(), 10);
  EXPECT_EQ(plat::VarToStr(first[16]), u"CTN");
}

// An order line with its duty and commodity tax rates and the prepayment
// that paid for it: the line carries the prepayment line, the duty at its
// rate in both currencies, the commodity tax on the value with its duty,
// and the VAT on all three.
TEST_F(ImportInvoiceTest, AnOrderLinesRatesAndPrepaymentGoWithItsLine) {
  db_->Execute(
      u"UPDATE PURTD SET TD026 = 'A101', TD027 = 'PP001', TD028 = '0001', TD033 = 0.1, TD034 = 0.05 "
      u"WHERE TD001 = '3301' AND TD002 = 'P0901' AND TD003 = '0001'");
  const Variant answer = Lines(u"SI-0001");
  ASSERT_TRUE(answer.IsArray());
  const std::vector<Variant>& rows = answer.Array().Items();
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<Variant>& r = rows[0].Array().Items();
  EXPECT_EQ(plat::VarToStr(r[4]) + u"-" + plat::VarToStr(r[5]) + u"-" + plat::VarToStr(r[6]), u"A101-PP001-0001");
  EXPECT_DOUBLE_EQ(r[12].ToDouble(), 0.1);
  // 10 % of 1100 and of 33000; 5 % of 33000 + 3300; VAT 5 % of 33000 +
  // 3300 + 1815.
  EXPECT_DOUBLE_EQ(r[13].ToDouble(), 110);
  EXPECT_DOUBLE_EQ(r[17].ToDouble(), 3300);
  EXPECT_DOUBLE_EQ(r[22].ToDouble(), 0.05);
  EXPECT_DOUBLE_EQ(r[23].ToDouble(), 1815);
  EXPECT_DOUBLE_EQ(r[26].ToDouble(), 38115);
  EXPECT_DOUBLE_EQ(r[27].ToDouble(), 1906);
  // The other lines' order lines name neither.
  const std::vector<Variant>& other = rows[1].Array().Items();
  EXPECT_EQ(plat::VarToStr(other[4]), u"");
  EXPECT_DOUBLE_EQ(other[13].ToDouble(), 0);
}

TEST_F(ImportInvoiceTest, AnInvoiceWithoutLinesOrNoInvoiceGivesNothingAndAnUnreadableNumberIsRefused) {
  EXPECT_TRUE(Lines(u"SI-EMPTY").IsEmpty());
  EXPECT_TRUE(Lines(u"SI-NONE").IsEmpty());
  EXPECT_TRUE(Lines(u"").IsEmpty());
  EXPECT_NE(Failure(u"LEMI05", VarArrayOf({u"SI-0001", u"USD", u"abc", 0.05, u"", 0.0, 0.0})).find("LEMI05"),
            std::string::npos);
}

}  // namespace
