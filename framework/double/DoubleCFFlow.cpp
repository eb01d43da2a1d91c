// The header/body window's e-form sign-off: whether a docket action goes to
// the sign-off server, the job that sends the document there, the status of
// a document's sign-off and the reader of the server's approve information;
// then the follow-up jobs modules queue after a docket action and the
// attachment server's notice after a delete.
#include <algorithm>
#include <exception>
#include <vector>

#include "framework/dialogs/FOVInfo.h"
#include "framework/dialogs/SetOVINFO.h"
#include "framework/double/DoubleCF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;

namespace {

WideString ItemText(const Variant& a, int i) { return plat::VarToStr(plat::VarArrayItem(a, i)); }

// Both bounds are inclusive, so bounds 0 and 2 give 3. Anything that is not an array counts as 0
// items, which lets callers loop over a failed answer without a test.
int ItemCount(const Variant& a) {
  if (!plat::VarIsArray(a)) return 0;
  return plat::VarArrayHighBound(a, 1) - plat::VarArrayLowBound(a, 1) + 1;
}

// The match is exact: a lower-case y or an empty cell counts as not set.
bool IsY(const Variant& row, int column) { return ItemText(row, column) == u"Y"; }

// The input of the document type's sign-off settings: the module's own when
// it set one, else the program and the document type.
Variant SignOffInput(TfrmDouble& w, WideView firstKey) {
  // The module's own parameters replace the default pair entirely, so the document type is then
  // not part of the query unless the module put it there.
  if (plat::VarIsArray(w.FADMMQCusPara)) return w.FADMMQCusPara;
  return plat::VarArrayOf({Variant(w.GetProgramID()), Variant(WideString(firstKey))});
}

// The settings rows of the current document's type; False when the query
// failed. The document type is read from the header first.
bool ReadSignOffSettings(TfrmDouble& w, Variant& xRows) {
  xRows = Variant();
  TdmDouble* dm = w.DoubleDM();
  if (!dm || !w.FBrain) return false;
  // The key values are refreshed before the first one is read below; without this, the settings
  // could be those of the document shown before.
  dm->RefreshHeadKeyValues();
  return w.FBrain->QueryData(u"ADMMQ", u"02", SignOffInput(w, plat::VarToStr(dm->HeadKeyValues[0])), xRows);
}

bool HasRows(const Variant& rows) { return ItemCount(rows) > 0; }

WideString FieldText(Field* f) {
  if (!f) return WideString();
  // A missing field or one that cannot be read gives empty text, so one bad value does not stop
  // the whole sending.
  try {
    return f->AsWideString();
  } catch (const std::exception&) {
    return WideString();
  }
}

// "N" for the field types the sign-off server reads as numbers.
const char16_t* TypeLetter(const Field* f) {
  switch (f->DataType()) {
    case plat::data::ftSmallint:
    case plat::data::ftInteger:
    case plat::data::ftFloat: return u"N";
    default: return u"C";
  }
}

const char16_t* ActionCode(TDocketAction x) {
  switch (x) {
    case daConfirm: return u"0";
    case daCancelConfirm: return u"1";
    case daInvalidate: return u"2";
    case daCancelInvalidate: return u"3";
    // Other actions still give a code, so the job's action slot is not left blank.
    default: return u"-1";
  }
}

// What the job tells the sign-off server of the document's fields.
struct SignOffFields {
  WideString mapping;  // "M;name,type,e-form name||D;name..."
  WideString values;   // "e-form name,type,value;..."
  // Field names with the values sent, in the order of the settings rows; ActionResultOf turns them
  // into the array kept in FActionResult.
  std::vector<std::pair<WideString, WideString>> sent;
};

// Walks the settings rows and matches column 4 to the header or body table, column 3 to a field
// and column 5 to its e-form name. A numeric header field QTY with value 5 and e-form name F1 adds
// "M;QTY,N,F1" to mapping and "F1,N,5;" to values. Body values come from the body's current
// record.
SignOffFields MapSignOffFields(TfrmDouble& w, const Variant& rows) {
  SignOffFields out;
  TdmDouble* dm = w.DoubleDM();
  const plat::StringList& server = w.FBrain->Server();
  const WideString headTable = plat::Trim(server.Value(u"M11_TABLE"));
  const WideString bodyTable = plat::Trim(server.Value(u"D11_TABLE"));
  const bool fixedSeq = w.DataPhase() == dpInsert && dm->IsSeq();
  for (int i = 0, n = ItemCount(rows); i < n; ++i) {
    const Variant row = plat::VarArrayItem(rows, i);
    // The first element that is not a row ends the list; what follows it is ignored.
    if (!plat::VarIsArray(row)) break;
    const WideString table = plat::Trim(ItemText(row, 4));
    // The test for an empty table name is needed because a settings row with a blank table would
    // otherwise match a server entry that is not set.
    const bool head = !headTable.empty() && plat::SameText(table, headTable);
    const bool body = !head && !bodyTable.empty() && plat::SameText(table, bodyTable);
    if (!head && !body) continue;
    const WideString name = ItemText(row, 3);
    const WideString eformName = ItemText(row, 5);
    plat::data::ClientDataSet* ds = head ? dm->cdsMain : dm->cdsBody1;
    Field* f = ds && !name.empty() ? ds->FindField(name) : nullptr;
    WideString entry = (head ? u"M;" : u"D;") + name;
    // A setting that names a field the dataset lacks still appears in the mapping, as "M;name"
    // alone, but adds nothing to the values or to the sent list.
    if (f) {
      const WideString type = TypeLetter(f);
      entry += u"," + type + u"," + eformName;
      // A new document is sent under the number the save gave it.
      const WideString value =
          head && fixedSeq && plat::SameText(f->FieldName(), dm->SeqField) ? w.FixedSeq() : FieldText(f);
      out.values += eformName + u"," + type + u"," + value + u";";
      out.sent.emplace_back(name, value);
    }
    out.mapping += (out.mapping.empty() ? u"" : u"||") + entry;
  }
  return out;
}

Variant ActionResultOf(const SignOffFields& fields) {
  // The first dimension is the kind, 0 for the name and 1 for the value; the second is the field.
  Variant result = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(fields.sent.size()) - 1}});
  plat::VarArray& a = result.Array();
  for (std::size_t i = 0; i < fields.sent.size(); ++i) {
    a.At(0, static_cast<int>(i)) = Variant(fields.sent[i].first);
    a.At(1, static_cast<int>(i)) = Variant(fields.sent[i].second);
  }
  return result;
}

// ---- The approve information ----------------------------------------------------------------

// Takes the element of that name out of the text: what lies between its
// opening tag and the closing tag after it. Nothing is taken, and the
// answer is empty, when either tag is missing.
bool TakeElement(WideString& xText, WideView xName, WideString& xValue) {
  // Cutting the element out lets the next call with the same name find the next one, which is how
  // ReadApproveInfo walks through lists. With "<A>x</A>y" the value is x and the text left is y.
  // When a tag is missing the text stays untouched.
  xValue.clear();
  const WideString open = u"<" + WideString(xName) + u">";
  const WideString close = u"</" + WideString(xName) + u">";
  const std::size_t start = xText.find(open);
  if (start == WideString::npos) return false;
  const std::size_t inner = start + open.size();
  const std::size_t end = xText.find(close, inner);
  if (end == WideString::npos) return false;
  xValue = xText.substr(inner, end - inner);
  xText.erase(start, end + close.size() - start);
  return true;
}

// For callers that treat a missing element like an empty one. Where the difference matters, as in
// a loop that must end, TakeElement is used for its answer.
WideString Take(WideString& xText, WideView xName) {
  WideString value;
  TakeElement(xText, xName, value);
  return value;
}

std::size_t CountOf(WideView text, WideView what) {
  std::size_t count = 0;
  // The search resumes behind each match, so overlapping matches are not counted twice.
  for (std::size_t at = text.find(what); at != WideView::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// The order here is the column order of an approve row. The pass and branch numbers take columns 0
// and 1, so FlowRole is column 2 and Comment column 10; moving a name moves its column in the
// status window.
constexpr const char16_t* kRecordElements[] = {u"FlowRole",        u"RecTime",           u"ApproveTime",
                                               u"ApproveRet",      u"RecPersonId",       u"RecPersonName",
                                               u"ApprovePersonId", u"ApprovePersonName", u"Comment"};

// Only an address the browser opens over the web leaves the window.
bool IsWebAddress(WideView address) {
  const WideString a = plat::UpperCase(plat::Trim(address));
  return a.rfind(u"HTTP://", 0) == 0 || a.rfind(u"HTTPS://", 0) == 0;
}

}  // namespace

// ---- The decision -----------------------------------------------------------------------------

bool TfrmDouble::NeedsSignOff(TDocketAction xAction, WideString& xError) {
  // Decides from the first settings row and the document's current state whether the action goes
  // to the sign-off server. xError is filled only when the settings query failed; a type without
  // settings answers False with no error, and the action then runs in the window.
  xError.clear();
  Variant rows;
  if (!ReadSignOffSettings(*this, rows)) {
    xError = u"ERROR";
    return false;
  }
  if (!HasRows(rows) || !plat::VarIsArray(plat::VarArrayItem(rows, 0))) return false;
  const Variant first = plat::VarArrayItem(rows, 0);
  // The two fields are looked up by name here if that has not happened yet. If they still cannot
  // be found or read, code and state stay empty, and no rule matches an empty state.
  if (!FConfirmField && !FCfmCodeField.empty()) SetCfmCodeField(FCfmCodeField);
  if (!FOrvantaField && !FOrvaField.empty()) SetOrvaField(FOrvaField);
  WideString code, state;
  try {
    if (FConfirmField) code = FConfirmField->AsWideString();
    if (FOrvantaField) state = FOrvantaField->AsWideString();
  } catch (const std::exception&) {
    code.clear();
    state.clear();
  }
  // One rule per action: the settings column that switches sign-off on, the sign-off states from
  // which it may start, and the confirm code the document must have.
  struct Rule {
    TDocketAction action;
    int column;
    const char16_t* states;
    const char16_t* code;
  };
  // A confirm with Y in column 0, code N and state 2 goes to sign-off. The same document in state
  // 3 does not, as 3 is missing from "02N".
  static constexpr Rule kRules[] = {{daConfirm, 0, u"02N", u"N"},
                                    {daCancelConfirm, 6, u"03N", u"Y"},
                                    {daInvalidate, 7, u"02N", u"N"},
                                    {daCancelInvalidate, 8, u"0N", u"V"}};
  // The empty state is excluded explicitly because searching for empty text finds it at position
  // 0, which would match every rule.
  for (const Rule& r : kRules)
    if (r.action == xAction)
      return IsY(first, r.column) && !state.empty() && WideView(r.states).find(state) != WideView::npos &&
             code == r.code;
  return false;
}

int TfrmDouble::IsDoOrvanta(bool& xAuto) {
  xAuto = false;
  Variant rows;
  if (!ReadSignOffSettings(*this, rows) || !HasRows(rows)) return 0;
  const Variant first = plat::VarArrayItem(rows, 0);
  xAuto = IsY(first, 9);
  // The answer is a sum of flags: 4 for confirm, 2 for cancel confirm, 1 for void. Y in columns 0
  // and 6 with N in column 7 gives 6. A failed query or a type without settings gives 0, the same
  // as all flags off. Cancel void is not part of the sum.
  return (IsY(first, 0) ? 4 : 0) + (IsY(first, 6) ? 2 : 0) + (IsY(first, 7) ? 1 : 0);
}

// ---- The sending ------------------------------------------------------------------------------

void TfrmDouble::GoFlow2(bool Sure, TDocketAction xType, bool xShowMsg) {
  // Works in a fixed order: read the settings, test the queue, map the fields, let the manager
  // check the action, get the subject, then hand over the job. Each step may end the method before
  // anything is sent.
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return;
  Variant rows;
  if (!ReadSignOffSettings(*this, rows)) return;
  if (!HasRows(rows)) {
    if (xShowMsg) FBrain->ZqMessage(u"I", u"000014");
    return;
  }
  // This covers cancel confirm, which DoDocketAction lets through its own queue test.
  if ((xType == daConfirm || xType == daCancelConfirm) && IsInSignOffQueue()) {
    FBrain->ZqMessage(u"E", u"100537");
    return;
  }
  const SignOffFields fields = MapSignOffFields(*this, rows);
  // Stored before the checks that follow, so FActionResult is filled even when the document is not
  // sent in the end.
  FActionResult = ActionResultOf(fields);
  const Variant first = plat::VarArrayItem(rows, 0);
  // Without Sure, only a new document whose type has sign-off switched on for confirm goes
  // further.
  if (!Sure && !(FDataPhase == dpInsert && IsY(first, 0))) return;
  WideString condition;
  if (!dm->GetThisRecord(condition)) return;
  Variant request, manager;
  // The false keeps BuildTransParams from opening the date dialog, so the request carries no
  // confirm date.
  if (!BuildTransParams(xType, false, request, manager)) return;
  // The manager checks the action first; its verdict is shown, and only a
  // refusal the user does not overrule stops the sending.
  std::vector<Variant> args{request, plat::VarArrayOf({Variant(ItemText(manager, 0)), Variant(ItemText(manager, 1))})};
  const Variant torset = FBrain->TorsetC();
  // The lambda limits the wait cursor to the call itself; it is restored before ShowConfirmMessage
  // can open a dialog.
  const bool checked = [&] {
    plat::ui::ScopedScreenCursor wait;
    return plat::com::OleCallRef(torset, u"DoCheck", args).ToBool();
  }();
  // Same three-element layout as DoTorset's result, so that ShowConfirmMessage can read both. On
  // success only element 2 is filled.
  Variant answer = plat::VarArrayCreate({{0, 2}});
  if (checked) {
    answer[2] = plat::com::OleGet(torset, u"ReturnSeq");
  } else {
    answer[0] = plat::com::OleGet(torset, u"ErrorCode");
    answer[1] = plat::com::OleGet(torset, u"ResultDesc");
    answer[2] = plat::com::OleGet(torset, u"ErrorDescript");
  }
  // An error message raises Abort here, and the lines below do not run. If it returns, the sending
  // goes on even when the check was refused.
  ShowConfirmMessage(answer, checked);

  const WideString subject = GetHeadKeyLabelText();
  Variant send;
  // With the dialog, both the dialog and AfterGoFlowCheck can still stop the sending. Without it,
  // send is built with the same three elements, which slots 9, 10 and 14 of the job read.
  if (BeforeGoFlow()) {
    if (!ShowSetOVInfo(this, send, plat::VarArrayOf({Variant(subject)}))) return;
    if (!AfterGoFlowCheck()) return;
  } else {
    // Without the dialog the subject is the one it would have proposed.
    send = plat::VarArrayOf({Variant(1), Variant(FBrain->UserID()), Variant(subject)});
  }
  const plat::StringList& server = FBrain->Server();
  const bool web = !FOVQNURL.empty();
  // The slots are read by position. Slot 15 exists only when FOVQNURL is set, so the array has 16
  // elements then and 15 otherwise.
  Variant job = plat::VarArrayCreate({{0, web ? 15 : 14}});
  job[0] = Variant(ItemText(first, 1));
  job[1] = Variant(condition);
  job[2] = Variant(fields.values);
  job[3] = Variant(ActionCode(xType));
  job[4] = Variant(FPRID);
  job[5] = Variant(FieldText(FOrvantaField));
  job[6] = Variant(GetHeadKeyValues(u"||"));
  job[7] = Variant(ItemText(manager, 0));
  job[8] = Variant(ItemText(manager, 1));
  job[9] = plat::VarArrayItem(send, 0);
  job[10] = plat::VarArrayItem(send, 1);
  job[11] = Variant(FieldText(FVoucherStyleField));
  // Joins both tables with their keys, as in "HEAD;K1,K2||BODY;K1,K3": a semicolon between table
  // and key, and two bars between header and body.
  job[12] = Variant(server.Value(u"M11_TABLE") + u";" + server.Value(u"M11_KEY") + u"||" + server.Value(u"D11_TABLE") +
                    u";" + server.Value(u"D11_KEY"));
  job[13] = Variant(fields.mapping);
  job[14] = plat::VarArrayItem(send, 2);
  if (web) job[15] = dm->GetSrvSQL();
  // The number selects what the broker does with the job: 1 sends a document, and the other
  // methods here use 2, 4, 5 and 6.
  FBrain->FlowControl(1, job);
}

// ---- The status of a document's sign-off --------------------------------------------------------

void TfrmDouble::OrvantaClick(plat::Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return;
  WideString firstKey;
  if (!dm->HeadKeys().empty()) {
    // Only the first header key, the document type, is needed for the settings. It is read
    // straight from the dataset's current record.
    Field* f = dm->cdsMain->FindField(plat::Trim(GetToken(dm->HeadKeys(), u",", 1)));
    firstKey = FieldText(f);
  }
  Variant check;
  // Column 1 of the checked settings becomes the form in the status query. Without settings, or
  // without a current record, the click does nothing.
  if (!FBrain->CheckValue(u"ADMMQ", u"02", SignOffInput(*this, firstKey), check)) return;
  WideString condition;
  if (!dm->GetThisRecord(condition)) return;
  const WideString form = ItemText(check, 1);
  if (!FOVQNURL.empty()) {
    const Variant pages = plat::VarArrayOf({Variant(FOVQNURL), Variant(FHXURL), Variant(GetProgramID())});
    const Variant answer = FBrain->GetCounter(
        u"GetOVApprove",
        plat::VarArrayOf({Variant(FBrain->UserID()), Variant(form), Variant(condition), Variant(u"950_OVQN"),
                          Variant(FERPIIPlatformList.Value(u"BPM") == u"Y" ? u"Y" : u"N"), pages}));
    // An array or an empty text is not an address, so the click ends quietly.
    if (answer.IsArray()) return;
    const WideString address = plat::VarToStr(answer);
    if (address.empty()) return;
    // The address comes from the server: only a web page is handed to the
    // browser, never a program or a file of this computer.
    if (!IsWebAddress(address)) {
      WriteAlertLog(GetProgramID(), u"DoubleCF-OrvantaClick refused address: " + address, u"D");
      return;
    }
    plat::winsys::ShellExecute(Handle(), u"open", address, u"", u"", plat::winsys::SW_SHOWNORMAL);
    return;
  }
  const Variant answer = FBrain->GetCounter(
      u"GetOVApprove", plat::VarArrayOf({Variant(FBrain->UserID()), Variant(form), Variant(condition), Variant(u"950"),
                                         Variant(FERPIIPlatformList.Value(u"OVNET") == u"Y" ? u"Y" : u"N")}));
  Variant rows;
  // An array is not approve information, so it is passed on as empty text. That text has no error
  // number, and ParseApproveInfo then shows its failure message.
  ParseApproveInfo(answer.IsArray() ? WideString() : plat::VarToStr(answer), rows);
  if (plat::VarIsArray(rows)) ShowApproveInfo(rows);
}

void TfrmDouble::ZqPagerClick(plat::Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return;
  WideString condition;
  // Without a current record there is no condition and nothing is sent.
  if (dm->GetThisRecord(condition)) FBrain->FlowControl(2, plat::VarArrayOf({Variant(condition)}));
}

// Turns the server's tagged text into rows for the status window. It peels the text from outside
// in, each element being taken from the one around it. True means xRows is filled; on False it
// stays empty, and the error number and text tell why.
bool TfrmDouble::ReadApproveInfo(WideView xInfo, Variant& xRows, WideString& xErrNum, WideString& xErrDis) {
  xRows = Variant();
  WideString text(xInfo);
  WideString retVal = Take(text, u"RetVal");
  WideString approve = Take(retVal, u"ApproveInfo");
  WideString retInfo = Take(retVal, u"RetInfo");
  xErrNum = Take(retInfo, u"ErrNum");
  xErrDis = Take(retInfo, u"ErrDis");
  // A missing error number is empty text, not 0, so damaged or empty input counts as a failure
  // too.
  if (xErrNum != u"0") return false;
  std::vector<Variant> rows;
  WideString list = Take(approve, u"PassNoInfoList");
  WideString pass;
  // A list that holds anything but pass elements ends where they end.
  while (!list.empty() && TakeElement(list, u"PassNoInfo", pass)) {
    const WideString passNo = Take(pass, u"PassNo");
    WideString branches = Take(pass, u"BranchInfoList");
    WideString branch = Take(branches, u"BranchInfo");
    const WideString branchNo = Take(branch, u"BranchNo");
    // The records are counted by their RecTime tags. A pass without one still gives a single row,
    // with its numbers and empty cells, so it stays visible in the list.
    const std::size_t records = std::max<std::size_t>(1, CountOf(branch, u"<RecTime>"));
    for (std::size_t r = 0; r < records; ++r) {
      std::vector<Variant> row{Variant(passNo), Variant(branchNo)};
      // Each Take removes the first element left with that name, so round r reads the r-th record.
      // This pairs the cells correctly as long as the records carry the same elements.
      for (const char16_t* name : kRecordElements) row.emplace_back(Take(branch, name));
      rows.emplace_back(plat::VarArray::Of(std::move(row)));
    }
  }
  // The status window's reader expects one empty element after the rows.
  rows.emplace_back();
  xRows = Variant(plat::VarArray::Of(std::move(rows)));
  return true;
}

void TfrmDouble::ParseApproveInfo(WideView xInfo, Variant& xRows) {
  WideString number, text;
  // On failure xRows is left empty, which OrvantaClick uses to skip the status window after the
  // message.
  if (ReadApproveInfo(xInfo, xRows, number, text)) return;
  // For CHT the built-in texts are used directly; other languages look theirs up by message
  // number, with the same text passed along.
  const bool cht = RadicalLanguage() == u"CHT";
  const WideString failed = cht ? WideString(u"取簽核資料失敗 !") : ClassMessage(u"I00012", u"取簽核資料失敗 !");
  const WideString code = cht ? WideString(u"錯誤代號 : ") : ClassMessage(u"I00013", u"錯誤代號 : ");
  const WideString message = cht ? WideString(u"錯誤訊息 : ") : ClassMessage(u"I00014", u"錯誤訊息 : ");
  plat::ui::ShowMessage(failed + u"\n\r" + code + number + u"\n\r" + message + text);
}

void TfrmDouble::ShowApproveInfo(const Variant& xRows) { ShowOVInfo(this, xRows, RadicalLanguage()); }

// ---- Follow-up jobs ---------------------------------------------------------------------------------

bool TfrmDouble::IsDoNRC() {
  // True when the query finds a row for the current company. Without a broker, or when the query
  // throws, the answer is False, so the follow-up job is treated as not wanted; the exception is
  // logged.
  if (!FBrain) return false;
  try {
    const WideString sql =
        u"SELECT TOP 1 QXRMB.MB003 FROM ADMMV INNER JOIN ADMMW ON ADMMV.MV001 = ADMMW.MW001 "
        u"INNER JOIN QXRMB ON ADMMW.MW003 = QXRMB.MB001 WHERE UPPER(ADMMV.MV001) LIKE 'NRC%' AND QXRMB.MB001 = "
        u":COMPANY";
    // The company travels as a parameter of the request, never inside the text.
    const Variant answer = FBrain->GetCounter(
        u"SimpleSql",
        plat::VarArrayOf({Variant(sql), Variant(u"MB003"), plat::VarArrayOf({Variant(FBrain->CompanyID())})}));
    return answer.IsArray() && ItemCount(answer) > 0;
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"IsDoNRC :" + plat::ExceptionMessage(e), u"D");
    return false;
  }
}

// This and the next two methods queue a job that the caller has built, and differ only in the
// number given to FlowControl. False means no broker or a refusal by it.
bool TfrmDouble::INSERTNRCJOB(const Variant& xJob) { return FBrain && FBrain->FlowControl(4, xJob); }

bool TfrmDouble::InsertECPJOB(const Variant& xJob) { return FBrain && FBrain->FlowControl(5, xJob); }

bool TfrmDouble::INSERTCFMJOB(const Variant& xJob) { return FBrain && FBrain->FlowControl(6, xJob); }

bool TfrmDouble::HandOffDeletedAttachments(WideView xKeyValues) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return false;
  // The key names change from "A,B" to "A||B" here. xKeyValues is passed on as it comes, so the
  // caller has to supply the values in the same key order and already joined.
  const Variant request =
      plat::VarArrayOf({Variant(FBrain->CompanyID()), Variant(FBrain->UserID()), Variant(GetProgramID()),
                        Variant(WideString(xKeyValues)), Variant(ReplaceAll(dm->HeadKeys(), u",", u"||")),
                        Variant(u"1"), Variant(IsSuperUser()), Variant(u"0")});
  const Variant server = Variant(plat::com::CreateOleObject(u"BrindaC.Class1"));
  // The whole request travels as one array argument of Init. Nothing is caught here, so a failure
  // to create or call the object reaches the caller as an exception.
  plat::com::OleCall(server, u"Init", {request});
  return false;
}
