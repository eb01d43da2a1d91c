#pragma once
// What the tax, totals, price and amount rules of the sales order share:
// reading numbers out of fields and server replies, the system parameters
// and the window's database version. Private to the order's data module.
#include "modules/sales/vori06/Vori06CD.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"

namespace vori06money {

// A number the server answered: a number as it is, a numeric text read, 0 for
// anything else.
inline double NumberOf(const plat::Variant& v) {
  if (v.IsNumeric()) return v.ToDouble();
  double out = 0;
  if (v.IsString() && plat::TryStrToFloat(plat::VarToStr(v), out)) return out;
  return 0;
}

// Element i of a reply array counted from its low bound; a reply that is no
// array stands for its own element 0.
inline double ReplyNumber(const plat::Variant& reply, int i) {
  if (!plat::VarIsArray(reply)) return i == 0 ? NumberOf(reply) : 0;
  return NumberOf(plat::VarArrayItem(reply, i));
}

// A field's number; an empty field reads 0.
inline double FieldNumber(const plat::data::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); }

inline WideString FieldText(const plat::data::Field* f) { return f->AsWideString(); }

// The window's database version tag is at least `tag` (compared as text);
// without a window it is not.
inline bool VersionFrom(const TdmVori06& dm, plat::WideView tag) {
  const TVori06FormContract* w = dm.Win();
  return w && w->DBVersionTag() >= WideString(tag);
}

inline WideString OrderParam(const TdmVori06& dm, plat::WideView key) {
  return dm.Brain ? dm.Brain->GetKeyValue(key) : WideString();
}

// Quantities are written in the item's big and small unit (SYS024 "2").
inline bool BigSmallUnits(const TdmVori06& dm) { return OrderParam(dm, u"SYS024") == u"2"; }

}  // namespace vori06money
