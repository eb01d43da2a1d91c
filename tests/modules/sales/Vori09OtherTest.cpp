// The return line's other fields, its shelf-life dates and its field states
// as a person reaches them in the return window against the SQLite
// application server: cells typed into the body grid, the answers given to
// the window's questions, the columns that open and lock as the current
// line changes, and the rows the save stores in the database file.
//
// What the line's item, warehouse and order rules bring comes through
// them as a person types the item, the warehouse or the order line; only
// values no rule of the return fills (the delivery line a take-over
// writes, a lot's standing in the lot master ...) are written into the
// line as their writers write them. Everything a person types goes through
// the grid.
#include <string>

#include "platform/core/DateTime.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

class Vori09OtherTest : public returntest::Vori09Test {
 protected:
  // Typing into the current line's cell of the field: "" when the line
  // takes the text, "refused" when a rule refuses it or the column is
  // locked.
  std::string Enter(plat::WideView field, plat::WideView text) {
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    plat::dbui::GridColumn* column = view->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    view->SetFocusedColumn(column);
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Type(u"gdBody1", text)));
      return done.rfind("refused", 0) == 0 ? "refused" : "";
    } catch (const plat::AbortError&) {
      return "refused";
    }
  }
  // A line field as the item, unit or delivery rules write it.
  void Bring(plat::WideView field, plat::WideView value) {
    if (dm->cdsBody1->State() == plat::data::dsBrowse) dm->cdsBody1->Edit();
    SetFieldByString(dm->cdsBody1->FieldByName(field), value, false);
  }
  // A header field as the header rules write it, their own checks quiet.
  void BringHead(plat::WideView field, plat::WideView value) {
    TSwitchCleared quiet(form->G_Valid3);
    SetFieldByString(dm->cdsMain->FieldByName(field), value, false);
  }
  // The delivery line the line comes from, written as the window's
  // take-over of a delivery writes it.
  void BringDeliveryLink(plat::WideView type, plat::WideView number, plat::WideView line) {
    TSwitchCleared takeOver(form->G_Valid6);
    TSwitchCleared quiet(form->G_Valid3);
    Bring(u"TJ015", type);
    Bring(u"TJ016", number);
    Bring(u"TJ017", line);
  }
  // The order line typed into the line's order keys: the last key links
  // the line.
  void LinkOrderLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    ASSERT_EQ(Enter(u"TJ018", type), "");
    ASSERT_EQ(Enter(u"TJ019", number), "");
    ASSERT_EQ(Enter(u"TJ020", line), "");
  }
  // A value chosen from a header list on the page it lies on.
  void ChooseHead(plat::WideView combo, plat::WideView value) {
    auto* box = dynamic_cast<plat::dbui::DBImageComboBox*>(form->FindComponent(combo));
    ASSERT_NE(box, nullptr) << plat::U8(combo);
    const int index = box->Properties().IndexOfValue(Variant(plat::WideString(value)));
    ASSERT_GE(index, 0) << plat::U8(value);
    for (plat::ui::WinControl* p = box->Parent(); p; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p)) {
        Do(ModalStep::Select(u"pgHead", page->TabIndex()));
        break;
      }
    Do(ModalStep::Select(combo, index));
  }
  // The stored lines of the return the window shows, by the number the
  // save gave it (the seed keeps returns of its own).
  Names SavedLines(const std::string& columns, const std::string& order = "") {
    return StoredRows("SELECT " + columns + " FROM COPTJ WHERE TJ001 = '" + Head(u"TI001") + "' AND TJ002 = '" +
                      Head(u"TI002") + "'" + (order.empty() ? "" : " ORDER BY " + order));
  }
  Names EditableOf(std::initializer_list<const char16_t*> fields) const {
    Names out;
    for (const char16_t* f : fields)
      if (Editable(f)) out.push_back(plat::U8(f));
    return out;
  }
  // A person moves down into a new line and back up: the line becomes
  // current again and its states are set afresh.
  void Revisit() {
    Key(u"Down");
    Key(u"Up");
  }
  // The next line, its item and quantity typed.
  void NextLine(plat::WideView item, plat::WideView quantity) {
    Key(u"Down");
    ASSERT_EQ(Enter(u"TJ004", item), "");
    ASSERT_EQ(Enter(u"TJ007", quantity), "");
  }
  // The coded messages shown since the last Mark.
  void Mark() { seen = driver.Dialogs().size(); }
  Names Codes() const {
    Names out;
    for (std::size_t i = seen; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    return out;
  }
  std::string LastText() const {
    return driver.Dialogs().empty() ? std::string() : plat::U8(driver.Dialogs().back().request.text);
  }
  double Number(plat::WideView name) const { return dm->cdsBody1->FieldByName(name)->AsFloat(); }
  static std::string Today() { return plat::U8(plat::FormatDateTime(u"yyyymmdd", plat::Today())); }

  std::size_t seen = 0;
};

// ---- Package, gift and picking quantities ------------------------------------------------

// A fixed-weight item in the packaging-unit mode: A003 weighed in KG,
// packed in CTN of 20 KG, returned against C001's confirmed order line of
// 40 KG in 2 CTN, of which one CTN (20 KG) was delivered.
TEST_F(Vori09OtherTest, PackageAndGiftQuantitiesOfAFixedWeightItemFollowTheQuantitiesInThePackagingUnitMode) {
  db->Execute(
      u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, TC010, "
      u"TC070) VALUES ('DEMO', 'DEMO', '20240101', 1, '2201', 'ORD-R1', '20240101', 'C001', 'NTD', 'Y', '', 'N')");
  db->Execute(
      u"INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD007, TD008, TD009, "
      u"TD010, TD011, TD012, TD021, TD032, TD033, TD036) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, '2201', 'ORD-R1', '0001', 'A003', 'W02', 40, 20, 'KG', 10, 400, 'Y', 2, 1, "
      u"'CTN')");
  SetParameter("SYS024", "3");
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeLine(u"A003", u"1");
  // The item brings its unit, its package unit and its fixed weight.
  EXPECT_EQ(Line(u"TJ008"), "KG");
  EXPECT_EQ(Line(u"TJ036"), "CTN");
  EXPECT_EQ(Line(u"TJ104C"), "Y");

  struct Case {
    const char* what;
    const char16_t* field;
    const char16_t* text;
    std::string outcome;
    double quantity, packages, gift, giftPackages;
    Names codes;
  };
  const Case cases[] = {
      {"packages make the quantity", u"TJ035", u"2", "", 40, 2, 0, 0, {}},
      {"a gift without packages takes them unasked", u"TJ047", u"60", "", 40, 2, 60, 3, {}},
      {"a gift with packages asks first", u"TJ047", u"80", "", 40, 2, 80, 4, {"C100060"}},
      {"gift packages make the gift", u"TJ048", u"5", "", 40, 2, 100, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mark();
    EXPECT_EQ(Enter(c.field, c.text), c.outcome);
    EXPECT_EQ(Number(u"TJ007"), c.quantity);
    EXPECT_EQ(Number(u"TJ035"), c.packages);
    EXPECT_EQ(Number(u"TJ047"), c.gift);
    EXPECT_EQ(Number(u"TJ048"), c.giftPackages);
    EXPECT_EQ(Codes(), c.codes);
  }
  // Declining the question keeps the gift's packages.
  AnswerOnce(u"C100060", plat::ui::mrCancel);
  EXPECT_EQ(Enter(u"TJ047", u"120"), "");
  EXPECT_EQ(Number(u"TJ048"), 5);

  // Linked to the order line, which brings its quantity and packages, no
  // more packages come back than it delivered; a refused package quantity
  // leaves the quantity as it was.
  LinkOrderLine(u"2201", u"ORD-R1", u"0001");
  ASSERT_EQ(Line(u"TJ020"), "0001");
  EXPECT_EQ(Number(u"TJ007"), 40);
  EXPECT_EQ(Number(u"TJ035"), 2);
  Mark();
  EXPECT_EQ(Enter(u"TJ035", u"3"), "refused");
  EXPECT_EQ(Codes(), Names{"E100398"});
  EXPECT_EQ(Number(u"TJ035"), 2);
  EXPECT_EQ(Number(u"TJ007"), 40);
  EXPECT_EQ(Number(u"TJ007C3"), 1);
  Mark();
  EXPECT_EQ(Enter(u"TJ035", u"1"), "");
  EXPECT_EQ(Codes(), Names{}) << LastText();
  EXPECT_EQ(Number(u"TJ007"), 20);
  EXPECT_TRUE(form->G_Valid2);

  // A package unit emptied takes the package quantity with it.
  Bring(u"TJ036", u"");
  EXPECT_EQ(Number(u"TJ035"), 0);

  // In another unit mode packages and gifts stand on their own.
  SetParameter("SYS024", "1");
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeLine(u"A003", u"1");
  ASSERT_EQ(Line(u"TJ036"), "CTN");
  EXPECT_EQ(Enter(u"TJ035", u"2"), "");
  EXPECT_EQ(Enter(u"TJ047", u"60"), "");
  EXPECT_EQ(Number(u"TJ007"), 1);
  EXPECT_EQ(Number(u"TJ048"), 0);
}

// A002 is kept in BOX of 12 PCS and picked in both; A001 has no picking
// units.
TEST_F(Vori09OtherTest, ThePickingQuantitiesMakeTheReturnedQuantityAndASmallQuantityOfALargeUnitIsRefused) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeLine(u"A001", u"1");
  // No picking unit, no picking quantity.
  EXPECT_EQ(EditableOf({u"TJ089", u"TJ091"}), Names{});
  NextLine(u"A002", u"1");
  EXPECT_EQ(Line(u"TJ008"), "BOX");
  EXPECT_EQ(Line(u"TJ090"), "BOX");
  EXPECT_EQ(Line(u"TJ092"), "PCS");
  EXPECT_EQ(EditableOf({u"TJ089", u"TJ091"}), (Names{"TJ089", "TJ091"}));

  struct Case {
    const char16_t* field;
    const char16_t* text;
    std::string outcome;
    double quantity, small;
  };
  const Case cases[] = {
      {u"TJ089", u"2", "", 2, 0},
      {u"TJ091", u"3", "", 2.25, 3},
      {u"TJ091", u"12", "refused", 2.25, 3},  // one BOX
      {u"TJ091", u"11", "", 2.917, 11},       // in the quantity's three decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.text));
    Mark();
    EXPECT_EQ(Enter(c.field, c.text), c.outcome);
    EXPECT_NEAR(Number(u"TJ007"), c.quantity, 1e-9);
    EXPECT_EQ(Number(u"TJ091"), c.small);
    EXPECT_EQ(Codes(), c.outcome.empty() ? Names{} : Names{"E102100"});
    // The picking switch is back and the quantity's key flags are down,
    // after a refusal too.
    EXPECT_TRUE(dm->F_MB154);
    EXPECT_FALSE(dm->cdsBody1TJ089ValidateChange_KEY);
    EXPECT_FALSE(dm->cdsBody1TJ091ValidateChange_KEY);
  }
  Bring(u"TJ092", u"");
  EXPECT_EQ(EditableOf({u"TJ089", u"TJ091"}), Names{"TJ089"});
}

// ---- Location, project, process and reason -----------------------------------------------

TEST_F(Vori09OtherTest, TheLocationReasonProcessAndProjectAreCheckedAndTheLinesProjectLocksTheReturns) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  TypeOnPage(u"edTI058", u"PJ01");
  EnterLines();
  // The new line takes the return's project, named, and the return's
  // project is locked from now on.
  EXPECT_EQ(Line(u"TJ028"), "PJ01");
  EXPECT_EQ(Line(u"TJ028C"), "示範專案");
  EXPECT_TRUE(dm->cdsMain->FieldByName(u"TI058")->ReadOnly());
  EXPECT_TRUE(form->edTI058->Properties().ReadOnly());
  EXPECT_EQ(form->edTI058->GetColor(), plat::ui::clBtnFace);
  EXPECT_FALSE(form->F2Button16->Enabled());
  TypeLine(u"A001", u"2");

  struct Case {
    const char* what;
    const char16_t* field;
    const char16_t* text;
    std::string outcome;
    Names codes;
  };
  // W05 keeps storage locations; A001 has no default location there.
  ASSERT_EQ(Enter(u"TJ013", u"W05"), "");
  EXPECT_EQ(Line(u"TJ049"), "**********");
  const Case cases[] = {
      {"a location of the warehouse", u"TJ049", u"L-01", "", {}},
      {"a location the warehouse lacks", u"TJ049", u"L-99", "refused", {"E000001"}},
      {"a location still to be given", u"TJ049", u"**********", "", {}},
      {"a reason", u"TJ052", u"R01", "", {}},
      {"an unknown reason", u"TJ052", u"R99", "refused", {"E000001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mark();
    EXPECT_EQ(Enter(c.field, c.text), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
  }
  EXPECT_EQ(Line(u"TJ049"), "**********");
  EXPECT_EQ(Line(u"TJ052"), "R01");
  EXPECT_EQ(Line(u"TJ052C"), "品質不良");
  // A warehouse without locations takes no location at all.
  ASSERT_EQ(Enter(u"TJ013", u"W01"), "");
  EXPECT_EQ(Line(u"TJ049"), "");
  EXPECT_EQ(Enter(u"TJ049", u"L-99"), "refused");

  // The process (a hidden column) is named when the project has it, and
  // loses its name silently when not.
  Mark();
  dm->cdsBody1->FieldByName(u"TJ043")->SetText(u"0010");
  EXPECT_EQ(Line(u"TJ043C"), "組裝");
  dm->cdsBody1->FieldByName(u"TJ043")->SetText(u"0099");
  EXPECT_EQ(Line(u"TJ043C"), "");
  EXPECT_EQ(Codes(), Names{});
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Codes());
  EXPECT_EQ(SavedLines("TJ028, TJ013, TJ049, TJ052, TJ043"), (Names{"PJ01|W01||R01|0099"}));

  // A return without a project keeps its project open for a person.
  Start(u"TI001 <> N''");
  TypeReturnHeader(u"2401", u"20240300002");
  EnterLines();
  EXPECT_EQ(Line(u"TJ028"), "");
  EXPECT_FALSE(dm->cdsMain->FieldByName(u"TI058")->ReadOnly());
  EXPECT_TRUE(form->F2Button16->Enabled());
}

// ---- CRM deduction -------------------------------------------------------------------------

// The delivery line 2301-DL-R1-0001 allows 5 to be deducted.
TEST_F(Vori09OtherTest, TheCrmDeductionIsWhatTheDeliveryLineAllowsAtMostAndARateWhereItsUnitSaysSo) {
  db->Execute(
      u"INSERT INTO COPTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG023) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, '2301', 'DL-R1', '20240301', 'C001', 'NTD', 'Y')");
  db->Execute(
      u"INSERT INTO COPTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH008, TH009, TH083, "
      u"TH084) VALUES ('DEMO', 'DEMO', '20240101', 1, '2301', 'DL-R1', '0001', 'A001', 10, 'PCS', 5, '1')");
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeLine(u"A001", u"2");
  BringDeliveryLink(u"2301", u"DL-R1", u"0001");
  // Not deductible yet: no quantity to type.
  EXPECT_FALSE(Editable(u"TJ063"));
  Bring(u"TJ064", u"1");
  ASSERT_EQ(Enter(u"TJ062", u"Y"), "");
  EXPECT_EQ(Number(u"TJ063"), 5);
  EXPECT_TRUE(Editable(u"TJ063"));

  struct Case {
    const char16_t* text;
    std::string outcome;
    Names codes;
    double kept;
  };
  const Case cases[] = {
      {u"5", "", {}, 5},  // all the delivery line allows
      {u"6", "refused", {"E101551"}, 5},
      {u"-1", "refused", {"E100012"}, 5},
      {u"3", "", {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text));
    Mark();
    EXPECT_EQ(Enter(u"TJ063", c.text), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Number(u"TJ063"), c.kept);
  }
  // The refusal names the line.
  Mark();
  Enter(u"TJ063", u"6");
  EXPECT_NE(LastText().find("0001"), std::string::npos) << LastText();

  // A member's name of "4" has nothing to do with the form of the quantity.
  Bring(u"TJ061", u"4");
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TJ063")->Text()).find('%'), std::string::npos);
  // The deduction unit of rates shows and takes a percentage.
  Bring(u"TJ064", u"4");
  ASSERT_EQ(Enter(u"TJ063", u"15%"), "");
  EXPECT_DOUBLE_EQ(Number(u"TJ063"), 0.15);
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TJ063")->DisplayText()), "15%");
  // No deduction unit, no quantity to type; not deductible, no quantity.
  Bring(u"TJ064", u"0");
  EXPECT_FALSE(Editable(u"TJ063"));
  Bring(u"TJ064", u"4");
  ASSERT_EQ(Enter(u"TJ062", u"N"), "");
  EXPECT_EQ(Number(u"TJ063"), 0);
  EXPECT_FALSE(Editable(u"TJ063"));
  // Without a delivery line there is nothing to deduct from.
  BringDeliveryLink(u"", u"", u"");
  ASSERT_EQ(Enter(u"TJ062", u"Y"), "");
  EXPECT_EQ(Number(u"TJ063"), 0);
  ASSERT_EQ(Enter(u"TJ063", u"2.5%"), "");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Codes());
  EXPECT_EQ(SavedLines("TJ062, TJ063, TJ064"), (Names{"Y|0.025|4"}));
}

// ---- The line's own invoice ----------------------------------------------------------------

TEST_F(Vori09OtherTest, TheLineInvoiceNumberFitsTheCompanysInvoiceKindsItsFormAndItsRegisteredRanges) {
  struct Case {
    const char16_t* kind;    // the header's invoice kind TI012
    const char16_t* number;  // typed into TJ041
    std::string outcome;
    Names codes;
    std::string special;  // TJ073 afterwards
  };
  struct Window {
    const char* what;
    std::string invoiceKinds;  // SYS026
    const char16_t* systems;
    const char16_t* customer;  // of a kind of the invoice system
    const char16_t* chosen;    // the kind chosen from the header's list, if any
    std::vector<Case> cases;
  };
  const Window windows[] = {
      {"the digit kinds, no register",
       "1",
       u"TAX=N,EIN=N",
       u"C001",
       nullptr,
       {
           {u"A", u"AB00000010", "refused", {"E100312"}, "N"},
           {u"2", u"ab00000010", "refused", {"E100068"}, "N"},
           {u"2", u"AB123", "refused", {"E100044"}, "N"},
           {u"2", u"AB12345678", "", {}, "N"},
           {u"6", u"XY1", "", {}, "N"},  // kind 6 takes any form
           {u"2", u"", "", {}, "N"},
       }},
      {"the digit kinds with the register",
       "1",
       u"TAX",
       u"C001",
       nullptr,
       {
           {u"2", u"AB00000010", "", {}, "N"},
           {u"2", u"CD00000005", "", {}, "Y"},
           {u"2", u"AB99999999", "refused", {"E000001"}, "Y"},
       }},
      // RC04's special-VAT kind "A" gives the lines no invoice of their own;
      // "B" from the list opens it.
      {"the letter kinds",
       "2",
       u"TAX=N,EIN=N",
       u"RC04",
       u"B",
       {
           {u"3", u"AB00000010", "refused", {"E100312"}, "N"},
           {u"B", u"xy", "", {}, "N"},
       }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.what);
    SetParameter("SYS026", w.invoiceKinds);
    StartWithSystems(w.systems);
    TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", w.customer);
    if (w.chosen) ChooseHead(u"cboTI012", w.chosen);
    EnterLines();
    TypeLine(u"A001", u"1");
    for (const Case& c : w.cases) {
      SCOPED_TRACE(plat::U8(c.kind) + " " + plat::U8(c.number));
      BringHead(u"TI012", c.kind);
      const std::string before = Line(u"TJ041");
      Mark();
      EXPECT_EQ(Enter(u"TJ041", c.number), c.outcome);
      EXPECT_EQ(Codes(), c.codes);
      EXPECT_EQ(Line(u"TJ041"), c.outcome.empty() ? plat::U8(c.number) : before);
      EXPECT_EQ(Line(u"TJ073"), c.special);
    }
  }
}

TEST_F(Vori09OtherTest, AnInvoiceDateAfterTheDeclarationMonthIsWarnedOfAndTheLineDatesAreChecked) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();  // declared in 2024/03
  EnterLines();
  TypeLine(u"A001", u"1");
  Mark();
  EXPECT_EQ(Enter(u"TJ042", u"2024/03/31"), "");
  EXPECT_EQ(Codes(), Names{});
  AnswerOnce(u"W100133", plat::ui::mrCancel);
  EXPECT_EQ(Enter(u"TJ042", u"2024/04/01"), "refused");
  EXPECT_EQ(Line(u"TJ042"), "20240331");
  EXPECT_EQ(Enter(u"TJ042", u"2024/04/01"), "");
  EXPECT_EQ(Line(u"TJ042"), "20240401");
  EXPECT_EQ(Codes(), (Names{"W100133", "W100133"}));
  Mark();
  EXPECT_EQ(Enter(u"TJ042", u"2024/02/30"), "refused");
  EXPECT_EQ(Enter(u"TJ078", u"2024/02/30"), "refused");
  EXPECT_EQ(Codes(), (Names{"E000005", "E000005"}));
  EXPECT_EQ(Enter(u"TJ078", u"2024/03/25"), "");
  EXPECT_EQ(Line(u"TJ078"), "20240325");
}

// ---- Shelf-life dates ----------------------------------------------------------------------

// RO01 lasts 12 months with a re-inspection after 6, RO02 30 days with one
// after 10, RO03 no time at all; each line is typed with its lot, and its
// dates are open, when visited again too.
TEST_F(Vori09OtherTest, TheExpiryManufactureAndReinspectionDatesFollowEachOtherByTheItemsShelfLife) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeLine(u"RO01", u"1");
  ASSERT_EQ(Line(u"TJ014C"), "Y");
  ASSERT_EQ(Enter(u"TJ014", u"LOT-1"), "");
  EXPECT_EQ(EditableOf({u"TJ096", u"TJ056", u"TJ057"}), (Names{"TJ096", "TJ056", "TJ057"}));
  Revisit();
  EXPECT_EQ(EditableOf({u"TJ096", u"TJ056", u"TJ057"}), (Names{"TJ096", "TJ056", "TJ057"}));

  struct Case {
    const char* what;
    const char16_t* field;
    const char16_t* text;
    std::string expiry, made, reinspection;
  };
  const Case byExpiry[] = {
      // The month's end carries over: 29 February 2024 and a day.
      {"expiring at the end of February", u"TJ096", u"2025/02/28", "20250228", "20240301", "20240828"},
      {"expiring the day before", u"TJ096", u"2025/02/27", "20250227", "20240228", "20240827"},
      // The expiry emptied empties the manufacture date, whose own rule
      // then counts the re-inspection date from no date: none.
      {"no expiry, no manufacture date", u"TJ096", u"", "", "", ""},
      {"expiring again", u"TJ096", u"2025/06/30", "20250630", "20240701", "20241230"},
  };
  auto check = [this](const Case& c) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Enter(c.field, c.text), "");
    EXPECT_EQ(Line(u"TJ096"), c.expiry);
    EXPECT_EQ(Line(u"TJ056"), c.made);
    EXPECT_EQ(Line(u"TJ057"), c.reinspection);
    EXPECT_FALSE(dm->cdsBody1TJ056ValidateChange);
    EXPECT_FALSE(dm->cdsBody1TJ096ValidateChange);
  };
  for (const Case& c : byExpiry) check(c);
  // A lot of the lot master keeps its dates.
  Bring(u"TJ014C1", u"Y");
  check({"a lot of the lot master", u"TJ096", u"2025/12/31", "20251231", "20240701", "20241230"});
  Bring(u"TJ014C1", u"N");

  NextLine(u"RO02", u"1");
  ASSERT_EQ(Enter(u"TJ014", u"LOT-2"), "");
  // The item's acceptance control wants an acceptance period of the line.
  ASSERT_EQ(Enter(u"TJ093", u"1"), "");
  Revisit();
  // The item change leaves the manufacture date's rule on. Before the
  // first item change since the window opened it is off, and a typed
  // manufacture date moves nothing.
  ASSERT_TRUE(form->G_Valid10);
  form->G_Valid10 = false;
  check({"before any item change", u"TJ056", u"2024/03/01", "20240418", "20240301", "20240329"});
  form->G_Valid10 = true;
  check({"30 days", u"TJ056", u"2024/03/02", "20240331", "20240302", "20240311"});

  NextLine(u"RO03", u"1");
  ASSERT_EQ(Enter(u"TJ014", u"LOT-3"), "");
  ASSERT_EQ(Enter(u"TJ093", u"1"), "");
  Revisit();
  // No shelf life: made and expiring on the same day, never expired before
  // it is made.
  check({"no shelf life, from the manufacture date", u"TJ056", u"2024/03/01", "20240301", "20240301", "20240301"});
  check({"no shelf life, from the expiry date", u"TJ096", u"2024/05/05", "20240505", "20240505", "20240505"});

  // A line of an item without lot control recomputes nothing.
  NextLine(u"A001", u"1");
  Bring(u"TJ096", u"20250101");
  EXPECT_EQ(Line(u"TJ056"), "");

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Codes());
  EXPECT_EQ(SavedLines("TJ003, TJ004, TJ096, TJ056, TJ057", "TJ003"),
            (Names{"0001|RO01|20251231|20240701|20241230", "0002|RO02|20240331|20240302|20240311",
                   "0003|RO03|20240505|20240505|20240505", "0004|A001|20250101||"}));
}

// The document type numbers lots from the expiry date (MQ094C "1"): a new
// lot is numbered when its expiry date is typed, a lot the delivery line
// 2301-DL-R1-0001 brought stays.
TEST_F(Vori09OtherTest, AnExpiryDateNumbersANewLotButLeavesTheDeliveredOne) {
  db->Execute(
      u"INSERT INTO COPTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG023) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, '2301', 'DL-R1', '20240301', 'C001', 'NTD', 'Y')");
  db->Execute(
      u"INSERT INTO COPTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH008, TH009, TH017, "
      u"TH035, TH036) VALUES ('DEMO', 'DEMO', '20240101', 1, '2301', 'DL-R1', '0001', 'RO01', 10, 'PCS', 'LOT-D', "
      u"1000, 50)");
  Start(u"TI001 <> N''");
  // 2402 numbers lots from the expiry date with three serial digits.
  TypeReturnHeader(u"2402");
  ASSERT_EQ(Head(u"MQ094C"), "1");
  ASSERT_EQ(Head(u"MQ095C"), "3");
  EnterLines();
  TypeLine(u"RO01", u"1");
  Revisit();
  ASSERT_EQ(Enter(u"TJ096", u"2025/02/28"), "");
  EXPECT_EQ(Line(u"TJ014"), plat::U8(dm->GetLotno(dm->cdsBody1->FieldByName(u"TJ004"), u"RO01", u"20250228", u"3")));
  EXPECT_FALSE(dm->FAutoLotNo);

  EXPECT_TRUE(Editable(u"TJ014"));

  BringDeliveryLink(u"2301", u"DL-R1", u"0001");
  Bring(u"TJ014", u"LOT-D");
  ASSERT_EQ(Enter(u"TJ096", u"2025/03/31"), "");
  EXPECT_EQ(Line(u"TJ014"), "LOT-D");
  // The delivered lot is the one that comes back: locked once the line is
  // current again.
  Mark();
  Revisit();
  EXPECT_EQ(Codes(), Names{}) << LastText();
  EXPECT_FALSE(Editable(u"TJ014"));
}

// RA01 refuses a lot that expires before it accepts it, its branch RA02 is
// warned; RO02 has acceptance control and no customer setting of its own.
TEST_F(Vori09OtherTest, ALotExpiringBeforeTheCustomerAcceptsItIsRefusedOrWarnedOfAsTheCustomerSays) {
  struct Case {
    const char* what;
    const char16_t* customer;
    const char16_t* field;
    const char16_t* text;
    plat::ui::ModalResult answer;  // to the warning
    std::string outcome;
    Names codes;
  };
  const Case cases[] = {
      {"the same day is accepted", u"RA01", u"TJ096", u"2024/06/01", plat::ui::mrOk, "", {}},
      {"a day before is refused", u"RA01", u"TJ096", u"2024/05/31", plat::ui::mrOk, "refused", {"E101848"}},
      {"an acceptance date after the expiry", u"RA01", u"TJ095", u"2024/06/02", plat::ui::mrOk, "refused", {"E101848"}},
      {"warned, declined", u"RA02", u"TJ096", u"2024/05/31", plat::ui::mrCancel, "refused", {"W101475"}},
      {"warned, taken", u"RA02", u"TJ096", u"2024/05/31", plat::ui::mrOk, "", {"W101475"}},
      {"no control", u"C001", u"TJ096", u"2024/05/31", plat::ui::mrOk, "", {}},
  };
  const char16_t* started = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!started || plat::WideView(started) != c.customer) {
      Start(u"TI001 <> N''");
      TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", c.customer);
      EnterLines();
      TypeLine(u"RO02", u"1");
      Revisit();
      ASSERT_EQ(EditableOf({u"TJ093", u"TJ095", u"TJ096"}), (Names{"TJ093", "TJ095", "TJ096"}));
      // The expiry first: the lot the item dates from the document date
      // expires before the acceptance date.
      ASSERT_EQ(Enter(u"TJ096", u"2024/06/01"), "");
      ASSERT_EQ(Enter(u"TJ095", u"2024/06/01"), "");
      started = c.customer;
    }
    if (c.answer != plat::ui::mrOk) AnswerOnce(u"W101475", c.answer);
    Mark();
    const std::string before = Line(c.field);
    EXPECT_EQ(Enter(c.field, c.text), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    if (!c.outcome.empty()) EXPECT_EQ(Line(c.field), before);
  }
}

// The acceptance period is counted from the document date when its unit is
// written (the unit is a hidden column the item rules fill).
TEST_F(Vori09OtherTest, TheAcceptanceDateFollowsTheAcceptancePeriodWhereTheItemOrTheCustomerControlsIt) {
  Start(u"TI001 <> N''");
  TypeReturnHeader(u"2401", u"20240100001", u"2024/01/10", u"C001", u"2024/01");
  EnterLines();
  TypeLine(u"RO01", u"1");
  // The item's own period of three days, the document date the first.
  EXPECT_EQ(Number(u"TJ093"), 3);
  EXPECT_EQ(Line(u"TJ095"), "20240112");
  Revisit();
  ASSERT_EQ(EditableOf({u"TJ093", u"TJ095"}), (Names{"TJ093", "TJ095"}));
  struct Case {
    const char16_t* period;
    const char16_t* unit;
    std::string accepted;
  };
  const Case cases[] = {
      {u"3", u"1", "20240112"},  // three days, the document date the first
      {u"3", u"2", "20240410"},  // three months
      {u"1", u"1", "20240110"},
      {u"0", u"1", Today()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.period) + " " + plat::U8(c.unit));
    ASSERT_EQ(Enter(u"TJ093", c.period), "");
    Bring(u"TJ094", c.unit);
    EXPECT_EQ(Line(u"TJ095"), c.accepted);
  }
  // An item without acceptance control locks the period and has no
  // acceptance date, whatever period is written.
  NextLine(u"RO04", u"1");
  Revisit();
  EXPECT_EQ(EditableOf({u"TJ093", u"TJ095", u"TJ096", u"TJ056", u"TJ057"}), Names{});
  EXPECT_EQ(Line(u"TJ095"), "");
  Bring(u"TJ093", u"3");
  Bring(u"TJ094", u"2");
  EXPECT_EQ(Line(u"TJ095"), "");

  // RA01 has turned RO01's acceptance control off for itself.
  Start(u"TI001 <> N''");
  TypeReturnHeader(u"2401", u"20240100001", u"2024/01/10", u"RA01", u"2024/01");
  EnterLines();
  TypeLine(u"RO01", u"1");
  Revisit();
  EXPECT_EQ(EditableOf({u"TJ093", u"TJ095"}), Names{});
  EXPECT_EQ(Line(u"TJ095"), "");
  Bring(u"TJ093", u"3");
  Bring(u"TJ094", u"1");
  EXPECT_EQ(Line(u"TJ095"), "");
  EXPECT_EQ(EditableOf({u"TJ093", u"TJ095"}), Names{});
}

// ---- The states of the line that becomes current ----------------------------------------

// Return 2401-20240399999 as stored: its first line is handed on (a COPUW
// row of the seed), its second of type "2", its third of an item without
// acceptance control, its fourth of one with it.
TEST_F(Vori09OtherTest, AHandedOnLineIsLockedAndStaysWhileTheOtherLinesOpenByTheirTypeAndItem) {
  db->Execute(
      u"INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI007, TI008, TI033, "
      u"TI019) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', '20240399999', '20240320', 'C001', '01', 'NTD', "
      u"'202403', "
      u"'N')");
  db->Execute(
      u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ030) VALUES "
      u"('DEMO', 'DEMO', '20240320', 1, '2401', '20240399999', '0001', 'A001', 1, '1'), "
      u"('DEMO', 'DEMO', '20240320', 1, '2401', '20240399999', '0002', 'A001', 0, '2'), "
      u"('DEMO', 'DEMO', '20240320', 1, '2401', '20240399999', '0003', 'RO04', 1, '1'), "
      u"('DEMO', 'DEMO', '20240320', 1, '2401', '20240399999', '0004', 'RO01', 1, '1')");
  Start(u"TI002 = N'20240399999'");
  Do(ModalStep::Click(u"btnEdit"));
  Do(ModalStep::Focus(u"gdBody1"));
  Key(u"Down");
  Key(u"Up");
  ASSERT_EQ(Line(u"TJ003"), "0001");
  const auto lineFields = {u"TJ004", u"TJ007", u"TJ008", u"TJ011", u"TJ059"};
  EXPECT_EQ(EditableOf(lineFields), Names{});
  EXPECT_FALSE(form->FCanDelBody);
  Key(u"ctrl+Delete");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 4);

  Key(u"Down");
  ASSERT_EQ(Line(u"TJ003"), "0002");
  EXPECT_EQ(EditableOf(lineFields), (Names{"TJ004", "TJ008", "TJ011", "TJ059"}));
  EXPECT_TRUE(form->FCanDelBody);

  Key(u"Down");
  ASSERT_EQ(Line(u"TJ003"), "0003");
  const auto dates = {u"TJ093", u"TJ095", u"TJ096", u"TJ056", u"TJ057"};
  EXPECT_EQ(EditableOf(dates), Names{});
  EXPECT_EQ(EditableOf(lineFields), (Names{"TJ004", "TJ007", "TJ008", "TJ011", "TJ059"}));
  Key(u"Down");
  ASSERT_EQ(Line(u"TJ003"), "0004");
  // The period opens by the item's control; a stored lot's dates are the
  // lot's.
  EXPECT_EQ(EditableOf(dates), (Names{"TJ093", "TJ095"}));

  // The line of type "2" goes with the grid's key.
  Key(u"Up");
  Key(u"Up");
  ASSERT_EQ(Line(u"TJ003"), "0002");
  Key(u"ctrl+Delete");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 3);
  Do(ModalStep::Click(u"btnOK"));
  ASSERT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TJ003 FROM COPTJ WHERE TJ002 = '20240399999' ORDER BY TJ003"),
            (Names{"0001", "0003", "0004"}));
}

TEST_F(Vori09OtherTest, TheSubLineCaptionsTheDeductionTheLocationAndTheLineNumberFollowTheCurrentLine) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  auto captions = [this] {
    Names out;
    for (const char16_t* name : {u"TV007", u"TV008", u"TV005", u"TV005C"})
      out.push_back(plat::U8(dm->cdsFoot->FieldByName(name)->DisplayLabel()));
    return out;
  };
  const Names card{"起始儲值卡序號", "截止儲值卡序號", "儲值金額", "儲值總額"};
  const Names certificate{"起始禮券序號", "截止禮券序號", "面額", "面額總值"};
  struct Case {
    const char* what;
    const char16_t* kind;  // INVMB122C
    const char16_t* quantity;
    const char16_t* deductible;  // TJ062
    const char16_t* locations;   // MC030C
    Names captions, editable;
  };
  const Case cases[] = {
      {"a stored-value card", u"6", u"2", u"Y", u"Y", card, {"TJ063", "TJ049"}},
      {"a gift certificate", u"2", u"1", u"N", u"N", certificate, {}},
      {"a card without quantity keeps the captions", u"6", u"0", u"N", u"Y", certificate, {"TJ049"}},
      {"a gift certificate of kind 4", u"4", u"1", u"N", u"Y", certificate, {"TJ049"}},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) Key(u"Down");
    first = false;
    ASSERT_EQ(Enter(u"TJ004", u"A001"), "");
    ASSERT_EQ(Enter(u"TJ007", c.quantity), "");
    // The line's post reads the warehouse's own location setting again.
    Bring(u"TJ013", plat::WideView(c.locations) == u"Y" ? u"W05" : u"W01");
    Bring(u"INVMB122C", c.kind);
    Bring(u"TJ062", c.deductible);
    Bring(u"MC030C", c.locations);
    Revisit();
    EXPECT_EQ(captions(), c.captions);
    EXPECT_EQ(EditableOf({u"TJ063", u"TJ049"}), c.editable);
  }

  // While the F4 take-over fills lines the module follows the line number.
  form->G_Valid7 = false;
  Key(u"Up");
  EXPECT_EQ(dm->FTJ003, u"0003");
  Key(u"Up");
  EXPECT_EQ(dm->FTJ003, u"0002");
  EXPECT_EQ(dm->FTJ003Old, u"0003");
  form->G_Valid7 = true;
}

// A contract line of the customer whose rest is limited (K001 line 0001: 10
// A009, 4 used, "N") fixes the line's quantity; its open line 0002 does not.
TEST_F(Vori09OtherTest, AContractLineWithALimitedRestLocksTheQuantity) {
  SetParameter("SYS089", "Y");
  SetParameter("CRMVER", "9.1.15");
  StartWithSystems(u"EQU");
  ASSERT_TRUE(form->aShow);
  TypeReturnHeader();
  EnterLines();
  struct Case {
    const char16_t* item;
    const char16_t* contractLine;
    bool quantityEditable;
  };
  const Case cases[] = {{u"A009", u"0001", false}, {u"A002", u"0002", true}, {u"A009", u"", true}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.contractLine));
    if (!first) Key(u"Down");
    first = false;
    ASSERT_EQ(Enter(u"TJ004", c.item), "");
    ASSERT_EQ(Enter(u"TJ007", u"1"), "");
    Bring(u"TJ131", u"K001");
    Bring(u"TJ133", u"CT01");
    Bring(u"TJ134", u"20250001");
    Bring(u"TJ132", c.contractLine);
    Revisit();
    EXPECT_EQ(Editable(u"TJ007"), c.quantityEditable);
  }
}

}  // namespace
