#pragma once
// Reading what the server answers to the sales windows' checks and named
// operations: the elements of an answer array as the rules name them by
// position, and the numbers in them, whether the server sent a number or
// its text.
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace salesanswers {

// A number the server answered: a number as it is, a numeric text read, 0
// for anything else.
inline double NumberOf(const plat::Variant& v) {
  if (v.IsNumeric()) return v.ToDouble();
  double out = 0;
  if (v.IsString() && plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), out)) return out;
  return 0;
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

}  // namespace salesanswers
