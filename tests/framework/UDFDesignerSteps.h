#pragma once
// The installation's field designer as the windows' tests meet it: the
// library copied into the test's client installation, where the windows
// look for it, and a person's steps in its window ("frmUDFDesigner").
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/ui/ScriptedUiDriver.h"

namespace udftest {

// The designer's window, as a script names it.
inline constexpr char16_t kDesignerWindow[] = u"frmUDFDesigner";

// Copies the library into "System" below the installation folder (a native
// path); file: the library to install there under the designer's name.
inline void InstallFieldDesigner(const std::string& installFolder,
                                 const std::string& file = ERP_UDFDESIGNER_TEST_LIBRARY) {
  const std::filesystem::path system = std::filesystem::path(installFolder) / "System";
  std::filesystem::create_directories(system);
  std::filesystem::copy_file(file, system / "Marlowen.so", std::filesystem::copy_options::overwrite_existing);
}

// One field as a person sets it in the designer: picked in the list of the
// fields, put on a page (its place in the page choice: the pages in order,
// then "not used"), named and marked; what is left unset stays as shown.
struct Placing {
  int nn = 1;
  int page = 0;
  std::optional<plat::WideString> caption;
  // "Left;Top;Width;Height", typed into the four place boxes.
  std::optional<plat::WideString> place;
  std::optional<plat::WideString> openWin;
  std::optional<bool> mandatory;
  std::optional<bool> disabled;
  std::optional<int> tabOrder;
};

inline std::vector<plat::ui::ModalStep> Place(const Placing& p) {
  using plat::ui::ModalStep;
  std::vector<ModalStep> steps{ModalStep::Select(u"lbFields", p.nn - 1), ModalStep::Select(u"cbPage", p.page)};
  if (p.caption) steps.push_back(ModalStep::Type(u"edCaption", *p.caption));
  if (p.place) {
    const char16_t* boxes[] = {u"edLeft", u"edTop", u"edWidth", u"edHeight"};
    plat::WideView rest = *p.place;
    for (const char16_t* box : boxes) {
      const std::size_t cut = rest.find(u';');
      steps.push_back(ModalStep::Type(box, rest.substr(0, cut)));
      rest = cut == plat::WideView::npos ? plat::WideView() : rest.substr(cut + 1);
    }
  }
  if (p.openWin) steps.push_back(ModalStep::Type(u"edOpenWin", *p.openWin));
  if (p.mandatory) steps.push_back(ModalStep::Check(u"ckMandatory", *p.mandatory));
  if (p.disabled) steps.push_back(ModalStep::Check(u"ckDisabled", *p.disabled));
  if (p.tabOrder) steps.push_back(ModalStep::Type(u"edTabOrder", plat::IntToStr(*p.tabOrder)));
  return steps;
}

// The person places the fields and confirms the design.
inline std::vector<plat::ui::ModalStep> PlaceAndConfirm(const std::vector<Placing>& fields) {
  std::vector<plat::ui::ModalStep> steps;
  for (const Placing& p : fields)
    for (plat::ui::ModalStep& s : Place(p)) steps.push_back(std::move(s));
  steps.push_back(plat::ui::ModalStep::Click(u"btnOK"));
  return steps;
}

}  // namespace udftest
