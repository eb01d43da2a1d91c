// The customs declaration's pick keys as a person presses them: F2 on the
// header fields and the line columns opens each pick window with what it
// hands over, offers the rows of the company's tables, and writes the
// picked row back through the declaration's fields; several purchase-order
// lines picked at once become as many lines.
#include <string>
#include <vector>

#include "runtime/LibVCLs.h"
#include "tests/framework/DocumentPickSupport.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class Lemi05PickTest : public formstest::DocumentPickTest<WithStoredDeclarations<Lemi05Test>, u'I'> {
 protected:
  // A new declaration of factory 01 from supplier B01 in USD, dated
  // 2024-03-20.
  void TypeDeclarationHeader() {
    AddDeclaration();
    const std::pair<const char16_t*, const char16_t*> typed[] = {
        {u"edTG001", u"A201"}, {u"edTG002", u"20240320001"}, {u"edTG003", u"2024/03/20"},
        {u"edTG005", u"01"},   {u"edTG006", u"B01"},         {u"edTG016", u"2024/03/20"},
        {u"edTG017", u"USD"},  {u"edTG058", u"2024/03"},     {u"edTG065", u"1"},
    };
    for (const auto& [edit, text] : typed) ASSERT_EQ(Enter(edit, text), "") << plat::U8(edit);
    ASSERT_EQ(Head(u"TG017"), "USD");
  }
  // A confirmed order of B01 for factory 01 in USD: a closed line, then two
  // open ones; an order of another supplier; a confirmed prepayment of B01
  // in another currency, then one in USD; a shipping invoice of another
  // supplier, then one of B01; a closed lot of A001, then an open one. What
  // a pick window may not offer sorts first.
  void StoreSources() {
    const auto order = [this](const char16_t* number, const char16_t* supplier) {
      StoreRow(u"PURTC", {{u"TC001", Variant(u"3301")},
                          {u"TC002", Variant(number)},
                          {u"TC003", Variant(u"20240301")},
                          {u"TC004", Variant(supplier)},
                          {u"TC005", Variant(u"USD")},
                          {u"TC010", Variant(u"01")},
                          {u"TC014", Variant(u"Y")}});
    };
    order(u"0000", u"T01");
    order(u"0001", u"B01");
    const auto line = [this](const char16_t* number, const char16_t* no, const char16_t* item, const char16_t* closed) {
      StoreRow(u"PURTD", {{u"TD001", Variant(u"3301")},
                          {u"TD002", Variant(number)},
                          {u"TD003", Variant(no)},
                          {u"TD004", Variant(item)},
                          {u"TD007", Variant(u"W01")},
                          {u"TD008", Variant(10.0)},
                          {u"TD016", Variant(closed)},
                          {u"TD018", Variant(u"Y")}});
    };
    line(u"0000", u"0001", u"A001", u"N");
    line(u"0001", u"0001", u"A001", u"Y");
    line(u"0001", u"0002", u"A001", u"N");
    line(u"0001", u"0003", u"A002", u"N");
    const auto prepayment = [this](const char16_t* number, const char16_t* currency) {
      StoreRow(u"IPSTA", {{u"TA001", Variant(u"3601")},
                          {u"TA002", Variant(number)},
                          {u"TA004", Variant(u"LC-1")},
                          {u"TA005", Variant(u"B01")},
                          {u"TA016", Variant(currency)},
                          {u"TA036", Variant(u"01")},
                          {u"TA038", Variant(u"Y")}});
    };
    prepayment(u"0001", u"JPY");
    prepayment(u"0002", u"USD");
    StoreRow(u"IPSTE", {{u"TE001", Variant(u"SI-A")}, {u"TE003", Variant(u"T01")}, {u"TE004", Variant(u"01")}});
    StoreRow(u"IPSTE", {{u"TE001", Variant(u"SI-B")}, {u"TE003", Variant(u"B01")}, {u"TE004", Variant(u"01")}});
    StoreRow(u"INVME", {{u"ME001", Variant(u"A001")}, {u"ME002", Variant(u"L-01")}, {u"ME006", Variant(u"Y")}});
    StoreRow(u"INVME", {{u"ME001", Variant(u"A001")}, {u"ME002", Variant(u"L-02")}});
  }
  void EnterLines() {
    Do(ModalStep::Focus(u"gdBody1"));

    ASSERT_TRUE(IsDataSetEditing(dm->cdsBody1));
  }
};

TEST_F(Lemi05PickTest, F2OnEachHeaderFieldPicksAmongTheCompanysRowsWithItsValuesAndWritesThePickBack) {
  StoreSources();
  StartWithSystems();
  TypeDeclarationHeader();
  auto first = [&] { picker->Offered({1}); };
  auto second = [&] { picker->Offered({2}); };
  auto day = [&](const char16_t* date) {
    return [this, date] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(date)); };
  };
  PhraseAnswers(u"急件");
  const Case cases[] = {
      {"the declaration type, among the declaration types",
       u"edTG001",
       first,
       {"CMSMQ 01 [A2,DEMO] 'A201'"},
       {{u"TG001", "A201"}}},
      {"the declaration date", u"edTG003", day(u"20240321"), {}, {{u"TG003", "20240321"}}},
      {"the redemption's last date", u"edTG027", day(u"20240410"), {}, {{u"TG027", "20240410"}}},
      {"the factory", u"edTG005", first, {"CMSMB 01 '' '01'"}, {{u"TG005", "01"}}},
      {"the bill of lading's carrier, among the suppliers",
       u"edTG013",
       second,
       {"PURMA 01 '' ''"},
       {{u"TG013", "I01"}}},
      {"the customs broker, among the suppliers", u"edTG044", first, {"PURMA 01 '' ''"}, {{u"TG044", "B01"}}},
      {"the currency", u"edTG017", first, {"CMSMF 01 '' 'USD'"}, {{u"TG017", "USD"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  {
    // The rate, among the currency's import rates, the latest first. The
    // currency brought the banks' negotiation rate, whose text would narrow
    // the list to nothing: it is rubbed out in the edit before F2.
    SCOPED_TRACE("the rate");
    first();
    const std::size_t from = AskedCount();
    TurnToPageOf(dynamic_cast<plat::ui::Control*>(form->FindComponent(u"edTG018")));
    Do(ModalStep::Focus(u"edTG018"));
    Do(ModalStep::Text(u"\b\b\b\b"));
    Key(u"F2");
    EXPECT_EQ(Asked(from), Names{"CMSMG 03 'USD' ''"});
    EXPECT_EQ(Head(u"TG018"), "31.2");
  }
  const Case later[] = {
      // The supplier after the currency: picked again, it brings its own
      // currency, which B01 has none of.
      {"the supplier", u"edTG006", first, {"PURMA 01 '' 'B01'"}, {{u"TG006", "B01"}}},
      {"the payment terms of purchases", u"edTG043", first, {"CMSNA 01 '1' ''"}, {{u"TG043", "P01"}}},
      {"the phrase of the bill of lading", u"edTG014", nullptr, {}, {{u"TG014", "急件"}}},
      {"the phrase of the redemption", u"edTG046", nullptr, {}, {{u"TG046", "急件"}}},
  };
  for (const Case& c : later) Press(c, u"F2");
  EXPECT_EQ(Phrases(), 2);
  // The shipping invoices of the supplier and the factory.
  Press({"the shipping invoice", u"edTG028", first, {"IPSTE 02 [01,B01] ''"}, {{u"TG028", "SI-B"}}}, u"F2");
  // A read-only header field opens nothing: the confirm date stays the
  // declaration date picked above gave it.
  Press({"the confirm date", u"edTG041", nullptr, {}, {{u"TG041", "20240321"}}}, u"F2");
}

TEST_F(Lemi05PickTest, F2OnEachLineColumnPicksWithTheLinesValuesAndSeveralOrderLinesBecomeLines) {
  StoreSources();
  StartWithSystems();
  TypeDeclarationHeader();
  EnterLines();
  // Where the type lets no item off sale in, the order lines are those of
  // items on sale on the declaration's date; two picked make two lines,
  // each posted with the item its order line brings, and a new line to
  // type on.
  Press({"the purchase-order lines on sale",
         u"TI004",
         [&] {
           picker->Offered({1, 2});
         },
         {"PURTD 28 [B01,01,USD,,,,20240320,20240320] '' several"},
         {}},
        u"F2");
  EXPECT_EQ(BodyLines({u"TI004", u"TI005", u"TI006", u"TI010", u"TD007C"}),
            (Names{"3301|0001|0002|A001|W01", "3301|0001|0003|A002|W01", ""}));

  dm->cdsMain->FieldByName(u"MQ040C")->SetAsString(u"Y");
  const Case cases[] = {
      {"the purchase-order lines of the order typed",
       u"TI004",
       [&] { picker->Offered({1}); },
       {"PURTD 27 [B01,01,USD,,3301,0001] '3301' several"},
       {{u"TI004", "3301"}, {u"TI005", "0001"}, {u"TI006", "0002"}}},
      {"the prepayment of the supplier in the currency",
       u"TI011",
       [&] { picker->Offered({1}); },
       {"IPSTA 06 [B01,USD,01] ''"},
       {{u"TI011", "3601"}, {u"TI012", "0002"}}},
      {"the item's open lots",
       u"TI032",
       [&] { picker->Offered({1}); },
       {"INVMF 01 [A001,W01,01] ''"},
       {{u"TI032", "L-02"}}},
      {"the re-test date",
       u"TI034",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20250320")); },
       {},
       {{u"TI034", "20250320"}}},
  };
  // On the new line, the order typed.
  ASSERT_EQ(Cell(u"TI004", u"3301"), "");
  ASSERT_EQ(Cell(u"TI005", u"0001"), "");
  for (const Case& c : cases) Press(c, u"F2");

  // A column its rules made read-only opens nothing, not even the date
  // window.
  const int dateWindows = shellTask->InputDate().CallCount(u"ShowInputDay");
  dm->cdsBody1->FieldByName(u"TI033")->SetReadOnly(true);
  Press({"the valid-until date, read-only for an item without batches", u"TI033", nullptr, {}, {{u"TI033", ""}}},
        u"F2");
  EXPECT_EQ(shellTask->InputDate().CallCount(u"ShowInputDay"), dateWindows);
}

}  // namespace
}  // namespace importtest
