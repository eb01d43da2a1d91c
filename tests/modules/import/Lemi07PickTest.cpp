// The import expense window's pick keys as a person presses them: F2 on
// the header fields opens each pick window with what it hands over and
// writes the picked row back; on a line's declaration, several declaration
// lines picked at once become as many lines; a document that spreads
// nothing picks only its remark and payment terms.
#include <string>

#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::Variant;

using Lemi07PickTest = Lemi07WindowBed<Lemi07Test>;

TEST_F(Lemi07PickTest, F2OnEachHeaderFieldPicksWithItsValuesAndWritesThePickBack) {
  StartWithSystems();
  AddDocument();
  TypeOnPage(u"edTJ001", u"A301");
  TypeOnPage(u"edTJ002", u"20240320901");
  auto first = [&] { picker->Offered({1}); };
  auto row = [&](const char16_t* code) { return [this, code] { picker->Rows(PickedRows({PickedRow({code})})); }; };
  PhraseAnswers(u"急件");
  const Case cases[] = {
      {"the document type, among the expense types",
       u"edTJ001",
       first,
       {"CMSMQ 01 [A3,DEMO] 'A301'"},
       {{u"TJ001", "A301"}}},
      {"the document date",
       u"edTJ017",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240321")); },
       {},
       {{u"TJ017", "20240321"}}},
      {"the supplier", u"edTJ004", row(u"S01"), {"PURMA 02 '' ''"}, {{u"TJ004", "S01"}}},
      // The new document's factory, and the supplier's currency and
      // terms, are the edits' texts the picks are opened with; another
      // row picked replaces them.
      {"the factory", u"edTJ007", row(u"02"), {"CMSMB 01 '' '01'"}, {{u"TJ007", "02"}}},
      {"the currency", u"edTJ008", row(u"USD"), {"CMSMF 01 '' 'USD'"}, {{u"TJ008", "USD"}}},
      {"the payment terms of purchases", u"edTJ022", row(u"P02"), {"CMSNA 01 '1' 'P01'"}, {{u"TJ022", "P02"}}},
      {"the remark's phrase", u"edTJ015", nullptr, {}, {{u"TJ015", "急件"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  EXPECT_EQ(Phrases(), 1);
  {
    // The rate among the currency's rates, the latest first; the text in
    // the edit is rubbed out first, or it would narrow the list.
    SCOPED_TRACE("the rate");
    first();
    const std::size_t from = AskedCount();
    TurnToPageOf(form->edTJ009);
    Do(ModalStep::Focus(u"edTJ009"));
    Do(ModalStep::Text(u"\b\b\b\b\b\b\b\b"));
    Key(u"F2");
    EXPECT_EQ(Asked(from), Names{"CMSMG 01 'USD' ''"});
    EXPECT_EQ(HeadNumber(u"TJ009"), 31.2);
  }
}

TEST_F(Lemi07PickTest, SeveralDeclarationLinesPickedAtOnceBecomeAsManyLines) {
  // Of the factory's confirmed declarations of the type typed: an
  // unconfirmed one and one of another factory are not offered.
  StoreDeclarationWithLines(u"A209", u"X0001", u"Y", {u"0001", u"0002"});
  StoreDeclarationWithLines(u"A209", u"X0002", u"Y", {u"0001"});
  StoreDeclarationWithLines(u"A209", u"X0003", u"N", {u"0001"});
  StoreDeclarationWithLines(u"A209", u"X0004", u"Y", {u"0001"}, u"02");
  StartWithSystems();
  TypeHeader();
  // The method goes to the pick window too.
  ChooseOnPage(u"cboTJ019", u"2");
  Do(ModalStep::Focus(u"gdBody1"));
  ASSERT_EQ(Cell(u"TL004", u"A209"), "");
  PhraseAnswers(u"急件");
  const std::size_t from = AskedCount();
  picker->Offered({1, 2, 3});
  PressOnLine(u"TL004", u"F2");
  EXPECT_EQ(Asked(from), Names{"IPSTI 04 [01,A209,,2] 'A209' several"});
  ASSERT_EQ(picker->Requests().size(), from + 1);
  EXPECT_EQ(picker->Requests().back().offer.rows.size(), 3u);
  // The first into the line typed on, each posted, and a new line to type
  // on.
  EXPECT_EQ(BodyLines({u"TL004", u"TL005", u"TL006"}),
            (Names{"A209|X0001|0001", "A209|X0001|0002", "A209|X0002|0001", ""}));

  const Case cases[] = {
      {"one declaration's lines, on its number typed",
       u"TL004",
       [&] { picker->Offered({1}); },
       {"IPSTI 04 [01,A209,X0002,2] 'A209' several"},
       {{u"TL004", "A209"}, {u"TL005", "X0002"}, {u"TL006", "0001"}}},
      {"the remark's phrase", u"TL013", nullptr, {}, {{u"TL013", "急件"}}},
  };
  ASSERT_EQ(Cell(u"TL004", u"A209"), "");
  ASSERT_EQ(Cell(u"TL005", u"X0002"), "");
  for (const Case& c : cases) Press(c, u"F2");
  // A column its rules made read-only opens nothing.
  dm->cdsBody1->FieldByName(u"TL013")->SetReadOnly(true);
  Press({"the remark, read-only", u"TL013", nullptr, {}, {{u"TL013", "急件"}}}, u"F2");
  EXPECT_EQ(Phrases(), 1);
}

TEST_F(Lemi07PickTest, ADocumentThatSpreadsNothingPicksOnlyItsRemarkAndPaymentTerms) {
  StoreDocument(u"20240320001", {{u"TJ019", Variant(u"5")}});
  StoreDocumentLine(u"20240320001", u"0001",
                    {{u"TL004", Variant(u"A201")}, {u"TL005", Variant(u"X0001")}, {u"TL006", Variant(u"0001")}});
  StartWithSystems();
  StepTo(u"TJ002", u"20240320001");
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  PhraseAnswers(u"急件");
  // The second terms, so that the pick's write-back shows.
  auto second = [&] { picker->Offered({2}); };
  const Case cases[] = {
      {"the currency", u"edTJ008", nullptr, {}, {{u"TJ008", "USD"}}},
      {"the rate", u"edTJ009", nullptr, {}, {{u"TJ009", "31.2"}}},
      {"the declaration of the line", u"TL004", nullptr, {}, {{u"TL004", "A201"}}},
      {"the payment terms", u"edTJ022", second, {"CMSNA 01 '1' ''"}, {{u"TJ022", "P02"}}},
      {"the remark's phrase", u"edTJ015", nullptr, {}, {{u"TJ015", "急件"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  EXPECT_EQ(Phrases(), 1);
  // Neither the supplier nor its pick button can be reached.
  EXPECT_EQ(Enabled(u"edTJ004") + "," + Enabled(u"F2ButtonTJ004"), "off,off");
}

}  // namespace
}  // namespace importtest
