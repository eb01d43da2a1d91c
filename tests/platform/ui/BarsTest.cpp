// Bar manager items, bars and sub-menus, the ribbon's tabs, and menus.
#include <gtest/gtest.h>

#include "platform/ui/Bars.h"
#include "platform/ui/ComponentDump.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Fixture for all the tests here: a shown form plus one manager on it. The ribbon and menu
// fixtures derive from it, so they share the manager, the Item helper and the Events() log that
// the handlers write to and the tests compare.
class BarsTest : public ShownFormTest {
 protected:
  void SetUp() override {
    // The base must run first, since the next line needs the form it prepares.
    ShownFormTest::SetUp();
    manager = uitest::Add<BarManager>(*form, u"dxBarManager1");
  }
  // The form is the owner of every item made here, so tests hold plain pointers and delete nothing
  // themselves. The handler reads the name from the sender when the click happens, and a test that
  // needs other behaviour simply assigns OnClick again.
  template <class T>
  T* Item(const char16_t* name) {
    auto* b = new T(form.get());
    b->SetName(name);
    b->SetBarManager(manager);
    b->OnClick = NotifyEvent::From([](Component* s) { Events().push_back("click " + U8(s->Name())); });
    return b;
  }
  BarManager* manager = nullptr;
};

// One state of a button with its outcome; clicked stands both for what UserClick returns and for
// whether the handler ran.
struct ReachCase {
  bool enabled;
  BarItemVisible visible;
  bool clicked;
};

TEST_F(BarsTest, APersonClicksOnlyAnEnabledButtonThatIsAlwaysVisible) {
  const std::vector<ReachCase> cases = {
      {true, ivAlways, true},
      {false, ivAlways, false},
      {true, ivNever, false},
      {true, ivInCustomizing, false},
  };
  auto* btn = Item<BarLargeButton>(u"btnAdd");
  for (const auto& c : cases) {
    // The button is reused for every row, so the log is emptied to make the size below count this
    // row's click alone.
    Events().clear();
    btn->SetEnabled(c.enabled);
    btn->SetVisible(c.visible);
    EXPECT_EQ(btn->UserClick(), c.clicked) << c.enabled << " " << c.visible;
    EXPECT_EQ(Events().size(), c.clicked ? 1u : 0u);
  }
  // Code may still click it, as the window's own commands do.
  Events().clear();
  // The button still has the state of the last row, enabled but ivInCustomizing, for which
  // UserClick has just returned false. Click runs the handler all the same, so the reach check
  // belongs to UserClick alone.
  btn->Click();
  EXPECT_EQ(Events(), std::vector<std::string>{"click btnAdd"});
}

TEST_F(BarsTest, APersonsClickStepReachesABarButtonAndThePictureShowsItsState) {
  auto* add = Item<BarButton>(u"btnAdd");
  add->SetCaption(u"Add");
  auto* del = Item<BarButton>(u"btnDelete");
  del->SetCaption(u"Delete");
  del->SetEnabled(false);
  // A step that works returns its own text, and one the control turns down returns that text after
  // "refused: ". Refusal is thus a result, while a kind of step the control can't take, such as
  // typing, throws.
  EXPECT_EQ(PerformModalStep(*form, ParseModalStep(u"click btnAdd")), u"click btnAdd");
  EXPECT_EQ(PerformModalStep(*form, ParseModalStep(u"click btnDelete")), u"refused: click btnDelete");
  EXPECT_EQ(Events(), std::vector<std::string>{"click btnAdd"});
  // Only a click reaches a bar button.
  EXPECT_THROW(PerformModalStep(*form, ParseModalStep(u"type btnAdd=x")), ScriptError);
  const std::string picture = U8(DumpComponentTree(*form));
  // The newline is part of the match, so the line of an enabled button must end right after its
  // caption, with no state word behind it.
  EXPECT_NE(picture.find("+ TdxBarButton btnAdd \"Add\"\n"), std::string::npos) << picture;
  EXPECT_NE(picture.find("+ TdxBarButton btnDelete \"Delete\" disabled\n"), std::string::npos) << picture;
}

TEST_F(BarsTest, ItemVisibilityIsPublishedByItsNames) {
  auto* btn = Item<BarButton>(u"miViewItem");
  // The property can be written by name or by ordinal but reads back as a name: 2 goes in and
  // "ivAlways" comes out.
  btn->SetPropertyByName(u"Visible", plat::Variant(u"ivNever"));
  EXPECT_EQ(btn->Visible(), ivNever);
  btn->SetPropertyByName(u"Visible", plat::Variant(2));
  EXPECT_EQ(btn->GetPropertyByName(u"Visible").ToString(), u"ivAlways");
  EXPECT_TRUE(btn->InheritsFrom(u"TdxBarItem"));
  EXPECT_EQ(Item<BarLargeButton>(u"btnQuery")->ClassName(), u"TdxBarLargeButton");
  EXPECT_TRUE(GetClass(u"TdxBarLargeButton")->InheritsFrom(u"TdxBarButton"));
}

TEST_F(BarsTest, ACheckedButtonTogglesDownBeforeItsHandlerRuns) {
  auto* tool = Item<BarButton>(u"miToolBar");
  bool downInHandler = false;
  // This replaces the logging handler and records Down as seen during the click, which is how the
  // test tells a toggle before the handler from one after it.
  tool->OnClick = NotifyEvent::From([&](Component*) { downInHandler = tool->Down(); });
  tool->UserClick();
  EXPECT_FALSE(tool->Down());  // the default style does not stay down
  tool->SetButtonStyle(bsChecked);
  tool->UserClick();
  EXPECT_TRUE(tool->Down());
  EXPECT_TRUE(downInHandler);
  // The second click checks the way back: the button goes from down to up, and the handler must
  // already see it up.
  tool->UserClick();
  EXPECT_FALSE(tool->Down());
  EXPECT_FALSE(downInHandler);
}

TEST_F(BarsTest, ButtonsOfOneGroupStayMutuallyExclusive) {
  auto* a = Item<BarButton>(u"btnA");
  auto* b = Item<BarButton>(u"btnB");
  auto* other = Item<BarButton>(u"btnOther");
  // Only a and b join group 1. The third button is checked and down too but keeps its default
  // group, so it shows that a click clears its own group and nothing else.
  for (BarButton* x : {a, b}) {
    x->SetButtonStyle(bsChecked);
    x->SetGroupIndex(1);
  }
  other->SetButtonStyle(bsChecked);
  other->SetDown(true);
  a->UserClick();
  EXPECT_TRUE(a->Down());
  b->UserClick();
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(other->Down());  // another group is left alone
  // Here b is down and a is up, so letting b up would leave group 1 with none down; the click
  // leaves b as it was.
  b->UserClick();              // the last one down stays down...
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);  // ...unless the group may be all up
  b->UserClick();
  EXPECT_FALSE(b->Down());
}

TEST_F(BarsTest, AnErrorInAButtonHandlerIsShownAndTheClickStillCounts) {
  auto* btn = Item<BarButton>(u"btnDelete");
  // The exception must not escape UserClick. It becomes one dialog, and its text gains a full
  // stop: "cannot delete" is shown as "cannot delete."
  btn->OnClick = NotifyEvent::From([](Component*) { throw plat::Exception(u"cannot delete"); });
  EXPECT_TRUE(btn->UserClick());
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"cannot delete.");
  btn->OnClick = NotifyEvent::From([](Component*) { throw plat::AbortError(); });
  EXPECT_TRUE(btn->UserClick());
  // The one dialog counted here is still the one from the first click.
  EXPECT_EQ(driver.Dialogs().size(), 1u);  // an abort is silent
}

TEST_F(BarsTest, BarsAndSubMenusShowItemsThroughLinksThatOutliveFreedItems) {
  auto* add = Item<BarLargeButton>(u"btnAdd");
  auto* edit = Item<BarButton>(u"btnEdit");
  auto* bar = new Bar(form.get());
  bar->SetName(u"BarG_Edit");
  bar->SetCaption(u"編輯");
  bar->SetBarManager(manager);
  bar->ItemLinks().Add(add);
  // Add returns the new link, and the group flag is set on that link rather than on the button,
  // which can be shown in several places.
  bar->ItemLinks().Add(edit)->SetBeginGroup(true);
  auto* sub = Item<BarSubItem>(u"btnReFresh");
  // A second link to the same button, so edit now reports two links, one from the bar and one from
  // the sub-menu.
  sub->ItemLinks().Add(edit);

  // The three items are the two buttons and the sub-menu; the bar is counted apart.
  EXPECT_EQ(manager->ItemCount(), 3);
  EXPECT_EQ(manager->BarCount(), 1);
  EXPECT_EQ(edit->Links().size(), 2u);
  EXPECT_EQ(bar->ItemLinks().IndexOfItem(edit), 1);
  EXPECT_TRUE(bar->ItemLinks().Items(1)->BeginGroup());
  EXPECT_THROW(bar->ItemLinks().Items(2), plat::BoundsError);

  // The sub-menu is filled when it opens, as the drill-through menu is.
  int popups = 0;
  // One click on the sub-menu runs both OnPopup and OnClick. The handler appends to the one link
  // already there, giving two, and the manager goes from three items to four with no SetBarManager
  // call.
  sub->OnPopup = NotifyEvent::From([&](Component*) {
    ++popups;
    auto* extra = new BarButton(manager);  // owned by the manager, so registered with it
    extra->SetCaption(u"VORR75");
    sub->ItemLinks().Add(extra);
  });
  EXPECT_TRUE(sub->UserClick());
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"click btnReFresh"});
  ASSERT_EQ(sub->ItemLinks().Count(), 2);
  EXPECT_EQ(sub->ItemLinks().Items(1)->Item()->GetBarManager(), manager);
  EXPECT_EQ(manager->ItemCount(), 4);

  // Freeing the button empties its link but doesn't remove it: the bar still counts two, and the
  // link at index 1 has a null item. Code that walks the links has to check Item() before using
  // it.
  edit->Free();
  EXPECT_EQ(bar->ItemLinks().Count(), 2);
  EXPECT_EQ(bar->ItemLinks().Items(1)->Item(), nullptr);
  EXPECT_FALSE(bar->ItemLinks().Items(1)->Showing());
  EXPECT_EQ(manager->ItemCount(), 3);
  sub->ItemLinks().Clear();
  EXPECT_EQ(sub->ItemLinks().Count(), 0);
}

TEST_F(BarsTest, DockedBarsTakeTheirStripsOfTheFormBeforeItsAlignedControls) {
  // A fixed size of 400 by 300 makes every rectangle below a matter of arithmetic.
  form->SetBounds(0, 0, 400, 300);
  auto* panel = uitest::Add<Panel>(*form, u"Panel1");
  panel->SetAlign(alClient);
  auto* header = uitest::Add<Panel>(*form, u"pnlHead");
  header->SetHeight(50);
  header->SetAlign(alTop);
  auto bounds = [](auto* x) { return std::vector<int>{x->Left(), x->Top(), x->Width(), x->Height()}; };
  using V = std::vector<int>;
  auto* left = new Bar(form.get());
  left->SetBarManager(manager);
  // Hidden before it is docked, so the docking style is shown to reserve nothing by itself.
  left->SetVisible(false);
  left->SetDockingStyle(dsLeft);
  // A hidden docked bar takes nothing.
  EXPECT_EQ(bounds(left), (V{0, 0, 0, 0}));
  EXPECT_EQ(bounds(panel), (V{0, 50, 400, 250}));
  left->SetVisible(true);
  EXPECT_EQ(bounds(left), (V{0, 0, Bar::kDockedWidth, 300}));
  // The bar is placed before the aligned panels, so even the alTop header starts to its right and
  // loses kDockedWidth of its width.
  EXPECT_EQ(bounds(header), (V{Bar::kDockedWidth, 0, 400 - Bar::kDockedWidth, 50}));
  EXPECT_EQ(bounds(panel), (V{Bar::kDockedWidth, 50, 400 - Bar::kDockedWidth, 250}));
  EXPECT_EQ(form->DockedBars(), std::vector<Bar*>{left});
  // A bar across the top takes the whole width, the left one what is below.
  auto* top = new Bar(form.get());
  // The top bar is docked later than the left one and still gets the full width, so the side
  // decides the order, not the time of docking. It has no manager either; docking works through
  // the form that owns it.
  top->SetDockingStyle(dsTop);
  EXPECT_EQ(bounds(top), (V{0, 0, 400, Bar::kDockedHeight}));
  EXPECT_EQ(bounds(left), (V{0, Bar::kDockedHeight, Bar::kDockedWidth, 300 - Bar::kDockedHeight}));
  // The height left is 300 less the top bar and the header's 50, that is 250 less kDockedHeight.
  EXPECT_EQ(bounds(panel),
            (V{Bar::kDockedWidth, Bar::kDockedHeight + 50, 400 - Bar::kDockedWidth, 250 - Bar::kDockedHeight}));
  // Undocked, and then freed, the bars give their strips back.
  top->SetDockingStyle(dsNone);
  EXPECT_EQ(bounds(top), (V{0, 0, 0, 0}));
  EXPECT_EQ(bounds(panel), (V{Bar::kDockedWidth, 50, 400 - Bar::kDockedWidth, 250}));
  // Freeing the bar must take it off the form's list and lay the form out again, or the form would
  // keep a pointer to a dead bar.
  left->Free();
  EXPECT_TRUE(form->DockedBars().empty());
  EXPECT_EQ(bounds(panel), (V{0, 50, 400, 250}));
  // A bar owned by something other than a form docks nowhere.
  auto* loose = new Bar(manager);
  loose->SetDockingStyle(dsRight);
  EXPECT_TRUE(form->DockedBars().empty());
  EXPECT_EQ(bounds(loose), (V{0, 0, 0, 0}));
}

TEST_F(BarsTest, TheBarManagerCountsNestedUpdates) {
  // Two begins and one end leave a depth of one: still locked, with no update counted. The next
  // end brings the depth to zero and counts one update. UpdateCount therefore counts finished
  // outer blocks, not the depth.
  manager->BeginUpdate();
  manager->BeginUpdate();
  manager->EndUpdate();
  EXPECT_TRUE(manager->IsUpdateLocked());
  EXPECT_EQ(manager->UpdateCount(), 0);
  manager->EndUpdate();
  manager->EndUpdate();  // an extra end is ignored
  EXPECT_FALSE(manager->IsUpdateLocked());
  EXPECT_EQ(manager->UpdateCount(), 1);
}

TEST_F(BarsTest, FreeingTheManagerFirstLeavesItsItemsWithoutOne) {
  auto* btn = Item<BarButton>(u"btnX");
  // The button belongs to the form, so it outlives the manager, and its pointer to the manager
  // must be cleared.
  manager->Free();
  EXPECT_EQ(btn->GetBarManager(), nullptr);
}

// ---- Ribbon ---------------------------------------------------------------------

class RibbonTest : public BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    ribbon = new Ribbon(form.get());
    ribbon->SetName(u"dxRibbon1");
    ribbon->SetParent(form.get());
    ribbon->SetBarManager(manager);
    // The first tab added becomes the active one, so the order of this list matters to the tests.
    for (const char16_t* n : {u"RbTabOften", u"RbTabData", u"RBTabFeatures"}) {
      auto* t = new RibbonTab(form.get());
      t->SetName(n);
      t->SetCaption(n);
      t->SetRibbon(ribbon);
      tabs.push_back(t);
    }
    ribbon->OnTabChanging = RibbonTabChangingEvent::From([this](Component*, RibbonTab* t, bool& allow) {
      Events().push_back("changing " + U8(t->Name()));
      allow = !refuse;
    });
    // Logs the tab that is active after the change, or "none" when no tab is left to activate.
    ribbon->OnTabChanged = NotifyEvent::From([this](Component*) {
      Events().push_back("changed " + (ribbon->ActiveTab() ? U8(ribbon->ActiveTab()->Name()) : std::string("none")));
    });
    Events().clear();
  }
  Ribbon* ribbon = nullptr;
  // Holds the tabs in the order they were made. It doesn't follow later moves or frees, so an
  // index here can differ from the tab's Index(), and a freed tab's entry must not be used again.
  std::vector<RibbonTab*> tabs;
  // Read by the changing handler at each call, so a test can turn refusal on and off midway.
  bool refuse = false;
};

TEST_F(RibbonTest, TheFirstTabIsActiveAndChoosingAnotherAsksFirst) {
  EXPECT_EQ(ribbon->ActiveTab(), tabs[0]);
  EXPECT_TRUE(tabs[0]->Active());
  EXPECT_TRUE(ribbon->UserSelectTab(tabs[1]));
  EXPECT_TRUE(tabs[1]->Active());
  refuse = true;
  // A refused change logs "changing" without a "changed" after it, and the active tab stays.
  EXPECT_FALSE(ribbon->UserSelectTab(tabs[2]));
  EXPECT_EQ(ribbon->ActiveTab(), tabs[1]);
  refuse = false;
  // Activating a tab from code asks the handler too, so refuse has to be off again by now.
  tabs[0]->SetActive(true);  // in code, through the tab
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing RbTabData", "changed RbTabData", "changing RBTabFeatures",
                                                "changing RbTabOften", "changed RbTabOften"}));
}

TEST_F(RibbonTest, AHiddenTabIsNeverActive) {
  tabs[1]->SetVisible(false);
  EXPECT_FALSE(ribbon->UserSelectTab(tabs[1]));
  EXPECT_FALSE(ribbon->SetActiveTab(tabs[1]));
  EXPECT_EQ(ribbon->VisibleTabCount(), 2);

  // Hiding the active tab moves on to the next visible one without asking.
  ribbon->SetActiveTab(tabs[2]);
  Events().clear();
  // With refusal on, a question to the handler would block the move; the moves below succeed and
  // the log holds no "changing" entry.
  refuse = true;
  tabs[2]->SetVisible(false);
  EXPECT_EQ(ribbon->ActiveTab(), tabs[0]);  // no visible tab after it: the one before
  tabs[0]->SetVisible(false);
  EXPECT_EQ(ribbon->ActiveTab(), nullptr);
  // With no tab active, the first one shown again becomes active at once.
  tabs[1]->SetVisible(true);
  EXPECT_EQ(ribbon->ActiveTab(), tabs[1]);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changed RbTabOften", "changed none", "changed RbTabData"}));
}

TEST_F(RibbonTest, FreeingTheActiveTabActivatesItsNeighbour) {
  ribbon->SetActiveTab(tabs[1]);
  tabs[1]->Free();
  EXPECT_EQ(ribbon->TabCount(), 2);
  // The tab after the freed one takes over, and its index drops from 2 to 1 as the gap closes.
  EXPECT_EQ(ribbon->ActiveTab(), tabs[2]);
  EXPECT_EQ(tabs[2]->Index(), 1);
  tabs[2]->SetIndex(0);
  EXPECT_EQ(ribbon->Tabs(0), tabs[2]);
  // The lookup ignores case: the tab is named "RbTabOften".
  EXPECT_EQ(ribbon->FindTab(u"rbtaboften"), tabs[0]);
}

TEST_F(RibbonTest, TabGroupsShowBarsUnderTheBarsCaptions) {
  auto* bar = new Bar(form.get());
  bar->SetCaption(u"導覽");
  bar->SetBarManager(manager);
  RibbonTabGroup* g = tabs[0]->AddGroup(bar);
  EXPECT_EQ(g->Caption(), u"導覽");
  EXPECT_EQ(g->GetPropertyByName(u"Caption").ToString(), u"導覽");
  EXPECT_EQ(g->Index(), 0);
  // The group outlives its bar. Its caption comes from the bar, so it turns empty when the bar
  // goes.
  bar->Free();
  EXPECT_EQ(g->ToolBar(), nullptr);
  EXPECT_EQ(g->Caption(), u"");
}

TEST_F(RibbonTest, MinimisingTheRibbonIsReportedSoTheToolBarButtonCanFollow) {
  auto* tool = Item<BarButton>(u"miToolBar");
  tool->SetButtonStyle(bsChecked);
  tool->SetDown(true);
  // The button copies the ribbon's state: down while the groups are shown, up when they are
  // minimised.
  ribbon->OnMinimizedChanged = NotifyEvent::From([&](Component*) { tool->SetDown(ribbon->ShowTabGroups()); });
  ribbon->SetShowTabGroups(false);
  EXPECT_FALSE(tool->Down());
  ribbon->SetShowTabGroups(false);  // no change, no event
  tool->SetDown(true);
  EXPECT_TRUE(tool->Down());
  ribbon->SetShowTabGroups(true);
  EXPECT_TRUE(tool->Down());
}

TEST_F(RibbonTest, ARibbonFormFindsItsRibbon) {
  // The form has no owner, so the Owned holder is what frees it at the end.
  Owned<RibbonForm> f(Create<RibbonForm>(nullptr));
  EXPECT_EQ(f->GetRibbon(), nullptr);
  auto* r = new Ribbon(f.get());
  r->SetParent(f.get());
  EXPECT_EQ(f->GetRibbon(), r);
  // The test never sets the alignment; a ribbon takes the top by itself.
  EXPECT_EQ(r->GetAlign(), alTop);
  EXPECT_TRUE(f->InheritsFrom(u"TForm"));
  EXPECT_EQ(f->GetFormBorderIcons(), f->GetBorderIcons());
}

// ---- Menus ----------------------------------------------------------------------

class MenuTest : public BarsTest {
 protected:
  // Builds an item that the form owns and the parent lists. Because the form is the owner, tests
  // can look an item up by name on the form to see whether it has been freed.
  MenuItem* Add(MenuItem* parent, const char16_t* name, const char16_t* caption) {
    auto* m = new MenuItem(form.get());
    m->SetName(name);
    m->SetCaption(caption);
    m->OnClick = NotifyEvent::From([](Component* s) { Events().push_back("click " + U8(s->Name())); });
    parent->Add(m);
    return m;
  }
};

TEST_F(MenuTest, PopupPreparesTheItemsThenAPersonChoosesOne) {
  auto* pop = new PopupMenu(form.get());
  pop->SetName(u"FormDesignPop");
  MenuItem* caption = Add(pop->Items(), u"NCaption", u"修改欄位名稱");
  pop->OnPopup = NotifyEvent::From([&](Component*) {
    Events().push_back("popup");
    caption->SetEnabled(false);
  });
  pop->SetPopupComponent(form->edName);
  pop->Popup(10, 20);
  EXPECT_EQ(pop->PopupX(), 10);
  EXPECT_EQ(pop->PopupComponent(), form->edName);
  // The popup handler has disabled the item, so this click is refused and leaves nothing in the
  // log.
  EXPECT_FALSE(caption->UserClick());
  caption->SetEnabled(true);
  EXPECT_TRUE(caption->UserClick());
  EXPECT_EQ(Events(), (std::vector<std::string>{"popup", "click NCaption"}));
  // The menu must drop its pointer when the component it was opened for is freed.
  form->edName->Free();
  EXPECT_EQ(pop->PopupComponent(), nullptr);
}

struct MenuReachCase {
  const char* what;
  bool parentEnabled;
  bool parentVisible;
  bool itemVisible;
  const char16_t* caption;
  bool clicked;
};

TEST_F(MenuTest, AnItemIsChosenOnlyWhenItAndEveryItemAboveAreEnabledAndShown) {
  // The first row is the one that gets through. The separator row is enabled and shown throughout,
  // so the caption "-" alone is what makes it unreachable.
  const std::vector<MenuReachCase> cases = {
      {"plain", true, true, true, u"隱藏", true},           {"parent disabled", false, true, true, u"隱藏", false},
      {"parent hidden", true, false, true, u"隱藏", false}, {"item hidden", true, true, false, u"隱藏", false},
      {"separator", true, true, true, u"-", false},
  };
  auto* pop = new PopupMenu(form.get());
  MenuItem* parent = Add(pop->Items(), u"NCompVisible", u"設定隱藏");
  // The caption is left empty because each row sets its own before clicking.
  MenuItem* item = Add(parent, u"NVisible", u"");
  for (const auto& c : cases) {
    Events().clear();
    parent->SetEnabled(c.parentEnabled);
    parent->SetVisible(c.parentVisible);
    item->SetVisible(c.itemVisible);
    item->SetCaption(c.caption);
    EXPECT_EQ(item->UserClick(), c.clicked) << c.what;
    EXPECT_EQ(Events().size(), c.clicked ? 1u : 0u) << c.what;
  }
  // The item sits two levels down, so the menu is found by way of its parent.
  EXPECT_EQ(item->GetParentMenu(), pop);
  EXPECT_EQ(item->MenuIndex(), 0);
}

TEST_F(MenuTest, HiddenItemsKeepTheirShortcutsButDisabledOnesDoNot) {
  auto* pop = new PopupMenu(form.get());
  MenuItem* undo = Add(pop->Items(), u"Undo1", u"復原");
  MenuItem* redo = Add(pop->Items(), u"Redo1", u"重複");
  // The code is a sum of the modifier and the key: 16384 for Ctrl plus 89 for Y gives 16473. With
  // Shift, another 8192 is added, so 8192 + 16384 + 90 for Z gives 24666.
  undo->SetShortCut(16473);  // Ctrl+Y
  redo->SetShortCut(24666);  // Shift+Ctrl+Z
  undo->SetVisible(false);
  redo->SetVisible(false);
  EXPECT_EQ(ShortCut(u'Y', {ssCtrl}), 16473);
  EXPECT_EQ(ShortCut(u'Z', {ssShift, ssCtrl}), 24666);
  // IsShortCut is more than a question: on a match it also clicks the item, which is where the two
  // logged clicks come from.
  EXPECT_TRUE(pop->IsShortCut(u'Y', {ssCtrl}));
  EXPECT_TRUE(pop->IsShortCut(u'Z', {ssShift, ssCtrl}));
  // The modifiers must match exactly; Ctrl+Z doesn't reach an item set to Shift+Ctrl+Z.
  EXPECT_FALSE(pop->IsShortCut(u'Z', {ssCtrl}));
  redo->SetEnabled(false);
  EXPECT_FALSE(pop->IsShortCut(u'Z', {ssShift, ssCtrl}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"click Undo1", "click Redo1"}));
}

TEST_F(MenuTest, RadioAndAutoCheckItemsKeepTheirChecksInStep) {
  auto* pop = new PopupMenu(form.get());
  MenuItem* a = Add(pop->Items(), u"mA", u"A");
  MenuItem* b = Add(pop->Items(), u"mB", u"B");
  MenuItem* c = Add(pop->Items(), u"mC", u"C");
  // Only a and b are radio items of group 3, so checking b unchecks a but leaves c alone.
  for (MenuItem* m : {a, b}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(3);
  }
  a->SetChecked(true);
  c->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(c->Checked());  // not a radio item of the group
  c->SetAutoCheck(true);
  // Starts as true so that a false at the end proves the handler ran and saw the check already
  // cleared.
  bool checkedInHandler = true;
  c->OnClick = NotifyEvent::From([&](Component*) { checkedInHandler = c->Checked(); });
  c->UserClick();
  EXPECT_FALSE(c->Checked());
  EXPECT_FALSE(checkedInHandler);
}

TEST_F(MenuTest, AnItemFreesTheItemsUnderItAndMovesBetweenParents) {
  auto* pop = new PopupMenu(form.get());
  MenuItem* parent = Add(pop->Items(), u"NCompVisible", u"設定隱藏");
  MenuItem* child = Add(parent, u"NVisible", u"隱藏");
  Add(parent, u"NInVisible", u"不隱藏");
  MenuItem* other = Add(pop->Items(), u"NClose", u"編修完成");
  // Inserting an item that already has a parent moves it, so the old parent goes from two items to
  // one.
  other->Insert(0, child);
  EXPECT_EQ(parent->Count(), 1);
  EXPECT_EQ(child->Parent(), other);
  // The item other is now the parent of child, so adding it under child would close a loop.
  EXPECT_THROW(child->Add(other), ComponentError);
  EXPECT_THROW(parent->Items(5), plat::BoundsError);

  // The item still under the parent is freed with it, while child survives because it has moved to
  // other.
  parent->Free();
  EXPECT_EQ(form->FindComponent(u"NInVisible"), nullptr);
  EXPECT_EQ(pop->Items()->Count(), 1);
  // Clear frees the items rather than just detaching them, so child is a dead pointer from here
  // on.
  other->Clear();
  EXPECT_EQ(form->FindComponent(u"NVisible"), nullptr);
}

}  // namespace
}  // namespace uitest
