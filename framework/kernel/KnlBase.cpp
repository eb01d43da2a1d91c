/*
 * Deletes, reopens, pages and checks datasets for their callers, keeping no state between calls.
 * DeleteRecordCascade and DeleteNested call each other, so the deepest rows go before the rows
 * that hold them. The packet routines ask for more rows only at Eof, and the reopen routine turns
 * a failed open into a False answer.
 */
#include "framework/kernel/KnlBase.h"

#include <exception>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::ControlsOff;
using plat::data::DataSet;
using plat::data::DataSource;
using plat::data::Field;

namespace {

// The datasets bound to the dataset fields of the current record.
std::vector<DataSet*> NestedOf(DataSet* ds) {
  std::vector<DataSet*> out;
  for (Field* f : ds->Fields())
    if (auto* nested = dynamic_cast<plat::data::DataSetField*>(f))
      if (DataSet* child = nested->NestedDataSet()) out.push_back(child);
  return out;
}

void DeleteNested(DataSet* ds) {
  for (DataSet* child : NestedOf(ds)) DeleteRecordCascade(child, true);
}

}  // namespace

bool DeleteRecordCascade(DataSet* DataSet, bool xAll) {
  if (!DataSet) return true;
  if (DataSet->DataSetField() && xAll) {
    ControlsOff off(DataSet);
    DataSet->Last();
    // Last is repeated after each delete, so the loop runs until the emptied dataset reports Bof:
    // three rows take three passes.
    while (!DataSet->Bof()) {
      // The nested rows go while their parent is still current, because NestedOf reads the current
      // record's dataset fields.
      DeleteNested(DataSet);
      DataSet->Delete();
      DataSet->Last();
    }
    return true;
  }
  if (DataSet->State() == plat::data::dsInsert) {
    DataSet->Cancel();
    return true;
  }
  DeleteNested(DataSet);
  DataSet->Delete();
  return true;
}

void GoLastOrNextPacket(DataSet* DataSet) {
  if (!DataSet) return;
  if (DataSet->Eof()) {
    if (auto* cds = dynamic_cast<ClientDataSet*>(DataSet)) cds->GetNextPacket();
    return;
  }
  DataSet->Last();
}

bool ReopenWithCondition(ClientDataSet* DataSet, WideView xWhere, WideView xOrder, TBrokers* ABrain) {
  if (!DataSet) return false;
  DataSet->Close();
  const WideString where = plat::SameText(xWhere, u"All") ? WideString() : WideString(xWhere);
  WideString failure;
  {
    // This scope ends before the message below, so the wait cursor is gone by the time the user is
    // told.
    plat::ui::ScopedScreenCursor wait(plat::ui::crSQLWait);
    try {
      DataSet->DataRequest(plat::VarArrayOf({Variant(where), Variant(WideString(xOrder))}));
      DataSet->Open();
    } catch (const std::exception& e) {
      failure = plat::ExceptionMessage(e);
      WriteAlertLog(GetModuleBaseName(), u"ReopenWithCondition :" + failure, u"D");
      // An open that failed halfway may leave the dataset active, which the test below would take
      // for success.
      if (DataSet->Active()) DataSet->Close();
    }
  }
  if (DataSet->Active()) return true;
  // A refused condition must not look like an empty result to the user.
  if (ABrain) {
    // A message that itself fails is swallowed, so the caller still gets False.
    try {
      ABrain->ZqMessage(c_sReopenFailedKind, c_sReopenFailedCode, {Variant(failure)});
    } catch (const std::exception&) {
    }
  }
  return false;
}

void FetchNextPacketAtEof(DataSet* DataSet, DataSource* DataSource) {
  if (!DataSet || !DataSet->Eof() || DataSet->State() != plat::data::dsBrowse) return;
  auto* cds = dynamic_cast<ClientDataSet*>(DataSet);
  if (!cds) return;
  ControlsOff off(DataSet);
  plat::data::NotifyEvent saved;
  if (DataSource) {
    // The handler must come back on both ways out: the catch block restores it before rethrowing,
    // the last line after a normal fetch.
    saved = DataSource->OnStateChange;
    DataSource->OnStateChange.Clear();
  }
  try {
    cds->GetNextPacket();
  } catch (...) {
    if (DataSource) DataSource->OnStateChange = saved;
    throw;
  }
  if (DataSource) DataSource->OnStateChange = saved;
}

// Field is assigned only when the answer is True; otherwise the caller's pointer stays as it was.
bool FindEmptyRequiredField(DataSet* DataSet, WideView xFieldList, Field*& Field) {
  if (!DataSet || xFieldList.empty()) return false;
  const int entries = GetTokenCount(xFieldList, u";");
  WideString names;
  bool found = false;
  for (int i = 1; i <= entries && !found; ++i) {
    const WideString entry = GetToken(xFieldList, u";", i);
    // The first matching entry wins. With "cdsMain:TC001,TC002;cdsBody1:TD004" and dataset
    // cdsBody1, the second pass sets names to "TD004".
    if (plat::SameText(plat::Trim(GetToken(entry, u":", 1)), DataSet->Name())) {
      names = GetToken(entry, u":", 2);
      found = true;
    }
  }
  if (!found) return false;
  const int count = GetTokenCount(names, u",");
  for (int i = 1; i <= count; ++i) {
    plat::data::Field* f = DataSet->FindField(plat::Trim(GetToken(names, u",", i)));
    if (!f || f->ReadOnly() || !f->Visible() || f->FieldKind() != plat::data::fkData) continue;
    // Text of blanks alone counts as empty, but a number field showing "0" counts as filled.
    if (plat::Trim(f->AsString()).empty()) {
      Field = f;
      return true;
    }
  }
  return false;
}

void StepOverPercentSeparator(plat::dbui::GridColumn* AItem, plat::ui::CustomEdit* AEdit, plat::WideChar& Key,
                              plat::WideView xPercentMask, plat::WideView xSeparator) {
  if (!AItem || !AEdit || xSeparator.empty() || Key != xSeparator[0]) return;
  auto* mask = dynamic_cast<plat::dbui::MaskEditProperties*>(AItem->Properties());
  if (!mask || xPercentMask.empty() || mask->EditMask() != xPercentMask) return;
  const WideString text = AEdit->Text();
  const std::size_t at = text.find(xSeparator[0]);
  // Without a separator in the text yet, the key stays untouched and is typed normally.
  if (at == WideString::npos) return;
  const bool allSelected = !text.empty() && AEdit->SelLength() == static_cast<int>(text.size());
  // In "12.50" the separator is at 2: a caret at 0 to 2 moves to 3, while one at 4 stays.
  if (allSelected || AEdit->SelStart() <= static_cast<int>(at)) AEdit->SetSelStart(static_cast<int>(at) + 1);
  Key = 0;
}
