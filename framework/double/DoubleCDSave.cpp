// The header/body data module's check of a typed document number against
// its type's numbering rule, and the save with its flow counter.
#include <exception>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCDPrivate.h"
#include "framework/root/RadicalCF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DetailLevels.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using doublecd::IsTextField;
using doublecd::KeyNames;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

// ---- Typed document number ------------------------------------------------------------------------

WideString BuildDatePrefix(int order, int g, WideView dateText, int kind) {
  // The month and day take two characters each and the year takes the rest, so the order only
  // decides where the year stands: first for 1, 4 and 5, last for 2 (month first) and 3 (day
  // first). Any other order leaves all three parts empty.
  const WideString d(dateText);
  WideString year, month, day;
  auto part = [&d](std::size_t from, std::size_t count) {
    // The test on `from` matters because substr throws when it starts beyond the end, so a date
    // text that is too short yields empty parts instead.
    return from < d.size() ? d.substr(from, count) : WideString();
  };
  if (order == 1 || order == 4 || order == 5) {
    if (d.size() >= 4) {
      // Counting from the end lets the year have any length: "20240315" splits into 2024, 03, 15
      // and "1130315" into 113, 03, 15.
      year = d.substr(0, d.size() - 4);
      month = d.substr(d.size() - 4, 2);
      day = d.substr(d.size() - 2);
    }
  } else if (order == 2) {
    month = part(0, 2);
    day = part(2, 2);
    year = part(4, WideString::npos);
  } else if (order == 3) {
    day = part(0, 2);
    month = part(2, 2);
    year = part(4, WideString::npos);
  }
  // This must come before the casts below, which would turn a negative width into a huge unsigned
  // one.
  if (g < 0) g = 0;
  // The year is brought to exactly g characters, cut or zero-filled on the left: with g = 2,
  // "2024" becomes "24"; with g = 4, "113" becomes "0113"; with g = 0 it disappears.
  if (year.size() > static_cast<std::size_t>(g)) year = year.substr(year.size() - static_cast<std::size_t>(g));
  if (year.size() < static_cast<std::size_t>(g)) year.insert(0, static_cast<std::size_t>(g) - year.size(), u'0');
  // For 2024, 03, 15 and g = 2, kind 1 gives "240315" and kind 2 gives "2403". Any other kind
  // gives no prefix, so the caller then compares the length alone.
  if (kind == 1) return year + month + day;
  if (kind == 2) return year + month;
  return WideString();
}

// Hooks the number check onto the sequence field. A field that already has a handler gets the
// chaining variant, which runs the check and then the saved handler; a bare field gets the check
// alone.
void TdmDouble::SetSequenceFieldOnValidateEvent() {
  if (SeqField.empty() || !cdsMain) return;
  Field* f = nullptr;
  try {
    f = cdsMain->FindField(SeqField);
  } catch (const std::exception&) {
  }
  if (!f) return;
  if (f->OnValidate) {
    // Only the first handler found is kept. On a repeated call OnValidate may already be
    // SeqFieldOnValidate2, and saving that one would make it call itself without end.
    if (!OrgSeqFieldNotifyEvent) OrgSeqFieldNotifyEvent = f->OnValidate;
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::SeqFieldOnValidate2>(this);
  } else {
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::SeqFieldOnValidate>(this);
  }
}

void TdmDouble::SeqFieldOnValidate2(Field* Sender) {
  // The check runs first: a refused number leaves by Abort's exception, so the saved handler sees
  // only numbers that passed.
  SeqFieldOnValidate(Sender);
  if (OrgSeqFieldNotifyEvent) OrgSeqFieldNotifyEvent(Sender);
}

// Fetches the numbering rule for the document type held in the first header key, builds the date
// prefix it asks for and compares the typed number with it. Without automatic numbering, a number,
// a type or a date there is nothing to compare, and the value is accepted.
void TdmDouble::SeqFieldOnValidate(Field* Sender) {
  const WideString number = Sender->AsWideString();
  if (!FIsSeq || number.empty()) return;
  const std::vector<WideString> heads = KeyNames(FHeadKeys);
  Field* type = heads.empty() ? nullptr : cdsMain->FindField(heads.front());
  if (!type || type->AsWideString().empty()) return;
  Field* date = SeqDateField.empty() ? nullptr : cdsMain->FindField(SeqDateField);
  if (!date || date->AsWideString().empty()) return;
  WideString dateText;
  if (IsTextField(date)) dateText = DateToOrderStr(FDateType, u"", YMDToDate(date->AsWideString()));
  Variant rule;
  if (!GetCheckData(Sender, u"CMSMQ", u"45", plat::VarArrayOf({Variant(type->AsWideString())}), rule)) return;
  if (!plat::VarIsArray(rule)) return;
  const int low = plat::VarArrayLowBound(rule, 1);
  // Four elements are read below, from low to low + 3, so a shorter rule is passed over. A first
  // element of "0" or an empty one also ends the check.
  if (plat::VarArrayHighBound(rule, 1) < low + 3 || plat::VarToStr(rule[low]) == u"0" ||
      plat::VarToStr(rule[low]).empty())
    return;
  int order = 0, years = 0, kind = 0;
  plat::TryStrToInt(Brain->GetKeyValue(u"SYS001"), order);
  // The rule's elements after the first are, in this order, the prefix kind, the width of the year
  // and the length of the serial part.
  plat::TryStrToInt(plat::Trim(plat::VarToStr(rule[low + 1])), kind);
  plat::TryStrToInt(plat::Trim(plat::VarToStr(rule[low + 2])), years);
  int serial = 0;
  plat::TryStrToInt(plat::Trim(plat::VarToStr(rule[low + 3])), serial);
  const WideString prefix = BuildDatePrefix(order, years, dateText, kind);
  // With the prefix "240315" and a serial length of 4 the number must have 10 characters:
  // "2403150001" passes, "2403160001" fails on the prefix and "240315001" on the length. The
  // length is tested first, so the prefix comparison never sees a number shorter than the prefix.
  if (number.size() != prefix.size() + static_cast<std::size_t>(serial) || number.compare(0, prefix.size(), prefix)) {
    Brain->ZqMessage(u"E", u"100640", {Variant(u"")});
    plat::Abort();
  }
}

void TdmDouble::SetFirstKeyFieldOnValidateEvent() {
  const std::vector<WideString> heads = KeyNames(FHeadKeys);
  Field* f = heads.empty() || !cdsMain ? nullptr : cdsMain->FindField(heads.front());
  if (!f) return;
  if (f->OnValidate) {
    // As for the sequence field, only the first handler is saved, so that a second call cannot
    // store the chaining handler as its own predecessor.
    if (!OrgFirstKeyFieldNotifyEvent) OrgFirstKeyFieldNotifyEvent = f->OnValidate;
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::FirstKeyFieldOnValidate2>(this);
  } else {
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::FirstKeyFieldOnValidate>(this);
  }
}

void TdmDouble::FirstKeyFieldOnValidate2(Field* Sender) {
  // Here the saved handler goes first, the reverse of SeqFieldOnValidate2: if it refuses the key
  // by an exception, the confirm mode stays as it was.
  if (OrgFirstKeyFieldNotifyEvent) OrgFirstKeyFieldNotifyEvent(Sender);
  FirstKeyFieldOnValidate(Sender);
}

// Once the first key of a new document is entered, switches the window to instant confirm if that
// document type is sent to sign-off on saving. It does so only in the insert phase and when the
// sign-off settings are filled in.
void TdmDouble::FirstKeyFieldOnValidate(Field*) {
  TDoubleFormContract* form = DoubleContract();
  if (!form || form->DataPhase() != dpInsert || form->CfmMode() == wmInstant) return;
  if (Brain->GetKeyValue(u"SYS032") != u"Y" || Brain->OrvantaIP().empty() || Brain->OrvantaSite().empty()) return;
  bool automatic = false;
  const int rule = form->IsDoOrvanta(automatic);
  // The rule is a sum of bits and only 4, the confirm, counts here: 6 (4 + 2) switches the mode, 3
  // (2 + 1) does not.
  if (automatic && (rule & 4)) form->SetCfmMode(wmInstant);
}

// ---- The save --------------------------------------------------------------------------------------

namespace {

// The key list of a level nested in a document row, as the program's
// settings name it; empty for a nested dataset of no known level.
std::vector<WideString> NestedKeyNames(const DataSet* nested, const plat::StringList& server) {
  const plat::data::DataSetField* holder = nested->DataSetField();
  if (!holder) return {};
  // The level is recognised by the name of the dataset field that holds the rows, in any letter
  // case; its key list is then read from the setting that level names.
  for (const plat::data::DetailLevel& level : plat::data::kDetailLevels)
    if (plat::SameText(level.nestedField, holder->FieldName())) return KeyNames(server.Value(level.keySetting));
  return {};
}

// Writes the saved number into the key at position `at` of every row nested
// in the current row of `row`, level by level; the n-th key of a level
// holds the n-th key of its parent. The rows' events stay silent: the rows
// are as stored, nothing is to be checked, summed or marked.
void TakeSeqInNested(DataSet* row, std::size_t at, WideView xSeq, const plat::StringList& server,
                     plat::Component* module) {
  for (DataSet* nested : row->NestedDataSets()) {
    // An inactive or empty level is skipped together with everything below it.
    if (!nested->Active() || nested->IsEmpty()) continue;
    const std::vector<WideString> keys = NestedKeyNames(nested, server);
    // A level with fewer keys than `at`, or with no known key list, has no key to write. Its rows
    // are still walked, because deeper levels may have one.
    Field* key = at < keys.size() ? nested->FindField(keys[at]) : nullptr;
    plat::data::DataSource* source = nullptr;
    // Only a data source owned by the data module is silenced; sources that belong to other
    // components keep their events.
    for (plat::data::DataSource* s : nested->DataSources())
      if (s->Owner() == module) source = s;
    TDataSourceEvents events;
    if (source) SuspendDataSourceEvents(source, events);
    const bool readOnly = nested->ReadOnly();
    nested->SetReadOnly(false);
    plat::data::ControlsOff controls(nested);
    const plat::data::Bookmark here = nested->GetBookmark();
    // Runs on an exception too. It is declared after `controls` and so runs before it: the cursor
    // returns to its row while the controls are still off, and the events come back last.
    plat::ScopeExit restore([&] {
      if (nested->BookmarkValid(here)) nested->GotoBookmark(here);
      nested->SetReadOnly(readOnly);
      if (source) ResumeDataSourceEvents(source, events);
    });
    for (nested->First(); !nested->Eof(); nested->Next()) {
      // The row stays in edit while the recursion writes the rows nested in it, and is posted only
      // after them.
      nested->Edit();
      if (key) SetFieldByString(key, xSeq, false);
      TakeSeqInNested(nested, at, xSeq, server, module);
      nested->Post();
    }
  }
}

}  // namespace

// Brings the number the server gave into the open document without reading it again: first the
// header field, then the matching key of the nested rows. Nothing happens when the header already
// shows that number.
void TdmDouble::TakeSavedSeq(WideView xSeq) {
  if (xSeq.empty() || SeqField.empty() || !cdsMain || !cdsMain->Active() || cdsMain->IsEmpty()) return;
  Field* seq = cdsMain->FindField(SeqField);
  if (!seq || seq->AsWideString() == xSeq) return;
  const std::vector<WideString> heads = KeyNames(FHeadKeys);
  // Finds which header key the number is: with the keys TC001 and TC002 and SeqField "TC002", `at`
  // is 1. If it is no key, `at` ends at the size of the list and the nested rows are left alone.
  std::size_t at = 0;
  while (at < heads.size() && !plat::SameText(heads[at], SeqField)) ++at;
  TDataSourceEvents events;
  SuspendDataSourceEvents(dsMain, events);
  // The number's own check would ask the server about a number it gave.
  const plat::data::FieldNotifyEvent validate = seq->OnValidate;
  seq->OnValidate = plat::data::FieldNotifyEvent();
  plat::ScopeExit restore([&] {
    seq->OnValidate = validate;
    ResumeDataSourceEvents(dsMain, events);
  });
  if (!IsDataSetEditing(cdsMain)) cdsMain->Edit();
  SetFieldByString(seq, xSeq, false);
  if (at < heads.size()) TakeSeqInNested(cdsMain, at, xSeq, Brain->Server(), this);
  cdsMain->Post();
  // Makes the new number part of the unchanged data; otherwise it would count as a pending change
  // and go to the server with the next apply.
  cdsMain->MergeChangeLog();
}

// Decides before the save whether the flow service must hear of a confirm ("Y") or a void ("V"),
// and tells it only after the inherited save succeeded.
bool TdmDouble::UpdateClient(ClientDataSet* xDataSet) {
  WideString mode;
  WideString la001, la002, la003, la004, la021, keyValues;
  TDoubleFormContract* form = DoubleContract();
  Field* flow = cdsMain->FindField(u"KVS_FLOWID");
  const WideString confirmField = form ? form->CfmCodeField() : WideString();
  Field* confirm = confirmField.empty() ? nullptr : cdsMain->FindField(confirmField);
  if (flow && !flow->AsWideString().empty() && confirm) {
    // The answer is kept in FKVSisStart, so the company setting is looked up only while that is
    // empty.
    if (FKVSisStart.empty()) CheckKVSisStartByCompany();
    if (FKVSisStart == u"Y") {
      const WideString code = confirm->AsWideString();
      if (code == u"Y") {
        mode = u"Y";
      } else if (code == u"V") {
        mode = u"V";
        // Collects the document's values before the save; they are handed on afterwards, and only
        // if la021 was filled.
        KVSBeforeDeleteDocument(la001, la002, la003, la004, la021, keyValues);
      }
    }
  }
  const bool result = TdmSingle::UpdateClient(xDataSet);
  if (result && mode == u"Y") TellFlowCounterConfirmed();
  if (result && mode == u"V" && !la021.empty())
    KVSAfterDeleteDocument(
        plat::VarArrayOf({Variant(Brain->ProgramID()), Variant(la001), Variant(la002), Variant(la003), Variant(la004),
                          Variant(u"V"), Variant(Brain->UserID()), Variant(la021), Variant(keyValues)}));
  return result;
}

void TdmDouble::TellFlowCounterConfirmed() {
  const WideString flowID = cdsMain->FieldByName(u"KVS_FLOWID")->AsWideString();
  WideString failure;
  try {
    // The automation object is kept in NelvaC and made again only when none is held.
    if (!plat::com::IsAutomationObject(NelvaC)) NelvaC = Variant(plat::com::CreateOleObject(u"NelvaC.Class1"));
    const std::vector<WideString> heads = KeyNames(FHeadKeys);
    WideString keyValues;
    // At most HeadKeyCount keys are joined: the values "A" and "001" become "A||001".
    for (int i = 0; i < HeadKeyCount && i < static_cast<int>(heads.size()); ++i) {
      if (i) keyValues += u"||";
      keyValues += cdsMain->FieldByName(heads[static_cast<std::size_t>(i)])->AsWideString();
    }
    std::vector<Variant> args{
        Variant(u"IntermediatePositive"),
        plat::VarArrayOf(
            {Variant(Brain->ProgramID()), Variant(flowID), Variant(SeqTable), Variant(FHeadKeys), Variant(keyValues)}),
        plat::VarArrayOf({Variant(Brain->CompanyID()), Variant(Brain->DataBase()), Variant(Brain->Language())})};
    const Variant answer = plat::com::OleCallRef(NelvaC, u"FlowCounter", args);
    if (plat::VarIsArray(answer) && plat::VarArrayHighBound(answer, 1) >= plat::VarArrayLowBound(answer, 1)) {
      const int low = plat::VarArrayLowBound(answer, 1);
      const WideString status = plat::VarToStr(answer[low]);
      if (status != u"0") {
        // A status "5" with the text "no flow" is reported as "5:no flow"; an answer with the
        // status alone gives "5:".
        failure =
            status + u":" + (plat::VarArrayHighBound(answer, 1) > low ? plat::VarToStr(answer[low + 1]) : WideString());
        WriteAlertLog(Brain->ProgramID(), u"IntermediatePositive error :" + failure, u"D");
      }
    }
  } catch (const std::exception& e) {
    // An exception is turned into the same failure text as a bad status, so both end in the one
    // warning below and neither reaches the finished save.
    failure = plat::ExceptionMessage(e);
    WriteAlertLog(Brain->ProgramID(), u"KVSStartPositiveProcess Error :" + failure, u"D");
  }
  if (failure.empty()) return;
  // The document is saved whatever the user answers.
  try {
    Brain->ZqMessage(u"W", u"101557", {Variant(flowID), Variant(u"null"), Variant(failure)});
  } catch (const std::exception&) {
  }
}
