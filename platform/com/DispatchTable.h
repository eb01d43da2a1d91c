#pragma once
// An automation object made from a table of handlers, which records every
// call made on it, so a test states which operations it expects and what they
// answer, and then asserts on the calls that were made. A table that answers
// for as long as a host runs keeps only how often each name was called
// (CallRecord::Counts), so its record does not grow with every call.
//
// A late-bound caller cannot tell a property read from a call without
// arguments, so reading a name that has only a method runs the method without
// arguments, and calling a name without arguments that has only a getter
// reads it.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/core/Text.h"

namespace plat::com {

enum class CallKind { Invoke, Get, Set };

// How much a table keeps of the calls made on it.
enum class CallRecord {
  Full,    // every call with its arguments, answer and outcome
  Counts,  // how often each name was called: Calls, CallsTo and CallNames stay empty
};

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

  // Switching clears what was kept so far.
  void SetCallRecord(CallRecord record);
  CallRecord Record() const { return record_; }

  const std::vector<DispatchCall>& Calls() const { return calls_; }
  // Calls to one name, whatever its spelling, in order.
  std::vector<DispatchCall> CallsTo(WideView name) const;
  // Counted under either kind of record, unknown names and raised calls too.
  int CallCount(WideView name) const;
  // The names called, in order, as spelled by the callers.
  std::vector<WideString> CallNames() const;
  void ClearCalls();

 private:
  // Held by shared pointers so that a call keeps its handler alive without
  // copying it, while the handler may re-register its own name.
  struct Entry {
    std::shared_ptr<const Method> method;
    std::shared_ptr<const Getter> getter;
    std::shared_ptr<const Setter> setter;
    int calls = 0;  // under CallRecord::Counts
  };
  template <class T>
  using ByName = std::unordered_map<WideString, T, TextHash, TextEq>;
  struct Slot {
    std::size_t index;
    std::size_t generation;
  };
  Entry* Find(WideView name);
  Entry& At(WideView name);
  Variant Answer(Entry* e, CallKind kind, WideView name, std::vector<Variant>& args);
  Variant Call(CallKind kind, WideView name, std::vector<Variant>& args);
  Slot Begin(CallKind kind, WideView name, const std::vector<Variant>& args);
  void Finish(Slot slot, const std::vector<Variant>& args, const Variant& result, bool raised);

  ByName<Entry> entries_;
  CallRecord record_ = CallRecord::Full;
  std::vector<DispatchCall> calls_;
  ByName<int> unknownCalls_;    // under CallRecord::Counts
  std::size_t generation_ = 0;  // bumped by ClearCalls
};

using DispatchTablePtr = std::shared_ptr<DispatchTable>;

}  // namespace plat::com
