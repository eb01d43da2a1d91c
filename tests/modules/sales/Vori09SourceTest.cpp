// The return checked as a whole against what its delivery lines, its
// invoices and its instalment order allow: the lines typed into the window
// as a person types them (linked to their delivery or order lines by their
// keys), what other returns, receivables and orders hold written into the
// server's database as the other programs leave it, then the check run on
// the window and the messages it showed read.
#include <string>
#include <vector>

#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalResult;
using plat::ui::ModalStep;
using returntest::Names;

class Vori09SourceTest : public returntest::Vori09LinkTest {
 protected:
  // A new return of C001 (type 2401) typed, its first line under the focus.
  void BeginReturn() {
    Start(u"TI001 <> N''");
    TypeReturnHeader();
    EnterLines();
  }
  // A line linked to the delivery line by its keys, its quantity and gift
  // quantity typed over what the link proposed; "" for none keeps it.
  void TypeDelivered(plat::WideView number, plat::WideView line, plat::WideView quantity, plat::WideView gift = u"",
                     plat::WideView quantityType = u"") {
    NextLine();
    TypeIntoLine(u"TJ015", u"2301");
    TypeIntoLine(u"TJ016", number);
    ASSERT_NE(TypeIntoLine(u"TJ017", line), "refused");
    if (!quantityType.empty()) TypeIntoLine(u"TJ046", quantityType);
    TypeIntoLine(u"TJ007", quantity);
    if (!gift.empty()) TypeIntoLine(u"TJ047", gift);
  }
  // A line of the item without a source document.
  void TypeUnlinked(plat::WideView item, plat::WideView quantity) {
    NextLine();
    TypeIntoLine(u"TJ004", item);
    TypeIntoLine(u"TJ007", quantity);
  }
  void NextLine() {
    if (!Line(u"TJ004").empty()) Key(u"Down");
  }
  // Another return of the delivery line 2301-20240310001-0001, stored and
  // not yet confirmed, as another person left it.
  void StoreOtherReturn(plat::WideView number, double quantity, double gift = 0) {
    StoreRow(u"COPTI", {{u"TI001", Variant(u"2401")},
                        {u"TI002", Variant(plat::WideString(number))},
                        {u"TI004", Variant(u"C001")},
                        {u"TI019", Variant(u"N")}});
    StoreRow(u"COPTJ", {{u"TJ001", Variant(u"2401")},
                        {u"TJ002", Variant(plat::WideString(number))},
                        {u"TJ003", Variant(u"0001")},
                        {u"TJ004", Variant(u"A001")},
                        {u"TJ007", Variant(quantity)},
                        {u"TJ008", Variant(u"PCS")},
                        {u"TJ015", Variant(u"2301")},
                        {u"TJ016", Variant(u"20240310001")},
                        {u"TJ017", Variant(u"0001")},
                        {u"TJ021", Variant(u"N")},
                        {u"TJ047", Variant(gift)}});
  }
  void DropOtherReturn(plat::WideView number) {
    db->Execute(u"DELETE FROM COPTJ WHERE TJ002 = ?", {Variant(plat::WideString(number))});
    db->Execute(u"DELETE FROM COPTI WHERE TI002 = ?", {Variant(plat::WideString(number))});
  }
  // The seeded return 2401-20240300009 (4 and a gift of 1 of the delivery
  // line) confirmed, voided or pending again.
  void SeededReturn(plat::WideView state) {
    db->Execute(u"UPDATE COPTI SET TI019 = ? WHERE TI002 = '20240300009'", {Variant(plat::WideString(state))});
  }
  // The check run on the window: the messages it showed, then "passed" or
  // "refused".
  Names Check() {
    const std::size_t seen = driver.Dialogs().size();
    std::string outcome;
    try {
      outcome = form->CheckSourceLimits() ? "passed" : "false";
    } catch (const plat::AbortError&) {
      outcome = "refused";
    }
    Names out = MessageTexts(seen);
    out.push_back(outcome);
    return out;
  }
};

// ---- Delivery lines ----

// Two lines of one delivery line count together with the other returns
// still pending and the confirmed ones against what it delivered (10); the
// message names what is left for this return, and a line without its
// whole delivery line takes no part.
TEST_F(Vori09SourceTest, TheLinesOfADeliveryLineWithThePendingAndReturnedFiguresMayNotPassWhatItDelivered) {
  BeginReturn();
  TypeDelivered(u"20240310001", u"0001", u"3", u"0");
  TypeDelivered(u"20240310001", u"0001", u"2", u"0");
  TypeUnlinked(u"A001", u"50");
  struct Case {
    const char* what;
    const char16_t* seeded;  // the state of the seeded return of 4
    double other;            // another pending return of the delivery line, 0 for none
    Names outcome;
  };
  const Case cases[] = {
      {"3 + 2 and 4 pending", u"N", 0, {"passed"}},
      {"3 + 2, 4 returned and 2 pending: 11",
       u"Y",
       2,
       {"E101028 銷退數量已超過銷貨單可退數量！剩餘可退數量：4", "refused"}},
      {"3 + 2 and 4 returned", u"Y", 0, {"passed"}},
      {"3 + 2, 4 returned and 1 pending: just all of it", u"Y", 1, {"passed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeededReturn(c.seeded);
    DropOtherReturn(u"20240300011");
    if (c.other > 0) StoreOtherReturn(u"20240300011", c.other);
    EXPECT_EQ(Check(), c.outcome);
  }

  // Saved and opened again, the return's own stored lines are no other
  // return's pending ones.
  SeededReturn(u"N");
  DropOtherReturn(u"20240300011");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
  ASSERT_EQ(StoredRows("SELECT SUM(TJ007) FROM COPTJ WHERE TJ002 = '" + Head(u"TI002") + "'"), Names{"55.0"});
  Do(ModalStep::Click(u"btnEdit"));
  SeededReturn(u"Y");
  EXPECT_EQ(Check(), Names{"passed"});
  StoreOtherReturn(u"20240300011", 2);
  EXPECT_EQ(Check(), (Names{"E101028 銷退數量已超過銷貨單可退數量！剩餘可退數量：4", "refused"}));

  // The person saves it so: the save's check refuses it, and the return
  // stays as stored, in edit.
  const std::size_t seen = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnOK"));
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(MessageTexts(seen), Names{"E101028 銷退數量已超過銷貨單可退數量！剩餘可退數量：4"});
  EXPECT_EQ(form->DataPhase(), dpEdit);
  EXPECT_EQ(StoredRows("SELECT SUM(TJ007) FROM COPTJ WHERE TJ002 = '" + Head(u"TI002") + "'"), Names{"55.0"});
}

// The gift quantities of a delivery line's lines add up, and add to what
// the other returns still pending and the confirmed ones give back of its
// gift (2 delivered); its gift packages likewise. Spare quantities pass the
// line's own check, so only the whole return's check meets them.
TEST_F(Vori09SourceTest, TheGiftOfADeliveryLinesLinesAddsUpWithTheOtherReturnsGifts) {
  BeginReturn();
  TypeDelivered(u"20240310001", u"0001", u"1", u"1", u"2");
  TypeDelivered(u"20240310001", u"0001", u"1", u"1", u"2");
  struct Case {
    const char* what;
    const char16_t* seeded;  // the seeded return with a gift of 1
    double seededGiftPackages;
    double deliveredGiftPackages;
    Names outcome;
  };
  const Names refused = {"E100542 銷退贈/備品量或贈/備品包裝量已超過銷貨單！", "refused"};
  const Case cases[] = {
      {"1 + 1 and 1 pending", u"N", 0, 0, refused},
      {"1 + 1 and the other return voided", u"V", 0, 0, {"passed"}},
      {"1 + 1 and 1 returned", u"Y", 0, 0, refused},
      {"the gift packages of a voided return", u"V", 2, 1, {"passed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeededReturn(c.seeded);
    db->Execute(u"UPDATE COPTJ SET TJ048 = ? WHERE TJ002 = '20240300009'", {Variant(c.seededGiftPackages)});
    db->Execute(u"UPDATE COPTH SET TH062 = ? WHERE TH002 = '20240310001' AND TH003 = '0001'",
                {Variant(c.deliveredGiftPackages)});
    EXPECT_EQ(Check(), c.outcome);
  }
  // The gift packages a confirmed return took count.
  SeededReturn(u"Y");
  db->Execute(u"UPDATE COPTJ SET TJ047 = 0, TJ048 = 2 WHERE TJ002 = '20240300009'");
  EXPECT_EQ(Check(), refused);
}

// The packages and amounts of a delivery line's lines with what confirmed
// returns took of it (100 and 5 of tax delivered, no packages) only warn.
// Lines returned against an invoice are held to the packages too, whether
// or not the line the person stands on carries one.
TEST_F(Vori09SourceTest, PackagesOrAmountsOverTheDeliveryLinesWarnWithTheGroupsFirstLine) {
  BeginReturn();
  TypeDelivered(u"20240310001", u"0001", u"3");
  TypeDelivered(u"20240310001", u"0001", u"2");
  // The person stands on a line of no delivery and no invoice.
  TypeUnlinked(u"A001", u"1");
  ASSERT_EQ(Line(u"TJ041"), "");
  const std::string warning = "W101491 銷退包裝數量或金額已超過銷貨單，是否繼續？" +
                              plat::U8(dm->cdsBody1->FieldByName(u"TJ003")->DisplayLabel()) + ":0001";
  struct Case {
    const char* what;
    double returnedUntaxed, returnedPackages, deliveredPackages;
    ModalResult answer;
    Names outcome;
  };
  const auto check = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    db->Execute(u"UPDATE COPTJ SET TJ031 = ?, TJ035 = ? WHERE TJ002 = '20240300009'",
                {Variant(c.returnedUntaxed), Variant(c.returnedPackages)});
    db->Execute(u"UPDATE COPTH SET TH061 = ? WHERE TH002 = '20240310001' AND TH003 = '0001'",
                {Variant(c.deliveredPackages)});
    // A warning is confirmed unless the case declines it.
    if (c.answer != plat::ui::mrOk) AnswerOnce(u"W101491", c.answer);
    EXPECT_EQ(Check(), c.outcome);
  };
  SeededReturn(u"Y");
  // Lines returned against the delivery's invoice AB12345678.
  const Case invoiced[] = {
      {"30 + 20 of 100 with 40 returned", 40, 0, 0, plat::ui::mrOk, {"passed"}},
      {"30 + 20 with 60 returned", 60, 0, 0, plat::ui::mrOk, {warning, "passed"}},
      {"the warning declined", 60, 0, 0, plat::ui::mrCancel, {warning, "refused"}},
      {"2 packages returned of 1 delivered", 40, 2, 1, plat::ui::mrOk, {warning, "passed"}},
  };
  for (const Case& c : invoiced) check(c);
  // The same lines without an invoice number.
  for (int row : {0, 1}) {
    form->gdBody1DBBTV->SetFocusedRowIndex(row);
    TypeIntoLine(u"TJ041", u"");
  }
  form->gdBody1DBBTV->SetFocusedRowIndex(2);
  const Case uninvoiced[] = {
      {"no invoice: the packages are not held", 40, 2, 1, plat::ui::mrOk, {"passed"}},
      {"no invoice: 30 + 20 with 60 returned", 60, 0, 0, plat::ui::mrOk, {warning, "passed"}},
  };
  for (const Case& c : uninvoiced) check(c);
}

// ---- Invoices ----

// An e-invoice return's lines by invoice number against what the invoice
// came to, less what allowances, the other returns of it and the returns
// its receivables billed took off it before. The invoice AB12345678 came
// to 210 and the seeded return takes 42 of it; CD87654321 (the receivable
// AR-0001's) is known by no receivable or delivery until its receivable
// carries its number.
TEST_F(Vori09SourceTest, TheLinesOfAnInvoiceMayNotReturnMoreThanIsLeftOfIt) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  ChooseOnPage(u"cboTI012", u"7");
  EnterLines();
  TypeDelivered(u"20240310001", u"0001", u"6");
  TypeDelivered(u"20240310002", u"0001", u"4");
  // The receivable's invoice of another kind does not come with the link.
  ASSERT_NE(TypeIntoLine(u"TJ041", u"CD87654321"), "refused");
  ASSERT_NE(TypeIntoLine(u"TJ042", u"2024/03/12"), "refused");
  Key(u"Up");
  ASSERT_EQ(BodyLines({u"TJ041", u"TJ033", u"TJ034"}), (Names{"AB12345678|60|3", "CD87654321|40|2"}));
  const std::string overAB = "W101518 發票 AB12345678 的銷退金額已超過發票金額，是否繼續？";
  const std::string overCD = "W101518 發票 CD87654321 的銷退金額已超過發票金額，是否繼續？";
  struct Case {
    const char* what;
    double cdInvoice;  // CD87654321's receivable, -1 while it carries no number
    double allowance;  // a confirmed allowance on AB12345678, 0 for none
    double billed;     // the seeded return billed on AB12345678's receivable, 0 for none
    Names outcome;
  };
  const Case cases[] = {
      {"AB 42 + 63 of 210, CD unknown",
       -1,
       0,
       0,
       {"W101564 發票號碼 CD87654321 查無應收帳款或銷貨單資料，是否繼續？", "passed"}},
      {"CD: its one line over 30", 30, 0, 0, {overCD, "passed"}},
      {"CD: its one line just all of 42", 42, 0, 0, {"passed"}},
      {"AB: 150 of allowance before", 42, -150, 0, {overAB, "passed"}},
      {"AB: 105 of returns billed", 42, 0, 105, {"passed"}},
      {"AB: 150 of returns billed", 42, 0, 150, {overAB, "passed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"UPDATE ACRTA SET TA015 = ?, TA041 = ? WHERE TA002 = 'AR-0001'",
                {Variant(c.cdInvoice < 0 ? u"" : u"CD87654321"), Variant(c.cdInvoice < 0 ? 0.0 : c.cdInvoice)});
    db->Execute(u"DELETE FROM ACRTA WHERE TA002 = 'AR-0102'");
    if (c.allowance != 0)
      StoreRow(u"ACRTA", {{u"TA001", Variant(u"6102")},
                          {u"TA002", Variant(u"AR-0102")},
                          {u"TA015", Variant(u"AB12345678")},
                          {u"TA025", Variant(u"Y")},
                          {u"TA041", Variant(c.allowance)}});
    db->Execute(u"DELETE FROM ACRTB WHERE TB002 = 'AR-0101'");
    if (c.billed != 0)
      StoreRow(u"ACRTB", {{u"TB001", Variant(u"6101")},
                          {u"TB002", Variant(u"AR-0101")},
                          {u"TB003", Variant(u"0001")},
                          {u"TB004", Variant(u"2")},
                          {u"TB005", Variant(u"2401")},
                          {u"TB006", Variant(u"20240300009")},
                          {u"TB007", Variant(u"0001")},
                          {u"TB019", Variant(c.billed)}});
    EXPECT_EQ(Check(), c.outcome);
  }
  // Still over: declined, the warning refuses; with the company's e-invoice checks on,
  // the first invoice over refuses at once.
  AnswerOnce(u"W101518", plat::ui::mrCancel);
  EXPECT_EQ(Check(), (Names{overAB, "refused"}));
  form->FCREATE_EINCHECK = true;
  form->FSysList = SysListOf(u"EIN");
  EXPECT_EQ(Check(), (Names{"E102660 發票 AB12345678 的銷退金額已超過發票金額！", "refused"}));
}

// ---- The instalment order ----

// A return booked to an instalment period: every line from the one order
// sold in instalments (2201-20240201902, periods 01 and 02), which has the
// period; the body stays on its last line.
TEST_F(Vori09SourceTest, AReturnBookedToAnInstalmentPeriodComesFromOneInstalmentOrderThatHasIt) {
  BeginReturn();
  const auto typeOrderLine = [this](plat::WideView number) {
    TypeIntoLine(u"TJ018", u"2201");
    TypeIntoLine(u"TJ019", number);
    ASSERT_NE(TypeIntoLine(u"TJ020", u"0001"), "refused");
    TypeIntoLine(u"TJ007", u"1");
  };
  typeOrderLine(u"20240201902");
  Key(u"Down");
  typeOrderLine(u"20240201902");
  const auto period = [this](plat::WideView text) {
    TypeOnPage(u"edTI109", text);
    Do(ModalStep::Focus(u"gdBody1"));
  };
  period(u"01");
  form->gdBody1DBBTV->SetFocusedRowIndex(0);
  EXPECT_EQ(Check(), Names{"passed"});
  EXPECT_EQ(Line(u"TJ003"), "0002");

  struct Case {
    const char* what;
    const char16_t* period;
    const char16_t* instalments;  // TC070 of the order
    Names outcome;
  };
  const Case cases[] = {
      {"a period the order lacks", u"03", u"Y", {"E103006 來源訂單無此歸屬期別！", "refused"}},
      {"an order not sold in instalments",
       u"01",
       u"N",
       {"E103021 來源訂單非分期付款訂單，不可輸入歸屬期別！", "refused"}},
      {"the period again", u"02", u"Y", {"passed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    period(c.period);
    db->Execute(u"UPDATE COPTC SET TC070 = ? WHERE TC002 = '20240201902'", {Variant(plat::WideString(c.instalments))});
    EXPECT_EQ(Check(), c.outcome);
  }

  // A third line of no order, then of another instalment order.
  Key(u"Down");
  TypeIntoLine(u"TJ004", u"A001");
  TypeIntoLine(u"TJ007", u"1");
  EXPECT_EQ(Check(), (Names{"E103003 已輸入歸屬期別，單身必須輸入來源訂單！", "refused"}));
  db->Execute(u"UPDATE COPTC SET TC070 = 'Y' WHERE TC002 = '20240201901'");
  typeOrderLine(u"20240201901");
  EXPECT_EQ(Check(), (Names{"E103004 已輸入歸屬期別，單身的來源訂單必須相同！", "refused"}));
}

}  // namespace
