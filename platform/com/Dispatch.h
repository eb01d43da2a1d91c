#pragma once
// Automation objects, reached late-bound by name. Every operation name compares
// without regard to case, as the system spells one operation several ways.
//
// Objects travel between the host and the module libraries, and each module
// carries its own copy of these classes with its own type information: use an
// object only through the virtual operations below, never dynamic_cast it or
// compare its typeid across a module boundary.
#include <cstdint>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

namespace plat {

class Dispatch {
 public:
  Dispatch() = default;
  virtual ~Dispatch();
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  // The callee may write any argument back (by-reference arguments).
  virtual Variant Invoke(WideView name, std::vector<Variant>& args) = 0;
  virtual Variant GetProperty(WideView name) = 0;
  virtual void SetProperty(WideView name, const Variant& value) = 0;
};

}  // namespace plat

namespace plat::com {

// A failed automation call: an unknown name, or a call on a value that holds
// no automation object.
class DispatchError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EOleError"; }
};

// An automation object could not be created.
class OleSysError : public DispatchError {
 public:
  OleSysError(WideString message, std::int32_t code);
  std::int32_t Code() const noexcept { return code_; }
  const char* ClassName() const noexcept override { return "EOleSysError"; }

 private:
  std::int32_t code_;
};

constexpr std::int32_t CO_E_CLASSSTRING = static_cast<std::int32_t>(0x800401F3u);
constexpr std::int32_t REGDB_E_CLASSNOTREG = static_cast<std::int32_t>(0x80040154u);
constexpr std::int32_t CO_E_DLLNOTFOUND = static_cast<std::int32_t>(0x800401F8u);
constexpr std::int32_t CO_E_ERRORINDLL = static_cast<std::int32_t>(0x800401F9u);
constexpr std::int32_t E_FAIL = static_cast<std::int32_t>(0x80004005u);

// The error an object raises for a name it does not know.
[[noreturn]] void RaiseUnknownName(WideView name);

// True when the variant holds a (non-null) automation object.
bool IsAutomationObject(const Variant& v);

// Late-bound calls on a variant. A variant that holds no automation object
// raises DispatchError naming the operation.
Variant OleCall(const Variant& object, WideView name, std::vector<Variant> args = {});
// Arguments written back by the callee are seen by the caller.
Variant OleCallRef(const Variant& object, WideView name, std::vector<Variant>& args);
Variant OleGet(const Variant& object, WideView name);
void OleSet(const Variant& object, WideView name, const Variant& value);

}  // namespace plat::com
