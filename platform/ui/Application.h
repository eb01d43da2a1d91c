#pragma once
// The application object: one per module copy (the host and each module
// library carry their own), keeping the forms of that copy, the active form
// and the exception handling of the message loop. Messages, beeps and the UI
// driver are process-wide and live in the window system.
#include <exception>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Types.h"

namespace plat {
class Component;
}

namespace plat::ui {

class Form;
class UiDriver;

// Message box styles beside those of the window system (MB_OK, MB_ICON...).
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

using ExceptionEvent = Event<void(Component* Sender, const std::exception& E)>;

class Application {
 public:
  static Application& Instance();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Delivers the posted messages (of every window of the process).
  int ProcessMessages();
  // The default beep: recorded by the window system, told to the driver.
  void Beep();
  // A message box through the driver; the result is IDOK (1) ... IDNO (7),
  // the same numbers as the modal results.
  int MessageBox(WideView text, WideView caption, unsigned flags = 0);

  // What the message loop does with an exception from an event: an abort is
  // dropped; otherwise OnException when assigned, else ShowException.
  void HandleException(const std::exception& e, Component* sender = nullptr);
  // An error box with the message (mtError, OK, caption Title).
  void ShowException(const std::exception& e);
  ExceptionEvent OnException;

  // Every form of this module copy, in creation order.
  const std::vector<Form*>& Forms() const { return forms_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  Form* FindForm(WideView name) const;
  Form* ActiveForm() const { return active_; }

  const WideString& Title() const { return title_; }
  void SetTitle(WideView t) { title_ = WideString(t); }

  // The installed UI driver, or one that declines everything.
  UiDriver& Driver() const;

 private:
  friend class Form;
  Application() = default;
  void AddForm(Form* f);
  void RemoveForm(Form* f);
  void ActivateForm(Form* f);
  void FormHidden(Form* f);

  std::vector<Form*> forms_;
  std::vector<Form*> zorder_;  // most recently activated last
  Form* active_ = nullptr;
  WideString title_;
};

// The mouse cursor of the whole screen (one for the process: a module's
// window sets it, the host's renderer shows it).
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crSQLWait = -17;
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);

// The cursor shown while the scope lasts (long work), the one before put
// back at its end, also when the work raises.
class ScopedScreenCursor {
 public:
  explicit ScopedScreenCursor(TCursor cursor = crHourGlass) : before_(ScreenCursor()) { SetScreenCursor(cursor); }
  ~ScopedScreenCursor() { SetScreenCursor(before_); }
  ScopedScreenCursor(const ScopedScreenCursor&) = delete;
  ScopedScreenCursor& operator=(const ScopedScreenCursor&) = delete;

 private:
  TCursor before_;
};

// The application object of this module copy.
inline Application& App() { return Application::Instance(); }

}  // namespace plat::ui
