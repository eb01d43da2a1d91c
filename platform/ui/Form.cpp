/*
 * Runs a form through its life: building, showing, modal use, focus, keys, messages and
 * destruction. AfterConstruction loads the components and sets constructed_, without which the
 * form can be neither shown nor run modally. ShowModal alternates between the UI driver and
 * PumpModal, which turns a set modalResult_ into close checks through CloseModal; EndModal then
 * hides the form. Keys go from SendKey through RouteKey to the control in active_, which
 * ChangeFocus maintains. Posted messages arrive at Receive and go through WndProc, and a release
 * is carried out there too, as a message.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/core/ScopeExit.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ComponentDump.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiDriver.h"

namespace plat::ui {

const ClassInfo& Form::StaticClass() {
  // One C++ class gets two entries: the abstract TCustomForm and TForm below it. The first must
  // exist before the second, which names it as parent.
  static const ClassInfo& custom =
      ClassBuilder<Form>(u"TCustomForm", AbstractClass(u"TScrollingWinControl", &WinControl::StaticClass()))
          .Abstract()
          .Register();
  static const ClassInfo& info =
      ClassBuilder<Form>(u"TForm", custom)
          .Text(u"Caption", &Form::Caption, &Form::SetCaption)
          .Boolean(u"KeyPreview", &Form::KeyPreview, &Form::SetKeyPreview)
          .Object(u"ActiveControl", &Form::ActiveControl, &Form::SetActiveControl)
          .Enumeration(u"WindowState", {u"wsNormal", u"wsMinimized", u"wsMaximized"}, &Form::GetWindowState,
                       &Form::SetWindowState)
          .Set(u"BorderIcons", {u"biSystemMenu", u"biMinimize", u"biMaximize", u"biHelp"}, &Form::GetBorderIcons,
               &Form::SetBorderIcons)
          .Enumeration(u"BorderStyle",
                       {u"bsNone", u"bsSingle", u"bsSizeable", u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"},
                       &Form::GetBorderStyle, &Form::SetBorderStyle)
          .Enumeration(u"Position",
                       {u"poDesigned", u"poDefault", u"poDefaultPosOnly", u"poDefaultSizeOnly", u"poScreenCenter",
                        u"poDesktopCenter", u"poMainFormCenter", u"poOwnerFormCenter"},
                       &Form::GetPosition, &Form::SetPosition)
          .Method(u"OnCreate", &Form::OnCreate)
          .Method(u"OnShow", &Form::OnShow)
          .Method(u"OnHide", &Form::OnHide)
          .Method(u"OnActivate", &Form::OnActivate)
          .Method(u"OnDeactivate", &Form::OnDeactivate)
          .Method(u"OnDestroy", &Form::OnDestroy)
          .Method(u"OnPaint", &Form::OnPaint)
          .Method(u"OnResize", &Form::OnResize)
          .Method(u"OnClose", &Form::OnClose)
          .Method(u"OnCloseQuery", &Form::OnCloseQuery)
          .Register();
  return info;
}

Form::Form(Component* owner) : WinControl(owner) {
  InitVisible(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  // Paired with RemoveForm in the destructor, so the application's list holds no form that is
  // gone.
  App().AddForm(this);
}

// The four references describe the free rectangle and shrink as bars take their strips. In a 320
// by 240 area, a top bar of height h leaves a left bar starting at y = h with height 240 - h.
// Among bars on one side, the one docked first lies outermost.
void Form::LayOutDockedBars(int& left, int& top, int& right, int& bottom) {
  // The sides in the order aligned controls take them: across first.
  for (BarDockingStyle side : {dsTop, dsBottom, dsLeft, dsRight}) {
    for (Bar* bar : dockedBars_) {
      if (bar->DockingStyle() != side) continue;
      int* b = bar->bounds_;
      if (!bar->Visible()) {
        // A hidden bar keeps its place in the list but gets empty bounds and takes no space.
        std::fill(b, b + 4, 0);
        continue;
      }
      // Earlier bars may have used up the area, so the remaining size is held at zero or more and
      // the strips below are cut to it.
      const int width = std::max(0, right - left), height = std::max(0, bottom - top);
      switch (side) {
        case dsTop:
          b[0] = left, b[1] = top, b[2] = width, b[3] = std::min(Bar::kDockedHeight, height);
          top += b[3];
          break;
        case dsBottom:
          // b[3] has to be set before b[1], which is measured up from the bottom edge; the dsRight
          // case likewise needs b[2] before b[0].
          b[0] = left, b[3] = std::min(Bar::kDockedHeight, height), b[1] = bottom - b[3], b[2] = width;
          bottom -= b[3];
          break;
        case dsLeft:
          b[0] = left, b[1] = top, b[2] = std::min(Bar::kDockedWidth, width), b[3] = height;
          left += b[2];
          break;
        default:
          b[2] = std::min(Bar::kDockedWidth, width), b[0] = right - b[2], b[1] = top, b[3] = height;
          right -= b[2];
          break;
      }
    }
  }
}

Form::~Form() {
  App().RemoveForm(this);
  active_ = nullptr;
  // The bars point back to this form, and those pointers must be cleared before it goes.
  for (Bar* bar : dockedBars_) bar->dockedOn_ = nullptr;
  dockedBars_.clear();
  if (handle_) {
    // The receiver holds a raw pointer to this form as its context, so it is detached before the
    // handle is released.
    winsys::SetReceiver(handle_, nullptr, nullptr);
    winsys::ReleaseHandle(handle_);
    handle_ = 0;
  }
}

// The inner block ends the resource load before OnCreate fires, so handlers find the components in
// place. If loading throws, constructed_ stays false and BeforeDestruction leaves out OnDestroy.
void Form::AfterConstruction() {
  {
    ResourceLoad load(*this);
    InitComponents();
    ResourcesRead();
    load.Finish();
  }
  constructed_ = true;
  DoCreate();
  // SetVisible(true) during loading only set this flag. The form is shown now, after OnCreate, so
  // OnShow cannot come first.
  if (showAfterCreate_) {
    showAfterCreate_ = false;
    Show();
  }
}

void Form::RequireConstructed() const {
  if (!constructed_)
    throw ComponentError(u"The form " + Name() + u" was made without plat::Create; its construction is not complete");
}

void Form::BeforeDestruction() {
  if (Visible()) Hide();
  // A form whose construction failed never had OnCreate, so it gets no OnDestroy.
  if (constructed_) DoDestroy();
}

void Form::DoCreate() {
  RunGuarded([&] { OnCreate(this); });
}
void Form::DoShow() {
  RunGuarded([&] { OnShow(this); });
}
void Form::DoHide() {
  RunGuarded([&] { OnHide(this); });
}
void Form::DoDestroy() {
  RunGuarded([&] { OnDestroy(this); });
}
// Not wrapped in RunGuarded as the other Do methods are: an exception from OnClose must reach the
// caller, where CloseModal takes it as a refusal to close.
void Form::DoClose(CloseAction& action) { OnClose(this, action); }

void Form::FireActivate() {
  RunGuarded([&] { OnActivate(this); });
}
void Form::FireDeactivate() {
  RunGuarded([&] { OnDeactivate(this); });
}

// ---- Showing --------------------------------------------------------------------

void Form::Show() {
  SetVisible(true);
  BringToFront();
}

void Form::Hide() { SetVisible(false); }

void Form::SetVisible(bool v) {
  if (Loading()) {
    showAfterCreate_ = v;
    return;
  }
  // Setting the present state again does nothing, so OnShow and OnHide fire only on a change.
  if (v == Visible()) return;
  if (v) {
    RequireConstructed();
    WinControl::SetVisible(true);
    DoShow();
    App().Driver().FormShown(*this);
    // Visible is asked again because an OnShow handler may have hidden the form. A form placed
    // inside a parent is not activated.
    if (!Parent() && Visible()) App().ActivateForm(this);
  } else {
    WinControl::SetVisible(false);
    DoHide();
    App().Driver().FormHidden(*this);
    if (!Parent()) App().FormHidden(this);
  }
}

ModalResult Form::ShowModal() {
  RequireConstructed();
  if (Visible() || modal_ || !Enabled()) throw ComponentError(u"Cannot make a visible window modal");
  modalResult_ = mrNone;
  modal_ = true;
  modalEnded_ = false;
  releaseAfterModal_ = false;
  try {
    Show();
    // OnShow may already have set a result or hidden the form; then the showing can end without
    // the driver being run.
    if (!PumpModal()) {
      App().Driver().RunModal(*this);
      if (!PumpModal()) {
        // Nobody is left to act in the window: it goes as if cancelled.
        modalResult_ = mrCancel;
        CloseModal();
        // A close query that refuses clears the result in CloseModal. With nobody left to answer,
        // the result is set to mrCancel again and the showing ends regardless.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
      }
    }
  } catch (...) {
    // Clears the modal state and hides the form before the exception travels on, so that a later
    // ShowModal is not refused.
    EndModal();
    throw;
  }
  EndModal();
  // Read after EndModal has hidden the form, so an OnHide handler can still change the result.
  return modalResult_;
}

void Form::EndModal() {
  modal_ = false;
  modalEnded_ = false;
  if (Visible()) Hide();
  if (releaseAfterModal_) {
    releaseAfterModal_ = false;
    // Only posts the release, so the form still exists when ShowModal returns its result.
    Release();
  }
}

bool Form::PumpModal() {
  if (!modal_ || modalEnded_) return true;
  App().ProcessMessages();
  // A handler run by ProcessMessages may have hidden the form. That ends the showing without close
  // checks, as mrCancel unless a result was set.
  if (!Visible()) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    modalEnded_ = true;
    return true;
  }
  if (modalResult_ != mrNone) {
    CloseModal();
    // CloseModal sets the result back to mrNone when closing is refused; the form then stays open
    // and the driver may go on.
    if (modalResult_ != mrNone) {
      modalEnded_ = true;
      return true;
    }
  }
  return false;
}

// Runs the close checks without hiding anything; EndModal does that. Starting from caNone makes a
// refused query and an OnClose that chose caNone end alike, with the result cleared. caHide and
// caMinimize both leave the result standing, so either one ends the showing.
void Form::CloseModal() {
  try {
    CloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone)
      modalResult_ = mrNone;
    else if (action == caFree)
      releaseAfterModal_ = true;
  } catch (const std::exception& e) {
    // An exception in a close handler counts as a refusal: the form stays open and the error is
    // reported.
    modalResult_ = mrNone;
    HandleEventException(e);
  }
}

bool Form::CloseQuery() {
  bool can = true;
  OnCloseQuery(this, can);
  return can;
}

void Form::Close() {
  if (modal_) {
    // The form is still visible when Close returns here; the close checks wait for the next
    // PumpModal.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = caHide;
  DoClose(action);
  switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
  }
}

// Handle allocates a window handle if there is none yet, so a form that never had one can be
// released too. The freeing itself happens in DefaultHandler.
void Form::Release() { winsys::PostMessage(Handle(), CM_RELEASE, 0, 0); }

void Form::BringToFront() {
  if (Visible() && !Parent()) App().ActivateForm(this);
}

bool Form::Active() const { return App().ActiveForm() == this; }

// ---- Focus ----------------------------------------------------------------------

void Form::SetActiveControl(WinControl* c) {
  if (Loading()) {
    // Whether the control can take the focus is not checked here, since the form is still being
    // loaded.
    active_ = c;
    return;
  }
  if (c && (c->ParentForm() != this || !c->CanFocus()))
    throw ComponentError(u"Cannot focus a disabled or invisible window");
  ChangeFocus(c);
}

// Exits and enters stop at the nearest container holding both controls. Going from an edit in
// panel A to one in panel B exits the first edit, then A, and enters B, then the second edit.
// active_ moves only after the exits, so an exception from one of them leaves the focus where it
// was.
void Form::ChangeFocus(WinControl* to) {
  if (to == active_) return;
  WinControl* from = active_;
  if (!Designing()) {
    WinControl* const before = focusTarget_;
    focusTarget_ = to;
    // Puts the former target back on an exception as well; in a nested change that is the outer
    // change's target.
    ScopeExit restore([this, before] { focusTarget_ = before; });
    for (WinControl* x = from; x && x != this; x = x->Parent()) {
      if (to && x->ContainsControl(to)) break;
      x->Exit();
    }
  }
  active_ = to;
  if (Designing()) return;
  std::vector<WinControl*> entered;
  for (WinControl* x = to; x && x != this; x = x->Parent()) {
    if (from && x->ContainsControl(from)) break;
    entered.push_back(x);
  }
  // The containers were collected from the inside out, so the reverse walk enters the outermost
  // first.
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    if (active_ != to) break;  // a handler moved the focus on
    (*it)->Enter();
  }
}

bool Form::FocusControl(WinControl* c) {
  if (c && (c->ParentForm() != this || !c->CanFocus())) return false;
  try {
    ChangeFocus(c);
    return true;
  } catch (const AbortError&) {
    return false;
  } catch (const std::exception& e) {
    HandleEventException(e);
    return false;
  }
}

WinControl* Form::FindNextControl(WinControl* current, bool goForward, bool checkTabStop) const {
  std::vector<WinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int count = static_cast<int>(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  // When current is not in the list, the start is chosen so that the first step lands on an end:
  // of four controls, forward begins at 3 and wraps to 0, backward begins at 0 and goes to 3.
  int start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
  int i = start;
  do {
    if (goForward) {
      if (++i == count) i = 0;
    } else {
      if (i == 0) i = count;
      --i;
    }
    WinControl* c = list[static_cast<std::size_t>(i)];
    if (c->CanFocus() && (!checkTabStop || c->TabStop())) return c;
  } while (i != start);
  return nullptr;
}

void Form::SelectNext(WinControl* current, bool goForward, bool checkTabStop) {
  if (WinControl* next = FindNextControl(current, goForward, checkTabStop)) next->SetFocus();
}

void Form::DefocusControl(Control* c) {
  if (!active_ || !c) return;
  WinControl* w = c->AsWinControl();
  if (static_cast<Control*>(active_) == c || (w && w->ContainsControl(active_))) active_ = nullptr;
}

// ---- Keys -----------------------------------------------------------------------

void Form::SendKey(Word key, ShiftState shift) { SendKey(key, shift, KeyToChar(key, shift)); }

void Form::SendKey(Word key, ShiftState shift, WideChar ch) {
  RunGuarded([&] { RouteKey(key, shift, ch); });
}

void Form::TypeText(WideView text) {
  for (WideChar ch : text) {
    Word key = CharToKey(ch);
    ShiftState shift;
    // Only the letters A to Z get Shift; other characters are sent with an empty shift state. The
    // character is passed along as it is, not derived from the key.
    if (ch >= u'A' && ch <= u'Z') shift.Include(ssShift);
    SendKey(key, shift, ch);
  }
}

void Form::RouteKey(Word key, ShiftState shift, WideChar ch) {
  // A handler may free the target, so it is held in a ComponentRef and tested again after every
  // handler.
  ComponentRef<WinControl> target(active_ ? active_ : this);
  // A character without a key skips the dialog and key-down steps and goes straight to OnKeyPress.
  if (key != 0) {
    bool dialogKey = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    if (dialogKey && !target->WantsKey(key) && DialogKey(key, shift)) return;
    Word k = key;
    // When the form itself is the target, the preview is skipped so that its OnKeyDown fires once.
    // A key the preview handler replaces reaches the control in its new form, but the character ch
    // stays the same.
    if (keyPreview_ && target.Get() != this) {
      OnKeyDown(this, k, shift);
      if (k == 0 || !target) return;
    }
    target->OnKeyDown(target.Get(), k, shift);
    if (k == 0 || !target) return;
    target->KeyDownDefault(k, shift);
    if (k == 0 || !target) return;
  }
  if (ch == 0) return;
  WideChar c = ch;
  if (keyPreview_ && target.Get() != this) {
    OnKeyPress(this, c);
    if (c == 0 || !target) return;
  }
  target->OnKeyPress(target.Get(), c);
  if (c == 0 || !target) return;
  target->CharDefault(c);
}

bool Form::DialogKey(Word key, ShiftState shift) {
  if (shift.Contains(ssAlt)) return false;
  if (key == VK_TAB) {
    // Ctrl+Tab is not a dialog key and goes on to the focused control as an ordinary key.
    if (shift.Contains(ssCtrl)) return false;
    SelectNext(active_, !shift.Contains(ssShift), true);
    return true;
  }
  if (!shift.Empty()) return false;
  std::vector<WinControl*> list;
  GetTabOrderList(list);
  if (key == VK_RETURN) {
    // A focused button takes Return even when another button is the default one; otherwise the
    // first default button in tab order that can take the focus is clicked.
    if (auto* focused = dynamic_cast<Button*>(active_)) {
      focused->Click();
      return true;
    }
    for (WinControl* w : list)
      if (auto* b = dynamic_cast<Button*>(w); b && b->Default() && b->CanFocus()) {
        b->Click();
        return true;
      }
    return false;
  }
  if (key == VK_ESCAPE) {
    for (WinControl* w : list)
      if (auto* b = dynamic_cast<Button*>(w); b && b->Cancel() && b->CanFocus()) {
        b->Click();
        return true;
      }
  }
  return false;
}

// ---- Window -----------------------------------------------------------------------

winsys::HWND Form::Handle() {
  if (!handle_) {
    handle_ = winsys::AllocateHandle();
    winsys::SetReceiver(handle_, &Form::Receive, this);
  }
  return handle_;
}

std::intptr_t Form::Receive(void* context, const winsys::Message& msg) {
  WinMessage m{msg.message, msg.wParam, msg.lParam, 0};
  try {
    static_cast<Form*>(context)->WndProc(m);
  } catch (const std::exception& e) {
    // Exceptions are handled here and do not pass into the window system's delivery; the sender
    // gets whatever Result held by then, 0 if nothing set it.
    HandleEventException(e);
  }
  return m.Result;
}

std::intptr_t Form::Perform(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
  WinMessage m{msg, wParam, lParam, 0};
  // Unlike in Receive, an exception from the handler reaches the caller.
  WndProc(m);
  return m.Result;
}

void Form::SetMessageHandler(unsigned msg, MessageHandler handler) {
  if (handler.Assigned())
    handlers_[msg] = std::move(handler);
  else
    handlers_.erase(msg);
}

void Form::WndProc(WinMessage& m) {
  auto it = handlers_.find(m.Msg);
  if (it != handlers_.end()) {
    MessageHandler h = it->second;  // the handler may replace itself
    h(m);
    // An instance handler replaces both the class handler and DefaultHandler. One set for
    // CM_RELEASE would therefore keep Release from freeing the form.
    return;
  }
  if (const MessageEntry* e = Class().FindMessageHandler(m.Msg)) {
    e->handler(*this, m);
    return;
  }
  DefaultHandler(m);
}

void Form::DefaultHandler(WinMessage& m) {
  if (m.Msg == CM_RELEASE) {
    // The form may be gone after this call, so neither the rest of this method nor WndProc may
    // touch a member afterwards.
    Free();
  } else if (m.Msg == winsys::WM_PICTURE && m.LParam != 0) {
    // WParam chooses between the full component tree and the window picture; the text goes out
    // through the caller's sink, whose address comes in LParam.
    const WideString picture = m.WParam == winsys::PICTURE_FULL ? DumpComponentTree(*this) : DumpWindowPicture(*this);
    const auto* sink = reinterpret_cast<const winsys::TextSink*>(m.LParam);
    sink->append(sink->context, picture.data(), picture.size());
    m.Result = 1;
  } else if (m.Msg == winsys::WM_UI_STEP && m.LParam != 0) {
    const auto* request = reinterpret_cast<const winsys::TextRequest*>(m.LParam);
    WideString reply;
    try {
      reply = PerformModalStep(*this, ParseModalStep(WideView(request->text, request->length)));
      m.Result = 1;
    } catch (const ScriptError& e) {
      reply = e.Message();
      // The sender can tell a step that ended in a ScriptError (-1) from one that ran, including
      // one whose action raised an exception (1). The reply text is appended in each of these
      // cases.
      m.Result = -1;
    } catch (const std::exception& e) {
      // What a person's action raises reaches the application, as from a click.
      HandleEventException(e);
      reply = u"raised: " + ExceptionMessage(e);
      m.Result = 1;
    }
    request->reply.append(request->reply.context, reply.data(), reply.size());
  }
}

}  // namespace plat::ui
