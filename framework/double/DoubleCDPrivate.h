#pragma once
// Shared by the header/body data module's sources (DoubleCD*.cpp) only.
#include <vector>

#include "platform/core/Text.h"

namespace plat::data {
class Field;
}

namespace doublecd {

bool IsTextField(const plat::data::Field* f);

// The entries of a key list, each trimmed and cut at its first blank ("TC001
// DESC" names TC001).
std::vector<plat::WideString> KeyNames(plat::WideView list);

}  // namespace doublecd
