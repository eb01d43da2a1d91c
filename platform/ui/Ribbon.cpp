/*
 * Keeps a ribbon's list of tabs and its active tab in step while tabs are added, moved, hidden,
 * loaded and destroyed. The link between a tab and its ribbon is held on both sides, in the tab's
 * ribbon_ and the ribbon's tabs_, and SetRibbon and RemoveTab change the two together. A choice
 * made in code or by a click goes through SetActiveTab, which asks first; hiding or removing a tab
 * goes through ForceActive, which does not ask. During loading, choices are only noted, and Loaded
 * settles them at the end without events.
 */
#include "platform/ui/Ribbon.h"

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"

namespace plat::ui {

// ---- Groups ---------------------------------------------------------------------

const ClassInfo& RibbonTabGroup::StaticClass() {
  // Caption is registered with a getter only, because it is derived from the bar and has no
  // storage in the group.
  static const ClassInfo& info = ClassBuilder<RibbonTabGroup>(u"TdxRibbonTabGroup", CollectionItem::StaticClass())
                                     .Object(u"ToolBar", &RibbonTabGroup::ToolBar, &RibbonTabGroup::SetToolBar)
                                     .Text(u"Caption", &RibbonTabGroup::Caption)
                                     .Register();
  return info;
}

RibbonTabGroup::RibbonTabGroup(Component* owner, RibbonTab* tab) : CollectionItem(owner), tab_(tab) {}

// The group only watches the bar: it asks to be told when the bar is freed, and Notification then
// clears toolBar_. The request to the old bar is withdrawn before the pointer moves on.
void RibbonTabGroup::SetToolBar(Bar* b) {
  if (b == toolBar_) return;
  if (toolBar_) RemoveFreeNotification(toolBar_);
  toolBar_ = b;
  if (b) FreeNotification(b);
}

WideString RibbonTabGroup::Caption() const { return toolBar_ ? toolBar_->Caption() : WideString(); }

int RibbonTabGroup::Index() const {
  if (!tab_) return -1;
  for (std::size_t i = 0; i < tab_->groups_.size(); ++i)
    if (tab_->groups_[i] == this) return static_cast<int>(i);
  return -1;
}

// Takes the group off its tab's list while both are still whole, so that groups_ keeps no pointer
// to a destroyed group. Index gives -1 from here on.
void RibbonTabGroup::BeforeDestruction() {
  if (tab_) EraseFrom(tab_->groups_, static_cast<const RibbonTabGroup*>(this));
  tab_ = nullptr;
}

void RibbonTabGroup::Notification(Component* c, Operation op) {
  CollectionItem::Notification(c, op);
  if (op == opRemove && toolBar_ && c == static_cast<Component*>(toolBar_)) toolBar_ = nullptr;
}

// ---- Tabs -----------------------------------------------------------------------

const ClassInfo& RibbonTab::StaticClass() {
  static const ClassInfo& info = ClassBuilder<RibbonTab>(u"TdxRibbonTab", Component::StaticClass())
                                     .Object(u"Ribbon", &RibbonTab::GetRibbon, &RibbonTab::SetRibbon)
                                     .Text(u"Caption", &RibbonTab::Caption, &RibbonTab::SetCaption)
                                     .Boolean(u"Visible", &RibbonTab::Visible, &RibbonTab::SetVisible)
                                     .Boolean(u"Active", &RibbonTab::Active, &RibbonTab::SetActive)
                                     .Integer(u"Index", &RibbonTab::Index, &RibbonTab::SetIndex)
                                     .Register();
  return info;
}

RibbonTab::RibbonTab(Component* owner) : Component(owner) {
  if (auto* r = dynamic_cast<Ribbon*>(owner)) SetRibbon(r);
}

RibbonTab::~RibbonTab() {
  // Cuts the groups' way back, so that a group destroyed after this point does not try to erase
  // itself from a groups_ that is already gone.
  for (RibbonTabGroup* g : groups_) g->tab_ = nullptr;
  if (ribbon_) EraseFrom(ribbon_->tabs_, static_cast<const RibbonTab*>(this));
}

// Leaves the ribbon while the tab is still whole, because RemoveTab looks for a neighbour and may
// fire OnTabChanged.
void RibbonTab::BeforeDestruction() { SetRibbon(nullptr); }

void RibbonTab::SetRibbon(Ribbon* r) {
  if (r == ribbon_) return;
  // RemoveTab also clears ribbon_ and may choose another tab there, so the old ribbon is settled
  // before this tab joins the new one.
  if (ribbon_) ribbon_->RemoveTab(this);
  ribbon_ = r;
  if (!r) return;
  r->tabs_.push_back(this);
  // While either side is loading, a tab marked active is taken over silently. Otherwise the first
  // visible tab to join a ribbon without an active tab becomes active, with OnTabChanged but no
  // OnTabChanging.
  if (Loading() || r->Loading()) {
    if (activeWhenLoaded_) r->activeTab_ = this;
  } else if (visible_ && !r->activeTab_) {
    r->ForceActive(this);
  }
}

void RibbonTab::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (!ribbon_) return;
  if (v)
    ribbon_->TabShown(this);
  else
    ribbon_->TabHidden(this);
}

bool RibbonTab::Active() const { return ribbon_ ? ribbon_->activeTab_ == this : activeWhenLoaded_; }

void RibbonTab::SetActive(bool v) {
  // Without a ribbon, or while loading, the wish is kept in activeWhenLoaded_ for SetRibbon or
  // Loaded to act on.
  if (Loading() || !ribbon_) {
    activeWhenLoaded_ = v;
    if (ribbon_ && v) ribbon_->activeTab_ = this;
    return;
  }
  if (v) ribbon_->SetActiveTab(this);
}

int RibbonTab::Index() const {
  if (!ribbon_) return -1;
  for (std::size_t i = 0; i < ribbon_->tabs_.size(); ++i)
    if (ribbon_->tabs_[i] == this) return static_cast<int>(i);
  return -1;
}

void RibbonTab::SetIndex(int v) {
  if (!ribbon_) return;
  auto& list = ribbon_->tabs_;
  // The tab is taken out before v is checked, so v is the position in the finished list. With tabs
  // A, B, C, moving A to 2 leaves B, C and inserts at 2, giving B, C, A. A negative or too large v
  // puts the tab last.
  EraseFrom(list, static_cast<const RibbonTab*>(this));
  if (v < 0 || v > static_cast<int>(list.size())) v = static_cast<int>(list.size());
  list.insert(list.begin() + v, this);
}

RibbonTabGroup* RibbonTab::Groups(int index) const {
  if (index < 0 || index >= GroupCount()) throw BoundsError(u"Group index out of bounds (" + IntToStr(index) + u")");
  return groups_[static_cast<std::size_t>(index)];
}

RibbonTabGroup* RibbonTab::AddGroup(Bar* toolBar) {
  auto* g = new RibbonTabGroup(this, this);
  // A group made while its tab is being loaded has to count as loading too, before its bar is set.
  if (Loading()) BeginLoading(*g);
  groups_.push_back(g);
  g->SetToolBar(toolBar);
  return g;
}

void RibbonTab::ClearGroups() {
  while (!groups_.empty()) {
    RibbonTabGroup* g = groups_.back();
    g->Free();
    // A group normally erases itself from groups_ in BeforeDestruction. One that is still last
    // after Free is dropped here, so that each pass shortens the list and the loop ends.
    if (!groups_.empty() && groups_.back() == g) {
      groups_.pop_back();
      g->tab_ = nullptr;
    }
  }
}

bool RibbonTab::SetParentComponent(Component* parent) {
  auto* r = dynamic_cast<Ribbon*>(parent);
  if (!r) return false;
  SetRibbon(r);
  return true;
}

Component* RibbonTab::AddCollectionItem(WideView collection) {
  return SameText(collection, u"Groups") ? AddGroup() : nullptr;
}

bool RibbonTab::ClearCollection(WideView collection) {
  if (!SameText(collection, u"Groups")) return false;
  ClearGroups();
  return true;
}

// ---- Ribbon ---------------------------------------------------------------------

const ClassInfo& Ribbon::StaticClass() {
  static const ClassInfo& control =
      AbstractClass(u"TcxControl", &AbstractClass(u"TCustomControl", &WinControl::StaticClass()));
  static const ClassInfo& info =
      ClassBuilder<Ribbon>(u"TdxRibbon", AbstractClass(u"TdxCustomRibbon", &control))
          .Object(u"BarManager", &Ribbon::GetBarManager, &Ribbon::SetBarManager)
          .Object(u"ActiveTab", &Ribbon::ActiveTab, [](Ribbon& r, RibbonTab* t) { r.SetActiveTab(t); })
          .Text(u"ColorSchemeName", &Ribbon::ColorSchemeName, &Ribbon::SetColorSchemeName)
          .Boolean(u"ShowTabGroups", &Ribbon::ShowTabGroups, &Ribbon::SetShowTabGroups)
          .Boolean(u"ShowTabHeaders", &Ribbon::ShowTabHeaders, &Ribbon::SetShowTabHeaders)
          .Method(u"OnTabChanging", &Ribbon::OnTabChanging)
          .Method(u"OnTabChanged", &Ribbon::OnTabChanged)
          .Method(u"OnMinimizedChanged", &Ribbon::OnMinimizedChanged)
          .Register();
  return info;
}

Ribbon::Ribbon(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 400, 160);
  SetAlign(alTop);
}

Ribbon::~Ribbon() {
  // Tabs may outlive the ribbon, as they can belong to the form; without this their own
  // destruction would reach into a ribbon that is gone.
  for (RibbonTab* t : tabs_) t->ribbon_ = nullptr;
}

RibbonTab* Ribbon::Tabs(int index) const {
  if (index < 0 || index >= TabCount()) throw BoundsError(u"Tab index out of bounds (" + IntToStr(index) + u")");
  return tabs_[static_cast<std::size_t>(index)];
}

RibbonTab* Ribbon::FindTab(WideView captionOrName) const {
  for (RibbonTab* t : tabs_)
    if (SameText(t->Caption(), captionOrName) || SameText(t->Name(), captionOrName)) return t;
  return nullptr;
}

int Ribbon::VisibleTabCount() const {
  int n = 0;
  for (RibbonTab* t : tabs_)
    if (t->Visible()) ++n;
  return n;
}

bool Ribbon::SetActiveTab(RibbonTab* tab) {
  if (tab && Loading()) {
    // The tab may join the ribbon later in the load; Loaded settles it.
    tab->activeWhenLoaded_ = true;
    if (tab->ribbon_ == this) activeTab_ = tab;
    return true;
  }
  if (!tab || tab->ribbon_ != this || !tab->Visible()) return false;
  // Choosing the tab that is already active succeeds without asking or reporting.
  if (tab == activeTab_) return true;
  bool allow = true;
  OnTabChanging(this, tab, allow);
  if (!allow) return false;
  // Set before OnTabChanged, so that the handler reads the new tab from ActiveTab.
  activeTab_ = tab;
  OnTabChanged(this);
  return true;
}

bool Ribbon::UserSelectTab(RibbonTab* tab) {
  if (!Reachable() || !showTabHeaders_) return false;
  bool done = false;
  // The click reaches OnClick after the tab is chosen, so that the handler
  // sees the tab the person chose.
  RunGuarded([&] {
    done = SetActiveTab(tab);
    Click();
  });
  return done;
}

void Ribbon::SetBarManager(BarManager* m) {
  if (m == barManager_) return;
  if (barManager_) RemoveFreeNotification(barManager_);
  barManager_ = m;
  if (m) FreeNotification(m);
}

void Ribbon::SetShowTabGroups(bool v) {
  if (v == showTabGroups_) return;
  showTabGroups_ = v;
  if (!Loading()) OnMinimizedChanged(this);
}

void Ribbon::EndUpdate() {
  if (lockCount_ == 0) return;
  // Only the outermost EndUpdate counts: two nested pairs raise updates_ by 1. A surplus EndUpdate
  // is ignored above, so the lock count cannot go below zero.
  if (--lockCount_ == 0) ++updates_;
}

RibbonTab* Ribbon::NeighbourTab(const RibbonTab* tab) const {
  std::size_t at = tabs_.size();
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i] == tab) at = i;
  // A tab that is not in the list, nullptr included, gives the first visible tab; Loaded relies on
  // this for its default.
  if (at == tabs_.size()) {
    for (RibbonTab* t : tabs_)
      if (t->Visible()) return t;
    return nullptr;
  }
  for (std::size_t i = at + 1; i < tabs_.size(); ++i)
    if (tabs_[i]->Visible()) return tabs_[i];
  // Walks from at - 1 down to 0; the test comes before the decrement, so the unsigned index does
  // not wrap inside the loop. With A visible, B leaving and C hidden, the result is A.
  for (std::size_t i = at; i-- > 0;)
    if (tabs_[i]->Visible()) return tabs_[i];
  return nullptr;
}

// Changes the active tab without asking OnTabChanging, since the old one cannot stay. The new tab
// may be nullptr when no visible tab is left, and OnTabChanged is fired for that too.
void Ribbon::ForceActive(RibbonTab* tab) {
  if (tab == activeTab_) return;
  activeTab_ = tab;
  if (!Loading() && !Destroying()) OnTabChanged(this);
}

void Ribbon::TabHidden(RibbonTab* tab) {
  if (tab == activeTab_ && !Loading()) ForceActive(NeighbourTab(tab));
}

void Ribbon::TabShown(RibbonTab* tab) {
  if (!activeTab_ && !Loading()) ForceActive(tab);
}

void Ribbon::RemoveTab(RibbonTab* tab) {
  // The neighbour is found before the erase, because NeighbourTab needs the tab's position in the
  // list.
  RibbonTab* next = tab == activeTab_ ? NeighbourTab(tab) : activeTab_;
  EraseFrom(tabs_, static_cast<const RibbonTab*>(tab));
  tab->ribbon_ = nullptr;
  if (tab == activeTab_) {
    if (Destroying() || Loading())
      activeTab_ = Destroying() ? nullptr : next;
    else
      ForceActive(next);
  }
}

void Ribbon::Loaded() {
  WinControl::Loaded();
  // A tab made active during the load may have been hidden later in it, as TabHidden does nothing
  // while loading. The first visible tab marked active is then taken, else the first visible one.
  if (!activeTab_ || !activeTab_->Visible()) {
    RibbonTab* pick = nullptr;
    for (RibbonTab* t : tabs_)
      if (t->Visible() && t->activeWhenLoaded_) {
        pick = t;
        break;
      }
    activeTab_ = pick ? pick : NeighbourTab(nullptr);
  }
  // The marks are spent; left set, they would make a tab active again if it joined a ribbon that
  // is loading.
  for (RibbonTab* t : tabs_) t->activeWhenLoaded_ = false;
}

void Ribbon::Notification(Component* c, Operation op) {
  WinControl::Notification(c, op);
  if (op == opRemove && barManager_ && c == static_cast<Component*>(barManager_)) barManager_ = nullptr;
}

// ---- RibbonForm -----------------------------------------------------------------

const ClassInfo& RibbonForm::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<RibbonForm>(u"TdxRibbonForm", AbstractClass(u"TdxCustomRibbonForm", &Form::StaticClass()))
          .Boolean(u"DisableAero", &RibbonForm::DisableAero, &RibbonForm::SetDisableAero)
          .Register();
  return info;
}

RibbonForm::RibbonForm(Component* owner) : Form(owner) {}

Ribbon* RibbonForm::GetRibbon() const {
  for (Control* c : ControlList())
    if (auto* r = dynamic_cast<Ribbon*>(c)) return r;
  return nullptr;
}

}  // namespace plat::ui
