// Focus with enter and exit events, tab order, and key routing.
#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

using plat::Variant;

// Checks how the focus moves between the controls of a shown form and which control or handler
// gets a key. Hooked enter and exit events write to the shared Events() list, which tests clear
// between moves so that each comparison covers one move. Keys enter through SendKey or TypeText
// and pass the form first only when key preview is on. Errors raised in handlers end up as dialogs
// recorded by the driver.
class FocusKeyTest : public UiTest {
 protected:
  // The handlers are attached after Show and the list is cleared last, so each test starts with a
  // visible form and no events. Only these four controls log: moves to chkFlag or btnCancel leave
  // no entry of their own.
  void SetUp() override {
    UiTest::SetUp();
    form.reset(Create<TestForm>(nullptr));
    form->Show();
    for (WinControl* w : std::vector<WinControl*>{form->pnlTop, form->edName, form->edCode, form->btnOK}) {
      w->OnEnter = NotifyEvent::From([](Component* s) { Events().push_back("enter " + U8(s->Name())); });
      w->OnExit = NotifyEvent::From([](Component* s) { Events().push_back("exit " + U8(s->Name())); });
    }
    Events().clear();
  }
  void TearDown() override {
    // The form goes first, so that its hide and destroy events run while the base fixture is still
    // in place.
    form.reset();
    UiTest::TearDown();
  }
  Owned<TestForm> form;
};

TEST_F(FocusKeyTest, FocusMovesWithExitAndEnterOfEveryContainerLeftOrEntered) {
  form->edName->SetFocus();
  // Containers are entered from the outside in and, as the last move shows, left from the inside
  // out. There is no exit entry here because no hooked control had the focus before.
  EXPECT_EQ(Events(), (std::vector<std::string>{"enter pnlTop", "enter edName"}));
  Events().clear();
  form->edCode->SetFocus();  // same panel: the panel is neither left nor entered
  EXPECT_EQ(Events(), (std::vector<std::string>{"exit edName", "enter edCode"}));
  Events().clear();
  form->btnOK->SetFocus();
  EXPECT_EQ(Events(), (std::vector<std::string>{"exit edCode", "exit pnlTop", "enter btnOK"}));
  EXPECT_TRUE(form->btnOK->Focused());
  EXPECT_EQ(form->ActiveControl(), form->btnOK);
}

TEST_F(FocusKeyTest, AnAbortInOnExitKeepsTheFocusAndStopsAPersonsClick) {
  form->edName->SetFocus();
  form->edName->OnExit = NotifyEvent::From([](Component*) { plat::Abort(); });
  // SetFocus passes the abort on to the calling code, while FocusControl below takes it in and
  // returns false. Either way the focus stays on edName.
  EXPECT_THROW(form->edCode->SetFocus(), plat::AbortError);
  EXPECT_EQ(form->ActiveControl(), form->edName);
  EXPECT_FALSE(form->FocusControl(form->edCode));
  EXPECT_EQ(form->ActiveControl(), form->edName);

  bool clicked = false;
  form->btnCancel->OnClick = NotifyEvent::From([&](Component*) { clicked = true; });
  // A person's click has to move the focus to the button first. As edName will not let it go, the
  // click ends there and OnClick does not run.
  EXPECT_FALSE(form->btnCancel->UserClick());
  EXPECT_FALSE(clicked);
  EXPECT_TRUE(driver.Dialogs().empty());  // an abort shows nothing
}

TEST_F(FocusKeyTest, AnErrorInOnExitIsShownToThePersonAndKeepsTheFocus) {
  form->edName->SetFocus();
  form->edName->OnExit = NotifyEvent::From([](Component*) { throw plat::Exception(u"Code required"); });
  // Unlike an abort, a real error is shown in a dialog, but the outcome for the focus is the same:
  // FocusControl returns false and edName keeps it.
  EXPECT_FALSE(form->FocusControl(form->edCode));
  EXPECT_EQ(form->ActiveControl(), form->edName);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.kind, mtError);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"Code required.");
}

TEST_F(FocusKeyTest, ControlsOutOfReachCannotTakeTheFocus) {
  form->edName->SetEnabled(false);
  EXPECT_FALSE(form->edName->CanFocus());
  EXPECT_THROW(form->edName->SetFocus(), ComponentError);
  form->edName->SetEnabled(true);
  // The edit itself is still visible and enabled; hiding its parent is enough to put it out of
  // reach, and showing the parent again restores it.
  form->pnlTop->SetVisible(false);
  EXPECT_FALSE(form->edCode->CanFocus());
  EXPECT_THROW(form->SetActiveControl(form->edCode), ComponentError);
  form->pnlTop->SetVisible(true);
  EXPECT_TRUE(form->edCode->CanFocus());
}

TEST_F(FocusKeyTest, HidingDisablingOrFreeingTheFocusedControlForgetsTheFocus) {
  form->edCode->SetFocus();
  // Hiding the panel also hides the focused edit inside it, so the form must drop its active
  // control. Otherwise keys would go to a control nobody can see.
  form->pnlTop->SetVisible(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  form->pnlTop->SetVisible(true);
  form->edCode->SetFocus();
  form->edCode->SetEnabled(false);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  form->edName->SetFocus();
  form->pnlTop->Free();  // frees its children with it, though the form owns them
  EXPECT_EQ(form->ActiveControl(), nullptr);
  // The freed edit must also leave its owner's list, or the form would later find or free it
  // again.
  EXPECT_EQ(form->FindComponent(u"edName"), nullptr);
}

TEST_F(FocusKeyTest, TabOrderMovesAmongSiblingsAndTabKeyFollowsIt) {
  EXPECT_EQ(form->edName->TabOrder(), 0);
  EXPECT_EQ(form->edCode->TabOrder(), 1);
  // Moving edCode to 0 pushes edName from 0 to 1: the numbers are positions among siblings, so
  // there are no duplicates or gaps. With three siblings, the 99 below becomes 2.
  form->edCode->SetTabOrder(0);
  EXPECT_EQ(form->edName->TabOrder(), 1);
  form->chkFlag->SetTabOrder(99);  // out of range: last
  EXPECT_EQ(form->chkFlag->TabOrder(), 2);

  // Tab order of the form: pnlTop(edCode, edName, chkFlag), btnOK, btnCancel; the panel has no tab stop.
  form->edCode->SetFocus();
  std::vector<std::string> path;
  // Starting at edCode, four presses reach btnCancel, the fifth wraps round to edCode and the
  // sixth lands on edName. Shift+Tab then goes back one place to edCode.
  for (int i = 0; i < 6; ++i) {
    form->SendKey(VK_TAB);
    path.push_back(U8(form->ActiveControl()->Name()));
  }
  EXPECT_EQ(path, (std::vector<std::string>{"edName", "chkFlag", "btnOK", "btnCancel", "edCode", "edName"}));
  form->SendKey(VK_TAB, ShiftState{ssShift});
  EXPECT_EQ(form->ActiveControl(), form->edCode);

  // A disabled control is passed over, so Tab from chkFlag goes straight to btnCancel.
  form->btnOK->SetEnabled(false);
  form->chkFlag->SetFocus();
  form->SendKey(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), form->btnCancel);

  auto* late = new Edit(form.get());
  late->SetTabOrder(1);  // no parent yet: kept until it has one
  late->SetParent(form->pnlTop);
  EXPECT_EQ(late->TabOrder(), 1);
  // The late edit takes place 1 between edCode at 0 and edName, which moves from 1 to 2.
  EXPECT_EQ(form->edName->TabOrder(), 2);
}

TEST_F(FocusKeyTest, TabOrderReadWhileLoadingIsAppliedWhenLoadingEnds) {
  // Values read between these two calls belong together as one set, so the positions are checked
  // only after EndLoading has run.
  BeginLoading(*form);
  form->chkFlag->SetPropertyByName(u"TabOrder", Variant(0));
  form->edName->SetPropertyByName(u"TabOrder", Variant(2));
  form->edCode->SetPropertyByName(u"TabOrder", Variant(1));
  EndLoading(*form);
  EXPECT_EQ(form->chkFlag->TabOrder(), 0);
  EXPECT_EQ(form->edCode->TabOrder(), 1);
  EXPECT_EQ(form->edName->TabOrder(), 2);
}

TEST_F(FocusKeyTest, KeyGoesToTheFocusedControlAndAZeroKeyStopsIt) {
  form->edName->SetFocus();
  Events().clear();
  auto log = [](const char* who) {
    return KeyEvent::From([who](Component*, Word& key, ShiftState shift) {
      Events().push_back(std::string(who) + " down " + std::to_string(key) + (shift.Contains(ssCtrl) ? " ctrl" : ""));
    });
  };
  // Both handlers are set so that a missing line in the list proves the key did not get there.
  form->OnKeyDown = log("form");
  form->edName->OnKeyDown = log("edName");
  form->SendKey(VK_F2, ShiftState{ssCtrl});
  EXPECT_EQ(Events(), std::vector<std::string>{"edName down 113 ctrl"});  // no key preview: the form sees nothing

  Events().clear();
  form->SetKeyPreview(true);
  form->SendKey(VK_F2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"form down 113", "edName down 113"}));

  Events().clear();
  form->OnKeyDown = KeyEvent::From([](Component*, Word& key, ShiftState) {
    Events().push_back("form eats");
    // The key is passed by reference, and setting it to 0 marks it as used up: edName's handler,
    // still attached, is not called.
    key = 0;
  });
  form->SendKey(VK_F2);
  EXPECT_EQ(Events(), std::vector<std::string>{"form eats"});
}

TEST_F(FocusKeyTest, TypedCharactersPassKeyPressHandlersThatMayChangeOrSwallowThem) {
  form->edName->SetFocus();
  form->SetKeyPreview(true);
  form->OnKeyPress = KeyPressEvent::From([](Component*, WideChar& key) {
    if (key == u'x') key = 0;  // the form swallows x
  });
  form->edName->OnKeyPress = KeyPressEvent::From([](Component*, WideChar& key) {
    if (key >= u'a' && key <= u'z') key = static_cast<WideChar>(key - u'a' + u'A');
  });
  // Each character goes to the form and then to the edit. The x becomes 0 and is lost, a and b are
  // raised to capitals, and 1 lies outside a to z and stays, which gives AB1.
  form->TypeText(u"axb1");
  EXPECT_EQ(form->edName->Text(), u"AB1");
  form->SendKey(VK_BACK);
  EXPECT_EQ(form->edName->Text(), u"AB");
  EXPECT_TRUE(form->edName->Modified());
}

TEST_F(FocusKeyTest, TypingHonoursMaxLengthCharCaseAndReadOnly) {
  form->edName->SetFocus();
  form->edName->SetMaxLength(3);
  form->edName->SetCharCase(ecUpperCase);
  // The case is changed and the limit of 3 applied while typing, so the d finds no room.
  form->TypeText(u"abcd");
  EXPECT_EQ(form->edName->Text(), u"ABC");
  // Text set by code skips the case rule as well: it stays in small letters although the edit is
  // set to upper case.
  form->edName->SetText(u"longer than three");  // code is not limited
  EXPECT_EQ(form->edName->Text(), u"longer than three");
  // Read-only stops both typing and deleting by key, so the text stays whole after z and
  // Backspace.
  form->edName->SetReadOnly(true);
  form->TypeText(u"z");
  form->SendKey(VK_BACK);
  EXPECT_EQ(form->edName->Text(), u"longer than three");
}

TEST_F(FocusKeyTest, ReturnAndEscapeClickTheDefaultAndCancelButtons) {
  std::vector<std::string> clicks;
  form->btnOK->OnClick = NotifyEvent::From([&](Component*) { clicks.push_back("ok"); });
  form->btnCancel->OnClick = NotifyEvent::From([&](Component*) { clicks.push_back("cancel"); });
  form->edName->OnKeyDown = KeyEvent::From([&](Component*, Word&, ShiftState) { clicks.push_back("keydown"); });
  form->edName->SetFocus();
  // The default button takes Return before the edit's OnKeyDown runs, and the cancel button does
  // the same with Escape. That is why "keydown" is absent from the list.
  form->SendKey(VK_RETURN);
  form->SendKey(VK_ESCAPE);
  form->btnCancel->SetFocus();
  form->SendKey(VK_RETURN);  // a focused button takes Return itself
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel", "cancel"}));
  EXPECT_EQ(form->ActiveControl(), form->btnCancel);
  // Clicking a button also passes its modal result to the form, so the last click, on Cancel, is
  // what remains.
  EXPECT_EQ(form->GetModalResult(), mrCancel);
}

TEST_F(FocusKeyTest, ReturnWithoutDefaultButtonReachesOnKeyPressWhereTheFormMayMoveOn) {
  // While a default button exists it takes Return first, so it must give up that role before the
  // key can reach OnKeyPress.
  form->btnOK->SetDefault(false);
  form->SetKeyPreview(true);
  // The root business form's way: swallow Enter and go to the next control.
  form->OnKeyPress = KeyPressEvent::From([this](Component*, WideChar& key) {
    if (key == 13) {
      // Zeroing the key before moving on keeps the Return from being handled any further.
      key = 0;
      form->SelectNext(form->ActiveControl(), true, true);
    }
  });
  form->edName->SetFocus();
  form->SendKey(VK_RETURN);
  EXPECT_EQ(form->ActiveControl(), form->edCode);
  EXPECT_EQ(form->GetModalResult(), mrNone);
}

TEST_F(FocusKeyTest, AMemoKeepsReturnForANewLine) {
  auto* memo = new Memo(form.get());
  memo->SetParent(form.get());
  memo->SetFocus();
  form->TypeText(u"ab");
  // The memo takes Return for itself and stores it as a carriage return and line feed, which makes
  // two lines of the text.
  form->SendKey(VK_RETURN);
  form->TypeText(u"c");
  EXPECT_EQ(memo->Text(), u"ab\r\nc");
  EXPECT_EQ(memo->Lines().Count(), 2u);
  EXPECT_EQ(form->GetModalResult(), mrNone);  // the default button was not pressed
}

TEST_F(FocusKeyTest, SpaceTogglesAFocusedCheckBox) {
  form->chkFlag->SetFocus();
  form->SendKey(VK_SPACE);
  EXPECT_TRUE(form->chkFlag->Checked());
  form->SendKey(VK_SPACE);
  EXPECT_FALSE(form->chkFlag->Checked());
}

TEST_F(FocusKeyTest, AnErrorInAKeyHandlerIsShownAndGoesNoFurther) {
  form->edName->SetFocus();
  form->edName->OnKeyDown = KeyEvent::From([](Component*, Word&, ShiftState) { throw plat::Exception(u"bad key"); });
  // SendKey does not let the handler's error out to the caller; it becomes a dialog, with the
  // final period added.
  form->SendKey(VK_F4);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"bad key.");
}

}  // namespace
}  // namespace uitest
