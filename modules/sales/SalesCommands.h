#pragma once
// What the sales windows hand a program they start through the shell: a
// where text over the target's tables (every value a quoted literal, its
// quotes doubled), the action the target opens in, and for a batch program
// the presets of its option controls.
#include <initializer_list>
#include <utility>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "runtime/TextUtils.h"

namespace salescmd {

// "column = 'value'", the value's quotes doubled.
inline plat::WideString Equals(plat::WideView column, plat::WideView value) {
  return plat::WideString(column) + u" = " + QuoteWideStr(value, u'\'');
}

// The comparisons joined by AND.
inline plat::WideString AllOf(std::initializer_list<plat::WideString> parts) {
  plat::WideString out;
  for (const plat::WideString& part : parts) out += (out.empty() ? u"" : u" AND ") + part;
  return out;
}

// The action a program opens in: function, button-state bits, value.
inline plat::Variant Action(int function, int bits, const plat::Variant& value = plat::Variant()) {
  return plat::VarArrayOf({plat::Variant(function), plat::Variant(bits), value});
}

// A preset of a batch program's option control: its name, then its values.
inline plat::Variant Preset(std::initializer_list<plat::Variant> nameAndValues) {
  return plat::VarArrayOf(nameAndValues);
}

// A batch program's condition: the run mode, then (False, presets).
inline plat::Variant Batch(int mode, const plat::Variant& presets) {
  return plat::VarArrayOf({plat::Variant(mode), plat::VarArrayOf({plat::Variant(false), presets})});
}

// A two-dimensional array of name and value columns: [0, i] the name,
// [1, i] the value.
inline plat::Variant NamedValues(std::initializer_list<std::pair<const char16_t*, plat::WideString>> pairs) {
  plat::Variant out = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(pairs.size()) - 1}});
  int i = 0;
  for (const auto& [name, value] : pairs) {
    out.At(0, i) = plat::Variant(name);
    out.At(1, i) = plat::Variant(value);
    ++i;
  }
  return out;
}

}  // namespace salescmd
