// The shipping invoice window as the host starts it from lemi04c: its data
// module and layout, and a new S/I typed and saved.
#include "platform/dbui/GridView.h"
#include "tests/modules/import/Lemi04Support.h"

namespace importtest {
namespace {

TEST_F(Lemi04Test, TheWindowStartsAndSavesANewInvoiceWithItsLines) {
  StartWindow();
  EXPECT_FALSE(form->G_Valid);
  EXPECT_EQ(form->Caption().substr(0, 8), u"裝船發票建立作業");

  BeginInvoice(u"SI-NEW1");
  EXPECT_TRUE(form->G_Valid);
  EXPECT_EQ(Head(u"TE003C"), "美國供應商");
  EXPECT_EQ(Head(u"TE004C"), "總廠");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  ASSERT_EQ(NextLine(), "");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0002"), "");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TE001, TE002, TE003, TE004 FROM IPSTE WHERE TE001 = 'SI-NEW1'"),
            (Names{"SI-NEW1|20240305|S01|01"}));
  EXPECT_EQ(StoredRows("SELECT TF001, TF002, TF003, TF004, TF005, TF006, TF009, TF010, TF013, TF014, TF015 "
                       "FROM IPSTF WHERE TF001 = 'SI-NEW1' ORDER BY TF004"),
            (Names{"SI-NEW1|3301|P0401|0001|W01|10.0|70.0|700.0|7.0|CTN|20240410",
                   "SI-NEW1|3301|P0401|0002|W02|2.5|120.0|300.0|10.0|CTN|20240420"}));
}

// A stored S/I read again shows its names and its lines' order-line data
// (the rows come through the program's views), and edited again its line
// rules run on them: the quantity is priced at the order's price and the
// cartons convert where the item converts.
TEST_F(Lemi04Test, AStoredInvoiceShowsItsOrderLinesAndIsEditedAgain) {
  SetParameter("SYS024", "3");
  Start(u"TE001 = N'SI-0401'");
  EXPECT_EQ(Head(u"TE003C"), "美國供應商");
  EXPECT_EQ(Head(u"TE004C"), "總廠");
  EXPECT_EQ(BodyLines({u"TF004", u"TD004C", u"TD005C", u"TD006C", u"TD012C", u"MC002C", u"TD009C", u"TF009"}),
            (Names{"0001|SI-ITEM|裝船品|規格甲|2024/04/10|成品倉|PCS|30"}));
  EXPECT_EQ(Line(u"MB091C"), "N");

  Do(ModalStep::Click(u"btnEdit"));
  EXPECT_TRUE(form->G_Valid);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsEdit);
  Do(ModalStep::Focus(u"gdBody1"));
  // The order line's key stays as stored.
  EXPECT_FALSE(Editable(u"TF002"));
  EXPECT_FALSE(Editable(u"TF004"));
  ASSERT_EQ(Cell(u"TF009", u"40"), "");
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_DOUBLE_EQ(Number(u"TF010"), 400);
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TF009, TF010, TF013 FROM IPSTF WHERE TF001 = 'SI-0401'"), (Names{"40.0|400.0|3.0"}));
}

}  // namespace
}  // namespace importtest
