// The import prepayment's expense rows as a person keeps them in the docked
// sub-grid: a new row's defaults, the tax split of its amount in both
// currencies, the tax typed by hand, the expense total of the header, and
// the save's tax check over every row.
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

using Lemi02HandTest = Lemi02HandTestBase;

TEST_F(Lemi02HandTest, ARowSplitsItsAmountByItsTaxKindAndTheHeaderTotalsTheRows) {
  StartPrepayments();
  TypeHeader(u"PH01");
  ASSERT_EQ(EditRows(), "");
  // A new row under the uniform invoices: the local currency at rate 1, a
  // three-part invoice with the tax added, deductible, at the company's rate.
  EXPECT_EQ(Row({u"TM001", u"TM002", u"TM003", u"TM005", u"TM006", u"TM010", u"TM011", u"TM015", u"TM014", u"TM016"}),
            "A112|PH01|0001|NTD|1|2|2|1|0.05|N");
  TypeAll({{u"TM004", u"E11"}, {u"TM008", u"SX1"}});
  struct Case {
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> typed;
    std::string split;  // TM021|TM022|TM023|TM024
  };
  const Case cases[] = {
      {{{u"TM011", u"1"}, {u"TM007", u"105"}}, "100|5|100|5"},
      // The tax typed by hand: the untaxed amount is what remains.
      {{{u"TM022", u"6"}}, "99|6|99|6"},
      {{{u"TM011", u"2"}, {u"TM007", u"100"}}, "100|5|100|5"},
      {{{u"TM007", u"0"}}, "0|0|0|0"},
  };
  for (const Case& c : cases) {
    TypeAll(c.typed);
    EXPECT_EQ(Row({u"TM021", u"TM022", u"TM023", u"TM024"}), c.split);
  }
  TypeAll({{u"TM007", u"300"}});
  EXPECT_EQ(AddRow(), "");
  EXPECT_EQ(Row({u"TM003"}), "0002");
  TypeAll({{u"TM004", u"E11"}, {u"TM008", u"SX1"}, {u"TM011", u"2"}, {u"TM007", u"200"}});
  EXPECT_EQ(SaveRows(), "");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA033"), 500);
}

// The two-part cash-register invoice carries its tax in the amount: the
// save refuses it on any row, not only on the current one.
TEST_F(Lemi02HandTest, TheSaveRefusesACashRegisterInvoiceWithTaxAddedOnAnyRow) {
  StartPrepayments();
  TypeHeader(u"PH02");
  EnterLines();
  TypeOrderLine(u"0002");
  ASSERT_EQ(EditRows(), "");
  TypeAll({{u"TM004", u"E11"}, {u"TM008", u"SX1"}, {u"TM010", u"3"}, {u"TM011", u"2"}, {u"TM007", u"100"}});
  EXPECT_EQ(AddRow(), "");
  TypeAll({{u"TM004", u"E11"}, {u"TM008", u"SX1"}, {u"TM010", u"2"}, {u"TM011", u"2"}, {u"TM007", u"50"}});
  EXPECT_EQ(SaveRows(), "");
  Answer(u"W100113", plat::ui::mrOk);
  EXPECT_NE(Save().find("E100023"), std::string::npos);
  EXPECT_EQ(StoredRows("SELECT TA002 FROM IPSTA WHERE TA002 = 'PH02'"), Names{});
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// The invoice kinds a row offers are those of the invoice system SYS026
// names: the uniform invoices' seven, or the three letter kinds, which a
// new row then takes with its deduction class locked.
TEST_F(Lemi02HandTest, TheInvoiceKindsOfferedFollowTheInvoiceSystem) {
  struct Case {
    const char* system;
    std::string kinds;
    std::string row;  // TM010, TM015 read-only
  };
  const Case cases[] = {{"1", "1234567", "2|0"}, {"2", "ABC", "A|1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    SetParameter("SYS026", c.system);
    StartPrepayments();
    auto* kinds = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(
        Rows().DBGridDBBTV->GetColumnByFieldName(u"TM010")->Properties());
    ASSERT_NE(kinds, nullptr);
    std::string offered;
    for (int i = 0; i < kinds->ItemCount(); ++i) offered += plat::U8(kinds->Items(i)->Value());
    EXPECT_EQ(offered, c.kinds);
    TypeHeader(u"PH09");
    ASSERT_EQ(EditRows(), "");
    EXPECT_EQ(Row({u"TM010"}) + "|" + (dm->cdsHand->FieldByName(u"TM015")->ReadOnly() ? "1" : "0"), c.row);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

}  // namespace
}  // namespace importtest
