/*
 * Builds docking out of ordinary parenting and alignment: DockTo finds a control that accepts
 * docking, makes it the parent and turns the docking side into an Align value. The User... methods
 * stand for a person's actions; they check the panel's settings and reach first, then run the
 * change or event through RunGuarded. A panel and its caption buttons point at each other, and
 * both destruction paths cut that link. The StaticClass functions register the classes under their
 * resource names, with some ancestors that exist by name only.
 */
#include "platform/ui/Docking.h"

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace plat::ui {

namespace {

// Gives the site classes a common registered ancestor; in C++ they derive straight from
// DockControl.
const ClassInfo& CustomDockSiteClass() { return AbstractClass(u"TdxCustomDockSite", &DockControl::StaticClass()); }

// dtClient, like a value outside the enumeration, ends at alClient.
Align AlignOf(DockingType t) {
  switch (t) {
    case dtLeft: return alLeft;
    case dtTop: return alTop;
    case dtRight: return alRight;
    case dtBottom: return alBottom;
    case dtClient: break;
  }
  return alClient;
}

}  // namespace

// ---- DockControl ------------------------------------------------------------------

const ClassInfo& DockControl::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<DockControl>(
          u"TdxCustomDockControl",
          AbstractClass(u"TcxControl", &AbstractClass(u"TCustomControl", &WinControl::StaticClass())))
          .Abstract()
          .Text(u"Caption", &DockControl::Caption, &DockControl::SetCaption)
          .Method(u"OnVisibleChanged", &DockControl::OnVisibleChanged)
          .Register();
  return info;
}

DockControl::DockControl(Component* owner) : WinControl(owner) { SetBounds(0, 0, 185, 140); }

void DockControl::SetVisible(bool v) {
  // Setting the same value again must not fire the event.
  if (v == Visible()) return;
  WinControl::SetVisible(v);
  // The base class has already changed the state, so a handler reads the new visibility.
  if (!Loading() && !Destroying()) OnVisibleChanged(this);
}

// All checks come before SetParent, so a refused dock leaves the control where it was. Docking
// panel A to panel B with dtLeft, where B lies in site S, makes A a child of S aligned alLeft; B
// itself is not changed.
void DockControl::DockTo(DockControl* target, DockingType type, int index) {
  if (!target) throw ComponentError(u"A dock control needs a place to dock to");
  DockControl* site = target->AcceptsDocking() ? target : target->DockSite();
  if (!site) throw ComponentError(u"The control " + target->Name() + u" takes no docked controls");
  // Without this check the control could become its own ancestor, and walks up the parents such as
  // DockSite would not end.
  if (site == this || ContainsControl(site)) throw ComponentError(u"A dock control cannot dock into itself");
  SetParent(site);
  dockingType_ = type;
  SetAlign(AlignOf(type));
}

// The search starts at the parent, so a site does not report itself; parents that are not dock
// controls, or take no docking, are passed over.
DockControl* DockControl::DockSite() const {
  for (WinControl* p = Parent(); p; p = p->Parent())
    if (auto* d = dynamic_cast<DockControl*>(p); d && d->AcceptsDocking()) return d;
  return nullptr;
}

bool DockControl::Active() const {
  // A control without a form, or a form without a focused control, counts as inactive.
  Form* f = ParentForm();
  return f && f->ActiveControl() && ContainsControl(f->ActiveControl());
}

// ---- Sites and containers -----------------------------------------------------------

const ClassInfo& DockSite::StaticClass() {
  static const ClassInfo& info = ClassBuilder<DockSite>(u"TdxDockSite", CustomDockSiteClass()).Register();
  return info;
}

DockSite::DockSite(Component* owner) : DockControl(owner) { SetBounds(0, 0, 300, 200); }

const ClassInfo& LayoutDockSite::StaticClass() {
  static const ClassInfo& info = ClassBuilder<LayoutDockSite>(u"TdxLayoutDockSite", CustomDockSiteClass()).Register();
  return info;
}

// alClient lets it fill the space its aligned siblings leave.
LayoutDockSite::LayoutDockSite(Component* owner) : DockControl(owner) { SetAlign(alClient); }

const ClassInfo& ContainerDockSite::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<ContainerDockSite>(u"TdxContainerDockSite", CustomDockSiteClass()).Abstract().Register();
  return info;
}

const ClassInfo& VertContainerDockSite::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<VertContainerDockSite>(u"TdxVertContainerDockSite",
                                          AbstractClass(u"TdxSideContainerDockSite", &ContainerDockSite::StaticClass()))
          .Register();
  return info;
}

const ClassInfo& HorizContainerDockSite::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<HorizContainerDockSite>(
          u"TdxHorizContainerDockSite", AbstractClass(u"TdxSideContainerDockSite", &ContainerDockSite::StaticClass()))
          .Register();
  return info;
}

const ClassInfo& TabContainerDockSite::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TabContainerDockSite>(u"TdxTabContainerDockSite", ContainerDockSite::StaticClass()).Register();
  return info;
}

// ---- DockPanel ------------------------------------------------------------------------

const ClassInfo& DockPanel::StaticClass() {
  // The CaptionButtons names stand in the order of the CaptionButton enumerators; a change to one
  // list needs the same change in the other. Custom buttons are not registered here but go through
  // AddCollectionItem and ClearCollection.
  static const ClassInfo& info = ClassBuilder<DockPanel>(u"TdxDockPanel", DockControl::StaticClass())
                                     .Boolean(u"AutoHide", &DockPanel::AutoHide, &DockPanel::SetAutoHide)
                                     .Boolean(u"AllowClosing", &DockPanel::AllowClosing, &DockPanel::SetAllowClosing)
                                     .Boolean(u"AllowFloating", &DockPanel::AllowFloating, &DockPanel::SetAllowFloating)
                                     .Boolean(u"Dockable", &DockPanel::Dockable, &DockPanel::SetDockable)
                                     .Boolean(u"ShowCaption", &DockPanel::ShowCaption, &DockPanel::SetShowCaption)
                                     .Boolean(u"ShowSingleTab", &DockPanel::ShowSingleTab, &DockPanel::SetShowSingleTab)
                                     .Set(u"CaptionButtons", {u"cbMaximize", u"cbHide", u"cbClose"},
                                          &DockPanel::GetCaptionButtons, &DockPanel::SetCaptionButtons)
                                     .Integer(u"ImageIndex", &DockPanel::ImageIndex, &DockPanel::SetImageIndex)
                                     .Method(u"OnAutoHideChanged", &DockPanel::OnAutoHideChanged)
                                     .Method(u"OnClose", &DockPanel::OnClose)
                                     .Register();
  return info;
}

DockPanel::DockPanel(Component* owner) : DockControl(owner) {}

DockPanel::~DockPanel() {
  // A button that outlives this destructor must not touch the panel's list. With panel_ null, its
  // BeforeDestruction skips the erase and its Index gives -1.
  for (DockCaptionButton* b : customButtons_) b->panel_ = nullptr;
}

DockCaptionButton* DockPanel::CustomButtons(int index) const {
  if (index < 0 || index >= CustomButtonCount())
    throw BoundsError(u"Caption button index out of bounds (" + IntToStr(index) + u")");
  return customButtons_[static_cast<std::size_t>(index)];
}

DockCaptionButton* DockPanel::AddCustomButton(int imageIndex, NotifyEvent onClick) {
  // The panel is passed twice, as the owner and as the panel whose list holds the button.
  auto* b = new DockCaptionButton(this, this);
  // A button created while the panel loads joins the loading state before its properties are set.
  if (Loading()) BeginLoading(*b);
  b->SetImageIndex(imageIndex);
  b->OnClick = std::move(onClick);
  customButtons_.push_back(b);
  return b;
}

// Freeing a button runs its BeforeDestruction, which erases it from this list; that is what ends
// the loop, and why no iterator may be held across Free.
void DockPanel::ClearCustomButtons() {
  while (!customButtons_.empty()) customButtons_.back()->Free();
}

// A bad index gives false here, whereas CustomButtons raises. True means the press was accepted,
// whatever the handler then did.
bool DockPanel::UserClickCustomButton(int index) {
  if (index < 0 || index >= CustomButtonCount() || !showCaption_ || !Reachable()) return false;
  DockCaptionButton* b = customButtons_[static_cast<std::size_t>(index)];
  RunGuarded([&] { b->OnClick(b); });
  return true;
}

Component* DockPanel::AddCollectionItem(WideView collection) {
  // The item starts with image -1 and no click handler, for its properties to be filled in
  // afterwards. Another collection name gives nullptr.
  return SameText(collection, u"CustomCaptionButtons") ? AddCustomButton(-1, {}) : nullptr;
}

bool DockPanel::ClearCollection(WideView collection) {
  if (!SameText(collection, u"CustomCaptionButtons")) return false;
  ClearCustomButtons();
  // True even when there were no buttons to clear; false means only that the name is not known
  // here.
  return true;
}

// ---- DockCaptionButton ------------------------------------------------------------------

const ClassInfo& DockCaptionButton::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<DockCaptionButton>(u"TdxDockControlCaptionButton", CollectionItem::StaticClass())
          .Integer(u"ImageIndex", &DockCaptionButton::ImageIndex, &DockCaptionButton::SetImageIndex)
          .Method(u"OnClick", &DockCaptionButton::OnClick)
          .Register();
  return info;
}

// Does not enter the button in the panel's list; AddCustomButton does that, and until then Index
// gives -1.
DockCaptionButton::DockCaptionButton(Component* owner, DockPanel* panel) : CollectionItem(owner), panel_(panel) {}

// Searched afresh on each call, so positions follow removals: once button 0 of three is freed, the
// former button 1 answers 0.
int DockCaptionButton::Index() const {
  if (!panel_) return -1;
  for (std::size_t i = 0; i < panel_->customButtons_.size(); ++i)
    if (panel_->customButtons_[i] == this) return static_cast<int>(i);
  return -1;
}

void DockCaptionButton::BeforeDestruction() {
  // Leaves the list before the base class goes on, so the panel holds no pointer to a dying
  // button.
  if (panel_) EraseFrom(panel_->customButtons_, static_cast<const DockCaptionButton*>(this));
  panel_ = nullptr;
  CollectionItem::BeforeDestruction();
}

void DockPanel::SetAutoHide(bool v) {
  if (v == autoHide_) return;
  // Stored before the event, so a handler sees the new value.
  autoHide_ = v;
  if (!Loading() && !Destroying()) OnAutoHideChanged(this);
}

bool DockPanel::UserClose() {
  // Both AllowClosing and the cbClose button are required; either one missing blocks the close.
  if (!allowClosing_ || !captionButtons_.Contains(cbClose) || !Reachable()) return false;
  RunGuarded([&] {
    // Hiding comes first, so OnVisibleChanged fires before OnClose and the OnClose handler finds
    // the panel hidden. The panel is not freed and can be shown again.
    SetVisible(false);
    OnClose(this);
  });
  return true;
}

bool DockPanel::UserTogglePin() {
  if (!captionButtons_.Contains(cbHide) || !Reachable()) return false;
  RunGuarded([&] { SetAutoHide(!autoHide_); });
  return true;
}

bool DockPanel::UserDockTo(DockControl* target, DockingType type) {
  // Turns away the cases a drag can plainly not mean before DockTo would raise for them.
  if (!dockable_ || !Reachable() || !target || target == this || ContainsControl(target)) return false;
  if (!target->Reachable()) return false;
  bool done = false;
  RunGuarded([&] {
    DockTo(target, type);
    // Reached only when DockTo returns normally. A target panel that lies in no site makes DockTo
    // raise, so done stays false.
    done = true;
  });
  return done;
}

}  // namespace plat::ui
