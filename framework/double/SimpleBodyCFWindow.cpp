// The sub-detail window: the dock contract, its handlers, and the grid's mouse, editor and focus.
#include "framework/double/SimpleBodyCF.h"
#include "framework/double/SimpleBodyCFPrivate.h"
#include "framework/kernel/KnlBase.h"

#include <algorithm>
#include <exception>

#include "framework/kernel/KnlDouble.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DetailLevels.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridFilter.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/KnlRadical.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
using simplebody::Enable;

// ---- The dock contract ----------------------------------------------------------------------

WideString TfrmSimpleBody::SimpleBodyParentDataSetName() const {
  return FParentDataSet ? FParentDataSet->Name() : WideString();
}

// The text is only kept here. FormShow restores it into the grid on the window's first show; once
// FExecuted is true, FormShow no longer reads it.
void TfrmSimpleBody::SetSimpleBodyGridViewText(WideView xText) { FSimpleBodyGridViewStream = WideString(xText); }

void TfrmSimpleBody::PrepareForDock(bool xExportOutPower) {
  // The window and the contract each carry an FEmbed of their own, so both are set to keep code
  // that reads either one in agreement.
  TfrmRadical::FEmbed = true;
  TSimpleBodyContract::FEmbed = true;
  ExportOutPower = xExportOutPower;
  if (dxRibbon1) dxRibbon1->Hide();
  if (Status) Status->Hide();
  if (DockToolBar) DockToolBar->SetVisible(true);
}

void TfrmSimpleBody::DockFitColumnsClick(Component*) {
  if (DBGridDBBTV) DBGridDBBTV->ApplyBestFit(DBGrid ? DBGrid->GetFont() : GetFont());
}

void TfrmSimpleBody::DockFilterRowClick(Component*) {
  if (!DBGridDBBTV) return;
  // Showing and hiding the row both start from an empty filter, so hiding it can't leave rows
  // filtered by a condition the user no longer sees.
  DBGridDBBTV->Filter().Clear();
  DBGridDBBTV->SetFilterRowVisible(!DBGridDBBTV->FilterRowVisible());
  if (FFilterRowContains) return;
  for (plat::dbui::GridColumn* column : DBGridDBBTV->ColumnList()) column->SetFilterRowContains(true);
  FFilterRowContains = true;
}

// ---- Window handlers ------------------------------------------------------------------------

void TfrmSimpleBody::FormShow(Component* Sender) {
  TfrmBase::FormShow(Sender);
  TfrmBase* owner = OwnerWindow();
  if (!FExecuted) {
    WideString layout = FSimpleBodyGridViewStream;
    // The window's own text is kept when it is filled and FEventReSet is true, or when there is no
    // owner. Otherwise the owner's stored text is searched for this class's section, and a missing
    // section leaves the own text in place.
    if ((layout.empty() || !FEventReSet) && owner) {
      const WideString tag = ClassName().substr(1);
      const WideString& stored = owner->FSimpleBodyDlgGridViewStream;
      const std::size_t open = stored.find(u"[" + tag + u"]");
      const std::size_t close = stored.find(u"[/" + tag + u"]");
      // With tag "abc" and stored text "[abc]xy[/abc]", open is 0 and close is 7: the content
      // starts at 0 + 3 + 2 = 5 and is 7 - 0 - 3 - 2 = 2 long, "xy". The sizes are unsigned, so
      // without the last test a close mark lying before the content would wrap to a huge length.
      if (open != WideString::npos && close != WideString::npos && open + tag.size() + 2 <= close)
        layout = stored.substr(open + tag.size() + 2, close - open - tag.size() - 2);
    }
    if (!layout.empty() && DBGridDBBTV) {
      try {
        plat::MemoryStream stream;
        plat::WriteStreamText(stream, layout);
        // Writing leaves the position at the end, so it goes back to the start before the grid
        // reads.
        stream.SetPosition(0);
        DBGridDBBTV->RestoreFromStream(stream);
      } catch (const std::exception&) {
        // A layout that no longer fits leaves the designed grid.
      }
    }
    SetSimpleBodyPercentMasks();
  }
  if (BarG_Edit) BarG_Edit->SetVisible(false);
  if (BarG_Print) BarG_Print->SetVisible(false);
  SetButtomState();
  // Comes after SetButtomState so that these values win for the two dock buttons: outside edit
  // mode, editing can start only while RootEditing holds, and there is nothing to save.
  if (!FIndependenceControl && !FRedact) {
    Enable(btnRedact_Dock, RootEditing());
    Enable(btnSave_Dock, false);
  }
  if (!Embedded()) {
    // A dialog on an empty list of an editable document starts in edit
    // mode with a first row.
    SetRedact(RootEditing() && FcdsSimpleBody && FcdsSimpleBody->Active() && FcdsSimpleBody->IsEmpty());
    // A width changed and given back lays the grid out again for the rows
    // the edit mode may have added.
    SetWidth(Width() + 2);
    SetWidth(Width() - 2);
    try {
      if (!ActiveControl() && DBGrid && DBGrid->CanFocus()) DBGrid->SetFocus();
    } catch (const std::exception&) {
      // Focus is a convenience.
    }
  } else {
    if (!FExecuted) PutRedactButtonFirst();
    // The main window focuses a sub-detail list by focusing its panel.
    if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent()))
      panel->OnEnter = plat::NotifyEvent::Bind<&TfrmSimpleBody::DockPanelEnter>(this);
  }
  // Set last, because the layout and button steps above still test it to recognise the first show.
  FExecuted = true;
}

void TfrmSimpleBody::PutRedactButtonFirst() {
  if (!DockToolBar || !btnRedact_Dock) return;
  plat::ui::BarItemLinks& links = DockToolBar->ItemLinks();
  const int at = links.IndexOfItem(btnRedact_Dock);
  // Covers two cases at once: -1 when the toolbar has no such link, and 0 when the button is
  // already first.
  if (at <= 0) return;
  links.Items(at)->Free();
  links.Insert(0, btnRedact_Dock);
}

void TfrmSimpleBody::FormActivate(Component* Sender) {
  // Taken over before the inherited handler runs, so that it already finds the owner's phase and
  // required fields.
  if (TfrmBase* owner = OwnerWindow()) {
    SetDataPhase(owner->FDataPhase);
    FRequiredFields = owner->FRequiredFields;
  }
  TfrmBase::FormActivate(Sender);
}

// The data module is the main window's: closing this window leaves its
// connection alone.
void TfrmSimpleBody::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  TdmRadical* dm = FDM;
  FDM = nullptr;
  // Brings FDM back on each way out, an exception from the inherited handler included; later
  // handlers test it for null.
  plat::ScopeExit back([&] { FDM = dm; });
  TfrmBase::FormClose(Sender, Action);
}

void TfrmSimpleBody::FormCloseQuery(Component*, bool& CanClose) {
  CanClose = true;
  // Nothing here refuses the close; a row still in edit is posted so that its input isn't dropped
  // with the window.
  if (IsDataSetEditing(FcdsSimpleBody)) FcdsSimpleBody->Post();
}

void TfrmSimpleBody::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  if (FRedact && (Key == plat::ui::VK_F2 || Key == plat::ui::VK_F3 || Key == plat::ui::VK_F4)) {
    // The pick window would cover an auto-hidden panel; the filter row
    // takes conditions, not picked values.
    PinDockPanel();
    if (DBGridDBBTV && DBGridDBBTV->IsFilterRowFocused()) plat::Abort();
  }
  TfrmRadical::FormKeyDown(Sender, Key, Shift);
  // Key is passed by reference, so an Escape that the inherited handler has set to 0 goes no
  // further. In browse state Escape closes a dialog but leaves an embedded window open; on a row
  // in edit it cancels, and a false from DoMyCancel aborts the key.
  if (Key != plat::ui::VK_ESCAPE || !FDM || !FcdsSimpleBody) return;
  if (FcdsSimpleBody->State() == plat::data::dsBrowse) {
    if (!Embedded()) DoMyClose();
  } else if (IsDataSetEditing(FcdsSimpleBody) && !DoMyCancel(true)) {
    plat::Abort();
  }
}

void TfrmSimpleBody::DBGridEnter(Component*) {
  TfrmBase* owner = OwnerWindow();
  // An embedded window catches up with the owner's phase when its grid is entered; the comparison
  // spares SetDataPhase when both already agree.
  if (Embedded() && owner && owner->FDataPhase != FDataPhase) SetDataPhase(owner->FDataPhase);
}

// Typing into a cell of an editable column starts the row's edit, while
// the document and this window both edit.
void TfrmSimpleBody::EditSimpleBodyOnCell() {
  if (!ActiveControl() || !FcdsSimpleBody || !FRedact || IsDataSetEditing(FcdsSimpleBody)) return;
  const TDataPhase phase = OwnerDataPhase();
  if (phase != dpEdit && phase != dpInsert) return;
  plat::dbui::GridColumn* column = DBGridDBBTV ? DBGridDBBTV->FocusedColumn() : nullptr;
  Field* field = column ? column->Field() : nullptr;
  if (field && !field->ReadOnly() && FcdsSimpleBody->Active() && !FcdsSimpleBody->IsEmpty()) FcdsSimpleBody->Edit();
}

void TfrmSimpleBody::DBGridDBBTVKeyDown(Component*, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  if (!FcdsSimpleBody) return;
  // An exact match: Ctrl+Shift+C is not ctrlOnly, while the delete test below accepts Ctrl with
  // other shift keys held.
  const bool ctrlOnly = Shift == plat::ui::ShiftState{plat::ui::ssCtrl};
  if (Key == plat::ui::VK_DELETE && Shift.Contains(plat::ui::ssCtrl)) {
    if (!FRedact) return;
    if (FcdsSimpleBody->Active() && !FcdsSimpleBody->IsEmpty() &&
        FBrain->ZqMessage(u"C", u"000005") == plat::ui::mrOk) {
      // A row still being inserted isn't stored yet, so cancelling it is the whole deletion. A row
      // in edit first drops its pending changes and is then deleted.
      if (FcdsSimpleBody->State() == plat::data::dsInsert) {
        FcdsSimpleBody->Cancel();
      } else {
        if (FcdsSimpleBody->State() == plat::data::dsEdit) FcdsSimpleBody->Cancel();
        FcdsSimpleBody->Delete();
      }
    }
    // Cleared whether or not the user agreed, so that the grid's own handling of the key can't
    // follow.
    Key = 0;
    return;
  }
  if (Key == plat::ui::VK_RETURN && !Embedded() && !IsDataSetEditing(FcdsSimpleBody)) {
    Close();
    return;
  }
  // While ExportOutPower is false, Ctrl+C is swallowed so that the grid can't copy its rows to the
  // clipboard.
  if (Key == u'C' && ctrlOnly && !ExportOutPower) {
    Key = 0;
    return;
  }
  if (Key != plat::ui::VK_LEFT && Key != plat::ui::VK_UP && Key != plat::ui::VK_DOWN) EditSimpleBodyOnCell();
}

void TfrmSimpleBody::NG2Click(Component*) {
  if (TfrmBase* owner = OwnerWindow()) owner->DoFieldsDisplay();
}

void TfrmSimpleBody::miFirstClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->First();
}
void TfrmSimpleBody::miPriorClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->Prior();
}
void TfrmSimpleBody::miNextClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->Next();
}
void TfrmSimpleBody::miLastClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->Last();
}

// ---- Grid mouse, editor and focus -----------------------------------------------------------

void TfrmSimpleBody::DBGridDBBTVKeyUp(Component*, plat::ui::Word&, plat::ui::ShiftState) {
  FSimplePressShiftOrCtrl = false;
  FOnSimpleBodyNewRecord = false;
}

void TfrmSimpleBody::DBGridDBBTVMouseDown(Component*, plat::ui::ShiftState Shift) {
  EditSimpleBodyOnCell();
  FSimplePressShiftOrCtrl = Shift.Contains(plat::ui::ssShift) || Shift.Contains(plat::ui::ssCtrl);
  // Only the left button changes the option: with Shift or Ctrl held it is passed true, on a plain
  // click false. A right click leaves it as it was.
  if (Shift.Contains(plat::ui::ssLeft)) SetMultiSelOption(FSimplePressShiftOrCtrl);
}

void TfrmSimpleBody::DBGridDBBTVInitEdit(Component*, plat::dbui::GridColumn*, plat::ui::CustomEdit* AEdit) {
  if (!AEdit) return;
  const TDataPhase phase = OwnerDataPhase();
  // Both conditions must hold for typing. In dpEdit with FRedact false, for example, the editor is
  // still read-only.
  AEdit->SetReadOnly(!((phase == dpEdit || phase == dpInsert) && FRedact));
}

void TfrmSimpleBody::DBGridDBBTVEditKeyPress(Component*, plat::dbui::GridColumn* AItem, plat::ui::CustomEdit* AEdit,
                                             plat::WideChar& Key) {
  try {
    if (!FDM) return;
    TfrmBase* owner = OwnerWindow();
    const Variant env = owner ? owner->GetEnvData() : Variant();
    // Element 2 is read below, so an array ending at index 1 stops here and the key goes through
    // unchanged.
    if (!env.IsArray() || plat::VarArrayHighBound(env, 1) < 2) return;
    StepOverPercentSeparator(AItem, AEdit, Key, FDM->PercentFieldEditMask(), plat::VarToStr(env[2]));
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DBGridDBBTVEditKeyPress error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmSimpleBody::DBGridDBBTVCellDblClick(Component*) {
  if (DBGrid) DBGrid->ShowEdit();
}

void TfrmSimpleBody::DBGridDBBTVDblClick(Component* Sender) {
  if (!Embedded()) DBGridDblClick(Sender);
}

void TfrmSimpleBody::DBGridDblClick(Component*) {
  if (DoubleClickToClose && !IsDataSetEditing(FcdsSimpleBody)) Close();
}

void TfrmSimpleBody::DBGridExit(Component*) {
  if (!Embedded() || !FRedact) return;
  // Focus goes back to the grid before Abort breaks off the exit event, so the user stays in an
  // embedded list until FRedact is off.
  if (DBGrid && DBGrid->CanFocus()) DBGrid->SetFocus();
  plat::Abort();
}

void TfrmSimpleBody::SimpleBodyButtonEditClick(Component* Sender) {
  if (!FRedact) return;
  PinDockPanel();
  SimpleBodyCustomDlg(Sender);
}

void TfrmSimpleBody::SimpleBodyCustomDlg(Component* Sender) {
  // OpenF2Window gets VK_F2 when a row is in edit and 0 otherwise. A Sender that isn't a windowed
  // control is replaced by the active control.
  plat::ui::Word key = IsDataSetEditing(FcdsSimpleBody) ? plat::ui::VK_F2 : 0;
  auto* control = dynamic_cast<plat::ui::WinControl*>(Sender);
  OpenF2Window(key, control ? control : ActiveControl());
}

void TfrmSimpleBody::DockPanelEnter(Component* Sender) {
  FocusSimpleBodyGrid(dynamic_cast<plat::ui::WinControl*>(Sender));
}

namespace {

bool IsGridViewClass(const Component* c) {
  return c && (c->ClassName() == u"TcxGridDBBandedTableView" || c->ClassName() == u"TcxGridDBTableView");
}

// A grid site and a focused grid stand for the view they show.
Component* ViewOf(Component* c) {
  if (auto* site = dynamic_cast<plat::dbui::GridSite*>(c)) return site->GridView();
  if (auto* grid = dynamic_cast<plat::dbui::Grid*>(c)) return grid->ActiveView();
  return c;
}

}  // namespace

void TfrmSimpleBody::GetActiveControlIsDBGrid(Component* AControl, bool& xisGrid, bool& xisDBGrid) {
  xisGrid = false;
  xisDBGrid = false;
  Component* c = AControl;
  // Looks at the control, its owner and the owner's owner, because the focused control may be an
  // editor inside the grid. The first grid view found decides both flags: one with another name
  // gives xisGrid true and xisDBGrid false.
  for (int step = 0; c && step <= 2; ++step, c = c->Owner()) {
    Component* view = ViewOf(c);
    if (!IsGridViewClass(view)) continue;
    xisGrid = true;
    xisDBGrid = view->Name() == u"DBGridDBBTV";
    return;
  }
}

Field* TfrmSimpleBody::OwnGridPickField(plat::ui::WinControl* ActiveCtrl) {
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!rows || !rows->Active() || !DBGridDBBTV) return nullptr;
  bool isGrid = false, isOwnGrid = false;
  if (ActiveCtrl)
    GetActiveControlIsDBGrid(ActiveCtrl, isGrid, isOwnGrid);
  else
    isOwnGrid = DBGrid && DBGrid->Focused();
  if (!isOwnGrid) return nullptr;
  // The row goes into edit before the column is looked up, so the dataset can be in edit even when
  // no column has the focus and nullptr comes back.
  if (!IsDataSetEditing(rows)) rows->Edit();
  plat::dbui::GridColumn* column = DBGridDBBTV->FocusedColumn();
  return column ? column->Field() : nullptr;
}

// Tries three sources in turn and takes the first that answers: a help number set on the control,
// returned without the prefix, then the cdsMain field it is bound to, then the focused grid
// column.
WideString TfrmSimpleBody::EncodeContext(WideView xPrix) {
  const WideString prefix(xPrix);
  const WideString none = prefix + u"0000";
  plat::ui::WinControl* active = ActiveControl();
  if (!Active() || !active) return none;
  if (active->HasProperty(u"HelpContext")) {
    const int number = GetOrdPropValue(active, u"HelpContext");
    if (number != 0) return plat::IntToStr(number);
  }
  const WideString dataField = GetStrPropValue(active, u"DataField");
  if (!dataField.empty()) {
    auto* source = dynamic_cast<plat::data::DataSource*>(plat::GetObjectProperty(*active, u"DataSource"));
    DataSet* ds = source ? source->DataSet() : nullptr;
    // Copy counts from 1, so "MA001" gives "001" and the result is the prefix plus "1001". A
    // control bound to another dataset goes on to the grid search.
    if (ds && plat::SameText(ds->Name(), u"cdsMain")) return prefix + u"1" + plat::Copy(dataField, 3, 3);
  }
  Component* c = active;
  for (int step = 0; c && step <= 2; ++step, c = c->Owner()) {
    Component* view = ViewOf(c);
    if (!view || view->ClassName() != u"TcxGridDBBandedTableView") continue;
    auto* table = dynamic_cast<plat::dbui::TableView*>(view);
    plat::dbui::GridColumn* column = table ? table->FocusedColumn() : nullptr;
    Field* field = column ? column->Field() : nullptr;
    // The first banded view ends the search. With no focused column the field name is empty and
    // just the prefix and "1" come back.
    return prefix + u"1" + plat::Copy(field ? field->FieldName() : WideString(), 3, 3);
  }
  return none;
}
