// The single-table window's side of the drill-through: it answers what the
// drill-through unit reads of it, builds the menu once the window is on
// screen, shows the unit's items as buttons of btnReFresh and hands their
// clicks back to the unit.
#include "framework/single/SingleCF.h"

#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"

using plat::Component;
using plat::WideView;

void TfrmSingle::FormActivate(Component* Sender) {
  TfrmBase::FormActivate(Sender);
  // The mapping queries wait until the window is on screen.
  if (FDoneMyOtherProg || !btnReFresh) return;
  FDoneMyOtherProg = true;
  plat::winsys::PostMessage(Handle(), WM_BUILDCALLWORKMENU);
}

void TfrmSingle::WMBuildCallWorkMenu(plat::WinMessage&) {
  auto states = plat::ScopeExit([this] {
    if (btnReFresh && !btnReFresh->Enabled()) SetButtomState();
  });
  FDrill.BuildMenuMessage();
}

void TfrmSingle::SetDrillButtonState() {
  if (btnReFresh && FDrill.MenuDone() && !btnReFresh->Enabled())
    btnReFresh->SetEnabled(plat::VarIsArray(FDrill.FProIdMappingList));
}

void TfrmSingle::btnReFreshPopup(Component*) { FDrill.MenuPopup(); }

void TfrmSingle::popDoOtherPopup(Component*) { FDrill.MenuPopup(); }

void TfrmSingle::MyPopupHandlerDoCallWork(Component* Sender) {
  const auto* item = dynamic_cast<const plat::ui::BarItem*>(Sender);
  if (!btnReFresh || !item) return;
  const int index = btnReFresh->ItemLinks().IndexOfItem(item);
  if (index >= 0) FDrill.ItemClick(static_cast<std::size_t>(index));
}

void TfrmSingle::MyPopupHandlerDoOther(Component* Sender) { MyPopupHandlerDoCallWork(Sender); }

void TfrmSingle::EasyWork(Component* Sender) {
  if (const auto* item = dynamic_cast<const plat::ui::BarItem*>(Sender))
    FDrill.EasyWork(item->Hint());
  else if (const auto* menuItem = dynamic_cast<const plat::ui::MenuItem*>(Sender))
    FDrill.EasyWork(menuItem->Hint());
}

TBrokers& TfrmSingle::DrillBrain() { return *FBrain; }

WideString TfrmSingle::DrillProgramID() { return GetProgramID(); }

Variant TfrmSingle::DrillSystemList() { return FSysList; }

plat::data::Field* TfrmSingle::FindMainField(WideView table, WideView field) {
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain || !FBrain) return nullptr;
  // Table names from the mapping rows are compared exactly as written.
  if (table != FBrain->Server().Value(u"M11_TABLE")) return nullptr;
  return dm->cdsMain->FindField(field);
}

plat::data::DataSet* TfrmSingle::FindDrillDataSet(WideView name) {
  if (!FDM) return nullptr;
  return dynamic_cast<plat::data::DataSet*>(FDM->FindComponent(name));
}

void TfrmSingle::DrillMenuChanged(const std::vector<TDrillItem>& items) {
  if (!btnReFresh || !dxBarManager1) return;
  // A menu built again replaces the buttons; a popup only changes states.
  bool same = FDrillButtons.size() == items.size();
  for (std::size_t i = 0; same && i < items.size(); ++i) same = FDrillKinds[i] == items[i].kind;
  if (!same) {
    btnReFresh->ItemLinks().Clear();
    for (plat::ui::BarItem* button : FDrillButtons) button->Free();
    FDrillButtons.clear();
    FDrillKinds.clear();
    for (const TDrillItem& item : items) {
      auto* button = plat::Create<plat::ui::BarButton>(dxBarManager1);
      button->SetCaption(item.caption);
      if (item.kind == TDrillItemKind::Separator) {
        button->SetVisible(plat::ui::ivNever);
      } else {
        button->SetImageIndex(c_iDrillImageIndex);
      }
      button->OnClick = item.kind == TDrillItemKind::Mapped
                            ? plat::NotifyEvent::Bind<&TfrmSingle::MyPopupHandlerDoCallWork>(this)
                            : plat::NotifyEvent::Bind<&TfrmSingle::MyPopupHandlerDoOther>(this);
      btnReFresh->ItemLinks().Add(button);
      FDrillButtons.push_back(button);
      FDrillKinds.push_back(item.kind);
    }
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    FDrillButtons[i]->SetCaption(items[i].caption);
    FDrillButtons[i]->SetEnabled(items[i].enabled);
  }
}
