// The import expense window's set-up and states as a person meets them:
// what the framework is told of the document, the garment columns, the
// fields a document that spreads nothing keeps, the currency and the rate
// locked once expenses are entered, the method that cannot be chosen, the
// line posted on the way to the header, and the inquiries opened through
// the shell on quoted values.
#include <string>

#include "platform/dbui/DBControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::Variant;

using Lemi07WindowTest = Lemi07WindowBed<Lemi07Test>;

// The field lists are compared as whole strings, so the order of the fields, the separators and
// even the case of the dataset prefix (CdsMain, cdsMain) count. A field added to one of the
// window's lists has to be added here at the same place.
TEST_F(Lemi07WindowTest, TheWindowTellsTheFrameworkItsFieldsNumberingCategoriesAndMasks) {
  // Set before the start, because FMA111 is checked with no further step that would refresh it.
  SetParameter("SYS111", "202402");
  StartWithSystems();
  // The first open tax-declaration month is read on every refresh of the
  // states.
  EXPECT_EQ(plat::U8(form->FMA111), "202402");
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_EQ(form->FirstFocus, form->edTJ001);
  EXPECT_EQ(form->EditFocus, form->edTJ017);
  EXPECT_EQ(plat::U8(form->FRequiredFields),
            "CdsMain:TJ017,TJ004,TJ007,TJ008;CdsBody1:TL004,TL005,TL006;"
            "cdsHand:TK004,TK020,TK022,TK023,TK024,TK026");
  EXPECT_EQ(plat::U8(form->FPriceFields),
            "CdsMain:TJ012,TJ013,TJ012C,TJ020,TJ021,TJ020C,TJ038,TJ039,TJ040,TJ041,TJ028C1,TJ028C2,TJ028C3;"
            "CdsBody1:TL011,TL014,TL008,TL009,TL010,TL015,TL016,TL017,TL018,TL019;"
            "CdsHand:TK005,TK013,TK014,TK015,TK016,TK028,TK029,TK028C");
  EXPECT_EQ(plat::U8(form->CfmCodeField() + u"," + form->CfmCodeBodyField() + u"," + form->OrvaField() + u"," +
                     form->CfmDateField() + u"," + form->CfmUserField()),
            "TJ014,TL012,TJ036,TJ003,TJ018");
  EXPECT_TRUE(dm->IsBodySeq());
  // The number belongs to the date in TJ017, which is why TypeHeader types TJ017 before TJ002: the
  // typed number then stands over the one the date gives.
  EXPECT_EQ(plat::U8(dm->SeqField + u"," + dm->SeqDateField), "TJ002,TJ017");
  struct Category {
    int index;
    std::string fields;
  };
  // The index is the slot in dm->NumberFields. A field may stand in more than one slot, as TJ016
  // does in 0 and 3, and slot 5 is expected to be empty. Slots not listed here are not checked.
  const Category categories[] = {
      {0, "cdsMain:TJ016"},
      {3, "cdsMain:TJ016,TJ032,TJ034,TJ035;CdsBody1:TL006C6,TL006C5,TL006C7,TL006C8,TL006C9,TI043C,TI044C"},
      {4, "cdsMain:TJ027;CdsBody1:TL007"},
      {5, ""},
      {6,
       "cdsMain:TJ012,TJ013,TJ012C,TJ031,TJ032,TJ033,TJ038,TJ039,TJ038C,TJ042,TJ028C1,TJ028C2,TJ028C3;"
       "CdsBody1:TL014,TL015,TL008,TL009,TL016,TL017;CdsHand:TK005,TK013,TK014"},
      {9, "CdsMain:TJ009"},
      {10,
       "cdsMain:TJ020,TJ021,TJ020C,TJ040,TJ041,TJ040C;CdsBody1:TL010,TL011,TL018,TL019;"
       "CdsHand:TK015,TK016,TK028,TK029,TK028C"},
  };
  for (const Category& c : categories) EXPECT_EQ(plat::U8(dm->NumberFields[c.index].Text()), c.fields) << c.index;
  // Slot 9 of NumberLength goes with slot 9 of NumberFields, which holds the rate TJ009 alone.
  EXPECT_EQ(dm->NumberLength[9], 9);

  const std::string date = plat::U8(dm->DateFieldEditMask());
  // An empty mask here would make the date checks below pass for fields that were given no mask,
  // so the test stops first.
  ASSERT_FALSE(date.empty());
  struct Mask {
    plat::data::DataSet* ds;
    const char16_t* field;
    std::string mask;
  };
  const Mask masks[] = {
      {dm->cdsMain, u"TJ003", date},
      {dm->cdsMain, u"TJ017", date},
      {dm->cdsHand, u"TK020", date},
      {dm->cdsHand, u"TK026", plat::U8(dm->YMFieldEditMask())},
      {dm->cdsBody1, u"TL007", plat::U8(dm->PercentFieldEditMask())},
  };
  for (const Mask& m : masks) EXPECT_EQ(plat::U8(m.ds->FieldByName(m.field)->EditMask()), m.mask) << plat::U8(m.field);
}

// Garment mode needs both conditions, SYS118 at "2" and WCA in use. The second and third cases
// each take one of them away and expect the plain window.
TEST_F(Lemi07WindowTest, TheGarmentModeShowsItsColumnsAndOpensTheGarmentDeclarations) {
  StoreDocument(u"20240320001");
  StoreDocumentLine(u"20240320001", u"0001",
                    {{u"TL004", Variant(u"A201")}, {u"TL005", Variant(u"X0001")}, {u"TL006", Variant(u"0001")}});
  struct Case {
    const char* what;
    const char* sys118;
    const char16_t* systems;
    bool garment;
  };
  const Case cases[] = {
      {"garment mode", "2", u"WCA", true},
      {"SYS118 2 without the garment system", "2", u"WCA=N", false},
      {"the garment system with SYS118 1", "1", u"WCA", false},
  };
  // Each pass sets the parameter before it starts the window again, while the document stored
  // above serves all three passes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS118", c.sys118);
    StartWithSystems(c.systems);
    for (const char16_t* field : {u"TI070C1", u"TI069C", u"TI070C", u"TI071C"})
      EXPECT_EQ(Shows(field), c.garment) << plat::U8(field);
    StepTo(u"TJ002", u"20240320001");
    RunCommand(u"btnLEMI05");
    // The same button opens a different program by mode, but the condition stays the same: the
    // stored line's TL004 and TL005 become TG001 and TG002.
    EXPECT_EQ(Started(), std::string(c.garment ? "HOJI50" : "LEMI05") +
                             " |  IPSTG.TG001 ='A201' and IPSTG.TG002 ='X0001' | [0,4,-]");
    // The pick is tried on a line being edited, so the phase is asserted before F2 is pressed. The
    // garment mode then shows in the picker's trace as "sa" in place of "04".
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
    Press({"the declaration lines",
           u"TL004",
           nullptr,
           {std::string("IPSTI ") + (c.garment ? "sa" : "04") + " [01,A201,X0001,1] 'A201' several"},
           {}},
          u"F2");
  }
}

// Each stored key holds a quote that must be doubled in the condition: S'01 becomes 'S''01'. Left
// single, it would end the SQL text early and break the condition.
TEST_F(Lemi07WindowTest, TheInquiriesOpenTheSupplierAndTheLinesDeclarationOnQuotedValues) {
  StoreDocument(u"20240320001", {{u"TJ004", Variant(u"S'01")}});
  StoreDocumentLine(u"20240320001", u"0001",
                    {{u"TL004", Variant(u"A'01")}, {u"TL005", Variant(u"X'0001")}, {u"TL006", Variant(u"0001")}});
  StoreDocument(u"20240320002");
  StartWithSystems();
  StepTo(u"TJ002", u"20240320001");
  const std::size_t before = Starts();
  RunCommand(u"btnROQI01");
  EXPECT_EQ(Started(), "ROQI01 |  PURMA.MA001 ='S''01' | [0,4,-]");
  RunCommand(u"btnLEMI05");
  EXPECT_EQ(Started(), "LEMI05 |  IPSTG.TG001 ='A''01' and IPSTG.TG002 ='X''0001' | [0,4,-]");
  // The count shows that each command started exactly one program, which the text of the latest
  // start could not tell.
  EXPECT_EQ(Starts(), before + 2);
  // Without a line the declaration's keys go empty.
  StepTo(u"TJ002", u"20240320002");
  RunCommand(u"btnLEMI05");
  EXPECT_EQ(Started(), "LEMI05 |  IPSTG.TG001 ='' and IPSTG.TG002 ='' | [0,4,-]");
  // The supplier comes from the header, so it is still filled where the body is empty; S01 is
  // StoreDocument's default.
  RunCommand(u"btnROQI01");
  EXPECT_EQ(Started(), "ROQI01 |  PURMA.MA001 ='S01' | [0,4,-]");
}

// ---- The field states ----------------------------------------------------------------------

TEST_F(Lemi07WindowTest, ADocumentThatSpreadsNothingKeepsItsKeysAndExpensesLockTheCurrencyAndTheRate) {
  // The three documents keep two causes apart: method "5" alone, an expense alone under the
  // default method "1", and both together.
  StoreDocument(u"20240320001", {{u"TJ019", Variant(u"5")}});
  StoreDocumentLine(u"20240320001", u"0001",
                    {{u"TL004", Variant(u"A201")}, {u"TL005", Variant(u"X0001")}, {u"TL006", Variant(u"0001")}});
  StoreDocument(u"20240320002");
  StoreExpense(u"20240320002", u"0001");
  StoreDocument(u"20240320003", {{u"TJ019", Variant(u"5")}});
  StoreExpense(u"20240320003", u"0001");
  StartWithSystems();
  // The currency open in RGB(255, 255, 175), the rate in the window's
  // colour; locked, both in the face colour.
  const std::string currency = "on tab AFFFFF", rate = "on tab " + Hex(plat::ui::clWindow);
  const std::string locked = "off no tab " + Hex(plat::ui::clBtnFace);
  const std::string keys = "TJ017,TJ004,TJ007,TJ008,TJ019";
  const std::string lineKeys = "TL004,TL005,TL006,TL013,TG017C,TI044C";
  struct Case {
    const char16_t* number;
    const char* what;
    std::string headReadOnly, lineReadOnly;
    std::string edits;                // edTJ004, cboTJ019, F2ButtonTJ004, F2ButtonTJ022
    std::string tj008, tj009, picks;  // edTJ008, edTJ009, their pick buttons
  };
  // A field's read-only flag and its edit's state are separate things. In the first case TJ009 is
  // read-only in the dataset while edTJ009 stays on; in the second no field is read-only, yet both
  // edits are locked.
  const Case cases[] = {
      {u"20240320001", "spreading nothing, no expenses", keys + ",TJ009", lineKeys, "off,off,off,on", currency, rate,
       "on,on"},
      {u"20240320002", "by the amounts, with an expense", "", "", "on,on,on,on", locked, locked, "off,off"},
      {u"20240320003", "spreading nothing, with an expense", keys + ",TJ009", lineKeys, "off,off,off,on", locked,
       locked, "off,off"},
  };
  const auto edits = [this] {
    return Enabled(u"edTJ004") + "," + Enabled(u"cboTJ019") + "," + Enabled(u"F2ButtonTJ004") + "," +
           Enabled(u"F2ButtonTJ022");
  };
  const auto picks = [this] { return Enabled(u"F2ButtonTJ008") + "," + Enabled(u"F2ButtonTJ009"); };
  // ReadOnlyFields reports in the order asked, so this order must match keys followed by TJ009.
  // TJ022 is expected in no case and would reveal a lock that reaches too far.
  const auto headFields = {u"TJ017", u"TJ004", u"TJ007", u"TJ008", u"TJ019", u"TJ009", u"TJ022"};
  const auto lineFields = {u"TL004", u"TL005", u"TL006", u"TL013", u"TG017C", u"TI044C"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepTo(u"TJ002", c.number);
    // Browsing, the currency follows the expenses alone.
    EXPECT_EQ(ControlState(u"edTJ008"), c.tj008 == locked ? locked : currency);
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
    EXPECT_EQ(ReadOnlyFields(dm->cdsMain, headFields), c.headReadOnly);
    EXPECT_EQ(ReadOnlyFields(dm->cdsBody1, lineFields), c.lineReadOnly);
    EXPECT_EQ(edits(), c.edits);
    EXPECT_EQ(ControlState(u"edTJ008"), c.tj008);
    EXPECT_EQ(ControlState(u"edTJ009"), c.tj009);
    EXPECT_EQ(picks(), c.picks);
    // FOpenWindows follows the method and not the expenses: true for the second document, false
    // for the first and third.
    EXPECT_EQ(form->FOpenWindows, c.headReadOnly.empty());
    // Cancelling returns the window to browsing, so that the next pass can step to another
    // document.
    Do(ModalStep::Click(u"btnCancel"));
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // A new document spreads, and has no expenses yet.
  AddDocument();
  // The window arrives here from the third document, where everything was locked, so these checks
  // also prove that no lock is carried over to a new one.
  EXPECT_EQ(ReadOnlyFields(dm->cdsMain, headFields), "");
  EXPECT_EQ(ControlState(u"edTJ008"), currency);
  EXPECT_EQ(ControlState(u"edTJ009"), rate);
  EXPECT_EQ(picks(), "on,on");
  EXPECT_TRUE(form->FOpenWindows);
}

TEST_F(Lemi07WindowTest, TheFifthMethodSnapsBackToTheFirstAndEditingTurnsTheLineChecksOnWithoutNumbering) {
  StartWithSystems();
  TypeHeader();
  struct Case {
    const char16_t* chosen;
    std::string kept;
  };
  // "5" comes after two different methods to show that it falls back to "1" and not to the method
  // chosen before.
  for (const Case& c : {Case{u"3", "3"}, Case{u"5", "1"}, Case{u"4", "4"}, Case{u"5", "1"}}) {
    SCOPED_TRACE(plat::U8(c.chosen));
    ChooseOnPage(u"cboTJ019", c.chosen);
    EXPECT_EQ(Head(u"TJ019"), c.kept);
    // The list counts from 0 and the codes from 1: "3" is item 2, and a refused "5" leaves item 0.
    EXPECT_EQ(form->cboTJ019->ItemIndex(), std::stoi(c.kept) - 1);
  }
  ASSERT_EQ(Save(), "saved");
  // The start already leaves G_Valid2 true, so it is cleared by hand; only then does the check
  // below prove that the edit button sets it.
  form->G_Valid2 = false;
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_FALSE(dm->IsSeq());
}

TEST_F(Lemi07WindowTest, LeavingTheLinesForTheHeaderPostsTheLineOrLeavesARefusedOneOpen) {
  StartWithSystems();
  TypeHeader();
  Do(ModalStep::Focus(u"gdBody1"));
  ASSERT_EQ(Cell(u"TL004", u"A201"), "");
  // Without a line in edit, leaving the grid would have nothing to post and the checks below would
  // prove nothing.
  ASSERT_TRUE(IsDataSetEditing(dm->cdsBody1));
  // The line lacks its declaration's number and line: it is refused, the
  // refusal is told, and the line stays open to be finished.
  const std::size_t seen = driver.Dialogs().size();
  Do(ModalStep::Focus(u"edTJ017"));
  EXPECT_GT(driver.Dialogs().size(), seen);
  EXPECT_TRUE(IsDataSetEditing(dm->cdsBody1));
  EXPECT_EQ(Head(u"TJ001"), "A301");

  Do(ModalStep::Focus(u"gdBody1"));
  // TL005 and TL006 complete the three fields that the window requires of a body line, so the same
  // move to the header now posts it.
  ASSERT_EQ(Cell(u"TL005", u"K0001"), "");
  ASSERT_EQ(Cell(u"TL006", u"0001"), "");
  // The page is turned first, since a control on a hidden page cannot take the focus.
  TurnToPageOf(form->edTJ022);
  Do(ModalStep::Focus(u"edTJ022"));
  EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
  // TL006C1 was not typed: its L101 is filled in by the program, so the check covers that value
  // along with the three typed keys.
  EXPECT_EQ(BodyLines({u"TL004", u"TL005", u"TL006", u"TL006C1"}), (Names{"A201|K0001|0001|L101"}));
}

}  // namespace
}  // namespace importtest
