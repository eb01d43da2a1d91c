// The import prepayment's header rules through the window: the category's
// self-financing ratio, label and acceptance dates, the financing amounts,
// the expected payment date, and the refused rate.
#include "platform/ui/StdCtrls.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

class Lemi02HeadTest : public Lemi02Test {
 protected:
  std::string Label() const { return plat::U8(form->lblTA004->Text()); }
  bool DatesOpen() const {
    auto* edit = dynamic_cast<plat::ui::Control*>(form->FindComponent(u"edTA053"));
    return edit && edit->Enabled();
  }
};

TEST_F(Lemi02HeadTest, TheCategorySetsTheRatioTheLabelAndTheAcceptanceDates) {
  StartPrepayments();
  AddDocument();
  EXPECT_EQ(Head(u"TA003"), "1");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA021"), 0.10);
  EXPECT_EQ(Label(), "L/C NO");
  struct Case {
    const char16_t* category;
    const char* label;
    double ratio;
    bool datesOpen;
  };
  const Case cases[] = {{u"2", "D/P NO", 1.0, true},
                        {u"4", "T/T NO", 0.0, false},
                        {u"3", "D/A NO", 1.0, true},
                        {u"5", "CHECK NO", 0, false},
                        {u"1", "L/C NO", 0.10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.category));
    if (c.datesOpen) {
      ChooseOnPage(u"cboTA003", c.category);
      TypeOnPage(u"edTA053", u"2024/01/10");
      EXPECT_EQ(Enter(u"edTA054", u"30"), "");
      EXPECT_EQ(Head(u"TA055"), "20240209");
    } else {
      ChooseOnPage(u"cboTA003", c.category);
      EXPECT_EQ(Head(u"TA053"), "");
      EXPECT_EQ(Head(u"TA055"), "");
      EXPECT_DOUBLE_EQ(HeadNumber(u"TA054"), 0);
    }
    EXPECT_EQ(Label(), c.label);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TA021"), c.ratio);
    EXPECT_EQ(DatesOpen(), c.datesOpen);
  }
}

TEST_F(Lemi02HeadTest, TheFinancingAmountsFollowTheAmountRatioAndRate) {
  StartPrepayments();
  AddDocument();
  TypeOnPage(u"edTA005", u"LS01");
  // The loan taken comes with the loan data, not typed.
  dm->cdsMain->FieldByName(u"TA058")->SetAsFloat(500);
  TypeOnPage(u"edTA017", u"30");
  EXPECT_EQ(Enter(u"edTA018", u"1000"), "");
  const std::pair<const char16_t*, double> expected[] = {{u"TA022", 100},   {u"TA023", 3000},  {u"TA018C1", 900},
                                                         {u"TA061", 30000}, {u"TA018C2", 400}, {u"TA061C", 27000}};
  for (const auto& [name, value] : expected) EXPECT_DOUBLE_EQ(HeadNumber(name), value) << plat::U8(name);

  // A rate of 0 stands, a negative one is refused and the rate kept.
  EXPECT_EQ(Enter(u"edTA017", u"0"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA061"), 0);
  EXPECT_NE(Enter(u"edTA017", u"-1"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA017"), 0);
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// A line covers an order line of the document's supplier, factory and
// currency: one another prepayment covers warns first, one of another
// currency is refused; a second line of the same order line is not posted.
TEST_F(Lemi02HeadTest, ALineCoversAnOpenOrderLineOfTheDocumentsSupplierOnce) {
  StartPrepayments();
  TypeHeader(u"PL01");
  EXPECT_EQ(NewMessages(), Names{});
  EnterLines();
  // 3301-P0001-0001 is covered by the prepayment A101-PP001.
  AnswerOnce(u"W000005", plat::ui::mrOk);
  TypeOrderLine(u"0001");
  EXPECT_EQ(NewMessages(), (Names{"W000005"}));
  EXPECT_EQ(Line(u"TD004C"), "L101");
  EXPECT_DOUBLE_EQ(Number(u"TD011C"), 250);
  Key(u"Down");
  // 3301-P0002 is in yen.
  ASSERT_EQ(Cell(u"TB004", u"3301"), "");
  ASSERT_EQ(Cell(u"TB005", u"P0002"), "");
  EXPECT_EQ(Cell(u"TB006", u"0001"), "refused");
  EXPECT_EQ(NewMessages(), (Names{"E100061"}));
  // The same order line again: not posted.
  ASSERT_EQ(Cell(u"TB005", u"P0001"), "");
  AnswerOnce(u"W000005", plat::ui::mrOk);
  ASSERT_EQ(Cell(u"TB006", u"0001"), "");
  NewMessages();
  try {
    Key(u"Down");
  } catch (const plat::AbortError&) {
  }
  EXPECT_EQ(NewMessages(), (Names{"E000002"}));
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// The usance days take digits alone: a letter typed has no effect.
TEST_F(Lemi02HeadTest, TheUsanceDaysTakeDigitsAlone) {
  StartPrepayments();
  AddDocument();
  TurnToPageOf(dynamic_cast<plat::ui::Control*>(form->FindComponent(u"edTA010")));
  Do(ModalStep::Focus(u"edTA010"));
  Do(ModalStep::Text(u"3a0"));
  Key(u"Tab");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA010"), 30);
}

}  // namespace
}  // namespace importtest
