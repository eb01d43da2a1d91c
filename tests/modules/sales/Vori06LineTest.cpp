// An order line's item, warehouse, delivery date, customer item, forecast,
// project and closing code, through TdmVori06 in the started window against
// the SQLite server with the sales seed, and the item typed into the body
// grid as a person types it.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori06Support.h"

namespace linetest {

using formstest::Names;
using salestest::ModalStep;
using salestest::Vori06Test;

class LineRules : public salestest::OrderLineTest {
 protected:
  // The order of OrderLineTest, whose document type warns of nothing.
  void StartNewOrder(const char16_t* unitMode = u"1") {
    OrderLineTest::StartNewOrder(unitMode);
    Head(u"MQ040C", u"N");
    seen = driver.Dialogs().size();
  }
  // Whether a person may type into the line's column of the field.
};

TEST_F(LineRules, AnItemTypedIntoTheBodyGridBringsItsNameUnitWarehouseAndTheCustomersCode) {
  StartNewOrder();
  NewLine();
  TypeIntoCell(0, u"TD004", u"A001");
  EXPECT_EQ(Line(u"TD004"), "A001");
  EXPECT_EQ(Line(u"TD005"), "標準品");
  EXPECT_EQ(Line(u"TD006"), "10x10");
  // The item's sales unit, not its stock unit.
  EXPECT_EQ(Line(u"TD010"), "BOX");
  EXPECT_EQ(Line(u"TD007"), "W01");
  EXPECT_EQ(Line(u"TD007C"), "成品倉");
  EXPECT_EQ(Line(u"TD029"), "P01");
  EXPECT_EQ(Line(u"TD014"), "CA-001");
  EXPECT_EQ(Line(u"TD004C4"), "A001");
  EXPECT_TRUE(dm->FTD004);
  EXPECT_TRUE(Codes().empty()) << ::testing::PrintToString(Codes());
}

// The main road of a line: the item typed into the grid fills the line, the
// quantity typed after it brings the customer's price from the server (C001
// buys A001 in BOX at 105 in 2025, at 100 from 10 BOX) and the amount.
TEST_F(LineRules, AQuantityTypedIntoTheGridAfterTheItemBringsTheServersPriceAndTheAmount) {
  StartNewOrder();
  NewLine();
  TypeIntoCell(0, u"TD004", u"A001");
  ASSERT_EQ(Line(u"TD010"), "BOX");
  struct Case {
    const char16_t* quantity;
    double price, amount;
  };
  for (const Case& c : {Case{u"3", 105, 315}, Case{u"10", 100, 1000}, Case{u"2", 105, 210}}) {
    SCOPED_TRACE(plat::U8(c.quantity));
    TypeIntoCell(0, u"TD008", c.quantity);
    EXPECT_EQ(Number(u"TD011"), c.price);
    EXPECT_EQ(Number(u"TD012"), c.amount);
  }
  EXPECT_EQ(Line(u"TD016"), "N");
  EXPECT_TRUE(Codes().empty()) << ::testing::PrintToString(Codes());
}

struct AnItemTheRulesRefuseLeavesTheLineAsItWasCase {
  const char16_t *item, *unitMode, *documentTypeSetting;
  const char* message;
};
class AnItemTheRulesRefuseLeavesTheLineAsItWasCases
    : public LineRules,
      public ::testing::WithParamInterface<AnItemTheRulesRefuseLeavesTheLineAsItWasCase> {};

TEST_P(AnItemTheRulesRefuseLeavesTheLineAsItWasCases, AnItemTheRulesRefuseLeavesTheLineAsItWas) {
  const AnItemTheRulesRefuseLeavesTheLineAsItWasCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.item));
  StartNewOrder(c.unitMode);
  Head(u"MQ040C", c.documentTypeSetting);
  NewLine();
  EXPECT_EQ(Put(u"TD004", c.item), "refused");
  EXPECT_EQ(Codes(), (Names{c.message}));
  EXPECT_EQ(Line(u"TD004"), "");
  EXPECT_EQ(Line(u"TD005"), "");
  dm->cdsBody1->Cancel();
}

INSTANTIATE_TEST_SUITE_P(Cases, AnItemTheRulesRefuseLeavesTheLineAsItWasCases,
                         ::testing::ValuesIn(std::vector<AnItemTheRulesRefuseLeavesTheLineAsItWasCase>{
                             {u"NOPE", u"1", u"N", "E000001"},  // no such item
                             {u"A006", u"1", u"N", "E100640"},  // no longer sold, the document type refuses
                             {u"A007", u"1", u"N", "E000003"},  // a picking large unit without a small one
                             {u"A008", u"3", u"N", "E100380"},  // fixed weight without a package unit in unit mode 3
                         }));

class NoLongerSold : public LineRules, public ::testing::WithParamInterface<plat::ui::ModalResult> {};

TEST_P(NoLongerSold, AnItemNoLongerSoldIsOnlyAWarningWhereTheDocumentTypeAllowsIt) {
  {
    const plat::ui::ModalResult answer = GetParam();
    StartNewOrder();
    Head(u"MQ040C", u"Y");
    Answer(u"W100130", answer);
    NewLine();
    EXPECT_EQ(Put(u"TD004", u"A006"), answer == plat::ui::mrOk ? "" : "refused");
    EXPECT_EQ(Line(u"TD004"), answer == plat::ui::mrOk ? "A006" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, NoLongerSold, ::testing::Values(plat::ui::mrOk, plat::ui::mrCancel));

TEST_F(LineRules, AFixedWeightItemWithoutPackageUnitIsAcceptedOutsideUnitModeThree) {
  StartNewOrder(u"1");
  NewLine();
  EXPECT_EQ(Put(u"TD004", u"A008"), "");
  EXPECT_EQ(Line(u"TD010"), "KG");
}

TEST_F(LineRules, TheWarehouseIsTheFlowsThenTheItemsThenTheLinesOwn) {
  db->Execute(
      u"INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB017) "
      u"VALUES ('DEMO', 'DEMO', '20240101', 1, 'A099', '無預設倉', 'PCS', '')");
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A003"), "");
  EXPECT_EQ(Line(u"TD007"), "W02");
  // An item without a default warehouse keeps the line's.
  ASSERT_EQ(Put(u"TD004", u"A099"), "");
  EXPECT_EQ(Line(u"TD007"), "W02");
  // A flow code that fixes the warehouse wins over the item's.
  Head(u"TC007C2", u"W03");
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  EXPECT_EQ(Line(u"TD007"), "W03");
  EXPECT_EQ(Line(u"TD007C"), "三角貿易倉");
}

struct ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCase {
  const char16_t *customer, *item;
  const char *days, *unit;
};
class ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCases
    : public LineRules,
      public ::testing::WithParamInterface<ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCase> {};

TEST_P(ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCases,
       ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItems) {
  const ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.customer) + " " + plat::U8(c.item));
  StartNewOrder();
  Head(u"TC004", c.customer);
  NewLine();
  ASSERT_EQ(Put(u"TD004", c.item), "");
  EXPECT_EQ(Line(u"TD095"), c.days);
  EXPECT_EQ(Line(u"TD096"), c.unit);
}

// Shelf life applies to batch items only: for any other item both columns
// are locked, while the customer's or the item's shelf life may be changed.
TEST_P(ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCases, OnlyABatchItemsShelfLifeMayBeTyped) {
  const ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.customer) + " " + plat::U8(c.item));
  StartNewOrder();
  Head(u"TC004", c.customer);
  NewLine();
  ASSERT_EQ(Put(u"TD004", c.item), "");
  const bool batch = std::u16string(c.item) == u"A004";
  EXPECT_EQ(Editable(u"TD095"), batch);
  EXPECT_EQ(Editable(u"TD096"), batch);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCases,
                         ::testing::ValuesIn(std::vector<ShelfLifeComesFromTheCustomerThenTheItemOnlyForBatchItemsCase>{
                             {u"C001", u"A001", "0", "1"},    // no batch management
                             {u"C001", u"A004", "90", "1"},   // the customer's acceptance
                             {u"C002", u"A004", "180", "1"},  // the item's own shelf life
                         }));

class TaxTypeVersion : public LineRules, public ::testing::WithParamInterface<const char*> {};

// The item's tax type comes with the item check of the version that has it.
TEST_P(TaxTypeVersion, TheItemsTaxTypeIsTakenFromTheVersionThatHasIt) {
  {
    const char* version = GetParam();
    SCOPED_TRACE(version);
    SetDBVersion(version);
    StartNewOrder();
    const bool has = std::string(version) >= "HXDB15.0.0030";
    NewLine();
    ASSERT_EQ(Put(u"TD004", u"A005"), "");
    EXPECT_EQ(Line(u"TD128"), has ? "2" : "");
    ASSERT_EQ(Put(u"TD004", u"A001"), "");
    EXPECT_EQ(Line(u"TD128"), has ? "1" : "");
    // The first item's tax type is kept; the flag tells the latest differs.
    EXPECT_EQ(plat::U8(form->FTD128), has ? "2" : "");
    EXPECT_EQ(form->FTD128_1, has);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, TaxTypeVersion, ::testing::Values("HXDB15.0.0020", "HXDB15.0.0030"));

TEST_F(LineRules, ClearingTheItemOnlyClearsTheContractCode) {
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Put(u"TD074", u"K1"), "");
  ASSERT_EQ(Put(u"TD004", u""), "");
  EXPECT_EQ(Line(u"TD074"), "");
  EXPECT_EQ(Line(u"TD005"), "標準品");
  EXPECT_EQ(Line(u"TD010"), "BOX");
}

TEST_F(LineRules, ACustomerItemOnAnEmptyLineBringsItsItemWithTheWholeItemRule) {
  StartNewOrder();
  Head(u"MQ040C", u"Y");
  NewLine();
  ASSERT_EQ(Put(u"TD014", u"CA-001"), "");
  EXPECT_EQ(Line(u"TD004"), "A001");
  EXPECT_EQ(Line(u"TD005"), "標準品");
  EXPECT_EQ(Line(u"TD007"), "W01");
  EXPECT_EQ(Line(u"TD014"), "CA-001");
  EXPECT_TRUE(form->G_Valid5);
  EXPECT_TRUE(form->G_Valid14);
}

struct ACustomerItemIsCheckedForItsDatesAndItsItemCase {
  const char16_t *setting, *lineItem, *code;
  plat::ui::ModalResult answer;
  const char *outcome, *item, *message;
};
class ACustomerItemIsCheckedForItsDatesAndItsItemCases
    : public LineRules,
      public ::testing::WithParamInterface<ACustomerItemIsCheckedForItsDatesAndItsItemCase> {};

TEST_P(ACustomerItemIsCheckedForItsDatesAndItsItemCases, ACustomerItemIsCheckedForItsDatesAndItsItem) {
  const ACustomerItemIsCheckedForItsDatesAndItsItemCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.code) + " on " + plat::U8(c.lineItem) + " setting " + plat::U8(c.setting));
  StartNewOrder();
  Head(u"MQ040C", c.setting);
  NewLine();
  form->G_Valid12 = false;
  if (*c.lineItem) ASSERT_EQ(Put(u"TD004", c.lineItem), "");
  Answer(plat::W(c.message).c_str(), c.answer);
  EXPECT_EQ(Put(u"TD014", c.code), c.outcome);
  EXPECT_EQ(Line(u"TD004"), c.item);
  EXPECT_EQ(Codes(), (Names{c.message}));
  EXPECT_TRUE(form->G_Valid5);
}

INSTANTIATE_TEST_SUITE_P(Cases, ACustomerItemIsCheckedForItsDatesAndItsItemCases,
                         ::testing::ValuesIn(std::vector<ACustomerItemIsCheckedForItsDatesAndItsItemCase>{
                             // Ended on the document date (valid until 2025-01-01).
                             {u"N", u"", u"CA-004", plat::ui::mrOk, "refused", "", "E103143"},
                             {u"Y", u"", u"CA-004", plat::ui::mrOk, "refused", "", "E103143"},
                             // Not known: a warning.
                             {u"Y", u"", u"ZZZ", plat::ui::mrOk, "", "", "W000004"},
                             {u"Y", u"", u"ZZZ", plat::ui::mrCancel, "refused", "", "W000004"},
                             // Naming another item than the line's: asked.
                             {u"Y", u"A002", u"CA-001", plat::ui::mrOk, "", "A001", "C102644"},
                             {u"Y", u"A002", u"CA-001", plat::ui::mrCancel, "", "A002", "C102644"},
                         }));

struct AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCase {
  const char16_t* line;
  const char* outcome;
};
class AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCases
    : public LineRules,
      public ::testing::WithParamInterface<AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCase> {};

TEST_P(AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCases,
       AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALine) {
  const AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.line));
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Put(u"TD015", u"F0001"), "");
  EXPECT_EQ(Put(u"TD028", c.line), c.outcome);
  EXPECT_EQ(Codes(), *c.outcome ? Names{"E102884"} : Names{});
  if (!*c.outcome) {
    ASSERT_EQ(Put(u"TD015", u"F0001"), "");
    EXPECT_EQ(Line(u"TD028"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCases,
    ::testing::ValuesIn(std::vector<AForecastLineMustBeOpenAndANewForecastCodeStartsWithoutALineCase>{
        {u"0001", ""}, {u"0002", "refused"}, {u"0003", "refused"}}));

TEST_F(LineRules, ALinesProjectNamesItselfAndFixesTheHeadersProject) {
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD027", u"PJ01"), "");
  EXPECT_EQ(Line(u"TD027C"), "示範專案");
  EXPECT_TRUE(dm->cdsMain->FieldByName(u"TC056")->ReadOnly());
  Answer(u"W000004", plat::ui::mrCancel);
  EXPECT_EQ(Put(u"TD027", u"PJ77"), "refused");
  EXPECT_EQ(Line(u"TD027"), "PJ01");
  ASSERT_EQ(Put(u"TD027", u""), "");
  EXPECT_EQ(Line(u"TD027C"), "");
  EXPECT_FALSE(dm->cdsMain->FieldByName(u"TC056")->ReadOnly());
}

TEST_F(LineRules, AnUnknownWarehouseIsRefusedOnlyOnALineWithAnItem) {
  StartNewOrder();
  NewLine();
  EXPECT_EQ(Put(u"TD007", u"W99"), "");
  EXPECT_EQ(Put(u"TD007", u"W02"), "");
  EXPECT_EQ(Line(u"TD007C"), "原料倉");
  EXPECT_EQ(Line(u"TD007C1"), "N");
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  EXPECT_EQ(Put(u"TD007", u"W99"), "refused");
  EXPECT_EQ(Codes(), (Names{"E000001"}));
  EXPECT_EQ(Line(u"TD007"), "W01");
}

TEST_F(LineRules, TheFirstExpectedDateFollowsTheExpectedDate) {
  StartNewOrder();
  NewLine();
  // Typed in the person's date format, stored as the date's text.
  ASSERT_EQ(Put(u"TD013", u"2025/03/01"), "");
  EXPECT_EQ(Line(u"TD047"), "20250301");
}

TEST_F(LineRules, TheClosingCodeFollowsTheQuantitiesAndReplacesOneSetByHand) {
  struct Case {
    std::vector<std::pair<const char16_t*, double>> quantities;
    const char* closing;
  };
  const Case cases[] = {
      {{}, "N"},                                             // nothing ordered
      {{{u"TD008", 5}}, "N"},                                // nothing delivered
      {{{u"TD008", 5}, {u"TD009", 5}}, "Y"},                 // all delivered
      {{{u"TD008", 5}, {u"TD009", 6}}, "Y"},                 // more than ordered
      {{{u"TD008", 5}, {u"TD009", 5}, {u"TD024", 1}}, "N"},  // the gift still open
      {{{u"TD008", 5}, {u"TD009", 5}, {u"TD052", 1}, {u"TD053", 1}}, "Y"},
      {{{u"TD051", 2}}, "Y"},  // only a spare delivered
  };
  StartNewOrder();
  NewLine();
  for (const Case& c : cases) {
    for (const char16_t* f : {u"TD008", u"TD009", u"TD024", u"TD025", u"TD032", u"TD033", u"TD034", u"TD035", u"TD050",
                              u"TD051", u"TD052", u"TD053"})
      dm->cdsBody1->FieldByName(f)->SetAsFloat(0);
    for (const auto& [field, value] : c.quantities) dm->cdsBody1->FieldByName(field)->SetAsFloat(value);
    dm->cdsBody1->FieldByName(u"TD016")->SetAsString(u"y");
    dm->SetTD016Value();
    EXPECT_EQ(Line(u"TD016"), c.closing) << &c - cases;
  }
}

TEST_F(LineRules, ASingleQuantityPromotionOfTheItemGivesTheLineItsQuantitiesAndUnit) {
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A002"), "");
  EXPECT_EQ(Line(u"TD088"), "PM01");
  EXPECT_EQ(Line(u"TD089"), "1");
  EXPECT_EQ(Line(u"TD090"), "1");
  EXPECT_EQ(Line(u"TD010"), "BOX");
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD008")->AsFloat(), 10);
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD024")->AsFloat(), 1);
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD026")->AsFloat(), 1);
  EXPECT_EQ(salestest::PromotionPicks(*shellTask), 0u);
  EXPECT_TRUE(form->G_Valid12);
  // An item without promotions leaves the line without one.
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  EXPECT_EQ(Line(u"TD088"), "");
  EXPECT_EQ(Line(u"TD089"), "3");
  EXPECT_EQ(Line(u"TD090"), "0");
}

TEST_F(LineRules, AnItemWithTwoPromotionsLetsThePersonChoose) {
  StartNewOrder();
  formstest::ScriptedPicker picker(*shellTask);
  picker.Offered({1});
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A003"), "");
  ASSERT_EQ(salestest::PromotionPicks(*shellTask), 1u);
  // The person picks the item promotion PM02 of the two: 100 KG, 5 free.
  EXPECT_EQ(Line(u"TD088"), "PM02");
  EXPECT_EQ(Line(u"TD089"), "1");
  EXPECT_EQ(Line(u"TD010"), "KG");
  EXPECT_EQ(Number(u"TD008"), 100);
  EXPECT_EQ(Number(u"TD024"), 5);
}

// A new item's discount: the customer's default when it has one (C002 at
// 90 %), else that of the body clone's current line, else 100 %.
struct ANewItemTakesItsDiscountCase {
  const char16_t* customer;
  const char16_t* earlierLine;  // the discount of a line posted before; nullptr none
  double discount;
};
class ANewItemTakesItsDiscountCases : public LineRules,
                                      public ::testing::WithParamInterface<ANewItemTakesItsDiscountCase> {};

TEST_P(ANewItemTakesItsDiscountCases, ANewItemTakesTheCustomersDiscountElseTheCurrentLinesElseNone) {
  const ANewItemTakesItsDiscountCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.customer) + " " + (c.earlierLine ? plat::U8(c.earlierLine) : "-"));
  StartNewOrder();
  Head(u"TC004", c.customer);
  Head(u"TC008", u"NTD");
  if (c.earlierLine) {
    NewLine();
    ASSERT_EQ(Put(u"TD004", u"A001"), "");
    ASSERT_EQ(Put(u"TD008", u"1"), "");
    ASSERT_EQ(Put(u"TD026", c.earlierLine), "");
    dm->cdsBody1->Post();
  }
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A005"), "");
  EXPECT_DOUBLE_EQ(Number(u"TD026"), c.discount);
  EXPECT_TRUE(form->G_Valid_TD004);
}

INSTANTIATE_TEST_SUITE_P(Cases, ANewItemTakesItsDiscountCases,
                         ::testing::ValuesIn(std::vector<ANewItemTakesItsDiscountCase>{
                             {u"C001", nullptr, 1},
                             {u"C001", u"80", 0.8},
                             {u"C002", nullptr, 0.9},
                             {u"C002", u"80", 0.9},
                         }));

// CA-004 stands for A004 from 2024-01-01 up to the day before 2025-01-01,
// CA-005 for A005 from 2025-02-01 on.
struct ACustomerItemCountsWithinItsDatesCase {
  const char16_t *setting, *date, *code;
  const char *outcome, *item;
};
class ACustomerItemCountsWithinItsDatesCases
    : public LineRules,
      public ::testing::WithParamInterface<ACustomerItemCountsWithinItsDatesCase> {};

TEST_P(ACustomerItemCountsWithinItsDatesCases, ACustomerItemEndingOnTheDocumentDateIsRefused) {
  const ACustomerItemCountsWithinItsDatesCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.setting) + " " + plat::U8(c.date) + " " + plat::U8(c.code));
  db->Execute(
      u"INSERT INTO COPMG (COMPANY, CREATOR, CREATE_DATE, FLAG, MG001, MG002, MG003, MG004, MG005, MG006, MG007) "
      u"VALUES ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A005', 'CA-005', '', '', '20250201', '')");
  StartNewOrder();
  Head(u"MQ040C", c.setting);
  Head(u"TC039", c.date);
  seen = driver.Dialogs().size();
  NewLine();
  form->G_Valid12 = false;
  EXPECT_EQ(Put(u"TD014", c.code), c.outcome);
  EXPECT_EQ(Codes(), *c.outcome ? Names{"E103143"} : Names{});
  EXPECT_EQ(Line(u"TD004"), c.item);
}

INSTANTIATE_TEST_SUITE_P(Cases, ACustomerItemCountsWithinItsDatesCases,
                         ::testing::ValuesIn(std::vector<ACustomerItemCountsWithinItsDatesCase>{
                             {u"Y", u"20241231", u"CA-004", "", "A004"},
                             {u"Y", u"20240101", u"CA-004", "", "A004"},  // the start date counts
                             {u"Y", u"20250101", u"CA-004", "refused", ""},
                             {u"N", u"20250101", u"CA-004", "refused", ""},
                             {u"Y", u"20250131", u"CA-005", "refused", ""},
                             {u"Y", u"20250201", u"CA-005", "", "A005"},
                         }));

}  // namespace linetest
