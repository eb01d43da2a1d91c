#pragma once
// Fakes of the host shell for tests: the task object and its six sub-services
// as tables of handlers that record every call, and a small main form that
// fulfils the main-form contract.
//
// Every fake answers neutrally until a test says otherwise: the validator
// answers False, the counter Unassigned, the task's messages "".
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/core/StringList.h"
#include "platform/ui/Form.h"
#include "runtime/MainFormContract.h"
#include "tests/platform/core/TestEnv.h"

class TBrokers;

namespace runtimetest {

class FakeShell {
 public:
  // Computes a validator answer from the call's input; writes the output.
  using ValidatorFn = std::function<bool(const plat::Variant& input, plat::Variant& output)>;
  // Computes a counter answer from the values and the [company, database] context.
  using CounterFn = std::function<plat::Variant(plat::Variant& values, const plat::Variant& context)>;

  FakeShell();

  // The task object as the controller hands it to the login context.
  plat::Variant Task() const { return plat::Variant(plat::DispatchPtr(task)); }

  plat::com::DispatchTablePtr task;
  plat::com::DispatchTablePtr inputDate;   // Com_InputDate
  plat::com::DispatchTablePtr varManager;  // Com_VarManager
  plat::com::DispatchTablePtr validator;   // Com_Validator
  plat::com::DispatchTablePtr f2Window;    // Com_F2Window
  plat::com::DispatchTablePtr phrase;      // Com_Phrase
  plat::com::DispatchTablePtr counter;     // Com_Counter

  // The text GetMessage answers for (kind, code), matched exactly.
  void SetMessage(plat::WideView kind, plat::WideView code, plat::WideView text);

  // The validator answers True with the output for (main kind, sub kind);
  // any other pair answers False and leaves the output alone.
  void AnswerCheck(plat::WideView mainKind, plat::WideView subKind, plat::Variant output);
  void AnswerQuery(plat::WideView mainKind, plat::WideView subKind, plat::Variant output);
  void OnCheck(plat::WideView mainKind, plat::WideView subKind, ValidatorFn fn);
  void OnQuery(plat::WideView mainKind, plat::WideView subKind, ValidatorFn fn);

  // GETCOUNTER answers per operation (names ignore case); others Unassigned.
  void AnswerCounter(plat::WideView operation, plat::Variant answer);
  void OnCounter(plat::WideView operation, CounterFn fn);

  // The [name, value] pairs GetSysInfo answers, as a 2-D array [0..1, 0..n-1].
  void SetSysInfo(const std::vector<std::pair<plat::WideString, plat::WideString>>& params);

 private:
  // Main and sub kind, or an operation name, matched ignoring case.
  static plat::WideString Key(plat::WideView a, plat::WideView b);
  std::map<plat::WideString, plat::WideString> messages_;
  std::map<plat::WideString, ValidatorFn> checks_;
  std::map<plat::WideString, ValidatorFn> queries_;
  std::map<plat::WideString, CounterFn> counterOps_;
  plat::Variant sysInfo_;
};

// The login context's message window: records what it was asked to show.
class FakeMessageWindow : public TMessageWindowContract {
 public:
  bool ShowMDFMsg(plat::StringList& messages) override;
  std::vector<std::vector<plat::WideString>> shown;  // the lines of each call
  bool answer = true;
};

// A main form for tests of the runtime: a plain form with the contract's
// members, recording what the login context asks of it. Make it with
// plat::Create<FakeMainForm>(); it frees the login context it owns.
class FakeMainForm : public plat::ui::Form, public TMainFormContract {
 public:
  explicit FakeMainForm(plat::WideView caption = u"Test window");

  TMainFormContract& Contract() { return *this; }
  plat::ui::Form& Window() override { return *this; }
  bool Initialize(const plat::Variant&) override { return true; }
  void SetButtomState() override {}
  void SetModiCounterValue(const plat::WideString& xType, const plat::Variant& xValues, plat::Variant& values) override;
  bool ActiveAdvDataControl() const override { return activeAdvDataControl; }
  int UIChangeType() const override { return uiChangeType; }
  plat::WideString UICodePage() const override { return uiCodePage; }
  plat::WideString OSCodePage() const override { return osCodePage; }
  TMessageWindowContract* CreateMessageWindow(TBrokers& owner) override;

  bool activeAdvDataControl = false;
  int uiChangeType = 0;
  plat::WideString uiCodePage = u"950";
  plat::WideString osCodePage = u"950";
  // Rewrites the values routed to the module's own counter; unset copies them.
  std::function<plat::Variant(const plat::WideString& xType, const plat::Variant& xValues)> modiCounterRewrite;
  std::vector<plat::WideString> modiCounterCalls;
  // The window handed to the login context, which frees it.
  FakeMessageWindow* messageWindow = nullptr;
  bool provideMessageWindow = true;

 protected:
  ~FakeMainForm() override;
};

// Gives the form a login context of its own (which the form frees) with a
// window's identity: user "U01", company "C01", database "DB01", program
// "VORI09", language "CHT".
TBrokers* AttachLoginContext(FakeMainForm& form);

// A login context on a fake main form, with the fake shell's task object and
// a window's identity (as AttachLoginContext gives it). The registry stand-in points at an empty file
// of its own, so no installation of the machine is read. The services are
// not fetched until the test calls StartComponent.
class LoginContextBed {
 public:
  LoginContextBed();
  ~LoginContextBed();
  LoginContextBed(const LoginContextBed&) = delete;
  LoginContextBed& operator=(const LoginContextBed&) = delete;

  // The task object handed over and the services fetched.
  void Start();

  coretest::TempDir tmp;
  FakeShell shell;
  FakeMainForm* form = nullptr;  // frees the login context with itself
  TBrokers* brokers = nullptr;
};

}  // namespace runtimetest
