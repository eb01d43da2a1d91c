// The lines of a customs declaration made from its shipping invoice as the
// person reaches them: the shipping-invoice number typed, the line grid
// entered, the lines the server worked out, the items off sale left out or
// named, a line that cannot be made, and the declaration read back from the
// database file.
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::ui::mrOk;

class Lemi05InvoiceTest : public Lemi05BatchTestBed {
 protected:
  // A declaration of the shipping invoice at rate 30 with 5 % VAT, 40 of
  // additions, 100 of freight and 60 of insurance; the lines made as the
  // person enters the grid.
  void DeclareInvoice(plat::WideView type, plat::WideView offSale, plat::WideView invoice,
                      plat::WideView numbering = u"", plat::WideView digits = u"") {
    TypeInvoice(type, offSale, invoice, numbering, digits);
    EnterLines();
  }
  // The header of such a declaration, typed up to the shipping-invoice number.
  void TypeInvoice(plat::WideView type, plat::WideView offSale, plat::WideView invoice, plat::WideView numbering = u"",
                   plat::WideView digits = u"") {
    NewDeclaration(type, offSale, numbering, digits);
    TypeOnPage(u"edTG018", u"30");
    TypeOnPage(u"edTG059", u"5");
    TypeOnPage(u"edTG052", u"40");
    TypeOnPage(u"edTG061", u"100");
    TypeOnPage(u"edTG062", u"60");
    TypeOnPage(u"edTG028", invoice);
  }
  std::string Warned(plat::WideView code) const {
    for (const std::string& m : MessageTexts())
      if (m.rfind(plat::U8(code) + " ", 0) == 0) return m.substr(code.size() + 1);
    return "";
  }
};

TEST_F(Lemi05InvoiceTest, ADeclarationFromAShippingInvoiceWithASkippedRowIsSavedWithTheInvoicesValues) {
  // A type that refuses items off sale: OFF-1's row makes no line and its
  // number is not used.
  DeclareInvoice(u"A202", u"N", u"SI-0001");
  EXPECT_EQ(BodyLines({u"TI003", u"TI010"}), (Names{"0001|ITEM-A", "0003|BI-M"}));
  EXPECT_EQ(Line(u"TI003"), "0001");
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsEdit);
  EXPECT_EQ(Messages(), Names{});

  // BI-M's automatic batch is new to the lot master, which the save warns
  // of; the skipped row's share of the extras leaves the lines short of the
  // header's dutiable totals, so the save asks to spread them again, and
  // the person keeps what the invoice gave.
  Answer(u"W000004", mrOk);
  Answer(u"C100029", plat::ui::mrCancel);
  Answer(u"C100052", plat::ui::mrCancel);
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(Messages(), (Names{"W000004", "C100029", "C100052"}));
  // The duty-paid values carry the share of 200 by amount (100 and 50),
  // the fee 0.04 % and the VAT 5 % of the local value at 30.
  EXPECT_EQ(StoredRows("SELECT TI001, TI003, TI004, TI005, TI006, TI010, TI014, TI015, TI016, TI043, TI044, TI048, "
                       "TI053, TI054, TI024, TI025 FROM IPSTI WHERE TI001 = 'A202' ORDER BY TI003"),
            (Names{"A202|0001|3301|P0901|0001|ITEM-A|100.0|100.0|PCS|1100.0|33000.0|13.0|33000.0|1650.0|N|N",
                   "A202|0003|3301|P0901|0003|BI-M|20.0|20.0|PCS|550.0|16500.0|7.0|16500.0|825.0|N|N"}));
}

TEST_F(Lemi05InvoiceTest, ItemsOffSaleOfATypeThatAcceptsThemAreNamedInOneWarningAndLinesAreMadeOnlyOnce) {
  Answer(u"100131", mrOk);
  DeclareInvoice(u"A203", u"Y", u"SI-0002");
  EXPECT_EQ(BodyLines({u"TI003", u"TI010"}), (Names{"0001|OFF-1", "0002|OFF-2"}));
  EXPECT_EQ(Messages(), Names{"W100131"});
  EXPECT_NE(Warned(u"W100131").find("0001,0002"), std::string::npos) << Warned(u"W100131");
  EXPECT_FALSE(form->mHaveMSG);

  // A declaration with lines is not filled again from another invoice.
  TypeOnPage(u"edTG028", u"SI-0001");
  EnterLines();
  EXPECT_EQ(BodyLines({u"TI003", u"TI010"}), (Names{"0001|OFF-1", "0002|OFF-2"}));
  EXPECT_EQ(Messages(), Names{"W100131"});
}

TEST_F(Lemi05InvoiceTest, AnInvoiceWithoutLinesLeavesOneNewLineToType) {
  DeclareInvoice(u"A202", u"N", u"SI-EMPTY");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(Messages(), Names{});
}

// A row no line can take stops the making at that row: the lines before it
// stay, the half-made line does not, and the items named so far are still
// shown.
TEST_F(Lemi05InvoiceTest, ARowThatCannotBeMadeStopsTheMakingAndLeavesNoHalfMadeLine) {
  Answer(u"100131", mrOk);
  TypeInvoice(u"A203", u"Y", u"SI-0003");
  EXPECT_EQ(plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Focus(u"gdBody1"))).rfind("refused", 0), 0u);
  EXPECT_NE(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 1);
  EXPECT_EQ(BodyLines({u"TI003", u"TI010"}), (Names{"0001|OFF-1"}));
  const Names shown = Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "W100131");
  EXPECT_NE(Warned(u"W100131").find("0001"), std::string::npos);
  EXPECT_FALSE(form->mHaveMSG);
}

// A batch item's line is dated by the declaration and numbered by its
// expiry date. The item's batch control and the line's single batch come
// with the order line's rule.
TEST_F(Lemi05InvoiceTest, ABatchItemsLineIsDatedByTheDeclarationAndNumberedByItsExpiry) {
  DeclareInvoice(u"A202", u"N", u"SI-0001", u"1", u"4");
  ASSERT_TRUE(dm->cdsBody1->Locate(u"TI003", Variant(u"0003"), {}));
  ASSERT_EQ(Line(u"MB022C"), "Y");
  ASSERT_EQ(Line(u"TI061"), "N");
  // Validity 12 months, re-test 6, from 2024/03/20.
  EXPECT_EQ(Line(u"TI033"), "20250319");
  EXPECT_EQ(Line(u"TI034"), "20240919");
  EXPECT_EQ(Line(u"TI064"), "20240320");
  EXPECT_EQ(Line(u"TI032"), "202503190001");
}

}  // namespace
}  // namespace importtest
