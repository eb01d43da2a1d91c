#pragma once
// Containers and small controls: group box, scroll box, splitter, and the
// category panels (collapsible regions stacked in a group).
#include <vector>

#include "platform/ui/Control.h"

namespace plat::ui {

class GroupBox : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit GroupBox(Component* owner);
  bool FocusOnClick() const override { return false; }
};

class ScrollBox : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit ScrollBox(Component* owner);
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool v) { autoScroll_ = v; }
  bool FocusOnClick() const override { return false; }

 private:
  bool autoScroll_ = true;
};

// A bar between two aligned controls; dragging it resizes the control
// aligned to the same side just before it.
class Splitter : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Splitter(Component* owner);

  int MinSize() const { return minSize_; }
  void SetMinSize(int v) { minSize_ = v < 0 ? 0 : v; }
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool v) { beveled_ = v; }
  bool AutoSnap() const { return autoSnap_; }
  void SetAutoSnap(bool v) { autoSnap_ = v; }

  // The control the splitter resizes; nullptr when none lies against it.
  Control* ResizedControl() const;
  // A person dragging the splitter by delta pixels (right or down is
  // positive): the resized control grows or shrinks, keeping MinSize, then
  // OnMoved. False when there is no control to resize or it is out of reach.
  bool UserMove(int delta);

  NotifyEvent OnMoved;

 private:
  int minSize_ = 30;
  bool beveled_ = false;
  bool autoSnap_ = true;
};

// A picture on the window: Picture names one of the deliverable's pictures
// (a resource name, "CONFIRM"); empty shows nothing. Nothing is drawn here:
// a renderer draws the named picture.
class Image : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Image(Component* owner);

  const WideString& Picture() const { return picture_; }
  void SetPicture(WideView v) { picture_ = WideString(v); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }

 private:
  WideString picture_;
  bool stretch_ = false;
  bool transparent_ = true;
};

class CategoryPanelGroup;

// A collapsible panel: collapsed, it shrinks to its header; expanded, it
// takes its former height again. OnCollapse and OnExpand fire on a change
// (not while loading).
class CategoryPanel : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit CategoryPanel(Component* owner);

  // A group as parent stacks the panel at its top.
  void SetParent(WinControl* parent) override;
  CategoryPanelGroup* PanelGroup() const;
  void SetPanelGroup(CategoryPanelGroup* g);

  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool v);
  void Collapse() { SetCollapsed(true); }
  void Expand() { SetCollapsed(false); }
  // The group's header height (24 outside a group).
  int HeaderHeight() const;
  // The height the panel has when expanded.
  int ExpandedHeight() const { return collapsed_ ? expandedHeight_ : Height(); }
  // A person clicking the header: the panel collapses or expands.
  bool UserToggle();

  bool FocusOnClick() const override { return false; }

  NotifyEvent OnCollapse;
  NotifyEvent OnExpand;

 protected:
  void Loaded() override;

 private:
  int expandedHeight_ = 0;
  bool collapsed_ = false;
};

class CategoryPanelGroup : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit CategoryPanelGroup(Component* owner);

  // The panels placed in the group, in their order.
  std::vector<CategoryPanel*> Panels() const;
  int HeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(int v) { headerHeight_ = v < 0 ? 0 : v; }
  void CollapseAll();
  void ExpandAll();
  bool FocusOnClick() const override { return false; }

 private:
  int headerHeight_ = 24;
};

}  // namespace plat::ui
