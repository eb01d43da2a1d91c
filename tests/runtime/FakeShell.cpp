/*
 * Stands in for the host shell by wiring dispatch tables to maps that a test fills. The task table
 * hands out the six service tables by name, and their handlers look up the answer when a call
 * arrives, so a test may set answers before or after the services are fetched. LoginContextBed
 * joins the shell to a fake main form and a login context; Start must run before a test uses the
 * services.
 */
#include "tests/runtime/FakeShell.h"

#include <gtest/gtest.h>

#include "platform/os/Registry.h"
#include "runtime/Brokers.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::DispatchTable;

namespace runtimetest {

namespace {

// The validator's CheckValue and QueryData: (main kind, sub kind, database,
// input, output), the output written back.
DispatchTable::Method ValidatorMethod(std::map<WideString, FakeShell::ValidatorFn>& table) {
  // The handler holds a reference to the shell's own map, so it sees answers registered later, and
  // the shell must stay alive and in place while its tables can be called.
  return [&table](std::vector<Variant>& args) -> Variant {
    // The output is written through args[4], so a shorter call cannot be answered.
    if (args.size() < 5) return false;
    // Must build the same text as FakeShell::Key, which made the keys of the stored answers;
    // ("ab", "c") becomes "AB|C" in both.
    const WideString key = plat::AsciiUpper(plat::VarToStr(args[0])) + u"|" + plat::AsciiUpper(plat::VarToStr(args[1]));
    auto it = table.find(key);
    if (it == table.end()) return false;
    return it->second(args[3], args[4]);
  };
}

}  // namespace

WideString FakeShell::Key(WideView a, WideView b) { return plat::AsciiUpper(a) + u"|" + plat::AsciiUpper(b); }

FakeShell::FakeShell()
    : task(DispatchTable::Create()),
      inputDate(DispatchTable::Create()),
      varManager(DispatchTable::Create()),
      validator(DispatchTable::Create()),
      f2Window(DispatchTable::Create()),
      phrase(DispatchTable::Create()),
      counter(DispatchTable::Create()) {
  task->Returns(u"Com_InputDate", Variant(plat::DispatchPtr(inputDate)))
      .Returns(u"Com_VarManager", Variant(plat::DispatchPtr(varManager)))
      .Returns(u"Com_Validator", Variant(plat::DispatchPtr(validator)))
      .Returns(u"Com_F2Window", Variant(plat::DispatchPtr(f2Window)))
      .Returns(u"Com_Phrase", Variant(plat::DispatchPtr(phrase)))
      .Returns(u"Com_Counter", Variant(plat::DispatchPtr(counter)))
      .On(u"GetMessage",
          [this](std::vector<Variant>& args) -> Variant {
            // The key is not upper-cased here, nor in SetMessage, so these lookups respect case,
            // unlike those of the validator and the counter.
            if (args.size() < 2) return WideString();
            auto it = messages_.find(plat::VarToStr(args[0]) + u"|" + plat::VarToStr(args[1]));
            return it == messages_.end() ? WideString() : it->second;
          })
      .On(u"Big5ToGB", [](std::vector<Variant>& args) -> Variant { return args.empty() ? Variant() : args[0]; })
      .Returns(u"StartCusPhrase", false)
      .Returns(u"ExecWork", 0)
      .Returns(u"CallHelp", Variant());

  validator->Returns(u"Connect", Variant())
      .On(u"CheckValue", ValidatorMethod(checks_))
      .On(u"QueryData", ValidatorMethod(queries_))
      .Returns(u"QueryMaxSeq", false);

  varManager->On(u"GetSysInfo", [this](std::vector<Variant>&) -> Variant { return sysInfo_; });

  counter->On(u"GETCOUNTER", [this](std::vector<Variant>& args) -> Variant {
    if (args.size() < 3) return Variant();
    auto it = counterOps_.find(plat::AsciiUpper(plat::VarToStr(args[0])));
    if (it == counterOps_.end()) return Variant();
    // The values are passed by reference, so a counter function can change them as well as return
    // an answer.
    return it->second(args[1], args[2]);
  });

  inputDate->Returns(u"ShowInputDay", WideString());
  phrase->Returns(u"GetPhrase2", -1);
  f2Window->Returns(u"F2GetData", Variant());
}

void FakeShell::SetMessage(WideView kind, WideView code, WideView text) {
  messages_[WideString(kind) + u"|" + WideString(code)] = text;
}

void FakeShell::AnswerCheck(WideView mainKind, WideView subKind, Variant output) {
  // The answer is captured by value and is given again on each matching call. Registering the same
  // pair again replaces it.
  OnCheck(mainKind, subKind, [output](const Variant&, Variant& out) {
    out = output;
    return true;
  });
}

void FakeShell::AnswerQuery(WideView mainKind, WideView subKind, Variant output) {
  OnQuery(mainKind, subKind, [output](const Variant&, Variant& out) {
    out = output;
    return true;
  });
}

void FakeShell::OnCheck(WideView mainKind, WideView subKind, ValidatorFn fn) {
  checks_[Key(mainKind, subKind)] = std::move(fn);
}

void FakeShell::OnQuery(WideView mainKind, WideView subKind, ValidatorFn fn) {
  queries_[Key(mainKind, subKind)] = std::move(fn);
}

void FakeShell::AnswerCounter(WideView operation, Variant answer) {
  OnCounter(operation, [answer](Variant&, const Variant&) { return answer; });
}

void FakeShell::OnCounter(WideView operation, CounterFn fn) {
  counterOps_[plat::AsciiUpper(operation)] = std::move(fn);
}

void FakeShell::SetSysInfo(const std::vector<std::pair<WideString, WideString>>& params) {
  // Names go in row 0 and values in row 1, with one column per pair, so three pairs give the
  // bounds 0 to 1 and 0 to 2.
  sysInfo_ = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(params.size()) - 1}});
  for (std::size_t i = 0; i < params.size(); ++i) {
    sysInfo_.At(0, static_cast<int>(i)) = params[i].first;
    sysInfo_.At(1, static_cast<int>(i)) = params[i].second;
  }
}

bool FakeMessageWindow::ShowMDFMsg(plat::StringList& messages) {
  shown.push_back(messages.Lines());
  return answer;
}

FakeMainForm::FakeMainForm(WideView caption) : plat::ui::Form(nullptr) { SetCaption(caption); }

FakeMainForm::~FakeMainForm() = default;

// The call is recorded before the rewrite runs, so a rewrite function already finds its own call
// in the list.
void FakeMainForm::SetModiCounterValue(const WideString& xType, const Variant& xValues, Variant& values) {
  modiCounterCalls.push_back(xType);
  values = modiCounterRewrite ? modiCounterRewrite(xType, xValues) : xValues;
}

// Each call makes a new window and points messageWindow at it. The form keeps only a plain
// pointer, so tests must not use it once the login context has freed the window.
TMessageWindowContract* FakeMainForm::CreateMessageWindow(TBrokers&) {
  if (!provideMessageWindow) return nullptr;
  // The login context takes the window over and frees it.
  messageWindow = new FakeMessageWindow();
  return messageWindow;
}

TBrokers* AttachLoginContext(FakeMainForm& form) {
  auto* brokers = plat::Create<TBrokers>(form.Contract());
  form.FBrain = brokers;
  brokers->SetUserID(u"U01");
  brokers->SetCompanyID(u"C01");
  brokers->SetDataBase(u"DB01");
  brokers->SetProgramID(u"VORI09");
  brokers->SetLanguage(u"CHT");
  return brokers;
}

// The registry file is switched before the form and the login context exist, so that neither is
// created against the machine's own settings.
LoginContextBed::LoginContextBed() {
  plat::os::SetRegistryFile(tmp.Native("registry.json"));
  form = plat::Create<FakeMainForm>();
  brokers = AttachLoginContext(*form);
}

LoginContextBed::~LoginContextBed() {
  // The form goes first, taking the login context with it, while the shell and the temporary
  // directory still exist; as members they are destroyed after this body.
  form->Free();
  plat::os::SetRegistryFile("");
}

void LoginContextBed::Start() {
  // The task has to be set before StartComponent, which fetches the services through it. A failed
  // ASSERT leaves only this function, and the calling test goes on.
  brokers->SetWorkManager(shell.Task());
  ASSERT_TRUE(brokers->StartComponent());
}

}  // namespace runtimetest
