/*
 * Turns a rounding code into one of several ways to read or write a number field, with the decimal
 * text as the common ground for rounding.
 */
#include "framework/forms/KnlDouble.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"

using plat::Variant;

namespace {

// Pads to ten characters: 3.14159 at 2 decimals becomes six blanks and "3.14".
plat::WideString FixedText(int decimals, double value) { return plat::Format(u"%10.*f", {decimals, value}); }

}  // namespace

double GetRoundFieldValue(const plat::data::Field* field, int xLen) {
  const double value = field->IsNull() ? 0.0 : field->AsFloat();
  if (xLen == -2) return std::trunc(value);
  if (xLen == -1) return value;
  // Rounds by way of the text, so reading agrees with what SetRoundFieldValue writes.
  if (xLen >= 0) return plat::StrToFloat(FixedText(xLen, value));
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
