/*
 * Gives the containers, the image and the splitter their class entries and starting sizes, and
 * carries out splitter moves and panel collapsing. Each StaticClass here builds its entry on the
 * first call and hands back the same one afterwards. A splitter stores no pointer to its neighbour
 * but finds it by geometry at every move; a category panel likewise finds its group through its
 * parent and takes its collapsed height from it. User actions enter through UserMove and
 * UserToggle, which refuse when Reachable is false and otherwise run inside RunGuarded.
 */
#include "platform/ui/ExtCtrls.h"

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

namespace {

// The containers below derive straight from WinControl in C++; TCustomControl and
// TScrollingWinControl stand between them only in the registered class chain.
const ClassInfo& CustomControlClass() { return AbstractClass(u"TCustomControl", &WinControl::StaticClass()); }
const ClassInfo& ScrollingWinControlClass() {
  return AbstractClass(u"TScrollingWinControl", &WinControl::StaticClass());
}

}  // namespace

// ---- GroupBox, ScrollBox ---------------------------------------------------------

const ClassInfo& GroupBox::StaticClass() {
  // The function-local static runs the builder chain once, so Register is not repeated when
  // StaticClass is called again.
  static const ClassInfo& info =
      ClassBuilder<GroupBox>(u"TGroupBox", AbstractClass(u"TCustomGroupBox", &CustomControlClass()))
          .Text(u"Caption", &GroupBox::Caption, &GroupBox::SetCaption)
          .Method(u"OnResize", &GroupBox::OnResize)
          .Register();
  return info;
}

GroupBox::GroupBox(Component* owner) : WinControl(owner) { SetBounds(0, 0, 185, 105); }

const ClassInfo& ScrollBox::StaticClass() {
  static const ClassInfo& info = ClassBuilder<ScrollBox>(u"TScrollBox", ScrollingWinControlClass())
                                     .Boolean(u"AutoScroll", &ScrollBox::AutoScroll, &ScrollBox::SetAutoScroll)
                                     .Method(u"OnResize", &ScrollBox::OnResize)
                                     .Register();
  return info;
}

ScrollBox::ScrollBox(Component* owner) : WinControl(owner) { SetBounds(0, 0, 185, 41); }

// ---- Image -------------------------------------------------------------------------

const ClassInfo& Image::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Image>(u"TImage", AbstractClass(u"TGraphicControl", &Control::StaticClass()))
          .Text(u"Picture", &Image::Picture, &Image::SetPicture)
          .Boolean(u"Stretch", &Image::Stretch, &Image::SetStretch)
          .Boolean(u"Transparent", &Image::Transparent, &Image::SetTransparent)
          .Register();
  return info;
}

Image::Image(Component* owner) : Control(owner) { SetBounds(0, 0, 105, 105); }

// ---- Splitter ----------------------------------------------------------------------

const ClassInfo& Splitter::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Splitter>(u"TSplitter", AbstractClass(u"TGraphicControl", &Control::StaticClass()))
          .Integer(u"MinSize", &Splitter::MinSize, &Splitter::SetMinSize)
          .Boolean(u"Beveled", &Splitter::Beveled, &Splitter::SetBeveled)
          .Boolean(u"AutoSnap", &Splitter::AutoSnap, &Splitter::SetAutoSnap)
          .Method(u"OnMoved", &Splitter::OnMoved)
          .Register();
  return info;
}

Splitter::Splitter(Component* owner) : Control(owner) {
  SetBounds(0, 0, 3, 100);
  // The alignment decides which neighbour is resized and in which direction. With an alignment
  // other than the four sides, ResizedControl finds nothing and UserMove returns false.
  SetAlign(alLeft);
}

// The neighbour must be visible, share the splitter's alignment and touch it exactly; a gap of one
// pixel gives no match. For alLeft, a control with Left 0 and Width 120 is found by a splitter at
// Left 120. The first match in the parent's control list wins.
Control* Splitter::ResizedControl() const {
  WinControl* p = Parent();
  if (!p) return nullptr;
  for (Control* c : p->ControlList()) {
    if (c == this || !c->Visible() || c->GetAlign() != GetAlign()) continue;
    switch (GetAlign()) {
      case alLeft:
        if (c->Left() + c->Width() == Left()) return c;
        break;
      case alRight:
        if (c->Left() == Left() + Width()) return c;
        break;
      case alTop:
        if (c->Top() + c->Height() == Top()) return c;
        break;
      case alBottom:
        if (c->Top() == Top() + Height()) return c;
        break;
      default: break;
    }
  }
  return nullptr;
}

bool Splitter::UserMove(int delta) {
  Control* c = ResizedControl();
  if (!c || !Reachable()) return false;
  // Only a lower bound applies: with minSize_ 30, a width of 100 and a delta of -80 give 20, which
  // is raised to 30.
  auto size = [&](int v) { return v < minSize_ ? minSize_ : v; };
  RunGuarded([&] {
    switch (GetAlign()) {
      case alLeft: c->SetWidth(size(c->Width() + delta)); break;
      // A right or bottom neighbour lies beyond the splitter, so a positive delta shrinks it:
      // width 100 and delta 20 give 80.
      case alRight: c->SetWidth(size(c->Width() - delta)); break;
      case alTop: c->SetHeight(size(c->Height() + delta)); break;
      case alBottom: c->SetHeight(size(c->Height() - delta)); break;
      default: break;
    }
    // Runs after the new size is set, and also when the minimum left the size unchanged.
    OnMoved(this);
  });
  return true;
}

// ---- Category panels -----------------------------------------------------------------

const ClassInfo& CategoryPanel::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<CategoryPanel>(
          u"TCategoryPanel",
          AbstractClass(u"TCustomCategoryPanel", &AbstractClass(u"TCustomPanel", &CustomControlClass())))
          .Text(u"Caption", &CategoryPanel::Caption, &CategoryPanel::SetCaption)
          .Boolean(u"Collapsed", &CategoryPanel::Collapsed, &CategoryPanel::SetCollapsed)
          .Object(u"PanelGroup", &CategoryPanel::PanelGroup, &CategoryPanel::SetPanelGroup)
          .Method(u"OnCollapse", &CategoryPanel::OnCollapse)
          .Method(u"OnExpand", &CategoryPanel::OnExpand)
          .Method(u"OnResize", &CategoryPanel::OnResize)
          .Register();
  return info;
}

CategoryPanel::CategoryPanel(Component* owner) : WinControl(owner) { SetBounds(0, 0, 200, 200); }

void CategoryPanel::SetParent(WinControl* parent) {
  WinControl::SetParent(parent);
  // A null parent or another kind of container leaves the alignment as it was, so a panel taken
  // out of a group stays alTop.
  if (dynamic_cast<CategoryPanelGroup*>(parent)) SetAlign(alTop);
}

CategoryPanelGroup* CategoryPanel::PanelGroup() const { return dynamic_cast<CategoryPanelGroup*>(Parent()); }

void CategoryPanel::SetPanelGroup(CategoryPanelGroup* g) { SetParent(g); }

int CategoryPanel::HeaderHeight() const {
  CategoryPanelGroup* g = PanelGroup();
  return g ? g->HeaderHeight() : 24;
}

void CategoryPanel::SetCollapsed(bool v) {
  if (v == collapsed_) return;
  // During loading only the flag is kept, without events or resizing; Loaded shrinks the panel
  // afterwards.
  if (Loading()) {
    collapsed_ = v;
    return;
  }
  if (v) {
    // The height has to be saved before SetHeight overwrites it. A panel 200 high under a 24-pixel
    // header goes to 24 and returns to 200 when expanded. The flag changes before the height so
    // that ExpandedHeight already answers from the saved value.
    expandedHeight_ = Height();
    collapsed_ = true;
    SetHeight(HeaderHeight());
    OnCollapse(this);
  } else {
    collapsed_ = false;
    SetHeight(expandedHeight_);
    OnExpand(this);
  }
}

bool CategoryPanel::UserToggle() {
  if (!Reachable()) return false;
  RunGuarded([&] { SetCollapsed(!collapsed_); });
  return true;
}

void CategoryPanel::Loaded() {
  WinControl::Loaded();
  // Completes a collapse that was only flagged while loading: the height read becomes the expanded
  // height, then the panel shrinks. OnCollapse does not fire here.
  if (collapsed_ && Height() != HeaderHeight()) {
    expandedHeight_ = Height();
    SetHeight(HeaderHeight());
  }
}

const ClassInfo& CategoryPanelGroup::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<CategoryPanelGroup>(u"TCategoryPanelGroup",
                                       AbstractClass(u"TCustomCategoryPanelGroup", &ScrollingWinControlClass()))
          .Integer(u"HeaderHeight", &CategoryPanelGroup::HeaderHeight, &CategoryPanelGroup::SetHeaderHeight)
          .Method(u"OnResize", &CategoryPanelGroup::OnResize)
          .Register();
  return info;
}

CategoryPanelGroup::CategoryPanelGroup(Component* owner) : WinControl(owner) { SetBounds(0, 0, 200, 400); }

std::vector<CategoryPanel*> CategoryPanelGroup::Panels() const {
  std::vector<CategoryPanel*> out;
  for (Control* c : ControlList())
    if (auto* p = dynamic_cast<CategoryPanel*>(c)) out.push_back(p);
  return out;
}

void CategoryPanelGroup::CollapseAll() {
  // Panels returns a separate vector, so a panel added by an OnCollapse handler does not disturb
  // the loop and is not collapsed by it. Panels already collapsed fire nothing.
  for (CategoryPanel* p : Panels()) p->Collapse();
}

void CategoryPanelGroup::ExpandAll() {
  for (CategoryPanel* p : Panels()) p->Expand();
}

}  // namespace plat::ui
