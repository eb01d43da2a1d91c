// The sales area on the server, over its seed: each named operation's rule
// through the counter entry as the client reaches it (operation, values,
// company DEMO), and every check of the area answering at the positions the
// order's rules read.
#include "host/appserver/SalesOperations.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using coretest::ExceptionText;
using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

// The seed files of the sales area; without those of the order program
// itself when `areaOnly`.
std::vector<WideString> SalesSeeds(bool areaOnly) {
  std::vector<WideString> out;
  // The order of the split list is kept, and callers depend on it: the last test takes entries 0
  // and 1 of the filtered list as the master files and the whole list as the area. The filter
  // looks for "/vori06/" in the UTF-8 form of each path, slashes included, so it drops files below
  // a directory of that name and keeps a file that merely has the letters in its own name.
  for (const WideString& f : coretest::SplitList(ERP_SALES_SEED_FILES))
    if (!areaOnly || U8(f).find("/vori06/") == std::string::npos) out.push_back(f);
  return out;
}

// Runs over the full seed list, the order program's files included. googletest builds a new
// fixture object for each TEST_F, so the constructor hands over the list once per test. The tests
// add rows through db_ and leave them there, such as the local currency of USD or the second asset
// of a serial, and their expected values count on no other test's rows being present.
class SalesOperationsTest : public salesserver::SalesServerTest {
 protected:
  SalesOperationsTest() : SalesServerTest(SalesSeeds(false)) {}
};

// ---- ExchangeRate ----------------------------------------------------------------------------

TEST_F(SalesOperationsTest, ExchangeRateIsTheLatestRateOfTheKindOnOrBeforeTheDateAndOneForTheLocalCurrency) {
  struct Case {
    const char16_t *currency, *kind, *date;
    double rate;
  } cases[] = {
      {u"USD", u"I", u"20240101", 30.5},  // the first day of the first rate
      {u"USD", u"I", u"20240531", 30.5},  // the day before the later rate
      {u"USD", u"I", u"20240601", 31.2},  // the later rate's own day
      {u"USD", u"I", u"20991231", 31.2},
      {u"USD", u"E", u"20240601", 30.8},  // the kind picks its own row
      {u"USD", u"e", u"20240601", 30.8},
      {u"JPY", u"I", u"20240301", 0.21},
      {u"NTD", u"I", u"19990101", 1},  // the local currency has no rows
      {u"NTD", u"", u"", 1},
  };
  // The operation reads its values by position, so the order currency, kind, date is part of what
  // is tested. EXPECT lets the loop go on after a mismatch, and the streamed values tell which row
  // of the table failed.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Counter(u"ExchangeRate", VarArrayOf({c.currency, c.kind, c.date})).ToDouble(), c.rate)
        << U8(c.currency) << " " << U8(c.kind) << " " << U8(c.date);
  // Names match without case.
  EXPECT_DOUBLE_EQ(Counter(u"exchangerate", VarArrayOf({u"USD", u"I", u"20240601"})).ToDouble(), 31.2);
}

// A rate that cannot be found must end in an error and never in 0 or 1, since a document would
// then be priced with it unnoticed. The error has to carry the currency and the date so that the
// user can see which rate to enter.
TEST_F(SalesOperationsTest, ExchangeRateWithoutARateFailsNamingTheCurrencyAndTheDate) {
  struct Case {
    const char16_t *currency, *kind, *date;
  } cases[] = {
      {u"JPY", u"I", u"20240229"},  // before its first rate
      {u"JPY", u"E", u"20240301"},  // no rate of that kind
      {u"EUR", u"I", u"20240301"},  // no rate at all
      {u"USD", u"I", u""},          // no date
  };
  for (const Case& c : cases) {
    // Failure runs the operation as Counter does but gives back the error's text, which the next
    // two checks search.
    const std::string text = Failure(u"ExchangeRate", VarArrayOf({c.currency, c.kind, c.date}));
    EXPECT_NE(text.find(U8(c.currency)), std::string::npos) << text;
    EXPECT_NE(text.find(U8(c.date)), std::string::npos) << text;
  }
  EXPECT_NE(Failure(u"ExchangeRate", VarArrayOf({u"USD", u"X", u"20240601"})).find("neither I nor E"),
            std::string::npos);
}

// The local currency comes from the company's parameter SYS003 and is not fixed to NTD. The same
// two requests are made as in the tests above, with the opposite outcome for each currency.
TEST_F(SalesOperationsTest, ExchangeRateTakesTheCompanysOwnLocalCurrency) {
  // The row belongs to company DEMO, the company these requests are made for, and has to be stored
  // before them.
  db_->Execute(u"INSERT INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('DEMO', 'SYS003', 'USD')");
  // With the seed's setting the same request answers 31.2. As the local currency USD answers 1,
  // although its rate rows are still in the table, so the comparison with the local currency takes
  // precedence over the rows.
  EXPECT_DOUBLE_EQ(Counter(u"ExchangeRate", VarArrayOf({u"USD", u"I", u"20240601"})).ToDouble(), 1);
  // NTD answered 1 for being local and has no rate rows, so once it is a foreign currency it fails
  // like any other without a rate, and the error names it.
  EXPECT_NE(Failure(u"ExchangeRate", VarArrayOf({u"NTD", u"I", u"20240601"})).find("NTD"), std::string::npos);
}

// The customs' ("O") and the negotiation ("W") rates are the import area's: its seed gives them.
class ImportRateTest : public salesserver::SalesServerTest {
 protected:
  ImportRateTest() : SalesServerTest(coretest::SplitList(ERP_IMPORT_SEED_FILES)) {}
};

// One rate row holds a separate number for each kind, so a wrong column would still give a
// plausible rate. The table therefore asks the same currency and date for several kinds and
// expects a different number from each.
TEST_F(ImportRateTest, TheCustomsAndNegotiationKindsReadTheirOwnColumnsOfTheLatestRow) {
  struct Case {
    const char16_t *currency, *kind, *date;
    double rate;
  } cases[] = {
      {u"USD", u"O", u"20240101", 30.4}, {u"USD", u"W", u"20240101", 30.6},
      {u"USD", u"w", u"20240531", 30.6}, {u"USD", u"O", u"20240601", 31.1},
      {u"USD", u"W", u"20240601", 31.3}, {u"USD", u"I", u"20240601", 31.2},  // the incoming kind keeps its own column
      {u"JPY", u"W", u"20240301", 0.22}, {u"NTD", u"W", u"20240301", 1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Counter(u"ExchangeRate", VarArrayOf({c.currency, c.kind, c.date})).ToDouble(), c.rate)
        << U8(c.currency) << " " << U8(c.kind) << " " << U8(c.date);
  // A row that gives no such rate is passed over for an earlier one that does.
  db_->Execute(
      u"INSERT INTO CMSMG (COMPANY, MG001, MG002, MG003, MG004, MG005, MG006) "
      u"VALUES ('DEMO', 'USD', '20240701', 'E', 32, 0, 0)");
  // The newest row by 20240801 is the one just inserted, dated 20240701, with 32, 0 and 0. It
  // gives nothing for W, so the search goes back to 20240601 and its 31.3. Taking the newest row
  // first and reading its column afterwards would answer 0 here.
  EXPECT_DOUBLE_EQ(Counter(u"ExchangeRate", VarArrayOf({u"USD", u"W", u"20240801"})).ToDouble(), 31.3);
  // Before the first row, and for a currency without rows, there is none.
  for (const char16_t* currency : {u"JPY", u"EUR"}) {
    // JPY has rows, the first on 20240301, one day after the date asked for, while EUR has none.
    // Both end in the same kind of error.
    const std::string text = Failure(u"ExchangeRate", VarArrayOf({currency, u"O", u"20240229"}));
    EXPECT_NE(text.find(U8(currency)), std::string::npos) << text;
  }
}

// ---- Tax -------------------------------------------------------------------------------------

TEST_F(SalesOperationsTest, TaxSplitsTheAmountByTaxTypeToTheCurrencysAmountDecimals) {
  // For an included tax (type 1) the rate is taken out of the amount: 1061 - 1061 / 1.05 = 50.52,
  // rounded to 51, and the untaxed part is the rest, 1061 - 51 = 1010, so both parts still add up
  // to the amount. For an added tax (type 2) the amount stays as it is and the tax is a product:
  // 1010 * 0.05 = 50.5, rounded to 51. Types 3, 4 and 9 give a tax of 0 although a rate is sent.
  struct Case {
    const char16_t* currency;
    double amount;
    const char16_t* type;
    // The rounding must hold for values that a double cannot store exactly. 100.1 * 0.05 is 5.005,
    // a tie on paper, and has to give 5.01 whichever side of the tie the binary product falls on.
    double rate, tax, untaxed;
  } cases[] = {
      {u"NTD", 1050, u"1", 0.05, 50, 1000},      // included: the tax is taken out
      {u"NTD", 1000, u"2", 0.05, 50, 1000},      // added: the amount is untaxed
      {u"NTD", 1010, u"2", 0.05, 51, 1010},      // 50.5 rounds half away from zero
      {u"NTD", 1001, u"2", 0.05, 50, 1001},      // 50.05 to whole NTD
      {u"NTD", -1010, u"2", 0.05, -51, -1010},   // a negative amount rounds away from zero too
      {u"NTD", 1061, u"1", 0.05, 51, 1010},      // 50.52 included
      {u"USD", 100.1, u"2", 0.05, 5.01, 100.1},  // 5.005 to cents
      {u"USD", 105.1, u"1", 0.05, 5.00, 100.1},  // 5.0048 included
      {u"JPY", 999, u"2", 0.08, 80, 999},        // 79.92 to whole yen
      {u"NTD", 1000, u"3", 0.05, 0, 1000},       // zero-rated
      {u"NTD", 1000, u"4", 0.05, 0, 1000},       // tax-exempt
      {u"NTD", 1000, u"9", 0.05, 0, 1000},       // not taxed
      {u"", 1010, u"2", 0.05, 51, 1010},         // no currency yet: the local one's decimals
      {u"USD", 0, u"1", 0.05, 0, 0},
  };
  for (const Case& c : cases) {
    // The answer is a list of two numbers, the tax first and the untaxed amount second. Swapping
    // them would go unnoticed for no row of the table but the one with amount 0.
    const std::vector<double> got = Numbers(Counter(u"Tax", VarArrayOf({c.currency, c.amount, c.type, c.rate})));
    // The size is asserted before the list is indexed. ASSERT leaves the test at once, so the
    // remaining rows are not run after an answer of the wrong shape.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_DOUBLE_EQ(got[0], c.tax) << U8(c.currency) << " " << c.amount << " " << U8(c.type);
    EXPECT_DOUBLE_EQ(got[1], c.untaxed) << U8(c.currency) << " " << c.amount << " " << U8(c.type);
  }
  // Numbers may come as their texts; other texts are refused.
  EXPECT_EQ(Numbers(Counter(u"TAX", VarArrayOf({u"NTD", u"1000", u"2", u"0.05"}))), (std::vector<double>{50, 1000}));
  // A text that is no number must not pass as 0, which would give a tax of 0 and look like an
  // untaxed amount. The error repeats the text it could not read.
  EXPECT_NE(Failure(u"Tax", VarArrayOf({u"NTD", u"ten", u"2", 0.05})).find("ten"), std::string::npos);
  // Without a rate the company's (SYS004, 5 %) applies.
  EXPECT_EQ(Numbers(Counter(u"Tax", VarArrayOf({u"NTD", 1050, u"1"}))), (std::vector<double>{50, 1000}));
}

// ---- QtyAdd, QtyDToS -------------------------------------------------------------------------

TEST_F(SalesOperationsTest, QtyAddCarriesSmallUnitsOfAnItemWithASmallUnitAndAddsOthersPlainly) {
  // A002: a BOX of 12 PCS, written BOX.PCS; A001 has no small unit.
  struct Case {
    const char16_t* item;
    // Quantities of A002 carry two counts in one number: whole BOX before the point and PCS in the
    // thousandths. 2.010 is 2 BOX and 10 PCS, so adding 0.005 gives 15 PCS, which is one BOX and 3
    // PCS, hence 3.003. The plain decimal sum would be 2.015.
    double a, b;
    // More quantities to add, separated by commas, each with its own sign and with blanks allowed
    // around them. In "0.011, -0.001" they bring 11 PCS and take 1 away, so 1 + 1 BOX becomes
    // 2.010.
    const char16_t* terms;
    // The sum is always normalised, with fewer than 12 small units left and one sign for both
    // parts. 3 BOX less 6 PCS is 36 - 6 = 30 PCS, so 2.006. Below zero, -1.002 and -0.011 are -14
    // and -11 PCS, together -25, which is -2.001.
    double sum;
  } cases[] = {
      {u"A002", 2.010, 0.005, u"", 3.003},                                         // 15 small units carry one unit
      {u"A002", 2.013, 0, u"", 3.001},                                             // one quantity is normalised
      {u"A002", 2.011, 0.001, u"", 3.000},                                         // exactly a unit
      {u"A002", 3, -0.006, u"", 2.006},                                            // subtracting borrows a unit
      {u"A002", 1, 1, u"0.011, -0.001", 2.010},                                    // the signed terms count too
      {u"A002", 0.005, -0.010, u"", -0.005},                                       // below zero
      {u"A002", -1.002, -0.011, u"", -2.001},    {u"A001", 2.5, 0.25, u"", 2.75},  // plain decimals
      {u"A001", 2.013, 0.005, u"1,-0.5", 2.518}, {u"NOSUCH", 1.5, 1.5, u"", 3},    // an unknown item adds plainly
  };
  // The tolerance of 1e-9 absorbs the noise of decimal fractions in a double. It is far below
  // 0.001, the weight of one small unit, so a sum that is off by one PCS cannot slip through.
  for (const Case& c : cases)
    EXPECT_NEAR(Counter(u"QtyAdd", VarArrayOf({c.item, c.a, c.b, c.terms})).ToDouble(), c.sum, 1e-9)
        << U8(c.item) << " " << c.a << " + " << c.b << " + " << U8(c.terms);
  // The terms are optional; a term that is no number is refused.
  EXPECT_NEAR(Counter(u"qtyadd", VarArrayOf({u"A002", 0.006, 0.006})).ToDouble(), 1.0, 1e-9);
  // The first term, 1, is good and the second is not, so one bad term refuses the whole request.
  // The quotes around x are part of the error's text and show that the single term is named, not
  // the full list.
  EXPECT_NE(Failure(u"QtyAdd", VarArrayOf({u"A002", 1, 1, u"1,x"})).find("\"x\""), std::string::npos);
}

// Turns the two-part notation into a true fraction of the unit, as needed before a quantity is
// multiplied by a price. The operation is called with a different case from its usual spelling,
// which must not matter.
TEST_F(SalesOperationsTest, QtyDToSAnswersUnitsAndSmallUnitsAsDecimalUnits) {
  struct Case {
    const char16_t* item;
    // The thousandths are divided by the 12 PCS of a BOX: 2.006 is 2 + 6 / 12 = 2.5. A quantity
    // that was never normalised is accepted, 2.012 being 2 + 12 / 12 = 3. For a negative one both
    // parts carry the sign, so -1.006 is -1.5 and not -0.5.
    double quantity, sum;
  } cases[] = {
      {u"A002", 2.006, 2.5}, {u"A002", 2.003, 2.25},  {u"A002", 2.012, 3},
      {u"A002", 4, 4},       {u"A002", -1.006, -1.5}, {u"A001", 2.006, 2.006},  // no small unit: as it is
  };
  // Both units are sent as BOX for A001 too, and its 2.006 still comes back unchanged. What
  // decides is whether the item has a small unit, not the units in the request.
  for (const Case& c : cases)
    EXPECT_NEAR(Counter(u"QtyDTos", VarArrayOf({c.item, c.quantity, 0, u"BOX", u"BOX"})).ToDouble(), c.sum, 1e-9)
        << U8(c.item) << " " << c.quantity;
}

// ---- UnitConvert, UnitConvert_picking --------------------------------------------------------

TEST_F(SalesOperationsTest, UnitConvertGoesThroughTheItemsFactorsToItsStockUnitAndOn) {
  // Factors are kept per item against its stock unit, so a conversion takes up to two steps. For
  // A001, with PCS as its stock unit, a BOX is 12 PCS and a CTN 120: 1 CTN becomes 120 PCS and
  // then 120 / 12 = 10 BOX. A002 works the other way round, with BOX as the stock unit, and 18 PCS
  // give 18 / 12 = 1.5.
  struct Case {
    const char16_t* item;
    double quantity;
    const char16_t *from, *to;
    // The result is a plain decimal, not the BOX.PCS notation: half a box is 0.5 and not 0.006.
    // A003 shows a package defined by weight: 50 KG at 20 KG per CTN is 2.5.
    double converted;
  } cases[] = {
      {u"A001", 24, u"PCS", u"BOX", 2},  // stock unit to a unit
      {u"A001", 3, u"BOX", u"PCS", 36},  // a unit to the stock unit
      {u"A001", 1, u"CTN", u"BOX", 10},  // between two units through the stock unit
      {u"A001", 6, u"PCS", u"BOX", 0.5},  {u"A003", 50, u"KG", u"CTN", 2.5},  // fixed weight into packages
      {u"A002", 18, u"PCS", u"BOX", 1.5}, {u"A001", 7, u"BOX", u"BOX", 7},
      {u"A001", 3, u"BOX", u"", 36},  // no unit to: the stock unit
  };
  for (const Case& c : cases) {
    const std::vector<double> got =
        Numbers(Counter(u"UnitConvert", VarArrayOf({c.item, c.quantity, c.from, c.to, u""})));
    // The answer is a list even though it holds a single number, unlike that of QtyAdd, which is
    // the bare number.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0], c.converted, 1e-9) << U8(c.item) << " " << c.quantity << " " << U8(c.from) << "->" << U8(c.to);
  }
  // Without a factor there is no sensible result, so the operation fails and names the unit that
  // has none, be it the one converted from or the one converted to. An unknown item fails as well,
  // whereas QtyAdd adds its quantities plainly.
  struct Bad {
    const char16_t *item, *from, *to, *named;
  } bad[] = {
      {u"A001", u"KG", u"BOX", u"\"KG\""},  // no factor from
      {u"A001", u"BOX", u"DZ", u"\"DZ\""},  // no factor to
      {u"NOSUCH", u"PCS", u"BOX", u"NOSUCH"},
  };
  for (const Bad& b : bad) {
    const std::string text = Failure(u"UnitConvert", VarArrayOf({b.item, 1, b.from, b.to, u""}));
    // Units are expected in quotes, which keeps a short name such as KG from matching by chance
    // inside another word. The item's code is searched without them.
    EXPECT_NE(text.find(U8(b.named)), std::string::npos) << text;
  }
}

// Splits one quantity into what is picked as full large units and what is picked loose. The split
// is made on the quantity in a common unit, so it does not matter whether the large unit, the
// small one or neither is the item's stock unit.
TEST_F(SalesOperationsTest, UnitConvertPickingAnswersWholeLargeUnitsAndTheRestInSmallOnes) {
  struct Case {
    const char16_t* item;
    double quantity;
    const char16_t *unit, *large, *small;
    // For 2.5 BOX of A002 there are 30 PCS, so 2 full BOX and 6 PCS. For 25 BOX of A001 there are
    // 300 PCS: 2 CTN take 240 and the other 60 PCS are 5 BOX. A negative quantity is cut towards
    // zero, giving -2 and -6 for -2.5 BOX; rounding down would give -3 and 6.
    double inLarge, inSmall;
  } cases[] = {
      {u"A002", 2.5, u"BOX", u"BOX", u"PCS", 2, 6},
      {u"A002", 3, u"BOX", u"BOX", u"PCS", 3, 0},
      {u"A002", 0.25, u"BOX", u"BOX", u"PCS", 0, 3},
      {u"A002", 30, u"PCS", u"BOX", u"PCS", 2, 6},  // from the small unit
      {u"A001", 30, u"PCS", u"BOX", u"PCS", 2, 6},  // large unit not the stock unit
      {u"A001", 25, u"BOX", u"CTN", u"BOX", 2, 5},  // both units not the stock unit
      {u"A002", -2.5, u"BOX", u"BOX", u"PCS", -2, -6},
      {u"A002", 0, u"BOX", u"BOX", u"PCS", 0, 0},
  };
  for (const Case& c : cases) {
    // The second number is the rest only and not the whole quantity in small units, so the two
    // have to be used together.
    const std::vector<double> got =
        Numbers(Counter(u"UnitConvert_Picking", VarArrayOf({c.item, c.quantity, c.unit, c.large, c.small})));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], c.inLarge, 1e-9) << U8(c.item) << " " << c.quantity << " " << U8(c.unit);
    EXPECT_NEAR(got[1], c.inSmall, 1e-9) << U8(c.item) << " " << c.quantity << " " << U8(c.unit);
  }
  // CTN is a unit of A001 but has no factor for A002, so factors are looked up for the item and
  // not shared between items.
  EXPECT_NE(Failure(u"UnitConvert_picking", VarArrayOf({u"A002", 1, u"BOX", u"CTN", u"PCS"})).find("\"CTN\""),
            std::string::npos);
}

// ---- CopUnitPrice, SalesUnitPrice ------------------------------------------------------------

// The twelve values of a price request, or fourteen with a project.
Variant PriceRequest(const char16_t* customer, const char16_t* item, const char16_t* unit, const char16_t* currency,
                     const char16_t* taxKind, const char16_t* date, double quantity, double exchangeRate,
                     const char16_t* promotion, const char16_t* project) {
  // The position is the meaning here. The date is the sixth value, the quantity the seventh, the
  // tax rate of 0.05 the eighth, the exchange rate the tenth and the promotion the twelfth. The
  // tax rate is fixed because the expected prices with tax are worked out with it.
  std::vector<Variant> v{customer, item, unit, currency,     taxKind, date,
                         quantity, 0.05, u"",  exchangeRate, u"1",    promotion};
  // A null project and an empty one build different requests. Null stops at twelve values, while
  // an empty text still gives fourteen, and the server reads the price-control rows only for the
  // longer form.
  if (project) {
    // Fills the thirteenth place, so that the project lands in the fourteenth, where the server
    // looks for it.
    v.emplace_back(u"");
    v.emplace_back(project);
  }
  return Variant(plat::VarArray::Of(std::move(v)));
}

// The first source that has a price wins and the later ones are not compared, even when they are
// cheaper. The sources differ in price on purpose: for A001 by the BOX the project gives 90, the
// customer 110, 105, 100 or 95 by date and quantity, and the standard price 120, so each expected
// number tells which source answered.
TEST_F(SalesOperationsTest, CopUnitPriceTakesProjectThenCustomerBreakThenPromotionThenStandardPrice) {
  struct Case {
    // Printed when the row fails, as the other values are too alike to tell the rows apart.
    const char* why;
    // A customer's price must match in customer, item, unit and currency and have started by the
    // date. Several rows change just one of these: the unit PCS, the customer C003 or the date
    // 20231231 each lead to the standard price, although the remaining keys have a price row.
    const char16_t *customer, *item, *unit, *currency, *taxKind, *date;
    // The price is that of the largest break not above the quantity. The row from 2025 has breaks
    // at 10 and 50: 5 keeps the row's 105, 10 and 49.5 give 100, 50 and 500 give 95. The older row
    // has no such breaks, so in 2024 even 500 costs 110.
    double quantity, exchangeRate;
    // A promotion that does not apply, being for another item or customer or out of its dates, is
    // passed over without an error and the standard price follows. The same goes for an unknown
    // project, after which the customer's price is tried.
    const char16_t *promotion, *project;
    // Tax kind 1 puts the tax on top of whatever source was found: 95 * 1.05 = 99.75 and 90 * 1.05
    // = 94.5. A standard price in a foreign currency is divided by the exchange rate: 50 / 40 =
    // 1.25. An unknown item answers 0 and does not fail.
    double price;
  } cases[] = {
      {"the 2024 row", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20240615", 5, 1, u"", nullptr, 110},
      {"the latest row, below its breaks", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 5, 1, u"", nullptr,
       105},
      {"the row's first day", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250101", 5, 1, u"", nullptr, 105},
      {"a break's own quantity", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 10, 1, u"", nullptr, 100},
      {"between breaks", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 49.5, 1, u"", nullptr, 100},
      {"the largest break", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 500, 1, u"", nullptr, 95},
      {"breaks belong to their row", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20240615", 500, 1, u"", nullptr, 110},
      {"tax kind 1 adds the rate", u"C001", u"A001", u"BOX", u"NTD", u"1", u"20250615", 50, 1, u"", nullptr, 99.75},
      {"before any row: standard", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20231231", 5, 1, u"", nullptr, 120},
      {"another unit: standard", u"C001", u"A001", u"PCS", u"NTD", u"2", u"20250615", 5, 1, u"", nullptr, 10},
      {"another customer: standard", u"C003", u"A001", u"BOX", u"NTD", u"2", u"20250615", 5, 1, u"", nullptr, 120},
      {"the customer's own currency", u"C002", u"A001", u"BOX", u"USD", u"2", u"20250615", 5, 30.5, u"", nullptr, 3.5},
      {"the project first", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 50, 1, u"", u"PJ01", 90},
      {"the project with tax", u"C001", u"A001", u"BOX", u"NTD", u"1", u"20250615", 50, 1, u"", u"PJ01", 94.5},
      {"no project price in USD: standard in USD", u"C002", u"A005", u"PCS", u"USD", u"2", u"20250615", 1, 40, u"",
       u"PJ01", 1.25},
      {"an unknown project: the customer", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 5, 1, u"", u"PJ99",
       105},
      {"an empty project: the customer", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 5, 1, u"", u"", 105},
      {"the promotion", u"C001", u"A002", u"BOX", u"NTD", u"2", u"20250615", 10, 1, u"PM01", nullptr, 100},
      {"the promotion with tax", u"C001", u"A002", u"BOX", u"NTD", u"1", u"20250615", 10, 1, u"PM01", nullptr, 105},
      {"a promotion of another item", u"C001", u"A001", u"PCS", u"NTD", u"2", u"20250615", 10, 1, u"PM01", nullptr, 10},
      {"an expired promotion: standard", u"C001", u"A005", u"PCS", u"NTD", u"2", u"20250615", 5, 1, u"PM09", nullptr,
       50},
      {"a promotion for another customer", u"C002", u"A003", u"KG", u"NTD", u"2", u"20250615", 5, 1, u"PM03", nullptr,
       30},
      {"the customer's price before the promotion", u"C001", u"A001", u"BOX", u"NTD", u"2", u"20250615", 5, 1, u"PM01",
       nullptr, 105},
      {"an unknown item", u"C001", u"NOSUCH", u"PCS", u"NTD", u"2", u"20250615", 5, 1, u"", nullptr, 0},
  };
  for (const Case& c : cases) {
    const Variant answer =
        Counter(u"CopUnitPrice", PriceRequest(c.customer, c.item, c.unit, c.currency, c.taxKind, c.date, c.quantity,
                                              c.exchangeRate, c.promotion, c.project));
    // The price comes as a bare number. SalesUnitPrice answers a list of one, so a caller cannot
    // treat the two alike.
    EXPECT_FALSE(answer.IsArray()) << c.why;
    EXPECT_NEAR(answer.ToDouble(), c.price, 1e-9) << c.why;
  }
}

// A price row's breaks count only when it says so (MB007/MH007 "Y"), an
// expired row gives way to the one before it, and the fourteen-value
// request reads the customer's price-control row (MH023 of twenty "#")
// before COPMB, while a project's row serves whoever buys for the project.
// C003 has no seed prices for A005 (standard 50).
TEST_F(SalesOperationsTest, CopUnitPriceReadsBreaksByTheRowsFlagExpiryAndThePriceControlRows) {
  // The seven rows compete for one item, unit and currency, each with its own price, so that the
  // answer identifies the row. The customer's first row is 40 with a break of 30 that its flag N
  // disables, and the second is 45 until 20250601. The price-control row is 42 with 38 from 10 on,
  // and the row of project PJ02 is 44 with 36 from 20 on.
  for (const char16_t* row : {
           u"INSERT INTO COPMB (MB001, MB002, MB003, MB004, MB017, MB007, MB008) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20240101', 'N', 40)",
           u"INSERT INTO COPMC (MC001, MC002, MC003, MC004, MC009, MC005, MC006) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20240101', 10, 30)",
           u"INSERT INTO COPMB (MB001, MB002, MB003, MB004, MB017, MB018, MB008) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20250101', '20250601', 45)",
           u"INSERT INTO PCCMH (MH001, MH002, MH003, MH004, MH017, MH023, MH007, MH008) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20240101', '####################', 'Y', 42)",
           u"INSERT INTO PCCMI (MI001, MI002, MI003, MI004, MI009, MI015, MI005, MI006) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20240101', '####################', 10, 38)",
           u"INSERT INTO PCCMH (MH001, MH002, MH003, MH004, MH017, MH023, MH007, MH008) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20240101', 'PJ02', 'Y', 44)",
           u"INSERT INTO PCCMI (MI001, MI002, MI003, MI004, MI009, MI015, MI005, MI006) "
           u"VALUES ('C003', 'A005', 'PCS', 'NTD', '20240101', 'PJ02', 20, 36)",
       })
    db_->Execute(row);
  struct Case {
    const char* why;
    // Both dates of a row matter. On 20250301 the row of 20250101 is the latest and gives 45. On
    // 20250601, its expiry date, it no longer counts, so the expiry day is the first day without
    // the price, and the row of 20240101 takes over with 40.
    const char16_t *customer, *date;
    double quantity;
    // Null sends twelve values and leaves the price-control rows unread, giving 40 on 20240615. An
    // empty or unknown project sends fourteen and finds the row marked with twenty "#", giving 42
    // or, from 10 on, 38.
    const char16_t* project;
    // A quantity of 50 answers 40 and not the 30 of the stored break, because of the flag N. With
    // PJ02 a quantity of 20 answers 36, the project's own break, although the customer's row has
    // one at 10 with 38. C001 gets 44 from a project row stored under C003.
    double price;
  } cases[] = {
      {"a row not priced by breaks keeps its price", u"C003", u"20240615", 50, nullptr, 40},
      {"the latest row", u"C003", u"20250301", 1, nullptr, 45},
      {"on its expiry day the row before it", u"C003", u"20250601", 1, nullptr, 40},
      {"the price-control row", u"C003", u"20240615", 5, u"", 42},
      {"the price-control row's break", u"C003", u"20240615", 10, u"", 38},
      {"an unknown project: the price-control row", u"C003", u"20240615", 10, u"PJ99", 38},
      {"the project's row", u"C003", u"20240615", 5, u"PJ02", 44},
      {"the project's break, not the customer's", u"C003", u"20240615", 20, u"PJ02", 36},
      {"the project's row for another customer", u"C001", u"20240615", 5, u"PJ02", 44},
  };
  for (const Case& c : cases) {
    // Item, unit, currency, tax kind and exchange rate stay fixed and no promotion is sent, so a
    // difference between two answers can come only from the customer, the date, the quantity or
    // the project.
    const Variant answer = Counter(u"CopUnitPrice", PriceRequest(c.customer, u"A005", u"PCS", u"NTD", u"2", c.date,
                                                                 c.quantity, 1, u"", c.project));
    EXPECT_NEAR(answer.ToDouble(), c.price, 1e-9) << c.why;
  }
}

// The last source of CopUnitPrice as an operation of its own: no customer, date or quantity is
// sent, so no agreed price or break can come into it.
TEST_F(SalesOperationsTest, SalesUnitPriceIsTheStandardPriceOfTheUnitInTheCurrencyWithTaxForKindOne) {
  struct Case {
    const char16_t *item, *unit, *currency, *taxKind;
    // Held as a Variant so that one row can send the rate as the text "30.5" and the others as
    // numbers. The server has to accept both.
    Variant exchangeRate;
    // The price of 10 per PCS is scaled by the unit's factor, then converted, then rounded to the
    // currency's price decimals. A BOX is 12 * 10 = 120, in USD 120 / 30.5 = 3.93443, kept as
    // 3.9344, and in JPY 120 / 0.21 = 571.4, kept as 571. Tax is added for kind 1 alone: 10 * 1.05
    // = 10.5.
    double price;
  } cases[] = {
      {u"A001", u"BOX", u"NTD", u"2", 1, 120},  // 12 PCS of 10
      {u"A001", u"PCS", u"NTD", u"2", 1, 10},   // the stock unit
      {u"A001", u"CTN", u"NTD", u"2", 1, 1200},
      {u"A001", u"PCS", u"NTD", u"1", 1, 10.5},  // with tax
      {u"A001", u"PCS", u"NTD", u"3", 1, 10},
      {u"A001", u"BOX", u"USD", u"2", u"30.5", 3.9344},  // the rate as its text; USD prices have 4 decimals
      {u"A001", u"BOX", u"JPY", u"2", 0.21, 571},        // JPY prices are whole
      {u"A001", u"", u"NTD", u"2", 1, 10},               // no unit: the stock unit
      {u"NOSUCH", u"PCS", u"NTD", u"2", 1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<double> got =
        Numbers(Counter(u"SalesUnitPrice", VarArrayOf({c.item, c.unit, c.currency, c.taxKind, c.exchangeRate, 0.05})));
    // Guards the index below and fixes the shape of the answer as a list of one.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0], c.price, 1e-9) << U8(c.item) << " " << U8(c.unit) << " " << U8(c.currency);
  }
  // A known item with a unit it has no factor for is an error that names the unit. An unknown
  // item, in the last row of the table, answers 0 instead.
  EXPECT_NE(Failure(u"SalesUnitPrice", VarArrayOf({u"A001", u"KG", u"NTD", u"2", 1, 0.05})).find("\"KG\""),
            std::string::npos);
  // The foreign price is divided by the rate, so a rate of 0 has to be refused before the
  // division, with a text that says which value is wrong.
  EXPECT_NE(Failure(u"SalesUnitPrice", VarArrayOf({u"A001", u"PCS", u"USD", u"2", 0, 0.05})).find("exchange rate"),
            std::string::npos);
  // Not every name is a sales operation.
  EXPECT_TRUE(Counter(u"NoSuchOperation", VarArrayOf({1})).IsEmpty());
}

// ---- OnHandReal, GETASTMBNO, and the stock check's query ---------------------------------------

// A stored line of order 2201-STOCK.
struct StoredLine {
  const char16_t *line, *item, *warehouse;
  // The three kinds of quantity and, in the same order, what has been delivered of each. The open
  // quantity is worked out per kind, so a gift still owed is not offset by ordered goods delivered
  // in excess.
  double ordered, gift, spare, delivered, giftDelivered, spareDelivered;
  // Closing is N for an open line, Y for one closed automatically and y for one closed by hand, so
  // its case carries meaning. Confirmed is Y, N for not yet, or V for voided.
  const char16_t *closing, *confirmed;
};

// The order number can be changed so that a test can store a line with the same line number in a
// second order. The order type is 2201 in either case.
void StoreLine(host::SqlDatabase& db, const StoredLine& l, const char16_t* order = u"STOCK") {
  // The column list and the values below go together by position. The three ordered quantities are
  // TD008, TD024 and TD050 and their delivered parts TD009, TD025 and TD051, the same columns the
  // stock check's query adds up, so both lists have to be changed together.
  db.Execute(
      u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD007, TD008, TD024, TD050, TD009, TD025, TD051, TD016, TD021) "
      u"VALUES ('2201', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {Variant(order), Variant(l.line), Variant(l.item), Variant(l.warehouse), Variant(l.ordered), Variant(l.gift),
       Variant(l.spare), Variant(l.delivered), Variant(l.giftDelivered), Variant(l.spareDelivered), Variant(l.closing),
       Variant(l.confirmed)});
}

// The available quantity is the warehouse's stock less what stored order lines still have to
// deliver. Whether an unconfirmed line counts is a setting of the warehouse, which is why the same
// line is tried in W04 and in W01.
TEST_F(SalesOperationsTest, OnHandRealIsTheStockLessTheOpenQuantityOfTheStoredLinesThatCount) {
  // W04 keeps 10 of A009 and counts confirmed orders only; W01 keeps none of
  // A009 and counts unconfirmed orders too; A001 is short in W04 (-3).
  struct Case {
    const char* why;
    // Stored anew for each case. An empty list leaves the order table empty and shows the bare
    // stock.
    std::vector<StoredLine> lines;
    const char16_t *item, *warehouse;
    // With gift and spare: (3 - 1) + (2 - 1) + (1 - 1) = 3 are open, so 10 - 3 = 7. A line of 2
    // with 5 delivered counts as 0 open and not as -3, so beside an open line of 4 the answer is
    // 6. The result itself is not held at zero: two lines of 6 against 10 give -2, which tells the
    // caller how much is short.
    double available;
  } cases[] = {
      {"no order: the stock", {}, u"A009", u"W04", 10},
      {"a confirmed open line", {{u"0001", u"A009", u"W04", 6, 0, 0, 0, 0, 0, u"N", u"Y"}}, u"A009", u"W04", 4},
      {"gift and spare are ordered too, each less its delivered part",
       {{u"0001", u"A009", u"W04", 3, 2, 1, 1, 1, 1, u"N", u"Y"}},
       u"A009",
       u"W04",
       7},
      {"the lines add up",
       {{u"0001", u"A009", u"W04", 6, 0, 0, 0, 0, 0, u"N", u"Y"},
        {u"0002", u"A009", u"W04", 6, 0, 0, 0, 0, 0, u"N", u"Y"}},
       u"A009",
       u"W04",
       -2},
      {"a line delivered beyond its order frees nothing",
       {{u"0001", u"A009", u"W04", 2, 0, 0, 5, 0, 0, u"N", u"Y"},
        {u"0002", u"A009", u"W04", 4, 0, 0, 0, 0, 0, u"N", u"Y"}},
       u"A009",
       u"W04",
       6},
      {"closed automatically", {{u"0001", u"A009", u"W04", 6, 0, 0, 0, 0, 0, u"Y", u"Y"}}, u"A009", u"W04", 10},
      {"closed by hand", {{u"0001", u"A009", u"W04", 6, 0, 0, 0, 0, 0, u"y", u"Y"}}, u"A009", u"W04", 10},
      {"unconfirmed, where only confirmed orders count",
       {{u"0001", u"A009", u"W04", 6, 0, 0, 0, 0, 0, u"N", u"N"}},
       u"A009",
       u"W04",
       10},
      {"unconfirmed, where they count",
       {{u"0001", u"A009", u"W01", 6, 0, 0, 0, 0, 0, u"N", u"N"}},
       u"A009",
       u"W01",
       -6},
      {"voided, where unconfirmed ones count",
       {{u"0001", u"A009", u"W01", 6, 0, 0, 0, 0, 0, u"N", u"V"}},
       u"A009",
       u"W01",
       0},
      {"another item and another warehouse",
       {{u"0001", u"A001", u"W04", 6, 0, 0, 0, 0, 0, u"N", u"Y"},
        {u"0002", u"A009", u"W01", 6, 0, 0, 0, 0, 0, u"N", u"Y"}},
       u"A009",
       u"W04",
       10},
      {"stock below zero", {}, u"A001", u"W04", -3},
      {"a warehouse without stock of the item", {}, u"A002", u"W04", 0},
  };
  for (const Case& c : cases) {
    // Without the delete the lines of earlier cases would add to the open quantity, and the line
    // number 0001 would be stored again in the same order. The last case stores no line, so the
    // check after the loop sees the plain stock of 10.
    db_->Execute(u"DELETE FROM COPTD");
    for (const StoredLine& l : c.lines) StoreLine(*db_, l);
    const Variant answer = Counter(u"OnHandReal", VarArrayOf({c.item, c.warehouse}));
    // The answer is a bare number, unlike the list that GETASTMBNO gives.
    EXPECT_FALSE(answer.IsArray()) << c.why;
    EXPECT_DOUBLE_EQ(answer.ToDouble(), c.available) << c.why;
  }
  // Names match without case, values are trimmed.
  EXPECT_DOUBLE_EQ(Counter(u"onhandreal", VarArrayOf({u" A009 ", u"W04 "})).ToDouble(), 10);
}

// Item and serial together identify the asset, and either of them alone finds nothing. Not finding
// one is an ordinary answer here and no error.
TEST_F(SalesOperationsTest, GetAstMbNoIsTheAssetOfTheCrmItemAndSerialOrAnEmptyText) {
  // A second asset for a pair the seed already has, AS-0001. It makes the choice visible: the
  // lower number must be answered, whatever order the rows are stored in.
  db_->Execute(u"INSERT INTO ASTMB (MB001, MB002, MB003) VALUES ('AS-0009', 'A002', 'SN-0002')");
  struct Case {
    // The values are trimmed before the search, so a trailing blank on the item or a leading one
    // on the serial still finds AS-0001. The serial SN-0002 with item A009 finds nothing, as the
    // serial alone is not enough.
    const char16_t *item, *serial, *asset;
  } cases[] = {
      {u"A002", u"SN-0002", u"AS-0001"},  // the lower of the two
      {u"A002 ", u" SN-0002", u"AS-0001"},
      {u"A002", u"SN-9999", u""},
      {u"A009", u"SN-0002", u""},  // the serial belongs to another item
      {u"A002", u"", u""},
      {u"", u"", u""},
  };
  for (const Case& c : cases) {
    const Variant answer = Counter(u"GETASTMBNO", VarArrayOf({c.item, c.serial}));
    // A list comes back in every case, also when there is no asset. It is asserted first because
    // the next lines open it.
    ASSERT_TRUE(answer.IsArray()) << U8(c.item) << " " << U8(c.serial);
    ASSERT_EQ(answer.Array().Items().size(), 1u);
    // Compared as text, so the case without an asset expects an empty text in the list and not a
    // missing element.
    EXPECT_EQ(U8(plat::VarToStr(answer.Array().Items()[0])), U8(c.asset)) << U8(c.item) << " " << U8(c.serial);
  }
}

// The stock check's query as the order sends it: [query, "COUNT,COUNT1",
// the login's database, "N", [type, number, item, warehouse]].
TEST_F(SalesOperationsTest, SimpleSqlTakesTheQuerysValuesFifthAfterADatabaseNameAndNeverPastesThem) {
  // The query has four named parameters and groups by order type and number. As both are fixed by
  // the WHERE clause, there is one row for an order with matching lines and no row at all
  // otherwise. The first sum is what was ordered in its three kinds, the second what was delivered
  // of them.
  const WideString query =
      u"SELECT SUM(TD008 + TD024 + TD050) AS COUNT, SUM(TD009 + TD025 + TD051) AS COUNT1 FROM $$COPTD "
      u"WHERE TD001 = :TD001 AND TD002 = :TD002 AND TD004 = :TD004 AND TD007 = :TD007 GROUP BY TD001, TD002";
  StoreLine(*db_, {u"0001", u"A009", u"W04", 6, 1, 2, 1, 0, 1, u"N", u"Y"});
  // Not confirmed, yet it counts: the query has no condition on the confirmation, unlike
  // OnHandReal for the same warehouse.
  StoreLine(*db_, {u"0002", u"A009", u"W04", 4, 0, 0, 3, 0, 0, u"N", u"N"});
  StoreLine(*db_, {u"0003", u"A009", u"W01", 5, 0, 0, 0, 0, 0, u"N", u"Y"});  // another warehouse
  // The same line number, item and warehouse in another order. Its 7 would turn the expected 13
  // into 20 if the order number were not applied.
  StoreLine(*db_, {u"0001", u"A009", u"W04", 7, 0, 0, 0, 0, 0, u"N", u"Y"}, u"OTHER");
  // Varies only the values in fifth place. The second entry lists the columns wanted and sets
  // their order in the answer. Each of the four values belongs to the parameter at the same place
  // in the query.
  auto ask = [&](const Variant& values) {
    Variant in = VarArrayOf({query, u"COUNT,COUNT1", u"DEMODB", u"N", values});
    return data_.Counter(u"SimpleSql", in, u"DEMO", u"DEMODB");
  };
  const Variant rows = ask(VarArrayOf({u"2201", u"STOCK", u"A009", u"W04"}));
  ASSERT_TRUE(rows.IsArray());
  // One row, although two stored lines match, because the query sums them.
  ASSERT_EQ(rows.Array().Items().size(), 1u);
  // The answer is a list of rows and each row a list of values, in the order COUNT, COUNT1 in
  // which the columns were requested.
  const std::vector<Variant> row = rows.Array().Items()[0].Array().Items();
  ASSERT_EQ(row.size(), 2u);
  EXPECT_DOUBLE_EQ(row[0].ToDouble(), 13);  // 6 + 1 + 2 and 4
  EXPECT_DOUBLE_EQ(row[1].ToDouble(), 5);   // 1 + 1 and 3
  // A value is a value: quotes in it change nothing of the query.
  EXPECT_TRUE(ask(VarArrayOf({u"2201", u"STOCK", u"A009' OR '1' = '1", u"W04"})).IsEmpty());
  // No matching line gives an empty Variant and not a row of zeros, so a caller has to test for it
  // before reading the sums.
  EXPECT_TRUE(ask(VarArrayOf({u"2201", u"STOCK", u"A001", u"W04"})).IsEmpty());  // no stored line
  // As many values as the query has parameters.
  EXPECT_NE(U8(ExceptionText([&] {
              // With one value short the query must not run with an unbound parameter. The error
              // states both counts, which shows how many are missing.
              ask(VarArrayOf({u"2201", u"STOCK", u"A009"}));
            })).find("4 parameters, 3 values"),
            std::string::npos);
  // The array third, without a database name, binds as before.
  Variant third = VarArrayOf({query, u"COUNT1", VarArrayOf({u"2201", u"OTHER", u"A009", u"W04"})});
  const Variant other = data_.Counter(u"SimpleSql", third, u"DEMO", u"DEMODB");
  // Guards the nested reading below: the first row and in it the first value, which is COUNT1 here
  // because it is the one column asked for.
  ASSERT_TRUE(other.IsArray());
  // Order OTHER has 7 ordered and nothing delivered, so the sum is 0. That is a found row with the
  // value 0, different from the empty answer for an order without a matching line.
  EXPECT_DOUBLE_EQ(other.Array().Items()[0].Array().Items()[0].ToDouble(), 0);
}

// ---- The checks ------------------------------------------------------------------------------

struct CheckCase {
  // The three parts of a check's key in the server's table of checks. The kind also selects the
  // call: Q goes through QueryData, which answers a list of rows, and C through CheckValue, which
  // answers one row. The same main and sub key may exist in both kinds, as COPVH 01 does.
  const char16_t *main, *sub, *kind;
  // Key values that must find something, in the order in which the check's query takes them.
  std::vector<Variant> found;
  // At least one entry is needed, because the highest number in the map sets how long the answer
  // must be. Positions left out are checked as well and must be empty, so a column that moves or
  // is newly filled shows up as a failure.
  std::map<int, std::string> answers;  // value number (from 1) -> text; every other value ''
  // Key values for which the check must report nothing found. Left empty, this half of the case is
  // skipped.
  std::vector<Variant> missing;
};

// One case or more for each check of the area. Some cases need rows that the test adds before the
// loop: the order 2201 ORDER1 with PO-1, its commission row, the promotion PMX1 and the CRM
// version. The expected answers are UTF-8 text, numbers included, so 0.05 has to arrive in just
// that form.
std::vector<CheckCase> SalesChecks() {
  const Variant e(u"");
  // The missing key is mostly the found one with a single value changed, so that the condition on
  // that value is what is tested. COPTC 12 shows it: it looks for another order with the same
  // customer order number, so ORDER9 asking for PO-1 finds ORDER1, while ORDER1 asking finds
  // nothing, as its own row does not count. A check may have several cases, such as REPTS 06, when
  // one row cannot show its rule.
  return {
      {u"CMSMB", u"02", u"C", {u"20240615"}, {{1, "01"}, {2, "總廠"}}, {u""}},
      {u"CMSMB", u"01", u"C", {u"02"}, {{1, "二廠"}}, {u"09"}},
      {u"COPVH", u"01", u"C", {u"20240615"}, {{5, "Y"}}, {u"20231231"}},
      {u"COPTC", u"03", u"C", {u"2201", u"ORDER1"}, {{2, "2201"}, {3, "ORDER1"}}, {u"2201", u"ORDER2"}},
      {u"COPTC", u"13", u"C", {u"PO-1"}, {{1, "2201"}, {2, "ORDER1"}}, {u"PO-2"}},
      {u"COPTC",
       u"12",
       u"C",
       {u"PO-1", u"2201", u"ORDER9"},
       {{1, "2201"}, {2, "ORDER1"}},
       {u"PO-1", u"2201", u"ORDER1"}},
      {u"CMSME", u"01", u"C", {u"D02"}, {{1, "外銷部"}}, {u"D09"}},
      {u"CMSMK", u"01", u"C", {u"S001", u"3", e, e}, {{1, "王業務"}}, {u"S009", u"3", e, e}},
      {u"CMSNA", u"01", u"C", {u"2", u"P01"}, {{1, "月結30天"}}, {u"1", u"P02"}},
      {u"ADMME", u"01", u"C", {u"G02"}, {{1, "外銷群組"}}, {u"G09"}},
      {u"ADMMF", u"01", u"C", {u"S002"}, {{4, "G02"}}, {u"S001"}},
      {u"CMSPB", u"01", u"C", {u"VORI06"}, {{1, "VORI06"}, {2, "Y"}}, {u"VORI09"}},
      {u"CMSMF", u"01", u"C", {u"USD"}, {{1, "美元"}, {2, "2"}, {3, "2"}}, {u"EUR"}},
      {u"CMSMQ",
       u"52",
       u"C",
       {u"2202", u"22", u"27", u"1", u"DEMO"},
       {{1, "手動編號訂單"},
        {2, "22"},
        {3, "4"},
        {11, "Y"},
        {12, "Y"},
        {18, "1"},
        {21, "Y"},
        {23, "Y"},
        {24, "N"},
        {27, "Y"},
        {31, "N"}},
       {u"2401", u"22", u"27", u"1", u"DEMO"}},
      // The project control of a type that keeps it.
      {u"CMSMQ",
       u"52",
       u"C",
       {u"2201", u"22", u"27", u"1", u"DEMO"},
       {{1, "一般訂單"},
        {2, "22"},
        {3, "1"},
        {11, "N"},
        {12, "N"},
        {18, "1"},
        {21, "N"},
        {23, "N"},
        {24, "Y"},
        {27, "N"},
        {31, "N"}},
       {u"2202", u"21", u"27", u"1", u"DEMO"}},
      // The CRM version of the company's parameters; the value sent is always empty.
      {u"SYSMA", u"01", u"C", {e}, {{1, "9.1.15"}}, {u"CRM"}},
      {u"COPMA",
       u"08",
       u"C",
       {u"C001"},
       {{1, "台北客戶"},
        {2, "D01"},
        {3, "S001"},
        {4, "NTD"},
        {5, "FOB"},
        {6, "P01"},
        {7, "台北市信義路1號"},
        {9, "陳先生"},
        {10, "C001"},
        {13, "0"},
        {14, "2"},
        {15, "1"},
        {16, "台北"},
        {18, "N"},
        {20, "業務部"},
        {21, "王業務"},
        {22, "台北客戶"},
        {29, "T01"},
        {30, "T02"},
        {31, "月結30天"},
        {33, "0"},
        {34, "0.1"},
        {35, "台北示範客戶股份有限公司"},
        {36, "1"},
        {37, "N"},
        {41, "林小姐"},
        {40, "採購部"},
        {42, "N"},
        {45, "0"},
        {46, "G01"},
        {47, "02-2345-6789"},
        {48, "02-2345-6790"},
        {51, "N"},
        {52, "2"},
        {53, "台北市信義路1號"},
        {55, "04595257"},
        {56, "N"},
        {57, "N"},
        {59, "N"},
        {60, "N"},
        {61, "c001@example.com"},
        {62, "110"}},
       {u"C009"}},
      {u"COPMA",
       u"27",
       u"C",
       {u"C003"},
       {{1, "台中分店"},
        {2, "D01"},
        {3, "S001"},
        {4, "NTD"},
        {7, "台中市中港路1號"},
        {9, "黃先生"},
        {13, "0"},
        {14, "2"},
        {15, "1"},
        {18, "N"},
        {20, "業務部"},
        {21, "王業務"},
        {33, "0"},
        {34, "0"},
        {35, "台中分店"},
        {36, "1"},
        {37, "N"},
        {38, "C001"},
        {42, "N"},
        {43, "N"},
        {45, "0"},
        {46, "G01"},
        {47, "04-2345-6789"},
        {51, "Y"},
        {52, "2"},
        {56, "Y"},
        {57, "Y"},
        {59, "N"},
        {60, "N"},
        {61, "c003@example.com"},
        {62, "400"},
        {63, "1"},
        {64, "c003-einv@example.com"},
        {6, "P01"}},
       {u""}},
      {u"COPMA", u"02", u"C", {u"C003"}, {{38, "20301231"}}, {u"C009"}},
      {u"COPMA",
       u"03",
       u"C",
       {u"C001"},
       {{2, "台北示範客戶股份有限公司"},
        {13, "04595257"},
        {14, "台北市信義路1號"},
        {20, "110"},
        {29, "c001@example.com"}},
       {u"C009"}},
      {u"COPMA",
       u"22",
       u"C",
       {u"C002"},
       {{1, "y"}, {4, "INVOICE REMARK"}, {5, "ORDER REMARK"}, {6, "PACKING REMARK"}},
       {u"C009"}},
      {u"EPSMH", u"01", u"C", {u"C002"}, {{5, "0.05"}}, {u"C001"}},
      {u"MTPMA",
       u"04",
       u"C",
       {u"01", u"1"},
       {{1, "三角貿易流程"},
        {2, "1"},
        {3, "V001"},
        {4, "下游廠商"},
        {5, "月結30天"},
        {6, "USD"},
        {8, "P01"},
        {10, "DEMODB"},
        {11, "02"},
        {12, "W03"}},
       {u"01", u"2"}},
      {u"PCSMD", u"16", u"C", {u"PJ02", u"C002"}, {{2, "外銷專案"}}, {u"PJ02", u"C001"}},
      {u"PCSMD", u"01", u"C", {u"PJ09"}, {{2, "結案專案"}}, {u"PJ99"}},
      {u"INVMB",
       u"01",
       u"C",
       {u"A001"},
       {{1, "標準品"},
        {2, "10x10"},
        {3, "PCS"},
        {4, "W01"},
        {5, "Y"},
        {8, "P"},
        {14, "N"},
        {22, "N"},
        {23, "0"},
        {27, "CTN"},
        {28, "N"},
        {33, "Y"},
        {44, "BOX"},
        {51, "N"},
        {88, "0"},
        {89, "1"}},
       {u"NOSUCH"}},
      {u"INVMB",
       u"39",
       u"C",
       {u"A004"},
       {{1, "管價品"},
        {3, "PCS"},
        {4, "W01"},
        {5, "Y"},
        {8, "P"},
        {14, "Y"},
        {22, "Y"},
        {23, "0.2"},
        {28, "N"},
        {33, "Y"},
        {51, "Y"},
        {88, "180"},
        {89, "1"},
        {90, "1"}},
       {u"NOSUCH"}},
      {u"INVMB", u"16", u"C", {u"A006", u"20240101", u"20240101"}, {{1, "A006"}}, {u"A006", u"20231231", u"20231231"}},
      {u"INVMD",
       u"02",
       u"C",
       {u"A001", u"BOX", u"A001", u"BOX"},
       {{1, "1"}, {2, "12"}},
       {u"A001", u"KG", u"A001", u"KG"}},
      {u"EPSMB", u"02", u"C", {u"A001", u"BOX"}, {{1, "P01"}}, {u"A001", u"PCS"}},
      {u"COPVU", u"01", u"C", {u"C001", u"A004"}, {{1, "Y"}, {2, "90"}, {3, "1"}}, {u"C002", u"A004"}},
      {u"COPMG",
       u"05",
       u"C",
       {u"C001", u"A001", u"20250615", u"20250615"},
       {{1, "CA-001"}, {2, "客戶標準品"}, {3, "客戶規格"}},
       {u"C001", u"A004", u"20250101", u"20250101"}},
      {u"COPMG",
       u"02",
       u"C",
       {u"C001", u"CA-004"},
       {{1, "A004"}, {6, "20240101"}, {7, "20250101"}},
       {u"C002", u"CA-004"}},
      {u"COPMG",
       u"04",
       u"C",
       {u"C001", u"CA-004", u"20250615", u"20250615"},
       {{1, "A004"}, {6, "20240101"}, {7, "20250101"}},
       {u"C001", u"CA-999", u"20250615", u"20250615"}},
      {u"CMSMC", u"01", u"C", {u"W01"}, {{1, "成品倉"}, {7, "Y"}, {8, "Y"}}, {u"W09"}},
      // The warehouse of another factory is not found.
      {u"CMSMC", u"03", u"C", {u"W01", u"01"}, {{1, "W01"}, {2, "成品倉"}}, {u"W03", u"01"}},
      // A warehouse of the factory and the factory's default one; the parent items the BOM expansion takes.
      {u"CMSMC", u"02", u"C", {u"01", u"W02"}, {{1, "原料倉"}, {2, "W02"}}, {u"02", u"W02"}},
      {u"CMSMC", u"06", u"C", {u"01"}, {{1, "W02"}, {2, "原料倉"}}, {u"02"}},
      {u"BOMMC", u"01", u"C", {u"K100"}, {{1, "組合套件"}}, {u"A001"}},
      {u"COPMF",
       u"05",
       u"C",
       {u"F0001", u"0002", u"C001", u"D01", u"S001", u"A001", u"W01", u"NTD", u"01"},
       {{1, "y"}},
       {u"F0001", u"0001", u"C001", u"D01", u"S001", u"A002", u"W01", u"NTD", u"01"}},
      {u"COPVJ",
       u"09",
       u"Q",
       {u"A002", u"20250615", u"20250615", u"C001", u"A002", u"20250615", u"20250615", u"C001"},
       {{1, "1"}, {2, "PM01"}},
       {u"A004", u"20250615", u"20250615", u"C001", u"A004", u"20250615", u"20250615", u"C001"}},
      {u"COPVJ",
       u"18",
       u"C",
       {u"20250615", u"20250615", u"PM01", u"A002"},
       {{8, "BOX"}, {10, "10"}, {11, "1"}, {14, "Y"}},
       {u"20250615", u"20250615", u"PM09", u"A005"}},
      {u"COPVJ",
       u"02",
       u"C",
       {u"20250615", u"20250615", u"PM01", u"A002", u"BOX"},
       {{10, "10"}},
       {u"20250615", u"20250615", u"PM01", u"A002", u"PCS"}},
      {u"COPVJ",
       u"04",
       u"C",
       {u"20240615", u"20240615", u"C002", u"PM09"},
       {{1, "PM09"}},
       {u"20250615", u"20250615", u"C002", u"PM09"}},
      {u"COPVM",
       u"02",
       u"C",
       {u"20250615", u"20250615", u"C001", u"PM03"},
       {{1, "PM03"}},
       {u"20250615", u"20250615", u"C002", u"PM03"}},
      {u"COPVR",
       u"04",
       u"C",
       {u"20250615", u"20250615", u"C001", u"PMX1"},
       {{1, "PMX1"}},
       {u"20250615", u"20250615", u"C001", u"PM01"}},
      // ---- Source links, option detail, packing, gifts, export, channel and CRM data ----
      // The quotation line of the customer in its currency, quoted by the date; an unconfirmed quotation is
      // none.
      {u"COPTA",
       u"06",
       u"C",
       {u"2101", u"Q0001", u"0001", u"C001", u"S001", u"NTD", u"20250615", u"20250615"},
       {{1, "A001"}, {2, "標準品"}, {3, "10x10"},     {4, "20"}, {5, "BOX"},   {6, "100"}, {7, "2000"}, {9, "0"},
        {10, "0"},   {11, "W01"},   {12, "報價備註"}, {13, "Y"}, {14, "A001"}, {15, "N"},  {16, "0"},   {19, "P01"},
        {20, "24"},  {21, "2.4"},   {22, "CA-001"},   {23, "1"}, {32, "N"},    {33, "N"},  {34, "Y"}},
       {u"2101", u"Q0002", u"0001", u"C001", u"S001", u"NTD", u"20250615", u"20250615"}},
      // Any salesperson takes the line; another currency does not.
      {u"COPTA",
       u"10",
       u"C",
       {u"2101", u"Q0001", u"0002", u"C001", u"S002", u"NTD", u"20250615", u"20250615"},
       {{1, "A004"}, {2, "管價品"}, {4, "10"},    {5, "PCS"}, {6, "60"},   {7, "540"}, {9, "1"},  {10, "7"},
        {11, "W02"}, {13, "Y"},     {14, "A004"}, {15, "Y"},  {16, "0.2"}, {20, "0"},  {21, "0"}, {23, "0.9"},
        {30, "120"}, {31, "1"},     {32, "Y"},    {33, "Y"},  {34, "N"},   {35, "1"}},
       {u"2101", u"Q0001", u"0002", u"C001", u"S001", u"USD", u"20250615", u"20250615"}},
      // An order dated on the quotation's day takes its line; one dated before it does not.
      {u"COPTA",
       u"06",
       u"C",
       {u"2101", u"Q0001", u"0001", u"C001", u"S001", u"NTD", u"20240101", u"20240101"},
       {{1, "A001"}, {2, "標準品"}, {3, "10x10"},     {4, "20"}, {5, "BOX"},   {6, "100"}, {7, "2000"}, {9, "0"},
        {10, "0"},   {11, "W01"},   {12, "報價備註"}, {13, "Y"}, {14, "A001"}, {15, "N"},  {16, "0"},   {19, "P01"},
        {20, "24"},  {21, "2.4"},   {22, "CA-001"},   {23, "1"}, {32, "N"},    {33, "N"},  {34, "Y"}},
       {u"2101", u"Q0001", u"0001", u"C001", u"S001", u"NTD", u"20231231", u"20231231"}},
      // Export quotation lines: the first kind's price at 6 and 7, the kind at 35, the others at 36 to 39.
      {u"EPSTS",
       u"01",
       u"C",
       {u"2102", u"E0001", u"0001", u"C002", u"S002", u"USD"},
       {{1, "A001"}, {2, "標準品"}, {3, "10x10"}, {4, "10"}, {5, "BOX"},   {6, "3.1"}, {7, "31"},   {9, "0"},
        {10, "14"},  {11, "W01"},   {12, "FOB"},  {13, "Y"}, {14, "A001"}, {15, "N"},  {16, "0"},   {20, "12"},
        {21, "1.2"}, {32, "N"},     {33, "N"},    {35, "1"}, {36, "3.2"},  {37, "32"}, {38, "3.3"}, {39, "33"}},
       {u"2102", u"E0001", u"0001", u"C001", u"S002", u"USD"}},
      {u"EPSTS",
       u"05",
       u"C",
       {u"2102", u"E0001", u"0003", u"C002", u"S002", u"USD"},
       {{1, "A001"}, {2, "標準品"}, {3, "10x10"}, {4, "10"},   {5, "BOX"}, {6, "3.1"},   {7, "31"},
        {9, "0"},    {10, "0"},     {11, "W01"},  {12, "C&F"}, {13, "Y"},  {14, "A001"}, {15, "N"},
        {16, "0"},   {20, "12"},    {21, "1.2"},  {32, "N"},   {33, "N"},  {35, "3"},    {36, "3.2"},
        {37, "32"},  {38, "3.3"},   {39, "33"},   {40, "1"}},
       {u"2102", u"E0001", u"0005", u"C002", u"S002", u"USD"}},
      // Only a batch-managed item has shelf-life settings.
      {u"INVMB", u"29", u"C", {u"A004"}, {{55, "Y"}, {56, "180"}, {57, "1"}}, {u"A001"}},
      {u"COPVU", u"01", u"C", {u"C003", u"A004"}, {{1, "N"}, {2, "0"}, {3, "1"}}, {u"C003", u"A001"}},
      // Option items of a configurable item's bill; a part of another item's bill is none.
      {u"BOMMD", u"05", u"C", {u"A011", u"A012"}, {{1, "選配特徵"}, {2, "規格甲"}, {3, "F"}}, {u"A011", u"A015"}},
      {u"BOMMD", u"05", u"C", {u"A011", u"A014"}, {{1, "零件甲"}, {2, "10mm"}, {3, "S"}}, {u"A012", u"A011"}},
      {u"INVMB",
       u"01",
       u"C",
       {u"A013"},
       {{1, "選配選項"},
        {2, "規格乙"},
        {3, "PCS"},
        {4, "W01"},
        {5, "Y"},
        {8, "O"},
        {14, "N"},
        {22, "N"},
        {23, "0"},
        {28, "N"},
        {33, "Y"},
        {51, "N"},
        {88, "0"},
        {89, "1"}},
       {u"A099"}},
      // The part of an option: its process, material type and issue days, and the eight factors; an option of
      // another type than the bill's is none.
      {u"COPTD",
       u"17",
       u"C",
       {u"A011", u"A012", u"F", u"Y", u"N", u"A014"},
       {{3, "0010"},
        {4, "1"},
        {5, "2"},
        {7, "1"},
        {8, "2"},
        {9, "1"},
        {10, "0"},
        {11, "2"},
        {12, "3"},
        {13, "1"},
        {14, "0.1"}},
       {u"A011", u"A012", u"O", u"Y", u"N", u"A014"}},
      // A bill for a batch of 0 answers its factor 0.
      {u"COPTD",
       u"17",
       u"C",
       {u"A011", u"A013", u"O", u"Y", u"N", u"A015"},
       {{3, "0010"},
        {4, "1"},
        {5, "0"},
        {7, "1"},
        {8, "1"},
        {9, "1"},
        {10, "0"},
        {11, "0"},
        {12, "1"},
        {13, "1"},
        {14, "0"}},
       {u"A011", u"A013", u"O", u"Y", u"N", u"A014"}},
      // The features' default parts of an item (the first row): the feature, the part, its process, material
      // type and issue days, the option type, the eight factors, the default mark, the part's and the feature's
      // names and descriptions and the part's attribute; no option item of another type.
      {u"COPTD",
       u"14",
       u"Q",
       {u"A011", u"", u"F", u"Y", u"Y"},
       {{1, "A012"}, {2, "A014"},    {3, "0010"},  {4, "1"},         {5, "2"},       {6, "F"},  {7, "1"},
        {8, "2"},    {9, "1"},       {10, "0"},    {11, "2"},        {12, "3"},      {13, "1"}, {14, "0.1"},
        {15, "Y"},   {16, "零件甲"}, {17, "10mm"}, {18, "選配特徵"}, {19, "規格甲"}, {20, "P"}},
       {u"A011", u"", u"S", u"Y", u"Y"}},
      {u"CMSMW", u"01", u"C", {u"0010"}, {{1, "組裝"}}, {u"0030"}},
      // Export header data.
      {u"COPMA", u"01", u"C", {u"C002"}, {{1, "美國客戶"}}, {u"B01"}},
      {u"PURMA", u"01", u"C", {u"B01"}, {{1, "報關行"}}, {u"C001"}},
      {u"CMSMO", u"02", u"C", {u"BK01"}, {{1, "台灣銀行"}}, {u"NB01"}},
      {u"NOTMA", u"01", u"C", {u"NB01"}, {{2, "012-345678-9"}, {6, "臺灣銀行營業部"}}, {u"BK01"}},
      {u"CMSNX", u"01", u"C", {u"FOB"}, {{1, "船上交貨"}}, {u"EXW"}},
      {u"CMSNW", u"01", u"C", {u"TWTPE"}, {{2, "桃園機場"}, {6, "3"}}, {u"USNYC"}},
      // Shipping marks are the customer's own.
      {u"EPSMD",
       u"02",
       u"C",
       {u"C002", u"SM01"},
       {{2, "DEMO TRADING / SPRINGFIELD"}, {3, "MADE IN TAIWAN"}, {4, "標準嘜頭"}},
       {u"C001", u"SM01"}},
      // Channel data: a customer's own method, one for everyone, and a method of the other kind is none.
      {u"OLSME", u"02", u"C", {u"1", u"COD", u"C001"}, {{1, "貨到付款"}}, {u"1", u"COD", u"C002"}},
      {u"OLSME", u"02", u"C", {u"1", u"CARD", u"C002"}, {{1, "信用卡"}}, {u"2", u"CARD", u"C002"}},
      {u"WSCMA", u"04", u"C", {u"ST01"}, {{1, "台北門市"}}, {u"ST09"}},
      // E-invoice codes, each of its own kind.
      {u"POSOF", u"02", u"C", {u"919"}, {{2, "創世基金會"}}, {u"EG0478"}},
      {u"POSOF", u"03", u"C", {u"EG0478"}, {{2, "會員載具"}}, {u"919"}},
      {u"COPMA",
       u"25",
       u"C",
       {u"C004"},
       {{2, "c004@example.com"}, {4, "EG0478"}, {6, "1"}, {7, "ALT-C004"}},
       {u"C009"}},
      // Members by their source.
      {u"OLSMI", u"03", u"C", {u"M0001"}, {{1, "ALT-M0001"}, {2, "MAIN-M0001"}, {3, "1"}, {5, "EG0478"}}, {u"M0002"}},
      {u"OLSMJ", u"03", u"C", {u"M0002"}, {{4, "/ABC1234"}, {5, "3J0002"}, {6, "/ABC1234"}}, {u"M0001"}},
      // Packing: by packing method and volume unit, and the item's own.
      {u"EPSMC",
       u"02",
       u"C",
       {u"A001", u"BOX", u"P01", u"2"},
       {{1, "標準紙箱"}, {2, "12"}, {5, "0.034"}, {9, "6"}, {11, "0.2"}, {12, "1"}, {14, "0.5"}},
       {u"A001", u"BOX", u"P01", u""}},
      {u"INVMB",
       u"03",
       u"C",
       {u"A009"},
       {{3, "N"},
        {4, "0"},
        {5, "0"},
        {7, "PCS"},
        {16, "10"},
        {17, "4.5"},
        {18, "5"},
        {19, "2"},
        {26, "CTN"},
        {30, "40"},
        {31, "30"},
        {32, "20"},
        {33, "450"},
        {34, "g"},
        {52, "1"}},
       {u"A099"}},
      // Gift rules: the customer's from its first day, the promotion's while the promotion runs.
      {u"COPML",
       u"02",
       u"C",
       {u"C001", u"20250615", u"20250615", u"A009", 12, u"PCS"},
       {{1, "5"}, {2, "1"}},
       {u"C001", u"20231231", u"20231231", u"A009", 12, u"PCS"}},
      {u"COPVK",
       u"01",
       u"C",
       {u"20250615", u"20250615", u"PM04", u"A009", 12, u"PCS"},
       {{1, "4"}, {2, "1"}},
       {u"20990101", u"21000101", u"PM04", u"A009", 12, u"PCS"}},
      // Promotions of the line's item, and of a line without one.
      {u"COPVJ",
       u"16",
       u"C",
       {u"PM05", u"A017", u"20250615", u"20250615", u"C001", u"PM05", u"A017", u"20250615", u"20250615", u"C001"},
       {{1, "2"}, {2, "PM05"}, {3, "A017"}, {8, "G1"}},
       {u"PM05", u"A009", u"20250615", u"20250615", u"C001", u"PM05", u"A009", u"20250615", u"20250615", u"C001"}},
      {u"COPVJ",
       u"17",
       u"C",
       {u"PM06", u"20250615", u"20250615", u"C002", u"PM06", u"20250615", u"20250615", u"C002"},
       {{1, "4"}, {2, "PM06"}, {3, "A016"}},
       {u"PM09", u"20250615", u"20250615", u"C001", u"PM09", u"20250615", u"20250615", u"C001"}},
      // CRM contracts of the customer under a code.
      {u"REPTS",
       u"03",
       u"C",
       {u"C001", u"A009", u"K001", u"0001"},
       {{1, "CT01"}, {2, "20250001"}, {3, "0001"}, {4, "A009"}, {6, "10"}, {7, "4"}, {9, "N"}},
       {u"C001", u"A002", u"K001", u"0001"}},
      {u"REPTS",
       u"05",
       u"C",
       {u"C001", u"20250615", u"20250615", u"20250615", u"Y", u"K001"},
       {{1, "CT01"}, {2, "20250001"}},
       {u"C001", u"20231231", u"20231231", u"20231231", u"Y", u"K001"}},
      {u"REPTS",
       u"06",
       u"C",
       {u"C001", u"20250615", u"20250615", u"20250615", u"Y", u"K001", u"A009"},
       {{1, "CT01"}, {2, "20250001"}, {3, "0001"}, {4, "A009"}, {6, "10"}, {7, "4"}, {9, "N"}},
       {u"C002", u"20250615", u"20250615", u"20250615", u"Y", u"K001", u"A009"}},
      {u"REPTS",
       u"06",
       u"C",
       {u"C001", u"20250615", u"20250615", u"20250615", u"Y", u"K001", u"A002"},
       {{1, "CT01"}, {2, "20250001"}, {3, "0002"}, {4, "A002"}, {5, "SN-0002"}, {6, "1"}, {7, "0"}, {9, "Y"}},
       {u"C001", u"20250615", u"20250615", u"20250615", u"N", u"K001", u"A002"}},
      // Credit, multi-period receivables and multi-party prices.
      {u"COPMA", u"12", u"C", {u"C006"}, {{32, "y"}, {65, "C005"}, {82, "Y"}, {94, "0.5"}, {101, "3"}}, {u"C009"}},
      {u"COPMH", u"01", u"C", {u"C005"}, {{1, "2"}, {7, "0.8"}, {8, "2"}}, {u"C002"}},
      {u"ACRTQ", u"01", u"C", {u"2201", u"MP0001"}, {{1, "2201"}, {2, "MP0001"}}, {u"2201", u"MP0002"}},
      {u"MTPTD",
       u"01",
       u"C",
       {u"2701", u"MP0001", u"0001"},
       {{1, "2701"}, {2, "MP0001"}, {3, "0001"}},
       {u"2701", u"MP0001", u"0002"}},
      // The whole-document check of the order: commission rows and settings, promotion settings (a query that
      // takes nothing of the order, so no key of it is missing), combination sets and full-amount promotions.
      {u"COPVX",
       u"01",
       u"C",
       {u"2201", u"ORDER1"},
       {{1, "2201"}, {2, "ORDER1"}, {3, "S001"}, {4, "2"}, {6, "0"}},
       {u"2201", u"ORDER2"}},
      {u"EPSMI", u"01", u"C", {u"3"}, {{1, "3"}, {3, "1"}}, {u"1"}},
      {u"EPSMJ", u"01", u"C", {u"2", u"A001"}, {{1, "2"}, {2, "A001"}, {3, "CTN"}}, {u"2", u"A002"}},
      {u"EPSMJ",
       u"02",
       u"C",
       {u"2", u"A004", u"PCS", Variant(5)},
       {{1, "2"}, {2, "A004"}, {3, "PCS"}, {4, "0"}, {5, "2"}, {7, "Y"}},
       {u"2", u"A004", u"BOX", Variant(5)}},
      {u"COPVH", u"01", u"Q", {e, e}, {{1, "VH01"}, {2, "滿額贈"}, {3, "N"}}, {}},
      {u"COPVM",
       u"01",
       u"C",
       {u"20250110", u"20250110", u"PM05"},
       {{1, "G1"}, {2, "2"}, {3, "PM05"}, {8, "Y"}},
       {u"20250110", u"20250110", u"PM06"}},
      {u"COPVR",
       u"01",
       u"C",
       {u"20250110", u"20250110", u"PM06", u"C001"},
       {{2, "4"}, {3, "PM06"}, {9, "300"}, {10, "Y"}, {12, "N"}},
       {u"20250110", u"20250110", u"PM05", u"C001"}},
      // A full-amount promotion the order reaches: PM06 at 300 before tax for anyone, PM07 (C001's) at 1,000
      // with the tax.
      {u"COPVR",
       u"03",
       u"C",
       {u"20250110", u"20250110", u"1050", u"1000", u"C001"},
       {{1, "PM06"}},
       {u"20250110", u"20250110", u"299", u"299", u"C001"}},
      {u"COPVR",
       u"03",
       u"C",
       {u"20250110", u"20250110", u"1000", u"250", u"C001"},
       {{1, "PM07"}},
       {u"20250110", u"20250110", u"1000", u"250", u"C002"}},
      // The confirm hook's member point settings and the void's chain franchise.
      {u"WSCMC", u"01", u"C", {u"20250320"}, {{25, "N"}}, {u"20231231"}},
      {u"CFMZA", u"01", u"C", {u"DEMO", u"DEMO"}, {{1, "HQ01"}, {2, "DEMO"}}, {u"OTHER", u"OTHER"}},
      // The copies from quotations: the quotation's header (its customer's settings joined) and its lines, the lines of
      // the items on sale only; a quotation not confirmed, or quoted after the order's date, answers none.
      {u"COPTA",
       u"07",
       u"Q",
       {u"2101", u"Q0003"},
       {{1, "2101"},
        {2, "Q0003"},
        {3, "20250101"},
        {4, "C001"},
        {5, "S001"},
        {6, "台北示範客戶股份有限公司"},
        {7, "NTD"},
        {10, "FOB"},
        {11, "P01"},
        {14, "3"},
        {22, "2"},
        {24, "0.05"},
        {26, "台北客戶"},
        {28, "D01"},
        {29, "台北市信義路1號"},
        {31, "B01"},
        {32, "I01"},
        {33, "0"},
        {34, "3樓"},
        {35, "業務部"},
        {36, "王業務"},
        {38, "報關行"},
        {39, "公證公司"},
        {40, "N"},
        {43, "BK01"},
        {44, "1"},
        {45, "T01"},
        {46, "T02"},
        {48, "0"},
        {49, "陳先生"},
        {50, "採購部"},
        {51, "林小姐"},
        {52, "G01"},
        {53, "02-2345-6789"},
        {55, "1"},
        {58, "110"},
        {59, "台北市信義路1號"},
        {61, "c001@example.com"},
        {62, "04595257"},
        {63, "P01"},
        {64, "2"},
        {67, "D01"},
        {68, "業務部"},
        {71, "02-2345-6790"}},
       {u"2101", u"Q0002"}},
      {u"COPTB",
       u"02",
       u"Q",
       {u"2101", u"Q0003", u"20250320", u"20250320"},
       {{1, "2101"},  {2, "Q0003"}, {3, "0001"},    {4, "A001"},      {5, "標準品"},      {6, "10x10"},    {7, "10"},
        {8, "BOX"},   {9, "110"},   {10, "1045"},   {12, "依量計價"}, {13, "Y"},          {15, "0"},       {18, "W01"},
        {20, "Y"},    {21, "A001"}, {22, "CA-001"}, {23, "P01"},      {24, "12"},         {25, "1.2"},     {27, "N"},
        {28, "0.95"}, {35, "N"},    {36, "N"},      {37, "N"},        {38, "客戶標準品"}, {39, "客戶規格"}},
       {u"2101", u"Q0003", u"20241231", u"20241231"}},
      {u"COPTB",
       u"05",
       u"Q",
       {u"2101", u"Q0003", u"20250320", u"20250320", u"20250320", u"20250320"},
       {{1, "2101"},  {2, "Q0003"}, {3, "0001"},    {4, "A001"},      {5, "標準品"},      {6, "10x10"},    {7, "10"},
        {8, "BOX"},   {9, "110"},   {10, "1045"},   {12, "依量計價"}, {13, "Y"},          {15, "0"},       {18, "W01"},
        {20, "Y"},    {21, "A001"}, {22, "CA-001"}, {23, "P01"},      {24, "12"},         {25, "1.2"},     {27, "N"},
        {28, "0.95"}, {35, "N"},    {36, "N"},      {37, "N"},        {38, "客戶標準品"}, {39, "客戶規格"}},
       {u"2101", u"Q0003", u"20241231", u"20241231", u"20241231", u"20241231"}},
      {u"COPTB",
       u"08",
       u"Q",
       {u"2101", u"Q0003", u"20250320", u"20250320"},
       {{1, "2101"}, {2, "Q0003"}, {3, "0001"},        {4, "A001"},     {5, "標準品"},    {6, "10x10"},
        {7, "10"},   {8, "BOX"},   {9, "110"},         {10, "1045"},    {12, "依量計價"}, {13, "Y"},
        {15, "0"},   {18, "W01"},  {20, "Y"},          {21, "A001"},    {22, "CA-001"},   {23, "P01"},
        {24, "12"},  {25, "1.2"},  {27, "N"},          {28, "0.95"},    {35, "N"},        {36, "N"},
        {37, "N"},   {38, "1"},    {39, "客戶標準品"}, {40, "客戶規格"}},
       {u"2101", u"Q0002", u"20250320", u"20250320"}},
      {u"COPTB",
       u"09",
       u"Q",
       {u"2101", u"Q0003", u"20250320", u"20250320", u"20250320", u"20250320"},
       {{1, "2101"}, {2, "Q0003"}, {3, "0001"},        {4, "A001"},     {5, "標準品"},    {6, "10x10"},
        {7, "10"},   {8, "BOX"},   {9, "110"},         {10, "1045"},    {12, "依量計價"}, {13, "Y"},
        {15, "0"},   {18, "W01"},  {20, "Y"},          {21, "A001"},    {22, "CA-001"},   {23, "P01"},
        {24, "12"},  {25, "1.2"},  {27, "N"},          {28, "0.95"},    {35, "N"},        {36, "N"},
        {37, "N"},   {38, "1"},    {39, "客戶標準品"}, {40, "客戶規格"}},
       {u"2101", u"Q0002", u"20250320", u"20250320", u"20250320", u"20250320"}},
      {u"COPTA", u"03", u"C", {u"2101", u"Q0003"}, {{1, "2101"}, {2, "Q0003"}}, {u"2101", u"Q0002"}},
      // The export quotation's header and lines, and its key for the copy dialog.
      {u"EPSTS",
       u"03",
       u"Q",
       {u"2102", u"E0001"},
       {{1, "C002"},
        {2, "美國客戶"},
        {3, "N"},
        {5, "0"},
        {6, "D02"},
        {7, "外銷部"},
        {8, "S002"},
        {9, "李業務"},
        {10, "USD"},
        {11, "1 Main St, Springfield"},
        {13, "CIF"},
        {14, "120"},
        {15, "1.5"},
        {16, "P02"},
        {17, "P02"},
        {18, "出口報價備註"},
        {19, "3"},
        {20, "Mr. Smith"},
        {21, "2"},
        {22, "TWKHH"},
        {23, "高雄港"},
        {24, "USLAX"},
        {25, "LOS ANGELES"},
        {28, "B01"},
        {29, "報關行"},
        {30, "I01"},
        {31, "公證公司"},
        {32, "T01"},
        {33, "T02"},
        {34, "0.05"},
        {35, "SM01"},
        {36, "Springfield"},
        {37, "BK01"},
        {38, "INVOICE REMARK"},
        {39, "PACKING REMARK"},
        {40, "Demo Trading Inc."},
        {43, "G01"},
        {44, "+1-555-0100"},
        {46, "2"},
        {47, "10"},
        {48, "0"},
        {56, "smith@example.com"},
        {58, "3"},
        {59, "ORDER REMARK"},
        {60, "FOB"},
        {61, "船上交貨"},
        {62, "N"}},
       {u"2102", u"E0009"}},
      {u"EPSTT",
       u"01",
       u"Q",
       {u"2102", u"E0001"},
       {{1, "2102"}, {2, "E0001"},   {3, "0001"},   {4, "A001"}, {5, "A001"}, {6, "Y"},  {7, "N"},    {8, "N"},
        {9, "N"},    {10, "標準品"}, {11, "10x10"}, {12, "10"},  {13, "BOX"}, {14, "1"}, {15, "3.1"}, {16, "31"},
        {17, "3.2"}, {18, "32"},     {19, "3.3"},   {20, "33"},  {22, "FOB"}, {23, "0"}, {24, "12"},  {25, "1.2"},
        {27, "0"},   {28, "0"},      {29, "W01"},   {32, "0"},   {33, "1"},   {34, "Y"}},
       {u"2102", u"E0009"}},
      {u"EPSTT",
       u"02",
       u"Q",
       {u"2102", u"E0001", u"20250320", u"20250320"},
       {{1, "2102"}, {2, "E0001"},   {3, "0001"},   {4, "A001"}, {5, "A001"}, {6, "Y"},  {7, "N"},    {8, "N"},
        {9, "N"},    {10, "標準品"}, {11, "10x10"}, {12, "10"},  {13, "BOX"}, {14, "1"}, {15, "3.1"}, {16, "31"},
        {17, "3.2"}, {18, "32"},     {19, "3.3"},   {20, "33"},  {22, "FOB"}, {23, "0"}, {24, "12"},  {25, "1.2"},
        {27, "0"},   {28, "0"},      {29, "W01"},   {32, "0"},   {33, "1"},   {34, "Y"}},
       {u"2102", u"E0009", u"20250320", u"20250320"}},
      {u"EPSTT",
       u"03",
       u"Q",
       {u"2102", u"E0001"},
       {{1, "2102"}, {2, "E0001"},   {3, "0001"},   {4, "A001"}, {5, "A001"}, {6, "Y"},  {7, "N"},    {8, "N"},
        {9, "N"},    {10, "標準品"}, {11, "10x10"}, {12, "10"},  {13, "BOX"}, {14, "1"}, {15, "3.1"}, {16, "31"},
        {17, "3.2"}, {18, "32"},     {19, "3.3"},   {20, "33"},  {22, "FOB"}, {23, "0"}, {24, "12"},  {25, "1.2"},
        {27, "0"},   {28, "0"},      {29, "W01"},   {32, "0"},   {33, "1"},   {34, "Y"}, {39, "1"}},
       {u"2102", u"E0009"}},
      {u"EPSTT",
       u"04",
       u"Q",
       {u"2102", u"E0001", u"20250320", u"20250320"},
       {{1, "2102"}, {2, "E0001"},   {3, "0001"},   {4, "A001"}, {5, "A001"}, {6, "Y"},  {7, "N"},    {8, "N"},
        {9, "N"},    {10, "標準品"}, {11, "10x10"}, {12, "10"},  {13, "BOX"}, {14, "1"}, {15, "3.1"}, {16, "31"},
        {17, "3.2"}, {18, "32"},     {19, "3.3"},   {20, "33"},  {22, "FOB"}, {23, "0"}, {24, "12"},  {25, "1.2"},
        {27, "0"},   {28, "0"},      {29, "W01"},   {32, "0"},   {33, "1"},   {34, "Y"}, {39, "1"}},
       {u"2102", u"E0009", u"20250320", u"20250320"}},
      {u"EPSTS", u"02", u"C", {u"2102", u"E0001"}, {{1, "2102"}, {2, "E0001"}}, {u"2102", u"E0009"}},
      // An export quotation's document type; a line's warehouse in the order's factory, else the factory's first.
      {u"CMSMQ", u"01", u"C", {u"2102", u"B5", u"DEMO"}, {{1, "外銷報價單"}}, {u"2201", u"B5", u"DEMO"}},
  };
}

// Brings an answer's value to the form used in the table. A nested array becomes a fixed mark that
// equals no expected text, so it shows as a readable mismatch. The keys read from SRV_CHECK go
// through it too, which makes them comparable with those of the cases.
std::string CheckText(const Variant& v) { return v.IsArray() ? "<array>" : U8(plat::VarToStr(v)); }

// Works in two halves. The first runs each case of the table, once with a key that must be found
// and once with one that must not. The second reads which checks the area's seed defines and
// demands a case for each, so a check added to the seed makes this test fail until SalesChecks has
// a case for it.
TEST_F(SalesOperationsTest, EveryCheckOfTheAreaAnswersAtThePositionsTheOrderReadsAndFailsForAMissingKey) {
  // The order the customer-order-number checks find, a combined promotion
  // and a CRM version, beyond the seed.
  db_->Execute(u"INSERT INTO COPTC (TC001, TC002, TC012) VALUES ('2201', 'ORDER1', 'PO-1')");
  // The commission row of the order just stored, for COPVX 01, which expects its salesperson S001
  // and the value 2 at positions 3 and 4.
  db_->Execute(u"INSERT INTO COPVX (VX001, VX002, VX003, VX005) VALUES ('2201', 'ORDER1', 'S001', '2')");
  db_->Execute(
      u"INSERT INTO COPVJ (VJ001, VJ002, VJ003, VJ004, VJ005, VJ006) VALUES ('PMX1', '3', 'A001', 'BOX', '', '')");
  {
    // The installation runs no CRM system: the check answers, finding none.
    Variant none;
    // Has to come before the CRM version is stored below, since the same check with the same key
    // finds it afterwards. Without a version the call returns false and does not fail with an
    // error.
    EXPECT_FALSE(data_.CheckValue(u"SYSMA", u"01", u"", Variant(VarArrayOf({u""})), none));
  }
  // From here on SYSMA 01 has something to find, and its case in the table expects exactly this
  // text.
  db_->Execute(u"INSERT INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', 'CRMVER', '9.1.15')");
  // Collects the keys of the checks that were run. A check with several cases is held once, which
  // is enough for the comparison at the end.
  std::set<std::tuple<std::string, std::string, std::string>> tested;
  for (const CheckCase& c : SalesChecks()) {
    const std::string name = U8(c.main) + " " + U8(c.sub) + " " + U8(c.kind);
    tested.emplace(U8(c.main), U8(c.sub), U8(c.kind));
    // Compared as a WideString, because comparing the two character pointers would compare
    // addresses.
    const bool query = WideString(c.kind) == u"Q";
    Variant out;
    const Variant found(plat::VarArray::Of(c.found));
    // ASSERT ends the whole test when a check finds nothing, as the steps below read its answer.
    // The later cases and the comparison with the seed are then not reached.
    ASSERT_TRUE(query ? data_.QueryData(c.main, c.sub, u"", found, out)
                      : data_.CheckValue(c.main, c.sub, u"", found, out))
        << name;
    ASSERT_TRUE(out.IsArray()) << name;
    // For a check of kind C these are the values themselves. For a query they are its rows, and
    // the next step replaces them by the values of the first.
    std::vector<Variant> values = out.Array().Items();
    if (query) {
      // The first row, copied out before the list that holds it goes.
      std::vector<Variant> first = values.at(0).Array().Items();
      values = std::move(first);
    }
    // The loop below runs over what was answered, so a short answer would otherwise pass with its
    // last expected values never compared. If the highest expected position is 62, at least 62
    // values must be there.
    ASSERT_GE(values.size(), static_cast<std::size_t>(c.answers.rbegin()->first)) << name;
    // Goes through the answer and not through the map, so positions without an expected text are
    // compared too.
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The table counts from 1, as the order's rules do, and the vector from 0.
      const auto want = c.answers.find(static_cast<int>(i + 1));
      EXPECT_EQ(CheckText(values[i]), want == c.answers.end() ? std::string() : want->second)
          << name << " value " << i + 1;
    }
    // True of the query COPVH 01, which answers the same rows whatever it is sent, so there is no
    // key that finds nothing.
    if (c.missing.empty()) continue;
    Variant none;
    const Variant missing(plat::VarArray::Of(c.missing));
    // The same call as above with the other key. A key that is not there has to be reported by the
    // return value alone; an error thrown here would fail the test as well.
    EXPECT_FALSE(query ? data_.QueryData(c.main, c.sub, u"", missing, none)
                       : data_.CheckValue(c.main, c.sub, u"", missing, none))
        << name << " with a missing key";
  }
  // Every check the area's seed brings is in the table: those of a database
  // of the master files alone are not the area's.
  coretest::TempDir masterDir;
  // The order program's own files are left out, so its checks do not come into the comparison and
  // need no case here for it to pass.
  const std::vector<WideString> seeds = SalesSeeds(true);
  // Takes the first two files of the list as the master files, which holds as long as the seed
  // list starts with them. The directory is declared before the database and therefore outlives
  // it.
  auto master = host::OpenServerDatabase(masterDir.Wide("master.db"), {seeds.at(0), seeds.at(1)});
  std::set<std::tuple<std::string, std::string, std::string>> masters;
  // The master files bring checks of their own into the same table. Their keys are collected so
  // that they can be left out of the comparison.
  for (const auto& row : master->Query(u"SELECT MAIN_KIND, SUB_KIND, CHECK_KIND FROM SRV_CHECK").rows)
    masters.emplace(CheckText(row[0]), CheckText(row[1]), CheckText(row[2]));
  coretest::TempDir areaDir;
  // Built from the whole list, master files included, so its checks are those of the master files
  // and those of the area together. The difference between the two databases is what the area
  // brings.
  auto area = host::OpenServerDatabase(areaDir.Wide("area.db"), seeds);
  for (const auto& row : area->Query(u"SELECT MAIN_KIND, SUB_KIND, CHECK_KIND FROM SRV_CHECK").rows) {
    const auto key = std::make_tuple(CheckText(row[0]), CheckText(row[1]), CheckText(row[2]));
    // The comparison goes one way. A check of the area without a case fails and is named, while a
    // case for a check outside this set is allowed.
    if (!masters.count(key))
      EXPECT_TRUE(tested.count(key)) << std::get<0>(key) << " " << std::get<1>(key) << " has no case";
  }
}

}  // namespace
