#pragma once
// The order window's readers of texts that come from outside: the CRM
// system's version the server reports and the carrier IDs a person or a
// customer's master row gives.
#include "platform/core/Text.h"

// Whether the characters of a carrier ID fit its kind: 1 a mobile
// barcode's positions 2 to 8 (digits, upper-case letters, "+", "-", "."),
// 2 a natural-person certificate's first two (upper-case letters), 3 its
// positions 3 to 16 (digits); any other kind fits. The caller has checked
// the length; positions beyond the text are not examined.
bool CheckCarrierCode(int Kind, plat::WideView Code);

// Dotted version texts compared part by part as numbers ("9.1.2" is below
// "9.1.15"); a missing part counts as 0, a part's non-digits are passed over
// and a part's value stops growing at its eighteenth digit. Answers -1, 0
// or 1.
int CompareDottedVersion(plat::WideView Left, plat::WideView Right);
