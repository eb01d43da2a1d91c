// The declaration's header as a person fills it: the defaults of a new
// declaration, the type with its numbering and settings, the date and the
// dates it rewrites with the factory calendar's repayment day, the
// supplier with its currency, rate and terms, the redemption amounts with
// the repayment and the bank interest, the tax payment certificate, and
// the expense rows typed into the docked expense window, saved into the
// database file.
#include <cmath>

#include "runtime/LibVCLs.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

class Lemi05HeadTest : public Lemi05Test {
 protected:
  // A new declaration of the type, dated as typed.
  void NewDeclaration(plat::WideView type = u"A201", plat::WideView date = u"2024/03/20") {
    StartWithSystems();
    AddDeclaration();
    ASSERT_EQ(Enter(u"edTG001", type), "");
    ASSERT_EQ(Enter(u"edTG003", date), "");
  }
  // The expense window opened for edit, on a new row.
  void EditExpenses() {
    Do(ModalStep::Pin(u"frmLemi05HFDockPanel"));
    Do(ModalStep::Focus(u"frmLemi05HF.DBGrid"));
    Do(ModalStep::Click(u"frmLemi05HF.btnRedact_Dock"));
    Do(ModalStep::Focus(u"frmLemi05HF.DBGrid"));
    ASSERT_TRUE(form->Hand->Redact());
  }
  std::string Hand(plat::WideView field) const { return plat::U8(dm->cdsHand->FieldByName(field)->AsString()); }
  std::string HandCell(plat::WideView field, plat::WideView text) {
    const std::size_t seen = driver.Dialogs().size();
    const std::string done = TypeIntoSubDetailCell(*form->Hand, field, text);
    return (done == "refused" ? "refused" : "") + Since(seen);
  }
};

TEST_F(Lemi05HeadTest, ANewDeclarationIsDatedTodayAtTheShippingFactoryWithTheCompanysVatRate) {
  StartWithSystems();
  AddDeclaration();
  // The server's day is 5 March 2024, after the closing month 2024-01.
  EXPECT_EQ(Heads({u"TG003", u"TG016", u"TG041", u"TG058", u"TG027"}), "20240305|20240305|20240305|202403|20240304");
  EXPECT_EQ(Heads({u"TG005", u"TG005C1"}), "01|總廠");
  EXPECT_EQ(Heads({u"TG036", u"TG037", u"TG039", u"TG049", u"TG056", u"TG057", u"TG065"}), "N|N|0|1|N|2|1");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG059"), 0.05);
}

TEST_F(Lemi05HeadTest, InAClosedMonthANewDeclarationHasNoDateAndUnderTheLetterInvoicesNoVat) {
  SetParameter("SYS011", "202404");
  SetParameter("SYS026", "2");
  StartWithSystems();
  AddDeclaration();
  EXPECT_EQ(Heads({u"TG003", u"TG005"}), "|");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG059"), 0);
  // Compared as text: the closing month's first day passes, the day before
  // it does not.
  EXPECT_EQ(Enter(u"edTG003", u"2024/03/31"), "refused E100013");
  EXPECT_EQ(Head(u"TG003"), "");
  EXPECT_EQ(Enter(u"edTG003", u"2024/04/01"), "");
  EXPECT_EQ(Head(u"TG058"), "202404");
}

// The open point of a company tax rate that is no number: no VAT, and the
// declaration can be entered.
TEST_F(Lemi05HeadTest, ACompanyTaxRateThatIsNoNumberGivesNoVat) {
  SetParameter("SYS004", "five");
  StartWithSystems();
  AddDeclaration();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG059"), 0);
  EXPECT_EQ(Head(u"TG003"), "20240305");
}

TEST_F(Lemi05HeadTest, TheTypeGivesItsNameNumberingAndSettingsAndTheNumberFollowsTheDate) {
  StartWithSystems();
  AddDeclaration();
  ASSERT_EQ(Enter(u"edTG001", u"A201"), "");
  EXPECT_EQ(Head(u"TG001C1"), "進口報關單");
  EXPECT_NE(Head(u"TG002"), "");
  EXPECT_EQ(Heads({u"TG047", u"MQ040C", u"MQ094C"}), "N|N|N");
  EXPECT_EQ(form->CfmMode(), wmNone);
  // Numbered: a new date numbers again.
  SetFieldByString(dm->cdsMain->FieldByName(u"TG002"), u"", false);
  ASSERT_EQ(Enter(u"edTG003", u"2024/03/21"), "");
  EXPECT_NE(Head(u"TG002"), "");

  // Numbered by hand, confirmed and printed after a save, signed off.
  SetFieldByString(dm->cdsMain->FieldByName(u"TG002"), u"", false);
  ASSERT_EQ(Enter(u"edTG001", u"A205"), "");
  EXPECT_EQ(Heads({u"TG001C1", u"TG002", u"TG047", u"MQ040C", u"MQ094C", u"MQ095C"}), "手動報關單||0|Y|1|3");
  EXPECT_EQ(form->CfmMode(), wmInstant);
  ASSERT_EQ(Enter(u"edTG003", u"2024/03/22"), "");
  EXPECT_EQ(Head(u"TG002"), "");
  // The key of a stored declaration is refused.
  EXPECT_EQ(Enter(u"edTG002", u"X0001"), "refused E000002");

  // A sales order's type, or none at all.
  for (const char16_t* type : {u"2201", u"ZZZZ"}) {
    EXPECT_EQ(Enter(u"edTG001", type), "refused E100007") << plat::U8(type);
    EXPECT_EQ(Head(u"TG001"), "A205");
  }
  ASSERT_EQ(Enter(u"edTG001", u""), "");
  EXPECT_EQ(Head(u"TG001C1"), "");
}

TEST_F(Lemi05HeadTest, TheDateRewritesTheOtherDatesAndTheRepaymentDayFallsOnAWorkingDayOfTheFactory) {
  NewDeclaration();
  // Factory 01 has 23 and 24 March 2024 off.
  struct Case {
    const char16_t *edit, *text;
    const char* dates;  // TG003|TG016|TG041|TG058|TG027
  } cases[] = {
      {u"edTG003", u"2024/03/22", "20240322|20240322|20240322|202403|20240321"},
      // The day before the redemption with no usance days, a Sunday off
      // that moves on to Monday.
      {u"edTG003", u"2024/03/25", "20240325|20240325|20240325|202403|20240325"},
      {u"edTG025", u"0", "20240325|20240325|20240325|202403|20240325"},
      // TG016 + TG025 - 1: a weekend day moves on to Monday.
      {u"edTG016", u"2024/03/22", "20240325|20240322|20240325|202403|20240321"},
      {u"edTG025", u"2", "20240325|20240322|20240325|202403|20240325"},
      {u"edTG025", u"5", "20240325|20240322|20240325|202403|20240326"},
      {u"edTG003", u"2024/04/30", "20240430|20240430|20240430|202404|20240504"},
      // Before the closing month: refused, the dates stay.
      {u"edTG003", u"2023/12/31", "20240430|20240430|20240430|202404|20240504"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.edit) + " " + plat::U8(c.text));
    const std::string outcome = Enter(c.edit, c.text);
    EXPECT_EQ(outcome, plat::WideView(c.text) == u"2023/12/31" ? "refused E100013" : "");
    EXPECT_EQ(Heads({u"TG003", u"TG016", u"TG041", u"TG058", u"TG027"}), c.dates);
  }
}

TEST_F(Lemi05HeadTest, TheSupplierBringsItsCurrencyWithTheNegotiationRateAndItsTermsAndUnknownCodesWarn) {
  NewDeclaration();
  ASSERT_EQ(Enter(u"edTG006", u"S01"), "");
  EXPECT_EQ(Heads({u"TG006C1", u"TG017", u"TG043", u"TG043C"}), "美國供應商|USD|P01|採購月結30天");
  // The negotiation rate of the redemption date.
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG018"), 30.6);
  EXPECT_EQ(dm->NumberLength[6], 2);
  ASSERT_EQ(Enter(u"edTG016", u"2024/06/01"), "");
  ASSERT_EQ(Enter(u"edTG017", u"JPY"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG018"), 0.22);
  EXPECT_EQ(dm->NumberLength[6], 0);

  // An unknown supplier stands only when the person agrees, with no name.
  AnswerOnce(u"W000004", plat::ui::mrCancel);
  EXPECT_EQ(Enter(u"edTG006", u"NOBODY"), "refused W000004");
  EXPECT_EQ(Head(u"TG006"), "S01");
  AnswerOnce(u"W000004", plat::ui::mrOk);
  EXPECT_EQ(Enter(u"edTG006", u"NOBODY"), " W000004");
  EXPECT_EQ(Heads({u"TG006", u"TG006C1", u"TG017"}), "NOBODY||JPY");

  struct Case {
    const char16_t *edit, *text;
    const char* outcome;
    const char16_t* name;
    const char* named;
  } cases[] = {
      {u"edTG013", u"T02", "", u"TG013C1", "海運公司"},
      {u"edTG044", u"B01", "", u"TG044C", "報關行"},
      {u"edTG043", u"P02", "", u"TG043C", "電匯90天"},
      {u"edTG005", u"02", "", u"TG005C1", "二廠"},
      // Refused codes keep the value and name they had.
      {u"edTG044", u"NOBODY", "refused E000001", u"TG044C", "報關行"},
      {u"edTG043", u"P99", "refused E000001", u"TG043C", "電匯90天"},
      {u"edTG005", u"99", "refused E000002", u"TG005C1", "二廠"},
      {u"edTG017", u"EUR", "refused E000001", u"TG017", "JPY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.edit) + " " + plat::U8(c.text));
    EXPECT_EQ(Enter(c.edit, c.text), c.outcome);
    EXPECT_EQ(Head(c.name), c.named);
  }
  AnswerOnce(u"W000004", plat::ui::mrOk);
  EXPECT_EQ(Enter(u"edTG013", u"NOBODY"), " W000004");
  EXPECT_EQ(Head(u"TG013C1"), "");
}

TEST_F(Lemi05HeadTest, TheRedemptionGivesTheRepaymentAndTheBankInterestByTheCurrencysYear) {
  NewDeclaration();
  ASSERT_EQ(Enter(u"edTG006", u"S01"), "");
  // The redemption amounts are the lines' totals (TG019, TG021) and what
  // they give (TG020, TG022): written as the totals write them, through
  // their text; the rate, the annual rate and the days are typed.
  struct Case {
    const char16_t *edit, *text;
    const char* amounts;  // TG020|TG023|TG024|TG034
  } cases[] = {
      {u"edTG018", u"30", "0|0|0|0"},
      {u"TG019", u"1000", "30000|1000|30000|0"},
      {u"TG021", u"200", "30000|800|24000|0"},
      {u"edTG026", u"5", "30000|800|24000|0"},
      // Dollars are lent by 360 days: 30000 x 5 % / 360 x 90.
      {u"edTG025", u"90", "30000|800|24000|375"},
      // The interest is a local amount: 337.5 rounded to the whole NTD.
      {u"TG022", u"3000", "30000|800|24000|338"},
      {u"TG020", u"33000", "33000|800|24000|375"},
      {u"edTG018", u"31", "31000|800|24800|350"},
  };
  auto amounts = [&] {
    std::string out;
    for (const char16_t* f : {u"TG020", u"TG023", u"TG024", u"TG034"})
      out += (out.empty() ? "" : "|") + plat::U8(plat::FloatToStr(HeadNumber(f)));
    return out;
  };
  for (const Case& c : cases) {
    if (plat::WideView(c.edit).substr(0, 2) == u"ed")
      EXPECT_EQ(Enter(c.edit, c.text), "") << plat::U8(c.edit);
    else
      dm->cdsMain->FieldByName(c.edit)->SetText(c.text);
    EXPECT_EQ(amounts(), c.amounts) << plat::U8(c.edit) << " " << plat::U8(c.text);
  }
  // A rate of nothing is refused.
  for (const char16_t* rate : {u"0", u"-1"}) EXPECT_EQ(Enter(u"edTG018", rate), "refused E100006");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TG018"), 31);

  // The local currency, at the rate 1, or none, is lent by 365 days:
  // (1000 - 3000) x 5 % / 365 x 90, rounded to the whole NTD.
  for (const char16_t* currency : {u"NTD", u""}) {
    ASSERT_EQ(Enter(u"edTG017", currency), "");
    ASSERT_EQ(Enter(u"edTG025", u"90"), "");
    EXPECT_DOUBLE_EQ(HeadNumber(u"TG018"), 1);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TG034"), std::round(-2000 * 0.05 / 365 * 90)) << plat::U8(currency);
  }
}

TEST_F(Lemi05HeadTest, ACertificateNumberHasFourteenCharactersAndIsUniqueWithinTheYear) {
  NewDeclaration();
  EXPECT_EQ(Enter(u"edTG060", u"AA00000000001"), "refused E100068");
  EXPECT_EQ(Enter(u"edTG060", u"AA000000000009"), "");
  // A stored declaration has AA000000000001; this one is of the server's
  // year 2024.
  EXPECT_EQ(Enter(u"edTG060", u"AA000000000001"), "refused E100154");
  EXPECT_EQ(Head(u"TG060"), "AA000000000009");
  // Declared in an earlier year it may come back, when the person agrees.
  SetFieldByString(dm->cdsMain->FieldByName(u"TG058"), u"202312", false);
  AnswerOnce(u"W100020", plat::ui::mrCancel);
  EXPECT_EQ(Enter(u"edTG060", u"AA000000000001"), "refused W100020");
  AnswerOnce(u"W100020", plat::ui::mrOk);
  EXPECT_EQ(Enter(u"edTG060", u"AA000000000001"), " W100020");
  EXPECT_EQ(Head(u"TG060"), "AA000000000001");
}

TEST_F(Lemi05HeadTest, UnderTheLetterInvoicesTheCertificateNumberIsNotChecked) {
  SetParameter("SYS026", "2");
  NewDeclaration();
  EXPECT_EQ(Enter(u"edTG060", u"AA1"), "");
  EXPECT_EQ(Head(u"TG060"), "AA1");
}

TEST_F(Lemi05HeadTest, ExpenseRowsTakeTheirCodesAccountsSuppliersAndInvoicesAndAreSavedUnderTheDeclaration) {
  NewDeclaration(u"A205");
  ASSERT_EQ(Enter(u"edTG002", u"H0001"), "");
  ASSERT_EQ(Enter(u"edTG006", u"S01"), "");

  EditExpenses();
  // The row number the expense window gives a new row is typed here.
  EXPECT_EQ(HandCell(u"TH003", u"0001"), "");
  EXPECT_EQ(HandCell(u"TH004", u"E01"), "");
  EXPECT_EQ(Hand(u"TH004C1") + "|" + Hand(u"TH009") + "|" + Hand(u"TH009C1") + "|" + Hand(u"TH010"),
            "報關費|5101|進口費用|1");
  // An account the chart lacks leaves its name empty.
  EXPECT_EQ(HandCell(u"TH004", u"E09"), "");
  EXPECT_EQ(Hand(u"TH009") + "|" + Hand(u"TH009C1"), "9999|");
  EXPECT_EQ(HandCell(u"TH004", u"E01"), "");
  EXPECT_EQ(HandCell(u"TH005", u"-1"), "refused E100012");
  EXPECT_EQ(HandCell(u"TH005", u"1500"), "");

  struct Case {
    const char16_t *field, *text;
    const char* outcome;
  } cases[] = {
      {u"TH006", u"S02", " W100053"},         // to be watched: warned
      {u"TH006", u"S03", "refused E100174"},  // no longer dealt with
      {u"TH008", u"AB12345678", " W100020"},  // a payables invoice has it
      {u"TH008", u"CD12345678", " W100020"},  // another declaration's expense has it
      {u"TH008", u"ab12345678", "refused E100068"},
      {u"TH008", u"AB1234567", "refused E100044"},
      {u"TH008", u"AB1234567X", "refused E100068"},
      {u"TH016", u"P99", "refused E000001"},
  };
  Answer(u"W100053", plat::ui::mrOk);
  Answer(u"W100020", plat::ui::mrOk);
  for (const Case& c : cases) EXPECT_EQ(HandCell(c.field, c.text), c.outcome) << plat::U8(c.text);

  EXPECT_EQ(HandCell(u"TH006", u"S01"), "");
  EXPECT_EQ(Hand(u"TH006C1") + "|" + Hand(u"TH007") + "|" + Hand(u"TH016") + "|" + Hand(u"TH016C"),
            "美國供應商|2|P01|採購月結30天");
  EXPECT_EQ(HandCell(u"TH008", u"EF12345678"), "");
  // Tax paid at the customs fixes the tax type.
  EXPECT_EQ(HandCell(u"TH017", u"Y"), "");
  EXPECT_EQ(Hand(u"TH007"), "9");
  EXPECT_TRUE(dm->cdsHand->FieldByName(u"TH007")->ReadOnly());
  EXPECT_EQ(HandCell(u"TH017", u"N"), "");
  EXPECT_EQ(Hand(u"TH007"), "2");
  EXPECT_FALSE(dm->cdsHand->FieldByName(u"TH007")->ReadOnly());
  EXPECT_EQ(HandCell(u"TH017", u"Y"), "");

  Do(ModalStep::Click(u"frmLemi05HF.btnSave_Dock"));
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT TH001, TH002, TH004, TH005, TH006, TH007, TH008, TH009, TH010, TH016, TH017 "
                       "FROM IPSTH WHERE TH002 = 'H0001'"),
            (Names{"A205|H0001|E01|1500.0|S01|9|EF12345678|5101|1|P01|Y"}));
  EXPECT_EQ(StoredRows("SELECT TG001, TG003, TG005, TG006, TG017, TG037, TG047, TG049, TG059 FROM IPSTG "
                       "WHERE TG002 = 'H0001'"),
            (Names{"A205|20240320|01|S01|USD|N|0|1|0.05"}));
}

}  // namespace
}  // namespace importtest
