#pragma once
// Message dialogs and the standard file and folder dialogs, all answered by
// the current UI driver.
#include "platform/object/Component.h"
#include "platform/ui/Types.h"
#include "platform/ui/UiDriver.h"

namespace plat::ui {

// The caption is the dialog type's ("Warning", "Error", "Information",
// "Confirm"), for mtCustom the application title. Returns the modal result
// of the button pressed.
ModalResult MessageDlg(WideView msg, MsgDlgType type, MsgDlgButtons buttons, int helpContext = 0);
// The same with everything given; an empty caption takes the type's.
ModalResult MessageDlg(MessageRequest request);
// A plain message with OK under the application title.
void ShowMessage(WideView msg);
// The folder browser; true with the chosen folder in directory.
bool SelectDirectory(WideView caption, WideView root, WideString& directory);

class CommonDialog : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit CommonDialog(Component* owner) : Component(owner) {}
};

class OpenDialog : public CommonDialog {
 public:
  PLAT_DECLARE_CLASS()
  explicit OpenDialog(Component* owner) : CommonDialog(owner) {}

  const WideString& FileName() const { return fileName_; }
  void SetFileName(WideView v) { fileName_ = WideString(v); }
  const WideString& Filter() const { return filter_; }
  void SetFilter(WideView v) { filter_ = WideString(v); }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int v) { filterIndex_ = v; }
  const WideString& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(WideView v) { defaultExt_ = WideString(v); }
  const WideString& InitialDir() const { return initialDir_; }
  void SetInitialDir(WideView v) { initialDir_ = WideString(v); }
  const WideString& Title() const { return title_; }
  void SetTitle(WideView v) { title_ = WideString(v); }

  // Asks the driver; true when a file was chosen. A chosen name without an
  // extension gets DefaultExt, as the system dialog adds it.
  bool Execute();

 protected:
  virtual FileDialogKind Kind() const { return FileDialogKind::Open; }

 private:
  WideString fileName_;
  WideString filter_;
  WideString defaultExt_;
  WideString initialDir_;
  WideString title_;
  int filterIndex_ = 1;
};

class SaveDialog : public OpenDialog {
 public:
  PLAT_DECLARE_CLASS()
  explicit SaveDialog(Component* owner) : OpenDialog(owner) {}

 protected:
  FileDialogKind Kind() const override { return FileDialogKind::Save; }
};

}  // namespace plat::ui
