#pragma once
// What the sales windows' small dialogs share of their keys: a date typed
// over a fixed template ("    /  /  "), whose separators stay where they
// are, and the number boxes that take digits and one decimal point.
#include <cstddef>

#include "platform/core/Text.h"

namespace salesdialogs {

// One key typed into a date box kept as a template: an empty box first
// becomes the blank template Blank; "$" puts Today; a digit overwrites the
// character at Caret and moves past it and past a separator that follows;
// backspace blanks the character before Caret unless it is the separator
// and moves Caret back. Any other key changes nothing. True when Text or
// Caret changed, so that the box takes them.
inline bool TypeOverDateMask(plat::WideString& Text, std::size_t& Caret, plat::WideChar Key, plat::WideView Sign,
                             plat::WideView Blank, plat::WideView Today) {
  const auto isSign = [Sign](plat::WideChar c) { return !Sign.empty() && c == Sign[0]; };
  if (Key == u'$') {
    Text = plat::WideString(Today);
    Caret = Text.size();
    return true;
  }
  const bool digit = Key >= u'0' && Key <= u'9';
  if (!digit && Key != 8) return false;
  if (Text.empty()) {
    Text = plat::WideString(Blank);
    Caret = 0;
  }
  if (Caret > Text.size()) Caret = Text.size();
  if (digit) {
    if (Caret < Text.size() && isSign(Text[Caret])) ++Caret;
    if (Caret < Text.size()) {
      Text[Caret++] = Key;
      if (Caret < Text.size() && isSign(Text[Caret])) ++Caret;
    }
  } else if (Caret > 0) {
    --Caret;
    if (!isSign(Text[Caret])) Text[Caret] = u' ';
  }
  return true;
}

// A key into a number box: digits and backspace pass, a decimal point only
// while the box holds none or its whole text is typed over; any other key
// is refused (Key 0).
inline void NumberBoxKey(plat::WideView Text, bool AllSelected, plat::WideChar& Key) {
  if (Key == 8 || (Key >= u'0' && Key <= u'9')) return;
  if (Key == u'.' && (AllSelected || Text.find(u'.') == plat::WideView::npos)) return;
  Key = 0;
}

// A date box's text without its separators and blanks: empty for a box
// left blank.
inline plat::WideString DateMaskDigits(plat::WideView Text, plat::WideView Sign) {
  plat::WideString out;
  for (plat::WideChar c : Text)
    if (c != u' ' && (Sign.empty() || c != Sign[0])) out += c;
  return out;
}

}  // namespace salesdialogs
