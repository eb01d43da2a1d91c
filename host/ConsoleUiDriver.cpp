#include "host/ConsoleUiDriver.h"

#include <ostream>

#include "platform/ui/Form.h"
#include "platform/winsys/WinSys.h"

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

// "answer Yes" (or "answer mrYes"): the modal result for the next message box.
plat::ui::ModalResult AnswerStep(const std::string& step) {
  if (step.rfind("answer ", 0) != 0) return plat::ui::mrNone;
  std::string name = step.substr(7);
  if (name.rfind("mr", 0) != 0) name = "mr" + name;
  for (plat::ui::ModalResult r = plat::ui::mrOk; r <= plat::ui::mrYesToAll; ++r)
    if (plat::SameText(plat::ui::ModalResultName(r), plat::W(name))) return r;
  return plat::ui::mrNone;
}

}  // namespace

ConsoleUiDriver::ConsoleUiDriver(std::ostream& out, std::vector<std::string> steps, bool components)
    : out_(out), steps_(steps.begin(), steps.end()), components_(components) {}

plat::ui::ModalResult ConsoleUiDriver::MessageDialog(const plat::ui::MessageRequest& request) {
  plat::ui::ModalResult answer = plat::ui::DefaultAnswer(request);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  out_ << "  [dialog] " << plat::U8(plat::ui::MsgDlgTypeName(request.kind));
  if (!request.code.empty()) out_ << " " << plat::U8(request.code);
  out_ << " \"" << OneLine(request.text) << "\" -> " << plat::U8(plat::ui::ModalResultName(answer)) << "\n";
  return answer;
}

void ConsoleUiDriver::RunModal(plat::ui::Form& form) {
  if (steps_.empty()) {
    out_ << "  [modal] " << Describe(form) << ": nobody acts, it closes\n";
    return;
  }
  out_ << "  [modal] " << Describe(form) << "\n";
  PrintPicture(form);
  // The window's own code does each step: it lives in the module.
  bool ended = form.PumpModal();
  while (!ended && !steps_.empty()) {
    const std::string step = steps_.front();
    steps_.pop_front();
    out_ << "  [step] " << step << "\n";
    if (const plat::ui::ModalResult answer = AnswerStep(step); answer != plat::ui::mrNone) {
      answers_.push_back(answer);
      continue;
    }
    std::u16string reply;
    const auto done = plat::winsys::SendTextRequest(form.Handle(), plat::winsys::WM_UI_STEP, plat::W(step), reply);
    out_ << "    " << (done < 0 ? "not done: " : "-> ") << OneLine(reply) << "\n";
    ended = form.PumpModal();
    if (!ended) PrintPicture(form);
  }
  out_ << "  [modal end] " << Describe(form) << (ended ? "" : ": no steps left, it closes") << "\n";
}

void ConsoleUiDriver::PrintPicture(plat::ui::Form& form) {
  const std::string picture = plat::U8(plat::winsys::WindowPicture(
      form.Handle(), components_ ? plat::winsys::PICTURE_FULL : plat::winsys::PICTURE_COMPACT));
  std::size_t start = 0;
  while (start < picture.size()) {
    std::size_t end = picture.find('\n', start);
    if (end == std::string::npos) end = picture.size();
    out_ << "    | " << picture.substr(start, end - start) << "\n";
    start = end + 1;
  }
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
