#pragma once
// UTF-16 text as the system sees it. Lengths, positions and copies count UTF-16
// code units; positions handed to and from system routines are 1-based.
// UTF-8 appears only at the edges (files, logs, sockets, test output).
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace plat {

using WideChar = char16_t;
using WideString = std::u16string;
using WideView = std::u16string_view;

// UTF-8 <-> UTF-16. Invalid input sequences become U+FFFD rather than throwing:
// these run on file contents and socket data that the system does not control.
WideString W(std::string_view utf8);
std::string U8(WideView text);

// Case mapping of the whole Unicode range (simple, one unit to one unit).
WideString UpperCase(WideView s);
WideString LowerCase(WideView s);
// ASCII-only case mapping, for names and keys that are plain ASCII by contract.
WideString AsciiUpper(WideView s);
WideString AsciiLower(WideView s);

// Ordinal comparison of code units: <0, 0, >0.
int CompareStr(WideView a, WideView b);
// Comparison ignoring letter case (Unicode simple case folding).
int CompareText(WideView a, WideView b);
bool SameText(WideView a, WideView b);
// A hash that agrees with SameText: texts that differ only in letter case
// hash alike, so a map of names can ignore case without folding copies.
std::size_t HashText(WideView s);
// The functors of a map keyed by names without regard to case (HashText,
// SameText); transparent, so a view finds a key without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(WideView s) const noexcept { return HashText(s); }
};
struct TextEq {
  using is_transparent = void;
  bool operator()(WideView a, WideView b) const noexcept { return SameText(a, b); }
};

// A hash under a case folding (`fold`: a unit to its folded unit), four
// units at a time: each unit folded and given the 0x20 bit when it is
// ASCII, so the two cases of an ASCII letter hash alike (and a few pairs of
// punctuation, a rare collision), and a block of plain ASCII, nearly every
// name, goes in one step without folding. Texts equal under the folding
// have the same length and so the same blocks.
template <class Fold>
std::size_t HashFolded(WideView s, Fold fold) noexcept {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  constexpr std::uint64_t kNonAscii = 0xFF80FF80FF80FF80ull;
  constexpr std::uint64_t kCaseBits = 0x0020002000200020ull;
  auto unit = [&fold](char16_t c) {
    const auto folded = fold(c);
    return static_cast<char16_t>(folded < 0x80 ? (folded | 0x20) : folded);
  };
  std::uint64_t h = 14695981039346656037ull;
  std::size_t i = 0;
  for (; i + 4 <= s.size(); i += 4) {
    std::uint64_t block;
    std::memcpy(&block, s.data() + i, sizeof block);
    if (block & kNonAscii) {
      const char16_t units[4] = {unit(s[i]), unit(s[i + 1]), unit(s[i + 2]), unit(s[i + 3])};
      std::memcpy(&block, units, sizeof block);
    } else {
      block |= kCaseBits;
    }
    h = (h ^ block) * kPrime;
  }
  for (; i < s.size(); ++i) h = (h ^ unit(s[i])) * kPrime;
  return static_cast<std::size_t>(h);
}

// Removes the characters with codes up to 32 at both ends (or one end).
WideString Trim(WideView s);
WideString TrimLeft(WideView s);
WideString TrimRight(WideView s);

// 1-based position of sub in s, 0 when absent (an empty sub is never found).
std::size_t Pos(WideView sub, WideView s, std::size_t from = 1);
// Copy of count units from the 1-based index; out-of-range parts are clipped.
WideString Copy(WideView s, std::ptrdiff_t index, std::ptrdiff_t count);

bool StartsStr(WideView prefix, WideView s);
bool EndsStr(WideView suffix, WideView s);
bool StartsText(WideView prefix, WideView s);
bool EndsText(WideView suffix, WideView s);

// Replaces every occurrence of from (case-sensitive), scanning left to right.
WideString StringReplaceAll(WideView s, WideView from, WideView to);

// Integer and float texts. The Try forms never throw; the plain forms throw
// ConversionError with the offending text in the message.
WideString IntToStr(std::int64_t v);
bool TryStrToInt64(WideView s, std::int64_t& out);
bool TryStrToInt(WideView s, int& out);
std::int64_t StrToInt64(WideView s);
int StrToInt(WideView s);
int StrToIntDef(WideView s, int def);
// Float texts accept '.' and the locale's decimal separator; surrounding
// blanks are ignored; an exponent is allowed.
bool TryStrToFloat(WideView s, double& out);
double StrToFloat(WideView s);
// Shortest text that reads back to the same double with at most 15
// significant digits, using the locale's decimal separator ("2.5", "1E20").
WideString FloatToStr(double v);

bool IsDigit(WideChar c);
bool IsAsciiLetter(WideChar c);
// A name the system accepts for components and fields: a letter, "_" or a
// non-ASCII character first, then those or digits.
bool IsValidIdent(WideView s);

}  // namespace plat
