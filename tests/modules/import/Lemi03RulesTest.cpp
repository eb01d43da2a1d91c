// The prepayment change's header, line and expense-row rules through the
// window: the version after the prepayment's highest change, the
// prepayments refused, the financing amounts, the category label, a line
// naming the prepayment line and an expense row's tax split.
#include "tests/modules/import/Lemi03Support.h"

namespace importtest {
namespace {

using RulesTest = Lemi03Test;

TEST_F(RulesTest, ThePrepaymentNamedGivesTheNextVersionOrIsRefused) {
  StoreChange(u"PC001", u"0003", u"Y");
  StoreChange(u"PC002", u"0001", u"N");
  StartWindow();
  struct Case {
    const char16_t* number;
    const char* messages;
    const char* version;
    const char* label;
  };
  const Case cases[] = {
      {u"PC001", "", "0004", "D/P NO"},
      // An unconfirmed change stands in the way; the number box is emptied.
      {u"PC002", " E100028", "", ""},
      {u"PX999", " E100036", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    AddDocument();
    ASSERT_EQ(Enter(u"edTC001", u"A101"), "");
    EXPECT_EQ(Enter(u"edTC002", c.number), std::string(*c.messages ? "refused" : "") + c.messages);
    EXPECT_EQ(Head(u"TC003"), c.version);
    if (*c.label) EXPECT_EQ(Shown(u"DBLabel5"), c.label);
    if (*c.messages) EXPECT_EQ(Shown(u"edTC002"), "");
    Do(ModalStep::Click(u"btnCancel"));
  }
}

TEST_F(RulesTest, TheFinancingAmountsFollowTheAmountRatioAndRate) {
  StartWindow();
  NewChange(u"PC001");
  struct Step {
    const char16_t* edit;
    const char16_t* text;
    double tc014, tc015;
  };
  // Ratio 10 % and rate 30 as loaded.
  const Step steps[] = {
      {u"edTC012", u"1000", 100, 3000},
      {u"edTC011", u"31", 100, 3100},
      {u"edTC013", u"20", 200, 6200},
      {u"edTC014", u"50", 50, 1550},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(plat::U8(s.edit));
    ASSERT_EQ(Enter(s.edit, s.text), "");
    EXPECT_DOUBLE_EQ(Value(u"TC014"), s.tc014);
    EXPECT_DOUBLE_EQ(Value(u"TC015"), s.tc015);
  }
  // A negative amount is kept once the person confirms it, and so is the
  // negative self-financed amount it brings.
  Answer(u"W100002", plat::ui::mrOk);
  EXPECT_EQ(Enter(u"edTC012", u"-10"), " W100002 W100002");
  EXPECT_DOUBLE_EQ(Value(u"TC012"), -10);
}

TEST_F(RulesTest, ALineNamingThePrepaymentLineTakesItsOrderLineOnce) {
  StartWindow();
  NewChange(u"PC001");
  Do(ModalStep::Focus(u"gdBody1"));
  ASSERT_EQ(Cell(u"TD104", u"0001"), "");
  EXPECT_EQ(Line(u"TD006") + "|" + Line(u"TD007") + "|" + Line(u"TD008"), "3301|P0001|0002");
  EXPECT_EQ(Line(u"TD106") + "|" + Line(u"TD107") + "|" + Line(u"TD108"), "3301|P0001|0002");
  EXPECT_EQ(Line(u"TD004C"), "L101");
  EXPECT_DOUBLE_EQ(FieldNumberOf(dm->cdsBody1->FieldByName(u"TD008C")), 100);
  EXPECT_TRUE(form->G_Valid);
  Key(u"Down");
  std::size_t seen = driver.Dialogs().size();
  EXPECT_EQ(Cell(u"TD104", u"0001"), "refused");
  EXPECT_EQ(Since(seen), " E000002");
  ASSERT_EQ(Cell(u"TD104", u"0002"), "");
  EXPECT_EQ(Line(u"TD008") + "|" + Line(u"TD004C"), "0003|L102");
  // An order line of another supplier: refused, its line cleared; the
  // order's type and number clear what follows them.
  ASSERT_EQ(Cell(u"TD007", u"P0003"), "");
  EXPECT_EQ(Line(u"TD008"), "");
  seen = driver.Dialogs().size();
  EXPECT_EQ(Cell(u"TD008", u"0001"), "refused");
  EXPECT_EQ(Since(seen), " E100061");
  EXPECT_EQ(Line(u"TD008"), "");
}

// With tax type "1", 105 at 5 % in the local currency at rate 1 splits
// into 100 and 5, with tax type "2" 100 does; an amount of 0 gives zeros.
TEST_F(RulesTest, AnExpenseRowSplitsItsAmountByTaxTypeAndRate) {
  StartWindow();
  NewChange(u"PC001");
  ASSERT_EQ(EditExpenses(), "");
  ASSERT_EQ(TypeExpense(u"TN104", u"0002"), "");
  auto split = [this] {
    std::string out;
    for (const char16_t* f : {u"TN021", u"TN022", u"TN023", u"TN024"})
      out += (out.empty() ? "" : "|") + plat::U8(plat::FloatToStr(FieldNumberOf(dm->cdsHand->FieldByName(f))));
    return out;
  };
  struct Case {
    const char16_t* field;
    const char16_t* text;
    const char* split;
  };
  // The company's rate of 5 % comes with the tax type.
  ASSERT_EQ(TypeExpense(u"TN012", u"1"), "");
  const Case cases[] = {
      {u"TN008", u"105", "100|5|100|5"},
      {u"TN008", u"0", "0|0|0|0"},
      {u"TN012", u"2", "0|0|0|0"},
      {u"TN008", u"100", "100|5|100|5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.text));
    ASSERT_EQ(TypeExpense(c.field, c.text), "");
    EXPECT_EQ(split(), c.split);
  }
  // Exempt carries no rate; taxed again, the company's rate.
  ASSERT_EQ(TypeExpense(u"TN012", u"4"), "");
  EXPECT_DOUBLE_EQ(FieldNumberOf(dm->cdsHand->FieldByName(u"TN015")), 0);
  ASSERT_EQ(TypeExpense(u"TN012", u"2"), "");
  EXPECT_DOUBLE_EQ(FieldNumberOf(dm->cdsHand->FieldByName(u"TN015")), 0.05);
  // An invoice a payables document and a prepayment's row hold, typed,
  // warns of each; loading the row brought its own without a warning.
  EXPECT_EQ(TypeExpense(u"TN014", u"AB12345678"), " W100020 W100020");
}

}  // namespace
}  // namespace importtest
