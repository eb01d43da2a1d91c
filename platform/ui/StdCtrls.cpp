/*
 * Implements the label, panel, edit, memo, button and check box: their registration by class name
 * and their response to keys, clicks and typing. Typed characters reach CharDefault; in the edits
 * they pass through InsertChar and InsertAtCaret, which replace the selection and then set the
 * text. The edits share one selection state: selectAll_ overrides the rest, caret_ of -1 means the
 * end of the text and anchor_ of -1 means no selection. Labels and the controls they point at are
 * linked both ways, so both sides must be updated together.
 */
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cstdlib>

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace plat::ui {

// ---- Label -------------------------------------------------------------------------

const ClassInfo& Label::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Label>(u"TLabel",
                          AbstractClass(u"TCustomLabel", &AbstractClass(u"TGraphicControl", &Control::StaticClass())))
          .Text(u"Caption", &Label::Caption, &Label::SetCaption)
          .Object(u"FocusControl", &Label::FocusControl, &Label::SetFocusControl)
          .Boolean(u"AutoSize", &Label::AutoSize, &Label::SetAutoSize)
          .Boolean(u"WordWrap", &Label::WordWrap, &Label::SetWordWrap)
          .Boolean(u"Transparent", &Label::Transparent, &Label::SetTransparent)
          .Register();
  return info;
}

Label::Label(Component* owner) : Control(owner) {
  SetBounds(0, 0, 65, 13);
  SetParentColor(true);
}

// Leaves the control's label list, which OfferedCaptionChanged walks and which would otherwise
// keep a dangling pointer.
Label::~Label() {
  if (focusControl_) EraseFrom(focusControl_->labels_, static_cast<const Label*>(this));
}

void Label::SetFocusControl(WinControl* c) {
  if (c == focusControl_) return;
  // The old link is undone on both sides, the free notification and the label list, before the new
  // one is made.
  if (focusControl_) {
    RemoveFreeNotification(focusControl_);
    EraseFrom(focusControl_->labels_, static_cast<const Label*>(this));
  }
  focusControl_ = c;
  if (!c) return;
  FreeNotification(c);
  c->labels_.push_back(this);
  // The control may already have a caption to offer; it is taken only if the label has none of its
  // own.
  TakeOfferedCaption();
}

// Any text set here, even an empty one, counts as the label's own caption and ends the taking of
// offers. TakeOfferedCaption also ends here, so an offer is accepted once and later offers do not
// replace it.
void Label::SetText(WideView v) {
  hasCaption_ = true;
  Control::SetText(v);
}

bool Label::TakeOfferedCaption() {
  if (hasCaption_ || !focusControl_) return false;
  WideString offered = focusControl_->OfferedCaption();
  // An empty offer leaves hasCaption_ false, so a later OfferedCaptionChanged can still supply a
  // caption.
  if (offered.empty()) return false;
  SetText(offered);
  return true;
}

void Label::Notification(Component* c, Operation op) {
  Control::Notification(c, op);
  // Only the pointer is dropped, without touching the control's list; the label's destructor then
  // finds null and leaves the departed control alone.
  if (op == opRemove && c && c == static_cast<Component*>(focusControl_)) focusControl_ = nullptr;
}

void WinControl::OfferedCaptionChanged() {
  for (Label* label : labels_) label->TakeOfferedCaption();
}

// ---- Panel -------------------------------------------------------------------------

const ClassInfo& Panel::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Panel>(u"TPanel",
                          AbstractClass(u"TCustomPanel", &AbstractClass(u"TCustomControl", &WinControl::StaticClass())))
          .Text(u"Caption", &Panel::Caption, &Panel::SetCaption)
          .Enumeration(u"BevelOuter", {u"bvNone", u"bvLowered", u"bvRaised", u"bvSpace"}, &Panel::BevelOuter,
                       &Panel::SetBevelOuter)
          .Method(u"OnResize", &Panel::OnResize)
          .Register();
  return info;
}

Panel::Panel(Component* owner) : WinControl(owner) { SetBounds(0, 0, 185, 41); }

// ---- Edits ---------------------------------------------------------------------------

const ClassInfo& CustomEdit::StaticClass() {
  static const ClassInfo& info = ClassBuilder<CustomEdit>(u"TCustomEdit", WinControl::StaticClass())
                                     .Abstract()
                                     .Integer(u"MaxLength", &CustomEdit::MaxLength, &CustomEdit::SetMaxLength)
                                     .Boolean(u"ReadOnly", &CustomEdit::ReadOnly, &CustomEdit::SetReadOnly)
                                     .Enumeration(u"CharCase", {u"ecNormal", u"ecUpperCase", u"ecLowerCase"},
                                                  &CustomEdit::CharCase, &CustomEdit::SetCharCase)
                                     .Method(u"OnChange", &CustomEdit::OnChange)
                                     .Register();
  return info;
}

CustomEdit::CustomEdit(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetDefaultColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

// Text set from code drops the selection and puts the caret at the end, whatever the new length.
// InsertAtCaret has to bypass this method to keep its caret.
void CustomEdit::SetText(WideView v) {
  selectAll_ = false;
  caret_ = -1;
  anchor_ = -1;
  WinControl::SetText(v);
}

void CustomEdit::TextChanged() { OnChange(this); }

namespace {

// Limits a position to 0..length, where length is the place behind the last character: with length
// 5, 7 becomes 5 and -2 becomes 0.
int Clamp(int v, int length) { return v < 0 ? 0 : (v > length ? length : v); }

}  // namespace

// Answers the left edge of the selection, whichever way it was made: caret 2 with anchor 5 gives
// 2. Positions are clamped on reading, so values stored for a longer text remain usable.
int CustomEdit::SelStart() const {
  if (selectAll_) return 0;
  const int length = static_cast<int>(Text().size());
  const int caret = caret_ < 0 ? length : Clamp(caret_, length);
  return anchor_ < 0 ? caret : std::min(caret, Clamp(anchor_, length));
}

// Also drops any selection, so the start must be set before the length.
void CustomEdit::SetSelStart(int v) {
  selectAll_ = false;
  caret_ = Clamp(v, static_cast<int>(Text().size()));
  anchor_ = -1;
}

int CustomEdit::SelLength() const {
  const int length = static_cast<int>(Text().size());
  if (selectAll_) return length;
  if (anchor_ < 0) return 0;
  const int caret = caret_ < 0 ? length : Clamp(caret_, length);
  return std::abs(caret - Clamp(anchor_, length));
}

void CustomEdit::SetSelLength(int v) {
  const int length = static_cast<int>(Text().size());
  // Read before selectAll_ is cleared, because SelStart depends on it; with everything selected
  // the start is 0.
  const int start = SelStart();
  selectAll_ = false;
  caret_ = start;
  anchor_ = v > 0 ? Clamp(start + v, length) : -1;
  // The swap puts the caret at the right end, where Shift with an arrow goes on stretching. With
  // 10 characters, start 4 and v 3, the caret becomes 7 and the anchor 4.
  if (anchor_ >= 0) std::swap(caret_, anchor_);
}

// Replaces the selection, or inserts when there is none; empty text just deletes. In "abcdef" with
// start 1 and length 2, inserting "X" gives "aXdef" with the caret at 2. ReadOnly is not tested
// here: InsertChar and Memo::CharDefault do that first.
void CustomEdit::InsertAtCaret(WideView text) {
  WideString t = Text();
  const std::size_t start = static_cast<std::size_t>(SelStart());
  t.replace(start, static_cast<std::size_t>(SelLength()), text);
  // The caret first: an OnChange that reads it sees it behind the typing,
  // and one that sets the text itself puts it at the end.
  selectAll_ = false;
  anchor_ = -1;
  caret_ = static_cast<int>(start + text.size());
  // The base method is called directly because CustomEdit::SetText would reset the caret just
  // placed.
  WinControl::SetText(t);
}

// Answers true only when the character led to an edit; a refused one leaves text, selection and
// the modified flag as they were.
bool CustomEdit::InsertChar(WideChar ch) {
  if (readOnly_) return false;
  const int length = static_cast<int>(Text().size());
  const int start = SelStart(), selected = SelLength();
  if (ch == 8) {
    // Backspace without a selection selects the character before the caret and deletes it: from
    // caret 3 it selects position 2, and the caret ends at 2. At the start of the text there is
    // nothing to delete.
    if (selected == 0) {
      if (start == 0) return false;
      SetSelStart(start - 1);
      SetSelLength(1);
    }
    modified_ = true;
    InsertAtCaret(WideView());
    return true;
  }
  // Other control characters are not text. Memo handles Return and Tab before it gets here.
  if (ch < 32) return false;
  if (charCase_ == ecUpperCase)
    ch = UpperCase(WideView(&ch, 1))[0];
  else if (charCase_ == ecLowerCase)
    ch = LowerCase(WideView(&ch, 1))[0];
  // Selected characters do not count, as they are about to be replaced. With MaxLength 5 and
  // "abcde", a character is refused when nothing is selected, but accepted with two selected (5 -
  // 2 = 3). A limit of 0 means none.
  if (maxLength_ > 0 && length - selected >= maxLength_) return false;
  modified_ = true;
  InsertAtCaret(WideView(&ch, 1));
  return true;
}

// Handles Ctrl+A and the caret keys and sets key to 0 for those it used, even if the caret could
// not move; other keys are left for the caller.
void CustomEdit::KeyDownDefault(Word& key, ShiftState shift) {
  if (key == u'A' && shift == ShiftState{ssCtrl}) {
    // Ctrl+A selects the whole text, for the next keys to replace.
    SelectAll();
    key = 0;
    return;
  }
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_HOME && key != VK_END) return;
  const int length = static_cast<int>(Text().size());
  // The end of the selection that moves: the caret's.
  int caret = caret_ < 0 ? length : Clamp(caret_, length);
  int anchor = anchor_ < 0 ? caret : Clamp(anchor_, length);
  // Select-all is turned into a real range with the caret at the end, so Shift+Left on five
  // selected characters leaves 0..4 selected.
  if (selectAll_) {
    caret = length;
    anchor = 0;
  }
  const bool stretch = shift.Contains(ssShift);
  // With 2..5 selected, Left goes to 2 and Right to 5 without a further step. Home and End skip
  // this case and go to the ends of the text.
  if (!stretch && anchor != caret && (key == VK_LEFT || key == VK_RIGHT)) {
    // An arrow without Shift collapses the selection at its side.
    caret = key == VK_LEFT ? std::min(caret, anchor) : std::max(caret, anchor);
  } else if (key == VK_LEFT) {
    caret = std::max(0, caret - 1);
  } else if (key == VK_RIGHT) {
    caret = std::min(length, caret + 1);
  } else {
    caret = key == VK_HOME ? 0 : length;
  }
  selectAll_ = false;
  caret_ = caret;
  // The anchor survives only while Shift stretches a range that is not empty; otherwise no
  // selection remains.
  anchor_ = stretch && anchor != caret ? anchor : -1;
  key = 0;
}

void CustomEdit::CharDefault(WideChar ch) { InsertChar(ch); }

// Types through the form's key routing, not by setting the text, so the edit's own rules such as
// ReadOnly and MaxLength apply. True means the keys were sent, not that the text was accepted;
// false means the control could not be focused.
bool CustomEdit::UserType(WideView text) {
  if (!UserFocus()) return false;
  Form* f = ParentForm();
  SelectAll();
  // Empty text has no characters to type over the selection, so a Backspace is sent to clear the
  // old text.
  if (text.empty())
    f->SendKey(VK_BACK);
  else
    f->TypeText(text);
  return true;
}

const ClassInfo& Edit::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Edit>(u"TEdit", CustomEdit::StaticClass()).Text(u"Text", &Edit::Text, &Edit::SetText).Register();
  return info;
}

Edit::Edit(Component* owner) : CustomEdit(owner) {}

const ClassInfo& Memo::StaticClass() {
  static const ClassInfo& info = ClassBuilder<Memo>(u"TMemo", AbstractClass(u"TCustomMemo", &CustomEdit::StaticClass()))
                                     .Text(
                                         u"Lines", [](const Memo& m) { return m.Lines().Text(); },
                                         [](Memo& m, const WideString& v) {
                                           // The value is split into lines and joined again by
                                           // SetLines, so the stored text has CR LF between its
                                           // lines.
                                           StringList l;
                                           l.SetText(v);
                                           m.SetLines(l);
                                         })
                                     .Boolean(u"WantReturns", &Memo::WantReturns, &Memo::SetWantReturns)
                                     .Boolean(u"WantTabs", &Memo::WantTabs, &Memo::SetWantTabs)
                                     .Boolean(u"WordWrap", &Memo::WordWrap, &Memo::SetWordWrap)
                                     .Enumeration(u"ScrollBars", {u"ssNone", u"ssHorizontal", u"ssVertical", u"ssBoth"},
                                                  &Memo::ScrollBars, &Memo::SetScrollBars)
                                     .Register();
  return info;
}

Memo::Memo(Component* owner) : CustomEdit(owner) { SetBounds(0, 0, 185, 89); }

// Returns a fresh list each time; changes to it reach the memo only through SetLines.
StringList Memo::Lines() const {
  StringList l;
  l.SetText(Text());
  return l;
}

// Breaks go between lines, with none after the last: "a" and "b" give "a\r\nb". An empty list
// gives empty text.
void Memo::SetLines(const StringList& lines) {
  WideString t;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (i) t += u"\r\n";
    t += lines[i];
  }
  SetText(t);
}

void Memo::AddLine(WideView line) {
  WideString t = Text();
  // The first line gets no break before it, so adding an empty line to an empty memo leaves it
  // empty.
  if (!t.empty()) t += u"\r\n";
  t += line;
  SetText(t);
}

// Uses the same two flags as CharDefault; the two must agree, or the memo would claim a key and
// then not insert its character.
bool Memo::WantsKey(Word key) const {
  if (key == VK_RETURN) return wantReturns_;
  if (key == VK_TAB) return wantTabs_;
  return false;
}

void Memo::CharDefault(WideChar ch) {
  // A wanted Return is stored as two characters, CR LF. Unwanted ones go on to InsertChar, which
  // refuses characters below 32.
  if ((ch == 13 && wantReturns_) || (ch == 9 && wantTabs_)) {
    if (ReadOnly()) return;
    SetModified(true);
    InsertAtCaret(ch == 13 ? WideView(u"\r\n") : WideView(u"\t"));
    return;
  }
  CustomEdit::CharDefault(ch);
}

// ---- Button ----------------------------------------------------------------------------

const ClassInfo& Button::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Button>(
          u"TButton", AbstractClass(u"TCustomButton", &AbstractClass(u"TButtonControl", &WinControl::StaticClass())))
          .Text(u"Caption", &Button::Caption, &Button::SetCaption)
          .Integer(u"ModalResult", &Button::GetModalResult, &Button::SetModalResult, &ModalResultIdents())
          .Boolean(u"Default", &Button::Default, &Button::SetDefault)
          .Boolean(u"Cancel", &Button::Cancel, &Button::SetCancel)
          .Register();
  return info;
}

Button::Button(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void Button::Click() {
  // Set before the click is handled, so an OnClick handler can still change the form's result, for
  // example back to mrNone to keep the form open. It is written even when the button's own result
  // is mrNone.
  if (Form* f = ParentForm()) f->SetModalResult(modalResult_);
  WinControl::Click();
}

void Button::CharDefault(WideChar ch) {
  if (ch == u' ') Click();
}

// ---- CheckBox --------------------------------------------------------------------------

const ClassInfo& CheckBox::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<CheckBox>(u"TCheckBox", AbstractClass(u"TCustomCheckBox",
                                                         &AbstractClass(u"TButtonControl", &WinControl::StaticClass())))
          .Text(u"Caption", &CheckBox::Caption, &CheckBox::SetCaption)
          .Boolean(u"Checked", &CheckBox::Checked, &CheckBox::SetChecked)
          .Enumeration(u"State", {u"cbUnchecked", u"cbChecked", u"cbGrayed"}, &CheckBox::State, &CheckBox::SetState)
          .Boolean(u"AllowGrayed", &CheckBox::AllowGrayed, &CheckBox::SetAllowGrayed)
          .Register();
  return info;
}

CheckBox::CheckBox(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

// A real change also clicks, including one made from code; only loading stores the state silently.
// The early return for an equal state keeps a click handler that sets the same state from clicking
// again.
void CheckBox::SetState(CheckBoxState s) {
  if (s == state_) return;
  state_ = s;
  if (!Loading()) Click();
}

// With AllowGrayed the order is unchecked, checked, grayed, unchecked; without it only the first
// two alternate. A box grayed from code still goes to unchecked.
void CheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

bool CheckBox::UserClick() {
  if (!UserFocus()) return false;
  // Toggles instead of calling Click(), which would not change the state; SetState does the
  // clicking.
  RunGuarded([&] { Toggle(); });
  return true;
}

// Answers true once the box has the focus, even if it already had the wanted state.
bool CheckBox::UserCheck(bool checked) {
  if (!UserFocus()) return false;
  RunGuarded([&] { SetChecked(checked); });
  return true;
}

void CheckBox::CharDefault(WideChar ch) {
  // Space acts like a mouse click; the click itself again comes from SetState.
  if (ch == u' ') Toggle();
}

}  // namespace plat::ui
