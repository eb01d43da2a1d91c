#pragma once
// What the document copy wizard asks of the header/body window that owns
// it. Kept apart from the wizard so the window can answer it without
// pulling the wizard in.
#include "platform/core/Variant.h"

class TZqCopyOwner {
 public:
  // Fetches the document whose header keys equal xSourceValues (an array in
  // header-key order followed by one unassigned element), fills the header
  // values, the body rows and the extra data per body row, and starts a new
  // document: True. False (after the window's own message) when there is no
  // such document or no new one can be started.
  virtual bool DoGetSource(const plat::Variant& xSourceValues, plat::Variant& xMainRecord, plat::Variant& xBodyRecords,
                           plat::Variant& xExtraCubic) = 0;

 protected:
  ~TZqCopyOwner() = default;
};
