// The customs declaration's variant window as the host starts it from
// lemmi05c: the declaration window on the variant's data module, its lines
// taking over the purchase order's discount and priced at its rate.
#include "modules/import/lemi05/Lemmi05CD.h"
#include "modules/import/lemi05/Lemmi05CF.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

class Lemmi05Test : public Lemi05TestOf<TfrmLemmi05, TdmLemmi05> {
 protected:
  // A new declaration of type A201 from supplier B01 in NTD, with the
  // fields a save requires typed into the header. The type numbers
  // automatically and the date numbers again, so the number is typed after
  // the date.
  void TypeHeader() {
    AddDeclaration();
    TypeOnPage(u"edTG001", u"A201");
    TypeOnPage(u"edTG003", u"2024/03/20");
    TypeOnPage(u"edTG002", u"20240320001");
    TypeOnPage(u"edTG005", u"01");
    TypeOnPage(u"edTG006", u"B01");
    TypeOnPage(u"edTG016", u"2024/03/20");
    TypeOnPage(u"edTG017", u"NTD");
    TypeOnPage(u"edTG058", u"2024/03");
    TypeOnPage(u"edTG065", u"1");
    Do(ModalStep::Focus(u"gdBody1"));
  }
  // The current line on line `seq` of order 3301-PD0001, typed cell by
  // cell. The item is what the declaration's take-over of the order line
  // fills, given first for the save; the order line's price of 20 is given
  // after the take-over, so that the variant's pricing is seen on its own.
  void TypeOrderLine(plat::WideView seq) {
    SetFieldByString(dm->cdsBody1->FieldByName(u"TI010"), u"ITEM-A", false);
    EXPECT_EQ(Cell(u"TI004", u"3301"), "");
    EXPECT_EQ(Cell(u"TI005", u"PD0001"), "");
    EXPECT_EQ(Cell(u"TI006", seq), "");
    SetFieldByVariant(dm->cdsBody1->FieldByName(u"TI006C1"), plat::Variant(20.0), false);
  }
  // The line's discount columns as the grid shows them.
  std::string DiscountCells() {
    const Names lines = BodyLines({u"TI200", u"TI201", u"TI202", u"TI203", u"TI204"});
    return lines.empty() ? "" : lines.front();
  }
  std::string Save() {
    try {
      Do(ModalStep::Click(u"btnSave2"));
    } catch (const plat::AbortError&) {
    }
    if (!form->FSaveError && form->DataPhase() == dpBrowse) return "saved";
    return "kept" + ::testing::PrintToString(Messages());
  }
};

TEST_F(Lemmi05Test, TheVariantStartsOnTheVariantsModuleWithTheDeclarationsWindows) {
  StartWithSystems();
  ASSERT_NE(form->Hand, nullptr);
  ASSERT_NE(form->Foot, nullptr);
  AddDeclaration();
}

// 5 of the 10 on the order line at 20 with its 90 % rate: 90, stored with
// the order line's discount, its amount before discount (200.4) rounded as
// the NTD amounts are.
TEST_F(Lemmi05Test, APartOfTheOrderQuantityIsPricedAtTheDiscountRateAndStoredWithTheDiscount) {
  StartWithSystems();
  TypeHeader();
  TypeOrderLine(u"0001");
  EXPECT_EQ(DiscountCells(), "200|21|22|90.00%|C01");
  EXPECT_EQ(Cell(u"TI014", u"5"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI017"), 90);
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TI004, TI005, TI006, TI014, TI017, TI200, TI201, TI202, TI203, TI204 FROM IPSTI "
                       "WHERE TI002 = '20240320001'"),
            (Names{"3301|PD0001|0001|5.0|90.0|200.0|21.0|22.0|0.9|C01"}));
}

// On one line: the whole order quantity takes the order's own amount (179,
// not 10 x 20 x 0.9), any other quantity the discounted amount; a line of
// the order without a discount rate clears what the earlier order line
// gave and prices every part quantity at 0.
TEST_F(Lemmi05Test, TheWholeOrderQuantityTakesTheOrdersAmountAndALineWithoutDiscountClearsIt) {
  StartWithSystems();
  TypeHeader();
  TypeOrderLine(u"0001");
  struct Case {
    const char16_t* quantity;
    double amount;
  } cases[] = {{u"10", 179}, {u"4", 72}, {u"2.5", 45}, {u"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.quantity));
    EXPECT_EQ(Cell(u"TI014", c.quantity), "");
    EXPECT_DOUBLE_EQ(Number(u"TI017"), c.amount);
  }

  // Another order line taken over for the whole quantity takes that
  // line's amount as well.
  EXPECT_EQ(Cell(u"TI014", u"10"), "");
  EXPECT_EQ(Cell(u"TI006", u"0002"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI017"), 200);
  EXPECT_EQ(DiscountCells(), "0|0|0|0.00%|");
  EXPECT_EQ(Line(u"TI204"), "");
  EXPECT_EQ(Cell(u"TI014", u"5"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI017"), 0);
}

}  // namespace
}  // namespace importtest
