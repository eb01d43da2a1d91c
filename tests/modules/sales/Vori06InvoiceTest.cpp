// The order's e-invoice data: the carrier IDs' characters, the carrier
// check before a save with each of its refusals, the carrier fields of a
// stored order shown, and the card digits a person types.
#include <string>
#include <vector>

#include "platform/dbui/DBControls.h"
#include "platform/ui/PageControls.h"
#include "tests/modules/sales/Vori06Support.h"

namespace invoicetest {

using salestest::ModalStep;

// Calls the character check directly, without a window. Kind 1 takes capitals, digits, '+', '-'
// and '.', while kinds 2 and 3 take two capitals followed by digits. Kind 7 shows that a kind
// without a rule of its own accepts the text as it is.
TEST(CheckCarrierCode, EachKindTakesOnlyItsCharacters) {
  struct Case {
    int kind;
    const char16_t* code;
    bool fits;
  };
  const Case cases[] = {
      {1, u"/ABC+123", true},          {1, u"/A.B-Z09", true},         {1, u"/abc+123", false},
      {1, u"/ABC 123", false},         {1, u"XABC+123", true},  // the first position is the caller's
      {1, u"/ABC+12*", false},         {2, u"AB12345678901234", true}, {2, u"Ab12345678901234", false},
      {2, u"1B12345678901234", false}, {3, u"AB12345678901234", true}, {3, u"AB1234567890123X", false},
      {3, u"ABX2345678901234", false}, {7, u"anything", true},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckCarrierCode(c.kind, c.code), c.fits) << c.kind << " " << plat::U8(c.code);
}

class InvoiceTest : public salestest::Vori06Test {
 protected:
  // Looks the field up on each call instead of keeping a pointer, so it follows the dataset of the
  // window started last.
  plat::data::Field* Head(plat::WideView name) const { return dm->cdsMain->FieldByName(name); }
};

TEST_F(InvoiceTest, TheCarrierCheckRefusesEachInconsistentCarrierWithItsMessage) {
  StartWithSystems(u"");
  AddOrder();
  struct Case {
    const char* what;
    const char16_t *business, *type, *visible, *hidden, *donation;
    std::string outcome;
  };
  // Each refused row breaks one rule, so its code names that rule. "ABC+1234" still has eight
  // characters and lacks only the slash; "/ABC+12" has the slash and lacks a character. The last
  // row shows that differing visible and hidden codes pass for a type other than 3J0002 and
  // CQ0001.
  const Case cases[] = {
      {"no carrier", u"", u"", u"", u"", u"", "ok"},
      {"a mobile barcode", u"", u"3J0002", u"/ABC+123", u"/ABC+123", u"", "ok"},
      {"a business buyer's mobile barcode", u"12345675", u"3J0002", u"/ABC+123", u"/ABC+123", u"", "ok"},
      {"a business buyer's other carrier", u"12345675", u"EG0478", u"X", u"X", u"", "E102154"},
      {"a business buyer's donation", u"12345675", u"", u"", u"", u"919", "E102155"},
      {"a mobile barcode in lower case", u"", u"3J0002", u"/abc+123", u"/abc+123", u"", "E102156"},
      {"a mobile barcode without its slash", u"", u"3J0002", u"ABC+1234", u"ABC+1234", u"", "E102156"},
      {"a mobile barcode of seven characters", u"", u"3J0002", u"/ABC+12", u"/ABC+12", u"", "E102156"},
      {"a mobile barcode hidden otherwise", u"", u"3J0002", u"/ABC+123", u"/ABC+124", u"", "E102156"},
      {"a certificate", u"", u"CQ0001", u"AB12345678901234", u"AB12345678901234", u"", "ok"},
      {"a certificate with a letter among its digits", u"", u"CQ0001", u"AB1234567890123C", u"AB1234567890123C", u"",
       "E102157"},
      {"a certificate of fifteen characters", u"", u"CQ0001", u"AB1234567890123", u"AB1234567890123", u"", "E102157"},
      {"a certificate hidden otherwise", u"", u"CQ0001", u"AB12345678901234", u"AB12345678901235", u"", "E102157"},
      {"another carrier type", u"", u"EG0478", u"whatever", u"else", u"", "ok"},
  };
  // One order serves all rows, so each pass writes all five fields, the empty ones too; otherwise
  // a donation code or carrier of an earlier row would decide the outcome.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Both guards end with this block, so they cover the field writes but not the call to
      // CheckEinvoice.
      TSwitchCleared master(form->G_Valid2), lines(form->G_Valid);
      SetFieldByString(Head(u"TC124"), c.business, false);
      SetFieldByString(Head(u"TC135"), c.type, false);
      SetFieldByString(Head(u"TC133"), c.visible, false);
      SetFieldByString(Head(u"TC138"), c.hidden, false);
      SetFieldByString(Head(u"TC142"), c.donation, false);
    }
    // The dialog list grows from row to row. Without this count, an abort that showed nothing
    // would be credited with the code of an earlier row; with it, the outcome is "silent", which
    // matches no expected value.
    const std::size_t before = driver.Dialogs().size();
    std::string outcome = "ok";
    try {
      form->CheckEinvoice();
    } catch (const plat::AbortError&) {
      outcome = driver.Dialogs().size() > before ? plat::U8(driver.Dialogs().back().request.code) : "silent";
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

// A stored order is shown with its carrier data as stored; the controls
// open only for a carrier invoice of a customer who takes them.
TEST_F(InvoiceTest, ShowingAStoredOrderKeepsItsCarrierDataAndOpensTheControlsByTheInvoice) {
  struct Case {
    const char16_t* kind;
    bool open;
  };
  // Only TC121 differs between the passes, so it alone accounts for the controls being open or
  // closed.
  for (const Case& c : {Case{u"3", false}, Case{u"7", true}}) {
    SCOPED_TRACE(plat::U8(c.kind));
    // The second pass inserts the same order number again, so the row of the first must go before
    // the window is started anew.
    db->Execute(u"DELETE FROM COPTC");
    db->Execute(
        u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, TC121, "
        u"TC133, TC135, TC138) VALUES ('DEMO', 'DEMO', '20240105', 1, '2201', '20240100001', '20240105', 'C004', "
        u"'NTD', 'N', ?, '/ABC+123', '3J0002', '/ABC+123')",
        {Variant(c.kind)});
    StartWithSystems(u"");
    ASSERT_FALSE(dm->cdsMain->IsEmpty());
    // C004 takes carrier invoices.
    {
      // Checks the precondition of the open case: were the customer's setting not "1", closed
      // controls would say nothing about the invoice kind.
      plat::data::Field* format = Head(u"TC004C17");
      ASSERT_EQ(format->AsWideString(), u"1");
    }
    form->seteinvoiceState();
    // Runs after seteinvoiceState, so it also proves that closing the controls for kind 3 does not
    // empty the fields.
    for (const char16_t* name : {u"TC133", u"TC135", u"TC138"})
      EXPECT_FALSE(Head(name)->AsWideString().empty()) << plat::U8(name);
    EXPECT_EQ(form->edTC133->Enabled(), c.open);
    EXPECT_EQ(form->btnTC142->Enabled(), c.open);
    EXPECT_EQ(form->edTC138->GetColor(), c.open ? plat::ui::clWindow : plat::ui::clBtnFace);
  }
}

// Only the card's digits reach the field; Backspace corrects them.
TEST_F(InvoiceTest, TheCardDigitsTakeOnlyDigits) {
  StartWithSystems(u"");
  AddOrder();
  // Brings the page forward before the typing; if no page control is found under that name, the
  // step is skipped.
  if (auto* pages = dynamic_cast<plat::ui::PageControl*>(form->FindComponent(u"pgHead")))
    pages->SetActivePage(dynamic_cast<plat::ui::TabSheet*>(form->FindComponent(u"TabSheet8")));
  // The letter in the middle shows that a rejected key is dropped alone: the 4 after it still
  // arrives, giving 124.
  Type(u"edTC066", u"12a4");
  EXPECT_EQ(Shown(u"edTC066"), "124");
  // The handler takes the key by reference and rejects it by setting it to 0. The control
  // character must come back unchanged, while the printable '-' is cleared.
  plat::WideChar key = u'\x16';
  form->edTC066KeyPress(form->edTC066, key);
  EXPECT_EQ(key, u'\x16');
  key = u'-';
  form->edTC066KeyPress(form->edTC066, key);
  EXPECT_EQ(key, 0);
}

}  // namespace invoicetest
