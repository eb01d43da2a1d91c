// The customer's confirmation of a stored quotation as a person meets it:
// the button clicked on a confirmed quotation in browse phase, the
// acceptance stored, and the customer prices written back into (or, on
// withdrawal, taken out of and put back into) the price tables, read back
// from the database file; the write-back as one transaction, which leaves
// every price table as it was when its last statement fails.
#include <string>
#include <utility>

#include "modules/sales/SalesAnswers.h"
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::Variant;
using plat::ui::ModalStep;
using quotetest::Names;

class Vori05ConfirmTest : public quotetest::Vori05Test {
 protected:
  // The window on the stored quotation of the number (type 2101).
  void Open(const char* number, plat::WideView systems = u"") {
    StartWithSystems(systems, u"TA001 = N'2101' AND TA002 = N'" + plat::W(number) + u"'");
    ASSERT_EQ(Head(u"TA002"), number);
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The person clicks the confirmation button: the coded messages it
  // showed.
  Names Click() {
    NewMessages();
    Do(ModalStep::Click(u"btnCustConfirm"));
    return NewMessages();
  }
  std::string StoredAcceptance(const char* number) {
    const Names rows =
        StoredRows(std::string("SELECT TA016 FROM COPTA WHERE TA001 = '2101' AND TA002 = '") + number + "'");
    return rows.empty() ? "none" : rows[0];
  }
  Names Prices() {
    return StoredRows(
        "SELECT MB002, MB003, MB017, MB007, MB008, MB009, MB013, MB018, IFNULL(MODIFIER, ''), IFNULL(TRANS_NAME, '') "
        "FROM COPMB WHERE MB001 = 'C001' AND MB017 = '20240401' ORDER BY MB002, MB003");
  }
  Names Breaks() {
    return StoredRows(
        "SELECT MC002, MC003, MC005, MC006, MC007, MC008 FROM COPMC WHERE MC001 = 'C001' AND MC009 = '20240401' "
        "ORDER BY MC002, MC003, MC005");
  }
  Names ControlPrices() {
    return StoredRows(
        "SELECT MH002, MH003, MH017, MH023, MH007, MH008, MH009, MH013 FROM PCCMH WHERE MH001 = 'C001' "
        "ORDER BY MH002, MH003, MH023");
  }
  Names ControlBreaks() {
    return StoredRows(
        "SELECT MI002, MI003, MI005, MI006, MI007, MI008, MI015 FROM PCCMI WHERE MI001 = 'C001' "
        "ORDER BY MI002, MI003, MI005");
  }
  bool Pressed() const { return form->btnCustConfirm->Down(); }
};

// Accepting QC0003: A001 in PCS updates QC0002's older price and replaces
// its breaks, the two BOX lines of one key insert the row and then update
// it (the later line's price stays), and A004's price, which a later
// quotation set, is left with its breaks. Withdrawing it again puts
// QC0002's price back where QC0003 wrote one, and only takes the others
// out.
TEST_F(Vori05ConfirmTest, AcceptanceWritesTheQuotedPricesAndWithdrawalPutsTheAcceptedOnesBack) {
  Open("QC0003");
  EXPECT_EQ(Click(), Names{});
  EXPECT_EQ(StoredAcceptance("QC0003"), "Y");
  EXPECT_TRUE(Pressed());
  EXPECT_EQ(Prices(), (Names{"A001|BOX|20240401|N|1100.0|20240315|N||DEMO|VORI05",
                             "A001|PCS|20240401|Y|100.0|20240315|N|20250331|DEMO|VORI05",
                             "A004|PCS|20240401|Y|45.0|20241231|N|||"}));
  EXPECT_EQ(Breaks(),
            (Names{"A001|PCS|10.0|98.0|十以上|0.98", "A001|PCS|50.0|96.0|五十以上|0.96", "A004|PCS|5.0|44.0||1.0"}));
  // Nothing of the price control without its system.
  EXPECT_EQ(ControlPrices(), Names{});

  EXPECT_EQ(Click(), Names{});
  EXPECT_EQ(StoredAcceptance("QC0003"), "N");
  EXPECT_FALSE(Pressed());
  EXPECT_EQ(Prices(), (Names{"A001|PCS|20240401|N|95.0|20240310|N|20241231||"}));
  EXPECT_EQ(Breaks(), Names{});
}

// Withdrawing QC0002's acceptance puts back the prices and breaks of QC0001,
// the other accepted quotation of the key: its two lines of the key, the
// first inserting the row and the second, of a tax-free item type, writing
// over it, with a tax-included flag of QC0001's own (tax type "1"), which
// below the item-tax version takes the tax type alone. QC0001's own
// acceptance is not withdrawn while a confirmed order line quotes it.
TEST_F(Vori05ConfirmTest, WithdrawalRestoresTheOtherAcceptedQuotationAndIsRefusedWhileAnOrderQuotesIt) {
  Open("QC0002");
  EXPECT_EQ(Click(), Names{});
  EXPECT_EQ(StoredAcceptance("QC0002"), "N");
  EXPECT_FALSE(Pressed());
  const std::string kept = "A004|PCS|20240401|Y|45.0|20241231|N|||";
  EXPECT_EQ(Prices(), (Names{"A001|PCS|20240401|N|88.0|20240301|N|20240930|DEMO|VORI05", kept}));
  EXPECT_EQ(Breaks(), (Names{"A001|PCS|20.0|81.0|二十以上|0.9", "A004|PCS|5.0|44.0||1.0"}));
  // Accepted again, QC0002's later date takes the row over and its line,
  // priced without breaks, takes QC0001's breaks out.
  EXPECT_EQ(Click(), Names{});
  EXPECT_EQ(Prices(), (Names{"A001|PCS|20240401|N|95.0|20240310|N|20241231|DEMO|VORI05", kept}));
  EXPECT_EQ(Breaks(), (Names{"A004|PCS|5.0|44.0||1.0"}));

  SetDBVersion("HXDB15.0.0010");
  Open("QC0002");
  EXPECT_EQ(Click(), Names{});
  EXPECT_EQ(Prices(), (Names{"A001|PCS|20240401|N|88.0|20240301|Y|20240930|DEMO|VORI05", kept}));

  Open("QC0001");
  const Names prices = Prices(), breaks = Breaks();
  EXPECT_EQ(Click(), Names{"E101831"});
  EXPECT_NE(MessageTexts().back().find("2201-QC-ORDER1"), std::string::npos) << MessageTexts().back();
  EXPECT_EQ(StoredAcceptance("QC0001"), "Y");
  EXPECT_EQ(Head(u"TA016"), "Y");
  EXPECT_EQ(Prices(), prices);
  EXPECT_EQ(Breaks(), breaks);
}

// A quotation without a customer is refused before anything changes, a
// type that does not write prices back only turns the acceptance, and a
// quotation being entered is not accepted at all.
TEST_F(Vori05ConfirmTest, WithoutACustomerOrWhileEnteredNothingChangesAndATypeWithoutWriteBackOnlyTurnsTheFlag) {
  const Names prices = Prices(), breaks = Breaks();
  db->Execute(u"UPDATE COPTA SET TA004 = '' WHERE TA002 = 'QC0003'");
  Open("QC0003");
  EXPECT_EQ(Click(), Names{"E101946"});
  EXPECT_EQ(StoredAcceptance("QC0003"), "N");
  EXPECT_FALSE(Pressed());
  EXPECT_EQ(Prices(), prices);

  db->Execute(u"UPDATE COPTA SET TA004 = 'C001' WHERE TA002 = 'QC0003'");
  db->Execute(u"UPDATE CMSMQ SET MQ018 = 'N' WHERE MQ001 = '2101'");
  Open("QC0003");
  EXPECT_EQ(Click(), Names{});
  EXPECT_EQ(StoredAcceptance("QC0003"), "Y");
  EXPECT_TRUE(Pressed());
  EXPECT_EQ(Prices(), prices);
  EXPECT_EQ(Breaks(), breaks);

  // While a quotation is being entered the button is off, and its handler
  // does nothing were it reached.
  AddQuotation();
  const std::string entered = Head(u"TA016");
  EXPECT_FALSE(form->btnCustConfirm->Enabled());
  form->btnCustConfirmClick(nullptr);
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(Head(u"TA016"), entered);
  EXPECT_EQ(StoredAcceptance("QC0003"), "Y");
  EXPECT_EQ(Prices(), prices);
}

// A failure of the last statement of the write-back (the last break)
// leaves every price table as it was and the acceptance as stored before;
// the person is told.
TEST_F(Vori05ConfirmTest, AFailureOfTheLastStatementLeavesEveryPriceTableAndTheAcceptanceAsTheyWere) {
  SetDBVersion(plat::U8(kQuotePriceControlTag));
  db->Execute(
      u"CREATE TRIGGER PCCMI_REFUSED BEFORE INSERT ON PCCMI WHEN CAST(NEW.MI005 AS REAL) = 50 "
      u"BEGIN SELECT RAISE(ABORT, 'break refused'); END");
  const Names prices = Prices(), breaks = Breaks(), control = ControlPrices(), controlBreaks = ControlBreaks();
  Open("QC0003", u"PCC");
  EXPECT_EQ(Click(), Names{"E900345"});
  EXPECT_NE(MessageTexts().back().find("break refused"), std::string::npos) << MessageTexts().back();
  EXPECT_EQ(StoredAcceptance("QC0003"), "N");
  EXPECT_EQ(Head(u"TA016"), "N");
  EXPECT_FALSE(Pressed());
  EXPECT_EQ(Prices(), prices);
  EXPECT_EQ(Breaks(), breaks);
  EXPECT_EQ(ControlPrices(), control);
  EXPECT_EQ(ControlBreaks(), controlBreaks);
}

// From the price-control version with its system in use, PCCMH and PCCMI
// follow COPMB and COPMC under the filler key; a row of the key under
// another filler is neither read nor changed, and A004, whose COPMB price a
// later quotation set, still gets its price-control row, since each pair
// tests its own date.
TEST_F(Vori05ConfirmTest, ThePriceControlTablesFollowFromTheirVersionWithTheirSystem) {
  db->Execute(
      u"INSERT INTO PCCMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH005, MH007, MH008, "
      u"MH009, MH013, MH017, MH018, MH023) VALUES ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'PCS', 'NTD', '', "
      u"'N', 70, '20991231', 'N', '20240401', '', 'P-OTHER')");
  SetDBVersion(plat::U8(kQuotePriceControlTag));
  Open("QC0003", u"PCC");
  EXPECT_EQ(Click(), Names{});
  const std::string filler = "####################";
  EXPECT_EQ(ControlPrices(),
            (Names{"A001|BOX|20240401|" + filler + "|N|1100.0|20240315|N",
                   "A001|PCS|20240401|" + filler + "|Y|100.0|20240315|N", "A001|PCS|20240401|P-OTHER|N|70.0|20991231|N",
                   "A004|PCS|20240401|" + filler + "|N|40.0|20240315|N"}));
  EXPECT_EQ(ControlBreaks(),
            (Names{"A001|PCS|10.0|98.0|十以上|0.98|" + filler, "A001|PCS|50.0|96.0|五十以上|0.96|" + filler}));

  // An earlier version, or the system not in use: COPMB and COPMC only.
  db->Execute(u"DELETE FROM PCCMH WHERE MH023 <> 'P-OTHER'");
  db->Execute(u"DELETE FROM PCCMI");
  db->Execute(u"UPDATE COPTA SET TA016 = 'N' WHERE TA002 = 'QC0003'");
  for (const auto& [version, systems] : {std::pair<std::string, const char16_t*>{plat::U8(kQuotePriceControlTag), u""},
                                         {plat::U8(kQuoteItemTaxTag), u"PCC"}}) {
    SetDBVersion(version);
    Open("QC0003", systems);
    EXPECT_EQ(Click(), Names{}) << version;
    EXPECT_EQ(StoredAcceptance("QC0003"), "Y") << version;
    EXPECT_EQ(ControlPrices(), (Names{"A001|PCS|20240401|P-OTHER|N|70.0|20991231|N"})) << version;
    EXPECT_EQ(ControlBreaks(), Names{}) << version;
    db->Execute(u"UPDATE COPTA SET TA016 = 'N' WHERE TA002 = 'QC0003'");
  }
}

// The confirmed quoted price is what the next line of the customer, item,
// unit and currency is priced at: the server's customer price reads the
// rows the acceptance wrote, at its breaks.
TEST_F(Vori05ConfirmTest, TheServersCustomerPriceAnswersTheAcceptedQuotedPrice) {
  Open("QC0003");
  ASSERT_EQ(Click(), Names{});
  const auto price = [this](double quantity) {
    return salesanswers::FirstNumberOf(form->FBrain->GetCounter(
        u"CopUnitPrice", plat::VarArrayOf({Variant(u"C001"), Variant(u"A001"), Variant(u"PCS"), Variant(u"NTD"),
                                           Variant(u"2"), Variant(u"20240420"), Variant(quantity), Variant(0.05),
                                           Variant(u""), Variant(1.0), Variant(u""), Variant(u"")})));
  };
  EXPECT_DOUBLE_EQ(price(1), 100);
  EXPECT_DOUBLE_EQ(price(10), 98);
  EXPECT_DOUBLE_EQ(price(60), 96);
}

}  // namespace
