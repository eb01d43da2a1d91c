// Body line numbers of the header/body window: inserting a line under a
// chosen number (the lines from that number on move up by one) and handing
// the renumbering of a whole document to its batch program.
#include <algorithm>
#include <exception>

#include "framework/dialogs/SetBodySeqNo.h"
#include "framework/double/DoubleCF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
namespace ui = plat::ui;

namespace {

// The check lets callers post at any point without knowing whether an edit is pending.
void PostIfEditing(DataSet* ds) {
  if (IsDataSetEditing(ds)) ds->Post();
}

// The events of a data source held off for a scope.
class EventsOff {
 public:
  // A null source is accepted and makes both the constructor and the destructor do nothing.
  explicit EventsOff(plat::data::DataSource* source) : source_(source) {
    if (source_) SuspendDataSourceEvents(source_, events_);
  }
  ~EventsOff() {
    if (source_) ResumeDataSourceEvents(source_, events_);
  }
  // A copy would resume the same source a second time from its own destructor, so copying is ruled
  // out.
  EventsOff(const EventsOff&) = delete;
  EventsOff& operator=(const EventsOff&) = delete;

 private:
  plat::data::DataSource* source_;
  TDataSourceEvents events_;
};

}  // namespace

// Pads with zeros to the configured length, but to no fewer than four places, and never cuts. With
// FBodySeqNo_len 3, 7 becomes "0007"; with length 4, 12345 stays "12345".
WideString TfrmDouble::BodySeqNoText(int n) const {
  const int width = std::max(FBodySeqNo_len, 4);
  WideString text = plat::IntToStr(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), u'0');
  return text;
}

// A body line counts as unsaved when its FLAG is negative; an empty or non-numeric FLAG reads as
// 0, thus saved. The walk moves the body cursor, and the method itself does not put it back.
bool TfrmDouble::HasUnsavedBodyRows() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsBody1->Active()) return false;
  ClientDataSet* body = dm->cdsBody1;
  Field* flag = body->FindField(u"FLAG");
  if (!flag) return false;
  EventsOff events(dm->dsMain);
  plat::data::ControlsOff head(dm->cdsMain);
  plat::data::ControlsOff lines(body);
  for (body->First(); !body->Eof(); body->Next())
    if (plat::StrToIntDef(flag->AsWideString(), 0) < 0) return true;
  return false;
}

// Pairs each nested dataset field of the body with the client datasets that hang on it and passes
// those to SetFootKeyFromBody. InsertBodySeqRow calls this between Edit and Post, when the current
// line already carries its new number.
void TfrmDouble::ResetFootSeqNo() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return;
  for (Field* field : dm->cdsBody1->Fields()) {
    auto* nested = dynamic_cast<plat::data::DataSetField*>(field);
    if (!nested) continue;
    for (plat::Component* c : dm->ComponentList())
      if (auto* foot = dynamic_cast<ClientDataSet*>(c); foot && foot->DataSetField() == nested)
        dm->SetFootKeyFromBody(foot);
  }
}

// xSeqNo must be padded as BodySeqNoText does it, because the shift compares it as text with the
// stored numbers. On True the new line is still pending with its number set, ready for the user to
// fill in.
bool TfrmDouble::InsertBodySeqRow(bool xShift, WideView xSeqNo) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsBody1->Active()) return false;
  ClientDataSet* body = dm->cdsBody1;
  Field* seq = body->FindField(dm->BodySeqField());
  if (!seq) return false;
  const bool changing = FDataPhase == dpEdit || FDataPhase == dpInsert;
  // Without a shift the line simply goes to the end, which needs a document that is being edited
  // or inserted.
  if (!xShift) {
    if (!changing) return false;
    PostIfEditing(body);
    if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
    body->Append();
    SetFieldByVariant(seq, Variant(WideString(xSeqNo)), false);
    return true;
  }

  // Declared outside the block because the insert that uses it must run after the guards below
  // have given controls and events back.
  plat::data::Bookmark insertPoint;
  {
    EventsOff events(dm->dsMain);
    plat::data::ControlsOff head(dm->cdsMain);
    plat::data::ControlsOff lines(body);
    // Declared after the three guards, so it runs before they end: the last posts happen while
    // events and controls are still off, also on an early return or an exception.
    plat::ScopeExit settle([&] {
      PostIfEditing(body);
      PostIfEditing(dm->cdsMain);
    });
    // The copy is taken before the first number changes, so a failure here leaves every line as it
    // was.
    if (!dm->CopyBodyToClone()) throw plat::Exception(u"InsertBody:Copy Body Clone Error!!");
    // The shift would give the highest number one more digit than the field
    // holds: the stored number would be cut, so nothing moves.
    int highest = 0;
    for (body->First(); !body->Eof(); body->Next())
      highest = std::max(highest, plat::StrToIntDef(seq->AsWideString(), 0));
    // With a field of size 4 and a highest number of 9999, the next text "10000" has five
    // characters and the shift is refused. A field of size 0 has no limit to check.
    if (seq->Size() > 0 && static_cast<int>(BodySeqNoText(highest + 1).size()) > seq->Size()) {
      if (FBrain)
        FBrain->ZqMessage(c_sBodyLineNumberFullKind, c_sBodyLineNumberFullCode, {Variant(seq->DisplayLabel())});
      return false;
    }
    // From the last line down, so that no two lines ever share a number;
    // equal widths make the text order the number order.
    const int count = body->RecordCount();
    // Stays 1 when the loop reaches the top without a break, which means every line moved and the
    // new one belongs before the first.
    int first = 1;
    // Relies on the lines standing in number order. With 0001, 0002, 0003 and a new 0002, record 3
    // becomes 0004, record 2 becomes 0003, and record 1 ends the loop with first = 2.
    for (int recNo = count; recNo >= 1; --recNo) {
      body->SetRecNo(recNo);
      const WideString current = seq->AsWideString();
      if (current < xSeqNo) {
        first = recNo + 1;
        break;
      }
      body->Edit();
      SetFieldByVariant(seq, Variant(BodySeqNoText(plat::StrToIntDef(current, 0) + 1)), false);
      ResetFootSeqNo();
      body->Post();
    }
    // Marks the lowest line that was moved; Insert then opens the new line directly above it. If
    // no line moved, first is count + 1 and there is nothing to mark.
    if (first <= count) {
      body->SetRecNo(first);
      insertPoint = body->GetBookmark();
    }
  }
  if (!changing) return false;
  if (body->BookmarkValid(insertPoint)) body->GotoBookmark(insertPoint);
  body->FreeBookmark(insertPoint);
  body->Insert();
  SetFieldByVariant(seq, Variant(WideString(xSeqNo)), false);
  if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
  return true;
}

// Clears pending edits, asks for a number, and decides between a plain append and a shift by
// looking for that number among the lines. InsertBodySeqRow does the actual work.
void TfrmDouble::miInsBodySeqNoClick(plat::Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsBody1->Active()) return;
  ClientDataSet* body = dm->cdsBody1;
  Field* seq = body->FindField(dm->BodySeqField());
  if (!seq) return;
  if (HasUnsavedBodyRows()) {
    // The shift renumbers stored lines: what is pending is saved first.
    const WideString question = FBrain ? FBrain->GetMessage(u"I", u"100334") : WideString();
    if (ZqCodeMessageDlg(question, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
    {
      // The flag is raised only for this block and gets its old value back afterwards. The edit
      // handler follows the OK handler because the insertion needs the document open for changes
      // again.
      auto inserting = plat::SaveAndRestore(FIsInsertBodySeq, true);
      btnOKClick(this);
      btnEditClick(this);
      if (gdBody1 && gdBody1->CanFocus()) gdBody1->SetFocus();
    }
  } else if (FDataPhase != dpInsert && IsDataSetEditing(body)) {
    // Nothing is unsaved here, so only the open edit of the current line is dropped. In the insert
    // phase the edit is kept and posted below instead.
    body->Cancel();
  }
  PostIfEditing(body);

  Variant answer;
  // In this mode the number is read from element 2 of the answer; CallResetBodySeqNo uses mode 1
  // and reads elements 0 and 1.
  if (!ShowSetBodySeqNo(this, 2, 1, FBodySeqNo_len, answer) || !answer.IsArray()) return;
  const int number = plat::StrToIntDef(plat::VarToStr(answer[2]), 0);
  if (number <= 0) return;
  // The typed 5 must become "0005" before the search, since the lines are compared by text.
  const WideString text = BodySeqNoText(number);

  bool insert = true;
  bool shift = false;
  {
    plat::data::ControlsOff lines(body);
    // Only the first match asks. Yes means shift and insert, No means neither, and without a match
    // the defaults lead to an append at the end.
    for (body->First(); !body->Eof(); body->Next()) {
      if (seq->AsWideString() != text) continue;
      const WideString question = FLanguage == u"CHT"
                                      ? u"單身已有序號 " + text + u" !\r是否確定插入該序號(以後序號+1)?"
                                      : ClassMessage(u"I00046", u"單身已有序號") + u" " + text + u" !\r" +
                                            ClassMessage(u"I00047", u"是否確定插入該序號(以後序號+1)?");
      shift = ZqCodeMessageDlg(question, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
      insert = shift;
      break;
    }
  }
  if (!insert) return;
  auto inserting = plat::SaveAndRestore(FIsInsertBodySeq, true);
  InsertBodySeqRow(shift, text);
}

void TfrmDouble::miResetBodySeqNoClick(plat::Component*) {
  TdmDouble* dm = DoubleDM();
  if (!dm) return;
  if (dm->IsBodySeq() && !dm->BodySeqField().empty()) {
    const int keys = GetTokenCount(FBodyKeyList, u",");
    // Tokens count from 1, so the token count is also the index of the last key: for "A,B,C" it is
    // 3 and yields C. Renumbering goes on only if that last key is the sequence field.
    if (plat::SameText(plat::Trim(GetToken(FBodyKeyList, u",", keys)), dm->BodySeqField()))
      CallResetBodySeqNo();
    else if (FLanguage == u"CHT")
      ZqCodeMessageDlg(u"單身序號必需為最後一個欄位才可做重整", ui::mtInformation, {ui::mbOK});
    return;
  }
  const WideString text =
      FLanguage == u"CHT" ? WideString(u"單身無序號欄位") : ClassMessage(u"I00045", u"單身無序號欄位");
  ZqCodeMessageDlg(text, ui::mtInformation, {ui::mbOK});
}

// Collects the start number, the second dialog answer and the document's keys, and passes them to
// the batch program. True means the document was renumbered and has been reloaded.
bool TfrmDouble::CallResetBodySeqNo() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain || !dm->cdsBody1->Active()) return false;
  ClientDataSet* body = dm->cdsBody1;
  int count = 0;
  {
    plat::data::ControlsOff lines(body);
    body->Last();
    body->First();
    count = body->RecordCount();
  }
  Variant answer;
  if (!ShowSetBodySeqNo(this, 1, count, FBodySeqNo_len, answer) || !answer.IsArray()) return false;
  // Kept as text so that leading zeros reach the batch program as typed; the conversion only
  // checks that the number is above 0.
  const WideString start = plat::VarToStr(answer[0]);
  if (plat::StrToIntDef(start, 0) <= 0) return false;

  WideString headValues;
  const WideString headKeys = FBrain->Server().Value(u"M11_KEY");
  // The comma is added even when a field is not found, so values keep the positions of their keys:
  // three keys with the second unknown give "1,,3".
  for (int i = 1, n = GetTokenCount(headKeys, u","); i <= n; ++i) {
    Field* f = dm->cdsMain->FindField(plat::Trim(GetToken(headKeys, u",", i)));
    if (i > 1) headValues += u",";
    if (f) headValues += f->AsWideString();
  }
  auto pair = [](const char16_t* name, const Variant& value) { return plat::VarArrayOf({Variant(name), value}); };
  // Each condition is a name and value pair. The document is identified by ed03, which joins key
  // names and key values with "||".
  const Variant conditions = plat::VarArrayOf({
      pair(u"ed01", Variant(start)),
      pair(u"ed02", Variant(plat::VarToStr(answer[1]))),
      pair(u"ed03", Variant(FMainKeyList + u"||" + headValues)),
      pair(u"ed04", Variant(FBodyKeyList)),
      pair(u"ed05", Variant(FFootKeyList[0])),
      pair(u"ed06", Variant(FFootKeyList[1])),
      pair(u"ed07", Variant(FFootKeyList[2])),
      pair(u"ed08", Variant(FFootKeyList[3])),
      pair(u"ed09", Variant(FFootKeyList[4])),
      pair(u"ed10", FBodyBodyOhter),
      pair(u"ed11", Variant(FCfmCodeField)),
      pair(u"ed12", Variant(FCfmCodeBodyField)),
  });
  Variant result;
  // The shell answers the batch program's outcome: above 0 when it
  // renumbered the document, 0 when it did nothing, -1 without a shell.
  const int outcome =
      FBrain->CallWork2(u"KAZB08", plat::VarArrayOf({Variant(1), plat::VarArrayOf({Variant(false), conditions})}),
                        Variant(), result, false, true);
  if (outcome <= 0) return false;
  // The numbers were changed outside the open datasets, so these must be read again to show them.
  ReloadCurrentRecord();
  return true;
}
