// Grid filter values: the first bytes pick a date order, a decimal separator
// and a number kind, the first line is an edit mask, the second a date
// separator, the rest the typed value. Whatever is typed, a number that is
// read comes back as a number text, a discount never below zero, a date as
// at most eight characters, and a time or month-day without the separators
// it was typed with.
#include <cstdint>

#include "framework/base/GridFilterValues.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Locale.h"

using plat::WideChar;
using plat::WideString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int dateType = static_cast<int>(in.Pick(8));
  static const WideChar kDecimals[] = {u'.', u',', u'\''};
  const WideChar decimal = kDecimals[in.Pick(3)];
  static const gridfilter::NumberKind kKinds[] = {gridfilter::NumberKind::Plain, gridfilter::NumberKind::Percent,
                                                  gridfilter::NumberKind::Discount};
  const gridfilter::NumberKind kind = kKinds[in.Pick(3)];
  const WideString mask = plat::W(in.Line());
  const WideString dateSign = plat::W(in.Line());
  const WideString value = plat::W(in.Rest());

  const WideString strip = gridfilter::MaskStripCharacters(mask, decimal);
  fuzz::Require(!strip.empty() && strip[0] == u'\'', "the strip list does not begin with the apostrophe");
  for (std::size_t i = 1; i < strip.size(); ++i) {
    fuzz::Require(strip[i] != decimal, "the decimal separator is stripped");
    fuzz::Require(strip.find(strip[i]) == i, "a strip character is listed twice");
  }

  WideString number;
  if (gridfilter::NumberValue(strip, value, decimal, kind, number)) {
    plat::LocaleSettings locale = plat::Locale();
    locale.decimalSeparator = decimal;
    const plat::ScopedLocale scoped(locale);
    double read = 0;
    fuzz::Require(plat::TryStrToFloat(number, read), "a number read does not come back as a number");
    if (kind == gridfilter::NumberKind::Discount) fuzz::Require(read >= 0, "a discount came back below zero");
  } else {
    fuzz::Require(number.empty(), "a value that is no number left a result");
  }

  const WideString date = gridfilter::DateValue(value, dateType);
  fuzz::Require(date.size() <= 8, "a date came back longer than year, month and day");
  if (dateType < 1 || dateType > 5) fuzz::Require(date.empty(), "a date of no known order came back");

  const WideString time = gridfilter::TimeValue(value);
  fuzz::Require(time.find_first_of(u"':") == WideString::npos, "a time kept a separator");

  const WideString monthDay = gridfilter::MonthDayValue(value, dateSign);
  fuzz::Require(monthDay.find(u'\'') == WideString::npos, "a month-day kept an apostrophe");
  if (dateSign.size() == 1)
    fuzz::Require(monthDay.find(dateSign[0]) == WideString::npos, "a month-day kept its separator");
  return 0;
}
