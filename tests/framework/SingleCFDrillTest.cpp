// The single-table window's drill-through against the application server:
// program TSTB01 maps two programs of its own, the menu is built from the
// message the window posts itself on its first activation, its buttons in
// btnReFresh follow the current record, and their clicks start the mapped
// program with the condition of that record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using singletest::TfrmSingleTestWindow;

namespace {

// A window that prepares its own drill-through entries on the click, as a
// document window does: the clicked entry's program, shown, under a
// condition of its own.
class TfrmDrillOwnItems : public TfrmSingleTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmDrillOwnItems)
  explicit TfrmDrillOwnItems(plat::Component* AOwner) : TfrmSingleTestWindow(AOwner) {}

  void MyPopupHandlerDoOther(plat::Component* Sender) override {
    const auto* item = dynamic_cast<const plat::ui::BarItem*>(Sender);
    const int index = item ? btnReFresh->ItemLinks().IndexOfItem(item) : -1;
    clicked.push_back(index);
    FDrill.FDoProId = index < 0 ? WideString() : plat::Copy(GetListRec(static_cast<std::size_t>(index)), 1, 6);
    FDrill.FDOCallWorkNum = 2;
    FDrill.FCondMappingList = u"TA001='SO01'";
    TfrmSingle::MyPopupHandlerDoOther(Sender);
  }
  std::vector<int> clicked;
};

PLAT_DEFINE_CLASS(TfrmDrillOwnItems, TfrmSingleTestWindow);

class SingleCFDrillTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    // Entry 01 opens the sales orders of the record's key, offered for
    // group A only; entry 02 opens the order inquiry on its name.
    db->ExecuteScript(
        u"INSERT INTO ADMML (ML001, ML002, ML003, ML005, ML010, ML011) VALUES "
        u"('TSTB01', '01', 'VORI06', '品號訂單', 'TSTBA.BA003', 'A'), ('TSTB01', '02', 'TSTQ01', '', '', '');"
        u"INSERT INTO ADMMH (MH001, MH002, MH003, MH004, MH005, MH006, MH007, MH008, MH009, MH010) VALUES "
        u"('TSTB01', '01', 'VORI06', 1, 'TSTBA', 'BA001', 'COPTC', 'TC001', 0, 0), "
        u"('TSTB01', '01', 'VORI06', 2, 'TSTBA', 'BA002', 'COPTC', 'TC002', 0, 0), "
        u"('TSTB01', '02', 'TSTQ01', 1, 'TSTBA', 'BA001', 'TSTTA', 'TA001', 0, 0);");
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // Every record of TSTBA open, the first one current.
  void Start() {
    form = plat::Create<TfrmSingleTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->FCondition = u"BA001 <> N''";
    ASSERT_TRUE(StartWindow(*form));
  }

  plat::ui::BarButton* Button(int index) const {
    return dynamic_cast<plat::ui::BarButton*>(form->btnReFresh->ItemLinks().Items(index)->Item());
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (plat::ui::BarItemLink* link : form->btnReFresh->ItemLinks().List()) out.push_back(U8(link->Item()->Caption()));
    return out;
  }
  std::vector<bool> Enabled() const {
    std::vector<bool> out;
    for (plat::ui::BarItemLink* link : form->btnReFresh->ItemLinks().List()) out.push_back(link->Item()->Enabled());
    return out;
  }
  void GoTo(WideView key) { ASSERT_TRUE(form->MainDataSet()->Locate(u"BA001", Variant(WideString(key)), {})); }
  formstest::StartedProgram LastStart() const { return formstest::LastStart(*shellTask); }

  TfrmSingleTestWindow* form = nullptr;
};

TEST_F(SingleCFDrillTest, TheMenuIsBuiltOnceFromTheMessageOfTheFirstActivation) {
  Start();
  // Shown and activated: the message is on its way, the menu not built yet.
  EXPECT_TRUE(form->FDoneMyOtherProg);
  EXPECT_FALSE(form->FDrill.MenuDone());
  EXPECT_EQ(form->btnReFresh->ItemLinks().Count(), 0);

  plat::winsys::ProcessMessages();
  ASSERT_TRUE(form->FDrill.MenuDone());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"品號訂單", "訂單查詢示範作業"}));
  EXPECT_EQ(Button(0)->ImageIndex(), c_iDrillImageIndex);
  EXPECT_EQ(U8(form->GetListRec(1)), "TSTQ01;02");
  EXPECT_EQ(U8(form->GetProgIDList(1)), "TSTB01");

  // Another activation posts nothing more and the popup keeps the buttons.
  form->FormActivate(form);
  plat::winsys::ProcessMessages();
  plat::ui::BarButton* first = Button(0);
  form->btnReFresh->Popup();
  EXPECT_EQ(form->btnReFresh->ItemLinks().Count(), 2);
  EXPECT_EQ(Button(0), first);
}

TEST_F(SingleCFDrillTest, PopupWaitsForTheMenuAndItsButtonsFollowTheCurrentRecord) {
  Start();
  struct Case {
    const char16_t* key;
    std::vector<bool> enabled;
  };
  // B001 and B002 are of group A, B003 of group B.
  const Case cases[] = {{u"B001", {true, true}}, {u"B003", {false, true}}, {u"B002", {true, true}}};
  for (const Case& c : cases) {
    GoTo(c.key);
    form->btnReFresh->Popup();
    EXPECT_EQ(Enabled(), c.enabled) << U8(c.key);
  }
  // A disabled button cannot be clicked.
  GoTo(u"B003");
  form->btnReFresh->Popup();
  EXPECT_FALSE(Button(0)->UserClick());
  EXPECT_TRUE(shellTask->StartedPrograms().empty());
}

TEST_F(SingleCFDrillTest, AClickStartsTheMappedProgramWithTheConditionOfTheCurrentRecord) {
  Start();
  GoTo(u"B002");
  form->btnReFresh->Popup();
  struct Case {
    int button;
    std::string program, condition;
  };
  const Case cases[] = {
      {0, "VORI06", "COPTC.TC001='B002' and COPTC.TC002='香蕉'"},
      {1, "TSTQ01", "TSTTA.TA001='B002'"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Button(c.button)->UserClick());
    EXPECT_EQ(LastStart().program, c.program);
    EXPECT_EQ(LastStart().condition, c.condition);
    EXPECT_EQ(LastStart().bits, 255);
  }
}

TEST_F(SingleCFDrillTest, OnlyTheMainTableOfTheProgramNamesItsFields) {
  Start();
  struct Case {
    const char16_t* table;
    const char16_t* field;
    bool found;
  };
  const Case cases[] = {{u"TSTBA", u"BA002", true},
                        {u"tstba", u"BA002", false},
                        {u"TSTTA", u"BA002", false},
                        {u"TSTBA", u"BA999", false}};
  for (const Case& c : cases)
    EXPECT_EQ(form->FindMainField(c.table, c.field) != nullptr, c.found) << U8(c.table) << "." << U8(c.field);
}

TEST_F(SingleCFDrillTest, ModuleItemsFollowAHiddenSeparatorAndStartWhatTheModuleSet) {
  form = plat::Create<TfrmSingleTestWindow>(nullptr);
  form->SetName(u"frmTSTB01");
  form->FDrill.FProIdMappingList = plat::VarArrayOf(
      {plat::VarArrayOf({WideString(u"VORI09")}), plat::VarArrayOf({WideString(u"LEMI05\x3進口報關")})});
  ASSERT_TRUE(StartWindow(*form));
  form->btnReFresh->Popup();
  ASSERT_EQ(form->btnReFresh->ItemLinks().Count(), 5);
  EXPECT_EQ(Button(2)->Visible(), plat::ui::ivNever);
  EXPECT_EQ(U8(Button(3)->Caption()), "銷貨退回單建立作業");
  EXPECT_EQ(U8(Button(4)->Caption()), "進口報關");

  form->FDrill.FDoProId = u"LEMI05";
  form->FDrill.FDOCallWorkNum = 1;
  form->FDrill.FCondMappingList = u"TA001='SO01'";
  EXPECT_TRUE(Button(4)->UserClick());
  EXPECT_EQ(LastStart().program, "LEMI05");
  EXPECT_EQ(LastStart().condition, "TA001='SO01'");
  EXPECT_EQ(LastStart().bits, 255);
}

TEST_F(SingleCFDrillTest, ADisabledMenuFollowsWhetherTheModuleGaveItemsOnceBuilt) {
  Start();
  form->btnReFresh->SetEnabled(false);
  form->SetButtomState();
  EXPECT_FALSE(form->btnReFresh->Enabled());

  plat::winsys::ProcessMessages();
  EXPECT_FALSE(form->btnReFresh->Enabled());
  form->FDrill.FProIdMappingList = plat::VarArrayOf({plat::VarArrayOf({WideString(u"VORI09")})});
  form->SetButtomState();
  EXPECT_TRUE(form->btnReFresh->Enabled());
}

TEST_F(SingleCFDrillTest, ADesignedItemStartsTheProgramItsHintDescribes) {
  Start();
  GoTo(u"B003");
  auto* item = plat::Create<plat::ui::BarButton>(form->dxBarManager1);
  item->SetHint(u"NAME=VORI06\r\nCONDICTION1=TC001&=&cdsMain.BA001\r\nCONDICTION2=TC002&=&cdsMain.BA002");
  item->OnClick = plat::NotifyEvent::Bind<&TfrmSingle::EasyWork>(static_cast<TfrmSingle*>(form));
  EXPECT_TRUE(item->UserClick());
  EXPECT_EQ(LastStart().program, "VORI06");
  EXPECT_EQ(LastStart().condition, "TC001='B003' and TC002='橘子'");
  EXPECT_EQ(LastStart().bits, 4);
}

// The module entries' clicks reach the window's own handler, which names
// the clicked entry's program; the entry mapped by the server does not.
TEST_F(SingleCFDrillTest, AWindowsOwnHandlerPreparesTheClickedModuleEntry) {
  auto* own = plat::Create<TfrmDrillOwnItems>(nullptr);
  form = own;
  form->SetName(u"frmTSTB01");
  form->FCondition = u"BA001 <> N''";
  form->FDrill.FProIdMappingList = plat::VarArrayOf(
      {plat::VarArrayOf({WideString(u"VORI09")}), plat::VarArrayOf({WideString(u"LEMI05\x3進口報關")})});
  ASSERT_TRUE(StartWindow(*form));
  form->btnReFresh->Popup();
  ASSERT_EQ(form->btnReFresh->ItemLinks().Count(), 5);

  EXPECT_TRUE(Button(4)->UserClick());
  EXPECT_EQ(own->clicked, std::vector<int>{4});
  EXPECT_EQ(LastStart().program, "LEMI05");
  EXPECT_EQ(LastStart().condition, "TA001='SO01'");
  EXPECT_EQ(form->FDrill.FDOCallWorkNum, 0);

  Button(0)->UserClick();
  EXPECT_EQ(own->clicked, std::vector<int>{4});
}

}  // namespace
