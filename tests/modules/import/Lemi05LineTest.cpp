// A declaration line's take-over of a purchase-order line, its open
// quantities, packing conversions, prepayment reference and post checks, as
// a person reaches them: typed into the body grid's cells of a started
// declaration window, against the SQLite application server and the
// import seed (order 3301-P0001 of LS01 in USD and its neighbours), the
// answers to the window's questions given through the UI driver.
#include <string>
#include <utility>
#include <vector>

#include "runtime/LibVCLs.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::ui::mrCancel;
using plat::ui::mrOk;

constexpr char kPlaceholder[] = "********************";

class Lemi05LineTest : public Lemi05Test {
 protected:
  // A new declaration of LS01 in USD at 30, of factory 01, dated and
  // redeemed 2024-03-01 (the fields a line's post requires typed), the
  // focus in its first line. The type numbers automatically and the date
  // numbers again, so the number is typed after the date. A201 lets no
  // item out of use in, A206 only warns of one.
  void BeginDeclaration(plat::WideView type = u"A201") {
    if (!form) StartWithSystems();
    AddDeclaration();
    TypeOnPage(u"edTG001", type);
    TypeOnPage(u"edTG003", u"2024/03/01");
    TypeOnPage(u"edTG002", u"L0001");
    TypeOnPage(u"edTG005", u"01");
    TypeOnPage(u"edTG006", u"LS01");
    TypeOnPage(u"edTG017", u"USD");
    TypeOnPage(u"edTG018", u"30");
    TypeOnPage(u"edTG016", u"2024/03/01");
    TypeOnPage(u"edTG058", u"2024/03");
    TypeOnPage(u"edTG065", u"1");
    Do(ModalStep::Focus(u"gdBody1"));
  }
  // The purchase-order line typed into the line's cells as a person types
  // it: type, number, line; what the line's cell answered.
  std::string TypeOrderLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    Cell(u"TI004", type);
    Cell(u"TI005", number);
    return Cell(u"TI006", line);
  }
  // The focused line left for a new one below it: "refused" when its post
  // was refused and the focus stayed on it.
  std::string LeaveLine() {
    const plat::WideString line = dm->cdsBody1->FieldByName(u"TI003")->AsString();
    try {
      plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(u"key Down"));
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return dm->cdsBody1->FieldByName(u"TI003")->AsString() == line ? "refused" : "";
  }
};

// A new line starts unconfirmed, not updated, in one batch, without
// commodity tax, its letter of credit at rate 1 and no order line's answer
// held.
TEST_F(Lemi05LineTest, ANewLineStartsWithItsDefaults) {
  BeginDeclaration();
  EXPECT_EQ(Line(u"TI024"), "N");
  EXPECT_EQ(Line(u"TI025"), "N");
  EXPECT_EQ(Line(u"TI061"), "N");
  EXPECT_DOUBLE_EQ(Number(u"TI049"), 0);
  EXPECT_DOUBLE_EQ(Number(u"TA017C"), 1);
  EXPECT_TRUE(dm->FTI006Return.IsNull());
  EXPECT_TRUE(form->G_Valid3);
}

// The first order line of the seed taken over: item, price, unit, the
// prepayment it was paid by with its letter of credit's rate, duty and
// commodity tax rates, quantities and packages still open, the amount; the
// guarded rules run again afterwards. A line whose prepayment is no longer
// offset ("V") typed over it leaves the prepayment reference as it was; a
// line number the order does not have is refused and cleared.
TEST_F(Lemi05LineTest, AnOrderLineFillsTheLine) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  EXPECT_EQ(NewMessages(), Names{});
  for (const auto& [name, text] : std::vector<std::pair<const char16_t*, std::string>>{{u"TI004C1", "33"},
                                                                                       {u"TI010", "L101"},
                                                                                       {u"TI010C1", "進口材料"},
                                                                                       {u"TI010C2", "1x1"},
                                                                                       {u"TI016", "PCS"},
                                                                                       {u"TI011", "A101"},
                                                                                       {u"TI012", "PP001"},
                                                                                       {u"TI013", "0001"},
                                                                                       {u"TI031", "CTN"},
                                                                                       {u"MB091C", "Y"},
                                                                                       {u"MB022C", "N"},
                                                                                       {u"TI024", "N"},
                                                                                       {u"TI032", ""}}) {
    EXPECT_EQ(Line(name), text) << plat::U8(name);
  }
  for (const auto& [name, value] : std::vector<std::pair<const char16_t*, double>>{{u"TI006C1", 2.5},
                                                                                   {u"TA017C", 31.5},
                                                                                   {u"TI027", 0.05},
                                                                                   {u"TI014", 100},
                                                                                   {u"TI015", 100},
                                                                                   {u"TI029", 10},
                                                                                   {u"TI030", 10},
                                                                                   {u"TI017", 250}}) {
    EXPECT_DOUBLE_EQ(Number(name), value) << plat::U8(name);
  }
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_TRUE(dm->FTI006Return.IsNull());

  ASSERT_EQ(Cell(u"TI006", u"0004"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 10);
  EXPECT_EQ(Line(u"TI011") + "-" + Line(u"TI012") + "-" + Line(u"TI013"), "A101-PP001-0001");
  EXPECT_DOUBLE_EQ(Number(u"TA017C"), 31.5);

  // A line number the order does not have is cleared.
  EXPECT_EQ(Cell(u"TI006", u"0009"), "refused");
  EXPECT_EQ(Line(u"TI006"), "");
}

// An order line the declaration may not take is refused and the line keeps
// what it had: one that is not there (the line number cleared), one in
// another currency or of another supplier, and an item no longer in use
// where the declaration type refuses it; where the type only warns, the
// person decides, and while the lines come from a shipping invoice the
// line is taken without a word (that creation names them all at its end).
TEST_F(Lemi05LineTest, AnOrderLineTheDeclarationMayNotTakeIsRefused) {
  struct Case {
    const char* name;
    const char16_t *number, *line, *type;
    const char16_t* answer;  // the warning's answer, if one is asked
    std::string refused;
    Names messages;
    std::string item;                       // TI010 afterwards
    bool whileInvoiceLinesAreMade = false;  // mHaveMSG
  };
  const std::vector<Case> cases = {
      {"no such line", u"P0001", u"0009", u"A201", nullptr, "refused", {"E100061"}, ""},
      {"another currency", u"P0002", u"0001", u"A201", nullptr, "refused", {"E100156"}, ""},
      {"another supplier", u"P0003", u"0001", u"A201", nullptr, "refused", {"E100157"}, ""},
      {"an item out of use, refused by the type", u"P0001", u"0005", u"A201", nullptr, "refused", {"E100640"}, ""},
      {"an item out of use, not taken after the warning",
       u"P0001",
       u"0005",
       u"A206",
       u"cancel",
       "refused",
       {"W100131"},
       ""},
      {"an item out of use, taken after the warning", u"P0001", u"0005", u"A206", u"ok", "", {"W100131"}, "L105"},
      {"an item out of use, from a shipping invoice", u"P0001", u"0005", u"A206", nullptr, "", {}, "L105", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginDeclaration(c.type);
    if (c.answer) AnswerOnce(u"W100131", plat::WideString(c.answer) == u"ok" ? mrOk : mrCancel);
    form->mHaveMSG = c.whileInvoiceLinesAreMade;
    NewMessages();
    EXPECT_EQ(TypeOrderLine(u"3301", c.number, c.line), c.refused);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Line(u"TI010"), c.item);
    if (c.item.empty()) EXPECT_EQ(Line(u"TI006"), "");
    dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The quantity still open on an order line is what the other lines of the
// declaration leave of it: 100 open, a line taking 30 leaves 70 to the
// next, and nothing to the one after; a quantity above what is open is
// taken only once the person agrees. Lines of one order line are told
// apart by their invoice numbers, as the line check asks.
TEST_F(Lemi05LineTest, TheOpenQuantityIsWhatTheOtherLinesLeave) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  ASSERT_EQ(Cell(u"TI037", u"INV-1"), "");
  ASSERT_EQ(Cell(u"TI014", u"30"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI015"), 30);
  EXPECT_DOUBLE_EQ(Number(u"TI017"), 75);
  ASSERT_EQ(LeaveLine(), "");

  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  ASSERT_EQ(Cell(u"TI037", u"INV-2"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 70);
  // The first line took all ten packages.
  EXPECT_DOUBLE_EQ(Number(u"TI029"), 0);
  AnswerOnce(u"W100046", mrCancel);
  EXPECT_EQ(Cell(u"TI014", u"80"), "refused");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 70);
  AnswerOnce(u"W100046", mrOk);
  EXPECT_EQ(Cell(u"TI014", u"75"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 75);
  ASSERT_EQ(Cell(u"TI014", u"70"), "");
  ASSERT_EQ(LeaveLine(), "");

  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 0);
  // An order line of which 20 were declared before has 80 open.
  ASSERT_EQ(Cell(u"TI006", u"0002"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 80);
  EXPECT_DOUBLE_EQ(Number(u"TI029"), 8);
}

// An order type of kind "27" takes the line's receipt: its keys, its
// quantity and packages whatever other lines take of the order line, and
// the update code; the batch item's single batch waits for its number.
TEST_F(Lemi05LineTest, AReceiptBasedLineTakesTheReceiptsQuantities) {
  BeginDeclaration();
  for (int line = 1; line <= 2; ++line) {
    SCOPED_TRACE(line);
    ASSERT_EQ(TypeOrderLine(u"3327", u"R0001", u"0001"), "");
    EXPECT_EQ(Line(u"TI004C1"), "27");
    EXPECT_EQ(Line(u"TI007") + "-" + Line(u"TI008") + "-" + Line(u"TI009"), "3401-G0001-0001");
    EXPECT_EQ(Line(u"TI024"), "Y");
    EXPECT_DOUBLE_EQ(Number(u"TI014"), 40);
    EXPECT_DOUBLE_EQ(Number(u"TI029"), 4);
    EXPECT_DOUBLE_EQ(Number(u"TI015"), 40);
    EXPECT_DOUBLE_EQ(Number(u"TI030"), 4);
    EXPECT_DOUBLE_EQ(Number(u"TI017"), 120);
    EXPECT_EQ(Line(u"TI061"), "N");
    EXPECT_EQ(Line(u"TI032"), kPlaceholder);
    if (line == 1) ASSERT_EQ(LeaveLine(), "");
  }
}

// A batch item's single batch waits for its number while the line has a
// quantity, and waits no more without one; an item without batches has
// none to wait for.
TEST_F(Lemi05LineTest, ABatchItemsLineWaitsForItsBatchNumberWhileItHasAQuantity) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0003"), "");
  EXPECT_EQ(Line(u"MB022C"), "Y");
  EXPECT_EQ(Line(u"TI032"), kPlaceholder);
  EXPECT_TRUE(Editable(u"TI032"));
  for (const auto& [quantity, batch] :
       std::vector<std::pair<const char16_t*, std::string>>{{u"0", ""}, {u"5", kPlaceholder}, {u"0", ""}}) {
    SCOPED_TRACE(plat::U8(quantity));
    ASSERT_EQ(Cell(u"TI014", quantity), "");
    EXPECT_EQ(Line(u"TI032"), batch);
  }
  ASSERT_EQ(Cell(u"TI006", u"0001"), "");
  EXPECT_EQ(Line(u"MB022C"), "N");
  EXPECT_EQ(Line(u"TI032"), "");
}

// A new purchase-order type empties the order number and line and holds
// the guarded quantity rules back until a whole order line is taken over.
TEST_F(Lemi05LineTest, AnotherOrderTypeEmptiesTheOrderLineAndHoldsTheQuantityRules) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  ASSERT_EQ(Cell(u"TI004", u"3327"), "");
  EXPECT_EQ(Line(u"TI005"), "");
  EXPECT_EQ(Line(u"TI006"), "");
  EXPECT_EQ(Line(u"TI004C1"), "27");
  EXPECT_FALSE(form->G_Valid2);
  NewMessages();
  ASSERT_EQ(Cell(u"TI014", u"500"), "");
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_DOUBLE_EQ(Number(u"TI015"), 100);
}

// Gross weight and volume are never negative.
TEST_F(Lemi05LineTest, WeightAndVolumeAreNeverNegative) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  for (const char16_t* field : {u"TI035", u"TI036"}) {
    SCOPED_TRACE(plat::U8(field));
    NewMessages();
    EXPECT_EQ(Cell(field, u"-1"), "refused");
    EXPECT_EQ(NewMessages(), Names{"E100012"});
    EXPECT_EQ(Cell(field, u"12.5"), "");
    EXPECT_DOUBLE_EQ(Number(field), 12.5);
  }
}

// The prepayment reference is typed from its type down, each part emptying
// the one below; a prepayment line that is not the supplier's in the
// currency is refused, one that is gives the line its self-financed
// offset at the line's ratio.
TEST_F(Lemi05LineTest, ThePrepaymentLineGivesTheSelfFinancedOffset) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  ASSERT_EQ(Cell(u"TI011", u"A101"), "");
  EXPECT_EQ(Line(u"TI012"), "");
  ASSERT_EQ(Cell(u"TI012", u"PP001"), "");
  NewMessages();
  EXPECT_EQ(Cell(u"TI013", u"0009"), "refused");
  EXPECT_EQ(NewMessages(), Names{"E101974"});
  ASSERT_EQ(Cell(u"TI013", u"0001"), "");
  EXPECT_DOUBLE_EQ(dm->mTI017, 0.3);
  EXPECT_DOUBLE_EQ(Number(u"TI018"), 75);
  ASSERT_EQ(Cell(u"TI012", u"PP002"), "");
  EXPECT_EQ(Line(u"TI013"), "");
}

// A line saved with its declaration reaches the database file as the
// take-over left it.
TEST_F(Lemi05LineTest, ATakenOverLineIsStoredWithTheDeclaration) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  ASSERT_EQ(Cell(u"TI014", u"30"), "");
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_EQ(StoredRows("SELECT TI004, TI005, TI006, TI010, TI014, TI015, TI016, TI017, TI024, TI031 FROM IPSTI "
                       "WHERE TI002 = 'L0001'"),
            Names{"3301|P0001|0001|L101|30.0|30.0|PCS|75.0|N|CTN"});
}

// A line without purchase order whose item's purchase price is controlled
// posts only within the supplier's price plus the item's tolerance: at 10
// with 10 % and 5 PCS the ceiling is 55. The window requires an order line
// on every line; the test lets go of that requirement, as a line made from
// elsewhere (with its item written) reaches the post without one.
TEST_F(Lemi05LineTest, ALineWithoutOrderPostsOnlyWithinTheItemsPriceCeiling) {
  BeginDeclaration();
  form->RemoveRequiredFields(u"cdsBody1:TI004,TI005,TI006;");
  SetFieldByString(dm->cdsBody1->FieldByName(u"TI010"), u"L104", false);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TI016"), u"PCS", false);
  // Nothing is open on no order line.
  Answer(u"W100046", mrOk);
  ASSERT_EQ(Cell(u"TI014", u"5"), "");
  for (const auto& [amount, refused] :
       std::vector<std::pair<const char16_t*, std::string>>{{u"55.01", "refused"}, {u"55", ""}}) {
    SCOPED_TRACE(plat::U8(amount));
    ASSERT_EQ(Cell(u"TI017", amount), "");
    NewMessages();
    EXPECT_EQ(LeaveLine(), refused);
    EXPECT_EQ(NewMessages(), refused.empty() ? Names{} : Names{"E100344"});
  }
}

// Where quantities and packages convert into each other (unit mode "3",
// an item with the packing switch): typed packages give the quantities,
// a typed quantity the packages, converted over ones only once the person
// agrees; more packages than are open are taken after the warning.
class Lemi05PackingTest : public Lemi05LineTest {
 protected:
  void SetUp() override {
    Lemi05LineTest::SetUp();
    SetParameter("SYS024", "3");
  }
};

TEST_F(Lemi05PackingTest, QuantitiesAndPackagesConvertIntoEachOther) {
  BeginDeclaration();
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "");
  ASSERT_EQ(Cell(u"TI029", u"2"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 24);
  EXPECT_DOUBLE_EQ(Number(u"TI015"), 24);
  EXPECT_DOUBLE_EQ(Number(u"TI017"), 60);
  EXPECT_DOUBLE_EQ(Number(u"TI030"), 2);

  AnswerOnce(u"C100060", mrCancel);
  NewMessages();
  ASSERT_EQ(Cell(u"TI014", u"36"), "");
  EXPECT_EQ(NewMessages(), Names{"C100060"});
  EXPECT_DOUBLE_EQ(Number(u"TI029"), 2);
  AnswerOnce(u"C100060", mrOk);
  ASSERT_EQ(Cell(u"TI014", u"48"), "");
  EXPECT_EQ(NewMessages(), Names{"C100060"});
  EXPECT_DOUBLE_EQ(Number(u"TI029"), 4);

  ASSERT_EQ(Cell(u"TI029", u"0"), "");
  ASSERT_EQ(Cell(u"TI014", u"36"), "");
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_DOUBLE_EQ(Number(u"TI029"), 3);

  // The packages copied into the received ones are over what is open too.
  AnswerOnce(u"W100098", mrOk);
  AnswerOnce(u"W100046", mrOk);
  ASSERT_EQ(Cell(u"TI029", u"11"), "");
  EXPECT_EQ(NewMessages(), (Names{"W100098", "W100046"}));
  EXPECT_DOUBLE_EQ(Number(u"TI014"), 132);
  ASSERT_EQ(Cell(u"TI030", u"1"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI015"), 12);
}

}  // namespace
}  // namespace importtest
