// The import prepayment window as the host starts it from lemi02c: its data
// module, its docked expense rows, and a new D/P prepayment of two order
// lines typed into the window and saved.
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"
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
  EXPECT_EQ(
      StoredRows(
          "SELECT TA001, TA002, TA003, TA004, TA005, TA008, TA016, TA036, TA038 FROM IPSTA WHERE TA002 = 'PP20240320'"),
      (Names{"A112|PP20240320|2|DP-0001|LS01|20240320|USD|01|N"}));
  EXPECT_EQ(StoredRows(
                "SELECT TB003, TB004, TB005, TB006, TB007, TB009 FROM IPSTB WHERE TB002 = 'PP20240320' ORDER BY TB003"),
            (Names{"0001|3301|P0001|0001||N", "0002|3301|P0001|0002||N"}));
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// A stored prepayment read again shows the names of its codes and the order
// lines' data, which the rules fill only while it is typed.
TEST_F(Lemi02Test, AStoredPrepaymentShowsItsNamesAndItsOrderLines) {
  StoreRow(u"IPSTA", {{u"TA001", plat::Variant(u"A112")},
                      {u"TA002", plat::Variant(u"PP0009")},
                      {u"TA003", plat::Variant(u"2")},
                      {u"TA005", plat::Variant(u"LS01")},
                      {u"TA006", plat::Variant(u"BK01")},
                      {u"TA008", plat::Variant(u"20240320")},
                      {u"TA016", plat::Variant(u"USD")},
                      {u"TA036", plat::Variant(u"01")},
                      {u"TA038", plat::Variant(u"N")},
                      {u"TA018", plat::Variant(1000.0)},
                      {u"TA022", plat::Variant(1000.0)}});
  StoreRow(u"IPSTB", {{u"TB001", plat::Variant(u"A112")},
                      {u"TB002", plat::Variant(u"PP0009")},
                      {u"TB003", plat::Variant(u"0001")},
                      {u"TB004", plat::Variant(u"3301")},
                      {u"TB005", plat::Variant(u"P0001")},
                      {u"TB006", plat::Variant(u"0002")}});
  StartPrepayments(u"TA002 = N'PP0009'");
  EXPECT_EQ(Head(u"TA001C"), "手動預付購料單");
  EXPECT_EQ(Head(u"TA005C"), "進口供應商");
  EXPECT_EQ(Head(u"TA006C"), "台灣銀行");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA018C1"), 0);
  EXPECT_EQ(Line(u"TD004C"), "L101");
  EXPECT_DOUBLE_EQ(Number(u"TD011C"), 200);
  EXPECT_DOUBLE_EQ(Number(u"TD015C"), 80);
  EXPECT_EQ(form->lblTA004->Text(), u"D/P NO");
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// A saved prepayment confirmed through the window: the header and its lines
// carry the confirm code in the database file.
TEST_F(Lemi02Test, ASavedPrepaymentIsConfirmedWithItsLines) {
  UseHostTransactionManager();
  StartPrepayments();
  TypeHeader(u"PC01");
  EnterLines();
  TypeOrderLine(u"0002");
  Answer(u"W100113", plat::ui::mrOk);
  ASSERT_EQ(Save(), "saved");
  Do(ModalStep::Click(u"btnConfirm"));
  EXPECT_EQ(StoredRows("SELECT a.TA038, b.TB009 FROM IPSTA a JOIN IPSTB b ON b.TB001 = a.TA001 AND b.TB002 = a.TA002 "
                       "WHERE a.TA002 = 'PC01'"),
            (Names{"Y|Y"}));
}

}  // namespace
}  // namespace importtest
