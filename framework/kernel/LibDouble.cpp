/*
 * Corrects numeric fields of dataset rows by given differences, one chosen row per pass.
 * ModiTaxFields scans the rows, filters them through ConditionListHolds and lets PlaceDifference
 * write to the row that ranks highest. What a field cannot take stays in the same differences
 * array, which is the state that links one pass to the next. Condition texts are parsed again for
 * every row tested, and ConditionHolds reads the parsed array by position.
 */
#include "framework/kernel/LibDouble.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// Compares exactly, so the caller trims first; code stays unset when the answer is false.
bool OperatorCode(WideView text, TCheckOptOperator& code) {
  if (text == u"=")
    code = coEqual;
  else if (text == u"<>")
    code = coNotEqual;
  else if (text == u">")
    code = coGreater;
  else if (text == u"<")
    code = coLess;
  else
    return false;
  return true;
}

// Whether the current row meets one condition text.
bool ConditionHolds(DataSet* dataSet, WideView text) {
  Variant option;
  GetCheckOpt(text, option);
  // Blank text, an unknown operator and a failed conversion all arrive here as an empty option, so
  // a broken condition stops the run instead of counting as not met.
  if (option.IsEmpty()) throw plat::Exception(u"ModiTaxFields Error");
  const Field* field = dataSet->FieldByName(plat::VarToStr(option[0]));
  int order;
  if (option[2].ToInt() == 1) {
    order = plat::VarCompare(Variant(field->AsString()), option[3]);
  } else {
    const double value = field->AsFloat();
    const double limit = option[3].ToDouble();
    // Near-equality is tested first: 0.30000000000000004 against 0.3 gives 0, so "=" holds and ">"
    // does not.
    order = CompareFloat(value, limit) == 0 ? 0 : (value < limit ? -1 : 1);
  }
  switch (option[1].ToInt()) {
    case coEqual: return order == 0;
    case coNotEqual: return order != 0;
    case coGreater: return order > 0;
    default: return order < 0;
  }
}

// Whether the current row meets every item of the list; an item with "+"
// holds when one of its conditions does.
bool ConditionListHolds(DataSet* dataSet, WideView conditions) {
  WideString rest(conditions);
  // "A,=,1,X;B,>,2,0+C,<,2,5" needs A to be X and either B above 0 or C below 5. An empty list
  // holds for every row.
  while (!rest.empty()) {
    const WideString item = CutToken(rest, u";");
    if (plat::Pos(u"+", item) == 0) {
      if (!ConditionHolds(dataSet, item)) return false;
      continue;
    }
    bool any = false;
    const int count = GetTokenCount(item, u"+");
    for (int i = 1; i <= count && !any; ++i) any = ConditionHolds(dataSet, GetToken(item, u"+", i));
    if (!any) return false;
  }
  return true;
}

// A difference as a number; nothing counts as 0.
double DifferenceOf(const Variant& value) {
  return value.IsEmptyOrNull() ? 0.0 : plat::StrToFloat(plat::VarToStr(value));
}

// The lowest index wins, and -1 means nothing is left. The array must have elements 0 to 3.
int FirstDifference(const Variant& differences) {
  for (int i = 0; i <= 3; ++i)
    if (DifferenceOf(differences[i]) != 0) return i;
  return -1;
}

// Adds the difference to the field. A field that would change sign is set
// to 0 instead, and the part beyond zero is what is left of the difference.
void PlaceDifference(Field* field, Variant& difference) {
  const double old = field->AsFloat();
  // The amount rules of the field must not undo or re-round the correction.
  auto validate = plat::SaveAndRestore(field->OnValidate, plat::data::FieldNotifyEvent());
  const bool readOnly = field->ReadOnly();
  plat::ScopeExit restoreReadOnly([field, readOnly] { field->SetReadOnly(readOnly); });
  field->SetReadOnly(false);
  SetFieldByVariant(field, Variant(plat::FloatToStr(DifferenceOf(difference) + old)), true);
  // Read back from the field, because the field may have changed the sum while storing it.
  const double placed = field->AsFloat();
  // With old 5 and difference -8 the field reads -3; the product is negative, so -3 is carried on
  // and the field becomes 0. An old value of 0 never counts as a sign change.
  if (placed * old < 0) {
    difference = placed;
    SetFieldByVariant(field, Variant(u"0"), true);
  } else {
    difference = 0.0;
  }
}

}  // namespace

WideString ParseCheckOpt(WideView text, Variant& option) {
  option = Variant();
  if (plat::Trim(text).empty()) return {};
  TCheckOptOperator code;
  if (!OperatorCode(plat::Trim(GetToken(text, u",", 2)), code)) return {};
  Variant value;
  int type;
  try {
    type = plat::StrToInt(GetToken(text, u",", 3));
    const WideString valueText = GetToken(text, u",", 4);
    value = type == 1 ? Variant(plat::TrimRight(valueText)) : Variant(plat::StrToFloat(valueText));
  } catch (const plat::ConversionError& e) {
    return e.Message();
  }
  // Assigned last, so a conversion that throws leaves option empty.
  option = plat::VarArrayOf(
      {Variant(GetToken(text, u",", 1)), Variant(static_cast<unsigned char>(code)), Variant(type), value});
  return {};
}

void GetCheckOpt(WideView text, Variant& option) {
  const WideString error = ParseCheckOpt(text, option);
  if (!error.empty()) WriteAlertLog(u"LibDouble", u"GetCheckOpt ERROR " + error, u"D");
}

bool ModiTaxFields(DataSet* dataSet, plat::data::DataSource* dataSource, Variant& differences,
                   const Variant& fieldNames, WideView mode, WideView flagField, WideView conditions) {
  (void)dataSource;
  // A pending edit is saved before the scan moves off its row.
  if (IsDataSetEditing(dataSet)) dataSet->Post();
  const int rowCount = dataSet->RecordCount();
  plat::data::ControlsOff controlsOff(dataSet);
  const bool byMagnitude = mode == u"1";
  Field* flag = flagField.empty() ? nullptr : dataSet->FieldByName(flagField);

  plat::data::Bookmark chosen;
  bool chosenOnce = false;
  // Rows of 5 and 3 with a difference of -7: the first pass sets 5 to 0 and leaves -2, the second
  // turns 3 into 1.
  for (int pass = 0; pass <= rowCount; ++pass) {
    const int first = FirstDifference(differences);
    if (first < 0) break;
    const Field* basis = dataSet->FieldByName(plat::VarToStr(fieldNames[first]));

    bool found = false;
    double best = 0;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
      if (flag && flag->AsString() != u"N") continue;
      if (!conditions.empty() && !ConditionListHolds(dataSet, conditions)) continue;
      const double value = byMagnitude ? std::fabs(basis->AsFloat()) : basis->AsFloat();
      // The strict comparison keeps the first of several equal rows, and a row already taken down
      // to 0 no longer qualifies.
      if (value > 0 && (!found || value > best)) {
        found = true;
        best = value;
        chosen = dataSet->GetBookmark();
      }
    }
    chosenOnce = chosenOnce || found;
    // A line that never qualified must not take an amount: without any
    // chosen line the differences stay with the caller.
    if (!chosenOnce) break;
    dataSet->GotoBookmark(chosen);

    // All open differences go to this one row, although only the first of them ranked it.
    for (int i = 0; i <= 3; ++i) {
      if (DifferenceOf(differences[i]) == 0) continue;
      if (!IsDataSetEditing(dataSet)) dataSet->Edit();
      PlaceDifference(dataSet->FieldByName(plat::VarToStr(fieldNames[i])), differences[i]);
    }
    // Posted before the next scan, which ranks the rows by their corrected values.
    if (IsDataSetEditing(dataSet)) dataSet->Post();
  }
  return FirstDifference(differences) < 0;
}
