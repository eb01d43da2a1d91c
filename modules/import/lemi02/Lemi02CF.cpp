/*
 * Sets up the expense form beside the prepayment window and docks it at the right, and finds the
 * window's controls by name for the document's rules.
 */
#include "modules/import/lemi02/Lemi02CF.h"

#include "modules/import/lemi02/Lemi02HF.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmLemi02, TfrmDouble);

TfrmLemi02::TfrmLemi02(plat::Component* AOwner) : TModuleForm(AOwner) {}

// ---- Creation ---------------------------------------------------------------------------

void TfrmLemi02::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  // A repeated call keeps the form already made, so only one panel is docked.
  if (Hand) return;
  Hand = CreateLemi02HF(this);
  SetHandForm(Hand);
  if (!Hand) return;
  // The panel's title is the memo's first line, or empty when the memo is absent or blank.
  const WideString caption = moDockData && moDockData->Lines().Count() > 0 ? moDockData->Lines()[0] : WideString();
  dxDockHand = CreateCollapsingDockPanel(Hand, plat::ui::dtRight, caption);
}

// ---- The contract of the document's rules -----------------------------------------------

plat::Component* TfrmLemi02::WindowControl(plat::WideView name) const { return FindComponent(name); }
