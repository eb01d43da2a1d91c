// The sub-detail window: the events of its parent and of its own rows it chains into.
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

// ---- Parent events ------------------------------------------------------------------------

void TfrmSimpleBody::ParentDataSetAfterOpen(DataSet* DataSet) {
  // The packet size has to be set while the sub-detail is still closed. The chained handler may
  // open it itself, so Active is tested again before the Open at the end.
  if (FcdsSimpleBody && !FcdsSimpleBody->Active()) FcdsSimpleBody->SetPacketRecords(0);
  if (OriginParentDataSetAfterOpen) OriginParentDataSetAfterOpen(DataSet);
  if (FcdsSimpleBody && !FcdsSimpleBody->Active()) FcdsSimpleBody->Open();
}

void TfrmSimpleBody::ParentDataSetOnNewRecord(DataSet* DataSet) {
  // The clone still holds the rows of the previous parent row, and the duplicate checks read the
  // clone. Left filled, it would report clashes with rows that don't belong to the new parent.
  if (FSimpleBodyClone && FSimpleBodyClone->Active()) FSimpleBodyClone->EmptyDataSet();
  // Only a body-level parent gets the detached grid and the filter. ClearParentFilter takes both
  // back once the parent row is posted or cancelled.
  if (ParentIs(u"CDSBODY1")) {
    if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
      controller->SetDataSource(nullptr);
    FilterToNewParentRow();
  }
  if (OriginParentDataSetOnNewRecord) OriginParentDataSetOnNewRecord(DataSet);
}

// Until the new body row is posted, the grid shows nothing and the
// sub-detail rows are only those of the new row.
void TfrmSimpleBody::FilterToNewParentRow() {
  try {
    // The two key lists are split on the first call and kept, so later new rows reuse them.
    if (FParentKeyList.empty() && FFootKeyList.empty()) {
      FParentKeyList = SplitAtComma(FParentDataSetKeys);
      FFootKeyList = SplitAtComma(FSimpleBodyKeys);
    }
    WideString filter;
    // Keys are paired by position, and the surplus of the longer list is ignored. Parent keys
    // "A,B" with sub-detail keys "A,B,SEQ" give two conditions, A='..' and B='..', and SEQ stays
    // out of the filter.
    for (std::size_t i = 0; i < std::min(FParentKeyList.size(), FFootKeyList.size()); ++i) {
      const WideString value = FParentDataSet->FieldByName(FParentKeyList[i])->AsWideString();
      if (!filter.empty()) filter += u" and ";
      // A quote inside the value is doubled so that it can't end the literal early: O'Neil becomes
      // KEY='O''Neil'.
      filter += FFootKeyList[i] + u"='" + ReplaceAll(value, u"'", u"''") + u"'";
    }
    FcdsSimpleBody->SetFiltered(false);
    FcdsSimpleBody->SetFilter(filter);
    FcdsSimpleBody->SetFiltered(true);
  } catch (const std::exception& e) {
    // The failure is logged and goes no further, so the new parent row still reaches the chained
    // handler.
    WriteAlertLog(GetProgramID(), u"ParentDataSetOnNewRecord made filter Error :" + plat::ExceptionMessage(e), u"D");
  }
}

// Undoes what ParentDataSetOnNewRecord set up. It runs after both post and cancel of the parent,
// and does no harm when no filter was set.
void TfrmSimpleBody::ClearParentFilter() {
  if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
    controller->SetDataSource(FdsSimpleBody);
  if (FcdsSimpleBody && FcdsSimpleBody->Filtered()) {
    FcdsSimpleBody->SetFiltered(false);
    FcdsSimpleBody->SetFilter(u"");
  }
}

void TfrmSimpleBody::DisableRedactButtons() {
  Enable(btnRedact, false);
  Enable(btnRedact_Dock, false);
  Enable(btnSave_Dock, false);
}

void TfrmSimpleBody::ParentDataSetOnAfterScroll(DataSet* DataSet) {
  // A parent row still being inserted keeps the grid detached, as ParentDataSetOnNewRecord left
  // it. In other states the grid gets its rows back here, while the dataset's filter waits for
  // ClearParentFilter.
  if (FParentDataSet && FParentDataSet->State() != plat::data::dsInsert)
    if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
      controller->SetDataSource(FdsSimpleBody);
  if (!FIndependenceControl) {
    // With the root browsing, the edit mode is simply switched off. Otherwise SetRedact(false) is
    // needed, because it also posts or cancels a pending sub-detail row.
    if (FRootDataSet && FRootDataSet->State() == plat::data::dsBrowse) {
      DisableRedactButtons();
      SetDown(btnRedact, false);
      FRedact = false;
      SetAppending(DBGridDBBTV, false);
    } else {
      SetRedact(false);
    }
  }
  if (OriginParentDataSetOnAfterScroll) OriginParentDataSetOnAfterScroll(DataSet);
}

void TfrmSimpleBody::ParentDataSetOnAfterPost(DataSet* DataSet) {
  if (ParentIs(u"CDSMAIN") && !FIndependenceControl) {
    // The order matters: outside the browse phase SetRedact(false) enables btnRedact_Dock again,
    // so the buttons are disabled after it.
    SetRedact(false);
    DisableRedactButtons();
  }
  ClearParentFilter();
  if (OriginParentDataSetOnAfterPost) OriginParentDataSetOnAfterPost(DataSet);
}

void TfrmSimpleBody::ParentDataSetOnAfterCancel(DataSet* DataSet) {
  // Unlike the post handler, this one ends the edit mode without asking FIndependenceControl.
  if (ParentIs(u"CDSMAIN")) {
    SetDockCaptionButtons(true);
    SetRedact(false);
    DisableRedactButtons();
  }
  ClearParentFilter();
  if (OriginParentDataSetOnAfterCancel) OriginParentDataSetOnAfterCancel(DataSet);
}

void TfrmSimpleBody::ParentDataSetOnAfterEdit(DataSet* DataSet) {
  if (!ParentIs(u"CDSMAIN")) {
    // A body row going into edit doesn't disturb an edit mode that is already on. If it is off,
    // SetRedact(false) makes btnRedact_Dock available.
    if (OwnerDataPhase() != dpBrowse && !FIndependenceControl && !FRedact) SetRedact(false);
  } else if (!FIndependenceControl) {
    SetRedact(false);
    Enable(btnRedact, true);
    Enable(btnRedact_Dock, true);
    Enable(btnSave_Dock, false);
  }
  if (OriginParentDataSetOnAfterEdit) OriginParentDataSetOnAfterEdit(DataSet);
}

void TfrmSimpleBody::cdsMainDataSetOnAfterPost(DataSet* DataSet) {
  // The chained handler runs first here, whereas ParentDataSetOnAfterPost calls its own last. It
  // therefore runs even when FIndependenceControl ends the method early.
  if (OrigincdsMainOnAfterPost) OrigincdsMainOnAfterPost(DataSet);
  if (FIndependenceControl) return;
  SetRedact(false);
  DisableRedactButtons();
}

void TfrmSimpleBody::cdsMainDataSetOnAfterCancel(DataSet* DataSet) {
  if (OrigincdsMainOnAfterCancel) OrigincdsMainOnAfterCancel(DataSet);
  SetRedact(false);
  DisableRedactButtons();
  SetDockCaptionButtons(true);
}

void TfrmSimpleBody::cdsMainDataSetOnAfterEdit(DataSet* DataSet) {
  if (OrigincdsMainOnAfterEdit) OrigincdsMainOnAfterEdit(DataSet);
  // A window already in edit mode keeps its buttons, since btnSave_Dock must stay enabled there to
  // end that mode.
  if (FIndependenceControl || FRedact) return;
  Enable(btnRedact, true);
  Enable(btnRedact_Dock, true);
  Enable(btnSave_Dock, false);
}

// ---- Sub-detail events --------------------------------------------------------------------

void TfrmSimpleBody::SetSimpleBodyManagerFields(DataSet* xDataSet) {
  if (!xDataSet) return;
  // Without a FLAG field this stays 0 and the row counts as unmarked. A negative flag means
  // already marked.
  int flag = 0;
  if (Field* f = xDataSet->FindField(u"FLAG")) plat::TryStrToInt(plat::Trim(f->AsString()), flag);
  // A row already marked has its change counted: later edits before the
  // save leave the audit columns as the first one wrote them.
  if (flag >= 0 && FDM) FDM->UpdateFlagField(xDataSet);
  // Only a new row takes the flow id from its parent; an edited row keeps the one it has. If
  // either dataset lacks the field, nothing is copied.
  if (xDataSet->State() == plat::data::dsInsert && FParentDataSet)
    if (Field* flow = xDataSet->FindField(u"KVS_FLOWID"))
      if (Field* parentFlow = FParentDataSet->FindField(u"KVS_FLOWID"))
        SetFieldByVariant(flow, parentFlow->Value(), false);
  // Both the data module and this window's FBrain must have the advanced data control switched on.
  // The source field must also be a string type, or DataUser is left alone.
  if (FDM && FBrain && FDM->ActiveAdvDataControl() && FBrain->AdvDataControl()) {
    Field* user = xDataSet->FindField(plat::Trim(FBrain->DataUserFieldName()));
    Field* dataUser = xDataSet->FindField(u"DataUser");
    if (user && dataUser && (user->DataType() == plat::data::ftString || user->DataType() == plat::data::ftWideString))
      SetFieldByVariant(dataUser, Variant(user->AsWideString()), false);
  }
}

void TfrmSimpleBody::cdsSimpleBodyOnNewRecord(DataSet* DataSet) {
  SetSimpleBodyManagerFields(DataSet);
  DefaultSimpleBodyData();
  FillNullFields(DataSet);
  // Remembers that multi-select was turned off for this new row. The after-post, after-cancel and
  // after-delete handlers turn it on again and clear the flag.
  FOnSimpleBodyNewRecord = true;
  SetMultiSelOption(false);
  if (OriginOnNewRecord) OriginOnNewRecord(DataSet);
  try {
    if (DataSet->FieldCount() > 0)
      if (plat::dbui::GridColumn* column = DBGridDBBTV->GetColumnByFieldName(DataSet->Fields(0)->FieldName()))
        DBGridDBBTV->SetFocusedColumn(column);
  } catch (const std::exception&) {
    // The focus is a convenience; the new row stands without it.
  }
}

void TfrmSimpleBody::cdsSimpleBodyBeforePost(DataSet* DataSet) {
  // Abort leaves by an exception, which stops the post and keeps the row in insert or edit. The
  // duplicate check comes last so that it sees the values the chained handler and OnReplicate have
  // left.
  if (!CheckField(DataSet)) plat::Abort();
  if (OriginBeforePost) OriginBeforePost(DataSet);
  OnReplicate();
  if (OnCheckDup()) plat::Abort();
}

void TfrmSimpleBody::cdsSimpleBodyAfterPost(DataSet* DataSet) {
  if (OriginAfterPost) OriginAfterPost(DataSet);
  // Totals are refreshed only while the parent is editing, because only then can they be written
  // to its fields.
  if (IsDataSetEditing(FParentDataSet)) onSimpleBodySumTotal();
  if (FOnSimpleBodyNewRecord) {
    SetMultiSelOption(true);
    FOnSimpleBodyNewRecord = false;
  }
}

void TfrmSimpleBody::cdsSimpleBodyAfterOpen(DataSet* DataSet) {
  if (OriginAfterOpen) OriginAfterOpen(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyBeforeEdit(DataSet* DataSet) {
  if (OriginBeforeEdit) OriginBeforeEdit(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyAfterEdit(DataSet* DataSet) {
  if (OriginAfterEdit) OriginAfterEdit(DataSet);
  // This runs after the chained handler. The FLAG test inside keeps a second edit of the same row
  // from counting as another change.
  SetSimpleBodyManagerFields(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyBeforeDelete(DataSet* DataSet) {
  if (OriginBeforeDelete) OriginBeforeDelete(DataSet);
}

// A deleted row changes its document: a browsing parent goes into edit.
void TfrmSimpleBody::cdsSimpleBodyAfterDelete(DataSet* DataSet) {
  if (OriginAfterDelete) OriginAfterDelete(DataSet);
  // The parent must be in edit before the totals run, since UpdateFromSimplyBody writes nothing to
  // a dataset that isn't editing.
  if (FParentDataSet && !IsDataSetEditing(FParentDataSet)) FParentDataSet->Edit();
  onSimpleBodySumTotal();
  if (FOnSimpleBodyNewRecord) {
    SetMultiSelOption(true);
    FOnSimpleBodyNewRecord = false;
  }
}

void TfrmSimpleBody::cdsSimpleBodyAfterScroll(DataSet* DataSet) {
  if (OriginAfterScroll) OriginAfterScroll(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyAfterCancel(DataSet* DataSet) {
  if (OriginAfterCancel) OriginAfterCancel(DataSet);
  // Cancelling a new row ends its single-select phase. No totals run here, as the cancelled values
  // were never posted.
  if (FOnSimpleBodyNewRecord) {
    SetMultiSelOption(true);
    FOnSimpleBodyNewRecord = false;
  }
}

void TfrmSimpleBody::cdsSimpleOnStateChange(Component* Sender) {
  // Only a window standing on its own adjusts its controls to the row state; an embedded one goes
  // by its edit mode instead.
  if (!Embedded() && FcdsSimpleBody) EnableCtrls(FcdsSimpleBody->State());
  if (OriginOnStateChange) OriginOnStateChange(Sender);
}
