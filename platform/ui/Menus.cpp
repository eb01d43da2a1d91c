/*
 * Keeps a menu's entries as a tree of items under one root item, and turns a choice or a shortcut
 * key into a click. Each link is held twice, as the child's parent_ and as an entry in the
 * parent's items_, and both have to change together. UserClick and IsShortCut first check the
 * items on the way up to the root, then end in Click, which fires OnClick.
 */
#include "platform/ui/Menus.h"

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

// Ctrl+Y, with key code 0x59, gives 0x59 | 0x4000 = 0x4059. Key 0 without modifiers gives 0, which
// FindItem takes as no shortcut.
int ShortCut(Word key, ShiftState shift) {
  int sc = key;
  if (shift.Contains(ssShift)) sc |= scShift;
  if (shift.Contains(ssCtrl)) sc |= scCtrl;
  if (shift.Contains(ssAlt)) sc |= scAlt;
  return sc;
}

// ---- MenuItem ------------------------------------------------------------------

const ClassInfo& MenuItem::StaticClass() {
  static const ClassInfo& info = ClassBuilder<MenuItem>(u"TMenuItem", Component::StaticClass())
                                     .Text(u"Caption", &MenuItem::Caption, &MenuItem::SetCaption)
                                     .Boolean(u"Enabled", &MenuItem::Enabled, &MenuItem::SetEnabled)
                                     .Boolean(u"Visible", &MenuItem::Visible, &MenuItem::SetVisible)
                                     .Boolean(u"Checked", &MenuItem::Checked, &MenuItem::SetChecked)
                                     .Boolean(u"RadioItem", &MenuItem::RadioItem, &MenuItem::SetRadioItem)
                                     .Integer(u"GroupIndex", &MenuItem::GroupIndex, &MenuItem::SetGroupIndex)
                                     .Boolean(u"AutoCheck", &MenuItem::AutoCheck, &MenuItem::SetAutoCheck)
                                     .Integer(u"ShortCut", &MenuItem::GetShortCut, &MenuItem::SetShortCut)
                                     .Text(u"Hint", &MenuItem::Hint, &MenuItem::SetHint)
                                     .Integer(u"ImageIndex", &MenuItem::ImageIndex, &MenuItem::SetImageIndex)
                                     .Method(u"OnClick", &MenuItem::OnClick)
                                     .Register();
  return info;
}

MenuItem::MenuItem(Component* owner) : Component(owner) {}

MenuItem::~MenuItem() { Unlink(); }

// The items below go first, then this one leaves its parent's list. The destructor's Unlink then
// finds no parent and does nothing.
void MenuItem::BeforeDestruction() {
  Clear();
  Unlink();
}

void MenuItem::Unlink() {
  if (parent_) EraseFrom(parent_->items_, static_cast<const MenuItem*>(this));
  parent_ = nullptr;
}

Menu* MenuItem::GetParentMenu() const {
  const MenuItem* top = this;
  while (top->parent_) top = top->parent_;
  return top->menu_;
}

MenuItem* MenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw BoundsError(u"Menu index out of bounds (" + IntToStr(index) + u")");
  return items_[static_cast<std::size_t>(index)];
}

int MenuItem::IndexOf(const MenuItem* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) return static_cast<int>(i);
  return -1;
}

void MenuItem::Add(MenuItem* item) { Insert(Count(), item); }

void MenuItem::Insert(int index, MenuItem* item) {
  if (!item) return;
  // Walking up from this item finds both the item itself and an ancestor before anything moves, so
  // a refused call leaves the tree as it was.
  for (const MenuItem* p = this; p; p = p->parent_)
    if (p == item) throw ComponentError(u"A menu item cannot be placed under itself");
  if (item->parent_) item->parent_->Remove(item);
  // The index counts places after the item left its former parent. Adding the first of three items
  // again passes 3, the removal leaves two, and the index comes down to 2, the last place.
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void MenuItem::Remove(MenuItem* item) {
  if (item && item->parent_ == this) item->Unlink();
}

void MenuItem::Clear() {
  while (!items_.empty()) {
    MenuItem* c = items_.back();
    // Free normally takes the item off the list through Unlink. One that stays must be popped
    // below, or the loop would never end.
    c->Free();
    // An item already on its way out leaves the list here.
    if (!items_.empty() && items_.back() == c) {
      items_.pop_back();
      c->parent_ = nullptr;
    }
  }
}

void MenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  // Writes checked_ of the siblings directly, so they are not run through SetChecked. Unchecking a
  // radio item leaves the others alone, and its group may then have none checked.
  if (v && radioItem_ && parent_)
    for (MenuItem* s : parent_->items_)
      if (s != this && s->radioItem_ && s->groupIndex_ == groupIndex_) s->checked_ = false;
}

void MenuItem::Click() {
  if (autoCheck_) SetChecked(!checked_);
  OnClick(this);
}

bool MenuItem::UserClick() {
  if (IsLine()) return false;
  // Stops at the root item, whose own Enabled and Visible do not count.
  for (const MenuItem* p = this; p && !p->menu_; p = p->parent_)
    if (!p->enabled_ || !p->visible_) return false;
  RunGuarded([&] { Click(); });
  return true;
}

bool MenuItem::SetParentComponent(Component* parent) {
  if (auto* item = dynamic_cast<MenuItem*>(parent)) {
    item->Add(this);
    return true;
  }
  if (auto* menu = dynamic_cast<Menu*>(parent)) {
    menu->Items()->Add(this);
    return true;
  }
  return false;
}

// ---- Menu -----------------------------------------------------------------------

const ClassInfo& Menu::StaticClass() {
  static const ClassInfo& info = ClassBuilder<Menu>(u"TMenu", Component::StaticClass()).Abstract().Register();
  return info;
}

// The menu owns its root item as a component. Setting menu_ here is what lets GetParentMenu find
// the menu from an item below.
Menu::Menu(Component* owner) : Component(owner), items_(new MenuItem(this)) { items_->menu_ = this; }

Menu::~Menu() = default;

namespace {

MenuItem* FindShortCut(MenuItem* item, int sc) {
  for (MenuItem* i : item->ItemList()) {
    if (i->GetShortCut() == sc) return i;
    if (MenuItem* found = FindShortCut(i, sc)) return found;
  }
  return nullptr;
}

}  // namespace

MenuItem* Menu::FindItem(int shortCut) const {
  // Items without a shortcut hold 0, so a search for 0 would return the first of them.
  if (shortCut == 0) return nullptr;
  return FindShortCut(items_, shortCut);
}

bool Menu::IsShortCut(Word key, ShiftState shift) {
  MenuItem* item = FindItem(ShortCut(key, shift));
  if (!item) return false;
  // The first match decides: when it or an item above it is disabled, no later item with the same
  // shortcut is tried.
  for (MenuItem* p = item; p && p != items_; p = p->Parent())
    if (!p->Enabled()) return false;
  item->Click();
  return true;
}

// ---- PopupMenu, MainMenu ----------------------------------------------------------

const ClassInfo& PopupMenu::StaticClass() {
  static const ClassInfo& info = ClassBuilder<PopupMenu>(u"TPopupMenu", Menu::StaticClass())
                                     .Boolean(u"AutoPopup", &PopupMenu::AutoPopup, &PopupMenu::SetAutoPopup)
                                     .Method(u"OnPopup", &PopupMenu::OnPopup)
                                     .Register();
  return info;
}

PopupMenu::PopupMenu(Component* owner) : Menu(owner) {}

void PopupMenu::Popup(int x, int y) {
  // Position and count are set before OnPopup, so its handler can read them.
  popupX_ = x;
  popupY_ = y;
  ++popupCount_;
  OnPopup(this);
}

void PopupMenu::SetPopupComponent(Component* c) {
  if (c == popupComponent_) return;
  // The former component is no longer watched. The new one is, so that Notification can clear the
  // pointer when it is freed.
  if (popupComponent_) RemoveFreeNotification(popupComponent_);
  popupComponent_ = c;
  if (c) FreeNotification(c);
}

void PopupMenu::Notification(Component* c, Operation op) {
  Menu::Notification(c, op);
  if (op == opRemove && c == popupComponent_) popupComponent_ = nullptr;
}

const ClassInfo& MainMenu::StaticClass() {
  static const ClassInfo& info = ClassBuilder<MainMenu>(u"TMainMenu", Menu::StaticClass()).Register();
  return info;
}

}  // namespace plat::ui
