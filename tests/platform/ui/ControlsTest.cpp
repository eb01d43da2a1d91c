// Behaviour of the basic controls: alignment, check boxes, radio groups,
// combo boxes, list boxes and memos.
#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

using plat::StringList;

// Every control made here writes its clicks into the log.
class ControlsTest : public ShownFormTest {
 protected:
  // Hides the base fixture's Add and calls it by its qualified name; without the qualifier the
  // function would call itself without end. The handler takes the name from the sender at the time
  // of the click. T must have an OnClick.
  template <class T>
  T* Add(const char16_t* name) {
    T* c = ShownFormTest::Add<T>(name);
    c->OnClick = NotifyEvent::From([](Component* s) { Events().push_back("click " + U8(s->Name())); });
    return c;
  }
};

TEST_F(ControlsTest, AlignedControlsShareTheParentTopBottomLeftRightThenClient) {
  form->SetBounds(0, 0, 400, 300);
  auto* top = Add<Panel>(u"pTop");
  top->SetHeight(40);
  top->SetAlign(alTop);
  auto* bottom = Add<Panel>(u"pBottom");
  bottom->SetHeight(30);
  bottom->SetAlign(alBottom);
  auto* left = Add<Panel>(u"pLeft");
  left->SetWidth(100);
  left->SetAlign(alLeft);
  auto* client = Add<Panel>(u"pClient");
  client->SetAlign(alClient);
  // The form's own top panel from the test form also sits at the top, first by position.
  form->pnlTop->SetTop(-1);
  // The -1 set just before puts this panel above pTop, so it comes first among the top-aligned
  // ones and pushes pTop down by its height of 41.
  form->pnlTop->SetAlign(alTop);
  EXPECT_EQ(BoundsOf(*form->pnlTop), (Bounds{0, 0, 400, 41}));
  EXPECT_EQ(BoundsOf(*top), (Bounds{0, 41, 400, 40}));
  EXPECT_EQ(BoundsOf(*bottom), (Bounds{0, 270, 400, 30}));
  // The left panel gets what the top and bottom ones leave: it starts at 41 + 40 = 81 and is 300 -
  // 81 - 30 = 189 high. The client panel then takes the remaining 400 - 100 = 300 pixels of width.
  EXPECT_EQ(BoundsOf(*left), (Bounds{0, 81, 100, 189}));
  EXPECT_EQ(BoundsOf(*client), (Bounds{100, 81, 300, 189}));

  form->SetWidth(500);  // resizing the parent lays the children out again
  EXPECT_EQ(BoundsOf(*client), (Bounds{100, 81, 400, 189}));
  top->SetVisible(false);  // a hidden control gives its room up
  // Without the 40 pixels of pTop the client panel moves up from 81 to 41 and grows from 189 to
  // 229.
  EXPECT_EQ(BoundsOf(*client), (Bounds{100, 41, 400, 229}));
  top->SetWidth(10);            // an aligned control keeps its line
  EXPECT_EQ(top->Width(), 10);  // hidden: not laid out
  // Showing the panel puts it back into the layout, and the width of 10 set while it was hidden
  // gives way to the form's 500.
  top->SetVisible(true);
  EXPECT_EQ(top->Width(), 500);
}

TEST_F(ControlsTest, ResizingFiresOnResizeOnlyForASizeChange) {
  int resized = 0;
  form->pnlTop->OnResize = NotifyEvent::From([&](Component*) { ++resized; });
  // A move alone must not count. The width set next is the one size change, and the SetBounds
  // after it repeats the same size.
  form->pnlTop->SetLeft(5);
  form->pnlTop->SetWidth(300);
  form->pnlTop->SetBounds(5, 0, 300, 41);
  EXPECT_EQ(resized, 1);
}

TEST_F(ControlsTest, ParentColorAndFontAreTakenUntilSetOnTheControl) {
  auto* label = Add<Label>(u"lbl");
  form->SetColor(clYellow);
  EXPECT_EQ(label->GetColor(), clYellow);  // labels take the parent's colour
  // Unlike the label, the edit keeps its own window colour when the form's colour changes.
  EXPECT_EQ(form->edName->GetColor(), clWindow);
  Font big = form->GetFont();
  big.size = 12;
  form->SetFont(big);
  EXPECT_EQ(form->edName->GetFont().size, 12);
  // Setting one part of the font by name ends the link to the parent's font, but the other parts
  // stay as they were: the size is still the inherited 12. The form's font must not turn bold, so
  // the control works on a font of its own.
  form->edName->SetPropertyByName(u"Font.Style", plat::Variant(u"fsBold"));
  EXPECT_FALSE(form->edName->ParentFont());
  EXPECT_EQ(form->edName->GetFont().size, 12);
  EXPECT_TRUE(form->edName->GetFont().style.Contains(fsBold));
  EXPECT_FALSE(form->GetFont().style.Contains(fsBold));
}

TEST_F(ControlsTest, CheckBoxFiresOnClickWhenItsStateChanges) {
  auto* chk = Add<CheckBox>(u"chk");
  // The log reaches five entries like this: this call gives one, the repeated call none, the
  // person's click that unchecks the box one, and the three toggles below one each.
  chk->SetChecked(true);
  chk->SetChecked(true);
  EXPECT_TRUE(chk->UserClick());
  EXPECT_FALSE(chk->Checked());
  chk->SetAllowGrayed(true);
  std::vector<CheckBoxState> states;
  // With the grayed state allowed, a toggle steps from unchecked to checked, to grayed and back to
  // unchecked.
  for (int i = 0; i < 3; ++i) {
    chk->Toggle();
    states.push_back(chk->State());
  }
  EXPECT_EQ(states, (std::vector<CheckBoxState>{cbChecked, cbGrayed, cbUnchecked}));
  EXPECT_EQ(Events().size(), 5u);
  EXPECT_TRUE(chk->UserCheck(true));
  EXPECT_EQ(form->ActiveControl(), chk);
}

TEST_F(ControlsTest, RadioGroupClampsItsIndexAndFiresOnClickForANewItem) {
  auto* rg = Add<RadioGroup>(u"rg");
  rg->Items() = StringList{u"一般", u"重要"};
  rg->SetItemIndex(0);
  rg->SetItemIndex(0);
  // With two items the highest index is 1, so 5 becomes 1, which is a new item and logs the second
  // click. The -3 below becomes -1, no item, and logs nothing; the repeated 0 logged nothing
  // either.
  rg->SetItemIndex(5);
  EXPECT_EQ(rg->ItemIndex(), 1);
  rg->SetItemIndex(-3);
  EXPECT_EQ(rg->ItemIndex(), -1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"click rg", "click rg"}));
  EXPECT_TRUE(rg->UserSelect(1));
  // A person's choice outside the list is refused and leaves the index alone; it is not clamped as
  // an index set by code is.
  EXPECT_FALSE(rg->UserSelect(2));
  EXPECT_EQ(rg->ItemIndex(), 1);
  // The list is changed directly, without a call that sets the index, and the index must still
  // fall back to -1.
  rg->Items().Clear();
  EXPECT_EQ(rg->ItemIndex(), -1);
}

TEST_F(ControlsTest, ComboBoxFiresEventsOnlyForAPersonsChoice) {
  auto* cbo = Add<ComboBox>(u"cbo");
  cbo->OnChange = NotifyEvent::From([](Component*) { Events().push_back("change"); });
  cbo->Items() = StringList{u"1.一般", u"2.急件"};
  cbo->SetItemIndex(1);
  EXPECT_EQ(cbo->Text(), u"2.急件");
  // Text and index follow each other: a text equal to an item selects that item, and any other
  // text stays but leaves the index at -1. None of these changes made by code may fire an event.
  cbo->SetText(u"1.一般");
  EXPECT_EQ(cbo->ItemIndex(), 0);
  cbo->SetText(u"other");
  EXPECT_EQ(cbo->ItemIndex(), -1);
  EXPECT_TRUE(Events().empty());

  EXPECT_TRUE(cbo->UserSelect(1));
  EXPECT_EQ(Events(), (std::vector<std::string>{"click cbo", "change"}));
  // Once OnSelect has a handler it is called in place of OnChange, so the second choice logs
  // "select" where the first logged "change".
  cbo->OnSelect = NotifyEvent::From([](Component*) { Events().push_back("select"); });
  Events().clear();
  EXPECT_TRUE(cbo->UserSelect(0));
  EXPECT_EQ(Events(), (std::vector<std::string>{"click cbo", "select"}));

  Events().clear();
  EXPECT_TRUE(cbo->UserType(u"ab"));
  EXPECT_EQ(cbo->Text(), u"ab");
  EXPECT_EQ(cbo->ItemIndex(), -1);
  // Typing counts key by key: the two letters of "ab" give two changes. It also drops the selected
  // item, since no item has that text.
  EXPECT_EQ(Events(), (std::vector<std::string>{"change", "change"}));
}

TEST_F(ControlsTest, DropDownListTakesOnlyItsItems) {
  auto* cbo = Add<ComboBox>(u"cbo");
  cbo->SetStyle(csDropDownList);
  cbo->Items() = StringList{u"xls", u"xlsx"};
  // The match ignores case, and the text becomes the item's own spelling, xlsx. A text that
  // matches no item leaves the box empty.
  cbo->SetText(u"XLSX");
  EXPECT_EQ(cbo->ItemIndex(), 1);
  EXPECT_EQ(cbo->Text(), u"xlsx");
  cbo->SetText(u"csv");
  EXPECT_EQ(cbo->ItemIndex(), -1);
  EXPECT_EQ(cbo->Text(), u"");
  // Typing is refused in this style even when the text is exactly one of the items.
  EXPECT_FALSE(cbo->UserType(u"xls"));
  // An index past the end selects nothing here, whereas the radio group above moves to its last
  // item.
  cbo->SetItemIndex(7);
  EXPECT_EQ(cbo->ItemIndex(), -1);
}

TEST_F(ControlsTest, ListBoxSelectsOneItemOrToggleWithMultiSelect) {
  auto* lb = Add<ListBox>(u"lb");
  lb->Items() = StringList{u"a", u"b", u"c"};
  lb->SetItemIndex(1);
  EXPECT_TRUE(lb->Selected(1));
  EXPECT_FALSE(lb->Selected(0));
  EXPECT_EQ(lb->SelCount(), -1);  // a single-selection list has no count
  EXPECT_THROW(lb->Selected(3), plat::BoundsError);
  EXPECT_TRUE(Events().empty());

  lb->SetMultiSelect(true);
  // Each choice flips its item: 0 on, 2 on, 0 off again. That leaves only item 2 selected, but
  // ItemIndex stays at 0, the item touched last. The two values answer different questions in a
  // list with multiple selection.
  EXPECT_TRUE(lb->UserSelect(0));
  EXPECT_TRUE(lb->UserSelect(2));
  EXPECT_TRUE(lb->UserSelect(0));
  EXPECT_EQ(lb->SelCount(), 1);
  EXPECT_TRUE(lb->Selected(2));
  EXPECT_EQ(lb->ItemIndex(), 0);
  EXPECT_EQ(Events().size(), 3u);
  lb->SelectAll();
  EXPECT_EQ(lb->SelCount(), 3);
  lb->ClearSelection();
  EXPECT_EQ(lb->SelCount(), 0);
}

TEST_F(ControlsTest, AnEditsTextIsSelectedWithCtrlAOrShiftAndTheCaretKeysAndTypedOver) {
  // Made through the base fixture's Add, so the control does not get the click-logging handler.
  auto* edit = ShownFormTest::Add<Edit>(u"edDate");
  // Sends the same written steps through the parser and the form that a script would use, so the
  // test covers the key names as well as the edit.
  auto step = [&](const char16_t* s) { plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(s)); };
  struct Case {
    std::vector<const char16_t*> keys;
    std::string text;
  };
  const std::vector<Case> cases = {
      // A click leaves the caret at the end: typing adds to the text.
      {{}, "2026/12/192024"},
      {{u"key ctrl+A"}, "2024"},
      {{u"key Home", u"key shift+End"}, "2024"},
      {{u"key End", u"key shift+Left", u"key shift+Left"}, "2026/12/2024"},
  };
  // The text is set afresh for each case and the click gives the edit the focus. In the last case
  // the caret goes to the end and two shifted steps left select "19", so typing 2024 gives
  // 2026/12/2024.
  for (const Case& c : cases) {
    edit->SetText(u"2026/12/19");
    step(u"click edDate");
    for (const char16_t* key : c.keys) step(key);
    step(u"text 2024");
    // The four cases have 0, 1, 2 and 3 keys, so the number printed on a failure tells which one
    // it was.
    EXPECT_EQ(U8(edit->Text()), c.text) << c.keys.size();
  }
}

TEST_F(ControlsTest, MemoLinesAndTextAreOneText) {
  auto* memo = Add<Memo>(u"meMsg");
  int changes = 0;
  memo->OnChange = NotifyEvent::From([&](Component*) { ++changes; });
  memo->SetLines(StringList{u"first", u"second"});
  // The lines are joined by a carriage return and a line feed, with no break after the last one.
  EXPECT_EQ(memo->Text(), u"first\r\nsecond");
  memo->AddLine(u"third");
  EXPECT_EQ(memo->Lines().Count(), 3u);
  EXPECT_EQ(memo->Lines()[2], u"third");
  // A bare line feed also splits lines and comes back as the full pair. Each of the three edits
  // counts as one change, however many lines it brings.
  memo->SetPropertyByName(u"Lines", plat::Variant(u"x\ny"));
  EXPECT_EQ(memo->Text(), u"x\r\ny");
  EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, APersonCannotReachHiddenOrDisabledControls) {
  auto* btn = Add<Button>(u"btn");
  btn->SetEnabled(false);
  EXPECT_FALSE(btn->UserClick());
  btn->SetEnabled(true);
  form->SetEnabled(true);
  auto* pnl = Add<Panel>(u"pnl");
  // The button is enabled again by now, so the refusals that follow come only from the disabled
  // panel it sits on. EffectiveEnabled takes the parents into account.
  btn->SetParent(pnl);
  pnl->SetEnabled(false);
  EXPECT_FALSE(btn->EffectiveEnabled());
  EXPECT_FALSE(btn->UserClick());
  EXPECT_TRUE(Events().empty());
  pnl->SetEnabled(true);
  EXPECT_TRUE(btn->UserClick());
  // The single entry also proves that the refused clicks logged nothing.
  EXPECT_EQ(Events(), std::vector<std::string>{"click btn"});
}

}  // namespace
}  // namespace uitest
