// Server value checks: a typed code is looked up in a master table through
// the login context's validator, and the row found fills dependent fields.
#include <vector>

#include "framework/root/DmRadical.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

constexpr char16_t kNoValue[] = u"無傳值";
constexpr char16_t kCheckTrace[] = u"ADMMJ";

// Both helpers answer an empty text for null, so CheckReturn treats a missing field like an empty
// one and lets it pass.
WideString FieldText(const Field* f) { return f ? f->AsString() : WideString(); }
WideString FieldLabel(const Field* f) { return f ? f->DisplayLabel() : WideString(); }

// Empty, Null or a blank text stand for the field's own value; a single
// value becomes a one-element array.
Variant CheckInput(const Variant& xAllValues, const Field* xField) {
  if (xAllValues.IsEmptyOrNull()) return plat::VarArrayOf({Variant(FieldText(xField))});
  if (xAllValues.IsString() && plat::Trim(xAllValues.ToString()).empty())
    return plat::VarArrayOf({Variant(FieldText(xField))});
  if (plat::VarIsArray(xAllValues)) return xAllValues;
  return plat::VarArrayOf({xAllValues});
}

// "E": the error and the silent abort; "W": the warning, which aborts unless
// the user answers OK; anything else: no message.
void Refuse(TBrokers* brain, WideView xShow, WideView errorCode, WideView warningCode, const Field* xField) {
  const std::vector<Variant> args{Variant(FieldLabel(xField))};
  if (xShow == u"E") {
    if (brain) brain->ZqMessage(u"E", errorCode, args);
    // The abort does not depend on brain: with "E" the caller's code after Refuse is not reached,
    // even when there is no context to show the message.
    plat::Abort();
  }
  if (xShow == u"W" && brain) brain->ZqMessage(u"W", warningCode, args);
}

}  // namespace

// Queues a trace value instead of writing it at once; FlushTrace turns it into text when somebody
// reads. The result is an empty text on both paths.
WideString TdmRadical::SetValue(WideView mName, WideView mValue, const Variant& mAllValue) {
  // One entry is kept per name, compared without regard to case, so the queue does not grow with
  // repeated checks and the latest value wins.
  for (TTraceEntry& e : FPendingTrace)
    if (plat::SameText(e.name, mName)) {
      e.value.assign(mValue);
      e.allValue = mAllValue;
      return WideString();
    }
  FPendingTrace.push_back(TTraceEntry{WideString(mName), WideString(mValue), mAllValue});
  return WideString();
}

void TdmRadical::FlushTrace() const {
  std::vector<TTraceEntry> pending;
  // The queue is emptied before the work starts, so an entry that fails below is dropped and not
  // tried again at the next read.
  pending.swap(FPendingTrace);
  for (const TTraceEntry& e : pending) {
    try {
      WideString valueName;
      valueName.reserve(e.name.size() + 6);
      valueName.append(e.name).append(u"-Value");
      FLast_MI.SetValue(e.name, e.value);
      // The placeholder goes in first: if turning the values into text throws, the trace shows it
      // and not the values of an earlier call.
      FLast_MI.SetValue(valueName, kNoValue);
      WideString values;
      if (!plat::VarIsArray(e.allValue)) {
        values = plat::VarToStr(e.allValue);
        if (values.empty()) values = kNoValue;
      } else {
        const int low = plat::VarArrayLowBound(e.allValue, 1);
        const int high = plat::VarArrayHighBound(e.allValue, 1);
        // An array is written element by element in brackets, so "A" and "B" give "[A][B]". An
        // array without elements gives an empty text, not the placeholder.
        for (int i = low; i <= high; ++i) values.append(1, u'[').append(plat::VarToStr(e.allValue[i])).append(1, u']');
      }
      FLast_MI.SetValue(valueName, values);
    } catch (const std::exception&) {
    }
  }
}

WideString TdmRadical::GetValue(WideView mName) {
  // Values still queued have to reach FLast_MI first, or the read would answer older ones.
  FlushTrace();
  if (mName.empty()) return FLast_MI.Text();
  return FLast_MI.Value(mName);
}

bool TdmRadical::CheckReturn(Field* xField, WideView xCheckName, WideView xCheckType, const Variant& xAllValues,
                             Variant& vResult, WideView xShow, WideView xDataBase) {
  // Traced before the empty test, so a check that passes without a lookup is recorded too. The
  // name is the same for all checks, so a later one replaces it.
  SetValue(kCheckTrace, WideString(xCheckName) + u"-" + WideString(xCheckType), xAllValues);
  // An empty field always passes.
  if (FieldText(xField).empty()) return true;
  const Variant input = CheckInput(xAllValues, xField);
  // Stays false without a Brain, so a filled field is then refused as if its code were unknown.
  bool found = false;
  if (Brain)
    found = xDataBase.empty() ? Brain->CheckValue(xCheckName, xCheckType, input, vResult)
                              : Brain->O_CheckValue(xDataBase, xCheckName, xCheckType, input, vResult);
  if (found) return true;
  Refuse(Brain, xShow, u"000001", u"000004", xField);
  return false;
}

// Runs CheckReturn and, while the field is being edited, copies the found row into the fields
// listed in xPutFields, by position.
bool TdmRadical::AdvCheck(Field* xField, WideView xCheckName, WideView xCheckType, WideView xPutFields,
                          const Variant& xAllValues, WideView xShow) {
  Variant out;
  const bool result = CheckReturn(xField, xCheckName, xCheckType, xAllValues, out, xShow, u"");
  if (!plat::data::FieldInEdit(xField) || !result) return result;
  DataSet* ds = xField->DataSet();
  WideString names(xPutFields);
  // CheckReturn passes an empty field without a lookup, so out holds no row; the dependent fields
  // are blanked instead.
  const bool empty = FieldText(xField).empty();
  if (empty || plat::VarIsArray(out)) {
    // The position advances for blank and unknown names too, so a gap skips a column: "A,,B" puts
    // the first value into A and the third into B.
    for (int i = 0; !names.empty(); ++i) {
      const WideString name = plat::Trim(CutTokenW(names, u","));
      if (name.empty()) continue;
      Field* target = ds->FindField(name);
      if (!target) continue;
      if (empty) {
        SetFieldByVariant(target, Variant(u""), true);
      } else {
        const int index = plat::VarArrayLowBound(out, 1) + i;
        // A row shorter than the name list leaves the remaining fields as they were.
        if (index > plat::VarArrayHighBound(out, 1)) continue;
        SetFieldByVariant(target, Variant(plat::VarToStr(out[index])), true);
      }
    }
  }
  return true;
}

bool TdmRadical::BasCheck(Field* xField, WideView xCheckName, WideView xCheckType, WideView xPutField, WideView xShow) {
  // The blank text makes CheckInput look up the field's own value.
  return AdvCheck(xField, xCheckName, xCheckType, xPutField, Variant(u""), xShow);
}

bool TdmRadical::ReferValue(Field* xField, WideView xCheckName, WideView xCheckType, const Variant& xAllValues,
                            Variant& xOut, WideView xDataBase) {
  // "N" is neither "E" nor "W", so Refuse stays silent and the caller just gets false.
  return CheckReturn(xField, xCheckName, xCheckType, xAllValues, xOut, u"N", xDataBase);
}

// Answers the row with its length in front: a found row "X", "Y" comes back as 2, "X", "Y".
// Without a row xOut is the single element 0.
bool TdmRadical::GetCheckData(Field* xField, WideView xCheckName, WideView xCheckType, const Variant& xAllValues,
                              Variant& xOut, WideView xDataBase) {
  xOut = plat::VarArrayOf({Variant(0)});
  Variant found;
  const bool result = ReferValue(xField, xCheckName, xCheckType, xAllValues, found, xDataBase);
  if (plat::VarIsArray(found)) {
    // Read through a constant view: the answer may share its values with
    // the server's kept one, which a writable access would copy first.
    const Variant& answer = found;
    const int low = plat::VarArrayLowBound(answer, 1);
    const int n = plat::VarArrayHighBound(answer, 1) - low + 1;
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(n) + 1);
    values.emplace_back(n);
    for (int i = 0; i < n; ++i) values.push_back(answer[low + i]);
    xOut = Variant(plat::VarArray::Of(std::move(values)));
  }
  return result;
}

// Works the other way round from CheckReturn: here a row that is found is the failure, since the
// key is already taken. A missing Brain lets the key pass.
bool TdmRadical::KeyCheck(Field* xField, WideView xCheckName, WideView xCheckType, WideView xAllKeys, WideView xShow) {
  if (!plat::data::FieldInEdit(xField) || FieldText(xField).empty()) return true;
  DataSet* ds = xField->DataSet();
  // Without a key list the field is its own single key.
  WideString keys = xAllKeys.empty() ? xField->FieldName() : WideString(xAllKeys);
  std::vector<Variant> values;
  while (!keys.empty()) {
    const WideString name = plat::Trim(CutTokenW(keys, u","));
    if (name.empty()) continue;
    values.emplace_back(FieldText(ds->FieldByName(name)));
  }
  // The validator's key checks take one empty value behind the keys.
  values.emplace_back(WideString());
  const Variant input(plat::VarArray::Of(std::move(values)));
  SetValue(kCheckTrace, WideString(xCheckName) + u"-" + WideString(xCheckType), input);
  Variant out;
  if (!Brain || !Brain->CheckValue(xCheckName, xCheckType, input, out)) return true;
  Refuse(Brain, xShow, u"000002", u"000005", xField);
  return false;
}
