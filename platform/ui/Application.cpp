/*
 * Keeps one application object with its forms, their activation order and the active form, and
 * routes exceptions and message boxes for them. Activation and hiding both update the active form
 * before they fire form events, and look at it again afterwards, because a handler may activate
 * another form. Message boxes and error boxes both end as a MessageRequest handed to the current
 * driver, while cursor and message calls go straight to the window system.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiDriver.h"
#include "platform/winsys/WinSys.h"

namespace plat::ui {

void HandleUiEventException(const std::exception& e) { App().HandleException(e); }

Component* FindGlobalComponent(WideView name) { return App().FindForm(name); }

TCursor ScreenCursor() { return winsys::ScreenCursor(); }

void SetScreenCursor(TCursor cursor) { winsys::SetScreenCursor(cursor); }

Application& Application::Instance() {
  static Application app;
  return app;
}

int Application::ProcessMessages() { return winsys::ProcessMessages(); }

void Application::Beep() {
  winsys::Beep();
  Driver().Beep();
}

int Application::MessageBox(WideView text, WideView caption, unsigned flags) {
  MessageRequest r;
  r.text = WideString(text);
  r.caption = WideString(caption);
  // The buttons in the order the message box shows them; MB_DEFBUTTONn picks the default.
  std::vector<MsgDlgBtn> shown;
  // The low four bits choose the button set. The vector keeps the display order for the
  // default-button lookup below.
  switch (flags & 0xF) {
    case MB_OKCANCEL: shown = {mbOK, mbCancel}; break;
    case MB_ABORTRETRYIGNORE: shown = {mbAbort, mbRetry, mbIgnore}; break;
    case MB_YESNOCANCEL: shown = {mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: shown = {mbYes, mbNo}; break;
    case MB_RETRYCANCEL: shown = {mbRetry, mbCancel}; break;
    default: shown = {mbOK}; break;
  }
  r.buttons = MsgDlgButtons{};
  for (MsgDlgBtn b : shown) r.buttons.Include(b);
  // For MB_YESNO | MB_DEFBUTTON2 (0x104) this gives 1, so the default is mbNo. With MB_OKCANCEL |
  // MB_DEFBUTTON3 (0x201) it gives 2, past the two buttons, and the first one, mbOK, is used.
  std::size_t def = (flags & MB_DEFMASK) >> 8;
  r.defaultButton = shown[def < shown.size() ? def : 0];
  switch (flags & 0xF0) {
    case MB_ICONERROR: r.kind = mtError; break;
    case winsys::MB_ICONQUESTION: r.kind = mtConfirmation; break;
    case MB_ICONWARNING: r.kind = mtWarning; break;
    case MB_ICONINFORMATION: r.kind = mtInformation; break;
    default: r.kind = mtCustom; break;
  }
  return Driver().MessageDialog(r);
}

void Application::HandleException(const std::exception& e, Component* sender) {
  if (dynamic_cast<const AbortError*>(&e)) return;
  if (OnException.Assigned()) {
    OnException(sender, e);
    return;
  }
  ShowException(e);
}

void Application::ShowException(const std::exception& e) {
  WideString msg = ExceptionMessage(e);
  // The message box ends the text with a full stop unless it has one.
  if (!msg.empty() && msg.back() > u'.') msg += u'.';
  MessageRequest r;
  r.kind = mtError;
  r.buttons = MsgDlgButtons{mbOK};
  r.caption = title_;
  r.text = msg;
  Driver().MessageDialog(r);
}

Form* Application::FindForm(WideView name) const {
  // An empty name must not match forms that have no name.
  if (name.empty()) return nullptr;
  for (Form* f : forms_)
    if (SameText(f->Name(), name)) return f;
  return nullptr;
}

UiDriver& Application::Driver() const { return CurrentDriver(); }

void Application::AddForm(Form* f) { forms_.push_back(f); }

// Drops the form from both lists without firing events or choosing a successor.
void Application::RemoveForm(Form* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), f), zorder_.end());
  if (active_ == f) active_ = nullptr;
}

void Application::ActivateForm(Form* f) {
  // Moved to the end even when the form is already active, so the order has no duplicates.
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), f), zorder_.end());
  zorder_.push_back(f);
  if (active_ == f) return;
  Form* old = active_;
  active_ = f;
  if (old) old->FireDeactivate();
  // Skipped when the deactivate handler has activated a different form.
  if (active_ == f) f->FireActivate();
}

void Application::FormHidden(Form* f) {
  if (active_ != f) return;
  active_ = nullptr;
  f->FireDeactivate();
  if (active_) return;  // a handler activated another form
  for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
    Form* next = *it;
    if (next != f && next->Visible() && !next->Parent()) {
      // Return at once: ActivateForm reorders zorder_, which invalidates the iterator.
      ActivateForm(next);
      return;
    }
  }
}

}  // namespace plat::ui
