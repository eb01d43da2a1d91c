// The import expense document's save as a person meets it: a new document
// takes the lines of customs declarations, the save spreads the expenses
// over them by the allocation method chosen, balances the local shares and
// stores the document; the rows are read back from the database file.
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::Variant;

using Lemi07SaveTest = Lemi07SaveTestOf<TfrmLemi07, TdmLemi07>;

// Amounts 100, 200 and 300 (L0701), quantities 10, 40, 50, weights 3, 1, 2
// and volumes 1, 1, 2: the ratios follow the method's basis, the shares
// are rounded to the currency's decimals (two for US dollars, none for the
// local currency), and what rounding leaves goes to the line of the
// largest received amount, the first of equal ones (L0702), also when the
// method's basis is another (L0704 by quantity). A document
// whose lines have no received amount (L0703) gives it to its last line,
// so its shares still add up.
TEST_F(Lemi07SaveTest, TheSaveSpreadsTheExpensesByEachMethodAndTheSharesAddUp) {
  StartWithSystems();
  Decimals(2, 0);
  SaveEach({
      {u"L0701", u"1", {"0001|0.1667|16.67|167", "0002|0.3333|33.33|334", "0003|0.5|50|500"}},
      {u"L0701", u"2", {"0001|0.1|10|100", "0002|0.4|40|400", "0003|0.5|50|501"}},
      {u"L0701", u"3", {"0001|0.5|50|501", "0002|0.1667|16.67|167", "0003|0.3333|33.33|333"}},
      {u"L0701", u"4", {"0001|0.25|25|250", "0002|0.25|25|250", "0003|0.5|50|501"}},
      {u"L0702", u"1", {"0001|0.5|50|500", "0002|0.5|50|501"}},
      {u"L0703", u"1", {"0001|0|0|0", "0002|1|100|1001"}},
      {u"L0703", u"2", {"0001|0.3333|33.33|334", "0002|0.6667|66.67|667"}},
      {u"L0704", u"2", {"0001|0.5|50|500", "0002|0.5|50|501"}},
  });
}

// In a document currency without decimals (yen) the document's shares are
// whole too, and the remainder still goes to the largest amount.
TEST_F(Lemi07SaveTest, SharesInACurrencyWithoutDecimalsAreWholeAndAddUp) {
  StartWithSystems();
  Decimals(2, 2);
  NewDocument(u"20240320001", u"1");
  // The currency gives the document's amounts their decimals, and every
  // line put in edit reads them again.
  ASSERT_EQ(Enter(u"edTJ008", u"JPY"), "");
  ASSERT_EQ(dm->NumberLength[6], 0);
  // Totals in whole dollars, as expense invoices in such a currency give.
  WriteTotals({.TJ031 = 101, .TJ012 = 96, .TJ013 = 5, .TJ020 = 1001, .TJ029 = 101, .TJ038 = 96, .TJ039 = 5});
  TakeDeclaration(u"L0701");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredLines("20240320001"), (Names{"0001|0.1667|17|166.87", "0002|0.3333|34|333.63", "0003|0.5|50|500.5"}));
  EXPECT_EQ(Shortfalls("20240320001"), (Names{kAddsUp}));
}

// A declaration's lines come with the declaration's totals and a first
// allocation over them, the last line taking what the shares fall short
// of; each declaration of several is spread over its own lines.
TEST_F(Lemi07SaveTest, TheLinesOfWholeDeclarationsComeWithAFirstAllocation) {
  StartWithSystems();
  Decimals(2, 0);
  NewDocument(u"20240320001", u"1");
  WriteTotals({});
  form->CopyFromIPSTI(
      plat::VarArrayOf({plat::VarArrayOf({Variant(u"A205-L0701")}), plat::VarArrayOf({Variant(u"A205-L0702-0001")})}));
  EXPECT_EQ(BodyLines({u"TL004", u"TL005", u"TL006", u"TL006C1", u"TL006C4", u"TL006C6", u"TL006C7", u"TL012"}),
            (Names{"A205|L0701|0001|ITEM-A|PCS|10|100|N", "A205|L0701|0002|ITEM-B|PCS|40|200|N",
                   "A205|L0701|0003|ITEM-C|PCS|50|300|N", "A205|L0702|0001|ITEM-A|PCS|1|300|N",
                   "A205|L0702|0002|ITEM-B|PCS|1|300|N"}));
  // Each line's post brings the header's totals to the sums of every line
  // of both declarations; the ratios were taken of each declaration's own.
  EXPECT_EQ(Head(u"TJ032") + "|" + Head(u"TJ033") + "|" + Head(u"TJ034") + "|" + Head(u"TJ035"), "102|1200|8|6");
  Names lines;
  plat::data::ClientDataSet* body = dm->cdsBody1;
  for (body->First(); !body->Eof(); body->Next())
    lines.push_back(Line(u"TL007") + "|" + Line(u"TL014") + "|" + Line(u"TL010"));
  // The first declaration's 1,001 in local money: 167 + 334 + 501 less 1
  // on its last line; the second's 501 + 501 less 1 on its last.
  EXPECT_EQ(lines, (Names{"0.1667|16.67|167", "0.3333|33.33|334", "0.5|50|500", "0.5|50|501", "0.5|50|500"}));

  // The save spreads the whole body again by the amounts 100 .. 300 of
  // 1,200, the first of the 300s taking the remainder.
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredLines("20240320001"), (Names{"0001|0.0833|8.33|83", "0002|0.1667|16.67|167", "0003|0.25|25|251",
                                               "0004|0.25|25|250", "0005|0.25|25|250"}));
  EXPECT_EQ(Shortfalls("20240320001"), (Names{kAddsUp}));
}

// A declaration whose totals cannot be read gives its lines no ratio and
// no share, and its last line the whole totals; the header's totals are
// then those of the lines posted.
TEST_F(Lemi07SaveTest, ADeclarationWithoutTotalsGivesItsLastLineTheWholeExpense) {
  db->Execute(u"DELETE FROM SRV_CHECK WHERE MAIN_KIND = 'IPSTI' AND SUB_KIND = '03'");
  StartWithSystems();
  Decimals(2, 0);
  NewDocument(u"20240320001", u"1");
  WriteTotals({});
  TakeDeclaration(u"L0701");
  Names lines;
  plat::data::ClientDataSet* body = dm->cdsBody1;
  for (body->First(); !body->Eof(); body->Next())
    lines.push_back(Line(u"TL007") + "|" + Line(u"TL014") + "|" + Line(u"TL010") + "|" + Line(u"TL018"));
  EXPECT_EQ(lines, (Names{"0|0|0|0", "0|0|0|0", "1|100|1001|2857"}));
  EXPECT_EQ(HeadNumber(u"TJ033"), 600);
}

// A document without lines is saved at once; one of method "5" keeps the
// ratios and shares its lines have, and the save only makes the local
// shares add up, each difference on the later of the largest lines.
TEST_F(Lemi07SaveTest, WithoutLinesOrWithMethodFiveTheSaveOnlyBalancesTheLocalShares) {
  StoreRow(u"IPSTJ", {{u"TJ001", Variant(u"A301")},
                      {u"TJ002", Variant(u"20240310001")},
                      {u"TJ017", Variant(u"20240310")},
                      {u"TJ004", Variant(u"S01")},
                      {u"TJ007", Variant(u"01")},
                      {u"TJ008", Variant(u"USD")},
                      {u"TJ019", Variant(u"5")},
                      {u"TJ031", Variant(200.0)},
                      {u"TJ020", Variant(1003.0)},
                      {u"TJ040", Variant(10.0)}});
  const std::pair<const char16_t*, double> stored[] = {{u"0001", 0.2}, {u"0002", 0.4}, {u"0003", 0.4}};
  for (const auto& [seq, ratio] : stored)
    StoreRow(u"IPSTL", {{u"TL001", Variant(u"A301")},
                        {u"TL002", Variant(u"20240310001")},
                        {u"TL003", Variant(seq)},
                        {u"TL004", Variant(u"A205")},
                        {u"TL005", Variant(u"L0701")},
                        {u"TL006", Variant(seq)},
                        {u"TL007", Variant(ratio)},
                        {u"TL014", Variant(ratio * 100)},
                        {u"TL010", Variant(ratio * 1000)},
                        {u"TL018", Variant(seq == plat::WideView(u"0001") ? 5.0 : 1.0)}});
  StartWithSystems();
  Decimals(2, 0);

  StepTo(u"TJ002", u"20240310001");
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(SaveEdited(), "saved");
  // 200 + 400 + 400 of 1,003: the later 400 takes 3; 5 + 1 + 1 of 10: the
  // first line takes 3.
  EXPECT_EQ(StoredLines("20240310001"), (Names{"0001|0.2|20|200", "0002|0.4|40|400", "0003|0.4|40|403"}));
  EXPECT_EQ(StoredRows("SELECT printf('%g', TL018) FROM IPSTL WHERE TL002 = '20240310001' ORDER BY TL003"),
            (Names{"8", "1", "1"}));

  NewDocument(u"20240320001", u"1");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TJ002, printf('%g', TJ033) FROM IPSTJ WHERE TJ002 = '20240320001'"),
            (Names{"20240320001|0"}));
  EXPECT_EQ(StoredLines("20240320001"), Names{});
}

// A stored document opened again is read through the program's views: the
// header shows its names, the lines their declaration lines' item data and
// bases, which IPSTL does not hold; edited and saved, the document is
// spread again on those bases (the amounts 100, 200, 300 of L0701), not on
// bases of 0.
TEST_F(Lemi07SaveTest, AStoredDocumentOpenedAgainShowsItsLinesBasesAndIsSpreadAgainOnThem) {
  db->Execute(
      u"UPDATE IPSTI SET TI043 = 100, TI044 = 3050 WHERE TI001 = 'A205' AND TI002 = 'L0701' AND TI003 = '0001'");
  StoreRow(u"IPSTJ", {{u"TJ001", Variant(u"A301")},
                      {u"TJ002", Variant(u"20240310001")},
                      {u"TJ017", Variant(u"20240310")},
                      {u"TJ004", Variant(u"S01")},
                      {u"TJ007", Variant(u"01")},
                      {u"TJ008", Variant(u"USD")},
                      {u"TJ009", Variant(30.5)},
                      {u"TJ018", Variant(u"S002")},
                      {u"TJ019", Variant(u"1")},
                      {u"TJ022", Variant(u"P01")},
                      {u"TJ031", Variant(100.0)},
                      {u"TJ020", Variant(1001.0)}});
  // Lines whose shares were left stale.
  for (const char16_t* seq : {u"0001", u"0002", u"0003"})
    StoreRow(u"IPSTL", {{u"TL001", Variant(u"A301")},
                        {u"TL002", Variant(u"20240310001")},
                        {u"TL003", Variant(seq)},
                        {u"TL004", Variant(u"A205")},
                        {u"TL005", Variant(u"L0701")},
                        {u"TL006", Variant(seq)},
                        {u"TL007", Variant(0.0)},
                        {u"TL012", Variant(u"N")}});
  StartWithSystems();
  Decimals(2, 0);
  StepTo(u"TJ002", u"20240310001");
  EXPECT_EQ(Head(u"TJ001C") + "|" + Head(u"TJ004C") + "|" + Head(u"MA053C") + "|" + Head(u"TJ007C") + "|" +
                Head(u"TJ022C") + "|" + Head(u"TJ018C"),
            "進口費用單|美國供應商|C-S01|總廠|採購月結30天|李業務");
  EXPECT_EQ(BodyLines({u"TL006C1", u"TL006C2", u"TL006C4", u"TG017C", u"TL006C5", u"TL006C6", u"TL006C7", u"TL006C8",
                       u"TL006C9", u"TI043C", u"TI044C"}),
            (Names{"ITEM-A|示範品號甲|PCS|USD|10|10|100|3|1|100|3050", "ITEM-B|示範品號乙|PCS|USD|5|40|200|1|1|0|0",
                   "ITEM-C|示範品號丙|PCS|USD|6|50|300|2|2|0|0"}));

  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(SaveEdited(), "saved");
  EXPECT_EQ(StoredLines("20240310001"), (Names{"0001|0.1667|16.67|167", "0002|0.3333|33.33|334", "0003|0.5|50|500"}));
  EXPECT_EQ(StoredRows("SELECT printf('%g', TJ033) FROM IPSTJ WHERE TJ002 = '20240310001'"), (Names{"600"}));
}

// A window whose allocation stops half-way, as a failing write stops it.
class TfrmFailingAllocation : public TfrmLemi07 {
 public:
  using TfrmLemi07::TfrmLemi07;
  bool checksDuringAllocation = true;
  void BodyCostReset(const Variant& xReturn) override {
    checksDuringAllocation = G_Valid2;
    TfrmLemi07::BodyCostReset(xReturn);
    plat::Abort();
  }
};
using Lemi07FailingSaveTest = Lemi07SaveTestOf<TfrmFailingAllocation, TdmLemi07>;

// The line checks are off while the save allocates and on again when the
// allocation fails; the buttons are brought up to date (which also reads
// SYS111 again) and the document stays in the window, unsaved.
TEST_F(Lemi07FailingSaveTest, AFailingAllocationEndsTheSaveWithTheLineChecksOnAgain) {
  SetParameter("SYS111", "202402");
  StartWithSystems();
  Decimals(2, 0);
  NewDocument(u"20240320001", u"1");
  WriteTotals({});
  TakeDeclaration(u"L0701");
  form->FMA111 = u"";
  EXPECT_EQ(Save(), "kept");
  EXPECT_FALSE(form->checksDuringAllocation);
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_EQ(plat::U8(form->FMA111), "202402");
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM IPSTJ"), (Names{"0"}));
}

// The declaration's delete and void ask the server's IPSTL check which
// expense document holds the declaration (E 100579 unless it is void): a
// document saved with the declaration's lines holds it, and once voided
// it holds it no longer.
TEST_F(Lemi07SaveTest, ASavedDocumentHoldsItsDeclarationsUntilItIsVoid) {
  StartWithSystems();
  Decimals(2, 0);
  const auto holder = [this](const char16_t* declaration) {
    plat::Variant answer;
    if (!form->FBrain->CheckValue(u"IPSTL", u"01", plat::VarArrayOf({Variant(u"A205"), Variant(declaration)}), answer))
      return std::string("none");
    return plat::U8(plat::VarToStr(answer[plat::VarArrayLowBound(answer, 1)]));
  };
  NewDocument(u"20240320001", u"1");
  WriteTotals({});
  TakeDeclaration(u"L0701");
  ASSERT_EQ(Save(), "saved");
  // The document's confirm code as stored, one that is not void.
  const Names stored = StoredRows("SELECT TJ014 FROM IPSTJ WHERE TJ002 = '20240320001'");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0], "V");
  EXPECT_EQ(holder(u"L0701"), stored[0]);
  EXPECT_EQ(holder(u"L0702"), "none");

  Do(ModalStep::Click(u"btnInvalid"));
  ASSERT_EQ(Head(u"TJ014"), "V");
  EXPECT_EQ(StoredRows("SELECT TJ014 FROM IPSTJ WHERE TJ002 = '20240320001'"), (Names{"V"}));
  EXPECT_EQ(holder(u"L0701"), "V");
}

}  // namespace
}  // namespace importtest
