// The quotation VORI05 as the host starts it from vori05c.so, against the
// SQLite application server on the database its seed list makes: a
// person's quotation typed and saved and read back.
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::ui::ModalStep;
using quotetest::Names;
using quotetest::Vori05Test;

class Vori05RoadTest : public Vori05Test {};

TEST_F(Vori05RoadTest, APersonEntersAQuotationOfOneLineAndSavesIt) {
  StartWithSystems();
  TypeSavableHeader();
  EnterLines();
  TypeLine(u"A001", u"2");
  EXPECT_EQ(Cell(u"TB008", u"BOX"), "");
  EXPECT_EQ(Cell(u"TB009", u"100"), "");
  EXPECT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredRows("SELECT TA001, TA013, TA004, TA007 FROM COPTA WHERE TA001 = '2101' AND TA013 = '20240320'"),
            (Names{"2101|20240320|C001|NTD"}));
  EXPECT_EQ(StoredRows("SELECT b.TB003, b.TB004, b.TB007, b.TB008, b.TB009 FROM COPTB b JOIN COPTA a ON a.TA001 = "
                       "b.TB001 AND a.TA002 = b.TB002 WHERE a.TA013 = '20240320'"),
            (Names{"0001|A001|2.0|BOX|100.0"}));
}

}  // namespace
