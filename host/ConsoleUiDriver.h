#pragma once
// The host's UI driver: nobody sits at this shell, so every dialog takes its
// default answer and modal windows are left to close; everything shown is
// written to a stream as it happens.
//
// Steps given on the command line stand in for the person: the modal window
// on top does them one by one ("click btnAdd", "type edName=abc", "key F2",
// "focus frmDocked.DBGrid"; see ParseModalStep), and its picture is written
// after each: what a person sees of it, or with `components` every
// component it holds. "answer Yes" answers the next message box. Steps left
// when a window closes go to the next modal window.
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/ui/UiDriver.h"

namespace host {

class ConsoleUiDriver : public plat::ui::DeclineUiDriver {
 public:
  explicit ConsoleUiDriver(std::ostream& out, std::vector<std::string> steps = {}, bool components = false);

  plat::ui::ModalResult MessageDialog(const plat::ui::MessageRequest& request) override;
  void RunModal(plat::ui::Form& form) override;
  plat::ui::FileDialogResult ChooseFile(const plat::ui::FileDialogRequest& request) override;
  plat::ui::FolderDialogResult ChooseFolder(const plat::ui::FolderDialogRequest& request) override;
  void Beep() override;
  void FormShown(plat::ui::Form& form) override;
  void FormHidden(plat::ui::Form& form) override;

 private:
  void PrintPicture(plat::ui::Form& form);

  std::ostream& out_;
  std::deque<std::string> steps_;
  std::deque<plat::ui::ModalResult> answers_;
  bool components_;
};

}  // namespace host
