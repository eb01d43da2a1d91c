#pragma once
// Reading what the server answers to the sales windows' checks and named
// operations: the elements of an answer array as the rules name them by
// position, and the numbers in them, whether the server sent a number or
// its text.
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "runtime/Brokers.h"

namespace salesanswers {

// A number the server answered: a number as it is, a numeric text read, 0
// for anything else.
inline double NumberOf(const plat::Variant& v) {
  if (v.IsNumeric()) return v.ToDouble();
  double out = 0;
  if (v.IsString() && plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), out)) return out;
  return 0;
}

// A number the server answered; false where it sent none (nothing, an
// empty or a non-numeric text).
inline bool TryNumberOf(const plat::Variant& v, double& out) {
  if (v.IsNumeric()) {
    out = v.ToDouble();
    return true;
  }
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), out);
}
// The number, or the fallback where the server sent none.
inline double NumberOr(const plat::Variant& v, double fallback) {
  double n = 0;
  return TryNumberOf(v, n) ? n : fallback;
}

// Element i of an answer (indexes as the array holds them); empty outside
// it or for an answer that is no array.
inline plat::Variant AnswerItem(const plat::Variant& answer, int i) {
  if (!plat::VarIsArray(answer)) return plat::Variant();
  if (i < plat::VarArrayLowBound(answer, 1) || i > plat::VarArrayHighBound(answer, 1)) return plat::Variant();
  return answer[i];
}
inline plat::WideString AnswerText(const plat::Variant& answer, int i) { return plat::VarToStr(AnswerItem(answer, i)); }
inline double AnswerNumber(const plat::Variant& answer, int i) { return NumberOf(AnswerItem(answer, i)); }

// The rows of a query's answer; none for an answer that is no array.
inline std::vector<plat::Variant> AnswerRows(const plat::Variant& answer) {
  std::vector<plat::Variant> rows;
  if (!plat::VarIsArray(answer)) return rows;
  for (int i = plat::VarArrayLowBound(answer, 1); i <= plat::VarArrayHighBound(answer, 1); ++i)
    if (plat::VarIsArray(answer[i])) rows.push_back(answer[i]);
  return rows;
}

// Element 0 of an operation's answer as a number; a lone value stands for
// it.
inline double FirstNumberOf(const plat::Variant& answer) {
  if (!plat::VarIsArray(answer)) return NumberOf(answer);
  return NumberOf(AnswerItem(answer, plat::VarArrayLowBound(answer, 1)));
}

// An answer with at least one value (a check found its entry).
inline bool HasValues(const plat::Variant& answer) {
  return plat::VarIsArray(answer) && plat::VarArrayHighBound(answer, 1) >= plat::VarArrayLowBound(answer, 1);
}

// A check's answer [count, values...] that found an entry.
inline bool AnswerFound(const plat::Variant& answer) { return NumberOf(AnswerItem(answer, 0)) > 0; }

// A server check asked with its values, whatever the current line holds
// (the data modules' checks pass a field left empty unasked); Out the
// answer with its count first, as the line rules read checks ([0] when
// nothing was found). True when a record was found.
inline bool CountedCheck(TBrokers* brain, plat::WideView name, plat::WideView type, const plat::Variant& values,
                         plat::Variant& out) {
  out = plat::VarArrayOf({plat::Variant(0)});
  plat::Variant answer;
  if (!brain || !brain->CheckValue(name, type, values, answer) || !plat::VarIsArray(answer)) return false;
  std::vector<plat::Variant> items = answer.Array().Items();
  if (items.empty()) return false;
  items.insert(items.begin(), plat::Variant(static_cast<int>(items.size())));
  out = plat::Variant(plat::VarArray::Of(std::move(items)));
  return true;
}

// The customer's own code of an item (the check COPMG "05" on the customer,
// the item and the date as both ends of the validity), else its head
// office's where the customer has one. Found(values, out) asks the check
// and tells whether it found a code, as the window reads its answers; Own
// the answer of the last asked. True when either has a code.
template <class Found>
bool CustomerItemCode(Found&& found, const plat::Variant& customer, plat::WideView headOffice,
                      const plat::Variant& item, const plat::Variant& date, plat::Variant& own) {
  if (found(plat::VarArrayOf({customer, item, date, date}), own)) return true;
  return !headOffice.empty() &&
         found(plat::VarArrayOf({plat::Variant(plat::WideString(headOffice)), item, date, date}), own);
}

}  // namespace salesanswers
