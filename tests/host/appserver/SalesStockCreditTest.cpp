// The sales area's operations of stock, credit and prices, and its job
// queues, on the server over the area's seed: each rule through the counter
// entry as the client reaches it (operation, values, company DEMO), the
// quantities and amounts against rows the fixture adds, the queued jobs read
// back from the database file.
#include "host/appserver/SalesStockCredit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using coretest::ExceptionText;
using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

// Puts the server's stock, credit, price and job queue operations to the test against a private
// copy of the seeded sales database. A test writes its own rows straight into the tables through
// db_, asks an operation by name through Counter, and compares the answer with figures worked out
// by hand. Those figures cover the seeded rows as well as the added ones, so a change to the seed
// can move them. The job queue tests go the other way: they send jobs through Counter and then
// read the queue tables back. Rows added in one test do not reach another, as the database belongs
// to the test object.
class SalesStockCreditTest : public salesserver::SalesServerTest {
 protected:
  // An order line: ordered, delivered, gift, gift delivered, spare, spare
  // delivered; its confirm code and closing code.
  struct Line {
    // The tests fill a Line by position, so the order of these fields is part of their data.
    // Swapping two fields of one type still compiles and silently changes what the rows mean.
    const char16_t *type, *number, *seq, *item, *warehouse;
    // Three pairs of a quantity and what was delivered of it. What is open is taken pair by pair
    // and does not fall below zero: 5 ordered with 1 delivered leaves 4, while 2 ordered with 5
    // delivered leaves 0 and not -3.
    double ordered, delivered, gift, giftDelivered, spare, spareDelivered;
    // The rows use Y, N and V as confirm codes; a closing code of Y or y takes the line out of the
    // open quantities, and N keeps it in.
    const char16_t *confirm, *closed;
    // Only the credit test gives an amount; the stock rows leave it off and store 0, as the
    // quantities they check do not depend on it.
    double amount = 0;
  };
  // Stores the line as given, with no check or recalculation, so a test can also set up states
  // such as more delivered than ordered.
  void AddLine(const Line& l) {
    // The columns are listed in the order of Line's fields and not of their numbers, which is why
    // TD021 and TD016 come after the quantities. The list of values below must keep the same
    // order.
    db_->Execute(
        u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD007, TD008, TD009, TD024, TD025, TD050, TD051, TD021, "
        u"TD016, TD012) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.type, l.number, l.seq, l.item, l.warehouse, l.ordered, l.delivered, l.gift, l.giftDelivered, l.spare,
         l.spareDelivered, l.confirm, l.closed, l.amount});
  }
  // A temporary issue line: issued, returned, sold; confirm and closing codes.
  void AddIssue(const char16_t* seq, const char16_t* item, const char16_t* warehouse, double issued, double returned,
                double sold, const char16_t* confirm, const char16_t* closed) {
    // The first two key columns are fixed, so the issues of a test differ by seq alone and each
    // call needs a new one.
    db_->Execute(
        u"INSERT INTO INVTG (TG001, TG002, TG003, TG004, TG007, TG009, TG020, TG021, TG022, TG024) "
        u"VALUES ('1301', 'T0009', ?, ?, ?, ?, ?, ?, ?, ?)",
        {seq, item, warehouse, issued, returned, sold, confirm, closed});
  }
  // Adds a row of its own and does not raise a seeded quantity, so the tests use it for pairs of
  // item and warehouse that the seed comment does not list.
  void AddStock(const char16_t* item, const char16_t* warehouse, double quantity) {
    db_->Execute(u"INSERT INTO INVMC (MC001, MC002, MC007) VALUES (?, ?, ?)", {item, warehouse, quantity});
  }
};

// ---- Stock -----------------------------------------------------------------------------------

// Seeded stock: A001 500 in W01 and -3 in W04, A009 10 in W04 and 3 of it
// issued temporarily; W01, W02 and W04 belong to factory 01, W03 to 02.
TEST_F(SalesStockCreditTest, StockQuantitiesCountTheWarehouseElseTheFactorysElseEveryWarehouse) {
  // With the seeded rows A001 now has 500 + 100 - 3 = 597 in the warehouses of factory 01, 7 in
  // factory 02 and 604 in all. The negative stock in W04 counts as it stands and is not raised to
  // zero.
  AddStock(u"A001", u"W02", 100);
  AddStock(u"A001", u"W03", 7);
  // A009 comes to 10 + 25 = 35 in factory 01, which is 3.5 packages of 10.
  AddStock(u"A009", u"W01", 25);
  const Line lines[] = {
      {u"2201", u"S1", u"0001", u"A001", u"W01", 10, 4, 2, 0, 1, 0, u"Y", u"N"},  // 9 open, gift and spare too
      {u"2201", u"S1", u"0002", u"A001", u"W01", 5, 0, 0, 0, 0, 0, u"Y", u"y"},   // closed by hand
      {u"2201", u"S1", u"0003", u"A001", u"W01", 6, 0, 0, 0, 0, 0, u"N", u"N"},   // unconfirmed: pending 6
      {u"2201", u"S1", u"0004", u"A001", u"W01", 8, 0, 0, 0, 0, 0, u"V", u"N"},   // voided
      {u"2201", u"S1", u"0005", u"A001", u"W02", 3, 0, 0, 0, 0, 0, u"Y", u"N"},
      {u"2201", u"S1", u"0006", u"A001", u"W01", 2, 5, 0, 0, 0, 0, u"Y", u"N"},  // delivered beyond: 0
      {u"2201", u"S1", u"0007", u"A001", u"W03", 4, 0, 0, 0, 0, 0, u"Y", u"N"},
      {u"2201", u"S1", u"0008", u"A001", u"W01", 5, 1, 3, 1, 2, 0, u"N", u"N"},  // pending 4 and 4
      {u"2201", u"S1", u"0009", u"A001", u"W02", 9, 0, 0, 0, 0, 0, u"N", u"Y"},  // unconfirmed but closed
      {u"2201", u"S1", u"0010", u"A001", u"W02", 1, 0, 0, 0, 0, 0, u"N", u"N"},
      {u"2201", u"S1", u"0011", u"A001", u"W01", 1, 0, 0, 3, 0, 0, u"N", u"N"},  // gift delivered beyond: 0
      {u"2201", u"S1", u"0012", u"A009", u"W04", 4, 0, 0, 0, 0, 0, u"Y", u"N"},
      {u"2201", u"S1", u"0013", u"A009", u"W01", 11, 0, 0, 0, 0, 0, u"Y", u"N"},
  };
  for (const Line& l : lines) AddLine(l);
  // The seeded 3 stay the whole answer for W04, since this closed issue and the unconfirmed 0003
  // count nothing. A wrong filter would show at once, as 5 or 7 more.
  AddIssue(u"0001", u"A009", u"W04", 5, 0, 0, u"Y", u"Y");    // closed
  // What is sold is taken off like what is returned: 2 - 0 - 0.5 = 1.5. With the seeded 3 in W04
  // this gives 4.5 for factory 01.
  AddIssue(u"0002", u"A009", u"W01", 2, 0, 0.5, u"Y", u"N");  // 1.5 still out
  AddIssue(u"0003", u"A009", u"W04", 7, 0, 0, u"N", u"N");    // not confirmed
  AddIssue(u"0004", u"A009", u"W01", 1, 2, 0, u"Y", u"N");    // came back beyond: 0

  // Stands for a value left empty. An empty warehouse widens the question to the factory's
  // warehouses, and an empty factory as well widens it to all of them.
  const Variant e(u"");
  struct Case {
    const char* why;
    // Some cases write the name in other letter cases, such as onhand and COPONORDER, because
    // operations are found whatever the case.
    const char16_t* operation;
    Variant values;
    std::vector<double> answer;  // one element: a plain number; else the array
    // The operations that answer in packages and CopOnHold return an array even for a single
    // number, and the others a plain value. The shape is part of what the caller relies on, so it
    // is checked besides the numbers.
    bool array;
  } cases[] = {
      {"the warehouse", u"OnHand", VarArrayOf({u"A001", u"Y", u"01", u"W01"}), {500}, false},
      {"the warehouse over the factory", u"OnHand", VarArrayOf({u"A001", u"Y", u"02", u"W01"}), {500}, false},
      {"the factory's warehouses", u"OnHand", VarArrayOf({u"A001", u"Y", u"01", e}), {597}, false},
      {"the other factory", u"OnHand", VarArrayOf({u"A001", u"Y", u"02", e}), {7}, false},
      {"every warehouse", u"OnHand", VarArrayOf({u"A001", u"Y", e, e}), {604}, false},
      {"no stock row", u"OnHand", VarArrayOf({u"A001", u"Y", u"01", u"W09"}), {0}, false},
      {"a quote in the item", u"onhand", VarArrayOf({u"A'001", u"Y", e, u"W01"}), {0}, false},
      {"in packages of 10", u"OnHandPack", VarArrayOf({u"A009", u"Y", u"01", e}), {3.5}, true},
      {"no packages", u"OnHandPack", VarArrayOf({u"A001", u"Y", e, u"W01"}), {0}, true},
      {"confirmed open lines", u"CopOnOrder", VarArrayOf({u"A001", e, u"01", u"W01", u"N"}), {9}, false},
      {"of the factory", u"CopOnOrder", VarArrayOf({u"A001", e, u"01", e, u"N"}), {12}, false},
      {"of every warehouse", u"CopOnOrder", VarArrayOf({u"A001", e, e, e, u"N"}), {16}, false},
      {"of the other factory", u"COPONORDER", VarArrayOf({u"A001", e, u"02", e, u"N"}), {4}, false},
      {"on order in packages", u"CopOnOrderPack", VarArrayOf({u"A009", e, e, u"W04", u"N"}), {0.4}, true},
      {"pending in the warehouse",
       u"CopOnHold",
       VarArrayOf({u"A001", e, e, e, e, e, e, u"W01", u"Y", u"Y"}),
       {11, 4},
       true},
      {"pending elsewhere", u"CopOnHold", VarArrayOf({u"A001", e, e, e, e, e, e, u"W02", u"Y", u"Y"}), {1, 0}, true},
      {"pending anywhere", u"CopOnHold", VarArrayOf({u"A001", e, e, e, e, e, e, e, u"Y", u"Y"}), {12, 4}, true},
      {"nothing pending", u"CopOnHold", VarArrayOf({u"A009", e, e, e, e, e, e, u"W04", u"Y", u"Y"}), {0, 0}, true},
      {"issued from the warehouse", u"InvOnHold", VarArrayOf({u"1", u"A009", e, u"01", u"W04", u"N"}), {3}, false},
      {"issued in the factory", u"InvOnHold", VarArrayOf({u"1", u"A009", e, u"01", e, u"N"}), {4.5}, false},
      {"issued in the other factory", u"InvOnHold", VarArrayOf({u"1", u"A009", e, u"02", e, u"N"}), {0}, false},
      {"issued in packages", u"InvOnHoldPack", VarArrayOf({u"1", u"A009", e, e, u"W04", u"N"}), {0.3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Variant answer = Counter(c.operation, c.values);
    // Numbers answers an empty list for a plain value, so a lost array fails the comparison here
    // instead of stopping the test.
    if (c.array)
      EXPECT_EQ(Numbers(answer), c.answer);
    else
      EXPECT_DOUBLE_EQ(answer.ToDouble(), c.answer.at(0)) << U8(plat::VarToStr(answer));
    EXPECT_EQ(answer.IsArray(), c.array);
  }
}

// A line moves from pending to on order when it is confirmed, and out of
// both when it is delivered or closed; stock and issues stay as they are.
TEST_F(SalesStockCreditTest, AStoredOrderCountsOnOrderOnceItIsConfirmedAndNoLongerOnceClosed) {
  const WideString on = u"CopOnOrder", held = u"CopOnHold";
  const Variant e(u"");
  const Variant orderValues = VarArrayOf({u"A009", e, u"01", u"W04", u"N"});
  const Variant holdValues = VarArrayOf({u"A009", e, e, e, e, e, e, u"W04", u"Y", u"Y"});
  // One line with 4 ordered and 1 as a gift, not confirmed yet: on hold it shows as the pair 4 and
  // 1, while on order it will count as the single sum 5.
  AddLine({u"2201", u"S2", u"0001", u"A009", u"W04", 4, 0, 1, 0, 0, 0, u"N", u"N"});
  EXPECT_DOUBLE_EQ(Counter(on, orderValues).ToDouble(), 0);
  EXPECT_EQ(Numbers(Counter(held, holdValues)), (std::vector<double>{4, 1}));
  // The tables are changed directly and the same questions asked again, so each answer has to come
  // from the rows as they are now and not from a total kept since the first call.
  db_->Execute(u"UPDATE COPTD SET TD021 = 'Y' WHERE TD002 = 'S2'");
  EXPECT_DOUBLE_EQ(Counter(on, orderValues).ToDouble(), 5);
  EXPECT_EQ(Numbers(Counter(held, holdValues)), (std::vector<double>{0, 0}));
  // Delivery comes off the ordered part only: (4 - 1.5) + 1 = 3.5.
  db_->Execute(u"UPDATE COPTD SET TD009 = 1.5 WHERE TD002 = 'S2'");
  EXPECT_DOUBLE_EQ(Counter(on, orderValues).ToDouble(), 3.5);
  db_->Execute(u"UPDATE COPTD SET TD016 = 'Y' WHERE TD002 = 'S2'");
  EXPECT_DOUBLE_EQ(Counter(on, orderValues).ToDouble(), 0);
  // Seeded stock and issues are asked last, after all the changes to the order line, to show that
  // none of them moved these two figures.
  EXPECT_DOUBLE_EQ(Counter(u"OnHand", VarArrayOf({u"A009", u"Y", u"01", u"W04"})).ToDouble(), 10);
  EXPECT_DOUBLE_EQ(Counter(u"InvOnHold", VarArrayOf({u"1", u"A009", e, u"01", u"W04", u"N"})).ToDouble(), 3);
}

// ---- Credit ----------------------------------------------------------------------------------

// Seeded: C005 (limit 100,000, 10 % over it) with balances 20,000 notes,
// 30,000 receivable, 5,000 unbilled and 1,000 shipped; its branch C006 under
// its limit (8,000 receivable, 2,000 unbilled, 500 shipped; its own limit
// 20,000); C001 12,000 receivable and a limit of 500,000.
TEST_F(SalesStockCreditTest, CreditCtrlSumsBalancesAndOpenConfirmedOrdersInLocalCurrencyAgainstTheLimit) {
  // Adds an order head only; its lines follow through AddLine under the same number. Amount and
  // tax are in the order's currency, and rate turns them into local currency.
  const auto order = [&](const char16_t* number, const char16_t* customer, const char16_t* confirmed, double amount,
                         double tax, double rate) {
    db_->Execute(
        u"INSERT INTO COPTC (TC001, TC002, TC004, TC027, TC029, TC030, TC009) VALUES ('2201', ?, ?, ?, ?, ?, ?)",
        {number, customer, confirmed, amount, tax, rate});
  };
  // O1: 1,050 with tax; of its lines (600 and 400) 60 % and all are open: 798.
  order(u"O1", u"C005", u"Y", 1000, 50, 1);
  // The open share of a line's amount follows its quantities: 600 * 6 / 10 = 360, and with the
  // untouched 400 that is 760. The head's tax of 50 on 1,000 is spread in proportion, so 760 *
  // 1.05 = 798.
  AddLine({u"2201", u"O1", u"0001", u"A001", u"W01", 10, 4, 0, 0, 0, 0, u"Y", u"N", 600});
  AddLine({u"2201", u"O1", u"0002", u"A001", u"W01", 5, 0, 0, 0, 0, 0, u"Y", u"N", 400});
  // Not confirmed, closed, delivered beyond, or another customer's: none.
  order(u"O2", u"C005", u"N", 700, 0, 1);
  // Head and line are both unconfirmed here, as they are both confirmed in the orders that count.
  AddLine({u"2201", u"O2", u"0001", u"A001", u"W01", 7, 0, 0, 0, 0, 0, u"N", u"N", 700});
  order(u"O3", u"C005", u"Y", 500, 0, 1);
  // The head is confirmed and only the line is closed, by the small letter y, so the order's 500
  // must drop out because of the line.
  AddLine({u"2201", u"O3", u"0001", u"A001", u"W01", 5, 0, 0, 0, 0, 0, u"Y", u"y", 500});
  order(u"O4", u"C005", u"Y", 200, 0, 1);
  // Delivering 3 of 2 leaves nothing open. A share of -1 / 2 would wrongly lower the customer's
  // total by 100.
  AddLine({u"2201", u"O4", u"0001", u"A001", u"W01", 2, 3, 0, 0, 0, 0, u"Y", u"N", 200});
  // The branch's order in USD at 31.2: 3,120.
  order(u"O5", u"C006", u"Y", 100, 0, 31.2);
  // Counts for C006 itself and for its head office C005, whose ordered amount becomes 798 + 3,120
  // = 3,918.
  AddLine({u"2201", u"O5", u"0001", u"A001", u"W01", 1, 0, 0, 0, 0, 0, u"Y", u"N", 100});
  // C001's order of 100.4 rounds to whole NTD.
  order(u"O6", u"C001", u"Y", 100.4, 0, 1);
  AddLine({u"2201", u"O6", u"0001", u"A001", u"W01", 1, 0, 0, 0, 0, 0, u"Y", u"N", 100.4});

  struct Case {
    const char* why;
    Variant values;
    // The total is the sum of notes, receivable, unbilled, ordered and shipped: 20,000 + 38,000 +
    // 7,000 + 3,918 + 1,500 = 70,418 for C005. Both is the limit with its excess, 100,000 +
    // 10,000, and the balance is both less the total, 39,582. Shipped stands last in the answer
    // although it is part of the total.
    std::vector<double> answer;  // notes, receivable, unbilled, ordered, total, limit, excess, balance, both, shipped
  } cases[] = {
      {"a head office with its branch",
       VarArrayOf({u"C005"}),
       {20000, 38000, 7000, 3918, 70418, 100000, 10000, 39582, 110000, 1500}},
      {"the order being checked left out",
       VarArrayOf({u"C005", u"2201", u"O1"}),
       {20000, 38000, 7000, 3120, 69620, 100000, 10000, 40380, 110000, 1500}},
      {"another order's key leaves out nothing",
       VarArrayOf({u"C005", u"2201", u"O9"}),
       {20000, 38000, 7000, 3918, 70418, 100000, 10000, 39582, 110000, 1500}},
      {"the branch alone", VarArrayOf({u"C006"}), {0, 8000, 2000, 3120, 13620, 20000, 0, 6380, 20000, 500}},
      {"rounded to the local amount decimals",
       VarArrayOf({u"C001"}),
       {0, 12000, 0, 100, 12100, 500000, 0, 487900, 500000, 0}},
      {"no settings or balances", VarArrayOf({u"C002"}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no customer", VarArrayOf({u""}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a quote in the customer", VarArrayOf({u"C'005"}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The lists are compared exactly and not within a tolerance, which works because the amounts
    // come back rounded to whole local units.
    EXPECT_EQ(Numbers(Counter(u"CreditCtrl", c.values)), c.answer);
  }
  // A value alone is the customer too.
  EXPECT_EQ(Numbers(Counter(u"creditctrl", Variant(u"C006"))).at(7), 6380);
}

// ---- Prices ----------------------------------------------------------------------------------

// A001: 10 NTD a PCS, 12 PCS a BOX; retail 15 and levels 14 to 9 a PCS.
// C001's price of A001 in BOX from 2025: 105, 100 from 10, 95 from 50.
// USD's "I" rate: 30.5 from 2024, 31.2 from 2024-06-01; NTD prices have 2
// decimals, USD ones 4.
TEST_F(SalesStockCreditTest, PriceListAnswersEachPriceBeforeAndAfterTheCustomersDiscount) {
  // Keeps the eight values in the order PriceList expects. A tax type of 1 adds the rate to the
  // prices; with 2 the rate is ignored, as the first case shows by passing 0.05 and still
  // expecting 100.
  const auto values = [](const char16_t* customer, const char16_t* item, const char16_t* unit, const char16_t* currency,
                         const char16_t* date, const char16_t* taxType, double quantity, double taxRate) {
    return VarArrayOf({customer, item, unit, currency, date, taxType, quantity, taxRate});
  };
  struct Case {
    const char* why;
    Variant values;
    // A price that does not exist is 0 and not left out, so positions hold. C001 has a price for
    // BOX only, hence 0 when asked in PCS, and C003 has none itself but shows its head office's
    // 105 in the last place.
    std::vector<double> before;  // customer, standard, retail, six levels, then the head office's
    // The discount is applied before rounding. In USD the standard price is 120 / 31.2 = 3.8462,
    // and after 0.9 it is 108 / 31.2 = 3.4615; discounting the rounded 3.8462 would give 3.4616.
    std::vector<double> after;
    double discount;
  } cases[] = {
      {"the customer's break at the quantity",
       values(u"C001", u"A001", u"BOX", u"NTD", u"20250615", u"2", 20, 0.05),
       {100, 120, 180, 168, 156, 144, 132, 120, 108, 0},
       {100, 120, 180, 168, 156, 144, 132, 120, 108, 0},
       1},
      {"tax included adds the rate",
       values(u"C001", u"A001", u"BOX", u"NTD", u"20250615", u"1", 60, 0.05),
       {99.75, 126, 189, 176.4, 163.8, 151.2, 138.6, 126, 113.4, 0},
       {99.75, 126, 189, 176.4, 163.8, 151.2, 138.6, 126, 113.4, 0},
       1},
      {"one stock unit",
       values(u"C001", u"A001", u"PCS", u"NTD", u"20250615", u"2", 1, 0),
       {0, 10, 15, 14, 13, 12, 11, 10, 9, 0},
       {0, 10, 15, 14, 13, 12, 11, 10, 9, 0},
       1},
      {"a branch priced by its head office",
       values(u"C003", u"A001", u"BOX", u"NTD", u"20250615", u"2", 5, 0),
       {0, 120, 180, 168, 156, 144, 132, 120, 108, 105},
       {0, 120, 180, 168, 156, 144, 132, 120, 108, 105},
       1},
      {"the customer's discount",
       values(u"C006", u"A001", u"BOX", u"NTD", u"20250615", u"2", 1, 0),
       {0, 120, 180, 168, 156, 144, 132, 120, 108, 0},
       {0, 114, 171, 159.6, 148.2, 136.8, 125.4, 114, 102.6, 0},
       0.95},
      {"a foreign currency at the date's rate",
       values(u"C002", u"A001", u"BOX", u"USD", u"20240615", u"2", 1, 0),
       {3.5, 3.8462, 5.7692, 5.3846, 5, 4.6154, 4.2308, 3.8462, 3.4615, 0},
       {3.15, 3.4615, 5.1923, 4.8462, 4.5, 4.1538, 3.8077, 3.4615, 3.1154, 0},
       0.9},
      {"no currency yet is the local one",
       values(u"C001", u"A001", u"PCS", u"", u"20250615", u"2", 1, 0),
       {0, 10, 15, 14, 13, 12, 11, 10, 9, 0},
       {0, 10, 15, 14, 13, 12, 11, 10, 9, 0},
       1},
      {"an unknown item",
       values(u"C001", u"A999", u"PCS", u"NTD", u"20250615", u"2", 1, 0),
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The answer holds two blocks of ten, nine prices and a factor each, and then the head
    // office's price before and after discount.
    const std::vector<double> got = Numbers(Counter(u"PriceList", c.values));
    // Must stop the test when it fails, since the slices below reach up to position 21.
    ASSERT_EQ(got.size(), 22u);
    std::vector<double> before(got.begin(), got.begin() + 9), after(got.begin() + 10, got.begin() + 19);
    // The head office's prices are moved from the end to the tenth place of each list, so that a
    // case reads as one row.
    before.push_back(got[20]);
    after.push_back(got[21]);
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, c.after);
    // The first block's factor is 1 whatever the customer, because its prices are those before the
    // discount.
    EXPECT_DOUBLE_EQ(got[9], 1);
    EXPECT_DOUBLE_EQ(got[19], c.discount);
  }
}

TEST_F(SalesStockCreditTest, PriceListFailsForACurrencyWithoutARateOrAUnitWithoutAFactor) {
  struct Case {
    Variant values;
    // Each text must occur somewhere in the message, so its wording may change as long as it names
    // the currency and date, the item and unit, or the bad value. The first date lies one day
    // before USD's earliest rate.
    std::vector<std::string> named;
  } cases[] = {
      {VarArrayOf({u"C002", u"A001", u"BOX", u"USD", u"20231231", u"2", 1, 0}), {"USD", "20231231"}},
      {VarArrayOf({u"C002", u"A001", u"BOX", u"EUR", u"20240615", u"2", 1, 0}), {"EUR", "20240615"}},
      {VarArrayOf({u"C001", u"A001", u"KG", u"NTD", u"20250615", u"2", 1, 0}), {"A001", "KG"}},
      {VarArrayOf({u"C001", u"A001", u"BOX", u"NTD", u"20250615", u"2", u"many", 0}), {"many"}},
  };
  for (const Case& c : cases) {
    const std::string text = Failure(u"PriceList", c.values);
    for (const std::string& name : c.named) EXPECT_NE(text.find(name), std::string::npos) << text;
  }
}

// ---- Job queues ------------------------------------------------------------------------------

TEST_F(SalesStockCreditTest, NrcJobsAreQueuedInOrderAndRefusedWhenMalformedOrStillOpen) {
  const Variant e(u"");
  // Answers 0 for a job taken, 1 for malformed data and 2 for the same job still open.
  const auto job = [&](const Variant& data) {
    return Counter(u"INSERTNRCJOB", VarArrayOf({u"DEMO", u"USER1", data, u"950"})).ToInt();
  };
  // The long form has nine values, the last being VOID, and the second job below uses the short
  // form of five. The quote in the key must reach the table unchanged.
  const Variant voidJob =
      VarArrayOf({u"2201||O'1", u"VORI06", u"JO3B86", u"N", u"pos.orgorder.update", e, e, e, u"VOID"});
  EXPECT_EQ(job(voidJob), 0);
  EXPECT_EQ(job(VarArrayOf({u"2201||O2", u"VORI06", u"JOVB86", u"N", u"pos.orgorder.update"})), 0);
  struct Refusal {
    const char* why;
    Variant data;
    int answer;
  } refusals[] = {
      {"the same job still open", voidJob, 2},
      {"no array", Variant(u"2201||O3"), 1},
      {"four values", VarArrayOf({u"2201||O3", u"VORI06", u"JOVB86", u"N"}), 1},
      {"ten values", VarArrayOf({u"2201||O3", u"VORI06", u"JO3B86", u"N", u"s", e, e, e, u"VOID", e}), 1},
      {"no key", VarArrayOf({e, u"VORI06", u"JOVB86", u"N", u"pos.orgorder.update"}), 1},
  };
  // Runs before the table is read, so the count of two rows below also proves that no refused job
  // was stored.
  for (const Refusal& r : refusals) EXPECT_EQ(job(r.data), r.answer) << r.why;

  // The job's values fill NQ004 onwards in their order, so the ninth, VOID, lands in NQ012, which
  // stays empty for the short form. Of NQ014 only the length is compared.
  const host::QueryResult rows = db_->Query(
      u"SELECT NQ001, NQ002, NQ003, NQ004, NQ005, NQ006, NQ007, NQ008, NQ009, NQ012, NQ013, LENGTH(NQ014) "
      u"FROM NRCJOBQUE ORDER BY NQ001");
  ASSERT_EQ(rows.rows.size(), 2u);
  const std::vector<std::vector<std::string>> want = {
      {"1", "DEMO", "USER1", "2201||O'1", "VORI06", "JO3B86", "N", "pos.orgorder.update", "", "VOID", "950", "14"},
      {"2", "DEMO", "USER1", "2201||O2", "VORI06", "JOVB86", "N", "pos.orgorder.update", "", "", "950", "14"},
  };
  for (std::size_t r = 0; r < want.size(); ++r)
    for (std::size_t c = 0; c < want[r].size(); ++c)
      EXPECT_EQ(U8(plat::VarToStr(rows.rows[r][c])), want[r][c]) << "row " << r << " column " << c;

  // Once worked off, the same job may be queued again.
  db_->Execute(u"UPDATE NRCJOBQUE SET NQ007 = 'Y'");
  // NQ007 decides whether a job is still open: with Y there, the job that was refused with 2 is
  // taken again.
  EXPECT_EQ(Counter(u"insertnrcjob", VarArrayOf({u"DEMO", u"USER1", voidJob, u"950"})).ToInt(), 0);

  // Without the queue the hand-off is accepted as every other one is.
  db_->Execute(u"DROP TABLE NRCJOBQUE");
  // The data is no array and would be refused with 1 if the table existed, so the missing table is
  // noticed before the data is looked at.
  EXPECT_EQ(Counter(u"INSERTNRCJOB", VarArrayOf({u"DEMO", u"USER1", Variant(u"x"), u"950"})).ToInt(), 0);
}

TEST_F(SalesStockCreditTest, CfmJobsAreKeptPerHeadOfficeKeyKindAndCompanyAndFoundAsTheVoidLooksForThem) {
  // The company is not among the values; it comes from the login that Counter passes along, and it
  // is stored in CF004.
  const auto job = [&](const Variant& data, const WideString& company) {
    return Counter(u"INSERTCFMJOB", VarArrayOf({u"USER1", u"GRP1", data, u"950"}), company).ToInt();
  };
  const auto data = [](const char16_t* headOffice, const char16_t* key) {
    return VarArrayOf({headOffice, key, u"1", headOffice, u"FC'01", u"VORI06", u"HEKB18", u"ST01"});
  };
  EXPECT_EQ(job(data(u"HQ", u"2201||O'1"), u"DEMO"), 0);
  EXPECT_EQ(job(data(u"HQ", u"2201||O'1"), u"DEMO"), 2);   // queued already
  EXPECT_EQ(job(data(u"HQ", u"2201||O'1"), u"OTHER"), 0);  // another company's own job
  EXPECT_EQ(job(data(u"HQ", u"2201||O2"), u"DEMO"), 0);
  // Seven values instead of eight are refused, and so are an empty head office, an empty key and
  // data that is no array.
  EXPECT_EQ(job(VarArrayOf({u"HQ", u"2201||O3", u"1", u"HQ", u"FC", u"VORI06", u"HEKB18"}), u"DEMO"), 1);
  EXPECT_EQ(job(data(u"", u"2201||O3"), u"DEMO"), 1);
  EXPECT_EQ(job(data(u"HQ", u""), u"DEMO"), 1);
  EXPECT_EQ(job(Variant(u"HQ"), u"DEMO"), 1);

  // The filter leaves out OTHER's job, and by CF002 the key with O'1 sorts before O2, so row 0 is
  // the first job sent.
  const host::QueryResult rows = db_->Query(
      u"SELECT CF001, CF002, CF003, CF004, CF005, CF006, CF007, CF008, CF009, CF010, CF011, CF012 FROM CFMJOBQUE "
      u"WHERE CF004 = 'DEMO' ORDER BY CF002");
  ASSERT_EQ(rows.rows.size(), 2u);
  const std::vector<std::string> first = {"HQ",     "2201||O'1", "1",    "DEMO",  "HQ",   "FC'01",
                                          "VORI06", "HEKB18",    "ST01", "USER1", "GRP1", "950"};
  for (std::size_t c = 0; c < first.size(); ++c) EXPECT_EQ(U8(plat::VarToStr(rows.rows[0][c])), first[c]) << c;

  // The void's test for a queued job: head office, key, kind "1" and the
  // login's company, every value bound.
  Variant ask =
      VarArrayOf({u"SELECT CF001 FROM CFMJOBQUE WHERE CF001 = :HQ AND CF002 = :KEY AND CF003 = '1' AND "
                  u"CF004 = :COMPANY",
                  u"CF001", VarArrayOf({u"HQ", u"2201||O'1", u"DEMO"})});
  const Variant found = data_.Counter(u"SimpleSql", ask, u"DEMO", u"");
  ASSERT_TRUE(found.IsArray());
  // The answer is an array of arrays, and its very first value is the field asked for.
  EXPECT_EQ(U8(plat::VarToStr(found.Array().Items().at(0).Array().Items().at(0))), "HQ");
}

}  // namespace
