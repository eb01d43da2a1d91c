#pragma once
// The basic controls: label, panel, edit, memo, button, check box, radio
// group, combo box and list box. They know nothing of datasets; data-aware
// kinds build on them.
//
// When events fire is part of what the windows' rules rely on: an edit fires
// OnChange whenever its text changes (also in code); a check box and a radio
// group fire OnClick when their state or item changes (also in code); a combo
// box and a list box fire their events only for a person's choice.
#include <vector>

#include "platform/core/StringList.h"
#include "platform/ui/Control.h"

namespace plat::ui {

// A label that is given no caption (by its resource, by code or by a stored
// layout) takes the one its FocusControl offers (WinControl::OfferedCaption:
// a data-aware control's field's display label) as soon as there is one;
// from then on it keeps it as if it had been given, and a caption given
// later replaces it.
class Label : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit Label(Component* owner);

  // The control the label names (its accelerator focuses it).
  WinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(WinControl* c);
  // Setting the caption (or text) gives it.
  void SetText(WideView v) override;
  // Takes the caption FocusControl offers while the label has none; true
  // when it took one.
  virtual bool TakeOfferedCaption();
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }

 protected:
  ~Label() override;
  void Notification(Component* c, Operation op) override;
  // Shows a text without giving a caption (what a data-aware label shows).
  void ShowCaptionText(WideView v) { Control::SetText(v); }
  void SetHasCaption() { hasCaption_ = true; }

 private:
  WinControl* focusControl_ = nullptr;
  bool hasCaption_ = false;  // given, or taken from FocusControl
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
};

class Panel : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit Panel(Component* owner);

  BevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(BevelCut v) { bevelOuter_ = v; }
  bool FocusOnClick() const override { return false; }

 private:
  BevelCut bevelOuter_ = bvRaised;
};

class CustomEdit : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit CustomEdit(Component* owner);

  // 0 = no limit. Limits typing only: text set in code is kept whole.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { maxLength_ = v < 0 ? 0 : v; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  // Typed letters change case.
  EditCharCase CharCase() const { return charCase_; }
  void SetCharCase(EditCharCase v) { charCase_ = v; }
  // Set by typing, cleared by code.
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }

  // The next typed character replaces the whole text.
  void SelectAll() { selectAll_ = true; }
  // The whole text is selected, so that the next typed character replaces
  // it (an OnKeyPress that puts the text in itself reads it).
  bool AllSelected() const { return selectAll_; }
  void Clear() { SetText(u""); }
  // Text set in code puts the caret behind its last character.
  void SetText(WideView v) override;

  // The caret and the selection, in UTF-16 units from the text's start: the
  // selection runs from SelStart over SelLength units (0: only the caret).
  // The whole text selected is SelStart 0 and SelLength the text's length.
  // Setting SelStart drops the selection; both are kept inside the text.
  int SelStart() const;
  void SetSelStart(int v);
  int SelLength() const;
  void SetSelLength(int v);

  // Typing: printable characters go in at the caret (or replace the
  // selection), Backspace removes the selection or the character before the
  // caret; a read-only edit takes nothing.
  void CharDefault(WideChar ch) override;
  // Left and Right move the caret by one unit, Home and End to the text's
  // ends; with Shift they stretch the selection.
  void KeyDownDefault(Word& key, ShiftState shift) override;
  // Focuses the edit, selects all and types the text through the form's key
  // routing (OnKeyPress may change or swallow characters).
  bool UserType(WideView text) override;

  NotifyEvent OnChange;

 protected:
  void TextChanged() override;
  // Puts a typed character in; false when refused.
  bool InsertChar(WideChar ch);
  // Puts text in at the caret in place of the selection, as typed (the
  // length limit aside); the caret stands behind it.
  void InsertAtCaret(WideView text);

 private:
  int maxLength_ = 0;
  bool readOnly_ = false;
  bool modified_ = false;
  bool selectAll_ = false;
  // -1: behind the last character, wherever the text ends.
  int caret_ = -1;
  // The selection's other end; -1: none (only the caret).
  int anchor_ = -1;
  EditCharCase charCase_ = ecNormal;
};

class Edit : public CustomEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit Edit(Component* owner);
};

class Memo : public CustomEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit Memo(Component* owner);

  // The text split into lines (at CR LF, LF or CR); setting joins them with
  // CR LF and fires OnChange.
  StringList Lines() const;
  void SetLines(const StringList& lines);
  void AddLine(WideView line);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v) { wantTabs_ = v; }
  ScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(ScrollStyle v) { scrollBars_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; }

  bool WantsKey(Word key) const override;
  void CharDefault(WideChar ch) override;

 private:
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
  ScrollStyle scrollBars_ = ssNone;
};

class Button : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit Button(Component* owner);

  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult r) { modalResult_ = r; }
  // Enter clicks the default button unless another button has the focus;
  // Escape clicks the cancel button.
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }

  // Hands the button's modal result to its form (even mrNone), then fires
  // OnClick, so a handler may still keep the form open.
  void Click() override;
  void CharDefault(WideChar ch) override;

 private:
  ModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

class CheckBox : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit CheckBox(Component* owner);

  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  CheckBoxState State() const { return state_; }
  // A change fires OnClick (not while loading).
  void SetState(CheckBoxState s);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }
  // Unchecked -> checked -> grayed (when allowed) -> unchecked.
  void Toggle();

  bool UserClick() override;
  bool UserCheck(bool checked) override;
  void CharDefault(WideChar ch) override;

 private:
  CheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
};

class RadioGroup : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit RadioGroup(Component* owner);

  StringList& Items() { return items_; }
  const StringList& Items() const { return items_; }
  void SetItems(const StringList& items) { items_ = items; }
  // -1 when no item is chosen (or the chosen one no longer exists).
  int ItemIndex() const;
  // Out-of-range values are clamped to -1..Count-1; a change to an item
  // fires OnClick (not while loading).
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int v) { columns_ = v < 1 ? 1 : v; }

  bool UserSelect(int index) override;

 private:
  StringList items_;
  int index_ = -1;
  int columns_ = 1;
};

class ComboBox : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit ComboBox(Component* owner);

  StringList& Items() { return items_; }
  const StringList& Items() const { return items_; }
  void SetItems(const StringList& items) { items_ = items; }
  // -1 when no item is chosen (or the chosen one no longer exists).
  int ItemIndex() const;
  // The text follows the item; no event fires. Out of range gives -1.
  void SetItemIndex(int index);
  // A drop-down list takes the item of that text (or none); the other
  // styles take the text and choose the item equal to it, if any. No event.
  void SetText(WideView v) override;
  ComboBoxStyle Style() const { return style_; }
  void SetStyle(ComboBoxStyle s) { style_ = s; }
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int v) { dropDownCount_ = v; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { maxLength_ = v < 0 ? 0 : v; }

  // A person choosing an item: ItemIndex, then OnClick, then OnSelect when
  // assigned, else OnChange.
  bool UserSelect(int index) override;
  // Typing into the edit part (not for a drop-down list): OnChange per character.
  bool UserType(WideView text) override;
  void CharDefault(WideChar ch) override;

  NotifyEvent OnChange;
  NotifyEvent OnSelect;

 private:
  StringList items_;
  int index_ = -1;
  int dropDownCount_ = 8;
  int maxLength_ = 0;
  bool selectAll_ = false;
  ComboBoxStyle style_ = csDropDown;
};

class ListBox : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit ListBox(Component* owner);

  StringList& Items() { return items_; }
  const StringList& Items() const { return items_; }
  void SetItems(const StringList& items) { items_ = items; }
  // The current item; -1 when none. In a single-selection list it is the
  // selected item; with MultiSelect it only marks the current one.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  // Raises BoundsError for an index outside the items.
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  void ClearSelection();
  void SelectAll();

  // A person clicking an item: a single-selection list selects it alone, a
  // multi-selection list toggles it; then OnClick.
  bool UserSelect(int index) override;

 private:
  void CheckIndex(int index) const;
  StringList items_;
  mutable std::vector<bool> selected_;
  int index_ = -1;
  bool multiSelect_ = false;
};

}  // namespace plat::ui
