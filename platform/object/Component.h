#pragma once
// Components: named objects that own other components. Destroying an owner
// frees what it owns in creation order; a component freed earlier leaves its
// owner's list. Each component reports the system-visible name of its class
// and the chain of parent class names (see ClassInfo.h).
//
// Components live on the heap and end through Free() (or their owner):
// Free() first runs BeforeDestruction, while the object is still whole, so a
// form's OnDestroy handler sees the complete form. Create<T>(...) makes one
// and completes its construction (a form builds its components and fires
// OnCreate only then, when every constructor has run).
#include <array>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/EnumSet.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/object/ObjectTypes.h"

// The control kinds a component may be; declared here only so that a
// component can be asked for them without a cast (see AsControl).
namespace plat::ui {
class Control;
class Form;
}  // namespace plat::ui

namespace plat {

class ClassInfo;
struct PropInfo;

// Declares a class's information; write it in the public part of every
// component class and define StaticClass() with a ClassBuilder (or with
// PLAT_DEFINE_CLASS, ClassBuilder.h). A class that names itself here,
// PLAT_DECLARE_CLASS(TfrmOrder), may publish handlers with PLAT_HANDLER
// below; its ClassBuilder picks them up.
#define PLAT_DECLARE_CLASS(...)                                             \
  static const ::plat::ClassInfo& StaticClass();                            \
  const ::plat::ClassInfo& Class() const override { return StaticClass(); } \
  __VA_OPT__(PLAT_DECLARE_SELF_(__VA_ARGS__))

// The class's own name and the first link of its chain of published
// handlers (see PLAT_PUBLISH).
#define PLAT_DECLARE_SELF_(Class)                                  \
  using Self = Class;                                              \
  [[maybe_unused]] static constexpr int PlatClassLine_ = __LINE__; \
  template <class Info_>                                           \
  static void PlatPublish_(Info_&, ::plat::detail::HandlerLine<0>) {}

// A member bound to the component of its name that the root owns, once the
// root's resources are read (see Resources.h):
//   PLAT_MEMBER(plat::ui::Button, btnOK);
// declares `plat::ui::Button* btnOK`. The member's class may be incomplete
// where this is written; the binding casts as dynamic_cast does.
// PLAT_MEMBER_ARRAY(plat::ui::Edit, edKey, 8) declares a std::array of 8
// bound to edKey1 ... edKey8. PLAT_MEMBER_OF is for a class that is part of
// a component without being one (a form's mixin): root is the component.
#define PLAT_MEMBER(Type, name) PLAT_MEMBER_OF(this, Type, name)
#define PLAT_MEMBER_OF(root, Type, name) Type* name = ::plat::detail::DeclareMember(root, u"" #name, &name)
#define PLAT_MEMBER_ARRAY(Type, name, count) \
  std::array<Type*, count> name = ::plat::detail::DeclareMemberArray(this, u"" #name, &name)

// A handler that resources bind to events by its name, declared and
// published in one line of the class body:
//   PLAT_HANDLER(btnOKClick);                                  // void btnOKClick(plat::Component* Sender)
//   PLAT_HANDLER_OF(cdsMainAfterScroll, plat::data::DataSet* DataSet);
// PLAT_PUBLISH(name) publishes a method declared otherwise (a virtual one,
// one with its body in the class). One handler a line, below
// PLAT_DECLARE_CLASS(Class).
#define PLAT_HANDLER(name) PLAT_HANDLER_OF(name, ::plat::Component* Sender)
#define PLAT_HANDLER_OF(name, ...) \
  PLAT_PUBLISH(name);              \
  void name(__VA_ARGS__)

// Each published line adds a publisher that first runs the nearest one above
// it, so the class's StaticClass reaches them all from the last line. The
// publishers are templates: they compile only where StaticClass is built,
// with the class complete.
#define PLAT_PUBLISH(name)                                                                              \
  template <class Info_>                                                                                \
  static void PlatPublish_(Info_& info_, ::plat::detail::HandlerLine<__LINE__ - PlatClassLine_>) {      \
    PlatPublish_(info_, ::plat::detail::HandlerLine<__LINE__ - PlatClassLine_ - 1>());                  \
    ::plat::detail::PublishHandler<&Self::name>(info_, u"" #name);                                      \
  }                                                                                                     \
  static_assert(__LINE__ > PlatClassLine_ && __LINE__ - PlatClassLine_ < ::plat::detail::kHandlerLines, \
                "publish handlers below PLAT_DECLARE_CLASS(Class), within its first lines")

enum ComponentStateFlag { csLoading, csDestroying, csDesigning };
using ComponentState = EnumSet<ComponentStateFlag>;
enum Operation { opInsert, opRemove };

// An invalid or duplicate component name, a bad owner or parent.
class ComponentError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EComponentError"; }
};

class Component;

namespace detail {

// A member declared with PLAT_MEMBER: its name, its class and where it lies.
struct MemberSlot {
  const char16_t* name;
  // Element index from 1 of a member array, whose components are named
  // with it ("edKey1"); 0 for a single member.
  int index;
  // typeid(T*) of a member T*: known also where T is incomplete.
  const std::type_info* pointerType;
  // Stores a pointer to the member's class (as void*) into the member.
  void (*store)(void* slot, void* value);
  void* slot;
};

template <class T>
void StoreMember(void* slot, void* value) {
  *static_cast<T**>(slot) = static_cast<T*>(value);
}

template <class T>
T* DeclareMember(Component* root, const char16_t* name, T** slot);
template <class T, std::size_t N>
std::array<T*, N> DeclareMemberArray(Component* root, const char16_t* name, std::array<T*, N>* slots);

// Lines of a class body below PLAT_DECLARE_CLASS(Class) that may publish
// handlers; a line converts to each line above it, the nearest first.
inline constexpr int kHandlerLines = 600;
template <int N>
struct HandlerLine : HandlerLine<N - 1> {};
template <>
struct HandlerLine<0> {};

// Adds the handler M to the class information (ClassBuilder.h).
template <auto M, class Info>
void PublishHandler(Info& info, const char16_t* name);

}  // namespace detail

// The plain event of every component kind: who sent it.
using NotifyEvent = Event<void(Component* Sender)>;

// Something that is not a component and wants to know when one is freed.
class FreeObserver {
 public:
  virtual void ComponentFreed(Component* c) = 0;

 protected:
  ~FreeObserver() = default;
};

class Component {
 public:
  explicit Component(Component* owner);
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Runs BeforeDestruction, frees the owned components in creation order,
  // leaves the owner, tells those who asked, and deletes the object. Does
  // nothing while the component is already being freed.
  void Free();

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const;
  const WideString& ClassName() const;
  // This class or an ancestor has the name ("TCustomMemo"), any letter case.
  bool InheritsFrom(WideView className) const;

  const WideString& Name() const { return name_; }
  // Raises ComponentError for a name that is no identifier or that another
  // component of the same owner has (any letter case). Empty is allowed.
  void SetName(WideView name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  Component* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Raises BoundsError outside 0..ComponentCount()-1.
  Component* Components(int index) const;
  const std::vector<Component*>& ComponentList() const { return components_; }
  // Position in the owner's list; -1 without an owner.
  int ComponentIndex() const;
  // The owned component of that name (any letter case); nullptr when none.
  Component* FindComponent(WideView name) const;
  // Takes c over from its former owner (appended last).
  void InsertComponent(Component* c);
  // Gives c up; it has no owner afterwards.
  void RemoveComponent(Component* c);

  ComponentState State() const { return state_; }
  bool Loading() const { return state_.Contains(csLoading); }
  bool Destroying() const { return state_.Contains(csDestroying); }
  bool Designing() const { return state_.Contains(csDesigning); }
  // Switches design state for this component and everything it owns.
  void SetDesigning(bool designing);

  // Asks to be told (Notification with opRemove) when c is freed; either side
  // being freed first drops the link.
  void FreeNotification(Component* c);
  void RemoveFreeNotification(Component* c);
  void AddFreeObserver(FreeObserver* o);
  void RemoveFreeObserver(FreeObserver* o);

  // Completes construction once every constructor has run; called by
  // Create<T> and by the class registry's factories.
  virtual void AfterConstruction() {}
  // Names in this component's object properties are looked up here (forms
  // and data modules answer true).
  virtual bool IsLookupRoot() const { return false; }
  // Ways to reach the derived kinds without a cast, also across module copies.
  virtual ui::Control* AsControl() { return nullptr; }
  virtual ui::Form* AsForm() { return nullptr; }
  // Lines shown below the component's own in a text picture of its window
  // (a grid's visible rows), separated by line breaks; none by default.
  virtual WideString PictureDetail() { return WideString(); }

  // The members declared with PLAT_MEMBER, in declaration order; the
  // resources bind them (Resources.h).
  void AddMemberSlot(const detail::MemberSlot& slot);
  // A member naming a component that is freed holds nullptr from then on,
  // so that code asking a member whether it is there never meets a freed one.
  void ForgetMember(Component& c);
  const std::vector<detail::MemberSlot>* MemberSlots() const { return members_.get(); }

  // Published properties by name (see ClassInfo.h for the value forms).
  Variant GetPropertyByName(WideView name) const;
  void SetPropertyByName(WideView name, const Variant& value);
  bool HasProperty(WideView name) const;
  std::vector<const PropInfo*> PropertyList() const;

 protected:
  virtual ~Component();
  // Runs at the start of Free(), with the object whole and the state
  // csDestroying already set on it and everything it owns.
  virtual void BeforeDestruction() {}
  // A component was inserted into or removed from the owner, or a component
  // this one watches is freed. The default drops the watch on removal and
  // passes the news on to the owned components.
  virtual void Notification(Component* c, Operation op);
  // After a window resource has been read into the component.
  virtual void Loaded() {}

 private:
  friend void BeginLoading(Component& root);
  friend void EndLoading(Component& root);
  void MarkDestroying();
  void Detach(Component* c, bool notify);
  // A window owns hundreds of components and its rules look them up by name
  // on every line: past a few dozen the names are hashed, the table made on
  // the first look-up and kept in step by every insert, removal and rename.
  struct NameIndex;
  void IndexName(Component* c) const;
  void UnindexName(const Component* c) const;
  mutable std::unique_ptr<NameIndex> byName_;

  WideString name_;
  Component* owner_ = nullptr;
  std::vector<Component*> components_;
  std::vector<Component*> freeNotifies_;
  std::vector<FreeObserver*> observers_;
  // Only roots with declared members have the list.
  std::unique_ptr<std::vector<detail::MemberSlot>> members_;
  ComponentState state_;
  int tag_ = 0;
  bool freeing_ = false;
};

// Marks root and everything it owns as loading (property writes fire no
// events), and afterwards clears the mark and calls Loaded on each.
void BeginLoading(Component& root);
void EndLoading(Component& root);

// An exception raised inside an event that the window system runs (a show,
// a posted message, a click by the user) goes here: the application object
// shows it, silently dropping an abort.
void HandleEventException(const std::exception& e);
// Who shows such an exception: the application object, once the ui layer is
// loaded; without one, the message goes to the standard error stream.
using EventExceptionHandler = void (*)(const std::exception& e);
void SetEventExceptionHandler(EventExceptionHandler handler);

// Runs f as the message loop runs an event handler: an exception goes to
// HandleEventException and no further. False when f raised.
template <class F>
bool RunGuarded(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    HandleEventException(e);
    return false;
  }
}

template <class T>
T* detail::DeclareMember(Component* root, const char16_t* name, T** slot) {
  root->AddMemberSlot(MemberSlot{name, 0, &typeid(T*), &StoreMember<T>, slot});
  return nullptr;
}

template <class T, std::size_t N>
std::array<T*, N> detail::DeclareMemberArray(Component* root, const char16_t* name, std::array<T*, N>* slots) {
  for (std::size_t i = 0; i < N; ++i)
    root->AddMemberSlot(MemberSlot{name, static_cast<int>(i) + 1, &typeid(T*), &StoreMember<T>, &(*slots)[i]});
  return {};
}

// Runs c's AfterConstruction; if that fails, c is freed and the error
// passed on.
void CompleteConstruction(Component* c);

// new T(args...) with construction completed; if that fails the half-built
// component is freed and the error passed on.
template <class T, class... A>
T* Create(A&&... args) {
  T* c = new T(std::forward<A>(args)...);
  CompleteConstruction(c);
  return c;
}

struct FreeDeleter {
  void operator()(Component* c) const {
    if (c) c->Free();
  }
};
// An owner-less component held by scope.
template <class T>
using Owned = std::unique_ptr<T, FreeDeleter>;

// A pointer that becomes nullptr when its component is freed.
template <class T>
class ComponentRef final : private FreeObserver {
 public:
  ComponentRef() = default;
  ComponentRef(T* p) { Reset(p); }  // NOLINT: converts like a pointer
  ComponentRef(const ComponentRef& o) : FreeObserver() { Reset(o.p_); }
  ComponentRef& operator=(const ComponentRef& o) {
    Reset(o.p_);
    return *this;
  }
  ComponentRef& operator=(T* p) {
    Reset(p);
    return *this;
  }
  ~ComponentRef() { Reset(nullptr); }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset(T* p) {
    if (p_ == p) return;
    if (p_) static_cast<Component*>(p_)->RemoveFreeObserver(this);
    p_ = p;
    if (p_) static_cast<Component*>(p_)->AddFreeObserver(this);
  }

 private:
  void ComponentFreed(Component*) override { p_ = nullptr; }
  T* p_ = nullptr;
};

}  // namespace plat
