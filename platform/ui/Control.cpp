/*
 * Implements the behaviour shared by visible controls: parent links, bounds, alignment, inherited
 * colour and font, tab order, focus and simulated user input. Control keeps the link to its
 * parent, while WinControl keeps two lists, its children in insertion order and the windowed ones
 * in tab order; SetParent and DetachFromParent keep both sides in step. Changes to bounds,
 * alignment or visibility lead to the parent's AlignControls, which places children through
 * SetBounds again. During loading, tab orders are only noted and layout is put off until Loaded.
 * The User... methods check visibility and enabled state first and pass handler errors to
 * HandleEventException.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace plat::ui {

namespace {

constexpr std::initializer_list<const char16_t*> kAlignNames = {u"alNone",  u"alTop",    u"alBottom", u"alLeft",
                                                                u"alRight", u"alClient", u"alCustom"};

// alNone and alCustom take no part in AlignControls, so moving such a control needs no new layout
// of its siblings.
bool IsAligned(const Control& c) { return c.GetAlign() != alNone && c.GetAlign() != alCustom; }

}  // namespace

// ---- Control -------------------------------------------------------------------

const ClassInfo& Control::StaticClass() {
  static const ClassInfo& info = ClassBuilder<Control>(u"TControl", Component::StaticClass())
                                     .Abstract()
                                     .Integer(u"Left", &Control::Left, &Control::SetLeft)
                                     .Integer(u"Top", &Control::Top, &Control::SetTop)
                                     .Integer(u"Width", &Control::Width, &Control::SetWidth)
                                     .Integer(u"Height", &Control::Height, &Control::SetHeight)
                                     .Enumeration(u"Align", kAlignNames, &Control::GetAlign, &Control::SetAlign)
                                     .Boolean(u"Visible", &Control::Visible, &Control::SetVisible)
                                     .Boolean(u"Enabled", &Control::Enabled, &Control::SetEnabled)
                                     .Text(u"Hint", &Control::Hint, &Control::SetHint)
                                     .Boolean(u"ShowHint", &Control::ShowHint, &Control::SetShowHint)
                                     .Integer(u"Color", &Control::GetColor, &Control::SetColor, &ColorIdents())
                                     .Boolean(u"ParentColor", &Control::ParentColor, &Control::SetParentColor)
                                     .Boolean(u"ParentFont", &Control::ParentFont, &Control::SetParentFont)
                                     .Text(
                                         u"Font.Name", [](const Control& c) { return c.GetFont().name; },
                                         [](Control& c, const WideString& v) {
                                           // Each Font part is written by copying the effective
                                           // font, changing one field and storing the whole. A
                                           // control that inherits a bold font of size 8 and is
                                           // given Font.Size 10 gets its own bold font of size 10,
                                           // and SetFont turns ParentFont off.
                                           Font f = c.GetFont();
                                           f.name = v;
                                           c.SetFont(f);
                                         })
                                     .Integer(
                                         u"Font.Size", [](const Control& c) { return c.GetFont().size; },
                                         [](Control& c, int v) {
                                           Font f = c.GetFont();
                                           f.size = v;
                                           c.SetFont(f);
                                         })
                                     .Integer(
                                         u"Font.Color", [](const Control& c) { return c.GetFont().color; },
                                         [](Control& c, int v) {
                                           Font f = c.GetFont();
                                           f.color = v;
                                           c.SetFont(f);
                                         },
                                         &ColorIdents())
                                     .Set(
                                         u"Font.Style", {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"},
                                         [](const Control& c) { return c.GetFont().style; },
                                         [](Control& c, FontStyles v) {
                                           Font f = c.GetFont();
                                           f.style = v;
                                           c.SetFont(f);
                                         })
                                     .Object(u"Parent", &Control::Parent, &Control::SetParent)
                                     .Object(u"PopupMenu", &Control::GetPopupMenu, &Control::SetPopupMenu)
                                     .Method(u"OnClick", &Control::OnClick)
                                     .Method(u"OnDblClick", &Control::OnDblClick)
                                     .Register();
  return info;
}

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() { DetachFromParent(); }

void Control::DetachFromParent() {
  if (!parent_) return;
  // Focus must be given up while parent_ is still set, because ParentForm finds the form by
  // climbing the parents. The old parent is laid out again last, when this control is no longer in
  // its list.
  if (Form* f = ParentForm()) f->DefocusControl(this);
  WinControl* p = parent_;
  p->RemoveControl(this);
  parent_ = nullptr;
  if (IsAligned(*this)) p->AlignControls();
}

bool Control::SetParentComponent(Component* parent) {
  Control* pc = parent ? parent->AsControl() : nullptr;
  WinControl* holder = pc ? pc->AsWinControl() : nullptr;
  if (!holder) return false;
  SetParent(holder);
  return true;
}

void Control::SetParent(WinControl* parent) {
  if (parent == parent_) return;
  if (parent) {
    // Both checks run before the control is detached, so a refused parent leaves it where it was.
    // A cycle would make the climbing loops, such as the one in ParentForm, run forever.
    if (parent == this) throw ComponentError(u"A control cannot be its own parent");
    for (Control* p = parent; p; p = p->parent_)
      if (p == this) throw ComponentError(u"A control cannot be placed inside itself");
  }
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->InsertControl(this);
    // A tab order given before the control had a parent takes effect now.
    if (WinControl* w = AsWinControl(); w && !Loading() && w->pendingTabOrder_ >= 0) {
      // SetTabOrder needs the parent link and the entry that InsertControl made in the tab list,
      // hence this place. With a pending 0 and three windowed siblings, the control enters at
      // index 3 and then moves to 0. While loading, the parent's Loaded does this for all children
      // together.
      int order = w->pendingTabOrder_;
      w->pendingTabOrder_ = -1;
      w->SetTabOrder(order);
    }
    if (IsAligned(*this)) parent->AlignControls();
  }
}

Form* Control::ParentForm() const {
  // The topmost ancestor decides: a form without a parent yields itself, a form placed inside
  // another yields the outer one, and a tree not topped by a form yields null.
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  return const_cast<Control*>(c)->AsForm();
}

void Control::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  bool sized = width != width_ || height != height_;
  // Unchanged bounds end here, so a layout that confirms the present position raises no resize.
  if (!sized && left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // When the parent's own AlignControls made this call, its aligning_ flag turns this one into a
  // no-op. Otherwise the parent may put the control elsewhere than asked, since alignment
  // overrides the given bounds.
  if (parent_ && IsAligned(*this)) parent_->AlignControls();
  if (sized) {
    if (WinControl* w = AsWinControl()) w->AlignControls();
    Resized();
    if (!Loading() && !Destroying()) OnResize(this);
  }
}

void Control::SetAlign(Align a) {
  if (a == align_) return;
  align_ = a;
  // Runs for alNone as well, because a control that leaves an edge gives its space back to its
  // siblings.
  if (parent_) parent_->AlignControls();
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (!v)
    if (Form* f = ParentForm(); f && f != this) f->DefocusControl(this);
  if (parent_ && IsAligned(*this)) parent_->AlignControls();
}

void Control::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (!v)
    if (Form* f = ParentForm(); f && f != this) f->DefocusControl(this);
}

bool Control::VisibleInParents() const {
  for (const Control* c = this; c; c = c->parent_) {
    // The topmost control is judged differently: a form there counts as visible whatever its flag
    // says, any other control by its own flag. So an edit on a visible panel of a hidden form
    // still gives true.
    if (!c->parent_) return c->visible_ || const_cast<Control*>(c)->AsForm() != nullptr;
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::EffectiveEnabled() const {
  for (const Control* c = this; c; c = c->parent_) {
    // A top form's own flag counts only when the form itself is asked about. A button on a
    // disabled panel gives false, while a button directly on a disabled form gives true.
    if (!c->parent_ && const_cast<Control*>(c)->AsForm()) return c == this ? c->enabled_ : true;
    if (!c->enabled_) return false;
  }
  return true;
}

void Control::SetText(WideView v) {
  if (v == text_) return;
  text_ = WideString(v);
  if (!Loading()) TextChanged();
}

Color Control::GetColor() const {
  // Follows the parents up to the first control with ParentColor off, or to the top. The control's
  // own color_ is kept meanwhile and applies again when it has no parent.
  if (parentColor_ && parent_) return parent_->GetColor();
  return color_;
}

void Control::SetColor(Color c) {
  color_ = c;
  parentColor_ = false;
}

const Font& Control::GetFont() const {
  // The reference may point into an ancestor's font, so a caller wanting a variation must copy it
  // before calling SetFont.
  if (parentFont_ && parent_) return parent_->GetFont();
  return font_;
}

void Control::SetFont(const Font& f) {
  font_ = f;
  parentFont_ = false;
}

void Control::Click() { OnClick(this); }

void Control::SetPopupMenu(Component* menu) {
  if (menu == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  // Asks to be told when the menu is freed; Notification then clears popupMenu_, which would
  // otherwise dangle. The request to the former menu is withdrawn first.
  if (menu) menu->FreeNotification(this);
}

void Control::Notification(Component* c, Operation op) {
  Component::Notification(c, op);
  if (op == opRemove && c == popupMenu_) popupMenu_ = nullptr;
}

bool Control::UserContextPopup() {
  if (!popupMenu_ || !VisibleInParents() || !EffectiveEnabled()) return false;
  try {
    // The property accepts any component, so the kind is settled here: a popup menu learns its
    // control before it opens, a bar sub-menu just opens, and anything else counts as no menu.
    if (auto* menu = dynamic_cast<PopupMenu*>(popupMenu_)) {
      menu->SetPopupComponent(this);
      menu->Popup(left_, top_);
    } else if (auto* item = dynamic_cast<BarSubItem*>(popupMenu_)) {
      item->Popup();
    } else {
      return false;
    }
  } catch (const std::exception& e) {
    HandleEventException(e);
  }
  return true;
}

bool Control::UserClick() {
  if (!VisibleInParents() || !EffectiveEnabled()) return false;
  try {
    Click();
  } catch (const std::exception& e) {
    HandleEventException(e);
  }
  // True means the click was delivered, even when a handler raised an error that was shown.
  return true;
}

// ---- WinControl -------------------------------------------------------------------

const ClassInfo& WinControl::StaticClass() {
  static const ClassInfo& info = ClassBuilder<WinControl>(u"TWinControl", Control::StaticClass())
                                     .Abstract()
                                     .Integer(u"TabOrder", &WinControl::TabOrder, &WinControl::SetTabOrder)
                                     .Boolean(u"TabStop", &WinControl::TabStop, &WinControl::SetTabStop)
                                     .Method(u"OnEnter", &WinControl::OnEnter)
                                     .Method(u"OnExit", &WinControl::OnExit)
                                     .Method(u"OnKeyDown", &WinControl::OnKeyDown)
                                     .Method(u"OnKeyUp", &WinControl::OnKeyUp)
                                     .Method(u"OnKeyPress", &WinControl::OnKeyPress)
                                     .Register();
  return info;
}

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  // Children placed here go with their parent, whoever owns them.
  while (!controls_.empty()) {
    Control* c = controls_.back();
    c->Free();
    // Free normally takes the child out of controls_ through DetachFromParent. If it is still
    // last, it is dropped by hand so the loop advances, and its parent_ is cleared so that its own
    // destructor does not reach back into this object.
    if (!controls_.empty() && controls_.back() == c) {  // it was being freed already
      controls_.pop_back();
      c->parent_ = nullptr;
    }
  }
  tabList_.clear();
  // ~Control calls this again, finds parent_ null and returns at once.
  DetachFromParent();
}

Control* WinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw BoundsError(u"Control index out of bounds (" + IntToStr(index) + u")");
  return controls_[static_cast<std::size_t>(index)];
}

bool WinControl::ContainsControl(const Control* c) const {
  for (; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void WinControl::InsertControl(Control* c) {
  controls_.push_back(c);
  if (WinControl* w = c->AsWinControl()) tabList_.push_back(w);
}

void WinControl::RemoveControl(Control* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it != controls_.end()) controls_.erase(it);
  // Compares addresses rather than calling AsWinControl, as c may already be in its destructor.
  for (auto t = tabList_.begin(); t != tabList_.end(); ++t)
    if (static_cast<Control*>(*t) == c) {
      tabList_.erase(t);
      break;
    }
}

int WinControl::TabOrder() const {
  WinControl* p = Parent();
  if (!p) return pendingTabOrder_ < 0 ? -1 : pendingTabOrder_;
  // While loading, the noted value is reported, since the place in the parent's list is not final
  // until its Loaded has sorted it.
  if (Loading() && pendingTabOrder_ >= 0) return pendingTabOrder_;
  auto it = std::find(p->tabList_.begin(), p->tabList_.end(), this);
  return it == p->tabList_.end() ? -1 : static_cast<int>(it - p->tabList_.begin());
}

void WinControl::SetTabOrder(int order) {
  WinControl* p = Parent();
  if (Loading() || !p) {
    pendingTabOrder_ = order;
    return;
  }
  auto& list = p->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // Removed before the position is worked out, so order is the final index: in A, B, C, moving A
  // to 1 leaves B, C and gives B, A, C. A negative or too large order puts the control last.
  list.erase(it);
  std::size_t pos =
      (order < 0 || static_cast<std::size_t>(order) > list.size()) ? list.size() : static_cast<std::size_t>(order);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), this);
}

void WinControl::Loaded() {
  Control::Loaded();
  // Children read with a tab order take their places in that order.
  std::stable_sort(tabList_.begin(), tabList_.end(), [](const WinControl* a, const WinControl* b) {
    // Children without a noted order sort last, and the stable sort keeps them in insertion order:
    // noted values 2, none, 0 end up as 0, 2, none.
    int x = a->pendingTabOrder_ < 0 ? INT32_MAX : a->pendingTabOrder_;
    int y = b->pendingTabOrder_ < 0 ? INT32_MAX : b->pendingTabOrder_;
    return x < y;
  });
  // A value left behind would be applied by a later SetParent. AlignControls returns at once
  // during loading, so the layout falls to the call below.
  for (WinControl* w : tabList_) w->pendingTabOrder_ = -1;
  AlignControls();
}

void WinControl::GetTabOrderList(std::vector<WinControl*>& list) const {
  for (WinControl* w : tabList_) {
    // Depth first, each control before those inside it. The list is added to, not cleared, and
    // hidden or disabled controls are included.
    list.push_back(w);
    w->GetTabOrderList(list);
  }
}

bool WinControl::CanFocus() const {
  // A top-level form is not a focus target within itself, so SetFocus on one raises the error.
  if (const_cast<WinControl*>(this)->AsForm() && !Parent()) return false;
  return VisibleInParents() && EffectiveEnabled();
}

bool WinControl::Focused() const {
  Form* f = ParentForm();
  return f && f->ActiveControl() == this;
}

void WinControl::SetFocus() {
  Form* f = ParentForm();
  if (!f || !CanFocus()) throw ComponentError(u"Cannot focus a disabled or invisible window");
  f->ChangeFocus(this);
}

void WinControl::AlignControls() {
  // SetBounds on an aligned child calls back into this method; aligning_ stops that recursion.
  if (aligning_ || Loading() || Destroying()) return;
  aligning_ = true;
  // These four edges enclose the space still free. In a 300 by 200 parent without docked bars, an
  // alTop child 30 high, an alBottom one 20 high and an alLeft one 50 wide leave alClient the
  // position 50, 30 and the size 250 by 150. Top and bottom go first and so span the full width.
  int left = 0, top = 0, right = Width(), bottom = Height();
  if (Form* form = AsForm(); form && !form->dockedBars_.empty()) form->LayOutDockedBars(left, top, right, bottom);
  auto take = [&](Align a) {
    std::vector<Control*> list;
    for (Control* c : controls_)
      if (c->Visible() && c->GetAlign() == a) list.push_back(c);
    // Controls on the same side keep their present order, the one nearest the edge being placed
    // first; equal positions fall back to insertion order. Hidden controls were left out, so their
    // space is given to the others.
    std::stable_sort(list.begin(), list.end(), [a](const Control* x, const Control* y) {
      switch (a) {
        case alTop: return x->Top() < y->Top();
        case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
        case alLeft: return x->Left() < y->Left();
        case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
        default: return false;
      }
    });
    return list;
  };
  // Never negative, even when the edge controls together need more room than the parent has.
  auto width = [&] { return std::max(0, right - left); };
  auto height = [&] { return std::max(0, bottom - top); };
  for (Control* c : take(alTop)) {
    c->SetBounds(left, top, width(), c->Height());
    top += c->Height();
  }
  for (Control* c : take(alBottom)) {
    c->SetBounds(left, bottom - c->Height(), width(), c->Height());
    bottom -= c->Height();
  }
  for (Control* c : take(alLeft)) {
    c->SetBounds(left, top, c->Width(), height());
    left += c->Width();
  }
  for (Control* c : take(alRight)) {
    c->SetBounds(right - c->Width(), top, c->Width(), height());
    right -= c->Width();
  }
  // Takes nothing from the free space, so several alClient controls get the same rectangle and
  // overlap.
  for (Control* c : take(alClient)) c->SetBounds(left, top, width(), height());
  aligning_ = false;
}

void WinControl::Enter() {
  DoEnter();
  OnEnter(this);
}

void WinControl::Exit() {
  DoExit();
  OnExit(this);
}

bool WinControl::UserFocus() {
  Form* f = ParentForm();
  if (!f || !Reachable()) return false;
  return f->FocusControl(this);
}

bool WinControl::UserClick() {
  if (!VisibleInParents() || !EffectiveEnabled()) return false;
  try {
    // Focus moves before the click, so the exit handlers of the previous control run first; if the
    // form refuses the move, the click is dropped. Being inside the try, an error raised while
    // focusing also skips Click, but the result is still true.
    if (FocusOnClick() && CanFocus()) {
      Form* f = ParentForm();
      if (f && !f->FocusControl(this)) return false;
    }
    Click();
  } catch (const std::exception& e) {
    HandleEventException(e);
  }
  return true;
}

}  // namespace plat::ui
