#pragma once
// What the sales windows' pick windows share: finding a field's name in a
// "," list of the names a pick serves, and reading the rows a pick window
// hands back.
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace salespicks {

// A name of a "," list.
inline bool PickListed(plat::WideView list, plat::WideView name) {
  return plat::Pos(u"," + plat::WideString(name) + u",", u"," + plat::WideString(list) + u",") > 0;
}

// Element i of a picked row, counted from 0; Unassigned past its end.
inline plat::Variant PickColumn(const plat::Variant& row, int i) { return plat::VarArrayItem(row, i); }

// The first picked row when something was picked, else Unassigned.
inline plat::Variant FirstPickedRow(const plat::Variant& rows) {
  if (!plat::VarIsArray(rows)) return plat::Variant();
  const plat::Variant row = plat::VarArrayItem(rows, 0);
  return plat::VarIsArray(row) ? row : plat::Variant();
}

}  // namespace salespicks
