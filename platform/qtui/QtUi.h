#pragma once
// The renderer: a live window of the platform shown as Qt widgets, for a
// person at a desktop (X11 or Wayland) or, on Qt's offscreen platform, as
// pictures written to PNG files.
//
// The renderer holds no rule. It reads the window's component tree (its
// controls, their published state, the grids' views over their datasets)
// and mirrors it; what a person does to a widget goes back to the platform
// as the step the scripted driver would send (platform/ui/ScriptedUiDriver.h):
// a key press is "key Tab" or "text 5", a click "click btnOK" or "cell
// gdBody1=2,3", sent to the window's handle (WM_UI_STEP), so that the
// window's own module copy does it. Qt's widgets never change their text or
// state themselves: after each step the mirror is brought in step again.
//
// The windows may live in another module copy than the renderer (the host
// loads a module library with a platform of its own): the tree is read only
// through virtual operations, plain members and the class chain's names.
//
// Only host/ and the tests use this library; no other layer sees Qt, and
// this header includes none of its headers.
#include <memory>
#include <string>

#include "platform/ui/UiDriver.h"

class QWidget;

namespace plat {
class Component;
}
namespace plat::ui {
class Form;
}

namespace plat::qtui {

// Starts Qt's application for the process, once; with offscreen the
// windows are drawn into memory only (no display needed). Later calls keep
// the first choice.
void StartQt(bool offscreen);
bool QtStarted();
// Runs Qt's pending events (painting, timers) once.
void ProcessQtEvents();

// One window of the platform as Qt widgets, in step with it.
class WindowView {
 public:
  explicit WindowView(ui::Form& form);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Reads the window again: widgets for controls that came, none for those
  // gone, geometry, texts, states, colours and the focus as the platform
  // has them.
  void Sync();
  // The window on the screen (or the offscreen surface).
  void Show();
  void Hide();
  // Brought in step, drawn and written as PNG; false when it could not be.
  bool SaveScreenshot(const std::string& pngPath);
  // Sends a person's step to the window and brings the view in step; the
  // window's reply ("click btnOK", "refused: ...").
  std::u16string Route(std::u16string_view step);
  // The window is still there (not freed).
  bool Alive() const;
  // A modal showing of the window has ended (the driver's loop stops).
  bool ModalEnded() const;

  ui::Form& Form() const;
  QWidget* Widget() const;
  // The widget showing a component of the window (nullptr when none does).
  QWidget* WidgetOf(const Component* c) const;
  // How many widgets mirror the window now (a grid's cells are no widgets).
  int WidgetCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The UI driver of a person at the screen: message boxes are Qt's message
// boxes and wait for the person's answer; a modal window is shown and
// worked until its modal showing ends.
class QtUiDriver : public ui::DeclineUiDriver {
 public:
  QtUiDriver();
  ~QtUiDriver() override;
  ui::ModalResult MessageDialog(const ui::MessageRequest& request) override;
  void RunModal(ui::Form& form) override;
  // The window being worked in RunModal; nullptr outside it.
  WindowView* Current() const { return current_; }

 private:
  WindowView* current_ = nullptr;
};

}  // namespace plat::qtui
