// What the header/body window arranges around its body grid: the module's
// sub-detail windows and the splitters beside them, the collapsible panels
// of header, body and footer, the user's own tab pages (each shows the body
// columns the user chose) and the body grid's share of the stored grid
// settings.
#include <exception>

#include "framework/dialogs/UserPageCF.h"
#include "framework/double/DoubleCF.h"
#include "framework/qbe/QBECF.h"
#include "framework/root/ZqForm.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"

using plat::Component;
using plat::WideView;
using plat::data::Field;
namespace ui = plat::ui;

namespace {

constexpr char16_t kUserPagePrefix[] = u"QXRPageSheet";
// This name tells the default page from the user's pages; it shares their prefix, so comparisons
// must use the whole name.
constexpr char16_t kDefaultPage[] = u"QXRPageSheetDefault";
constexpr char16_t kNoneHidden[] = u"NoneInVisibleFields;";

// Whether the ";"-list holds the name as a whole entry.
bool Lists(WideView list, WideView name) {
  // The added separators make the match exact: "QTY" is found in "QTY;PRICE" but not in
  // "QTY2;PRICE". Case matters here, unlike in Without.
  const WideString framed = u";" + WideString(list) + u";";
  return framed.find(u";" + WideString(name) + u";") != WideString::npos;
}

// The list without the names of the other ";"-list, compared ignoring case.
WideString Without(WideView list, WideView names) {
  // Empty entries are dropped and each kept entry ends with a semicolon: "A;b;;C" without "B"
  // gives "A;C;".
  WideString out;
  std::size_t from = 0;
  while (from < list.size()) {
    std::size_t end = list.find(u';', from);
    if (end == WideView::npos) end = list.size();
    const WideView entry = list.substr(from, end - from);
    if (!entry.empty() && !Lists(plat::UpperCase(names), plat::UpperCase(entry))) out += WideString(entry) + u";";
    from = end + 1;
  }
  return out;
}

// The constant must begin and end with a comma, or its first and last names would not match.
bool IsSystemColumn(WideView field) {
  return WideView(c_sSystemColumns).find(u"," + WideString(field) + u",") != WideView::npos;
}

// Three places at least, so that 7 gives "QXRPageSheet007"; from 1000 on the number just grows
// longer.
WideString PageSheetName(int before) {
  WideString number = plat::IntToStr(before);
  while (number.size() < 3) number.insert(0, 1, u'0');
  return kUserPagePrefix + number;
}

}  // namespace

// ---- Sub-detail windows ----------------------------------------------------------------------

const plat::ClassInfo* TfrmDouble::GetMDForm() { return &TZqForm::StaticClass(); }

// Forms are compared by name, not by pointer, so one with the current name changes nothing.
// Passing null when a form is set clears it and still runs the setup.
void TfrmDouble::SetHandForm(ui::Form* Value) {
  if (FHandForm && Value && FHandForm->Name() == Value->Name()) return;
  if (!FHandForm && !Value) return;
  FHandForm = Value;
  SetupSubForm(u"1");
}

void TfrmDouble::SetFootForm(ui::Form* Value) {
  if (FFootForm && Value && FFootForm->Name() == Value->Name()) return;
  if (!FFootForm && !Value) return;
  FFootForm = Value;
  SetupSubForm(u"2");
}

// "1" comes from SetHandForm and "2" from SetFootForm. Only the second touches the layout, while
// both refresh the two key lists and end the creation state.
void TfrmDouble::SetupSubForm(WideView xKind) {
  if (xKind == u"2") {
    if (!FDM || !FDM->FindComponent(u"dsFoot")) ArrangeFootSplitters();
    // A grid as wide as its page would leave no room for the footer area beside it. On a page 800
    // wide, a grid of 800 or more is cut to 700.
    if (dbFoot && dbFoot->Visible() && gdBody1 && tbsBody1 && gdBody1->Width() >= tbsBody1->Width())
      gdBody1->SetWidth(tbsBody1->Width() - 100);
  }
  if (FBrain) {
    FHandKey = FBrain->Server().Value(u"H11_KEY");
    FFootKey = FBrain->Server().Value(u"F11_KEY");
  }
  FCreate = false;
}

// A splitter is shown only along with the panel it belongs to, so none is left standing beside a
// hidden area.
void TfrmDouble::ArrangeFootSplitters() {
  if (sp_foot) sp_foot->SetVisible(dbFoot && dbFoot->Visible());
  if (sp_BodyFoot) {
    const bool shown = dbBodyFoot && dbBodyFoot->Visible();
    sp_BodyFoot->SetVisible(shown);
    // One pixel left of the panel's edge puts the splitter on the body's side of it.
    if (shown) sp_BodyFoot->SetLeft(dbBodyFoot->Left() - 1);
  }
  if (dbFoot && dbFoot->Visible() && gdBody1 && tbsBody1 && gdBody1->Width() >= tbsBody1->Width())
    gdBody1->SetWidth(tbsBody1->Width() - 100);
}

// ---- Category panels -------------------------------------------------------------------------

void TfrmDouble::CollapseHeadDetailPanel(Component* Sender) {
  // Acts only when the panel has just been pinned open, that is when it no longer hides itself,
  // and its site is visible. Other senders are ignored.
  auto* panel = dynamic_cast<ui::DockPanel*>(Sender);
  if (!panel || panel->AutoHide() || !cpHead_D) return;
  ui::WinControl* site = panel->Parent();
  if (site && site->Visible()) cpHead_D->Collapse();
}

ui::DockPanel* TfrmDouble::CreateCollapsingDockPanel(ui::Form* xForm, int xDockType, WideView xCaption) {
  ui::DockPanel* panel = DynamicCreateDockPanel(nullptr, xForm, xDockType, xCaption);
  if (!panel) return nullptr;
  // Set before the handler is bound, so that this first change does not run
  // CollapsingDockPanelChanged.
  panel->SetAutoHide(true);
  panel->OnAutoHideChanged = plat::NotifyEvent::Bind<&TfrmDouble::CollapsingDockPanelChanged>(this);
  return panel;
}

void TfrmDouble::CollapsingDockPanelChanged(Component* Sender) {
  // This handler takes the place of the ordinary one, so it has to call that one itself before the
  // collapsing step.
  DockPanelChanged(Sender);
  CollapseHeadDetailPanel(Sender);
}

// Moves the head, body and footer controls into the category panels. All five group controls must
// exist, or the layout is left as it is.
void TfrmDouble::ArrangeCategoryPanels() {
  if (!CategoryPanelGroup1 || !cpHead_M || !cpHead_D || !cpBody || !cpFooter) return;
  // Without a visible body page the group is hidden and no control changes its parent.
  if (!pgBody || !pgBody->Visible() || pgBody->Height() <= 0) {
    CategoryPanelGroup1->SetVisible(false);
    return;
  }
  // Every size below would run the resize handler half-done.
  plat::NotifyEvent resize = CategoryPanelGroup1->OnResize;
  CategoryPanelGroup1->OnResize = plat::NotifyEvent();
  // Gives the handler back on every way out and then runs it once, so the body height is computed
  // from the final sizes.
  plat::ScopeExit attachAgain([&] {
    CategoryPanelGroup1->OnResize = resize;
    CategoryPanelGroup1Resize(CategoryPanelGroup1);
  });
  CategoryPanelGroup1->SetAlign(ui::alClient);
  CategoryPanelGroup1->SetVisible(true);
  const int header = CategoryPanelGroup1->HeaderHeight();
  auto host = [&](ui::CategoryPanel* panel, ui::WinControl* content) {
    if (!content) {
      panel->SetVisible(false);
      return;
    }
    // Height and visibility are read before the content moves, since its new parent may resize it.
    // Content 120 high under a header of 25 needs a panel of 145.
    panel->SetHeight(content->Height() + header);
    const bool shown = content->Visible() && content->Height() > 0;
    content->SetParent(panel);
    panel->SetVisible(shown);
  };
  host(cpHead_M, pnlHead);
  // No content is placed in this panel here, so it starts hidden; its collapse events are still
  // bound below.
  cpHead_D->SetVisible(false);
  host(cpFooter, pnlFoot);
  if (pgMode) {
    const bool shown = pgMode->Visible() && pgMode->Height() > 0;
    pgMode->SetParent(cpBody);
    cpBody->SetVisible(shown);
  }
  for (ui::CategoryPanel* panel : {cpHead_M, cpHead_D, cpFooter}) {
    // Collapsing or expanding changes a panel's height, and the body has to take up or give back
    // the difference. The body panel is left out because its height is the result.
    panel->OnCollapse = plat::NotifyEvent::Bind<&TfrmDouble::CategoryPanelGroup1Resize>(this);
    panel->OnExpand = plat::NotifyEvent::Bind<&TfrmDouble::CategoryPanelGroup1Resize>(this);
  }
}

void TfrmDouble::CategoryPanelGroup1Resize(Component*) {
  if (!CategoryPanelGroup1 || !cpBody) return;
  try {
    int others = 0;
    for (ui::CategoryPanel* panel : CategoryPanelGroup1->Panels())
      if (panel != cpBody && panel->Visible()) others += panel->Height();
    // The body gets what the visible panels leave: in a group 600 high with panels of 145 and 80
    // it becomes 375.
    cpBody->SetHeight(CategoryPanelGroup1->Height() - others);
  } catch (const std::exception&) {
    // The body keeps its height.
  }
}

void TfrmDouble::cpBodyCollapse(Component*) {
  if (cpBody) cpBody->SetCollapsed(!cpBody->Collapsed());
}

// ---- User pages --------------------------------------------------------------------------------

void TfrmDouble::pgBodyChange(Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm) return;
  plat::data::ControlsOff lines(dm->cdsBody1);
  // The grid setting is loaded first because it can extend the list of hidden fields and change
  // columns; the visibility rules then have the last word.
  DoLoadGridSetting(true);
  ApplyBodyFieldVisibility();
  if (pgBody && tbsBody2 && pgBody->ActivePage() == tbsBody2) SetDisplayStyle();
}

// Fields named in FVisibleBodyUDFField are taken out of both hidden lists first, so they stay
// visible whatever those lists said. The second body page also hides the user's own choice.
bool TfrmDouble::ApplyBodyFieldVisibility() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return true;
  FBodyInvisibleFields = Without(FBodyInvisibleFields, FVisibleBodyUDFField);
  FBodyInitInVisibleFields = Without(FBodyInitInVisibleFields, FVisibleBodyUDFField);
  const bool custom = pgBody && tbsBody2 && pgBody->ActivePage() == tbsBody2;
  const WideString hidden =
      custom ? FUserBodyInvisibleFields + u";" + FBodyInvisibleFields + u";" : FBodyInvisibleFields + u";";
  {
    plat::data::ControlsOff lines(dm->cdsBody1);
    for (Field* f : dm->cdsBody1->Fields()) f->SetVisible(!Lists(hidden, f->FieldName()));
  }
  // Must follow the loop above, which sets the visibility of every field, including those the
  // manager switch controls.
  if (!custom && miManager) dm->SetManagerFieldVisible(miManager->Down());
  return true;
}

// Mode 0 rebuilds the tabs and opens the last user page, 1 and 2 only apply the current page
// again, and 3 loads everything afresh and opens the first page. Other modes just copy the setting
// text.
void TfrmDouble::RebuildUserPages(int xMode) {
  FNewUserPageSetting.SetText(FUserPageSetting2.Text());
  if (!PageCtrl) return;
  auto clearTabs = [&] {
    while (PageCtrl->PageCount() > 0) PageCtrl->Pages(PageCtrl->PageCount() - 1)->Free();
  };
  auto addTab = [&](WideView name, WideView caption) {
    auto* sheet = plat::Create<ui::CxTabSheet>(this);
    // Name and caption are set before the sheet joins the control, because PageCtrlChange relies
    // on both to identify a page.
    sheet->SetName(name);
    sheet->SetCaption(caption);
    sheet->SetPageControl(PageCtrl);
    return sheet;
  };
  auto addPages = [&](const plat::StringList& names, bool valuesList) {
    ui::TabSheet* last = nullptr;
    // Numbering follows the tabs already present, so names stay distinct. For a settings list the
    // caption is the entry's name, which PageCtrlChange later uses to look up the hidden fields.
    for (std::size_t i = 0; i < names.Count(); ++i)
      last = addTab(PageSheetName(PageCtrl->PageCount()), valuesList ? names.NameAt(i) : names[i]);
    return last;
  };
  switch (xMode) {
    case 0: {
      clearTabs();
      ui::TabSheet* last = FUserPageSetting2.Empty() ? nullptr : addPages(FUserPageSetting2, true);
      addTab(kDefaultPage, u"QxrPage");
      if (last) PageCtrl->SetActivePage(last);
      PageCtrlChange(PageCtrl);
      break;
    }
    case 1:
    case 2: PageCtrlChange(PageCtrl); break;
    case 3: {
      PageCtrl->SetVisible(true);
      {
        // While this is set PageCtrlChange returns at once, so half-built tabs do not alter the
        // grid.
        auto loading = plat::SaveAndRestore(FBodyGridLoadingOrNoneSetting, true);
        clearTabs();
        if (!FUserPageSetting2.Empty()) {
          // The user's own setting wins; the section names of FPageSet serve only when it is
          // empty.
          addPages(FUserPageSetting2, true);
        } else if (FPageSet) {
          plat::StringList sections;
          FPageSet->ReadSections(sections);
          addPages(sections, false);
        }
        addTab(kDefaultPage, u"QxrPage");
      }
      // The guard restores the earlier value, which may have been true; PageCtrlChange below would
      // then do nothing.
      FBodyGridLoadingOrNoneSetting = false;
      PageCtrl->SetActivePageIndex(0);
      PageCtrlChange(PageCtrl);
      break;
    }
    default: break;
  }
}

// Applies the active page to the grid: a user page hides its own fields and those hidden by
// design, the default page only the latter.
void TfrmDouble::PageCtrlChange(Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !PageCtrl || !PageCtrl->ActivePage() || FBodyGridLoadingOrNoneSetting) return;
  FBodyInitInVisibleFields = Without(FBodyInitInVisibleFields, FVisibleBodyUDFField);
  ui::TabSheet* page = PageCtrl->ActivePage();
  WideString hidden;
  if (page->Name() != kDefaultPage) {
    // Without settings the columns are left as they are.
    if (FUserPageSetting2.Empty()) return;
    FUserBodyInvisibleFields = Without(FUserPageSetting2.Value(page->Caption()), FVisibleBodyUDFField);
    hidden = FUserBodyInvisibleFields + u";" + FBodyInitInVisibleFields + u";";
  } else {
    hidden = FBodyInitInVisibleFields + u";";
  }
  if (gdBody1DBBTV) {
    plat::data::ControlsOff lines(dm->cdsBody1);
    for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList()) {
      Field* f = column->Field();
      // System columns follow the manager switch in miManagerClick, so a page change must not
      // touch them.
      if (!f || IsSystemColumn(f->FieldName())) continue;
      const bool shown = !Lists(hidden, f->FieldName());
      column->SetVisible(shown);
      f->SetVisible(shown);
      // A user-defined column stretched once must not push the others out.
      if (shown &&
          (f->FieldName().find(u"UDF0") != WideString::npos || f->FieldName().find(u"UDF1") != WideString::npos) &&
          column->Width() > 800)
        column->SetWidth(160);
    }
  }
  // Comes after the loop, so the query form is set up again with the new visibility in place.
  if (FQbeForm && FBrain) FQbeForm->Initialize2(dm->cdsBody1, FBrain->Server().Value(u"D11_TABLE"), dm->BodyKeys());
}

void TfrmDouble::Menu_AddClick(Component*) {
  ShowUserPage(this, 0, PageCtrl, FRequiredFields, FBodyInitInVisibleFields, FUserPageSetting2);
  RebuildUserPages(0);
}

void TfrmDouble::Menu_EditClick(Component*) {
  // The default page is added by RebuildUserPages itself and has no entry in the user's setting,
  // so there is nothing to edit.
  if (!PageCtrl || !PageCtrl->ActivePage() || PageCtrl->ActivePage()->Name() == kDefaultPage) return;
  ShowUserPage(this, 1, PageCtrl, FRequiredFields, FBodyInitInVisibleFields, FUserPageSetting2);
  RebuildUserPages(1);
}

void TfrmDouble::Menu_DelClick(Component*) {
  // For the same reason the default page cannot be deleted.
  if (!PageCtrl || !PageCtrl->ActivePage() || PageCtrl->ActivePage()->Name() == kDefaultPage) return;
  ShowUserPage(this, 2, PageCtrl, FRequiredFields, FBodyInitInVisibleFields, FUserPageSetting2);
  RebuildUserPages(2);
}

// ---- Body grid layouts -------------------------------------------------------------------------

WideString TfrmDouble::GetGridViewDataPath() {
  // Serves when the entry is absent and also when reading the configuration throws, as path
  // already holds it.
  const WideString fallback = plat::os::IncludeTrailingBackslash(FExportPath) + u"C_Data";
  WideString path = fallback;
  try {
    plat::os::IniFile ini(TStavorIniC().IniFileName());
    path = ini.ReadString(u"Client Components", u"GridViewDataPath", fallback);
  } catch (const std::exception&) {
    // Without a readable configuration the export folder serves.
  }
  // The result always ends in a backslash, so callers can append a file name directly. The folder
  // is created if needed.
  path = plat::os::IncludeTrailingBackslash(path);
  plat::os::ForceDirectories(path);
  return path;
}

// After the inherited load, columns that came out hidden are recorded as hidden by design. This is
// skipped while FBodyInvisibleFields has entries.
void TfrmDouble::DoLoadGridSetting(bool xSetInitField) {
  TfrmSingle::DoLoadGridSetting(xSetInitField);
  if (!FBodyInvisibleFields.empty() || !gdBody1DBBTV) return;
  TdmDouble* dm = DoubleDM();
  for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList()) {
    Field* f = column->Field();
    // Manager fields are hidden by their switch, not by design, so they must not enter the list.
    if (column->Visible() || !f || (dm && dm->ChkManagerField(f->FieldName()))) continue;
    // The test keeps repeated loads from adding a name twice. The semicolon goes in front here and
    // behind elsewhere; Lists copes with both.
    if (!Lists(FBodyInitInVisibleFields, f->FieldName())) FBodyInitInVisibleFields += u";" + f->FieldName();
  }
  // Makes the list non-empty even though no field is hidden.
  if (FBodyInitInVisibleFields.empty()) FBodyInitInVisibleFields = kNoneHidden;
}

void TfrmDouble::SetBodyFieldDesignedHidden(WideView xName, bool xHidden) {
  // Removing the name first means that it is listed once at most, however often this is called.
  FBodyInitInVisibleFields = Without(FBodyInitInVisibleFields, xName);
  if (xHidden) FBodyInitInVisibleFields += WideString(xName) + u";";
}

bool TfrmDouble::SetGridSetting2DB(plat::StringList& xData) {
  const bool stored = TfrmSingle::SetGridSetting2DB(xData);
  TdmDouble* dm = DoubleDM();
  // The user's hidden fields are added as a section of their own, named after the body dataset,
  // and only to data that was stored and is not empty.
  if (stored && xData.Count() > 0 && dm) {
    xData.Add(u"[" + dm->cdsBody1->Name() + u"UserInvisibleFields]");
    xData.Add(u"UserInvisibleFields=" + FUserBodyInvisibleFields);
  }
  return stored;
}

// Brings the order of the dataset's fields in line with the columns the user has arranged.
void TfrmDouble::SetFieldSortbyGridColumn() {
  TfrmSingle::SetFieldSortbyGridColumn();
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV) return;
  plat::data::ControlsOff lines(dm->cdsBody1);
  try {
    const std::vector<plat::dbui::GridBand*>& bands = gdBody1DBBTV->BandList();
    const int firstBand = bands.empty() ? 0 : static_cast<int>(bands.front()->Columns().size());
    // The test comes before the decrement, so the unsigned counter ends cleanly at band 0 and an
    // empty list is skipped.
    for (std::size_t b = bands.size(); b-- > 0;) {
      const std::vector<plat::dbui::GridColumn*> columns = bands[b]->Columns();
      // Column positions start at 0 in each band, so later bands are moved past the first: with
      // three columns there, position 1 in the second band gives index 4.
      const int offset = b == 0 ? 0 : firstBand;
      for (std::size_t c = columns.size(); c-- > 0;) {
        plat::dbui::GridItemDataBinding* binding = columns[c]->DataBinding();
        Field* f = binding ? dm->cdsBody1->FindField(binding->FieldName()) : nullptr;
        if (f && columns[c]->Position()) f->SetIndex(columns[c]->Position()->ColIndex() + offset);
      }
    }
  } catch (const std::exception& e) {
    // A failure is only logged; fields moved before it keep their new index.
    WriteAlertLog(GetProgramID(), u"frmDouble SetFieldSortbyGridColumn error!" + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmDouble::miManagerClick(Component* Sender) {
  TfrmSingle::miManagerClick(Sender);
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV) return;
  const bool shown = miManager && miManager->Down();
  plat::data::ControlsOff lines(dm->cdsBody1);
  // Covers exactly the columns that PageCtrlChange leaves alone.
  for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList())
    if (Field* f = column->Field(); f && IsSystemColumn(f->FieldName())) column->SetVisible(shown);
}

void TfrmDouble::NG2Click(Component* Sender) {
  // Pages and the dialog text are renewed before the inherited handler runs, so it works with the
  // current setting.
  RebuildUserPages(3);
  FSimpleBodyDlgStreamStr = FUserPageSetting2.Text();
  TfrmSingle::NG2Click(Sender);
}

void TfrmDouble::btnMSGClick(Component*) {
  // Without a voucher style field the style becomes empty, so no earlier value lingers.
  FMessageVoucherStyle = FVoucherStyleField ? FVoucherStyleField->AsWideString() : WideString();
}
