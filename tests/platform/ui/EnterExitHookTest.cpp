// A control's own enter and exit behaviour (its DoEnter and DoExit hooks)
// against the window's OnEnter and OnExit events.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace uitest {
namespace {

// An edit with behaviour of its own on entering and leaving, which may
// refuse to let the focus go.
class HookedEdit : public Edit {
 public:
  explicit HookedEdit(Component* owner) : Edit(owner) {}
  bool refuseExit = false;

 protected:
  void DoEnter() override { Events().push_back("own enter " + U8(Name())); }
  void DoExit() override {
    Events().push_back("own exit " + U8(Name()));
    if (refuseExit) plat::Abort();
  }
};

class EnterExitHookTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.reset(Create<Form>(nullptr));
    for (HookedEdit** e : {&edA, &edB}) {
      *e = Create<HookedEdit>(form.get());
      (*e)->SetParent(form.get());
      WinControl* w = *e;  // the window knows its controls as window controls
      w->OnEnter = NotifyEvent::From([](Component* s) { Events().push_back("enter " + U8(s->Name())); });
      w->OnExit = NotifyEvent::From([](Component* s) { Events().push_back("exit " + U8(s->Name())); });
    }
    edA->SetName(u"edA");
    edB->SetName(u"edB");
    form->Show();
    Events().clear();
  }
  void TearDown() override {
    form.reset();
    UiTest::TearDown();
  }
  Owned<Form> form;
  HookedEdit* edA = nullptr;
  HookedEdit* edB = nullptr;
};

TEST_F(EnterExitHookTest, TheControlsOwnBehaviourRunsBeforeTheWindowsEvent) {
  edA->SetFocus();
  edB->SetFocus();
  EXPECT_EQ(Events(), (std::vector<std::string>{"own enter edA", "enter edA", "own exit edA", "exit edA",
                                                "own enter edB", "enter edB"}));
}

TEST_F(EnterExitHookTest, ARefusingExitHookKeepsTheFocusAndTheWindowHearsNothing) {
  edA->SetFocus();
  edA->refuseExit = true;
  Events().clear();
  EXPECT_FALSE(form->FocusControl(edB));
  EXPECT_EQ(form->ActiveControl(), edA);
  EXPECT_EQ(Events(), std::vector<std::string>{"own exit edA"});
  EXPECT_TRUE(driver.Dialogs().empty());  // an abort shows nothing
}

TEST_F(EnterExitHookTest, ReplacingOrClearingTheWindowsEventsKeepsTheControlsBehaviour) {
  WinControl* w = edA;
  w->OnExit = NotifyEvent::From([](Component*) { Events().push_back("replaced exit"); });
  edB->OnEnter.Clear();
  edA->SetFocus();
  edB->SetFocus();
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"own enter edA", "enter edA", "own exit edA", "replaced exit", "own enter edB"}));
}

}  // namespace
}  // namespace uitest
