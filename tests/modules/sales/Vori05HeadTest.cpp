// The quotation's header as a person fills it: the defaults of a new
// quotation, the document type with its numbering, the date against the
// first open month and the customer's closing date, what a customer brings,
// the currency with its rate and print format, the tax type with its rate,
// the volume unit's caption and the refusals of the single fields.
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::ui::ModalStep;
using quotetest::Names;

class Vori05HeadTest : public quotetest::Vori05HeadEntryTest {
 protected:
  std::string Caption(plat::WideView label) const {
    auto* c = dynamic_cast<plat::ui::Control*>(form->FindComponent(label));
    return c ? plat::U8(c->Caption()) : "no label";
  }
};

TEST_F(Vori05HeadTest, ANewQuotationStartsWithTheDefaultsAndTheCubicFeetCaption) {
  StartWithSystems();
  AddQuotation();
  // Today's month is not before the first open month 2024-01.
  EXPECT_EQ(Head(u"TA013"), plat::U8(plat::FormatDateTime(u"yyyymmdd", plat::Today())));
  EXPECT_EQ(Head(u"TA008"), "1");
  EXPECT_EQ(Head(u"TA012"), "2");
  EXPECT_EQ(Head(u"TA016"), "N");
  EXPECT_EQ(Head(u"TA017"), "1");
  EXPECT_EQ(Head(u"TA019"), "N");
  EXPECT_EQ(Head(u"TA022"), "2");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA024"), 0.05);
  EXPECT_EQ(Head(u"TA064"), "1");
  EXPECT_EQ(Caption(u"lblTA028"), "總材積(CUFT)");
  // NTD's unit costs have 3 decimals.
  EXPECT_EQ(dm->FPos, 3);

  EXPECT_EQ(Choose(u"rgTA064", u"2"), "");
  EXPECT_EQ(Caption(u"lblTA028"), "總材積(CBM)");
  EXPECT_EQ(Choose(u"rgTA064", u"1"), "");
  EXPECT_EQ(Caption(u"lblTA028"), "總材積(CUFT)");
}

TEST_F(Vori05HeadTest, TheDocumentDateIsComparedWithTheFirstOpenMonthAsText) {
  SetParameter("SYS011", "209903");
  StartWithSystems();
  AddQuotation();
  // Today sorts before March 2099: a new quotation has no date.
  EXPECT_EQ(Head(u"TA013"), "");
  struct Case {
    const char16_t* date;
    const char* outcome;
    const char* stored;
  } cases[] = {
      {u"2099/02/28", "refused E100013", ""},
      {u"2099/03/01", "", "20990301"},
      {u"2099/12/31", "", "20991231"},
      {u"2024/03/20", "refused E100013", "20991231"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.date));
    EXPECT_EQ(Enter(u"edTA013", c.date), c.outcome);
    EXPECT_EQ(Head(u"TA013"), c.stored);
    EXPECT_EQ(Head(u"TA003"), c.stored);
  }
}

TEST_F(Vori05HeadTest, TheDocumentTypeGivesItsNameNumberingAndSettings) {
  StartWithSystems();
  AddQuotation();
  ASSERT_EQ(Enter(u"edTA013", u"2024/03/20"), "");

  ASSERT_EQ(Enter(u"edTA001", u"2101"), "");
  EXPECT_EQ(Head(u"TA001C"), "一般報價單");
  // Numbered: the window's provisional number.
  EXPECT_NE(Head(u"TA002"), "");
  EXPECT_EQ(Head(u"MQ070C"), "N");
  EXPECT_EQ(Head(u"TA001C2"), "N");
  EXPECT_EQ(Head(u"TA029"), "N");
  EXPECT_EQ(form->CfmMode(), wmNone);
  // A later date numbers again.
  dm->cdsMain->FieldByName(u"TA002")->SetAsString(u"");
  ASSERT_EQ(Enter(u"edTA013", u"2024/03/21"), "");
  EXPECT_NE(Head(u"TA002"), "");

  ASSERT_EQ(Enter(u"edTA001", u"2105"), "");
  EXPECT_EQ(Head(u"TA001C"), "含稅報價單");
  EXPECT_EQ(Head(u"TA002"), "");  // numbered by hand
  EXPECT_EQ(Head(u"MQ070C"), "Y");
  EXPECT_EQ(Head(u"TA001C2"), "Y");
  EXPECT_EQ(form->CfmMode(), wmInstant);
  ASSERT_EQ(Enter(u"edTA013", u"2024/03/22"), "");
  EXPECT_EQ(Head(u"TA002"), "");

  // An export quotation's type, an order's, or none at all.
  for (const char16_t* type : {u"2102", u"2201", u"9999"}) {
    EXPECT_EQ(Enter(u"edTA001", type), "refused E100007") << plat::U8(type);
    EXPECT_EQ(Head(u"TA001"), "2105");
  }
}

TEST_F(Vori05HeadTest, ACustomerBringsItsDataAndItsCurrencyTheRateAndPrintFormat) {
  StartWithSystems();
  form->Switches().FCHECK_EPS = false;
  NewQuotation(u"2101", u"2024/03/20", u"C001");
  EXPECT_EQ(Head(u"TA004C"), "台北客戶");
  EXPECT_EQ(Head(u"TA006"), "台北示範客戶股份有限公司");
  EXPECT_EQ(Head(u"TA007"), "NTD");
  EXPECT_EQ(Head(u"TA005"), "S001");
  EXPECT_EQ(Head(u"TA005C"), "王業務");
  EXPECT_EQ(Head(u"TA010"), "FOB");
  EXPECT_EQ(Head(u"TA026"), "P01");
  EXPECT_EQ(Head(u"TA026C"), "月結30天");
  EXPECT_EQ(Head(u"TA011"), "月結30天");
  EXPECT_EQ(Head(u"TA033"), "陳先生");
  EXPECT_EQ(Head(u"TA035"), "02-2345-6789");
  EXPECT_EQ(Head(u"TA036"), "02-2345-6790");
  EXPECT_EQ(Head(u"TA037"), "02-2345-6799");
  EXPECT_EQ(Head(u"TA022"), "2");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA024"), 0.05);
  EXPECT_EQ(Head(u"TA012"), "2");
  EXPECT_EQ(Head(u"TA017"), "1");  // the local currency
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA008"), 1);
  // The remark of the customer's quotations is read only where the
  // window asks for it (switched off before the quotation began).
  EXPECT_EQ(Head(u"TA084"), "");

  // A foreign customer, zero-rated, taxed by line, its discount the
  // lines' default.
  ASSERT_EQ(Enter(u"edTA004", u"C002"), "");
  EXPECT_EQ(Head(u"TA007"), "USD");
  EXPECT_EQ(Head(u"TA017"), "2");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA008"), 30.5);
  EXPECT_EQ(Head(u"TA022"), "3");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA024"), 0);
  EXPECT_EQ(Head(u"MA087C"), "2");
  EXPECT_EQ(Head(u"TA004C3"), "Y");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA004C4"), 0.9);
  EXPECT_EQ(Head(u"TA005C"), "李業務");
  // The rate follows the date, the print format the currency.
  ASSERT_EQ(Enter(u"edTA013", u"2024/06/01"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA008"), 31.2);
  ASSERT_EQ(Enter(u"edTA007", u"NTD"), "");
  EXPECT_EQ(Head(u"TA017"), "1");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA008"), 1);
  ASSERT_EQ(Enter(u"edTA007", u"JPY"), "");
  EXPECT_EQ(Head(u"TA017"), "2");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA008"), 0.21);
}

TEST_F(Vori05HeadTest, ACustomerClosedOnOrBeforeTheDocumentDateIsRefused) {
  StartWithSystems();
  NewQuotation(u"2101", u"2030/12/31", u"C001");
  // C003 closes on the document date itself.
  EXPECT_EQ(Enter(u"edTA004", u"C003"), "refused E100460");
  EXPECT_NE(plat::U8(driver.Dialogs().back().request.text).find("2030/12/31"), std::string::npos);
  EXPECT_EQ(Head(u"TA004"), "C001");
  ASSERT_EQ(Enter(u"edTA013", u"2030/12/30"), "");
  ASSERT_EQ(Enter(u"edTA004", u"C003"), "");
  EXPECT_EQ(Head(u"TA004C1"), "20301231");
  EXPECT_EQ(Head(u"TA004C2"), "C001");  // its head office

  // Q001 closed on 2024-03-25: a date from then on is refused.
  ASSERT_EQ(Enter(u"edTA013", u"2024/03/20"), "");
  ASSERT_EQ(Enter(u"edTA004", u"Q001"), "");
  struct Case {
    const char16_t* date;
    const char* outcome;
    const char* stored;
  } cases[] = {
      {u"2024/03/24", "", "20240324"},
      {u"2024/03/25", "refused E100460", "20240324"},
      {u"2024/04/01", "refused E100460", "20240324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.date));
    EXPECT_EQ(Enter(u"edTA013", c.date), c.outcome);
    EXPECT_EQ(Head(u"TA013"), c.stored);
    if (*c.outcome) EXPECT_NE(plat::U8(driver.Dialogs().back().request.text).find("2024/03/25"), std::string::npos);
  }
}

TEST_F(Vori05HeadTest, AnUnknownCustomerStandsOnlyWhenTheUserConfirmsAndBringsNoSettings) {
  StartWithSystems();
  NewQuotation(u"2101", u"2024/03/20", u"C002");
  ASSERT_EQ(Head(u"TA004C3"), "Y");
  AnswerOnce(u"W000004", plat::ui::mrCancel);
  EXPECT_EQ(Enter(u"edTA004", u"NOBODY"), "refused W000004");
  EXPECT_EQ(Head(u"TA004"), "C002");
  AnswerOnce(u"W000004", plat::ui::mrOk);
  EXPECT_EQ(Enter(u"edTA004", u"NOBODY"), " W000004");
  EXPECT_EQ(Head(u"TA004"), "NOBODY");
  EXPECT_EQ(Head(u"TA004C2"), "");
  EXPECT_EQ(Head(u"TA004C3"), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA004C4"), 0);
  EXPECT_EQ(Head(u"MA087C"), "");
  EXPECT_EQ(Head(u"TA004C5"), "N");
  EXPECT_EQ(Head(u"TA012"), "2");
}

TEST_F(Vori05HeadTest, TheTaxTypeSetsTheRateAndTheSingleFieldsRefuseWhatTheyMay) {
  StartWithSystems();
  NewQuotation();
  struct TaxCase {
    const char16_t* type;
    double rate;
  } taxes[] = {{u"3", 0}, {u"1", 0.05}, {u"4", 0}, {u"2", 0.05}, {u"9", 0}, {u"2", 0.05}};
  for (const TaxCase& c : taxes) {
    EXPECT_EQ(Choose(u"cboTA022", c.type), "") << plat::U8(c.type);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TA024"), c.rate) << plat::U8(c.type);
  }

  struct Case {
    const char16_t* edit;
    const char16_t* text;
    const char* outcome;
    const char16_t* field;
    const char* value;
  } cases[] = {
      {u"edTA008", u"0", "refused E100006", u"TA008", "1"},
      {u"edTA008", u"-2", "refused E100006", u"TA008", "1"},
      {u"edTA008", u"1.5", "", u"TA008", "1.5"},
      {u"edTA014", u"-1", "refused E102746", u"TA014", "0"},
      {u"edTA014", u"7", "", u"TA014", "7"},
      {u"edTA024", u"-5", "refused E102746", u"TA024", "0.05"},
      {u"edTA024", u"10", "", u"TA024", "0.1"},
      {u"edTA005", u"S999", "refused E100032", u"TA005", "S001"},
      {u"edTA005", u"S002", "", u"TA005C", "李業務"},
      {u"edTA026", u"P99", "refused E000001", u"TA026", "P01"},
      {u"edTA026", u"P02", "", u"TA011", "貨到付款"},
      {u"edTA007", u"XXX", "refused E000001", u"TA007", "NTD"},
      {u"edTA007", u"USD", "", u"TA017", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.edit) + " " + plat::U8(c.text));
    EXPECT_EQ(Enter(c.edit, c.text), c.outcome);
    EXPECT_EQ(Head(c.field), c.value);
  }
}

TEST_F(Vori05HeadTest, AStoredQuotationLooksAtItsTypesTaxSettingInBrowseAndKeepsItsNumberToItself) {
  StartWithSystems();
  NewQuotation(u"2105", u"2024/03/20", u"C001");
  ASSERT_EQ(Enter(u"edTA002", u"Q0001"), "");
  EnterLines();
  TypeLine(u"A001", u"2");
  ASSERT_EQ(Cell(u"TB008", u"PCS"), "");
  ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  ASSERT_EQ(Head(u"TA022"), "2");

  // Tax type "2" on a type whose prices include tax: tax included. The
  // window asks in browse; the quotation stays as it is.
  EXPECT_TRUE(dm->IsNeedCOPTA022());
  EXPECT_EQ(dm->cdsMain->State(), plat::data::dsBrowse);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  // The type's setting is read anew, and not written into the quotation.
  db->Execute(u"UPDATE CMSMQ SET MQ070 = 'N' WHERE MQ001 = '2105'");
  EXPECT_FALSE(dm->IsNeedCOPTA022());
  EXPECT_EQ(dm->cdsMain->State(), plat::data::dsBrowse);
  EXPECT_EQ(Head(u"MQ070C"), "Y");

  // A new quotation of the type may not take the stored number.
  AddQuotation();
  ASSERT_EQ(Enter(u"edTA001", u"2105"), "");
  EXPECT_EQ(Enter(u"edTA002", u"Q0001"), "refused E000002");
  EXPECT_EQ(Enter(u"edTA002", u"Q0002"), "");
  // While the quotation is being changed, the setting read is written.
  ASSERT_EQ(Head(u"MQ070C"), "N");
  EXPECT_FALSE(dm->IsNeedCOPTA022());
  db->Execute(u"UPDATE CMSMQ SET MQ070 = 'Y' WHERE MQ001 = '2105'");
  EXPECT_TRUE(dm->IsNeedCOPTA022());
  EXPECT_EQ(Head(u"MQ070C"), "Y");
  EXPECT_EQ(form->DataPhase(), dpInsert);
  ASSERT_EQ(Choose(u"cboTA022", u"1"), "");
  db->Execute(u"UPDATE CMSMQ SET MQ070 = 'N' WHERE MQ001 = '2105'");
  EXPECT_TRUE(dm->IsNeedCOPTA022());
}

TEST_F(Vori05HeadTest, WhereTheWindowAsksTheCustomerGivesItsQuotationRemarkAndItsDataGroup) {
  SetParameter("SYS077", "Y");
  StartWithSystems();
  // The window's set-up asks for the remark, as its page is shown.
  EXPECT_TRUE(form->Switches().FCHECK_EPS);
  NewQuotation(u"2101", u"2024/03/20", u"C001");
  EXPECT_EQ(Head(u"TA084"), "報價有效三十天");
  EXPECT_EQ(Head(u"DataGroup"), "G01");
  EXPECT_EQ(Head(u"DataGroupC"), "內銷群組");
  ASSERT_EQ(Enter(u"edTA004", u"Q001"), "");
  EXPECT_EQ(Head(u"TA084"), "請於三日內回覆");
  EXPECT_EQ(Head(u"DataGroup"), "");
  EXPECT_EQ(Enter(u"edDataGroup", u"G99"), "refused E000001");
  EXPECT_EQ(Enter(u"edDataGroup", u"G02"), "");
  EXPECT_EQ(Head(u"DataGroupC"), "外銷群組");
}

}  // namespace
