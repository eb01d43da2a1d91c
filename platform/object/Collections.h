#pragma once
// What window resources need beyond properties by name.
//
// Collection items (status panels, ribbon tab groups, the links of bar items)
// are small components owned by the component whose collection holds them,
// usually without a name, so that their properties are reached by name like
// any other. A component with collections answers AddCollectionItem.
//
// A component that a resource nests inside another component that is no
// parent control (a menu item in a menu, a bar item in the bar manager, a
// tab in the ribbon) takes its place there through SetParentComponent.
// Controls nested in controls simply take the outer one as their parent.
//
// A component whose columns a resource may list by field name (<Columns>, a
// grid's data-aware view) answers AddFieldColumn.
//
// A component that makes its fields only later (a dataset whose fields come
// from its table's schema when its data module connects) keeps what a
// resource says of each of them (<Field>) through AddFieldSettings.
#include <utility>
#include <vector>

#include "platform/object/Component.h"

namespace plat {

class CollectionItem : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit CollectionItem(Component* owner) : Component(owner) {}

  // Position in its collection; -1 when it belongs to none.
  virtual int Index() const = 0;
};

class CollectionOwner {
 public:
  // A new item at the end of the named collection ("Panels"); nullptr when
  // there is no collection of that name (any letter case).
  virtual Component* AddCollectionItem(WideView collection) = 0;
  // Frees every item of the named collection; false when there is none.
  virtual bool ClearCollection(WideView collection) = 0;

 protected:
  ~CollectionOwner() = default;
};

class NestedComponent {
 public:
  // Takes its place inside parent; false when parent cannot hold it.
  virtual bool SetParentComponent(Component* parent) = 0;
  // Declared at the top level of a resource, the component takes the root
  // as its parent (a control on a form); the others stay unplaced.
  virtual bool PlacedOnRoot() const { return false; }

 protected:
  ~NestedComponent() = default;
};

class FieldColumnOwner {
 public:
  // A new column at the end of the columns, bound to the field, named after
  // this component and the field, taking the field's display label as its
  // caption. band: its band in a banded kind, -1 for the first. Raises when the component cannot make it (no name to
  // make the column's name of, a band asked of a kind without bands, a duplicate).
  virtual Component* AddFieldColumn(WideView fieldName, int band) = 0;

 protected:
  ~FieldColumnOwner() = default;
};

// What a resource says of one field a component makes later: the field's
// name and its properties as the resource spells them, in their order.
struct FieldSettings {
  WideString field;
  std::vector<std::pair<WideString, WideString>> properties;
};

class FieldSettingsOwner {
 public:
  // Keeps the settings until the field is made. Raises when the component
  // cannot keep them (a field named twice, a property no field has).
  virtual void AddFieldSettings(FieldSettings settings) = 0;

 protected:
  ~FieldSettingsOwner() = default;
};

// Removes p from v when present; true when it was there.
template <class T>
bool EraseFrom(std::vector<T*>& v, const T* p) {
  for (auto it = v.begin(); it != v.end(); ++it)
    if (*it == p) {
      v.erase(it);
      return true;
    }
  return false;
}

}  // namespace plat
