#include "platform/com/DispatchTable.h"

namespace plat::com {

DispatchTable& DispatchTable::On(WideView name, Method method) {
  entries_[UpperCase(name)].method = std::move(method);
  return *this;
}

DispatchTable& DispatchTable::Returns(WideView name, Variant answer) {
  return On(name, [answer = std::move(answer)](std::vector<Variant>&) { return answer; });
}

DispatchTable& DispatchTable::OnGet(WideView name, Getter getter) {
  entries_[UpperCase(name)].getter = std::move(getter);
  return *this;
}

DispatchTable& DispatchTable::OnSet(WideView name, Setter setter) {
  entries_[UpperCase(name)].setter = std::move(setter);
  return *this;
}

DispatchTable& DispatchTable::Property(WideView name, Variant initial) {
  auto value = std::make_shared<Variant>(std::move(initial));
  OnGet(name, [value] { return *value; });
  return OnSet(name, [value](const Variant& v) { *value = v; });
}

DispatchTable::Entry* DispatchTable::Find(WideView name) {
  auto it = entries_.find(UpperCase(name));
  return it == entries_.end() ? nullptr : &it->second;
}

// Handlers are copied before they run: a handler may re-register its own name.
Variant DispatchTable::Answer(CallKind kind, WideView name, std::vector<Variant>& args) {
  Entry* e = Find(name);
  if (e) {
    switch (kind) {
      case CallKind::Invoke:
        if (e->method) return Method(e->method)(args);
        if (e->getter && args.empty()) return Getter(e->getter)();
        break;
      case CallKind::Get:
        if (e->getter) return Getter(e->getter)();
        if (e->method) return Method(e->method)(args);
        break;
      case CallKind::Set:
        if (e->setter) {
          Setter(e->setter)(args.front());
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
  calls_.push_back(DispatchCall{kind, WideString(name), args, args, Variant(), true});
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
  ++generation_;
}

Variant DispatchTable::Invoke(WideView name, std::vector<Variant>& args) {
  const Slot slot = Begin(CallKind::Invoke, name, args);
  try {
    Variant answer = Answer(CallKind::Invoke, name, args);
    Finish(slot, args, answer, false);
    return answer;
  } catch (...) {
    Finish(slot, args, Variant(), true);
    throw;
  }
}

Variant DispatchTable::GetProperty(WideView name) {
  std::vector<Variant> none;
  const Slot slot = Begin(CallKind::Get, name, none);
  try {
    Variant answer = Answer(CallKind::Get, name, none);
    Finish(slot, none, answer, false);
    return answer;
  } catch (...) {
    Finish(slot, none, Variant(), true);
    throw;
  }
}

void DispatchTable::SetProperty(WideView name, const Variant& value) {
  std::vector<Variant> args{value};
  const Slot slot = Begin(CallKind::Set, name, args);
  try {
    Answer(CallKind::Set, name, args);
    Finish(slot, args, Variant(), false);
  } catch (...) {
    Finish(slot, args, Variant(), true);
    throw;
  }
}

std::vector<DispatchCall> DispatchTable::CallsTo(WideView name) const {
  std::vector<DispatchCall> out;
  for (const DispatchCall& c : calls_)
    if (SameText(c.name, name)) out.push_back(c);
  return out;
}

int DispatchTable::CallCount(WideView name) const {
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
