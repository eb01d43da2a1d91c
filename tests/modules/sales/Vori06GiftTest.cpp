// An order line's gift, spare, package and picking quantities, weight and
// volume through TdmVori06 in the started window against the SQLite server:
// the gift rules of the customer and of an item promotion, the weight and
// volume of a packing method or of the item master, the line type, the
// package conversions of a fixed-weight item in unit mode 3, the picking
// quantities, the non-negative checks, and a gift line typed into the grid.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori06Support.h"

namespace gifttest {

using formstest::Names;
using salestest::ModalStep;

class GiftRules : public salestest::OrderLineTest {
 protected:
  void StartNewLine(const char16_t* unitMode = u"1") {
    StartNewOrder(unitMode);
    NewLine();
    seen = driver.Dialogs().size();
  }
  // A line field written as another rule writes it, with no rule run.
  void Quietly(const char16_t* name, const char16_t* value) {
    auto off = {&form->G_Valid, &form->G_Valid2, &form->G_Valid12};
    for (bool* s : off) *s = false;
    SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
    for (bool* s : off) *s = true;
  }
  // A new line in place of the one being entered, which is dropped.
  void NextLine() {
    if (dm->cdsBody1->State() != plat::data::dsBrowse) dm->cdsBody1->Cancel();
    NewLine();
  }
};

TEST_F(GiftRules, TheGiftQuantityFollowsTheCustomersRuleOrTheItemPromotionsOwn) {
  struct Case {
    const char16_t* item;
    const char16_t* promotion;
    const char16_t* promotionType;
    const char16_t* quantity;
    double gift;
    Names codes;
  };
  const Case cases[] = {
      {u"A009", u"", u"3", u"12", 2, {}},  // 5 per step, 1 free: two steps
      {u"A009", u"", u"3", u"4", 0, {}},   // below one step
      {u"A009", u"", u"3", u"15", 3, {}},
      // The item promotion's own rule (4 per step) replaces the customer's.
      {u"A009", u"PM04", u"1", u"12", 3, {}},
      // A promotion without a rule of its own leaves the customer's value.
      {u"A009", u"PM01", u"1", u"12", 2, {}},
      // Only an item gift promotion has a gift rule.
      {u"A009", u"PM04", u"2", u"12", 2, {}},
      {u"A001", u"", u"3", u"12", 0, {}},  // no rule at all
      // A rule of 0 units per step gives nothing; the item cannot be weighed.
      {u"A010", u"", u"3", u"12", 0, {"E102865"}},
  };
  StartNewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.promotion) + " " + plat::U8(c.quantity));
    NextLine();
    ASSERT_EQ(Put(u"TD004", c.item), "");
    Quietly(u"TD088", c.promotion);
    Quietly(u"TD089", c.promotionType);
    seen = driver.Dialogs().size();
    Put(u"TD008", c.quantity);
    EXPECT_EQ(Number(u"TD024"), c.gift);
    EXPECT_EQ(Codes(), c.codes);
  }
}

TEST_F(GiftRules, WeightAndVolumeComeFromThePackingMethodOrTheItemMaster) {
  struct Case {
    const char16_t* item;
    const char16_t* unit;  // empty: the item's
    const char16_t* packing;
    const char16_t* volumeUnit;
    const char16_t* quantity;
    double weight;
    double volume;
    const char* outcome;
  };
  const Case cases[] = {
      // P01: 12 BOX a carton of 1 kg, 6 an inner pack of 0.2 kg, 0.5 kg a BOX:
      // 25 BOX are 3 cartons and 5 inner packs.
      {u"A001", u"", u"P01", u"1", u"25", 3 * 1 + 5 * 0.2 + 25 * 0.5, 25.0 / 12 * 1.2, ""},
      {u"A001", u"", u"P01", u"2", u"24", 2 * 1 + 4 * 0.2 + 24 * 0.5, 24.0 / 12 * 0.034, ""},
      // No packing method: A009 has 10 PCS to a CTN of 4.5 kg net, 5 kg
      // gross, 2 cubic feet, 40 x 30 x 20 cm; a PCS weighs 450 g. 25 PCS are
      // two cartons, five loose pieces and one carton's tare.
      {u"A009", u"", u"", u"1", u"25", 2 * 5 + 450 * 5 / 1000.0 + 0.5, 2.5 * 2, ""},
      {u"A009", u"", u"", u"2", u"25", 2 * 5 + 450 * 5 / 1000.0 + 0.5, 2.5 * 0.024, ""},
      {u"A009", u"", u"", u"1", u"20", 2 * 5, 2 * 2, ""},  // whole cartons
      {u"A009", u"CTN", u"", u"1", u"3", 3 * 5, 3 * 2, ""},
      // A line unit that is neither of the item master's units.
      {u"A001", u"", u"", u"1", u"25", 0, 0, ""},
      // A packing method the item does not have in its unit.
      {u"A001", u"", u"P09", u"1", u"25", 0, 0, "refused"},
  };
  StartNewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.packing) + " " + plat::U8(c.volumeUnit) + " " +
                 plat::U8(c.quantity));
    if (dm->cdsBody1->State() != plat::data::dsBrowse) dm->cdsBody1->Cancel();
    Head(u"TC099", c.volumeUnit);
    NextLine();
    ASSERT_EQ(Put(u"TD004", c.item), "");
    if (*c.unit) ASSERT_EQ(Put(u"TD010", c.unit), "");
    // No gift adds to the quantity weighed.
    Quietly(u"TD008", c.quantity);
    Quietly(u"TD024", u"0");
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(u"TD029", c.packing), c.outcome);
    EXPECT_NEAR(Number(u"TD030"), c.weight, 1e-6);
    EXPECT_NEAR(Number(u"TD031"), c.volume, 1e-3);
    EXPECT_EQ(Codes(), *c.outcome ? Names{"E000001"} : Names{});
  }
}

TEST_F(GiftRules, ALineWithNothingOrderedKeepsItsWeightAndANetWeightAboveTheGrossIsRefused) {
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD030"), plat::Variant(3.5), true);
  ASSERT_EQ(Put(u"TD029", u""), "");
  EXPECT_EQ(Number(u"TD030"), 3.5);

  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A010"), "");
  form->G_Valid = false;
  ASSERT_EQ(Put(u"TD008", u"5"), "");
  form->G_Valid = true;
  seen = driver.Dialogs().size();
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD030"), plat::Variant(3.5), true);
  EXPECT_EQ(Put(u"TD029", u"X"), "refused");
  EXPECT_EQ(Codes(), (Names{"E000001"}));
  form->G_Valid18 = false;
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD029"), u"", false);
  form->G_Valid18 = true;
  seen = driver.Dialogs().size();
  EXPECT_THROW(dm->DefaultTD030TD031(), plat::AbortError);
  EXPECT_EQ(Codes(), (Names{"E102865"}));
  // The weight and volume keep the zeros the computation began with.
  EXPECT_EQ(Number(u"TD030"), 0);
}

TEST_F(GiftRules, TheLineTypeClearsTheOtherKindOfFreeQuantityAndOpensItsOwn) {
  StartNewLine(u"3");
  ASSERT_EQ(Put(u"TD004", u"A003"), "");
  ASSERT_EQ(Put(u"TD034", u"1"), "");
  ASSERT_EQ(Put(u"TD025", u"5"), "");
  ASSERT_EQ(Number(u"TD024"), 20);

  ASSERT_EQ(Put(u"TD049", u"2"), "");
  for (const char16_t* f : {u"TD024", u"TD034", u"TD025", u"TD035"}) {
    EXPECT_EQ(Number(f), 0) << plat::U8(f);
    EXPECT_FALSE(Editable(f)) << plat::U8(f);
  }
  for (const char16_t* f : {u"TD050", u"TD052", u"TD053"}) EXPECT_TRUE(Editable(f)) << plat::U8(f);
  ASSERT_EQ(Put(u"TD052", u"2"), "");
  ASSERT_EQ(Number(u"TD050"), 40);

  ASSERT_EQ(Put(u"TD049", u"1"), "");
  for (const char16_t* f : {u"TD050", u"TD052", u"TD053"}) {
    EXPECT_EQ(Number(f), 0) << plat::U8(f);
    EXPECT_FALSE(Editable(f)) << plat::U8(f);
  }
  for (const char16_t* f : {u"TD024", u"TD025", u"TD034", u"TD035"}) EXPECT_TRUE(Editable(f)) << plat::U8(f);

  // A combination gift keeps its gift quantity closed.
  Quietly(u"TD088", u"PM05");
  Quietly(u"TD089", u"2");
  ASSERT_EQ(Put(u"TD049", u"1"), "");
  EXPECT_FALSE(Editable(u"TD024"));
  EXPECT_TRUE(Codes().empty());
}

TEST_F(GiftRules, InUnitModeThreePackageAndUnitQuantitiesOfAFixedWeightItemFollowEachOther) {
  // A003 is kept in KG and packed in CTN of 20 KG; the person takes none
  // of its promotions.
  StartNewLine(u"3");
  formstest::ScriptedPicker picker(*shellTask);
  ASSERT_EQ(Put(u"TD004", u"A003"), "");
  ASSERT_EQ(Line(u"TD036"), "CTN");
  struct Step {
    const char16_t* field;
    const char16_t* text;
    const char16_t* answer;  // the question's code and the answer given
    bool ok;
    const char16_t* target;
    double value;
    Names codes;
  };
  const Step steps[] = {
      {u"TD034", u"2", nullptr, false, u"TD024", 40, {}},
      // A gift quantity of 0 takes its packages to 0 unasked.
      {u"TD024", u"0", nullptr, false, u"TD034", 0, {}},
      {u"TD024", u"60", nullptr, false, u"TD034", 3, {}},
      {u"TD024", u"80", u"C100060", false, u"TD034", 3, {"C100060"}},
      {u"TD024", u"100", u"C100060", true, u"TD034", 5, {"C100060"}},
      // The ordered packages set the ordered quantity, which converts back.
      {u"TD032", u"2", nullptr, false, u"TD008", 40, {}},
      {u"TD052", u"-1", nullptr, false, u"TD050", 0, {"E102746"}},
      {u"TD052", u"1", nullptr, false, u"TD050", 20, {}},
      {u"TD050", u"40", u"C102545", true, u"TD052", 2, {"C102545"}},
      {u"TD050", u"60", u"C102545", false, u"TD052", 2, {"C102545"}},
      {u"TD035", u"1", nullptr, false, u"TD025", 20, {}},
      {u"TD025", u"40", u"C100060", true, u"TD035", 2, {"C100060"}},
      {u"TD033", u"1", nullptr, false, u"TD009", 20, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(plat::U8(s.field) + "=" + plat::U8(s.text));
    if (s.answer) Answer(s.answer, s.ok ? plat::ui::mrOk : plat::ui::mrCancel);
    seen = driver.Dialogs().size();
    Put(s.field, s.text);
    EXPECT_EQ(Number(s.target), s.value);
    EXPECT_EQ(Codes(), s.codes);
    EXPECT_TRUE(form->G_Valid4);
  }
  EXPECT_EQ(Number(u"TD032"), 2);
  EXPECT_FALSE(dm->cdsBody1TD032ValidateChange);
}

TEST_F(GiftRules, PickingQuantitiesSetTheOrderedQuantityOnceWithoutBeingRecomputed) {
  // A002 is sold in BOX and picked in BOX and PCS, 12 PCS to a BOX.
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A002"), "");
  ASSERT_EQ(Line(u"TD010"), "BOX");
  // Without its promotion's least quantity in the way.
  Quietly(u"TD088", u"");
  ASSERT_EQ(Put(u"TD091", u"2"), "");
  EXPECT_EQ(Number(u"TD008"), 2);
  ASSERT_EQ(Put(u"TD093", u"3"), "");
  EXPECT_EQ(Number(u"TD008"), 2.25);
  EXPECT_EQ(Number(u"TD091"), 2);
  EXPECT_EQ(Number(u"TD093"), 3);
  EXPECT_TRUE(dm->F_MB154);
  EXPECT_FALSE(dm->cdsBody1TD091ValidateChange_KEY || dm->cdsBody1TD093ValidateChange_KEY);
  // A changed ordered quantity recomputes them.
  ASSERT_EQ(Put(u"TD008", u"3.5"), "");
  EXPECT_EQ(Number(u"TD091"), 3);
  EXPECT_EQ(Number(u"TD093"), 6);
}

TEST_F(GiftRules, NegativeQuantitiesWeightsAndVolumesAreRefusedWhereTheirSwitchesSaySo) {
  struct Case {
    const char16_t* field;
    bool newLineDone;  // G_Valid18
    bool rulesOn;      // G_Valid2
    const char* outcome;
  };
  const Case cases[] = {
      {u"TD024", false, false, "refused"}, {u"TD025", false, false, "refused"}, {u"TD035", false, false, "refused"},
      {u"TD050", false, false, "refused"}, {u"TD030", true, true, "refused"},   {u"TD030", false, true, ""},
      {u"TD031", true, true, "refused"},   {u"TD031", false, true, ""},         {u"TD033", true, true, "refused"},
      {u"TD033", false, true, ""},         {u"TD032", true, true, "refused"},   {u"TD032", true, false, ""},
      {u"TD034", true, true, "refused"},   {u"TD034", true, false, ""},
  };
  StartNewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + (c.newLineDone ? " G_Valid18" : "") + (c.rulesOn ? " G_Valid2" : ""));
    form->G_Valid18 = c.newLineDone;
    form->G_Valid2 = c.rulesOn;
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(c.field, u"-1"), c.outcome);
    EXPECT_EQ(Codes(), *c.outcome ? Names{"E102746"} : Names{});
    EXPECT_EQ(Number(c.field), *c.outcome ? 0 : -1);
    form->G_Valid18 = false;
    form->G_Valid2 = false;
    SetFieldByVariant(dm->cdsBody1->FieldByName(c.field), plat::Variant(0), true);
  }
}

// A person types a line whose customer gift rule gives a gift into the
// body grid; the saved line holds the gift and the weight.
TEST_F(GiftRules, APersonTypesAGiftLineIntoTheGridAndTheSavedLineHoldsTheGift) {
  StartNewOrder();
  NewLine();
  TypeIntoCell(0, u"TD004", u"A009");
  TypeIntoCell(0, u"TD008", u"12");
  Do(ModalStep::Focus(u"edTC012"));
  // A009's item promotion PM04 gives 1 per 4 in place of C001's 1 per 5.
  EXPECT_EQ(GridLines(form->gdBody1DBBTV, {u"TD004", u"TD088", u"TD024"}), (Names{"A009|PM04|3"}));
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  // 15 PCS: one carton, five loose pieces of 450 g and a carton's tare.
  EXPECT_EQ(StoredRows("SELECT TD004, TD008, TD024, TD030, TD031 FROM COPTD"), (Names{"A009|12.0|3.0|7.75|3.0"}));
}

}  // namespace gifttest
