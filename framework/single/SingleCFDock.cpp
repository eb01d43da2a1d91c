// Dock panels of the single-table window: the browse panel, and the panels
// of the sub-detail windows that module main forms create, in the prepared
// slots where one is free. A sub-detail window is embedded the first time
// its panel reports itself after the layout was applied, so that windows a
// user never opens cost nothing; which panels the user left pinned comes
// from the stored layout text of the base window.
#include <algorithm>
#include <exception>

#include "framework/root/LayoutRows.h"
#include "framework/single/SimpleBodyContract.h"
#include "framework/single/SingleCF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::Component;
using plat::WideString;
using plat::WideView;
using plat::ui::Control;
using plat::ui::DockPanel;
using plat::ui::Form;
using plat::ui::WinControl;

namespace {

// A panel and its window are tied together only by this ending of the panel's component name.
// DynamicCreateDockPanel writes it, ApplyDockLayout finds the panel by it, and DockPanelChanged
// and IsDock strip it to get back to the window. The pin entries in the stored layout carry it
// too, so changing it cuts them off from their panels.
constexpr char16_t kPanelSuffix[] = u"DockPanel";
// A panel's Tag moves from handed out, set in DynamicCreateDockPanel, to embedded, set in
// DockPanelChanged. The slot containers use the first value as well, to mark that they already
// have their size and are in sight.
constexpr int kHandedOut = 1;
constexpr int kEmbedded = 2;
constexpr int kSlotHeight = 180;
// A design width under 100 is replaced by 120: a body reporting 60 gets 120, one reporting 100
// keeps it. The figures are unscaled; ScaleToDPI comes later.
constexpr int kMinDesignWidth = 100;
constexpr int kNarrowDesignWidth = 120;
constexpr int kFitColumnsImage = 50;
constexpr int kFilterRowImage = 13;

TSimpleBodyContract* SimpleBody(Form* form) { return dynamic_cast<TSimpleBodyContract*>(form); }

// The window name a panel is named after; empty for any other panel.
WideString WindowNameOf(WideView panelName) {
  // "frmNoteDockPanel" gives "frmNote". A panel called just "DockPanel" gives empty, since no
  // window name would be left.
  const WideView suffix = kPanelSuffix;
  if (panelName.size() <= suffix.size() || panelName.substr(panelName.size() - suffix.size()) != suffix) return {};
  return WideString(panelName.substr(0, panelName.size() - suffix.size()));
}

// The class-derived tag of a window's stored entries.
WideString EntryTag(const Form& form) { return form.ClassName().substr(1); }

// The text between "[tag]" and "[/tag]"; false when either is missing.
bool TaggedEntry(WideView text, WideView tag, WideString& content) {
  const std::optional<admtb::Section> section = admtb::FindSection(text, tag);
  // When the entry is missing, content keeps what the caller put in it; DockPanelChanged relies on
  // that to pass on an empty text.
  if (!section) return false;
  content = WideString(text.substr(section->contentBegin, section->contentEnd - section->contentBegin));
  return true;
}

DockPanel* FirstFreeSlot(WinControl* container) {
  if (!container) return nullptr;
  for (int i = 0; i < container->ControlCount(); ++i)
    if (auto* panel = dynamic_cast<DockPanel*>(container->Controls(i)); panel && panel->Tag() != kHandedOut)
      return panel;
  return nullptr;
}

// The slots in use, from the first one, take the container's size across.
void SizeSlots(WinControl* container, bool height) {
  if (!container) return;
  for (int i = 0; i < container->ControlCount(); ++i) {
    Control* slot = container->Controls(i);
    // Slots are handed out in child order, so the first one not marked ends the run.
    // ApplyDockLayout calls this before it sets FisDock, while DockPanelChanged cannot yet move a
    // Tag on to kEmbedded.
    if (slot->Tag() != kHandedOut) break;
    if (height)
      slot->SetHeight(container->Height());
    else
      slot->SetWidth(container->Width());
  }
}

// The control and its docking parents up to the dock site take their
// parents' fonts.
void TakeParentFonts(Control* control, const WinControl* site) {
  for (Control* c = control; c && c != site; c = c->Parent()) c->SetParentFont(true);
}

}  // namespace

// ---- Panels ------------------------------------------------------------------------------------

DockPanel* TfrmSingle::FindFreeDockPanel(DockPanel* xDockTo, int xDockType, int xWidth) {
  // A neighbour panel decides the container by where it sits, and xDockType is then not looked at;
  // without one, bottom means the horizontal container and right the vertical one. Null tells
  // DynamicCreateDockPanel to make a panel of its own: for a neighbour outside both containers,
  // for another side, or when no slot is free.
  bool right = false;
  if (xDockTo || xDockType == plat::ui::dtBottom) {
    if (xDockTo && !(dxHorizContainerDockSite1 && dxHorizContainerDockSite1->ContainsControl(xDockTo))) {
      if (!(dxVertContainerDockSite1 && dxVertContainerDockSite1->ContainsControl(xDockTo))) return nullptr;
      right = true;
    }
  } else if (xDockType == plat::ui::dtRight) {
    right = true;
  } else {
    return nullptr;
  }
  WinControl* container = right ? dxVertContainerDockSite1 : dxHorizContainerDockSite1;
  DockPanel* slot = FirstFreeSlot(container);
  if (!slot) return nullptr;
  // Only the first panel sizes the container; later ones fit into it. On a window 1200 wide, a
  // scaled width of 500 is cut to 400, a third of the window.
  if (container->Tag() != kHandedOut) {
    container->SetTag(kHandedOut);
    if (right)
      container->SetWidth(std::min(Width() / 3, ScaleToDPI(xWidth)));
    else
      container->SetHeight(ScaleToDPI(kSlotHeight));
    // A container comes into sight with its first panel.
    container->Show();
  }
  return slot;
}

DockPanel* TfrmSingle::DynamicCreateDockPanel(DockPanel* xDockTo, Form* xForm, int xDockType, WideView xCaption) {
  try {
    TSimpleBodyContract* body = SimpleBody(xForm);
    int width = 0;
    if (body) {
      width = body->SimpleBodyDesignWidth();
      if (width < kMinDesignWidth) width = kNarrowDesignWidth;
    }
    DockPanel* panel = FindFreeDockPanel(xDockTo, xDockType, width);
    const bool created = panel == nullptr;
    if (created) panel = new DockPanel(this);
    panel->SetTag(kHandedOut);
    if (created) {
      panel->SetAllowClosing(false);
      panel->SetCaptionButtons({plat::ui::cbHide});
      panel->SetParentFont(true);
      panel->SetShowCaption(true);
      panel->SetShowHint(true);
      panel->SetShowSingleTab(false);
      // Like the prepared slots, a panel starts auto-hidden until the user
      // pins it or the stored layout does.
      panel->SetAutoHide(true);
    }
    if (!xCaption.empty()) panel->SetCaption(xCaption);
    // Only a window with the contract can be embedded later, so only its panel needs the name that
    // leads back to it.
    if (body) panel->SetName(xForm->Name() + kPanelSuffix);
    if (created) {
      const auto side = static_cast<plat::ui::DockingType>(xDockType);
      if (xDockTo) {
        panel->DockTo(xDockTo, side);
        if (xDockTo->Parent()) xDockTo->Parent()->SetShowHint(true);
        TakeParentFonts(xDockTo, dxDockSite1);
      } else {
        panel->DockTo(dxDockSite1, side);
        if (panel->Parent()) panel->Parent()->SetShowHint(true);
      }
      if (side == plat::ui::dtLeft || side == plat::ui::dtRight)
        panel->SetWidth(std::min(Width() / 2, ScaleToDPI(width)));
      else
        panel->SetHeight(ScaleToDPI(kSlotHeight));
      if (dxDockData && dxDockData->Parent()) dxDockData->Parent()->SetShowHint(true);
      TakeParentFonts(panel, dxDockSite1);
      TakeParentFonts(dxDockData, dxDockSite1);
      TakeParentFonts(dxDockBrowse, dxDockSite1);
    } else {
      panel->Show();
    }
    // The handlers are bound after the panel is docked or shown, so a new panel's own set-up does
    // not reach DockPanelChanged.
    panel->OnVisibleChanged = plat::NotifyEvent::Bind<&TfrmSingle::DockPanelChanged>(this);
    panel->OnAutoHideChanged = plat::NotifyEvent::Bind<&TfrmSingle::DockPanelChanged>(this);
    // Reached only when nothing above threw. A null form is put in as well, hence the null tests
    // where the list is walked.
    FSimpleBodyFormList.push_back(xForm);
    return panel;
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID() + u" CreateDockPanel", u"DynamicCreateDockPanel ERROR: " + plat::ExceptionMessage(e),
                  u"D");
    return nullptr;
  }
}

// ---- Layout --------------------------------------------------------------------------------------

void TfrmSingle::ApplyDockLayout() {
  {
    plat::ui::ScopedScreenCursor wait;
    if (dxDockSite1) dxDockSite1->Hide();
    // Runs on an exception as well, so the dock site does not stay hidden. The inner block ends
    // before the focus is set below, so the site is back in sight by then.
    plat::ScopeExit showAgain([this] {
      if (dxDockSite1) dxDockSite1->Show();
    });
    try {
      // The browse grid shows the main records of whichever module the window has.
      if (TdmSingle* dm = SingleDM(); dm && cxGridBrowseDBTableView1) {
        auto& controller = static_cast<plat::dbui::DBDataController&>(cxGridBrowseDBTableView1->DataController());
        if (!controller.DataSource()) controller.SetDataSource(dm->dsMain);
      }
      InitializeDockPanel();
      SizeSlots(dxHorizContainerDockSite1, true);
      SizeSlots(dxVertContainerDockSite1, false);
      // From here on DockPanelChanged acts on what panels report. Set after the loop below, it
      // would miss the reports raised by showing and pinning there; set before SizeSlots, it could
      // let the Tags change that SizeSlots reads.
      FisDock = true;
      if (!FSimpleBodyFormList.empty() && !FSimpleBodyGridViewStream.empty()) {
        for (Form* form : FSimpleBodyFormList) {
          if (!form) continue;
          auto* panel = dynamic_cast<DockPanel*>(FindComponent(form->Name() + kPanelSuffix));
          WideString state;
          // The panel is found by the form's name but its entry by the class: a form "frmNote1" of
          // class TfrmNote has the panel "frmNote1DockPanel" and the entry "[frmNoteDockPanel]".
          // Forms of one class therefore share an entry.
          if (!panel || !TaggedEntry(FSimpleBodyGridViewStream, EntryTag(*form) + kPanelSuffix, state) ||
              state.size() < 3)
            continue;
          // "0;…" was pinned; "1;…" stays auto-hidden; anything else is broken.
          if (state[0] != u'0') continue;
          panel->Show();
          panel->SetAutoHide(false);
        }
      }
    } catch (const std::exception&) {
      // A broken layout leaves the panels as they are; the window still works.
    }
  }
  if (pnlHead && pnlHead->CanFocus()) pnlHead->SetFocus();
}

void TfrmSingle::DockPanelChanged(Component* Sender) {
  auto* panel = dynamic_cast<DockPanel*>(Sender);
  if (!panel || panel->Tag() != kHandedOut || !FisDock) return;
  // The Tag changes before any work is done, so events that embedding itself raises stop at the
  // test above.
  panel->SetTag(kEmbedded);
  const WideString name = WindowNameOf(panel->Name());
  Form* form = nullptr;
  for (Form* f : FSimpleBodyFormList)
    if (f && !name.empty() && f->Name() == name) {
      form = f;
      break;
    }
  TSimpleBodyContract* body = SimpleBody(form);
  if (!body || body->FEmbed) return;
  body->FEmbed = true;
  WideString grid;
  TaggedEntry(FSimpleBodyGridViewStream, EntryTag(*form), grid);
  body->SetSimpleBodyGridViewText(grid);
  panel->AddCustomButton(kFitColumnsImage, plat::NotifyEvent::Bind<&TSimpleBodyContract::DockFitColumnsClick>(body));
  panel->AddCustomButton(kFilterRowImage, plat::NotifyEvent::Bind<&TSimpleBodyContract::DockFilterRowClick>(body));
  body->PrepareForDock(ExportOutPower);
  // The form turns from a window of its own into a borderless child that fills the panel. Show
  // comes last, so it first appears in its place.
  form->SetBorderStyle(plat::ui::bsNone);
  form->SetParent(panel);
  form->SetAlign(plat::ui::alClient);
  form->Show();
}

bool TfrmSingle::IsDock(Control* xControl, WideView xParentDataSetName, bool xTestHead) {
  // The climb goes on past panels that do not match. An empty data set name accepts any listed
  // sub-detail window; window names are compared exactly, data set names without regard to case.
  // With xTestHead the head controls count as docked too.
  for (Control* c = xControl; c; c = c->Parent()) {
    if (xTestHead && (c == pgHead || c == pnlHead)) return true;
    auto* panel = dynamic_cast<DockPanel*>(c);
    if (!panel) continue;
    const WideString name = WindowNameOf(panel->Name());
    if (name.empty()) continue;
    for (Form* f : FSimpleBodyFormList) {
      TSimpleBodyContract* body = SimpleBody(f);
      if (body && f->Name() == name &&
          (xParentDataSetName.empty() || plat::SameText(body->SimpleBodyParentDataSetName(), xParentDataSetName)))
        return true;
    }
  }
  return false;
}

// ---- Browse panel --------------------------------------------------------------------------------

void TfrmSingle::dxDockBrowseVisibleChanged(Component*) {
  // Once the flag is set, later changes return here, so a width the user gives the panel
  // afterwards is not overwritten.
  if (FisSettingFilterRowOperator || !dxDockBrowse) return;
  dxDockBrowse->SetWidth(Width() / 2);
  FisSettingFilterRowOperator = true;
  if (!cxGridBrowseDBTableView1) return;
  for (plat::dbui::GridColumn* column : cxGridBrowseDBTableView1->ColumnList()) column->SetFilterRowContains(true);
  plat::dbui::FilterCriteria& filter = cxGridBrowseDBTableView1->Filter();
  filter.OnBeforeChange =
      plat::dbui::FilterBeforeChangeEvent::Bind<&TfrmBase::cxGridDataControllerFilterBeforeChange>(this);
  filter.OnFormatFilterTextValue =
      plat::dbui::FilterFormatTextValueEvent::Bind<&TfrmBase::cxGridDataControllerFilterFormatFilterTextValue>(this);
}

void TfrmSingle::dxDockBrowseTdxDockControlCustomCaptionButtonsButtons0Click(Component*) {
  if (cxGridBrowseDBTableView1)
    cxGridBrowseDBTableView1->ApplyBestFit(cxGridBrowse ? cxGridBrowse->GetFont() : GetFont());
}
