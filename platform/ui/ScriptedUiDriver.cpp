/*
 * Stands in for the person at the screen: answers message, file and folder dialogs from prepared
 * rules and queues, and plays lists of steps on modal forms. ParseModalStep or the ModalStep
 * factories make the steps, RunModal picks the script for a form, and PerformModalStep turns each
 * step into the call a person's action would cause. Scripts and answers must be set up before the
 * dialog that needs them opens. What happens is recorded in one shared log, in order, so a dialog
 * opened by a step is logged between the "modal" and "modal end" lines of its form. A script that
 * doesn't fit the form ends in Fail, which records the error and throws.
 */
#include "platform/ui/ScriptedUiDriver.h"

#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Ribbon.h"

namespace plat::ui {

namespace {

WideString ButtonsText(MsgDlgButtons buttons) {
  WideString out = u"[";
  for (MsgDlgBtn b : ButtonsInOrder(buttons)) {
    // The opening bracket is already in out, so a length above 1 means that a button has been
    // written and a comma is due: "[A,B]", or "[]" for no buttons.
    if (out.size() > 1) out += u",";
    out += MsgDlgBtnName(b);
  }
  return out + u"]";
}

WideString Describe(const Form& form) { return form.ClassName() + u" " + form.Name(); }

// The form routes a key's press; its release goes to the control focused by
// then (the press may have moved the focus), after the form's own handler
// when the form previews keys.
void ReleaseKey(Form& form, Word key, ShiftState shift) {
  // Held through a ComponentRef because the form's handler below may free the control; the
  // reference is tested again before use.
  ComponentRef<WinControl> target(form.ActiveControl());
  RunGuarded([&] {
    Word k = key;
    // When the form itself has the focus, its handler runs once, as the target below, and not a
    // second time as the preview.
    if (form.KeyPreview() && target.Get() != &form) {
      form.OnKeyUp(&form, k, shift);
      // A form handler that sets the key to 0 has used it up, and the control does not get the
      // release.
      if (k == 0) return;
    }
    if (target) target->OnKeyUp(target.Get(), k, shift);
  });
}

// A name of the form's components, or a path through them ("frmList.btnOK":
// a control of a window the form owns, as one docked in it).
Component* FindStepComponent(Form& form, WideView name) {
  // The whole name is tried first. Otherwise "frmList.btnOK" is cut at the dot: "frmList" is
  // looked up in the form, then "btnOK" in what was found. A part that is not found gives nullptr.
  if (Component* c = form.FindComponent(name)) return c;
  Component* c = &form;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = name.find(u'.', start);
    c = c->FindComponent(name.substr(start, dot == WideView::npos ? WideView::npos : dot - start));
    if (!c || dot == WideView::npos) return c;
    start = dot + 1;
  }
}

}  // namespace

namespace {

// A step of that kind on the named control.
ModalStep OnControl(ModalStep::Kind kind, WideView control) {
  // The name is only stored here and is looked up when the step is performed, so a script can be
  // written before its form exists.
  ModalStep s;
  s.kind = kind;
  s.control = WideString(control);
  return s;
}

}  // namespace

ModalStep ModalStep::Type(WideView control, WideView text) {
  ModalStep s = OnControl(Kind::Type, control);
  s.text = WideString(text);
  return s;
}

ModalStep ModalStep::Select(WideView control, int index) {
  ModalStep s = OnControl(Kind::Select, control);
  s.index = index;
  return s;
}

ModalStep ModalStep::Check(WideView control, bool checked) {
  ModalStep s = OnControl(Kind::Check, control);
  s.checked = checked;
  return s;
}

ModalStep ModalStep::Click(WideView control) { return OnControl(Kind::Click, control); }

ModalStep ModalStep::DblClick(WideView control, int index) {
  ModalStep s = OnControl(Kind::DblClick, control);
  s.index = index;
  return s;
}

ModalStep ModalStep::Focus(WideView control) { return OnControl(Kind::Focus, control); }

ModalStep ModalStep::Key(Word key, ShiftState shift) {
  ModalStep s;
  s.kind = Kind::Key;
  s.key = key;
  s.shift = shift;
  return s;
}

ModalStep ModalStep::Text(WideView text) {
  ModalStep s;
  s.kind = Kind::Text;
  s.text = WideString(text);
  return s;
}

ModalStep ModalStep::CellButton(WideView control, int button) {
  ModalStep s = OnControl(Kind::CellButton, control);
  s.index = button;
  return s;
}

ModalStep ModalStep::Cell(WideView control, int row, int column) {
  ModalStep s = OnControl(Kind::Cell, control);
  s.index = row;
  s.column = column;
  return s;
}

ModalStep ModalStep::Header(WideView control, int column) {
  ModalStep s = OnControl(Kind::Header, control);
  s.column = column;
  return s;
}

// The step has no field of its own for the new position: column holds the column to move and index
// the place it goes to. SizeColumn keeps the width in index in the same way.
ModalStep ModalStep::MoveColumn(WideView control, int column, int to) {
  ModalStep s = OnControl(Kind::MoveColumn, control);
  s.column = column;
  s.index = to;
  return s;
}

ModalStep ModalStep::SizeColumn(WideView control, int column, int width) {
  ModalStep s = OnControl(Kind::SizeColumn, control);
  s.column = column;
  s.index = width;
  return s;
}

ModalStep ModalStep::Dock(WideView control, WideView target, DockingType side) {
  ModalStep s = OnControl(Kind::Dock, control);
  s.target = WideString(target);
  // The side travels as a plain number in index and is cast back to DockingType in
  // PerformModalStep.
  s.index = side;
  return s;
}

ModalStep ModalStep::ClosePanel(WideView control) { return OnControl(Kind::ClosePanel, control); }

ModalStep ModalStep::Close() {
  ModalStep s;
  s.kind = Kind::Close;
  return s;
}

// Borrows the general fields: index is the width and column the height. Neither is checked until
// the step is performed.
ModalStep ModalStep::Resize(int width, int height) {
  ModalStep s;
  s.kind = Kind::Resize;
  s.index = width;
  s.column = height;
  return s;
}

ModalStep ModalStep::Pin(WideView control) { return OnControl(Kind::Pin, control); }

ModalStep ModalStep::Popup(WideView control) { return OnControl(Kind::Popup, control); }

ModalStep ModalStep::Call(std::function<void(Form&)> fn) {
  ModalStep s;
  s.kind = Kind::Call;
  s.call = std::move(fn);
  return s;
}

// Records the message before throwing, so that errors_ and the log still show it if a caller
// further up swallows the exception. It does not return.
void ScriptedUiDriver::Fail(WideString message) {
  errors_.push_back(message);
  log_.push_back(u"script error: " + message);
  throw ScriptError(std::move(message));
}

// ---- Message dialogs ------------------------------------------------------------------

void ScriptedUiDriver::AnswerWhen(MsgDlgType kind, WideView contains, ModalResult answer) {
  // Rules are tried in the order they were added and the first match wins, so a narrow rule has to
  // be added before a broad one.
  MessageRule r;
  r.kind = kind;
  r.contains = WideString(contains);
  r.answer = answer;
  rules_.push_back(std::move(r));
}

// Looks for an answer in three places: the first matching rule, then the front of the queue, then
// the request's default. A message answered by a rule leaves the queue untouched.
ModalResult ScriptedUiDriver::MessageDialog(const MessageRequest& request) {
  std::optional<ModalResult> answer;
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    if (it->kind && *it->kind != request.kind) continue;
    // The text sought may be in the message or in its code; Pos gives 0 when it is not found. A
    // rule with no text matches on the kind alone.
    if (!it->contains.empty() && Pos(it->contains, request.text) == 0 && Pos(it->contains, request.code) == 0) continue;
    answer = it->answer;
    // Erasing invalidates the iterator, so the answer is copied first and the loop is left
    // straight after.
    if (it->once) rules_.erase(it);
    break;
  }
  if (!answer && !answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (!answer) answer = DefaultAnswer(request);
  // Recorded before the answer is checked, so that a wrong answer still shows in the records next
  // to the message it was meant for.
  dialogs_.push_back(DialogRecord{request, *answer});
  log_.push_back(u"message " + WideString(MsgDlgTypeName(request.kind)) + u" " + ButtonsText(request.buttons) + u" \"" +
                 request.text + u"\" -> " + ModalResultName(*answer));
  if (!IsAnswerOf(request, *answer))
    Fail(u"The answer " + ModalResultName(*answer) + u" is no button of the message \"" + request.text + u"\"");
  return *answer;
}

// ---- Modal forms -----------------------------------------------------------------------

void ScriptedUiDriver::ScriptModal(WideView formNameOrClass, std::vector<ModalStep> steps, bool repeat) {
  // Scripts are kept in the order given. Two scripts without repeat under one key serve the first
  // and the second showing of the form; a repeating one stays and hides later ones with the same
  // key.
  scripts_.push_back(Script{WideString(formNameOrClass), std::move(steps), repeat});
}

void ScriptedUiDriver::RunModal(Form& form) {
  // A script for the form's name wins over one for its class, wherever the two stand in the list;
  // the class is tried only when no name matched.
  auto found = scripts_.end();
  for (auto it = scripts_.begin(); it != scripts_.end(); ++it)
    if (SameText(it->key, form.Name())) {
      found = it;
      break;
    }
  if (found == scripts_.end())
    for (auto it = scripts_.begin(); it != scripts_.end(); ++it)
      if (SameText(it->key, form.ClassName())) {
        found = it;
        break;
      }

  // The record is kept by index and not by reference: a step may open another modal form, whose
  // record can make the vector move its elements.
  std::size_t record = modals_.size();
  modals_.push_back(ModalRecord{form.Name(), form.ClassName(), form.Caption(), found != scripts_.end(), mrNone});
  log_.push_back(u"modal " + Describe(form) + (found == scripts_.end() ? u" (no script)" : u""));

  std::vector<ModalStep> steps;
  if (found != scripts_.end()) {
    // The steps are copied because the script may be erased on the next line, and because scripts_
    // may change while the steps run.
    steps = found->steps;
    if (!found->repeat) scripts_.erase(found);
  } else {
    // A form without a script is cancelled at once, so that it does not wait for a person.
    form.SetModalResult(mrCancel);
  }

  // Pumped once before the first step, as the form may already be set to close; in that case no
  // step is performed.
  bool ended = form.PumpModal();
  std::size_t done = 0;
  // The form is pumped after each step, and the loop stops as soon as it has ended. With five
  // steps and a form that closes on the third, done is 3 and the failure below reports 2 steps
  // left.
  for (; done < steps.size() && !ended; ++done) {
    Perform(form, steps[done]);
    ended = form.PumpModal();
  }
  // A form still open after its last step is recorded as cancelled.
  modals_[record].result = ended ? form.GetModalResult() : mrCancel;
  log_.push_back(u"modal end " + Describe(form) + u" -> " + ModalResultName(modals_[record].result));
  if (done < steps.size())
    Fail(u"The form " + form.Name() + u" closed with " + IntToStr(static_cast<std::int64_t>(steps.size() - done)) +
         u" scripted step(s) left");
}

void ScriptedUiDriver::Perform(Form& form, const ModalStep& step) {
  WideString line;
  // PerformModalStep has no access to the driver's records, so its script errors are passed
  // through Fail here to be listed and logged. Other exceptions go on to the caller.
  try {
    line = PerformModalStep(form, step);
  } catch (const ScriptError& e) {
    Fail(e.Message());
  }
  if (!line.empty()) log_.push_back(std::move(line));
}

// Performs one step and returns its log line, empty for Call, Key and Text. An action that the
// control turns down gives a line starting with "refused: "; a step that cannot be tried, for want
// of a fitting or reachable control, throws ScriptError. Steps aimed at the form as a whole are
// dealt with first, since they have no control to look up.
WideString PerformModalStep(Form& form, const ModalStep& step) {
  if (step.kind == ModalStep::Kind::Call) {
    // Called without RunGuarded, so an exception from the function reaches the caller of the step.
    step.call(form);
    return WideString();
  }
  if (step.kind == ModalStep::Kind::Key) {
    form.SendKey(step.key, step.shift);
    ReleaseKey(form, step.key, step.shift);
    return WideString();
  }
  if (step.kind == ModalStep::Kind::Text) {
    RunGuarded([&] { form.TypeText(step.text); });
    return WideString();
  }
  if (step.kind == ModalStep::Kind::Resize) {
    if (step.index <= 0 || step.column <= 0) throw ScriptError(u"A window is no smaller than one pixel");
    RunGuarded([&] { form.SetBounds(form.Left(), form.Top(), step.index, step.column); });
    return u"resize " + form.Name();
  }
  if (step.kind == ModalStep::Kind::Close) {
    RunGuarded([&] { form.Close(); });
    return u"close " + form.Name();
  }
  Component* c = FindStepComponent(form, step.control);
  // A bar button of the ribbon, an item of an open menu and a ribbon's tab
  // are no controls, but a person clicks them all the same.
  if (step.kind == ModalStep::Kind::Click) {
    bool done = false;
    bool clickable = true;
    // These kinds are tried before AsControl, which would reject them. A component that was not
    // found fails all three casts and is reported as a missing control further down.
    if (auto* item = dynamic_cast<BarItem*>(c))
      done = item->UserClick();
    else if (auto* menuItem = dynamic_cast<MenuItem*>(c))
      done = menuItem->UserClick();
    else if (auto* tab = dynamic_cast<RibbonTab*>(c))
      done = tab->GetRibbon() && tab->GetRibbon()->UserSelectTab(tab);
    else
      clickable = false;
    if (clickable) return (done ? u"click " : u"refused: click ") + step.control;
  }
  Control* ctl = c ? c->AsControl() : nullptr;
  if (!ctl) throw ScriptError(u"The form " + form.Name() + u" has no control " + step.control);
  // Applies to all the steps below, so that a script cannot work a control that a person could not
  // get at.
  if (!ctl->Reachable()) throw ScriptError(u"The control " + step.control + u" is hidden or disabled");
  bool done = false;
  const char16_t* what = u"";
  switch (step.kind) {
    case ModalStep::Kind::Type:
      what = u"type into ";
      done = ctl->UserType(step.text);
      break;
    case ModalStep::Kind::Select:
      what = u"select in ";
      done = ctl->UserSelect(step.index);
      break;
    case ModalStep::Kind::Check:
      what = u"check ";
      done = ctl->UserCheck(step.checked);
      break;
    case ModalStep::Kind::Click:
      what = u"click ";
      done = ctl->UserClick();
      break;
    case ModalStep::Kind::DblClick:
      what = u"double-click ";
      done = ctl->UserDblClick(step.index);
      break;
    case ModalStep::Kind::Pin: {
      what = u"pin ";
      auto* panel = dynamic_cast<DockPanel*>(ctl);
      if (!panel) throw ScriptError(u"The control " + step.control + u" is no dock panel");
      done = panel->UserTogglePin();
      break;
    }
    case ModalStep::Kind::Dock:
    case ModalStep::Kind::ClosePanel: {
      auto* panel = dynamic_cast<DockPanel*>(ctl);
      if (!panel) throw ScriptError(u"The control " + step.control + u" is no dock panel");
      // Both kinds need a dock panel and share the cast; closing leaves the switch here, before
      // the target is looked up.
      if (step.kind == ModalStep::Kind::ClosePanel) {
        what = u"close ";
        done = panel->UserClose();
        break;
      }
      what = u"dock ";
      // The target may be given as a path too, and may be any dock control, not just a panel.
      auto* target = dynamic_cast<DockControl*>(FindStepComponent(form, step.target));
      if (!target) throw ScriptError(u"The form " + form.Name() + u" has no dock site or panel " + step.target);
      done = panel->UserDockTo(target, static_cast<DockingType>(step.index));
      break;
    }
    case ModalStep::Kind::MoveColumn:
      what = u"move column in ";
      done = ctl->UserMoveColumn(step.column, step.index);
      break;
    case ModalStep::Kind::SizeColumn:
      what = u"size column in ";
      done = ctl->UserSizeColumn(step.column, step.index);
      break;
    case ModalStep::Kind::Popup:
      what = u"popup ";
      done = ctl->UserContextPopup();
      break;
    case ModalStep::Kind::Cell:
      what = u"cell ";
      done = ctl->UserClickCell(step.index, step.column);
      break;
    case ModalStep::Kind::CellButton:
      what = u"cell button of ";
      done = ctl->UserClickCellButton(step.index);
      break;
    case ModalStep::Kind::Header:
      what = u"header ";
      done = ctl->UserClickHeader(step.column);
      break;
    case ModalStep::Kind::Focus: {
      what = u"focus ";
      WinControl* w = ctl->AsWinControl();
      if (!w) throw ScriptError(u"The control " + step.control + u" cannot take the focus");
      done = w->UserFocus();
      break;
    }
    // Call, Key, Text, Resize and Close have returned before the switch.
    default: break;
  }
  return (done ? u"" : u"refused: ") + WideString(what) + step.control;
}

namespace {

// Gives the virtual key code for a name in any letter case, or 0 for an unknown one, which
// ParseModalStep turns into an error.
Word KeyByName(WideView name) {
  static const struct {
    const char16_t* name;
    Word key;
  } kKeys[] = {{u"Return", VK_RETURN}, {u"Enter", VK_RETURN},  {u"Escape", VK_ESCAPE}, {u"Tab", VK_TAB},
               {u"Delete", VK_DELETE}, {u"Insert", VK_INSERT}, {u"Home", VK_HOME},     {u"End", VK_END},
               {u"PageUp", VK_PRIOR},  {u"PageDown", VK_NEXT}, {u"Up", VK_UP},         {u"Down", VK_DOWN},
               {u"Left", VK_LEFT},     {u"Right", VK_RIGHT},   {u"Space", VK_SPACE},   {u"Backspace", VK_BACK}};
  for (const auto& k : kKeys)
    if (SameText(name, k.name)) return k.key;
  if (name.size() >= 2 && (name[0] == u'F' || name[0] == u'f')) {
    int n = 0;
    // "F5" gives n = 5 and so VK_F1 + 4. "F13" is out of range and ends as unknown, while a lone
    // "F" is too short for this branch and is read as the letter below.
    if (TryStrToInt(name.substr(1), n) && n >= 1 && n <= 12) return static_cast<Word>(VK_F1 + n - 1);
  }
  // "Numpad0" .. "Numpad9": the digits of the numeric keypad.
  if (name.size() == 7 && StartsText(u"Numpad", name) && name[6] >= u'0' && name[6] <= u'9')
    return static_cast<Word>(VK_NUMPAD0 + (name[6] - u'0'));
  if (name.size() == 1) {
    const WideChar ch = UpperCase(WideString(name))[0];
    // The virtual key codes of letters and digits equal their upper-case character codes, so "a"
    // becomes 65, the code of "A".
    if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')) return ch;
  }
  return 0;
}

// "NAME=VALUE" split at the first "="; VALUE may hold further "=".
bool SplitAssignment(WideView rest, WideString& name, WideString& value) {
  const std::size_t eq = rest.find(u'=');
  if (eq == WideView::npos) return false;
  // The name is trimmed but the value is not, so that blanks after the "=" can be typed: "edtName=
  // a=b" gives "edtName" and " a=b". Callers that need a number trim the value themselves.
  name = Trim(rest.substr(0, eq));
  value = WideString(rest.substr(eq + 1));
  return !name.empty();
}

}  // namespace

// Reads one line of a script: a verb in any letter case, a blank and its arguments. Only the form
// of the line is checked; whether the control exists and takes the action is found out when the
// step is performed. A line that fits no verb throws ScriptError with the line quoted.
ModalStep ParseModalStep(WideView text) {
  const WideString line = Trim(text);
  const std::size_t blank = line.find(u' ');
  const WideString verb = line.substr(0, blank);
  const WideString rest = blank == WideString::npos ? WideString() : Trim(WideView(line).substr(blank + 1));
  auto bad = [&]() -> ScriptError { return ScriptError(u"No step: \"" + line + u"\""); };
  WideString name, value;
  if (SameText(verb, u"click") && !rest.empty()) return ModalStep::Click(rest);
  if (SameText(verb, u"focus") && !rest.empty()) return ModalStep::Focus(rest);
  if (SameText(verb, u"pin") && !rest.empty()) return ModalStep::Pin(rest);
  if (SameText(verb, u"popup") && !rest.empty()) return ModalStep::Popup(rest);
  if (SameText(verb, u"type")) {
    if (!SplitAssignment(rest, name, value)) throw bad();
    return ModalStep::Type(name, value);
  }
  if (SameText(verb, u"text") && !rest.empty()) return ModalStep::Text(rest);
  // One verb for two steps: alone it closes the form, with a name it closes that dock panel.
  if (SameText(verb, u"close")) return rest.empty() ? ModalStep::Close() : ModalStep::ClosePanel(rest);
  // These three share the shape "name=first,second". "movecolumn grid=2,0" moves column 2 to place
  // 0, "sizecolumn grid=1,80" makes column 1 80 wide, and "dock pnlA=pnlB,left" docks pnlA at the
  // left of pnlB.
  if (SameText(verb, u"movecolumn") || SameText(verb, u"sizecolumn") || SameText(verb, u"dock")) {
    if (!SplitAssignment(rest, name, value)) throw bad();
    const std::size_t at = value.find(u',');
    if (at == WideString::npos) throw bad();
    const WideString first = Trim(WideView(value).substr(0, at)), second = Trim(WideView(value).substr(at + 1));
    if (SameText(verb, u"dock")) {
      static const struct {
        const char16_t* name;
        DockingType side;
      } kSides[] = {
          {u"left", dtLeft}, {u"top", dtTop}, {u"right", dtRight}, {u"bottom", dtBottom}, {u"client", dtClient}};
      for (const auto& side : kSides)
        if (!first.empty() && SameText(second, side.name)) return ModalStep::Dock(name, first, side.side);
      throw bad();
    }
    int a = 0, b = 0;
    if (!TryStrToInt(first, a) || !TryStrToInt(second, b)) throw bad();
    return SameText(verb, u"movecolumn") ? ModalStep::MoveColumn(name, a, b) : ModalStep::SizeColumn(name, a, b);
  }
  if (SameText(verb, u"resize")) {
    int width = 0, height = 0;
    const std::size_t at = rest.find(u',');
    // The size has no name and no "=", as in "resize 800,600". Zero or negative numbers pass here
    // and are refused by PerformModalStep.
    if (at == WideString::npos || !TryStrToInt(Trim(WideView(rest).substr(0, at)), width) ||
        !TryStrToInt(Trim(WideView(rest).substr(at + 1)), height))
      throw bad();
    return ModalStep::Resize(width, height);
  }
  if (SameText(verb, u"button")) {
    int n = 0;
    if (!SplitAssignment(rest, name, value) || !TryStrToInt(Trim(value), n)) throw bad();
    return ModalStep::CellButton(name, n);
  }
  if (SameText(verb, u"header")) {
    int n = 0;
    if (!SplitAssignment(rest, name, value) || !TryStrToInt(Trim(value), n)) throw bad();
    return ModalStep::Header(name, n);
  }
  if (SameText(verb, u"cell")) {
    int row = 0, column = 0;
    if (!SplitAssignment(rest, name, value)) throw bad();
    const std::size_t at = value.find(u',');
    // The row comes first: "cell grid=3,1" is row 3, column 1.
    if (at == WideString::npos || !TryStrToInt(Trim(WideView(value).substr(0, at)), row) ||
        !TryStrToInt(Trim(WideView(value).substr(at + 1)), column))
      throw bad();
    return ModalStep::Cell(name, row, column);
  }
  if (SameText(verb, u"select") || SameText(verb, u"check") || SameText(verb, u"dblclick")) {
    int n = 0;
    if (!SplitAssignment(rest, name, value) || !TryStrToInt(Trim(value), n)) throw bad();
    if (SameText(verb, u"dblclick")) return ModalStep::DblClick(name, n);
    // For "check", any number other than 0 means checked.
    return SameText(verb, u"select") ? ModalStep::Select(name, n) : ModalStep::Check(name, n != 0);
  }
  if (SameText(verb, u"key") && !rest.empty()) {
    ShiftState shift;
    WideView k = rest;
    // Takes the modifiers off the front one by one: "ctrl+shift+F4" gives ctrl, then shift, and
    // leaves "F4" as the key. Blanks around the "+" are not removed, so "ctrl + a" is an error.
    for (;;) {
      const std::size_t plus = k.find(u'+');
      // A "+" at the very end is left as part of the key name and not taken as a separator, so the
      // key is never cut down to an empty name.
      if (plus == WideView::npos || plus + 1 == k.size()) break;
      const WideView mod = k.substr(0, plus);
      if (SameText(mod, u"ctrl"))
        shift.Include(ssCtrl);
      else if (SameText(mod, u"shift"))
        shift.Include(ssShift);
      else if (SameText(mod, u"alt"))
        shift.Include(ssAlt);
      else
        throw bad();
      k = k.substr(plus + 1);
    }
    const Word key = KeyByName(k);
    if (key == 0) throw bad();
    return ModalStep::Key(key, shift);
  }
  throw bad();
}

// ---- Files, folders, beeps, showing ---------------------------------------------------------

void ScriptedUiDriver::QueueFile(WideView fileName, int filterIndex) {
  files_.push_back(FileDialogResult{true, WideString(fileName), filterIndex});
}

FileDialogResult ScriptedUiDriver::ChooseFile(const FileDialogRequest& request) {
  FileDialogResult answer;
  // Answers are used up in the order they were queued; with none left, the result stays as it was
  // constructed.
  if (!files_.empty()) {
    answer = files_.front();
    files_.pop_front();
  }
  // A filter index of 0 means that the script did not pick one: an answer queued with 0 for a
  // request with filter 2 comes back with 2. A cancelled dialog also hands back the request's own
  // index.
  if (answer.accepted && answer.filterIndex == 0) answer.filterIndex = request.filterIndex;
  if (!answer.accepted) answer.filterIndex = request.filterIndex;
  fileRecords_.push_back(FileRecord{request, answer});
  log_.push_back(WideString(request.kind == FileDialogKind::Save ? u"save file" : u"open file") + u" -> " +
                 (answer.accepted ? u"\"" + answer.fileName + u"\"" : WideString(u"cancel")));
  return answer;
}

FolderDialogResult ScriptedUiDriver::ChooseFolder(const FolderDialogRequest& request) {
  FolderDialogResult answer;
  if (!folders_.empty()) {
    answer = folders_.front();
    folders_.pop_front();
  }
  // The request is stored together with its answer, so that a test can check afterwards what the
  // program asked for.
  folderRecords_.push_back(FolderRecord{request, answer});
  log_.push_back(u"folder -> " + (answer.accepted ? u"\"" + answer.directory + u"\"" : WideString(u"cancel")));
  return answer;
}

void ScriptedUiDriver::Beep() {
  ++beeps_;
  log_.push_back(u"beep");
}

void ScriptedUiDriver::FormShown(Form& form) { log_.push_back(u"shown " + Describe(form)); }

void ScriptedUiDriver::FormHidden(Form& form) { log_.push_back(u"hidden " + Describe(form)); }

}  // namespace plat::ui
