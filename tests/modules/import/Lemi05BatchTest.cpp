// The batches of the customs declaration's lines as a person enters them:
// the dates an item's validity gives, the automatic batch numbers of the
// declaration type, batches looked up in the batch master, the switch
// between one batch and several, the batch rows of the docked batch window,
// and a declaration with its batches read back from the database file.
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::ui::mrCancel;
using plat::ui::mrOk;

class Lemi05BatchTest : public Lemi05BatchTestBed {
 protected:
  // The docked batch window in its maintain mode, as the person opens it.
  TfrmLemi05FF& OpenBatches() {
    TfrmLemi05FF& batches = *form->Foot;
    Do(ModalStep::Pin(u"frmLemi05FFDockPanel"));
    Do(ModalStep::Focus(u"frmLemi05FF.DBGrid"));
    Do(ModalStep::Click(u"frmLemi05FF.btnRedact_Dock"));
    Do(ModalStep::Focus(u"frmLemi05FF.DBGrid"));
    return batches;
  }
  // A new batch row: Down on the last row, or the first row of none.
  void NewBatch(TfrmLemi05FF& batches) {
    Do(ModalStep::Focus(u"frmLemi05FF.DBGrid"));
    if (batches.DBGridDBBTV->RowCount() > 0) {
      batches.DBGridDBBTV->SetFocusedRowIndex(batches.DBGridDBBTV->RowCount() - 1);
      Key(u"Down");
    }
  }
};

// The manufacture date typed on a line of each validity unit gives the
// expiry and re-test dates, once the person agrees to work them out again.
TEST_F(Lemi05BatchTest, AManufactureDateGivesTheExpiryAndRetestDatesOfTheItemsValidity) {
  NewDeclaration(u"A201");
  EnterLines();
  Answer(u"102602", mrOk);
  struct Case {
    const char16_t *item, *made;
    const char *expiry, *retest;
  } cases[] = {
      // days: 30 and 10
      {u"BI-D", u"2024/01/01", "20240131", "20240111"},
      // 12 and 6 months: the day before the same day comes round
      {u"BI-M", u"2024/03/15", "20250314", "20240914"},
      // one month from a month's end keeps February's last day
      {u"BI-M1", u"2024/01/31", "20240229", "20240131"},
      // the 29th of a common year's January ends on 28 February
      {u"BI-M1", u"2023/01/29", "20230228", "20230129"},
      // the 28th ends the day before
      {u"BI-M1", u"2023/01/28", "20230227", "20230128"},
      // the 29th in a year divisible by four ends on the 28th as well
      {u"BI-M1", u"2024/01/29", "20240228", "20240129"},
      // a year from 29 February ends on the next 28 February; no re-test
      // period leaves the base date
      {u"BI-Y", u"2024/02/29", "20250228", "20240229"},
      // a unit code nobody knows counts in days (5 and 2)
      {u"BI-X", u"2024/01/01", "20240106", "20240103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.made));
    TakeItem(c.item);
    ASSERT_EQ(Cell(u"TI064", c.made), "");
    EXPECT_EQ(Line(u"TI064"), plat::U8(plat::WideString(c.made)).erase(4, 1).erase(6, 1));
    EXPECT_EQ(Line(u"TI033"), c.expiry);
    EXPECT_EQ(Line(u"TI034"), c.retest);
  }
  EXPECT_EQ(NewMessages(), Names(std::size(cases), "C102602"));
}

// An expiry date typed under a type that numbers batches by the expiry
// date gives the next batch of that day; the person's answer to working
// out the other dates decides whether they follow.
TEST_F(Lemi05BatchTest, AnExpiryDateNumbersTheBatchOfItsDayAndOnAgreementDatesTheOthersBack) {
  NewDeclaration(u"A202", u"N", u"1", u"4");
  EnterLines();
  TakeItem(u"BI-D");
  struct Case {
    const char16_t* expiry;
    const char* batch;
  } cases[] = {
      {u"2024/03/20", "202403200008"},  // after the day's 0007
      {u"2024/03/22", "202403220001"},  // the day's first
      {u"2024/03/21", ""},              // 9999 already taken: none left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.expiry));
    AnswerOnce(u"102602", mrCancel);
    ASSERT_EQ(Cell(u"TI033", c.expiry), "");
    EXPECT_EQ(Line(u"TI032"), c.batch);
  }
  // Not agreed: the manufacture date stays the declaration's, as the order
  // line gave it.
  EXPECT_EQ(Line(u"TI064"), "20240320");
  // Agreed: the manufacture date lies the validity (30 days) back, the
  // re-test date the re-test period (10 days) after it.
  Answer(u"102602", mrOk);
  ASSERT_EQ(Cell(u"TI033", u"2024/04/30"), "");
  EXPECT_EQ(Line(u"TI032"), "202404300001");
  EXPECT_EQ(Line(u"TI064"), "20240331");
  EXPECT_EQ(Line(u"TI034"), "20240410");
  // Clearing the expiry clears the manufacture date.
  ASSERT_EQ(Cell(u"TI033", u""), "");
  EXPECT_EQ(Line(u"TI064"), "");
}

// The batch number's date part follows the person's date order; no serial
// digits make the date part the whole number without asking the server.
TEST_F(Lemi05BatchTest, TheAutomaticBatchNumberFollowsTheDateOrderAndTheSerialDigits) {
  NewDeclaration(u"A201");
  EnterLines();
  TakeItem(u"BI-D");
  struct Case {
    int order;
    const char16_t* digits;
    const char* batch;
  } cases[] = {
      {1, u"4", "202403220001"}, {2, u"4", "032220240001"}, {3, u"2", "2203202401"}, {4, u"3", "1130322001"},
      {5, u"3", "1130322001"},   {1, u"0", "20240322"},     {1, u"x", "20240322"},   {9, u"3", "001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    dm->SetDateType(c.order);
    EXPECT_EQ(plat::U8(dm->GetLotno(dm->cdsBody1->FieldByName(u"TI010"), u"BI-D", u"20240322", c.digits)), c.batch);
  }
  // The year less 1911 is padded to three digits only by order 5.
  dm->SetDateType(4);
  EXPECT_EQ(plat::U8(dm->GetLotno(dm->cdsBody1->FieldByName(u"TI010"), u"BI-D", u"20100322", u"2")),
            "990322"
            "01");
  dm->SetDateType(5);
  EXPECT_EQ(plat::U8(dm->GetLotno(dm->cdsBody1->FieldByName(u"TI010"), u"BI-D", u"20100322", u"2")),
            "0990322"
            "01");
}

// A batch of the batch master brings its dates without asking; a closed
// one warns, and cancelling the warning refuses it; a new one warns.
TEST_F(Lemi05BatchTest, AKnownBatchBringsItsDatesAClosedOneWarnsAndANewOneIsAcceptedAfterAWarning) {
  NewDeclaration(u"A201");
  EnterLines();
  TakeItem(u"BI-M");
  ASSERT_EQ(Cell(u"TI032", u"LOT-OLD"), "");
  EXPECT_EQ(Line(u"TI033"), "20240531");
  EXPECT_EQ(Line(u"TI034"), "20231130");
  EXPECT_EQ(Line(u"TI064"), "20230601");
  EXPECT_EQ(NewMessages(), Names{});

  AnswerOnce(u"A00012", mrCancel);
  EXPECT_EQ(Cell(u"TI032", u"LOT-SHUT"), "refused");
  EXPECT_EQ(Line(u"TI032"), "LOT-OLD");
  EXPECT_EQ(NewMessages(), Names{"WA00012"});
  ASSERT_EQ(Cell(u"TI032", u"LOT-SHUT"), "");
  EXPECT_EQ(Line(u"TI033"), "20231231");
  EXPECT_EQ(NewMessages(), Names{"WA00012"});

  ASSERT_EQ(Cell(u"TI032", u"LOT-NEW"), "");
  EXPECT_EQ(Line(u"TI032"), "LOT-NEW");
  EXPECT_EQ(Line(u"TI033"), "20231231");
  EXPECT_EQ(NewMessages(), Names{"WA00011"});
}

// Several batches: the line's batch fields are emptied and locked, and the
// batch window takes rows, each dated by the declaration and numbered by
// its date as the type says. Back to one batch: refused while the person
// keeps the rows, else the rows go and the line waits for its batch.
TEST_F(Lemi05BatchTest, SwitchingBetweenOneBatchAndSeveralMovesTheBatchesBetweenTheLineAndItsRows) {
  NewDeclaration(u"A203", u"Y", u"2", u"3");
  EnterLines();
  TakeItem(u"BI-M");
  ASSERT_EQ(Cell(u"TI032", u"LOT-OLD"), "");
  ASSERT_EQ(Cell(u"TI061", u"Y"), "");
  for (const char16_t* name : {u"TI032", u"TI033", u"TI034", u"TI064"}) {
    EXPECT_EQ(Line(name), "") << plat::U8(name);
    EXPECT_FALSE(Editable(name)) << plat::U8(name);
  }

  TfrmLemi05FF& batches = OpenBatches();
  ASSERT_TRUE(batches.Redact());
  // A new row dates the line by the declaration, which asks about the
  // line's other dates.
  Answer(u"102602", mrCancel);
  auto batch = [this](plat::WideView name) { return plat::U8(dm->cdsFoot->FieldByName(name)->AsString()); };
  NewBatch(batches);
  EXPECT_EQ(TypeIntoSubDetailCell(batches, u"TP005", u"6").rfind("refused", 0), std::string::npos);
  EXPECT_EQ(batch(u"TP004"), "20240320001");
  EXPECT_EQ(TypeIntoSubDetailCell(batches, u"TP023", u"2025/03/19").rfind("refused", 0), std::string::npos);
  // Twelve months back from the expiry date.
  EXPECT_EQ(batch(u"TP025"), "20240319");
  NewBatch(batches);
  EXPECT_EQ(TypeIntoSubDetailCell(batches, u"TP005", u"4").rfind("refused", 0), std::string::npos);
  // The number does not look at the rows not yet saved.
  EXPECT_EQ(batch(u"TP004"), "20240320001");
  EXPECT_EQ(TypeIntoSubDetailCell(batches, u"TP004", u"LOT-OLD").rfind("refused", 0), std::string::npos);
  EXPECT_EQ(batch(u"TP023"), "20240531");
  EXPECT_EQ(batch(u"TP024"), "20231130");
  EXPECT_EQ(batch(u"TP025"), "20230601");
  Do(ModalStep::Click(u"frmLemi05FF.btnSave_Dock"));
  ASSERT_EQ(dm->cdsFoot->RecordCount(), 2);

  AnswerOnce(u"102627", mrCancel);
  EXPECT_EQ(Cell(u"TI061", u"N"), "refused");
  EXPECT_EQ(Line(u"TI061"), "Y");
  EXPECT_EQ(dm->cdsFoot->RecordCount(), 2);

  ASSERT_EQ(Cell(u"TI061", u"N"), "");
  EXPECT_EQ(dm->cdsFoot->RecordCount(), 0);
  EXPECT_FALSE(dm->FEdit);
  EXPECT_EQ(Line(u"TI032"), "********************");
  EXPECT_EQ(Line(u"TI033"), "20250319");
  EXPECT_EQ(Line(u"TI034"), "20240919");
  EXPECT_EQ(Line(u"TI064"), "20240320");
  EXPECT_TRUE(Editable(u"TI032"));

  // A receipt's line (its order type of kind "27", as the type's rule marks
  // it) takes its batch with the receipt.
  PutLine(u"TI004C1", u"27");
  ASSERT_EQ(Cell(u"TI061", u"Y"), "");
  ASSERT_EQ(Cell(u"TI061", u"N"), "");
  EXPECT_FALSE(Editable(u"TI032"));
  EXPECT_TRUE(Editable(u"TI033"));
}

// With packages counted in both units, a batch's quantity and its packages
// follow each other; packages already given are worked out again only when
// the person agrees.
TEST_F(Lemi05BatchTest, ABatchsQuantityAndItsPackagesFollowEachOtherInUnitsThatConvert) {
  SetParameter("SYS024", "3");
  NewDeclaration(u"A201");
  EnterLines();
  TakeItem(u"BI-M");
  PutLine(u"TI016", u"PCS");
  PutLine(u"TI031", u"CTN");
  PutLine(u"MB091C", u"Y");
  ASSERT_EQ(Cell(u"TI061", u"Y"), "");
  TfrmLemi05FF& batches = OpenBatches();
  NewBatch(batches);
  Answer(u"102602", mrCancel);
  auto number = [this](plat::WideView name) { return FieldNumberOf(dm->cdsFoot->FieldByName(name)); };
  auto type = [&](plat::WideView name, plat::WideView text) {
    EXPECT_EQ(TypeIntoSubDetailCell(batches, name, text).rfind("refused", 0), std::string::npos);
  };
  type(u"TP005", u"24");
  EXPECT_DOUBLE_EQ(number(u"TP006"), 2);
  type(u"TP006", u"3");
  EXPECT_DOUBLE_EQ(number(u"TP005"), 36);
  NewMessages();
  AnswerOnce(u"100060", mrCancel);
  type(u"TP005", u"12");
  EXPECT_DOUBLE_EQ(number(u"TP006"), 3);
  type(u"TP005", u"12");
  EXPECT_DOUBLE_EQ(number(u"TP006"), 1);
  EXPECT_EQ(NewMessages(), (Names{"C100060", "C100060"}));
}

// Moving between lines opens the batch fields of a single-batch line and
// locks those of a line of several batches, whose rows the batch window
// then takes.
TEST_F(Lemi05BatchTest, TheBatchFieldsOfTheCurrentLineAreOpenOnlyForASingleBatch) {
  NewDeclaration(u"A201");
  EnterLines();
  TakeItem(u"BI-M");
  ASSERT_EQ(Cell(u"TI061", u"Y"), "");
  Key(u"Down");
  TakeItem(u"ITEM-A");
  Key(u"Up");
  EXPECT_EQ(Line(u"TI010"), "BI-M");
  EXPECT_FALSE(Editable(u"TI032"));
  EXPECT_FALSE(Editable(u"TI064"));
  Key(u"Down");
  EXPECT_EQ(Line(u"TI010"), "ITEM-A");
  EXPECT_TRUE(Editable(u"TI032"));
  EXPECT_TRUE(Editable(u"TI064"));
}

// Browsing, moving between the lines of a confirmed declaration keeps the
// duties open to a person with edit and price rights; on the lines of one
// still unconfirmed they close. (Turning to a declaration, the window's
// button states decide by the rights alone.)
TEST_F(Lemi05BatchTest, TheDutiesCommandIsOpenOnTheLinesOfAConfirmedDeclarationOnly) {
  for (const char16_t* number : {u"20240320801", u"20240320802"}) {
    const bool confirmed = plat::WideString(number) == u"20240320801";
    StoreRow(u"IPSTG", {{u"TG001", Variant(u"A201")},
                        {u"TG002", Variant(number)},
                        {u"TG003", Variant(u"20240320")},
                        {u"TG037", Variant(confirmed ? u"Y" : u"N")}});
    for (const char16_t* line : {u"0001", u"0002"})
      StoreRow(u"IPSTI", {{u"TI001", Variant(u"A201")},
                          {u"TI002", Variant(number)},
                          {u"TI003", Variant(line)},
                          {u"TI010", Variant(u"ITEM-A")},
                          {u"TI061", Variant(u"N")}});
  }
  StartWithSystems(u"", u"TG002 IN (N'20240320801', N'20240320802')");
  for (const auto& [number, open] : {std::pair{u"20240320801", true}, {u"20240320802", false}}) {
    SCOPED_TRACE(plat::U8(number));
    StepTo(u"TG002", number);
    Do(ModalStep::Focus(u"gdBody1"));
    Key(u"Down");
    ASSERT_EQ(Line(u"TI003"), "0002");
    EXPECT_EQ(form->btnTax->Enabled(), open);
  }
}

// The batch a line must name before it is posted: refused for the items
// that take automatic numbers, a warning for "W", nothing for an item not
// kept by batch, a line of no quantity or a line of several batches. The
// person leaves the line with Down, which posts it.
TEST_F(Lemi05BatchTest, ALineOfABatchItemWithoutItsBatchIsRefusedOrWarnedAbout) {
  NewDeclaration(u"A201");
  EnterLines();
  struct Case {
    const char16_t *item, *quantity, *several;
    const char* outcome;
  } cases[] = {
      {u"BI-D", u"5", u"N", "refused E100022"},
      {u"BI-Y", u"5", u"N", "refused E100022"},
      {u"BI-W", u"5", u"N", "W100028"},
      {u"ITEM-A", u"5", u"N", ""},
      {u"BI-D", u"0", u"N", ""},
      {u"BI-D", u"5", u"Y", ""},
  };
  Answer(u"100028", mrOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.quantity) + " " + plat::U8(c.several));
    TakeItem(c.item);
    PutLine(u"TI014", c.quantity);
    {
      TSwitchCleared quiet(form->G_Valid3);
      PutLine(u"TI061", c.several);
    }
    PutLine(u"TI032", u"");
    // Lines of one order line are told apart by their invoice numbers, as
    // the line check asks.
    PutLine(u"TI037", plat::W("INV-" + std::to_string(&c - cases)));
    NewMessages();
    std::string outcome;
    const std::string line = Line(u"TI003");
    Do(ModalStep::Focus(u"gdBody1"));
    try {
      plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(u"key Down"));
    } catch (const std::exception&) {
    }
    if (Line(u"TI003") == line) outcome = "refused ";
    for (const std::string& m : NewMessages()) outcome += m;
    EXPECT_EQ(outcome, c.outcome);
  }
}

}  // namespace
}  // namespace importtest
