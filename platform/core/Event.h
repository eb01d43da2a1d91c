#pragma once
// Event slots holding method values. A method value is an object and one of
// its member functions; two slots are equal when they hold the same object
// and the same member function, so the system can ask "is this field's
// handler the date handler?", save a handler, clear it and put it back.
// A plain callable (a lambda) may be stored too; it equals only copies of
// the slot it was stored in.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace plat {

namespace detail {
template <auto Method>
inline constexpr char kMethodTag = 0;
}  // namespace detail

template <class Signature>
class Event;

template <class R, class... A>
class Event<R(A...)> {
 public:
  Event() = default;

  // Event<void(Object*)>::Bind<&Form::DoShow>(form)
  template <auto Method, class T>
  static Event Bind(T* object) {
    Event e;
    e.object_ = object;
    e.tag_ = &detail::kMethodTag<Method>;
    e.call_ = [](void* o, const std::shared_ptr<std::function<R(A...)>>&, A... args) -> R {
      return (static_cast<T*>(o)->*Method)(std::forward<A>(args)...);
    };
    return e;
  }

  static Event From(std::function<R(A...)> fn) {
    Event e;
    if (!fn) return e;
    e.fn_ = std::make_shared<std::function<R(A...)>>(std::move(fn));
    e.call_ = [](void*, const std::shared_ptr<std::function<R(A...)>>& f, A... args) -> R {
      return (*f)(std::forward<A>(args)...);
    };
    return e;
  }

  bool Assigned() const noexcept { return call_ != nullptr; }
  explicit operator bool() const noexcept { return Assigned(); }
  void Clear() noexcept { *this = Event(); }
  // The object a bound method belongs to; nullptr for plain callables.
  void* Object() const noexcept { return object_; }

  // Calling an empty slot does nothing (and answers a default value).
  R operator()(A... args) const {
    if (!call_) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    return call_(object_, fn_, std::forward<A>(args)...);
  }

  // The thunk is left out: one method bound through a derived pointer type
  // gets a thunk of its own and is still the same method value.
  friend bool operator==(const Event& a, const Event& b) noexcept {
    return (a.call_ != nullptr) == (b.call_ != nullptr) && a.object_ == b.object_ && a.tag_ == b.tag_ && a.fn_ == b.fn_;
  }

 private:
  using Thunk = R (*)(void*, const std::shared_ptr<std::function<R(A...)>>&, A...);
  void* object_ = nullptr;
  const void* tag_ = nullptr;
  Thunk call_ = nullptr;
  std::shared_ptr<std::function<R(A...)>> fn_;
};

}  // namespace plat
