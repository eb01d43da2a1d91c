#pragma once
// Builds a class's information in a few lines, for use in the .cpp file that
// defines the class's StaticClass():
//
//   const ClassInfo& Edit::StaticClass() {
//     EnsureStandardClasses();  // standard classes of this library only
//     static const ClassInfo& info =
//         ClassBuilder<Edit>(u"TEdit", CustomEdit::StaticClass())
//             .Integer(u"MaxLength", &Edit::MaxLength, &Edit::SetMaxLength)
//             .Method(u"OnChange", &Edit::OnChange)
//             .Register();
//     return info;
//   }
//
// Getters and setters are member functions or callables taking the object;
// a property without a setter is read-only. A class constructible from an
// owner gets a factory by itself, and the handlers T publishes in its class
// body (PLAT_HANDLER, Component.h) by themselves. The parent given must be
// the class information of a C++ base of T, so that inherited accessors
// apply.
//
// A class that publishes nothing but its handlers is defined, and
// registered before any resource is read, in one line of its .cpp:
//
//   PLAT_DEFINE_CLASS(TfrmOrder, TfrmBase);
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/object/ClassInfo.h"
#include "platform/object/Component.h"

namespace plat {

namespace detail {
template <class M>
struct MemberFnTraits;
template <class C, class R, class... A>
struct MemberFnTraits<R (C::*)(A...)> {
  using Class = C;
  using Sig = R(A...);
};

template <class T>
struct IsEnumSet : std::false_type {};
template <class E, class S>
struct IsEnumSet<EnumSet<E, S>> : std::true_type {};

template <auto M, class Info>
void PublishHandler(Info& info, const char16_t* name) {
  using Traits = MemberFnTraits<decltype(M)>;
  using D = typename Traits::Class;
  info.AddMethod(PublishedMethod{
      WideString(name),
      [](Component& c) { return MethodValue(Event<typename Traits::Sig>::template Bind<M>(static_cast<D*>(&c))); }});
}

// T names itself in PLAT_DECLARE_CLASS, so its handlers are its own.
template <class T>
concept PublishesHandlers = std::is_same_v<typename T::Self, T>;
}  // namespace detail

template <class T>
class ClassBuilder {
  static_assert(std::is_base_of_v<Component, T>, "component classes only");

 public:
  ClassBuilder(WideView name, const ClassInfo& parent) : ClassBuilder(name, &parent) {}
  ClassBuilder(WideView name, const ClassInfo* parent) : info_(std::make_unique<ClassInfo>(WideString(name), parent)) {
    if constexpr (requires(Component * owner) { new T(owner); })
      info_->SetFactory([](Component* owner) -> Component* { return new T(owner); });
    info_->SetCppType(&typeid(T));
    if constexpr (detail::PublishesHandlers<T>)
      T::PlatPublish_(*info_, detail::HandlerLine<detail::kHandlerLines - 1>());
  }

  // No creation by name (the class stands in the chain only).
  ClassBuilder& Abstract() {
    info_->SetFactory(nullptr);
    return *this;
  }
  ClassBuilder& Factory(std::function<Component*(Component* owner)> f) {
    info_->SetFactory(std::move(f));
    return *this;
  }

  template <class G, class S = std::nullptr_t>
  ClassBuilder& Integer(WideView name, G get, S set = nullptr, const IntIdentTable* idents = nullptr) {
    PropInfo p = Base(name, PropKind::Integer);
    p.idents = idents;
    p.get = [get](const Component& c) { return Variant(static_cast<int>(std::invoke(get, Self(c)))); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) { std::invoke(set, Self(c), v.ToInt()); };
    return Add(std::move(p));
  }

  template <class G, class S = std::nullptr_t>
  ClassBuilder& Text(WideView name, G get, S set = nullptr) {
    PropInfo p = Base(name, PropKind::Text);
    p.get = [get](const Component& c) { return Variant(WideString(std::invoke(get, Self(c)))); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) { std::invoke(set, Self(c), v.ToString()); };
    return Add(std::move(p));
  }

  template <class G, class S = std::nullptr_t>
  ClassBuilder& Boolean(WideView name, G get, S set = nullptr) {
    PropInfo p = Base(name, PropKind::Boolean);
    p.get = [get](const Component& c) { return Variant(static_cast<bool>(std::invoke(get, Self(c)))); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) { std::invoke(set, Self(c), v.ToBool()); };
    return Add(std::move(p));
  }

  template <class G, class S = std::nullptr_t>
  ClassBuilder& Float(WideView name, G get, S set = nullptr) {
    PropInfo p = Base(name, PropKind::Float);
    p.get = [get](const Component& c) { return Variant(static_cast<double>(std::invoke(get, Self(c)))); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) { std::invoke(set, Self(c), v.ToDouble()); };
    return Add(std::move(p));
  }

  // The getter answers an enumeration (or an integer); value names in order.
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Enumeration(WideView name, std::initializer_list<const char16_t*> names, G get, S set = nullptr) {
    using E = std::decay_t<std::invoke_result_t<G, const T&>>;
    PropInfo p = Base(name, PropKind::Enumeration);
    for (const char16_t* n : names) p.valueNames.emplace_back(n);
    p.get = [get](const Component& c) { return Variant(static_cast<int>(std::invoke(get, Self(c)))); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) { std::invoke(set, Self(c), static_cast<E>(v.ToInt())); };
    return Add(std::move(p));
  }

  // The getter answers an EnumSet (or bits); member names in bit order.
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Set(WideView name, std::initializer_list<const char16_t*> names, G get, S set = nullptr) {
    return Set(name, std::vector<WideString>(names.begin(), names.end()), std::move(get), std::move(set));
  }
  // The same with the member names made beforehand: a set of many members
  // takes them from its unit's own table of names.
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Set(WideView name, std::vector<WideString> names, G get, S set = nullptr) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    PropInfo p = Base(name, PropKind::Set);
    p.valueNames = std::move(names);
    p.get = [get](const Component& c) {
      if constexpr (detail::IsEnumSet<V>::value)
        return Variant(static_cast<long long>(std::invoke(get, Self(c)).Bits()));
      else
        return Variant(static_cast<long long>(std::invoke(get, Self(c))));
    };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) {
        // The set's own width: a 64-bit set keeps its high members.
        if constexpr (detail::IsEnumSet<V>::value)
          std::invoke(set, Self(c), V::FromBits(static_cast<typename V::BitsType>(v.ToInt64())));
        else
          std::invoke(set, Self(c), static_cast<V>(static_cast<std::uint32_t>(v.ToInt64())));
      };
    return Add(std::move(p));
  }

  // A value of any type, kept as it is given (a variant array too); the
  // getter answers a Variant.
  template <class G, class S = std::nullptr_t>
  ClassBuilder& VariantProp(WideView name, G get, S set = nullptr) {
    PropInfo p = Base(name, PropKind::Variant);
    p.get = [get](const Component& c) { return Variant(std::invoke(get, Self(c))); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.set = [set](Component& c, const Variant& v) { std::invoke(set, Self(c), v); };
    return Add(std::move(p));
  }

  // A reference to another component; the getter answers a pointer to a
  // component class, whose class the value must inherit from.
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Object(WideView name, G get, S set = nullptr) {
    using P = std::decay_t<std::invoke_result_t<G, const T&>>;
    using X = std::remove_cv_t<std::remove_pointer_t<P>>;
    static_assert(std::is_base_of_v<Component, X>, "object properties refer to components");
    PropInfo p = Base(name, PropKind::Object);
    p.objectClass = &X::StaticClass;
    p.getObject = [get](const Component& c) -> Component* { return std::invoke(get, Self(c)); };
    if constexpr (!std::is_null_pointer_v<S>)
      p.setObject = [set](Component& c, Component* v) { std::invoke(set, Self(c), static_cast<X*>(v)); };
    return Add(std::move(p));
  }

  // An event slot, a data member of type plat::Event<Sig>.
  template <class B, class Sig>
  ClassBuilder& Method(WideView name, Event<Sig> B::*member) {
    PropInfo p = Base(name, PropKind::Method);
    p.methodSignature = &detail::kSignatureTag<Sig>;
    p.getMethod = [member](const Component& c) { return MethodValue(Self(c).*member); };
    p.setMethod = [member](Component& c, const MethodValue& v) {
      if (!v.Get(Self(c).*member))
        throw PropertyError(u"The handler does not fit the event " + WideString(c.ClassName()) + u".");
    };
    return Add(std::move(p));
  }

  // A published handler that layouts bind to events by name, for a class
  // that cannot publish it in its body (PLAT_HANDLER).
  template <auto M>
  ClassBuilder& Handler(WideView name) {
    using D = typename detail::MemberFnTraits<decltype(M)>::Class;
    static_assert(std::is_base_of_v<D, T>, "the handler must belong to the class or a base");
    info_->AddMethod(PublishedMethod{WideString(name), [](Component& c) {
                                       D* self = static_cast<D*>(static_cast<T*>(&c));
                                       using Sig = typename detail::MemberFnTraits<decltype(M)>::Sig;
                                       return MethodValue(Event<Sig>::template Bind<M>(self));
                                     }});
    return *this;
  }

  // The class's handler of a window message number.
  template <class B>
  ClassBuilder& Message(unsigned msg, void (B::*fn)(WinMessage&)) {
    info_->AddMessageHandler(MessageEntry{msg, [fn](Component& c, WinMessage& m) { (static_cast<T&>(c).*fn)(m); }});
    return *this;
  }

  const ClassInfo& Register() { return RegisterClassInfo(std::move(info_)); }

 private:
  static const T& Self(const Component& c) { return static_cast<const T&>(c); }
  static T& Self(Component& c) { return static_cast<T&>(c); }
  static PropInfo Base(WideView name, PropKind kind) {
    PropInfo p;
    p.name = WideString(name);
    p.kind = kind;
    return p;
  }
  ClassBuilder& Add(PropInfo p) {
    info_->AddProperty(std::move(p));
    return *this;
  }

  std::unique_ptr<ClassInfo> info_;
};

}  // namespace plat

// Defines Class::StaticClass() as the class of that name below Parent,
// with the handlers Class publishes, and registers it before any resource is
// read.
#define PLAT_DEFINE_CLASS(Class, Parent)                                                                              \
  const ::plat::ClassInfo& Class::StaticClass() {                                                                     \
    static const ::plat::ClassInfo& info = ::plat::ClassBuilder<Class>(u"" #Class, Parent::StaticClass()).Register(); \
    return info;                                                                                                      \
  }                                                                                                                   \
  PLAT_REGISTER_CLASS(Class)
