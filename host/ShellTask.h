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

// A pick window the shell was asked to open through its F2 window service:
// what the window asked for, and what the pick definitions offer for it.
struct PickRequest {
  WideString mainKind;
  WideString subKind;
  Variant values;         // the search values, as handed over
  WideString searchText;  // the text the search window starts with
  bool multiple = false;  // several rows may be picked
  WideString database;
  PickOffer offer;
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

  // Decides what a pick window hands back: an array of picked rows (each an
  // array of the row's values), or Unassigned when nothing is picked. It is
  // given the request with the rows the definitions offer; it may pick rows
  // of its own. Without one, the offered rows are picked: the first of them
  // for a single pick, all of them for a multiple one.
  using Picker = std::function<Variant(const PickRequest&)>;
  void SetPicker(Picker picker);
  // Every pick window asked for, in order.
  const std::vector<PickRequest>& PickRequests() const;
  // The [module code, help context] of every CallHelp.
  const std::vector<Variant>& HelpRequests() const;
  // The values of the validator's latest Connect.
  const Variant& ValidatorConnection() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace host
