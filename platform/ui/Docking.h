#pragma once
// Docking: a dock site holds dock panels, directly or in side containers
// (vertical, horizontal) and tab containers. Docking a panel places it in a
// site or container on one side (or filling it); the layout is the parent's
// alignment of its children. Panels report their visibility changes
// (OnVisibleChanged, not while loading) and may hide automatically.
//
// Docking a panel to another panel places it beside that panel, in the
// other panel's site; no container is built for the pair, since no window of
// the system looks for one.
#include <vector>

#include "platform/object/Collections.h"
#include "platform/ui/Control.h"

namespace plat::ui {

class DockControl;
class DockPanel;

enum DockingType { dtClient, dtLeft, dtTop, dtRight, dtBottom };
enum CaptionButton { cbMaximize, cbHide, cbClose };
using CaptionButtons = EnumSet<CaptionButton>;

class DockControl : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit DockControl(Component* owner);

  // A change fires OnVisibleChanged (not while loading or freeing).
  void SetVisible(bool v) override;
  // The side on which the control was docked last.
  DockingType GetDockingType() const { return dockingType_; }
  // Places this control in target (or, for a panel, beside it) on the
  // side given. Raises ComponentError for a target that is no site,
  // container or panel docked somewhere, and for docking into itself.
  // Sides are laid out by position, so the index has no effect; callers may
  // still pass one.
  void DockTo(DockControl* target, DockingType type, int index = -1);
  // The site or container the control is docked in; nullptr when none.
  DockControl* DockSite() const;
  // The focused control of the form lies inside.
  bool Active() const;

  bool FocusOnClick() const override { return false; }

  NotifyEvent OnVisibleChanged;

 protected:
  // Sites and containers take docked controls.
  virtual bool AcceptsDocking() const { return false; }

 private:
  DockingType dockingType_ = dtClient;
};

class DockSite : public DockControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit DockSite(Component* owner);

 protected:
  bool AcceptsDocking() const override { return true; }
};

// The centre part of a dock site, where the main content lies.
class LayoutDockSite : public DockControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit LayoutDockSite(Component* owner);

 protected:
  bool AcceptsDocking() const override { return true; }
};

class ContainerDockSite : public DockControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit ContainerDockSite(Component* owner) : DockControl(owner) {}

 protected:
  bool AcceptsDocking() const override { return true; }
};

class VertContainerDockSite : public ContainerDockSite {
 public:
  PLAT_DECLARE_CLASS()
  explicit VertContainerDockSite(Component* owner) : ContainerDockSite(owner) {}
};

class HorizContainerDockSite : public ContainerDockSite {
 public:
  PLAT_DECLARE_CLASS()
  explicit HorizContainerDockSite(Component* owner) : ContainerDockSite(owner) {}
};

class TabContainerDockSite : public ContainerDockSite {
 public:
  PLAT_DECLARE_CLASS()
  explicit TabContainerDockSite(Component* owner) : ContainerDockSite(owner) {}
};

// A button a window adds to a panel's caption bar beside the standard ones:
// an image of the window's small image list and what a click does. Owned by
// its panel; in a resource the panel's collection "CustomCaptionButtons".
class DockCaptionButton : public CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  DockCaptionButton(Component* owner, DockPanel* panel);

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }
  DockPanel* Panel() const { return panel_; }
  int Index() const override;

  // Fired with the button as Sender.
  NotifyEvent OnClick;

 protected:
  void BeforeDestruction() override;

 private:
  friend class DockPanel;
  DockPanel* panel_;
  int imageIndex_ = -1;
};

class DockPanel : public DockControl, public CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit DockPanel(Component* owner);

  // A panel that hides automatically slides out on demand; pinning it
  // clears the flag. A change fires OnAutoHideChanged.
  bool AutoHide() const { return autoHide_; }
  void SetAutoHide(bool v);
  bool AllowClosing() const { return allowClosing_; }
  void SetAllowClosing(bool v) { allowClosing_ = v; }
  bool AllowFloating() const { return allowFloating_; }
  void SetAllowFloating(bool v) { allowFloating_ = v; }
  bool Dockable() const { return dockable_; }
  void SetDockable(bool v) { dockable_ = v; }
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool v) { showCaption_ = v; }
  bool ShowSingleTab() const { return showSingleTab_; }
  void SetShowSingleTab(bool v) { showSingleTab_ = v; }
  CaptionButtons GetCaptionButtons() const { return captionButtons_; }
  void SetCaptionButtons(CaptionButtons v) { captionButtons_ = v; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }

  // A person pressing the close button: the panel hides; false when it
  // may not be closed or has no close button, or is out of reach.
  bool UserClose();
  // A person pressing the pin: AutoHide is switched.
  bool UserTogglePin();
  // A person dragging the panel by its caption onto a side of another dock
  // site, container or panel (DockTo); false when the panel may not be
  // docked, is out of reach, or the target is itself or inside it.
  bool UserDockTo(DockControl* target, DockingType type);

  // ---- Custom caption buttons, in the order added ----
  int CustomButtonCount() const { return static_cast<int>(customButtons_.size()); }
  // Raises BoundsError outside the buttons.
  DockCaptionButton* CustomButtons(int index) const;
  DockCaptionButton* AddCustomButton(int imageIndex, NotifyEvent onClick);
  void ClearCustomButtons();
  // A person pressing custom button index: its OnClick; false when there is
  // no such button, the panel shows no caption or is out of reach.
  bool UserClickCustomButton(int index);

  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

  NotifyEvent OnAutoHideChanged;
  NotifyEvent OnClose;

 protected:
  ~DockPanel() override;

 private:
  friend class DockCaptionButton;
  std::vector<DockCaptionButton*> customButtons_;
  CaptionButtons captionButtons_{cbMaximize, cbHide, cbClose};
  int imageIndex_ = -1;
  bool autoHide_ = false;
  bool allowClosing_ = true;
  bool allowFloating_ = true;
  bool dockable_ = true;
  bool showCaption_ = true;
  bool showSingleTab_ = false;
};

}  // namespace plat::ui
