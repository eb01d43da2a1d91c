// The single-table window's dock panels against the application server:
// sub-detail windows (small fakes that answer the dock contract) handed out
// to the prepared slots or to new panels, sized by the screen's dots per
// inch, pinned from the stored layout text, embedded on the first report of
// their panel after the layout was applied; which controls lie in a docked
// sub-detail window; the browse panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/single/SimpleBodyContract.h"
#include "platform/core/ScopeExit.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::Component;
using plat::U8;
using plat::WideString;
using plat::WideView;
using plat::ui::DockPanel;
using plat::ui::Form;

namespace {

using formstest::kAllRights;

// A sub-detail window as the dock code sees it: what it was handed and
// which of its caption buttons were pressed.
class TfrmDockBodyA : public Form, public TSimpleBodyContract {
 public:
  PLAT_DECLARE_CLASS(TfrmDockBodyA)
  explicit TfrmDockBodyA(Component* AOwner) : Form(AOwner) {}

  WideString SimpleBodyParentDataSetName() const override { return parentDataSet; }
  int SimpleBodyDesignWidth() const override { return designWidth; }
  void SetSimpleBodyGridViewText(WideView xText) override { gridViews.emplace_back(xText); }
  void PrepareForDock(bool xExportOutPower) override {
    ++prepared;
    exportRight = xExportOutPower;
  }
  void DockFitColumnsClick(Component*) override { clicks.push_back("fit"); }
  void DockFilterRowClick(Component*) override { clicks.push_back("filter row"); }
  bool Redact() const override { return redact; }
  void SetRedact(bool xValue) override { redact = xValue; }

  WideString parentDataSet = u"cdsMain";
  int designWidth = 300;
  std::vector<WideString> gridViews;
  int prepared = 0;
  bool exportRight = false;
  std::vector<std::string> clicks;
  bool redact = false;
};
PLAT_DEFINE_CLASS(TfrmDockBodyA, Form);

// Other classes, so that their stored entries differ.
class TfrmDockBodyB : public TfrmDockBodyA {
 public:
  PLAT_DECLARE_CLASS(TfrmDockBodyB)
  explicit TfrmDockBodyB(Component* AOwner) : TfrmDockBodyA(AOwner) {}
};
PLAT_DEFINE_CLASS(TfrmDockBodyB, TfrmDockBodyA);

class TfrmDockBodyC : public TfrmDockBodyA {
 public:
  PLAT_DECLARE_CLASS(TfrmDockBodyC)
  explicit TfrmDockBodyC(Component* AOwner) : TfrmDockBodyA(AOwner) {}
};
PLAT_DEFINE_CLASS(TfrmDockBodyC, TfrmDockBodyA);

// The test window with the module's part of the layout in a hook.
class TfrmDockTestWindow : public singletest::TfrmSingleTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmDockTestWindow)
  explicit TfrmDockTestWindow(Component* AOwner) : TfrmSingleTestWindow(AOwner) {}

  void InitializeDockPanel() override {
    ++initializations;
    if (createPanels) createPanels();
  }

  std::function<void()> createPanels;
  int initializations = 0;
};
PLAT_DEFINE_CLASS(TfrmDockTestWindow, singletest::TfrmSingleTestWindow);

class SingleCFDockTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", kAllRights);
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // Shown with every record open (which applies the layout) or with none.
  void Start(bool withRecords) {
    form = plat::Create<TfrmDockTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->SetBounds(0, 0, 1200, 800);
    if (withRecords) form->FCondition = u"BA001 <> N''";
    ASSERT_TRUE(StartWindow(*form));
  }

  // A sub-detail window of the class, named after it (or as given).
  template <class T>
  T* Body(WideView name = u"") {
    auto* body = plat::Create<T>(form);
    body->SetName(name.empty() ? body->ClassName().substr(1) : WideString(name));
    return body;
  }

  DockPanel* Slot(WideView name) const { return dynamic_cast<DockPanel*>(form->FindComponent(name)); }
  // The prepared slots, in order: a slot handed to a sub-detail window takes
  // the window's name.
  std::vector<DockPanel*> Slots(plat::ui::WinControl* container) const {
    std::vector<DockPanel*> out;
    for (int i = 0; i < container->ControlCount(); ++i) out.push_back(dynamic_cast<DockPanel*>(container->Controls(i)));
    return out;
  }
  DockPanel* PanelOf(const Form* body) const { return Slot(body->Name() + u"DockPanel"); }

  TfrmDockTestWindow* form = nullptr;
};

TEST_F(SingleCFDockTest, SixWindowsAtTheBottomFillTheFiveSlotsAndTheSixthGetsANewPanel) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    SetScreenPixelsPerInch(dpi);
    plat::ScopeExit restore([] { SetScreenPixelsPerInch(96); });
    std::vector<TfrmDockBodyA*> bodies;
    std::vector<DockPanel*> panels;
    form = plat::Create<TfrmDockTestWindow>(nullptr);
    form->createPanels = [&] {
      for (int i = 1; i <= 6; ++i) {
        bodies.push_back(Body<TfrmDockBodyA>(u"frmDockBodyA" + plat::IntToStr(i)));
        panels.push_back(
            form->DynamicCreateDockPanel(nullptr, bodies.back(), plat::ui::dtBottom, u"明細" + plat::IntToStr(i)));
      }
    };
    form->SetName(u"frmTSTB01");
    form->SetBounds(0, 0, 1200, 800);
    form->FCondition = u"BA001 <> N''";
    ASSERT_TRUE(StartWindow(*form));  // the host's condition applies the layout

    EXPECT_TRUE(form->FisDock);
    EXPECT_EQ(form->initializations, 1);
    ASSERT_EQ(panels.size(), 6u);
    const std::vector<DockPanel*> slots = Slots(form->dxHorizContainerDockSite1);
    ASSERT_EQ(slots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(panels[i], slots[i]) << i;
      EXPECT_EQ(panels[i]->Name(), bodies[i]->Name() + u"DockPanel");
      EXPECT_EQ(U8(panels[i]->Caption()), "明細" + std::to_string(i + 1));
      EXPECT_EQ(panels[i]->Tag(), 1);
      EXPECT_EQ(panels[i]->Height(), form->dxHorizContainerDockSite1->Height()) << i;
    }
    const int scaled180 = dpi == 96 ? 180 : 270;
    EXPECT_TRUE(form->dxHorizContainerDockSite1->Visible());
    EXPECT_EQ(form->dxHorizContainerDockSite1->Height(), scaled180);
    EXPECT_EQ(form->dxHorizContainerDockSite1->Tag(), 1);
    EXPECT_FALSE(form->dxVertContainerDockSite1->Visible());

    DockPanel* extra = panels[5];
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Owner(), form);
    EXPECT_EQ(extra->Parent(), form->dxDockSite1);
    EXPECT_EQ(extra->GetDockingType(), plat::ui::dtBottom);
    EXPECT_EQ(extra->Height(), scaled180);
    EXPECT_EQ(extra->GetCaptionButtons(), plat::ui::CaptionButtons{plat::ui::cbHide});
    EXPECT_FALSE(extra->AllowClosing());
    EXPECT_EQ(extra->Name(), u"frmDockBodyA6DockPanel");
    EXPECT_EQ(form->FSimpleBodyFormList.size(), 6u);
    // Nothing is embedded before a panel reports itself.
    for (TfrmDockBodyA* b : bodies) EXPECT_EQ(b->prepared, 0);
    form->Free();
    form = nullptr;
  }
}

TEST_F(SingleCFDockTest, ANarrowWindowCountsAsOneHundredTwentyWide) {
  Start(false);
  struct Case {
    int designWidth;
    int panelWidth;
  } cases[] = {{80, 120}, {99, 120}, {100, 100}, {450, 450}, {2000, 600}};  // at most half the window
  int n = 0;
  DockPanel* first = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designWidth);
    auto* body = Body<TfrmDockBodyA>(u"frmDockBodyA" + plat::IntToStr(++n));
    body->designWidth = c.designWidth;
    DockPanel* panel = form->DynamicCreateDockPanel(nullptr, body, plat::ui::dtLeft, u"");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), c.panelWidth);
    EXPECT_EQ(panel->GetAlign(), plat::ui::alLeft);
    if (!first) first = panel;
  }

  // The right-hand container is sized by the first window docked there, to
  // at most a third of the window.
  const std::vector<DockPanel*> slots = Slots(form->dxVertContainerDockSite1);
  auto* right = Body<TfrmDockBodyB>();
  right->designWidth = 80;
  EXPECT_EQ(form->DynamicCreateDockPanel(nullptr, right, plat::ui::dtRight, u""), slots[0]);
  EXPECT_EQ(form->dxVertContainerDockSite1->Width(), 120);
  auto* wide = Body<TfrmDockBodyC>();
  wide->designWidth = 900;
  // Docked to a panel of the right-hand container: its next slot.
  EXPECT_EQ(form->DynamicCreateDockPanel(slots[0], wide, plat::ui::dtBottom, u""), slots[1]);
  EXPECT_EQ(form->dxVertContainerDockSite1->Width(), 120);
  // Docked to a panel that lies in no container: a new panel beside it.
  auto* beside = Body<TfrmDockBodyA>(u"frmBeside");
  DockPanel* besidePanel = form->DynamicCreateDockPanel(first, beside, plat::ui::dtTop, u"");
  ASSERT_NE(besidePanel, nullptr);
  EXPECT_EQ(besidePanel->Parent(), form->dxDockSite1);
  EXPECT_EQ(besidePanel->GetAlign(), plat::ui::alTop);
}

TEST_F(SingleCFDockTest, TheStoredPanelStatePinsAPanelOrLeavesItAutoHidden) {
  Start(false);
  TfrmDockBodyA* pinned = nullptr;
  TfrmDockBodyB* hidden = nullptr;
  TfrmDockBodyC* broken = nullptr;
  form->createPanels = [&] {
    pinned = Body<TfrmDockBodyA>();
    hidden = Body<TfrmDockBodyB>();
    broken = Body<TfrmDockBodyC>();
    for (Form* b : std::vector<Form*>{pinned, hidden, broken})
      ASSERT_NE(form->DynamicCreateDockPanel(nullptr, b, plat::ui::dtBottom, u""), nullptr);
  };
  form->FSimpleBodyGridViewStream =
      u"[frmDockBodyA]<grid A/>[/frmDockBodyA][frmDockBodyADockPanel]0;1[/frmDockBodyADockPanel]"
      u"[frmDockBodyBDockPanel]1;0[/frmDockBodyBDockPanel][frmDockBodyCDockPanel]x;1[/frmDockBodyCDockPanel]";
  EXPECT_FALSE(form->FisDock);
  form->DoMyEdit();  // the first record operation applies the layout
  ASSERT_TRUE(form->FisDock);

  EXPECT_TRUE(PanelOf(pinned)->Visible());
  EXPECT_FALSE(PanelOf(pinned)->AutoHide());
  EXPECT_EQ(pinned->prepared, 1);
  EXPECT_EQ(pinned->gridViews, std::vector<WideString>{u"<grid A/>"});
  for (DockPanel* p : {PanelOf(hidden), PanelOf(broken)}) {
    EXPECT_TRUE(p->AutoHide()) << U8(p->Name());
    EXPECT_EQ(p->Tag(), 1) << U8(p->Name());
  }
  EXPECT_EQ(hidden->prepared + broken->prepared, 0);
  EXPECT_TRUE(form->dxDockSite1->Visible());

  // Later record operations leave the layout alone.
  form->DoMyEdit();
  EXPECT_EQ(form->initializations, 1);
}

TEST_F(SingleCFDockTest, APanelEmbedsItsWindowOnItsFirstReportAfterTheLayoutAndOnlyOnce) {
  Start(false);
  auto* body = Body<TfrmDockBodyA>();
  form->ExportOutPower = true;
  form->FSimpleBodyGridViewStream = u"[frmDockBodyA]<grid/>[/frmDockBodyA]";
  DockPanel* panel = form->DynamicCreateDockPanel(nullptr, body, plat::ui::dtBottom, u"明細");
  ASSERT_EQ(panel, Slots(form->dxHorizContainerDockSite1)[0]);
  panel->SetAutoHide(false);
  panel->SetAutoHide(true);
  EXPECT_EQ(body->prepared, 0);  // the layout is not applied yet
  EXPECT_EQ(panel->Tag(), 1);

  form->DoMyEdit();
  EXPECT_EQ(body->prepared, 0);  // no stored state: the panel has not reported since
  EXPECT_TRUE(panel->UserTogglePin());
  EXPECT_EQ(body->prepared, 1);
  EXPECT_EQ(panel->Tag(), 2);
  EXPECT_TRUE(body->FEmbed);
  EXPECT_TRUE(body->exportRight);
  EXPECT_EQ(body->gridViews, std::vector<WideString>{u"<grid/>"});
  EXPECT_EQ(body->Parent(), panel);
  EXPECT_EQ(body->GetAlign(), plat::ui::alClient);
  EXPECT_EQ(body->GetBorderStyle(), plat::ui::bsNone);
  EXPECT_TRUE(body->Visible());

  // Its caption carries the sub-detail grid's two buttons.
  ASSERT_EQ(panel->CustomButtonCount(), 2);
  EXPECT_EQ(panel->CustomButtons(0)->ImageIndex(), 50);
  EXPECT_EQ(panel->CustomButtons(1)->ImageIndex(), 13);
  EXPECT_TRUE(panel->UserClickCustomButton(1));
  EXPECT_TRUE(panel->UserClickCustomButton(0));
  EXPECT_EQ(body->clicks, (std::vector<std::string>{"filter row", "fit"}));

  panel->SetVisible(false);
  panel->SetVisible(true);
  EXPECT_TRUE(panel->UserTogglePin());
  EXPECT_EQ(body->prepared, 1);
  EXPECT_EQ(panel->CustomButtonCount(), 2);
}

TEST_F(SingleCFDockTest, AWindowWhosePanelCannotBeMadeIsLoggedAndAnsweredWithNone) {
  Start(false);
  ASSERT_NE(form->DynamicCreateDockPanel(nullptr, Body<TfrmDockBodyA>(u"frmTwin"), plat::ui::dtLeft, u""), nullptr);
  // A second window of the same name would need a second panel of its name.
  EXPECT_EQ(form->DynamicCreateDockPanel(nullptr, Body<TfrmDockBodyB>(u"frmTwin2"), plat::ui::dtLeft, u"")->Name(),
            u"frmTwin2DockPanel");
  auto* twin = plat::Create<TfrmDockBodyC>(nullptr);
  plat::ScopeExit freeTwin([twin] { twin->Free(); });
  twin->SetName(u"frmTwin");
  EXPECT_EQ(form->DynamicCreateDockPanel(nullptr, twin, plat::ui::dtLeft, u""), nullptr);
  EXPECT_NE(AlertLog("TSTB01 CreateDockPanel").find("DynamicCreateDockPanel ERROR: "), std::string::npos) << AlertLog();
}

TEST_F(SingleCFDockTest, IsDockFindsTheSubDetailWindowOfTheDatasetAControlLiesIn) {
  Start(false);
  auto* onMain = Body<TfrmDockBodyA>();
  auto* onBody = Body<TfrmDockBodyB>();
  onBody->parentDataSet = u"cdsBody1";
  form->createPanels = [&] {
    for (Form* b : std::vector<Form*>{onMain, onBody})
      form->DynamicCreateDockPanel(nullptr, b, plat::ui::dtBottom, u"")->SetAutoHide(false);
  };
  form->DoMyEdit();
  for (Form* b : std::vector<Form*>{onMain, onBody}) {
    PanelOf(b)->SetAutoHide(true);  // reports itself: the window is embedded
    ASSERT_EQ(b->Parent(), PanelOf(b));
  }
  auto* mainEdit = new plat::ui::Edit(onMain);
  mainEdit->SetParent(onMain);
  auto* bodyEdit = new plat::ui::Edit(onBody);
  bodyEdit->SetParent(onBody);

  struct Case {
    const char* what;
    plat::ui::Control* control;
    const char16_t* dataSet;
    bool testHead;
    bool dock;
  } cases[] = {
      {"no control", nullptr, u"", true, false},
      {"a header edit, header tested", form->edBA001, u"", true, true},
      {"the header panel itself", form->pnlHead, u"cdsMain", true, true},
      {"a header edit, header not tested", form->edBA001, u"", false, false},
      {"in the window on cdsMain", mainEdit, u"cdsMain", false, true},
      {"dataset names compare without case", mainEdit, u"CDSMAIN", false, true},
      {"in the window on another dataset", mainEdit, u"cdsBody1", false, false},
      {"any dataset when none is named", bodyEdit, u"", false, true},
      {"the panel itself", PanelOf(onBody), u"cdsBody1", false, true},
      {"a free slot", Slot(u"dxDockBodyFoot3"), u"", false, false},
      {"the browse grid", form->cxGridBrowse, u"", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(form->IsDock(c.control, c.dataSet, c.testHead), c.dock) << c.what;
}

// The window knows which docked sub-detail window edits rows and names its
// panel; back in browse every sub-detail window leaves its edit mode.
TEST_F(SingleCFDockTest, ASubDetailWindowEditingIsNamedByItsPanelAndStopsWhenTheWindowBrowses) {
  Start(false);
  TfrmDockBodyA* first = nullptr;
  TfrmDockBodyB* second = nullptr;
  form->createPanels = [&] {
    first = Body<TfrmDockBodyA>();
    second = Body<TfrmDockBodyB>();
    ASSERT_NE(form->DynamicCreateDockPanel(nullptr, first, plat::ui::dtBottom, u"明細一"), nullptr);
    ASSERT_NE(form->DynamicCreateDockPanel(nullptr, second, plat::ui::dtBottom, u"明細二"), nullptr);
  };
  form->DoMyAdd(true);  // lays the panels out
  ASSERT_TRUE(first && second);
  PanelOf(second)->Show();
  PanelOf(second)->SetAutoHide(false);  // embeds the window in its panel
  WideString caption = u"stale";
  EXPECT_FALSE(form->CheckSimpleBodyFormWhoisEditing(caption));
  EXPECT_TRUE(caption.empty());
  second->SetRedact(true);
  EXPECT_TRUE(form->CheckSimpleBodyFormWhoisEditing(caption));
  EXPECT_EQ(U8(caption), "明細二");

  form->btnCancelClick(form->btnCancel);
  EXPECT_FALSE(second->Redact());
  EXPECT_FALSE(form->CheckSimpleBodyFormWhoisEditing(caption));
}

TEST_F(SingleCFDockTest, TheBrowsePanelIsPreparedOnceAndFitsItsColumnsToTheirTexts) {
  Start(true);
  plat::dbui::DBTableView* view = form->cxGridBrowseDBTableView1;
  ASSERT_NE(view->DBController()->DataSource(), nullptr);  // bound by the layout
  EXPECT_EQ(view->DBController()->DataSource(), form->dm()->dsMain);
  EXPECT_TRUE(view->FilterRowVisible());
  for (const char16_t* field : {u"BA001", u"BA002"}) {
    plat::dbui::GridColumn* c = view->CreateColumn();
    c->DataBinding()->SetFieldName(field);
    c->SetCaption(u"欄");
    c->SetWidth(1);
  }

  EXPECT_FALSE(form->FisSettingFilterRowOperator);
  form->dxDockBrowse->Show();
  EXPECT_TRUE(form->FisSettingFilterRowOperator);
  EXPECT_EQ(form->dxDockBrowse->Width(), form->Width() / 2);
  EXPECT_TRUE(view->Filter().OnBeforeChange);
  EXPECT_TRUE(view->Filter().OnFormatFilterTextValue);
  form->dxDockBrowse->SetWidth(100);
  form->dxDockBrowse->Hide();
  form->dxDockBrowse->Show();
  EXPECT_EQ(form->dxDockBrowse->Width(), 100);

  ASSERT_EQ(form->dxDockBrowse->CustomButtonCount(), 1);
  EXPECT_EQ(form->dxDockBrowse->CustomButtons(0)->ImageIndex(), 50);
  EXPECT_TRUE(form->dxDockBrowse->UserClickCustomButton(0));
  // "B001" is four narrow characters; the fruit names two wide ones, and
  // the caption one: every column is at least as wide as its longest text.
  const int codes = view->ColumnList()[0]->Width();
  const int names = view->ColumnList()[1]->Width();
  EXPECT_GT(codes, 1);
  EXPECT_GT(names, 1);
  EXPECT_EQ(codes, names);  // four half-width characters take as much as two full-width ones
}

}  // namespace
