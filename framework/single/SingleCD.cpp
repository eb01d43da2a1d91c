/*
 * Runs the main record of a single-table window: its key and sequence field, the condition that
 * finds it again, the values carried over to the next new record, the save and the calls to the
 * flow counter. A save goes through UpdateClient, which after a successful insert remembers the
 * header fields and starts the flow. FHeadKeys, SeqField and FIsSeq are shared by the key,
 * numbering and flow code. A failing flow step is logged and shown to the user but does not change
 * the result of the save.
 */
#include "framework/single/SingleCD.h"

#include <algorithm>
#include <exception>

#include "framework/kernel/KnlBase.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DetailLevels.h"
#include "platform/data/Field.h"
#include "platform/data/Provider.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Ribbon.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

constexpr char16_t kFlowCounterProgID[] = u"NelvaC.Class1";
constexpr char16_t kFlowErrorPrefixBefore[] = u"Before DoMyDelete 智能流程執行失敗：";
constexpr char16_t kFlowErrorPrefixAfter[] = u"After DoMyDelete 智能流程執行失敗：";

bool IsTextField(const Field* f) {
  return f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString;
}

// Element i of a one-dimensional answer as text; raises on a missing one,
// as reading past an answer's end does.
WideString Element(const Variant& answer, int i) {
  const int low = plat::VarArrayLowBound(answer, 1);
  if (low + i > plat::VarArrayHighBound(answer, 1)) throw plat::BoundsError(u"Variant array index out of bounds");
  return plat::VarToStr(answer[low + i]);
}

// Guards the Element calls: an empty array has a high bound below its low bound and is refused
// here.
bool IsNonEmptyArray(const Variant& v) {
  return plat::VarIsArray(v) && plat::VarArrayDimCount(v) == 1 &&
         plat::VarArrayHighBound(v, 1) >= plat::VarArrayLowBound(v, 1);
}

// Brackets the updates of the window's ribbon and bar manager until the
// returned guard ends; the bar manager's ends first.
[[nodiscard]] auto RibbonUpdate(plat::Component* owner) {
  // Both components are found by name, and a window lacking one of them is served without it. The
  // guard keeps their pointers, so it has to end before the window does.
  auto* ribbon = owner ? dynamic_cast<plat::ui::Ribbon*>(owner->FindComponent(u"dxRibbon1")) : nullptr;
  auto* bars = owner ? dynamic_cast<plat::ui::BarManager*>(owner->FindComponent(u"dxBarManager1")) : nullptr;
  if (ribbon) ribbon->BeginUpdate();
  if (bars) bars->BeginUpdate();
  return plat::ScopeExit([ribbon, bars] {
    if (bars) bars->EndUpdate();
    if (ribbon) ribbon->EndUpdate();
  });
}

const plat::ClassInfo& RegisterSingleClass() {
  using B = plat::ClassBuilder<TdmSingle>;
  // The flow-engine switch is read by name by whoever holds only the component.
  return B(u"TdmSingle", TdmBase::StaticClass())
      .Text(u"KVSisStart", &TdmSingle::KVSisStart, &TdmSingle::SetKVSisStart)
      .Register();
}

}  // namespace

int CaptionedMessageDlg(WideView Msg, plat::ui::MsgDlgType DlgType, plat::ui::MsgDlgButtons Buttons,
                        const std::vector<WideString>& Captions, WideView Title) {
  plat::ui::MessageRequest request;
  request.kind = DlgType;
  request.buttons = Buttons;
  request.caption = WideString(Title);
  request.text = WideString(Msg);
  const std::size_t shown = plat::ui::ButtonsInOrder(Buttons).size();
  // Captions go to the buttons by position in the order of ButtonsInOrder, and surplus ones are
  // cut off: three captions for two buttons leave the first two.
  request.buttonCaptions.assign(Captions.begin(), Captions.begin() + std::min(shown, Captions.size()));
  return plat::ui::MessageDlg(std::move(request));
}

const plat::ClassInfo& TdmSingle::StaticClass() {
  static const plat::ClassInfo& info = RegisterSingleClass();
  return info;
}

TdmSingle::TdmSingle(plat::Component* AOwner) : TdmBase(AOwner) {}

TSingleFormContract* TdmSingle::SingleContract() const { return FSingleContract.Of(Owner()); }

// ---- Life of the data module -----------------------------------------------------------------

void TdmSingle::DataModuleCreate(plat::Component* Sender) {
  TdmBase::DataModuleCreate(Sender);
  FRemember.Clear();
  // Also called from SchemaFieldsMade, because a field that does not exist yet is skipped here and
  // needs a second pass once the fields are made.
  BindUDFEdits();
}

void TdmSingle::SchemaFieldsMade() {
  TdmBase::SchemaFieldsMade();
  BindUDFEdits();
}

void TdmSingle::BindUDFEdits() {
  plat::Component* owner = Owner();
  if (!owner || !cdsMain) return;
  // Field and edit are paired by the same number text, and a pair missing either half is passed
  // over. The try sits inside the loop so that one edit refusing its property does not keep the
  // later ones unbound.
  for (int n = 1; n <= 10; ++n) {
    try {
      const WideString field = u"UDF" + ZeroPadInt(2, n);
      if (!cdsMain->FindField(field)) continue;
      plat::Component* edit = owner->FindComponent(u"edUDF" + ZeroPadInt(2, n));
      if (!edit) continue;
      plat::SetObjectProperty(*edit, u"DataSource", dsMain);
      plat::SetPropertyByName(*edit, u"DataField", Variant(field));
    } catch (const std::exception&) {
    }
  }
}

void TdmSingle::DataModuleDestroy(plat::Component* Sender) {
  TdmBase::DataModuleDestroy(Sender);
  FRemember.Clear();
  // Emptying the variant gives up the module's hold on the flow counter; EnsureNelvaC would create
  // a new one.
  NelvaC = Variant();
}

// ---- Sequence key and head keys ----------------------------------------------------------------

std::vector<WideString> TdmSingle::HeadKeyNames() const {
  std::vector<WideString> names;
  // Tokens count from 1 and the result from 0, so the first key is names[0]. RefreshHeadKeyValues
  // and the flow code rely on this order.
  const int count = GetTokenCount(FHeadKeys, u",");
  for (int i = 1; i <= count; ++i) names.push_back(plat::Trim(GetToken(FHeadKeys, u",", i)));
  return names;
}

WideString TdmSingle::LastKey() const { return GetToken(FHeadKeys, u",", GetTokenCount(FHeadKeys, u",")); }

// Works out SeqField anew on a change of the switch. FMainSeqField wins if it is set, even when
// switching off; otherwise the last head key is taken, so "TA001,TA002" gives TA002. Switching off
// without FMainSeqField leaves it empty.
void TdmSingle::SetIsSeq(bool Value) {
  if (Value == FIsSeq) return;
  FIsSeq = Value;
  SeqField.clear();
  if (!FMainSeqField.empty())
    SeqField = FMainSeqField;
  else if (Value && !FHeadKeys.empty())
    SeqField = LastKey();
  // The server fills the number once the user has finished the record.
  if (!SeqField.empty() && cdsMain)
    if (Field* f = cdsMain->FindField(SeqField)) f->SetRequired(false);
}

void TdmSingle::SetHeadKeys(WideView Value) {
  TdmBase::SetHeadKeys(Value);
  HeadKeyCount = GetTokenCount(FHeadKeys, u",");
  // Covers the other order of calls: numbering was switched on while the key list was still empty,
  // so SetIsSeq found no field to take.
  if (FIsSeq && SeqField.empty()) {
    SeqField = LastKey();
    if (cdsMain)
      if (Field* f = cdsMain->FindField(SeqField)) f->SetRequired(false);
  }
}

void TdmSingle::RefreshHeadKeyValues() {
  const std::vector<WideString> names = HeadKeyNames();
  // Bounded by the stored count, the names really present and the size of HeadKeyValues, so a long
  // key list cannot write past the array.
  const int count = std::min({HeadKeyCount, static_cast<int>(names.size()), c_iHeadKeyValueCount});
  for (int i = 0; i < count; ++i)
    HeadKeyValues[i] = Variant(cdsMain->FieldByName(names[static_cast<std::size_t>(i)])->AsWideString());
}

bool TdmSingle::GetThisRecord(WideString& xCond) { return BuildThisRecord(xCond, true); }

bool TdmSingle::GetThisRecordMSG(WideString& xCond) { return BuildThisRecord(xCond, false); }

// Builds the condition that finds the current record. With SeqTable "T", a text key K1 holding A1
// and a numeric key K2 holding 5, the national form is "T.K1 = N'A1' and T.K2 = 5"; the other form
// drops the N. Answers false with an empty condition outside browse state or when none of the keys
// is a field of cdsMain.
bool TdmSingle::BuildThisRecord(WideString& xCond, bool national) {
  xCond.clear();
  if (!cdsMain || cdsMain->State() != plat::data::dsBrowse) return false;
  // During an insert the number comes from the window's FixedSeq and not from the record's own
  // sequence field, which the server fills.
  const bool fixedSeq = OwnerFormDataPhase() == dpInsert && FIsSeq;
  TSingleFormContract* form = SingleContract();
  const WideString prefix = national ? u"N" : u"";
  for (const WideString& name : HeadKeyNames()) {
    Field* f = cdsMain->FindField(name);
    if (!f) continue;
    if (!xCond.empty()) xCond += u" and ";
    xCond += SeqTable.empty() ? name : SeqTable + u"." + name;
    xCond += u" = ";
    const WideString text = plat::Trim(f->AsWideString());
    if (fixedSeq && plat::SameText(name, SeqField)) {
      xCond += QuoteWideStr(form ? form->FixedSeq() : WideString(), u'\'');
    } else if (IsTextField(f)) {
      xCond += prefix + QuoteWideStr(text, u'\'');
    } else {
      // Only a number goes in unquoted.
      double number = 0;
      xCond += plat::TryStrToFloat(text, number) ? text : QuoteWideStr(text, u'\'');
    }
  }
  return !xCond.empty();
}

// ---- Remembered header fields and default values --------------------------------------------------

void TdmSingle::SetRememberField(WideView Value) {
  // An empty list leaves the remembered fields as they were. "TA001, TA003" replaces them with the
  // entries "TA001= " and "TA003= ", whose values StartRemember fills in later.
  if (Value.empty()) return;
  FRemember.Clear();
  const int count = GetTokenCount(Value, u",");
  for (int i = 1; i <= count; ++i) FRemember.Add(plat::Trim(GetToken(Value, u",", i)) + u"= ");
}

void TdmSingle::StartRemember() {
  for (std::size_t i = 0; i < FRemember.Count(); ++i) {
    const WideString name = FRemember.NameAt(i);
    // An entry whose field the dataset lacks keeps its earlier value; a null or unreadable field
    // is remembered as blank.
    Field* f = cdsMain->FindField(name);
    if (!f) continue;
    // The trailing blank keeps an entry whose text is empty in the list.
    WideString value = u" ";
    try {
      if (!f->IsNull()) value = f->AsWideString() + u" ";
    } catch (const std::exception&) {
      value = u" ";
    }
    FRemember[i] = name + u"=" + value;
  }
}

void TdmSingle::ClearMainRemember() {
  // Keeps the names and blanks the values, so the same fields are remembered again after the next
  // insert. FRemember.Clear would drop the names too.
  for (std::size_t i = 0; i < FRemember.Count(); ++i) FRemember[i] = FRemember.NameAt(i) + u"= ";
}

void TdmSingle::DefaultData() {
  TdmBase::DefaultData();
  // Written past SetIsSeq, so SeqField stays as it is; a later SetIsSeq(true) then counts as a
  // change and works the field out again.
  FIsSeq = false;
  for (std::size_t i = 0; i < FRemember.Count(); ++i) {
    Field* f = cdsMain->FindField(FRemember.NameAt(i));
    if (!f) continue;
    try {
      // Trimming takes off the blank StartRemember appended, along with blanks of the text itself.
      // This runs after the base's defaults, so a remembered value replaces them, and a field that
      // refuses its value does not stop the rest.
      SetFieldByVariant(f, Variant(plat::Trim(FRemember.ValueAt(i))), true);
    } catch (const std::exception&) {
    }
  }
}

void TdmSingle::ApplyMainDefaultData() {
  // Expects a table of two dimensions: row 0 holds field names, row 1 their values, one column per
  // field. Anything else is ignored.
  if (MainDefaultData.IsEmpty() || !plat::VarIsArray(MainDefaultData) || plat::VarArrayDimCount(MainDefaultData) != 2)
    return;
  const int low = plat::VarArrayLowBound(MainDefaultData, 2);
  const int high = plat::VarArrayHighBound(MainDefaultData, 2);
  for (int j = low; j <= high; ++j)
    if (Field* f = cdsMain->FindField(plat::VarToStr(MainDefaultData.At(0, j))))
      SetFieldByVariant(f, MainDefaultData.At(1, j), true);
}

// ---- Saving -----------------------------------------------------------------------------------

bool TdmSingle::UpdateClient(ClientDataSet* xDataSet) {
  const bool result = TdmBase::UpdateClient(xDataSet);
  // The phase is tested after the base's save, so the window must still be in its insert phase at
  // this point. An empty FKVSisStart means the company's switch has not been looked up yet.
  if (OwnerFormDataPhase() == dpInsert && result) {
    StartRemember();
    if (FKVSisStart.empty()) CheckKVSisStartByCompany();
    if (FKVSisStart == u"Y") KVSStartPositiveProcess();
  }
  return result;
}

// ---- The window's save -------------------------------------------------------------------------

void TdmSingle::HandIsWhatToServer() {
  // The same server call works both ways: with an array it hands the settings over, with a name,
  // as in ServerNumber, it reads a number back.
  if (plat::VarIsArray(FIsWhat)) plat::com::OleCall(FAPPServer, u"WhatIs", {FIsWhat});
}

bool TdmSingle::SaveToServer(ClientDataSet* xDataSet, bool xTellNumbering) {
  // The server has to know the numbering before the update reaches it, so both settings go ahead
  // of UpdateClient.
  if (xTellNumbering) {
    plat::com::OleCall(FAPPServer, u"SetIsSeq", {Variant(FIsSeq)});
    if (!FMainSeqField.empty()) plat::com::OleCall(FAPPServer, u"SetSeqField", {Variant(FMainSeqField)});
  }
  return UpdateClient(xDataSet);
}

WideString TdmSingle::ServerNumber(WideView xName) {
  return plat::VarToStr(plat::com::OleCall(FAPPServer, u"WhatIs", {Variant(WideString(xName))}));
}

TSavedNumbers TdmSingle::SavedNumbers() {
  TSavedNumbers numbers;
  // Asks the server and not the dataset, so it belongs after the save. Serial keeps its initial
  // value when FIsWhat is no array.
  numbers.Seq = ServerNumber(u"SEQNO");
  if (plat::VarIsArray(FIsWhat)) numbers.Serial = ServerNumber(u"SEQNO2");
  return numbers;
}

// ---- Flow counter ------------------------------------------------------------------------------

Variant TdmSingle::FlowContext() const {
  // The order company, database, language is part of the call: CallFlowCounter passes this array
  // as its third argument each time.
  return plat::VarArrayOf({Variant(Brain->CompanyID()), Variant(Brain->DataBase()), Variant(Brain->Language())});
}

void TdmSingle::EnsureNelvaC() {
  // Created on first use and kept for later calls. CallFlowCounter does not do this itself, so
  // NelvaC has to be there before it is used.
  if (!plat::com::IsAutomationObject(NelvaC)) NelvaC = Variant(plat::com::CreateOleObject(kFlowCounterProgID));
}

Variant TdmSingle::CallFlowCounter(WideView operation, const Variant& data) {
  std::vector<Variant> args{Variant(WideString(operation)), data, FlowContext()};
  return plat::com::OleCallRef(NelvaC, u"FlowCounter", args);
}

void TdmSingle::CheckKVSisStartByCompany() {
  // Set first, so that an empty answer or an error leaves the flow off. It also fills the field,
  // which spares the callers another query.
  FKVSisStart = u"N";
  try {
    const WideString query = u"SELECT MB020 FROM QXRMB WHERE MB001 = N" + QuoteWideStr(Brain->CompanyID(), u'\'');
    const Variant answer = Brain->GetCounter(u"SimpleSql", plat::VarArrayOf({Variant(query), Variant(u"MB020")}));
    if (IsNonEmptyArray(answer)) {
      // The row may be an array of columns or the bare value; both forms are read.
      const Variant& row = answer[plat::VarArrayLowBound(answer, 1)];
      FKVSisStart = plat::VarIsArray(row) ? Element(row, 0) : plat::VarToStr(row);
    }
  } catch (const std::exception& e) {
    FKVSisStart = u"N";
    WriteAlertLog(Brain->ProgramID(), u"CheckKVSisStartByCompany error :" + plat::ExceptionMessage(e), u"D");
  }
}

void TdmSingle::KVSStartPositiveProcess() {
  const WideString programID = Brain->ProgramID();
  WideString failure;
  bool failed = false;
  try {
    // Becomes a list of table=keys parts joined by semicolons: table H with keys K1,K2 and a
    // detail table D with K1,K2,K3 give "H=K1,K2;D=K1,K2,K3". A level lacking its table or key
    // setting is left out.
    WideString tableKeys = SeqTable + u"=" + FHeadKeys;
    // Walks a copy of the component list, so a change to the list during the loop does not disturb
    // it.
    for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
      if (!dynamic_cast<ClientDataSet*>(c)) continue;
      const WideString name = plat::UpperCase(c->Name());
      // The flow counter hears of the table and key list of every detail
      // level the module keeps.
      for (const plat::data::DetailLevel& k : plat::data::kDetailLevels) {
        if (name != k.dataSet) continue;
        const WideString table = Brain->Server().Value(k.tableSetting);
        const WideString keys = Brain->Server().Value(k.keySetting);
        if (!table.empty() && !keys.empty()) tableKeys += u";" + table + u"=" + keys;
      }
    }
    EnsureNelvaC();
    WideString keyValues;
    const std::vector<WideString> names = HeadKeyNames();
    for (int i = 0; i < HeadKeyCount && i < static_cast<int>(names.size()); ++i) {
      const WideString& name = names[static_cast<std::size_t>(i)];
      WideString value = cdsMain->FieldByName(name)->AsWideString();
      // The dataset may still show the number from before the save, so the sequence and serial
      // keys are taken from the server. The values are joined in key order, for instance
      // "A1||0001".
      if (FIsSeq && plat::SameText(name, SeqField)) {
        const WideString seqNo = ServerNumber(u"SEQNO");
        if (seqNo != value) value = seqNo;
      } else if (plat::VarIsArray(FIsWhat) && plat::SameText(name, SerialField)) {
        const WideString seqNo2 = ServerNumber(u"SEQNO2");
        if (seqNo2 != value) value = seqNo2;
      }
      if (i > 0) keyValues += u"||";
      keyValues += value;
    }
    const Variant answer =
        CallFlowCounter(u"ForwardFlow", plat::VarArrayOf({Variant(programID), Variant(tableKeys), Variant(keyValues)}));
    if (IsNonEmptyArray(answer)) {
      const WideString status = Element(answer, 0);
      // Both 0 and 1 count as success. Another status becomes "status:detail", is logged and is
      // shown to the user further down.
      if (status != u"0" && status != u"1") {
        const WideString detail = status + u":" + Element(answer, 1);
        WriteAlertLog(programID, u"NelvaC-ForwardFlow error :" + detail, u"D");
        failure = detail;
        failed = true;
      }
    }
  } catch (const std::exception& e) {
    failure = plat::ExceptionMessage(e);
    failed = true;
    WriteAlertLog(programID, u"KVSStartPositiveProcess Error :" + failure, u"D");
  }
  if (!failed) return;
  // The document is saved whatever the user answers.
  try {
    // An error while showing the message is dropped, as it must not make a finished save look
    // failed to the caller.
    Brain->ZqMessage(u"W", u"101557", {Variant(u"null"), Variant(u"000001"), Variant(failure)});
  } catch (const std::exception&) {
  }
}

// Asks the flow counter about a document before it is deleted and returns the outcome in xLA021:
// "B", "W", "S" or empty. It is empty when the record has no flow ID, the flow is switched off,
// the counter reports an error or the user picks the last button.
void TdmSingle::KVSBeforeDeleteDocument(WideString& xLA001, WideString& xLA002, WideString& xLA003, WideString& xLA004,
                                        WideString& xLA021, WideString& xKeyValues) {
  xLA021.clear();
  const WideString programID = Brain->ProgramID();
  try {
    Field* flowID = cdsMain->FindField(u"KVS_FLOWID");
    xLA002 = flowID ? flowID->AsWideString() : WideString();
    if (xLA002.empty()) return;
    if (FKVSisStart.empty()) CheckKVSisStartByCompany();
    if (FKVSisStart != u"Y") return;
    EnsureNelvaC();
    const std::vector<WideString> names = HeadKeyNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Appends to the caller's text, so xKeyValues has to come in empty.
      if (i > 0) xKeyValues += u"||";
      xKeyValues += cdsMain->FieldByName(names[i])->AsWideString();
    }
    const Variant answer = CallFlowCounter(u"BeforeDeleteDocument",
                                           plat::VarArrayOf({Variant(programID), Variant(xLA002), Variant(SeqTable),
                                                             Variant(FHeadKeys), Variant(xKeyValues)}));
    // Raised to share the path of a failed call: the catch below logs and shows it. An empty array
    // passes both tests and is stopped by the bounds check in Element.
    if (!plat::VarIsArray(answer)) throw plat::Exception(u"The flow counter gave no answer");
    if (IsNonEmptyArray(answer) && Element(answer, 0) != u"0") {
      WriteAlertLog(programID, u"KVSBeforeDeleteDocument error :" + Element(answer, 0) + u":" + Element(answer, 1),
                    u"D");
      return;
    }
    // Positions in the answer: 0 status, 1 state, 2 to 4 the values for xLA001, xLA003 and xLA004,
    // and 5 the key values, which replace the ones built above.
    xLA001 = Element(answer, 2);
    xLA003 = Element(answer, 3);
    xLA004 = Element(answer, 4);
    xKeyValues = Element(answer, 5);
    const WideString state = Element(answer, 1);
    // The user is asked just for states P and A; a document in another state gets "B" without a
    // question.
    if (state != u"P" && state != u"A") {
      xLA021 = u"B";
      return;
    }
    const WideString question = WideString(u"中斷：暫時不處理，需手動改流程還原才能重新執行") + u"\r\n" +
                                u"流程中止：流程中止不再往下" + u"\r\n" + u"不更新：視為不再處理此張單";
    // The captions stand in the order of the buttons: yes gives "W", no gives "S", and cancel or
    // another way out leaves xLA021 empty.
    const int choice =
        CaptionedMessageDlg(question, plat::ui::mtInformation, {plat::ui::mbYes, plat::ui::mbNo, plat::ui::mbCancel},
                            {u"中斷", u"流程中止", u"不更新"}, u"智能流程訊息");
    if (choice == plat::ui::mrYes)
      xLA021 = u"W";
    else if (choice == plat::ui::mrNo)
      xLA021 = u"S";
    else
      xLA021.clear();
  } catch (const std::exception& e) {
    const WideString text = kFlowErrorPrefixBefore + plat::ExceptionMessage(e);
    WriteAlertLog(programID, text, u"D");
    OwnerMessageDlg(text, plat::ui::mtError, {plat::ui::mbOK});
  }
}

void TdmSingle::KVSAfterDeleteDocument(const Variant& xData) {
  const WideString programID = Brain->ProgramID();
  try {
    // Uses the flow counter KVSBeforeDeleteDocument created, since it makes none itself, and
    // passes xData on unchanged.
    const Variant answer = CallFlowCounter(u"AfterDeleteDocument", xData);
    if (IsNonEmptyArray(answer) && Element(answer, 0) != u"0")
      WriteAlertLog(programID, u"AfterDeleteDocument error :" + Element(answer, 0) + u":" + Element(answer, 1), u"D");
  } catch (const std::exception& e) {
    const WideString text = kFlowErrorPrefixAfter + plat::ExceptionMessage(e);
    WriteAlertLog(programID, text, u"D");
    OwnerMessageDlg(text, plat::ui::mtError, {plat::ui::mbOK});
  }
}

// ---- Handlers of cdsMain --------------------------------------------------------------------------

void TdmSingle::cdsMainAfterScroll(DataSet* DataSet) {
  // Held to the end of the handler, so the base's work and the repaints below fall into one update
  // of ribbon and bars, which ends even if the base raises.
  auto update = RibbonUpdate(Owner());
  TdmBase::cdsMainAfterScroll(DataSet);
  try {
    if (TSingleFormContract* form = SingleContract()) {
      form->RepaintHeadGrid();
      auto* dock = Owner() ? dynamic_cast<plat::ui::DockControl*>(Owner()->FindComponent(u"dxDockBrowse")) : nullptr;
      // The browse grid is repainted just when its dock panel is active or visible. Errors in
      // repainting are dropped so that moving through the records goes on.
      if (dock && (dock->Active() || dock->Visible())) form->RepaintBrowseGrid();
    }
  } catch (const std::exception&) {
  }
}

void TdmSingle::cdsMainReconcileError(ClientDataSet* DataSet, plat::data::ReconcileError& E,
                                      plat::data::UpdateKind UpdateKind, plat::data::ReconcileAction& Action) {
  // Without a window contract the message is shown as the server gave it. Action is not touched,
  // so the choice already in it stands.
  TRadicalFormContract* form = OwnerContract();
  const WideString text = form ? form->ConvertUIString(E.Message()) : E.Message();
  OwnerMessageDlg(text, plat::ui::mtError, {plat::ui::mbOK});
  try {
    // Brain may be missing here, in which case the module's name heads the log entries. The user
    // has seen the message by now, so a failing log is ignored.
    const WideString programID = Brain ? Brain->ProgramID() : GetModuleBaseName();
    WriteAlertLog(programID, u"Single存檔失敗 Context :" + E.Context(), u"D");
    WriteAlertLog(programID, u"Single存檔失敗 PreviousError :" + plat::IntToStr(E.PreviousError()), u"D");
  } catch (const std::exception&) {
  }
}
