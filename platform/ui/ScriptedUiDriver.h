#pragma once
// A UI driver that follows a script, for tests and the host stand-in, and
// records everything it was shown.
//
// Message dialogs: the first matching rule answers (kind and a text found in
// the message text or code), else the next queued answer, else the first
// button. Modal forms: a script for the form's name (or else its class name)
// is a list of steps done as a person would (type into an edit, pick an
// item, tick a box, press a button, press a key, or any callback); a form
// without a script is closed with mrCancel. File and folder dialogs take the
// queued answers, else are cancelled.
//
// A script that cannot be carried out (an answer that is no button of the
// dialog, a missing control, a control out of reach, steps left after the
// form closed) raises ScriptError and is also kept in Errors(), since the
// system may catch and log the error. A person's action that the system
// refuses (an OnExit that aborts) is no script fault: it is logged.
#include <deque>
#include <functional>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/ui/Docking.h"
#include "platform/ui/UiDriver.h"

namespace plat::ui {

class ScriptError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EScriptError"; }
};

struct DialogRecord {
  MessageRequest request;
  ModalResult answer = mrNone;
};

struct ModalRecord {
  WideString formName;
  WideString className;
  WideString caption;
  bool scripted = false;
  ModalResult result = mrNone;
};

struct FileRecord {
  FileDialogRequest request;
  FileDialogResult answer;
};

struct FolderRecord {
  FolderDialogRequest request;
  FolderDialogResult answer;
};

struct MessageRule {
  std::optional<MsgDlgType> kind;  // any kind when empty
  WideString contains;             // found in the text or the code; empty matches every message
  ModalResult answer = mrOk;
  bool once = false;  // dropped after its first use
};

struct ModalStep {
  enum class Kind {
    Type,
    Select,
    Check,
    Click,
    DblClick,
    Focus,
    Key,
    Text,
    Cell,
    CellButton,
    Header,
    MoveColumn,
    SizeColumn,
    Pin,
    Dock,
    ClosePanel,
    Popup,
    Close,
    Resize,
    Call
  };

  // Focuses the control, selects all and types the text.
  static ModalStep Type(WideView control, WideView text);
  // Picks item index of a combo box, list box or radio group.
  static ModalStep Select(WideView control, int index);
  static ModalStep Check(WideView control, bool checked);
  // Presses a button (or clicks any control): its OnClick and its modal result.
  static ModalStep Click(WideView control);
  // Double-clicks entry index of a list view.
  static ModalStep DblClick(WideView control, int index);
  static ModalStep Focus(WideView control);
  // A key to the focused control (Return, Escape, F2 ...).
  static ModalStep Key(Word key, ShiftState shift = {});
  // Characters typed one by one into the focused control, each a key press
  // through the form's key routing (what a keyboard or an input method gives).
  static ModalStep Text(WideView text);
  // A click on a cell of a grid (row among the rows shown, column among the
  // visible columns, from 0), or on the header of a visible column.
  static ModalStep Cell(WideView control, int row, int column);
  // A button (from 0) of the focused cell of a grid whose column edits
  // through buttons: what the column's button handler is given.
  static ModalStep CellButton(WideView control, int button);
  static ModalStep Header(WideView control, int column);
  // A visible column's header dragged onto the place of another, or its
  // edge to a width in pixels.
  static ModalStep MoveColumn(WideView control, int column, int to);
  static ModalStep SizeColumn(WideView control, int column, int width);
  // The window's close button: the form closes as Close() closes it.
  static ModalStep Close();
  // The window's frame dragged to a new size (the form realigns its
  // controls and fires OnResize).
  static ModalStep Resize(int width, int height);
  // Presses the pin of a dock panel: an auto-hidden panel stays shown, a
  // pinned one hides automatically.
  static ModalStep Pin(WideView control);
  // A dock panel dragged by its caption onto a side (dtLeft ...) of a dock
  // site, container or another panel; its close button pressed.
  static ModalStep Dock(WideView control, WideView target, DockingType side);
  static ModalStep ClosePanel(WideView control);
  // A right click on the control: its pop-up menu opens.
  static ModalStep Popup(WideView control);
  static ModalStep Call(std::function<void(Form&)> fn);

  Kind kind = Kind::Call;
  WideString control;
  WideString text;
  int index = -1;
  int column = -1;
  bool checked = false;
  Word key = 0;
  ShiftState shift;
  // The dock site, container or panel a panel is dragged onto.
  WideString target;
  std::function<void(Form&)> call;
};

// A step written as text, for scripts from outside a test (the host
// stand-in's command line, a renderer's person): "click NAME" (also a menu
// item or a ribbon tab), "type NAME=TEXT", "select NAME=INDEX", "check
// NAME=1" (or 0), "dblclick NAME=INDEX" (an entry of a list view), "focus
// NAME", "pin NAME", "popup NAME", "cell NAME=ROW,COLUMN", "header
// NAME=COLUMN", "movecolumn NAME=COLUMN,TO", "sizecolumn NAME=COLUMN,WIDTH",
// "dock NAME=TARGET,SIDE" (SIDE one of left, top, right, bottom, client),
// "close NAME" (a dock panel's close button), "text TEXT", "close",
// "resize W,H", "key [ctrl+][shift+]
// [alt+]KEY" with KEY one of F1..F12, Return, Escape, Tab, Delete, Insert,
// Home, End, PageUp, PageDown, Up, Down, Left, Right, Space, Numpad0..Numpad9
// (the keypad's digits), or one letter or digit. Raises ScriptError for text
// that is no step.
ModalStep ParseModalStep(WideView text);

// Does the step on the form as a person would and answers what was done
// ("click btnOK", "refused: type edName"; empty for keys and callbacks).
// A key is pressed and released: the release reaches the OnKeyUp of the
// control focused by then. A control is a component of the form, or a
// path of names through the components it owns ("frmChild.edName": a
// control of a window docked in the form). Raises ScriptError when the
// step cannot be carried out.
WideString PerformModalStep(Form& form, const ModalStep& step);

class ScriptedUiDriver : public UiDriver {
 public:
  // ---- Message dialogs
  void QueueAnswer(ModalResult answer) { answers_.push_back(answer); }
  void AddRule(MessageRule rule) { rules_.push_back(std::move(rule)); }
  void AnswerWhen(MsgDlgType kind, WideView contains, ModalResult answer);
  const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }

  // ---- Modal forms
  // Steps for the next showing of a form with that name or class name; with
  // repeat they serve every showing.
  void ScriptModal(WideView formNameOrClass, std::vector<ModalStep> steps, bool repeat = false);
  const std::vector<ModalRecord>& Modals() const { return modals_; }

  // ---- File and folder dialogs
  void QueueFile(WideView fileName, int filterIndex = 0);  // 0 keeps the dialog's filter
  void QueueFileCancel() { files_.push_back(FileDialogResult{}); }
  void QueueFolder(WideView directory) { folders_.push_back(FolderDialogResult{true, WideString(directory)}); }
  void QueueFolderCancel() { folders_.push_back(FolderDialogResult{}); }
  const std::vector<FileRecord>& FileDialogs() const { return fileRecords_; }
  const std::vector<FolderRecord>& FolderDialogs() const { return folderRecords_; }

  int BeepCount() const { return beeps_; }
  // Everything in order, one line each ("message mtError [mbOK] "text" -> mrOk",
  // "shown TfrmX frmX", "refused: click btnOK" ...).
  const std::vector<WideString>& Log() const { return log_; }
  const std::vector<WideString>& Errors() const { return errors_; }

  ModalResult MessageDialog(const MessageRequest& request) override;
  void RunModal(Form& form) override;
  FileDialogResult ChooseFile(const FileDialogRequest& request) override;
  FolderDialogResult ChooseFolder(const FolderDialogRequest& request) override;
  void Beep() override;
  void FormShown(Form& form) override;
  void FormHidden(Form& form) override;

 private:
  struct Script {
    WideString key;
    std::vector<ModalStep> steps;
    bool repeat = false;
  };
  [[noreturn]] void Fail(WideString message);
  void Perform(Form& form, const ModalStep& step);

  std::vector<MessageRule> rules_;
  std::deque<ModalResult> answers_;
  std::vector<Script> scripts_;
  std::deque<FileDialogResult> files_;
  std::deque<FolderDialogResult> folders_;
  std::vector<DialogRecord> dialogs_;
  std::vector<ModalRecord> modals_;
  std::vector<FileRecord> fileRecords_;
  std::vector<FolderRecord> folderRecords_;
  std::vector<WideString> log_;
  std::vector<WideString> errors_;
  int beeps_ = 0;
};

}  // namespace plat::ui
