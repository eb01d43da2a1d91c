// The duty, fee and VAT chain of a declaration line as a person types the
// cells of a stored declaration in US dollars at 30 (VAT 5 %): the values
// each typed cell derives, the refusal of negative entries, the texts of
// the local-currency amounts and the rates, the header's VAT, and the
// header totals the line posts keep, saved into the database file.
#include <cmath>

#include "runtime/LibVCLs.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

class Lemi05TaxTest : public Lemi05Test {
 protected:
  // The stored declaration A205-X0002 opened for a change, the focus on its
  // first line.
  void EditDeclaration() {
    StartWithSystems();
    StepTo(u"TG002", u"X0002");
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
    Do(ModalStep::Focus(u"gdBody1"));
  }
  void ToLine(int row) { form->gdBody1DBBTV->SetFocusedRowIndex(row); }
  // Off the line and back, so that it posts.
  void PostLine() {
    Key(u"Down");
    Key(u"Up");
  }
  std::string Values(std::initializer_list<const char16_t*> fields) const {
    std::string out;
    for (const char16_t* f : fields) out += (out.empty() ? "" : "|") + plat::U8(plat::FloatToStr(Number(f)));
    return out;
  }
  std::string Shown(plat::data::DataSet* rows, const char16_t* field) const {
    return plat::U8(rows->FieldByName(field)->DisplayText());
  }
};

constexpr std::initializer_list<const char16_t*> kChain = {u"TI043", u"TI044", u"TI028", u"TI038",
                                                           u"TI048", u"TI050", u"TI053", u"TI054"};

TEST_F(Lemi05TaxTest, APurchaseAmountRunsTheWholeChainAndEachLaterCellRunsTheRestOfIt) {
  EditDeclaration();
  ToLine(2);
  // Duty 5 %, trade promotion fee 0.04 %, commodity tax 10 %, VAT 5 %.
  ASSERT_EQ(Cell(u"TI027", u"5"), "");
  ASSERT_EQ(Cell(u"TI047", u"0.04"), "");
  ASSERT_EQ(Cell(u"TI049", u"10"), "");
  ASSERT_EQ(Cell(u"TI017", u"1000"), "");
  // The fee is no part of the VAT base: 30000 + 1500 + 3150. The VAT of
  // 1732.5 is a local amount, rounded to the whole NTD.
  EXPECT_EQ(Values(kChain), "1000|30000|50|1500|12|3150|34650|1733");

  struct Case {
    const char16_t *field, *text;
    const char* chain;
  } cases[] = {
      // The dutiable value in dollars, then its local value on.
      {u"TI043", u"2000", "2000|60000|100|3000|24|6300|69300|3465"},
      {u"TI044", u"40000", "2000|40000|100|2000|16|4200|46200|2310"},
      // The duty rate gives both duties and the commodity tax, not the fee.
      {u"TI027", u"10", "2000|40000|200|4000|16|4400|48400|2420"},
      // The dollar duty at the rate gives the local one; the VAT of 2447.5
      // rounded to the whole NTD.
      {u"TI028", u"150", "2000|40000|150|4500|16|4450|48950|2448"},
      {u"TI038", u"5000", "2000|40000|150|5000|16|4500|49500|2475"},
      {u"TI047", u"0.1", "2000|40000|150|5000|40|4500|49500|2475"},
      {u"TI049", u"0", "2000|40000|150|5000|40|0|45000|2250"},
      {u"TI050", u"1000", "2000|40000|150|5000|40|1000|46000|2300"},
      {u"TI053", u"50000", "2000|40000|150|5000|40|1000|50000|2500"},
      // The fee and the VAT are the chain's ends.
      {u"TI048", u"77", "2000|40000|150|5000|77|1000|50000|2500"},
      {u"TI054", u"2600", "2000|40000|150|5000|77|1000|50000|2600"},
      // A dutiable value reduced below zero carries its sign on.
      {u"TI043", u"-100", "-100|-3000|-10|-300|-3|0|-3300|-165"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell(c.field, c.text), "") << plat::U8(c.field);
    EXPECT_EQ(Values(kChain), c.chain) << plat::U8(c.field) << " " << plat::U8(c.text);
  }
  // The chain ran with its switch cleared and left it set.
  EXPECT_TRUE(form->G_Valid);

  // Switched off, a typed value derives nothing.
  form->G_Valid = false;
  ASSERT_EQ(Cell(u"TI017", u"700"), "");
  EXPECT_EQ(Values(kChain), "-100|-3000|-10|-300|-3|0|-3300|-165");
  form->G_Valid = true;
}

TEST_F(Lemi05TaxTest, NegativeAmountsAndRatesAreRefusedBeforeAnythingChanges) {
  EditDeclaration();
  const std::string before = Values(kChain);
  for (const char16_t* field :
       {u"TI017", u"TI044", u"TI027", u"TI028", u"TI038", u"TI047", u"TI048", u"TI049", u"TI050", u"TI053", u"TI054"}) {
    SCOPED_TRACE(plat::U8(field));
    const double kept = Number(field);
    const std::size_t shown = Messages().size();
    EXPECT_EQ(Cell(field, u"-1"), "refused");
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_EQ(Messages().back(), "E100012");
    EXPECT_DOUBLE_EQ(Number(field), kept);
    EXPECT_EQ(Values(kChain), before);
  }
  // The header's VAT rate too.
  EXPECT_EQ(Enter(u"edTG059", u"-5"), "refused E100012");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG059"), 0.05);
}

TEST_F(Lemi05TaxTest, RatesAreTypedAndShownInPercent) {
  EditDeclaration();
  struct Case {
    const char16_t* text;
    double stored;
    const char* shown;
  } cases[] = {
      {u"5", 0.05, "5.0000%"}, {u"5.5%", 0.055, "5.5000%"}, {u" 12 . 25 %", 0.1225, "12.2500%"},
      {u"5%", 0, "0.0000%"},  // a percent sign without a point is no number
      {u"abc", 0, "0.0000%"},
  };
  for (const char16_t* field : {u"TI047", u"TI049"})
    for (const Case& c : cases) {
      SCOPED_TRACE(plat::U8(field) + " " + plat::U8(c.text));
      ASSERT_EQ(Cell(field, c.text), "");
      EXPECT_NEAR(Number(field), c.stored, 1e-12);
      EXPECT_EQ(Shown(dm->cdsBody1, field), c.shown);
    }
  // The annual rate shows seven decimals; a computed rate reads back as the
  // same fraction.
  ASSERT_EQ(Enter(u"edTG026", u"5.5"), "");
  EXPECT_NEAR(HeadNumber(u"TG026"), 0.055, 1e-12);
  EXPECT_EQ(Shown(dm->cdsMain, u"TG026"), "5.5000000%");
  dm->cdsMain->FieldByName(u"TG026")->SetText(u"7.25");
  EXPECT_NEAR(HeadNumber(u"TG026"), 0.0725, 1e-12);
}

TEST_F(Lemi05TaxTest, LocalAmountsAreCutToTheLocalCurrencysWholeUnitsAndShownInGroupsOfThree) {
  EditDeclaration();
  struct Case {
    const char16_t *field, *text;
    double stored;
    const char* shown;
  } cases[] = {
      {u"TI038", u"1,234.9", 1234, "1,234"},  // cut, not rounded
      {u"TI038", u"1000000", 1000000, "1,000,000"}, {u"TI048", u"123", 123, "123"},
      {u"TI050", u"12,345.5", 12345, "12,345"},     {u"TI038", u"abc", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.text));
    ASSERT_EQ(Cell(c.field, c.text), "");
    EXPECT_DOUBLE_EQ(Number(c.field), c.stored);
    EXPECT_EQ(Shown(dm->cdsBody1, c.field), c.shown);
  }
  // The header's VAT takes its shown text back, and a negative amount keeps
  // its sign in front of the groups.
  struct HeadCase {
    const char16_t* text;
    double stored;
    const char* shown;
  } heads[] = {{u"1,234", 1234, "1,234"}, {u"-123", -123, "-123"}, {u"-1234567", -1234567, "-1,234,567"}};
  for (const HeadCase& c : heads) {
    SCOPED_TRACE(plat::U8(c.text));
    ASSERT_EQ(Enter(u"edTG064", c.text), "");
    EXPECT_DOUBLE_EQ(HeadNumber(u"TG064"), c.stored);
    EXPECT_EQ(Shown(dm->cdsMain, u"TG064"), c.shown);
  }
  EXPECT_EQ(plat::U8(dm->NumberToNumberFormat(u"1234567.89")), "1,234,567.89");
  EXPECT_EQ(plat::U8(dm->NumberToNumberFormat(u"")), "");
  EXPECT_EQ(plat::U8(dm->NumberToNumberFormat(u"-12.5")), "-12.5");
}

TEST_F(Lemi05TaxTest, ALocalCurrencyWithDecimalsRoundsAndOneWithoutARowLeavesTheAmount) {
  // Dollars as the local currency: two amount decimals.
  SetParameter("SYS003", "USD");
  EditDeclaration();
  // The window's display set-up gave the local amounts their decimals and
  // the annual rate its nine.
  EXPECT_EQ(dm->Fbit, 2);
  EXPECT_EQ(dm->NumberLength[10], 2);
  EXPECT_EQ(dm->NumberLength[11], 9);
  struct Case {
    const char16_t* text;
    double stored;
  } cases[] = {{u"1,234.9", 1234.9}, {u"1,234.565", 1234.57}, {u"0.004", 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(Cell(u"TI038", c.text), "");
    EXPECT_DOUBLE_EQ(Number(u"TI038"), c.stored) << plat::U8(c.text);
  }
}

TEST_F(Lemi05TaxTest, WithoutTheLocalCurrencysRowATypedLocalAmountIsNotTaken) {
  SetParameter("SYS003", "XXX");
  EditDeclaration();
  ASSERT_EQ(Cell(u"TI038", u"777"), "");
  EXPECT_DOUBLE_EQ(Number(u"TI038"), 1500);
}

TEST_F(Lemi05TaxTest, TheHeadersVatFollowsItsBaseAndRateAndLeavesTheLinesAlone) {
  EditDeclaration();
  ASSERT_EQ(Enter(u"edTG063", u"10000"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG064"), 500);
  ASSERT_EQ(Enter(u"edTG059", u"10"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG059"), 0.1);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG064"), 1000);
  EXPECT_EQ(BodyLines({u"TI054"}), (Names{"1733", "3465", "866"}));
}

// The eleven header totals and the line fields they sum.
constexpr std::initializer_list<std::pair<const char16_t*, const char16_t*>> kTotals = {
    {u"TG019", u"TI017"}, {u"TG021", u"TI018"}, {u"TG033", u"TI022"}, {u"TG040", u"TI028"},
    {u"TG050", u"TI043"}, {u"TG051", u"TI044"}, {u"TG053", u"TI048"}, {u"TG054", u"TI050"},
    {u"TG055", u"TI038"}, {u"TG063", u"TI053"}, {u"TG064", u"TI054"}};

TEST_F(Lemi05TaxTest, LinePostsKeepTheHeaderTotalsAsAReadingOfEveryLineGivesThem) {
  EditDeclaration();
  // What the framework's sum over the body clone gives, the reference.
  auto expectTotalsOfEveryLine = [&](const char* when) {
    std::vector<WideString> fields;
    for (const auto& t : kTotals) fields.push_back(t.second);
    TDynamicDoubleArray sums;
    dm->SumBodyValuesMF(fields, std::vector<int>(fields.size(), -1), std::vector<WideString>(fields.size()), sums);
    std::size_t i = 0;
    for (const auto& t : kTotals) {
      // The VAT total passes through its text, which cuts it to whole NTD.
      const double sum = plat::WideView(t.first) == u"TG064" ? std::trunc(sums[i]) : sums[i];
      EXPECT_NEAR(HeadNumber(t.first), sum, 1e-8) << when << " " << plat::U8(t.first);
      ++i;
    }
  };
  struct Step {
    int row;
    const char16_t *field, *text;
  } steps[] = {
      {0, u"TI017", u"1234.56"}, {1, u"TI018", u"77.7"},   {2, u"TI022", u"12.34"}, {0, u"TI043", u"0.1"},
      {1, u"TI017", u"0.3"},     {2, u"TI017", u"999999"}, {0, u"TI054", u"0.07"},  {2, u"TI048", u"3"},
  };
  for (const Step& s : steps) {
    ToLine(s.row);
    ASSERT_EQ(Cell(s.field, s.text), "");
    PostLine();
    expectTotalsOfEveryLine(plat::U8(s.field).c_str());
  }
  // A deleted line takes its share out.
  ToLine(1);
  Key(u"ctrl+Delete");
  ASSERT_EQ(dm->cdsBody1->RecordCount(), 2);
  expectTotalsOfEveryLine("delete");

  // The lines the document had when the change is dropped count again.
  Do(ModalStep::Click(u"btnCancel"));
  Do(ModalStep::Click(u"btnEdit"));
  Do(ModalStep::Focus(u"gdBody1"));
  ToLine(0);
  ASSERT_EQ(Cell(u"TI017", u"1100"), "");
  PostLine();
  expectTotalsOfEveryLine("after the cancel");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG019"), 3600);

  Do(ModalStep::Click(u"btnOK"));
  EXPECT_EQ(StoredRows("SELECT TG019, TG055, TG063 FROM IPSTG WHERE TG002 = 'X0002'"),
            (Names{"3600.0|5400.0|124740.0"}));
}

TEST_F(Lemi05TaxTest, TheLocalSelfFinancedOffsetSumsEachLinesOffsetAtItsLetterOfCreditRateRoundedOnItsOwn) {
  EditDeclaration();
  // The opening rate the line rules take from each line's prepayment.
  for (int row : {0, 1, 2}) {
    ToLine(row);
    dm->cdsBody1->Edit();
    SetFieldByString(dm->cdsBody1->FieldByName(u"TA017C"), u"30.123", false);
    dm->cdsBody1->Post();
  }
  // A changed offset moves TG021, whose rule sums the lines again: 100 x
  // 30.123 = 3012.3 gives 3012, 200.5 x 30.123 = 6039.66 gives 6040 and 50 x
  // 30.123 = 1506.15 gives 1506, to NTD's whole units.
  ToLine(1);
  ASSERT_EQ(Cell(u"TI018", u"200.5"), "");
  PostLine();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG021"), 350.5);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG022"), 3012 + 6040 + 1506);
  // The repayment follows in both currencies.
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG023"), 3500 - 350.5);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG024"), (3500 - 350.5) * 30);
  EXPECT_EQ(Line(u"TI003"), "0002");
}

TEST_F(Lemi05TaxTest, WhileTheWholeDocumentIsRecountedThreeLocalTotalsAreLeftToIt) {
  EditDeclaration();
  form->FRecount = true;
  ASSERT_EQ(Cell(u"TI017", u"2000"), "");
  PostLine();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG019"), 4500);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG055"), 6750);
  // TG051, TG063 and TG064 stay as stored.
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG051"), 105000);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG063"), 121275);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG064"), 6064);
  // Once it is done, the next post brings them in line.
  form->FRecount = false;
  ToLine(1);
  ASSERT_EQ(Cell(u"TI026", u"checked"), "");
  PostLine();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG051"), 135000);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG063"), 155925);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG064"), 7796);
}

}  // namespace
}  // namespace importtest
