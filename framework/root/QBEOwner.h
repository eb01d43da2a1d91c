#pragma once
// What the query dialog takes from the business window that owns it. Kept
// apart from the dialog so the root business form can answer it without
// pulling the dialog in.
#include <utility>
#include <vector>

#include "platform/core/Variant.h"

class TdmRadical;

// Preset conditions of a window per field name: a variant array of four
// elements [operator index 0..8, value, can adjust, target 0 head / 1 body].
using TQBEOptionDic = std::vector<std::pair<plat::WideString, plat::Variant>>;

// What the query dialog takes from the business window that owns it, beside
// the login context and date order it takes as any dialog does
// (TZqDialogOwner). The root business form answers it.
class TQBEOwner {
 public:
  virtual bool QBEIsSuperUser() const = 0;                // FIsSuperUser
  virtual plat::WideString QBEDBName() const = 0;         // FDBName
  virtual bool QBEIsQXRSYSTable() const = 0;              // FIsQXRSYSTable
  virtual const TQBEOptionDic& QBEOptionDic() const = 0;  // FQBEOptionDic
  // The window's data module, whose text handlers mark date, year-month and
  // year fields; nullptr when the window has none.
  virtual TdmRadical* QBEDataModule() const = 0;

 protected:
  ~TQBEOwner() = default;
};
