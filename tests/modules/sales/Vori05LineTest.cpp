// A quotation line's item, quantity, unit, date and customer-item rules as a
// person reaches them: typed into the body grid's cells of a started
// quotation window, against the SQLite application server and the
// module's seed, the answers to its questions given through the UI driver.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::ui::mrCancel;
using plat::ui::mrOk;
using quotetest::Names;
using quotetest::QuoteLinesTest;

class Vori05LineTest : public QuoteLinesTest {};

// The first line of a new quotation takes its defaults when the person
// enters the lines: the customer's discount rate where the customer says
// so, the handheld keys of the header, today as the effective date.
TEST_F(Vori05LineTest, ANewLineStartsWithItsDefaults) {
  struct Case {
    const char* name;
    const char16_t* customerRate;  // TA004C3
    double discount;
  };
  const std::vector<Case> cases = {{"the full price", u"N", 1}, {"the customer's rate", u"Y", 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginQuotation({{u"TA004C3", c.customerRate}, {u"TA004C4", u"0.9"}, {u"TA032", u"PDA-1"}, {u"TA034", u"U01"}});
    EXPECT_EQ(Line(u"TB011"), "N");
    EXPECT_EQ(Line(u"TB013"), "N");
    EXPECT_DOUBLE_EQ(Number(u"TB007"), 0);
    EXPECT_DOUBLE_EQ(Number(u"TB009"), 0);
    EXPECT_DOUBLE_EQ(Number(u"TB010"), 0);
    EXPECT_DOUBLE_EQ(Number(u"TB025"), c.discount);
    EXPECT_EQ(Line(u"TB026"), "PDA-1");
    EXPECT_EQ(Line(u"TB027"), "U01");
    EXPECT_EQ(Line(u"TB016").size(), 8u);
    EXPECT_EQ(Line(u"TB057"), "1");
  }
}

// One line's item typed again and again: each item brings its names,
// units, shelf life, picking units, tax type, customer item and price; an
// unknown item and one with a single picking unit are refused and the line
// keeps the item before.
TEST_F(Vori05LineTest, TheItemFillsTheLineOrIsRefused) {
  struct Case {
    const char16_t* item;
    std::string refused;
    Names messages;
    std::vector<std::pair<const char16_t*, std::string>> texts;
    std::vector<std::pair<const char16_t*, double>> numbers;
    std::vector<std::pair<const char16_t*, bool>> editable;
  };
  const std::vector<Case> cases = {
      {u"ZZZ", "refused", {"E000001"}, {{u"TB004", ""}}, {}, {}},
      {u"A001",
       "",
       {},
       {{u"TB004", "A001"},
        {u"TB004C1", "A001"},
        {u"TB005", "標準品"},
        {u"TB006", "10x10"},
        {u"TB008", "BOX"},
        {u"TB008C", "BOX"},
        {u"TB024", "CTN"},
        {u"TB068", "1"},
        {u"TB057", "1"},
        {u"TB018", "CA-001"},
        {u"TB036", "客戶標準品"},
        {u"TB065", "客戶規格"},
        {u"TB066", "客戶商品描述"}},
       {{u"TB009", 110}, {u"TB056", 0}},
       {{u"TB005", true}, {u"TB056", false}, {u"TB052", false}, {u"TB022", true}}},
      // C001 accepts A004 with 90 days left; its customer item CA-004 is
      // valid on the quotation's date.
      {u"A004",
       "",
       {},
       {{u"TB008", "PCS"}, {u"TB004C2", "Y"}, {u"TB057", "1"}, {u"TB018", "CA-004"}, {u"TB036", "客戶管價品"}},
       {{u"TB004C3", 0.2}, {u"TB056", 90}, {u"TB009", 50}},
       {{u"TB056", true}, {u"TB057", true}, {u"TB022", false}}},
      {u"A005", "", {}, {{u"TB068", "2"}, {u"TB008", "PCS"}}, {{u"TB056", 0}}, {{u"TB005", false}, {u"TB056", false}}},
      {u"A007", "refused", {"E000003"}, {{u"TB004", "A005"}}, {}, {}},
      {u"A002",
       "",
       {},
       {{u"TB008", "BOX"}, {u"TB053", "BOX"}, {u"TB055", "PCS"}, {u"TB014", "PCS"}},
       {{u"TB009", 120}},
       {{u"TB052", true}, {u"TB054", true}}},
      // The picking units of the item before do not reach the new item's
      // unit (A004 is not counted in BOX).
      {u"A004", "", {}, {{u"TB008", "PCS"}, {u"TB053", ""}, {u"TB055", ""}}, {{u"TB052", 0}}, {{u"TB052", false}}},
  };
  BeginQuotation();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item));
    const std::size_t shown = Messages().size();
    EXPECT_EQ(Cell(u"TB004", c.item), c.refused);
    EXPECT_EQ(NewMessages(), c.messages);
    for (const auto& [field, text] : c.texts) EXPECT_EQ(Line(field), text) << plat::U8(field);
    for (const auto& [field, number] : c.numbers) EXPECT_DOUBLE_EQ(Number(field), number) << plat::U8(field);
    for (const auto& [field, editable] : c.editable) EXPECT_EQ(Editable(field), editable) << plat::U8(field);
    if (c.item == plat::WideView(u"A007"))
      EXPECT_NE(MessageTexts(shown).front().find("撿貨小單位"), std::string::npos) << MessageTexts(shown).front();
  }
}

// A006 stopped selling on 2024-01-01: a document type that allows such
// items warns and takes it, one that does not refuses it.
TEST_F(Vori05LineTest, AnItemNotOnSaleOnTheDateIsWarnedOrRefusedByTheDocumentType) {
  struct Case {
    const char16_t* allowed;  // MQ040C
    std::string refused;
    Names messages;
    std::string item;
  };
  const std::vector<Case> cases = {{u"Y", "", {"W100130"}, "A006"}, {u"N", "refused", {"E100640"}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.allowed));
    BeginQuotation({{u"MQ040C", c.allowed}});
    NewMessages();
    EXPECT_EQ(Cell(u"TB004", u"A006"), c.refused);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Line(u"TB004"), c.item);
  }
}

// In unit mode 3 a fixed-weight item's packing quantity (A003: 20 KG to a
// CTN) follows its quantity, asked first when it has one; the packing
// quantity typed sets the quantity without pricing the line again, and the
// gift's packing follows the gift. A fixed-weight item without a packing
// unit (A008) has no packing to follow.
TEST_F(Vori05LineTest, AFixedWeightItemsPackingFollowsItsQuantityInUnitMode3) {
  SetParameter("SYS024", "3");
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A003"), "");
  struct Step {
    const char* name;
    const char16_t* field;
    const char16_t* text;
    std::optional<plat::ui::ModalResult> answer;  // to "C100060"
    Names messages;
    double quantity, packing, amount, gift, giftPacking;
  };
  const std::vector<Step> steps = {
      {"a first quantity", u"TB007", u"40", std::nullopt, {}, 40, 2, 1200, 0, 0},
      {"a new quantity declined", u"TB007", u"60", mrCancel, {"C100060"}, 60, 2, 1800, 0, 0},
      {"a new quantity agreed", u"TB007", u"80", mrOk, {"C100060"}, 80, 4, 2400, 0, 0},
      {"the packing typed", u"TB022", u"5", std::nullopt, {}, 100, 5, 2400, 0, 0},
      {"a gift", u"TB015", u"20", std::nullopt, {}, 100, 5, 2400, 20, 1},
      {"no gift", u"TB015", u"0", std::nullopt, {}, 100, 5, 2400, 0, 0},
  };
  NewMessages();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.answer) AnswerOnce(u"C100060", *s.answer);
    EXPECT_EQ(Cell(s.field, s.text), "");
    EXPECT_EQ(NewMessages(), s.messages);
    EXPECT_DOUBLE_EQ(Number(u"TB007"), s.quantity);
    EXPECT_DOUBLE_EQ(Number(u"TB022"), s.packing);
    EXPECT_DOUBLE_EQ(Number(u"TB010"), s.amount);
    EXPECT_DOUBLE_EQ(Number(u"TB015"), s.gift);
    EXPECT_DOUBLE_EQ(Number(u"TB023"), s.giftPacking);
  }
  EXPECT_DOUBLE_EQ(Number(u"TB009"), 30);

  ASSERT_EQ(Cell(u"TB004", u"A008"), "");
  EXPECT_EQ(Cell(u"TB007", u"5"), "");
  EXPECT_DOUBLE_EQ(Number(u"TB022"), 0);
  EXPECT_FALSE(Editable(u"TB022"));
}

// A002 is picked in BOX and PCS (12 to a BOX): a quantity gives its picking
// quantities, picking quantities typed give the quantity (their sum in the
// line's unit), which prices the line.
TEST_F(Vori05LineTest, PickingQuantitiesAndTheQuantityFollowEachOther) {
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A002"), "");
  struct Step {
    const char16_t* field;
    const char16_t* text;
    double quantity, large, small, amount;
  };
  const std::vector<Step> steps = {
      {u"TB007", u"2.5", 2.5, 2, 6, 300},
      {u"TB052", u"1", 1.5, 1, 6, 180},
      {u"TB054", u"3", 1.25, 1, 3, 150},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(plat::U8(s.field) + " " + plat::U8(s.text));
    EXPECT_EQ(Cell(s.field, s.text), "");
    EXPECT_DOUBLE_EQ(Number(u"TB007"), s.quantity);
    EXPECT_DOUBLE_EQ(Number(u"TB052"), s.large);
    EXPECT_DOUBLE_EQ(Number(u"TB054"), s.small);
    EXPECT_DOUBLE_EQ(Number(u"TB010"), s.amount);
  }
}

// Negative quantities are refused, naming the column.
TEST_F(Vori05LineTest, NegativeQuantitiesAreRefused) {
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  ASSERT_EQ(Cell(u"TB007", u"2"), "");
  NewMessages();
  for (const char16_t* field : {u"TB007", u"TB015", u"TB022", u"TB023"}) {
    SCOPED_TRACE(plat::U8(field));
    const std::size_t shown = Messages().size();
    EXPECT_EQ(Cell(field, u"-1"), "refused");
    EXPECT_EQ(NewMessages(), (Names{"E102746"}));
    EXPECT_NE(MessageTexts(shown).front().find(plat::U8(dm->cdsBody1->FieldByName(field)->DisplayLabel())),
              std::string::npos);
    EXPECT_GE(Number(field), 0);
  }
}

// The expiry date must come after the effective date; the same day is no
// validity at all.
TEST_F(Vori05LineTest, TheExpiryDateMustFollowTheEffectiveDate) {
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  struct Case {
    const char16_t* expiry;
    std::string refused;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {u"2024/03/20", "refused", ""}, {u"2024/03/19", "refused", ""}, {u"2024/03/21", "", "20240321"}};
  NewMessages();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.expiry));
    EXPECT_EQ(Cell(u"TB017", c.expiry), c.refused);
    EXPECT_EQ(NewMessages(), c.refused.empty() ? Names{} : Names{"E100083"});
    EXPECT_EQ(Line(u"TB017"), c.stored);
  }
  // The effective date is held against the expiry date too; the message
  // names both.
  const std::size_t shown = Messages().size();
  EXPECT_EQ(Cell(u"TB016", u"2024/03/22"), "refused");
  EXPECT_EQ(NewMessages(), (Names{"E100083"}));
  EXPECT_EQ(MessageTexts(shown), (Names{"E100083 失效日 必須晚於 生效日！"}));
}

// The customer's own item code brings our item and the customer's names of
// it; an unknown code only warns; a code not valid on the document date is
// refused. A type that refuses items out of their dates asks for a code
// valid on the date.
TEST_F(Vori05LineTest, TheCustomersItemCodeBringsTheItem) {
  struct Case {
    const char* name;
    const char16_t* date;     // TA013
    const char16_t* allowed;  // MQ040C
    const char16_t* code;
    std::string refused;
    Names messages;
    std::string item, name1, name2, name3;
  };
  const std::vector<Case> cases = {
      {"a known code", u"20240320", u"Y", u"CA-001", "", {}, "A001", "客戶標準品", "客戶規格", "客戶商品描述"},
      {"an unknown code", u"20240320", u"Y", u"NOPE", "", {"W000004"}, "", "", "", ""},
      {"a code out of its dates", u"20250301", u"Y", u"CA-004", "refused", {"E103143"}, "", "", "", ""},
      {"a code on its dates, asked by date", u"20240320", u"N", u"CA-004", "", {}, "A004", "客戶管價品", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeginQuotation({{u"TA013", c.date}, {u"MQ040C", c.allowed}});
    NewMessages();
    EXPECT_EQ(Cell(u"TB018", c.code), c.refused);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Line(u"TB004"), c.item);
    EXPECT_EQ(Line(u"TB036"), c.name1);
    EXPECT_EQ(Line(u"TB065"), c.name2);
    EXPECT_EQ(Line(u"TB066"), c.name3);
  }
}

// A tax-exempt quotation takes no taxable item at an amount: the line is
// not posted; at no amount, or a tax-free item, it is.
TEST_F(Vori05LineTest, ATaxExemptQuotationRefusesATaxableLineWithAnAmount) {
  BeginQuotation({{u"TA022", u"4"}});
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  ASSERT_EQ(Cell(u"TB007", u"1"), "");
  NewMessages();
  EXPECT_EQ(LeaveLine(), "refused");
  // Refused with an error (the window's record check may be the first to
  // see it).
  const Names refusal = NewMessages();
  ASSERT_FALSE(refusal.empty());
  EXPECT_EQ(refusal.back().substr(0, 4), "E103");
  ASSERT_EQ(Cell(u"TB009", u"0"), "");
  EXPECT_EQ(LeaveLine(), "");
  ASSERT_EQ(Cell(u"TB004", u"A005"), "");
  ASSERT_EQ(Cell(u"TB007", u"2"), "");
  EXPECT_GT(Number(u"TB010"), 0);
  EXPECT_EQ(LeaveLine(), "");
  NewMessages();
  EXPECT_EQ(BodyLines({u"TB004", u"TB010", u"TB068"}), (Names{"A001|0|1", "A005|100|2", "0|"}));
}

// Every change of the item of a line with quantity breaks offers to delete
// them; declined, they stay.
TEST_F(Vori05LineTest, ANewItemOffersToDeleteTheLinesQuantityBreaks) {
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  ASSERT_EQ(Cell(u"TB007", u"10"), "");
  // The line's breaks as its quantity-break window adds them, the line
  // posted first.
  dm->cdsBody1->Post();
  dm->cdsBody1->Edit();
  for (double from : {10.0, 50.0}) {
    dm->cdsFoot->Append();
    dm->cdsFoot->FieldByName(u"TK004")->SetAsFloat(from);
    dm->cdsFoot->FieldByName(u"TK006")->SetAsFloat(100);
    dm->cdsFoot->Post();
  }
  NewMessages();
  struct Case {
    const char16_t* item;
    plat::ui::ModalResult answer;
    int breaks;
  };
  for (const Case& c : {Case{u"A004", mrCancel, 2}, Case{u"A001", mrOk, 0}}) {
    SCOPED_TRACE(plat::U8(c.item));
    AnswerOnce(u"C100015", c.answer);
    EXPECT_EQ(Cell(u"TB004", c.item), "");
    EXPECT_EQ(NewMessages(), (Names{"C100015"}));
    EXPECT_EQ(dm->cdsFoot->RecordCount(), c.breaks);
  }
}

// Moving over the lines gives each line's columns their own states: the
// shelf life of an item whose customer accepts one, the picking quantities
// of an item picked in units, and the quantity-break window's editing for a
// line priced by breaks.
TEST_F(Vori05LineTest, EachLineShowsItsOwnColumnStatesAsThePersonMovesOverThem) {
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A004"), "");
  ASSERT_EQ(Cell(u"TB013", u"Y"), "");
  ASSERT_EQ(LeaveLine(), "");
  ASSERT_EQ(Cell(u"TB004", u"A002"), "");
  struct Step {
    const char16_t* key;
    std::string item;
    bool shelfLife, picking, breaks;
  };
  const std::vector<Step> steps = {
      {u"Up", "A004", true, false, true}, {u"Down", "A002", false, true, false}, {u"Up", "A004", true, false, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(plat::U8(s.key) + " to " + s.item);
    ASSERT_EQ(LeaveLine(s.key), "");
    ASSERT_EQ(Line(u"TB004"), s.item);
    EXPECT_EQ(Editable(u"TB056"), s.shelfLife);
    EXPECT_EQ(Editable(u"TB057"), s.shelfLife);
    EXPECT_EQ(Editable(u"TB052"), s.picking);
    EXPECT_EQ(Editable(u"TB054"), s.picking);
    EXPECT_EQ(form->Foot->btnRedact->Enabled(), s.breaks);
  }
}

// In unit mode 2 a quantity is written in units and, in its decimals, small
// units (A002: 12 PCS to a BOX): the line is priced on the decimal units,
// its unit is fixed, and its post carries whole units.
TEST_F(Vori05LineTest, UnitMode2PricesUnitsAndSmallUnitsAndCarriesThemAtThePost) {
  SetParameter("SYS024", "2");
  BeginQuotation();
  ASSERT_EQ(Cell(u"TB004", u"A002"), "");
  EXPECT_FALSE(Editable(u"TB008"));
  struct Step {
    const char16_t* quantity;
    double amount;
  };
  for (const Step& s : {Step{u"2.006", 300}, Step{u"2.013", 370}}) {
    SCOPED_TRACE(plat::U8(s.quantity));
    EXPECT_EQ(Cell(u"TB007", s.quantity), "");
    EXPECT_DOUBLE_EQ(Number(u"TB009"), 120);
    EXPECT_DOUBLE_EQ(Number(u"TB010"), s.amount);
  }
  ASSERT_EQ(LeaveLine(), "");
  EXPECT_EQ(BodyLines({u"TB004", u"TB007", u"TB010"}), (Names{"A002|3.001|370", "0|0"}));
}

// A customer without its own code for the item takes its head office's.
TEST_F(Vori05LineTest, TheItemTakesTheHeadOfficesCustomerItemWhereTheCustomerHasNone) {
  struct Case {
    const char16_t* headOffice;  // TA004C2
    std::string code, name;
  };
  for (const Case& c : {Case{u"C001", "CA-001", "客戶標準品"}, Case{u"", "", ""}}) {
    SCOPED_TRACE(plat::U8(c.headOffice));
    BeginQuotation({{u"TA004", u"C005"}, {u"TA004C2", c.headOffice}});
    ASSERT_EQ(Cell(u"TB004", u"A001"), "");
    EXPECT_EQ(Line(u"TB018"), c.code);
    EXPECT_EQ(Line(u"TB036"), c.name);
  }
}

// Before HXDB15.0.0030 a line knows no item tax type, so a tax-exempt
// quotation posts a line of any item.
TEST_F(Vori05LineTest, BeforeTheItemTaxVersionATaxExemptQuotationTakesAnyLine) {
  SetDBVersion("HXDB15.0.0020");
  BeginQuotation({{u"TA022", u"4"}});
  ASSERT_EQ(Cell(u"TB004", u"A001"), "");
  ASSERT_EQ(Cell(u"TB007", u"1"), "");
  EXPECT_EQ(Line(u"TB068"), "");
  EXPECT_DOUBLE_EQ(Number(u"TB010"), 110);
  EXPECT_EQ(LeaveLine(), "");
}

}  // namespace
