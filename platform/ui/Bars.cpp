/*
 * Implements bars, the items they show, and the links that place an item on a bar or in a submenu.
 * A manager lists its items and bars, and a link joins a BarItemLinks list to a BarItem, which in
 * turn lists the links pointing at it. These relations are raw pointers kept on both sides, so
 * each setter and destruction step has to update both ends. User clicks enter through UserClick,
 * which checks Reachable before running the handlers guarded. Docked bars are also listed by their
 * form, which is realigned when their visibility or docking changes.
 */
#include "platform/ui/Bars.h"

#include <algorithm>

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menus.h"

namespace plat::ui {

namespace {

constexpr std::initializer_list<const char16_t*> kItemVisible = {u"ivNever", u"ivInCustomizing", u"ivAlways"};

}  // namespace

// ---- Links ----------------------------------------------------------------------

const ClassInfo& BarItemLink::StaticClass() {
  // The static local registers the class once, on the first call; later calls return the same
  // ClassInfo.
  static const ClassInfo& info = ClassBuilder<BarItemLink>(u"TdxBarItemLink", CollectionItem::StaticClass())
                                     .Object(u"Item", &BarItemLink::Item, &BarItemLink::SetItem)
                                     .Boolean(u"BeginGroup", &BarItemLink::BeginGroup, &BarItemLink::SetBeginGroup)
                                     .Boolean(u"Visible", &BarItemLink::Visible, &BarItemLink::SetVisible)
                                     .Register();
  return info;
}

// Stores the list pointer but doesn't enter the link in that list; BarItemLinks::Insert does that.
BarItemLink::BarItemLink(Component* owner, BarItemLinks* links) : CollectionItem(owner), links_(links) {}

// Keeps item_ and the item's own links_ in step: the link leaves the old item's list before it
// joins the new one. The free notification follows the same switch, so the link hears of the
// removal of its current item. Null just detaches.
void BarItemLink::SetItem(BarItem* item) {
  if (item == item_) return;
  if (item_) {
    EraseFrom(item_->links_, static_cast<const BarItemLink*>(this));
    RemoveFreeNotification(item_);
  }
  item_ = item;
  if (item_) {
    item_->links_.push_back(this);
    FreeNotification(item_);
  }
}

// Position found by a linear search, so it follows insertions and removals; -1 when the link
// belongs to no list.
int BarItemLink::Index() const {
  if (!links_) return -1;
  for (std::size_t i = 0; i < links_->links_.size(); ++i)
    if (links_->links_[i] == this) return static_cast<int>(i);
  return -1;
}

// Only ivAlways counts as showing; an item set to ivInCustomizing is treated like a hidden one
// here.
bool BarItemLink::Showing() const { return visible_ && item_ && item_->Visible() == ivAlways; }

// Unhooks the link from its item and its list while both pointers are still usable. Clear relies
// on this to shrink the list as it frees links.
void BarItemLink::BeforeDestruction() {
  SetItem(nullptr);
  if (links_) EraseFrom(links_->links_, static_cast<const BarItemLink*>(this));
  links_ = nullptr;
}

void BarItemLink::Notification(Component* c, Operation op) {
  CollectionItem::Notification(c, op);
  // The component is going away, so only the pointer is cleared and its links_ list is left alone.
  if (op == opRemove && item_ && c == static_cast<Component*>(item_)) item_ = nullptr;
}

BarItemLinks::~BarItemLinks() {
  // Links can outlive the list; without this their BeforeDestruction would erase from a destroyed
  // vector.
  for (BarItemLink* l : links_) l->links_ = nullptr;
}

BarItemLink* BarItemLinks::Items(int index) const {
  if (index < 0 || index >= Count()) throw BoundsError(u"Item link index out of bounds (" + IntToStr(index) + u")");
  return links_[static_cast<std::size_t>(index)];
}

BarItemLink* BarItemLinks::Add(BarItem* item) { return Insert(Count(), item); }

// The link is owned by the holder component, while the list only refers to it. The item may be
// null, as when AddCollectionItem creates a link whose properties are filled in later.
BarItemLink* BarItemLinks::Insert(int index, BarItem* item) {
  auto* link = new BarItemLink(&holder_, this);
  // A link created while its holder is loading has to be in the loading state as well.
  if (holder_.Loading()) BeginLoading(*link);
  // An index outside 0..Count() appends instead of raising: with 3 links, both -1 and 7 become 3.
  if (index < 0 || index > Count()) index = Count();
  links_.insert(links_.begin() + index, link);
  link->SetItem(item);
  return link;
}

void BarItemLinks::Clear() {
  // Works from the back and reads the list afresh each round, because freeing a link normally
  // erases it from links_.
  while (!links_.empty()) {
    BarItemLink* l = links_.back();
    l->Free();
    // If the link is still last after Free, it is taken out by hand; otherwise the loop would meet
    // it again and never end.
    if (!links_.empty() && links_.back() == l) {
      links_.pop_back();
      l->links_ = nullptr;
    }
  }
}

int BarItemLinks::IndexOfItem(const BarItem* item) const {
  for (std::size_t i = 0; i < links_.size(); ++i)
    if (links_[i]->Item() == item) return static_cast<int>(i);
  return -1;
}

// ---- Items ----------------------------------------------------------------------

const ClassInfo& BarItem::StaticClass() {
  static const ClassInfo& info = ClassBuilder<BarItem>(u"TdxBarItem", Component::StaticClass())
                                     .Abstract()
                                     .Object(u"BarManager", &BarItem::GetBarManager, &BarItem::SetBarManager)
                                     .Text(u"Caption", &BarItem::Caption, &BarItem::SetCaption)
                                     .Text(u"Hint", &BarItem::Hint, &BarItem::SetHint)
                                     .Text(u"Description", &BarItem::Description, &BarItem::SetDescription)
                                     .Boolean(u"Enabled", &BarItem::Enabled, &BarItem::SetEnabled)
                                     .Enumeration(u"Visible", kItemVisible, &BarItem::Visible, &BarItem::SetVisible)
                                     .Integer(u"ImageIndex", &BarItem::ImageIndex, &BarItem::SetImageIndex)
                                     .Integer(u"ShortCut", &BarItem::GetShortCut, &BarItem::SetShortCut)
                                     .Integer(u"Category", &BarItem::Category, &BarItem::SetCategory)
                                     .Method(u"OnClick", &BarItem::OnClick)
                                     .Register();
  return info;
}

BarItem::BarItem(Component* owner) : Component(owner) {
  // An item created with a manager as owner joins that manager at once; other owners leave it
  // unattached until SetBarManager or SetParentComponent is called.
  if (auto* m = dynamic_cast<BarManager*>(owner)) SetBarManager(m);
}

BarItem::~BarItem() {
  // Does nothing after BeforeDestruction, which has already cleared manager_.
  if (manager_) EraseFrom(manager_->items_, static_cast<const BarItem*>(this));
}

void BarItem::BeforeDestruction() {
  SetBarManager(nullptr);
  // Iterates over a copy, since SetItem(nullptr) erases the link from links_ during the loop. The
  // links themselves survive, with no item.
  for (BarItemLink* l : std::vector<BarItemLink*>(links_)) l->SetItem(nullptr);
}

// Moves the item between managers. It is appended to the new manager's list, so its index there
// follows the order of joining. Null leaves it without a manager.
void BarItem::SetBarManager(BarManager* m) {
  if (m == manager_) return;
  if (manager_) EraseFrom(manager_->items_, static_cast<const BarItem*>(this));
  manager_ = m;
  if (m) m->items_.push_back(this);
}

void BarItem::Click() { OnClick(this); }

// The path for a click by the user: it returns false, with no event, when the item isn't
// reachable. Calling Click directly skips that check.
bool BarItem::UserClick() {
  if (!Reachable()) return false;
  RunGuarded([&] { Click(); });
  return true;
}

// Accepts only a manager as parent; false tells the caller that nothing was changed.
bool BarItem::SetParentComponent(Component* parent) {
  auto* m = dynamic_cast<BarManager*>(parent);
  if (!m) return false;
  SetBarManager(m);
  return true;
}

const ClassInfo& BarButton::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<BarButton>(u"TdxBarButton", BarItem::StaticClass())
          .Enumeration(u"ButtonStyle", {u"bsDefault", u"bsChecked", u"bsDropDown", u"bsCheckedDropDown"},
                       &BarButton::ButtonStyle, &BarButton::SetButtonStyle)
          .Boolean(u"Down", &BarButton::Down, &BarButton::SetDown)
          .Integer(u"GroupIndex", &BarButton::GroupIndex, &BarButton::SetGroupIndex)
          .Boolean(u"AllowAllUp", &BarButton::AllowAllUp, &BarButton::SetAllowAllUp)
          .Integer(u"LargeImageIndex", &BarButton::LargeImageIndex, &BarButton::SetLargeImageIndex)
          .Object(u"DropDownMenu", &BarButton::DropDownMenu, &BarButton::SetDropDownMenu)
          .Register();
  return info;
}

BarButton::BarButton(Component* owner) : BarItem(owner) {}

void BarButton::SetDown(bool v) {
  if (v == down_) return;
  // In a group that doesn't allow all buttons up, the down button can't be released by itself.
  // Loading is exempt, so stored values are applied whatever order the properties come in.
  if (!v && groupIndex_ != 0 && !allowAllUp_ && !Loading()) return;
  down_ = v;
  // Pressing a grouped button releases the others of the same group and manager. With A and B in
  // group 1 and A down, B.SetDown(true) leaves only B down. down_ is written directly because
  // SetDown(false) would refuse when allowAllUp_ is off. Group 0 means independent.
  if (v && groupIndex_ != 0 && GetBarManager())
    for (BarItem* i : GetBarManager()->ItemList())
      if (auto* b = dynamic_cast<BarButton*>(i); b && b != this && b->groupIndex_ == groupIndex_) b->down_ = false;
}

// Moves the free notification along with the pointer, so that Notification can clear it when the
// menu is removed.
void BarButton::SetDropDownMenu(PopupMenu* m) {
  if (m == dropDownMenu_) return;
  if (dropDownMenu_) RemoveFreeNotification(dropDownMenu_);
  dropDownMenu_ = m;
  if (m) FreeNotification(m);
}

void BarButton::Notification(Component* c, Operation op) {
  BarItem::Notification(c, op);
  if (op == opRemove && dropDownMenu_ && c == static_cast<Component*>(dropDownMenu_)) dropDownMenu_ = nullptr;
}

void BarButton::Click() {
  // Toggled before the event, so an OnClick handler reads the new Down state. If SetDown refuses
  // the release, OnClick still fires.
  if (style_ == bsChecked || style_ == bsCheckedDropDown) SetDown(!down_);
  BarItem::Click();
}

const ClassInfo& BarLargeButton::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<BarLargeButton>(u"TdxBarLargeButton", BarButton::StaticClass()).Register();
  return info;
}

const ClassInfo& BarSubItem::StaticClass() {
  // TdxBarContainerItem exists only as an abstract entry in the class info; the C++ base is
  // BarItem itself.
  static const ClassInfo& info =
      ClassBuilder<BarSubItem>(u"TdxBarSubItem", AbstractClass(u"TdxBarContainerItem", &BarItem::StaticClass()))
          .Method(u"OnPopup", &BarSubItem::OnPopup)
          .Register();
  return info;
}

BarSubItem::BarSubItem(Component* owner) : BarItem(owner), links_(*this) {}

void BarSubItem::Popup() { OnPopup(this); }

bool BarSubItem::UserClick() {
  if (!Reachable()) return false;
  // Both events run in one guarded call: an exception from Click skips Popup.
  RunGuarded([&] {
    Click();
    Popup();
  });
  return true;
}

// Returns a new empty link for ItemLinks and null for any other collection name.
Component* BarSubItem::AddCollectionItem(WideView collection) {
  return SameText(collection, u"ItemLinks") ? links_.Add() : nullptr;
}

bool BarSubItem::ClearCollection(WideView collection) {
  if (!SameText(collection, u"ItemLinks")) return false;
  links_.Clear();
  return true;
}

// ---- Bar ------------------------------------------------------------------------

const ClassInfo& Bar::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Bar>(u"TdxBar", Component::StaticClass())
          .Object(u"BarManager", &Bar::GetBarManager, &Bar::SetBarManager)
          .Text(u"Caption", &Bar::Caption, &Bar::SetCaption)
          .Boolean(u"Visible", &Bar::Visible, &Bar::SetVisible)
          .Enumeration(u"DockingStyle", {u"dsNone", u"dsLeft", u"dsTop", u"dsRight", u"dsBottom"}, &Bar::DockingStyle,
                       &Bar::SetDockingStyle)
          .Register();
  return info;
}

Bar::Bar(Component* owner) : Component(owner), links_(*this) {
  if (auto* m = dynamic_cast<BarManager*>(owner)) SetBarManager(m);
}

// Covers a bar whose BeforeDestruction did not run; it leaves both lists but doesn't realign the
// form.
Bar::~Bar() {
  if (manager_) EraseFrom(manager_->bars_, static_cast<const Bar*>(this));
  if (dockedOn_) EraseFrom(dockedOn_->dockedBars_, this);
}

void Bar::BeforeDestruction() {
  SetBarManager(nullptr);
  if (Form* form = dockedOn_) {
    // Cleared and erased before AlignControls, so the form lays out its controls without this bar.
    // A hidden bar needs no new layout.
    dockedOn_ = nullptr;
    EraseFrom(form->dockedBars_, this);
    if (visible_) form->AlignControls();
  }
}

void Bar::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Realign();
}

// Docks on the owner when that is a form; with dsNone or another kind of owner the bar leaves the
// form it was docked on. Changing from one side to another, say dsTop to dsLeft, keeps the
// existing entry in dockedBars_ and so the bar's place among the docked bars.
void Bar::SetDockingStyle(BarDockingStyle v) {
  if (v == dockingStyle_) return;
  dockingStyle_ = v;
  Form* form = Owner() ? Owner()->AsForm() : nullptr;
  if (v == dsNone || !form) {
    if (dockedOn_) EraseFrom(dockedOn_->dockedBars_, this);
    // dockedOn_ is emptied first and the old form realigned through the local pointer; the Realign
    // at the end then does nothing.
    form = std::exchange(dockedOn_, nullptr);
    if (form) form->AlignControls();
  } else if (!dockedOn_) {
    dockedOn_ = form;
    form->dockedBars_.push_back(this);
  }
  // Bounds from the previous side no longer apply, so they are reset before the form aligns again.
  std::fill(std::begin(bounds_), std::end(bounds_), 0);
  Realign();
}

void Bar::Realign() {
  if (dockedOn_) dockedOn_->AlignControls();
}

void Bar::SetBarManager(BarManager* m) {
  if (m == manager_) return;
  if (manager_) EraseFrom(manager_->bars_, static_cast<const Bar*>(this));
  manager_ = m;
  if (m) m->bars_.push_back(this);
}

bool Bar::SetParentComponent(Component* parent) {
  auto* m = dynamic_cast<BarManager*>(parent);
  if (!m) return false;
  SetBarManager(m);
  return true;
}

Component* Bar::AddCollectionItem(WideView collection) {
  return SameText(collection, u"ItemLinks") ? links_.Add() : nullptr;
}

bool Bar::ClearCollection(WideView collection) {
  if (!SameText(collection, u"ItemLinks")) return false;
  links_.Clear();
  return true;
}

// ---- BarManager -----------------------------------------------------------------

const ClassInfo& BarManager::StaticClass() {
  static const ClassInfo& info = ClassBuilder<BarManager>(u"TdxBarManager", Component::StaticClass())
                                     .Object(u"Images", &BarManager::Images, &BarManager::SetImages)
                                     .Object(u"LargeImages", &BarManager::LargeImages, &BarManager::SetLargeImages)
                                     .Text(u"LookAndFeel.SkinName", &BarManager::SkinName, &BarManager::SetSkinName)
                                     .Text(u"Categories", &BarManager::Categories, &BarManager::SetCategories)
                                     .Register();
  return info;
}

BarManager::BarManager(Component* owner) : Component(owner) {}

BarManager::~BarManager() {
  // Items and bars aren't freed here. Clearing their back pointers keeps those that live longer
  // from erasing themselves from destroyed lists.
  for (BarItem* i : items_) i->manager_ = nullptr;
  for (Bar* b : bars_) b->manager_ = nullptr;
}

BarItem* BarManager::Items(int index) const {
  if (index < 0 || index >= ItemCount()) throw BoundsError(u"Bar item index out of bounds (" + IntToStr(index) + u")");
  return items_[static_cast<std::size_t>(index)];
}

Bar* BarManager::Bars(int index) const {
  if (index < 0 || index >= BarCount()) throw BoundsError(u"Bar index out of bounds (" + IntToStr(index) + u")");
  return bars_[static_cast<std::size_t>(index)];
}

// Only the outermost call counts as an update: from a lock count of 2, the first call gives 1 and
// the second gives 0 and raises updates_. An unmatched call is ignored, so the count never goes
// below zero.
void BarManager::EndUpdate() {
  if (lockCount_ == 0) return;
  if (--lockCount_ == 0) ++updates_;
}

void BarManager::SetImages(CustomImageList* v) {
  // Both properties may hold the same list. The notification is then kept, because largeImages_
  // still needs to hear of its removal.
  if (images_ && images_ != largeImages_) RemoveFreeNotification(images_);
  images_ = v;
  if (v) FreeNotification(v);
}

void BarManager::SetLargeImages(CustomImageList* v) {
  if (largeImages_ && largeImages_ != images_) RemoveFreeNotification(largeImages_);
  largeImages_ = v;
  if (v) FreeNotification(v);
}

void BarManager::Notification(Component* c, Operation op) {
  Component::Notification(c, op);
  if (op != opRemove) return;
  // Two separate tests, since one image list can fill both roles and both pointers must then be
  // cleared.
  if (c == static_cast<Component*>(images_)) images_ = nullptr;
  if (c == static_cast<Component*>(largeImages_)) largeImages_ = nullptr;
}

}  // namespace plat::ui
