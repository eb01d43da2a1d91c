// The header/body window's record operations: add, edit, delete, query,
// save, cancel, print and the re-queries around the current document, each
// keeping the body and its clone in step with the header.
#include <exception>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "framework/qbe/QBECF.h"
#include "framework/root/LayoutRows.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Control.h"
#include "platform/ui/PageControls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// ReloadCurrentRecord asks this to decide whether a key value must parse as a number before it
// goes into the condition; a type not listed here is compared as quoted text.
bool IsNumberField(const Field* f) {
  switch (f->DataType()) {
    case plat::data::ftSmallint:
    case plat::data::ftInteger:
    case plat::data::ftWord:
    case plat::data::ftFloat:
    case plat::data::ftByte: return true;
    default: return false;
  }
}

// Only keys of these two types go into the concatenated key of DoMyRefresh, where each value is
// padded to its field size; keys of other types are left out there.
bool IsTextKey(const Field* f) {
  return f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString;
}

// No attachment server is installed, so no attachment can belong to a
// deleted document; one that is installed and fails is a fault.
bool IsAttachmentServerMissing(const plat::com::OleSysError& e) {
  return e.Code() == plat::com::CO_E_CLASSSTRING || e.Code() == plat::com::REGDB_E_CLASSNOTREG;
}

}  // namespace

// ---- Checks ------------------------------------------------------------------------------

bool TfrmDouble::CheckCloseDate() {
  // True means the document may be changed. With no close mode, no close date, no date field or an
  // empty date there is nothing to hold against it, so the check passes.
  TdmDouble* dm = DoubleDM();
  if (FCloseMode == cmNone || fCloseDate <= 0 || !dm || dm->SeqDateField.empty()) return true;
  Field* f = dm->cdsMain->FindField(dm->SeqDateField);
  if (!f || f->IsNull() || f->AsWideString().empty()) return true;
  double date = 0;
  if (f->DataType() == plat::data::ftDate || f->DataType() == plat::data::ftDateTime) {
    date = f->AsFloat();
  } else {
    date = YMDToDate(plat::Trim(f->AsWideString())).value;
  }
  // The comparison is strict: with a close date of 45000, a document dated 45000 is refused and
  // one dated 45001 passes.
  return date > fCloseDate;
}

// The queue entry is looked up by company, program and the header key values joined with "||", so
// the header must stand on the document in question when this is called. Without FBrain the answer
// is false.
bool TfrmDouble::IsInSignOffQueue() {
  if (!FBrain) return false;
  Variant answer;
  return FBrain->CheckValue(
      u"OVJOBQUE", u"02",
      plat::VarArrayOf({Variant(FBrain->CompanyID()), Variant(GetProgramID()), Variant(GetHeadKeyValues(u"||"))}),
      answer);
}

// The field is bound on first use when only its name is known. Codes Y, U and V lock the document,
// and DoMyEdit then skips the inherited edit; without a confirm field nothing is locked.
bool TfrmDouble::IsCfmCodeLocked() {
  if (!FConfirmField && !FCfmCodeField.empty()) SetCfmCodeField(FCfmCodeField);
  if (!FConfirmField) return false;
  const WideString code = FConfirmField->AsWideString();
  return code == u"Y" || code == u"U" || code == u"V";
}

// For the body, the line's own keys are checked first and a refusal there ends the check; other
// datasets go straight to the inherited check.
bool TfrmDouble::CheckField(DataSet* xDataSet) {
  TdmDouble* dm = DoubleDM();
  if (dm && xDataSet == dm->cdsBody1) {
    if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
    const std::vector<WideString> body = SplitNames(dm->BodyKeys());
    const std::size_t heads = SplitNames(dm->HeadKeys()).size();
    WideString own;
    // Body keys are taken to begin with the header keys, so the line's own keys are what follows
    // them: header "A,B" and body "A,B,C" give "C".
    for (std::size_t i = heads; i < body.size(); ++i) own += (own.empty() ? u"" : u",") + body[i];
    if (!CheckRequiredFieldList(xDataSet, dm->IsBodySeq(), own)) return false;
  }
  return TfrmSingle::CheckField(xDataSet);
}

// ---- Body values from the header --------------------------------------------------------------

void TfrmDouble::SetBodyValuesFromMain(bool xConfirmUser) {
  // Walks the body lines and lets the data module copy header values into each one. With
  // xConfirmUser set, the current user is also written to the confirm-user field of each line.
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsBody1->Active()) return;
  ClientDataSet* body = dm->cdsBody1;
  TDataSourceEvents sourceEvents;
  SuspendDataSourceEvents(dm->dsBody1, sourceEvents);
  plat::ScopeExit resume([&] { ResumeDataSourceEvents(dm->dsBody1, sourceEvents); });
  if (xConfirmUser && !body->Eof()) {
    body->Edit();
    body->Post();
  }
  // The bookmark and the filter state are taken before the filter goes off, so that the walk also
  // reaches lines the filter hides and the view can be put back afterwards.
  const plat::data::Bookmark here = body->GetBookmark();
  plat::data::ControlsOff controls(body);
  const bool filtered = body->Filtered();
  body->SetFiltered(false);
  // Scope exits run in reverse order: filter and position come back first, then the controls, and
  // the data source events last. An error is swallowed here because one leaving a scope exit
  // during unwinding would end the program.
  plat::ScopeExit restore([&] {
    try {
      body->SetFiltered(filtered);
      if (body->BookmarkValid(here)) body->GotoBookmark(here);
    } catch (const std::exception&) {
      // The walk's own error, if any, is the one to report.
    }
  });
  for (body->First(); !body->Eof(); body->Next()) {
    dm->SetValueFromMain();
    if (xConfirmUser && FConfirmUserBodyField && FBrain) {
      // SetValueFromMain may already have put the line into edit, so Edit is called only from
      // browse.
      if (body->State() == plat::data::dsBrowse) body->Edit();
      SetFieldByString(FConfirmUserBodyField, FBrain->UserID(), false);
    }
    if (IsDataSetEditing(body)) body->Post();
  }
}

// ---- Record operations ------------------------------------------------------------------------

bool TfrmDouble::DoMyAdd(bool xClearRemember) {
  TdmDouble* dm = DoubleDM();
  if (!dm) return false;
  // Remembered fields are dropped before the inherited add runs. DoMySave passes false in
  // continuous entry, which carries them over to the next document.
  if (xClearRemember) dm->ClearMainRemember();
  const bool result = TfrmSingle::DoMyAdd(xClearRemember);
  pgHeadChange(this);
  if (dm->cdsMain->Active() && !dm->cdsBody1->Active()) dm->cdsBody1->Open();
  if (result) {
    FStamp.clear();
    dm->OnReplicate();
    SetPowerFlags();
    if (pgHead && OriPageHeight > 0) pgHead->SetHeight(OriPageHeight);
    dm->SetBodyOrderField(u"");
  }
  // The clones are taken whether or not the add succeeded, and a failed copy is an exception, not
  // a false result.
  if (!dm->CopyBodyToClone()) throw plat::Exception(u"Copy Body Clone Error!!");
  if (!dm->CopyFootToClone()) throw plat::Exception(u"ADD:Copy Foot Clone Error!!");
  return result;
}

// A refusal shows its message and then aborts by exception, so callers need no test after the
// call. DoMyEdit and DoMyDelete call it before they copy the clones or change anything.
void TfrmDouble::RefuseClosedOrQueued() {
  if (!CheckCloseDate()) {
    FBrain->ZqMessage(u"E", u"000009");
    plat::Abort();
  }
  if (IsInSignOffQueue()) {
    FBrain->ZqMessage(u"E", u"100537");
    plat::Abort();
  }
}

bool TfrmDouble::DoMyEdit() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return false;
  ClearBodySelection();
  RefuseClosedOrQueued();
  if (!dm->CopyBodyToClone()) throw plat::Exception(u"Edit:Copy Body Clone Error!!");
  if (!dm->CopyFootToClone()) throw plat::Exception(u"Edit:Copy Foot Clone Error!!");
  // A locked document does not reach the inherited edit, but the page and body refresh below still
  // run, and the caller gets false.
  const bool result = IsCfmCodeLocked() ? false : TfrmSingle::DoMyEdit();
  pgHeadChange(this);
  if (result) {
    dm->OnReplicate();
    SetPowerFlags();
    dm->SetBodyOrderField(u"");
  }
  ClientDataSet* body = dm->cdsBody1;
  if (body->Active() && !body->IsEmpty()) {
    // The body is shown again from its first line, the person's line kept.
    plat::data::ControlsOff controls(body);
    const plat::data::Bookmark here = body->GetBookmark();
    body->First();
    if (body->BookmarkValid(here)) body->GotoBookmark(here);
  }
  return result;
}

bool TfrmDouble::DoMyDelete(bool ask) {
  TdmDouble* dm = DoubleDM();
  if (!dm) return false;
  ClearBodySelection();
  // The key values are read now because the attachments are handed off after the delete, when the
  // header no longer stands on this document.
  const WideString keyValues = GetHeadKeyValues(u"||");
  RefuseClosedOrQueued();
  if (!dm->CopyBodyToClone()) throw plat::Exception(u"DeleteAll:Copy Body Clone Error!!");
  if (!dm->CopyFootToClone()) throw plat::Exception(u"DeleteAll:Copy Foot Clone Error!!");
  bool result = false;
  {
    // Summing and clone keeping are off while the lines are deleted; the scope exit turns both on
    // again on every way out, an abort included.
    dm->SumIt = false;
    dm->MakeClone = false;
    plat::ScopeExit restore([dm] {
      dm->SumIt = true;
      dm->MakeClone = true;
    });
    try {
      dm->cdsBody1->SetReadOnly(false);
      result = TfrmSingle::DoMyDelete(ask);
      // The attachments of a document that is still there stay with it.
      if (result) {
        try {
          HandOffDeletedAttachments(keyValues);
        } catch (const plat::com::OleSysError& e) {
          // An OLE error other than a missing server is rethrown to the outer handlers, which show
          // message 000007 and make the result false.
          if (!IsAttachmentServerMissing(e)) throw;
          WriteAlertLog(GetProgramID(), u"DoMyDelete : no attachment server: " + plat::ExceptionMessage(e), u"D");
        }
        SetDataPhase(dpBrowse);
      }
    } catch (const plat::AbortError&) {
      // An abort must be caught ahead of the general handler, or a quiet stop would be reported as
      // a failed delete.
      throw;
    } catch (const std::exception&) {
      FBrain->ZqMessage(u"E", u"000007");
      result = false;
    }
  }
  SetPowerFlags();
  return result;
}

bool TfrmDouble::DoMyQuery() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return false;
  bool result = false;
  {
    // The body controls are held only for the inherited query; they are live again before the page
    // change and the reopening of the body below.
    plat::data::ControlsOff controls(dm->cdsBody1);
    result = TfrmSingle::DoMyQuery();
  }
  ClearBodySelection();
  pgHeadChange(this);
  if (result && dm->cdsMain->Active()) {
    // Closing first makes the body load again for the header the query found; Open alone would do
    // nothing on an open body.
    dm->cdsBody1->Close();
    dm->cdsBody1->Open();
  }
  return result;
}

bool TfrmDouble::DoMyCancel(bool ask) {
  const bool result = TfrmSingle::DoMyCancel(ask);
  ClearBodySelection();
  if (!result) return false;
  // In one-record mode a cancel closes the window with an empty action result, so no key is passed
  // back.
  if (FOneRec) {
    FActionResult = Variant();
    Close();
  }
  SetPowerFlags();
  return result;
}

// Posts body and header, copies header values and keys into the body, saves to the server, then
// runs the follow-up steps: number, confirm, print, notice. False means nothing was saved; an
// exception may also come from a follow-up step after a good save.
bool TfrmDouble::DoMySave() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return false;
  ClientDataSet* cds = dm->cdsMain;
  bool result = false;
  // The lambda reads result by reference when the method ends, so FSaveError is right for each
  // early return and for exceptions too.
  plat::ScopeExit saveError([&] { FSaveError = !result; });
  ClearBodySelection();
  if (!cds || !cds->Active()) return false;
  const bool inserting = FDataPhase == dpInsert;
  if (inserting && dm->IsSeq() && !dm->SeqField.empty()) {
    // A failed numbering left its marker in the number field; saved, the
    // marker would become the document's number.
    Field* seq = cds->FindField(dm->SeqField);
    if (seq && IsSeqNoFailure(seq->AsWideString())) {
      FBrain->ZqMessage(c_sNoDocumentNumberKind, c_sNoDocumentNumberCode, {Variant(seq->DisplayLabel())});
      return false;
    }
  }
  try {
    // The before-post checks of body and header may refuse; they told the
    // user already.
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Post();
    if (FBrain && FBrain->GetKeyValue(u"SYS077") == u"Y") dm->UpdateManagerField();
    if (IsDataSetEditing(cds)) cds->Post();
  } catch (const std::exception&) {
    return false;
  }
  // The number as it stood before the save is kept, to be compared with the one the server gave.
  if (dm->IsSeq())
    if (Field* seq = cds->FindField(dm->SeqField)) FDefaultSeqNo = seq->AsWideString();
  if (plat::VarIsArray(dm->IsWhat()) && !dm->SerialField.empty())
    if (Field* serial = cds->FindField(dm->SerialField)) FDefaultSerialNo = serial->AsWideString();
  dm->RefreshHeadKeyValues();
  if (!CheckCloseDate()) {
    FBrain->ZqMessage(u"E", u"000009");
    return false;
  }
  try {
    {
      // Header events stay suspended while the header is put into edit and posted again around the
      // body walk. The keys follow the other values, and only for a new document.
      TDataSourceEvents mainEvents;
      SuspendDataSourceEvents(dm->dsMain, mainEvents);
      plat::ScopeExit resume([&] { ResumeDataSourceEvents(dm->dsMain, mainEvents); });
      cds->Edit();
      SetBodyValuesFromMain(false);
      if (inserting) dm->SetKeyFromMain();
      cds->Post();
    }
    EnableSaveButtons(false);
    try {
      result = dm->SaveToServer(cds, true);
    } catch (const plat::AbortError&) {
      // Aborts pass through, while other save errors become a false result and take the failure
      // branch below, which keeps the entry open.
      throw;
    } catch (const std::exception&) {
      result = false;
    }
    if (result) {
      cds->CancelUpdates();
      // Leaving the save also after a failed confirm, print or notice.
      auto leave = [&] {
        // One-record mode closes the window. A new document normally starts the next one, unless
        // this is a save-only, an add-two action or a body sequence insert; those return to
        // browse, and a save-only also reloads the record.
        if (FOneRec) {
          SetDataPhase(dpBrowse);
          Close();
        } else if (inserting && !FSaveOnly && FSetAction != saAddTwo && !FIsInsertBodySeq) {
          // Continuous entry: the next document keeps the remembered fields.
          DoMyAdd(false);
        } else {
          SetDataPhase(dpBrowse);
          if (FSaveOnly) ReloadCurrentRecord();
        }
        SetPowerFlags();
      };
      try {
        bool confirmed = false;
        if (inserting) {
          // The saved number must be taken over before the key array is built, so that the action
          // result carries the final number. Confirm comes before print, and print uses FFixedSeq
          // as well.
          FFixedSeq = dm->SavedNumbers().Seq;
          if (dm->IsSeq()) dm->TakeSavedSeq(FFixedSeq);
          if (FSetAction == saAddOne || FSetAction == saAddTwo) FActionResult = GetHeadKeyArray();
          if (!FSaveOnly) {
            if (FCfmMode == wmInstant && ConfirmPower && !FIsInsertBodySeq) {
              BeforeInstantConfirm();
              DoDocketAction(daConfirm, false);
              AfterInstantConfirm();
              confirmed = true;
            }
            if (FPrtMode == pmInstant && !FIsInsertBodySeq) {
              if (OutputPower)
                DoMyPrint();
              else
                FBrain->ZqMessage(u"I", u"000017");
            }
          }
        }
        // The confirmed flag keeps a document that was just confirmed instantly from being
        // confirmed a second time.
        if (FDoConFirm && !confirmed && !FSaveOnly) DoDocketAction(daConfirm, false);
        // If 0012 was on screen and the server saved 0013, the user is told the new number. This
        // happens before leave(), which may already start the next document.
        if (inserting && dm->IsSeq() && FDefaultSeqNo != FFixedSeq) {
          Field* seq = cds->FindField(dm->SeqField);
          FBrain->ZqMessage(u"I", u"000006", {Variant(seq ? seq->DisplayLabel() : dm->SeqField), Variant(FFixedSeq)});
          // The single save shows the document as saved, not the one that
          // had the number typed.
          if (FSaveOnly) ReopenOnSavedNumber();
        }
      } catch (...) {
        // The save itself has succeeded, so the window still has to move on to its next state
        // before the error is passed up.
        leave();
        throw;
      }
      leave();
    } else {
      if (!KeepDataOnSaveError()) FBrain->ZqMessage(u"E", u"000008");
      EnableSaveButtons(KeepDataOnSaveError());
      // The header goes back into edit so that the user can correct and save again; an empty
      // dataset has no record to edit.
      if (!IsDataSetEditing(cds) && cds->Active() && !(cds->Bof() && cds->Eof())) cds->Edit();
    }
  } catch (const plat::AbortError&) {
    throw;
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DoMySave :" + plat::ExceptionMessage(e), u"D");
    throw;
  }
  return result;
}

// The single save button is looked up by name because a form may not have one.
void TfrmDouble::EnableSaveButtons(bool Value) {
  if (btnOK) btnOK->SetEnabled(Value);
  if (auto* single = dynamic_cast<plat::ui::Control*>(FindComponent(u"btnSave"))) single->SetEnabled(Value);
}

void TfrmDouble::btnOKClick(Component* Sender) { TfrmSingle::btnOKClick(Sender); }

void TfrmDouble::miOKClick(Component* Sender) {
  auto guard = plat::SaveAndRestore(FControlRecordSelect, false);
  try {
    TdmDouble* dm = DoubleDM();
    bool isGrid = false, isBodyGrid = false;
    if (ActiveControl()) GetActiveControlIsBody1Grid(ActiveControl(), isGrid, isBodyGrid);
    if (dm && isBodyGrid && IsDataSetEditing(dm->cdsBody1)) {
      if (plat::UpperCase(FRequiredFields).find(u"CDSBODY1") != WideString::npos) {
        // The grid is left and entered again: the line is posted with its
        // required fields checked, and the person stays in the grid.
        std::vector<plat::ui::WinControl*> chain;
        // The chain runs from the active control up to the grid. With an editor inside the grid,
        // the editor exits first and then the grid; entering runs the other way, so focus ends in
        // the editor. If the grid is not among the parents, only the active control is left and
        // entered.
        for (plat::ui::WinControl* c = ActiveControl(); c && c != this; c = c->Parent()) {
          chain.push_back(c);
          if (c == gdBody1) break;
        }
        if (chain.empty() || chain.back() != gdBody1) chain.assign(1, ActiveControl());
        for (plat::ui::WinControl* c : chain) c->Exit();
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) (*c)->Enter();
      } else {
        // Leaving the grid posts the line, with its checks, before the save.
        SetActiveControl(nullptr);
        // Should the line still be in edit after the focus is cleared, the grid's exit handler is
        // called directly.
        if (IsDataSetEditing(dm->cdsBody1)) gdBody1Exit(gdBody1);
      }
    }
    TfrmSingle::btnOKClick(Sender);
  } catch (const std::exception&) {
    // The save told the user what stopped it.
  }
}

// FSaveOnly holds for this one save: no instant confirm or print, no continuous entry, and the
// saved record is reloaded. The old value returns even after an exception.
void TfrmDouble::btnSave2Click(Component*) {
  auto single = plat::SaveAndRestore(FSaveOnly, true);
  DoMySave();
}

// ---- Print ------------------------------------------------------------------------------------

bool TfrmDouble::DoMyPrint() {
  const bool allowed = TfrmBase::DoMyPrint();
  ClearBodySelection();
  if (!allowed || !FBrain) return false;
  Variant init, cond;
  if (!DirectPrint(init, cond)) return false;
  FBrain->DirectPrt(init, cond);
  // With instant or other print modes the caller handles the state; only in mode pmNone are the
  // records and buttons refreshed here.
  if (FPrtMode == pmNone) {
    DoMyRefresh();
    SetButtomState();
  }
  return true;
}

bool TfrmDouble::DirectPrint(Variant& xInit, Variant& xPrtCond) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return false;
  xInit = plat::VarArrayOf(
      {Variant(FBrain->UserID()), Variant(FBrain->CompanyID()), Variant(FPRID), Variant(static_cast<int>(Handle()))});
  const std::vector<WideString> keys = SplitNames(dm->HeadKeys());
  std::vector<Variant> values;
  // The last header key is taken as the number's place unless a key matches MainSeqField: for keys
  // "A,B" without a match, position 1.
  std::size_t seqAt = keys.empty() ? 0 : keys.size() - 1;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Field* f = dm->cdsMain->FindField(keys[i]);
    // A key without a field still adds an empty value, so positions keep matching the key list.
    values.push_back(f ? Variant(plat::Trim(f->AsWideString())) : Variant());
    if (plat::SameText(keys[i], dm->MainSeqField())) seqAt = i;
  }
  // While inserting, the number the server saved replaces the one in the dataset.
  if (FDataPhase == dpInsert && dm->IsSeq() && !values.empty()) values[seqAt] = Variant(FFixedSeq);
  xPrtCond = plat::VarArrayOf({Variant(false), Variant(plat::VarArray::Of(std::move(values)))});
  return true;
}

// ---- Re-queries around the current document -------------------------------------------------

WideString TfrmDouble::QualifiedField(WideView xField) const {
  const WideString table = FBrain ? FBrain->Server().Value(u"M11_TABLE") : WideString();
  return table.empty() ? WideString(xField) : table + u"." + WideString(xField);
}

// Re-queries from the current document on. Its text keys are joined into one expression and
// compared with the joined values, so both sides must be built in the same order and to the same
// widths.
void TfrmDouble::DoMyRefresh() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsMain->Active()) return;
  if (FSQLType == dtMSSQL || FSQLType == dtDB2)
    plat::com::OleCall(dm->FAPPServer, u"SetTopRow", {Variant(FQbeForm ? FQbeForm->TopRow() : 500)});
  WideString expression, value;
  for (const WideString& key : SplitNames(dm->HeadKeys())) {
    Field* f = dm->cdsMain->FindField(key);
    if (!f || !IsTextKey(f)) continue;
    WideString qualified = QualifiedField(key);
    // Oracle columns are padded in the query to match the padding of the value below.
    if (FSQLType == dtORACLE) qualified = u"RPAD(" + qualified + u", " + plat::IntToStr(f->Size()) + u", ' ')";
    if (!expression.empty()) expression += FSQLType == dtMSSQL ? u"+" : u"||";
    expression += qualified;
    WideString text = f->AsWideString();
    // With sizes 4 and 3, "AB" and "001" become "AB  001". Without the padding, "A"+"BC" and
    // "AB"+"C" would give the same key.
    if (static_cast<int>(text.size()) < f->Size()) text.append(static_cast<std::size_t>(f->Size()) - text.size(), u' ');
    value += text;
  }
  if (expression.empty()) return;
  const WideString condition = FQbeForm ? FQbeForm->QBEWhere() : WideString();
  const WideString order = FQbeForm ? FQbeForm->QBEOrder() : WideString();
  // Under a query condition the result starts at this document and runs on through those that
  // match; without one it is this document alone.
  const WideString where = condition.empty()
                               ? expression + u" = " + admtb::Literal(value)
                               : expression + u" >= " + admtb::Literal(value) + u" and (" + condition + u")";
  SetTableIndex(dm->cdsMain, u"1=2", order);
  SetTableIndex(dm->cdsMain, where, order);
}

void TfrmDouble::ReopenOnSavedNumber() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsMain->Active()) return;
  WideString where;
  for (const WideString& key : SplitNames(dm->HeadKeys())) {
    Field* f = dm->cdsMain->FindField(key);
    // The dataset may still hold the number as typed, so the saved one is used for the number key
    // and the other keys come from the record.
    const WideString value = plat::SameText(key, dm->SeqField) ? FFixedSeq : f ? f->AsWideString() : WideString();
    where += (where.empty() ? u"" : u" and ") + key + u"=" + admtb::Literal(value);
  }
  if (!where.empty()) SetTableIndex(dm->cdsMain, where, u"");
}

void TfrmDouble::ReloadCurrentRecord() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsMain->Active()) return;
  WideString where;
  for (const WideString& key : SplitNames(dm->HeadKeys())) {
    Field* f = dm->cdsMain->FindField(key);
    if (!f) continue;
    WideString term = QualifiedField(key);
    const WideString text = plat::Trim(f->AsWideString());
    // An empty number is matched with IS NULL. Text that is not a number turns its term into 1=2,
    // and since the terms are joined with "and", the query then finds nothing.
    if (IsNumberField(f)) {
      // A number goes through the quoting like any value, once it is
      // known to be one.
      double number = 0;
      if (f->IsNull() || text.empty())
        term += u" IS NULL";
      else if (plat::TryStrToFloat(text, number))
        term += u"=" + admtb::Literal(text);
      else
        term = u"1=2";
    } else {
      term += u"= " + admtb::Literal(f->AsWideString());
    }
    where += (where.empty() ? u"" : u" and ") + term;
  }
  if (where.empty()) return;
  const WideString order = FQbeForm ? FQbeForm->QBEOrder() : WideString();
  SetTableIndex(dm->cdsMain, u"1=2", order);
  SetTableIndex(dm->cdsMain, where, order);
}

bool TfrmDouble::IsDuplication() {
  SetCfmCodeField(plat::Trim(FCfmCodeField));
  if (FCfmCodeField.empty()) return false;
  // The record is read again first, so that a confirmation made elsewhere since it was loaded is
  // seen. Here Y and V count; U does not, unlike in IsCfmCodeLocked.
  ReloadCurrentRecord();
  if (!FConfirmField) SetCfmCodeField(FCfmCodeField);
  const WideString code = FConfirmField ? FConfirmField->AsWideString() : WideString();
  if (code == u"Y" || code == u"V") {
    FBrain->ZqMessage(u"E", u"100978");
    return true;
  }
  return false;
}

void TfrmDouble::SetTableIndex(ClientDataSet* DataSet, WideView xWhere, WideView xOrder) {
  TfrmSingle::SetTableIndex(DataSet, xWhere, xOrder);
  TdmDouble* dm = DoubleDM();
  // The body is opened and ordered only when the header was the dataset queried and is open.
  if (!dm || DataSet != dm->cdsMain || !DataSet->Active()) return;
  ClientDataSet* body = dm->cdsBody1;
  if (!body->Active()) body->Open();
  if (body->IndexFieldNames().empty() && body->IndexName().empty()) {
    const std::vector<WideString> keys = SplitNames(dm->BodyKeys());
    const std::size_t heads = SplitNames(dm->HeadKeys()).size();
    if (heads < keys.size()) {
      // A body with no order gets its first own key: header "A,B" and body "A,B,C" sort by "C".
      // The clone takes the same order, so that both list their lines alike.
      body->SetIndexFieldNames(keys[heads]);
      if (dm->Body1Clone()) dm->Body1Clone()->SetIndexFieldNames(keys[heads]);
    }
  } else if (body->IndexName().empty() && dm->Body1Clone()) {
    dm->Body1Clone()->SetIndexFieldNames(body->IndexFieldNames());
  }
  // The order in force is remembered as the body's original one, but an empty order never replaces
  // it.
  if (!body->IndexFieldNames().empty()) dm->OriginBodyIndexFieldNames = body->IndexFieldNames();
}
