#pragma once
// The order window's readers of texts that come from outside: the carrier
// IDs a person or a customer's master row gives (the CRM system's version
// is compared by CompareDottedVersion, runtime/TextUtils.h).
#include "platform/core/Text.h"
#include "runtime/TextUtils.h"

// Whether the characters of a carrier ID fit its kind: 1 a mobile
// barcode's positions 2 to 8 (digits, upper-case letters, "+", "-", "."),
// 2 a natural-person certificate's first two (upper-case letters), 3 its
// positions 3 to 16 (digits); any other kind fits. The caller has checked
// the length; positions beyond the text are not examined.
bool CheckCarrierCode(int Kind, plat::WideView Code);
