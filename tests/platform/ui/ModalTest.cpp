// Modal showing driven by the scripted driver.
#include <gtest/gtest.h>

#include "platform/winsys/WinSys.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Each test gets its own hidden TestForm, named frmTest, with edName's changes reported through
// EditChange. The scripted driver and the event log come from UiTest.
class ModalTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.reset(Create<TestForm>(nullptr));
    form->edName->OnChange = NotifyEvent::Bind<&TestForm::EditChange>(form.get());
    // Whatever was logged while the form was set up is dropped, so exact comparisons of Events()
    // start with the test's own actions.
    Events().clear();
  }
  void TearDown() override {
    // The form goes first, while the base fixture it was created under is still standing.
    form.reset();
    UiTest::TearDown();
  }
  Owned<TestForm> form;
};

TEST_F(ModalTest, TheDriverTypesIntoAnEditAndPressesOk) {
  // The script must be queued before ShowModal, which returns only once the form has closed; the
  // steps run inside that call.
  driver.ScriptModal(u"frmTest", {ModalStep::Type(u"edName", u"abc"), ModalStep::Click(u"btnOK")});
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->edName->Text(), u"abc");
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->Modal());
  // Typing "abc" gives three change events, one for each character. The closing order is fixed
  // too: closequery, close, hide, then deactivate.
  EXPECT_EQ(Events(), (std::vector<std::string>{"show frmTest", "activate frmTest", "change edName", "change edName",
                                                "change edName", "closequery frmTest", "close frmTest", "hide frmTest",
                                                "deactivate frmTest"}));
  ASSERT_EQ(driver.Modals().size(), 1u);
  EXPECT_TRUE(driver.Modals()[0].scripted);
  EXPECT_EQ(driver.Modals()[0].result, mrOk);
  EXPECT_EQ(driver.Modals()[0].caption, u"Test");
}

TEST_F(ModalTest, AnUnscriptedFormIsClosedWithCancelAndRecorded) {
  // With no script queued the driver still ends the showing, so the call cannot hang, and it
  // records the form with scripted set to false.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  ASSERT_EQ(driver.Modals().size(), 1u);
  EXPECT_FALSE(driver.Modals()[0].scripted);
  EXPECT_EQ(driver.Modals()[0].formName, u"frmTest");
  EXPECT_EQ(driver.Modals()[0].result, mrCancel);
  EXPECT_FALSE(form->Visible());
}

TEST_F(ModalTest, AScriptKeyedByClassNameServesOnceUnlessRepeated) {
  // TfrmTest is the form's class name, not its component name. The first showing uses the script
  // up, so the second one falls back to mrCancel.
  driver.ScriptModal(u"TfrmTest", {ModalStep::Click(u"btnOK")});
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // The final true makes the script repeat, so one ScriptModal call serves both showings below.
  // Return alone is enough to end the form with mrOk.
  driver.ScriptModal(u"TfrmTest", {ModalStep::Key(VK_RETURN)}, true);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(ModalTest, ARefusedCloseKeepsTheFormOpenForTheNextSteps) {
  form->refuseClose = true;
  // The first click is refused, which resets the modal result to mrNone and leaves the form
  // visible. The Call step sees that state and lifts the refusal, so the second click can close
  // the form.
  driver.ScriptModal(u"frmTest", {ModalStep::Click(u"btnOK"), ModalStep::Call([](Form& f) {
                                    EXPECT_TRUE(f.Visible());
                                    EXPECT_EQ(f.GetModalResult(), mrNone);
                                    static_cast<TestForm&>(f).refuseClose = false;
                                  }),
                                  ModalStep::Click(u"btnOK")});
  EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(ModalTest, CloseActionNoneInAModalFormKeepsItOpen) {
  form->closeAction = caNone;
  // caNone cancels the first close. Once the Call step has switched to caHide, btnCancel closes
  // the form, and its result is the one returned, not the earlier mrOk.
  driver.ScriptModal(u"frmTest", {ModalStep::Click(u"btnOK"), ModalStep::Call([](Form& f) {
                                    EXPECT_TRUE(f.Visible());
                                    static_cast<TestForm&>(f).closeAction = caHide;
                                  }),
                                  ModalStep::Click(u"btnCancel")});
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(ModalTest, CloseActionFreeReleasesTheFormAfterTheModalShowing) {
  // A plain pointer is held instead of an Owned one, because caFree makes the form release itself.
  auto* f = Create<TestForm>(nullptr);
  f->SetName(u"frmFree");
  ComponentRef<TestForm> ref(f);
  f->closeAction = caFree;
  driver.ScriptModal(u"frmFree", {ModalStep::Click(u"btnOK")});
  EXPECT_EQ(f->ShowModal(), mrOk);
  // The release is deferred: the form outlives ShowModal and is freed only when messages are next
  // processed. After that f must not be used.
  EXPECT_TRUE(ref);
  App().ProcessMessages();
  EXPECT_FALSE(ref);
}

TEST_F(ModalTest, CloseInsideTheFormEndsItWithCancel) {
  // btnOK carries mrOk, yet calling Close() in its handler makes the showing end with mrCancel.
  form->btnOK->OnClick = NotifyEvent::From([this](Component*) { form->Close(); });
  driver.ScriptModal(u"frmTest", {ModalStep::Click(u"btnOK")});
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(ModalTest, AButtonHandlerMaySetOrClearTheModalResult) {
  // The button hands over its modal result before its handler runs.
  form->btnOK->OnClick = NotifyEvent::From([this](Component*) {
    // Clearing the result keeps the form open. The first click finds the edit empty and is undone;
    // after "x" is typed the second click keeps its mrOk.
    if (form->edName->Text().empty()) form->SetModalResult(mrNone);
  });
  driver.ScriptModal(u"frmTest",
                     {ModalStep::Click(u"btnOK"), ModalStep::Type(u"edName", u"x"), ModalStep::Click(u"btnOK")});
  EXPECT_EQ(form->ShowModal(), mrOk);

  // The form owns this button, so nothing here deletes it. It is given no modal result of its own;
  // mrYes comes from the handler alone.
  auto* yes = new Button(form.get());
  yes->SetName(u"btnYes");
  yes->SetParent(form.get());
  yes->OnClick = NotifyEvent::From([this](Component*) { form->SetModalResult(mrYes); });
  driver.ScriptModal(u"frmTest", {ModalStep::Click(u"btnYes")});
  EXPECT_EQ(form->ShowModal(), mrYes);
}

TEST_F(ModalTest, ARefusedClickIsLoggedAndTheFormEndsWithCancel) {
  // The abort stops the focus from leaving edName, so the click on btnOK never takes effect. The
  // driver logs this as a refusal instead of raising an error, and cancels the form once the steps
  // run out.
  form->edName->OnExit = NotifyEvent::From([](Component*) { plat::Abort(); });
  driver.ScriptModal(u"frmTest", {ModalStep::Type(u"edName", u"a"), ModalStep::Click(u"btnOK")});
  EXPECT_EQ(form->ShowModal(), mrCancel);
  const auto& log = driver.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), WideString(u"refused: click btnOK")), log.end());
}

// One script that cannot be carried out: a label for failure output, the steps, and the exact
// message expected.
struct ScriptFault {
  const char* what;
  std::vector<ModalStep> steps;
  const char16_t* message;
};

TEST_F(ModalTest, AScriptThatCannotBeCarriedOutRaisesAndTheFormIsLeftClosed) {
  form->btnCancel->SetEnabled(false);
  std::vector<ScriptFault> cases;
  cases.push_back({"missing control", {ModalStep::Click(u"btnNone")}, u"The form frmTest has no control btnNone"});
  cases.push_back(
      {"disabled button", {ModalStep::Click(u"btnCancel")}, u"The control btnCancel is hidden or disabled"});
  // The click closes the form with one of its two steps still waiting, hence the count of 1 in the
  // message.
  cases.push_back({"steps after closing",
                   {ModalStep::Click(u"btnOK"), ModalStep::Type(u"edName", u"late")},
                   u"The form frmTest closed with 1 scripted step(s) left"});
  // The cases share one form, so each relies on the one before having left it hidden and no longer
  // modal.
  for (auto& c : cases) {
    driver.ScriptModal(u"frmTest", c.steps);
    try {
      form->ShowModal();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
    EXPECT_FALSE(form->Visible()) << c.what;
    EXPECT_FALSE(form->Modal()) << c.what;
    // The error is kept in the driver's list as well as thrown out of ShowModal.
    EXPECT_EQ(driver.Errors().back(), c.message) << c.what;
  }
}

TEST_F(ModalTest, AVisibleFormCannotBeShownModally) {
  form->Show();
  EXPECT_THROW(form->ShowModal(), ComponentError);
  form->Hide();
}

TEST_F(ModalTest, ModalFormsNestAndTheOuterOneBecomesActiveAgain) {
  auto* inner = Create<TestForm>(form.get());
  inner->SetName(u"frmInner");
  // Without a modal result, btnOK only runs its handler, and the outer form stays open for its
  // btnCancel step.
  form->btnOK->SetModalResult(mrNone);
  ModalResult innerResult = mrNone;
  form->btnOK->OnClick = NotifyEvent::From([&](Component*) {
    // The inner showing runs its whole script inside the outer form's click step. By the time it
    // returns, the outer form must be active again.
    innerResult = inner->ShowModal();
    EXPECT_TRUE(form->Active());
  });
  // A checkbox has no items to select, so the first step is refused and logged, and the script
  // carries on with the next one.
  driver.ScriptModal(
      u"frmInner", {ModalStep::Select(u"chkFlag", 0), ModalStep::Check(u"chkFlag", true), ModalStep::Click(u"btnOK")});
  driver.ScriptModal(u"frmTest", {ModalStep::Click(u"btnOK"), ModalStep::Click(u"btnCancel")});
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(innerResult, mrOk);
  EXPECT_TRUE(inner->chkFlag->Checked());
  ASSERT_EQ(driver.Modals().size(), 2u);
  // Showings are listed in the order they opened, so the outer form comes first although it closes
  // last.
  EXPECT_EQ(driver.Modals()[0].formName, u"frmTest");
  EXPECT_EQ(driver.Modals()[1].formName, u"frmInner");
  const auto& log = driver.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), WideString(u"refused: select in chkFlag")), log.end());
}

TEST_F(ModalTest, MessagesPostedDuringTheModalShowingAreDelivered) {
  form->SetMessageHandler(1912, MessageHandler::From([this](WinMessage&) { form->SetModalResult(mrRetry); }));
  // The script has no closing step. Only the posted message can give mrRetry; were it not
  // delivered, the driver would cancel the form.
  driver.ScriptModal(u"frmTest", {ModalStep::Call([](Form& f) { plat::winsys::PostMessage(f.Handle(), 1912, 0, 0); })});
  EXPECT_EQ(form->ShowModal(), mrRetry);
}

TEST_F(ModalTest, ClosingInOnShowEndsTheModalShowingBeforeTheDriverActs) {
  form->OnShow = NotifyEvent::From([this](Component*) { form->Close(); });
  // The form closes before the driver gets its turn, so even a repeating script is not used and no
  // showing is recorded.
  driver.ScriptModal(u"frmTest", {ModalStep::Click(u"btnOK")}, true);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_TRUE(driver.Modals().empty());
}

TEST_F(ModalTest, WithoutAnyDriverAModalFormEndsWithCancel) {
  plat::ui::SetUiDriver(nullptr);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // The check above is an EXPECT, so a wrong result still reaches this line and the fixture's
  // driver is put back.
  plat::ui::SetUiDriver(&driver);
}

}  // namespace
}  // namespace uitest
