// The import prepayment's pick keys as a person presses them: F2 on the
// header fields opens each pick window with what it hands over and writes
// the picked row back; on a line's order type, several order lines picked
// at once become as many lines; F3 on the bank picks a bank account, whose
// name the bank then shows without a bank-master check.
#include <string>

#include "tests/framework/DocumentPickSupport.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

using Lemi02PickTest = formstest::DocumentPickTest<Lemi02Test, u'B'>;

TEST_F(Lemi02PickTest, SeveralOrderLinesPickedAtOnceBecomeAsManyLines) {
  StartPrepayments();
  TypeHeader(u"PK01");
  EnterLines();
  ASSERT_EQ(Cell(u"TB004", u"3301"), "");
  ASSERT_EQ(Cell(u"TB005", u"P0001"), "");
  const std::size_t from = AskedCount();
  picker->Offered({2, 3});
  PressOnLine(u"TB004", u"F2");
  EXPECT_EQ(Asked(from), Names{"PURTD 24 [LS01,01,USD,,3301,P0001] '3301' several"});
  // Each picked line posted, and a new line to type on.
  EXPECT_EQ(BodyLines({u"TB003", u"TB004", u"TB005", u"TB006", u"TD004C"}),
            (Names{"0001|3301|P0001|0002|L101", "0002|3301|P0001|0003|L102", "0003||||"}));
}

TEST_F(Lemi02PickTest, F2OnAHeaderFieldPicksWithItsValuesAndWritesThePickBack) {
  StartPrepayments();
  TypeHeader(u"PK03");
  auto row = [&](const char16_t* code) { return [this, code] { picker->Rows(PickedRows({PickedRow({code})})); }; };
  const Case cases[] = {
      {"the document type, among the prepayment types",
       u"edTA001",
       row(u"A112"),
       {"CMSMQ 01 [A1,DEMO] 'A112'"},
       {{u"TA001", "A112"}}},
      {"the factory", u"edTA036", row(u"01"), {"CMSMB 01 '' '01'"}, {{u"TA036", "01"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
}

TEST_F(Lemi02PickTest, F3OnTheBankPicksAnAccountWhoseNameTheBankShows) {
  StartPrepayments();
  TypeHeader(u"PK02");
  picker->Rows(PickedRows({PickedRow({u"NB01", u"012-345678-9", u"臺灣銀行營業部"})}));
  const std::size_t from = AskedCount();
  PressOnHead(u"edTA006", u"F3");
  EXPECT_EQ(Asked(from), Names{"NOTMA 01 'BK01' ''"});
  EXPECT_EQ(Head(u"TA006"), "NB01");
  EXPECT_EQ(Head(u"TA006C"), "012-345678-9");
  EXPECT_FALSE(form->F3Open);
}

}  // namespace
}  // namespace importtest
