#pragma once
// Popup and main menus with their trees of menu items. The items belong to
// the form like every component of a window (the form owns and frees them);
// an item holds the items under it and frees them with itself.
//
// A person choosing an item clicks it. Hidden items keep their shortcuts:
// the design menu's undo and redo items are hidden and still answer Ctrl+Y
// and Shift+Ctrl+Z.
#include <vector>

#include "platform/object/Collections.h"
#include "platform/ui/Control.h"
#include "platform/ui/Types.h"

namespace plat::ui {

class Menu;

// Shortcuts as the system stores them: the key code plus these bits.
constexpr int scShift = 0x2000;
constexpr int scCtrl = 0x4000;
constexpr int scAlt = 0x8000;
int ShortCut(Word key, ShiftState shift);

class MenuItem : public Component, public NestedComponent {
 public:
  PLAT_DECLARE_CLASS()
  explicit MenuItem(Component* owner);

  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }
  // A separator line (caption "-").
  bool IsLine() const { return caption_ == u"-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Checked() const { return checked_; }
  // Checking a radio item unchecks the radio items of its group beside it.
  void SetChecked(bool v);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool v) { radioItem_ = v; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  // A click toggles Checked before OnClick.
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool v) { autoCheck_ = v; }
  int GetShortCut() const { return shortCut_; }
  void SetShortCut(int v) { shortCut_ = v; }
  const WideString& Hint() const { return hint_; }
  void SetHint(WideView v) { hint_ = WideString(v); }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }

  // ---- The tree ----------------------------------------------------------
  MenuItem* Parent() const { return parent_; }
  // The menu at the top of the tree; nullptr for an item in no menu.
  Menu* GetParentMenu() const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises BoundsError outside 0..Count()-1.
  MenuItem* Items(int index) const;
  const std::vector<MenuItem*>& ItemList() const { return items_; }
  int IndexOf(const MenuItem* item) const;
  // Position under its parent; -1 without one.
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
  // Takes item from its former place (appended last, or at index).
  // Raises ComponentError when item is this item or lies above it.
  void Add(MenuItem* item);
  void Insert(int index, MenuItem* item);
  void Remove(MenuItem* item);
  // Frees the items under this one.
  void Clear();

  // Fires OnClick (an AutoCheck item toggles Checked first).
  virtual void Click();
  // A person choosing the item: false for a separator and when the item or
  // one above it is disabled or hidden. Errors of the handler are shown, as
  // the message loop does.
  bool UserClick();

  // A resource nests items in items and in menus.
  bool SetParentComponent(Component* parent) override;

  NotifyEvent OnClick;

 protected:
  ~MenuItem() override;
  void BeforeDestruction() override;

 private:
  friend class Menu;
  void Unlink();

  MenuItem* parent_ = nullptr;
  Menu* menu_ = nullptr;  // set on the root item of a menu only
  std::vector<MenuItem*> items_;
  WideString caption_;
  WideString hint_;
  int shortCut_ = 0;
  int groupIndex_ = 0;
  int imageIndex_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  bool radioItem_ = false;
  bool autoCheck_ = false;
};

class Menu : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit Menu(Component* owner);

  // The invisible root item: the menu's entries are its items.
  MenuItem* Items() const { return items_; }
  // The item (depth first, in order) with the shortcut; nullptr when none.
  MenuItem* FindItem(int shortCut) const;
  // A key pressed in the menu's window: the item with that shortcut is
  // clicked when it and the items above it are enabled, whether shown or
  // not. False when no item took the key.
  bool IsShortCut(Word key, ShiftState shift);

 protected:
  ~Menu() override;

 private:
  MenuItem* items_;
};

class PopupMenu : public Menu {
 public:
  PLAT_DECLARE_CLASS()
  explicit PopupMenu(Component* owner);

  // Fires OnPopup, where the window prepares the items; the menu is then
  // open and a person may choose an item (MenuItem::UserClick). Handler
  // errors pass to the caller.
  void Popup(int x, int y);
  int PopupX() const { return popupX_; }
  int PopupY() const { return popupY_; }
  // The component the menu was opened on; cleared when it is freed.
  Component* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(Component* c);
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  // Times the menu was opened.
  int PopupCount() const { return popupCount_; }

  NotifyEvent OnPopup;

 protected:
  void Notification(Component* c, Operation op) override;

 private:
  Component* popupComponent_ = nullptr;
  int popupX_ = 0;
  int popupY_ = 0;
  int popupCount_ = 0;
  bool autoPopup_ = true;
};

class MainMenu : public Menu {
 public:
  PLAT_DECLARE_CLASS()
  explicit MainMenu(Component* owner) : Menu(owner) {}
};

}  // namespace plat::ui
