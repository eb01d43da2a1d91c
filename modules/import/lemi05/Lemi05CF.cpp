/*
 * Registers the declaration window's class and builds its two docked windows, one at the right and
 * one at the bottom, when the framework asks for its dock panels. The short accessors hand the
 * window's components, system list and docked windows to the declaration's rules through the form
 * contract.
 */
#include "modules/import/lemi05/Lemi05CF.h"

#include "modules/import/lemi05/Lemi05FF.h"
#include "modules/import/lemi05/Lemi05HF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmLemi05, TfrmDouble);

TfrmLemi05::TfrmLemi05(plat::Component* AOwner) : TModuleForm(AOwner) {}

// ---- Creation ---------------------------------------------------------------------------

void TfrmLemi05::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A second call must not make the windows again, so one of them existing is enough to stop.
  if (Hand || Foot) return;
  // Without the memo, or with too few lines in it, the panel gets an empty caption.
  auto caption = [&](std::size_t line) {
    return moDockData && moDockData->Lines().Count() > line ? moDockData->Lines()[line] : WideString();
  };
  Hand = CreateLemi05HF(this);
  SetHandForm(Hand);
  if (Hand) {
    dxDockHand = DynamicCreateDockPanel(nullptr, Hand, plat::ui::dtRight, caption(0));
    if (dxDockHand) dxDockHand->SetAutoHide(true);
  }
  Foot = CreateLemi05FF(this);
  SetFootForm(Foot);
  if (Foot) {
    dxDockFoot = CreateCollapsingDockPanel(Foot, plat::ui::dtBottom, caption(1));
  }
}

// ---- The contract of the declaration's rules --------------------------------------------

plat::Component* TfrmLemi05::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmLemi05::SysList() const { return FSysList; }
TfrmSimpleBody* TfrmLemi05::HandWindow() const { return Hand; }
TfrmSimpleBody* TfrmLemi05::FootWindow() const { return Foot; }
