#pragma once
// The stand-in shell's task object: the automation object a host lends each
// module window, with its six services. Every call is answered from a
// ShellData and can be traced as it happens.
#include <functional>
#include <memory>
#include <vector>

#include "host/appserver/ShellData.h"
#include "platform/com/DispatchTable.h"

namespace host {

// One call on the task object or a service, after it was answered.
struct ShellRequest {
  WideString service;  // "Task", "Validator", "VarManager", "F2Window", "Phrase", "Counter", "InputDate"
  WideString operation;
  std::vector<Variant> args;     // as passed in
  std::vector<Variant> argsOut;  // after the call: by-reference arguments written back
  Variant answer;
};

// A program start asked of the shell through ExecWork.
struct ExecWorkRequest {
  Variant callerData;
  Variant condition;
  Variant action;
  int mode = 0;
};

class ShellTask {
 public:
  explicit ShellTask(std::shared_ptr<ShellData> data);
  ~ShellTask();
  ShellTask(const ShellTask&) = delete;
  ShellTask& operator=(const ShellTask&) = delete;

  // The task object, as the controller's Manager takes it.
  Variant Object() const;

  // The task object and its services. Each keeps only how often each name
  // was called (CallRecord::Counts); SetTrace sees every call in full.

  plat::com::DispatchTable& Task();
  plat::com::DispatchTable& InputDate();
  plat::com::DispatchTable& VarManager();
  plat::com::DispatchTable& Validator();
  plat::com::DispatchTable& F2Window();
  plat::com::DispatchTable& Phrase();
  plat::com::DispatchTable& Counter();

  void SetTrace(std::function<void(const ShellRequest&)> trace);
  // The ticket the host signed the user on for with the application server
  // (host/appserver/SignOn.h): the Task's "ServerTicket" answers it to a
  // module's connection over the socket, which hands it to Connect. It is
  // never traced.
  void SetServerTicket(WideString ticket);
  // Decides ExecWork: the answer, and what goes back in the result argument.
  // Without one, the request is recorded and answered 0.
  using ProgramStarter = std::function<int(const ExecWorkRequest&, Variant& result)>;
  void SetProgramStarter(ProgramStarter starter);

  const std::vector<ExecWorkRequest>& StartedPrograms() const;
  // The [module code, help context] of every CallHelp.
  const std::vector<Variant>& HelpRequests() const;
  // The values of the validator's latest Connect.
  const Variant& ValidatorConnection() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace host
