#pragma once
// The ribbon: a row of tabs along the top of a ribbon form, each tab showing
// groups, each group a bar of the bar manager (Bars.h). Tabs belong to the
// form and are registered with their ribbon.
//
// One visible tab is active whenever the ribbon has a visible tab: a hidden
// tab is never active. Choosing the active tab (in code or by a person) asks
// OnTabChanging, which may refuse, and reports OnTabChanged; a change forced
// by hiding or freeing the active tab only reports OnTabChanged. Nothing
// fires while loading.
#include <vector>

#include "platform/object/Collections.h"
#include "platform/ui/Form.h"
#include "platform/ui/Types.h"

namespace plat::ui {

class Bar;
class BarManager;
class Ribbon;
class RibbonTab;

using RibbonTabChangingEvent = Event<void(Component* Sender, RibbonTab* NewTab, bool& Allow)>;

// A group of a tab: it shows a bar, under the bar's caption.
class RibbonTabGroup : public CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  RibbonTabGroup(Component* owner, RibbonTab* tab);

  Bar* ToolBar() const { return toolBar_; }
  void SetToolBar(Bar* b);
  // The bar's caption; empty without a bar.
  WideString Caption() const;
  RibbonTab* Tab() const { return tab_; }
  int Index() const override;

 protected:
  void BeforeDestruction() override;
  void Notification(Component* c, Operation op) override;

 private:
  friend class RibbonTab;
  RibbonTab* tab_;
  Bar* toolBar_ = nullptr;
};

class RibbonTab : public Component, public NestedComponent, public CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  // A tab made with a ribbon as its owner is registered with it.
  explicit RibbonTab(Component* owner);

  Ribbon* GetRibbon() const { return ribbon_; }
  void SetRibbon(Ribbon* r);
  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Making a tab active is choosing it in its ribbon; clearing the flag
  // does nothing (another tab has to be chosen).
  bool Active() const;
  void SetActive(bool v);
  // Position among the ribbon's tabs; setting moves the tab.
  int Index() const;
  void SetIndex(int v);

  int GroupCount() const { return static_cast<int>(groups_.size()); }
  RibbonTabGroup* Groups(int index) const;  // raises BoundsError
  const std::vector<RibbonTabGroup*>& GroupList() const { return groups_; }
  RibbonTabGroup* AddGroup(Bar* toolBar = nullptr);
  void ClearGroups();

  bool SetParentComponent(Component* parent) override;
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 protected:
  ~RibbonTab() override;
  void BeforeDestruction() override;

 private:
  friend class Ribbon;
  friend class RibbonTabGroup;
  Ribbon* ribbon_ = nullptr;
  std::vector<RibbonTabGroup*> groups_;
  WideString caption_;
  bool visible_ = true;
  bool activeWhenLoaded_ = false;
};

class Ribbon : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit Ribbon(Component* owner);

  int TabCount() const { return static_cast<int>(tabs_.size()); }
  RibbonTab* Tabs(int index) const;  // raises BoundsError
  const std::vector<RibbonTab*>& TabList() const { return tabs_; }
  // The tab's caption or name (any letter case); nullptr when none.
  RibbonTab* FindTab(WideView captionOrName) const;
  int VisibleTabCount() const;

  RibbonTab* ActiveTab() const { return activeTab_; }
  // Chooses a visible tab of this ribbon; false when refused by
  // OnTabChanging or when the tab is hidden or not one of the ribbon's.
  // Handler errors pass to the caller.
  bool SetActiveTab(RibbonTab* tab);
  // A person clicking a tab: as SetActiveTab, with the ribbon in reach and
  // handler errors shown; then OnClick, also when the tab was refused.
  bool UserSelectTab(RibbonTab* tab);

  BarManager* GetBarManager() const { return barManager_; }
  void SetBarManager(BarManager* m);
  const WideString& ColorSchemeName() const { return colorScheme_; }
  void SetColorSchemeName(WideView v) { colorScheme_ = WideString(v); }
  // The ribbon shows the groups of its active tab; when not, it is
  // minimised to its tab headers. A change fires OnMinimizedChanged.
  bool ShowTabGroups() const { return showTabGroups_; }
  void SetShowTabGroups(bool v);
  bool ShowTabHeaders() const { return showTabHeaders_; }
  void SetShowTabHeaders(bool v) { showTabHeaders_ = v; }

  // Brackets a run of changes (pairs with EndUpdate).
  void BeginUpdate() { ++lockCount_; }
  void EndUpdate();
  bool IsUpdateLocked() const { return lockCount_ > 0; }
  int UpdateCount() const { return updates_; }

  bool FocusOnClick() const override { return false; }

  RibbonTabChangingEvent OnTabChanging;
  NotifyEvent OnTabChanged;
  NotifyEvent OnMinimizedChanged;

 protected:
  ~Ribbon() override;
  void Loaded() override;
  void Notification(Component* c, Operation op) override;

 private:
  friend class RibbonTab;
  // The visible tab after (else before) tab; nullptr when none.
  RibbonTab* NeighbourTab(const RibbonTab* tab) const;
  void ForceActive(RibbonTab* tab);
  void TabHidden(RibbonTab* tab);
  void TabShown(RibbonTab* tab);
  void RemoveTab(RibbonTab* tab);

  std::vector<RibbonTab*> tabs_;
  RibbonTab* activeTab_ = nullptr;
  BarManager* barManager_ = nullptr;
  WideString colorScheme_;
  int lockCount_ = 0;
  int updates_ = 0;
  bool showTabGroups_ = true;
  bool showTabHeaders_ = true;
};

// A form that carries a ribbon.
class RibbonForm : public Form {
 public:
  PLAT_DECLARE_CLASS()
  explicit RibbonForm(Component* owner);

  // The first ribbon placed on the form; nullptr when none.
  Ribbon* GetRibbon() const;
  bool DisableAero() const { return disableAero_; }
  void SetDisableAero(bool v) { disableAero_ = v; }
  // The border icons the ribbon draws; descendants may leave some out.
  virtual BorderIcons GetFormBorderIcons() const { return GetBorderIcons(); }

 private:
  bool disableAero_ = false;
};

}  // namespace plat::ui
