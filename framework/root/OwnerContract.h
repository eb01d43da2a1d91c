#pragma once
// A data module reaches its window through a contract interface the window
// implements. Finding it is a cross-cast through a deep class tree, and the
// document rules ask for it on every field they write, so the answer is kept
// while the owner stays the same object of the same class.
#include <typeinfo>

#include "platform/object/Component.h"

template <class Contract>
class TOwnerContract {
 public:
  Contract* Of(plat::Component* owner) const {
    const std::type_info* type = owner ? &typeid(*owner) : nullptr;
    if (owner != owner_ || type != type_) {
      owner_ = owner;
      type_ = type;
      contract_ = dynamic_cast<Contract*>(owner);
    }
    return contract_;
  }

 private:
  mutable plat::Component* owner_ = nullptr;
  mutable const std::type_info* type_ = nullptr;
  mutable Contract* contract_ = nullptr;
};
