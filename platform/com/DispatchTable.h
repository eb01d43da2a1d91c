#pragma once
// An automation object made from a table of handlers, which records every
// call made on it, so a test states which operations it expects and what they
// answer, and then asserts on the calls that were made.
//
// A late-bound caller cannot tell a property read from a call without
// arguments, so reading a name that has only a method runs the method without
// arguments, and calling a name without arguments that has only a getter
// reads it.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/com/Dispatch.h"

namespace plat::com {

enum class CallKind { Invoke, Get, Set };

struct DispatchCall {
  CallKind kind = CallKind::Invoke;
  WideString name;               // as the caller spelled it
  std::vector<Variant> argsIn;   // as passed (a Set holds the value written)
  std::vector<Variant> argsOut;  // after the handler ran
  Variant result;
  bool raised = false;  // the handler raised, or the name is unknown
};

class DispatchTable : public Dispatch {
 public:
  using Method = std::function<Variant(std::vector<Variant>& args)>;
  using Getter = std::function<Variant()>;
  using Setter = std::function<void(const Variant& value)>;

  static std::shared_ptr<DispatchTable> Create() { return std::make_shared<DispatchTable>(); }

  // Registering a name again replaces its handler.
  DispatchTable& On(WideView name, Method method);
  // A method that ignores its arguments and always gives the same answer.
  DispatchTable& Returns(WideView name, Variant answer);
  DispatchTable& OnGet(WideView name, Getter getter);
  DispatchTable& OnSet(WideView name, Setter setter);
  // A property that keeps what is written and answers it back.
  DispatchTable& Property(WideView name, Variant initial = Variant());

  Variant Invoke(WideView name, std::vector<Variant>& args) override;
  Variant GetProperty(WideView name) override;
  void SetProperty(WideView name, const Variant& value) override;

  const std::vector<DispatchCall>& Calls() const { return calls_; }
  // Calls to one name, whatever its spelling, in order.
  std::vector<DispatchCall> CallsTo(WideView name) const;
  int CallCount(WideView name) const;
  // The names called, in order, as spelled by the callers.
  std::vector<WideString> CallNames() const;
  void ClearCalls();

 private:
  struct Entry {
    Method method;
    Getter getter;
    Setter setter;
  };
  struct Slot {
    std::size_t index;
    std::size_t generation;
  };
  Entry* Find(WideView name);
  Variant Answer(CallKind kind, WideView name, std::vector<Variant>& args);
  Slot Begin(CallKind kind, WideView name, const std::vector<Variant>& args);
  void Finish(Slot slot, const std::vector<Variant>& args, const Variant& result, bool raised);

  std::map<WideString, Entry> entries_;  // by upper-cased name
  std::vector<DispatchCall> calls_;
  std::size_t generation_ = 0;  // bumped by ClearCalls
};

using DispatchTablePtr = std::shared_ptr<DispatchTable>;

}  // namespace plat::com
