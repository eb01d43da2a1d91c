// The header/body window's docket actions. Confirm and cancel confirm are
// the transaction manager's: the window sends a request built from the
// document's keys and re-reads the document afterwards. Void and cancel
// void are the window's own: it writes the status into header and body rows
// and applies them, after checking that nobody changed the document since
// it was read.
#include <exception>

#include "framework/dialogs/ZqConfirmDate.h"
#include "framework/double/DoubleCF.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/object/Component.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

Variant ArrayOfSize(int count) { return plat::VarArrayCreate({plat::ArrayBound{0, count - 1}}); }

}  // namespace

// ---- Commands ------------------------------------------------------------------------------

void TfrmDouble::btnConfirmClick(plat::Component*) {
  // The guard drops a click that arrives while an action is still running, which can happen
  // because the action opens dialogs that keep handling messages. ScopeExit clears the flag on an
  // exception too, such as the Abort that ShowConfirmMessage raises; without that, the buttons
  // would stay dead.
  if (FButtonClick) return;
  FButtonClick = true;
  plat::ScopeExit clear([this] { FButtonClick = false; });
  DoDocketAction(daConfirm, true);
}

void TfrmDouble::btnUnConfirmClick(plat::Component*) {
  if (FButtonClick) return;
  FButtonClick = true;
  plat::ScopeExit clear([this] { FButtonClick = false; });
  // The false means that no confirm date is asked for, so BuildTransParams leaves the date slot of
  // the request empty.
  DoDocketAction(daCancelConfirm, false);
}

void TfrmDouble::btnInvalidClick(plat::Component*) {
  // The check runs against the database before anything is written. Its False covers a changed row
  // as well as a failed query or a missing field, so the same message appears in all of these
  // cases.
  if (!CheckIsValidator(daInvalidate)) {
    FBrain->ZqMessage(u"E", u"000032", {Variant(u"資料已被異動，請重新再確認或取消確認一次！")});
    return;
  }
  FBrain->ZqMessage(u"W", u"A00020");
  DoDocketAction(daInvalidate, false);
}

// Runs just before an action is carried out or handed to the sign-off server. DoDocketAction stops
// without a message when this answers False, so an implementation that refuses has to tell the
// user itself.
bool TfrmDouble::DoConfirm(TDocketAction) {
  ClearBodySelection();
  return true;
}

// ---- The action --------------------------------------------------------------------------------

bool TfrmDouble::DoDocketAction(TDocketAction xAction, bool xAsk) {
  // DoTorset takes the action from this field, not from a parameter, so it has to be set before
  // the transaction starts.
  FTorsetType = xAction;
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return false;
  // A document of a closed period keeps its status as it keeps its data.
  if (!CheckCloseDate()) {
    FBrain->ZqMessage(u"E", u"000009");
    return false;
  }
  if (FBrain->GetKeyValue(u"SYS032") == u"Y") {
    // Cancel confirm passes this test even while the document is queued. If it turns out to need
    // sign-off, GoFlow2 makes the same queue test for it before sending.
    if (xAction != daCancelConfirm && xAction != daNone && IsInSignOffQueue()) {
      FBrain->ZqMessage(u"E", u"100537");
      return false;
    }
    // NeedsSignOff has three outcomes here: True sends the document to GoFlow2, False with an
    // empty error carries on with the action in this window, and False with an error text stops
    // it. The last case matters because a failed settings query must not let a document skip its
    // sign-off.
    if (!FBrain->OrvantaIP().empty() && !FBrain->OrvantaSite().empty()) {
      WideString error;
      if (NeedsSignOff(xAction, error)) {
        if (!DoConfirm(xAction)) return false;
        // True from this branch means that the action was passed to GoFlow2. The status itself has
        // not been changed here, and GoFlow2 can still return without sending.
        GoFlow2(true, xAction, true);
        return true;
      }
      if (!error.empty()) {
        FBrain->ZqMessage(u"E", u"000032", {Variant(u"無法取得電子表單關聯資料，請重新確認")});
        return false;
      }
    }
  }
  if (!DoConfirm(xAction)) return false;
  if (xAction == daConfirm && FDoDouble && dm->cdsBody1 && dm->cdsBody1->Active() && dm->cdsBody1->IsEmpty())
    FBrain->ZqMessage(u"W", u"100143", {Variant(u"單身無資料,是否仍要確認?")});
  bool result = true;
  // Void and cancel void are written by this window through SetDocketStatus; the other actions go
  // to the transaction manager.
  if (xAction == daCancelInvalidate || xAction == daInvalidate) {
    result = SetDocketStatus(xAction);
  } else {
    Variant answer;
    // Closing the date dialog without OK also lands in the failure branch. The answer is then
    // still empty, so ShowConfirmMessage shows nothing and the document is simply read again.
    if (DoConfirmTransaction(Variant(), answer, xAsk)) {
      AfterDocketActionOK(xAction, Variant(), answer);
      if (xAction == daConfirm) ShowConfirmMessage(answer, true);
      // The save that confirms a new document re-reads it itself.
      if (!(xAction == daConfirm && FDataPhase == dpInsert && FSetAction != saAddTwo)) DoMyRefresh();
    } else {
      AfterDocketActionFail(xAction, Variant(), answer);
      ShowConfirmMessage(answer, false);
      DoMyRefresh();
    }
  }
  SetPowerFlags();
  return result;
}

void TfrmDouble::DropStatusChange(ClientDataSet* xMain) {
  // Cancel drops an edit that is still open, and CancelUpdates below drops one that was already
  // posted to the client dataset. Both are needed because SetDocketStatus can fail on either side
  // of its Post.
  xMain->Cancel();
  // A status posted but not applied must not reach the next save.
  if (xMain->Active()) xMain->CancelUpdates();
  SetDataPhase(dpBrowse);
}

// Writes V for a void and N for a cancelled void into the header, copies the code into the body
// rows, applies both and re-reads the document. On an error the pending change is dropped, the
// user sees the text and the answer is False; an abort is passed on without a dialog.
bool TfrmDouble::SetDocketStatus(TDocketAction xAction) {
  TdmDouble* dm = DoubleDM();
  ClientDataSet* main = dm->cdsMain;
  try {
    Field* code = main->FindField(FCfmCodeField);
    if (!code) throw plat::Exception(u"The document has no confirm-code field \"" + FCfmCodeField + u"\"");
    Field* user = FCfmUserField.empty() ? nullptr : main->FindField(FCfmUserField);
    {
      // The events of the header's data source are suspended around the edit and resumed when this
      // block is left, even if Edit or Post throws.
      TDataSourceEvents events;
      SuspendDataSourceEvents(dm->dsMain, events);
      plat::ScopeExit resume([&] { ResumeDataSourceEvents(dm->dsMain, events); });
      SetDataPhase(dpEdit);
      main->Edit();
      SetFieldByString(code, xAction == daInvalidate ? u"V" : u"N", false);
      if (user) SetFieldByString(user, FBrain->UserID(), false);
      main->Post();
    }
    {
      // SetBodyValuesFromMain works from the link fields, so they are narrowed for this one call
      // to a single pair such as CODE->BODYCODE and then put back. If the original links were
      // lost, later saves would no longer carry the document's keys into the body. With no body
      // code field set, the normal links stay in use.
      const WideString links = dm->LinkFields();
      plat::ScopeExit restore([&] {
        dm->SetLinkFields(links);
        SetDataPhase(dpBrowse);
      });
      // Only the confirm code follows the header into the body rows.
      if (!plat::Trim(FCfmCodeBodyField).empty()) dm->SetLinkFields(FCfmCodeField + u"->" + FCfmCodeBodyField);
      SetBodyValuesFromMain(true);
    }
    const bool result = dm->UpdateClient(main);
    // The document is re-read whether or not the update succeeded, so the result has to be kept
    // from before the refresh.
    DoMyRefresh();
    return result;
  } catch (const plat::AbortError&) {
    DropStatusChange(main);
    throw;
  } catch (const std::exception& e) {
    DropStatusChange(main);
    // The user learns why the status stayed as it was.
    ZqCodeMessageDlg(plat::ExceptionMessage(e), plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    return false;
  }
}

// ---- The transaction ------------------------------------------------------------------------

bool TfrmDouble::DoConfirmTransaction(const Variant& xValue, Variant& xResult, bool xAsk) {
  xResult = Variant();
  return DoTorset(xValue, xResult, xAsk);
}

// Sends the request to the manager's DoIt2 and fills xResult with three elements: error code,
// result description, and either the returned sequence or the error text. A failed call is logged
// and answered as False. If the properties cannot be read either, xResult stays empty, which
// ShowConfirmMessage takes as nothing to show.
bool TfrmDouble::DoTorset(const Variant&, Variant& xResult, bool xAsk) {
  xResult = Variant();
  Variant request, trs;
  if (!BuildTransParams(FTorsetType, xAsk, request, trs)) return false;
  const Variant manager = FBrain->TorsetC();
  plat::ui::ScopedScreenCursor wait;
  bool result = false;
  try {
    std::vector<Variant> args{request, plat::VarArrayOf({plat::VarArrayItem(trs, 0), plat::VarArrayItem(trs, 1)})};
    result = plat::com::OleCallRef(manager, u"DoIt2", args).ToBool();
  } catch (const std::exception& e) {
    const WideString yn = result ? u"Y" : u"N";
    WriteAlertLog(GetProgramID(),
                  u"CallTorsetC 1: " + plat::VarToStr(plat::VarArrayItem(trs, 0)) + u"-" +
                      plat::VarToStr(plat::VarArrayItem(trs, 1)) + u" Reslut: " + yn,
                  u"D");
    WriteAlertLog(GetProgramID(), u"CallTorsetC 2 Reslut: " + yn, u"D");
    WriteAlertLog(GetProgramID(), u"Error: " + plat::ExceptionMessage(e), u"D");
    result = false;
  }
  try {
    xResult = plat::VarArrayOf({plat::com::OleGet(manager, u"ErrorCode"), plat::com::OleGet(manager, u"ResultDesc"),
                                plat::com::OleGet(manager, result ? u"ReturnSeq" : u"ErrorDescript")});
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"Error: " + plat::ExceptionMessage(e), u"D");
  }
  return result;
}

WideString TfrmDouble::getTRS_KIND() { return FBrain ? FBrain->ProgramID() : WideString(); }

// Starts from the window's own pair and lets the broker's "first;second" text replace either half.
// With ";ABC" the first value is kept and the second becomes ABC, because an empty part leaves the
// default alone.
bool TfrmDouble::SetTRSParams(Variant& xTRS) {
  xTRS = plat::VarArrayOf({Variant(getTRS()), Variant(getTRS_KIND())});
  const WideString info = FBrain ? FBrain->GetTRSInfo() : WideString();
  const WideString progId = plat::Trim(GetToken(info, u";", 1));
  const WideString kind = plat::Trim(GetToken(info, u";", 2));
  if (!progId.empty()) xTRS[0] = Variant(progId);
  if (!kind.empty()) xTRS[1] = Variant(kind);
  return true;
}

// Builds the nested array that DoIt2 and DoCheck receive. With two keys, values is [action, key1,
// key2, FLAG], and document has nine slots: 0 empty, 1 N, 2 to 5 the values, 6 empty, 7 the
// confirm date, 8 the program. The positions are the contract with the manager, so a new item must
// not shift them.
bool TfrmDouble::BuildTransParams(TDocketAction xAction, bool xAsk, Variant& xParams, Variant& xTRS) {
  TdmDouble* dm = DoubleDM();
  ClientDataSet* main = dm->cdsMain;
  const std::vector<WideString> keys = SplitNames(dm->HeadKeys());
  const int n = static_cast<int>(keys.size());
  // [action, key values..., FLAG]
  Variant values = ArrayOfSize(n + 2);
  // Slot 0 holds the action, so key i sits in slot i. The last key is taken as the sequence unless
  // one of the keys matches MainSeqField.
  int seqIndex = n;
  for (int i = 1; i <= n; ++i) {
    Field* f = main->FindField(keys[static_cast<std::size_t>(i - 1)]);
    values[i] = Variant(f ? f->AsWideString() : WideString());
    if (!dm->MainSeqField().empty() && plat::SameText(keys[static_cast<std::size_t>(i - 1)], dm->MainSeqField()))
      seqIndex = i;
  }
  // A document confirmed straight from an insert is sent under the number fixed by the save, not
  // the one in the dataset field. When both conditions hold, FFixedSeq is written last and wins.
  if (xAction == daConfirm && FDataPhase == dpInsert && n > 0) {
    if (plat::VarIsArray(dm->IsWhat())) values[seqIndex] = Variant(FFixedSeq2);
    if (dm->IsSeq()) values[seqIndex] = Variant(FFixedSeq);
  }
  Field* flag = main->FindField(u"FLAG");
  // A missing or null FLAG is sent as 0.
  values[n + 1] = Variant(flag && !flag->IsNull() ? flag->AsInteger() : 0);
  // Actions other than confirm and cancel confirm send an empty code. That happens when GoFlow2
  // builds a request for a void or a cancelled void.
  values[0] = Variant(xAction == daCancelConfirm ? u"UNDO" : xAction == daConfirm ? u"DO" : u"");
  SetTRSParams(xTRS);

  xParams = ArrayOfSize(6);
  xParams[0] = Variant(u"TXN" + plat::VarToStr(plat::VarArrayItem(xTRS, 1)));
  xParams[1] = Variant(FBrain->CompanyID());
  xParams[2] = Variant(u"S");
  xParams[3] = Variant(FBrain->UserID());
  xParams[4] = Variant(WideString());
  Variant document = ArrayOfSize(n + 7);
  document[0] = Variant(WideString());
  document[1] = Variant(u"N");
  for (int i = 0; i <= n + 1; ++i) document[i + 2] = values[i];
  document[n + 4] = Variant(WideString());

  if (xAsk) {
    // The dialog is created once, owned by the window, and reused for later confirms. A missing
    // date field is thrown on purpose, so that it ends in the same message as a dialog that fails
    // to initialize.
    auto* dialog = static_cast<TZqConfirmDateForm*>(FConfirmForm);
    try {
      if (!dialog) {
        dialog = plat::Create<TZqConfirmDateForm>(this);
        FConfirmForm = dialog;
      }
      Field* date = main->FindField(FCfmDateField);
      if (!date) throw plat::Exception(u"No confirm date");
      dialog->Initialize(FBrain->GetKeyValue(u"SYS025"), date->AsWideString(), date->DisplayLabel());
    } catch (const std::exception&) {
      plat::ui::ShowMessage(u"There is no ConfirmDate !");
      return false;
    }
    // Returning False here leaves xParams[5] unset, so a caller must not send the request after a
    // False.
    if (dialog->ShowModal() != plat::ui::mrOk) return false;
    document[n + 5] = Variant(dialog->ConfirmDate());
    if (!CheckConfirmDate(dialog->ConfirmDate())) return false;
  }
  document[n + 6] = Variant(GetProgramID());
  xParams[5] = document;
  return true;
}

// Reads the three-element answer built by DoTorset or GoFlow2. When element 1 is itself an array,
// it holds the message kind, the message number and the arguments, which are copied into ten text
// slots. Otherwise the plain text in element 2 is shown, if there is one.
void TfrmDouble::ShowConfirmMessage(const Variant& xResult, bool) {
  if (!plat::VarIsArray(xResult)) return;
  const Variant desc = plat::VarArrayItem(xResult, 1);
  if (plat::VarIsArray(desc)) {
    const WideString kind = plat::VarToStr(plat::VarArrayItem(desc, 0));
    const Variant given = plat::VarArrayItem(desc, 2);
    std::vector<Variant> args(10, Variant(WideString()));
    if (plat::VarIsArray(given))
      for (int i = 0; i < 10; ++i)
        args[static_cast<std::size_t>(i)] = Variant(plat::VarToStr(plat::VarArrayItem(given, i)));
    FBrain->ZqMessage(kind.substr(0, 1), plat::VarToStr(plat::VarArrayItem(desc, 1)), args);
    // Abort throws, so nothing after the call runs in the caller. In GoFlow2 this is what keeps a
    // refused document from being sent.
    if (kind == u"E") plat::Abort();
    return;
  }
  const WideString text = plat::VarToStr(plat::VarArrayItem(xResult, 2));
  if (!text.empty())
    ZqCodeMessageDlg(ConvertUIString(text), plat::ui::mtInformation, plat::ui::MsgDlgButtons{plat::ui::mbOK});
}

// ---- Concurrency check before a void --------------------------------------------------------

bool TfrmDouble::CheckIsValidator(TDocketAction) {
  // Looks for the header row by its keys, with the FLAG and confirm code the window read; a code
  // of U is accepted too. A row found means nobody changed the document. Errors are logged and
  // count as changed, so a void does not go ahead on a failed check.
  try {
    TdmDouble* dm = DoubleDM();
    if (!dm || !FBrain) return false;
    ClientDataSet* main = dm->cdsMain;
    const WideString table = FBrain->Server().Value(u"M11_TABLE");
    const std::vector<WideString> keys = SplitNames(dm->HeadKeys());
    Field* code = main->FindField(FCfmCodeField);
    Field* flag = main->FindField(u"FLAG");
    if (table.empty() || !code || !flag) return false;
    // Every value of the window travels as a parameter of the request.
    std::vector<Variant> values{Variant(code->AsWideString())};
    WideString where = table + u"." + FCfmCodeField + u" IN (:CFM, N'U')";
    WideString order;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Field* f = main->FindField(keys[i]);
      if (!f) return false;
      const WideString name = u":K" + plat::IntToStr(static_cast<std::int64_t>(i + 1));
      where += u" AND " + table + u"." + keys[i] + u" = " + name;
      values.push_back(f->IsNull() ? Variant::Null() : f->AsVariant());
      order += (order.empty() ? u"" : u", ") + table + u"." + keys[i];
    }
    where += u" AND " + table + u".FLAG = :FLAG";
    values.push_back(Variant(flag->AsInteger()));
    const WideString sql = u"SELECT TOP 1 " + table + u".FLAG FROM " + FBrain->DataBase() + u".." + table + u" " +
                           table + u" WHERE " + where + (order.empty() ? u"" : u" ORDER BY " + order);
    const Variant answer = FBrain->GetCounter(
        u"SimpleSql", plat::VarArrayOf({Variant(sql), Variant(u"FLAG"), Variant(plat::VarArray::Of(values))}));
    return plat::VarIsArray(answer);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DoubleCF-CheckIsValidator :" + plat::ExceptionMessage(e), u"D");
    return false;
  }
}
