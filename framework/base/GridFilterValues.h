#pragma once
// Grid filter values as a person types them (the way the fields show them)
// turned into the form the dataset stores, so that a filter compares like
// with like: numbers without the literals of their edit mask, percents as
// fractions, dates as "YYYYMMDD" whatever the date order, times and
// month-days without separators. The base window's filter handlers call
// these; they hold no state and never throw for any text.
#include "platform/core/Text.h"

namespace gridfilter {

using plat::WideChar;
using plat::WideString;
using plat::WideView;

// The characters to strip from a number typed under an edit mask: an
// apostrophe first, then every character of the mask's empty text (its
// literals and blanks) but the decimal separator, each once.
WideString MaskStripCharacters(WideView editMask, WideChar decimalSeparator);

// The number a text holds once every strip character is gone, as its
// shortest text with the given decimal separator; false when what remains is
// no number. A percent divides by 100; a discount (a percent shown as the
// part taken off) answers |n / 100 - 1|, so "10" gives "0.9".
enum class NumberKind { Plain, Percent, Discount };
bool NumberValue(WideView stripCharacters, WideView text, WideChar decimalSeparator, NumberKind kind,
                 WideString& result);

// A date, year-month or year typed in date order dateType (1 to 5) as
// year + month + day, the pieces taken at their fixed places; a ROC year
// (orders 4 and 5) gains 1911 when it is a number. Empty for any other
// order.
WideString DateValue(WideView text, int dateType);

// A time or duration without its apostrophes and colons.
WideString TimeValue(WideView text);

// A month-day without its apostrophes and date separators.
WideString MonthDayValue(WideView text, WideView dateSign);

}  // namespace gridfilter
