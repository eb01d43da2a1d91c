#include "host/ConsoleUiDriver.h"

#include <ostream>

#include "platform/ui/Form.h"

namespace host {
namespace {

// A form of any module copy: only its plain members are read.
std::string Describe(const plat::ui::Form& form) {
  return plat::U8(form.Name()) + " \"" + plat::U8(form.Caption()) + "\"";
}

std::string OneLine(plat::WideView text) {
  std::string s = plat::U8(text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace

ConsoleUiDriver::ConsoleUiDriver(std::ostream& out) : out_(out) {}

plat::ui::ModalResult ConsoleUiDriver::MessageDialog(const plat::ui::MessageRequest& request) {
  const plat::ui::ModalResult answer = plat::ui::DefaultAnswer(request);
  out_ << "  [dialog] " << plat::U8(plat::ui::MsgDlgTypeName(request.kind));
  if (!request.code.empty()) out_ << " " << plat::U8(request.code);
  out_ << " \"" << OneLine(request.text) << "\" -> " << plat::U8(plat::ui::ModalResultName(answer)) << "\n";
  return answer;
}

void ConsoleUiDriver::RunModal(plat::ui::Form& form) {
  out_ << "  [modal] " << Describe(form) << ": nobody acts, it closes\n";
}

plat::ui::FileDialogResult ConsoleUiDriver::ChooseFile(const plat::ui::FileDialogRequest& request) {
  out_ << "  [file dialog] \"" << plat::U8(request.title) << "\" -> cancelled\n";
  return {};
}

plat::ui::FolderDialogResult ConsoleUiDriver::ChooseFolder(const plat::ui::FolderDialogRequest& request) {
  out_ << "  [folder dialog] \"" << plat::U8(request.caption) << "\" -> cancelled\n";
  return {};
}

void ConsoleUiDriver::Beep() { out_ << "  [beep]\n"; }

void ConsoleUiDriver::FormShown(plat::ui::Form& form) { out_ << "  [shown] " << Describe(form) << "\n"; }

void ConsoleUiDriver::FormHidden(plat::ui::Form& form) { out_ << "  [hidden] " << Describe(form) << "\n"; }

}  // namespace host
