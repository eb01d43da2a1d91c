#pragma once
// Controls: components placed on a parent (the parent's list of child
// controls is separate from ownership), with bounds, alignment, visibility,
// enabled state, caption or text, hint, colour and font. Window controls
// (WinControl) can take the focus, keep a tab order among their siblings and
// receive keys. Focus and key routing belong to the form (Form.h).
#include <vector>

#include "platform/core/Event.h"
#include "platform/object/Collections.h"
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat::ui {

class WinControl;
class Label;

struct Font {
  WideString name = u"Tahoma";
  int size = 8;
  Color color = clWindowText;
  FontStyles style;
  friend bool operator==(const Font&, const Font&) = default;
};

using KeyEvent = Event<void(Component* Sender, Word& Key, ShiftState Shift)>;
using KeyPressEvent = Event<void(Component* Sender, WideChar& Key)>;

class Control : public Component, public NestedComponent {
 public:
  PLAT_DECLARE_CLASS()
  explicit Control(Component* owner);

  // In a resource, a control nested in a window control takes it as its
  // parent, and one at the top level takes the root when the root is one.
  bool SetParentComponent(Component* parent) override;
  bool PlacedOnRoot() const override { return true; }

  WinControl* Parent() const { return parent_; }
  // Raises ComponentError when the parent would contain itself.
  virtual void SetParent(WinControl* parent);
  // The form at the top of the parent chain (the control itself for a form
  // without a parent); nullptr when the chain does not end in a form.
  Form* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  // Sizes below 0 become 0. An aligned control is put back in line by its
  // parent; a changed size realigns the children and fires OnResize.
  void SetBounds(int left, int top, int width, int height);
  Align GetAlign() const { return align_; }
  void SetAlign(Align a);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // Visible, and every parent up to the form visible.
  bool VisibleInParents() const;
  // Enabled, and every parent up to the form enabled.
  bool EffectiveEnabled() const;
  // Within a person's reach: visible and enabled up to the form.
  bool Reachable() const { return VisibleInParents() && EffectiveEnabled(); }

  // Caption and Text are the same text of the control.
  const WideString& Caption() const { return text_; }
  void SetCaption(WideView v) { SetText(v); }
  const WideString& Text() const { return text_; }
  virtual void SetText(WideView v);

  const WideString& Hint() const { return hint_; }
  void SetHint(WideView v) { hint_ = WideString(v); }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v) { showHint_ = v; }

  // With ParentColor (ParentFont) set, the parent's colour (font) is used;
  // setting the colour (font) clears the flag.
  Color GetColor() const;
  void SetColor(Color c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v) { parentColor_ = v; }
  const Font& GetFont() const;
  void SetFont(const Font& f);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v) { parentFont_ = v; }

  // Fires OnClick.
  virtual void Click();

  // What a person does with the mouse or keyboard. Each answers false when
  // the control does not take that action or cannot be reached (hidden or
  // disabled here or in a parent); an error raised by the system's handlers
  // goes to the application's exception handling, as in a message loop.
  // Click: the control is focused first when it takes the focus; a refused
  // focus change (OnExit of the focused control) stops the click.
  virtual bool UserClick();
  // Replaces the text by typing it (edits and editable combo boxes).
  virtual bool UserType(WideView text) { return false; }
  // Picks an item (combo boxes, list boxes, radio groups).
  virtual bool UserSelect(int index) { return false; }
  // Sets the tick (check boxes).
  virtual bool UserCheck(bool checked) { return false; }
  // A double click on an entry (list views).
  virtual bool UserDblClick(int index) { return false; }
  // A right click: opens the control's pop-up menu; false without one.
  bool UserContextPopup();
  // A click on a cell of a control that shows rows (a grid): row among the
  // rows shown, column among the visible columns, counted from 0. False
  // for a control without cells or a cell it does not show.
  virtual bool UserClickCell(int row, int column) { return false; }
  // A button of the focused cell's editor, where its column edits through
  // buttons.
  virtual bool UserClickCellButton(int button) { return false; }
  // A click on the header of a visible column (counted from 0).
  virtual bool UserClickHeader(int column) { return false; }
  // A visible column's header dragged to the place of another visible
  // column (both counted from 0), or its edge dragged to a new width.
  virtual bool UserMoveColumn(int column, int to) { return false; }
  virtual bool UserSizeColumn(int column, int width) { return false; }

  // PopupMenu: what a right click on the control opens, a pop-up menu or a
  // bar sub-item (a radial menu); none by default.
  Component* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(Component* menu);

  Control* AsControl() override { return this; }
  virtual WinControl* AsWinControl() { return nullptr; }

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  NotifyEvent OnResize;

 protected:
  ~Control() override;
  void Notification(Component* c, Operation op) override;
  // The text changed (not while loading).
  virtual void TextChanged() {}
  // The size changed, after the aligned children were laid out again.
  virtual void Resized() {}
  // Leaves the parent's list; the form forgets a focus inside.
  void DetachFromParent();
  void SetDefaultColor(Color c) { color_ = c; }
  void InitVisible(bool v) { visible_ = v; }

 private:
  friend class WinControl;
  WinControl* parent_ = nullptr;
  Component* popupMenu_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  Align align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  bool showHint_ = false;
  bool parentColor_ = false;
  bool parentFont_ = true;
  WideString text_;
  WideString hint_;
  Color color_ = clBtnFace;
  Font font_;
};

class WinControl : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit WinControl(Component* owner);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // Raises BoundsError outside 0..ControlCount()-1.
  Control* Controls(int index) const;
  const std::vector<Control*>& ControlList() const { return controls_; }
  // c is this control or lies inside it.
  bool ContainsControl(const Control* c) const;

  // Position among the parent's window controls; setting moves the control
  // there (a value out of range puts it last). While loading the value is
  // kept and the order fixed when loading ends.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // The window controls inside, depth first in tab order.
  void GetTabOrderList(std::vector<WinControl*>& list) const;

  // A window control, visible and enabled up to its form.
  bool CanFocus() const;
  bool Focused() const;
  // Raises ComponentError when the control cannot take the focus; an
  // exception from leaving the control that has it (its Exit; AbortError to
  // refuse silently) passes on and the focus stays.
  void SetFocus();

  // Lays out the aligned children: top, bottom, left, right, then client.
  void AlignControls();

  // Key routing hooks (Form::SendKey): whether the control handles Tab,
  // Return or Escape itself; what a key or a typed character does when no
  // handler consumed it.
  virtual bool WantsKey(Word key) const { return false; }
  virtual void KeyDownDefault(Word& key, ShiftState shift) {}
  virtual void CharDefault(WideChar ch) {}
  // Whether a mouse click puts the focus here.
  virtual bool FocusOnClick() const { return true; }

  // The caption of a label naming this control (its FocusControl) while
  // the label is given none: a data-aware control offers its field's
  // display label; empty for none.
  virtual WideString OfferedCaption() const { return WideString(); }
  // OfferedCaption may answer now: the labels naming this control that have
  // no caption yet take it.
  void OfferedCaptionChanged();

  // A person moving the focus here: false when out of reach or refused.
  bool UserFocus();
  bool UserClick() override;
  WinControl* AsWinControl() override { return this; }

  // The focus comes here, or leaves (Form::ChangeFocus): the control's own
  // behaviour (DoEnter, DoExit) first, then the published event, so a
  // window's handler sees what the control did and cannot replace it.
  // Either may refuse by raising (AbortError to refuse silently).
  void Enter();
  void Exit();

  // The window's events; the control's own behaviour is not kept here.
  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  KeyEvent OnKeyDown;
  KeyEvent OnKeyUp;
  KeyPressEvent OnKeyPress;

 protected:
  ~WinControl() override;
  void Loaded() override;
  // What the control itself does when the focus comes or leaves.
  virtual void DoEnter() {}
  virtual void DoExit() {}

 private:
  friend class Control;
  friend class Label;
  void InsertControl(Control* c);
  void RemoveControl(Control* c);
  std::vector<Control*> controls_;
  std::vector<Label*> labels_;  // those whose FocusControl this is
  std::vector<WinControl*> tabList_;
  int pendingTabOrder_ = -1;
  bool tabStop_ = false;
  bool aligning_ = false;
};

}  // namespace plat::ui
