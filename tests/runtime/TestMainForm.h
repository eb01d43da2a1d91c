#pragma once
// A small main form that fulfils the controller's contract: the stand-in for
// a module's main form in the controller tests and in the test module library.
//
// On Initialize it reads the nine-value array into its login context and
// starts the shell services. When shown it "runs" the host's request: its
// action result becomes [FSetAction, FActionData, FCondition, FWorkStyle bits,
// number of SetButtomState calls], so a host can see what reached the form.
// Its version text ends in the number of forms this copy of the code made.
#include <functional>
#include <vector>

#include "platform/ui/Form.h"
#include "runtime/MainFormContract.h"

namespace runtimetest {

// How the forms made from now on start (per module copy; tests set it).
struct TestMainFormScript {
  bool failInitialize = false;
  int failMessageID = 0;
  WideString failMessage;
  // Raise from the constructor instead of making a form.
  bool failConstruction = false;
};
TestMainFormScript& NextTestMainForm();

class TestMainForm : public plat::ui::Form, public TMainFormContract {
 public:
  explicit TestMainForm(plat::Component* owner);

  plat::ui::Form& Window() override { return *this; }
  bool Initialize(const Variant& xUserInfo) override;
  void SetButtomState() override;

  // What the form saw, for tests.
  std::vector<TWorkStyles> ButtomStates;  // FWorkStyle at each SetButtomState
  int InitializeCalls = 0;
  int OwnShowCalls = 0;
  int OwnHideCalls = 0;
  int OwnCloseCalls = 0;
  // Runs inside the form's own OnDestroy handler.
  std::function<void(TestMainForm&)> OnOwnDestroy;

 private:
  void FormShow(plat::Component* Sender);
  void FormHide(plat::Component* Sender);
  void FormClose(plat::Component* Sender, plat::ui::CloseAction& Action);
  void FormDestroy(plat::Component* Sender);

  TestMainFormScript script_;
};

// The form class a library's start-up block puts into frmRadicalClass.
TMainFormContract* CreateTestMainForm(plat::Component* owner);

// The program ID of the test form.
inline constexpr char16_t kTestProgramID[] = u"TSTI01";
// Start-up failure of a host system list shorter than five entries.
inline constexpr int kShortSysListMessageID = -38;

}  // namespace runtimetest
