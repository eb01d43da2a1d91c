// An order line linked to the quotation or export quotation line it comes
// from (TD017 type, TD018 number, TD019 line): what the link takes into the
// line, when it is refused, and what a changed type or number clears,
// through TdmVori06 in the started window against the SQLite server, and
// the link typed into the body grid and saved.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace sourcetest {

using formstest::Names;
using salestest::ModalStep;

// Quotations of C001 in NTD and export quotations of C001 in NTD, all
// confirmed and open:
//   QT01-Q001 0001 A001 (5 BOX at 100, one free, delivered 7 days after the
//                   order from W02, packed P02, 90 %, priced by breaks)
//             0002 A001 without lead time
//             0003 A002, which is picked in BOX and PCS
//             0004 A007, which has a large picking unit only
//             0005 A004, whose shelf life C001 accepts at 90 days; the
//                   quotation names 30 months of its own
//             0006 A004 without a shelf life of its own
//   QT01-Q002 0001 A001 of another customer
//   ET01-E001 0001..0004 A001 quoting three prices, taking price 1, 2, 3
//                   and none ("9").
constexpr char16_t kSourceRows[] =
    uR"SQL(
INSERT INTO COPTA (TA001, TA002, TA003, TA004, TA005, TA007, TA019) VALUES
  ('QT01', 'Q001', '20250101', 'C001', 'S001', 'NTD', 'Y'),
  ('QT01', 'Q002', '20250101', 'C002', 'S002', 'NTD', 'Y');
INSERT INTO COPTB (TB001, TB002, TB003, TB004, TB005, TB006, TB007, TB008, TB009, TB010, TB014, TB015, TB029,
                   TB030, TB012, TB019, TB020, TB021, TB018, TB025, TB056, TB057, TB013, TB068) VALUES
  ('QT01', 'Q001', '0001', 'A001', '報價品名', '報價規格', 5, 'BOX', 100, 500, '', 1, 7, 'W02', '報價備註', 'P02',
   3.5, 1.25, 'CQ-1', 0.9, 0, '1', 'Y', '1'),
  ('QT01', 'Q001', '0002', 'A001', '報價品名', '', 2, 'BOX', 100, 200, '', 0, 0, 'W01', '', '', 0, 0, '', 1, 0,
   '1', 'N', '1'),
  ('QT01', 'Q001', '0003', 'A002', '大小單位品', '', 3, 'BOX', 50, 150, 'PCS', 0, 0, 'W01', '', '', 0, 0, '', 1,
   0, '1', 'N', '1'),
  ('QT01', 'Q001', '0004', 'A007', '揀貨單位不全品', '', 1, 'PCS', 10, 10, '', 0, 0, 'W01', '', '', 0, 0, '', 1,
   0, '1', 'N', '1'),
  ('QT01', 'Q001', '0005', 'A004', '管價品', '', 1, 'PCS', 60, 60, '', 0, 0, 'W01', '', '', 0, 0, '', 1, 30,
   '2', 'N', '1'),
  ('QT01', 'Q001', '0006', 'A004', '管價品', '', 1, 'PCS', 60, 60, '', 0, 0, 'W01', '', '', 0, 0, '', 1, 0, '1',
   'N', '1'),
  ('QT01', 'Q002', '0001', 'A001', '報價品名', '', 1, 'BOX', 100, 100, '', 0, 0, 'W01', '', '', 0, 0, '', 1, 0,
   '1', 'N', '1');
INSERT INTO EPSTR (TR001, TR002, TR003, TR004, TR005, TR007, TR008, TR019) VALUES
  ('ET01', 'E001', '20250101', 'C001', 'S001', 'NTD', '', 'Y');
INSERT INTO EPSTS (TS001, TS002, TS003, TS004, TS005, TS006, TS007, TS008, TS009, TS010, TS011, TS012, TS013,
                   TS014, TS015, TS016, TS017, TS018, TS019, TS020, TS021, TS022, TS023, TS024, TS025, TS026)
VALUES
  ('ET01', 'E001', '0001', 'A001', '出口品名', '', 4, 'BOX', '1', 11, 44, 12, 48, 13, 52, '', 0, 3, 'W01', '', 2,
   0.5, '', '', '', '1'),
  ('ET01', 'E001', '0002', 'A001', '出口品名', '', 4, 'BOX', '2', 11, 44, 12, 48, 13, 52, '', 0, 3, 'W01', '', 2,
   0.5, '', '', '', '1'),
  ('ET01', 'E001', '0003', 'A001', '出口品名', '', 4, 'BOX', '3', 11, 44, 12, 48, 13, 52, '', 0, 3, 'W01', '', 2,
   0.5, '', '', '', '1'),
  ('ET01', 'E001', '0004', 'A001', '出口品名', '', 4, 'BOX', '9', 11, 44, 12, 48, 13, 52, '', 0, 3, 'W01', '', 2,
   0.5, '', '', '', '1');
)SQL";

class SourceLink : public salestest::OrderLineTest {
 protected:
  void SetUp() override {
    OrderLineTest::SetUp();
    db->ExecuteScript(kSourceRows);
  }
  // The order of OrderLineTest with a first line, domestic unless the
  // document type says otherwise (MQ069C).
  void StartLinking(const char16_t* foreign = u"N") {
    StartNewOrder();
    Head(u"MQ069C", foreign);
    Head(u"MQ040C", u"N");
    NewLine();
    seen = driver.Dialogs().size();
  }
  // The three link fields entered one after the other; "refused" when the
  // last one was.
  std::string Link(const char16_t* type, const char16_t* number, const char16_t* line) {
    Put(u"TD017", type);
    Put(u"TD018", number);
    return Put(u"TD019", line);
  }
  // Whether a person may type into the line's column of the field.
};

TEST_F(SourceLink, AQuotationLineFillsTheOrderLine) {
  StartLinking();
  ASSERT_EQ(Link(u"QT01", u"Q001", u"0001"), "");
  const std::pair<const char16_t*, std::string> texts[] = {
      {u"TD004", "A001"}, {u"TD005", "報價品名"}, {u"TD006", "報價規格"}, {u"TD010", "BOX"},
      {u"TD007", "W02"},  {u"TD020", "報價備註"}, {u"TD029", "P02"},      {u"TD014", "CQ-1"},
      {u"TD011C1", "Y"},  {u"TD004C4", "A001"},   {u"TD017", "QT01"},     {u"TD018", "Q001"},
      {u"TD019", "0001"}, {u"TD128", "1"},        {u"TD013", "20250117"}, {u"TD096", "1"},
  };
  for (const auto& [name, value] : texts) EXPECT_EQ(Line(name), value) << plat::U8(name);
  const std::pair<const char16_t*, double> numbers[] = {
      {u"TD008", 5},   {u"TD011", 100},  {u"TD012", 500}, {u"TD024", 1},
      {u"TD030", 3.5}, {u"TD031", 1.25}, {u"TD026", 0.9}, {u"TD095", 0},
  };
  for (const auto& [name, value] : numbers) EXPECT_DOUBLE_EQ(Number(name), value) << plat::U8(name);
  // The looked-up rows served this link only; the switches are on again.
  EXPECT_TRUE(plat::VarIsEmpty(dm->FTD019Return) || dm->FTD019Return.IsNull());
  EXPECT_TRUE(form->G_Valid);
  EXPECT_TRUE(form->G_Valid17);
  EXPECT_TRUE(form->G_Valid12);
  // An item without shelf-life control keeps its shelf life closed.
  EXPECT_FALSE(Editable(u"TD095"));
  EXPECT_FALSE(Editable(u"TD096"));
}

TEST_F(SourceLink, AnExportQuotationLineTakesThePriceItsSelectorNamesAndNoDiscount) {
  struct Case {
    const char16_t* line;
    double price, amount;
  };
  // Value 35 "9" takes none of the three: the line keeps what its item and
  // quantity gave it.
  const Case cases[] = {{u"0001", 11, 44}, {u"0002", 12, 48}, {u"0003", 13, 52}, {u"0004", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.line));
    StartLinking(u"Y");
    ASSERT_EQ(Link(u"ET01", u"E001", c.line), "");
    EXPECT_EQ(Line(u"TD004"), "A001");
    EXPECT_EQ(Line(u"TD005"), "出口品名");
    EXPECT_DOUBLE_EQ(Number(u"TD008"), 4);
    if (c.price >= 0) {
      EXPECT_DOUBLE_EQ(Number(u"TD011"), c.price);
      EXPECT_DOUBLE_EQ(Number(u"TD012"), c.amount);
    } else {
      EXPECT_NE(Number(u"TD011"), 11);
      EXPECT_NE(Number(u"TD011"), 12);
      EXPECT_NE(Number(u"TD011"), 13);
    }
    EXPECT_DOUBLE_EQ(Number(u"TD026"), 1);
    EXPECT_EQ(Line(u"TD011C1"), "N");
    // The packing comes from the item's export packing in the unit.
    EXPECT_EQ(Line(u"TD029"), "P01");
    EXPECT_DOUBLE_EQ(Number(u"TD024"), 0);
    EXPECT_EQ(Line(u"TD013"), "20250113");
    EXPECT_TRUE(dm->FEPSTT);
  }
}

TEST_F(SourceLink, OnlyADomesticDocumentTypeLooksAmongQuotations) {
  struct Case {
    const char16_t *foreign, *type, *number;
    std::string outcome;
  };
  const Case cases[] = {
      {u"N", u"QT01", u"Q001", ""},
      {u"N", u"ET01", u"E001", "refused"},
      {u"Y", u"ET01", u"E001", ""},
      {u"Y", u"QT01", u"Q001", "refused"},
      // A document type that says nothing counts as foreign.
      {u"", u"ET01", u"E001", ""},
      {u"", u"QT01", u"Q001", "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.foreign) + " " + plat::U8(c.type));
    StartLinking(c.foreign);
    EXPECT_EQ(Link(c.type, c.number, u"0001"), c.outcome);
    EXPECT_EQ(Codes(), c.outcome.empty() ? Names{} : Names{"E100061"});
    EXPECT_EQ(Line(u"TD019"), c.outcome.empty() ? "0001" : "");
    EXPECT_EQ(Line(u"TD004"), c.outcome.empty() ? "A001" : "");
  }
}

TEST_F(SourceLink, ALinkTheRulesRefuseLeavesTheLineAsItWas) {
  struct Case {
    const char16_t *number, *line;
    Names codes;
  };
  const Case cases[] = {
      // Another customer's quotation, and a line the quotation lacks.
      {u"Q002", u"0001", {"E100061"}},
      {u"Q001", u"0099", {"E100061"}},
      // An item with a picking large unit and no small one.
      {u"Q001", u"0004", {"E000003"}},
  };
  StartLinking();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number) + "-" + plat::U8(c.line));
    seen = driver.Dialogs().size();
    EXPECT_EQ(Link(u"QT01", c.number, c.line), "refused");
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Line(u"TD019"), "");
    EXPECT_EQ(Line(u"TD004"), "");
    // A refused link leaves the switches set again.
    EXPECT_TRUE(form->G_Valid);
    EXPECT_TRUE(form->G_Valid17);
  }
  EXPECT_EQ(driver.Dialogs().back().request.text.find(dm->cdsBody1->FieldByName(u"TD094")->DisplayLabel()) !=
                plat::WideString::npos,
            true);
}

TEST_F(SourceLink, TheDeliveryDateFollowsTheLeadDaysAndTheLinkIsMadeOnlyByItsThirdField) {
  StartLinking();
  // Type and number alone look nothing up.
  Put(u"TD017", u"QT01");
  Put(u"TD018", u"Q001");
  EXPECT_EQ(Line(u"TD004"), "");
  ASSERT_EQ(Put(u"TD019", u"0002"), "");
  EXPECT_EQ(Line(u"TD013"), "20250110");
  ASSERT_EQ(Put(u"TD019", u"0001"), "");
  EXPECT_EQ(Line(u"TD013"), "20250117");
  // A new number starts without a line, a new type without a number.
  Put(u"TD018", u"Q009");
  EXPECT_EQ(Line(u"TD019"), "");
  Put(u"TD019", u"0001");
  Put(u"TD017", u"QT02");
  EXPECT_EQ(Line(u"TD018"), "");
  EXPECT_EQ(Line(u"TD019"), "");
  // The line keeps what the last link brought.
  EXPECT_EQ(Line(u"TD004"), "A001");
  EXPECT_DOUBLE_EQ(Number(u"TD008"), 5);
}

TEST_F(SourceLink, TheShelfLifeIsTheSourcesElseTheCustomersAndOpenOnlyWhereItIsControlled) {
  struct Case {
    const char16_t* line;
    double life;
    std::string unit;
    bool open;
  };
  // A004 is kept by batch and C001 accepts it at 90 days; A001 is not kept
  // by batch.
  const Case cases[] = {{u"0005", 30, "2", true}, {u"0006", 90, "1", true}, {u"0002", 0, "1", false}};
  StartLinking();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.line));
    ASSERT_EQ(Link(u"QT01", u"Q001", c.line), "");
    EXPECT_DOUBLE_EQ(Number(u"TD095"), c.life);
    EXPECT_EQ(Line(u"TD096"), c.unit);
    EXPECT_EQ(Editable(u"TD095"), c.open);
    EXPECT_EQ(Editable(u"TD096"), c.open);
  }
}

TEST_F(SourceLink, AnItemPickedInTwoUnitsTakesThemAndItsPickingQuantities) {
  StartLinking();
  ASSERT_EQ(Link(u"QT01", u"Q001", u"0003"), "");
  EXPECT_EQ(Line(u"TD092"), "BOX");
  EXPECT_EQ(Line(u"TD094"), "PCS");
  EXPECT_EQ(Line(u"TD023"), "PCS");
  EXPECT_TRUE(dm->F_MB154);
  // Another link without picking units clears them.
  ASSERT_EQ(Link(u"QT01", u"Q001", u"0002"), "");
  EXPECT_EQ(Line(u"TD092"), "");
  EXPECT_EQ(Line(u"TD094"), "");
  EXPECT_DOUBLE_EQ(Number(u"TD091"), 0);
  EXPECT_DOUBLE_EQ(Number(u"TD093"), 0);
  EXPECT_TRUE(dm->F_MB154);
}

TEST_F(SourceLink, AnotherSourceTypeDropsThePromotionOnlyWhenItDiffersFromTheStoredOne) {
  StartLinking();
  ASSERT_EQ(Link(u"QT01", u"Q001", u"0002"), "");
  {
    // Written as the promotion choice writes them.
    TSwitchCleared promotion(form->G_Valid12);
    Put(u"TD088", u"PM01");
    Put(u"TD090", u"1");
  }
  dm->cdsBody1->Post();
  dm->cdsBody1->Edit();

  // The type the line was stored with, written again with the cascade on,
  // keeps the promotion.
  form->G_Valid = false;
  Put(u"TD017", u"QT09");
  form->G_Valid = true;
  Put(u"TD017", u"QT01");
  EXPECT_EQ(Line(u"TD088"), "PM01");
  EXPECT_EQ(Line(u"TD090"), "1");
  // Without the cascade nothing is dropped either.
  form->G_Valid = false;
  Put(u"TD017", u"QT09");
  EXPECT_EQ(Line(u"TD088"), "PM01");
  // Another type does.
  form->G_Valid = true;
  Put(u"TD017", u"QT02");
  EXPECT_EQ(Line(u"TD088"), "");
  EXPECT_EQ(Line(u"TD090"), "0");
}

TEST_F(SourceLink, WithoutTheMasterSwitchTheLinkFieldsAreKeptAsTyped) {
  StartLinking();
  form->G_Valid2 = false;
  ASSERT_EQ(Link(u"QT01", u"Q001", u"0001"), "");
  Put(u"TD017", u"QT02");
  EXPECT_EQ(Line(u"TD018"), "Q001");
  EXPECT_EQ(Line(u"TD019"), "0001");
  EXPECT_EQ(Line(u"TD004"), "");
  EXPECT_TRUE(Codes().empty());
}

// A person links the line by typing type, number and line into the body
// grid; the saved order holds the line as the quotation gave it.
TEST_F(SourceLink, APersonTypesTheLinkIntoTheGridAndTheSavedLineHoldsTheQuotationsData) {
  StartLinking();
  Answer(u"W100115", plat::ui::mrOk);
  TypeIntoCell(0, u"TD017", u"QT01");
  TypeIntoCell(0, u"TD018", u"Q001");
  TypeIntoCell(0, u"TD019", u"0001");
  Do(ModalStep::Focus(u"edTC012"));
  EXPECT_EQ(Line(u"TD004"), "A001");
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TD004, TD005, TD007, TD008, TD010, TD011, TD012, TD013, TD014, TD017, TD018, TD019, "
                       "TD020, TD024, TD026, TD029 FROM COPTD"),
            (Names{"A001|報價品名|W02|5.0|BOX|100.0|500.0|20250117|CQ-1|QT01|Q001|0001|報價備註|1.0|0.9|P02"}));
}

}  // namespace sourcetest
