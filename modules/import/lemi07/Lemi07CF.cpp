/*
 * Docks the expense invoice window beside the document once the framework's own panels exist, and
 * answers the rules' lookups from the window's state.
 */
#include "modules/import/lemi07/Lemi07CF.h"

#include "modules/import/lemi07/Lemi07HF.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmLemi07, TfrmDouble);

TfrmLemi07::TfrmLemi07(plat::Component* AOwner) : TModuleForm(AOwner) {}

// ---- Creation ---------------------------------------------------------------------------

void TfrmLemi07::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A repeated call keeps the first window, so no second one is created or docked.
  if (Hand) return;
  Hand = CreateLemi07HF(this);
  SetHandForm(Hand);
  if (!Hand) return;
  // Lines are counted before the first is read; without the memo or any line the caption is empty.
  const WideString caption = moDockData && moDockData->Lines().Count() > 0 ? moDockData->Lines()[0] : WideString();
  dxDockHand = CreateCollapsingDockPanel(Hand, plat::ui::dtRight, caption);
}

// ---- The contract of the document's rules -----------------------------------------------

plat::Component* TfrmLemi07::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmLemi07::SysList() const { return FSysList; }
TfrmSimpleBody* TfrmLemi07::HandWindow() const { return Hand; }
