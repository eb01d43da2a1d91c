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
//
// "pick 1,3" picks rows 1 and 3 (counted from 1) of the next pick window
// the shell opens, so it is given before the key that opens it; a pick
// window without such a step has nobody pick anything ("pick" alone picks
// nothing on purpose). A single pick takes the first row named. The run
// shows each pick window: its kind and caption, what it was handed, the
// rows it offers and the rows picked.
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/ShellTask.h"
#include "platform/ui/UiDriver.h"

namespace host {

// The row numbers of a pick step in the order given ("pick 1,3": 1 and 3;
// "pick": none); false for a text that is no pick step or names a row
// otherwise than by a number from 1 of at most six digits.
bool ParsePickStep(const std::string& step, std::vector<int>& rows);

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

  // The shell's picker that the `pick` steps drive (ShellTask::SetPicker).
  ShellTask::Picker Picker();

  // Told whenever the modal window's picture is printed: first with an
  // empty step, then after each step with the step done (a renderer writes
  // a screenshot there).
  using PictureHook = std::function<void(plat::ui::Form& form, const std::string& step)>;
  void SetPictureHook(PictureHook hook) { pictureHook_ = std::move(hook); }

 private:
  void PrintPicture(plat::ui::Form& form);
  Variant Pick(const PickRequest& request);

  std::ostream& out_;
  std::deque<std::string> steps_;
  std::deque<plat::ui::ModalResult> answers_;
  // The row numbers of each pick step not yet used, in order.
  std::deque<std::vector<int>> picks_;
  bool components_;
  PictureHook pictureHook_;
};

}  // namespace host
