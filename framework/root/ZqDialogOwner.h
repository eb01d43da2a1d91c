#pragma once
// What a dialog takes over from the business window that owns it: the login
// context, the company's date order and separator, and the window's pick
// windows. The root business form answers it.
#include "platform/core/Variant.h"

class TBrokers;

class TZqDialogOwner {
 public:
  virtual TBrokers* Brain() const = 0;
  // Date order code (1 year/month/day ... 5) and date separator.
  virtual int DateType() const = 0;
  virtual plat::WideString DateSign() const = 0;
  // The shell's pick window; the rows picked, or Unassigned.
  virtual plat::Variant F2openWin(const plat::Variant& xMianKind, const plat::Variant& xSubKind,
                                  const plat::Variant& xSearchValue, plat::WideView xFilter, bool xMulti, bool xDefault,
                                  plat::WideView xFind, int MsgHandle) = 0;

 protected:
  ~TZqDialogOwner() = default;
};
