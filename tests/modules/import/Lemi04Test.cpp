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

}  // namespace
}  // namespace importtest
