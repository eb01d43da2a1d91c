#pragma once
// Forms: top-level windows. A form shows and hides, shows modally until its
// ModalResult is set (the UI driver acts inside it meanwhile), closes with a
// close query and a close action, owns the focus of its controls, routes
// keys (key preview, dialog keys), and has a window handle that receives
// posted messages, handled per message number by the instance or the class.
//
// A form is made with Create<T>(owner) (or through the class registry), so
// that its components are built, its members bound and OnCreate fires after
// every constructor.
#include <map>

#include "platform/ui/Control.h"
#include "platform/winsys/WinSys.h"

namespace plat::ui {

class Bar;

using CloseEvent = Event<void(Component* Sender, CloseAction& Action)>;
using CloseQueryEvent = Event<void(Component* Sender, bool& CanClose)>;
using MessageHandler = Event<void(WinMessage& Message)>;

// Posted to a form by Release(); the form frees itself when it arrives.
constexpr unsigned CM_RELEASE = 0xB000 + 33;

class Form : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit Form(Component* owner);

  // Builds the components (InitComponents and ResourcesRead, one load of
  // the resources read), then fires OnCreate.
  void AfterConstruction() override;
  bool IsLookupRoot() const override { return true; }
  Form* AsForm() override { return this; }

  // ---- Showing --------------------------------------------------------------
  // Visible, OnShow, the driver told, then the form becomes the active one.
  void Show();
  // OnHide, the driver told; the next visible form becomes active.
  void Hide();
  void SetVisible(bool v) override;
  // Shows the form and lets the current UI driver act inside it until its
  // ModalResult is set and the close checks pass (or it is closed). A form
  // the driver leaves open ends with mrCancel. Raises ComponentError for a
  // visible or disabled form.
  ModalResult ShowModal();
  bool Modal() const { return modal_; }
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult r) { modalResult_ = r; }
  // For UI drivers, between their actions in a modal form: delivers posted
  // messages and, when ModalResult is set, runs the close checks (a refusal
  // or caNone clears ModalResult). True once the modal showing has ended.
  virtual bool PumpModal();

  // A modal form: ModalResult := mrCancel (its modal showing then ends).
  // Otherwise OnCloseQuery, then OnClose with caHide, acting on the action
  // chosen: caHide hides, caMinimize minimises, caFree releases, caNone
  // keeps the form as it is.
  void Close();
  // OnCloseQuery; true when the form may close.
  bool CloseQuery();
  // Frees the form once the messages posted before have been handled.
  void Release();
  // Makes a visible form the active one.
  void BringToFront();
  bool Active() const;
  WindowState GetWindowState() const { return windowState_; }
  void SetWindowState(WindowState s) { windowState_ = s; }

  // ---- Focus -----------------------------------------------------------------
  WinControl* ActiveControl() const { return active_; }
  // As focusing the control in code (the form's ActiveControl property);
  // while loading the control is only remembered.
  void SetActiveControl(WinControl* c);
  // Moves the focus with WinControl::Exit (innermost first; an exception
  // refuses and passes on) and Enter (outermost first) of the controls left
  // and entered.
  void ChangeFocus(WinControl* c);
  // While the controls left run their exits, the control the focus goes
  // to (nullptr otherwise): an exit may let the focus go to a cancel
  // button unchecked.
  WinControl* FocusTarget() const { return focusTarget_; }
  // A person moving the focus: false when the control cannot take it or the
  // change was refused (an error other than an abort is shown).
  virtual bool FocusControl(WinControl* c);
  // The next (or previous) control in tab order after current that can take
  // the focus (with a tab stop when checkTabStop), wrapping round; nullptr
  // when none. SelectNext focuses it.
  WinControl* FindNextControl(WinControl* current, bool goForward, bool checkTabStop) const;
  void SelectNext(WinControl* current, bool goForward, bool checkTabStop);
  // Forgets the focus without events when it lies in c (c is hidden,
  // disabled, moved or freed).
  void DefocusControl(Control* c);

  // ---- Keys ------------------------------------------------------------------
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  // A key pressed by a person, to the focused control (or the form): Tab,
  // Return and Escape the control does not want go to dialog handling (next
  // control; the focused or default button; the cancel button); otherwise
  // OnKeyDown of the form (with KeyPreview) and of the control, then the
  // typed character through OnKeyPress of both and into the control. A
  // handler setting the key to 0 consumes it. Errors go to the application's
  // exception handling. The first form derives the character from the key.
  void SendKey(Word key, ShiftState shift = {});
  virtual void SendKey(Word key, ShiftState shift, WideChar ch);
  // Each character as a key press (with its key where it has one).
  virtual void TypeText(WideView text);

  // ---- Window ----------------------------------------------------------------
  // The window handle, allocated on first use, with this form as receiver.
  winsys::HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  // Handles a message at once and answers its result.
  std::intptr_t Perform(unsigned msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  // The instance's handler of a message number (an empty one removes it);
  // it comes before the class's handler.
  void SetMessageHandler(unsigned msg, MessageHandler handler);
  // Every message passes here: instance handler, else the nearest class
  // handler, else DefaultHandler.
  virtual void WndProc(WinMessage& m);
  virtual void DefaultHandler(WinMessage& m);

  BorderIcons GetBorderIcons() const { return borderIcons_; }
  void SetBorderIcons(BorderIcons v) { borderIcons_ = v; }
  FormBorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(FormBorderStyle v) { borderStyle_ = v; }
  Position GetPosition() const { return position_; }
  void SetPosition(Position v) { position_ = v; }

  bool FocusOnClick() const override { return false; }

  NotifyEvent OnCreate;
  NotifyEvent OnShow;
  NotifyEvent OnHide;
  NotifyEvent OnActivate;
  NotifyEvent OnDeactivate;
  NotifyEvent OnDestroy;
  NotifyEvent OnPaint;
  CloseEvent OnClose;
  CloseQueryEvent OnCloseQuery;

  // ---- Bars docked at the form's sides ---------------------------------------
  // The bars of the form that dock at one of its sides (Bar::DockingStyle),
  // in the order they were docked; the visible ones take their strips
  // before the aligned controls.
  const std::vector<Bar*>& DockedBars() const { return dockedBars_; }

 protected:
  ~Form() override;
  // Builds the form's components (from its window resources); runs after
  // every constructor and before OnCreate.
  virtual void InitComponents() {}
  // The resources are read, the references in them not yet resolved: the
  // place to make what they refer to without declaring it (a window's data
  // module).
  virtual void ResourcesRead() {}
  // Hides a visible form, then fires OnDestroy (when OnCreate had fired),
  // before anything is freed.
  void BeforeDestruction() override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoDestroy();
  virtual void DoClose(CloseAction& action);

 private:
  friend class Application;
  void RequireConstructed() const;
  void CloseModal();
  void EndModal();
  void RouteKey(Word key, ShiftState shift, WideChar ch);
  bool DialogKey(Word key, ShiftState shift);
  void FireActivate();
  void FireDeactivate();
  static std::intptr_t Receive(void* context, const winsys::Message& msg);
  friend class Bar;
  friend class WinControl;
  // Gives the visible docked bars their strips of the rectangle the form
  // aligns its controls in.
  void LayOutDockedBars(int& left, int& top, int& right, int& bottom);

  std::vector<Bar*> dockedBars_;
  WinControl* active_ = nullptr;
  WinControl* focusTarget_ = nullptr;
  std::map<unsigned, MessageHandler> handlers_;
  winsys::HWND handle_ = 0;
  ModalResult modalResult_ = mrNone;
  WindowState windowState_ = wsNormal;
  BorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  FormBorderStyle borderStyle_ = bsSizeable;
  Position position_ = poDefaultPosOnly;
  bool keyPreview_ = false;
  bool modal_ = false;
  bool modalEnded_ = false;
  bool releaseAfterModal_ = false;
  bool constructed_ = false;
  bool showAfterCreate_ = false;
};

}  // namespace plat::ui
