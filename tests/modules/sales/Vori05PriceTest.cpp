// A quotation line's price, discount, amount, gift quantity and price floor
// as a person reaches them: typed into the body grid's cells of a started
// quotation window and the line left for the next, against the SQLite
// application server's price operations and the module's seed.
#include <string>
#include <vector>

#include "tests/modules/sales/Vori05Support.h"

namespace {

using quotetest::Names;
using quotetest::QuoteLinesTest;

class Vori05PriceTest : public QuoteLinesTest {
 protected:
  // A020: priced under control at half the customer's price at the most,
  // C001 having no price of its own for it (its standard price of 30 a PCS
  // is the customer's price too): its floor (15) lies below its standard
  // price, so that only the standard price refuses.
  void StoreHalfFloorItem() {
    StoreRow(u"INVMB", {{u"MB001", Variant(u"A020")},
                        {u"MB002", Variant(u"低限品")},
                        {u"MB004", Variant(u"PCS")},
                        {u"MB047", Variant(30)},
                        {u"MB049", Variant(u"Y")},
                        {u"MB050", Variant(0.5)}});
  }
  // The line's item, quantity and amount typed.
  void TypePricedLine(const char16_t* item, const char16_t* quantity, const char16_t* amount) {
    ASSERT_EQ(Cell(u"TB004", item), "");
    ASSERT_EQ(Cell(u"TB007", quantity), "");
    if (amount) ASSERT_EQ(Cell(u"TB010", amount), "");
  }
};

// Only pricing method 2 asks the server for the customer's price (C001's
// 110 a BOX of A001); any other method prices the line at 0.
TEST_F(Vori05PriceTest, OnlyPricingMethod2PricesTheLine) {
  struct Case {
    const char16_t* method;
    double price, amount;
  };
  const std::vector<Case> cases = {{u"1", 0, 0}, {u"", 0, 0}, {u"3", 0, 0}, {u"2", 110, 220}};
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.method));
    SetHead(u"TA012", c.method);
    EXPECT_EQ(Cell(u"TB007", u"2"), "");
    EXPECT_DOUBLE_EQ(Number(u"TB009"), c.price);
    EXPECT_DOUBLE_EQ(Number(u"TB010"), c.amount);
  }
}

// Price, discount and amount follow whichever the person types: the price
// and the discount give the amount, an amount typed gives a line without a
// price its price and a priced line its discount.
TEST_F(Vori05PriceTest, PriceDiscountAndAmountFollowWhicheverIsTyped) {
  struct Step {
    const char* name;
    const char16_t* field;
    const char16_t* text;
    double price, discount, amount;
  };
  const std::vector<Step> steps = {
      {"a line priced at 0", u"TB007", u"4", 0, 1, 0},
      {"an amount gives the price", u"TB010", u"200", 50, 1, 200},
      {"an amount gives the discount", u"TB010", u"180", 50, 0.9, 180},
      {"a discount gives the amount", u"TB025", u"80", 50, 0.8, 160},
      {"a price gives the amount", u"TB009", u"60", 60, 0.8, 192},
      // Pricing method 1 prices a line at 0 whenever its quantity changes.
      {"a quantity prices the line again", u"TB007", u"5", 0, 0.8, 0},
  };
  BeginQuotation({{u"TA012", u"1"}});
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Cell(s.field, s.text), "");
    EXPECT_DOUBLE_EQ(Number(u"TB009"), s.price);
    EXPECT_NEAR(Number(u"TB025"), s.discount, 1e-12);
    EXPECT_DOUBLE_EQ(Number(u"TB010"), s.amount);
  }
}

// A gift rule of C001 giving 1 per 10 BOX of A001 gives 2 for 25 and none
// for 9; C001's rule of A009 gives 1 per 5.
TEST_F(Vori05PriceTest, TheCustomersGiftRuleGivesTheGiftQuantity) {
  StoreRow(u"COPML", {{u"ML001", Variant(u"C001")},
                      {u"ML002", Variant(u"A001")},
                      {u"ML003", Variant(u"BOX")},
                      {u"ML004", Variant(u"20240101")},
                      {u"ML006", Variant(0)},
                      {u"ML007", Variant(10)},
                      {u"ML008", Variant(1)}});
  struct Case {
    const char16_t* item;
    const char16_t* quantity;
    double gift;
  };
  const std::vector<Case> cases = {{u"A001", u"25", 2}, {u"A001", u"9", 0}, {u"A009", u"12", 2}, {u"A002", u"30", 0}};
  BeginQuotation();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.quantity));
    ASSERT_EQ(Cell(u"TB004", c.item), "");
    EXPECT_EQ(Cell(u"TB007", c.quantity), "");
    EXPECT_DOUBLE_EQ(Number(u"TB015"), c.gift);
  }
}

// A004 sells under control no lower than 80 % of C001's 50 a PCS: ten of it
// not below 400 (its standard 300 lies lower); A020 not below its standard
// 300. Without the type's or the item's control a line below the standard
// is only warned of.
TEST_F(Vori05PriceTest, ALineBelowItsFloorOrTheStandardPriceIsNotPosted) {
  StoreHalfFloorItem();
  struct Case {
    const char* name;
    const char16_t* typeControl;  // TA001C2
    const char16_t* item;
    const char16_t* amount;
    std::string refused;
    Names messages;
  };
  const std::vector<Case> cases = {
      {"half a percent below the floor", u"Y", u"A004", u"398", "refused", {"E100343"}},
      {"on the floor", u"Y", u"A004", u"400", "", {}},
      {"below the standard price", u"Y", u"A020", u"280", "refused", {"E100548"}},
      {"the type without control", u"N", u"A004", u"290", "", {"W100115"}},
      {"an item without control", u"Y", u"A001", u"1000", "", {"W100115"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginQuotation({{u"TA001C2", c.typeControl}});
    TypePricedLine(c.item, u"10", c.amount);
    NewMessages();
    EXPECT_EQ(LeaveLine(), c.refused);
    EXPECT_EQ(NewMessages(), c.messages);
    // A refused line stays as typed, open on the person's amount.
    if (!c.refused.empty()) EXPECT_EQ(plat::U8(plat::FloatToStr(Number(u"TB010"))), plat::U8(c.amount));
  }
}

// While the window duplicates a quotation a line under its floor is priced
// again at the customer's price at 100 % and named for the window; a line
// above it keeps its price.
TEST_F(Vori05PriceTest, ACopiedLineBelowItsFloorIsPricedAgain) {
  BeginQuotation({{u"TA001C2", u"Y"}});
  for (const char16_t* amount : {u"398", u"450", u"390"}) {
    SCOPED_TRACE(plat::U8(amount));
    form->FIsCopySelf = false;
    TypePricedLine(u"A004", u"10", amount);
    form->FIsCopySelf = true;
    EXPECT_EQ(LeaveLine(), "");
  }
  form->FIsCopySelf = false;
  EXPECT_EQ(BodyLines({u"TB003", u"TB009", u"TB025", u"TB010"}),
            (Names{"0001|50|100.00%|500", "0002|50|90.00%|450", "0003|50|100.00%|500", "0004|0|100.00%|0"}));
  EXPECT_EQ(plat::U8(form->FUnitPriceStr), "0001, 0003");
}

// The floor a line is held to is its own: after a line of another item was
// checked, the first line's floor is still its own customer price's.
TEST_F(Vori05PriceTest, TheFloorOfALineIsItsOwn) {
  StoreHalfFloorItem();
  BeginQuotation({{u"TA001C2", u"Y"}});
  TypePricedLine(u"A004", u"10", u"500");
  ASSERT_EQ(LeaveLine(), "");
  TypePricedLine(u"A020", u"10", u"300");
  ASSERT_EQ(LeaveLine(), "");
  EXPECT_DOUBLE_EQ(dm->FAMT_1, 15);
  ASSERT_EQ(LeaveLine(u"Up"), "");
  ASSERT_EQ(LeaveLine(u"Up"), "");
  ASSERT_EQ(Line(u"TB004"), "A004");
  EXPECT_DOUBLE_EQ(dm->LineFloorPrice(), 40);
}

// The price-control tables' request (fourteen values) is sent only from
// HXDB16.0.0040 with the price-control system in use: then C001's
// controlled price of 99 a BOX of A001 comes, else its own of 110.
TEST_F(Vori05PriceTest, TheControlledPriceIsAskedFromItsVersionWithItsSystemInUse) {
  StoreRow(u"PCCMH", {{u"MH001", Variant(u"C001")},
                      {u"MH002", Variant(u"A001")},
                      {u"MH003", Variant(u"BOX")},
                      {u"MH004", Variant(u"NTD")},
                      {u"MH017", Variant(u"20240101")},
                      {u"MH023", Variant(u"####################")},
                      {u"MH008", Variant(99)}});
  struct Case {
    const char* version;
    const char16_t* systems;
    double price;
  };
  const std::vector<Case> cases = {
      {"HXDB16.0.0040", u"PCC", 99}, {"HXDB16.0.0040", u"COP", 110}, {"HXDB16.0.0030", u"PCC", 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + plat::U8(c.systems));
    SetDBVersion(c.version);
    StartWithSystems(c.systems);
    BeginQuotation();
    ASSERT_EQ(Cell(u"TB004", u"A001"), "");
    EXPECT_EQ(Cell(u"TB007", u"1"), "");
    EXPECT_DOUBLE_EQ(Number(u"TB009"), c.price);
  }
}

}  // namespace
