// The header/body window's body grid: its keys, entering and leaving it,
// new and deleted lines, clipboard copies, the filter row, column widths
// and the status-bar texts of the current line.
#include <algorithm>
#include <exception>

#include "framework/double/DoubleCF.h"
#include "framework/kernel/KnlBase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
namespace ui = plat::ui;

// ---- Which grid is active -----------------------------------------------------------------

namespace {

// The component examined for a control: a grid site stands for its view,
// and so does the platform's grid, which holds the focus itself where its
// site would.
// The class names are compared first: they are kept texts, and the casts
// cost far more on the way up from every key's control.
Component* Examined(Component* c) {
  // If a name matches but the cast or lookup behind it doesn't apply, the component itself is
  // returned.
  const WideView name = c->ClassName();
  if (name == WideView(u"TcxGridSite"))
    if (auto* site = dynamic_cast<plat::dbui::GridSite*>(c)) return site->GridView();
  if (name == WideView(u"TcxGrid"))
    if (auto* grid = dynamic_cast<plat::dbui::Grid*>(c)) return grid->ActiveView();
  return c;
}

// Null is accepted because Examined hands on whatever GridView or ActiveView returns. Just these
// two view classes count as a grid; a view of another class is passed over by both walks below.
bool IsGridView(const Component* c) {
  if (!c) return false;
  const WideView name = c->ClassName();
  return name == WideView(u"TcxGridDBBandedTableView") || name == WideView(u"TcxGridDBTableView");
}

}  // namespace

// Walks from the control up through its owners, three levels at most, the control itself included.
// Both flags are written on every call. A view with another name sets xisGrid and the walk goes
// on, so the result can be "a grid, but not the body grid".
void TfrmDouble::GetActiveControlIsBody1Grid(Component* AControl, bool& xisGrid, bool& xisBodyGrid) {
  xisGrid = false;
  xisBodyGrid = false;
  Component* c = AControl;
  for (int level = 0; level < 3 && c; ++level, c = c->Owner()) {
    Component* examined = Examined(c);
    if (!IsGridView(examined)) continue;
    xisGrid = true;
    if (examined->Name() == u"gdBody1DBBTV") {
      xisBodyGrid = true;
      return;
    }
  }
}

// The same three-level walk, but against a view given by the caller. Names are compared, not
// addresses. With a null UsedControl the result is false, while xisGrid still tells whether a grid
// view was met.
bool TfrmDouble::GetActiveControlIsUsedGrid(Component* AControl, Component* UsedControl, bool& xisGrid) {
  xisGrid = false;
  Component* c = AControl;
  for (int level = 0; level < 3 && c; ++level, c = c->Owner()) {
    Component* examined = Examined(c);
    if (!IsGridView(examined)) continue;
    xisGrid = true;
    if (UsedControl && examined->Name() == UsedControl->Name()) return true;
  }
  return false;
}

// ---- Keys of the window ----------------------------------------------------------------------

void TfrmDouble::FormKeyDown(Component* Sender, ui::Word& Key, ui::ShiftState Shift) {
  // The branches are tried in order, and the first that fits ends the handling. A branch that uses
  // up or refuses a key sets Key to 0; what no branch claims goes to TfrmSingle.
  TdmDouble* dm = DoubleDM();
  bool isGrid = false, isBodyGrid = false;
  if (ActiveControl()) GetActiveControlIsBody1Grid(ActiveControl(), isGrid, isBodyGrid);
  const bool ctrl = Shift.Contains(ui::ssCtrl);
  if (dm) {
    // isGrid is enough here, not isBodyGrid: with the focus in another grid view, Escape still
    // concerns the open body line.
    if (Key == ui::VK_ESCAPE && isGrid && IsDataSetEditing(dm->cdsBody1)) {
      // A new line of a body that has lines is dropped by the key press,
      // not by the grid. The platform's form sends no character for a key
      // dropped here, so the press is handled at once.
      if (dm->cdsBody1->State() == plat::data::dsInsert && dm->cdsBody1->RecordCount() > 0) {
        Key = 0;
        if (FDataPhase == dpEdit || FDataPhase == dpInsert) DeleteCurrentBodyRow();
      }
      // Returning here keeps Escape from TfrmSingle while a body line is open. For a line in
      // dsEdit, or a new line while the body counts no records, Key keeps its value and goes on to
      // the grid and to FormKeyPress.
      return;
    }
    // The virtual key codes of F2, F3 and F4 follow one another, so F2 + 1 and F2 + 2 are F3 and
    // F4.
    const bool pickKey = Key == ui::VK_F2 || Key == ui::VK_F2 + 1 || Key == ui::VK_F2 + 2;
    if (pickKey && (IsDataSetBrowsing(dm->cdsMain) && dm->cdsMain->State() == plat::data::dsBrowse)) {
      Key = 0;
      return;
    }
    // A read-only body takes no picked value, so the pick keys are swallowed when its own grid has
    // the focus. Header controls keep them, as isBodyGrid is false there.
    if (pickKey && isBodyGrid && dm->cdsBody1->ReadOnly()) {
      Key = 0;
      return;
    }
  }
  if (ctrl && Key == ui::VK_DOWN) {
    Key = 0;
    if (pgBody && pgBody->PageCount() > 0) pgBody->SetActivePageIndex(0);
    pgHeadChange(this);
    if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
    return;
  }
  // False without a pgHead as well, so the two resize branches below can use the pointer without
  // testing it again.
  const bool notBrowsePage = pgHead && pgHead->ActivePage() != tbsBrowse;
  if (ctrl && Key == ui::VK_PRIOR && notBrowsePage) {
    Key = 0;
    // Ctrl+PageUp shrinks the header pages by 5 as long as they are at least 31 high: 31 becomes
    // 26, and 26 stays. The key is used up even when the height no longer changes.
    if (pgHead->Height() >= 31) pgHead->SetHeight(pgHead->Height() - 5);
    return;
  }
  if (ctrl && Key == ui::VK_NEXT && notBrowsePage) {
    Key = 0;
    // The height is tested before the step, so growth can end up to 4 above OriPageHeight: with a
    // limit of 200, 195 becomes 200 and stops, while 198 becomes 203.
    if (pgHead->Height() < OriPageHeight) pgHead->SetHeight(pgHead->Height() + 5);
    return;
  }
  TfrmSingle::FormKeyDown(Sender, Key, Shift);
}

void TfrmDouble::FormKeyPress(Component* Sender, plat::WideChar& Key) {
  if (!ActiveControl()) return;
  TdmDouble* dm = DoubleDM();
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveControl(), isGrid, isBodyGrid);
  // Second stage of Escape on a new line, for the presses FormKeyDown let through, such as on the
  // first line of a body without records.
  if (dm && (FDataPhase == dpEdit || FDataPhase == dpInsert) && isGrid && Key == u'\x1B' &&
      dm->cdsBody1->State() == plat::data::dsInsert) {
    // The key is used up only if the line is gone and other lines remain. If the body is now
    // empty, or the line was kept, Escape goes on to the checks below and to TfrmSingle.
    if (DeleteCurrentBodyRow() && !dm->cdsBody1->IsEmpty()) {
      Key = 0;
      // Abort leaves by an exception, so neither the rest of this method nor TfrmSingle sees the
      // key.
      plat::Abort();
    }
  }
  // Enter in a grid stops here and doesn't reach TfrmSingle. The move to the next column is made
  // when the key goes up, in gdBody1DBBTVEditKeyUp.
  if (Key == u'\r' && isGrid) {
    Key = 0;
    return;
  }
  // Memos are left out so that Enter in a memo that is the last field is passed on to TfrmSingle
  // like any other character.
  if (Key == u'\r' && dm && !IsDataSetBrowsing(dm->cdsMain) && dm->cdsMain->State() != plat::data::dsBrowse &&
      LastFocus && ActiveControl() == LastFocus && !dynamic_cast<ui::Memo*>(ActiveControl())) {
    // Enter on the last header field leads into the body instead of saving.
    Key = 0;
    if (pgBody && pgBody->PageCount() > 0) pgBody->SetActivePageIndex(0);
    pgHeadChange(this);
    if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
    // Entry starts at the leftmost visible column, whatever column had the focus before.
    if (gdBody1DBBTV && !gdBody1DBBTV->VisibleColumns().empty())
      gdBody1DBBTV->SetFocusedColumn(gdBody1DBBTV->VisibleColumns().front());
    return;
  }
  TfrmSingle::FormKeyPress(Sender, Key);
}

// ---- Pick windows --------------------------------------------------------------------------

void TfrmDouble::RequestPickWindow(unsigned xMessage) {
  // The control to pick for is the one the popup menu was opened on. Without the menu, or if it
  // was opened on something that isn't a WinControl, no message is sent.
  auto* menu = dynamic_cast<ui::PopupMenu*>(FindComponent(u"popOpenF2Window"));
  auto* control = menu ? dynamic_cast<ui::WinControl*>(menu->PopupComponent()) : nullptr;
  if (!control) return;
  // By message, as other windows ask, so the pick window opens the way a
  // function key opens it.
  plat::winsys::SendMessage(Handle(), xMessage, 0, reinterpret_cast<plat::winsys::LPARAM>(control));
}

void TfrmDouble::miOpenF2WindowClick(Component*) { RequestPickWindow(WM_OPENF2WINDOW); }
void TfrmDouble::miOpenF3WindowClick(Component*) { RequestPickWindow(WM_OPENF3WINDOW); }
void TfrmDouble::miOpenF4WindowClick(Component*) { RequestPickWindow(WM_OPENF4WINDOW); }

// ---- Entering and leaving the body grid ----------------------------------------------------------

namespace {

// While the document is edited the body grid takes new lines (Down on the
// last line, Insert) and Tab and Enter walk across a line's cells; the
// body's read-only state, which follows the phase, guards the rest.
void SetBodyViewEditing(plat::dbui::TableView& view, bool editing) {
  view.SetOptionsAppending(editing);
  view.SetOptionsInserting(editing);
  view.SetFocusCellOnTab(editing);
  view.SetGoToNextCellOnEnter(editing);
}

}  // namespace

void TfrmDouble::gdBody1Enter(Component*) {
  // Set before the phase is tested, so that entering the grid outside editing also switches the
  // options off again.
  if (gdBody1DBBTV) SetBodyViewEditing(*gdBody1DBBTV, FDataPhase == dpEdit || FDataPhase == dpInsert);
  TdmDouble* dm = DoubleDM();
  if (!dm || (FDataPhase != dpEdit && FDataPhase != dpInsert)) return;
  ClientDataSet* body = dm->cdsBody1;
  // A line already open is left as it is; posting the header and adding a line are for a first
  // entry.
  if (body->ReadOnly() || IsDataSetEditing(body)) return;
  if (IsDataSetEditing(dm->cdsMain)) {
    // The header's required fields are checked before the body is entered.
    dm->cdsMain->Post();
    // Post closes the header's edit state, and DeleteCurrentBodyRow does nothing unless the header
    // is being edited, so it is reopened at once. If Post raises, the code stops before this line
    // and no body line is added.
    dm->cdsMain->Edit();
  }
  if (body->IsEmpty()) InsertBodyRow();
}

void TfrmDouble::gdBody1Exit(Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || (FDataPhase != dpEdit && FDataPhase != dpInsert)) return;
  // An open line is posted when the focus leaves the grid, so the body isn't left in an edit state
  // behind the header fields.
  if (IsDataSetEditing(dm->cdsBody1) && !dm->cdsBody1->ReadOnly()) dm->cdsBody1->Post();
}

void TfrmDouble::gdBody1DBBTVKeyDown(Component*, ui::Word& Key, ui::ShiftState Shift) {
  // The document may have changed its phase while the grid kept the focus.
  if (gdBody1DBBTV) SetBodyViewEditing(*gdBody1DBBTV, FDataPhase == dpEdit || FDataPhase == dpInsert);
  // Left, Up and Down just move about and leave the line closed; other keys, Right included, open
  // it. Typing in the filter row must not put a data line into edit.
  if (Key != ui::VK_LEFT && Key != ui::VK_UP && Key != ui::VK_DOWN && gdBody1DBBTV &&
      !gdBody1DBBTV->IsFilterRowFocused())
    EditBodyOnCell();
  // The step above may just have opened the line for this very key press; DeleteCurrentBodyRow
  // cancels that edit before it deletes.
  if (Key == ui::VK_DELETE && Shift.Contains(ui::ssCtrl)) {
    DeleteCurrentBodyRow();
    Key = 0;
  }
  // Without ExportOutPower, Ctrl+C is swallowed before the grid can copy its lines.
  if (Key == u'C' && Shift == ui::ShiftState{ui::ssCtrl} && !ExportOutPower) Key = 0;
}

void TfrmDouble::gdBody1DBBTVKeyUp(Component* Sender, ui::Word& Key, ui::ShiftState Shift) {
  FPressShiftOrCtrl = false;
  // The grid has moved the focus itself when Tab went down; this step carries it past columns that
  // take no input.
  if (Key == ui::VK_TAB && (FDataPhase == dpEdit || FDataPhase == dpInsert)) FocusNextBodyColumn();
  // The platform's cell editor closes on Enter and gives the focus back to
  // the grid, which so hears the editor's key going up.
  if (Key == ui::VK_RETURN) gdBody1DBBTVEditKeyUp(Sender, Key, Shift);
}

// May run twice for one Enter, from the editor and from the grid's key-up. The second call changes
// nothing, because FocusNextBodyColumn stays on a column that can already be edited.
void TfrmDouble::gdBody1DBBTVEditKeyUp(Component*, ui::Word& Key, ui::ShiftState) {
  if (Key == ui::VK_RETURN && (FDataPhase == dpEdit || FDataPhase == dpInsert)) FocusNextBodyColumn();
}

void TfrmDouble::gdBody1DBBTVMouseDown(Component*, ui::ShiftState Shift) {
  FBodyDataMultiSelect = true;
  // Holds until the next key goes up in the grid; releasing the mouse button doesn't reset it.
  FPressShiftOrCtrl = Shift.Contains(ui::ssShift) || Shift.Contains(ui::ssCtrl);
}

void TfrmDouble::gdBody1DBBTVMouseUp(Component*) {
  if (gdBody1DBBTV && !gdBody1DBBTV->IsFilterRowFocused()) EditBodyOnCell();
}

void TfrmDouble::gdBody1DBBTVEditKeyPress(Component*, plat::dbui::GridColumn* AItem, ui::CustomEdit* AEdit,
                                          plat::WideChar& Key) {
  try {
    TdmDouble* dm = DoubleDM();
    const Variant env = GetEnvData();
    // Element 2 is read below, so an array with a high bound of 1 is turned away here. The key
    // then passes unchanged.
    if (!dm || !env.IsArray() || plat::VarArrayHighBound(env, 1) < 2) return;
    StepOverPercentSeparator(AItem, AEdit, Key, dm->PercentFieldEditMask(), plat::VarToStr(env[2]));
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"gdBody1DBBTVEditKeyPress error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmDouble::BodyCustomDlg(Component* Sender) {
  TdmDouble* dm = DoubleDM();
  // Key 0 tells OpenF2Window that no pick key applies, as the header isn't being edited.
  ui::Word key = dm && IsDataSetEditing(dm->cdsMain) ? ui::VK_F2 : 0;
  auto* control = dynamic_cast<ui::WinControl*>(Sender);
  OpenF2Window(key, control ? control : ActiveControl());
}

void TfrmDouble::FormResize(Component* Sender) {
  TfrmSingle::FormResize(Sender);
  // The next-to-last panel, which shows the texts of the current line, takes the spare width; 345
  // is kept for the rest. A window 1000 wide gives it 655.
  if (Status && Status->PanelCount() >= 2) Status->Panels(Status->PanelCount() - 2)->SetWidth(Width() - 345);
}

void TfrmDouble::gdBody1DBBTVCellDblClick(Component*) {
  if (gdBody1) gdBody1->ShowEdit();
}

// Gives the field of the focused column if it can be written, else null with Key set to 0 so the
// key has no further effect. If the data module or the view is missing, Key is left alone.
Field* TfrmDouble::FocusedBodyField(ui::Word& Key) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV) return nullptr;
  // Opened before the column is examined, so the body can be in edit state even when null is
  // returned.
  if (!IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Edit();
  auto* column = dynamic_cast<plat::dbui::GridDBBandedColumn*>(gdBody1DBBTV->FocusedColumn());
  Field* field = column && column->DataBinding() ? column->Field() : nullptr;
  // The order matters: a missing column has left field null, so column is not reached through a
  // null pointer.
  if (!field || field->ReadOnly() || !column->Editing()) {
    Key = 0;
    return nullptr;
  }
  return field;
}

// Searches rightwards from the focused column, that column included, and doesn't wrap. With A and
// B read-only and C editable, focus on A or B goes to C, and focus on C stays. If no column fits,
// the focus isn't moved.
void TfrmDouble::FocusNextBodyColumn() {
  if (!gdBody1DBBTV) return;
  try {
    const std::vector<plat::dbui::GridColumn*> columns = gdBody1DBBTV->VisibleColumns();
    auto from = std::find(columns.begin(), columns.end(), gdBody1DBBTV->FocusedColumn());
    // A focused column that isn't among the visible ones gives end(), and the search then starts
    // at the first visible column.
    for (auto it = from == columns.end() ? columns.begin() : from; it != columns.end(); ++it) {
      plat::dbui::GridColumn* column = *it;
      Field* f = column->Field();
      if (!column->Visible() || !f || f->ReadOnly() || !column->Editing()) continue;
      gdBody1DBBTV->SetFocusedColumn(column);
      return;
    }
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DoubleCF-ChangegdBody1ColumnCanFocus :" + plat::ExceptionMessage(e), u"D");
  }
}

// Opens the current line for editing when the focused cell can be written. An empty body is left
// alone; its first line comes from gdBody1Enter.
void TfrmDouble::EditBodyOnCell() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !ActiveControl() || (FDataPhase != dpEdit && FDataPhase != dpInsert) || IsDataSetEditing(dm->cdsBody1))
    return;
  plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->FocusedColumn() : nullptr;
  Field* f = column ? column->Field() : nullptr;
  if (f && !f->ReadOnly() && dm->cdsBody1->CanModify() && !dm->cdsBody1->IsEmpty()) dm->cdsBody1->Edit();
}

// ---- New and deleted lines ----------------------------------------------------------------------

bool TfrmDouble::InsertBodyRow() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsBody1->Active()) return false;
  dm->cdsBody1->Append();
  // The state is asked rather than assumed, so true means a new line is really open.
  return dm->cdsBody1->State() == plat::data::dsInsert;
}

void TfrmDouble::cdsBody1BeforeInsert(DataSet* DataSet) {
  // The handler that was attached before is run first, so its own checks or refusal come ahead of
  // the numbering check.
  if (FOrgBody1BeforeInsert) FOrgBody1BeforeInsert(DataSet);
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->IsBodySeq() || dm->BodySeqField().empty() || !dm->Body1Clone()) return;
  Field* seq = dm->cdsBody1->FindField(dm->BodySeqField());
  // A field without a size sets no limit on the length of the number.
  if (!seq || seq->Size() <= 0) return;
  WideString next;
  dm->GetCloneKeyValues(dm->Body1Clone(), dm->BodySeqField(), next);
  // With a field size of 3, "999" has three characters and the line is allowed; "1000" has four
  // and goes on to the message.
  if (static_cast<int>(next.size()) <= seq->Size()) return;
  // The next number no longer fits the field: stored, it would be cut.
  if (FBrain) FBrain->ZqMessage(c_sBodyLineNumberFullKind, c_sBodyLineNumberFullCode, {Variant(seq->DisplayLabel())});
  // Stops the insert before the line exists. It is done even without FBrain, when no message can
  // be shown.
  plat::Abort();
}

// True means nothing stands against going on: the line was deleted or cancelled, or there was
// nothing to do here. False means the line was kept, because the user declined or a stored line
// lacks a key value. FormKeyPress relies on this difference.
bool TfrmDouble::DeleteCurrentBodyRow() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return true;
  ClientDataSet* body = dm->cdsBody1;
  if (FDataPhase == dpBrowse || body->ReadOnly() || !IsDataSetEditing(dm->cdsMain)) return true;
  for (int i = 1, n = GetTokenCount(dm->BodyKeys(), u","); i <= n; ++i) {
    Field* f = body->FindField(plat::Trim(GetToken(dm->BodyKeys(), u",", i)));
    // The first key field that is missing or blank decides. With keys "A,B" and B blank, a new
    // line is cancelled without a question, while a line not in insert state is kept and false
    // returned.
    if (f && !plat::Trim(f->AsWideString()).empty()) continue;
    if (body->State() != plat::data::dsInsert) return false;
    body->Cancel();
    return true;
  }
  if (FDeleteOneRecord && FBrain && FBrain->ZqMessage(u"C", u"000005") != ui::mrOk) return false;
  // Changes to a stored line are dropped first. The state is then no longer dsInsert, so the
  // branch below deletes the record. A new line was never posted, and for it Cancel alone is
  // enough.
  if (body->State() == plat::data::dsEdit) body->Cancel();
  if (body->State() == plat::data::dsInsert)
    body->Cancel();
  else
    DeleteRecordWithNested(body, false);
  return true;
}

void TfrmDouble::miBodyMutideleteClick(Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV || dm->cdsBody1->ReadOnly() || FDataPhase == dpBrowse) return;
  if (gdBody1DBBTV->SelectedRowCount() < 1) return;
  const WideString question =
      FLanguage == u"CHT" ? WideString(u"是否刪除選取資料?") : ClassMessage(u"I00044", u"是否刪除選取資料?");
  if (ZqCodeMessageDlg(question, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  try {
    TDataSourceEvents events;
    SuspendDataSourceEvents(dm->dsBody1, events);
    // Declared before the ScopeExit, so on leaving, by exception too, the data source events are
    // resumed first and the flag is put back after them.
    auto multi = plat::SaveAndRestore(FIsBodyMutidelete, true);
    plat::ScopeExit resume([&] { ResumeDataSourceEvents(dm->dsBody1, events); });
    // Rows go from the last selected one, so the rows still to go keep
    // their places.
    std::vector<int> rows = gdBody1DBBTV->SelectedRows();
    std::vector<plat::data::Bookmark> marks;
    for (int row : rows) {
      // Focusing the row moves the dataset to its record, which is what the bookmark then marks.
      // All bookmarks are taken before the first deletion, since row numbers shift once lines go.
      gdBody1DBBTV->SetFocusedRowIndex(row);
      marks.push_back(dm->cdsBody1->GetBookmark());
    }
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
      // A bookmark whose record has meanwhile gone is skipped, and the remaining ones are still
      // deleted.
      if (!dm->cdsBody1->BookmarkValid(*it)) continue;
      dm->cdsBody1->GotoBookmark(*it);
      dm->cdsBody1->Delete();
    }
    gdBody1DBBTV->ClearSelection();
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"multiselect delete error :" + plat::ExceptionMessage(e), u"D");
    // Raised again after logging, so the failure still reaches whoever handles errors of the
    // click.
    throw;
  }
}

// ---- Clipboard, widths, filter row ----------------------------------------------------------------

void TfrmDouble::miBodyMutiCopyClick(Component*) {
  if (!gdBody1 || !gdBody1DBBTV || FDataPhase != dpBrowse || gdBody1DBBTV->SelectedRowCount() < 1) return;
  ui::Word key = u'C';
  // Copying is left to the grid's own Ctrl+C, so the menu item and the key give the same result.
  gdBody1->KeyDownDefault(key, ui::ShiftState{ui::ssCtrl});
}

void TfrmDouble::miBodyColumnCopyClick(Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV || !dm->cdsBody1->Active()) return;
  const auto state = dm->cdsBody1->State();
  // The field is read only in these three states, where the dataset stands on a line or on a new
  // one.
  if (state != plat::data::dsBrowse && state != plat::data::dsEdit && state != plat::data::dsInsert) return;
  plat::dbui::GridColumn* column = gdBody1DBBTV->FocusedColumn();
  Field* f = column ? column->Field() : nullptr;
  if (f) plat::winsys::SetClipboardText(f->AsWideString());
}

void TfrmDouble::miBodySetFitColClick(Component*) {
  if (gdBody1DBBTV) gdBody1DBBTV->ApplyBestFit(gdBody1 ? gdBody1->GetFont() : GetFont());
  if (gdBody2DBBTV && tbsBody2 && tbsBody2->TabVisible())
    gdBody2DBBTV->ApplyBestFit(gdBody2 ? gdBody2->GetFont() : GetFont());
}

void TfrmDouble::ToggleFilterRow() {
  if (!gdBody1DBBTV) return;
  try {
    // The filter is cleared on each toggle, so hiding the row can't leave lines filtered out by a
    // condition no longer seen.
    gdBody1DBBTV->Filter().Clear();
    gdBody1DBBTV->SetFilterRowVisible(!gdBody1DBBTV->FilterRowVisible());
    // The column and event setup below is needed once per window; later toggles end here.
    if (FisBodySettingFilterRowOperator) return;
    for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList()) column->SetFilterRowContains(true);
    plat::dbui::FilterCriteria& filter = gdBody1DBBTV->Filter();
    filter.OnBeforeChange =
        plat::dbui::FilterBeforeChangeEvent::Bind<&TfrmBase::cxGridDataControllerFilterBeforeChange>(this);
    filter.OnFormatFilterTextValue =
        plat::dbui::FilterFormatTextValueEvent::Bind<&TfrmBase::cxGridDataControllerFilterFormatFilterTextValue>(this);
    // Set last: if the setup raises, the flag stays false and the next toggle tries the setup
    // again.
    FisBodySettingFilterRowOperator = true;
  } catch (const std::exception&) {
    // The filter row stays as it was.
  }
}

void TfrmDouble::SetMultiSelOption(bool Value) {
  if (gdBody1DBBTV) gdBody1DBBTV->SetMultiSelect(Value);
  // Depends on the phase and not on Value: deleting several lines is offered outside browsing,
  // whether or not multiple selection was just switched on.
  if (miBodyMutidelete) miBodyMutidelete->SetEnabled(FDataPhase != dpBrowse);
}

void TfrmDouble::gdBody1DBBTVColumnHeaderClick(Component*, plat::dbui::GridColumn* Column) {
  TdmDouble* dm = DoubleDM();
  Field* f = Column ? Column->Field() : nullptr;
  if (dm && f) dm->SetBodyOrderField(f->FieldName());
}

void TfrmDouble::SetBodyPercentMasks() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV) return;
  try {
    const WideString mask = dm->PercentFieldEditMask();
    for (Field* f : dm->cdsBody1->Fields()) {
      // Percent fields are recognised by carrying the percent mask. An empty mask is ruled out,
      // since it would match every field without a mask.
      if (mask.empty() || f->EditMask() != mask) continue;
      plat::dbui::GridColumn* column = gdBody1DBBTV->GetColumnByFieldName(f->FieldName());
      // Columns with another kind of editor keep it. A column already changed to a mask editor is
      // passed over too, so the method can be run again.
      if (!column || column->PropertiesClassName() != u"TcxTextEditProperties") continue;
      // The class is set first because the cast below needs the mask properties that come with it.
      column->SetPropertiesClassName(u"TcxMaskEditProperties");
      if (auto* editor = dynamic_cast<plat::dbui::MaskEditProperties*>(column->Properties())) editor->SetEditMask(mask);
    }
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"SetBodyGridMaskEditProperties error : " + plat::ExceptionMessage(e), u"D");
  }
}

// ---- Status bar ---------------------------------------------------------------------------------------

void TfrmDouble::SetItemsFields() {
  // Emptied before anything else, so no field pointers of an earlier list survive if the data
  // module is missing or the new list is shorter.
  ItemsObj.fill(nullptr);
  TdmDouble* dm = DoubleDM();
  if (!dm) return;
  // Tokens count from 1 and slots from 0; names after the fifth are ignored. "A, B" fills slots 0
  // and 1, the blank before B being trimmed.
  for (int i = 1, n = GetTokenCount(FItemsField, u","); i <= n && i <= 5; ++i)
    ItemsObj[static_cast<std::size_t>(i - 1)] = dm->cdsBody1->FindField(plat::Trim(GetToken(FItemsField, u",", i)));
}

bool TfrmDouble::ItemsInfoShows(const Field* field) const {
  // Unused slots hold null, so the question makes sense for a real field, not for a null one.
  return std::find(ItemsObj.begin(), ItemsObj.end(), field) != ItemsObj.end();
}

void TfrmDouble::ItemsInfo() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return;
  // Every change of a body field comes here: the texts are built in the
  // strings the window keeps rather than in temporaries.
  FBodyItemsText.clear();
  for (Field* f : ItemsObj)
    if (f) FBodyItemsText.append(f->Text()).append(1, u' ');
  // Each text was followed by a blank, so one is left over at the end: "A1 " and "Bolt " become
  // "A1 Bolt".
  if (!FBodyItemsText.empty()) FBodyItemsText.pop_back();
  // The first head key, trimmed as GetToken and Trim would give it.
  WideView key(dm->HeadKeys());
  // Without a comma, find gives npos and substr keeps the whole text. " NO , LINE" becomes " NO "
  // here and "NO" after the two loops.
  key = key.substr(0, key.find(u','));
  while (!key.empty() && key.front() <= 32) key.remove_prefix(1);
  while (!key.empty() && key.back() <= 32) key.remove_suffix(1);
  Field* first = key.empty() ? nullptr : dm->cdsMain->FindField(key);
  // Lines are counted only once the header's first key has a value; until then the bar shows 0,
  // whatever the body holds.
  const bool counted = first && !first->AsWideString().empty() && dm->cdsBody1->Active();
  const WideString count = plat::IntToStr(counted ? dm->cdsBody1->RecordCount() : 0);
  if (FLanguage == u"CHT") {
    FBodyCountText.assign(u"單身資料筆數: ").append(count);
  } else {
    // The caption is looked up on first use and kept, as this method runs on every field change.
    if (FI00041.empty()) FI00041 = ClassMessage(u"I00041", u"單身資料筆數:");
    FBodyCountText.assign(FI00041).append(1, u' ').append(count);
  }
  // Three panels are needed because the count goes to the third from the end. Of five panels,
  // index 3 takes the line texts and index 2 the count.
  if (Status && Status->PanelList().size() >= 3) {
    const std::vector<ui::StatusPanel*>& panels = Status->PanelList();
    panels[panels.size() - 2]->SetText(FBodyItemsText);
    panels[panels.size() - 3]->SetText(FBodyCountText);
  }
}
