/*
 * Stands in for the person at the screen: it plays a list of text steps against modal windows and
 * writes what happens to a stream. RunModal takes steps from the front of one queue. Answer and
 * pick steps are not sent to the window but set aside in queues of their own, which MessageDialog
 * and Pick empty later, so such a step must come before the step that opens the dialog or pick
 * window. Other steps go to the window as text requests.
 */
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

// Works byte by byte on UTF-8, where CR and LF never occur inside a longer character. A CR LF pair
// becomes two blanks.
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
  // An unknown name matches nothing and ends as mrNone, the same as a step that is no answer, so
  // RunModal passes it on to the window.
  for (plat::ui::ModalResult r = plat::ui::mrOk; r <= plat::ui::mrYesToAll; ++r)
    if (plat::SameText(plat::ui::ModalResultName(r), plat::W(name))) return r;
  return plat::ui::mrNone;
}

// A value as the pick window's list shows it.
std::string Cell(const plat::Variant& v) {
  if (v.IsArray() || v.IsDispatch()) return "?";
  return OneLine(plat::VarToStr(v));
}

std::string Values(const plat::Variant& v) {
  // An empty value prints as none without quotes, which tells it from an empty text, printed as
  // "".
  if (!v.IsArray()) return v.IsEmpty() ? "none" : "\"" + Cell(v) + "\"";
  std::string out = "[";
  bool first = true;
  for (const plat::Variant& e : v.Array().Items()) {
    out += first ? "" : ", ";
    out += "\"" + Cell(e) + "\"";
    first = false;
  }
  return out + "]";
}

std::string RowLine(const plat::Variant& row) {
  if (!row.IsArray()) return Cell(row);
  std::string out;
  bool first = true;
  for (const plat::Variant& e : row.Array().Items()) {
    out += first ? "" : " | ";
    out += Cell(e);
    first = false;
  }
  return out;
}

}  // namespace

// Reads "pick 1, 3" as rows 1 and 3, and "pick" alone as an empty choice, which is valid. False
// means the step is no pick or is malformed; rows may then hold numbers read before the error, so
// use it only on true.
bool ParsePickStep(const std::string& step, std::vector<int>& rows) {
  if (step != "pick" && step.rfind("pick ", 0) != 0) return false;
  rows.clear();
  std::string number;
  bool numberEnded = false;  // blanks stand only around the commas
  const std::string list = step.size() > 5 ? step.substr(5) : std::string();
  for (std::size_t i = 0; i <= list.size(); ++i) {
    // A comma is imagined after the last character, so the last number is stored by the same code
    // as the others.
    const char c = i < list.size() ? list[i] : ',';
    if (c == ' ') {
      numberEnded = !number.empty();
      continue;
    }
    if (c >= '0' && c <= '9') {
      // A digit after a closed number, as in "1 3", is an error. Six digits at most keep std::stoi
      // within int.
      if (numberEnded || number.size() >= 6) return false;
      number += c;
      continue;
    }
    if (c != ',') return false;
    if (number.empty()) {
      // Only the end of a list without numbers, or of a blank one, has none.
      if (i < list.size() || !rows.empty()) return false;
      continue;
    }
    rows.push_back(std::stoi(number));
    number.clear();
    numberEnded = false;
  }
  for (int r : rows)
    if (r < 1) return false;
  return true;
}

// The stream is not copied, so it must outlive the driver.
ConsoleUiDriver::ConsoleUiDriver(std::ostream& out, std::vector<std::string> steps, bool components)
    : out_(out), steps_(steps.begin(), steps.end()), components_(components) {}

plat::ui::ModalResult ConsoleUiDriver::MessageDialog(const plat::ui::MessageRequest& request) {
  // The default holds only while no answer is queued; each queued answer serves one dialog.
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

// Without steps it returns at once, so a run cannot hang on a window nobody operates. Steps left
// over when a window ends stay queued for the next one.
void ConsoleUiDriver::RunModal(plat::ui::Form& form) {
  if (steps_.empty()) {
    out_ << "  [modal] " << Describe(form) << ": nobody acts, it closes\n";
    return;
  }
  out_ << "  [modal] " << Describe(form) << "\n";
  PrintPicture(form);
  if (pictureHook_) pictureHook_(form, std::string());
  // The window's own code does each step: it lives in the module.
  bool ended = form.PumpModal();
  while (!ended && !steps_.empty()) {
    const std::string step = steps_.front();
    // Taken off before it is carried out: if the step opens another modal window that comes here
    // too, that window continues with the next step.
    steps_.pop_front();
    out_ << "  [step] " << step << "\n";
    if (const plat::ui::ModalResult answer = AnswerStep(step); answer != plat::ui::mrNone) {
      answers_.push_back(answer);
      continue;
    }
    if (std::vector<int> rows; ParsePickStep(step, rows)) {
      picks_.push_back(std::move(rows));
      continue;
    }
    // Only a malformed pick gets here. It is reported and dropped rather than sent to the window.
    if (step == "pick" || step.rfind("pick ", 0) == 0) {
      out_ << "    not done: a pick step names row numbers from 1, as \"pick 1,3\"\n";
      continue;
    }
    std::u16string reply;
    const auto done = plat::winsys::SendTextRequest(form.Handle(), plat::winsys::WM_UI_STEP, plat::W(step), reply);
    // A negative result means the window did not do the step, and the reply then gives the reason.
    out_ << "    " << (done < 0 ? "not done: " : "-> ") << OneLine(reply) << "\n";
    ended = form.PumpModal();
    if (!ended) PrintPicture(form);
    if (!ended && pictureHook_) pictureHook_(form, step);
  }
  out_ << "  [modal end] " << Describe(form) << (ended ? "" : ": no steps left, it closes") << "\n";
}

void ConsoleUiDriver::PrintPicture(plat::ui::Form& form) {
  const std::string picture = plat::U8(plat::winsys::WindowPicture(
      form.Handle(), components_ ? plat::winsys::PICTURE_FULL : plat::winsys::PICTURE_COMPACT));
  std::size_t start = 0;
  // A last line without a line break is still printed, and a closing break adds no empty line.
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

ShellTask::Picker ConsoleUiDriver::Picker() {
  // The function holds a pointer to this driver and must not be called after it is gone.
  return [this](const PickRequest& request) { return Pick(request); };
}

Variant ConsoleUiDriver::Pick(const PickRequest& request) {
  out_ << "  [pick window] " << plat::U8(request.mainKind) << " " << plat::U8(request.subKind);
  if (!request.offer.caption.empty()) out_ << " \"" << OneLine(request.offer.caption) << "\"";
  out_ << (request.multiple ? ", several rows" : ", one row") << ", values " << Values(request.values);
  if (!request.searchText.empty()) out_ << ", search \"" << OneLine(request.searchText) << "\"";
  out_ << "\n";
  if (!request.offer.defined) out_ << "    no such pick window is defined\n";
  const std::vector<Variant>& offered = request.offer.rows;
  if (request.offer.defined) {
    out_ << "    " << offered.size() << (offered.size() == 1 ? " row" : " rows") << " offered";
    if (!request.offer.columns.empty()) {
      out_ << ":";
      for (std::size_t i = 0; i < request.offer.columns.size(); ++i)
        out_ << (i ? " | " : " ") << OneLine(request.offer.columns[i]);
    }
    out_ << "\n";
    for (std::size_t i = 0; i < offered.size(); ++i) out_ << "    " << i + 1 << ": " << RowLine(offered[i]) << "\n";
  }
  // An empty Variant stands for no choice.
  if (picks_.empty()) {
    out_ << "    -> nothing picked (no pick step)\n";
    return Variant();
  }
  std::vector<int> wanted = std::move(picks_.front());
  picks_.pop_front();
  std::vector<Variant> rows;
  std::string picked;
  for (int n : wanted) {
    // Rows that are not offered do not use up the single choice: with five rows, "pick 9,2"
    // reports 9 and picks 2.
    if (!request.multiple && !rows.empty()) {
      out_ << "    row " << n << " left: the window picks one row\n";
      continue;
    }
    if (n > static_cast<int>(offered.size())) {
      out_ << "    row " << n << " is not offered\n";
      continue;
    }
    // ParsePickStep lets no number below 1 through, so n - 1 is a valid index here.
    rows.push_back(offered[static_cast<std::size_t>(n - 1)]);
    picked += (picked.empty() ? "" : ", ") + std::to_string(n);
  }
  if (rows.empty()) {
    out_ << "    -> nothing picked\n";
    return Variant();
  }
  out_ << "    -> picked " << picked << "\n";
  // The result is an array of rows even when the window picks just one.
  return Variant(plat::VarArray::Of(std::move(rows)));
}

}  // namespace host
