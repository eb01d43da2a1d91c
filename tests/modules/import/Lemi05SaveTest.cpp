// The declaration's whole-document check at the save, as a person meets it:
// declarations stored before, edited and saved with the save button, the
// questions answered, and the rows read back from the database file.
#include <string>

#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class Lemi05SaveTest : public Lemi05StoredTest {
 protected:
  std::string Rows(const std::string& sql) {
    std::string out;
    for (const std::string& row : StoredRows(sql)) out += (out.empty() ? "" : " / ") + row;
    return out;
  }
  std::string HeadRow(const char16_t* number, const std::string& columns) {
    return Rows("SELECT " + columns + " FROM IPSTG WHERE TG002 = '" + plat::U8(number) + "'");
  }
  std::string LineRows(const char16_t* number, const std::string& columns) {
    return Rows("SELECT " + columns + " FROM IPSTI WHERE TI002 = '" + plat::U8(number) + "' ORDER BY TI003");
  }
  // A declaration in USD at 30 whose header and lines disagree in every
  // total the save brings together: the lines' dutiable values are not
  // given yet (freight 60, insurance 30 and additions 10 not spread), the
  // VAT, bases and duties are off by a few units, and the fees add up to
  // 13 where the rates give less. The header's totals follow the lines from
  // the first line the save posts.
  void StoreUnbalanced(const char16_t* number, double feeRate = 0.0004) {
    StoreDeclaration(number, {{u"TG017", Variant(u"USD")},
                              {u"TG018", Variant(30.0)},
                              {u"TG019", Variant(1000.0)},
                              {u"TG061", Variant(60.0)},
                              {u"TG062", Variant(30.0)},
                              {u"TG052", Variant(10.0)},
                              {u"TG050", Variant(1100.0)},
                              {u"TG051", Variant(30000.0)},
                              {u"TG053", Variant(20.0)},
                              {u"TG055", Variant(2900.0)},
                              {u"TG059", Variant(0.05)},
                              {u"TG063", Variant(35900.0)},
                              {u"TG064", Variant(1795.0)}});
    struct Line {
      const char16_t* seq;
      double amount, dutyRate, duty, base, vat, fee;
      const char16_t* updated;
    };
    const Line lines[] = {
        {u"0001", 500, 0.1, 1650, 18150, 907, 5, u"Y"},
        {u"0002", 300, 0.1, 990, 10890, 544, 4, u"N"},
        {u"0003", 200, 0.05, 330, 6930, 346, 4, u"Y"},
    };
    for (const Line& l : lines)
      StoreDeclarationLine(number, l.seq,
                           {{u"TI017", Variant(l.amount)},
                            {u"TI027", Variant(l.dutyRate)},
                            {u"TI038", Variant(l.duty)},
                            {u"TI053", Variant(l.base)},
                            {u"TI054", Variant(l.vat)},
                            {u"TI047", Variant(feeRate)},
                            {u"TI048", Variant(l.fee)},
                            {u"TI024", Variant(l.updated)}});
  }
};

// The save of a declaration that needs every rebalancing step. With both
// questions answered OK the extras are spread into the dutiable values, the
// line's duty, fee and VAT follow them (fees cut to whole units), and what
// the cut fees lack of the rates' total goes onto the largest fee.
// Answered Cancel, the dutiable values stay as they were, the header's
// dutiable total lands on the last of the equal lines, the VAT the rate
// gives goes onto the largest VAT and the duty it gives onto the largest
// duty, whose base follows. Fees above the rates' total are taken from the
// largest fee first, the earlier of two equal ones next. Either way the
// receipt-update flag follows the lines.
TEST_F(Lemi05SaveTest, TheSaveRebalancesTheLinesAgainstTheHeaderAsTheQuestionsAreAnswered) {
  struct Case {
    const char16_t* number;
    double feeRate;
    plat::ui::ModalResult spread, fees;  // C100029, C100052
    const char* lines;                   // TI043, TI044, TI038, TI053, TI054, TI048
    const char* head;                    // TG051, TG063, TG064, TG053, TG055, TG054, TG036
  };
  const Case cases[] = {
      {u"D0101", 0.0004, plat::ui::mrOk, plat::ui::mrOk,
       "550.0|16500.0|1650.0|18150.0|908.0|8.0 / 330.0|9900.0|990.0|10890.0|545.0|3.0 / "
       "220.0|6600.0|330.0|6930.0|347.0|2.0",
       "33000.0|35970.0|1800.0|13.0|2970.0|0.0|N"},
      {u"D0102", 0.0004, plat::ui::mrCancel, plat::ui::mrCancel,
       "0.0|0.0|180.0|180.0|908.0|5.0 / 0.0|0.0|990.0|10890.0|544.0|4.0 / "
       "0.0|30000.0|330.0|6930.0|346.0|4.0",
       "30000.0|18000.0|1798.0|13.0|1500.0|0.0|N"},
      {u"D0103", 0.0002, plat::ui::mrCancel, plat::ui::mrOk,
       "0.0|0.0|180.0|180.0|908.0|0.0 / 0.0|0.0|990.0|10890.0|544.0|2.0 / "
       "0.0|30000.0|330.0|6930.0|346.0|4.0",
       "30000.0|18000.0|1798.0|6.0|1500.0|0.0|N"},
  };
  for (const Case& c : cases) StoreUnbalanced(c.number, c.feeRate);
  StartWithSystems();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    AnswerOnce(u"C100029", c.spread);
    AnswerOnce(u"C100052", c.fees);
    GoTo(c.number);
    EXPECT_EQ(EditAndSave(), "saved");
    EXPECT_EQ(LineRows(c.number, "TI043, TI044, TI038, TI053, TI054, TI048"), c.lines);
    EXPECT_EQ(HeadRow(c.number, "TG051, TG063, TG064, TG053, TG055, TG054, TG036"), c.head);
    EXPECT_TRUE(form->G_Valid && form->G_Valid3 && !form->FRecount);
  }
}

// The spread of the bill-of-lading cost and the extras: without a
// redemption amount (the lines' purchase amounts add up to none) the last
// line takes them whole; a share that would make a line's dutiable value
// negative goes onto the line of the largest value.
TEST_F(Lemi05SaveTest, TheSpreadPutsWhatALineCannotTakeOnTheLastOrTheLargestLine) {
  struct Case {
    const char16_t* number;
    const char* lines;  // TI022, TI043, TI044
  };
  const Case cases[] = {
      {u"D0111", "0.0|0.0|0.0 / 300.0|50.0|50.0"},
      {u"D0112", "0.0|879.0|879.0 / 0.0|0.0|0.0 / 0.0|231.0|231.0"},
  };
  StoreDeclaration(
      u"D0111",
      {{u"TG019", Variant(0.0)}, {u"TG061", Variant(50.0)}, {u"TG050", Variant(350.0)}, {u"TG032", Variant(300.0)}});
  StoreDeclarationLine(u"D0111", u"0001", {{u"TI017", Variant(0.0)}});
  StoreDeclarationLine(u"D0111", u"0002", {{u"TI017", Variant(0.0)}});
  StoreDeclaration(u"D0112", {{u"TG019", Variant(1000.0)}, {u"TG061", Variant(100.0)}, {u"TG050", Variant(1110.0)}});
  StoreDeclarationLine(u"D0112", u"0001", {{u"TI017", Variant(800.0)}});
  StoreDeclarationLine(u"D0112", u"0002", {{u"TI017", Variant(-10.0)}});
  StoreDeclarationLine(u"D0112", u"0003", {{u"TI017", Variant(210.0)}});
  Answer(u"C100029", plat::ui::mrOk);
  StartWithSystems();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    GoTo(c.number);
    EXPECT_EQ(EditAndSave(), "saved");
    EXPECT_EQ(LineRows(c.number, "TI022, TI043, TI044"), c.lines);
  }
}

// The batch checks of the save: a closed batch refuses, an unknown batch or
// the placeholder asks, a several-batches line needs batch rows that add up
// to its accepted quantities, and an item without batch management skips
// them all.
TEST_F(Lemi05SaveTest, TheSaveChecksEveryLinesBatches) {
  StoreRow(u"INVME", {{u"ME001", Variant(u"ITEM-A")}, {u"ME002", Variant(u"L-OPEN")}, {u"ME006", Variant(u"N")}});
  StoreRow(u"INVME", {{u"ME001", Variant(u"ITEM-A")}, {u"ME002", Variant(u"L-SHUT")}, {u"ME006", Variant(u"y")}});
  struct Case {
    const char16_t* number;
    const char16_t* batch;     // TI032 of the second line
    const char16_t* several;   // TI061 of the second line
    double rows[2];            // its batch rows' TP005 (one package each), 0: no row
    const char16_t* managed;   // MB022C of the second line
    const char16_t* answered;  // the warning answered Cancel, then OK
    const char* first;
    const char* then;
  };
  const Case cases[] = {
      {u"D0201", u"L-SHUT", u"N", {0, 0}, u"", nullptr, "kept E100019", "kept E100019"},
      {u"D0202", u"L-NONE", u"N", {0, 0}, u"", u"W000004", "kept W000004", "saved"},
      {u"D0203", u"********************", u"N", {0, 0}, u"", u"W101484", "kept W101484", "saved"},
      {u"D0204", u"", u"Y", {0, 0}, u"", nullptr, "kept E103185", "kept E103185"},
      {u"D0205", u"", u"Y", {3, 1}, u"", nullptr, "kept E103186", "kept E103186"},
      {u"D0206", u"", u"Y", {3, 2}, u"", nullptr, "saved", "saved"},
      {u"D0207", u"L-SHUT", u"N", {0, 0}, u"N", nullptr, "saved", "saved"},
  };
  for (const Case& c : cases) {
    StoreDeclaration(c.number);
    StoreDeclarationLine(c.number, u"0001", {{u"TI032", Variant(u"L-OPEN")}});
    StoreDeclarationLine(c.number, u"0002",
                         {{u"TI032", Variant(c.batch)},
                          {u"TI061", Variant(c.several)},
                          {u"TI015", Variant(5.0)},
                          {u"TI030", Variant(2.0)}});
    for (int i = 0; i < 2; ++i)
      if (c.rows[i] != 0)
        StoreRow(u"IPSTP", {{u"TP001", Variant(u"A201")},
                            {u"TP002", Variant(c.number)},
                            {u"TP003", Variant(u"0002")},
                            {u"TP004", Variant(i == 0 ? u"B1" : u"B2")},
                            {u"TP005", Variant(c.rows[i])},
                            {u"TP006", Variant(1.0)}});
  }
  StartWithSystems();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    GoTo(c.number);
    Do(ModalStep::Click(u"btnEdit"));
    if (*c.managed) {
      ToLine(u"0002");
      Looked(u"MB022C", c.managed);
    }
    if (c.answered) AnswerOnce(c.answered, plat::ui::mrCancel);
    EXPECT_EQ(Save(), c.first);
    if (std::string(c.first) == "kept E103185")
      EXPECT_EQ(plat::U8(form->gdBody1DBBTV->FocusedColumn()->Field()->FieldName()), "TI061");
    if (c.answered) AnswerOnce(c.answered, plat::ui::mrOk);
    if (form->DataPhase() != dpBrowse) EXPECT_EQ(Save(), c.then);
    if (form->DataPhase() != dpBrowse) Do(ModalStep::Click(u"btnCancel"));
  }
}

// Where quantities are kept in units and small units (SYS024 "2"), the
// batch rows add up through the server's unit arithmetic: two rows of 6 of
// the 12 pieces to a box make the line's one box.
TEST_F(Lemi05SaveTest, BatchRowsInUnitsAndSmallUnitsAddUpThroughTheServer) {
  SetParameter("SYS024", "2");
  StoreRow(u"INVMB", {{u"MB001", Variant(u"ITEM-Q")}, {u"MB004", Variant(u"BOX")}, {u"MB005", Variant(u"PCS")}});
  StoreRow(u"INVMD", {{u"MD001", Variant(u"ITEM-Q")},
                      {u"MD002", Variant(u"PCS")},
                      {u"MD003", Variant(12.0)},
                      {u"MD004", Variant(1.0)}});
  StoreDeclaration(u"D0401");
  StoreDeclarationLine(
      u"D0401", u"0001",
      {{u"TI010", Variant(u"ITEM-Q")}, {u"TI061", Variant(u"Y")}, {u"TI015", Variant(1.0)}, {u"TI030", Variant(0.0)}});
  for (const char16_t* batch : {u"B1", u"B2"})
    StoreRow(u"IPSTP", {{u"TP001", Variant(u"A201")},
                        {u"TP002", Variant(u"D0401")},
                        {u"TP003", Variant(u"0001")},
                        {u"TP004", Variant(batch)},
                        {u"TP005", Variant(0.006)}});
  StartWithSystems();
  GoTo(u"D0401");
  EXPECT_EQ(EditAndSave(), "saved");
}

// A declaration month before the first open one is refused; a local
// currency missing among the currencies stops the save with a message of
// its own rather than silently.
TEST_F(Lemi05SaveTest, TheSaveRefusesAnEarlyMonthAndAMissingLocalCurrency) {
  SetParameter("SYS111", "202402");
  StoreDeclaration(u"D0301", {{u"TG058", Variant(u"202401")}});
  StoreDeclarationLine(u"D0301", u"0001");
  StoreDeclaration(u"D0302", {{u"TG058", Variant(u"202402")}, {u"TG053", Variant(7.0)}});
  StoreDeclarationLine(u"D0302", u"0001");
  StartWithSystems();
  // The set-up keeps SYS111 for the save when the window's buttons are set.
  if (form->FMA111.empty()) form->FMA111 = u"202402";
  GoTo(u"D0301");
  EXPECT_EQ(EditAndSave(), "kept E101001");
  Do(ModalStep::Click(u"btnCancel"));
  GoTo(u"D0302");
  Answer(u"C100052", plat::ui::mrOk);
  EXPECT_EQ(EditAndSave(), "saved");
  EXPECT_EQ(HeadRow(u"D0302", "TG053"), "0.0");

  SetParameter("SYS003", "XYZ");
  StartWithSystems();
  GoTo(u"D0302");
  Do(ModalStep::Click(u"btnEdit"));
  const std::size_t shown = driver.Dialogs().size();
  EXPECT_EQ(Save(), "kept E900350");
  EXPECT_NE(plat::U8(driver.Dialogs()[shown].request.text).find("XYZ"), std::string::npos);
}

}  // namespace
}  // namespace importtest
