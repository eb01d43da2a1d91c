// The sales return's links as a person reaches them: the keys of a delivery
// line typed into a return line bring the delivery line's data and what is
// still returnable of it, a line that takes more is refused at its post,
// two returns of one delivery line cannot take more than it delivered, and
// the keys of an order line bring the order line; the saved rows are read
// back from the database file.
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

class Vori09DeliveryTest : public returntest::Vori09LinkTest {
 protected:
  // The return's stored lines, under the number the save gave it.
  Names SavedLines(const std::string& columns) {
    return StoredRows("SELECT " + columns + " FROM COPTJ WHERE TJ001 = '" + Head(u"TI001") + "' AND TJ002 = '" +
                      Head(u"TI002") + "'");
  }
  Names StoredLineCount() { return StoredRows("SELECT COUNT(*) FROM COPTJ"); }
};

// The seeded delivery line 2301-20240310001-0001 delivered 10 PCS of A001
// with a gift of 2; the saved return 2401-20240300009 took 4 and 1 of the
// gift.
TEST_F(Vori09DeliveryTest, ADeliveryLineTypedIntoALineBringsItsDataAndWhatIsStillReturnable) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310001", u"0001");
  EXPECT_EQ(Fields({u"TJ004", u"TJ005", u"TJ008", u"TJ013", u"TJ011", u"TJ011C1", u"TJ007", u"TJ047", u"TJ031",
                    u"TJ032", u"TJ033", u"TJ034", u"TJ012", u"TJ041", u"TJ042", u"TJ046", u"TJ023"}),
            (Names{"A001", "標準品", "PCS", "W01", "10", "1", "6", "1", "60", "3", "60", "3", "60", "AB12345678",
                   "20240310", "1", "三月出貨"}));
  // The order line the delivery delivered comes with its discount.
  EXPECT_EQ(Fields({u"TJ018", u"TJ019", u"TJ020", u"TJ011C2"}), (Names{"2201", "20240201901", "0001", "0.9"}));
  EXPECT_EQ(dm->FTG014, plat::WideString(u"AB12345678"));
  EXPECT_TRUE(form->G_Valid);
  EXPECT_TRUE(form->G_Valid6);
  EXPECT_FALSE(dm->From15To18);

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(SavedLines("TJ003, TJ004, TJ007, TJ008, TJ015, TJ016, TJ017, TJ018, TJ019, TJ020, TJ031, TJ032, "
                       "TJ041, TJ042, TJ047"),
            (Names{"0001|A001|6.0|PCS|2301|20240310001|0001|2201|20240201901|0001|60.0|3.0|AB12345678|20240310|1.0"}));
}

// More than the delivery line still holds is refused when the line is
// posted, the message naming what the line could take; a second return of
// the line finds nothing left once the first took the rest and is refused
// the same way.
TEST_F(Vori09DeliveryTest, ALineTakingMoreThanIsReturnableIsRefusedAndASecondReturnFindsNothingLeft) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310001", u"0001");
  ASSERT_EQ(Line(u"TJ007"), "6");
  TypeIntoLine(u"TJ007", u"7");
  Names stored = StoredLineCount();
  std::size_t seen = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(MessageTexts(seen), (Names{"E101031 超過銷貨單可退數量！可退數量：6，可退贈/備品量：1"}));
  EXPECT_EQ(StoredLineCount(), stored);
  // The rest is what it may take.
  TypeIntoLine(u"TJ007", u"6");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(SavedLines("TJ007"), Names{"6.0"});

  // A second return of the same delivery line, as another person starts it.
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310001", u"0001");
  EXPECT_EQ(Fields({u"TJ007", u"TJ047", u"TJ031", u"TJ032"}), (Names{"0", "0", "0", "0"}));
  TypeIntoLine(u"TJ007", u"1");
  stored = StoredLineCount();
  seen = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(MessageTexts(seen), (Names{"E101031 超過銷貨單可退數量！可退數量：0，可退贈/備品量：0"}));
  EXPECT_EQ(StoredLineCount(), stored);
}

// The gift counts only on a line of quantity type "1"; in packaging-unit
// mode the package quantities are checked too.
TEST_F(Vori09DeliveryTest, TheGiftIsCheckedOnlyForQuantityTypeOneAndPackagesInPackagingMode) {
  struct Case {
    const char* what;
    const char16_t* unitMode;  // SYS024
    const char16_t *quantityType, *quantity, *gift;
    std::string message;  // "" when the line is saved
  };
  const Case cases[] = {
      {"a gift beyond what is left", u"1", u"1", u"1", u"2",
       "E101031 超過銷貨單可退數量！可退數量：6，可退贈/備品量：1"},
      // The line's own check leaves a spare quantity alone; the whole
      // return's check before the save counts gift and spare quantities
      // together against what the delivery line gave.
      {"a spare quantity is not counted by the line", u"1", u"2", u"1", u"2",
       "E100542 銷退贈/備品量或贈/備品包裝量已超過銷貨單！"},
      {"packaging mode", u"3", u"1", u"7", u"0",
       "E101027 超過銷貨單可退數量！可退數量：6，可退包裝數量：0，可退贈/備品量：1，可退贈/備品包裝量：0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS024", plat::U8(c.unitMode));
    Start(u"TI001 <> N''");
    TypeReturnHeader();
    EnterLines();
    TypeDeliveryLine(u"2301", u"20240310001", u"0001");
    TypeIntoLine(u"TJ046", c.quantityType);
    TypeIntoLine(u"TJ007", c.quantity);
    TypeIntoLine(u"TJ047", c.gift);
    const std::size_t seen = driver.Dialogs().size();
    Do(ModalStep::Click(u"btnSave2"));
    EXPECT_EQ(form->FSaveError, !c.message.empty());
    EXPECT_EQ(MessageTexts(seen), c.message.empty() ? Names{} : Names{c.message});
    if (form->FSaveError) Do(ModalStep::Click(u"btnCancel"));
    // The next case starts from the seeded return alone.
    db->Execute(u"DELETE FROM COPTJ WHERE TJ002 <> '20240300009'");
  }
}

// A delivery without an invoice of its own takes its receivable's; a line
// whose invoice date is not its invoice's is refused.
TEST_F(Vori09DeliveryTest, TheReceivablesInvoiceComesWithTheDeliveryAndTheLinesInvoiceDateMustBeItsDate) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310002", u"0001");
  EXPECT_EQ(Fields({u"TJ041", u"TJ042", u"TJ073", u"TJ007"}), (Names{"CD87654321", "20240312", "N", "4"}));
  EXPECT_EQ(dm->FTG014, plat::WideString());
  SetFieldByString(dm->cdsBody1->FieldByName(u"TJ042"), u"20240311", false);
  const std::size_t seen = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(MessageTexts(seen), (Names{"E103283 發票日期與銷貨單發票日期不符！"}));
  SetFieldByString(dm->cdsBody1->FieldByName(u"TJ042"), u"20240312", false);
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(SavedLines("TJ041, TJ042, TJ007"), Names{"CD87654321|20240312|4.0"});
}

// A lot-managed item's line starts with the lot dates of the document
// date: the shelf life and the re-inspection period in the item's unit,
// each ending the day before the period is over; a period of none ends on
// the document date itself (not the day before, an expired lot).
TEST_F(Vori09DeliveryTest, ALotManagedItemsDatesFollowItsShelfLifeAndAPeriodOfNoneIsTheDocumentDate) {
  struct Case {
    const char* what;
    const char16_t* unit;  // MB164
    int life, inspection;
    Names dates;  // TJ096, TJ057, TJ056
  };
  const Case cases[] = {
      {"months", u"2", 6, 3, {"20240919", "20240619", "20240320"}},
      {"days", u"1", 10, 1, {"20240329", "20240320", "20240320"}},
      {"no shelf life", u"2", 0, 0, {"20240320", "20240320", "20240320"}},
      {"an unknown unit", u"7", 6, 3, {"", "", "20240320"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(u"TI001 <> N''");
    db->Execute(u"UPDATE INVMB SET MB164 = ?, MB198 = ?, MB199 = ? WHERE MB001 = 'DL01'",
                {Variant(c.unit), Variant(c.life), Variant(c.inspection)});
    TypeReturnHeader();
    EnterLines();
    TypeDeliveryLine(u"2301", u"20240310001", u"0002");
    EXPECT_EQ(Fields({u"TJ004", u"TJ014C", u"TJ007"}), (Names{"DL01", "Y", "5"}));
    EXPECT_EQ(Fields({u"TJ096", u"TJ057", u"TJ056"}), c.dates);
    EXPECT_TRUE(form->G_Valid10);
  }
  // An item without lot management keeps no lot data.
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310001", u"0001");
  EXPECT_EQ(Fields({u"TJ014", u"TJ096", u"TJ057", u"TJ056"}), (Names{"", "", "", ""}));
  EXPECT_FALSE(form->gdBody1DBBTV->GetColumnByFieldName(u"TJ096")->Editing());
}

// A refusal inside the link leaves the switches it cleared set again: the
// header's invoice number is not the delivery's, or the server cannot
// count what is returnable once the copy began.
TEST_F(Vori09DeliveryTest, ARefusedLinkLeavesTheSwitchesItClearedSetAgain) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  SetFieldByString(dm->cdsMain->FieldByName(u"TI014"), u"ZZ99999999", false);
  EnterLines();
  TabTo(u"TJ015");
  Type(u"gdBody1", u"2301");
  Key(u"Tab");
  Type(u"gdBody1", u"20240310001");
  Key(u"Tab");
  std::size_t seen = driver.Dialogs().size();
  EXPECT_EQ(TypeIntoLine(u"TJ017", u"0001"), "refused");
  EXPECT_EQ(MessageTexts(seen), (Names{"E100023 [發票號碼] 不相符！"}));
  EXPECT_EQ(Line(u"TJ004"), "");
  EXPECT_TRUE(form->G_Valid);
  EXPECT_TRUE(form->G_Valid6);

  // A stored return of the line in a unit the item has no factor for: the
  // count fails after the copy began.
  db->Execute(u"UPDATE COPTJ SET TJ008 = 'DZ' WHERE TJ002 = '20240300009'");
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TabTo(u"TJ015");
  Type(u"gdBody1", u"2301");
  Key(u"Tab");
  Type(u"gdBody1", u"20240310001");
  Key(u"Tab");
  EXPECT_EQ(TypeIntoLine(u"TJ017", u"0001"), "failed: NewOnHold: item A001 has no factor for the unit \"DZ\"");
  // The item came before the count failed.
  EXPECT_EQ(Line(u"TJ004"), "A001");
  EXPECT_TRUE(form->G_Valid);
  EXPECT_TRUE(form->G_Valid6);
  EXPECT_FALSE(dm->From15To18);
}

// The line that returns the rest of a delivery line after a confirmed
// return: when its tax does not add up to the delivery's, the person is
// asked whether it takes the delivery's rest of tax.
TEST_F(Vori09DeliveryTest, TheLastReturnOfADeliveryLineOffersTheDeliverysRestOfTax) {
  db->Execute(u"UPDATE COPTI SET TI019 = 'Y' WHERE TI002 = '20240300009'");
  db->Execute(u"UPDATE COPTJ SET TJ021 = 'Y', TJ032 = 1 WHERE TJ002 = '20240300009'");
  struct Case {
    plat::ui::ModalResult answer;
    std::string tax;
  };
  for (const Case& c : {Case{plat::ui::mrOk, "4.0"}, Case{plat::ui::mrCancel, "3.0"}}) {
    SCOPED_TRACE(c.tax);
    Start(u"TI001 <> N''");
    TypeReturnHeader();
    EnterLines();
    TypeDeliveryLine(u"2301", u"20240310001", u"0001");
    // 5 of tax delivered, 1 returned.
    ASSERT_EQ(Fields({u"TJ007", u"TJ031", u"TJ032"}), (Names{"6", "60", "4"}));
    TypeIntoLine(u"TJ032", u"3");
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C102632", c.answer, true});
    const std::size_t seen = driver.Dialogs().size();
    Do(ModalStep::Click(u"btnSave2"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
    EXPECT_EQ(MessageTexts(seen), Names{"C102632 銷退金額或稅額與銷貨單不符，是否以銷貨單稅額調整本筆稅額？"});
    EXPECT_EQ(SavedLines("TJ032"), Names{c.tax});
    db->Execute(u"DELETE FROM COPTJ WHERE TJ002 <> '20240300009'");
  }
}

// ---- The order line ----

// An order line typed into a line without a delivery brings the order
// line; an order type that is no order's and a line the order lacks are
// refused, and an order that takes its deposit in instalments is refused on
// a return whose type settles directly (2402), after its line was copied,
// but not on one that does not (2401).
TEST_F(Vori09DeliveryTest, AnOrderLineTypedIntoALineBringsTheOrderLineAndRefusesWhatNoReturnMayName) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeOrderLine(u"2201", u"20240201901", u"0001");
  EXPECT_EQ(Fields({u"TJ004", u"TJ013", u"TJ007", u"TJ008", u"TJ011", u"TJ011C2", u"TJ012", u"TJ047", u"TJ062"}),
            (Names{"A001", "W01", "8", "PCS", "10", "0.9", "72", "1", "N"}));
  EXPECT_EQ(Head(u"TI046"), "台北市信義路1號");
  EXPECT_TRUE(form->G_Valid);

  struct Case {
    const char* what;
    const char16_t *type, *number, *line;
    std::string message;
  };
  const Case refused[] = {
      {"no order type", u"2401", u"20240201901", u"0001", "E100036 單別性質不符！"},
      {"no such line", u"2201", u"20240201901", u"0009", "E100061 來源單據不存在或不符合條件！"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    TypeIntoLine(u"TJ018", c.type);
    TypeIntoLine(u"TJ019", c.number);
    const std::size_t seen = driver.Dialogs().size();
    EXPECT_EQ(TypeIntoLine(u"TJ020", c.line), "refused");
    EXPECT_EQ(MessageTexts(seen), Names{c.message});
    EXPECT_TRUE(form->G_Valid);
  }
  ASSERT_EQ(Head(u"TI001C5"), "N");
  TypeIntoLine(u"TJ018", u"2201");
  TypeIntoLine(u"TJ019", u"20240201902");
  std::size_t seen = driver.Dialogs().size();
  EXPECT_NE(TypeIntoLine(u"TJ020", u"0001"), "refused");
  EXPECT_EQ(MessageTexts(seen), Names{});
  EXPECT_EQ(Line(u"TJ007"), "3");

  {
    SCOPED_TRACE("a deposit in instalments on a return that settles directly");
    Start(u"TI001 <> N''");
    TypeReturnHeader(u"2402");
    ASSERT_EQ(Head(u"TI001C5"), "Y");
    EnterLines();
    TypeIntoLine(u"TJ018", u"2201");
    TypeIntoLine(u"TJ019", u"20240201902");
    seen = driver.Dialogs().size();
    EXPECT_EQ(TypeIntoLine(u"TJ020", u"0001"), "refused");
    EXPECT_EQ(MessageTexts(seen), Names{"E103019 訂單 2201-20240201902：訂金分期付款，不可直接結帳！"});
    EXPECT_TRUE(form->G_Valid);
    // The order line was copied before its refusal.
    EXPECT_EQ(Line(u"TJ007"), "3");
  }

  // A line that names a delivery line keeps its delivery's order line.
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310001", u"0001");
  TypeIntoLine(u"TJ020", u"0001");
  EXPECT_EQ(Fields({u"TJ007", u"TJ011"}), (Names{"6", "10"}));
}
}  // namespace
