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
  if (Hand) return;
  Hand = CreateLemi07HF(this);
  SetHandForm(Hand);
  if (!Hand) return;
  const WideString caption = moDockData && moDockData->Lines().Count() > 0 ? moDockData->Lines()[0] : WideString();
  dxDockHand = DynamicCreateDockPanel(nullptr, Hand, 3, caption);
  if (dxDockHand) {
    dxDockHand->SetAutoHide(true);
    dxDockHand->OnAutoHideChanged = plat::NotifyEvent::Bind<&TfrmLemi07::dxDockHandChanged>(this);
  }
}

void TfrmLemi07::dxDockHandChanged(plat::Component* Sender) {
  DockPanelChanged(Sender);
  CollapseHeadDetailPanel(Sender);
}

// ---- The contract of the document's rules -----------------------------------------------

plat::Component* TfrmLemi07::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmLemi07::SysList() const { return FSysList; }
TfrmSimpleBody* TfrmLemi07::HandWindow() const { return Hand; }
