#pragma once
// The run-time designer: a person rearranges the controls of a target form
// while the program runs. Active, the designer puts the target and all it
// owns in design state (csDesigning: focus changes fire no events, timers
// stand still) and works on a selection of the target's components:
// aligning to the grid, aligning, sizing, moving, renaming and property
// edits, each one undoable step. After each change, and when told of a
// change made outside (Modified), it sends WM_DESIGNER_MODIFIED to every
// registered form, with the selection in WParam.
//
// The window decides through events: OnCanSelect, OnCanDelete and
// OnCanRename may refuse (each starts as allowed); OnActiveChanged reports
// switching on and off. With CloseDeactivates (as it is when switching on),
// closing the target form only switches the designer off.
#include <vector>

#include "platform/ui/Control.h"

namespace plat::ui {

class Form;
class PopupMenu;

constexpr unsigned WM_DESIGNER_MODIFIED = 2026;

using DesignerSelections = std::vector<Component*>;
// The selection a WM_DESIGNER_MODIFIED message carries.
const DesignerSelections& SelectionsOf(const WinMessage& m);

// Horizontal: lefts, centres, rights; vertical: tops, middles, bottoms.
enum class DesignAlign { NoChange, LeftTop, Center, RightBottom, SpaceEqually, CenterInWindow };
enum class DesignSize { NoChange, ShrinkToSmallest, GrowToLargest, SetValue };

using DesignerCanEvent = Event<void(Component* Sender, Component* AComponent, bool& Allowed)>;
using DesignerCanRenameEvent =
    Event<void(Component* Sender, Component* AComponent, const WideString& NewName, bool& CanRename)>;

class DesignerError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EDesignerError"; }
};

class Designer : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit Designer(Component* owner);

  // ---- Settings ----------------------------------------------------------
  Form* DesignControl() const { return target_; }
  // Raises DesignerError while the designer is active.
  void SetDesignControl(Form* f);
  bool Active() const { return active_; }
  // Switching on needs a target (DesignerError otherwise). Switching off
  // ends the design state and clears the selection and the undo steps.
  // A change fires OnActiveChanged.
  void SetActive(bool v);
  PopupMenu* GetPopupMenu() const { return popup_; }
  void SetPopupMenu(PopupMenu* m);
  // Whether a person may add components to the target.
  bool AllowNewComponents() const { return allowNew_; }
  void SetAllowNewComponents(bool v) { allowNew_ = v; }
  // Closing the target switches the designer off and keeps the form.
  bool CloseDeactivates() const { return closeDeactivates_; }
  void SetCloseDeactivates(bool v) { closeDeactivates_ = v; }
  int GridXStep() const { return gridX_; }
  void SetGridXStep(int v) { gridX_ = v < 1 ? 1 : v; }
  int GridYStep() const { return gridY_; }
  void SetGridYStep(int v) { gridY_ = v < 1 ? 1 : v; }
  void SetGridSize(int v) {
    SetGridXStep(v);
    SetGridYStep(v);
  }

  // ---- Change notification -----------------------------------------------
  // Registers a form for WM_DESIGNER_MODIFIED, last in the list (a form
  // registered already moves to the end).
  void AddChangeNotifyForm(Form* f);
  void RemoveChangeNotifyForm(Form* f);
  const std::vector<Form*>& ChangeNotifyForms() const { return notifyForms_; }
  // Tells the registered forms of a change, when something is selected.
  void Modified();

  // ---- Selection -----------------------------------------------------------
  // Selectable: the target or a component it owns, allowed by OnCanSelect,
  // while the designer is active.
  bool CanSelect(Component* c);
  // Makes c the only selected component; false when not selectable.
  bool Select(Component* c);
  // Adds c to the selection; false when not selectable.
  bool AddSelection(Component* c);
  void RemoveSelection(Component* c);
  void ClearSelection();
  int SelectedCount() const { return static_cast<int>(selection_.size()); }
  Component* Selected(int index) const;  // raises BoundsError
  const DesignerSelections& SelectedList() const { return selection_; }
  bool IsSelected(const Component* c) const;

  // ---- Commands on the selected controls --------------------------------------
  // Each is one undoable step followed by Modified; the target form itself
  // is not moved. False when the designer is inactive or no control is
  // selected. Alignments take the first selected control as reference.
  bool AlignToGrid();
  bool Align(DesignAlign horizontal, DesignAlign vertical);
  bool Size(DesignSize horizontal, DesignSize vertical, int width = 0, int height = 0);
  // A person dragging the selection, or its size.
  bool MoveSelection(int dx, int dy);
  bool ResizeSelection(int dw, int dh);
  // A property edit of a selectable component; errors of the property
  // machinery pass on. False when inactive or c is not selectable.
  bool SetProperty(Component* c, WideView name, const Variant& value);
  // Asks OnCanRename; an invalid or taken name raises ComponentError.
  bool Rename(Component* c, WideView newName);
  // Frees each selected component that OnCanDelete allows (never the
  // target); not undoable. Returns the number freed.
  int DeleteSelection();
  // A person adding a component: made by class name, owned by the target,
  // placed on parent (the target when none) at left, top and selected.
  // nullptr when new components are not allowed or the designer is inactive.
  Component* NewComponent(WideView className, WinControl* parent = nullptr, int left = 0, int top = 0);

  bool CanUndo() const { return undoPos_ > 0; }
  bool CanRedo() const { return undoPos_ < steps_.size(); }
  bool Undo();
  bool Redo();

  // A person's right click in the designer: the popup menu opens on the
  // selected component. False without a popup menu or while inactive.
  bool ShowPopupMenu(int x, int y);
  // A key pressed on the design surface: the popup menu's shortcuts (its
  // hidden undo and redo items among them). False when no item took it.
  bool UserKey(Word key, ShiftState shift);

  NotifyEvent OnActiveChanged;
  NotifyEvent OnSelectionChange;
  DesignerCanEvent OnCanSelect;
  DesignerCanEvent OnCanDelete;
  DesignerCanRenameEvent OnCanRename;

 protected:
  ~Designer() override;
  void BeforeDestruction() override;
  void Notification(Component* c, Operation op) override;
  void Loaded() override;

 private:
  struct Change {
    ComponentRef<Component> target;
    WideString property;
    Variant before;
    Variant after;
  };
  using Step = std::vector<Change>;

  void TargetCloseQuery(Component* Sender, bool& CanClose);
  void Deactivate(bool quiet);
  void Watch(Component* c);
  void Unwatch(Component* c);
  bool Selectable(Component* c) const;
  std::vector<Control*> SelectedControls() const;
  static void Put(Step& step, Component* c, WideView property, const Variant& value);
  void Commit(Step step);
  void Apply(const Step& step, bool forward);

  Form* target_ = nullptr;
  PopupMenu* popup_ = nullptr;
  std::vector<Form*> notifyForms_;
  DesignerSelections selection_;
  std::vector<Step> steps_;
  std::size_t undoPos_ = 0;
  Event<void(Component* Sender, bool& CanClose)> savedCloseQuery_;
  int gridX_ = 8;
  int gridY_ = 8;
  bool active_ = false;
  bool activeWhenLoaded_ = false;
  bool hooked_ = false;
  bool allowNew_ = true;
  bool closeDeactivates_ = false;
};

}  // namespace plat::ui
