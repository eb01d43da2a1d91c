/*
 * Keeps the sheets of a page control in order and shows one of them at a time. A sheet joins and
 * leaves through SetParent, which calls InsertPage and RemovePage; these keep the page list, the
 * sheet's pageControl_ and activePage_ in step. Changes of the active page outside loading go
 * through ChangeActivePage, which asks the handlers, swaps the visible sheet and reports. While
 * loading, choices are only recorded, and Loaded settles the sizes and the active page afterwards.
 */
#include "platform/ui/PageControls.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Collections.h"
#include "platform/ui/Form.h"

namespace plat::ui {

namespace {

// The skinned sheet and control refer to each other by their own classes: a
// skinned sheet is no TTabSheet, and code that looks for one must not find it.
template <class S, class PC>
ClassBuilder<S>& SheetProperties(ClassBuilder<S>& b) {
  // The getter casts to PC, so a sheet sitting in the other kind of page control reads as having
  // none.
  return b.Text(u"Caption", &S::Caption, &S::SetCaption)
      .Boolean(u"TabVisible", &S::TabVisible, &S::SetTabVisible)
      .Integer(u"PageIndex", &S::PageIndex, &S::SetPageIndex)
      .Integer(u"ImageIndex", &S::ImageIndex, &S::SetImageIndex)
      .Object(
          u"PageControl", [](const S& s) { return dynamic_cast<PC*>(s.GetPageControl()); },
          [](S& s, PC* pc) { s.SetPageControl(pc); })
      .Method(u"OnShow", &S::OnShow)
      .Method(u"OnHide", &S::OnHide);
}

template <class P, class S>
ClassBuilder<P>& PageControlProperties(ClassBuilder<P>& b) {
  // The ActivePage setter drops the result of SetActivePage, so a refused change passes silently
  // here.
  return b
      .Object(
          u"ActivePage", [](const P& pc) { return dynamic_cast<S*>(pc.ActivePage()); },
          [](P& pc, S* page) { pc.SetActivePage(page); })
      .Integer(u"TabWidth", &P::TabWidth, &P::SetTabWidth)
      .Method(u"OnChange", &P::OnChange)
      .Method(u"OnChanging", &P::OnChanging);
}

const ClassInfo& CustomControlClass() { return AbstractClass(u"TCustomControl", &WinControl::StaticClass()); }

}  // namespace

// ---- TabSheet ---------------------------------------------------------------------

const ClassInfo& TabSheet::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    // The builder needs a name because SheetProperties takes it by reference; the lambda keeps
    // that inside the one-time initialisation.
    ClassBuilder<TabSheet> b(u"TTabSheet", WinControl::StaticClass());
    return SheetProperties<TabSheet, PageControl>(b).Register();
  }();
  return info;
}

TabSheet::TabSheet(Component* owner) : WinControl(owner) { SetBounds(0, 0, 200, 150); }

TabSheet::~TabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TabSheet::BeforeDestruction() {
  WinControl::BeforeDestruction();
  // RemovePage clears pageControl_, so the same check in the destructor then finds nothing to do.
  if (pageControl_) pageControl_->RemovePage(this);
}

void TabSheet::SetPageControl(PageControl* pc) { SetParent(pc); }

void TabSheet::SetParent(WinControl* parent) {
  WinControl::SetParent(parent);
  auto* pc = dynamic_cast<PageControl*>(parent);
  // Setting the same page control again stops here, so the sheet keeps its place instead of moving
  // to the end. Otherwise it leaves the former control before it joins the new one.
  if (pc == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  if (pc) pc->InsertPage(this);
}

void TabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  tabVisible_ = v;
  // During loading only the flag is kept, since Loaded picks the active page once the pages are
  // there.
  if (!pageControl_ || Loading() || pageControl_->Loading()) return;
  if (!v)
    pageControl_->TabHidden(this);
  else if (!pageControl_->activePage_)
    pageControl_->ChangeActivePage(this, pageControl_->CodeChangesFireEvents());
}

int TabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& list = pageControl_->pages_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return static_cast<int>(i);
  return -1;
}

void TabSheet::SetPageIndex(int v) {
  if (!pageControl_) return;
  auto& list = pageControl_->pages_;
  // The sheet is taken out first, so v counts places among the others. With pages A, B, C, moving
  // A to 2 finds B, C and gives B, C, A. A negative or too large v means last.
  EraseFrom(list, static_cast<const TabSheet*>(this));
  if (v < 0 || v > static_cast<int>(list.size())) v = static_cast<int>(list.size());
  list.insert(list.begin() + v, this);
}

int TabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  // Counts the visible tabs before this one: with A, B, C and B's tab hidden, C has page index 2
  // but tab index 1.
  int n = 0;
  for (TabSheet* p : pageControl_->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

// ---- PageControl --------------------------------------------------------------------

const ClassInfo& PageControl::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<PageControl> b(u"TPageControl", AbstractClass(u"TCustomTabControl", &WinControl::StaticClass()));
    return PageControlProperties<PageControl, TabSheet>(b).Register();
  }();
  return info;
}

PageControl::PageControl(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

PageControl::~PageControl() {
  // A sheet freed after this must not call back into a page control that is gone, so each one
  // forgets it here.
  for (TabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  activePage_ = nullptr;
}

TabSheet* PageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) throw BoundsError(u"Page index out of bounds (" + IntToStr(index) + u")");
  return pages_[static_cast<std::size_t>(index)];
}

int PageControl::VisibleTabCount() const {
  int n = 0;
  for (TabSheet* p : pages_)
    if (p->TabVisible()) ++n;
  return n;
}

int PageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

bool PageControl::SetActivePageIndex(int index) {
  if (index < -1 || index >= PageCount()) return false;
  return SetActivePage(index < 0 ? nullptr : pages_[static_cast<std::size_t>(index)]);
}

bool PageControl::SetActivePage(TabSheet* page) {
  // The page may not have joined yet, so it is stored unchecked; Loaded tests whether it belongs
  // here.
  if (Loading()) {
    loadedActive_ = page;
    return true;
  }
  if (page && page->pageControl_ != this) return false;
  if (page == activePage_) return true;
  return ChangeActivePage(page, CodeChangesFireEvents());
}

// The events flag covers OnChanging, OnPageChanging and OnChange only; OnHide and OnShow fire
// either way unless the control is being destroyed. A refusal comes before anything has changed.
// activePage_ is set before OnHide, so both handlers already see the new page.
bool PageControl::ChangeActivePage(TabSheet* page, bool events) {
  if (events) {
    bool allow = true;
    OnChanging(this, allow);
    if (allow) OnPageChanging(this, page, allow);
    if (!allow) return false;
  }
  TabSheet* old = activePage_;
  activePage_ = page;
  bool quiet = Destroying();
  if (old && old->pageControl_ == this) {
    old->Control::SetVisible(false);
    if (!quiet) old->OnHide(old);
  }
  if (page) {
    page->Control::SetVisible(true);
    if (!quiet) page->OnShow(page);
  }
  if (events) OnChange(this);
  return true;
}

TabSheet* PageControl::FindNextPage(TabSheet* current, bool goForward, bool checkTabVisible) const {
  int count = PageCount();
  if (count == 0) return nullptr;
  int start = current ? current->PageIndex() : -1;
  if (current && current->pageControl_ != this) start = -1;
  // Without a usable start, the search begins one step before the first candidate. With three
  // pages, forward starts at 2 and looks at 0 first; backward starts at 0 and looks at 2 first.
  if (start < 0) start = goForward ? count - 1 : 0;
  int i = start;
  do {
    if (goForward) {
      if (++i == count) i = 0;
    } else {
      if (i == 0) i = count;
      --i;
    }
    TabSheet* p = pages_[static_cast<std::size_t>(i)];
    if (!checkTabVisible || p->TabVisible()) return p;
  } while (i != start);
  // The loop tries the start page last, so current itself comes back when it alone qualifies.
  // Callers have to compare the result with it.
  return nullptr;
}

bool PageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  TabSheet* next = FindNextPage(activePage_, goForward, checkTabVisible);
  if (!next || next == activePage_) return false;
  return ChangeActivePage(next, true);
}

bool PageControl::UserSelectPage(TabSheet* page) {
  if (!page || page->pageControl_ != this || !page->TabVisible() || hideTabs_ || !Reachable()) return false;
  // Focus moves before the test for the active page, so clicking the tab already shown still
  // focuses the control.
  if (CanFocus() && !UserFocus()) return false;
  if (page == activePage_) return true;
  RunGuarded([&] { ChangeActivePage(page, true); });
  // The handlers may have refused, failed or chosen another page, so the outcome is read from
  // activePage_.
  return activePage_ == page;
}

bool PageControl::UserSelect(int tabIndex) {
  for (TabSheet* p : pages_)
    if (p->TabIndex() == tabIndex && tabIndex >= 0) return UserSelectPage(p);
  return false;
}

// A page takes its page control's size, as the controls on it are laid out
// for: when it joins, when the page control is sized and once it is loaded.
void PageControl::Resized() {
  if (Loading()) return;
  for (TabSheet* p : pages_) p->SetBounds(0, 0, Width(), Height());
}

void PageControl::InsertPage(TabSheet* page) {
  pages_.push_back(page);
  page->pageControl_ = this;
  // A page that joins during loading is only listed; Loaded sizes the pages and shows the active
  // one.
  if (Loading() || page->Loading()) return;
  page->SetBounds(0, 0, Width(), Height());
  if (!activePage_ && page->TabVisible())
    ChangeActivePage(page, false);
  else
    page->Control::SetVisible(false);
}

void PageControl::RemovePage(TabSheet* page) {
  TabSheet* next = nullptr;
  if (page == activePage_ && !Destroying()) {
    // The successor is sought while the page is still listed, as the search starts from its index.
    // Removing active C from A, B, C wraps round to A.
    next = FindNextPage(page, true, true);
    if (next == page) next = nullptr;
  }
  EraseFrom(pages_, static_cast<const TabSheet*>(page));
  page->pageControl_ = nullptr;
  if (page != activePage_) return;
  // Cleared before the change below, so the leaving page is not hidden and gets no OnHide.
  activePage_ = nullptr;
  if (next && !Loading()) ChangeActivePage(next, false);
}

void PageControl::TabHidden(TabSheet* page) {
  if (page != activePage_) return;
  // The tab is already marked hidden, so the search passes over this page. If a handler refuses
  // the change, the page stays active without a tab.
  TabSheet* next = FindNextPage(page, true, true);
  if (next && next != page) ChangeActivePage(next, CodeChangesFireEvents());
}

void PageControl::ShowActive() {
  for (TabSheet* p : pages_) p->Control::SetVisible(p == activePage_);
}

void PageControl::Loaded() {
  WinControl::Loaded();
  Resized();
  // A page named during loading counts only if it did join this control. Otherwise the first page
  // with a visible tab is taken, or none. activePage_ is set directly, so no event fires.
  if (loadedActive_ && loadedActive_->pageControl_ == this) activePage_ = loadedActive_.Get();
  loadedActive_ = nullptr;
  if (!activePage_) {
    for (TabSheet* p : pages_)
      if (p->TabVisible()) {
        activePage_ = p;
        break;
      }
  }
  ShowActive();
}

// ---- Skinned kinds -------------------------------------------------------------------

const ClassInfo& CxTabSheet::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    // In C++ this class derives from TabSheet, but it is registered under TCustomControl, which
    // keeps TTabSheet out of its registered ancestry.
    ClassBuilder<CxTabSheet> b(u"TcxTabSheet", CustomControlClass());
    return SheetProperties<CxTabSheet, CxPageControl>(b).Register();
  }();
  return info;
}

const ClassInfo& CxPageControl::StaticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassBuilder<CxPageControl> b(
        u"TcxPageControl", AbstractClass(u"TcxCustomTabControl", &AbstractClass(u"TcxControl", &CustomControlClass())));
    // HideTabs and OnPageChanging are members of PageControl but are registered for the skinned
    // class only.
    return PageControlProperties<CxPageControl, CxTabSheet>(b)
        .Boolean(u"HideTabs", &CxPageControl::HideTabs, &CxPageControl::SetHideTabs)
        .Method(u"OnPageChanging", &CxPageControl::OnPageChanging)
        .Register();
  }();
  return info;
}

}  // namespace plat::ui
