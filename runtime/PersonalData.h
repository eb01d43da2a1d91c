#pragma once
// Masking of personal data on display, and the checks of a business number
// and of an invoice number.
#include "platform/core/Text.h"

// Applies one masking rule (kind, start, length, tail count, mask character,
// all texts as the settings row holds them) to a display value. option "N"
// (any case) masks digits only; for kind "2" it is "<part>||<separator>".
// Raises plat::ConversionError when a numeric rule field is no integer.
plat::WideString MaskPIPText(plat::WideView kind, plat::WideView start, plat::WideView length, plat::WideView tailCount,
                             plat::WideView maskChar, plat::WideView value, plat::WideView option);
// Replaces the characters start .. start + count - 1 (clipped to the value),
// each by maskChar.
plat::WideString MaskCharRange(plat::WideView value, int start, int count, plat::WideView maskChar);
// Replaces the digits numbered start .. start + count - 1, or the last
// tailCount digits when start <= 0, each by maskChar; other characters stay.
plat::WideString MaskDigitRange(plat::WideView value, int start, int count, plat::WideView maskChar, int tailCount);
// The check of an 8-digit uniform business number.
bool IsValidBusinessNo(plat::WideView text);
// "Y" for two capital letters and eight digits, "N" for another 10-character
// text, "E" for any other length (trailing blanks ignored).
plat::WideString CheckInvoiceNo(plat::WideView text);
