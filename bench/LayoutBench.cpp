// Opening a business window of 150 edits with a stored layout that moves,
// sizes and hides every one of them, against the same window without a
// stored layout (the anchor). The window opens as every window does: made by
// class from its resource, started, shown (showing loads and applies the
// stored layout). The layout may add at most a quarter to the time of the
// anchor, fastest against fastest of one run (BenchRatio.h).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "bench/BenchRatio.h"
#include "framework/root/RadicalCF.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "tests/runtime/FakeShell.h"

namespace {

using plat::Variant;
using plat::WideString;

constexpr int kComponents = 150;
constexpr int kOpens = 20;  // a repetition opens the window this many times
constexpr int kRepetitions = 7;

std::string Name(int i) { return "edField" + std::to_string(i); }

// The window's resource: its 150 edits, placed as a designer places them.
std::string WindowResource() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Form class=\"TfrmBenchWindow\" name=\"frmVori09\">\n";
  for (int i = 0; i < kComponents; ++i)
    xml += "  <Component class=\"TEdit\" name=\"" + Name(i) + "\">\n    <Property name=\"Left\">" +
           std::to_string(8 + (i % 3) * 200) + "</Property>\n    <Property name=\"Top\">" +
           std::to_string(8 + (i / 3) * 24) +
           "</Property>\n    <Property name=\"Width\">120</Property>\n    <Property "
           "name=\"Height\">21</Property>\n    <Property name=\"TabOrder\">" +
           std::to_string(i) + "</Property>\n  </Component>\n";
  return xml + "</Form>\n";
}

// The person's stored layout of that window: every edit moved and sized,
// every seventh hidden, the tab order kept.
WideString StoredLayout() {
  std::string xml = "<?xml version=\"1.0\"?><MT_User CompanyID=\"\" ProgID=\"\"><Components>";
  for (int i = 0; i < kComponents; ++i)
    xml += "<Component ID=\"" + Name(i) + "\"><Top>" + std::to_string(10 + i) + "</Top><Left>" +
           std::to_string(20 + i) + "</Left><Width>80</Width><Height>21</Height><Visible>" +
           (i % 7 == 0 ? "False" : "True") + "</Visible><TabOrder>" + std::to_string(i) + "</TabOrder></Component>";
  return plat::W(xml + "</Components></MT_User>");
}

// The resource written once into a folder of its own for the run.
class GeneratedResource {
 public:
  GeneratedResource() {
    folder_ = std::filesystem::temp_directory_path() / ("erp-bench-layout-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "TfrmBenchWindow.xml", std::ios::binary) << WindowResource();
  }
  ~GeneratedResource() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  GeneratedResource(const GeneratedResource&) = delete;
  GeneratedResource& operator=(const GeneratedResource&) = delete;

  WideString File() const { return plat::W((folder_ / "TfrmBenchWindow.xml").string()); }

 private:
  std::filesystem::path folder_;
};

const GeneratedResource& Resource() {
  static const GeneratedResource resource;
  return resource;
}

class TfrmBenchWindow : public TfrmRadical {
 public:
  PLAT_DECLARE_CLASS(TfrmBenchWindow)
  explicit TfrmBenchWindow(plat::Component* AOwner) : TfrmRadical(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"VORI09"; }

 protected:
  void InitComponents() override {
    TfrmRadical::InitComponents();
    plat::LoadResourceFile(*this, Resource().File());
  }
};

PLAT_DEFINE_CLASS(TfrmBenchWindow, TfrmRadical);

// The window made from its resource with a login context on the fake shell,
// started, then shown.
// Returns the Top of the second edit after showing, so the run can tell the
// layout was applied.
int OpenWindow(runtimetest::FakeShell& shell) {
  auto* form = plat::Create<TfrmBenchWindow>(nullptr);
  form->FBrain->SetWorkManager(shell.Task());
  form->FBrain->SetUserID(u"U01");
  form->FBrain->SetProgramID(u"VORI09");
  form->FBrain->StartComponent();
  form->FLanguage = u"CHT";
  form->OnShowAction();
  volatile bool designed = form->IsCusDesignForm();
  (void)designed;
  auto* edit = dynamic_cast<plat::ui::Control*>(form->FindComponent(plat::W(Name(1))));
  const int top = edit ? edit->Top() : -1;
  form->Free();
  return top;
}

// The server answers with the row it holds: making the row is the server's
// work, not the window's, and stays out of the measure.
void Serve(runtimetest::FakeShell& shell, bool withLayout) {
  const Variant row = plat::VarArrayOf(
      {Variant(1), Variant(u"U01"), Variant(u"VORI09"), Variant(StoredLayout()), Variant(u"CHT"), Variant(u"")});
  shell.OnCheck(u"ADMTB", u"01", [withLayout, row](const Variant& in, Variant& out) {
    if (!withLayout || plat::VarToStr(plat::VarArrayItem(in, 0)) != u"U01") return false;
    out = row;
    return true;
  });
}

bool OpenRepeatedly(benchratio::Stopwatch& watch, bool withLayout) {
  plat::ui::ScriptedUiDriver driver;
  plat::ui::ScopedUiDriver scoped(driver);
  plat::ScopedResourceFolder resources(plat::W(ERP_FORMS_RESOURCE_DIR));
  Resource();
  runtimetest::FakeShell shell;
  Serve(shell, withLayout);
  // The first opening proves the placement and warms the class and
  // resource caches for both sides alike.
  if (OpenWindow(shell) != (withLayout ? 11 : 8)) {
    std::printf("the window did not open with the expected placement\n");
    return false;
  }
  watch.Start();
  for (int i = 0; i < kOpens; ++i) OpenWindow(shell);
  watch.Stop();
  return true;
}

}  // namespace

int main() {
  std::printf("LayoutBench: a window of %d edits opened %d times a repetition\n", kComponents, kOpens);
  return benchratio::Run(
      "Open", kRepetitions, {"with a stored layout", [](benchratio::Stopwatch& w) { return OpenRepeatedly(w, true); }},
      {"without a stored layout", [](benchratio::Stopwatch& w) { return OpenRepeatedly(w, false); }}, 1.25);
}
