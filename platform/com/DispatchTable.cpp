/*
 * Calls, reads and writes by name all meet in Call, which finds the entry, records the call as the
 * current CallRecord asks, and lets Answer pick the handler. Under Full, Begin appends a record
 * before the handler runs and Finish completes it; under Counts only a number goes up. Handlers
 * may call the table again, register names or clear the record while they run, and the order of
 * steps here allows for that.
 */
#include "platform/com/DispatchTable.h"

namespace plat::com {

DispatchTable::Entry& DispatchTable::At(WideView name) {
  auto it = entries_.find(name);
  // The first spelling registered stays as the key; later registrations change only the handlers
  // behind it.
  if (it == entries_.end()) it = entries_.emplace(WideString(name), Entry{}).first;
  return it->second;
}

DispatchTable& DispatchTable::On(WideView name, Method method) {
  At(name).method = std::make_shared<const Method>(std::move(method));
  return *this;
}

DispatchTable& DispatchTable::Returns(WideView name, Variant answer) {
  return On(name, [answer = std::move(answer)](std::vector<Variant>&) { return answer; });
}

DispatchTable& DispatchTable::OnGet(WideView name, Getter getter) {
  At(name).getter = std::make_shared<const Getter>(std::move(getter));
  return *this;
}

DispatchTable& DispatchTable::OnSet(WideView name, Setter setter) {
  At(name).setter = std::make_shared<const Setter>(std::move(setter));
  return *this;
}

DispatchTable& DispatchTable::Property(WideView name, Variant initial) {
  // Getter and setter share this one value, so replacing either of them later leaves the other
  // working on it.
  auto value = std::make_shared<Variant>(std::move(initial));
  OnGet(name, [value] { return *value; });
  return OnSet(name, [value](const Variant& v) { *value = v; });
}

DispatchTable::Entry* DispatchTable::Find(WideView name) {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

// Each handler is held by a local reference while it runs: a handler may
// re-register its own name.
Variant DispatchTable::Answer(Entry* e, CallKind kind, WideView name, std::vector<Variant>& args) {
  // A null entry and an entry without a fitting handler both end in the unknown-name error at the
  // bottom.
  if (e) {
    const auto method = e->method;
    const auto getter = e->getter;
    switch (kind) {
      case CallKind::Invoke:
        if (method) return (*method)(args);
        // Arguments rule the getter out: calling a name that has only a getter with one argument
        // raises as if the name were unknown.
        if (getter && args.empty()) return (*getter)();
        break;
      case CallKind::Get:
        if (getter) return (*getter)();
        if (method) return (*method)(args);
        break;
      case CallKind::Set:
        // SetProperty passes exactly one argument, which is what makes taking the front one valid.
        if (const auto setter = e->setter) {
          (*setter)(args.front());
          return Variant();
        }
        break;
    }
  }
  RaiseUnknownName(name);
}

// A call is recorded before its handler runs, so calls the handler makes in
// turn come after it; the record is completed afterwards.
DispatchTable::Slot DispatchTable::Begin(CallKind kind, WideView name, const std::vector<Variant>& args) {
  // The record starts out as raised, with the arguments as passed, so one looked at while its
  // handler still runs reads that way until Finish.
  calls_.push_back(DispatchCall{kind, WideString(name), args, args, Variant(), true});
  // An index, not a reference: nested calls append to calls_ and may move its elements.
  return Slot{calls_.size() - 1, generation_};
}

void DispatchTable::Finish(Slot slot, const std::vector<Variant>& args, const Variant& result, bool raised) {
  if (slot.generation != generation_) return;  // the handler cleared the record
  DispatchCall& c = calls_[slot.index];
  c.argsOut = args;
  c.result = result;
  c.raised = raised;
}

void DispatchTable::ClearCalls() {
  calls_.clear();
  unknownCalls_.clear();
  for (auto& [name, e] : entries_) e.calls = 0;
  // Makes slots handed out earlier stale. If a handler holding index 0 of generation 0 clears the
  // record and then calls again, the new call sits at index 0 under generation 1, and the outer
  // Finish leaves it alone.
  ++generation_;
}

void DispatchTable::SetCallRecord(CallRecord record) {
  ClearCalls();
  record_ = record;
}

Variant DispatchTable::Call(CallKind kind, WideView name, std::vector<Variant>& args) {
  Entry* e = Find(name);
  // Counting comes before the handler runs, so a call that raises is counted too.
  if (record_ == CallRecord::Counts) {
    if (e)
      ++e->calls;
    else
      ++unknownCalls_[WideString(name)];
    return Answer(e, kind, name, args);
  }
  const Slot slot = Begin(kind, name, args);
  try {
    Variant answer = Answer(e, kind, name, args);
    Finish(slot, args, answer, false);
    return answer;
  } catch (...) {
    // The arguments are kept as the handler had changed them up to the point where it raised.
    Finish(slot, args, Variant(), true);
    throw;
  }
}

Variant DispatchTable::Invoke(WideView name, std::vector<Variant>& args) { return Call(CallKind::Invoke, name, args); }

Variant DispatchTable::GetProperty(WideView name) {
  std::vector<Variant> none;
  return Call(CallKind::Get, name, none);
}

void DispatchTable::SetProperty(WideView name, const Variant& value) {
  std::vector<Variant> args{value};
  Call(CallKind::Set, name, args);
}

std::vector<DispatchCall> DispatchTable::CallsTo(WideView name) const {
  std::vector<DispatchCall> out;
  for (const DispatchCall& c : calls_)
    if (SameText(c.name, name)) out.push_back(c);
  return out;
}

int DispatchTable::CallCount(WideView name) const {
  if (record_ == CallRecord::Counts) {
    auto known = entries_.find(name);
    auto unknown = unknownCalls_.find(name);
    // A name can have both counts: called twice while unknown, then registered and called three
    // times, it gives 5.
    return (known == entries_.end() ? 0 : known->second.calls) + (unknown == unknownCalls_.end() ? 0 : unknown->second);
  }
  int n = 0;
  for (const DispatchCall& c : calls_)
    if (SameText(c.name, name)) ++n;
  return n;
}

std::vector<WideString> DispatchTable::CallNames() const {
  std::vector<WideString> out;
  for (const DispatchCall& c : calls_) out.push_back(c.name);
  return out;
}

}  // namespace plat::com
