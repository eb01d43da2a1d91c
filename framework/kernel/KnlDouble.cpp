#include "framework/kernel/KnlDouble.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::DataSource;
using plat::data::Field;

namespace {

plat::WideString FixedText(int decimals, double value) { return plat::Format(u"%10.*f", {decimals, value}); }

// A value at that many decimals as the "%10.*f" text writes it, read back.
double RoundByFixedText(double value, int decimals) {
  // Integral values below 1e18 are written and read back exactly (a
  // negative zero is written without its sign).
  if (value == std::trunc(value) && std::fabs(value) < 1e18) return value + 0.0;
  // The decimal text the fixed format writes, read back without building
  // the text: the same 15 significant digits, rounded at the same place.
  // Values that are not finite or too large for fixed notation go the long
  // way, which raises or writes the general form.
  if (!std::isfinite(value) || std::fabs(value) >= 1e18) return plat::StrToFloat(FixedText(decimals, value));
  plat::detail::DecimalText d = plat::detail::ToDecimalText(value);
  plat::detail::RoundToDecimals(d, std::min(decimals, 18));
  if (d.IsZero()) return 0.0;
  const std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr);
}

std::vector<WideString> Names(WideView list, WideView separator) {
  std::vector<WideString> names;
  const int count = GetTokenCount(list, separator);
  for (int i = 1; i <= count; ++i) names.push_back(plat::Trim(GetToken(list, separator, i)));
  return names;
}

bool Copied(const Field* f) { return f->FieldKind() == plat::data::fkData && f->DataType() != plat::data::ftDataSet; }

// The current source row into the clone row being written. Strict: the
// clone must have every copied field (a body clone is made from the body).
// A clone made from its source has the same fields in the same order: the
// field at the same place is taken when it has the very name, and looked up
// by name otherwise.
void CopyFields(DataSet* source, DataSet* clone, bool strict) {
  const std::vector<Field*>& sources = source->Fields();
  const std::vector<Field*>& targets = clone->Fields();
  std::vector<std::pair<Field*, const Field*>> fields;
  fields.reserve(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    Field* f = sources[i];
    if (!Copied(f)) continue;
    Field* target = i < targets.size() ? targets[i] : nullptr;
    if (!target || target->FieldName() != f->FieldName())
      target = strict ? clone->FieldByName(f->FieldName()) : clone->FindField(f->FieldName());
    if (target) fields.emplace_back(target, f);
  }
  // The row goes over as one write, each field as its text would give it: a
  // body line has over a hundred fields.
  clone->SetAsTextsOf(fields);
}

// The row the clone has open for writing takes the source row's values and
// is posted; a value that does not fit drops the row's change.
void CopyAndPost(DataSet* source, ClientDataSet* clone, bool strict) {
  try {
    CopyFields(source, clone, strict);
    clone->Post();
  } catch (...) {
    clone->Cancel();
    throw;
  }
}

void AppendCopy(DataSet* source, ClientDataSet* clone, bool strict) {
  clone->Append();
  CopyAndPost(source, clone, strict);
}

// Moves the clone to the row whose key fields hold the values exactly.
bool LocateKeys(ClientDataSet* clone, WideView keyList, const std::vector<WideString>& keyValues) {
  const std::vector<WideString> keys = Names(keyList, u",");
  if (keyValues.empty() || keys.size() != keyValues.size()) return false;
  WideString fields;
  std::vector<Variant> values;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) fields += u";";
    fields += keys[i];
    values.emplace_back(keyValues[i]);
  }
  const Variant wanted = values.size() == 1 ? values.front() : Variant(plat::VarArray::Of(std::move(values)));
  return clone->Locate(fields, wanted);
}

bool Blocked(DataSet* source) { return !source || !source->Active() || source->IsEmpty(); }

// The events of a data source and its dataset are off for a scope.
class EventsOff {
 public:
  explicit EventsOff(DataSource* source) : source_(source) {
    if (source_) SuspendDataSourceEvents(source_, saved_);
  }
  ~EventsOff() {
    if (source_) ResumeDataSourceEvents(source_, saved_);
  }
  EventsOff(const EventsOff&) = delete;
  EventsOff& operator=(const EventsOff&) = delete;

 private:
  DataSource* source_;
  TDataSourceEvents saved_;
};

// The row of the dataset the cursor stands on, to return to; a position
// that vanished is given up.
class KeepPosition {
 public:
  explicit KeepPosition(DataSet* ds) : ds_(ds), mark_(ds->GetBookmark()) {}
  ~KeepPosition() {
    try {
      if (ds_->BookmarkValid(mark_)) ds_->GotoBookmark(mark_);
    } catch (const std::exception&) {
    }
  }
  KeepPosition(const KeepPosition&) = delete;
  KeepPosition& operator=(const KeepPosition&) = delete;

 private:
  DataSet* ds_;
  plat::data::Bookmark mark_;
};

WideString TrailingDigitsCut(WideView text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] >= u'0' && text[n - 1] <= u'9') --n;
  return WideString(text.substr(0, n));
}

WideString DropPrefix(const WideString& text, std::size_t length) {
  return text.size() > length ? text.substr(length) : WideString();
}

// The clone's row of the keys takes the source row's values; false when the
// row is not there or a value does not fit.
bool CopyOntoLocated(WideView keyList, const std::vector<WideString>& keyValues, DataSet* source, ClientDataSet* clone,
                     bool strict) {
  try {
    if (!source || !clone || !LocateKeys(clone, keyList, keyValues)) return false;
    clone->Edit();
    CopyAndPost(source, clone, strict);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

double GetRoundFieldValue(const plat::data::Field* field, int xLen) {
  const double value = field->IsNull() ? 0.0 : field->AsFloat();
  if (xLen == -2) return std::trunc(value);
  if (xLen == -1) return value;
  if (xLen >= 0) return RoundByFixedText(value, xLen);
  return 0;
}

void SetRoundFieldValue(plat::data::Field* field, int xLen, double value) {
  if (xLen == -2)
    SetFieldByVariant(field, Variant(plat::FloatToStr(std::trunc(value))), true);
  else if (xLen == -1)
    SetFieldByVariant(field, Variant(plat::FloatToStr(value)), true);
  else if (xLen >= 0)
    SetFieldByVariant(field, Variant(FixedText(xLen, value)), true);
}

// ---- Body clone -------------------------------------------------------------------

std::vector<WideString> KeyValuesOf(DataSet* dataSet, WideView keyList) {
  std::vector<WideString> values;
  if (!dataSet) return values;
  for (const WideString& name : Names(keyList, u",")) values.push_back(dataSet->FieldByName(name)->AsWideString());
  return values;
}

WideString JoinKeyValues(const std::vector<WideString>& values, WideView xBreak) {
  WideString text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) text += xBreak;
    text += values[i];
  }
  return text;
}

bool CloneVersionBelow(WideView a, WideView b) {
  const std::vector<WideString> left = Names(a, u"."), right = Names(b, u".");
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    std::int64_t x = 0, y = 0;
    if (i < left.size()) plat::TryStrToInt64(left[i], x);
    if (i < right.size()) plat::TryStrToInt64(right[i], y);
    if (x != y) return x < y;
  }
  return false;
}

bool CreateCloneDataSet(plat::Component* owner, DataSet* source, ClientDataSet*& clone) {
  if (!source) return false;
  const bool made = clone == nullptr;
  if (made) clone = plat::Create<ClientDataSet>(owner);
  clone->Close();
  clone->FieldDefs().Clear();
  for (Field* f : source->Fields()) {
    if (!Copied(f)) continue;
    const bool sized = f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString;
    clone->FieldDefs().Add(f->FieldName(), f->DataType(), sized ? f->Size() : 0);
  }
  // A sub-detail whose fields come from its table's schema has none to copy
  // before the connection; its clone stays closed until they are made.
  if (clone->FieldDefs().Count() == 0) return made;
  clone->CreateDataSet();
  return made;
}

void SetCloneIndex(ClientDataSet* source, ClientDataSet* clone) {
  if (!source || !clone) return;
  if (source->IndexDefs().Count() > 0) {
    clone->IndexDefs().Clear();
    for (const plat::data::IndexDef& d : source->IndexDefs().List()) {
      plat::data::IndexDef& c = clone->IndexDefs().Add(d.Name + u"_Clone", d.Fields, d.Options);
      c.DescFields = d.DescFields;
      c.CaseInsFields = d.CaseInsFields;
    }
    if (!source->IndexName().empty()) clone->SetIndexName(source->IndexName() + u"_Clone");
  }
  if (!source->IndexFieldNames().empty()) clone->SetIndexFieldNames(source->IndexFieldNames());
}

bool ModiCloneByMode(DataSet* source, ClientDataSet* clone, DataSource* dataSource, TBodyModiMode mode,
                     const std::vector<WideString>& keyValues, WideView keyList) {
  switch (mode) {
    case mmInsert: return AppendToClone(source, clone, dataSource);
    case mmEdit: return EditCloneRecord(keyList, keyValues, source, dataSource, clone);
    case mmDelete: return DeleteCloneRecord(keyList, keyValues, source, dataSource, clone);
    case mmNone: break;
  }
  return CopyAllToClone(source, clone, dataSource);
}

bool CopyAllToClone(DataSet* source, ClientDataSet* clone, DataSource* dataSource) {
  if (!source || !clone || !source->Active()) return false;
  EventsOff events(dataSource);
  clone->EmptyDataSet();
  if (source->IsEmpty()) return true;
  plat::data::ControlsOff controls(source);
  KeepPosition position(source);
  for (source->First(); !source->Eof(); source->Next()) AppendCopy(source, clone, true);
  return true;
}

bool AppendToClone(DataSet* source, ClientDataSet* clone, DataSource*) {
  if (Blocked(source) || !clone) return false;
  plat::data::ControlsOff controls(source);
  try {
    AppendCopy(source, clone, true);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool EditCloneRecord(WideView keyList, const std::vector<WideString>& keyValues, DataSet* source, DataSource*,
                     ClientDataSet* clone) {
  return CopyOntoLocated(keyList, keyValues, source, clone, true);
}

bool DeleteCloneRecord(WideView keyList, const std::vector<WideString>& keyValues, DataSet*, DataSource*,
                       ClientDataSet* clone) {
  try {
    if (!clone || !LocateKeys(clone, keyList, keyValues)) return false;
    clone->Delete();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ModiFootCloneByMode(DataSet* foot, ClientDataSet* clone, WideView keyList, TFootModiMode mode,
                         const std::vector<WideString>& keyValues) {
  switch (mode) {
    case mmFootInsert: return AppendFootToClone(foot, clone);
    case mmFootEdit: return EditFootCloneRecord(keyList, keyValues, foot, clone);
    case mmFootDelete: return DeleteFootCloneRecord(keyList, keyValues, foot, clone);
    case mmFootNone: break;
  }
  return false;
}

bool CopyAllFootToClone(DataSet* body, DataSet* foot, ClientDataSet* clone, DataSource*, DataSource* bodySource) {
  if (!body || !body->Active() || !foot || !clone) return false;
  clone->EmptyDataSet();
  if (body->IsEmpty()) return true;
  EventsOff events(bodySource);
  plat::data::ControlsOff controls(body);
  KeepPosition position(body);
  for (body->First(); !body->Eof(); body->Next())
    for (foot->First(); !foot->Eof(); foot->Next()) AppendCopy(foot, clone, false);
  return true;
}

bool AppendFootToClone(DataSet* foot, ClientDataSet* clone) {
  if (Blocked(foot) || !clone) return false;
  plat::data::ControlsOff controls(foot);
  try {
    AppendCopy(foot, clone, false);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool EditFootCloneRecord(WideView keyList, const std::vector<WideString>& keyValues, DataSet* foot,
                         ClientDataSet* clone) {
  return CopyOntoLocated(keyList, keyValues, foot, clone, false);
}

bool DeleteFootCloneRecord(WideView keyList, const std::vector<WideString>& keyValues, DataSet*, ClientDataSet* clone) {
  return DeleteCloneRecord(keyList, keyValues, nullptr, nullptr, clone);
}

void GetNextSeqNo(DataSet* dataSet, WideView fieldName, WideString& result) {
  result.clear();
  Field* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
  if (!field) return;
  result = ZeroPadInt(field->Size(), LargestLineNumber(dataSet, field, 0, 0) + 1);
}

std::int64_t LargestLineNumber(DataSet* dataSet, Field* field, int skip, std::int64_t largest) {
  dataSet->First();
  // One move to the first row not yet read; past the last row it ends there.
  if (skip > 0) dataSet->MoveBy(skip);
  for (; !dataSet->Eof(); dataSet->Next()) {
    std::int64_t n = 0;
    if (plat::TryStrToInt64(plat::Trim(field->AsWideString()), n) && n > largest) largest = n;
  }
  return largest;
}

bool CheckDuplicateKeys(ClientDataSet* dataSet, Field* field, WideView fieldList, bool xSort) {
  const std::vector<WideString> names = Names(fieldList.empty() ? field->FieldName() : fieldList, u"+");
  DataSet* own = field->DataSet();
  auto keyOf = [&names](DataSet* ds) {
    WideString key;
    for (const WideString& name : names) key += ds->FieldByName(name)->AsWideString() + u"\t";
    return key;
  };
  const WideString key = keyOf(own);
  if (xSort && !fieldList.empty()) dataSet->SetIndexFieldNames(ReplaceAll(fieldList, u"+", u";"));
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
    if (keyOf(dataSet) == key) return dataSet->RecNo() != own->RecNo();
  return false;
}

int CheckSeriesDuplicate(ClientDataSet* clone, Field* prefixField, Field* startField, bool xSort, WideView xSortFields,
                         WideView prefixText, Field* endField) {
  DataSet* own = startField->DataSet();
  const WideString prefix = prefixText.empty() ? TrailingDigitsCut(startField->AsWideString()) : WideString(prefixText);
  const WideString start = DropPrefix(startField->AsWideString(), prefix.size());
  const WideString end = DropPrefix(endField->AsWideString(), prefix.size());
  if (xSort && !xSortFields.empty()) clone->SetIndexFieldNames(ReplaceAll(xSortFields, u"+", u";"));
  Field* clonePrefix = prefixField ? clone->FindField(prefixField->FieldName()) : nullptr;
  Field* cloneStart = clone->FieldByName(startField->FieldName());
  Field* cloneEnd = clone->FieldByName(endField->FieldName());
  for (clone->First(); !clone->Eof(); clone->Next()) {
    const WideString rowStartText = cloneStart->AsWideString();
    WideString rowPrefix = clonePrefix ? clonePrefix->AsWideString() : WideString();
    if (rowPrefix.empty()) rowPrefix = TrailingDigitsCut(rowStartText);
    rowPrefix = rowPrefix.substr(0, std::min(rowPrefix.size(), prefix.size()));
    const WideString rowStart = DropPrefix(rowStartText, prefix.size());
    const WideString rowEnd = DropPrefix(cloneEnd->AsWideString(), prefix.size());
    if (rowPrefix == prefix && rowStart.size() == start.size() && rowEnd >= start && rowStart <= end &&
        clone->RecNo() != own->RecNo())
      return clone->RecNo();
  }
  return 0;
}
