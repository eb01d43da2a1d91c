// The customs declaration window's set-up as the host starts it: what the
// installation's unit mode and tax system show and lock, the refused start
// of the garment edition, the correction commands that open only on a
// confirmed declaration in browse, the docked batch panel, and the
// drill-through entry that opens the receipt of a line or of its batch.
#include <string>
#include <vector>

#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/winsys/WinSys.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class Lemi05SetupTest : public WithStoredDeclarations<Lemi05Test> {
 protected:
  // "FIELD=1" when the body grid shows the field's column, "FIELD=0" when
  // it does not.
  Names Columns(std::initializer_list<const char16_t*> fields) const {
    Names out;
    for (const char16_t* field : fields) {
      plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
      out.push_back(plat::U8(field) + (column && column->Visible() ? "=1" : "=0"));
    }
    return out;
  }
  // Whether a person may type into the deduction kind and reaches it with
  // Tab: "editable, tab stop", "read-only, no tab stop" ...
  std::string DeductionKind() const {
    auto* edit = dynamic_cast<plat::dbui::DBTextEdit*>(form->FindComponent(u"edTG065"));
    if (!edit) return "missing";
    return std::string(edit->Properties().ReadOnly() ? "read-only" : "editable") +
           (edit->TabStop() ? ", tab stop" : ", no tab stop");
  }
  // The enabled state of each command, "name=1" or "name=0".
  Names Commands(std::initializer_list<const char16_t*> names) const {
    Names out;
    for (const char16_t* name : names) {
      auto* item = dynamic_cast<plat::ui::BarItem*>(form->FindComponent(name));
      out.push_back(plat::U8(name) + (item && item->Enabled() ? "=1" : "=0"));
    }
    return out;
  }
};

// ---- What the installation's settings show -----------------------------------------------------

TEST_F(Lemi05SetupTest, TheUnitModeAndTheTaxSystemDecideThePackageColumnsTheDeductionKindAndTheCategories) {
  struct Case {
    const char* unitMode;
    const char* taxSystem;
    Names columns;
    std::string deduction;
    // Categories 0, 13 and 14 as the data module holds them.
    std::vector<std::string> categories;
  };
  const std::string plain0 = "CdsMain:TG025,TG039,TG048,TG051;CdsBody1:TI020";
  const Case cases[] = {
      {"3",
       "1",
       {"TI029=1", "TI030=1", "TI031=1"},
       "editable, tab stop",
       {"CdsMain:TG025,TG039,TG048,TG051;CdsBody1:TI020,TI044",
        "CdsMain:TG020,TG022,TG024,TG030,TG031,TG032,TG033,TG034,TG053,TG054,TG063,TG064,TG031C;"
        "cdsBody1:TI022,TI023,TI048,TI050,TI053,TI054;cdsHand:TH005",
        "cdsMain:TG055;CdsBody1:TI038"}},
      {"1", "2", {"TI029=0", "TI030=0", "TI031=0"}, "read-only, no tab stop", {plain0, "", ""}},
      {"2", "2", {"TI029=0", "TI030=0", "TI031=0"}, "read-only, no tab stop", {plain0, "", ""}},
      // Any other mode or system leaves the window as it was designed.
      {"9", "9", {"TI029=1", "TI030=1", "TI031=1"}, "editable, tab stop", {plain0, "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("SYS024 ") + c.unitMode + ", SYS026 " + c.taxSystem);
    SetParameter("SYS024", c.unitMode);
    SetParameter("SYS026", c.taxSystem);
    StartWithSystems();
    EXPECT_EQ(Columns({u"TI029", u"TI030", u"TI031"}), c.columns);
    EXPECT_EQ(DeductionKind(), c.deduction);
    EXPECT_EQ((std::vector<std::string>{plat::U8(dm->NumberFields[0].Text()), plat::U8(dm->NumberFields[13].Text()),
                                        plat::U8(dm->NumberFields[14].Text())}),
              c.categories);
  }
}

// The masks and the lists the framework is told at start, and the switches
// at rest.
TEST_F(Lemi05SetupTest, TheWindowStartsWithItsMasksListsAndSwitchesAtRest) {
  SetParameter("SYS111", "202401");
  SetParameter("SYS003", "NT$");
  StartWithSystems();
  const std::string date = plat::U8(dm->DateFieldEditMask());
  ASSERT_FALSE(date.empty());
  struct Mask {
    plat::data::DataSet* ds;
    const char16_t* field;
    std::string mask;
  };
  const Mask masks[] = {
      {dm->cdsMain, u"TG003", date},
      {dm->cdsMain, u"TG027", date},
      {dm->cdsBody1, u"TI064", date},
      {dm->cdsFoot, u"TP025", date},
      {dm->cdsMain, u"TG058", plat::U8(dm->YMFieldEditMask())},
      {dm->cdsMain, u"TG026", "###.#######%;1; "},
      {dm->cdsBody1, u"TI047", "###.####%;1; "},
  };
  for (const Mask& m : masks) EXPECT_EQ(plat::U8(m.ds->FieldByName(m.field)->EditMask()), m.mask) << plat::U8(m.field);
  EXPECT_EQ(plat::U8(form->Progver()), "890626");
  EXPECT_EQ(plat::U8(dm->NumberFields[9].Text()), "CdsMain:TG018");
  EXPECT_EQ(dm->NumberLength[9], 9);
  EXPECT_EQ(plat::U8(dm->NumberFields[11].Text()), "CdsMain:TG026");
  EXPECT_TRUE(form->G_Valid && form->G_Valid2 && form->G_Valid3 && form->G_Valid4 && form->G_valid09);
  EXPECT_FALSE(form->mHaveMSG || form->FRecount || dm->FAutoLotNo);
  EXPECT_TRUE(dm->FTI033);
  // The local currency and the first open declaration month are read on
  // every refresh of the command states.
  EXPECT_EQ(plat::U8(form->FMA111), "202401");
  EXPECT_TRUE(form->FSys026);
  SetParameter("SYS003", "USD");
  StartWithSystems();
  EXPECT_FALSE(form->FSys026);
}

TEST_F(Lemi05SetupTest, TheGarmentEditionRefusesTheWindowWithItsMessage) {
  SetParameter("SYS118", "2");
  struct Case {
    const char16_t* systems;
    bool opens;
  };
  // A list that does not name the garment edition counts it as in use.
  for (const Case& c : {Case{u"PCC", false}, Case{u"WCA", false}, Case{u"WCA=N", true}})
    ExpectOpensOrGarmentRefusal(u"TG001 <> N''", c.systems, c.opens);
  SetParameter("SYS118", "1");
  StartWithSystems(u"WCA");
}

// ---- The command states ------------------------------------------------------------------------

TEST_F(Lemi05SetupTest, TheCorrectionsOpenOnlyOnAConfirmedDeclarationInBrowseAndTheDutiesWithThePriceRight) {
  StoreDeclaration(u"20240320001", {{u"TG037", Variant(u"Y")}});
  StoreDeclaration(u"20240320002", {{u"TG037", Variant(u"N")}});
  StartWithSystems();
  const auto all = {u"btnTaxEdit", u"btnTG016Edit", u"btnTG007Edit", u"btnTax"};
  StepTo(u"TG002", u"20240320001");
  EXPECT_EQ(Commands(all), (Names{"btnTaxEdit=1", "btnTG016Edit=1", "btnTG007Edit=1", "btnTax=1"}));
  StepTo(u"TG002", u"20240320002");
  EXPECT_EQ(Commands(all), (Names{"btnTaxEdit=0", "btnTG016Edit=0", "btnTG007Edit=0", "btnTax=1"}));

  // Editing: nothing of it, and the switches a broken operation left off
  // are on again.
  form->G_Valid = form->G_Valid2 = form->G_Valid4 = false;
  Do(plat::ui::ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_EQ(Commands(all), (Names{"btnTaxEdit=0", "btnTG016Edit=0", "btnTG007Edit=0", "btnTax=0"}));
  EXPECT_TRUE(form->G_Valid && form->G_Valid2 && form->G_Valid4);
  Do(plat::ui::ModalStep::Click(u"btnCancel"));

  // Without the price right the duties stay closed; without the edit right
  // everything does.
  struct Rights {
    const char* power;
    Names shown;
  };
  const Rights rights[] = {
      {"LEMI05,Y,N,YYYYYYYNYYY,YYYYYYY,YYYYYYY,P", {"btnTaxEdit=1", "btnTG016Edit=1", "btnTG007Edit=1", "btnTax=0"}},
      {"LEMI05,Y,N,YNYYYYYYYYY,YYYYYYY,YYYYYYY,P", {"btnTaxEdit=0", "btnTG016Edit=0", "btnTG007Edit=0", "btnTax=0"}},
  };
  for (const Rights& r : rights) {
    SCOPED_TRACE(r.power);
    db->Execute(u"UPDATE SRV_USER_PROGRAM SET POWER_DATA = ? WHERE USER_ID = 'DEMO' AND PROGRAM_ID = 'LEMI05'",
                {Variant(plat::W(r.power))});
    StartWithSystems();
    StepTo(u"TG002", u"20240320001");
    EXPECT_EQ(Commands(all), r.shown);
  }
}

// ---- The docked windows --------------------------------------------------------------------------

TEST_F(Lemi05SetupTest, TheBatchPanelPinnedMakesRoomByCollapsingTheHeadersDetailPanel) {
  StartWithSystems();
  ASSERT_NE(form->dxDockFoot, nullptr);
  auto* hand = dynamic_cast<plat::ui::DockPanel*>(form->FindComponent(form->Hand->Name() + u"DockPanel"));
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->AutoHide());
  EXPECT_TRUE(form->dxDockFoot->AutoHide());
  EXPECT_EQ(plat::U8(form->dxDockFoot->Caption()), "批號子單身");
  EXPECT_EQ(plat::U8(hand->Caption()), "報關／贖單費用資料");
  ASSERT_NE(form->cpHead_D, nullptr);
  form->cpHead_D->Expand();
  ASSERT_FALSE(form->cpHead_D->Collapsed());
  ASSERT_TRUE(form->dxDockFoot->UserTogglePin());
  EXPECT_TRUE(form->cpHead_D->Collapsed());
  // The framework still embeds the batch window in its panel.
  EXPECT_EQ(form->Foot->Parent(), form->dxDockFoot);
  // Let go again, the header stays as the person left it.
  form->cpHead_D->Expand();
  ASSERT_TRUE(form->dxDockFoot->UserTogglePin());
  EXPECT_FALSE(form->cpHead_D->Collapsed());
}

// ---- The drill-through entry of the receipt program ------------------------------------------

TEST_F(Lemi05SetupTest, TheReceiptEntryOpensTheReceiptOfTheLineOrOfItsCurrentBatch) {
  StoreDeclaration(u"20240320001");
  StoreDeclarationLine(u"20240320001", u"0001",
                       {{u"TI007", Variant(u"3401")}, {u"TI008", Variant(u"O'01")}, {u"TI061", Variant(u"N")}});
  StoreDeclarationLine(u"20240320001", u"0002",
                       {{u"TI007", Variant(u"3401")}, {u"TI008", Variant(u"R0002")}, {u"TI061", Variant(u"Y")}});
  StoreDeclarationBatch(u"20240320001", u"0002", u"LOT-1",
                        {{u"TP008", Variant(u"3402")}, {u"TP009", Variant(u"R0007")}});
  StartOn(u"20240320001");
  plat::winsys::ProcessMessages();
  plat::ui::BarItem* entry = nullptr;
  for (plat::ui::BarItemLink* link : form->btnReFresh->ItemLinks().List())
    if (plat::U8(link->Item()->Caption()) == "進貨單建立作業") entry = link->Item();
  ASSERT_NE(entry, nullptr);
  struct Case {
    const char16_t* line;
    std::string condition;
  };
  const Case cases[] = {
      {u"0001", " PURTG.TG001 ='3401' And PURTG.TG002 ='O''01'"},
      {u"0002", " PURTG.TG001 ='3402' And PURTG.TG002 ='R0007'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.line));
    ASSERT_TRUE(dm->cdsBody1->Locate(u"TI003", Variant(c.line), {}));
    const std::size_t before = Starts();
    form->btnReFresh->Popup();
    ASSERT_TRUE(dynamic_cast<plat::ui::BarButton*>(entry)->UserClick());
    EXPECT_EQ(Starts(), before + 1) << "started once";
    EXPECT_EQ(Started(), "ROQI09 | " + c.condition + " | [0,255,-]");
    EXPECT_EQ(plat::U8(form->FDrill.FCondMappingList), c.condition);
  }
}

}  // namespace
}  // namespace importtest
