// Edit masks ("9999/99/99;1; ").
#include "platform/core/Format.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace plat {

namespace {

bool IsInputKind(WideChar c) {
  switch (c) {
    case u'0':
    case u'9':
    case u'#':
    case u'L':
    case u'l':
    case u'A':
    case u'a':
    case u'C':
    case u'c': return true;
    default: return false;
  }
}

// The other input kinds may stay empty.
bool IsRequired(WideChar kind) { return kind == u'0' || kind == u'L' || kind == u'A' || kind == u'C'; }

bool IsAsciiDigit(WideChar c) { return c >= u'0' && c <= u'9'; }

// Judges a filled position only; whether it may be empty is IsRequired's question. Kinds C and c
// reach the default and take any character but null.
bool Fits(WideChar kind, WideChar c) {
  switch (kind) {
    case u'0':
    case u'9': return IsAsciiDigit(c);
    case u'#': return IsAsciiDigit(c) || c == u'+' || c == u'-';
    case u'L':
    case u'l': return u_isalpha(c);
    case u'A':
    case u'a': return u_isalnum(c);
    default: return c != 0;
  }
}

WideChar ApplyCase(WideChar c, int caseMode) {
  if (caseMode > 0) return static_cast<WideChar>(u_toupper(c));
  if (caseMode < 0) return static_cast<WideChar>(u_tolower(c));
  return c;
}

}  // namespace

EditMask::EditMask(WideView mask) : mask_(mask) {
  // The fields are split at the first two separators that are not escaped.
  WideString fields[3];
  int field = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // After two separators a semicolon is ordinary text, so "99;1;;" makes the semicolon itself
    // the blank.
    if (field < 2 && mask[i] == u';') {
      ++field;
      continue;
    }
    // The backslash is kept with its character here, because the second pass below resolves it;
    // this pass only stops an escaped semicolon from splitting the fields.
    if (field == 0 && mask[i] == u'\\' && i + 1 < mask.size()) {
      fields[0].push_back(mask[i]);
      ++i;
    }
    fields[field].push_back(mask[i]);
  }
  // Only a leading 0 turns saving off; an empty second field leaves it on.
  if (field >= 1) saveLiterals_ = fields[1].empty() || fields[1][0] != u'0';
  if (field >= 2 && !fields[2].empty()) blank_ = fields[2][0];

  const WideString& m = fields[0];
  int caseMode = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    WideChar c = m[i];
    // The signs !, > and < take no slot. The case mode applies to the slots after it, while !
    // governs the whole mask wherever it stands.
    if (c == u'!') {
      reverse_ = true;
    } else if (c == u'>') {
      caseMode = 1;
    } else if (c == u'<') {
      // "<>" ends case changing; without the look-ahead its second character would switch to upper
      // case.
      if (i + 1 < m.size() && m[i + 1] == u'>') {
        caseMode = 0;
        ++i;
      } else {
        caseMode = -1;
      }
    } else if (c == u'\\') {
      // A lone backslash at the end adds no slot.
      if (i + 1 < m.size()) slots_.push_back({0, m[++i], caseMode});
    } else if (c == u'_') {
      slots_.push_back({0, u' ', caseMode});
    } else if (IsInputKind(c)) {
      slots_.push_back({c, 0, caseMode});
    } else {
      slots_.push_back({0, c, caseMode});
    }
  }
}

std::size_t EditMask::DisplayLength() const { return slots_.size(); }

WideString EditMask::EmptyText() const {
  WideString out;
  out.reserve(slots_.size());
  for (const Slot& s : slots_) out.push_back(s.kind ? blank_ : s.literal);
  return out;
}

WideString EditMask::Lay(WideView value, WideChar blank) const {
  const std::size_t n = slots_.size();
  WideString out(n, blank);
  auto put = [&](std::size_t i, WideChar c) {
    // Spaces and the mask's own blank both count as empty and come out as the caller's blank.
    out[i] = (c == u' ' || c == blank_) ? blank : ApplyCase(c, slots_[i].caseMode);
  };
  // A value as long as the mask is taken position by position, with literals from the mask,
  // whatever the value holds there.
  if (saveLiterals_ && value.size() == n) {
    for (std::size_t i = 0; i < n; ++i) {
      if (slots_[i].kind) {
        put(i, value[i]);
      } else {
        out[i] = slots_[i].literal;
      }
    }
    return out;
  }
  // Walks the mask and the value together, from the right under "!".
  std::size_t consumed = 0;
  // Counts from the end where the walk starts. "!99/99" with "123" places 3 and 2, then the slash,
  // then 1, and leaves the first position blank.
  auto valueAt = [&](std::size_t k) { return reverse_ ? value[value.size() - 1 - k] : value[k]; };
  for (std::size_t step = 0; step < n; ++step) {
    std::size_t i = reverse_ ? n - 1 - step : step;
    const Slot& s = slots_[i];
    if (!s.kind) {
      out[i] = s.literal;
      // A value that keeps its literals carries this one here.
      if (saveLiterals_ && consumed < value.size() && valueAt(consumed) == s.literal) ++consumed;
      continue;
    }
    // Characters are placed without a Fits check. A short value leaves blanks, and characters left
    // over after the last slot are dropped.
    if (consumed < value.size()) put(i, valueAt(consumed++));
  }
  return out;
}

WideString EditMask::FormatText(WideView value) const { return Lay(value, blank_); }

WideString EditMask::StoredValue(WideView displayText) const {
  WideString out;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.kind) {
      if (saveLiterals_) out.push_back(s.literal);
      continue;
    }
    WideChar c = i < displayText.size() ? displayText[i] : blank_;
    // Empty positions are stored as spaces, so the stored value does not depend on which blank the
    // mask shows.
    out.push_back(c == blank_ ? u' ' : c);
  }
  // Leading spaces go because Lay fills from the right again: " 1/23" is stored as "1/23" and is
  // laid out the same. When nothing but spaces is found, min turns npos into the full length and
  // the result is empty.
  if (reverse_) out.erase(0, std::min(out.find_first_not_of(u' '), out.size()));
  return out;
}

bool EditMask::IsComplete(WideView displayText) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.kind) continue;
    WideChar c = i < displayText.size() ? displayText[i] : blank_;
    bool empty = c == blank_ || c == u' ';
    if (empty) {
      if (IsRequired(s.kind)) return false;
    } else if (!Fits(s.kind, c)) {
      return false;
    }
  }
  return true;
}

bool EditMask::Accepts(std::size_t position, WideChar c) const {
  if (position >= slots_.size()) return false;
  const Slot& s = slots_[position];
  if (!s.kind) return c == s.literal;
  // A space is an empty position: fine where the mask lets it stay empty.
  if (c == u' ') return !IsRequired(s.kind);
  // The space test has to come first, since Fits would take a space for a required C.
  return Fits(s.kind, c);
}

WideString FormatMaskText(WideView mask, WideView value) {
  // Field display shows empty positions as spaces, not as the edit's blank.
  return EditMask(mask).Lay(value, u' ');
}

}  // namespace plat
