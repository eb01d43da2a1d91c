// The import expense document's header as a person fills it: the defaults
// of a new document, the type with its numbering, confirm and sign-off
// settings, the date that numbers and dates the document, the supplier
// with its currency, rate, terms and status, the factory, the currency's
// decimals and its rate of the day, and the document saved into the
// database file.
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::ui::mrCancel;
using plat::ui::mrOk;

class Lemi07HeadTest : public Lemi07Test {
 protected:
  // A new document of the type, dated as typed.
  void NewDocument(plat::WideView type = u"A301", plat::WideView date = u"2024/03/20") {
    if (!form) StartWithSystems();
    AddDocument();
    ASSERT_EQ(Enter(u"edTJ001", type), "");
    ASSERT_EQ(Enter(u"edTJ017", date), "");
  }
  void ClearNumber() { SetFieldByString(dm->cdsMain->FieldByName(u"TJ002"), u"", false); }
};

TEST_F(Lemi07HeadTest, ANewDocumentIsDatedTodayAtTheShippingFactoryInTheLocalCurrency) {
  StartWithSystems();
  AddDocument();
  // The server's day is 5 March 2024, after the closing month 2024-01.
  EXPECT_EQ(Heads({u"TJ017", u"TJ003", u"TJ007", u"TJ007C", u"TJ008"}), "20240305|20240305|01|總廠|NTD");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 1);
  EXPECT_EQ(Heads({u"TJ036", u"TJ014", u"TJ019", u"TJ030", u"TJ011"}), "0|N|1|N|");
  for (const char16_t* zero : {u"TJ012", u"TJ013", u"TJ016", u"TJ037", u"TJ029"}) {
    EXPECT_FALSE(dm->cdsMain->FieldByName(zero)->IsNull()) << plat::U8(zero);
    EXPECT_DOUBLE_EQ(HeadNumber(zero), 0) << plat::U8(zero);
  }
}

TEST_F(Lemi07HeadTest, InAClosedMonthANewDocumentHasNoDateAndADateBeforeTheClosingMonthIsRefused) {
  SetParameter("SYS011", "202404");
  StartWithSystems();
  AddDocument();
  // No date: the default factory is asked on the date, so none either.
  EXPECT_EQ(Heads({u"TJ017", u"TJ003", u"TJ007"}), "||");
  // Compared as text: the closing month's first day passes, the day before
  // it does not.
  EXPECT_EQ(Enter(u"edTJ017", u"2024/03/31"), "refused E100013");
  EXPECT_EQ(Heads({u"TJ017", u"TJ003"}), "|");
  EXPECT_EQ(Enter(u"edTJ017", u"2024/04/01"), "");
  EXPECT_EQ(Heads({u"TJ017", u"TJ003"}), "20240401|20240401");
  // The expense date is a date of its own afterwards.
  EXPECT_EQ(Enter(u"edTJ003", u"2024/04/03"), "");
  EXPECT_EQ(Heads({u"TJ017", u"TJ003"}), "20240401|20240403");
}

TEST_F(Lemi07HeadTest, TheTypeGivesItsNameNumberingConfirmAndSignOffAndTheNumberFollowsTheDate) {
  NewDocument();
  EXPECT_EQ(Head(u"TJ001C"), "進口費用單");
  EXPECT_NE(Head(u"TJ002"), "");
  EXPECT_TRUE(dm->IsSeq());
  EXPECT_EQ(Head(u"TJ036"), "N");
  EXPECT_EQ(form->CfmMode(), wmNone);
  EXPECT_EQ(form->PrtMode(), pmNone);
  // Numbered: a new date numbers again.
  ClearNumber();
  ASSERT_EQ(Enter(u"edTJ017", u"2024/03/21"), "");
  EXPECT_NE(Head(u"TJ002"), "");

  // Numbered by hand and signed off: the number is the person's.
  ClearNumber();
  ASSERT_EQ(Enter(u"edTJ001", u"A302"), "");
  EXPECT_EQ(Heads({u"TJ001C", u"TJ002", u"TJ036"}), "手動進口費用單||0");
  EXPECT_FALSE(dm->IsSeq());
  ASSERT_EQ(Enter(u"edTJ017", u"2024/03/22"), "");
  EXPECT_EQ(Head(u"TJ002"), "");
  EXPECT_EQ(Enter(u"edTJ002", u"J0002"), "");

  // Confirmed and printed right after a save.
  ASSERT_EQ(Enter(u"edTJ001", u"A303"), "");
  EXPECT_EQ(form->CfmMode(), wmInstant);
  EXPECT_EQ(form->PrtMode(), pmInstant);
  EXPECT_EQ(Head(u"TJ036"), "N");

  // A declaration's type, or none at all, is refused and the type stays.
  for (const char16_t* type : {u"A201", u"ZZZZ"}) {
    EXPECT_EQ(Enter(u"edTJ001", type), "refused E100007") << plat::U8(type);
    EXPECT_EQ(Heads({u"TJ001", u"TJ001C"}), "A303|即時確認進口費用單");
  }
  // An emptied type numbers no more.
  ASSERT_EQ(Enter(u"edTJ001", u""), "");
  EXPECT_EQ(Head(u"TJ001C"), "");
  EXPECT_FALSE(dm->IsSeq());
}

TEST_F(Lemi07HeadTest, TheSupplierBringsItsCurrencyWithTheDaysRateAndItsTermsByItsStatus) {
  NewDocument();
  ASSERT_EQ(Enter(u"edTJ004", u"S01"), "");
  EXPECT_EQ(Heads({u"TJ004C", u"TJ008", u"TJ022", u"TJ022C", u"MA053C"}), "美國供應商|USD|P01|採購月結30天|C-S01");
  // The customs' rate of the document date, and the currency's decimals.
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 30.4);
  EXPECT_EQ(dm->NumberLength[6], 2);

  struct Case {
    const char16_t* supplier;
    const char* answer;  // the warning's answer, if one is asked
    const char* outcome;
    const char* head;  // TJ004|TJ004C|TJ008|TJ022|MA053C
  } cases[] = {
      // Watched: taken over only when the person agrees.
      {u"S02", "cancel", "refused W100053", "S01|美國供應商|USD|P01|C-S01"},
      {u"S02", "ok", " W100053", "S02|觀察供應商|USD|P02|C-S02"},
      // No longer dealt with: refused, nothing taken over.
      {u"S03", "", "refused E100174", "S02|觀察供應商|USD|P02|C-S02"},
      // Unknown: stands only when the person agrees, with nothing brought.
      {u"NOBODY", "cancel", "refused W000004", "S02|觀察供應商|USD|P02|C-S02"},
      {u"NOBODY", "ok", " W000004", "NOBODY||USD|P02|C-S02"},
      {u"S04", "", "", "S04|日本供應商|JPY|P02|C-S04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.supplier) + " " + c.answer);
    const std::string answer = c.answer;
    if (!answer.empty())
      AnswerOnce(std::string(c.outcome).find("W100053") != std::string::npos ? u"W100053" : u"W000004",
                 answer == "ok" ? mrOk : mrCancel);
    EXPECT_EQ(Enter(u"edTJ004", c.supplier), c.outcome);
    EXPECT_EQ(Heads({u"TJ004", u"TJ004C", u"TJ008", u"TJ022", u"MA053C"}), c.head);
  }
  // The yen's rate of the day and its decimals.
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 0.2);
  EXPECT_EQ(dm->NumberLength[6], 0);
}

TEST_F(Lemi07HeadTest, TheCurrencyGivesItsRateOfTheDayAndDecimalsAndRateFactoryAndTermsAreChecked) {
  NewDocument();
  ASSERT_EQ(Enter(u"edTJ008", u"USD"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 30.4);
  ASSERT_EQ(Enter(u"edTJ008", u"KWD"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 100.5);
  EXPECT_EQ(dm->NumberLength[5], 4);
  EXPECT_EQ(dm->NumberLength[6], 3);
  // A later date takes the later rate when the currency is chosen again.
  ASSERT_EQ(Enter(u"edTJ017", u"2024/06/03"), "");
  ASSERT_EQ(Enter(u"edTJ008", u"USD"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 31.1);
  EXPECT_EQ(dm->NumberLength[6], 2);

  struct Case {
    const char16_t *edit, *text;
    const char* outcome;
    const char16_t* field;
    const char* value;
  } cases[] = {
      {u"edTJ009", u"0", "refused E100006", u"TJ009", "31.1"},
      {u"edTJ009", u"-2", "refused E100006", u"TJ009", "31.1"},
      {u"edTJ009", u"31.25", "", u"TJ009", "31.25"},
      // The rate of a currency the company does not have is asked first,
      // and the server refuses it.
      {u"edTJ008", u"EUR", "refused ", u"TJ008", "USD"},
      {u"edTJ007", u"02", "", u"TJ007C", "二廠"},
      {u"edTJ007", u"99", "refused E000001", u"TJ007C", "二廠"},
      {u"edTJ022", u"P02", "", u"TJ022C", "電匯90天"},
      {u"edTJ022", u"P99", "refused E000001", u"TJ022C", "電匯90天"},
      {u"edTJ007", u"", "", u"TJ007C", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.edit) + " " + plat::U8(c.text));
    EXPECT_EQ(Enter(c.edit, c.text), c.outcome);
    EXPECT_EQ(Head(c.field), c.value);
  }
}

TEST_F(Lemi07HeadTest, TheLocalCurrencysDecimalsGoToTheirCategoryAndANewDocumentIsInIt) {
  SetParameter("SYS003", "KWD");
  StartWithSystems();
  dm->NumberLength[10] = 9;
  dm->Validate_CMSMF_Self();
  EXPECT_EQ(dm->NumberLength[10], 3);
  EXPECT_EQ(dm->FMF004, 3);
  AddDocument();
  EXPECT_EQ(Head(u"TJ008"), "KWD");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ009"), 1);
}

TEST_F(Lemi07HeadTest, ATypedHeaderIsStoredWithItsDefaultsAndWhatTheSupplierBrought) {
  NewDocument(u"A302", u"2024/03/20");
  ASSERT_EQ(Enter(u"edTJ002", u"J0100"), "");
  ASSERT_EQ(Enter(u"edTJ004", u"S01"), "");
  ASSERT_EQ(Enter(u"edTJ009", u"30.5"), "");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TJ001, TJ002, TJ017, TJ003, TJ004, TJ007, TJ008, TJ009, TJ022, TJ036, TJ014, "
                       "TJ019, TJ030, TJ011, TJ016, TJ037 FROM IPSTJ WHERE TJ002 = 'J0100'"),
            (Names{"A302|J0100|20240320|20240320|S01|01|USD|30.5|P01|0|N|1|N||0|0"}));
  // The key of the stored document is refused to the next.
  AddDocument();
  ASSERT_EQ(Enter(u"edTJ001", u"A302"), "");
  EXPECT_EQ(Enter(u"edTJ002", u"J0100"), "refused E000002");
  EXPECT_EQ(Head(u"TJ002"), "");
}

}  // namespace
}  // namespace importtest
