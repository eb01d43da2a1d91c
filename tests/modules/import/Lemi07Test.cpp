// The import expense window as the host starts it from lemi07c: its data
// module, its docked expense invoices, and a new document typed into the
// header and saved.
#include "platform/ui/Docking.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

TEST_F(Lemi07Test, TheWindowStartsWithTheExpenseInvoicesDockedAndSavesANewDocument) {
  StartWithSystems();
  ASSERT_NE(form->Hand, nullptr);
  EXPECT_EQ(form->Hand->SimpleBodyDataSet(), dm->cdsHand);
  ASSERT_NE(form->dxDockHand, nullptr);
  EXPECT_EQ(form->dxDockHand->Caption(), u"進口費用子單頭");
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_TRUE(form->FOpenWindows);

  AddDocument();
  TypeOnPage(u"edTJ001", u"A301");
  TypeOnPage(u"edTJ017", u"2024/03/20");
  TypeOnPage(u"edTJ002", u"20240320001");
  TypeOnPage(u"edTJ004", u"S01");
  TypeOnPage(u"edTJ007", u"01");
  TypeOnPage(u"edTJ008", u"USD");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TJ001, TJ002, TJ017, TJ004, TJ007, TJ008 FROM IPSTJ"),
            (Names{"A301|20240320001|20240320|S01|01|USD"}));
}

}  // namespace
}  // namespace importtest
