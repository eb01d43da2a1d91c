// A return line's returned quantity and unit, typed into the body grid of
// the return window as a person types them, against the SQLite application
// server with the sales and return seeds: the check against the order
// line's delivered quantity, the price and amount again, the package and
// picking quantities the server converts.
#include <string>
#include <vector>

#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;
using returntest::Vori09LineTest;

// Order 2201-R240301 line 0001 delivered 5 BOX of A001 at 100: the
// quantity returned against it, counted in the order line's unit, may reach
// 5 BOX and no more; a link to the order asks no price.
TEST_F(Vori09LineTest, NoMoreIsReturnedAgainstAnOrderLineThanItDelivered) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  for (const auto& [field, value] : {std::pair{u"TJ018", u"2201"}, {u"TJ019", u"R240301"}, {u"TJ020", u"0001"}})
    ASSERT_EQ(Cell(field, value), "");
  // The order line brings its unit, price and discount (none).
  EXPECT_EQ(Line(u"TJ008"), "BOX");
  EXPECT_EQ(Number(u"TJ011"), 100);
  EXPECT_EQ(Number(u"TJ011C2"), 1);
  struct Case {
    const char16_t *unit, *quantity;
    const char* result;
    double kept, amount;
  };
  const Case cases[] = {
      {u"BOX", u"5", "", 5, 500},                                      // exactly what was delivered
      {u"BOX", u"6", "refused", 5, 500},                               // one BOX more
      {u"PCS", u"60", "", 60, 6000},                                   // 5 BOX in pieces
      {u"PCS", u"61", "refused", 60, 6000}, {u"PCS", u"0", "", 0, 0},  // nothing returned is not checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.unit) + " " + plat::U8(c.quantity));
    if (Line(u"TJ008") != plat::U8(c.unit)) {
      ASSERT_EQ(Cell(u"TJ008", c.unit), "");
      ASSERT_EQ(Cell(u"TJ011", u"100"), "");
    }
    NewMessages();
    EXPECT_EQ(Cell(u"TJ007", c.quantity), c.result);
    EXPECT_EQ(NewMessages(), *c.result ? Names{"E100016"} : Names{});
    EXPECT_EQ(Number(u"TJ007"), c.kept);
    EXPECT_EQ(Number(u"TJ011"), 100);
    EXPECT_EQ(Number(u"TJ012"), c.amount);
    if (c.kept != 0) EXPECT_EQ(Number(u"TJ007C2"), 5);
  }
  EXPECT_EQ(plat::U8(dm->FTD010), "BOX");
}

// The amount of a linked line takes the delivery line's discount, else the
// order line's (the rates the delivery-line and order-line rules give).
TEST_F(Vori09LineTest, ALinkedLinesAmountTakesTheDeliveryDiscountBeforeTheOrderDiscount) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  for (const auto& [field, value] : {std::pair{u"TJ015", u"2301"},
                                     {u"TJ016", u"20240301001"},
                                     {u"TJ017", u"0001"},
                                     {u"TJ018", u"2201"},
                                     {u"TJ019", u"R240301"},
                                     {u"TJ020", u"0001"}})
    ASSERT_EQ(Cell(field, value), "");
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TJ011C1"), Variant(0.9), false);
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TJ011C2"), Variant(0.8), false);
  ASSERT_EQ(Cell(u"TJ011", u"100"), "");
  ASSERT_EQ(Cell(u"TJ007", u"2"), "");
  EXPECT_EQ(Number(u"TJ012"), 180);
  // Another delivery type empties the whole delivery link.
  ASSERT_EQ(Cell(u"TJ015", u""), "");
  EXPECT_EQ(Line(u"TJ016"), "");
  EXPECT_EQ(Line(u"TJ017"), "");
  ASSERT_EQ(Cell(u"TJ007", u"3"), "");
  EXPECT_EQ(Number(u"TJ012"), 240);
}

// An item typed into a line linked to a delivery line of another item
// drops the link; the delivery line's own item keeps it.
TEST_F(Vori09LineTest, AnItemOtherThanTheDeliveryLinesDropsTheDeliveryLink) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  for (const auto& [field, value] :
       {std::pair{u"TJ015", u"2301"}, {u"TJ016", u"20240301001"}, {u"TJ017", u"0001"}, {u"TJ018", u"2201"}})
    ASSERT_EQ(Cell(field, value), "");
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  EXPECT_EQ((Names{Line(u"TJ015"), Line(u"TJ016"), Line(u"TJ017"), Line(u"TJ018")}),
            (Names{"2301", "20240301001", "0001", "2201"}));
  ASSERT_EQ(Cell(u"TJ004", u"A002"), "");
  EXPECT_EQ((Names{Line(u"TJ015"), Line(u"TJ016"), Line(u"TJ017"), Line(u"TJ018")}), (Names{"", "", "", ""}));
}

// The unit: the item's own one needs no conversion, any other a factor;
// each brings its own price and the amount (C001 has a price of A001 in DZ,
// which A001 has no factor for; KG has neither, and the server cannot price
// it); while the window fills lines itself a unit still brings its price
// and nothing else happens.
TEST_F(Vori09LineTest, AUnitNeedsAFactorOfTheItemAndBringsItsPrice) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  ASSERT_EQ(Cell(u"TJ007", u"2"), "");
  struct Case {
    const char16_t* unit;
    const char* result;
    const char* kept;
    double price, amount;
  };
  const Case cases[] = {
      {u"DZ", "refused", "BOX", 110, 220},  // no factor
      {u"KG", "failed: CopUnitPrice: item A001 has no factor for the unit \"KG\"", "BOX", 110, 220},
      {u"PCS", "", "PCS", 10, 20},  // the stock unit, at the standard price
      {u"CTN", "", "CTN", 1200, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.unit));
    NewMessages();
    EXPECT_EQ(Cell(u"TJ008", c.unit), c.result);
    EXPECT_EQ(NewMessages(), std::string(c.result) == "refused" ? Names{"E100026"} : Names{});
    EXPECT_EQ(Line(u"TJ008"), c.kept);
    EXPECT_EQ(Number(u"TJ011"), c.price);
    EXPECT_EQ(Number(u"TJ012"), c.amount);
    EXPECT_TRUE(form->G_Valid);
  }
  // As the delivery copy writes a line, its checks silent.
  form->G_Valid3 = false;
  SetFieldByString(dm->cdsBody1->FieldByName(u"TJ008"), u"BOX", false);
  form->G_Valid3 = true;
  EXPECT_EQ(Number(u"TJ011"), 110);
  EXPECT_EQ(Number(u"TJ012"), 2400);
}

// In unit and small-unit quantities (SYS024 "2") the amount is priced on
// the server's decimal reading of the quantity: 2 BOX and 6 PCS of A002
// (12 to a BOX) are 2.5 BOX at 120; otherwise the quantity as typed.
TEST_F(Vori09LineTest, InUnitAndSmallUnitQuantitiesTheAmountIsPricedOnTheDecimalQuantity) {
  struct Case {
    const char* mode;
    double amount;
  };
  // 240.72 in the currency's whole amounts.
  for (const Case& c : {Case{"2", 300}, Case{"1", 241}}) {
    SCOPED_TRACE(c.mode);
    SetParameter("SYS024", c.mode);
    StartLines();
    // The header's currency rule gives the local currency's rate.
    ASSERT_EQ(dm->cdsMain->FieldByName(u"TI009")->AsFloat(), 1);
    ASSERT_EQ(Cell(u"TJ004", u"A002"), "");
    EXPECT_EQ(Editable(u"TJ008"), std::string(c.mode) != "2");
    ASSERT_EQ(Cell(u"TJ007", u"2.006"), "");
    EXPECT_EQ(Number(u"TJ011"), 120);
    EXPECT_DOUBLE_EQ(Number(u"TJ012"), c.amount);
  }
}

// In packaging units (SYS024 "3") a fixed-weight item's packages follow
// its quantity: at once while there are none, after a question once there
// are, without one when the picking quantities changed the quantity or
// the unit changes.
TEST_F(Vori09LineTest, AFixedWeightItemsPackagesFollowItsQuantityAskingOnceThereAreSome) {
  SetParameter("SYS024", "3");
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A003"), "");
  ASSERT_EQ(Line(u"TJ036"), "CTN");
  struct Case {
    const char16_t* quantity;
    bool fromPicking;
    plat::ui::ModalResult answer;
    Names messages;
    double packages;
  };
  const Case cases[] = {
      {u"40", false, plat::ui::mrOk, {}, 2},  // 20 KG to a CTN
      {u"60", false, plat::ui::mrOk, {"C100060"}, 3},
      {u"80", false, plat::ui::mrCancel, {"C100060"}, 3},
      {u"100", true, plat::ui::mrOk, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.quantity));
    if (!c.messages.empty()) driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C100060", c.answer, true});
    // As the picking quantities' rules mark their own change of the quantity.
    dm->cdsBody1TJ089ValidateChange_KEY = c.fromPicking;
    NewMessages();
    ASSERT_EQ(Cell(u"TJ007", c.quantity), "");
    dm->cdsBody1TJ089ValidateChange_KEY = false;
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Number(u"TJ035"), c.packages);
    EXPECT_TRUE(form->G_Valid2);
  }
  ASSERT_EQ(Cell(u"TJ008", u"CTN"), "");
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_EQ(Number(u"TJ035"), 100);
}

// A package count the server cannot work out fails the item, and the
// package switch is set again.
TEST_F(Vori09LineTest, APackageCountTheServerCannotWorkOutFailsTheItemAndTheSwitchIsSetAgain) {
  SetParameter("SYS024", "3");
  StartLines();
  EXPECT_EQ(Cell(u"TJ004", u"R003"), "failed: UnitConvert: item R003 has no factor for the unit \"BAG\"");
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_TRUE(form->G_Valid);
}

// An item picked in a large and a small unit: the quantity in both.
TEST_F(Vori09LineTest, ThePickingQuantitiesFollowTheQuantity) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A002"), "");
  EXPECT_EQ((Names{Line(u"TJ090"), Line(u"TJ092")}), (Names{"BOX", "PCS"}));
  ASSERT_EQ(Cell(u"TJ007", u"2.5"), "");
  EXPECT_EQ(Number(u"TJ089"), 2);
  EXPECT_EQ(Number(u"TJ091"), 6);
  EXPECT_TRUE(dm->F_MB154);
  // An item without picking units has no picking quantities.
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  ASSERT_EQ(Cell(u"TJ007", u"3"), "");
  EXPECT_EQ((Names{Line(u"TJ090"), Line(u"TJ092")}), (Names{"", ""}));
  EXPECT_EQ(Number(u"TJ089"), 0);
  EXPECT_EQ(Number(u"TJ091"), 0);
}

}  // namespace
