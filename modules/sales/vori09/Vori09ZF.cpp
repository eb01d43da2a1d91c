#include "modules/sales/vori09/Vori09ZF.h"

#include <exception>
#include <initializer_list>

#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::Component;
using plat::WideString;
using plat::WideView;
using plat::data::Field;

const plat::ClassInfo& TfrmVori09ZF::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmVori09ZF>(u"TfrmVori09ZF", TfrmZqDialog::StaticClass()).Register();
  return info;
}
PLAT_REGISTER_CLASS(TfrmVori09ZF);

namespace {

// The line fields the dialog shows; every other one it hides.
bool ZfShown(WideView name) {
  for (const char16_t* shown : {u"TJ003", u"TJ041", u"TJ042", u"TJ078"})
    if (name == shown) return true;
  return false;
}

// The columns whose F2 opens the return window's pick window.
bool ZfPicked(WideView name) { return name == u"TJ041" || name == u"TJ042" || name == u"TJ078"; }

}  // namespace

TfrmVori09* TfrmVori09ZF::Window() const { return dynamic_cast<TfrmVori09*>(Owner()); }

// ---- Showing ----------------------------------------------------------------------------------

void TfrmVori09ZF::Loaded() {
  TfrmZqDialog::Loaded();
  if (!gdBody2DBBTV) return;
  if (TfrmVori09* w = Window(); w && w->dm()) gdBody2DBBTV->DBController()->SetDataSource(w->dm()->dsBody1);
  // A picked column's button opens its pick window as F2 on the cell does.
  for (plat::dbui::GridColumn* column : gdBody2DBBTV->ColumnList()) {
    auto* buttons = dynamic_cast<plat::dbui::ButtonEditProperties*>(column->Properties());
    if (!buttons || !column->DataBinding() || !ZfPicked(column->DataBinding()->FieldName())) continue;
    buttons->OnButtonClick = plat::dbui::ButtonClickEvent::From([this](Component* Sender, int) {
      plat::ui::Word key = plat::ui::VK_F2;
      plat::ui::Control* control = Sender ? Sender->AsControl() : nullptr;
      OpenF2Window(key, control ? control->AsWinControl() : nullptr);
    });
  }
}

void TfrmVori09ZF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  if (!m) return;
  FFieldData.Clear();
  FHolding = true;
  w->G_Valid4 = false;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const bool signedBack = m->cdsMain->FieldByName(u"TI055")->AsWideString() == u"Y";
  {
    plat::data::ControlsOff off(body);
    for (Field* f : body->Fields()) {
      const WideString name = f->FieldName();
      if (!ZfShown(name)) {
        if (f->Visible()) FFieldData.Add(name);
        f->SetVisible(false);
        continue;
      }
      if (name == u"TJ003") continue;
      FShownReadOnly.emplace_back(f, f->ReadOnly());
      // Booked or billed: the invoice stays as booked; the sign-back date
      // only of a return signed back.
      f->SetReadOnly(name == u"TJ078" ? !signedBack : w->FCHECK_ACRTA);
    }
  }
  gdBody2DBBTV->DBController()->SetDataSource(m->dsBody1);
  if (!m->CopyBodyToClone()) throw plat::Exception(u"Edit:Copy Body Clone Error!!");
  FCHECK_EIN = w->FCREATE_EINCHECK && IsSysInUse(w->SysList(), u"EIN");
}

void TfrmVori09ZF::FormActivate(Component* Sender) {
  TfrmZqDialog::FormActivate(Sender);
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  if (m && !m->CopyBodyToClone()) throw plat::Exception(u"Copy Body Clone Error!!");
}

void TfrmVori09ZF::Release() {
  if (!FHolding) return;
  FHolding = false;
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  if (w) w->G_Valid4 = true;
  gdBody2DBBTV->DBController()->SetDataSource(nullptr);
  if (!m) return;
  // What the dialog hid comes back: the window's grid shows its columns as
  // before.
  {
    plat::data::ControlsOff off(m->cdsBody1);
    for (const WideString& name : FFieldData)
      if (Field* f = m->cdsBody1->FindField(name)) f->SetVisible(true);
    for (const auto& [field, readOnly] : FShownReadOnly) field->SetReadOnly(readOnly);
  }
  FFieldData.Clear();
  FShownReadOnly.clear();
}

// ---- Keys and navigation --------------------------------------------------------------------

bool TfrmVori09ZF::GetActiveControlIsUsedGrid(Component* AControl, Component* UsedControl, bool& xisGrid) {
  xisGrid = false;
  Component* c = AControl;
  for (int level = 0; level < 3 && c; ++level, c = c->Owner()) {
    Component* view = c;
    // A grid, or its site, stands for its view.
    if (auto* grid = dynamic_cast<plat::dbui::Grid*>(c)) view = grid->ActiveView();
    if (!dynamic_cast<plat::dbui::TableView*>(view)) continue;
    xisGrid = true;
    if (UsedControl && view->Name() == UsedControl->Name()) return true;
  }
  return false;
}

void TfrmVori09ZF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  TfrmVori09* w = Window();
  bool isGrid = false;
  if (!w || !GetActiveControlIsUsedGrid(ActiveCtrl, gdBody2DBBTV, isGrid)) return;
  plat::dbui::GridColumn* column = gdBody2DBBTV->FocusedColumn();
  Field* field = column ? column->Field() : nullptr;
  if (!field || !ZfPicked(field->FieldName())) return;
  w->gdBody1DBBTV->SetFocusedColumn(w->gdBody1DBBTV->GetColumnByFieldName(field->FieldName()));
  // The window's pick of a line is its grid's: the grid takes the focus
  // there first.
  if (w->gdBody1->CanFocus()) w->SetActiveControl(w->gdBody1);
  // The window opens its pick windows in browse too while the dialog
  // edits the return.
  const bool allowed = w->FAllowDirectOpenF2Window;
  w->FAllowDirectOpenF2Window = true;
  plat::ScopeExit back([w, allowed] { w->FAllowDirectOpenF2Window = allowed; });
  plat::ui::Word key = Key;
  w->OpenF2Window(key, w->gdBody1);
}

void TfrmVori09ZF::btnFirstClick(Component*) {
  if (TfrmVori09* w = Window(); w && w->dm()) w->dm()->cdsBody1->First();
}

// 上一筆 goes to the next line and 下一筆 to the line before, as they
// always have.
void TfrmVori09ZF::btnPriorClick(Component*) {
  if (TfrmVori09* w = Window(); w && w->dm()) w->dm()->cdsBody1->Next();
}

void TfrmVori09ZF::btnNextClick(Component*) {
  if (TfrmVori09* w = Window(); w && w->dm()) w->dm()->cdsBody1->Prior();
}

void TfrmVori09ZF::btnLastClick(Component*) {
  if (TfrmVori09* w = Window(); w && w->dm()) w->dm()->cdsBody1->Last();
}

// ---- Closing ----------------------------------------------------------------------------------

void TfrmVori09ZF::FormCloseQuery(Component*, bool&) {
  TfrmVori09* w = Window();
  TdmVori09* m = w ? w->dm() : nullptr;
  plat::ScopeExit release([this] { Release(); });
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  if (GetModalResult() != plat::ui::mrOk) {
    // Lines posted while moving through the grid go too: the window in
    // browse shows the return as stored.
    body->Cancel();
    head->CancelUpdates();
    return;
  }
  w->G_Valid4 = true;
  const bool headReadOnly = head->ReadOnly(), bodyReadOnly = body->ReadOnly();
  head->SetReadOnly(false);
  body->SetReadOnly(false);
  plat::ScopeExit readOnly([&] {
    head->SetReadOnly(headReadOnly);
    body->SetReadOnly(bodyReadOnly);
  });
  bool saved = false;
  // A refused save leaves nothing of the dialog's changes behind: the
  // window shows the return as stored.
  plat::ScopeExit refused([&] {
    if (saved) return;
    SetModalResult(plat::ui::mrCancel);
    if (IsDataSetEditing(body)) body->Cancel();
    if (IsDataSetEditing(head)) head->Cancel();
    head->CancelUpdates();
  });
  if (IsDataSetEditing(body)) body->Post();
  bool signedBack = false;
  {
    plat::data::ControlsOff off(body);
    const plat::data::Bookmark here = body->GetBookmark();
    for (body->First(); !body->Eof() && !signedBack; body->Next())
      signedBack = !body->FieldByName(u"TJ078")->AsWideString().empty();
    if (body->BookmarkValid(here)) body->GotoBookmark(here);
  }
  if (!IsDataSetEditing(head)) head->Edit();
  head->FieldByName(u"TI055")->SetAsString(signedBack ? u"Y" : u"N");
  head->Post();
  // The save's own refusals were shown by the save; whatever else stops it
  // is shown here, and either way the dialog ends without OK.
  try {
    saved = w->DoMySave();
  } catch (const plat::AbortError&) {
  } catch (const std::exception& e) {
    plat::HandleEventException(e);
  }
}

// ---- Entry ------------------------------------------------------------------------------------

bool ShowVori09ZF(Component* AOwner) {
  plat::Owned<TfrmVori09ZF> dlg(plat::Create<TfrmVori09ZF>(AOwner));
  plat::ScopeExit release([&] { dlg->Release(); });
  return dlg->ShowModal() == plat::ui::mrOk;
}
