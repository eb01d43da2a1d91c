#pragma once
// The bar manager with its items (buttons, large buttons, sub-menus) and
// bars. An item belongs to the form like every component of a window and is
// registered with a bar manager; bars and sub-menus show items through links,
// so one item may appear in several places. The ribbon (Ribbon.h) shows bars
// as the groups of its tabs.
//
// Item visibility has three values: ivAlways (shown), ivNever (hidden) and
// ivInCustomizing (shown only while a person customises the bars, so hidden
// in use). A person reaches an item only when it is enabled and ivAlways.
#include <vector>

#include "platform/object/Collections.h"
#include "platform/ui/Control.h"
#include "platform/ui/Types.h"

namespace plat::ui {

class Bar;
class BarItem;
class BarItemLinks;
class BarManager;
class CustomImageList;
class Form;
class PopupMenu;

enum BarItemVisible { ivNever, ivInCustomizing, ivAlways };
// Where a bar shows outside the ribbon: docked at a side of the form that
// owns it, or nowhere of its own (dsNone: a ribbon group shows it).
enum BarDockingStyle { dsNone, dsLeft, dsTop, dsRight, dsBottom };
enum BarButtonStyle { bsDefault, bsChecked, bsDropDown, bsCheckedDropDown };

// One place of an item on a bar or in a sub-menu. A link whose item is
// freed stays without an item and shows nothing.
class BarItemLink : public CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  BarItemLink(Component* owner, BarItemLinks* links);

  BarItem* Item() const { return item_; }
  void SetItem(BarItem* item);
  bool BeginGroup() const { return beginGroup_; }
  void SetBeginGroup(bool v) { beginGroup_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int Index() const override;
  // Shown: visible, with an item that is ivAlways.
  bool Showing() const;

 protected:
  void BeforeDestruction() override;
  void Notification(Component* c, Operation op) override;

 private:
  friend class BarItemLinks;
  BarItemLinks* links_;
  BarItem* item_ = nullptr;
  bool beginGroup_ = false;
  bool visible_ = true;
};

// The links of a bar or a sub-menu, in order; the links are owned by it.
class BarItemLinks {
 public:
  explicit BarItemLinks(Component& holder) : holder_(holder) {}
  BarItemLinks(const BarItemLinks&) = delete;
  BarItemLinks& operator=(const BarItemLinks&) = delete;
  ~BarItemLinks();

  int Count() const { return static_cast<int>(links_.size()); }
  // Raises BoundsError outside 0..Count()-1.
  BarItemLink* Items(int index) const;
  const std::vector<BarItemLink*>& List() const { return links_; }
  // A new link to item, last or at index.
  BarItemLink* Add(BarItem* item = nullptr);
  BarItemLink* Insert(int index, BarItem* item);
  // Frees every link.
  void Clear();
  // Position of the first link to item; -1 when none.
  int IndexOfItem(const BarItem* item) const;

 private:
  friend class BarItemLink;
  Component& holder_;
  std::vector<BarItemLink*> links_;
};

class BarItem : public Component, public NestedComponent {
 public:
  PLAT_DECLARE_CLASS()
  // An item made with a bar manager as its owner is registered with it.
  explicit BarItem(Component* owner);

  BarManager* GetBarManager() const { return manager_; }
  void SetBarManager(BarManager* m);
  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }
  const WideString& Hint() const { return hint_; }
  void SetHint(WideView v) { hint_ = WideString(v); }
  const WideString& Description() const { return description_; }
  void SetDescription(WideView v) { description_ = WideString(v); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  BarItemVisible Visible() const { return visible_; }
  void SetVisible(BarItemVisible v) { visible_ = v; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }
  int GetShortCut() const { return shortCut_; }
  void SetShortCut(int v) { shortCut_ = v; }
  int Category() const { return category_; }
  void SetCategory(int v) { category_ = v; }

  // The links that show this item, in the order they were made.
  const std::vector<BarItemLink*>& Links() const { return links_; }

  // Fires OnClick.
  virtual void Click();
  // A person clicking the item: false when it is disabled or not ivAlways.
  // Errors of the handlers are shown, as the message loop does.
  virtual bool UserClick();
  bool Reachable() const { return enabled_ && visible_ == ivAlways; }

  // A resource nests items in the bar manager.
  bool SetParentComponent(Component* parent) override;

  NotifyEvent OnClick;

 protected:
  ~BarItem() override;
  void BeforeDestruction() override;

 private:
  friend class BarItemLink;
  friend class BarManager;
  BarManager* manager_ = nullptr;
  std::vector<BarItemLink*> links_;
  WideString caption_;
  WideString hint_;
  WideString description_;
  int imageIndex_ = -1;
  int shortCut_ = 0;
  int category_ = 0;
  bool enabled_ = true;
  BarItemVisible visible_ = ivAlways;
};

class BarButton : public BarItem {
 public:
  PLAT_DECLARE_CLASS()
  explicit BarButton(Component* owner);

  BarButtonStyle ButtonStyle() const { return style_; }
  void SetButtonStyle(BarButtonStyle v) { style_ = v; }
  // With a GroupIndex, putting a button down raises the other buttons of
  // its group (same bar manager); without AllowAllUp the last one down
  // stays down.
  bool Down() const { return down_; }
  void SetDown(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  int LargeImageIndex() const { return largeImageIndex_; }
  void SetLargeImageIndex(int v) { largeImageIndex_ = v; }
  PopupMenu* DropDownMenu() const { return dropDownMenu_; }
  void SetDropDownMenu(PopupMenu* m);

  // A checked style toggles Down first, then OnClick.
  void Click() override;

 protected:
  void Notification(Component* c, Operation op) override;

 private:
  PopupMenu* dropDownMenu_ = nullptr;
  BarButtonStyle style_ = bsDefault;
  int groupIndex_ = 0;
  int largeImageIndex_ = -1;
  bool down_ = false;
  bool allowAllUp_ = false;
};

class BarLargeButton : public BarButton {
 public:
  PLAT_DECLARE_CLASS()
  explicit BarLargeButton(Component* owner) : BarButton(owner) {}
};

// A sub-menu: its links are the items it opens.
class BarSubItem : public BarItem, public CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit BarSubItem(Component* owner);

  BarItemLinks& ItemLinks() { return links_; }
  const BarItemLinks& ItemLinks() const { return links_; }
  // Opening the sub-menu: OnPopup, where the window may fill the links.
  void Popup();
  // A person clicking the sub-menu: OnClick, then it opens.
  bool UserClick() override;

  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

  NotifyEvent OnPopup;

 private:
  BarItemLinks links_;
};

// A tool bar: a captioned row of links, shown as the group of a ribbon tab
// or docked at a side of its form. A docked bar that is visible takes a
// strip of the form (across the form at the top and bottom, down it at the
// left and right) before the form's aligned controls are laid out.
class Bar : public Component, public NestedComponent, public CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  // The strip a docked bar takes: its height at the top and bottom, its
  // width at the left and right (a column of captioned buttons).
  static constexpr int kDockedHeight = 26;
  static constexpr int kDockedWidth = 40;

  // A bar made with a bar manager as its owner is registered with it.
  explicit Bar(Component* owner);

  BarManager* GetBarManager() const { return manager_; }
  void SetBarManager(BarManager* m);
  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }
  // Showing or hiding a docked bar lays its form out again.
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  BarItemLinks& ItemLinks() { return links_; }
  const BarItemLinks& ItemLinks() const { return links_; }
  // Docking at a side of the owner form, which must be a form for any
  // style but dsNone (else the bar stays undocked).
  BarDockingStyle DockingStyle() const { return dockingStyle_; }
  void SetDockingStyle(BarDockingStyle v);
  // Where the form laid the docked bar out, in the form's coordinates;
  // empty while the bar is hidden or not docked.
  int Left() const { return bounds_[0]; }
  int Top() const { return bounds_[1]; }
  int Width() const { return bounds_[2]; }
  int Height() const { return bounds_[3]; }

  bool SetParentComponent(Component* parent) override;
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 protected:
  ~Bar() override;
  void BeforeDestruction() override;

 private:
  friend class BarManager;
  friend class Form;
  // The owner form lays its docked bars out again.
  void Realign();
  BarManager* manager_ = nullptr;
  BarItemLinks links_;
  WideString caption_;
  // The form the bar is docked on (its owner while docked).
  Form* dockedOn_ = nullptr;
  int bounds_[4] = {0, 0, 0, 0};
  BarDockingStyle dockingStyle_ = dsNone;
  bool visible_ = true;
};

class BarManager : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit BarManager(Component* owner);

  // The items and bars registered with the manager, in registration order.
  int ItemCount() const { return static_cast<int>(items_.size()); }
  BarItem* Items(int index) const;  // raises BoundsError
  const std::vector<BarItem*>& ItemList() const { return items_; }
  int BarCount() const { return static_cast<int>(bars_.size()); }
  Bar* Bars(int index) const;  // raises BoundsError
  const std::vector<Bar*>& BarList() const { return bars_; }

  // Brackets a run of changes; the bars are brought up to date after the
  // last EndUpdate. Calls must pair (an extra EndUpdate is ignored).
  void BeginUpdate() { ++lockCount_; }
  void EndUpdate();
  bool IsUpdateLocked() const { return lockCount_ > 0; }
  // Times the bars were brought up to date after an update.
  int UpdateCount() const { return updates_; }

  CustomImageList* Images() const { return images_; }
  void SetImages(CustomImageList* v);
  CustomImageList* LargeImages() const { return largeImages_; }
  void SetLargeImages(CustomImageList* v);
  const WideString& SkinName() const { return skinName_; }
  void SetSkinName(WideView v) { skinName_ = WideString(v); }
  // Category names, one per line.
  const WideString& Categories() const { return categories_; }
  void SetCategories(WideView v) { categories_ = WideString(v); }

 protected:
  ~BarManager() override;
  void Notification(Component* c, Operation op) override;

 private:
  friend class BarItem;
  friend class Bar;
  std::vector<BarItem*> items_;
  std::vector<Bar*> bars_;
  CustomImageList* images_ = nullptr;
  CustomImageList* largeImages_ = nullptr;
  WideString skinName_;
  WideString categories_ = u"Default";
  int lockCount_ = 0;
  int updates_ = 0;
};

}  // namespace plat::ui
