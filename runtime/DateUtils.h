#pragma once
// Dates by the user's date order code, durations, rounding of amounts and the
// tax split of an amount.
//
// Date order codes: 1 year/month/day, 2 month/day/year, 3 day/month/year,
// 4 and 5 ROC year/month/day (2 and 3 year digits at least), 6 the last two
// ROC-year digits (display only). ROC year = Gregorian year - 1911. Stored
// dates are 'YYYYMMDD' texts. A separator "*" stands for the locale's date
// separator where noted.
#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

// mode 0: the date alone; mode 1: the date plus hours and minutes taken from
// characters 12-13 and 15-16 of timeText (ConversionError when not numeric).
// Empty for a date of 0 and for unknown codes or modes.
plat::WideString DateToOrderStr(int orderCode, plat::WideView separator, int mode, plat::DateTime date,
                                plat::WideView timeText);
// The date alone (mode 0).
inline plat::WideString DateToOrderStr(int orderCode, plat::WideView separator, plat::DateTime date) {
  return DateToOrderStr(orderCode, separator, 0, date, plat::WideView());
}
// Display text to date; 0 for a blank or unreadable text. A day beyond the
// month's end runs on into the next month.
plat::DateTime OrderStrToDate(plat::WideView text, int orderCode, plat::WideView separator);
// Display text to 'YYYYMMDD' (not validated); "0" when unreadable. An empty
// separator reads the parts at fixed places (1-4, 5-6, 7-8).
plat::WideString OrderStrToYMD(plat::WideView text, int orderCode, plat::WideView separator);
// An edited date to 'YYYYMMDD'. An empty text gives "" or, with useDefault,
// defaultValue ("-1" means tomorrow). A text that does not read as three
// positive parts comes back trimmed and unchanged.
plat::WideString DisplayDateToYMD(plat::WideView text, int orderCode, plat::WideView separator, bool useDefault,
                                  plat::WideView defaultValue);
// The blank text a masked date edit shows for the order code.
plat::WideString EmptyDateMask(int orderCode, plat::WideView separator);
// 'YYYYMMDD' to date; 0 when the text is no valid date of 8 characters.
plat::DateTime YMDToDate(plat::WideView ymd);
// True for an empty text or a valid date in characters 1-4, 5-6 and 7-8.
bool IsValidYMD(plat::WideView ymd);
// date: a 'YYYYMMDD' text or a date value. kind "D", "Y" or "M" (any case)
// adds n days, years or months. Result 'yyyymmdd', or "" for an unusable date
// or kind.
plat::WideString IncYMD(const plat::Variant& date, plat::WideView kind, int n);
// 28 to 31; 0 for a month outside 1..12.
int DaysOfMonth(int year, int month);
// 'YYYYMMDD' laid out as YYYY<sep>MM<sep>DD; "" unless the text has 8 characters.
plat::WideString FormatYMDText(plat::WideView ymd, plat::WideView separator);

// Duration texts: kinds 0 and 1 "hhhh:mm:ss", kind 2 "mmmmmm:ss", with a
// leading "-" when negative.
// Adds (sign 1) or subtracts (sign -1) two durations: [seconds, text].
// Unusable input gives [0, zero text]; an unknown kind gives Unassigned.
plat::Variant AddTimeLen(plat::WideView text1, plat::WideView text2, int sign, int kind);
plat::WideString SecondsToTimeLen(int kind, std::int64_t seconds);

// 0 when |a - b| < 1e-8, else -1 or 1.
int CompareFloat(double a, double b);
// value + 1e-9 (zero and up) or value - 1e-9 (below zero).
double NudgeFloat(double value);
// Half away from zero at the given decimals, as the value's decimal text reads.
double RoundFloat(double value, int decimals);

// input: [0] document currency, [1] local currency, [2] tax rate (0.05 for
// 5 %), [3] tax type ("1" included, "2" excluded, else none), [4] exchange
// rate, [5] document decimals, [6] local decimals, [7] amount.
// Returns [untaxed, tax, local untaxed, local tax]; zeros when the input is
// unusable.
plat::Variant CalcTaxAmounts(const plat::Variant& input);
// [date separator, time separator, decimal separator, thousands separator] of
// the user's locale.
plat::Variant GetLocaleSeparators();
