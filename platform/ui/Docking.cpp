#include "platform/ui/Docking.h"

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace plat::ui {

namespace {

const ClassInfo& CustomDockSiteClass() { return AbstractClass(u"TdxCustomDockSite", &DockControl::StaticClass()); }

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
  if (v == Visible()) return;
  WinControl::SetVisible(v);
  if (!Loading() && !Destroying()) OnVisibleChanged(this);
}

void DockControl::DockTo(DockControl* target, DockingType type, int index) {
  if (!target) throw ComponentError(u"A dock control needs a place to dock to");
  DockControl* site = target->AcceptsDocking() ? target : target->DockSite();
  if (!site) throw ComponentError(u"The control " + target->Name() + u" takes no docked controls");
  if (site == this || ContainsControl(site)) throw ComponentError(u"A dock control cannot dock into itself");
  SetParent(site);
  dockingType_ = type;
  SetAlign(AlignOf(type));
}

DockControl* DockControl::DockSite() const {
  for (WinControl* p = Parent(); p; p = p->Parent())
    if (auto* d = dynamic_cast<DockControl*>(p); d && d->AcceptsDocking()) return d;
  return nullptr;
}

bool DockControl::Active() const {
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

void DockPanel::SetAutoHide(bool v) {
  if (v == autoHide_) return;
  autoHide_ = v;
  if (!Loading() && !Destroying()) OnAutoHideChanged(this);
}

bool DockPanel::UserClose() {
  if (!allowClosing_ || !captionButtons_.Contains(cbClose) || !Reachable()) return false;
  RunGuarded([&] {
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

}  // namespace plat::ui
