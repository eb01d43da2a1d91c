// The import prepayment window as the host starts it from lemi02c: its data
// module, its docked expense rows, and a new D/P prepayment of two order
// lines typed into the window and saved.
#include "platform/ui/Docking.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

TEST_F(Lemi02Test, TheWindowStartsWithTheExpenseRowsDockedAndSavesANewPrepaymentWithItsLines) {
  StartPrepayments();
  ASSERT_NE(form->Hand, nullptr);
  EXPECT_EQ(form->Hand->SimpleBodyDataSet(), dm->cdsHand);
  ASSERT_NE(form->dxDockHand, nullptr);
  EXPECT_EQ(form->dxDockHand->Caption(), u"預付購料費用資料建立");

  TypeHeader(u"PP20240320");
  EnterLines();
  TypeOrderLine(u"0001");
  Key(u"Down");
  TypeOrderLine(u"0002");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TA001, TA002, TA003, TA004, TA005, TA008, TA016, TA036, TA038 FROM IPSTA WHERE TA002 = 'PP20240320'"),
            (Names{"A112|PP20240320|2|DP-0001|LS01|20240320|USD|01|N"}));
  EXPECT_EQ(StoredRows("SELECT TB003, TB004, TB005, TB006, TB007, TB009 FROM IPSTB WHERE TB002 = 'PP20240320' ORDER BY TB003"),
            (Names{"0001|3301|P0001|0001||N", "0002|3301|P0001|0002||N"}));
}

}  // namespace
}  // namespace importtest
