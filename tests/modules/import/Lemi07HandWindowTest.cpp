// The expense invoices of an import expense document as a person keeps them
// in the docked sub-grid: a new line's defaults from the document and its
// supplier, the checks a line is posted through, the header totals that
// follow the lines, the expense code that method "5" keeps, the picks, and
// the lines read back from the database file.
#include "modules/sales/SalesAnswers.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::Variant;
using plat::ui::mrCancel;
using plat::ui::mrOk;

using HandWindowTest = Lemi07HandTestBase;

// A new line takes the document's keys, the next four-digit number, today
// as its invoice date and the supplier's usual invoice kind and tax type:
// a taxed supplier's line is deductible at the company's rate, an exempt
// one's is not and has no rate.
TEST_F(HandWindowTest, ANewLineTakesTheDocumentsKeysAndTheSuppliersInvoiceKindAndTaxType) {
  StartWithSystems();
  struct Case {
    const char16_t* number;
    const char16_t* supplier;
    std::string taxed;  // TK023, TK024, TK027
  };
  const Case cases[] = {{u"H0001", u"SX1", "1|1|0.05"}, {u"H0002", u"SX4", "4|3|0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.supplier));
    NewDocument(c.number, c.supplier, u"NTD");
    ASSERT_EQ(EditInvoices(), "");
    EXPECT_EQ(Invoice({u"TK001", u"TK002", u"TK003", u"TK010", u"TK011", u"TK018", u"TK025", u"TK020"}),
              "A302|" + plat::U8(c.number) + "|0001|N|N|N|N|" + Today());
    EXPECT_EQ(Invoice({u"TK023", u"TK024", u"TK027"}), c.taxed);
    EXPECT_EQ(Invoice({u"TK028", u"TK029", u"TK028C"}), "0|0|0");
    // The invoice kind is the one the supplier check answers.
    Variant answer;
    ASSERT_TRUE(dm->GetCheckData(dm->cdsMain->FieldByName(u"TJ004"), u"PURMA", u"01", Variant(), answer));
    EXPECT_FALSE(salesanswers::AnswerText(answer, 17).empty());
    EXPECT_EQ(Invoice({u"TK022"}), plat::U8(salesanswers::AnswerText(answer, 17)));
    TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}});
    EXPECT_EQ(AddInvoice(), "");
    EXPECT_EQ(Invoice({u"TK003"}), "0002");
    this->Do(ModalStep::Click(u"btnCancel"));
  }
  // A supplier gone from the master since it was typed: the document gets
  // no line unless the person goes on.
  StoreRow(u"PURMA", {{u"MA001", Variant(u"SX9")}, {u"MA002", Variant(u"臨時廠商")}, {u"MA021", Variant(u"NTD")}});
  NewDocument(u"H0003", u"SX9", u"NTD");
  db->Execute(u"DELETE FROM PURMA WHERE MA001 = 'SX9'", {});
  AnswerOnce(u"W000004", mrCancel);
  EXPECT_EQ(EditInvoices(), " W000004");
  EXPECT_EQ(dm->cdsHand->RecordCount(), 0);
  EXPECT_FALSE(IsDataSetEditing(dm->cdsHand));
}

// A line is posted only through the invoice checks: a valid uniform invoice
// of the kinds that name the buyer needs the seller's business number, a
// two-part cash-register invoice carries its tax in the amount, and a
// zero-rated or exempt purchase is not deductible; the line is kept in edit
// until it passes.
TEST_F(HandWindowTest, ALineIsPostedOnlyThroughTheInvoiceChecks) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}});
  struct Case {
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> typed;
    std::string posted;  // the messages of the post
    std::string text;    // the last message's text
  };
  const Case cases[] = {
      {{{u"TK022", u"2"}, {u"TK021", u"AB12345678"}}, " E000003", "E000003 統一編號 不可空白！"},
      {{{u"TK019", u"04595257"}, {u"TK022", u"3"}, {u"TK023", u"2"}}, " E100023", "E100023 [課稅別] 不相符！"},
      // The tax type "3" makes the line not deductible and re-splits it at
      // no rate; choosing a deductible kind again is refused at the post.
      {{{u"TK022", u"2"}, {u"TK023", u"3"}, {u"TK024", u"1"}}, " E100023", "E100023 [課稅別、扣抵區分] 不相符！"},
      {{{u"TK024", u"3"}}, "", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    for (const auto& [field, text] : c.typed) EXPECT_EQ(TypeCell(field, text), "") << plat::U8(field);
    const std::size_t before = driver.Dialogs().size();
    EXPECT_EQ(SaveInvoices(), c.posted);
    if (!c.text.empty()) EXPECT_EQ(MessageTexts(before).back(), c.text);
    EXPECT_EQ(Invoices().Redact(), !c.posted.empty());
  }
  EXPECT_EQ(Invoice({u"TK013", u"TK014", u"TK027", u"TK024"}), "1050|0|0|3");
}

// An invoice number that another line of the sub-grid carries is posted
// only when the person confirms it; a line edited without changing its
// number is not asked about, nor a line without uniform invoice.
TEST_F(HandWindowTest, ASecondLineWithTheSameInvoiceNumberIsPostedOnlyWhenConfirmed) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}, {u"TK019", u"04595257"}, {u"TK021", u"AB12345678"}});
  EXPECT_EQ(SaveInvoices(), "");
  // The line again, its amount changed.
  ASSERT_EQ(EditInvoices(), "");
  EXPECT_EQ(TypeCell(u"TK005", u"1155"), "");
  EXPECT_EQ(SaveInvoices(), "");
  ASSERT_EQ(EditInvoices(), "");
  EXPECT_EQ(AddInvoice(), "");
  TypeAll({{u"TK004", u"E12"}, {u"TK005", u"2100"}, {u"TK019", u"04595257"}, {u"TK021", u"AB12345678"}});
  AnswerOnce(u"W100020", mrCancel);
  EXPECT_EQ(SaveInvoices(), " W100020");
  EXPECT_TRUE(Invoices().Redact());
  EXPECT_EQ(SaveInvoices(), " W100020");
  EXPECT_FALSE(Invoices().Redact());
  EXPECT_EQ(dm->cdsHand->RecordCount(), 2);
  // A third line without uniform invoice, its number dropped.
  ASSERT_EQ(EditInvoices(), "");
  EXPECT_EQ(AddInvoice(), "");
  TypeAll({{u"TK004", u"E12"}, {u"TK005", u"300"}, {u"TK022", u"6"}, {u"TK021", u"AB12345678"}});
  EXPECT_EQ(SaveInvoices(), "");
  EXPECT_EQ(Invoice({u"TK003", u"TK021", u"TK027"}), "0003||0");
}

// The header's expense and cost totals follow every posted line, from the
// lines kept and the one just posted; the invoice totals show the lines'
// goods amounts and taxes; the document is stored with its lines.
TEST_F(HandWindowTest, TheHeaderTotalsFollowTheLinesAndTheLinesAreStoredWithTheDocument) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  const char16_t* const totals[] = {u"TJ012", u"TJ013", u"TJ012C", u"TJ020", u"TJ021", u"TJ020C", u"TJ031"};
  const char16_t* const costs[] = {u"TJ038", u"TJ039", u"TJ038C", u"TJ040", u"TJ041", u"TJ040C", u"TJ029"};
  auto read = [this](const char16_t* const(&fields)[7]) {
    return Heads({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]});
  };
  TypeAll({{u"TK004", u"E11"}, {u"TK005", u"1050"}});
  EXPECT_EQ(AddInvoice(), "");
  EXPECT_EQ(read(totals), "1000|50|1050|1000|50|1050|1050");
  EXPECT_EQ(read(costs), "1000|50|1050|1000|50|1050|1050");
  // Not into the cost.
  TypeAll({{u"TK004", u"E12"}, {u"TK005", u"2100"}});
  EXPECT_EQ(SaveInvoices(), "");
  EXPECT_EQ(read(totals), "3000|150|3150|3000|150|3150|3150");
  EXPECT_EQ(read(costs), "1000|50|1050|1000|50|1050|1050");
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TJ028C1")->DisplayText()), "3,000");
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TJ028C2")->DisplayText()), "150");
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TJ028C3")->DisplayText()), "3,150");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TK001, TK002, TK003, TK004, TK005, TK006, TK013, TK014, TK015, TK016, TK017, TK018, "
                       "TK022, TK023, TK024, TK027, TK028, TK029, TK010, TK011 FROM IPSTK "
                       "WHERE TK002 = 'H0001' ORDER BY TK003"),
            (Names{"A302|H0001|0001|E11|1050.0|5103|1000.0|50.0|1000.0|50.0|Y|N|2|1|1|0.05|1000.0|50.0|N|N",
                   "A302|H0001|0002|E12|2100.0|5104|2000.0|100.0|2000.0|100.0|N|N|2|1|1|0.05|2000.0|100.0|N|N"}));
  EXPECT_EQ(StoredRows("SELECT TJ012, TJ013, TJ020, TJ021, TJ031, TJ038, TJ039, TJ040, TJ041, TJ029 FROM IPSTJ "
                       "WHERE TJ002 = 'H0001'"),
            (Names{"3000.0|150.0|3000.0|150.0|3150.0|1000.0|50.0|1000.0|50.0|1050.0"}));
}

// While a document of allocation method "5" is edited, its expense codes
// stay as they are once the maintain button is pressed.
TEST_F(HandWindowTest, TheExpenseCodeOfAMethodFiveDocumentIsKeptWhileItIsEdited) {
  StoreMethodFiveDocument();
  StartWithSystems(u"", u"TJ002 = N'K0001'");
  this->Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  ASSERT_EQ(Head(u"TJ019"), "5");
  ASSERT_EQ(EditInvoices(), "");
  EXPECT_TRUE(dm->cdsHand->FieldByName(u"TK004")->ReadOnly());
  TypeCell(u"TK004", u"E12");
  EXPECT_EQ(Invoice({u"TK004"}), "E11");
  EXPECT_EQ(TypeCell(u"TK005", u"2100"), "");
}

// F2 lists the expense codes and the accounts, takes a phrase for the
// remark and a date for the invoice date.
TEST_F(HandWindowTest, F2PicksAnExpenseCodeAnAccountAPhraseOrADate) {
  StartWithSystems();
  NewDocument(u"H0001", u"SX1", u"NTD");
  ASSERT_EQ(EditInvoices(), "");
  struct Case {
    const char16_t* field;
    std::string asked;
    const char16_t* picked;
    std::string filled;
  };
  const Case cases[] = {
      {u"TK004", "IPSMA 01 '' ''", u"E12", "E12|倉租|5104"},
      // The list opens on the account the code brought.
      {u"TK006", "ACTMA 01 '' '5104'", u"5103", "E12|倉租|5103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field));
    const std::size_t from = picker->Requests().size();
    picker->Rows(formstest::PickedRows({formstest::PickedRow({c.picked})}));
    PressOn(c.field, u"F2");
    EXPECT_EQ(formstest::AskedPicks(picker->Requests(), from), Names{c.asked});
    EXPECT_EQ(Invoice({u"TK004", u"TK004C", u"TK006"}), c.filled);
  }
  shellTask->Phrase().On(u"GetPhrase2", [](std::vector<Variant>& args) {
    args.resize(4);
    args[3] = Variant(u"倉租三月份");
    return Variant(0);
  });
  PressOn(u"TK012", u"F2");
  EXPECT_EQ(Invoice({u"TK012"}), "倉租三月份");
  // The invoice date from the date pick brings its declaration month.
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240405"));
  PressOn(u"TK020", u"F2");
  EXPECT_EQ(Invoice({u"TK020", u"TK026"}), "20240405|202404");
}

}  // namespace
}  // namespace importtest
