/*
 * Implements the ownership tree that components form, and the teardown, naming and loading rules
 * that depend on it. Each component holds a list of those it owns, and each of these points back,
 * so insertion, removal and freeing update both sides together. Free() runs a component's
 * destruction in a fixed order and tells the owner, the linked components and the observers on the
 * way. Names are unique within one owner, ignoring case, and are found by scanning or through a
 * hash table built on demand. Loading brackets a resource read: BeginLoading marks the tree,
 * EndLoading clears the marks and then calls Loaded.
 */
#include "platform/object/Component.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>

#include "platform/core/Text.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/ClassInfo.h"

namespace plat {

namespace {
EventExceptionHandler& ExceptionHandler() {
  static EventExceptionHandler h = nullptr;
  return h;
}
}  // namespace

// When AfterConstruction throws anything at all, c is freed before the error goes on, so the
// caller's pointer must not be used afterwards.
void CompleteConstruction(Component* c) {
  try {
    c->AfterConstruction();
  } catch (...) {
    c->Free();
    throw;
  }
}

void SetEventExceptionHandler(EventExceptionHandler handler) { ExceptionHandler() = handler; }

void HandleEventException(const std::exception& e) {
  if (EventExceptionHandler h = ExceptionHandler()) {
    h(e);
    return;
  }
  // Reached only without an installed handler; an installed one receives aborts too and has to
  // drop them itself.
  if (dynamic_cast<const AbortError*>(&e)) return;
  std::cerr << U8(ExceptionMessage(e)) << '\n';
}

namespace {

void Erase(std::vector<Component*>& v, Component* c) {
  auto it = std::find(v.begin(), v.end(), c);
  if (it != v.end()) v.erase(it);
}

// A form or data module among them reads resources of its own and loads
// on its own: it is left out, with what it owns.
void CollectOwned(Component& c, std::vector<Component*>& out) {
  // Lists an owner before what it owns: if c owns A, which owns B, and also a form F, out gains A
  // and B but neither F nor its contents.
  for (Component* o : c.ComponentList()) {
    if (o->IsLookupRoot()) continue;
    out.push_back(o);
    CollectOwned(*o, out);
  }
}

}  // namespace

const ClassInfo& Component::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Component>(u"TComponent", AbstractClass(u"TPersistent", &AbstractClass(u"TObject", nullptr)))
          .Text(u"Name", &Component::Name, &Component::SetName)
          .Integer(u"Tag", &Component::Tag, &Component::SetTag)
          .Register();
  return info;
}

const ClassInfo& Component::Class() const { return StaticClass(); }

Component::Component(Component* owner) {
  if (owner) owner->InsertComponent(this);
}

Component::~Component() {
  // Free() leaves nothing behind; this only covers a component deleted by
  // a derived class's own means.
  if (owner_) owner_->Detach(this, false);
  byName_.reset();
  while (!components_.empty()) {
    Component* c = components_.front();
    UnindexName(c);
    components_.erase(components_.begin());
    c->owner_ = nullptr;
    c->Free();
  }
}

// The order matters: BeforeDestruction sees the owned components, these go next, then the owner is
// told, then linked components and observers. The delete comes last, so everyone notified still
// receives a pointer to a live object.
void Component::Free() {
  if (freeing_) return;
  // Set before any outside code runs, so a handler that frees this component again returns at once
  // instead of deleting it twice.
  freeing_ = true;
  MarkDestroying();
  try {
    BeforeDestruction();
  } catch (const std::exception& e) {
    // A failing handler is reported and destruction carries on.
    HandleEventException(e);
  }
  byName_.reset();
  // The front is read afresh on each pass because freeing one component may remove others from
  // this list. A look-up made meanwhile can rebuild the name table, hence the unindexing.
  while (!components_.empty()) {
    Component* c = components_.front();
    UnindexName(c);
    components_.erase(components_.begin());
    // With its owner cleared, the child's own Free() skips the owner steps and does not touch this
    // list.
    c->owner_ = nullptr;
    c->Free();
  }
  if (owner_) {
    // Must precede Detach, which clears owner_.
    owner_->ForgetMember(*this);
    owner_->Detach(this, !owner_->Destroying());
  }

  std::vector<Component*> notifies;
  // Swapped into a local list, since a Notification may change freeNotifies_ during the walk.
  notifies.swap(freeNotifies_);
  for (Component* x : notifies) {
    Erase(x->freeNotifies_, this);
    x->Notification(this, opRemove);
  }
  std::vector<FreeObserver*> observers;
  observers.swap(observers_);
  for (FreeObserver* o : observers) o->ComponentFreed(this);
  delete this;
}

void Component::MarkDestroying() {
  // The whole subtree is marked before any of it is freed, which lets Notification stop passing
  // news around inside a dying tree.
  state_.Include(csDestroying);
  for (Component* c : components_) c->MarkDestroying();
}

const WideString& Component::ClassName() const { return Class().Name(); }

bool Component::InheritsFrom(WideView className) const { return Class().InheritsFrom(className); }

void Component::SetName(WideView name) {
  // The comparison is exact, so a change of case alone, "edit" to "Edit", goes on; the look-up
  // below then finds this component itself, which is no duplicate.
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name))
    throw ComponentError(u"\"" + WideString(name) + u"\" is not a valid component name");
  if (owner_ && !name.empty()) {
    Component* other = owner_->FindComponent(name);
    if (other && other != this) throw ComponentError(u"A component named " + WideString(name) + u" already exists");
  }
  // The table is keyed by the old name, so the entry has to go before name_ changes.
  if (owner_) owner_->UnindexName(this);
  name_ = WideString(name);
  if (owner_) owner_->IndexName(this);
}

Component* Component::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return components_[static_cast<std::size_t>(index)];
}

int Component::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

struct Component::NameIndex {
  std::unordered_map<WideString, Component*, TextHash, TextEq> byName;
};

namespace {
// With 31 owned components a look-up still scans the list; with 32 it builds the table, which then
// stays in use even if the count drops.
constexpr std::size_t kHashedFrom = 32;
}

void Component::IndexName(Component* c) const {
  if (byName_ && !c->name_.empty()) byName_->byName.emplace(c->name_, c);
}

void Component::UnindexName(const Component* c) const {
  if (!byName_ || c->name_.empty()) return;
  auto it = byName_->byName.find(WideView(c->name_));
  // The entry is erased only if it belongs to c, so another component's entry under an equal name
  // survives.
  if (it != byName_->byName.end() && it->second == c) byName_->byName.erase(it);
}

Component* Component::FindComponent(WideView name) const {
  if (name.empty()) return nullptr;
  if (!byName_) {
    if (components_.size() < kHashedFrom) {
      for (Component* c : components_)
        if (SameText(c->name_, name)) return c;
      return nullptr;
    }
    byName_ = std::make_unique<NameIndex>();
    byName_->byName.reserve(components_.size() * 2);
    for (Component* c : components_) IndexName(c);
  }
  auto it = byName_->byName.find(name);
  return it == byName_->byName.end() ? nullptr : it->second;
}

void Component::InsertComponent(Component* c) {
  if (!c || c->owner_ == this) return;
  if (c == this) throw ComponentError(u"A component cannot own itself");
  // Walks up the owners to refuse a cycle, which would make the recursive walks endless.
  for (Component* o = owner_; o; o = o->owner_)
    if (o == c) throw ComponentError(u"A component cannot own its own owner");
  if (!c->name_.empty() && FindComponent(c->name_))
    throw ComponentError(u"A component named " + c->name_ + u" already exists");
  // All checks come before this step, so a refused insertion leaves c with its former owner.
  if (c->owner_) c->owner_->RemoveComponent(c);
  components_.push_back(c);
  IndexName(c);
  c->owner_ = this;
  if (Designing()) c->SetDesigning(true);
  if (!Destroying()) Notification(c, opInsert);
}

void Component::RemoveComponent(Component* c) {
  if (!c || c->owner_ != this) return;
  Detach(c, !Destroying());
}

void Component::Detach(Component* c, bool notify) {
  UnindexName(c);
  Erase(components_, c);
  c->owner_ = nullptr;
  if (notify) Notification(c, opRemove);
}

void Component::SetDesigning(bool designing) {
  if (designing)
    state_.Include(csDesigning);
  else
    state_.Exclude(csDesigning);
  for (Component* c : components_) c->SetDesigning(designing);
}

// The link is recorded on both sides, once each, so whichever component is freed first can erase
// itself from the other's list.
void Component::FreeNotification(Component* c) {
  if (!c || c == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), c) == freeNotifies_.end()) freeNotifies_.push_back(c);
  if (std::find(c->freeNotifies_.begin(), c->freeNotifies_.end(), this) == c->freeNotifies_.end())
    c->freeNotifies_.push_back(this);
}

void Component::RemoveFreeNotification(Component* c) {
  if (!c) return;
  Erase(freeNotifies_, c);
  Erase(c->freeNotifies_, this);
}

void Component::AddFreeObserver(FreeObserver* o) {
  if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Component::RemoveFreeObserver(FreeObserver* o) {
  auto it = std::find(observers_.begin(), observers_.end(), o);
  if (it != observers_.end()) observers_.erase(it);
}

void Component::Notification(Component* c, Operation op) {
  // Done before the early return, so the link is dropped even while this component is being
  // destroyed.
  if (op == opRemove && c) RemoveFreeNotification(c);
  // Only a removal concerns the other components (a reference to the one
  // going away); no component reacts to another's insertion, and handing
  // every insertion to every owned component made building a window
  // quadratic in its components. The owner itself still hears of it.
  if (Destroying() || op == opInsert) return;
  // The list may change while a component reacts; walk a copy.
  std::vector<Component*> owned = components_;
  for (Component* o : owned)
    if (o != c) o->Notification(c, op);
}

void Component::ForgetMember(Component& c) {
  if (!members_ || Destroying()) return;
  for (const detail::MemberSlot& m : *members_) {
    // The cast yields null when c is not of the member's class. Otherwise it gives the address as
    // that class sees it, which under multiple inheritance can differ from the Component address.
    void* typed = CastToPointee(c, *m.pointerType);
    // Every member is a pointer to a class; its bits are read as such.
    if (typed && *static_cast<void**>(m.slot) == typed) m.store(m.slot, nullptr);
  }
}

void Component::AddMemberSlot(const detail::MemberSlot& slot) {
  if (!members_) members_ = std::make_unique<std::vector<detail::MemberSlot>>();
  members_->push_back(slot);
}

// The plat:: qualifier picks the free function; the bare name would find this member instead.
Variant Component::GetPropertyByName(WideView name) const { return plat::GetPropertyByName(*this, name); }

void Component::SetPropertyByName(WideView name, const Variant& value) { plat::SetPropertyByName(*this, name, value); }

bool Component::HasProperty(WideView name) const { return plat::HasProperty(*this, name); }

std::vector<const PropInfo*> Component::PropertyList() const { return plat::PropertyList(*this); }

void BeginLoading(Component& root) {
  root.state_.Include(csLoading);
  std::vector<Component*> all;
  CollectOwned(root, all);
  for (Component* c : all) c->state_.Include(csLoading);
}

void EndLoading(Component& root) {
  std::vector<Component*> all;
  // Collected anew, so components created during the read get their Loaded call too.
  CollectOwned(root, all);
  root.state_.Exclude(csLoading);
  for (Component* c : all) c->state_.Exclude(csLoading);
  // Starts only after every mark is cleared, so no Loaded finds a collected component still
  // loading; the root comes last.
  for (Component* c : all) c->Loaded();
  root.Loaded();
}

}  // namespace plat
