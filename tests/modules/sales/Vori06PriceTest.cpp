// An order line's price, discount and amount through TdmVori06 in a started
// window, against the SQLite application server and its price operations:
// the price, discount and amount rules and their switches, the amount
// default, the customer price request of twelve and fourteen values, and
// the price checks of a line's post, also while the window copies an order.
#include <string>
#include <vector>

#include "tests/modules/sales/Vori06Support.h"

namespace {

using formstest::Names;
using plat::WideString;
using plat::data::Field;
using plat::ui::ModalStep;
using salestest::Vori06Test;

class Vori06PriceTest : public Vori06Test {
 protected:
  Field* Head(const char16_t* name) { return dm->cdsMain->FieldByName(name); }
  Field* Line(const char16_t* name) { return dm->cdsBody1->FieldByName(name); }
  double LineNumber(const char16_t* name) { return Line(name)->IsNull() ? 0 : Line(name)->AsFloat(); }

  // The window started with the systems given in use ("PCC" ...), listed
  // as the host lists them.
  void StartWith(std::initializer_list<const char16_t*> systems) {
    WideString list;
    for (const char16_t* s : systems) list += (list.empty() ? u"" : u",") + WideString(s);
    Start(u"TC001 <> N''", u"DEMO", SysListOf(list));
  }

  // A new order of C001 in the local currency at 5 %, dated in 2024, and
  // its first line of the item and unit given, quantity, price and
  // discount written with the rules quiet; then the rules switched on as
  // the window's add command and the new-line defaults switch them.
  void NewLine(const char16_t* item, const char16_t* unit, double quantity, double price, double discount) {
    if (!form) Start(u"TC001 <> N''");
    Do(ModalStep::Click(u"btnAdd"));
    form->G_Valid2 = form->G_Valid = form->G_Valid13 = form->G_Valid_TD004 = false;
    Head(u"TC004")->SetAsString(u"C001");
    Head(u"TC008")->SetAsString(u"NTD");
    Head(u"TC009")->SetAsFloat(1);
    Head(u"TC016")->SetAsString(u"2");
    Head(u"TC039")->SetAsString(u"20240315");
    dm->cdsBody1->Append();
    Line(u"TD004")->SetAsString(item);
    Line(u"TD010")->SetAsString(unit);
    Line(u"TD128")->SetAsString(u"1");
    Line(u"TD007")->SetAsString(u"W01");
    Line(u"TD008")->SetAsFloat(quantity);
    Line(u"TD011")->SetAsFloat(price);
    Line(u"TD026")->SetAsFloat(discount);
    Line(u"TD012")->SetAsFloat(0);
    form->G_Valid2 = form->G_Valid = form->G_Valid18 = true;
  }
  void Switches(bool discountRule, bool amountRule) {
    form->G_Valid_TD004 = discountRule;
    form->G_Valid13 = amountRule;
  }
};

// The price rule: amount = price x quantity x discount, only while the
// master, line and new-line switches are set; the line switch is set again.
TEST_F(Vori06PriceTest, ThePriceSetsTheAmountWhileItsSwitchesAreSet) {
  struct Case {
    const char* name;
    bool master, line, newLine;
    double amount;
  };
  const std::vector<Case> cases = {{"all set", true, true, true, 270},
                                   {"master switch clear", false, true, true, 0},
                                   {"line switch clear", true, false, true, 0},
                                   {"new-line switch clear", true, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLine(u"A001", u"BOX", 3, 0, 0.9);
    form->G_Valid2 = c.master;
    form->G_Valid = c.line;
    form->G_Valid18 = c.newLine;
    Line(u"TD011")->SetText(u"100");
    EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), c.amount);
    EXPECT_EQ(form->G_Valid, c.line);
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// Typed into the body grid as a person types the price.
TEST_F(Vori06PriceTest, APriceTypedIntoTheGridGivesTheLinesAmount) {
  NewLine(u"A001", u"BOX", 4, 0, 1);
  TypeIntoCell(0, u"TD011", u"12.5");
  EXPECT_DOUBLE_EQ(LineNumber(u"TD011"), 12.5);
  EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), 50);
}

// The discount rule idles until the item rule first sets its switch.
TEST_F(Vori06PriceTest, TheDiscountSetsTheAmountOnlyOnceItsSwitchIsSet) {
  for (const bool armed : {false, true}) {
    SCOPED_TRACE(armed);
    NewLine(u"A001", u"BOX", 3, 100, 1);
    Switches(armed, false);
    Line(u"TD026")->SetText(u"90");
    EXPECT_DOUBLE_EQ(LineNumber(u"TD026"), 0.9);
    EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), armed ? 270 : 0);
    EXPECT_TRUE(form->G_Valid);
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// Entering an amount keeps the price and moves the discount; only a line
// without a price takes its price from the amount; until the quantity rule
// first writes an amount, entering one changes neither.
TEST_F(Vori06PriceTest, AnEnteredAmountSetsTheDiscountOrAMissingPrice) {
  struct Case {
    const char* name;
    bool armed;
    double quantity, price, discount, entered;
    double wantPrice, wantDiscount;
  };
  const std::vector<Case> cases = {
      {"keeps the price", true, 3, 100, 1, 250, 100, 250.0 / 3 / 100},
      {"a line without a price", true, 4, 0, 1, 200, 50, 1},
      {"without a quantity", true, 0, 100, 1, 250, 100, 1},
      {"the amount rule idle", false, 3, 100, 1, 250, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLine(u"A001", u"BOX", c.quantity, c.price, c.discount);
    Switches(true, c.armed);
    Line(u"TD012")->SetText(plat::FloatToStr(c.entered));
    EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), c.entered);
    EXPECT_DOUBLE_EQ(LineNumber(u"TD011"), c.wantPrice);
    EXPECT_NEAR(LineNumber(u"TD026"), c.wantDiscount, 1e-12);
    EXPECT_TRUE(form->G_Valid);
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The amount default leaves the line switch as it found it.
TEST_F(Vori06PriceTest, TheAmountDefaultKeepsTheLineSwitchAsItWas) {
  for (const bool lineSwitch : {false, true}) {
    SCOPED_TRACE(lineSwitch);
    NewLine(u"A001", u"BOX", 3, 100, 0.9);
    Switches(true, true);
    form->G_Valid = lineSwitch;
    dm->DefaultTD012();
    EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), 270);
    // The amount rule did not run: the discount stays.
    EXPECT_DOUBLE_EQ(LineNumber(u"TD026"), 0.9);
    EXPECT_EQ(form->G_Valid, lineSwitch);
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The project's price (PJ01 sells A001 at 90 a BOX) is asked only with the
// fourteen-value request: from HXDB16.0.0040 with "PCC" in use, or always
// where the project rule asks; otherwise C001's own price of 110 comes.
TEST_F(Vori06PriceTest, TheCustomerPriceCarriesTheProjectFromItsVersionWithProjectsInUse) {
  struct Case {
    const char* name;
    const char* version;
    bool projects, withProject;
    double price;
  };
  const std::vector<Case> cases = {
      {"new version, projects in use", "HXDB16.0.0040", true, false, 90},
      {"new version, projects not in use", "HXDB16.0.0040", false, false, 110},
      {"older version, projects in use", "HXDB16.0.0030", true, false, 110},
      {"older version, the project rule's request", "HXDB16.0.0030", false, true, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDBVersion(c.version);
    if (c.projects)
      StartWith({u"COP", u"PCC"});
    else
      StartWith({u"COP"});
    NewLine(u"A001", u"BOX", 1, 0, 1);
    Line(u"TD027")->SetAsString(u"PJ01");
    EXPECT_DOUBLE_EQ(dm->CopUnitPrice(1, c.withProject), c.price);
    dm->cdsBody1->Cancel();
    form->Free();
    form = nullptr;
  }
}

// A004 is price-controlled at 80 % of C001's price of 50, its standard price
// 30: ten of it may not go below 400, nor, for a line from a source
// document, below the standard 300.
TEST_F(Vori06PriceTest, ThePriceChecksOfAPostRefuseAmountsBelowTheFloorOrTheStandard) {
  struct Case {
    const char* name;
    const char16_t* item;
    bool controlled, fromSource;
    double amount;
    const char16_t* message;  // "" none
  };
  const std::vector<Case> cases = {
      {"below the floor", u"A004", true, false, 399, u"E100343"},
      {"on the floor", u"A004", true, false, 400, u""},
      {"a source line below the standard", u"A004", true, true, 299, u"E100548"},
      {"a source line on the standard", u"A004", true, true, 300, u""},
      {"within the tolerance of the standard", u"A004", true, true, 300 - 1e-9, u""},
      {"an item without price control below the standard", u"A004", false, false, 250, u"W100115"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLine(c.item, u"PCS", 10, c.amount / 10, 1);
    Line(u"TD012")->SetAsFloat(c.amount);
    Line(u"TD004C2")->SetAsString(c.controlled ? u"Y" : u"N");
    Line(u"TD004C3")->SetAsFloat(0.2);
    if (c.fromSource) {
      // The link is written as a copy writes it, without looking the source up.
      const bool rules = form->G_Valid2;
      form->G_Valid2 = false;
      Line(u"TD017")->SetAsString(u"2101");
      Line(u"TD018")->SetAsString(u"20240300001");
      Line(u"TD019")->SetAsString(u"0001");
      form->G_Valid2 = rules;
    }
    const std::size_t shown = driver.Dialogs().size();
    if (WideString(c.message).empty()) {
      EXPECT_NO_THROW(dm->CheckUnitPrice());
      EXPECT_EQ(driver.Dialogs().size(), shown);
    } else {
      if (c.message[0] == u'W') driver.QueueAnswer(plat::ui::mrCancel);
      EXPECT_THROW(dm->CheckUnitPrice(), plat::AbortError);
      ASSERT_EQ(driver.Dialogs().size(), shown + 1);
      EXPECT_EQ(driver.Dialogs().back().request.code, c.message);
    }
    EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), c.amount);
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

TEST_F(Vori06PriceTest, AWarningBelowTheStandardLetsThePostGoOnWhenAccepted) {
  NewLine(u"A004", u"PCS", 10, 25, 1);
  Line(u"TD012")->SetAsFloat(250);
  driver.QueueAnswer(plat::ui::mrOk);
  EXPECT_NO_THROW(dm->CheckUnitPrice());
  EXPECT_EQ(driver.Dialogs().back().request.code, u"W100115");
}

// While the window copies an order a line below its floor or standard is
// priced again at 100 % and its number listed for the window.
TEST_F(Vori06PriceTest, ACopiedLineBelowItsPricesIsPricedAgainAndListed) {
  struct Case {
    const char* name;
    bool fromSource;
    double amount, price, total;
  };
  const std::vector<Case> cases = {
      {"below the floor: the customer price", false, 300, 50, 500},
      {"a source line below the standard: the standard price", true, 250, 30, 300},
      {"on its prices: kept", false, 400, 40, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLine(u"A004", u"PCS", 10, c.amount / 10, 0.8);
    Line(u"TD003")->SetAsString(u"0007");
    Line(u"TD012")->SetAsFloat(c.amount);
    Line(u"TD004C2")->SetAsString(u"Y");
    Line(u"TD004C3")->SetAsFloat(0.2);
    if (c.fromSource) {
      // The link is written as a copy writes it, without looking the source up.
      const bool rules = form->G_Valid2;
      form->G_Valid2 = false;
      Line(u"TD017")->SetAsString(u"2101");
      Line(u"TD018")->SetAsString(u"20240300001");
      Line(u"TD019")->SetAsString(u"0001");
      form->G_Valid2 = rules;
    }
    form->FIsCopySelf = true;
    form->FUnitPriceStr = u"0002";
    const std::size_t shown = driver.Dialogs().size();
    EXPECT_NO_THROW(dm->CheckUnitPrice());
    EXPECT_EQ(driver.Dialogs().size(), shown);
    EXPECT_DOUBLE_EQ(LineNumber(u"TD011"), c.price);
    EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), c.total);
    const bool repriced = c.total != c.amount;
    EXPECT_DOUBLE_EQ(LineNumber(u"TD026"), repriced ? 1 : 0.8);
    EXPECT_EQ(form->FUnitPriceStr, repriced ? u"0002, 0007" : u"0002");
    form->FIsCopySelf = false;
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// A copied line keeps a promotion that still applies on the order's date;
// one that is over is dropped and the line priced again without it.
TEST_F(Vori06PriceTest, ACopiedLineLosesAPromotionThatNoLongerApplies) {
  struct Case {
    const char* name;
    const char16_t *item, *unit, *promotion;
    bool kept;
  };
  const std::vector<Case> cases = {{"still on", u"A002", u"BOX", u"PM01", true},
                                   {"over since June", u"A005", u"PCS", u"PM09", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLine(c.item, c.unit, 10, 100, 1);
    // The new date fetches its rate, whose rule posts the lines again: the
    // line is taken back into editing.
    Head(u"TC039")->SetAsString(u"20240915");
    dm->cdsBody1->Edit();
    Line(u"TD012")->SetAsFloat(1000);
    {
      // Written as the copy of an order writes them.
      TSwitchCleared promotion(form->G_Valid12);
      Line(u"TD088")->SetAsString(c.promotion);
      Line(u"TD089")->SetAsString(u"1");
      Line(u"TD090")->SetAsString(u"1");
      Line(u"TD097")->SetAsString(u"G1");
    }
    form->FIsCopySelf = true;
    EXPECT_NO_THROW(dm->CheckUnitPrice());
    EXPECT_EQ(Line(u"TD088")->AsWideString(), c.kept ? WideString(c.promotion) : WideString());
    EXPECT_EQ(Line(u"TD089")->AsWideString(), c.kept ? u"1" : u"3");
    EXPECT_EQ(Line(u"TD090")->AsWideString(), c.kept ? u"1" : u"0");
    EXPECT_EQ(Line(u"TD097")->AsWideString(), c.kept ? u"G1" : u"");
    if (!c.kept) {
      EXPECT_DOUBLE_EQ(LineNumber(u"TD011"), dm->CopUnitPrice(10));
      EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), LineNumber(u"TD011") * 10);
    }
    form->FIsCopySelf = false;
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// In unit mode 2 a quantity of big and small units (A002: 2 BOX and 6 PCS,
// 12 to the BOX, are 2.5 BOX) counts in decimal units for the discount rule
// and the amount default, while the price rule takes the quantity as it
// stands; NTD amounts have no decimals.
struct BigAndSmallUnitsCase {
  const char* name;
  const char16_t* mode;
  double quantity;
  const char* rule;  // "price", "discount", "default"
  double amount;
};
class BigAndSmallUnits : public Vori06PriceTest, public ::testing::WithParamInterface<BigAndSmallUnitsCase> {};

TEST_P(BigAndSmallUnits, TheAmountCountsBigAndSmallUnitsInDecimalUnitsExceptInThePriceRule) {
  const BigAndSmallUnitsCase& c = GetParam();
  SCOPED_TRACE(c.name);
  db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = ? WHERE NAME = 'SYS024'", {plat::Variant(c.mode)});
  NewLine(u"A002", u"BOX", c.quantity, 100, 0.8);
  Switches(true, false);
  const std::string rule = c.rule;
  if (rule == "price") Line(u"TD011")->SetText(u"100");
  if (rule == "discount") Line(u"TD026")->SetText(u"80");
  if (rule == "default") dm->DefaultTD012();
  EXPECT_DOUBLE_EQ(LineNumber(u"TD012"), c.amount);
  EXPECT_TRUE(form->G_Valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, BigAndSmallUnits,
                         ::testing::ValuesIn(std::vector<BigAndSmallUnitsCase>{
                             {"price rule, mode 2", u"2", 2.006, "price", 160},
                             {"discount rule, mode 2", u"2", 2.006, "discount", 200},
                             {"discount rule, mode 1", u"1", 2.006, "discount", 160},
                             {"amount default, mode 2", u"2", 2.006, "default", 200},
                             {"amount default, mode 2, whole", u"2", 3, "default", 240},
                             {"amount default, mode 3", u"3", 2.006, "default", 160},
                         }));

// The post's price checks count big and small units in decimal units in
// unit mode 2 only: A002 price-controlled at 80 % of its price of 120 a BOX,
// which is also its standard price.
struct PriceChecksInBigAndSmallUnitsCase {
  const char* name;
  const char16_t* mode;
  double quantity, amount;
  const char16_t* message;  // "" none
};
class PriceChecksInBigAndSmallUnits : public Vori06PriceTest,
                                      public ::testing::WithParamInterface<PriceChecksInBigAndSmallUnitsCase> {};

TEST_P(PriceChecksInBigAndSmallUnits, ThePriceChecksCountTheQuantityAsTheUnitModeHoldsIt) {
  const PriceChecksInBigAndSmallUnitsCase& c = GetParam();
  SCOPED_TRACE(c.name);
  db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = ? WHERE NAME = 'SYS024'", {plat::Variant(c.mode)});
  NewLine(u"A002", u"BOX", c.quantity, 0, 1);
  Line(u"TD012")->SetAsFloat(c.amount);
  Line(u"TD004C2")->SetAsString(u"Y");
  Line(u"TD004C3")->SetAsFloat(0.2);
  const std::size_t shown = driver.Dialogs().size();
  if (WideString(c.message).empty()) {
    EXPECT_NO_THROW(dm->CheckUnitPrice());
    EXPECT_EQ(driver.Dialogs().size(), shown);
  } else {
    EXPECT_THROW(dm->CheckUnitPrice(), plat::AbortError);
    ASSERT_EQ(driver.Dialogs().size(), shown + 1);
    EXPECT_EQ(driver.Dialogs().back().request.code, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceChecksInBigAndSmallUnits,
                         ::testing::ValuesIn(std::vector<PriceChecksInBigAndSmallUnitsCase>{
                             {"mode 2: 2.5 BOX below the standard 300", u"2", 2.006, 299, u"E100548"},
                             {"mode 2: 2.5 BOX on the standard", u"2", 2.006, 300, u""},
                             {"mode 2: a whole quantity", u"2", 3, 359, u"E100548"},
                             {"mode 2: a whole quantity on the standard", u"2", 3, 360, u""},
                             {"mode 1: 2.006 BOX, standard 241", u"1", 2.006, 299, u""},
                             {"mode 1: below the standard 241", u"1", 2.006, 240, u"E100548"},
                             {"mode 3: as mode 1", u"3", 2.006, 241, u""},
                         }));

}  // namespace
