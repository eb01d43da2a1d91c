#pragma once
// What the sales windows' pick windows share: finding a field's name in a
// "," list of the names a pick serves, the table of the header fields whose
// pick window needs nothing but its kind and what it is handed, and reading
// the rows a pick window hands back.
#include <span>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace salespicks {

// A name of a "," list.
inline bool PickListed(plat::WideView list, plat::WideView name) {
  return plat::Pos(u"," + plat::WideString(name) + u",", u"," + plat::WideString(list) + u",") > 0;
}

// A row of a window's header pick table: the fields it serves ("," list),
// the pick window's kind and sub kind and the items it is handed, which the
// window reads into values (a fixed text, the user, a field's text, as the
// window's own reader takes them). No items hands over an empty text, one
// item that value alone, `array` the items as an array.
struct HeadPick {
  const char16_t* fields;
  const char16_t* kind;
  const char16_t* sub;
  bool array;
  const char16_t* items[4];

  template <class Reader>
  plat::Variant Values(Reader&& read) const {
    std::vector<plat::Variant> values;
    for (const char16_t* item : items)
      if (item) values.push_back(read(plat::WideView(item)));
    if (array) return plat::Variant(plat::VarArray::Of(std::move(values)));
    return values.empty() ? plat::Variant(u"") : values.front();
  }
};

// The row serving the field of that name; null when none does.
inline const HeadPick* FindHeadPick(std::span<const HeadPick> table, plat::WideView name) {
  for (const HeadPick& p : table)
    if (PickListed(p.fields, name)) return &p;
  return nullptr;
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
