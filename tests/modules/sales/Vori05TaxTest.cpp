// The quotation's totals as the lines typed into the grid give them: the
// untaxed amount, the tax and the total by document (the server's tax) or
// by line (split on the client), split by the items' tax types from the
// item-tax database version on; the total quantity; and each line's gross
// weight and volume from its packing method or its item, summed into the
// header.
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::ui::ModalStep;
using quotetest::Names;

struct TypedLine {
  const char16_t* item;
  const char16_t* quantity;
  const char16_t* unit;
  const char16_t* amount;
  const char16_t* itemTax;  // TB068, "1" taxable
};

class Vori05TaxTest : public quotetest::Vori05HeadEntryTest {
 protected:
  // The lines typed one after another from the first, each posted by Down
  // onto the next; the last is posted by Up from the empty line Down made.
  void TypeLines(std::initializer_list<TypedLine> lines) {
    EnterLines();
    bool first = true;
    for (const TypedLine& l : lines) {
      if (!first) Key(u"Down");
      first = false;
      ASSERT_EQ(Cell(u"TB004", l.item), "");
      ASSERT_EQ(Cell(u"TB007", l.quantity), "");
      // In big and small units the item's rule sets the stock unit, which
      // then stays.
      if (Line(u"TB008") != plat::U8(l.unit)) ASSERT_EQ(Cell(u"TB008", l.unit), "");
      ASSERT_EQ(Cell(u"TB010", l.amount), "");
      ASSERT_EQ(Cell(u"TB068", l.itemTax), "");
      ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
    }
    PostLine();
  }
  void PostLine() {
    Key(u"Down");
    Key(u"Up");
  }
  // TA009, TA023, TA009C, TA085, TA086 joined by "|".
  std::string Amounts() const {
    std::string out;
    for (const char16_t* name : {u"TA009", u"TA023", u"TA009C", u"TA085", u"TA086"})
      out += (out.empty() ? "" : "|") + plat::U8(plat::FloatToStr(HeadNumber(name)));
    return out;
  }
};

TEST_F(Vori05TaxTest, ByLineTheTaxOfTheTaxableLinesIsSplitOnceAndTaxFreeLinesAddUntaxed) {
  StartWithSystems();
  // Q001 is taxed by line, its prices include tax (tax type "1").
  NewQuotation(u"2101", u"2024/03/20", u"Q001");
  ASSERT_EQ(Enter(u"edTA007", u"NTD"), "");
  ASSERT_EQ(Head(u"TA022"), "1");
  TypeLines({{u"Q-PACK", u"1", u"PCS", u"1050", u"1"}, {u"A001", u"1", u"PCS", u"200", u"2"}});
  EXPECT_EQ(Amounts(), "1200|50|1250|1000|200");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA025"), 2);

  struct Case {
    const char16_t* type;
    const char* amounts;
  } cases[] = {
      {u"3", "1250|0|1250|1250|0"},  // zero rate: every line untaxed
      {u"4", "1250|0|1250|0|1250"},  // exempt: every line tax-free
      {u"9", "1250|0|1250|0|1250"},
      // Tax added to 1050 at 5 %, to NTD's whole amounts.
      {u"2", "1250|53|1303|1050|200"},
      {u"1", "1200|50|1250|1000|200"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Choose(u"cboTA022", c.type), "");
    EXPECT_EQ(Amounts(), c.amounts) << plat::U8(c.type);
  }
  EXPECT_EQ(NewMessages(), Names{});

  // Lines deleted: the amounts follow the lines that remain, and stay as
  // they were once none does.
  Do(ModalStep::Focus(u"gdBody1"));
  form->gdBody1DBBTV->SetFocusedRowIndex(1);
  Key(u"ctrl+Delete");
  ASSERT_EQ(dm->cdsBody1->RecordCount(), 1) << ::testing::PrintToString(NewMessages());
  EXPECT_EQ(Amounts(), "1000|50|1050|1000|0");
  Key(u"ctrl+Delete");
  ASSERT_EQ(dm->cdsBody1->RecordCount(), 0) << ::testing::PrintToString(NewMessages());
  EXPECT_EQ(Amounts(), "1000|50|1050|1000|0");
}

TEST_F(Vori05TaxTest, ByDocumentTheServerTaxesTheTaxableSumAtTheRate) {
  StartWithSystems();
  // C001 follows the company's method (SYS006 "1"), tax excluded.
  NewQuotation(u"2101", u"2024/03/20", u"C001");
  TypeLines({{u"Q-PACK", u"1", u"PCS", u"1000", u"1"}, {u"A001", u"3", u"PCS", u"200", u"2"}});
  EXPECT_EQ(Amounts(), "1200|50|1250|1000|200");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA025"), 4);
  ASSERT_EQ(Enter(u"edTA024", u"10"), "");
  EXPECT_EQ(Amounts(), "1200|100|1300|1000|200");
  // A document type whose prices include tax taxes them as included under
  // tax type "2" too.
  ASSERT_EQ(Enter(u"edTA001", u"2105"), "");
  ASSERT_EQ(Enter(u"edTA024", u"5"), "");
  EXPECT_EQ(Amounts(), "1152|48|1200|952|200");
}

TEST_F(Vori05TaxTest, BeforeTheItemTaxVersionEveryLineIsTaxedAndAnEmptyQuotationAsksTheServerForNothing) {
  SetDBVersion("HXDB15.0.0010");
  StartWithSystems();
  NewQuotation(u"2101", u"2024/03/20", u"C001");
  // No line: the tax of 0 is asked for and written.
  EXPECT_EQ(Amounts(), "0|0|0|0|0");
  TypeLines({{u"Q-PACK", u"1", u"PCS", u"1000", u"1"}, {u"A001", u"1", u"PCS", u"200", u"2"}});
  EXPECT_EQ(Amounts(), "1200|60|1260|0|0");
}

TEST_F(Vori05TaxTest, BeforeTheItemTaxVersionByLineEachLineIsTaxedOnItsOwn) {
  SetDBVersion("HXDB15.0.0010");
  StartWithSystems();
  // 1050 and 210 with tax included.
  NewQuotation(u"2101", u"2024/03/20", u"Q001");
  ASSERT_EQ(Enter(u"edTA007", u"NTD"), "");
  TypeLines({{u"Q-PACK", u"1", u"PCS", u"1050", u"1"}, {u"A001", u"1", u"PCS", u"210", u"2"}});
  EXPECT_EQ(Amounts(), "1200|60|1260|0|0");
}

TEST_F(Vori05TaxTest, ByLineTheTaxIsRoundedToTheCurrencysAmountDecimals) {
  StartWithSystems();
  NewQuotation(u"2101", u"2024/03/20", u"Q001");
  ASSERT_EQ(Choose(u"cboTA022", u"2"), "");
  ASSERT_EQ(Enter(u"edTA007", u"USD"), "");
  TypeLines({{u"Q-PACK", u"1", u"PCS", u"1001", u"1"}});
  EXPECT_EQ(Amounts(), "1001|50.05|1051.05|1001|0");
  // NTD amounts are whole; the rate typed again computes the tax again.
  ASSERT_EQ(Enter(u"edTA007", u"NTD"), "");
  ASSERT_EQ(Enter(u"edTA024", u"5"), "");
  EXPECT_EQ(Amounts(), "1001|50|1051|1001|0");
}

TEST_F(Vori05TaxTest, InBigAndSmallUnitsOnlyWholeUnitsCountInTheTotalQuantity) {
  SetParameter("SYS024", "2");
  StartWithSystems();
  NewQuotation();
  // A001 is sold in boxes, the unit its rule gives the line.
  TypeLines({{u"Q-PACK", u"1.5", u"PCS", u"100", u"1"}, {u"A001", u"2.5", u"BOX", u"100", u"1"}});
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA025"), 3);
}

TEST_F(Vori05TaxTest, WhereFixedWeightsAreKeptInStepThePackingQuantitiesAreSummed) {
  SetParameter("SYS024", "3");
  StartWithSystems();
  NewQuotation();
  EnterLines();
  for (const char16_t* packed : {u"2", u"3"}) {
    if (*packed == u'3') Key(u"Down");
    ASSERT_EQ(Cell(u"TB004", u"Q-PACK"), "");
    ASSERT_EQ(Cell(u"TB007", u"10"), "");
    ASSERT_EQ(Cell(u"TB008", u"PCS"), "");
    ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
    ASSERT_EQ(Cell(u"TB022", packed), "");
    ASSERT_EQ(Cell(u"TB023", u"1"), "");
  }
  PostLine();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA025"), 20);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA030"), 2 + 1 + 3 + 1);
}

TEST_F(Vori05TaxTest, ALinesWeightAndVolumeComeFromItsPackingMethodOrItsItem) {
  StartWithSystems();
  NewQuotation();
  EnterLines();
  ASSERT_EQ(Cell(u"TB004", u"Q-PACK"), "");
  ASSERT_EQ(Cell(u"TB008", u"PCS"), "");
  ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  struct Case {
    const char16_t* quantity;
    const char16_t* unit;
    const char16_t* packing;  // empty: none
    const char16_t* volumeUnit;
    const char* result;
    double weight, volume;
  } cases[] = {
      // 25 pieces: 3 boxes of 10 and 3 outer cartons of 12 begun.
      {u"25", u"PCS", u"PK1", u"1", "", 3 * 1 + 3 * 2 + 25 * 0.1, 2.5 * 0.5},
      {u"20", u"PCS", u"PK1", u"1", "", 2 * 1 + 2 * 2 + 20 * 0.1, 2 * 0.5},
      {u"25", u"PCS", u"PK1", u"2", "", 3 * 1 + 3 * 2 + 25 * 0.1, 2.5 * 0.014},
      {u"0", u"PCS", u"PK1", u"1", "", 0, 0},
      // One carton and a half: the loose 5 pieces of 300 g and a carton's
      // tare of 1 kg on the full carton of 5 kg.
      {u"15", u"PCS", u"", u"1", "", 5 + 1.5 + 1, 1.5 * 0.3},
      // 50 x 40 x 30 cm make 0.06 cubic metres.
      {u"15", u"PCS", u"", u"2", "", 5 + 1.5 + 1, 1.5 * 0.06},
      {u"20", u"PCS", u"", u"1", "", 10, 0.6},
      {u"2", u"CTN", u"", u"1", "", 10, 0.6},
      // Neither the packing unit nor the stock unit.
      {u"3", u"BOX", u"", u"1", "", 0, 0},
      // No packing method PK9 for the item in pieces.
      {u"25", u"PCS", u"PK9", u"1", "refused", 0, 0},
  };
  for (const Case& c : cases) {
    const std::string label =
        plat::U8(c.quantity) + " " + plat::U8(c.unit) + " " + plat::U8(c.packing) + " " + plat::U8(c.volumeUnit);
    ASSERT_EQ(Choose(u"rgTA064", c.volumeUnit), "");
    Do(ModalStep::Focus(u"gdBody1"));
    // The method entered before, and a weight and volume left over that
    // the rule must replace.
    ASSERT_EQ(Cell(u"TB008", u"PCS"), "") << label;
    ASSERT_EQ(Cell(u"TB019", u"PK1"), "") << label;
    ASSERT_EQ(Cell(u"TB020", u"99"), "") << label;
    ASSERT_EQ(Cell(u"TB021", u"99"), "") << label;
    ASSERT_EQ(Cell(u"TB007", c.quantity), "") << label;
    ASSERT_EQ(Cell(u"TB008", c.unit), "") << label;
    EXPECT_EQ(Cell(u"TB019", c.packing), c.result) << label;
    if (*c.result) {
      EXPECT_EQ(NewMessages(), Names{"E000001"}) << label;
      continue;
    }
    EXPECT_NEAR(Number(u"TB020"), c.weight, 1e-9) << label;
    EXPECT_NEAR(Number(u"TB021"), c.volume, 1e-9) << label;
    EXPECT_EQ(Line(u"TB019C"), *c.packing ? "十入盒" : "") << label;
  }
  EXPECT_EQ(NewMessages(), Names{});

  struct Refused {
    const char16_t* field;
    const char16_t* text;
  } refused[] = {{u"TB020", u"-1"}, {u"TB021", u"-0.5"}};
  for (const Refused& r : refused) {
    EXPECT_EQ(Cell(r.field, r.text), "refused") << plat::U8(r.field);
    EXPECT_EQ(NewMessages(), Names{"E102746"}) << plat::U8(r.field);
  }
}

TEST_F(Vori05TaxTest, TheHeaderSumsTheLinesWeightsAndVolumes) {
  StartWithSystems();
  NewQuotation();
  EnterLines();
  ASSERT_EQ(Cell(u"TB004", u"Q-PACK"), "");
  ASSERT_EQ(Cell(u"TB007", u"25"), "");
  ASSERT_EQ(Cell(u"TB008", u"PCS"), "");
  ASSERT_EQ(Cell(u"TB019", u"PK1"), "");
  ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  Key(u"Down");
  ASSERT_EQ(Cell(u"TB004", u"Q-PACK"), "");
  ASSERT_EQ(Cell(u"TB007", u"15"), "");
  ASSERT_EQ(Cell(u"TB008", u"PCS"), "");
  ASSERT_EQ(Cell(u"TB019", u"PK1"), "");
  ASSERT_EQ(Cell(u"TB019", u""), "");
  ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  Key(u"Down");
  Key(u"Up");
  EXPECT_NEAR(HeadNumber(u"TA027"), 11.5 + 7.5, 1e-9);
  EXPECT_NEAR(HeadNumber(u"TA028"), 1.25 + 0.45, 1e-9);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA025"), 40);
}

}  // namespace
