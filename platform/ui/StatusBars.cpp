/*
 * Registers two kinds of status bar with their panels and keeps each bar's panel list in step with
 * the lives of its panels. Bar and panel hold plain pointers to each other, so whichever goes
 * first has to clear the link in the other. Panels are created through the virtual NewPanel, which
 * lets the derived bar supply its own panel class while AddPanel does the listing.
 */
#include "platform/ui/StatusBars.h"

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

namespace {

template <class P>
ClassBuilder<P>& PanelProperties(ClassBuilder<P>& b) {
  return b.Text(u"Text", &P::Text, &P::SetText)
      .Integer(u"Width", &P::Width, &P::SetWidth)
      .Enumeration(u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"}, &P::GetAlignment,
                   &P::SetAlignment);
}

// Returns the builder it was given, so a caller can chain settings of its own before Register().
template <class B>
ClassBuilder<B>& BarProperties(ClassBuilder<B>& b) {
  return b.Boolean(u"SimplePanel", &B::SimplePanel, &B::SetSimplePanel)
      .Text(u"SimpleText", &B::SimpleText, &B::SetSimpleText)
      .Boolean(u"SizeGrip", &B::SizeGrip, &B::SetSizeGrip);
}

}  // namespace

// ---- Panels ---------------------------------------------------------------------

const ClassInfo& StatusPanel::StaticClass() {
  // The static local runs the registration once, on the first call; later calls return the same
  // ClassInfo.
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<StatusPanel> b(u"TStatusPanel", CollectionItem::StaticClass());
    return PanelProperties(b).Register();
  }();
  return info;
}

StatusPanel::StatusPanel(Component* owner, StatusBar* bar) : CollectionItem(owner), bar_(bar) {}

// Searches the bar's list, so the index follows removals. It is -1 for a panel without a bar and
// for one that NewPanel made but AddPanel has not listed yet.
int StatusPanel::Index() const {
  if (!bar_) return -1;
  for (std::size_t i = 0; i < bar_->panels_.size(); ++i)
    if (bar_->panels_[i] == this) return static_cast<int>(i);
  return -1;
}

void StatusPanel::BeforeDestruction() {
  if (bar_) EraseFrom(bar_->panels_, static_cast<const StatusPanel*>(this));
  bar_ = nullptr;
}

const ClassInfo& DxStatusBarPanel::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    // The registered parent is CollectionItem although the C++ base is StatusPanel, hence the
    // shared settings are added again through PanelProperties.
    ClassBuilder<DxStatusBarPanel> b(u"TdxStatusBarPanel", CollectionItem::StaticClass());
    return PanelProperties(b)
        .Boolean(u"Visible", &DxStatusBarPanel::Visible, &DxStatusBarPanel::SetVisible)
        .Boolean(u"Fixed", &DxStatusBarPanel::Fixed, &DxStatusBarPanel::SetFixed)
        .Integer(u"MinWidth", &DxStatusBarPanel::MinWidth, &DxStatusBarPanel::SetMinWidth)
        .Register();
  }();
  return info;
}

// ---- Bars -----------------------------------------------------------------------

const ClassInfo& StatusBar::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<StatusBar> b(u"TStatusBar", AbstractClass(u"TCustomStatusBar", &WinControl::StaticClass()));
    return BarProperties(b).Register();
  }();
  return info;
}

StatusBar::StatusBar(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 400, 19);
  SetAlign(alBottom);
}

StatusBar::~StatusBar() {
  // panels_ is destroyed before the base class destructors run. A panel that outlives this body
  // must find bar_ null, or its BeforeDestruction would erase from a dead list.
  for (StatusPanel* p : panels_) p->bar_ = nullptr;
}

StatusPanel* StatusBar::Panels(int index) const {
  if (index < 0 || index >= PanelCount()) throw BoundsError(u"Panel index out of bounds (" + IntToStr(index) + u")");
  return panels_[static_cast<std::size_t>(index)];
}

StatusPanel* StatusBar::NewPanel() { return new StatusPanel(this, this); }

StatusPanel* StatusBar::AddPanel() {
  StatusPanel* p = NewPanel();
  if (Loading()) BeginLoading(*p);
  panels_.push_back(p);
  return p;
}

void StatusBar::ClearPanels() {
  while (!panels_.empty()) {
    StatusPanel* p = panels_.back();
    p->Free();
    // BeforeDestruction normally unlists the panel during Free(). If it is still last in the list,
    // it is removed here, since otherwise the loop would never end.
    if (!panels_.empty() && panels_.back() == p) {
      panels_.pop_back();
      p->bar_ = nullptr;
    }
  }
}

Component* StatusBar::AddCollectionItem(WideView collection) {
  return SameText(collection, u"Panels") ? AddPanel() : nullptr;
}

bool StatusBar::ClearCollection(WideView collection) {
  if (!SameText(collection, u"Panels")) return false;
  ClearPanels();
  return true;
}

const ClassInfo& DxStatusBar::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<DxStatusBar> b(
        u"TdxStatusBar",
        AbstractClass(u"TdxCustomStatusBar",
                      &AbstractClass(u"TcxControl", &AbstractClass(u"TCustomControl", &WinControl::StaticClass()))));
    return BarProperties(b).Register();
  }();
  return info;
}

DxStatusBar::DxStatusBar(Component* owner) : StatusBar(owner) { SetHeight(20); }

StatusPanel* DxStatusBar::NewPanel() { return new DxStatusBarPanel(this, this); }

// The cast holds only because NewPanel of this class makes DxStatusBarPanel objects; an override
// further down must return that class or a descendant.
DxStatusBarPanel* DxStatusBar::DxPanels(int index) const { return static_cast<DxStatusBarPanel*>(Panels(index)); }

}  // namespace plat::ui
