// An order line's quantities and units through TdmVori06 in the started
// window against the SQLite server: negative quantities, the closing code,
// the unit check, package quantities in unit mode 3, the package unit, the
// price kept for a source line, and a promotion's minimum quantity.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori06Support.h"

namespace qtytest {

using formstest::Names;
using salestest::ModalStep;
using salestest::Vori06Test;

class QtyRules : public salestest::OrderLineTest {
 protected:
  // The order of OrderLineTest in the unit mode, on a new line.
  void StartNewLine(const char16_t* unitMode = u"1") {
    StartNewOrder(unitMode);
    NewLine();
    seen = driver.Dialogs().size();
  }
};

TEST_F(QtyRules, ANegativeQuantityIsRefusedAndZeroIsAccepted) {
  struct Case {
    const char16_t* field;
    bool newLineDefaultsDone;
    const char16_t* text;
    const char* outcome;
  };
  const Case cases[] = {
      {u"TD008", true, u"0", ""},          {u"TD008", true, u"-1", "refused"},
      {u"TD008", false, u"-1", "refused"},  // the order quantity is checked always
      {u"TD009", true, u"-1", "refused"},  {u"TD009", false, u"-1", ""},
  };
  StartNewLine();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + "=" + plat::U8(c.text));
    form->G_Valid18 = c.newLineDefaultsDone;
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(c.field, c.text), c.outcome);
    EXPECT_EQ(Codes(), *c.outcome ? Names{"E102746"} : Names{});
    SetFieldByVariant(dm->cdsBody1->FieldByName(c.field), plat::Variant(0), false);
  }
}

TEST_F(QtyRules, QuantityRulesKeepTheClosingCodeAndReplaceOneSetByHand) {
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Put(u"TD008", u"5"), "");
  EXPECT_EQ(Line(u"TD016"), "N");
  ASSERT_EQ(Put(u"TD009", u"5"), "");
  EXPECT_EQ(Line(u"TD016"), "Y");
  dm->cdsBody1->FieldByName(u"TD016")->SetAsString(u"y");
  ASSERT_EQ(Put(u"TD008", u"6"), "");
  EXPECT_EQ(Line(u"TD016"), "N");
  // Before the new-line defaults are done the rules leave it.
  form->G_Valid18 = false;
  ASSERT_EQ(Put(u"TD009", u"6"), "");
  EXPECT_EQ(Line(u"TD016"), "N");
}

TEST_F(QtyRules, AUnitMustConvertToTheItemsStockUnit) {
  struct Case {
    const char16_t* unit;
    const char* outcome;
  };
  const Case cases[] = {{u"PCS", ""}, {u"CTN", ""}, {u"BOX", ""}, {u"KG", "refused"}};
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.unit));
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(u"TD010", c.unit), c.outcome);
    EXPECT_EQ(Codes(), *c.outcome ? Names{"E100026"} : Names{});
  }
  EXPECT_EQ(Line(u"TD010"), "BOX");
}

TEST_F(QtyRules, AUnitChangeFindsThePackingMethodOfTheNewUnitAndClearsWeightAndVolume) {
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Line(u"TD029"), "P01");
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD030"), plat::Variant(3.5), false);
  ASSERT_EQ(Put(u"TD010", u"CTN"), "");
  EXPECT_EQ(Line(u"TD029"), "");
  EXPECT_EQ(Number(u"TD030"), 0);
  ASSERT_EQ(Put(u"TD010", u"BOX"), "");
  EXPECT_EQ(Line(u"TD029"), "P01");
}

TEST_F(QtyRules, ClearingThePackageUnitZeroesEveryPackageQuantityWithoutAsking) {
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Line(u"TD036"), "CTN");
  for (const char16_t* f : {u"TD032", u"TD033", u"TD034", u"TD035", u"TD052", u"TD053"})
    SetFieldByVariant(dm->cdsBody1->FieldByName(f), plat::Variant(2), false);
  ASSERT_EQ(Put(u"TD036", u""), "");
  for (const char16_t* f : {u"TD032", u"TD033", u"TD034", u"TD035", u"TD052", u"TD053"})
    EXPECT_EQ(Number(f), 0) << plat::U8(f);
  EXPECT_TRUE(Codes().empty());
  EXPECT_TRUE(form->G_Valid4);
}

class PackageMode : public QtyRules, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(PackageMode, InUnitModeThreeAChangedQuantityOfAFixedWeightItemAsksBeforeItsPackageQuantityChanges) {
  {
    const char16_t* mode = GetParam();
    SCOPED_TRACE(plat::U8(mode));
    StartNewLine(mode);
    // The person takes none of the item's promotions.
    formstest::ScriptedPicker picker(*shellTask);
    ASSERT_EQ(Put(u"TD004", u"A003"), "");
    ASSERT_EQ(Put(u"TD008", u"40"), "");
    // The first quantity converts without asking; a package quantity set
    // already is asked for and kept on Cancel.
    SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD032"), plat::Variant(7), false);
    Answer(u"C100060", plat::ui::mrCancel);
    seen = driver.Dialogs().size();
    ASSERT_EQ(Put(u"TD008", u"60"), "");
    EXPECT_EQ(Codes(), std::u16string(mode) == u"3" ? Names{"C100060"} : Names{});
    EXPECT_EQ(Number(u"TD032"), 7);
    EXPECT_TRUE(form->G_Valid4);
  }
}

INSTANTIATE_TEST_SUITE_P(UnitModes, PackageMode, ::testing::Values(u"1", u"3"));

TEST_F(QtyRules, ALineFromASourceWithoutQuantityBreaksKeepsItsPriceAndOnlyRecomputesTheAmount) {
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  // The link is written as a copy writes it, without looking the source up.
  form->G_Valid2 = false;
  for (const auto& [name, value] :
       {std::pair{u"TD017", u"2101"}, std::pair{u"TD018", u"20250100001"}, std::pair{u"TD019", u"0001"}})
    SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
  form->G_Valid2 = true;
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD011C1"), u"N", false);
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD011"), plat::Variant(100), false);
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD026"), plat::Variant(1), false);
  form->G_Valid13 = false;
  ASSERT_EQ(Put(u"TD008", u"3"), "");
  EXPECT_EQ(Number(u"TD011"), 100);
  EXPECT_EQ(Number(u"TD012"), 300);
  // The amount rule is free again after the write.
  EXPECT_TRUE(form->G_Valid13);
}

struct PromotionMinimumCase {
  plat::ui::ModalResult answer;
  double quantity;
  const char* promotion;
};
class PromotionMinimum : public QtyRules, public ::testing::WithParamInterface<PromotionMinimumCase> {};

TEST_P(PromotionMinimum, AQuantityBelowAQuantityPromotionsMinimumIsRaisedOrLosesThePromotion) {
  {
    const PromotionMinimumCase& c = GetParam();
    StartNewLine();
    ASSERT_EQ(Put(u"TD004", u"A002"), "");
    ASSERT_EQ(Line(u"TD088"), "PM01");
    Answer(u"C102595", c.answer);
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(u"TD008", u"5"), "refused");
    EXPECT_EQ(Codes(), (Names{"C102595"}));
    EXPECT_EQ(Number(u"TD008"), c.quantity);
    EXPECT_EQ(Line(u"TD088"), c.promotion);
    EXPECT_TRUE(form->G_Valid);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PromotionMinimum,
                         ::testing::Values(PromotionMinimumCase{plat::ui::mrOk, 10, "PM01"},
                                           PromotionMinimumCase{plat::ui::mrCancel, 5, ""}));

// The quantity's price follows where the line comes from: a line of its own,
// or of a source priced by quantity breaks, asks the server again (C001 buys
// ten A001 BOX at 100 in 2025); a source without breaks, or a reference
// given only in part, keeps the line's price of 77.
struct AQuantityAsksThePriceAgainCase {
  const char* name;
  const char16_t *type, *number, *sourceLine, *breaks;
  double price;
};
class AQuantityAsksThePriceAgainCases : public QtyRules,
                                        public ::testing::WithParamInterface<AQuantityAsksThePriceAgainCase> {};

TEST_P(AQuantityAsksThePriceAgainCases, AQuantityAsksThePriceAgainUnlessTheSourceFixedItWithoutBreaks) {
  const AQuantityAsksThePriceAgainCase& c = GetParam();
  SCOPED_TRACE(c.name);
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  // The link is written as a copy writes it, without looking the source up.
  form->G_Valid2 = false;
  for (const auto& [name, value] : {std::pair{u"TD017", c.type}, std::pair{u"TD018", c.number},
                                    std::pair{u"TD019", c.sourceLine}, std::pair{u"TD011C1", c.breaks}})
    SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
  form->G_Valid2 = true;
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD011"), plat::Variant(77), false);
  form->G_Valid13 = false;
  ASSERT_EQ(Put(u"TD008", u"10"), "");
  EXPECT_EQ(Number(u"TD011"), c.price);
  EXPECT_EQ(Number(u"TD012"), c.price * 10);
  EXPECT_EQ(Number(u"TD026"), 1);
  // Only an amount written without asking the price frees the amount rule.
  EXPECT_EQ(form->G_Valid13, c.price == 77);
}

INSTANTIATE_TEST_SUITE_P(Cases, AQuantityAsksThePriceAgainCases,
                         ::testing::ValuesIn(std::vector<AQuantityAsksThePriceAgainCase>{
                             {"a line of its own", u"", u"", u"", u"", 100},
                             {"a source priced by breaks", u"2101", u"20250100001", u"0001", u"Y", 100},
                             {"a source without breaks", u"2101", u"20250100001", u"0001", u"N", 77},
                             {"a reference given in part", u"2101", u"", u"", u"Y", 77},
                         }));

// A unit change asks the price of the new unit (A001 has no customer price
// in CTN: the standard 10 a PCS, 120 PCS to the CTN), except while the
// window's pick list fills lines and writes their prices itself.
class AUnitChangeAsksThePrice : public QtyRules, public ::testing::WithParamInterface<bool> {};

TEST_P(AUnitChangeAsksThePrice, AUnitChangeAsksThePriceOfTheNewUnitExceptWhileThePickListFillsLines) {
  const bool pickList = GetParam();
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Put(u"TD008", u"3"), "");
  ASSERT_EQ(Number(u"TD011"), 105);
  form->IsF3 = pickList;
  ASSERT_EQ(Put(u"TD010", u"CTN"), "");
  EXPECT_EQ(Number(u"TD011"), pickList ? 105 : 1200);
  EXPECT_EQ(Number(u"TD012"), pickList ? 315 : 3600);
}

INSTANTIATE_TEST_SUITE_P(PickList, AUnitChangeAsksThePrice, ::testing::Bool());

// In unit mode 3 the package quantity of a fixed-weight item (A003: 20 KG
// to the CTN) comes from the server's conversion: at once while it is 0,
// else after the person agrees.
struct AFixedWeightPackageQuantityCase {
  const char16_t *quantity, *package;
  double before;
  plat::ui::ModalResult answer;
  double after;
  Names asked;
};
class AFixedWeightPackageQuantityCases : public QtyRules,
                                         public ::testing::WithParamInterface<AFixedWeightPackageQuantityCase> {};

TEST_P(AFixedWeightPackageQuantityCases, InUnitModeThreeThePackageQuantityIsTheServersConversion) {
  const AFixedWeightPackageQuantityCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.quantity) + " " + std::to_string(c.before));
  StartNewLine(u"3");
  form->G_Valid12 = false;
  ASSERT_EQ(Put(u"TD004", u"A003"), "");
  SetFieldByVariant(dm->cdsBody1->FieldByName(c.package), plat::Variant(c.before), false);
  Answer(u"C100060", c.answer);
  seen = driver.Dialogs().size();
  ASSERT_EQ(Put(c.quantity, u"60"), "");
  EXPECT_EQ(Number(c.package), c.after);
  EXPECT_EQ(Codes(), c.asked);
  EXPECT_TRUE(form->G_Valid4);
}

INSTANTIATE_TEST_SUITE_P(Cases, AFixedWeightPackageQuantityCases,
                         ::testing::ValuesIn(std::vector<AFixedWeightPackageQuantityCase>{
                             {u"TD008", u"TD032", 0, plat::ui::mrCancel, 3, {}},
                             {u"TD008", u"TD032", 7, plat::ui::mrOk, 3, {"C100060"}},
                             {u"TD008", u"TD032", 7, plat::ui::mrCancel, 7, {"C100060"}},
                             {u"TD009", u"TD033", 0, plat::ui::mrCancel, 3, {}},
                             {u"TD009", u"TD033", 7, plat::ui::mrOk, 3, {"C100060"}},
                             {u"TD009", u"TD033", 7, plat::ui::mrCancel, 7, {"C100060"}},
                         }));

// In unit mode 3 a fixed-weight line's new unit converts all six quantities
// into packages again; in the other modes the packages stay.
class AUnitChangeConvertsPackages : public QtyRules, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AUnitChangeConvertsPackages, AUnitChangeConvertsEveryPackageQuantityOfAFixedWeightItemInUnitModeThree) {
  const char16_t* mode = GetParam();
  SCOPED_TRACE(plat::U8(mode));
  db->Execute(
      u"INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) "
      u"VALUES ('DEMO', 'DEMO', '20240101', 1, 'A003', 'T', 1, 1000)");
  StartNewLine(mode);
  form->G_Valid12 = false;
  ASSERT_EQ(Put(u"TD004", u"A003"), "");
  form->G_Valid4 = false;
  for (const char16_t* f : {u"TD008", u"TD009", u"TD024", u"TD025", u"TD050", u"TD051"})
    SetFieldByVariant(dm->cdsBody1->FieldByName(f), plat::Variant(2), false);
  for (const char16_t* f : {u"TD032", u"TD033", u"TD034", u"TD035", u"TD052", u"TD053"})
    SetFieldByVariant(dm->cdsBody1->FieldByName(f), plat::Variant(9), false);
  form->G_Valid4 = true;
  ASSERT_EQ(Put(u"TD010", u"T"), "");
  // Two tonnes are a hundred CTN of 20 KG.
  for (const char16_t* f : {u"TD032", u"TD033", u"TD034", u"TD035", u"TD052", u"TD053"})
    EXPECT_EQ(Number(f), std::u16string(mode) == u"3" ? 100 : 9) << plat::U8(f);
  EXPECT_TRUE(form->G_Valid4);
  EXPECT_TRUE(form->G_Valid);
}

INSTANTIATE_TEST_SUITE_P(UnitModes, AUnitChangeConvertsPackages, ::testing::Values(u"1", u"2", u"3"));

// The picking quantities: whole large units, the rest in small ones (A002 is
// picked in BOX and PCS, 12 to the BOX), recomputed while the window's add
// command allows it.
struct PickingQuantitiesCase {
  bool allowed;
  const char16_t* unit;
  double large, small;
};
class PickingQuantitiesCases : public QtyRules, public ::testing::WithParamInterface<PickingQuantitiesCase> {};

TEST_P(PickingQuantitiesCases, ThePickingQuantitiesFollowTheQuantityAndUnitWhileAllowed) {
  const PickingQuantitiesCase& c = GetParam();
  SCOPED_TRACE(std::to_string(c.allowed) + " " + plat::U8(c.unit));
  StartNewLine();
  EXPECT_TRUE(dm->F_MB154);
  dm->F_MB154 = c.allowed;
  form->G_Valid12 = false;
  ASSERT_EQ(Put(u"TD004", u"A002"), "");
  EXPECT_EQ(Line(u"TD092"), "BOX");
  EXPECT_EQ(Line(u"TD094"), "PCS");
  ASSERT_EQ(Put(u"TD010", c.unit), "");
  ASSERT_EQ(Put(u"TD008", u"2.5"), "");
  EXPECT_EQ(Number(u"TD091"), c.large);
  EXPECT_EQ(Number(u"TD093"), c.small);
  EXPECT_EQ(dm->F_MB154, c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickingQuantitiesCases,
                         ::testing::ValuesIn(std::vector<PickingQuantitiesCase>{
                             {true, u"BOX", 2, 6},
                             {true, u"PCS", 0, 2.5},
                             {false, u"BOX", 0, 0},
                         }));

// A quantity still being typed when the line is posted is normalised first,
// only in unit mode 2 and only in a quantity column (A002: 2 BOX and 13 PCS
// are 3 BOX and 1 PCS).
struct APostNormalisesTheFocusedQuantityCase {
  const char16_t *mode, *focused;
  double quantity;
};
class APostNormalisesTheFocusedQuantityCases
    : public QtyRules,
      public ::testing::WithParamInterface<APostNormalisesTheFocusedQuantityCase> {};

TEST_P(APostNormalisesTheFocusedQuantityCases, APostNormalisesTheQuantityOfTheFocusedColumnInUnitModeTwo) {
  const APostNormalisesTheFocusedQuantityCase& c = GetParam();
  SCOPED_TRACE(plat::U8(c.mode) + " " + plat::U8(c.focused));
  StartNewLine(c.mode);
  form->G_Valid12 = false;
  ASSERT_EQ(Put(u"TD004", u"A002"), "");
  ASSERT_EQ(Put(u"TD008", u"2.013"), "");
  form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(c.focused));
  // Priced by the amount typed, the line's amount stays below the standard
  // of the normalised quantity: the post warns and the person goes on.
  Answer(u"W100115", plat::ui::mrOk);
  dm->cdsBody1->Post();
  EXPECT_EQ(Number(u"TD008"), c.quantity);
}

INSTANTIATE_TEST_SUITE_P(Cases, APostNormalisesTheFocusedQuantityCases,
                         ::testing::ValuesIn(std::vector<APostNormalisesTheFocusedQuantityCase>{
                             {u"1", u"TD008", 2.013},
                             {u"2", u"TD008", 3.001},
                             {u"2", u"TD011", 2.013},
                             {u"3", u"TD008", 2.013},
                         }));

}  // namespace qtytest
