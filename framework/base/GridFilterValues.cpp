/*
 * Turns typed filter text into stored form in two ways. Numbers go through a strip list built from
 * the edit mask, then are parsed, scaled and written back as text; dates, times and month-days are
 * handled purely as text, by cutting or removing characters. Nothing checks that a date exists, so
 * a caller gets back whatever digits stood at the expected places.
 */
#include "framework/base/GridFilterValues.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Locale.h"

namespace gridfilter {

namespace {

constexpr int kRocOffset = 1911;

WideString Without(WideView text, WideView characters) {
  WideString out;
  out.reserve(text.size());
  for (WideChar c : text)
    if (characters.find(c) == WideView::npos) out.push_back(c);
  return out;
}

WideString Piece(WideView text, int index, int count) { return plat::Trim(plat::Copy(text, index, count)); }

// Where year, month and day stand in a date typed in one date order.
struct DatePlaces {
  // Places count from 1. In order 2, "03/15/2024" has its month at 1, day at 4 and year at 7,
  // giving "20240315".
  int year, yearLength, month, day;
  bool roc;
};

bool PlacesOf(int dateType, DatePlaces& places) {
  switch (dateType) {
    case 1: places = {1, 4, 6, 9, false}; return true;
    case 2: places = {7, 4, 1, 4, false}; return true;
    case 3: places = {7, 4, 4, 1, false}; return true;
    case 4: places = {1, 2, 4, 7, true}; return true;
    case 5: places = {1, 3, 5, 8, true}; return true;
    default: return false;
  }
}

}  // namespace

WideString MaskStripCharacters(WideView editMask, WideChar decimalSeparator) {
  WideString list = u"'";
  for (WideChar c : plat::EditMask(editMask).EmptyText())
    if (c != decimalSeparator && list.find(c) == WideString::npos) list.push_back(c);
  return list;
}

bool NumberValue(WideView stripCharacters, WideView text, WideChar decimalSeparator, NumberKind kind,
                 WideString& result) {
  result.clear();
  // Read and written with the window's separator, whatever the process's
  // locale says at the moment.
  plat::LocaleSettings locale = plat::Locale();
  locale.decimalSeparator = decimalSeparator;
  // Must stay in force over both the parsing and the formatting below, or the two could disagree
  // on the separator.
  const plat::ScopedLocale scoped(locale);
  double number = 0;
  if (!plat::TryStrToFloat(Without(text, stripCharacters), number)) return false;
  if (kind == NumberKind::Percent) number /= 100;
  // The absolute value keeps the result from going negative: "50" and "150" both give 0.5.
  if (kind == NumberKind::Discount) number = std::fabs(number / 100 - 1);
  // A result too small to read back (below the smallest normal double) is
  // no value a filter could compare with.
  const WideString shown = plat::FloatToStr(number);
  if (!plat::TryStrToFloat(shown, number)) return false;
  result = shown;
  return true;
}

WideString DateValue(WideView text, int dateType) {
  DatePlaces at{};
  if (!PlacesOf(dateType, at)) return {};
  const WideString plain = Without(text, u"'");
  WideString year = Piece(plain, at.year, at.yearLength);
  int rocYear = 0;
  // In order 5, "113/05/20" gives 113 + 1911 = 2024, so "20240520"; a year that is no number stays
  // as typed.
  if (at.roc && plat::TryStrToInt(year, rocYear)) year = plat::IntToStr(rocYear + kRocOffset);
  return year + Piece(plain, at.month, 2) + Piece(plain, at.day, 2);
}

// The outer trim takes blanks a colon had shielded: ": 30" becomes "30".
WideString TimeValue(WideView text) { return plat::Trim(Without(plat::Trim(Without(text, u"'")), u":")); }

WideString MonthDayValue(WideView text, WideView dateSign) {
  WideString plain = plat::Trim(Without(text, u"'"));
  // The sign is removed as a whole string, not character by character as in Without.
  if (!dateSign.empty()) plain = plat::StringReplaceAll(plain, dateSign, u"");
  return plat::Trim(plain);
}

}  // namespace gridfilter
