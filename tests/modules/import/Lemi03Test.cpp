// The prepayment change window as the host starts it from lemi03c: its
// data module, its docked expense changes, and a change of a prepayment
// typed in, loading the prepayment's values, saved and read back.
#include "platform/ui/Docking.h"
#include "tests/modules/import/Lemi03Support.h"

namespace importtest {
namespace {

TEST_F(Lemi03Test, TheWindowLoadsThePrepaymentAsTheFirstVersionAndSavesTheChangedAmount) {
  StartWindow();
  ASSERT_NE(form->Hand, nullptr);
  EXPECT_EQ(form->Hand->SimpleBodyDataSet(), dm->cdsHand);
  ASSERT_NE(form->dxDockHand, nullptr);
  EXPECT_EQ(form->dxDockHand->Caption(), u"預付購料費用資料");
  EXPECT_TRUE(form->G_Valid);

  NewChange(u"PC001");
  EXPECT_EQ(Text(u"TC003"), u"0001");
  EXPECT_EQ(Text(u"TC033"), u"LS01");
  EXPECT_EQ(Text(u"TC034"), u"USD");
  EXPECT_EQ(Text(u"TC005"), u"2");
  EXPECT_EQ(Text(u"TC006"), u"DP-0001");
  EXPECT_EQ(Shown(u"DBLabel5"), "D/P NO");
  EXPECT_DOUBLE_EQ(Value(u"TC112"), 1000);
  EXPECT_DOUBLE_EQ(Value(u"TC111"), 30);
  EXPECT_DOUBLE_EQ(Value(u"TC011"), 30);
  EXPECT_DOUBLE_EQ(Value(u"TC113"), 0.1);
  EXPECT_DOUBLE_EQ(Value(u"TC114"), 100);
  EXPECT_DOUBLE_EQ(Value(u"TC115"), 3000);
  EXPECT_DOUBLE_EQ(Value(u"TC124"), 450);
  EXPECT_DOUBLE_EQ(Value(u"TC024"), 450);
  for (const char16_t* zero : {u"TC012", u"TC014", u"TC015"}) EXPECT_DOUBLE_EQ(Value(zero), 0) << plat::U8(zero);

  ASSERT_EQ(Enter(u"edTC012", u"1200"), "");
  EXPECT_DOUBLE_EQ(Value(u"TC014"), 120);
  EXPECT_DOUBLE_EQ(Value(u"TC015"), 3600);
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TC001, TC002, TC003, TC004, TC005, TC010, TC011, TC012, TC014, TC015, TC112, TC124 "
                       "FROM IPSTC"),
            (Names{"A101|PC001|0001|20240301|2|N|30.0|1200.0|120.0|3600.0|1000.0|450.0"}));
}

}  // namespace
}  // namespace importtest
