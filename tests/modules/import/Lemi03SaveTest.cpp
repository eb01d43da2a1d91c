// The prepayment change's save and docket actions: a change that changes
// nothing is refused over the whole document, the invoice checks look at
// every expense row, and the versions follow one another on the server,
// only the latest standing again after a void.
#include "tests/modules/import/Lemi03Support.h"

namespace importtest {
namespace {

using SaveTest = Lemi03Test;

// A loaded prepayment given back its own amount is refused; an expense
// row changed
// and then left for another, unchanged, row still counts, since the save
// looks at every row and not at the one under the cursor.
TEST_F(SaveTest, NothingChangedIsDecidedOverTheHeaderEveryLineAndEveryExpenseRow) {
  StartWindow();
  NewChange(u"PC001");
  // The amount as it was brings the self-financed amounts as they were.
  ASSERT_EQ(Enter(u"edTC012", u"1000"), "");
  EXPECT_EQ(Save(), "kept E100025");

  ASSERT_EQ(EditExpenses(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0001"), "");
  EXPECT_EQ(plat::U8(dm->cdsHand->FieldByName(u"TN105")->AsString()), "E01");
  EXPECT_DOUBLE_EQ(FieldNumberOf(dm->cdsHand->FieldByName(u"TN115")),
                   FieldNumberOf(dm->cdsHand->FieldByName(u"TN015")));
  // Loaded as it stands on the prepayment: still nothing changed.
  ASSERT_EQ(SaveExpenses(), "");
  EXPECT_EQ(Save(), "kept E100025");
  ASSERT_EQ(EditExpenses(), "");

  // Tax excluded: the amount is the untaxed amount.
  ASSERT_EQ(TypeExpense(u"TN008", u"420"), "");
  ASSERT_EQ(AddExpense(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0002"), "");
  ASSERT_EQ(SaveExpenses(), "");
  // The expense total moves by the changed row's local untaxed amount.
  EXPECT_DOUBLE_EQ(Value(u"TC024"), 450 + (420 - 300));
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TN004, TN104, TN008, TN108, TN023, TN123 FROM IPSTN ORDER BY TN004"),
            (Names{"0001|0001|420.0|315.0|420.0|300.0", "0002|0002|150.0|150.0|150.0|150.0"}));
  EXPECT_EQ(StoredRows("SELECT TC003, TC024, TC124 FROM IPSTC"), (Names{"0001|570.0|450.0"}));
}

// A cash-register invoice of two parts needs the tax-included type, on
// whichever row it stands.
TEST_F(SaveTest, TheInvoiceKindAndTaxTypeAreCheckedOnEveryExpenseRow) {
  StartWindow();
  NewChange(u"PC001");
  ASSERT_EQ(EditExpenses(), "");
  // Row 0002 is of kind "3" and tax type "1" on the prepayment.
  ASSERT_EQ(TypeExpense(u"TN104", u"0002"), "");
  ASSERT_EQ(TypeExpense(u"TN012", u"2"), "");
  ASSERT_EQ(AddExpense(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0001"), "");
  ASSERT_EQ(SaveExpenses(), "");
  EXPECT_EQ(Save(), "kept E100023");
}

// The first change of a prepayment is version "0001"; confirmed, the next
// is "0002". A void "0001" does not stand again beside "0002", and an
// older version is not confirmed once a newer one exists.
TEST_F(SaveTest, VersionsFollowOneAnotherAndOnlyTheLatestStandsAgain) {
  UseHostTransactionManager();
  StartWindow();
  NewChange(u"PC001");
  ASSERT_EQ(Text(u"TC003"), u"0001");
  ASSERT_EQ(Enter(u"edTC012", u"1100"), "");
  ASSERT_EQ(Save(), "saved");
  NewMessages();
  Do(ModalStep::Click(u"btnConfirm"));
  EXPECT_EQ(StoredRows("SELECT TC003, TC010 FROM IPSTC ORDER BY TC003"), (Names{"0001|Y"}));

  NewChange(u"PC001");
  ASSERT_EQ(Text(u"TC003"), u"0002");
  ASSERT_EQ(Enter(u"edTC012", u"1300"), "");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TC003, TC010, TC012, TC112 FROM IPSTC ORDER BY TC003"),
            (Names{"0001|Y|1100.0|1000.0", "0002|N|1300.0|1000.0"}));
}

TEST_F(SaveTest, AVoidVersionIsNotUnvoidedBesideANewerOne) {
  StoreChange(u"PC001", u"0001", u"V");
  StoreChange(u"PC001", u"0002", u"V");
  StartWindow(u"TC002 = N'PC001'");
  StepTo(u"TC003", u"0001");
  NewMessages();
  EXPECT_FALSE(Unvoid());
  EXPECT_EQ(NewMessages(), (Names{"E100029"}));
  StepTo(u"TC003", u"0002");
  Unvoid();
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_EQ(StoredRows("SELECT TC003, TC010 FROM IPSTC ORDER BY TC003"), (Names{"0001|V", "0002|N"}));
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// Under the uniform invoices (SYS026 "1") a valid invoice of kind "3"
// needs the seller's business number, on whichever row it stands.
TEST_F(SaveTest, TheBusinessNumberOfAnInvoiceIsCheckedOnEveryExpenseRow) {
  SetParameter("SYS026", "1");
  StartWindow();
  NewChange(u"PC001");
  ASSERT_EQ(EditExpenses(), "");
  // Row 0002: kind "3", invoice AB12345679, tax included.
  ASSERT_EQ(TypeExpense(u"TN104", u"0002"), "");
  ASSERT_EQ(TypeExpense(u"TN010", u""), "");
  ASSERT_EQ(AddExpense(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0001"), "");
  ASSERT_EQ(SaveExpenses(), "");
  EXPECT_EQ(Save(), "kept E000003");
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM IPSTC"), (Names{"0"}));
}

// The expense total is the pre-change total moved by every row's change
// of its local untaxed amount: 450 - 50 + 50 stays 450.
TEST_F(SaveTest, TheExpenseTotalMovesByEveryRowsChange) {
  StartWindow();
  NewChange(u"PC001");
  ASSERT_EQ(EditExpenses(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0001"), "");
  ASSERT_EQ(TypeExpense(u"TN008", u"250"), "");
  ASSERT_EQ(AddExpense(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0002"), "");
  ASSERT_EQ(TypeExpense(u"TN012", u"2"), "");
  ASSERT_EQ(TypeExpense(u"TN008", u"200"), "");
  ASSERT_EQ(SaveExpenses(), "");
  EXPECT_DOUBLE_EQ(Value(u"TC024"), 450);
  ASSERT_EQ(AddExpense(), "");
  EXPECT_DOUBLE_EQ(Value(u"TC024"), 450);
}

}  // namespace
}  // namespace importtest
