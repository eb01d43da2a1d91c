// The shipping invoice's header and line rules, typed into the window as a
// person types them: the order line's fill with its open quantities, the
// quantity, price and package rules, the confirmed date, the duplicate
// line, and the header's checks.
#include "platform/core/DateTime.h"
#include "platform/dbui/GridView.h"
#include "tests/modules/import/Lemi04Support.h"

namespace importtest {
namespace {

using plat::ui::mrCancel;
using plat::ui::mrOk;

// The order 3301-P0401 of S01 for factory 01: line 0001 of 100 pieces (30
// on the stored SI-0401, 10 cartons of which 3 shipped), 0002 of 120 with
// nothing shipped, 0003 closed, 0004 of 20 with 5 received.
TEST_F(Lemi04Test, AnOrderLineFillsTheLineWithWhatItStillHasOpen) {
  BeginInvoice(u"SI-L1");
  struct Case {
    const char16_t* line;
    const char *item, *sizeText, *warehouse, *expected;
    double quantity, packages, price, amount;
  } cases[] = {
      {u"0001", "SI-ITEM", "規格甲", "成品倉", "20240410", 70, 7, 10, 700},
      {u"0004", "SI-ITEM", "規格甲", "成品倉", "20240430", 15, 0, 10, 150},
      {u"0002", "SI-PACK", "規格乙", "原料倉", "20240420", 120, 10, 2.5, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.line));
    ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", c.line), "");
    EXPECT_EQ(Line(u"TD004C"), c.item);
    EXPECT_EQ(Line(u"TD006C"), c.sizeText);
    EXPECT_EQ(Line(u"MC002C"), c.warehouse);
    EXPECT_EQ(Line(u"TD012C"), c.expected);
    // The confirmed date starts as the expected one.
    EXPECT_EQ(Line(u"TF015"), c.expected);
    EXPECT_EQ(Line(u"TD009C"), "PCS");
    EXPECT_DOUBLE_EQ(Number(u"TF009"), c.quantity);
    EXPECT_DOUBLE_EQ(Number(u"TF013"), c.packages);
    EXPECT_DOUBLE_EQ(Number(u"TF006"), c.price);
    EXPECT_DOUBLE_EQ(Number(u"TF010"), c.amount);
    ASSERT_EQ(NextLine(), "");
  }
  EXPECT_TRUE(form->G_Valid);
}

TEST_F(Lemi04Test, AClosedOrForeignOrderLineIsRefusedAndTheNextOneIsTaken) {
  BeginInvoice(u"SI-L2");
  NewMessages();
  // Closed, unknown, and of another supplier's order.
  for (const char16_t* line : {u"0003", u"0099"}) {
    SCOPED_TRACE(plat::U8(line));
    EXPECT_EQ(TypeOrderLine(u"3301", u"P0401", line), "refused");
    EXPECT_EQ(NewMessages(), Names{"E100061"});
    EXPECT_EQ(Line(u"TF004"), "");
  }
  EXPECT_EQ(TypeOrderLine(u"3301", u"P0001", u"0001"), "refused");
  EXPECT_EQ(NewMessages(), Names{"E100061"});
  // The guard is back: the next order line fills and its quantity rules run.
  EXPECT_TRUE(form->G_Valid);
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  EXPECT_DOUBLE_EQ(Number(u"TF009"), 70);
  Answer(u"W100046", mrOk);
  ASSERT_EQ(Cell(u"TF009", u"80"), "");
  EXPECT_EQ(NewMessages(), Names{"W100046"});
}

TEST_F(Lemi04Test, TheQuantityStaysAboveZeroWarnsAboveWhatIsOpenAndPricesTheLine) {
  BeginInvoice(u"SI-L3");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  Answer(u"W100046", mrOk);
  NewMessages();
  ASSERT_EQ(Cell(u"TF007", u"2"), "");
  ASSERT_EQ(Cell(u"TF008", u"1.23456"), "");
  struct Case {
    const char16_t* typed;
    const char* answer;
    Names messages;
    double quantity, amount1, amount2, amount3;
  } cases[] = {
      {u"0", "refused", {"E100006"}, 70, 700, 140, 86.42}, {u"-5", "refused", {"E100006"}, 70, 700, 140, 86.42},
      {u"80", "", {"W100046"}, 80, 800, 160, 98.77},       {u"70", "", {}, 70, 700, 140, 86.42},
      {u"12.3456", "", {}, 12.346, 123.46, 24.69, 15.24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    EXPECT_EQ(Cell(u"TF009", c.typed), c.answer);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_DOUBLE_EQ(Number(u"TF009"), c.quantity);
    EXPECT_DOUBLE_EQ(Number(u"TF010"), c.amount1);
    EXPECT_DOUBLE_EQ(Number(u"TF011"), c.amount2);
    EXPECT_DOUBLE_EQ(Number(u"TF012"), c.amount3);
  }
  // Prices, amounts and packages below zero are refused.
  for (const char16_t* field : {u"TF007", u"TF008", u"TF011", u"TF012", u"TF013"}) {
    SCOPED_TRACE(plat::U8(field));
    EXPECT_EQ(Cell(field, u"-1"), "refused");
    EXPECT_EQ(NewMessages(), Names{"E100012"});
  }
  // More cartons than are open warn; they stay independent of the pieces
  // outside unit mode 3.
  Answer(u"W100098", mrOk);
  ASSERT_EQ(Cell(u"TF013", u"8"), "");
  EXPECT_EQ(NewMessages(), Names{"W100098"});
  EXPECT_DOUBLE_EQ(Number(u"TF009"), 12.346);
}

TEST_F(Lemi04Test, ASecondLineForTheSameOrderLineIsRefusedOnPost) {
  BeginInvoice(u"SI-L4");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  ASSERT_EQ(NextLine(), "");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  NewMessages();
  EXPECT_EQ(NextLine(), "refused");
  EXPECT_EQ(NewMessages(), Names{"E000002"});
  EXPECT_EQ(MessageTexts().back(), "E000002 採購單別+採購單號+採購序號 資料重複！");
}

TEST_F(Lemi04Test, TheConfirmedDateMayBeClearedButNotPutInAClosedMonth) {
  SetParameter("SYS011", "202403");
  BeginInvoice(u"SI-L5");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  NewMessages();
  struct Case {
    const char16_t* typed;
    const char* answer;
    Names messages;
    const char* stored;
  } cases[] = {
      {u"2024/02/29", "refused", {"E100013"}, "20240410"},
      {u"2024/03/01", "", {}, "20240301"},
      {u"", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    EXPECT_EQ(Cell(u"TF015", c.typed), c.answer);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Line(u"TF015"), c.stored);
  }
}

TEST_F(Lemi04Test, TheHeadersNumberDateSupplierAndFactoryAreChecked) {
  SetParameter("SYS011", "202403");
  StartWindow();
  AddDocument();
  // Today lies after the closing month: a new S/I is dated today, and the
  // default factory follows the date.
  EXPECT_EQ(Head(u"TE002"),
            plat::U8(dm->TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : dm->TODAY()));
  EXPECT_EQ(Head(u"TE004"), "01");
  EXPECT_EQ(Head(u"TE004C"), "總廠");
  NewMessages();
  Answer(u"W000004", mrOk);
  struct Case {
    const char16_t *edit, *typed;
    const char* answer;
    Names messages;
  } cases[] = {
      {u"edTE001", u"SI-0401", "refused", {"E000002"}},
      {u"edTE001", u"SI-L6", "", {}},
      {u"edTE002", u"2024/02/29", "refused", {"E100013"}},
      {u"edTE002", u"2024/03/31", "", {}},
      {u"edTE003", u"NOBODY", "", {"W000004"}},
      {u"edTE003", u"S01", "", {}},
      {u"edTE004", u"99", "refused", {"E000001"}},
      {u"edTE004", u"02", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.edit) + " " + plat::U8(c.typed));
    EXPECT_EQ(Enter(c.edit, c.typed), c.answer + std::string(c.messages.empty() ? "" : " " + c.messages[0]));
    NewMessages();
  }
  EXPECT_EQ(Head(u"TE003C"), "美國供應商");
  EXPECT_EQ(Head(u"TE004C"), "二廠");
}

// Where the closing month lies after today, a new S/I is not dated, and
// without a date the default factory is not looked up.
TEST_F(Lemi04Test, ANewInvoiceBeforeTheClosingMonthGetsNoDateAndNoFactory) {
  SetParameter("SYS011", "209912");
  StartWindow();
  AddDocument();
  EXPECT_EQ(Head(u"TE002"), "");
  EXPECT_EQ(Head(u"TE004"), "");
}

// Unit mode 3 and an item that converts by the carton of 12: the pieces
// typed give the cartons (asked first when cartons are there), the cartons
// typed give the pieces; other items and other modes keep them apart.
TEST_F(Lemi04Test, QuantitiesAndPackagesConvertIntoEachOtherInUnitMode3) {
  SetParameter("SYS024", "3");
  BeginInvoice(u"SI-L7");
  for (const char16_t* name : {u"TF013", u"TF014"})
    EXPECT_TRUE(form->gdBody1DBBTV->GetColumnByFieldName(name)->Visible()) << plat::U8(name);
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0002"), "");
  EXPECT_TRUE(Editable(u"TF013"));
  NewMessages();
  AnswerOnce(u"C100060", mrCancel);
  ASSERT_EQ(Cell(u"TF009", u"60"), "");
  EXPECT_EQ(NewMessages(), Names{"C100060"});
  EXPECT_DOUBLE_EQ(Number(u"TF013"), 10);
  AnswerOnce(u"C100060", mrOk);
  ASSERT_EQ(Cell(u"TF009", u"48"), "");
  EXPECT_EQ(NewMessages(), Names{"C100060"});
  EXPECT_DOUBLE_EQ(Number(u"TF013"), 4);
  ASSERT_EQ(Cell(u"TF013", u"2"), "");
  EXPECT_DOUBLE_EQ(Number(u"TF009"), 24);
  EXPECT_DOUBLE_EQ(Number(u"TF010"), 60);
  EXPECT_EQ(NewMessages(), Names{});
  // Cartons cleared to 0 convert again without asking.
  ASSERT_EQ(Cell(u"TF013", u"0"), "");
  ASSERT_EQ(Cell(u"TF009", u"36"), "");
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_DOUBLE_EQ(Number(u"TF013"), 3);

  // SI-ITEM converts nothing.
  ASSERT_EQ(NextLine(), "");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0001"), "");
  ASSERT_EQ(Cell(u"TF013", u"5"), "");
  EXPECT_DOUBLE_EQ(Number(u"TF009"), 70);
}

// Unit modes 1 and 2 hide the package columns (mode 3 shows them, above).
class Lemi04UnitModeTest : public Lemi04Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(Lemi04UnitModeTest, HidesThePackageColumns) {
  SetParameter("SYS024", GetParam());
  BeginInvoice(u"SI-L8");
  for (const char16_t* name : {u"TF013", u"TF014"})
    EXPECT_FALSE(form->gdBody1DBBTV->GetColumnByFieldName(name)->Visible()) << plat::U8(name);
}

INSTANTIATE_TEST_SUITE_P(Modes, Lemi04UnitModeTest, ::testing::Values("1", "2"));

}  // namespace
}  // namespace importtest
