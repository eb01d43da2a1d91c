// Opening a business window of 150 edits with a stored layout that moves,
// sizes and hides every one of them, against the same window without a
// stored layout (the anchor, BM_OpenWindowWithoutLayout). The layout may add
// at most a quarter to the time of the anchor: compare the two lines of one
// run.
#include <benchmark/benchmark.h>

#include "framework/forms/RadicalCF.h"
#include "platform/object/Resources.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "tests/runtime/FakeShell.h"

namespace {

using plat::Variant;
using plat::WideString;

constexpr int kComponents = 150;

WideString Name(int i) { return u"edField" + plat::IntToStr(i); }

WideString StoredLayout() {
  WideString xml = u"<?xml version=\"1.0\"?><MT_User CompanyID=\"\" ProgID=\"\"><Components>";
  for (int i = 0; i < kComponents; ++i)
    xml += u"<Component ID=\"" + Name(i) + u"\"><Top>" + plat::IntToStr(10 + i) + u"</Top><Left>" +
           plat::IntToStr(20 + i) + u"</Left><Width>80</Width><Height>21</Height><Visible>" +
           (i % 7 == 0 ? u"False" : u"True") + u"</Visible><TabOrder>" + plat::IntToStr(i) + u"</TabOrder></Component>";
  return xml + u"</Components></MT_User>";
}

class TfrmBenchWindow : public TfrmRadical {
 public:
  using TfrmRadical::TfrmRadical;
  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"VORI09"; }
};

// The window made with its 150 edits and a login context on the fake shell,
// then shown: showing loads and applies the stored layout.
void OpenWindow(runtimetest::FakeShell& shell) {
  auto* form = plat::Create<TfrmBenchWindow>(nullptr);
  form->SetName(u"frmVori09");
  form->FBrain->SetWorkManager(shell.Task());
  form->FBrain->SetUserID(u"U01");
  form->FBrain->SetProgramID(u"VORI09");
  form->FBrain->StartComponent();
  form->FLanguage = u"CHT";
  for (int i = 0; i < kComponents; ++i) {
    auto* edit = plat::Create<plat::ui::Edit>(form);
    edit->SetName(Name(i));
    edit->SetParent(form);
  }
  form->OnShowAction();
  benchmark::DoNotOptimize(form->IsCusDesignForm());
  form->Free();
}

void Serve(runtimetest::FakeShell& shell, bool withLayout) {
  const WideString layout = StoredLayout();
  shell.OnCheck(u"ADMTB", u"01", [withLayout, layout](const Variant& in, Variant& out) {
    if (!withLayout || plat::VarToStr(plat::VarArrayItem(in, 0)) != u"U01") return false;
    out = plat::VarArrayOf(
        {Variant(1), Variant(u"U01"), Variant(u"VORI09"), Variant(layout), Variant(u"CHT"), Variant(u"")});
    return true;
  });
}

void Run(benchmark::State& state, bool withLayout) {
  plat::ui::ScriptedUiDriver driver;
  plat::ui::ScopedUiDriver scoped(driver);
  plat::ScopedResourceFolder resources(plat::W(ERP_FORMS_RESOURCE_DIR));
  runtimetest::FakeShell shell;
  Serve(shell, withLayout);
  for (auto _ : state) OpenWindow(shell);
  state.SetItemsProcessed(state.iterations() * kComponents);
}

void BM_OpenWindowWithoutLayout(benchmark::State& state) { Run(state, false); }
void BM_OpenWindowWithStoredLayout(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_OpenWindowWithoutLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindowWithStoredLayout)->Unit(benchmark::kMillisecond);
