#pragma once
// Status bars: a row of panels along the bottom of a window, each with a
// text and a width. Panels are collection items ("Panels" in resources).
// The standard status bar and the skinned one behave alike; their panels
// differ only in class name and a few settings.
#include <vector>

#include "platform/object/Collections.h"
#include "platform/ui/Control.h"
#include "platform/ui/Types.h"

namespace plat::ui {

class StatusBar;

// Published as taLeftJustify, taRightJustify, taCenter.
enum class PanelAlignment { LeftJustify, RightJustify, Center };

class StatusPanel : public CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  StatusPanel(Component* owner, StatusBar* bar);

  const WideString& Text() const { return text_; }
  void SetText(WideView v) { text_ = WideString(v); }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v < 0 ? 0 : v; }
  PanelAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(PanelAlignment v) { alignment_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  StatusBar* Bar() const { return bar_; }
  int Index() const override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class StatusBar;
  StatusBar* bar_;
  WideString text_;
  int width_ = 50;
  PanelAlignment alignment_ = PanelAlignment::LeftJustify;
  bool visible_ = true;
};

class StatusBar : public WinControl, public CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit StatusBar(Component* owner);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Raises BoundsError outside 0..PanelCount()-1.
  StatusPanel* Panels(int index) const;
  const std::vector<StatusPanel*>& PanelList() const { return panels_; }
  StatusPanel* AddPanel();
  void ClearPanels();

  // A single panel showing SimpleText instead of the panels.
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool v) { simplePanel_ = v; }
  const WideString& SimpleText() const { return simpleText_; }
  void SetSimpleText(WideView v) { simpleText_ = WideString(v); }
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool v) { sizeGrip_ = v; }

  bool FocusOnClick() const override { return false; }
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 protected:
  ~StatusBar() override;
  virtual StatusPanel* NewPanel();

 private:
  friend class StatusPanel;
  std::vector<StatusPanel*> panels_;
  WideString simpleText_;
  bool simplePanel_ = false;
  bool sizeGrip_ = true;
};

class DxStatusBarPanel : public StatusPanel {
 public:
  PLAT_DECLARE_CLASS()
  DxStatusBarPanel(Component* owner, StatusBar* bar) : StatusPanel(owner, bar) {}

  // A fixed panel keeps its width; the others share what is left.
  bool Fixed() const { return fixed_; }
  void SetFixed(bool v) { fixed_ = v; }
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int v) { minWidth_ = v; }

 private:
  bool fixed_ = true;
  int minWidth_ = 20;
};

class DxStatusBar : public StatusBar {
 public:
  PLAT_DECLARE_CLASS()
  explicit DxStatusBar(Component* owner);

  DxStatusBarPanel* DxPanels(int index) const;  // raises BoundsError

 protected:
  StatusPanel* NewPanel() override;
};

}  // namespace plat::ui
