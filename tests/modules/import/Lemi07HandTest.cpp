// The rules of an import expense document's expense invoices as a person
// meets them typing into the docked sub-grid: the tax split of an expense
// amount in both currencies for each tax type, the expense code and the
// account, the invoice number and the business number, the declaration
// month, and the re-split of every line.
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::ui::mrCancel;
using plat::ui::mrOk;

using HandRulesTest = Lemi07HandTestBase;

const std::initializer_list<const char16_t*> kSplit = {u"TK013", u"TK014", u"TK015", u"TK016",
                                                       u"TK028", u"TK029", u"TK028C"};

// The split of an expense amount by tax type, in US dollars at 30 and in
// the local currency: tax included, 1050 at 5 %, gives the tax routine's 50
// and 1000 untaxed, and locally 31500 less its tax; the invoice amounts
// follow the local amounts.
TEST_F(HandRulesTest, AnExpenseAmountIsSplitByItsTaxTypeInBothCurrencies) {
  StartWithSystems();
  struct Case {
    const char16_t* currency;
    const char16_t* taxType;
    const char16_t* amount;
    std::string split;  // TK013 .. TK016, TK028, TK029, TK028C
    std::string rate;   // TK027, TK024
  };
  const Case cases[] = {
      {u"USD", u"1", u"1050", "1000|50|30000|1500|30000|1500|31500", "0.05|1"},
      {u"USD", u"2", u"1000", "1000|50|30000|1500|30000|1500|31500", "0.05|1"},
      {u"USD", u"3", u"1000", "1000|0|30000|0|30000|0|30000", "0|3"},
      {u"USD", u"4", u"1000", "1000|0|30000|0|30000|0|30000", "0|3"},
      {u"USD", u"9", u"1000", "1000|0|30000|0|30000|0|30000", "0|3"},
      {u"USD", u"1", u"0", "0|0|0|0|0|0|0", "0.05|1"},
      {u"NTD", u"1", u"1050", "1000|50|1000|50|1000|50|1050", "0.05|1"},
      {u"NTD", u"2", u"1000", "1000|50|1000|50|1000|50|1050", "0.05|1"},
  };
  const char16_t* currency = u"";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    if (plat::WideView(currency) != c.currency) {
      if (n > 1) this->Do(ModalStep::Click(u"btnCancel"));
      currency = c.currency;
      NewDocument(u"H0001", u"SX1", currency);
      ASSERT_EQ(EditInvoices(), "");
      TypeAll({{u"TK004", u"E11"}});
    }
    TypeAll({{u"TK023", c.taxType}, {u"TK005", c.amount}});
    EXPECT_EQ(Invoice(kSplit), c.split);
    EXPECT_EQ(Invoice({u"TK027", u"TK024"}), c.rate);
  }
}

// An amount or a rate below zero is refused and the line keeps its split;
// a rate typed re-splits the amount.
TEST_F(HandRulesTest, ANegativeAmountOrRateIsRefusedAndATypedRateReSplits) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}});
  EXPECT_EQ(TypeCell(u"TK005", u"-1"), "refused E100012");
  EXPECT_EQ(TypeCell(u"TK027", u"-5"), "refused E100012");
  EXPECT_EQ(MessageTexts().back(), "E100012 數值不可小於零！營業稅率");
  EXPECT_EQ(Invoice({u"TK005", u"TK027"}), "1050|0.05");
  EXPECT_EQ(TypeCell(u"TK027", u"10"), "");
  EXPECT_EQ(Invoice(kSplit), "955|95|955|95|955|95|1050");
}

// The expense code brings its name, account and cost flag, and marks the
// line a tax payment when it is the code the module's parameters name; an
// unknown code is kept only when confirmed. An account brings its name; one
// the chart lacks is told and kept.
TEST_F(HandRulesTest, TheExpenseCodeAndTheAccountFillTheirNamesAndTheTaxPaymentMark) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  const std::initializer_list<const char16_t*> filled = {u"TK004", u"TK004C", u"TK006", u"TK006C", u"TK017", u"TK018"};
  struct Case {
    const char16_t* field;
    const char16_t* typed;
    std::string outcome;
    std::string line;
  };
  const Case cases[] = {
      {u"TK004", u"E11", "", "E11|進口運費|5103|進口運費|Y|N"},
      {u"TK004", u"E13", "", "E13|進口營業稅|5105|進項稅額|N|Y"},
      {u"TK004", u"E12", "", "E12|倉租|5104|倉儲費用|N|N"},
      {u"TK006", u"5101", "", "E12|倉租|5101|進口費用|N|N"},
      {u"TK006", u"9999", " E100009", "E12|倉租|9999||N|N"},
      {u"TK004", u"EXX", "refused W000004", "E12|倉租|9999||N|N"},
  };
  AnswerOnce(u"W000004", mrCancel);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    EXPECT_EQ(TypeCell(c.field, c.typed), c.outcome);
    EXPECT_EQ(Invoice(filled), c.line);
  }
}

// The invoice number by invoice kind: a malformed number of a two-part
// invoice is kept when confirmed, other kinds refuse a wrong length or
// form; a number another document's line carries asks for consent; a line
// without uniform invoice has neither number nor rate. A business number
// with a wrong check digit is kept only when confirmed.
TEST_F(HandRulesTest, TheInvoiceNumberAndTheBusinessNumberAreChecked) {
  StoreMethodFiveDocument();
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}});
  struct Case {
    const char16_t* kind;
    const char16_t* field;
    const char16_t* typed;
    const char16_t* asked;  // the warning answered, with the answer
    plat::ui::ModalResult answer;
    std::string outcome;
    std::string line;  // TK021, TK019, TK027
  };
  const Case cases[] = {
      {u"1", u"TK021", u"AB1234", u"W100088", mrCancel, "refused W100088", "||0.05"},
      {u"1", u"TK021", u"AB1234", u"W100088", mrOk, " W100088", "AB1234||0.05"},
      {u"2", u"TK021", u"AB1234567", nullptr, mrOk, "refused E100044", "AB1234||0.05"},
      {u"2", u"TK021", u"ab12345678", nullptr, mrOk, "refused E100068", "AB1234||0.05"},
      {u"2", u"TK021", u"AB12345678", nullptr, mrOk, "", "AB12345678||0.05"},
      {u"2", u"TK021", u"CD87654321", u"W100020", mrCancel, "refused W100020", "AB12345678||0.05"},
      {u"2", u"TK021", u"CD87654321", u"W100020", mrOk, " W100020", "CD87654321||0.05"},
      {u"2", u"TK019", u"12345678", u"W100021", mrCancel, "refused W100021", "CD87654321||0.05"},
      {u"2", u"TK019", u"12345678", u"W100021", mrOk, " W100021", "CD87654321|12345678|0.05"},
      {u"2", u"TK019", u"04595257", nullptr, mrOk, "", "CD87654321|04595257|0.05"},
      {u"6", u"TK021", u"EF11112222", nullptr, mrOk, "", "|04595257|0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    EXPECT_EQ(TypeCell(u"TK022", c.kind), "");
    if (c.asked) AnswerOnce(c.asked, c.answer);
    EXPECT_EQ(TypeCell(c.field, c.typed), c.outcome);
    EXPECT_EQ(Invoice({u"TK021", u"TK019", u"TK027"}), c.line);
  }
}

// The declaration month is the later of the invoice's and the document's
// dates, and no month before the first open one is taken.
TEST_F(HandRulesTest, TheDeclarationMonthFollowsTheLaterDateAndAClosedMonthIsRefused) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD", u"2024/03/10");
  ASSERT_EQ(Head(u"TJ003"), "20240310");
  ASSERT_EQ(EditInvoices(), "");
  TypeAll({{u"TK004", u"E11"}});
  struct Case {
    const char16_t* typed;
    std::string outcome;
    std::string line;  // TK020, TK026
  };
  const Case cases[] = {
      {u"2024/04/15", "", "20240415|202404"},
      {u"2024/02/15", "", "20240215|202403"},
      {u"2024/03/31", "", "20240331|202403"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    EXPECT_EQ(TypeCell(u"TK020", c.typed), c.outcome);
    EXPECT_EQ(Invoice({u"TK020", u"TK026"}), c.line);
  }
  EXPECT_EQ(TypeCell(u"TK026", u"2023/12"), "refused E101001");
  EXPECT_EQ(Invoice({u"TK026"}), "202403");
}

// Every line split anew and the header re-totalled from all lines and the
// lines that go into the cost, the current line kept.
TEST_F(HandRulesTest, EveryLineIsSplitAnewAndTheHeaderReTotalled) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"USD");
  ASSERT_EQ(EditInvoices(), "");
  TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}});
  EXPECT_EQ(AddInvoice(), "");
  TypeAll({{u"TK004", u"E12"}, {u"TK023", u"2"}, {u"TK005", u"2000"}});
  EXPECT_EQ(SaveInvoices(), "");
  // The rate changed under the split lines.
  TypeOnPage(u"edTJ009", u"31");
  this->Do(ModalStep::Focus(u"edTJ015"));
  ASSERT_TRUE(dm->UpdateHandMoneyField());
  EXPECT_EQ(Invoice({u"TK003"}), "0002");
  EXPECT_EQ(Invoice(kSplit), "2000|100|62000|3100|62000|3100|65100");
  EXPECT_EQ(Heads({u"TJ012", u"TJ013", u"TJ012C", u"TJ020", u"TJ021", u"TJ020C"}), "3000|150|3150|93000|4650|97650");
  EXPECT_EQ(Heads({u"TJ038", u"TJ039", u"TJ038C", u"TJ040", u"TJ041", u"TJ040C"}), "1000|50|1050|31000|1550|32550");
}

}  // namespace
}  // namespace importtest
