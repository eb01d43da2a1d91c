#include "platform/ui/StdCtrls.h"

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

Label::~Label() {
  if (focusControl_) EraseFrom(focusControl_->labels_, static_cast<const Label*>(this));
}

void Label::SetFocusControl(WinControl* c) {
  if (c == focusControl_) return;
  if (focusControl_) {
    RemoveFreeNotification(focusControl_);
    EraseFrom(focusControl_->labels_, static_cast<const Label*>(this));
  }
  focusControl_ = c;
  if (!c) return;
  FreeNotification(c);
  c->labels_.push_back(this);
  TakeOfferedCaption();
}

void Label::SetText(WideView v) {
  hasCaption_ = true;
  Control::SetText(v);
}

bool Label::TakeOfferedCaption() {
  if (hasCaption_ || !focusControl_) return false;
  WideString offered = focusControl_->OfferedCaption();
  if (offered.empty()) return false;
  SetText(offered);
  return true;
}

void Label::Notification(Component* c, Operation op) {
  Control::Notification(c, op);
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

void CustomEdit::SetText(WideView v) {
  selectAll_ = false;
  WinControl::SetText(v);
}

void CustomEdit::TextChanged() { OnChange(this); }

bool CustomEdit::InsertChar(WideChar ch) {
  if (readOnly_) return false;
  WideString t = selectAll_ ? WideString() : Text();
  if (ch == 8) {
    if (!selectAll_) {
      if (t.empty()) return false;
      t.pop_back();
    }
  } else {
    if (ch < 32) return false;
    if (charCase_ == ecUpperCase)
      ch = UpperCase(WideView(&ch, 1))[0];
    else if (charCase_ == ecLowerCase)
      ch = LowerCase(WideView(&ch, 1))[0];
    if (maxLength_ > 0 && static_cast<int>(t.size()) >= maxLength_) return false;
    t += ch;
  }
  modified_ = true;
  SetText(t);
  return true;
}

void CustomEdit::CharDefault(WideChar ch) { InsertChar(ch); }

bool CustomEdit::UserType(WideView text) {
  if (!UserFocus()) return false;
  Form* f = ParentForm();
  SelectAll();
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

StringList Memo::Lines() const {
  StringList l;
  l.SetText(Text());
  return l;
}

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
  if (!t.empty()) t += u"\r\n";
  t += line;
  SetText(t);
}

bool Memo::WantsKey(Word key) const {
  if (key == VK_RETURN) return wantReturns_;
  if (key == VK_TAB) return wantTabs_;
  return false;
}

void Memo::CharDefault(WideChar ch) {
  if ((ch == 13 && wantReturns_) || (ch == 9 && wantTabs_)) {
    if (ReadOnly()) return;
    SetModified(true);
    SetText(Text() + (ch == 13 ? WideString(u"\r\n") : WideString(u"\t")));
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

void CheckBox::SetState(CheckBoxState s) {
  if (s == state_) return;
  state_ = s;
  if (!Loading()) Click();
}

void CheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

bool CheckBox::UserClick() {
  if (!UserFocus()) return false;
  RunGuarded([&] { Toggle(); });
  return true;
}

bool CheckBox::UserCheck(bool checked) {
  if (!UserFocus()) return false;
  RunGuarded([&] { SetChecked(checked); });
  return true;
}

void CheckBox::CharDefault(WideChar ch) {
  if (ch == u' ') Toggle();
}

}  // namespace plat::ui
