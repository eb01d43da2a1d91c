// Numeric display formats, field restrictions by rights and system
// parameters, and the screen set-up of the base maintenance window.
#include "framework/forms/BaseCF.h"

#include <exception>
#include <vector>

#include "framework/forms/BaseCD.h"
#include "framework/forms/DmRadicalConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;

void TfrmBase::SetDisplayStyle() { TfrmRadical::SetDisplayStyle(); }

void TfrmBase::PrepareDataModule() {
  TfrmRadical::PrepareDataModule();
  TdmBase* dm = BaseDM();
  // The inherited step above runs before the module is asked for; without a TdmBase the rest of
  // the set-up is skipped.
  if (!dm) return;
  dm->SetManagerFieldVisible(false);
  // Loops over a copy of the component list, so relinking can't upset the loop if the list
  // changes.
  for (Component* c : std::vector<Component*>(dm->ComponentList()))
    if (auto* source = dynamic_cast<plat::data::DataSource*>(c)) RelinkDataSource(source);
  EnableCtrls(plat::data::dsBrowse);
  // Called by hand so that the window fits the current record before the user first scrolls.
  AfterScroll(dm->cdsMain);
  // The last panel takes the connection: with four panels that is index 3. A bar without panels is
  // left alone.
  if (Status && Status->PanelCount() > 0 && dm->MIDAS)
    Status->Panels(Status->PanelCount() - 1)
        ->SetText(dm->MIDAS->Address() + u" - " + plat::IntToStr(dm->MIDAS->Port()));
}

void TfrmBase::SetViewDesignButtons() {
  try {
    // The items are cast to their common base to fit one list; one that is null is skipped.
    for (plat::ui::BarItem* item :
         {static_cast<plat::ui::BarItem*>(miViewItem), static_cast<plat::ui::BarItem*>(miViewPDM),
          static_cast<plat::ui::BarItem*>(miDesign), static_cast<plat::ui::BarItem*>(miRestore),
          static_cast<plat::ui::BarItem*>(NG2)})
      if (item) item->SetEnabled(false);
  } catch (const std::exception&) {
  }
}

// Loads nothing at this level and only raises the flag.
void TfrmBase::LoadALLCMSMF() { FDoSetDataPhase = true; }
void TfrmBase::miToolBarClick(Component*) {}
void TfrmBase::miManagerClick(Component*) {}
// The empty body hands the caller's text back unchanged.
void TfrmBase::ApplyFieldRestriction(WideString&, WideView) {}
void TfrmBase::dxRibbon1MinimizedChanged(Component*) {}
