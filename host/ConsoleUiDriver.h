#pragma once
// The host's UI driver: nobody sits at this shell, so every dialog takes its
// default answer and modal windows are left to close; everything shown is
// written to a stream as it happens.
#include <iosfwd>

#include "platform/ui/UiDriver.h"

namespace host {

class ConsoleUiDriver : public plat::ui::DeclineUiDriver {
 public:
  explicit ConsoleUiDriver(std::ostream& out);

  plat::ui::ModalResult MessageDialog(const plat::ui::MessageRequest& request) override;
  void RunModal(plat::ui::Form& form) override;
  plat::ui::FileDialogResult ChooseFile(const plat::ui::FileDialogRequest& request) override;
  plat::ui::FolderDialogResult ChooseFolder(const plat::ui::FolderDialogRequest& request) override;
  void Beep() override;
  void FormShown(plat::ui::Form& form) override;
  void FormHidden(plat::ui::Form& form) override;

 private:
  std::ostream& out_;
};

}  // namespace host
