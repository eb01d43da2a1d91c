#pragma once
// Small value types of the object model: window messages that classes
// dispatch by number, and named integer constants that layouts may write in
// place of numbers.
#include <cstdint>

#include "platform/core/Text.h"

namespace plat {

// A window message as a form's handlers see it (numbers and parameters as the
// window system carries them; Result is what a sent message answers).
struct WinMessage {
  unsigned Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

// A named integer constant ("clWindow", "mrOk"): layouts may write the name
// where an integer property is stored.
struct IntIdent {
  std::int32_t value;
  const char16_t* name;
};
struct IntIdentTable {
  const IntIdent* items;
  int count;
};
// Name of a value, or empty when the table has none.
WideString IntToIdent(const IntIdentTable& table, std::int32_t value);
// Value of a name (case-insensitive); false when unknown.
bool IdentToInt(const IntIdentTable& table, WideView name, std::int32_t& value);

}  // namespace plat
