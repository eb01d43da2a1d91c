/*
 * Translates between integers and their names by scanning a table from the front; the first
 * matching entry wins.
 */
#include "platform/object/ObjectTypes.h"

namespace plat {

WideString IntToIdent(const IntIdentTable& table, std::int32_t value) {
  for (int i = 0; i < table.count; ++i)
    if (table.items[i].value == value) return table.items[i].name;
  return {};
}

bool IdentToInt(const IntIdentTable& table, WideView name, std::int32_t& value) {
  for (int i = 0; i < table.count; ++i)
    if (SameText(table.items[i].name, name)) {
      value = table.items[i].value;
      return true;
    }
  // An unknown name leaves value untouched.
  return false;
}

}  // namespace plat
