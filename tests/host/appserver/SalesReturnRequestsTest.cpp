// The forms of the sales operations the sales return sends, on the sales
// area's seeded rows: the customer price without an exchange rate (eight
// values, or fourteen with an empty one and the project last), a line
// picked in no units, and the conversions of three and four values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class SalesReturnRequestsTest : public salesserver::SalesServerTest {};

// [customer, item, unit, currency, tax kind, date, quantity, tax rate] and,
// with a project, five empty texts and the project after them.
Variant ReturnPriceRequest(const char16_t* customer, const char16_t* item, const char16_t* unit,
                           const char16_t* currency, const char16_t* taxKind, const char16_t* date, double quantity,
                           const char16_t* project = nullptr) {
  std::vector<Variant> v{Variant(customer), Variant(item), Variant(unit),     Variant(currency),
                         Variant(taxKind),  Variant(date), Variant(quantity), Variant(0.05)};
  if (project) {
    for (int i = 0; i < 5; ++i) v.emplace_back(WideString());
    v.emplace_back(project);
  }
  return Variant(plat::VarArray::Of(std::move(v)));
}

// Without a rate sent, the standard price takes the currency's "I" rate of
// the date (USD 30.5 until May 2024, 31.2 from June); the customer's and
// the project's prices need none.
TEST_F(SalesReturnRequestsTest, AReturnsPriceRequestWithoutARateTakesTheCurrencysRateOfTheDate) {
  struct Case {
    const char* what;
    Variant request;
    double price;
  };
  const Case cases[] = {
      {"the customer's price", ReturnPriceRequest(u"C001", u"A001", u"BOX", u"NTD", u"2", u"20240320", 2), 110},
      {"the standard price in the local currency",
       ReturnPriceRequest(u"C009", u"A001", u"BOX", u"NTD", u"2", u"20240320", 1), 120},
      {"with tax", ReturnPriceRequest(u"C009", u"A001", u"BOX", u"NTD", u"1", u"20240320", 1), 126},
      {"in USD before June", ReturnPriceRequest(u"C009", u"A001", u"BOX", u"USD", u"2", u"20240320", 1), 120 / 30.5},
      {"in USD from June", ReturnPriceRequest(u"C009", u"A001", u"BOX", u"USD", u"2", u"20240601", 1), 120 / 31.2},
      {"the project's price", ReturnPriceRequest(u"C009", u"A001", u"BOX", u"NTD", u"2", u"20240320", 1, u"PJ01"), 90},
      {"a project without a price", ReturnPriceRequest(u"C009", u"A001", u"BOX", u"NTD", u"2", u"20240320", 1, u"PJ09"),
       120},
      {"an unknown item", ReturnPriceRequest(u"C009", u"NOPE", u"BOX", u"USD", u"2", u"19990101", 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Variant price = Counter(u"CopUnitPrice", c.request);
    ASSERT_TRUE(price.IsNumeric());
    EXPECT_NEAR(price.ToDouble(), c.price, 0.005);
  }
  // No rate of the currency on the date: the price cannot be worked out.
  const std::string failure =
      Failure(u"CopUnitPrice", ReturnPriceRequest(u"C009", u"A001", u"BOX", u"USD", u"2", u"20231231", 1));
  EXPECT_NE(failure.find("USD"), std::string::npos) << failure;
  EXPECT_NE(failure.find("20231231"), std::string::npos) << failure;
  // A rate sent as 0 is still refused.
  std::vector<Variant> order{Variant(u"C009"), Variant(u"A001"),     Variant(u"BOX"), Variant(u"NTD"),
                             Variant(u"2"),    Variant(u"20240320"), Variant(1),      Variant(0.05),
                             Variant(u""),     Variant(0),           Variant(u""),    Variant(u"")};
  EXPECT_NE(Failure(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(order)))).find("exchange rate"),
            std::string::npos);
}

// The conversions of a return line: a line picked in no units has no
// picking quantities, one picking unit alone is still refused; the
// package and order-line conversions of four values and the stock
// quantity of three; the priced quantity of five and of four values.
TEST_F(SalesReturnRequestsTest, TheReturnLinesConversionsAnswerInTheFormsItSends) {
  EXPECT_EQ(Numbers(Counter(u"UnitConvert_picking", VarArrayOf({u"A001", 5, u"BOX", u"", u""}))),
            (std::vector<double>{0, 0}));
  EXPECT_EQ(Numbers(Counter(u"UnitConvert_picking", VarArrayOf({u"A002", 2.5, u"BOX", u"BOX", u"PCS"}))),
            (std::vector<double>{2, 6}));
  EXPECT_NE(Failure(u"UnitConvert_picking", VarArrayOf({u"A002", 1.5, u"BOX", u"BOX", u""})).find("\"\""),
            std::string::npos);
  EXPECT_EQ(Numbers(Counter(u"UnitConvert", VarArrayOf({u"A001", 60, u"PCS", u"BOX"}))), (std::vector<double>{5}));
  EXPECT_EQ(Numbers(Counter(u"UnitConvert", VarArrayOf({u"A003", 40, u"KG", u"CTN"}))), (std::vector<double>{2}));
  EXPECT_EQ(Numbers(Counter(u"UnitConvert", VarArrayOf({u"A001", 2, u"BOX"}))), (std::vector<double>{24}));
  EXPECT_DOUBLE_EQ(Counter(u"QtyDTos", VarArrayOf({u"A002", 2.006, 0, u"BOX", u"BOX"})).ToDouble(), 2.5);
  EXPECT_DOUBLE_EQ(Counter(u"QtyDTos", VarArrayOf({u"A002", 2.006, 0, u"BOX"})).ToDouble(), 2.5);
  EXPECT_DOUBLE_EQ(Counter(u"QtyDTos", VarArrayOf({u"A001", 2.006, 0, u"BOX", u"BOX"})).ToDouble(), 2.006);
}

}  // namespace
