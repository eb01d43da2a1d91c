/*
 * Switches a form into design mode and lets its components be selected, moved, sized, aligned,
 * renamed, created and deleted. Editing commands collect property changes in a Step through Put
 * and hand it to Commit, which extends the undo history and calls Modified to send the selection
 * to the registered forms. Creating and deleting bypass that history. The designer holds plain
 * pointers to components, so Watch, Unwatch and Notification keep them in step with what still
 * exists. A target must be set before activation and cannot be replaced while active.
 */
#include "platform/ui/Designer.h"

#include <algorithm>
#include <cmath>

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/winsys/WinSys.h"

namespace plat::ui {

namespace {

// Nearest multiple of step, halves going away from zero: with step 8, 11 gives 8, 12 gives 16 and
// -12 gives -16. The step must not be 0.
int Snap(int v, int step) { return static_cast<int>(std::lround(static_cast<double>(v) / step)) * step; }

// One axis of a control: position and extent.
struct Axis {
  // pos and size are property names for Put, get and extent the matching getters, so one piece of
  // align or size code serves both axes.
  const char16_t* pos;
  const char16_t* size;
  int (Control::*get)() const;
  int (Control::*extent)() const;
};
constexpr Axis kHorizontal{u"Left", u"Width", &Control::Left, &Control::Width};
constexpr Axis kVertical{u"Top", u"Height", &Control::Top, &Control::Height};

int ParentExtent(const Control& c, const Axis& a) {
  const WinControl* p = c.Parent();
  return p ? (p->*a.extent)() : 0;
}

}  // namespace

const DesignerSelections& SelectionsOf(const WinMessage& m) {
  // WParam carries the address of the designer's own selection list, placed there by Modified. Use
  // this only on WM_DESIGNER_MODIFIED; the reference shows later selection changes and must not
  // outlive the designer.
  return *reinterpret_cast<const DesignerSelections*>(m.WParam);
}

const ClassInfo& Designer::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Designer>(u"TFormDesigner", Component::StaticClass())
          .Object(u"DesignControl", &Designer::DesignControl, &Designer::SetDesignControl)
          .Boolean(u"Active", &Designer::Active, &Designer::SetActive)
          .Object(u"PopupMenu", &Designer::GetPopupMenu, &Designer::SetPopupMenu)
          .Boolean(u"AllowNewComponents", &Designer::AllowNewComponents, &Designer::SetAllowNewComponents)
          .Boolean(u"CloseDeactivates", &Designer::CloseDeactivates, &Designer::SetCloseDeactivates)
          .Integer(u"GridXStep", &Designer::GridXStep, &Designer::SetGridXStep)
          .Integer(u"GridYStep", &Designer::GridYStep, &Designer::SetGridYStep)
          .Method(u"OnActiveChanged", &Designer::OnActiveChanged)
          .Method(u"OnSelectionChange", &Designer::OnSelectionChange)
          .Method(u"OnCanSelect", &Designer::OnCanSelect)
          .Method(u"OnCanDelete", &Designer::OnCanDelete)
          .Method(u"OnCanRename", &Designer::OnCanRename)
          .Register();
  return info;
}

Designer::Designer(Component* owner) : Component(owner) {}

Designer::~Designer() = default;

// Gives the form its close query back and ends its design mode while the designer is still whole;
// quiet, so no OnActiveChanged handler runs for an object on its way out.
void Designer::BeforeDestruction() { Deactivate(true); }

// ---- Watching what the designer refers to ------------------------------------------

void Designer::Watch(Component* c) {
  if (c) FreeNotification(c);
}

// One free-notification link serves every reference to c, so it goes only
// with the last of them.
void Designer::Unwatch(Component* c) {
  if (!c) return;
  // Callers must drop their own reference to c first; otherwise it is found here and the link
  // stays.
  if (c == static_cast<Component*>(target_) || c == static_cast<Component*>(popup_) || IsSelected(c)) return;
  for (Form* f : notifyForms_)
    if (static_cast<Component*>(f) == c) return;
  RemoveFreeNotification(c);
}

void Designer::Notification(Component* c, Operation op) {
  Component::Notification(c, op);
  if (op != opRemove || !c) return;
  // Only the pointer value of c is compared from here on. The selection shrinks without
  // OnSelectionChange.
  EraseFrom(selection_, static_cast<const Component*>(c));
  notifyForms_.erase(std::remove_if(notifyForms_.begin(), notifyForms_.end(),
                                    [c](Form* f) { return static_cast<Component*>(f) == c; }),
                     notifyForms_.end());
  if (c == static_cast<Component*>(popup_)) popup_ = nullptr;
  if (c == static_cast<Component*>(target_)) {
    // The form is gone: nothing to give back to it.
    hooked_ = false;
    target_ = nullptr;
    active_ = false;
    selection_.clear();
    steps_.clear();
    undoPos_ = 0;
  }
}

// ---- Settings -------------------------------------------------------------------------

void Designer::SetDesignControl(Form* f) {
  if (f == target_) return;
  // The active state is tied to the current form, through its design mode and its replaced close
  // query, so it has to be undone on that form first.
  if (active_) throw DesignerError(u"The design target cannot change while the designer is active");
  Form* old = target_;
  target_ = f;
  Unwatch(old);
  Watch(f);
  // The recorded steps belong to the old form's components.
  steps_.clear();
  undoPos_ = 0;
}

void Designer::SetPopupMenu(PopupMenu* m) {
  if (m == popup_) return;
  PopupMenu* old = popup_;
  popup_ = m;
  Unwatch(old);
  Watch(m);
}

void Designer::SetActive(bool v) {
  // The form to design may not be assigned yet while properties are being read, so the value waits
  // for Loaded.
  if (Loading()) {
    activeWhenLoaded_ = v;
    return;
  }
  if (v == active_) return;
  if (!v) {
    Deactivate(false);
    return;
  }
  // Checked before anything is changed, so a refused activation leaves the designer as it was.
  if (!target_) throw DesignerError(u"The designer has no form to design");
  active_ = true;
  target_->SetDesigning(true);
  if (closeDeactivates_) {
    // Kept so that Deactivate can put the form's own handler back.
    savedCloseQuery_ = target_->OnCloseQuery;
    target_->OnCloseQuery = CloseQueryEvent::Bind<&Designer::TargetCloseQuery>(this);
    hooked_ = true;
  }
  OnActiveChanged(this);
}

void Designer::Deactivate(bool quiet) {
  if (!active_) return;
  // Cleared before the form is touched, so a nested call returns at once.
  active_ = false;
  if (target_) {
    // Restored only while the slot still holds the designer's handler; one assigned in the
    // meantime is left in place.
    if (hooked_ && target_->OnCloseQuery == CloseQueryEvent::Bind<&Designer::TargetCloseQuery>(this))
      target_->OnCloseQuery = savedCloseQuery_;
    target_->SetDesigning(false);
  }
  hooked_ = false;
  savedCloseQuery_.Clear();
  std::vector<Component*> was;
  // The list is emptied before the loop because Unwatch keeps the link of anything still selected.
  was.swap(selection_);
  for (Component* c : was) Unwatch(c);
  steps_.clear();
  undoPos_ = 0;
  if (!quiet) OnActiveChanged(this);
}

// Bound as the target's close query while active: closing only switches the
// designer off. The handler slot may be replaced from in here: a bound method
// value does not depend on the slot that runs it.
void Designer::TargetCloseQuery(Component*, bool& CanClose) {
  // This attempt to close is refused and the form stays open; Deactivate restores the saved
  // handler, which then answers the next attempt.
  CanClose = false;
  Deactivate(false);
}

void Designer::Loaded() {
  Component::Loaded();
  // The base call comes first: while Loading() answers true, SetActive would only store the value
  // again.
  if (activeWhenLoaded_) {
    activeWhenLoaded_ = false;
    SetActive(true);
  }
}

// ---- Notification ------------------------------------------------------------------------

void Designer::AddChangeNotifyForm(Form* f) {
  if (!f) return;
  // Adding a form again moves it to the end, so it still gets one message per change.
  notifyForms_.erase(std::remove(notifyForms_.begin(), notifyForms_.end(), f), notifyForms_.end());
  notifyForms_.push_back(f);
  Watch(f);
}

void Designer::RemoveChangeNotifyForm(Form* f) {
  auto it = std::remove(notifyForms_.begin(), notifyForms_.end(), f);
  if (it == notifyForms_.end()) return;
  notifyForms_.erase(it, notifyForms_.end());
  Unwatch(f);
}

void Designer::Modified() {
  // Nothing is sent while the selection is empty, so a caller that wants its change reported must
  // set the selection first, as NewComponent does.
  if (selection_.empty()) return;
  // Iterates over a copy because a handler may add or remove forms; one added meanwhile is first
  // told of the next change.
  std::vector<Form*> forms = notifyForms_;
  for (Form* f : forms) {
    // A form may leave the list (or be freed) while an earlier one handles the message.
    if (std::find(notifyForms_.begin(), notifyForms_.end(), f) == notifyForms_.end()) continue;
    winsys::SendMessage(f->Handle(), WM_DESIGNER_MODIFIED, reinterpret_cast<std::uintptr_t>(&selection_), 0);
  }
}

// ---- Selection -------------------------------------------------------------------------------

bool Designer::Selectable(Component* c) const {
  // Only the form itself and components it owns directly qualify; something owned by another
  // component on the form does not.
  return active_ && c && target_ && (c == static_cast<Component*>(target_) || c->Owner() == target_);
}

bool Designer::CanSelect(Component* c) {
  if (!Selectable(c)) return false;
  // Starts true, so a component is refused only when a handler clears it.
  bool allowed = true;
  OnCanSelect(this, c, allowed);
  return allowed;
}

bool Designer::IsSelected(const Component* c) const {
  return std::find(selection_.begin(), selection_.end(), c) != selection_.end();
}

Component* Designer::Selected(int index) const {
  if (index < 0 || index >= SelectedCount())
    throw BoundsError(u"Selection index out of bounds (" + IntToStr(index) + u")");
  return selection_[static_cast<std::size_t>(index)];
}

bool Designer::Select(Component* c) {
  if (!CanSelect(c)) return false;
  // Already the sole selection: succeeds without firing OnSelectionChange.
  if (selection_.size() == 1 && selection_[0] == c) return true;
  std::vector<Component*> was;
  was.swap(selection_);
  // The new selection is in place before the old one is unwatched. Going from A and B to B alone,
  // Unwatch(B) finds B selected and keeps its link, while A loses its own.
  selection_.push_back(c);
  Watch(c);
  for (Component* x : was) Unwatch(x);
  OnSelectionChange(this);
  return true;
}

bool Designer::AddSelection(Component* c) {
  if (IsSelected(c)) return true;
  if (!CanSelect(c)) return false;
  // Appended last, which matters to Align: the first selected control is its reference.
  selection_.push_back(c);
  Watch(c);
  OnSelectionChange(this);
  return true;
}

void Designer::RemoveSelection(Component* c) {
  if (!EraseFrom(selection_, static_cast<const Component*>(c))) return;
  Unwatch(c);
  OnSelectionChange(this);
}

void Designer::ClearSelection() {
  if (selection_.empty()) return;
  std::vector<Component*> was;
  was.swap(selection_);
  for (Component* c : was) Unwatch(c);
  OnSelectionChange(this);
}

std::vector<Control*> Designer::SelectedControls() const {
  std::vector<Control*> out;
  // Selection order is kept; the form itself and components that are not controls are left out.
  // The empty result while inactive makes the layout commands answer false.
  if (!active_) return out;
  for (Component* c : selection_)
    if (Control* ctl = c->AsControl(); ctl && c != static_cast<Component*>(target_)) out.push_back(ctl);
  return out;
}

// ---- Undoable changes -------------------------------------------------------------------------

void Designer::Put(Step& step, Component* c, WideView property, const Variant& value) {
  Variant before = plat::GetPropertyByName(*c, property);
  plat::SetPropertyByName(*c, property, value);
  // Read back because a setter may adjust the value: a Width of 40 set to -5 becomes 0, so 40 and
  // 0 are recorded. If the value ends up unchanged, nothing is recorded.
  Variant after = plat::GetPropertyByName(*c, property);
  if (!before.Identical(after)) step.push_back(Change{c, WideString(property), before, after});
}

void Designer::Commit(Step step) {
  if (!step.empty()) {
    // Drops the steps that could have been redone. With five steps and undoPos_ at 3, the last two
    // go, the new step becomes the fourth and undoPos_ is 4. An empty step leaves the history and
    // its redo part alone, yet Modified still runs.
    steps_.resize(undoPos_);
    steps_.push_back(std::move(step));
    undoPos_ = steps_.size();
  }
  Modified();
}

void Designer::Apply(const Step& step, bool forward) {
  if (forward) {
    for (const Change& ch : step)
      if (ch.target) plat::SetPropertyByName(*ch.target, ch.property, ch.after);
  } else {
    // Undone in reverse, so if one step set a property from 10 to 16 and then to 20, it returns to
    // 16 and finally 10. Values are set directly rather than through Put, so no new history
    // arises.
    for (auto it = step.rbegin(); it != step.rend(); ++it)
      if (it->target) plat::SetPropertyByName(*it->target, it->property, it->before);
  }
}

bool Designer::Undo() {
  if (!active_ || !CanUndo()) return false;
  // undoPos_ counts the steps in effect: at 3, Undo reverts steps_[2] and leaves 2, and Redo then
  // applies steps_[2] and returns to 3.
  --undoPos_;
  Apply(steps_[undoPos_], false);
  Modified();
  return true;
}

bool Designer::Redo() {
  if (!active_ || !CanRedo()) return false;
  Apply(steps_[undoPos_], true);
  ++undoPos_;
  Modified();
  return true;
}

// ---- Commands -----------------------------------------------------------------------------------

bool Designer::AlignToGrid() {
  std::vector<Control*> list = SelectedControls();
  if (list.empty()) return false;
  Step step;
  for (Control* c : list) {
    // Only the position snaps; the size stays, so right and bottom edges may lie off the grid. All
    // controls share one step and are undone together.
    Put(step, c, u"Left", Variant(Snap(c->Left(), gridX_)));
    Put(step, c, u"Top", Variant(Snap(c->Top(), gridY_)));
  }
  Commit(std::move(step));
  return true;
}

bool Designer::Align(DesignAlign horizontal, DesignAlign vertical) {
  std::vector<Control*> list = SelectedControls();
  if (list.empty()) return false;
  Step step;
  const Control* ref = list.front();
  auto alignAxis = [&](DesignAlign mode, const Axis& a) {
    // Read once before anything moves. The reference control is in the list too, but gets its own
    // position back in the three modes that use it.
    int refPos = (ref->*a.get)();
    int refSize = (ref->*a.extent)();
    switch (mode) {
      case DesignAlign::NoChange: return;
      case DesignAlign::LeftTop:
        for (Control* c : list) Put(step, c, a.pos, Variant(refPos));
        return;
      case DesignAlign::Center:
        // With the reference at 100 and 50 wide, a control 20 wide goes to 100 + 30 / 2 = 115;
        // RightBottom would put it at 130.
        for (Control* c : list) Put(step, c, a.pos, Variant(refPos + (refSize - (c->*a.extent)()) / 2));
        return;
      case DesignAlign::RightBottom:
        for (Control* c : list) Put(step, c, a.pos, Variant(refPos + refSize - (c->*a.extent)()));
        return;
      case DesignAlign::CenterInWindow:
        // Each control is centred in its own parent, without regard to the reference: 50 wide in a
        // parent of 300 gives 125.
        for (Control* c : list) Put(step, c, a.pos, Variant((ParentExtent(*c, a) - (c->*a.extent)()) / 2));
        return;
      case DesignAlign::SpaceEqually: {
        // The outermost controls stay; the others get equal gaps between them.
        if (list.size() < 3) return;
        // Sorted in a copy, by position; controls at equal positions keep their selection order.
        std::vector<Control*> sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const Control* x, const Control* y) { return (x->*a.get)() < (y->*a.get)(); });
        const Control* first = sorted.front();
        const Control* last = sorted.back();
        int span = (last->*a.get)() + (last->*a.extent)() - (first->*a.get)();
        int sizes = 0;
        for (const Control* c : sorted) sizes += (c->*a.extent)();
        // Controls 20 wide at 0, 30 and 100 span 120 and fill 60, leaving two gaps of 30, so the
        // middle one moves to 50. The gap is negative when the controls need more room than the
        // span.
        double gap = static_cast<double>(span - sizes) / static_cast<double>(sorted.size() - 1);
        double at = (first->*a.get)() + (first->*a.extent)();
        for (std::size_t i = 1; i + 1 < sorted.size(); ++i) {
          at += gap;
          int pos = static_cast<int>(std::lround(at));
          int size = (sorted[i]->*a.extent)();
          Put(step, sorted[i], a.pos, Variant(pos));
          // Continues from the rounded position, so the next gap is measured from where this
          // control was actually placed.
          at = pos + size;
        }
        return;
      }
    }
  };
  alignAxis(horizontal, kHorizontal);
  alignAxis(vertical, kVertical);
  Commit(std::move(step));
  return true;
}

bool Designer::Size(DesignSize horizontal, DesignSize vertical, int width, int height) {
  std::vector<Control*> list = SelectedControls();
  if (list.empty()) return false;
  Step step;
  auto sizeAxis = [&](DesignSize mode, const Axis& a, int value) {
    if (mode == DesignSize::NoChange) return;
    // The passed value counts only for SetValue. Otherwise the target is found before any control
    // is resized: widths 40, 60 and 50 all become 40 when shrinking, or 60 when growing.
    int target = value;
    if (mode != DesignSize::SetValue) {
      target = (list.front()->*a.extent)();
      for (const Control* c : list)
        target = mode == DesignSize::ShrinkToSmallest ? std::min(target, (c->*a.extent)())
                                                      : std::max(target, (c->*a.extent)());
    }
    for (Control* c : list) Put(step, c, a.size, Variant(target));
  };
  sizeAxis(horizontal, kHorizontal, width);
  sizeAxis(vertical, kVertical, height);
  Commit(std::move(step));
  return true;
}

bool Designer::MoveSelection(int dx, int dy) {
  std::vector<Control*> list = SelectedControls();
  if (list.empty()) return false;
  Step step;
  for (Control* c : list) {
    if (dx) Put(step, c, u"Left", Variant(c->Left() + dx));
    if (dy) Put(step, c, u"Top", Variant(c->Top() + dy));
  }
  Commit(std::move(step));
  return true;
}

bool Designer::ResizeSelection(int dw, int dh) {
  std::vector<Control*> list = SelectedControls();
  if (list.empty()) return false;
  Step step;
  for (Control* c : list) {
    // A decrease beyond the current size ends at 0 through SetBounds; Put records that result, so
    // Undo brings back the full former size.
    if (dw) Put(step, c, u"Width", Variant(c->Width() + dw));
    if (dh) Put(step, c, u"Height", Variant(c->Height() + dh));
  }
  Commit(std::move(step));
  return true;
}

bool Designer::SetProperty(Component* c, WideView name, const Variant& value) {
  if (!Selectable(c)) return false;
  // Names take the Rename path so that OnCanRename is asked here as well.
  if (SameText(name, u"Name")) return Rename(c, value.ToString());
  Step step;
  Put(step, c, name, value);
  Commit(std::move(step));
  return true;
}

bool Designer::Rename(Component* c, WideView newName) {
  if (!Selectable(c)) return false;
  bool allowed = true;
  OnCanRename(this, c, WideString(newName), allowed);
  if (!allowed) return false;
  Step step;
  // Should setting the name raise, Commit is not reached and the history stays as it was.
  Put(step, c, u"Name", Variant(WideString(newName)));
  Commit(std::move(step));
  return true;
}

int Designer::DeleteSelection() {
  if (!active_) return 0;
  // Collected first because freeing a component removes it from selection_ through Notification.
  std::vector<Component*> doomed;
  for (Component* c : selection_) {
    if (c == static_cast<Component*>(target_)) continue;
    bool allowed = true;
    OnCanDelete(this, c, allowed);
    if (allowed) doomed.push_back(c);
  }
  // Keep what survives selected, so the change is reported with it.
  for (Component* c : doomed) c->Free();
  if (!doomed.empty()) {
    OnSelectionChange(this);
    Modified();
  }
  return static_cast<int>(doomed.size());
}

Component* Designer::NewComponent(WideView className, WinControl* parent, int left, int top) {
  if (!active_ || !allowNew_ || !target_) return nullptr;
  Component* c = CreateComponent(className, target_);
  // A name as the designer gives one: the class name without its T and a number.
  WideString base = c->ClassName();
  // TButton gives Button1, or Button2 if the form already has a Button1. A one-letter class name
  // is kept whole so the base is never empty.
  if (base.size() > 1 && (base[0] == u'T' || base[0] == u't')) base.erase(0, 1);
  for (int n = 1;; ++n) {
    WideString name = base + IntToStr(n);
    if (!target_->FindComponent(name)) {
      c->SetName(name);
      break;
    }
  }
  if (Control* ctl = c->AsControl()) {
    // Without a parent given, the control goes onto the form itself. It keeps the size it was
    // created with.
    ctl->SetParent(parent ? parent : target_);
    ctl->SetBounds(left, top, ctl->Width(), ctl->Height());
  }
  // Selected before Modified, which sends the current selection. If OnCanSelect refuses, the
  // earlier selection stays and is what gets sent.
  Select(c);
  Modified();
  return c;
}

bool Designer::UserKey(Word key, ShiftState shift) {
  if (!active_ || !popup_) return false;
  bool taken = false;
  // If IsShortCut raises, the assignment does not happen and taken stays false.
  RunGuarded([&] { taken = popup_->IsShortCut(key, shift); });
  return taken;
}

bool Designer::ShowPopupMenu(int x, int y) {
  if (!active_ || !popup_) return false;
  // The menu gets a component only when exactly one is selected; with none or several it gets
  // nullptr.
  popup_->SetPopupComponent(selection_.size() == 1 ? selection_[0] : nullptr);
  RunGuarded([&] { popup_->Popup(x, y); });
  return true;
}

}  // namespace plat::ui
