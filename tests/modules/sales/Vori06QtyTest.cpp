// An order line's quantities and units through TdmVori06 in the started
// window against the SQLite server: negative quantities, the closing code,
// the unit check, package quantities in unit mode 3, the package unit, the
// price kept for a source line, and a promotion's minimum quantity.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace qtytest {

using salestest::ModalStep;
using salestest::Names;
using salestest::Vori06Test;

class QtyRules : public Vori06Test {
 protected:
  // The window adding an order of C001 dated 2025-01-10 in the unit mode,
  // with the switches its add and edit commands set, on a new line.
  void StartNewLine(const char16_t* unitMode = u"1") {
    db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = ? WHERE NAME = 'SYS024'", {plat::Variant(unitMode)});
    Start(u"TC001 <> N''");
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_TRUE(IsDataSetEditing(dm->cdsMain));
    for (bool* on : {&form->G_Valid, &form->G_Valid2, &form->G_Valid4, &form->G_Valid5, &form->G_Valid12,
                     &form->G_Valid14, &form->G_Valid17})
      *on = true;
    for (const auto& [name, value] : {std::pair{u"TC001", u"2201"}, std::pair{u"TC039", u"20250110"},
                                      std::pair{u"TC004", u"C001"}, std::pair{u"TC008", u"NTD"}})
      SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
    ASSERT_TRUE(form->InsertBodyRow());
    form->G_Valid18 = true;
    seen = driver.Dialogs().size();
  }
  std::string Put(const char16_t* name, const char16_t* text) {
    try {
      dm->cdsBody1->FieldByName(name)->SetText(text);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  double Number(const char16_t* name) const { return dm->cdsBody1->FieldByName(name)->AsFloat(); }
  std::string Line(const char16_t* name) const { return plat::U8(dm->cdsBody1->FieldByName(name)->AsString()); }
  Names Codes() const {
    Names out;
    for (std::size_t i = seen; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    return out;
  }
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, true});
  }

  std::size_t seen = 0;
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
  for (const auto& [name, value] :
       {std::pair{u"TD017", u"2101"}, std::pair{u"TD018", u"20250100001"}, std::pair{u"TD019", u"0001"}})
    SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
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

}  // namespace qtytest
