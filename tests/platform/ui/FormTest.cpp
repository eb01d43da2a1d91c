// Showing, hiding, activation, closing, releasing and window messages.
#include <gtest/gtest.h>

#include "platform/winsys/WinSys.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Follows forms from creation to freeing and checks the order of their events, the move of
// activation and the delivery of window messages. Forms write to the shared Events() list, and the
// driver logs what is shown and hidden. Posted messages wait until App().ProcessMessages() pumps
// them, so a form closed with caFree or released stays alive until then. Tests that free forms
// this way watch them through a ComponentRef, because the plain pointer is of no use afterwards.
class FormTest : public UiTest {};

// The caller has to free the form, by Owned or by Free. The name is set after Create, so the
// create event is logged under the class's own name, frmTest, and tests clear Events() where that
// would be in the way.
TestForm* NewForm(const char16_t* name) {
  auto* f = Create<TestForm>(nullptr);
  f->SetName(name);
  return f;
}

TEST_F(FormTest, CreateBuildsTheFormThenFiresOnCreate) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  EXPECT_EQ(Events(), std::vector<std::string>{"create frmTest"});
  EXPECT_FALSE(f->Visible());
  // Form names are compared without regard to case.
  EXPECT_EQ(App().FindForm(u"FRMTEST"), f.get());
}

TEST_F(FormTest, AFormMadeWithoutCreateRefusesToShow) {
  // Plain new runs only the constructor, not the building steps of Create. Showing such a form
  // throws in both ways, but it can still be freed.
  auto* f = new TestForm(nullptr);
  EXPECT_THROW(f->Show(), ComponentError);
  EXPECT_THROW(f->ShowModal(), ComponentError);
  f->Free();
}

TEST_F(FormTest, ShowAndHideFireTheirEventsMoveActivationAndTellTheDriver) {
  Owned<TestForm> a(NewForm(u"frmA"));
  Owned<TestForm> b(NewForm(u"frmB"));
  Events().clear();
  a->Show();
  b->Show();
  EXPECT_TRUE(b->Active());
  EXPECT_EQ(App().ActiveForm(), b.get());
  // Hiding the active form hands activation back to the other visible form, after the hidden one's
  // own hide and deactivate events.
  b->Hide();
  EXPECT_EQ(App().ActiveForm(), a.get());
  EXPECT_EQ(Events(), (std::vector<std::string>{"show frmA", "activate frmA", "show frmB", "deactivate frmA",
                                                "activate frmB", "hide frmB", "deactivate frmB", "activate frmA"}));
  EXPECT_EQ(driver.Log(),
            (std::vector<WideString>{u"shown TfrmTest frmA", u"shown TfrmTest frmB", u"hidden TfrmTest frmB"}));
  Events().clear();
  b->Show();
  // Bringing a visible form to the front moves only the activation: no show or hide event is
  // fired.
  a->BringToFront();
  EXPECT_TRUE(a->Active());
  EXPECT_EQ(Events(), (std::vector<std::string>{"show frmB", "deactivate frmA", "activate frmB", "deactivate frmB",
                                                "activate frmA"}));
}

TEST_F(FormTest, AnErrorInOnShowIsShownAndTheFormStillOpens) {
  Owned<TestForm> f(NewForm(u"frmA"));
  f->OnShow = NotifyEvent::From([](Component*) { throw plat::Exception(u"no data"); });
  f->Show();
  EXPECT_TRUE(f->Visible());
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"no data.");
}

// The first two expected values hold right after Close; freedAfterMessages holds only after the
// pump has run.
struct CloseCase {
  CloseAction action;
  bool visibleAfter;
  WindowState stateAfter;
  bool freedAfterMessages;
};

TEST_F(FormTest, CloseActsOnTheCloseActionChosenInOnClose) {
  // With caFree the form is still visible right after Close, because the freeing waits for the
  // message pump. caMinimize changes the window state but also leaves the form visible.
  const std::vector<CloseCase> cases = {
      {caNone, true, wsNormal, false},
      {caHide, false, wsNormal, false},
      {caMinimize, true, wsMinimized, false},
      {caFree, true, wsNormal, true},
  };
  for (const auto& c : cases) {
    auto* f = NewForm(u"frmA");
    // The reference turns empty when the form is freed, so it can be tested after the pump, when f
    // may point to nothing.
    ComponentRef<TestForm> ref(f);
    f->closeAction = c.action;
    f->Show();
    Events().clear();
    f->Close();
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ(Events()[0], "closequery frmA");
    EXPECT_EQ(Events()[1], "close frmA");
    EXPECT_EQ(Events().size() > 2, c.action == caHide) << c.action;  // hiding fires OnHide
    EXPECT_EQ(f->Visible(), c.visibleAfter) << c.action;
    EXPECT_EQ(f->GetWindowState(), c.stateAfter) << c.action;
    App().ProcessMessages();
    EXPECT_EQ(!ref, c.freedAfterMessages) << c.action;
    // Only the caFree row frees its form by closing; the others must be freed here before the next
    // row makes a form of the same name.
    if (ref) ref->Free();
  }
}

TEST_F(FormTest, ARefusingCloseQueryKeepsTheFormWithoutOnClose) {
  Owned<TestForm> f(NewForm(u"frmA"));
  f->Show();
  f->refuseClose = true;
  Events().clear();
  f->Close();
  // The refusal comes before OnClose, so no close action is chosen and the form stays open.
  EXPECT_EQ(Events(), std::vector<std::string>{"closequery frmA"});
  EXPECT_TRUE(f->Visible());
}

TEST_F(FormTest, ReleaseFreesTheFormWhenThePostedMessagesArrive) {
  auto* f = NewForm(u"frmA");
  ComponentRef<TestForm> ref(f);
  f->Show();
  f->Release();
  // Release only posts a request, so code still running inside the form can finish before it is
  // freed.
  EXPECT_TRUE(ref);
  Events().clear();
  App().ProcessMessages();
  EXPECT_FALSE(ref);
  // A form still visible is hidden and deactivated before its destroy event, which still finds
  // edName in place.
  EXPECT_EQ(Events(), (std::vector<std::string>{"hide frmA", "deactivate frmA", "destroy frmA edName=present"}));
}

TEST_F(FormTest, FreeingAVisibleFormHidesItThenFiresOnDestroyWithItsControlsStillThere) {
  auto* f = NewForm(u"frmA");
  f->Show();
  Events().clear();
  f->Free();
  EXPECT_EQ(Events(), (std::vector<std::string>{"hide frmA", "deactivate frmA", "destroy frmA edName=present"}));
  EXPECT_EQ(App().ActiveForm(), nullptr);
}

TEST_F(FormTest, OwnedFormsAreFreedWithTheirOwner) {
  auto* main = NewForm(u"frmMain");
  auto* dialog = Create<TestForm>(main);
  dialog->SetName(u"frmDialog");
  Events().clear();
  main->Free();
  // The owner's destroy event comes before that of the form it owns. Neither form was shown, so
  // there are no hide events.
  EXPECT_EQ(Events(), (std::vector<std::string>{"destroy frmMain edName=present", "destroy frmDialog edName=present"}));
}

TEST_F(FormTest, PostedMessagesReachTheClassOrInstanceHandler) {
  Owned<TestForm> f(NewForm(u"frmA"));
  plat::winsys::HWND h = f->Handle();
  EXPECT_TRUE(plat::winsys::IsWindow(h));
  int seen1912 = 0;
  f->SetMessageHandler(1912, MessageHandler::From([&](WinMessage& m) {
                         ++seen1912;
                         EXPECT_EQ(m.WParam, 5u);
                       }));
  // The pointer travels as a plain number and nothing keeps the edit alive for it, so the form
  // must live until the messages are pumped.
  plat::winsys::PostMessage(h, 1034, 0, reinterpret_cast<std::intptr_t>(f->edName));
  plat::winsys::PostMessage(h, 1912, 5, 0);
  EXPECT_TRUE(f->messages.empty());  // nothing arrives before the messages are pumped
  App().ProcessMessages();
  ASSERT_EQ(f->messages.size(), 1u);
  EXPECT_EQ(f->messages[0].Msg, 1034u);
  EXPECT_EQ(reinterpret_cast<Edit*>(f->messages[0].LParam), f->edName);
  EXPECT_EQ(seen1912, 1);

  // An instance handler comes before the class's; removing it restores the class's.
  f->SetMessageHandler(1034, MessageHandler::From([](WinMessage& m) { m.Result = 5; }));
  // Perform calls the handler at once without the queue and returns the Result it set: 5 from the
  // instance handler, 77 from the class's once that is removed.
  EXPECT_EQ(f->Perform(1034), 5);
  f->SetMessageHandler(1034, MessageHandler());
  EXPECT_EQ(f->Perform(1034), 77);
  // The list holds the posted 1034 and the last Perform; the call answered by the instance handler
  // did not reach the class's.
  EXPECT_EQ(f->messages.size(), 2u);
}

TEST_F(FormTest, MessagesPostedToAFreedFormAreDropped) {
  auto* f = NewForm(u"frmA");
  // The handle is kept in a local because the form can no longer be asked for it after Free.
  plat::winsys::HWND h = f->Handle();
  plat::winsys::PostMessage(h, 1034, 0, 0);
  f->Free();
  EXPECT_FALSE(plat::winsys::IsWindow(h));
  // A result of 0 shows that the waiting message went away with its window and was not delivered.
  EXPECT_EQ(App().ProcessMessages(), 0);
}

TEST_F(FormTest, AnErrorInAMessageHandlerIsShownAndThePumpGoesOn) {
  Owned<TestForm> f(NewForm(u"frmA"));
  f->SetMessageHandler(1035, MessageHandler::From([](WinMessage&) { throw plat::Exception(u"pick failed"); }));
  plat::winsys::PostMessage(f->Handle(), 1035, 0, 0);
  // Posted behind the failing message on purpose: its arrival shows that one error does not stop
  // the pump.
  plat::winsys::PostMessage(f->Handle(), 1034, 0, 0);
  App().ProcessMessages();
  EXPECT_EQ(f->messages.size(), 1u);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"pick failed.");
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A form whose components cannot be built.
class BrokenForm : public TestForm {
 public:
  using TestForm::TestForm;

 protected:
  void InitComponents() override { throw plat::Exception(u"resource missing"); }
};

TEST_F(FormTest, AFailureWhileBuildingTheComponentsPassesOnAndTheFormIsGoneWithoutOnDestroy) {
  try {
    // Create does not return when building fails, so there is no pointer to keep or free; the
    // half-built form must clean itself up.
    Create<BrokenForm>(nullptr);
    FAIL() << "no error";
  } catch (const plat::Exception& e) {
    EXPECT_EQ(e.Message(), u"resource missing");
  }
  // Neither a create nor a destroy event is logged, and the application no longer counts the form.
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(App().FormCount(), 0);
}

TEST_F(FormTest, AnErrorInOnCreateIsShownAndTheFormIsStillMade) {
  struct Failing : TestForm {
    explicit Failing(Component* owner) : TestForm(owner) {
      // Set in the constructor because Create fires OnCreate before it returns. Unlike a failure
      // while building, this error becomes a dialog and Create still hands back the form.
      OnCreate = NotifyEvent::From([](Component*) { throw plat::Exception(u"no config"); });
    }
  };
  Owned<Failing> f(Create<Failing>(nullptr));
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"no config.");
}

}  // namespace
}  // namespace uitest
