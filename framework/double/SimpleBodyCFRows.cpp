// The sub-detail window: its rows (keys of new rows, duplicates, clone, totals) and its edit mode.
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
using simplebody::SetAppending;
using simplebody::SetDown;
using simplebody::SplitAtComma;

// ---- Rows ---------------------------------------------------------------------------------

bool TfrmSimpleBody::DoMyAdd(bool) {
  if (!FcdsSimpleBody || !FcdsSimpleBody->Active()) return false;
  // A row already being inserted counts as success, so a repeated call doesn't add a second one.
  if (FcdsSimpleBody->State() != plat::data::dsInsert) FcdsSimpleBody->Append();
  return true;
}

bool TfrmSimpleBody::DoMyDelete(bool xAsk) {
  // A row in edit or insert is refused here; it has to be saved or cancelled first.
  if (!IsDataSetBrowsing(FcdsSimpleBody)) return false;
  if (xAsk && FBrain->ZqMessage(u"C", u"000001") != plat::ui::mrOk) return false;
  try {
    FcdsSimpleBody->Delete();
  } catch (const std::exception&) {
    // An exception raised during the delete, also by a handler on the dataset, ends as this
    // message and a false result.
    FBrain->ZqMessage(u"E", u"000007");
    return false;
  }
  return true;
}

bool TfrmSimpleBody::DoMySave() {
  // False means only that there was nothing to post. A refused post leaves as an exception, so
  // callers must be ready for both.
  if (!IsDataSetEditing(FcdsSimpleBody)) return false;
  FcdsSimpleBody->Post();
  return true;
}

bool TfrmSimpleBody::DoMyCancel(bool) {
  if (!IsDataSetEditing(FcdsSimpleBody)) return false;
  // The question depends on whether a new row would be lost or just the changes to an existing
  // one, so the state is read before Cancel ends it.
  const WideView code = FcdsSimpleBody->State() == plat::data::dsInsert ? u"000004" : u"000002";
  if (FBrain->ZqMessage(u"C", code) != plat::ui::mrOk) return false;
  FcdsSimpleBody->Cancel();
  return true;
}

// Builds the "name:fields" text that CheckRequiredFields takes. For a dataset named cdsX with keys
// "A, B,SEQ" and xWithSeq set, the last key is dropped and the rest trimmed, giving "cdsX:A,B".
// Without a dataset or keys there is nothing to check and the result is true.
bool TfrmSimpleBody::CheckSimpleBodyKeyFields(DataSet* xDataSet, bool xWithSeq, WideView xKeys) {
  if (!xDataSet || xKeys.empty()) return true;
  std::vector<WideString> keys = SplitAtComma(xKeys);
  if (xWithSeq && !keys.empty()) keys.pop_back();
  WideString list;
  for (const WideString& key : keys) list += (list.empty() ? u"" : u",") + plat::Trim(key);
  return CheckRequiredFields(xDataSet, xDataSet->Name() + u":" + list);
}

// The key check applies to this window's own rows only; other datasets go straight to the base
// check. cdsSimpleBodyBeforePost aborts the post when this returns false.
bool TfrmSimpleBody::CheckField(DataSet* xDataSet) {
  if (xDataSet && xDataSet == FcdsSimpleBody && !CheckSimpleBodyKeyFields(xDataSet, FIsSimpleBodySeq, FSimpleBodyKeys))
    return false;
  return TfrmBase::CheckField(xDataSet);
}

void TfrmSimpleBody::SetButtomState() {
  if (FIndependenceControl) return;
  // Each row button needs an editing root, a browsing sub-detail, the user's power and the
  // matching work style. Edit and delete also need a row to act on. btnRedact follows the root
  // alone, because it is what starts the edit mode.
  const bool root = RootEditing();
  const bool browsing = FcdsSimpleBody && FcdsSimpleBody->State() == plat::data::dsBrowse;
  const bool rows = FcdsSimpleBody && FcdsSimpleBody->Active() && !FcdsSimpleBody->IsEmpty();
  Enable(btnAdd, root && browsing && AddPower && FWorkStyle.Contains(wsAdd));
  Enable(btnQuery, root && browsing && QueryPower && FWorkStyle.Contains(wsQuery));
  Enable(btnEdit, root && browsing && rows && EditPower && FWorkStyle.Contains(wsEdit));
  Enable(btnDelete, root && browsing && rows && DeletePower && FWorkStyle.Contains(wsDelete));
  Enable(btnRedact, root);
}

void TfrmSimpleBody::onSimpleBodySumTotal() { CopySimpleBodyClone(); }

// The grid's filter hides rows of the dataset: it is off while the clone
// copies, and back on afterwards, also when the copy fails.
bool TfrmSimpleBody::CopySimpleBodyClone() {
  // False means there is nothing to copy from or to; a copy that fails throws instead.
  if (!FcdsSimpleBody || !FSimpleBodyClone) return false;
  plat::dbui::FilterCriteria* filter = DBGridDBBTV ? &DBGridDBBTV->Filter() : nullptr;
  // Becomes true only once the filter has really been switched off, so a filter that was inactive
  // before the copy isn't activated after it.
  bool suspended = false;
  if (filter && !filter->IsEmpty() && filter->Active()) {
    try {
      filter->SetActive(false);
      suspended = true;
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"CopySimpleBodyClone-SuspendFilter:" + plat::ExceptionMessage(e), u"D");
    }
  }
  // This may run while the exception below is unwinding, so it must not let another one out; a
  // failed restore is only logged.
  plat::ScopeExit restore([&] {
    if (!suspended) return;
    try {
      filter->SetActive(true);
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"CopySimpleBodyClone-RestoreFilter:" + plat::ExceptionMessage(e), u"D");
    }
  });
  if (!CopyAllToClone(FcdsSimpleBody, FSimpleBodyClone, nullptr))
    throw plat::Exception(u"Copy Simplebody clone error!!");
  return true;
}

// Adds up xField over the rows, rounded to xLen per row and not at the end. A missing, closed or
// empty dataset or an unknown field gives 0.
double TfrmSimpleBody::SumSimpleBodyValues(WideView xField, int xLen, WideView xFilter) {
  ClientDataSet* ds = FcdsSimpleBody;
  double result = 0;
  if (!ds || !ds->Active() || ds->IsEmpty()) return 0;
  ds->DisableControls();
  plat::data::Bookmark mark = ds->GetBookmark();
  // Set up before the field lookup, so the early return for an unknown field also frees the
  // bookmark and enables the controls again.
  plat::ScopeExit back([&] {
    if (ds->BookmarkValid(mark)) ds->GotoBookmark(mark);
    ds->FreeBookmark(mark);
    ds->EnableControls();
  });
  Field* field = ds->FindField(xField);
  if (!field) return 0;
  // xFilter has the form FIELD=value. With "KIND= A" only rows whose KIND reads "A" count, blanks
  // around the value being trimmed. If the dataset has no such field, all rows pass.
  WideString rest(xFilter);
  const WideString filterName = CutToken(rest, u"=");
  Field* filterField = filterName.empty() ? nullptr : ds->FindField(plat::Trim(filterName));
  const WideString wanted = plat::Trim(rest);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    double calc = 0;
    // SumSimpleBodyRec can leave a row out (rsNo) or supply its amount itself (rsReturn). Given
    // rows of 10, 20 and 5, with rsNo for the second and rsReturn with 7 for the third, the sum is
    // 10 + 7 = 17. A supplied amount still has to pass the filter.
    const TRecSum verdict = SumSimpleBodyRec(xField, rest, calc);
    if (verdict == rsNo) continue;
    const double value = verdict == rsReturn ? calc : GetRoundFieldValue(field, xLen);
    if (!filterField || filterField->AsWideString() == wanted) result += value;
  }
  return result;
}

// The result is true on every path, so it doesn't tell whether the parent field was written.
bool TfrmSimpleBody::UpdateFromSimplyBody(Field* ParentField, WideView SimpleBodyField, int xLen, WideView xFilter) {
  if (!ParentField || !IsDataSetEditing(ParentField->DataSet())) return true;
  const double sum = SumSimpleBodyValues(SimpleBodyField, xLen, xFilter);
  // Null counts as 0 in the comparison, so an empty parent field stays null when the sum is 0. An
  // equal value isn't written again, which spares the parent a needless change.
  const double current = ParentField->IsNull() ? 0 : ParentField->AsFloat();
  if (CompareFloat(current, sum) != 0) SetRoundFieldValue(ParentField, xLen, sum);
  return true;
}

// Looks in the clone, not in the live rows, so the answer is as fresh as the last
// CopySimpleBodyClone. Without a clone the result is false, the same as no duplicate.
bool TfrmSimpleBody::SimpleBodyCheckDuplicate(Field* xField, WideView xFields, bool xSort) {
  return FSimpleBodyClone && CheckDuplicateKeys(FSimpleBodyClone, xField, xFields, xSort);
}

int TfrmSimpleBody::SeriesCheckDuplicate(Field* xFieldH, Field* xField1, Field* xField2, WideView xHeadStr,
                                         WideView xSortFields, bool xSort) {
  // Without a clone the result is 0. In the call below xField2 moves to the end and xSort goes
  // before the sort fields, an order to keep in mind when changing either signature.
  if (!FSimpleBodyClone) return 0;
  return CheckSeriesDuplicate(FSimpleBodyClone, xFieldH, xField1, xSort, xSortFields, xHeadStr, xField2);
}

void TfrmSimpleBody::SetMultiSelOption(bool xValue) {
  if (DBGridDBBTV) DBGridDBBTV->SetMultiSelect(xValue);
}

void TfrmSimpleBody::SetSimpleBodyPercentMasks() {
  if (!FcdsSimpleBody || !FDM || !DBGridDBBTV) return;
  try {
    const WideString mask = FDM->PercentFieldEditMask();
    for (Field* field : FcdsSimpleBody->Fields()) {
      // Only columns whose field carries the percent mask and that still use the plain text editor
      // are switched; a column with another editor keeps it.
      if (field->EditMask() != mask) continue;
      plat::dbui::GridColumn* column = DBGridDBBTV->GetColumnByFieldName(field->FieldName());
      if (!column || column->PropertiesClassName() != u"TcxTextEditProperties") continue;
      // The class has to change first, because the mask can only be set on the mask editor's own
      // properties object, which the cast below looks for.
      column->SetPropertiesClassName(u"TcxMaskEditProperties");
      if (auto* properties = dynamic_cast<plat::dbui::MaskEditProperties*>(column->Properties()))
        properties->SetEditMask(mask);
    }
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"SetDBGridDBBTVMaskEditProperties error : " + plat::ExceptionMessage(e), u"D");
  }
}

// ---- Edit mode ----------------------------------------------------------------------------

bool TfrmSimpleBody::EnsureSimpleBodyRecord() {
  // A row already in edit or insert gives false, and SetRedact then leaves btnRedact up. In browse
  // the clone is refreshed first, then an empty list gets a new row so that there is something to
  // edit.
  if (!FcdsSimpleBody || FcdsSimpleBody->State() != plat::data::dsBrowse) return false;
  CopySimpleBodyClone();
  if (!FcdsSimpleBody->IsEmpty()) return true;
  return DoMyAdd(false);
}

void TfrmSimpleBody::LockOwner(bool xLocked) {
  TfrmBase* owner = OwnerWindow();
  if (!owner) return;
  // The controls are found by name at run time, so renaming one in the owner silently takes it out
  // of the lock. A name the owner doesn't have is skipped.
  for (const char16_t* name : {u"btnOK", u"btnSave2", u"BarS_Self", u"dxDockData"}) {
    Component* c = owner->FindComponent(name);
    if (auto* item = dynamic_cast<plat::ui::BarItem*>(c))
      item->SetEnabled(!xLocked);
    else if (auto* control = dynamic_cast<plat::ui::Control*>(c))
      control->SetEnabled(!xLocked);
  }
  // The sibling windows are locked through their Panel1, while this window stays usable.
  for (plat::ui::Form* f : owner->FSimpleBodyFormList)
    if (auto* other = dynamic_cast<TfrmSimpleBody*>(f); other && other != this && other->Panel1)
      other->Panel1->SetEnabled(!xLocked);
}

// Switches the edit mode, with the Down state of btnRedact as the real outcome: each branch sets
// the button, and FRedact is read from it at the end. A request for true can therefore end as
// false, and a refused post can keep the mode on when false was asked for.
void TfrmSimpleBody::SetRedact(bool xValue) {
  if (OwnerDataPhase() == dpBrowse) {
    SetAppending(DBGridDBBTV, false);
    SetDown(btnRedact, false);
    DisableRedactButtons();
    // A document that left its edit keeps nothing of the lock.
    if (FRedact && Embedded()) LockOwner(false);
    FRedact = false;
    return;
  }
  if (xValue) {
    // The button goes down only if there is a row to work on.
    SetDown(btnRedact, EnsureSimpleBodyRecord());
    Enable(btnRedact_Dock, false);
    Enable(btnSave_Dock, true);
  } else {
    SetDown(btnRedact, false);
    Enable(btnRedact_Dock, true);
    Enable(btnSave_Dock, false);
    if (FcdsSimpleBody) {
      const auto state = FcdsSimpleBody->State();
      // A row in edit counts as changed even if nothing was typed, but an inserted row only once
      // it was modified. FTryToDoMyPost means the caller has already tried the post, so it isn't
      // repeated here.
      const bool changed = state == plat::data::dsEdit || (state == plat::data::dsInsert && FcdsSimpleBody->Modified());
      if (changed && !FTryToDoMyPost) {
        try {
          FcdsSimpleBody->Post();
          SetDown(btnRedact, false);
        } catch (const std::exception&) {
          // The check has said why; the user stays on the failing row.
          SetDown(btnRedact, true);
          Enable(btnRedact_Dock, false);
          Enable(btnSave_Dock, true);
        }
      } else if (state == plat::data::dsInsert && !FcdsSimpleBody->Modified()) {
        // An inserted row nobody has filled in is dropped without the question DoMyCancel would
        // ask.
        FcdsSimpleBody->Cancel();
        SetDown(btnRedact, false);
      }
    }
  }
  SetAppending(DBGridDBBTV, btnRedact && btnRedact->Down());
  FRedact = btnRedact && btnRedact->Down();
  // The owner is locked or released by what was reached, not by xValue, so a refused post keeps it
  // locked.
  if (Embedded() && Owner()) LockOwner(FRedact);
}

void TfrmSimpleBody::btnRedactClick(Component* Sender) {
  // Tells btnRedact_DockMouseUp that this press has been handled by the click.
  FControlRedact_Dock_Status = 1;
  TfrmBase* owner = OwnerWindow();
  if (Embedded() && owner) {
    // Only one of the owner's sub-detail windows may be in edit mode. If another one is, its
    // caption is shown when it sits in a dock panel, and the click is aborted.
    for (plat::ui::Form* f : owner->FSimpleBodyFormList) {
      auto* other = dynamic_cast<TSimpleBodyContract*>(f);
      if (!other || f == this || !other->Redact()) continue;
      if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(f->Parent()))
        plat::ui::ShowMessage(panel->Caption() + u" Current editing status");
      // The click has already pressed btnRedact down, so it is released before the abort.
      if (Sender == btnRedact) SetDown(btnRedact, false);
      plat::Abort();
    }
    // Pending header changes go into the packet first.
    if (ParentIs(u"CDSMAIN") && IsDataSetEditing(FParentDataSet)) {
      FParentDataSet->Post();
      FParentDataSet->Edit();
    }
    PinDockPanel();
    Enable(btnRedact_Dock, false);
  }
  // There is nothing to edit without a dataset, while the owner is browsing, or when a CDSBODY1
  // parent has no row to attach sub-detail rows to.
  if (!FcdsSimpleBody || OwnerDataPhase() == dpBrowse || (ParentIs(u"CDSBODY1") && FParentDataSet->IsEmpty())) {
    SetDown(btnRedact, false);
    Enable(btnRedact_Dock, false);
    Enable(btnSave_Dock, false);
    FRedact = false;
    SetAppending(DBGridDBBTV, false);
    return;
  }
  // A click on the dock button doesn't move btnRedact, yet its Down state is what gets passed to
  // SetRedact below.
  if (Sender != btnRedact) SetDown(btnRedact, true);
  // Noted before the post, since the post changes the state it is derived from. The flag must fall
  // on every way out, or later calls of SetRedact would skip their own post.
  FTryToDoMyPost = FcdsSimpleBody->State() == plat::data::dsInsert && FcdsSimpleBody->Modified();
  plat::ScopeExit clear([this] { FTryToDoMyPost = false; });
  if (FTryToDoMyPost) {
    try {
      FcdsSimpleBody->Post();
    } catch (const std::exception&) {
      if (FcdsSimpleBody->State() == plat::data::dsInsert) SetDown(btnRedact, true);
      throw;
    }
  }
  // If the row was to be posted but the dataset is still inserting, the mode is left as it is.
  if (!(FTryToDoMyPost && FcdsSimpleBody->State() == plat::data::dsInsert)) SetRedact(btnRedact && btnRedact->Down());
  if (FRedact) SetDockCaptionButtons(false);
}

void TfrmSimpleBody::btnRedact_DockMouseUp(Component*) {
  // The next press starts unhandled, also when this one's click refused.
  plat::ScopeExit handled([this] { FControlRedact_Dock_Status = 0; });
  // Nonzero means btnRedactClick already ran for this press; acting again would toggle the mode
  // twice.
  if (FControlRedact_Dock_Status != 0) return;
  if (btnRedact_Dock && btnRedact_Dock->Down())
    btnRedactClick(btnRedact_Dock);
  else if (FRedact)
    SetRedact(false);
}

void TfrmSimpleBody::btnRedact_OClick(Component*) {
  if (!FcdsSimpleBody) return;
  FTryToDoMyPost = FcdsSimpleBody->State() == plat::data::dsInsert && FcdsSimpleBody->Modified();
  plat::ScopeExit clear([this] { FTryToDoMyPost = false; });
  // No catch here: a refused post goes to the caller and the edit mode isn't touched.
  if (FTryToDoMyPost) FcdsSimpleBody->Post();
  if (!(FTryToDoMyPost && FcdsSimpleBody->State() == plat::data::dsInsert)) SetRedact(btnRedact && btnRedact->Down());
  // SetRedact may have decided differently from the click, so the button is aligned with the
  // result.
  SetDown(btnRedact, FRedact);
}

void TfrmSimpleBody::btnSave_DockClick(Component*) {
  SetRedact(false);
  SetDockCaptionButtons(true);
}

// Toggles from FRedact, as a menu click doesn't move btnRedact.
void TfrmSimpleBody::miRedactClick(Component*) { SetRedact(!FRedact); }

// Hands the edit mode over to the caller: with FIndependenceControl set, SetButtomState and
// several of the parent and main handlers no longer change it. Unlike SetRedact, it neither posts
// nor cancels a pending row.
void TfrmSimpleBody::ReSetSimpleBodyState(bool xModi) {
  FIndependenceControl = true;
  if (OwnerDataPhase() != dpBrowse) {
    Enable(btnRedact, xModi);
    Enable(btnRedact_Dock, xModi);
    Enable(btnSave_Dock, false);
  } else {
    DisableRedactButtons();
  }
  SetDown(btnRedact, false);
  FRedact = false;
}

void TfrmSimpleBody::FocusSimpleBodyGrid(plat::ui::WinControl* xControl) {
  // A hidden control ends the method, so the grid isn't focused either.
  if (!xControl || !xControl->Visible()) return;
  if (xControl->CanFocus()) xControl->SetFocus();
  if (DBGrid && DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TfrmSimpleBody::SetDockCaptionButtons(bool xValue) {
  if (!Embedded()) return;
  // In edit mode the panel shows no caption buttons, so it can't be hidden from its caption in the
  // middle of an edit.
  if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent()))
    panel->SetCaptionButtons(xValue ? plat::ui::CaptionButtons{plat::ui::cbHide} : plat::ui::CaptionButtons{});
}

void TfrmSimpleBody::ShowRows() {
  if (!Embedded()) {
    ShowModal();
    return;
  }
  // The panel is pinned and made visible before the focus moves, because a hidden grid can't take
  // it.
  PinDockPanel();
  if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent()); panel && !panel->Visible()) panel->SetVisible(true);
  FocusSimpleBodyGrid(DBGrid);
}

void TfrmSimpleBody::PinDockPanel() {
  if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent()); panel && panel->AutoHide()) panel->SetAutoHide(false);
}
