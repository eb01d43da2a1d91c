#pragma once
// Class information of the component model: every component class is known
// by its system-visible name ("TForm", "TEdit", "TfrmRadical"), its parent
// class, a factory and its published properties. Window resources create
// components by class name and configure them by property name; the run-time
// designer lists and edits the same properties. Names compare without regard
// to case.
//
// Classes register lazily: each class's StaticClass() builds its information
// on first use (see ClassBuilder.h), and the registry makes sure the standard
// classes are known before the first look-up by name.
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/EnumSet.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/object/ObjectTypes.h"

namespace plat {

class Component;
class ClassInfo;

// A property that does not exist, cannot be written, or a value it refuses.
class PropertyError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EPropertyError"; }
};

// A class name the registry does not know.
class ClassNotFoundError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EClassNotFound"; }
};

enum class PropKind { Integer, Text, Enumeration, Boolean, Float, Set, Object, Method, Variant };
const char16_t* PropKindName(PropKind k);

namespace detail {
template <class Sig>
inline constexpr char kSignatureTag = 0;
}  // namespace detail

// The value of an event slot with its type erased, so that a handler can be
// read from one component's event and stored into another's, and two values
// compared, without knowing the event's signature.
class MethodValue {
 public:
  MethodValue() = default;
  template <class Sig>
  explicit MethodValue(const Event<Sig>& e) : sig_(&detail::kSignatureTag<Sig>) {
    if (e.Assigned()) holder_ = std::make_shared<Holder<Sig>>(e);
  }

  bool Assigned() const { return holder_ != nullptr; }
  // The object a bound method belongs to; nullptr for plain callables and
  // unassigned values.
  void* Object() const { return holder_ ? holder_->Object() : nullptr; }
  // Identity of the signature; nullptr for a default-constructed value.
  const void* Signature() const { return sig_; }
  template <class Sig>
  bool HasSignature() const {
    return sig_ == &detail::kSignatureTag<Sig>;
  }
  // Copies the value into an event slot; false (slot untouched) when the
  // signatures differ. An unassigned value clears the slot.
  template <class Sig>
  bool Get(Event<Sig>& out) const {
    if (!holder_) {
      out.Clear();
      return true;
    }
    if (!HasSignature<Sig>()) return false;
    out = static_cast<const Holder<Sig>&>(*holder_).ev;
    return true;
  }

  // Two unassigned values are equal; assigned ones when they have the same
  // signature and the slots compare equal.
  friend bool operator==(const MethodValue& a, const MethodValue& b) {
    if (!a.holder_ || !b.holder_) return !a.holder_ && !b.holder_;
    return a.sig_ == b.sig_ && a.holder_->Same(*b.holder_);
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual bool Same(const HolderBase& other) const = 0;
    virtual void* Object() const = 0;
  };
  template <class Sig>
  struct Holder final : HolderBase {
    explicit Holder(const Event<Sig>& e) : ev(e) {}
    bool Same(const HolderBase& other) const override { return ev == static_cast<const Holder&>(other).ev; }
    void* Object() const override { return ev.Object(); }
    Event<Sig> ev;
  };
  const void* sig_ = nullptr;
  std::shared_ptr<const HolderBase> holder_;
};

// One published property. Only the accessors of its kind are set:
// get/set for the scalar kinds (Enumeration as its ordinal, Set as its bits)
// and for Variant (the value itself), getObject/setObject for Object,
// getMethod/setMethod for Method. A property without a setter is read-only.
struct PropInfo {
  WideString name;
  PropKind kind = PropKind::Integer;
  std::vector<WideString> valueNames;     // Enumeration and Set members, in order
  const IntIdentTable* idents = nullptr;  // Integer: names a layout may write for values
  // Object: the class a value must inherit from (a function, so that classes
  // may refer to each other while they register).
  const ClassInfo& (*objectClass)() = nullptr;
  const void* methodSignature = nullptr;  // Method
  std::function<Variant(const Component&)> get;
  std::function<void(Component&, const Variant&)> set;
  std::function<Component*(const Component&)> getObject;
  std::function<void(Component&, Component*)> setObject;
  std::function<MethodValue(const Component&)> getMethod;
  std::function<void(Component&, const MethodValue&)> setMethod;

  bool ReadOnly() const;
  const ClassInfo* ObjectClass() const { return objectClass ? &objectClass() : nullptr; }
};

// A published method: a handler that layouts bind to an event by its name
// ("FormCreate"); bind makes the event value for one instance.
struct PublishedMethod {
  WideString name;
  std::function<MethodValue(Component&)> bind;
};

// A class's handler for one window message number.
struct MessageEntry {
  unsigned msg = 0;
  std::function<void(Component&, WinMessage&)> handler;
};

class ClassInfo {
 public:
  ClassInfo(WideString name, const ClassInfo* parent);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;
  ~ClassInfo();

  const WideString& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  // This class or one of its ancestors has the name (any letter case).
  bool InheritsFrom(WideView className) const;
  bool InheritsFrom(const ClassInfo& other) const;

  // A class without a factory is abstract: it exists for the class chain
  // and its properties, and cannot be created by name.
  bool IsAbstract() const { return !factory_; }
  // Creates an instance owned by owner and completes its construction
  // (Component::AfterConstruction); raises PropertyError for an abstract class.
  Component* Create(Component* owner) const;

  // Property look-up walks up the class chain; the nearest class wins.
  const PropInfo* FindProperty(WideView name) const;
  // Ancestors' properties first; a property published again by a descendant
  // keeps its place and takes the descendant's definition.
  std::vector<const PropInfo*> Properties() const;
  const PublishedMethod* FindMethod(WideView name) const;
  std::vector<const PublishedMethod*> Methods() const;
  const MessageEntry* FindMessageHandler(unsigned msg) const;

  // Building, before the class is registered.
  const std::vector<PropInfo>& OwnProperties() const { return props_; }
  void AddProperty(PropInfo p);
  void AddMethod(PublishedMethod m);
  void AddMessageHandler(MessageEntry m);
  void SetFactory(std::function<Component*(Component* owner)> f) { factory_ = std::move(f); }

  // The C++ class the information was built for (ClassBuilder<T>); none for
  // a class that only stands in the chain.
  const std::type_info* CppType() const { return cppType_; }
  void SetCppType(const std::type_info* type) { cppType_ = type; }

 private:
  WideString name_;
  const ClassInfo* parent_;
  const std::type_info* cppType_ = nullptr;
  std::function<Component*(Component*)> factory_;
  std::vector<PropInfo> props_;
  // The properties of the whole chain by name, built on the first look-up
  // (resources and layouts look up every property they set) and again
  // after any class gained or replaced a property.
  struct PropIndex;
  const PropIndex& Index() const;
  mutable std::unique_ptr<const PropIndex> index_;
  std::vector<PublishedMethod> methods_;
  std::vector<MessageEntry> messages_;
};

// ---- The registry ------------------------------------------------------------

// A class unit registers a group of classes: one library's, or one window
// of a module. A unit is announced while its library loads, by a ClassUnit
// object at namespace scope, and every announced unit runs before a class
// is first looked up by name, listed, or read from a resource. A static
// library's unit lives in one file that its consumers always link (see
// erp_library's CLASSES in cmake/ErpTargets.cmake); a module's window
// announces its own with PLAT_REGISTER_CLASS in its .cpp.
class ClassUnit {
 public:
  explicit ClassUnit(void (*registerClasses)());
};
// Runs the units announced and not run yet, in the order they came.
void EnsureClassUnits();

// Registers one class (its StaticClass) before any resource is read.
#define PLAT_REGISTER_CLASS(Class) \
  [[maybe_unused]] static const ::plat::ClassUnit kClassUnit_##Class([] { Class::StaticClass(); })

// The unit of a static library, in the one file that lists the library's
// classes; target is the library's CMake target, which names the anchor
// defined here so that every consumer links this file.
#define PLAT_LIBRARY_CLASS_UNIT(target, registerClasses) \
  extern "C" void erp_classes_##target() {}              \
  [[maybe_unused]] static const ::plat::ClassUnit kLibraryClassUnit_##target(registerClasses)

// Where "Form.Component" names in object properties find a top-level
// component that no owner chain reaches (the windows of the application).
using GlobalComponentFinder = Component* (*)(WideView name);
void SetGlobalComponentFinder(GlobalComponentFinder finder);
// Takes the class into the registry (the standard classes first); raises
// PropertyError when another class of that name is registered already.
const ClassInfo& RegisterClassInfo(std::unique_ptr<ClassInfo> info);
// A class that exists only to stand in the chain ("TCustomEdit"): created on
// the first call, returned by later ones.
const ClassInfo& AbstractClass(WideView name, const ClassInfo* parent);
// nullptr when unknown.
const ClassInfo* GetClass(WideView name);
// Raises ClassNotFoundError ("Class TFoo not found") when unknown.
const ClassInfo& FindClass(WideView name);
// Creates a component by class name; raises ClassNotFoundError.
Component* CreateComponent(WideView className, Component* owner);
std::vector<const ClassInfo*> RegisteredClasses();
// c as the C++ class that pointerType (typeid(T*)) points to, as
// dynamic_cast<T*> gives it; nullptr when c is of another kind.
void* CastToPointee(Component& c, const std::type_info& pointerType);
// The registered class built for the C++ class that pointerType points to,
// one that can be created before an abstract one; nullptr when none is.
const ClassInfo* ClassOfPointee(const std::type_info& pointerType);

// ---- Properties by name ------------------------------------------------------
// Values travel as variants: Integer as an integer, Text as text, Boolean as
// a Boolean, Float as a double, Enumeration as its value name, Set as its
// member names joined by "," ("fsBold,fsItalic"), Object as the referenced
// component's name, Method as the name of the published method it holds
// (empty when unassigned or not a published method), Variant as the value
// itself, of whatever type (an array too), stored as given. Setting accepts
// the same forms and also an ordinal for Enumeration, bits for Set, a "[...]"
// text for Set, a named constant for Integer where the property has names,
// and for Object a component name looked up in the component's form (or data
// module), "Module.Component" for a component of a data module (or form) that
// the form owns, or "Form.Component" for one of a window of the application.
// Every failure raises PropertyError.

const PropInfo& GetPropInfo(const Component& c, WideView name);  // raises when absent
bool HasProperty(const Component& c, WideView name);
std::vector<const PropInfo*> PropertyList(const Component& c);
Variant GetPropertyByName(const Component& c, WideView name);
void SetPropertyByName(Component& c, WideView name, const Variant& value);
Component* GetObjectProperty(const Component& c, WideView name);
void SetObjectProperty(Component& c, WideView name, Component* value);
MethodValue GetMethodProperty(const Component& c, WideView name);
void SetMethodProperty(Component& c, WideView name, const MethodValue& value);
// The value as a layout would write it: as GetPropertyByName, with an
// Integer shown by its constant name when it has one ("clWindow"). A Variant
// holding an array or an object has no such text: PropertyError.
WideString PropertyText(const Component& c, WideView name);

// The component where names in c's properties are looked up: the nearest of
// c and its owners that is a lookup root (a form or data module), else the
// topmost owner.
Component* LookupRoot(Component& c);
// Name of the published method of the lookup root that the value holds;
// empty when none does.
WideString MethodName(Component& c, const MethodValue& value);

}  // namespace plat
