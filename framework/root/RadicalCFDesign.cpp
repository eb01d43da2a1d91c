// Run-time design of a business window. The live window is never edited: a
// copy of it goes to the data module's designer, and a second, invisible
// root window (the recorder) keeps three layout documents: the copy's state
// at the start, the layout the design started from with the changes merged
// in, and the changes of this design. The layout to store is the second,
// reduced against the first.
#include <algorithm>
#include <exception>

#include "framework/root/DesignDialogs.h"
#include "framework/root/MT_Doc.h"
#include "framework/root/RadicalCF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Designer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::ui::Control;
using plat::ui::WinControl;

namespace {

// Classes are matched by name through InheritsFrom, so descendants count as grids too and no grid
// header is needed for the third-party class.
bool IsGrid(const Component& c) {
  return c.InheritsFrom(u"TCustomGrid") || c.InheritsFrom(u"TDBGrid") || c.InheritsFrom(u"TcxCustomGrid");
}

bool IsToolBar(const Component& c) { return c.InheritsFrom(u"TToolBar"); }
bool IsToolButton(const Component& c) { return c.InheritsFrom(u"TToolButton"); }
bool IsStatusBar(const Component& c) {
  return c.InheritsFrom(u"TCustomStatusBar") || c.InheritsFrom(u"TdxCustomStatusBar");
}
bool IsMemo(const Component& c) { return c.InheritsFrom(u"TCustomMemo") || c.InheritsFrom(u"TcxCustomMemo"); }
bool IsTabSheet(const Component* c) { return dynamic_cast<const plat::ui::TabSheet*>(c) != nullptr; }

// The containers and bars that may be moved and sized but neither hidden nor
// renamed.
bool IsFrameControl(const Component* c) {
  // The casts accept a null pointer, but the toolbar tests dereference c, so callers must pass a
  // real component.
  return IsTabSheet(c) || dynamic_cast<const plat::ui::PageControl*>(c) || dynamic_cast<const plat::ui::Panel*>(c) ||
         IsToolButton(*c) || IsToolBar(*c);
}

plat::dbui::DataEdit* AsDataEdit(Component* c) { return dynamic_cast<plat::dbui::DataEdit*>(c); }

WideString Int(int v) { return plat::IntToStr(v); }
WideString Bool(bool v) { return v ? WideString(u"True") : WideString(u"False"); }

// The window a recorder records for: its owner.
TfrmRadical& LiveOf(TfrmRadical& recorder) {
  // BeginDesign creates the recorder with the live window as its owner, and this cast relies on
  // that. With any other owner the recorder itself is returned, so callers get a usable reference
  // either way.
  auto* live = dynamic_cast<TfrmRadical*>(recorder.Owner());
  return live ? *live : recorder;
}

// A null root, an unknown name and a component of another type all give nullptr, so callers need
// one test for the three cases.
template <class T>
T* Find(Component* root, WideView name) {
  return root ? dynamic_cast<T*>(root->FindComponent(name)) : nullptr;
}

}  // namespace

// ---- The start of a design ----------------------------------------------------------------

void TfrmRadical::BeginDesign(int xScope) {
  FDesignNowVisibleChangeFields.clear();
  BeforeDesign();
  if (!FDM || !FDM->zFormDesigner1) return;
  plat::ui::Designer* designer = FDM->zFormDesigner1;
  // Starting a design works as a toggle: when the designer is already running it is switched off
  // and no second copy is built. The list of changed names has been cleared by then.
  if (designer->Active()) {
    designer->SetActive(false);
    return;
  }

  if (!frmRadicalClass) throw plat::Exception(u"The module's main form class is not assigned");
  // The form is made without an owner, so nothing else frees it: a form of the wrong type is freed
  // before the throw, and a good one lives until FinishDesign releases it.
  TMainFormContract* made = frmRadicalClass(nullptr);
  auto* copy = dynamic_cast<TfrmRadical*>(made);
  if (!copy) {
    if (made) made->Window().Free();
    throw plat::Exception(u"The module's main form is no TfrmRadical");
  }
  // A non-null FMyFormStyle means that a copy exists. NCloseClick and FinishDesign test it before
  // they touch the copy.
  FMyFormStyle = copy;
  copy->SetCaption(Caption());

  // The second language is used only if both its name and its code page are set; with one of them
  // missing the definitions are read in FLanguage.
  const bool second = !Language2().empty() && !UICodePage2().empty();
  const WideString lang = second ? Language2() : FLanguage;
  if (copy->DDCenter) {
    const WideString programID = plat::UpperCase(GetProgramID());
    for (const WideString& kind : {WideString(u"CLASS"), programID}) {
      if (Owner())
        copy->DDCenter->SetDDObject(lang, kind, u"", 0, nullptr, copy);
      else
        copy->DDCenter->SetDDObject(lang, kind, AllClassName(), 0, FDM, copy);
    }
  }

  PrepareDesignForm(this, copy);

  // The copy is edited, not used: its ribbon and bars would only stand in
  // the way of the design surface.
  if (copy->dxRibbon1) {
    // The members are set to null after Free because the copy stays alive and would otherwise keep
    // pointers to destroyed objects.
    copy->dxRibbon1->Free();
    copy->dxRibbon1 = nullptr;
  }
  if (copy->dxBarManager1) {
    copy->dxBarManager1->Free();
    copy->dxBarManager1 = nullptr;
  }
  // Pos counts from 1 and gives 0 for no match, so the caption is rebuilt only when it lacks the
  // design mark.
  if (plat::Pos(FDesignCaption, copy->Caption()) == 0)
    copy->SetCaption(OriginalCaption + (ShowCaptionDetail ? FVersionCaption : WideString()) + StatusCaption);

  // The recorder comes after all the preparation, because SetForm takes its baseline from the copy
  // as it stands now. Taken earlier, the baseline would hold positions that PrepareDesignForm then
  // changes.
  FProp = plat::Create<TfrmRadical>(this);
  // A negative scope passes the stored layout on unchanged; zero or more first rewrites the
  // parents of the UDF controls.
  FProp->SetForm(copy, xScope < 0 ? FXML : ApplyUDFParents());

  FDesignState = true;
  copy->FDesignState = true;
  copy->SetDisableAero(false);
  designer->SetPopupMenu(FormDesignPop);
  // The designer gets its menu and its surface before it is activated, and the recorder's
  // documents exist by then, since PropChanged drops whatever arrives without them.
  designer->SetDesignControl(copy);
  designer->SetActive(true);
  copy->Show();
  Hide();
}

void TfrmRadical::PrepareDesignForm(TfrmRadical* xLive, TfrmRadical* xCopy) {
  xCopy->SetBounds(xLive->Left(), xLive->Top(), xLive->Width(), xLive->Height());

  if (auto* head = Find<plat::ui::TabSheet>(xCopy, u"tbsHead1"))
    if (plat::ui::PageControl* pages = head->GetPageControl()) pages->SetActivePage(head);

  auto* bodyView = Find<plat::dbui::TableView>(xCopy, u"gdBody1DBBTV");
  auto* bodyPage = Find<plat::ui::TabSheet>(xCopy, u"tbsBody1");
  // The source comes from the live window's data module, so the copy's body view is bound to the
  // same data source as the live window.
  auto* bodySource = Find<plat::data::DataSource>(xLive->FDM, u"dsBody1");
  if (bodyView && bodyPage && bodySource) {
    if (plat::dbui::DBDataController* controller = bodyView->DBController()) {
      controller->SetDataSource(nullptr);
      controller->SetDataSource(bodySource);
    }
    // The body grid goes with the other grids; this one shows its columns.
    auto* grid = plat::Create<plat::ui::StringGrid>(xCopy);
    // The live window's components drive the loop below, so this grid is spared when the real
    // grids are freed, unless the live window has a TempGrid too. The popup handler recognises it
    // by its StringGrid type.
    grid->SetName(u"TempGrid");
    grid->SetParent(bodyPage);
    grid->SetAlign(plat::ui::alClient);
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetRowCount(0);
    grid->SetColCount(bodyView->ColumnCount());
    for (int i = 0; i < bodyView->ColumnCount(); ++i) {
      plat::dbui::GridColumn* column = bodyView->Columns(i);
      grid->SetColWidths(i, column->Width());
    }
    // The captions stand where a title row would, as the grid's hints.
    WideString captions;
    // The comma goes before every caption but the first: columns Code, Name and Qty give
    // "Code,Name,Qty".
    for (int i = 0; i < bodyView->ColumnCount(); ++i) captions += (i ? u"," : u"") + bodyView->Columns(i)->Caption();
    grid->SetHint(captions);
  }

  plat::ui::Panel* pnlHead = nullptr;
  plat::ui::PageControl* pgHead = nullptr;
  WinControl* pgHeadParent = nullptr;
  {
    // The guard runs when this block ends, even through an exception, and uses the pointers the
    // loop has collected by then. Without a pnlHead nothing is docked again, not even pgHead.
    auto redock = plat::ScopeExit([&] {
      if (!pnlHead) return;
      if (pgHeadParent) pnlHead->SetParent(pgHeadParent);
      // Bottom then top puts them at the top, the panel above the pages.
      for (Control* c : {static_cast<Control*>(pnlHead), static_cast<Control*>(pgHead)}) {
        if (!c) continue;
        c->SetAlign(plat::ui::alBottom);
        c->SetAlign(plat::ui::alTop);
      }
    });
    // The loop walks the live window's list and looks up each twin by name, so freeing components
    // of the copy does not disturb the list being walked.
    const std::vector<Component*> live = xLive->ComponentList();
    for (Component* c : live) {
      auto* liveControl = c->AsControl();
      if (!liveControl || c->Name().empty()) continue;
      Component* twin = xCopy->FindComponent(c->Name());
      Control* copyControl = twin ? twin->AsControl() : nullptr;
      // Tab sheets, toolbars and status bars keep the place they have in the copy, as do controls
      // without a twin.
      if (!copyControl || IsTabSheet(twin) || IsToolBar(*twin) || IsStatusBar(*twin)) continue;
      WinControl* parent = copyControl->Parent();
      if ((parent && IsGrid(*parent)) || IsMemo(*twin)) {
        // Memos and controls inside a grid are moved out of sight rather than freed, and the jump
        // to the next component keeps the live position from being copied over this one.
        copyControl->SetLeft(-1000);
        continue;
      }
      if (dynamic_cast<plat::ui::CategoryPanel*>(twin) || dynamic_cast<plat::ui::CategoryPanelGroup*>(twin)) {
        // The twin is gone after Free, so the loop must move on before any later test reads it.
        twin->Free();
        continue;
      }
      if (IsGrid(*twin) && parent && parent->Name() == u"tbsBrowse")
        if (auto* browse = dynamic_cast<plat::ui::TabSheet*>(parent)) {
          plat::ui::PageControl* pages = browse->GetPageControl();
          plat::NotifyEvent saved;
          // Swapping with an empty handler silences OnChange while the browse tab is hidden, since
          // that may change the active page. The guard swaps the handler back at the end of this
          // block, before the grid itself is freed.
          if (pages) std::swap(saved, pages->OnChange);
          auto restore = plat::ScopeExit([&] {
            if (pages) std::swap(saved, pages->OnChange);
          });
          browse->SetVisible(false);
          browse->SetTabVisible(false);
        }
      // Hidden twins keep their own bounds here; the UDF pass further down copies bounds whether
      // or not the control is visible.
      if (copyControl->Visible()) {
        copyControl->SetBounds(liveControl->Left(), liveControl->Top(), liveControl->Width(), liveControl->Height());
        if (AsDataEdit(twin)) copyControl->SetColor(liveControl->GetColor());
      }
      if (twin->Name() == u"pnlHead") pnlHead = dynamic_cast<plat::ui::Panel*>(twin);
      if (twin->Name() == u"pgHead") {
        pgHead = dynamic_cast<plat::ui::PageControl*>(twin);
        pgHeadParent = copyControl->Parent();
      }
      // Freeing comes last in the pass because the name and type tests above still read the twin.
      if (twin->Name() == u"PageCtrl" || twin->Name() == u"btnSave" || IsGrid(*twin)) twin->Free();
    }
  }

  if (auto* dock = Find<WinControl>(xCopy, u"dxDockData")) {
    // SetParent takes a child out of the dock, so the loop works on a copy of the list. The
    // children must move to the form first, or freeing the dock would take them with it.
    const std::vector<Control*> children = dock->ControlList();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      (*it)->SetParent(xCopy);
      if ((*it)->Name() == u"pgHead") {
        (*it)->SetAlign(plat::ui::alBottom);
        (*it)->SetAlign(plat::ui::alTop);
      }
    }
    dock->Free();
    if (Component* site = xCopy->FindComponent(u"dxDockSite1")) site->Free();
  }

  // The numbers are padded to two digits, so the names run from edUDF01 to edUDF10, and likewise
  // for the labels and buttons.
  for (int i = 1; i <= 10; ++i) {
    const WideString nn = ZeroPadInt(2, i);
    // The parent is matched by name. If the copy has no such container the result is null and the
    // control stays where it is.
    auto parentInCopy = [&](Control* liveControl) -> WinControl* {
      WinControl* p = liveControl->Parent();
      return p ? Find<WinControl>(xCopy, p->Name()) : nullptr;
    };
    auto* liveEdit = Find<Control>(xLive, u"edUDF" + nn);
    auto* copyEdit = Find<Control>(xCopy, u"edUDF" + nn);
    if (liveEdit && copyEdit) {
      copyEdit->SetVisible(liveEdit->Visible());
      // The parent is set before the bounds, because Left and Top count from the parent's corner.
      if (WinControl* p = parentInCopy(liveEdit)) copyEdit->SetParent(p);
      // Not every edit class publishes TabOrder or OpenWin, so each is checked on the live edit
      // before it is read.
      if (HasProp(liveEdit, u"TabOrder")) WriteOrdProp(copyEdit, u"TabOrder", ReadOrdProp(liveEdit, u"TabOrder"));
      copyEdit->SetColor(liveEdit->GetColor());
      copyEdit->SetEnabled(liveEdit->Enabled());
      copyEdit->SetTag(liveEdit->Tag());
      copyEdit->SetBounds(liveEdit->Left(), liveEdit->Top(), liveEdit->Width(), liveEdit->Height());
      if (HasProp(liveEdit, u"OpenWin")) WriteStrProp(copyEdit, u"OpenWin", ReadStrProp(liveEdit, u"OpenWin"));
    }
    auto* liveLabel = Find<Control>(xLive, u"lblUDF" + nn);
    auto* copyLabel = Find<Control>(xCopy, u"lblUDF" + nn);
    if (liveLabel && copyLabel) {
      copyLabel->SetVisible(liveLabel->Visible());
      if (WinControl* p = parentInCopy(liveLabel)) copyLabel->SetParent(p);
      if (HasProp(liveLabel, u"Caption")) WriteStrProp(copyLabel, u"Caption", ReadStrProp(liveLabel, u"Caption"));
      // Labels and buttons take only the live position and keep their own size, whereas the edits
      // above take all four values.
      copyLabel->SetBounds(liveLabel->Left(), liveLabel->Top(), copyLabel->Width(), copyLabel->Height());
    }
    auto* liveButton = Find<Control>(xLive, u"btnUDF" + nn);
    auto* copyButton = Find<Control>(xCopy, u"btnUDF" + nn);
    if (liveButton && copyButton) {
      copyButton->SetVisible(liveButton->Visible());
      if (WinControl* p = parentInCopy(liveButton)) copyButton->SetParent(p);
      copyButton->SetHint(liveButton->Hint());
      copyButton->SetBounds(liveButton->Left(), liveButton->Top(), copyButton->Width(), copyButton->Height());
    }
  }
}

WideString TfrmRadical::ApplyUDFParents() {
  // An empty layout has no attributes to correct and is returned as it is.
  if (FXML.empty()) return FXML;
  TMT_Doc doc(FXML);
  bool changed = false;
  for (int i = 1; i <= 10; ++i) {
    WideString container;
    try {
      // Row i - 1 belongs to control number i, so edUDF03 reads row 2. A row that cannot be read
      // skips that number and leaves its three controls alone.
      container = plat::VarToStr(FMainUDFField[i - 1][0]);
    } catch (const std::exception&) {
      continue;
    }
    for (const char16_t* prefix : {u"edUDF", u"lblUDF", u"btnUDF"}) {
      const WideString id = prefix + ZeroPadInt(2, i);
      // Only a Parent that the layout already holds is replaced, and only for a component this
      // window has; nothing is added for the others.
      if (!FindComponent(id) || doc.GetComponetAttr(id, u"Parent").empty()) continue;
      doc.SetComponetAttr(id, u"Parent", container);
      changed = true;
    }
  }
  // The text is taken from the document only after a change, so an untouched layout comes back
  // exactly as it was stored.
  return changed ? doc.Text() : FXML;
}

// FinishDesign leaves FProp in place, so the edited layout can still be read after the design has
// ended. Without a recorder the stored layout is the answer.
WideString TfrmRadical::GetXML() { return FProp ? FProp->GetOverText() : FXML; }

// ---- The recorder --------------------------------------------------------------------------

void TfrmRadical::SetForm(plat::ui::Form* xForm, WideView xDoc) {
  // The baseline document must exist before RecordFormProps runs, which does nothing without it.
  // Calling SetForm again replaces all three documents and drops the changes recorded so far.
  FOldProp = std::make_unique<TMT_Doc>();
  RecordFormProps(xForm);
  FUserDef = xDoc.empty() ? std::make_unique<TMT_Doc>() : std::make_unique<TMT_Doc>(xDoc);
  FModiDef = std::make_unique<TMT_Doc>();
  // The documents borrow the converter and data module of the live window, not those of the
  // recorder.
  TfrmRadical& live = LiveOf(*this);
  FUserDef->ZqConverter = live.ZqConverter;
  FUserDef->FDM = live.FDM;
  FModiDef->ZqConverter = live.ZqConverter;
}

void TfrmRadical::RecordFormProps(plat::ui::Form* xForm) {
  if (!xForm || !FOldProp) return;
  const WideString name = xForm->Name();
  FOldProp->SetComponetAttr(name, u"Top", Int(xForm->Top()));
  FOldProp->SetComponetAttr(name, u"Left", Int(xForm->Left()));
  FOldProp->SetComponetAttr(name, u"Width", Int(xForm->Width()));
  FOldProp->SetComponetAttr(name, u"Height", Int(xForm->Height()));
  for (Component* c : std::vector<Component*>(xForm->ComponentList()))
    if (Control* control = c->AsControl()) RecordControlProps(control);
}

void TfrmRadical::RecordControlProps(Control* xControl) {
  if (!xControl || !FOldProp) return;
  auto* sheet = dynamic_cast<plat::ui::TabSheet*>(xControl);
  // A page that is not in front can be invisible while its tab is shown, so sheets are judged by
  // TabVisible. Controls hidden at the start get no baseline entry.
  if (sheet ? !sheet->TabVisible() : !xControl->Visible()) return;
  const WideString name = xControl->Name();
  FOldProp->SetComponetAttr(name, u"Top", Int(xControl->Top()));
  FOldProp->SetComponetAttr(name, u"Left", Int(xControl->Left()));
  FOldProp->SetComponetAttr(name, u"Width", Int(xControl->Width()));
  FOldProp->SetComponetAttr(name, u"Height", Int(xControl->Height()));
  // The baseline keeps ordinal values: a Boolean as 1 or 0.
  if (HasProp(xControl, u"Visible"))
    FOldProp->SetComponetAttr(name, u"Visible", Int(ReadOrdProp(xControl, u"Visible")));
  if (HasProp(xControl, u"Caption")) FOldProp->SetComponetAttr(name, u"Caption", ReadStrProp(xControl, u"Caption"));
  if (HasProp(xControl, u"TabOrder"))
    FOldProp->SetComponetAttr(name, u"TabOrder", Int(ReadOrdProp(xControl, u"TabOrder")));
  if (auto* page = dynamic_cast<plat::ui::TabSheet*>(xControl->Parent()))
    FOldProp->SetComponetAttr(name, u"Parent", page->Caption());
}

void TfrmRadical::RecordModiProp(Component* xComponent, WideView xProp, WideView xValue) {
  if (!xComponent || !FModiDef) return;
  // Values pass through the live window's RecoverUIString before they are stored; SetModiDefAttr
  // writes its value unchanged.
  FModiDef->SetComponetAttr(xComponent->Name(), xProp, LiveOf(*this).RecoverUIString(xValue));
}

void TfrmRadical::SetModiDefAttr(WideView xCompName, WideView xProp, WideView xValue) {
  if (FModiDef) FModiDef->SetComponetAttr(xCompName, xProp, xValue);
}

void TfrmRadical::PropChanged(const std::vector<Component*>& Selections) {
  if (!FModiDef || !FUserDef) return;
  for (Component* c : Selections) {
    if (!c) continue;
    // The form is remembered across calls. Once it has been part of a selection, every later call
    // records its bounds again, whatever is selected then.
    if (plat::ui::Form* form = c->AsForm()) FSelfProgramForm = form;
    Control* control = c->AsControl();
    if (!control) continue;
    if (WinControl* parent = control->Parent(); parent && !c->AsForm()) RecordModiProp(c, u"Parent", parent->Name());
    if (auto* label = dynamic_cast<plat::dbui::DBLabel*>(c)) RecordModiProp(c, u"Caption", label->DesignCaption());
    if (AsDataEdit(c)) {
      if (HasProp(c, u"OpenWin")) RecordModiProp(c, u"OpenWin", ReadStrProp(c, u"OpenWin"));
      RecordModiProp(c, u"Tag", Int(c->Tag()));
    }
    if (c->AsForm()) continue;
    bool top = false, left = false, width = false, height = false, visible = false;
    // Only what the alignment leaves free is recorded, as the parent dictates the rest. A panel
    // aligned to the top stores just its Height, one aligned to the right stores Left and Width,
    // and a client-aligned one stores no bounds.
    switch (control->GetAlign()) {
      case plat::ui::alNone: top = left = width = height = visible = true; break;
      case plat::ui::alTop: height = true; break;
      case plat::ui::alBottom: top = height = true; break;
      case plat::ui::alLeft: width = true; break;
      case plat::ui::alRight: left = width = true; break;
      case plat::ui::alClient:
      case plat::ui::alCustom: break;
    }
    if (top) RecordModiProp(c, u"Top", Int(ScaleTo96(control->Top())));
    if (left) RecordModiProp(c, u"Left", Int(ScaleTo96(control->Left())));
    if (width) RecordModiProp(c, u"Width", Int(ScaleTo96(control->Width())));
    if (height) RecordModiProp(c, u"Height", Int(ScaleTo96(control->Height())));
    if (visible) RecordModiProp(c, u"Visible", Bool(control->Visible()));
  }
  if (FSelfProgramForm) {
    plat::ui::Form* form = FSelfProgramForm;
    RecordModiProp(form, u"Top", Int(form->Top()));
    RecordModiProp(form, u"Left", Int(form->Left()));
    RecordModiProp(form, u"Width", Int(form->Width()));
    RecordModiProp(form, u"Height", Int(form->Height()));
    RecordModiProp(form, u"Visible", Bool(form->Visible()));
    // A form here has no frame: its client area is all of it.
    RecordModiProp(form, u"ClientHeight", Int(form->Height()));
    RecordModiProp(form, u"ClientWidth", Int(form->Width()));
  }
  // FModiDef is not emptied after the merge, so it gathers all changes since SetForm and merging
  // it again is expected.
  FUserDef->Merge(*FModiDef);
}

WideString TfrmRadical::GetOverText() {
  if (!FUserDef || !FModiDef || !FOldProp) return WideString();
  // The changes go in before the reduction, so they are compared with the baseline too. Diff works
  // on FUserDef itself, which means that reading the text also alters the document. Before SetForm
  // the result is empty.
  FUserDef->Merge(*FModiDef);
  FUserDef->Diff(*FOldProp);
  return FUserDef->Text();
}

void TfrmRadical::WMDesignerModified(plat::WinMessage& Message) { PropChanged(plat::ui::SelectionsOf(Message)); }

// ---- The designer's popup menu ----------------------------------------------------------------

void TfrmRadical::FormDesignPopPopup(Component*) {
  if (!FDM || !FDM->zFormDesigner1) return;
  const plat::ui::DesignerSelections& selected = FDM->zFormDesigner1->SelectedList();
  auto enable = [](std::initializer_list<plat::ui::MenuItem*> items, bool on) {
    for (plat::ui::MenuItem* item : items)
      if (item) item->SetEnabled(on);
  };
  auto check = [](plat::ui::MenuItem* item, bool on) {
    if (item) item->SetChecked(on);
  };
  // An edit without a data field never counts as required, because the empty name is ruled out
  // before the search.
  auto noBlank = [this](Component* c) {
    auto* edit = AsDataEdit(c);
    return edit && !edit->DataField().empty() && plat::Pos(edit->DataField(), FDesignNoBlankFields) > 0;
  };
  if (selected.size() == 1) {
    Component* only = selected.front();
    // The body placeholder grid is neither hidden nor renamed.
    if (dynamic_cast<plat::ui::StringGrid*>(only)) plat::Abort();
    // NCaptionClick and NCompVisibleClick work on this control. It is set only for a single
    // selection; a selection of several leaves the earlier one in place.
    FSelectComponent = only->AsControl();
    if (!FSelectComponent) return;
    const bool visible = FSelectComponent->Visible();
    if (AsDataEdit(only)) {
      enable({NAlignToGrid, NAlignment, NSize, NCaption, NCompVisible, NVisible, NInVisible, NClose}, true);
      // NVisible is the command that hides and NInVisible the one that shows, as their click
      // handlers do, so a hidden control has NVisible checked.
      check(NVisible, !visible);
      check(NInVisible, visible);
      // This must follow the general enabling above, which would otherwise switch the items on
      // again for a required field.
      if (noBlank(only)) enable({NCompVisible, NVisible, NInVisible}, false);
    } else if (IsFrameControl(only)) {
      enable({NAlignToGrid, NAlignment, NSize, NClose}, true);
      enable({NCaption, NCompVisible, NVisible, NInVisible}, false);
    } else {
      check(NVisible, !visible);
      check(NInVisible, visible);
    }
    return;
  }
  if (selected.empty()) return;
  enable({NAlignToGrid, NAlignment, NSize, NClose}, true);
  // The visibility items start disabled and are enabled below only if the whole selection allows
  // it.
  enable({NCaption, NCompVisible, NVisible, NInVisible}, false);
  bool frames = false, required = false, someField = false;
  for (Component* c : selected) {
    frames = frames || IsFrameControl(c);
    required = required || noBlank(c);
    auto* edit = AsDataEdit(c);
    // Something other than a data edit, or an edit bound to a field, is enough. Two unbound edits
    // leave the items disabled; an unbound edit and a label enable them.
    someField = someField || !edit || !edit->DataField().empty();
  }
  if (!frames && !required && someField) {
    enable({NCompVisible, NVisible, NInVisible}, true);
    // Several controls may differ in visibility, so neither item carries a mark.
    check(NVisible, false);
    check(NInVisible, false);
  }
}

void TfrmRadical::NAlignToGridClick(Component*) {
  if (FDM && FDM->zFormDesigner1) FDM->zFormDesigner1->AlignToGrid();
}

void TfrmRadical::NAlignmentClick(Component*) {
  int horizontal = 0;
  int vertical = 0;
  if (!TAlignmentFormI::AlignWasChanged(horizontal, vertical) || !FDM || !FDM->zFormDesigner1) return;
  // The dialog's numbers are cast directly, so its choices must keep the same order as the values
  // of DesignAlign.
  FDM->zFormDesigner1->Align(static_cast<plat::ui::DesignAlign>(horizontal),
                             static_cast<plat::ui::DesignAlign>(vertical));
}

void TfrmRadical::NSizeClick(Component*) {
  int horizontal = 0, vertical = 0, width = 0, height = 0;
  if (!TSizeFormI::SizeWasChanged(horizontal, vertical, width, height) || !FDM || !FDM->zFormDesigner1) return;
  // Here too the dialog's choices must match the enum, DesignSize; width and height are passed on
  // as entered.
  FDM->zFormDesigner1->Size(static_cast<plat::ui::DesignSize>(horizontal), static_cast<plat::ui::DesignSize>(vertical),
                            width, height);
}

void TfrmRadical::NCaptionClick(Component*) {
  // The cast gives null both for no selected control and for anything but a DBLabel, so the
  // command then does nothing.
  auto* label = dynamic_cast<plat::dbui::DBLabel*>(FSelectComponent);
  if (!label) return;
  WideString caption;
  if (!CaptionWasChanged(label->DesignCaption(), caption)) return;
  label->SetDesignCaption(caption);
  // The caption was set by code, not through the designer, so the designer has to be told of the
  // change.
  if (FDM && FDM->zFormDesigner1) FDM->zFormDesigner1->Modified();
}

void TfrmRadical::NCompVisibleClick(Component*) {
  if (!FSelectComponent) return;
  const WideString name = FSelectComponent->Name();
  // A control already shown or hidden in this design is left out, since FDesignInvisibleFields is
  // not updated by those commands.
  if (plat::Pos(name + u",", FDesignNowVisibleChangeFields) > 0) return;
  // The marks are a hint only: a failure leaves them as they are.
  try {
    if (plat::Pos(name, FDesignInvisibleFields) == 0) {
      if (NInVisible) NInVisible->SetChecked(true);
    } else if (NVisible) {
      NVisible->SetChecked(true);
    }
  } catch (const std::exception&) {
  }
}

namespace {

// Shows or hides every selected control and tells the designer; the names
// of the windowed ones are remembered once each.
void ShowSelected(plat::ui::Designer* designer, bool visible, WideString& changed) {
  if (!designer) return;
  // The selection is copied, so the loop does not depend on the designer's list while controls
  // change and Modified is called.
  const plat::ui::DesignerSelections selected = designer->SelectedList();
  for (Component* c : selected) {
    Control* control = c->AsControl();
    if (!control || c->AsForm()) continue;
    if (control->AsWinControl()) {
      control->SetVisible(visible);
      designer->Modified();
      // The comma closes each name, so edUDF1 is not found inside edUDF10. Starting from
      // "edUDF01,", hiding edUDF02 gives "edUDF01,edUDF02,", and showing it later adds nothing.
      if (plat::Pos(c->Name() + u",", changed) == 0) changed += c->Name() + u",";
    } else {
      // Controls without a window are switched on a best-effort basis: a failure is ignored so the
      // rest of the selection is still handled, and neither the designer nor the name list hears
      // of them.
      try {
        control->SetVisible(visible);
      } catch (const std::exception&) {
      }
    }
  }
}

}  // namespace

void TfrmRadical::NVisibleClick(Component*) {
  ShowSelected(FDM ? FDM->zFormDesigner1 : nullptr, false, FDesignNowVisibleChangeFields);
}

void TfrmRadical::NInVisibleClick(Component*) {
  ShowSelected(FDM ? FDM->zFormDesigner1 : nullptr, true, FDesignNowVisibleChangeFields);
}

void TfrmRadical::Undo1Click(Component*) {
  if (FDM && FDM->zFormDesigner1) FDM->zFormDesigner1->Undo();
}

void TfrmRadical::Redo1Click(Component*) {
  if (FDM && FDM->zFormDesigner1) FDM->zFormDesigner1->Redo();
}

void TfrmRadical::NCloseClick(Component*) {
  // The copy's close switches the designer off; the data module then closes
  // this window, whose close handler ends the design.
  if (FMyFormStyle) FMyFormStyle->PostCloseRequest();
}

// ---- The end of a design ------------------------------------------------------------------------

void TfrmRadical::FinishDesign() {
  if (FMyFormStyle && FProp) {
    // The copy's bounds are stored under the live window's name. SetModiDefAttr is used because
    // RecordModiProp would take the name from the component it is given.
    const WideString name = Name();
    FProp->SetModiDefAttr(name, u"Top", Int(ScaleTo96(FMyFormStyle->Top())));
    FProp->SetModiDefAttr(name, u"Left", Int(ScaleTo96(FMyFormStyle->Left())));
    FProp->SetModiDefAttr(name, u"Width", Int(ScaleTo96(FMyFormStyle->Width())));
    FProp->SetModiDefAttr(name, u"Height", Int(ScaleTo96(FMyFormStyle->Height())));
    // The bounds are merged at once, so FUserDef holds the final position even if no further
    // change is reported.
    if (FProp->FUserDef && FProp->FModiDef) FProp->FUserDef->Merge(*FProp->FModiDef);
  }
  FDesignState = false;
  if (FDM && FDM->zFormDesigner1) FDM->zFormDesigner1->SetActive(false);
  // The copy may be in the middle of its own close: it goes once the
  // messages are handled.
  if (FMyFormStyle) {
    // Release only queues the destruction, so Hide removes the copy from the screen at once.
    // Clearing the pointer makes a second call skip the copy and turns NCloseClick into a no-op.
    FMyFormStyle->Hide();
    FMyFormStyle->Release();
    FMyFormStyle = nullptr;
  }
}
