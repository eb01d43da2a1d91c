// Status bars, page controls, dock panels, category panels, splitters,
// timers, image lists and the web browser.
#include <gtest/gtest.h>

#include "platform/object/Resources.h"
#include "platform/ui/ComponentDump.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WebBrowser.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

// The form gets a fixed size of 600 by 400, so aligned controls have a known room to fill: the
// status panel width form->Width() - 200, for example, comes to 400.
class PanelsTest : public ShownFormTest {
 protected:
  void SetUp() override {
    ShownFormTest::SetUp();
    form->SetBounds(0, 0, 600, 400);
  }
};

// ---- Status bars ----------------------------------------------------------------

TEST_F(PanelsTest, StatusPanelsKeepTheirOrderAndLeaveWhenFreed) {
  // Both kinds of bar must pass the same checks; only their class names and those of their panels
  // differ.
  for (bool skinned : {false, true}) {
    StatusBar* bar = skinned ? new DxStatusBar(form.get()) : new StatusBar(form.get());
    bar->SetParent(form.get());
    StatusPanel* first = bar->AddPanel();
    StatusPanel* second = bar->AddPanel();
    bar->AddPanel();
    first->SetText(u"瀏覽");
    second->SetWidth(form->Width() - 200);
    EXPECT_EQ(bar->Panels(0)->Text(), u"瀏覽");
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(bar->GetAlign(), alBottom);
    EXPECT_EQ(second->ClassName(), skinned ? u"TdxStatusBarPanel" : u"TStatusPanel");
    EXPECT_EQ(bar->ClassName(), skinned ? u"TdxStatusBar" : u"TStatusBar");
    // A window's picture shows the panels' texts.
    second->SetText(u"x");
    // The dump joins the panel texts with " | ". The third panel was never given a text, so the
    // joined string ends in a separator with nothing after it.
    EXPECT_NE(DumpComponentTree(*form).find(bar->ClassName() + u" \"瀏覽 | x | \""), WideString::npos);
    // Simple mode shows one text in place of the panels but does not remove them: they are still
    // there to be counted once it is switched off.
    bar->SetSimplePanel(true);
    bar->SetSimpleText(u"one");
    EXPECT_NE(DumpComponentTree(*form).find(bar->ClassName() + u" \"one\""), WideString::npos);
    bar->SetSimplePanel(false);
    // Freeing a panel takes it off the bar, so the count drops from 3 to 2 and the second panel
    // moves from index 1 to 0. Index 2 is then out of range and throws.
    first->Free();
    EXPECT_EQ(bar->PanelCount(), 2);
    EXPECT_EQ(second->Index(), 0);
    EXPECT_THROW(bar->Panels(2), plat::BoundsError);
    bar->ClearPanels();
    EXPECT_EQ(bar->PanelCount(), 0);
    bar->Free();
  }
}

TEST_F(PanelsTest, StatusPanelsAreReachedByPropertyName) {
  auto* bar = new DxStatusBar(form.get());
  // The collection is found under a lower-case name. A name the bar does not know, such as "Bands"
  // below, gives nullptr instead of an exception.
  auto* p = static_cast<CollectionOwner*>(bar)->AddCollectionItem(u"panels");
  ASSERT_NE(p, nullptr);
  // Values arrive as text and the properties convert them: "120" becomes the number 120 and
  // "taCenter" the Center alignment.
  p->SetPropertyByName(u"Text", plat::Variant(u"127.0.0.1"));
  p->SetPropertyByName(u"Width", plat::Variant(u"120"));
  p->SetPropertyByName(u"Alignment", plat::Variant(u"taCenter"));
  EXPECT_EQ(bar->DxPanels(0)->Text(), u"127.0.0.1");
  EXPECT_EQ(bar->DxPanels(0)->Width(), 120);
  EXPECT_EQ(bar->DxPanels(0)->GetAlignment(), PanelAlignment::Center);
  EXPECT_EQ(static_cast<CollectionOwner*>(bar)->AddCollectionItem(u"Bands"), nullptr);
}

// ---- Page controls ---------------------------------------------------------------

// A page control with three pages, each holding an edit, and logging its events.
template <class PC, class Sheet>
struct Pages {
  // The prefix keeps component names apart when two sets of pages live on one form. The form owns
  // all the controls, so this struct frees nothing. The handlers capture this, so a Pages object
  // must not be copied or moved while its control can still raise events.
  explicit Pages(TestForm& f, const char16_t* prefix = u"") {
    pc = new PC(&f);
    pc->SetName(WideString(prefix) + u"pgHead");
    pc->SetParent(&f);
    for (const char16_t* n : {u"tbsHead1", u"tbsHead2", u"tbsBrowse"}) {
      auto* s = new Sheet(&f);
      s->SetName(WideString(prefix) + n);
      s->SetCaption(n);
      s->SetPageControl(pc);
      auto* e = new Edit(&f);
      // The edits are named after their sheets, as in edtbsHead1, and lie at the same position in
      // edits as their sheet has in sheets.
      e->SetName(WideString(prefix) + u"ed" + n);
      e->SetParent(s);
      sheets.push_back(s);
      edits.push_back(e);
    }
    // The event is logged before the answer is given, so a refused change still leaves a
    // "changing" entry, with no "change" after it.
    pc->OnChanging = TabChangingEvent::From([this](Component*, bool& allow) {
      Events().push_back("changing");
      allow = !refuse;
    });
    pc->OnChange =
        NotifyEvent::From([this](Component*) { Events().push_back("change " + U8(pc->ActivePage()->Caption())); });
  }
  PC* pc;
  std::vector<TabSheet*> sheets;
  std::vector<Edit*> edits;
  // Read at each OnChanging, so a test can switch between refusing and allowing midway.
  bool refuse = false;
};

TEST_F(PanelsTest, TheActivePageIsTheOnlyPageShownSoControlsOnOtherPagesAreOutOfReach) {
  Pages<PageControl, TabSheet> p(*form);
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[0]);  // the first page put in
  EXPECT_TRUE(p.edits[0]->Reachable());
  EXPECT_FALSE(p.edits[1]->Reachable());
  // The focus is put on the first page so that the switch has something to take away; a hidden
  // edit must not remain the active control.
  p.edits[0]->SetFocus();
  p.pc->SetActivePage(p.sheets[1]);
  EXPECT_TRUE(p.edits[1]->Reachable());
  EXPECT_FALSE(p.sheets[0]->Visible());
  EXPECT_EQ(form->ActiveControl(), nullptr);  // the focus left with its page
  EXPECT_TRUE(Events().empty());              // the standard control changes pages in code silently
  EXPECT_EQ(p.pc->ActivePageIndex(), 1);
}

TEST_F(PanelsTest, APersonCannotChooseAHiddenTabButCodeMayShowItsPage) {
  Pages<PageControl, TabSheet> p(*form);
  p.sheets[1]->SetTabVisible(false);
  // Tab indexes count visible tabs only. With the middle tab hidden, the third sheet moves from
  // tab 2 to tab 1, and UserSelect(1) below therefore reaches sheets[2].
  EXPECT_EQ(p.sheets[1]->TabIndex(), -1);
  EXPECT_EQ(p.sheets[2]->TabIndex(), 1);
  EXPECT_EQ(p.pc->VisibleTabCount(), 2);
  EXPECT_FALSE(p.pc->UserSelectPage(p.sheets[1]));
  EXPECT_TRUE(p.pc->UserSelect(1));  // the second visible tab
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[2]);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing", "change tbsBrowse"}));
  // Ctrl+Tab steps over the hidden tab, wrapping round.
  EXPECT_TRUE(p.pc->SelectNextPage(true));
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[0]);
  EXPECT_TRUE(p.pc->SelectNextPage(false));
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[2]);
  // With the last argument false, pages without a visible tab count as well, so the search from
  // sheets[0] finds sheets[1].
  EXPECT_EQ(p.pc->FindNextPage(p.sheets[0], true, false), p.sheets[1]);
  // Code may still make it the active page; it shows without a tab.
  EXPECT_TRUE(p.pc->SetActivePage(p.sheets[1]));
  EXPECT_TRUE(p.sheets[1]->Visible());
}

TEST_F(PanelsTest, HidingTheActiveTabMovesToTheNextVisibleTabAndTheLastOneStays) {
  Pages<CxPageControl, CxTabSheet> p(*form);
  p.pc->SetActivePage(p.sheets[2]);
  Events().clear();
  // The search for a new page starts after the one being hidden: from the last sheet it wraps to
  // sheets[0], and from there it goes on to sheets[1].
  p.sheets[2]->SetTabVisible(false);
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[0]);  // wraps round
  p.sheets[0]->SetTabVisible(false);
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[1]);
  p.sheets[1]->SetTabVisible(false);
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[1]);  // no tab left: the page stays
  // The skinned control reports changes made in code.
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing", "change tbsHead1", "changing", "change tbsHead2"}));
}

TEST_F(PanelsTest, OnChangingMayRefuseAPagesChange) {
  Pages<PageControl, TabSheet> p(*form);
  p.refuse = true;
  // A click and a keyboard step each ask once, so two refusals leave two "changing" entries and no
  // "change".
  EXPECT_FALSE(p.pc->UserSelectPage(p.sheets[1]));
  EXPECT_FALSE(p.pc->SelectNextPage(true));
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[0]);
  EXPECT_EQ(Events(), (std::vector<std::string>{"changing", "changing"}));

  // The form already holds a set of pages under the plain names, so this one takes the prefix cx.
  Pages<CxPageControl, CxTabSheet> cx(*form, u"cx");
  cx.refuse = true;
  EXPECT_FALSE(cx.pc->SetActivePage(cx.sheets[2]));  // code changes ask too
  EXPECT_EQ(cx.pc->ActivePage(), cx.sheets[0]);
  // The page to come is known to the skinned control's second question.
  TabSheet* asked = nullptr;
  cx.refuse = false;
  // This second event is reached because OnChanging now allows the change. The handler leaves the
  // flag as it is, so the page does change.
  cx.pc->OnPageChanging = PageChangingEvent::From([&](Component*, TabSheet* page, bool&) { asked = page; });
  EXPECT_TRUE(cx.pc->SetActivePage(cx.sheets[2]));
  EXPECT_EQ(asked, cx.sheets[2]);
}

TEST_F(PanelsTest, AFocusChangeRefusedByOnExitStopsATabClick) {
  Pages<PageControl, TabSheet> p(*form);
  p.edits[0]->SetFocus();
  p.edits[0]->OnExit = NotifyEvent::From([](Component*) { throw plat::AbortError(); });
  // The focus has to leave the edit before the page control asks anything. The abort in OnExit
  // therefore ends the click early, and not even "changing" is logged.
  EXPECT_FALSE(p.pc->UserSelectPage(p.sheets[1]));
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[0]);
  EXPECT_TRUE(Events().empty());
}

TEST_F(PanelsTest, HandlerErrorsOfATabClickAreShown) {
  Pages<PageControl, TabSheet> p(*form);
  // This replaces the logging handler from Pages. OnChange runs after the switch, so its error
  // cannot undo it; the error ends up in a dialog, with a full stop added to the text.
  p.pc->OnChange = NotifyEvent::From([](Component*) { throw plat::Exception(u"page failed"); });
  EXPECT_TRUE(p.pc->UserSelectPage(p.sheets[1]));  // the page did change
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[1]);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"page failed.");
}

TEST_F(PanelsTest, FreeingOrMovingPagesKeepsAnActivePage) {
  Pages<PageControl, TabSheet> p(*form);
  p.pc->SetActivePage(p.sheets[1]);
  // The active page is freed and the one after it takes over without an event. The pointer left in
  // p.sheets[1] must not be used from here on.
  p.sheets[1]->Free();
  EXPECT_EQ(p.pc->PageCount(), 2);
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[2]);
  EXPECT_TRUE(p.sheets[2]->Visible());
  EXPECT_TRUE(Events().empty());
  // The order becomes sheets[2], sheets[0], so the page that was first now has index 1.
  p.sheets[2]->SetPageIndex(0);
  EXPECT_EQ(p.pc->Pages(0), p.sheets[2]);
  EXPECT_EQ(p.sheets[0]->PageIndex(), 1);
  p.sheets[2]->SetParent(form.get());  // taken out of the page control
  EXPECT_EQ(p.pc->PageCount(), 1);
  EXPECT_EQ(p.sheets[2]->GetPageControl(), nullptr);
  // Taking out the active page makes the remaining one active.
  EXPECT_EQ(p.pc->ActivePage(), p.sheets[0]);
  p.pc->Free();  // the remaining page goes with its parent
  // The form owns the sheet, yet the sheet went with its parent control; the failed lookup shows
  // that it has left the form's components too.
  EXPECT_EQ(form->FindComponent(u"tbsHead1"), nullptr);
}

// ---- Dock panels -------------------------------------------------------------------

TEST_F(PanelsTest, ADockPanelReportsEachVisibilityChange) {
  auto* site = Add<DockSite>(u"dxDockSite1", form.get());
  auto* panel = new DockPanel(form.get());
  panel->SetName(u"dxDockBrowse");
  panel->SetCaption(u"資料瀏覽");
  panel->DockTo(site, dtLeft);
  std::vector<bool> seen;
  // The handler reads Visible() itself, so the new state must be in place before the event is
  // raised. It is attached after docking, which keeps docking out of the record.
  panel->OnVisibleChanged = NotifyEvent::From([&](Component*) { seen.push_back(panel->Visible()); });
  panel->SetVisible(false);
  // Repeating the same value is no change and raises no event: three calls give two entries.
  panel->SetVisible(false);
  panel->SetVisible(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(panel->Parent(), site);
  EXPECT_EQ(panel->GetDockingType(), dtLeft);
  EXPECT_EQ(panel->GetAlign(), alLeft);
  EXPECT_EQ(panel->DockSite(), site);
  // Closing by a person hides it, which is reported as well.
  panel->SetAllowClosing(false);
  // A refused close leaves the panel visible and adds no entry; only the allowed one adds the
  // final false.
  EXPECT_FALSE(panel->UserClose());
  panel->SetAllowClosing(true);
  EXPECT_TRUE(panel->UserClose());
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(PanelsTest, PanelsDockIntoContainersAndBesideOtherPanels) {
  auto* site = Add<DockSite>(u"dxDockSite1", form.get());
  auto* bottom = new HorizContainerDockSite(form.get());
  bottom->DockTo(site, dtBottom);
  auto* slot = new DockPanel(form.get());
  slot->DockTo(bottom, dtClient);
  auto* beside = new DockPanel(form.get());
  // Docking to a panel places the new one beside it, in the container that holds the target, not
  // inside the target.
  beside->DockTo(slot, dtRight);
  EXPECT_EQ(beside->Parent(), bottom);
  EXPECT_EQ(beside->GetAlign(), alRight);
  EXPECT_EQ(slot->DockSite(), bottom);
  auto* loose = new DockPanel(form.get());
  // The target has no site of its own, so there is nothing to dock beside.
  EXPECT_THROW(beside->DockTo(loose, dtLeft), ComponentError);  // docked nowhere
  // The container already lies inside the site, so this would make the site its own descendant.
  EXPECT_THROW(site->DockTo(bottom, dtLeft), ComponentError);   // into itself
  EXPECT_TRUE(bottom->InheritsFrom(u"TdxCustomDockSite"));
  EXPECT_EQ(CreateComponent(u"TdxVertContainerDockSite", form.get())->ClassName(), u"TdxVertContainerDockSite");
}

TEST_F(PanelsTest, APersonDragsAPanelOntoAnotherSideOrSiteAndClosesIt) {
  form->SetName(u"frmDock");
  auto* site = Add<DockSite>(u"dxDockSite1", form.get());
  auto* bottom = Add<HorizContainerDockSite>(u"dxBottom", form.get());
  bottom->DockTo(site, dtBottom);
  auto* panel = Add<DockPanel>(u"dxDockData", form.get());
  panel->DockTo(site, dtLeft);
  form->Show();
  // A step in script text, the reply expected, and the panel's parent and alignment afterwards.
  // The rows run in order on one panel, so the refused third row expects the place the second row
  // left it in.
  struct Case {
    const char16_t* step;
    const char16_t* reply;
    const DockControl* parent;
    Align align;
  } cases[] = {
      {u"dock dxDockData=dxDockSite1,right", u"dock dxDockData", site, alRight},
      {u"dock dxDockData=dxBottom,client", u"dock dxDockData", bottom, alClient},
      // Into itself, or a panel that may not be docked elsewhere: it stays.
      {u"dock dxDockData=dxDockData,left", u"refused: dock dxDockData", bottom, alClient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.step));
    EXPECT_EQ(PerformModalStep(*form, ParseModalStep(c.step)), c.reply);
    EXPECT_EQ(panel->Parent(), c.parent);
    EXPECT_EQ(panel->GetAlign(), c.align);
  }
  panel->SetDockable(false);
  // A refusal by the panel comes back as a reply and leaves it where it was, while a target that
  // does not exist, as in the next step, is an error in the script and throws.
  EXPECT_EQ(PerformModalStep(*form, ParseModalStep(u"dock dxDockData=dxDockSite1,top")), u"refused: dock dxDockData");
  EXPECT_EQ(panel->Parent(), bottom);
  EXPECT_THROW(PerformModalStep(*form, ParseModalStep(u"dock dxDockData=dxNowhere,top")), ScriptError);
  EXPECT_EQ(PerformModalStep(*form, ParseModalStep(u"close dxDockData")), u"close dxDockData");
  EXPECT_FALSE(panel->Visible());
}

TEST_F(PanelsTest, PinningAnAutoHidingPanelIsReported) {
  auto* panel = Add<DockPanel>(u"dxDockData", form.get());
  int changes = 0;
  panel->OnAutoHideChanged = NotifyEvent::From([&](Component*) { ++changes; });
  // Setting the property in code is the first change counted and the pin click is the second. The
  // refused click further down adds none.
  panel->SetAutoHide(true);
  EXPECT_TRUE(panel->UserTogglePin());
  EXPECT_FALSE(panel->AutoHide());
  // With no caption buttons there is no pin to click, so the toggle is refused.
  panel->SetCaptionButtons({});
  EXPECT_FALSE(panel->UserTogglePin());
  EXPECT_EQ(changes, 2);
  auto* edit = Add<Edit>(u"edInside", panel);
  // A panel counts as active when a control inside it has the focus, so the same check gives true
  // once the edit is focused.
  EXPECT_FALSE(panel->Active());
  edit->SetFocus();
  EXPECT_TRUE(panel->Active());
}

TEST_F(PanelsTest, CustomCaptionButtonsRunTheirHandlerOnlyWhileTheCaptionIsInReach) {
  auto* site = Add<DockSite>(u"dxDockSite1", form.get());
  auto* panel = Add<DockPanel>(u"dxDockBrowse", site);
  std::vector<int> clicked;
  // One handler serves both buttons and tells them apart by the sender's image, so the list shows
  // which button was clicked and in what order. The cast relies on the sender being the caption
  // button itself.
  auto record = [&](Component* Sender) { clicked.push_back(static_cast<DockCaptionButton*>(Sender)->ImageIndex()); };
  panel->AddCustomButton(50, NotifyEvent::From(record));
  DockCaptionButton* filter = panel->AddCustomButton(13, NotifyEvent::From(record));
  EXPECT_EQ(filter->Index(), 1);
  EXPECT_EQ(filter->Panel(), panel);
  EXPECT_TRUE(panel->UserClickCustomButton(1));
  EXPECT_TRUE(panel->UserClickCustomButton(0));
  // Index 2 is past the two buttons. A click there merely fails, whereas asking for the button by
  // that index throws.
  EXPECT_FALSE(panel->UserClickCustomButton(2));
  // A click needs both the caption and the panel to be shown. The caption is put back before the
  // panel is hidden, so each condition is tried on its own.
  panel->SetShowCaption(false);
  EXPECT_FALSE(panel->UserClickCustomButton(0));
  panel->SetShowCaption(true);
  panel->SetVisible(false);
  EXPECT_FALSE(panel->UserClickCustomButton(0));
  EXPECT_EQ(clicked, (std::vector<int>{13, 50}));
  EXPECT_THROW(panel->CustomButtons(2), BoundsError);

  // A freed button leaves the bar; the others keep their order.
  panel->CustomButtons(0)->Free();
  ASSERT_EQ(panel->CustomButtonCount(), 1);
  // The pointer to the second button stays valid; only its index moves down from 1 to 0.
  EXPECT_EQ(filter->Index(), 0);
  panel->ClearCustomButtons();
  EXPECT_EQ(panel->CustomButtonCount(), 0);
}

TEST_F(PanelsTest, AResourceDeclaresAPanelsCustomCaptionButtons) {
  // The resource describes a whole form, so it is loaded into an empty one of its own and not into
  // the fixture's form.
  Owned<Form> f(Create<Form>(nullptr));
  LoadResourceText(*f, plat::W(R"(<Form class="TForm">
  <Component class="TdxDockSite" name="dxDockSite1">
    <Component class="TdxDockPanel" name="dxDockBrowse">
      <Collection name="CustomCaptionButtons">
        <Item><Property name="ImageIndex">50</Property></Item>
      </Collection>
    </Component>
  </Component>
</Form>)"),
                   u"dock.xml");
  // The lookup starts at the form although the panel is nested in the dock site: names inside the
  // resource are found from its root.
  auto* panel = static_cast<DockPanel*>(f->FindComponent(u"dxDockBrowse"));
  ASSERT_EQ(panel->CustomButtonCount(), 1);
  EXPECT_EQ(panel->CustomButtons(0)->ImageIndex(), 50);
  EXPECT_EQ(panel->CustomButtons(0)->ClassName(), u"TdxDockControlCaptionButton");
  // Items of a collection must leave the loading state as well, not just the components that hold
  // them.
  EXPECT_FALSE(panel->CustomButtons(0)->Loading());
}

// ---- Category panels -----------------------------------------------------------------

TEST_F(PanelsTest, ACollapsedCategoryPanelShrinksToItsHeaderAndExpandsBack) {
  auto* group = Add<CategoryPanelGroup>(u"CategoryPanelGroup1", form.get());
  group->SetHeaderHeight(20);
  auto* head = Add<CategoryPanel>(u"cpHead_M", group);
  auto* body = Add<CategoryPanel>(u"cpBody", group);
  head->SetHeight(120);
  EXPECT_EQ(head->GetAlign(), alTop);
  EXPECT_EQ(group->Panels(), (std::vector<CategoryPanel*>{head, body}));
  // Collapsing cuts the height from 120 to the group's header height of 20. The old height is kept
  // apart as ExpandedHeight, which is what Expand returns to.
  head->SetCollapsed(true);
  EXPECT_EQ(head->Height(), 20);
  EXPECT_EQ(head->ExpandedHeight(), 120);
  head->Expand();
  EXPECT_EQ(head->Height(), 120);

  // The body panel re-opens itself whenever it is collapsed.
  body->OnCollapse = NotifyEvent::From([&](Component*) {
    Events().push_back("collapse");
    // Collapsed() is already true when OnCollapse runs, so this expands the panel again from
    // within its own collapse. OnExpand follows, and the toggle ends with the panel open at its
    // former height.
    body->SetCollapsed(!body->Collapsed());
  });
  body->OnExpand = NotifyEvent::From([](Component*) { Events().push_back("expand"); });
  int before = body->Height();
  EXPECT_TRUE(body->UserToggle());
  EXPECT_FALSE(body->Collapsed());
  EXPECT_EQ(body->Height(), before);
  EXPECT_EQ(Events(), (std::vector<std::string>{"collapse", "expand"}));
  group->CollapseAll();
  // Only the first panel is checked here, because the other one opens itself again through its
  // handler.
  EXPECT_TRUE(head->Collapsed());
}

// ---- Splitter, group box, scroll box ---------------------------------------------------

TEST_F(PanelsTest, DraggingASplitterResizesTheControlBeforeItKeepingTheMinimum) {
  auto* left = Add<Panel>(u"pnlLeft", form.get());
  left->SetWidth(100);
  left->SetAlign(alLeft);
  auto* split = Add<Splitter>(u"sp_foot", form.get());
  // The left panel is 100 wide, so this places the splitter at its right edge, where it takes that
  // panel as the control to resize.
  split->SetLeft(100);
  int moved = 0;
  split->OnMoved = NotifyEvent::From([&](Component*) { ++moved; });
  EXPECT_EQ(split->ResizedControl(), left);
  EXPECT_TRUE(split->UserMove(50));
  EXPECT_EQ(left->Width(), 150);
  EXPECT_EQ(split->Left(), 150);  // the layout follows
  // 150 - 500 would be negative, so the width stops at MinSize. The drag still counts as a move,
  // which makes two in all.
  EXPECT_TRUE(split->UserMove(-500));
  EXPECT_EQ(left->Width(), split->MinSize());
  EXPECT_EQ(moved, 2);
  split->SetVisible(false);
  EXPECT_FALSE(split->UserMove(10));
}

TEST_F(PanelsTest, GroupAndScrollBoxesHoldControls) {
  auto* box = Add<GroupBox>(u"gbInput", form.get());
  box->SetCaption(u"請輸入");
  auto* scroll = Add<ScrollBox>(u"sbMain", box);
  auto* edit = Add<Edit>(u"Usered01", scroll);
  // The edit is a grandchild of the group box, so containment has to look through the scroll box
  // between them.
  EXPECT_TRUE(box->ContainsControl(edit));
  EXPECT_TRUE(edit->Reachable());
  EXPECT_TRUE(GetClass(u"TGroupBox")->InheritsFrom(u"TCustomGroupBox"));
  EXPECT_TRUE(GetClass(u"TScrollBox")->InheritsFrom(u"TScrollingWinControl"));
}

// ---- Timers and image lists ----------------------------------------------------------------

TEST_F(PanelsTest, TimersFireOnlyWhenTimePassesOrAreFiredOutright) {
  auto* t = new Timer(form.get());
  t->SetInterval(500);
  int ticks = 0;
  EXPECT_FALSE(t->Fire());  // no handler: it does not run
  t->OnTimer = NotifyEvent::From([&](Component*) { ++ticks; });
  // 499 ms is one short of the interval and the next millisecond completes it. The 1250 ms after
  // that hold two full intervals of 500, with 250 left over as Elapsed().
  EXPECT_EQ(AdvanceTimers(499), 0);
  EXPECT_EQ(AdvanceTimers(1), 1);
  EXPECT_EQ(AdvanceTimers(1250), 2);
  EXPECT_EQ(t->Elapsed(), 250);
  t->SetInterval(100);  // a new interval starts the count again
  EXPECT_EQ(t->Elapsed(), 0);
  EXPECT_TRUE(t->Fire());
  t->SetEnabled(false);
  EXPECT_FALSE(t->Fire());
  EXPECT_EQ(AdvanceTimers(1000), 0);
  // One tick from the first interval, two from the long advance and one from the direct Fire.
  // Calls made while the timer was disabled add none.
  EXPECT_EQ(ticks, 4);
}

TEST_F(PanelsTest, ATimerThatSwitchesItselfOffStopsAndErrorsAreShown) {
  auto* once = new Timer(form.get());
  once->SetInterval(100);
  int onceTicks = 0;
  once->OnTimer = NotifyEvent::From([&](Component*) {
    ++onceTicks;
    // This has to take effect during the running advance; otherwise an interval of 100 would fire
    // ten times in 1000 ms.
    once->SetEnabled(false);
  });
  auto* failing = new Timer(form.get());
  failing->SetInterval(300);
  failing->OnTimer = NotifyEvent::From([](Component*) { throw plat::Exception(u"timer failed"); });
  // The result counts handler runs across all timers, failed ones included: one from the first
  // timer and three from the second, at 300, 600 and 900 ms. Each failure shows a dialog and the
  // timer keeps going.
  EXPECT_EQ(AdvanceTimers(1000), 4);
  EXPECT_EQ(onceTicks, 1);
  EXPECT_EQ(driver.Dialogs().size(), 3u);
  failing->Free();
  // One timer is switched off and the other is gone, so no time passed can run a handler.
  EXPECT_EQ(AdvanceTimers(1000), 0);
}

TEST_F(PanelsTest, ImageListsCountTheirImages) {
  auto* il = new CxImageList(form.get());
  il->SetPropertyByName(u"Count", plat::Variant(58));
  EXPECT_EQ(il->Count(), 58);
  // Add returns the index of the new image: with 58 images the indexes run from 0 to 57, so the
  // new one is 58. Deleting one brings the count back to 58, and index 58 is out of range again.
  EXPECT_EQ(il->Add(), 58);
  il->Delete(0);
  EXPECT_EQ(il->Count(), 58);
  EXPECT_THROW(il->Delete(58), plat::BoundsError);
  EXPECT_TRUE(il->InheritsFrom(u"TDragImageList"));
}

// ---- Web browser --------------------------------------------------------------------

// A resource names the browser by its class; it keeps the address it was
// last sent to, and each navigation counts, the same address again too.
TEST_F(PanelsTest, AWebBrowserKeepsTheAddressItWasLastSentTo) {
  Owned<Form> f(Create<Form>(nullptr));
  LoadResourceText(*f, plat::W(R"(<Form class="TForm">
  <Component class="TWebBrowser" name="ItemBrowse" Align="alClient"/>
</Form>)"),
                   u"browser.xml");
  // The cast shows that the class name in the resource produced a real WebBrowser and not just
  // some component with that name.
  auto* browser = dynamic_cast<WebBrowser*>(f->FindComponent(u"ItemBrowse"));
  ASSERT_NE(browser, nullptr);
  // Before the first navigation the address is empty and the count is zero; loading the form does
  // not count as one.
  EXPECT_EQ(browser->LocationURL(), u"");
  EXPECT_EQ(browser->NavigateCount(), 0);
  browser->Navigate(u"C:\\Work\\temp.html");
  browser->Navigate(u"C:\\Work\\temp.html");
  EXPECT_EQ(browser->LocationURL(), u"C:\\Work\\temp.html");
  EXPECT_EQ(browser->NavigateCount(), 2);
  EXPECT_TRUE(browser->InheritsFrom(u"TWinControl"));
}

}  // namespace
}  // namespace uitest
