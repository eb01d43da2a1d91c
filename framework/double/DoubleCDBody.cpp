// The header/body data module's body: the events of its rows, the totals
// the header takes from them, their order and the renumbering of the lines.
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/root/RadicalCF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Provider.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Application.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// Keeps a clone of the document's lines in step with the body and takes the header totals and the
// next line number from it. The Before events note the kind of change and the old key, the After
// events let CopyBodyToClone apply it, and only then are the totals taken. Sums and the largest
// line number are remembered with a reading of the clone, so appended rows are added without a
// full pass. SetBodyOrderField switches the sort order, and DoResetBodySeqNo renumbers the lines
// in two phases with the data source events suspended.
constexpr char16_t kCloneError[] = u"Copy Body Clone Error!!";

}  // namespace

// ---- Body events ------------------------------------------------------------------------------

void TdmDouble::cdsBody1BeforeEdit(DataSet*) {
  // The key is read before the user can change it: the clone still holds the row under the old
  // key, and CopyBodyToClone needs that key to find it after the post.
  FBodyKeyValueList = KeyValuesOf(cdsBody1, FBodyKeys);
  FBodyKeyValues_Clone = JoinKeyValues(FBodyKeyValueList, u"|");
  FBodyModiMode = mmEdit;
}

void TdmDouble::cdsBody1AfterEdit(DataSet* DataSet) { UpdateFlagField(DataSet); }

void TdmDouble::cdsBody1BeforePost(DataSet* DataSet) {
  TDoubleFormContract* form = DoubleContract();
  if (form) form->SetBody1DBBTVNeedRefresh(true);
  // The state is read here because the dataset has left insert or edit by the time AfterPost runs,
  // and a new line could no longer be told from a changed one.
  FBodyModiMode = DataSet->State() == plat::data::dsInsert ? mmInsert
                  : DataSet->State() == plat::data::dsEdit ? mmEdit
                                                           : mmNone;
  const bool checked = !form || form->CheckField(DataSet);
  Brain->SetMDFShowMsg(true);
  // Abort raises out of the Before event, so the line stays unposted and still open for editing.
  if (!checked) plat::Abort();
  OnReplicate();
  // The meaning is the reverse of CheckField: true from BeforeBodyPost stops the post, false lets
  // it go on.
  if (BeforeBodyPost()) plat::Abort();
  if (form) form->SetBody1DBBTVNeedRefresh(false);
}

void TdmDouble::cdsBody1AfterPost(DataSet*) {
  // Set up before the copy, so that mode and keys are cleared even when the copy or the totals
  // throw. A mode left over would make a later copy apply the wrong kind of change.
  plat::ScopeExit reset([this] {
    FBodyModiMode = mmNone;
    FBodyKeyValues_Clone.clear();
    FBodyKeyValueList.clear();
  });
  Brain->SetMDFShowMsg(false);
  // The clone comes first because the totals add up clone rows, not body rows.
  if (!CopyBodyToClone()) throw plat::Exception(kCloneError);
  if (SumIt) onBodySumTotal();
}

void TdmDouble::cdsBody1BeforeDelete(DataSet* DataSet) {
  // The key has to be taken while the row still exists; AfterDelete already stands on another row
  // or on none.
  FBodyKeyValueList = KeyValuesOf(cdsBody1, FBodyKeys);
  FBodyKeyValues_Clone = JoinKeyValues(FBodyKeyValueList, u"|");
  FBodyModiMode = mmDelete;
  TDoubleFormContract* form = DoubleContract();
  if (!form || !form->IsBodyMutidelete()) return;
  if (DataSet->State() == plat::data::dsInsert) {
    DataSet->Cancel();
    return;
  }
  for (plat::data::DataSet* nested : DataSet->NestedDataSets()) {
    if (!nested->Active()) continue;
    // Nested rows go from the end until none is left. Last is called again after each Delete, so
    // the cursor stands on an existing row for the next one.
    for (nested->Last(); !nested->IsEmpty(); nested->Last()) nested->Delete();
  }
}

void TdmDouble::cdsBody1AfterDelete(DataSet*) {
  plat::ScopeExit reset([this] {
    FBodyModiMode = mmNone;
    FBodyKeyValues_Clone.clear();
    FBodyKeyValueList.clear();
  });
  TDoubleFormContract* form = DoubleContract();
  // While the whole document is being deleted, the clone and the totals are not brought up to date
  // line by line. The reset above still runs on this return.
  if (form && form->IsDeleteMain()) return;
  if (!CopyBodyToClone()) throw plat::Exception(kCloneError);
  if (SumIt) onBodySumTotal();
}

void TdmDouble::cdsBody1AfterScroll(DataSet*) {
  // An edit that was cancelled leaves its mode behind; moving to another row ends it here.
  FBodyModiMode = mmNone;
  try {
    TDoubleFormContract* form = DoubleContract();
    plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
    if (view && view->ColumnCount() > 0) {
      plat::dbui::GridColumn* first = view->Columns(0);
      // The width goes up by one and back down, so 80 becomes 81 and then 80 again: the column
      // ends as it was and only the change itself reaches the grid. A failure here is swallowed,
      // so it cannot break the scroll.
      first->SetWidth(first->Width() + 1);
      first->SetWidth(first->Width() - 1);
    }
  } catch (const std::exception&) {
  }
}

void TdmDouble::cdsBody1NewRecord(DataSet* DataSet) {
  // Lines are added only while the document is inserted or edited. A new
  // line puts the header into edit by itself, so the window's phase tells.
  const bool headerEditing = BaseContract() ? OwnerFormDataPhase() != dpBrowse : IsDataSetEditing(cdsMain);
  if (cdsMain->State() == plat::data::dsBrowse || !headerEditing) {
    DataSet->Cancel();
    // A header in edit without changes was opened by nothing but the new line, so it is closed
    // again. A header that holds changes keeps them.
    if (cdsMain->State() == plat::data::dsEdit && !cdsMain->Modified()) cdsMain->Cancel();
    return;
  }
  {
    plat::data::ControlsOff controls(DataSet);
    UpdateFlagField(DataSet);
    if (Field* flow = DataSet->FindField(u"KVS_FLOWID"))
      if (Field* headFlow = cdsMain->FindField(u"KVS_FLOWID")) flow->SetValue(headFlow->Value());
    // InitRecordFields runs second and so finds the default values already in place.
    DefaultBodyData();
    InitRecordFields(DataSet);
  }
  TDoubleFormContract* form = DoubleContract();
  plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
  if (!view || view->BandCount() < 2) return;
  // Only as many visible columns are tried as the second band holds: with 5 columns there and 8
  // visible, the last 3 are not looked at. The first one that can be edited takes the focus.
  const int mainColumns = static_cast<int>(view->Bands(1)->Columns().size());
  const std::vector<plat::dbui::GridColumn*> visible = view->VisibleColumns();
  for (int i = 0; i < mainColumns && i < static_cast<int>(visible.size()); ++i) {
    plat::dbui::GridColumn* column = visible[static_cast<std::size_t>(i)];
    if (column->Editing()) {
      view->SetFocusedColumn(column);
      break;
    }
  }
}

void TdmDouble::dsBody1DataChange(plat::Component*, Field* field) {
  // A line's rules write dozens of fields; only the shown ones and the
  // row-level changes (a post, a scroll, a new line) alter the texts.
  if (TDoubleFormContract* form = DoubleContract())
    if (!field || form->ItemsInfoShows(field)) form->ItemsInfo();
}

void TdmDouble::OrderBodyByKeys() {
  // A body without index fields keeps the order it has.
  if (!cdsBody1 || cdsBody1->IndexFieldNames().empty()) return;
  plat::data::ControlsOff controls(cdsBody1);
  // The key list is separated by commas, index fields by semicolons: "A,B" becomes "A;B".
  cdsBody1->SetIndexFieldNames(ReplaceAll(FBodyKeys, u",", u";"));
}

void TdmDouble::cdsMainBeforeInsert(DataSet*) { OrderBodyByKeys(); }

void TdmDouble::cdsMainBeforeEdit(DataSet*) { OrderBodyByKeys(); }

// Tells the user that saving failed and logs the error's details. The action argument is left
// untouched, so the caller's own choice stands, and a failing log write is swallowed.
void TdmDouble::cdsBody1ReconcileError(ClientDataSet*, plat::data::ReconcileError& E, plat::data::UpdateKind,
                                       plat::data::ReconcileAction&) {
  OwnerMessageDlg(OwnerLanguage() == u"CHT" ? u"存檔錯誤" : u"Save Error", plat::ui::mtError, {plat::ui::mbOK});
  try {
    WriteAlertLog(ProgramIDForLog(), u"存檔失敗 -Context :" + E.Context(), u"D");
    WriteAlertLog(ProgramIDForLog(), u"存檔失敗 -PreviousError :" + plat::IntToStr(E.PreviousError()), u"D");
  } catch (const std::exception&) {
  }
}

// ---- Body totals ------------------------------------------------------------------------------------

TdmDouble::TCloneReading TdmDouble::CloneReading() const {
  TCloneReading reading;
  reading.generation = FCloneGeneration;
  reading.rows = FBody1Clone->RecordCount();
  // The line breaks keep neighbouring parts apart: index name "A" without fields gives a different
  // text from no index name with field "A".
  reading.shape = FBody1Clone->IndexName() + u"\n" + FBody1Clone->IndexFieldNames() + u"\n" +
                  (FBody1Clone->Filtered() ? u"1" : u"0") + FBody1Clone->Filter();
  return reading;
}

// Tells how many leading rows of the clone an earlier result still covers. With the same
// generation and shape, 5 rows then and 6 now give 5; a changed order or filter, or fewer rows
// than before, gives 0 and forces a full pass.
int TdmDouble::RowsStillRead(const TCloneReading& earlier, const TCloneReading& now) const {
  const bool kept = earlier.generation == now.generation && earlier.shape == now.shape && earlier.rows <= now.rows;
  return kept ? earlier.rows : 0;
}

// Gives the number after the largest one in the clone. The largest number found last time is kept,
// so that after an append only the added rows have to be looked at. Without an open clone or the
// field, GetNextSeqNo does the work.
void TdmDouble::NextCloneLineNumber(WideView FieldName, WideString& Result) {
  Field* field = FBody1Clone->Active() ? FBody1Clone->FindField(FieldName) : nullptr;
  if (!field) {
    GetNextSeqNo(FBody1Clone, FieldName, Result);
    return;
  }
  const TCloneReading now = CloneReading();
  // The remembered maximum belongs to one field; asking for another starts from row 0 and maximum
  // 0.
  const int kept = FieldName == FLineNumberField ? RowsStillRead(FLineNumbersSeen, now) : 0;
  FLargestLineNumber = LargestLineNumber(FBody1Clone, field, kept, kept > 0 ? FLargestLineNumber : 0);
  FLineNumbersSeen = now;
  FLineNumberField = WideString(FieldName);
  // The result is padded to the field's size: size 4 and a largest number of 12 give "0013".
  Result = ZeroPadInt(field->Size(), FLargestLineNumber + 1);
}

// Finds the remembered sum for exactly this set of fields, lengths and filters, or adds one that
// starts at zero. It hands out an index and not a reference, because adding an entry can move the
// others in memory.
std::size_t TdmDouble::RunningSumOf(bool several, const std::vector<WideString>& fields, const std::vector<int>& lens,
                                    const std::vector<WideString>& filters) {
  std::size_t i = 0;
  for (; i < FRunningSums.size(); ++i) {
    const TRunningSum& r = FRunningSums[i];
    if (r.several == several && r.fields == fields && r.lens == lens && r.filters == filters) return i;
  }
  FRunningSums.push_back(TRunningSum{several, fields, filters, lens, TDynamicDoubleArray(fields.size(), 0.0), {}});
  return i;
}

// Places the clone on the first row that still has to be added and returns the sums up to there.
// With 5 rows covered and 6 present, the cursor lands on row 6 and only that row is added; with
// nothing covered, it starts at the first row from zero.
TDynamicDoubleArray TdmDouble::ResumeRunningSum(std::size_t running, const TCloneReading& now) {
  const TRunningSum& r = FRunningSums[running];
  int kept = RowsStillRead(r.seen, now);
  // Asked again with no row added: every row is read, hooks included.
  if (kept == now.rows) kept = 0;
  FBody1Clone->First();
  if (kept == 0) return TDynamicDoubleArray(r.fields.size(), 0.0);
  FBody1Clone->MoveBy(kept);
  return r.sums;
}

// Adds up one field over the clone's rows. The filter has the form "FIELD=VALUE" and both sides
// are trimmed; without a filter, or when its field is not found, no row is left out by it. A
// missing clone or sum field gives 0.
double TdmDouble::SumBodyValues(WideView xField, int xLen, WideView xFilter) {
  // Posting first runs AfterPost, which brings the line under edit into the clone before it is
  // read.
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  ClientDataSet* clone = FBody1Clone;
  if (!clone || !clone->Active()) return 0;
  plat::data::ControlsOff controls(clone);
  clone->First();
  Field* field = clone->FindField(xField);
  if (!field) return 0;
  const std::size_t cut = xFilter.find(u'=');
  const WideString rest = cut == WideView::npos ? WideString() : WideString(xFilter.substr(cut + 1));
  Field* filterField = xFilter.empty() ? nullptr : clone->FindField(plat::Trim(xFilter.substr(0, cut)));
  const WideString filterValue = plat::Trim(rest);
  const std::size_t running = RunningSumOf(false, {WideString(xField)}, {xLen}, {WideString(xFilter)});
  const TCloneReading now = CloneReading();
  double sum = ResumeRunningSum(running, now).front();
  for (; !clone->Eof(); clone->Next()) {
    double calc = 0;
    // SumBodyRec decides for each row: rsNo leaves it out, rsReturn takes the amount it put in
    // calc, and otherwise the field's rounded value counts. The filter is applied after that, to
    // calculated amounts too.
    const TRecSum verdict = SumBodyRec(xField, rest, calc);
    if (verdict == rsNo) continue;
    const double value = verdict == rsReturn ? calc : GetRoundFieldValue(field, xLen);
    if (!filterField || filterField->AsWideString() == filterValue) sum += value;
  }
  FRunningSums[running].sums = {sum};
  // The reading taken before the loop is stored with the sum, so the next call can tell which rows
  // it contains.
  FRunningSums[running].seen = now;
  return sum;
}

void TdmDouble::SumBodyRecMF(const std::vector<WideString>& xFields, const std::vector<WideString>&,
                             TDynamicRecSumArray& xCalcTypes, TDynamicDoubleArray&) {
  // The default verdict lets each field count with its own value, so no calculated amounts are
  // filled in.
  xCalcTypes.assign(xFields.size(), rsYes);
}

// Does the work of SumBodyValues for several fields in a single pass over the clone. It sums the
// clone as it stands: a line still under edit is not posted first. vValues gets one entry per
// field, and these stay 0 when the clone is missing, closed or empty.
void TdmDouble::SumBodyValuesMF(const std::vector<WideString>& xFields, const std::vector<int>& xLens,
                                const std::vector<WideString>& xFilters, TDynamicDoubleArray& vValues) {
  vValues.assign(xFields.size(), 0.0);
  ClientDataSet* clone = FBody1Clone;
  if (!clone || !clone->Active() || clone->IsEmpty()) return;
  plat::data::ControlsOff controls(clone);
  std::vector<Field*> fields, filterFields;
  std::vector<WideString> filterValues;
  for (std::size_t i = 0; i < xFields.size(); ++i) {
    fields.push_back(clone->FindField(xFields[i]));
    // The filter list may be shorter than the field list; fields beyond its end are summed
    // unfiltered.
    const WideString filter = i < xFilters.size() ? xFilters[i] : WideString();
    filterFields.push_back(filter.empty() ? nullptr : clone->FindField(plat::Trim(GetToken(filter, u"=", 1))));
    filterValues.push_back(plat::Trim(GetToken(filter, u"=", 2)));
  }
  const std::size_t running = RunningSumOf(true, xFields, xLens, xFilters);
  const TCloneReading now = CloneReading();
  vValues = ResumeRunningSum(running, now);
  for (; !clone->Eof(); clone->Next()) {
    TDynamicRecSumArray types;
    TDynamicDoubleArray calcs;
    SumBodyRecMF(xFields, xFilters, types, calcs);
    for (std::size_t i = 0; i < xFields.size(); ++i) {
      // A hook may return fewer verdicts than there are fields; the rest count as rsYes. In the
      // same way a missing calculated amount counts as 0 and a missing length is passed on as -1.
      const TRecSum verdict = i < types.size() ? types[i] : rsYes;
      if (verdict == rsNo) continue;
      double value = 0;
      if (verdict == rsReturn)
        value = i < calcs.size() ? calcs[i] : 0;
      else if (fields[i])
        value = GetRoundFieldValue(fields[i], i < xLens.size() ? xLens[i] : -1);
      if (!filterFields[i] || filterFields[i]->AsWideString() == filterValues[i]) vValues[i] += value;
    }
  }
  FRunningSums[running].sums = vValues;
  FRunningSums[running].seen = now;
}

// Brings one header field up to the body's sum. MainField must not be null. The result is true in
// either case, also when the header is not under edit and nothing is written.
bool TdmDouble::UpdateFromBody(Field* MainField, WideView BodyField, int xLen, WideView xFilter) {
  if (!IsDataSetEditing(MainField->DataSet())) return true;
  const double sum = SumBodyValues(BodyField, xLen, xFilter);
  const double now = MainField->IsNull() ? 0 : MainField->AsFloat();
  // Writing only on a difference leaves an equal field untouched. Null compares as 0, so a null
  // field with a sum of 0 stays null.
  if (CompareFloat(now, sum) != 0) SetRoundFieldValue(MainField, xLen, sum);
  return true;
}

// The counterpart for several header fields, with all sums taken in one pass. Null fields and
// fields whose dataset is not under edit are skipped one by one, so the others are still written.
bool TdmDouble::UpdateFromBodyMF(const std::vector<Field*>& MainFieldS, const std::vector<WideString>& BodyFieldS,
                                 const std::vector<int>& xLens, const std::vector<WideString>& xFilters) {
  TDynamicDoubleArray sums;
  SumBodyValuesMF(BodyFieldS, xLens, xFilters, sums);
  for (std::size_t i = 0; i < MainFieldS.size() && i < sums.size(); ++i) {
    Field* field = MainFieldS[i];
    if (!field || !IsDataSetEditing(field->DataSet())) continue;
    const double now = field->IsNull() ? 0 : field->AsFloat();
    if (CompareFloat(now, sums[i]) != 0) SetRoundFieldValue(field, i < xLens.size() ? xLens[i] : -1, sums[i]);
  }
  return true;
}

// ---- Body order and line numbers --------------------------------------------------------------------

namespace {

// The arrow at the end of a column's label is also the sort state: SetBodyOrderField reads it back
// to decide whether the next call turns the order round.
constexpr char16_t kAscending = u'↑';
constexpr char16_t kDescending = u'↓';

// Nested, blob and aggregate fields have no order of their own.
bool Sortable(const Field* f) {
  using namespace plat::data;
  if (f->FieldKind() == fkAggregate) return false;
  switch (f->DataType()) {
    case ftDataSet:
    case ftBlob:
    case ftMemo:
    case ftWideMemo: return false;
    default: return true;
  }
}

WideString WithoutMark(const WideString& label) {
  if (!label.empty() && (label.back() == kAscending || label.back() == kDescending))
    return label.substr(0, label.size() - 1);
  return label;
}

// A line number written with letters: digit 0 as A ... 9 as J. A number
// with any other character, or shorter than its field, cannot be coded.
bool CodeLineNumber(const WideString& number, int size, WideString& coded) {
  if (static_cast<int>(number.size()) < size) return false;
  coded.clear();
  // Digit by digit, "0012" becomes "AABC". The letters keep the order of the digits, so coded
  // lines stay in the same sequence among themselves.
  for (int i = 0; i < size; ++i) {
    const char16_t c = number[static_cast<std::size_t>(i)];
    if (c < u'0' || c > u'9') return false;
    coded += static_cast<char16_t>(u'A' + (c - u'0'));
  }
  return true;
}

// An empty number does not count as coded, although all_of alone would accept it.
bool IsCoded(const WideString& number) {
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char16_t c) { return c >= u'A' && c <= u'J'; });
}

// Undoes CodeLineNumber: "AABC" gives "0012" again. Each character must be one of A to J.
WideString DecodeLineNumber(const WideString& coded) {
  WideString number;
  for (char16_t c : coded) number += static_cast<char16_t>(u'0' + (c - u'A'));
  return number;
}

}  // namespace

// Sorts the body by one field and marks its label. The first call for a field sorts ascending, the
// next descending, the one after that ascending again. An empty name takes the mark off and
// restores the original index fields. A new sort is taken up only in the browse phase, the restore
// in others as well.
void TdmDouble::SetBodyOrderField(WideView xFieldName) {
  TDoubleFormContract* form = DoubleContract();
  if (!form || !form->DoBodyGridOwnerOrder()) return;
  if (plat::dbui::DBBandedTableView* view = form->BodyGridView()) view->ClearSelection();
  plat::ui::ScopedScreenCursor wait;
  Field* field = xFieldName.empty() ? nullptr : cdsBody1->FieldByName(xFieldName);
  if (!cdsMain->Active()) return;
  const int count = cdsBody1->RecordCount();
  if (!field) {
    if (FBodyOrderField) {
      FBodyOrderField->SetDisplayLabel(WithoutMark(FBodyOrderField->DisplayLabel()));
      FBodyOrderField = nullptr;
      cdsBody1->SetIndexName(u"");
      cdsBody1->SetIndexFieldNames(OriginBodyIndexFieldNames);
    }
  } else if (Sortable(field) && form->DataPhase() == dpBrowse) {
    const WideString label = field->DisplayLabel();
    if (field == FBodyOrderField && !label.empty() && label.back() == kAscending) {
      field->SetDisplayLabel(WithoutMark(label) + kDescending);
      const WideString name = field->FieldName();
      plat::data::IndexDefs& defs = cdsBody1->IndexDefs();
      // The descending index carries the field's name, so a later call finds it and reuses it
      // instead of adding a second one.
      if (defs.IndexOf(name) < 0) defs.Add(name, name);
      plat::data::IndexDef& def = defs[defs.IndexOf(name)];
      def.Fields = name;
      def.DescFields = name;
      def.Options = {plat::data::ixDescending};
      // The field list is cleared before the named index is set, and the other way round below:
      // only one of the two gives the order at a time.
      cdsBody1->SetIndexFieldNames(u"");
      cdsBody1->SetIndexName(name);
    } else {
      if (FBodyOrderField && FBodyOrderField != field)
        FBodyOrderField->SetDisplayLabel(WithoutMark(FBodyOrderField->DisplayLabel()));
      field->SetDisplayLabel(WithoutMark(label) + kAscending);
      FBodyOrderField = field;
      cdsBody1->SetIndexName(u"");
      cdsBody1->SetIndexFieldNames(field->FieldName());
    }
  }
  // The steps below are needed only when the change of index altered the number of rows shown.
  if (cdsBody1->RecordCount() == count) return;
  try {
    TDataSourceEvents mainEvents, bodyEvents;
    SuspendDataSourceEvents(dsMain, mainEvents);
    SuspendDataSourceEvents(dsBody1, bodyEvents);
    plat::ScopeExit resume([&] {
      ResumeDataSourceEvents(dsBody1, bodyEvents);
      ResumeDataSourceEvents(dsMain, mainEvents);
    });
    {
      plat::data::ControlsOff mainControls(cdsMain), bodyControls(cdsBody1);
      // The header moves off its record and back, which makes the body follow it anew. From the
      // last record there is no next one, so the trip goes backwards first.
      if (cdsMain->RecNo() < cdsMain->RecordCount()) {
        cdsMain->Next();
        cdsMain->Prior();
      } else {
        cdsMain->Prior();
        cdsMain->Next();
      }
    }
    // Called directly, because the data source events that would refresh these texts are
    // suspended.
    form->ItemsInfo();
  } catch (const std::exception& e) {
    WriteAlertLog(ProgramIDForLog(), u"SetBodyOrderField :" + plat::ExceptionMessage(e), u"D");
  }
}

void TdmDouble::SaveDocument() {
  // The body goes first: its totals can reach the header only while the header is still under
  // edit, as UpdateFromBody checks.
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  if (IsDataSetEditing(cdsMain)) cdsMain->Post();
  UpdateClient(cdsMain);
}

// Renumbers the lines in key order. A new number may still belong to another line, so all numbers
// are first turned into letters and then replaced: 0001 and 0003 become AAAB and AAAD, then with
// begin 10 and step 10 they become 0010 and 0020. The step must be positive, since the second
// phase relies on rising numbers to find the next line.
void TdmDouble::DoResetBodySeqNo(int xBeginSeqNo, int xStepSeqNo) {
  SetBodyOrderField(u"");
  TDoubleFormContract* form = DoubleContract();
  Field* seq = FBodySeqField.empty() ? nullptr : cdsBody1->FindField(FBodySeqField);
  TDataSourceEvents mainEvents, bodyEvents;
  SuspendDataSourceEvents(dsMain, mainEvents);
  SuspendDataSourceEvents(dsBody1, bodyEvents);
  cdsMain->DisableControls();
  cdsBody1->DisableControls();
  // Coded rows sort behind every row that still carries digits.
  const WideString order = cdsBody1->IndexFieldNames();
  const WideString indexName = cdsBody1->IndexName();
  // The numbers given in the second phase, each with the one it replaced.
  std::vector<std::pair<WideString, WideString>> renumbered;
  // This flag and the list above are declared before the scope guard, so they still exist when it
  // reads them on the way out.
  bool failed = false;
  plat::ScopeExit finish([&] {
    if (failed && seq) {
      // Every line gets back the number it had before.
      try {
        std::vector<plat::data::Bookmark> rows;
        // The rows are collected first, because giving a line its old number back moves it in the
        // key order and would upset a walk with Next.
        for (cdsBody1->First(); !cdsBody1->Eof(); cdsBody1->Next()) rows.push_back(cdsBody1->GetBookmark());
        for (const plat::data::Bookmark& row : rows) {
          cdsBody1->GotoBookmark(row);
          const WideString now = seq->AsWideString();
          WideString before;
          // A line already renumbered is looked up by its new number, one still coded is decoded,
          // and one with neither is left alone because it still has its own number.
          for (const auto& [given, original] : renumbered)
            if (given == now) before = original;
          if (before.empty() && IsCoded(now)) before = DecodeLineNumber(now);
          if (before.empty()) continue;
          if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
          SetFieldByString(seq, before, false);
          if (form) form->ResetFootSeqNo();
          cdsBody1->Post();
        }
      } catch (const std::exception& e) {
        if (IsDataSetEditing(cdsBody1)) cdsBody1->Cancel();
        WriteAlertLog(ProgramIDForLog(), u"DoubleCD-ResetBodySeqNo:" + plat::ExceptionMessage(e), u"D");
      }
    }
    try {
      // This save is needed on success and on failure alike: the coded numbers were saved between
      // the phases, and the new or restored ones have to replace them.
      SaveDocument();
      // The lines were posted with the body's events off, so the clone never
      // saw their final numbers: it is made again from the body.
      FBodyModiMode = mmNone;
      if (!CopyBodyToClone()) throw plat::Exception(u"ResetBodySeqNo:Copy Body Clone Error!!");
    } catch (const std::exception& e) {
      WriteAlertLog(ProgramIDForLog(), u"DoubleCD-ResetBodySeqNo:" + plat::ExceptionMessage(e), u"D");
    }
    try {
      if (!indexName.empty())
        cdsBody1->SetIndexName(indexName);
      else
        cdsBody1->SetIndexFieldNames(order);
    } catch (const std::exception&) {
    }
    // Reached even if the steps above fail, as each of them catches its own exceptions; otherwise
    // the controls and events would stay off.
    cdsBody1->EnableControls();
    cdsMain->EnableControls();
    ResumeDataSourceEvents(dsBody1, bodyEvents);
    ResumeDataSourceEvents(dsMain, mainEvents);
  });
  if (!CopyBodyToClone()) throw plat::Exception(u"ResetBodySeqNo:Copy Body Clone Error!!");
  if (!seq) return;
  cdsBody1->SetIndexFieldNames(ReplaceAll(FBodyKeys, u",", u";"));
  const int n = cdsBody1->RecordCount();
  try {
    for (int i = 0; i < n; ++i) {
      // A coded line moves to the end, so the first row is the next one with digits. The count
      // taken beforehand ends the loop.
      cdsBody1->First();
      WideString coded;
      if (!CodeLineNumber(seq->AsWideString(), seq->Size(), coded))
        throw plat::Exception(u"ResetBodySeqNo: line number " + seq->AsWideString() + u" cannot be coded");
      if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
      SetFieldByString(seq, coded, false);
      if (form) form->ResetFootSeqNo();
      cdsBody1->Post();
    }
    // Saved between the phases, so the second one replaces codes and not numbers that another
    // saved line may still hold.
    SaveDocument();
    if (!CopyBodyToClone()) throw plat::Exception(u"ResetBodySeqNo:Copy Body Clone Error!!");
    int number = xBeginSeqNo;
    cdsBody1->First();
    for (int i = 0; i < n && !cdsBody1->Eof(); ++i) {
      const WideString original = DecodeLineNumber(seq->AsWideString());
      if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
      const WideString given = ZeroPadInt(seq->Size(), number);
      SetFieldByString(seq, given, false);
      if (form) form->ResetFootSeqNo();
      cdsBody1->Post();
      renumbered.emplace_back(given, original);
      // The renumbered row sorts before the coded ones: the next coded row
      // is the first one after the renumbered block.
      cdsBody1->Locate(FBodySeqField, Variant(given));
      cdsBody1->Next();
      number += xStepSeqNo;
    }
  } catch (const std::exception&) {
    if (IsDataSetEditing(cdsBody1)) cdsBody1->Cancel();
    // The exception ends here; the scope guard sees the flag and puts the old numbers back.
    failed = true;
  }
}
