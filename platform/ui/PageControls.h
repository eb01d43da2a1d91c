#pragma once
// Page controls and their tab sheets. A sheet placed in a page control is
// one of its pages, in page order; the active page is the only page shown,
// so the controls on the other pages are out of reach.
//
// A page whose tab is hidden (TabVisible False) cannot be chosen by a
// person but may still be made active in code; it then shows without a tab.
// Hiding the tab of the active page moves to the next page with a visible
// tab (else the one before); when no tab is left visible the page stays.
// A page control without an active page takes the first page put into it.
//
// Events: a person choosing a page (UserSelectPage, SelectNextPage) asks
// OnChanging, which may refuse, then fires OnChange. A change made in code
// fires nothing on the standard page control; the skinned one
// (CxPageControl) asks and reports code changes too. Nothing
// fires while loading or when a page leaves because it is freed.
#include <vector>

#include "platform/ui/Control.h"

namespace plat::ui {

class PageControl;
class TabSheet;

using TabChangingEvent = Event<void(Component* Sender, bool& AllowChange)>;
using PageChangingEvent = Event<void(Component* Sender, TabSheet* NewPage, bool& AllowChange)>;

class TabSheet : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit TabSheet(Component* owner);

  PageControl* GetPageControl() const { return pageControl_; }
  // Places the sheet in the page control (its parent), as its last page.
  void SetPageControl(PageControl* pc);
  // A page control as parent takes the sheet among its pages.
  void SetParent(WinControl* parent) override;

  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  // Position among the pages; setting moves the page.
  int PageIndex() const;
  void SetPageIndex(int v);
  // Position among the visible tabs; -1 when the tab is hidden.
  int TabIndex() const;
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }

  bool FocusOnClick() const override { return false; }

  NotifyEvent OnShow;
  NotifyEvent OnHide;

 protected:
  ~TabSheet() override;
  void BeforeDestruction() override;

 private:
  friend class PageControl;
  PageControl* pageControl_ = nullptr;
  int imageIndex_ = -1;
  bool tabVisible_ = true;
};

class PageControl : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit PageControl(Component* owner);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Raises BoundsError outside 0..PageCount()-1.
  TabSheet* Pages(int index) const;
  const std::vector<TabSheet*>& PageList() const { return pages_; }
  int VisibleTabCount() const;

  TabSheet* ActivePage() const { return activePage_; }
  // Makes a page of this control active (nullptr: none); see the file
  // comment for events. False when refused or the page is not one of
  // this control's.
  bool SetActivePage(TabSheet* page);
  int ActivePageIndex() const;
  bool SetActivePageIndex(int index);

  // The page after (or before) current, wrapping round, with a visible tab
  // when checkTabVisible; nullptr when none.
  TabSheet* FindNextPage(TabSheet* current, bool goForward, bool checkTabVisible) const;
  // As Ctrl+Tab: the next page with a visible tab, asking OnChanging and
  // firing OnChange. False when there is none or the change was refused.
  bool SelectNextPage(bool goForward, bool checkTabVisible = true);
  // A person clicking the tab of page: the page control takes the focus
  // (a refused focus change stops the click), then as SelectNextPage.
  // Handler errors are shown. True when the page is active afterwards.
  bool UserSelectPage(TabSheet* page);
  // Picks the visible tab of that position.
  bool UserSelect(int tabIndex) override;

  // The skinned page control may hide its whole tab row.
  bool HideTabs() const { return hideTabs_; }
  void SetHideTabs(bool v) { hideTabs_ = v; }
  // Width of every tab; 0 sizes each tab to its caption.
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int v) { tabWidth_ = v < 0 ? 0 : v; }

  TabChangingEvent OnChanging;
  // Skinned page control: after OnChanging, with the page to come.
  PageChangingEvent OnPageChanging;
  NotifyEvent OnChange;

 protected:
  ~PageControl() override;
  void Loaded() override;
  void Resized() override;
  // Whether changes made in code ask OnChanging and fire OnChange.
  virtual bool CodeChangesFireEvents() const { return false; }

 private:
  friend class TabSheet;
  void InsertPage(TabSheet* page);
  void RemovePage(TabSheet* page);
  void TabHidden(TabSheet* page);
  // Shows page and hides the former one; with events, asks first. False
  // when refused.
  bool ChangeActivePage(TabSheet* page, bool events);
  void ShowActive();

  std::vector<TabSheet*> pages_;
  TabSheet* activePage_ = nullptr;
  // Named while loading, perhaps before the page joined.
  ComponentRef<TabSheet> loadedActive_;
  bool hideTabs_ = false;
  int tabWidth_ = 0;
};

class CxTabSheet : public TabSheet {
 public:
  PLAT_DECLARE_CLASS()
  explicit CxTabSheet(Component* owner) : TabSheet(owner) {}
};

class CxPageControl : public PageControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit CxPageControl(Component* owner) : PageControl(owner) {}

 protected:
  bool CodeChangesFireEvents() const override { return true; }
};

}  // namespace plat::ui
