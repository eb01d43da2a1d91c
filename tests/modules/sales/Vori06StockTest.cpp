// The stock check of an order line and the shortfall of its item's lines
// through TdmVori06 in the started window against the SQLite server: the
// shortfall over several lines of one item and warehouse, the question and
// its refusal, the order's stored lines added back where the available
// quantity counts unconfirmed orders, the quantity notation of unit mode 2,
// the whole-document check's collecting, and an order typed into the grid
// whose saved lines hold their shortfall.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace stocktest {

using formstest::Names;
using salestest::ModalStep;

// W04 manages the quantity available for sale (without unconfirmed
// orders) and has 10 of A009 and -3 of A001; W01 counts unconfirmed orders;
// W02 manages nothing.
class StockRules : public salestest::OrderLineTest {
 protected:
  // The order of OrderLineTest in a company whose stock system is in use
  // (the host's system list names it), so that a line's post checks stock.
  void StartNewOrder(const char16_t* unitMode = u"1") { OrderLineTest::StartNewOrder(unitMode, u"OLS"); }
  // Every shortage question is answered the same way from now on.
  void AnswerEveryShortage(plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C100152", answer, false});
  }
  // A new line of the item in the warehouse (empty: the item's) with the
  // quantities written as another rule writes them (no gift rule adds to
  // them), then posted; "refused" when the post was.
  std::string PostLine(const char16_t* item, const char16_t* warehouse, double ordered, double delivered = 0) {
    NewLine();
    if (Put(u"TD004", item) != "") return "item refused";
    if (*warehouse && Put(u"TD007", warehouse) != "") return "warehouse refused";
    form->G_Valid2 = false;
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"", false);
    form->G_Valid2 = true;
    if (Put(u"TD008", plat::FloatToStr(ordered).c_str()) != "") return "quantity refused";
    if (Put(u"TD009", plat::FloatToStr(delivered).c_str()) != "") return "delivered refused";
    SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD024"), plat::Variant(0), true);
    try {
      dm->cdsBody1->Post();
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  // Each line's shortfall, in line order.
  std::vector<double> Shortfalls() const {
    std::vector<double> out;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    const plat::data::Bookmark at = body->GetBookmark();
    for (body->First(); !body->Eof(); body->Next()) out.push_back(body->FieldByName(u"TD087")->AsFloat());
    body->GotoBookmark(at);
    return out;
  }
  int Questions() const {
    int n = 0;
    for (const std::string& code : Codes()) n += code == "C100152";
    return n;
  }
};

struct Shortage {
  const char* name;
  const char16_t* item;
  std::vector<double> ordered;
  std::vector<double> delivered;
  std::vector<double> shortfall;
  int questions;
};

class ShortfallOverLines : public StockRules, public ::testing::WithParamInterface<Shortage> {};

TEST_P(ShortfallOverLines, TheFirstLineShortGetsWhatIsMissingAndEveryLaterOneItsWholeOpenQuantity) {
  const Shortage& c = GetParam();
  StartNewOrder();
  AnswerEveryShortage(plat::ui::mrOk);
  for (std::size_t i = 0; i < c.ordered.size(); ++i)
    ASSERT_EQ(PostLine(c.item, u"W04", c.ordered[i], c.delivered.empty() ? 0 : c.delivered[i]), "") << i;
  EXPECT_EQ(Shortfalls(), c.shortfall);
  EXPECT_EQ(Questions(), c.questions);
}

INSTANTIATE_TEST_SUITE_P(Lines, ShortfallOverLines,
                         ::testing::Values(
                             // 10 available.
                             Shortage{"TwoOfSixGetNothingAndTwo", u"A009", {6, 6}, {}, {0, 2}, 1},
                             Shortage{"AnExactCoverAndThenThree", u"A009", {4, 6, 3}, {}, {0, 0, 3}, 1},
                             Shortage{"EnoughForEveryLine", u"A009", {4, 6}, {}, {0, 0}, 0},
                             Shortage{"TheFirstAlreadyShort", u"A009", {12, 3, 4}, {}, {2, 3, 4}, 3},
                             // Delivered quantities leave their part of the line open only.
                             Shortage{"DeliveredPartsAreNotOpen", u"A009", {8, 6}, {0, 3}, {0, 1}, 1},
                             // -3 available: every open quantity is short.
                             Shortage{"NothingAvailable", u"A001", {5}, {}, {5}, 1},
                             // More delivered than ordered counts 0 and passes unasked.
                             Shortage{"OverDeliveredCountsNothing", u"A001", {5}, {7}, {0}, 0}),
                         [](const ::testing::TestParamInfo<Shortage>& info) { return std::string(info.param.name); });

TEST_F(StockRules, DecliningTheQuestionLeavesTheLineUnpostedAndTheOthersAsTheyWere) {
  StartNewOrder();
  ASSERT_EQ(PostLine(u"A009", u"", 6), "");
  Answer(u"C100152", plat::ui::mrCancel);
  seen = driver.Dialogs().size();
  EXPECT_EQ(PostLine(u"A009", u"", 6), "refused");
  EXPECT_EQ(Codes(), (Names{"C100152"}));
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  dm->cdsBody1->Cancel();
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0}));
}

TEST_F(StockRules, AWarehouseWithoutAvailabilityManagementNeitherChecksNorTouchesTheShortfall) {
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  ASSERT_EQ(Put(u"TD007", u"W02"), "");
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD008"), plat::Variant(50), true);
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD087"), plat::Variant(7), true);
  dm->cdsBody1->Post();
  EXPECT_EQ(Shortfalls(), (std::vector<double>{7}));
  EXPECT_EQ(Questions(), 0);
}

TEST_F(StockRules, TheWholeDocumentCheckCollectsTheShortItemsInsteadOfAsking) {
  StartNewOrder();
  AnswerEveryShortage(plat::ui::mrOk);
  ASSERT_EQ(PostLine(u"A009", u"", 8), "");
  ASSERT_EQ(PostLine(u"A009", u"", 8), "");
  ASSERT_EQ(PostLine(u"A001", u"W04", 1), "");
  ASSERT_EQ(Questions(), 2);
  // Each item, warehouse and available quantity examined, once, sorted.
  EXPECT_EQ(form->FOnHandList.Lines(), (std::vector<plat::WideString>{u"A001,W04,-3", u"A009,W04,10"}));

  // The window's check before a save runs every line's check and asks once.
  seen = driver.Dialogs().size();
  form->G_Valid_DoMyOK = true;
  plat::data::ClientDataSet* body = dm->cdsBody1;
  for (body->First(); !body->Eof(); body->Next()) dm->checkOnHand();
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(plat::U8(form->FMSG), "\r\nA009,A009,A001");
  EXPECT_TRUE(form->FMSG_100152);
  EXPECT_EQ(form->FMSG_100152_No, 3);
  EXPECT_EQ(form->FBody_RecNo, 1);
  EXPECT_EQ(form->FOnHandList.Count(), 2u);
}

TEST_F(StockRules, TheOrdersStoredLinesAreAddedBackWhereTheAvailableQuantityCountsThem) {
  // W01 counts unconfirmed orders: a saved order's lines are no longer
  // available, and its own check must not count them twice.
  db->Execute(u"UPDATE INVMC SET MC007 = 10 WHERE MC001 = 'A001' AND MC002 = 'W01'");
  StartNewOrder();
  ASSERT_EQ(PostLine(u"A001", u"W01", 8), "");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError);
  Do(ModalStep::Click(u"btnEdit"));
  form->G_Valid18 = true;
  seen = driver.Dialogs().size();
  // The stored line posted again unchanged: 2 available and 8 of its own back.
  dm->cdsBody1->First();
  dm->cdsBody1->Edit();
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD087"), plat::Variant(5), true);
  dm->cdsBody1->Post();
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0}));
  // A further 3 are 1 short of the 10.
  AnswerEveryShortage(plat::ui::mrOk);
  ASSERT_EQ(PostLine(u"A001", u"W01", 3), "");
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0, 1}));
}

TEST_F(StockRules, InUnitModeTwoQuantitiesAddInTheItemsNotation) {
  // A002: 12 PCS to a BOX, written as BOX and thousandths of PCS; W01 has 20
  // BOX. 19 BOX 6 PCS and 10 PCS need 20 BOX 4 PCS: 4 PCS short, which plain
  // decimals would not see.
  StartNewOrder(u"2");
  AnswerEveryShortage(plat::ui::mrOk);
  ASSERT_EQ(PostLine(u"A002", u"", 19.006), "");
  EXPECT_EQ(Questions(), 0);
  ASSERT_EQ(PostLine(u"A002", u"", 0.010), "");
  EXPECT_EQ(Questions(), 1);
  const std::vector<double> shortfall = Shortfalls();
  ASSERT_EQ(shortfall.size(), 2u);
  EXPECT_EQ(shortfall[0], 0);
  EXPECT_NEAR(shortfall[1], 0.004, 1e-9);
}

TEST_F(StockRules, ALineMovedToAnotherItemLeavesItsOldItemsLinesAndJoinsTheNewOnes) {
  StartNewOrder();
  AnswerEveryShortage(plat::ui::mrOk);
  ASSERT_EQ(PostLine(u"A009", u"", 6), "");
  ASSERT_EQ(PostLine(u"A001", u"W04", 2), "");
  // The second line becomes a second A009 line: 12 of 10.
  dm->cdsBody1->Last();
  dm->cdsBody1->Edit();
  ASSERT_EQ(Put(u"TD004", u"A009"), "");
  form->G_Valid2 = false;
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"", false);
  form->G_Valid2 = true;
  ASSERT_EQ(Put(u"TD008", u"6"), "");
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD024"), plat::Variant(0), true);
  dm->cdsBody1->Post();
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0, 2}));
  // Deleting the first leaves the second covered when it is posted again.
  dm->cdsBody1->First();
  dm->cdsBody1->Delete();
  dm->cdsBody1->First();
  dm->cdsBody1->Edit();
  dm->cdsBody1->Post();
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0}));
}

TEST_F(StockRules, ALineEditedBackUnderTheAvailableQuantityClearsTheShortfallAndCountsItsNewQuantity) {
  StartNewOrder();
  AnswerEveryShortage(plat::ui::mrOk);
  ASSERT_EQ(PostLine(u"A009", u"W04", 6), "");
  ASSERT_EQ(PostLine(u"A009", u"W04", 6), "");
  ASSERT_EQ(Shortfalls(), (std::vector<double>{0, 2}));
  // 6 and 2 of the 10: nothing is short, and nothing is asked.
  dm->cdsBody1->Last();
  dm->cdsBody1->Edit();
  ASSERT_EQ(Put(u"TD008", u"2"), "");
  SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD024"), plat::Variant(0), true);
  dm->cdsBody1->Post();
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0, 0}));
  EXPECT_EQ(Questions(), 1);
  // The edited line holds 2 now, not 6: a further 2 are covered, 1 more is not.
  ASSERT_EQ(PostLine(u"A009", u"W04", 2), "");
  EXPECT_EQ(Questions(), 1);
  ASSERT_EQ(PostLine(u"A009", u"W04", 1), "");
  EXPECT_EQ(Shortfalls(), (std::vector<double>{0, 0, 0, 1}));
  EXPECT_EQ(Questions(), 2);
}

// A person types two lines of one item into the grid; the second is short,
// the question is answered, and the saved lines hold their shortfall.
TEST_F(StockRules, APersonTypesAShortLineAnswersTheQuestionAndTheSavedLinesHoldTheShortfall) {
  StartNewOrder();
  Answer(u"C100152", plat::ui::mrOk);
  NewLine();
  // A009 for C001 brings 1 free per 5: each line holds 7 open of the 10.
  TypeIntoCell(0, u"TD004", u"A009");
  TypeIntoCell(0, u"TD008", u"6");
  Key(u"Down");
  TypeIntoCell(1, u"TD004", u"A009");
  TypeIntoCell(1, u"TD008", u"6");
  Do(ModalStep::Focus(u"edTC012"));
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(GridLines(form->gdBody1DBBTV, {u"TD003", u"TD024", u"TD087"}), (Names{"0001|1|0", "0002|1|4"}));
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TD003, TD007, TD008, TD024, TD087 FROM COPTD ORDER BY TD003"),
            (Names{"0001|W04|6.0|1.0|0.0", "0002|W04|6.0|1.0|4.0"}));
}

}  // namespace stocktest
