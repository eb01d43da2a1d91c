#pragma once
// The UI driver decides everything a person would: the answer to a message
// dialog, what happens inside a modal window, a file or folder choice. It is
// told of beeps and of forms shown and hidden. One driver serves the whole
// process (the host and every module library), so it is installed through
// the window system (SetUiDriver below). Tests install a scripted
// driver (ScriptedUiDriver.h); without any driver the system meets a person
// who declines everything (DeclineUiDriver).
//
// A driver may act on forms of another module copy: it uses them only
// through their virtual operations and plain members (no casts, no
// per-copy singletons).
#include <optional>
#include <vector>

#include "platform/ui/Types.h"

namespace plat::ui {

class Form;

struct MessageRequest {
  MsgDlgType kind = mtInformation;
  MsgDlgButtons buttons{mbOK};
  WideString caption;
  WideString text;
  // The message code when the caller has one ("E000038"), for drivers that
  // answer by code.
  WideString code;
  // Captions replacing those of the buttons, in the order shown.
  std::vector<WideString> buttonCaptions;
  // The button that Enter presses; when unset, the first button shown.
  std::optional<MsgDlgBtn> defaultButton;
  int helpContext = 0;
  // The dialog's font when the caller chooses one: an empty name keeps the
  // dialog's own font, a character set of -1 keeps its own character set.
  WideString fontName;
  int fontCharset = -1;
};

// The buttons in the order a dialog shows them.
std::vector<MsgDlgBtn> ButtonsInOrder(MsgDlgButtons buttons);
// What pressing the default button gives (mrOk for a dialog without buttons).
ModalResult DefaultAnswer(const MessageRequest& r);
// Whether a button of the dialog gives the result.
bool IsAnswerOf(const MessageRequest& r, ModalResult answer);

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  WideString title;
  WideString fileName;
  WideString initialDir;
  WideString filter;  // "Excel files (*.xls)|*.xls|All files (*.*)|*.*"
  WideString defaultExt;
  int filterIndex = 1;
};

struct FileDialogResult {
  bool accepted = false;
  WideString fileName;
  int filterIndex = 1;
};

struct FolderDialogRequest {
  WideString caption;
  WideString root;
  WideString directory;  // the folder selected at first
};

struct FolderDialogResult {
  bool accepted = false;
  WideString directory;
};

class UiDriver {
 public:
  virtual ~UiDriver();
  virtual ModalResult MessageDialog(const MessageRequest& request) = 0;
  // Acts inside a form shown modally; the form ends the modal showing with
  // mrCancel when the driver returns and it is still open. Between its
  // actions a driver calls form.PumpModal() and stops once that is true.
  virtual void RunModal(Form& form) = 0;
  virtual FileDialogResult ChooseFile(const FileDialogRequest& request) = 0;
  virtual FolderDialogResult ChooseFolder(const FolderDialogRequest& request) = 0;
  virtual void Beep() {}
  virtual void FormShown(Form& form) {}
  virtual void FormHidden(Form& form) {}
};

// Nobody at the screen: every message gets its first button, modal forms
// are left to close with mrCancel, file and folder choices are cancelled.
class DeclineUiDriver : public UiDriver {
 public:
  ModalResult MessageDialog(const MessageRequest& request) override { return DefaultAnswer(request); }
  void RunModal(Form&) override {}
  FileDialogResult ChooseFile(const FileDialogRequest&) override { return {}; }
  FolderDialogResult ChooseFolder(const FolderDialogRequest&) override { return {}; }
};

// The installed driver, or a DeclineUiDriver when none is installed.
UiDriver& CurrentDriver();
// The driver installed for the whole process (every module copy sees the
// same one); nullptr when none is.
void SetUiDriver(UiDriver* driver);
UiDriver* CurrentUiDriver();

// Installs a driver for its lifetime and puts the former one back.
class ScopedUiDriver {
 public:
  explicit ScopedUiDriver(UiDriver& driver);
  ~ScopedUiDriver();
  ScopedUiDriver(const ScopedUiDriver&) = delete;
  ScopedUiDriver& operator=(const ScopedUiDriver&) = delete;

 private:
  UiDriver* saved_;
};

}  // namespace plat::ui
