/*
 * Late-bound calls on a variant go through one check that it holds an object, then on to the
 * matching virtual operation of Dispatch. An error about the value itself is raised before any
 * callee runs; whatever the callee raises passes through unchanged.
 */
#include "platform/com/Dispatch.h"

namespace plat {

Dispatch::~Dispatch() = default;

}  // namespace plat

namespace plat::com {

OleSysError::OleSysError(WideString message, std::int32_t code) : DispatchError(std::move(message)), code_(code) {}

void RaiseUnknownName(WideView name) {
  throw DispatchError(u"Method '" + WideString(name) + u"' not supported by automation object");
}

bool IsAutomationObject(const Variant& v) { return v.IsDispatch() && v.ToDispatch() != nullptr; }

namespace {

// Held for the whole call: the callee may drop the caller's own reference.
DispatchPtr Target(const Variant& object, WideView name) {
  if (!IsAutomationObject(object)) {
    // A dispatch variant that gets this far holds null, so its type name alone would not explain
    // the refusal.
    const WideString held = object.IsDispatch() ? u"an empty object reference" : W(VarTypeName(object.Type()));
    throw DispatchError(u"Cannot call '" + WideString(name) + u"': the value is no automation object (" + held + u")");
  }
  return object.ToDispatch();
}

}  // namespace

// The arguments are the function's own copy, so what the callee writes back is lost; OleCallRef
// hands over the caller's vector instead.
Variant OleCall(const Variant& object, WideView name, std::vector<Variant> args) {
  return Target(object, name)->Invoke(name, args);
}

Variant OleCallRef(const Variant& object, WideView name, std::vector<Variant>& args) {
  return Target(object, name)->Invoke(name, args);
}

Variant OleGet(const Variant& object, WideView name) { return Target(object, name)->GetProperty(name); }

void OleSet(const Variant& object, WideView name, const Variant& value) {
  Target(object, name)->SetProperty(name, value);
}

}  // namespace plat::com
