// The run-time designer: activation, selection, alignment, sizing, undo and
// redo, the change message to registered forms, and the window's refusals.
#include <gtest/gtest.h>

#include "platform/ui/Designer.h"
#include "platform/ui/Menus.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

using plat::Variant;

// Three objects take part: copy is the form being designed, designer changes it, and recorder is
// the form that gets told about each change. A test activates the designer, selects controls,
// gives a command and then looks at the controls' bounds, the designer's selection or the recorded
// messages.
class DesignerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    copy.reset(Create<TestForm>(nullptr));
    copy->SetName(u"frmCopy");
    recorder.reset(Create<TestForm>(nullptr));
    recorder->SetName(u"frmRecorder");
    // Stores names and not pointers, so an entry can still be read after a selected component has
    // been deleted. One message adds one entry.
    recorder->SetMessageHandler(WM_DESIGNER_MODIFIED, MessageHandler::From([this](WinMessage& m) {
                                  std::vector<std::string> names;
                                  for (Component* c : SelectionsOf(m)) names.push_back(U8(c->Name()));
                                  received.push_back(names);
                                }));
    designer.reset(Create<Designer>(nullptr));
    designer->SetName(u"zFormDesigner1");
    // The target is set but the designer stays off, so a test can check what is refused before
    // activation.
    designer->SetDesignControl(copy.get());
    designer->AddChangeNotifyForm(recorder.get());
    copy->Show();
    // Three controls on the form itself, for the layout commands.
    copy->edName->SetParent(copy.get());
    copy->edCode->SetParent(copy.get());
    copy->chkFlag->SetParent(copy.get());
    // Bounds are left, top, width and height, measured from the form now that the controls sit on
    // it directly. Many expected values below are worked out from these numbers.
    copy->edName->SetBounds(10, 10, 100, 20);
    copy->edCode->SetBounds(50, 45, 60, 30);
    copy->chkFlag->SetBounds(30, 100, 80, 17);
    // Drops what showing the form and moving its controls may have logged.
    Events().clear();
  }
  void TearDown() override {
    // The designer goes first, while its target still exists. Freeing the target under an active
    // designer is a case of its own, tested near the end.
    designer.reset();
    recorder.reset();
    copy.reset();
    UiTest::TearDown();
  }
  void Activate() { designer->SetActive(true); }
  // Adds to the selection already there and keeps the order given, and the first control is the
  // reference for alignment. The designer must be active, because a selection is refused
  // otherwise. A failed assertion ends only this helper and not the calling test, which then goes
  // on with a shorter selection.
  void SelectAll(std::initializer_list<Component*> list) {
    for (Component* c : list) ASSERT_TRUE(designer->AddSelection(c));
  }

  Owned<TestForm> copy;
  Owned<TestForm> recorder;
  Owned<Designer> designer;
  std::vector<std::vector<std::string>> received;
};

TEST_F(DesignerTest, ActivationPutsTheTargetInDesignStateAndReportsIt) {
  int changes = 0;
  designer->OnActiveChanged = NotifyEvent::From([&](Component*) { ++changes; });
  Owned<Designer> bare(Create<Designer>(nullptr));
  // A designer without a target cannot be switched on, and it says so with an exception and not a
  // return value.
  EXPECT_THROW(bare->SetActive(true), DesignerError);

  Activate();
  EXPECT_TRUE(designer->Active());
  EXPECT_TRUE(copy->Designing());
  EXPECT_TRUE(copy->edName->Designing());
  EXPECT_FALSE(recorder->Designing());
  // The target cannot be swapped while the designer is active; the settings test at the end
  // changes it with the designer off.
  EXPECT_THROW(designer->SetDesignControl(recorder.get()), DesignerError);
  // Components made during the design are in design state too.
  auto* extra = new Edit(copy.get());
  EXPECT_TRUE(extra->Designing());
  // Focus moves without the controls' enter and exit events.
  copy->edName->OnEnter = NotifyEvent::From([](Component*) { Events().push_back("enter"); });
  copy->edName->SetFocus();
  EXPECT_TRUE(Events().empty());

  // Something has to be selected here, or the later check that switching off empties the selection
  // would prove nothing.
  designer->Select(copy->edName);
  designer->SetActive(false);
  EXPECT_FALSE(copy->Designing());
  // The component added during the design leaves the design state together with the form.
  EXPECT_FALSE(extra->Designing());
  EXPECT_EQ(designer->SelectedCount(), 0);
  EXPECT_EQ(changes, 2);
}

// A component name and whether the rule set in the test lets it be selected.
struct SelectCase {
  const char16_t* name;
  bool selectable;
};

TEST_F(DesignerTest, OnlyComponentsOfTheTargetThatTheWindowAllowsCanBeSelected) {
  // The system's rule: controls only, not the warning label, not parked out of sight.
  designer->OnCanSelect = DesignerCanEvent::From([](Component*, Component* c, bool& allowed) {
    // AsControl gives null for a component that is no control, such as the popup menu. The test of
    // ctl has to come first in the condition, because Left is called through it.
    Control* ctl = c->AsControl();
    allowed = ctl && c->Name() != u"stWarningMsg" && ctl->Left() != -1000;
  });
  auto* warning = new Label(copy.get());
  warning->SetName(u"stWarningMsg");
  copy->btnCancel->SetLeft(-1000);
  auto* menu = new PopupMenu(copy.get());
  menu->SetName(u"popMenu");
  EXPECT_FALSE(designer->Select(copy->edName));  // not active yet
  Activate();
  const std::vector<SelectCase> cases = {
      {u"edName", true},        {u"btnOK", true},      {u"pnlTop", true},   {u"frmCopy", true},
      {u"stWarningMsg", false}, {u"btnCancel", false}, {u"popMenu", false},
  };
  for (const auto& c : cases) {
    // The form is not among its own components, so it cannot be found by name and is passed
    // directly. Wrapping the literal in a WideString makes this a comparison of text and not of
    // two pointers.
    Component* x = c.name == WideString(u"frmCopy") ? copy.get() : copy->FindComponent(c.name);
    EXPECT_EQ(designer->Select(x), c.selectable) << U8(c.name);
  }
  EXPECT_FALSE(designer->Select(recorder->edName));  // another form's control
  // The form was the last accepted choice in the table. Each Select replaces the selection, but
  // the refused ones that followed left it as it was.
  EXPECT_EQ(designer->SelectedList(), DesignerSelections{copy.get()});

  designer->Select(copy->edName);
  designer->AddSelection(copy->edCode);
  designer->AddSelection(copy->edName);  // already there
  EXPECT_EQ(designer->SelectedList(), (DesignerSelections{copy->edName, copy->edCode}));
  // Freeing a selected component takes it out of the list, so no dangling pointer stays behind.
  copy->edName->Free();
  EXPECT_EQ(designer->SelectedList(), DesignerSelections{copy->edCode});
  designer->RemoveSelection(copy->edCode);
  EXPECT_EQ(designer->SelectedCount(), 0);
  EXPECT_THROW(designer->Selected(0), plat::BoundsError);
}

// A pair of alignment commands and the bounds that the three controls must have afterwards.
struct AlignCase {
  const char* what;
  DesignAlign horizontal;
  DesignAlign vertical;
  Bounds name, code, flag;  // expected; edName is the reference
};

TEST_F(DesignerTest, AlignmentTakesTheFirstSelectedControlAsReference) {
  const std::vector<AlignCase> cases = {
      {"lefts", DesignAlign::LeftTop, DesignAlign::NoChange, {10, 10, 100, 20}, {10, 45, 60, 30}, {10, 100, 80, 17}},
      {"rights",
       DesignAlign::RightBottom,
       DesignAlign::NoChange,
       {10, 10, 100, 20},
       {50, 45, 60, 30},
       {30, 100, 80, 17}},
      {"centres", DesignAlign::Center, DesignAlign::NoChange, {10, 10, 100, 20}, {30, 45, 60, 30}, {20, 100, 80, 17}},
      {"tops", DesignAlign::NoChange, DesignAlign::LeftTop, {10, 10, 100, 20}, {70, 10, 60, 30}, {0, 10, 80, 17}},
      {"bottoms", DesignAlign::NoChange, DesignAlign::RightBottom, {10, 10, 100, 20}, {70, 0, 60, 30}, {0, 13, 80, 17}},
      {"middles", DesignAlign::NoChange, DesignAlign::Center, {10, 10, 100, 20}, {70, 5, 60, 30}, {0, 11, 80, 17}},
      {"both", DesignAlign::RightBottom, DesignAlign::LeftTop, {10, 10, 100, 20}, {50, 10, 60, 30}, {30, 10, 80, 17}},
      {"centre in window",
       DesignAlign::CenterInWindow,
       DesignAlign::NoChange,
       {110, 10, 100, 20},
       {130, 45, 60, 30},
       {120, 100, 80, 17}},
  };
  // The width of 320 matters for the last case: each control is centred by itself, at (320 - 100)
  // / 2 = 110, (320 - 60) / 2 = 130 and (320 - 80) / 2 = 120.
  copy->SetBounds(0, 0, 320, 240);
  Activate();
  SelectAll({copy->edName, copy->edCode, copy->chkFlag});
  for (const auto& c : cases) {
    // The start position is restored for each case, so no result builds on the one before. The
    // reference spans 10 to 110 across and 10 to 30 down. Right edges at 110 put edCode at 110 -
    // 60 = 50 and chkFlag at 110 - 80 = 30. For the middles, chkFlag should start at 20 - 8.5 =
    // 11.5 and is expected at 11, so the half pixel is dropped.
    copy->edName->SetBounds(10, 10, 100, 20);
    copy->edCode->SetBounds(70, 45, 60, 30);
    copy->chkFlag->SetBounds(0, 100, 80, 17);
    EXPECT_TRUE(designer->Align(c.horizontal, c.vertical)) << c.what;
    EXPECT_EQ(BoundsOf(*copy->edName), c.name) << c.what;
    EXPECT_EQ(BoundsOf(*copy->edCode), c.code) << c.what;
    EXPECT_EQ(BoundsOf(*copy->chkFlag), c.flag) << c.what;
  }
}

TEST_F(DesignerTest, SpacingEquallyKeepsTheOutermostAndEvensTheGaps) {
  Activate();
  auto* extra = new Edit(copy.get());
  extra->SetParent(copy.get());
  extra->SetBounds(300, 0, 40, 20);
  copy->edName->SetBounds(0, 0, 50, 20);     // 0..50
  copy->edCode->SetBounds(70, 0, 60, 20);    // moves
  copy->chkFlag->SetBounds(200, 0, 20, 20);  // moves
  // The controls are selected out of their order on the form. The spacing has to go by position,
  // or the wrong two would be taken as the outermost.
  SelectAll({copy->edCode, extra, copy->edName, copy->chkFlag});
  designer->Align(DesignAlign::SpaceEqually, DesignAlign::NoChange);
  // Span 0..340 holds 170 pixels of controls: three gaps of 56 2/3.
  EXPECT_EQ(copy->edName->Left(), 0);
  // A gap of 57 gives 50 + 57 = 107 here and 107 + 60 + 57 = 224 for chkFlag. Rounding leaves the
  // last gap one pixel smaller, from 244 to 300.
  EXPECT_EQ(copy->edCode->Left(), 107);
  EXPECT_EQ(copy->chkFlag->Left(), 224);
  EXPECT_EQ(extra->Left(), 300);
}

TEST_F(DesignerTest, GridAndSizeCommandsWorkOnTheSelectedControlsOnly) {
  Activate();
  designer->SetGridSize(8);
  SelectAll({copy.get(), copy->edName, copy->edCode});
  // With a step of 8 each position goes to the nearest grid line: 13 to 16, 3 to 0 and 45 to 48.
  // The 4 lies halfway between two lines and goes up to 8. The sizes are not touched.
  copy->edName->SetBounds(13, 3, 100, 20);
  copy->edCode->SetBounds(4, 45, 60, 30);
  EXPECT_TRUE(designer->AlignToGrid());
  EXPECT_EQ(BoundsOf(*copy->edName), (Bounds{16, 0, 100, 20}));
  EXPECT_EQ(BoundsOf(*copy->edCode), (Bounds{8, 48, 60, 30}));
  EXPECT_EQ(BoundsOf(*copy->chkFlag), (Bounds{30, 100, 80, 17}));  // not selected
  EXPECT_EQ(copy->Left(), 0);                                      // the form itself stays

  // Width and height follow separate rules in one call: the widths 100 and 60 both become 60, the
  // heights 20 and 30 both become 30. The form is selected too, but its much larger size must not
  // count.
  designer->Size(DesignSize::ShrinkToSmallest, DesignSize::GrowToLargest);
  EXPECT_EQ(copy->edName->Width(), 60);
  EXPECT_EQ(copy->edName->Height(), 30);
  designer->Size(DesignSize::SetValue, DesignSize::NoChange, 75);
  EXPECT_EQ(copy->edCode->Width(), 75);
  EXPECT_EQ(copy->edCode->Height(), 30);
  designer->ClearSelection();
  // With nothing selected the command reports false, as there was nothing to work on.
  EXPECT_FALSE(designer->AlignToGrid());
}

TEST_F(DesignerTest, UndoAndRedoStepThroughTheChangesMadeThroughTheDesigner) {
  Activate();
  SelectAll({copy->edName, copy->edCode});
  EXPECT_FALSE(designer->CanUndo());
  designer->Align(DesignAlign::LeftTop, DesignAlign::NoChange);    // step 1: edCode.Left 50 -> 10
  designer->MoveSelection(5, 7);                                   // step 2
  designer->SetProperty(copy->edName, u"Text", Variant(u"單號"));  // step 3
  // The first step brought edCode to 10 and the move added 5 and 7: 10 + 5 = 15 and 45 + 7 = 52.
  EXPECT_EQ(BoundsOf(*copy->edCode), (Bounds{15, 52, 60, 30}));
  EXPECT_EQ(copy->edName->Text(), u"單號");

  EXPECT_TRUE(designer->Undo());
  EXPECT_EQ(copy->edName->Text(), u"");
  // One undo takes back the move for both controls, since a command on several controls is a
  // single step.
  EXPECT_TRUE(designer->Undo());
  EXPECT_EQ(BoundsOf(*copy->edName), (Bounds{10, 10, 100, 20}));
  EXPECT_EQ(BoundsOf(*copy->edCode), (Bounds{10, 45, 60, 30}));
  EXPECT_TRUE(designer->Undo());
  EXPECT_EQ(copy->edCode->Left(), 50);
  // All three steps are used up, and a further undo reports that by returning false.
  EXPECT_FALSE(designer->Undo());

  EXPECT_TRUE(designer->Redo());
  EXPECT_EQ(copy->edCode->Left(), 10);
  EXPECT_TRUE(designer->CanRedo());
  designer->ResizeSelection(10, 0);  // a new change drops what could be redone
  EXPECT_FALSE(designer->CanRedo());
  EXPECT_EQ(copy->edName->Width(), 110);
  designer->Undo();
  EXPECT_EQ(copy->edName->Width(), 100);

  // A change that changes nothing is no step.
  designer->Redo();
  designer->Align(DesignAlign::LeftTop, DesignAlign::NoChange);
  designer->Undo();
  EXPECT_EQ(copy->edName->Width(), 100);

  designer->SetActive(false);  // switching off forgets the steps
  designer->SetActive(true);
  EXPECT_FALSE(designer->CanUndo());
}

TEST_F(DesignerTest, EachChangeSendsMessage2026WithTheSelectionToTheRegisteredForms) {
  Owned<TestForm> second(Create<TestForm>(nullptr));
  second->SetName(u"frmSecond");
  std::vector<std::string> order;
  second->SetMessageHandler(2026, MessageHandler::From([&](WinMessage&) { order.push_back("second"); }));
  // For this test the recorder stores the size of the selection in place of the names, and both
  // forms write to one list so that their order can be compared.
  recorder->SetMessageHandler(2026, MessageHandler::From([&](WinMessage& m) {
                                order.push_back("recorder");
                                received.push_back({std::to_string(SelectionsOf(m).size())});
                              }));
  designer->AddChangeNotifyForm(second.get());
  designer->AddChangeNotifyForm(recorder.get());  // put last again
  EXPECT_EQ(designer->ChangeNotifyForms(), (std::vector<Form*>{second.get(), recorder.get()}));

  Activate();
  designer->Modified();  // nothing selected: nobody is told
  EXPECT_TRUE(order.empty());
  SelectAll({copy->edName, copy->edCode});
  designer->MoveSelection(1, 0);
  designer->Undo();
  designer->Modified();  // a change made by the window itself
  // Three pairs for three causes: the move, its undo and the direct call. Selecting the two
  // controls sent nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "recorder", "second", "recorder", "second", "recorder"}));
  EXPECT_EQ(received.back(), std::vector<std::string>{"2"});

  designer->RemoveChangeNotifyForm(second.get());
  order.clear();
  // Removing the second form leaves the recorder as the only one to hear of this change.
  designer->AlignToGrid();
  EXPECT_EQ(order, std::vector<std::string>{"recorder"});
  recorder.reset();  // a freed form leaves the list
  EXPECT_TRUE(designer->ChangeNotifyForms().empty());
  // Runs the command once more with no form left to tell; it has to get through without touching
  // the freed one.
  designer->AlignToGrid();
}

TEST_F(DesignerTest, TheMessageCarriesTheSelectionInItsOrder) {
  Activate();
  // edCode is chosen before the form that owns it, so the message can only match if it follows the
  // order of selection.
  SelectAll({copy->edCode, copy.get()});
  designer->Modified();
  // Stops the test here if no message came, because the next line reads the first entry.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (std::vector<std::string>{"edCode", "frmCopy"}));
}

TEST_F(DesignerTest, CanDeleteAndCanRenameMayRefuse) {
  Activate();
  std::vector<std::string> asked;
  // Records each question as well as answering it, which shows afterwards that the form was
  // skipped without being asked about.
  designer->OnCanDelete = DesignerCanEvent::From([&](Component*, Component* c, bool& allowed) {
    asked.push_back(U8(c->Name()));
    allowed = c->Name() == u"edCode";
  });
  SelectAll({copy.get(), copy->edName, copy->edCode});
  // The result is the number of components deleted, not the number selected. A refused control
  // stays on the form and in the selection.
  EXPECT_EQ(designer->DeleteSelection(), 1);
  EXPECT_EQ(asked, (std::vector<std::string>{"edName", "edCode"}));  // never asked for the form
  EXPECT_EQ(copy->FindComponent(u"edCode"), nullptr);
  EXPECT_NE(copy->FindComponent(u"edName"), nullptr);
  EXPECT_EQ(designer->SelectedList(), (DesignerSelections{copy.get(), copy->edName}));
  // The whole command sends one message, not one for each selected component.
  EXPECT_EQ(received.size(), 1u);

  // The system refuses every deletion.
  designer->OnCanDelete = DesignerCanEvent::From([](Component*, Component*, bool& allowed) { allowed = false; });
  EXPECT_EQ(designer->DeleteSelection(), 0);

  WideString proposed;
  designer->OnCanRename =
      DesignerCanRenameEvent::From([&](Component*, Component*, const WideString& name, bool& allowed) {
        proposed = name;
        allowed = name != u"edForbidden";
      });
  // A refusal gives false and leaves the name alone, while a name already taken, tried further
  // down, throws. Callers have to be ready for both.
  EXPECT_FALSE(designer->Rename(copy->edName, u"edForbidden"));
  EXPECT_EQ(copy->edName->Name(), u"edName");
  EXPECT_EQ(proposed, u"edForbidden");
  // Setting the Name property through the designer renames the component just as Rename does, and
  // it can be undone.
  EXPECT_TRUE(designer->SetProperty(copy->edName, u"Name", Variant(u"edTC001")));
  EXPECT_EQ(copy->edName->Name(), u"edTC001");
  EXPECT_THROW(designer->Rename(copy->edName, u"btnOK"), ComponentError);  // taken
  // The rename that threw left no step behind, so this undo goes straight to the accepted one,
  // from edTC001 back to edName.
  designer->Undo();
  EXPECT_EQ(copy->edName->Name(), u"edName");
}

TEST_F(DesignerTest, WithCloseDeactivatesClosingTheTargetOnlySwitchesTheDesignerOff) {
  designer->SetCloseDeactivates(true);
  int changes = 0;
  designer->OnActiveChanged = NotifyEvent::From([&](Component*) { ++changes; });
  Activate();
  // The close is used up by switching the designer off, so the form stays on the screen. The
  // handler counted two changes, one for on and one for off.
  copy->Close();
  EXPECT_FALSE(designer->Active());
  EXPECT_TRUE(copy->Visible());
  EXPECT_EQ(changes, 2);
  // The form's own close query is back: the next close runs it and hides the form.
  EXPECT_EQ(copy->GetPropertyByName(u"OnCloseQuery").ToString(), u"FormCloseQuery");
  Events().clear();
  copy->Close();
  EXPECT_FALSE(copy->Visible());
  // Only the first entry is compared, so events that follow the close query are left open.
  EXPECT_EQ(Events().front(), "closequery frmCopy");
}

TEST_F(DesignerTest, WithoutCloseDeactivatesTheTargetClosesAsUsual) {
  // The setting is left at its default here, and the form closes on the first try while the
  // designer stays active on a hidden form.
  Activate();
  copy->Close();
  EXPECT_FALSE(copy->Visible());
  EXPECT_TRUE(designer->Active());
}

TEST_F(DesignerTest, NewComponentsNeedTheSetting) {
  Activate();
  designer->SetAllowNewComponents(false);
  // Without the setting the call gives a null pointer and does not throw, so its result has to be
  // checked.
  EXPECT_EQ(designer->NewComponent(u"TEdit"), nullptr);
  designer->SetAllowNewComponents(true);
  // After the class name come the parent, the left and the top. The target form is the owner even
  // though the panel is the parent, and the new component becomes the whole selection.
  Component* c = designer->NewComponent(u"TEdit", copy->pnlTop, 5, 6);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name(), u"Edit1");
  EXPECT_EQ(c->Owner(), copy.get());
  EXPECT_EQ(c->AsControl()->Parent(), copy->pnlTop);
  EXPECT_EQ(c->AsControl()->Left(), 5);
  EXPECT_EQ(designer->SelectedList(), DesignerSelections{c});
  // Names are made from the class name without its T and a number, so the second edit is Edit2.
  // This call leaves out the parent and the position.
  EXPECT_EQ(designer->NewComponent(u"TEdit")->Name(), u"Edit2");
}

TEST_F(DesignerTest, TheRightClickOpensThePopupMenuOnTheSelectedControl) {
  auto* pop = new PopupMenu(recorder.get());
  Component* on = nullptr;
  // Reads the component while the menu is opening, which is when a handler of a real menu would
  // ask for it.
  pop->OnPopup = NotifyEvent::From([&](Component*) { on = pop->PopupComponent(); });
  designer->SetPopupMenu(pop);
  EXPECT_FALSE(designer->ShowPopupMenu(1, 1));  // not active
  Activate();
  designer->Select(copy->edCode);
  EXPECT_TRUE(designer->ShowPopupMenu(1, 1));
  EXPECT_EQ(on, copy->edCode);
  designer->AddSelection(copy->edName);
  designer->ShowPopupMenu(1, 1);
  // With two controls selected there is no single one to name, so the menu opens with a null
  // component. The handler did run, because the variable no longer holds edCode.
  EXPECT_EQ(on, nullptr);
  // The designer does not own the menu. Once the menu is freed, the designer forgets it, and a
  // right click opens nothing.
  pop->Free();
  EXPECT_EQ(designer->GetPopupMenu(), nullptr);
  EXPECT_FALSE(designer->ShowPopupMenu(1, 1));
}

TEST_F(DesignerTest, TheHiddenUndoAndRedoItemsAnswerTheirShortcutsOnTheDesignSurface) {
  auto* pop = new PopupMenu(recorder.get());
  auto* undo = new MenuItem(recorder.get());
  // The number is the key code plus a flag for each modifier: 16384 for Ctrl and 89 for Y make
  // 16473. In the redo item below, Shift adds 8192: 16384 + 8192 + 90 = 24666.
  undo->SetShortCut(16473);  // Ctrl+Y
  // Hidden items never show in the menu but must still answer their keys, which is what this test
  // is about.
  undo->SetVisible(false);
  undo->OnClick = NotifyEvent::From([this](Component*) { designer->Undo(); });
  auto* redo = new MenuItem(recorder.get());
  redo->SetShortCut(24666);  // Shift+Ctrl+Z
  redo->SetVisible(false);
  redo->OnClick = NotifyEvent::From([this](Component*) { designer->Redo(); });
  pop->Items()->Add(undo);
  pop->Items()->Add(redo);
  designer->SetPopupMenu(pop);
  EXPECT_FALSE(designer->UserKey(u'Y', {ssCtrl}));  // not active
  Activate();
  designer->Select(copy->edCode);
  designer->MoveSelection(3, 0);
  // The move took edCode from 50 to 53. Ctrl+Y is undo here and brings it back to 50, and
  // Shift+Ctrl+Z is redo and returns it to 53.
  EXPECT_TRUE(designer->UserKey(u'Y', {ssCtrl}));
  EXPECT_EQ(copy->edCode->Left(), 50);
  EXPECT_TRUE(designer->UserKey(u'Z', {ssShift, ssCtrl}));
  EXPECT_EQ(copy->edCode->Left(), 53);
  // The modifiers must match exactly: Z with Ctrl but without Shift belongs to no item and is
  // reported as not handled.
  EXPECT_FALSE(designer->UserKey(u'Z', {ssCtrl}));
}

TEST_F(DesignerTest, FreeingTheTargetEndsTheDesignQuietly) {
  int changes = 0;
  designer->OnActiveChanged = NotifyEvent::From([&](Component*) { ++changes; });
  Activate();
  designer->Select(copy->edName);
  // Frees the form while it is being designed and has a selected control. The designer must let go
  // of both by itself.
  copy.reset();
  EXPECT_FALSE(designer->Active());
  EXPECT_EQ(designer->DesignControl(), nullptr);
  EXPECT_EQ(designer->SelectedCount(), 0);
  // The one change is the activation. Losing the target switches the designer off without calling
  // OnActiveChanged again.
  EXPECT_EQ(changes, 1);
}

TEST_F(DesignerTest, SettingsArePublishedByName) {
  designer->SetPropertyByName(u"GridXStep", Variant(4));
  designer->SetPropertyByName(u"AllowNewComponents", Variant(u"False"));
  // A form is given by its name and found among the living ones. The change of target is allowed
  // because the designer is not active.
  designer->SetPropertyByName(u"DesignControl", Variant(u"frmRecorder"));
  EXPECT_EQ(designer->GridXStep(), 4);
  EXPECT_FALSE(designer->AllowNewComponents());
  EXPECT_EQ(designer->DesignControl(), recorder.get());
  EXPECT_EQ(designer->ClassName(), u"TFormDesigner");
}

}  // namespace
}  // namespace uitest
