/*
 * Text helpers on UTF-16 strings: cutting text into tokens, padding, replacing and escaping,
 * reading variants as text, classifying characters and comparing dotted versions. The functions
 * keep no state between calls and can be used in any order; the cutting functions alone change
 * their argument. Several build on each other: SplitNames counts tokens and then fetches them one
 * by one, and whole-word replacement asks the character classes where a word ends. Those classes
 * come from a sorted range table combined with the platform's case mapping.
 */
#include "runtime/TextUtils.h"

#include <algorithm>
#include <limits>

#include "platform/core/Format.h"

using plat::WideChar;
using plat::WideString;
using plat::WideView;

namespace {

constexpr std::size_t npos = WideView::npos;

bool IsHighSurrogate(WideChar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(WideChar c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// ---- Tokens ---------------------------------------------------------------

WideString GetToken(WideView text, WideView delimiter, int n) {
  // Tokens are numbered from 1. In "a;b;;c" token 2 is "b", token 3 is empty because two
  // delimiters meet, and token 5 is empty because there is none, so the result alone does not tell
  // an empty token from a missing one.
  if (n < 1 || text.empty()) return {};
  // An empty delimiter would match at every position; the whole text is taken as the single token
  // instead.
  if (delimiter.empty()) return n == 1 ? WideString(text) : WideString();
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    std::size_t p = text.find(delimiter, start);
    if (p == npos) return {};
    start = p + delimiter.size();
  }
  std::size_t p = text.find(delimiter, start);
  // The last token has no delimiter behind it and runs to the end of the text.
  return WideString(text.substr(start, p == npos ? npos : p - start));
}

int GetTokenCount(WideView text, WideView delimiter) {
  if (text.empty()) return 0;
  // Agrees with GetToken, which treats the text as one token in this case.
  if (delimiter.empty()) return 1;
  int count = 1;
  // Every position counts, so occurrences may overlap ("|||" holds "||" twice).
  for (std::size_t p = text.find(delimiter); p != npos; p = text.find(delimiter, p + 1)) ++count;
  return count;
}

namespace {

WideString CutAt(WideString& text, std::size_t p, std::size_t delimiterLength) {
  WideString token;
  // Without a delimiter the whole text is the token and the caller's text is left empty, so a loop
  // that cuts until the text is empty ends: "a;b" gives "a", then "b".
  if (delimiterLength == 0 || p == npos) {
    token.swap(text);
    return token;
  }
  // The token must be copied out before the erase removes it together with its delimiter.
  token = text.substr(0, p);
  text.erase(0, p + delimiterLength);
  return token;
}

}  // namespace

WideString CutToken(WideString& text, WideView delimiter) {
  std::size_t p = delimiter.empty() ? npos : text.find(delimiter);
  return CutAt(text, p, delimiter.size());
}

WideString CutTokenW(WideString& text, WideView delimiter) {
  // Case mapping is one unit to one unit, so positions in the upper-cased copy
  // hold for the text itself.
  std::size_t p = delimiter.empty() ? npos : plat::UpperCase(text).find(plat::UpperCase(delimiter));
  return CutAt(text, p, delimiter.size());
}

// ---- Filling and numbers in text -------------------------------------------

namespace {

// The first argument is the width, the optional second the code of the fill character, a space if
// absent. "42" with {5, 48} padded on the left gives "00042". Text that is already wide enough is
// returned whole, never cut.
WideString Pad(WideView text, const std::vector<int>& args, bool left) {
  if (args.empty()) return WideString(text);
  // Signed, so that a zero or negative width compares as smaller than the length and leaves the
  // text unchanged.
  const std::int64_t width = args[0];
  const auto length = static_cast<std::int64_t>(text.size());
  if (length >= width) return WideString(text);
  const WideChar fill = args.size() > 1 ? static_cast<WideChar>(args[1]) : u' ';
  WideString padding(static_cast<std::size_t>(width - length), fill);
  return left ? padding + WideString(text) : WideString(text) + padding;
}

}  // namespace

WideString PadLeftStr(WideView text, const std::vector<int>& args) { return Pad(text, args, true); }

WideString PadRightStr(WideView text, const std::vector<int>& args) { return Pad(text, args, false); }

// The width counts digits only and the sign comes on top: width 4 and -42 give "-0042", five
// characters.
WideString ZeroPadInt(int width, std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned magnitude, so the smallest 64-bit value keeps its digits.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  WideString digits;
  // Runs at least once, so zero yields "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<WideChar>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  // The sign of the width is tested before the cast, which would turn a negative width into a huge
  // one.
  if (width > 0 && digits.size() < static_cast<std::size_t>(width))
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), u'0');
  return negative ? u"-" + digits : digits;
}

// Works on the number and not on text, so leading zeros vanish: 12345 with n = 2 gives 45, 1203
// gives 3, and n = 0 gives 0.
std::uint16_t KeepLastDigits(std::uint16_t value, std::uint16_t n) {
  int digits = 1;
  for (unsigned v = value; v >= 10; v /= 10) ++digits;
  // Besides saving work, this bounds the divisor: a 16-bit value has at most five digits, so n is
  // at most 4 below and the divisor at most 10000.
  if (n >= digits) return value;
  unsigned divisor = 1;
  for (int i = 0; i < n; ++i) divisor *= 10;
  return static_cast<std::uint16_t>(value % divisor);
}

WideString CopyByColumns(WideView text, int startColumn, int width) {
  WideString result;
  std::int64_t column = 1;  // first column of the current character
  std::int64_t taken = 0;
  bool started = false;
  for (std::size_t i = 0; i < text.size();) {
    // A surrogate pair is one character (above U+2700, so two columns); it is
    // never split.
    std::size_t units = (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ? 2 : 1;
    // Half of a surrogate pair standing alone is one unit but still counts two columns, as its
    // code lies above the limit.
    const int columns = (units == 2 || text[i] >= 0x2700) ? 2 : 1;
    // Copying starts at the first character that begins at or after the start column. If a wide
    // character covers columns 1 and 2 and the start is 2, it is skipped and copying begins at
    // column 3.
    if (!started && column >= startColumn) started = true;
    if (started) {
      // A wide character that no longer fits ends the copy, so the result can be one column short:
      // width 3 over two wide characters yields only the first. A width of zero or less yields
      // nothing.
      if (taken + columns > width) break;
      result.append(text.substr(i, units));
      taken += columns;
    }
    column += columns;
    i += units;
  }
  return result;
}

// ---- Replacing and escaping ------------------------------------------------

WideString ReplaceAll(WideView text, WideView oldText, WideView newText, bool pathMode, bool trimResult) {
  // Decides only whether to replace at all; path mode folds ASCII letters alone. The search below
  // is case-sensitive.
  const bool sameIgnoringCase =
      pathMode ? plat::AsciiUpper(oldText) == plat::AsciiUpper(newText) : plat::SameText(oldText, newText);
  WideString result;
  // The trim below applies to an unchanged text as well: callers ask for it
  // to get a clean value either way.
  if (sameIgnoringCase || oldText.empty()) {
    result = WideString(text);
  } else {
    // Searching on behind the inserted text keeps "a" -> "aa" from looping.
    std::size_t from = 0;
    for (std::size_t p = text.find(oldText); p != npos; p = text.find(oldText, from)) {
      result.append(text.substr(from, p - from));
      result.append(newText);
      from = p + oldText.size();
    }
    // Appends what follows the last match; without a match this is the entire text, since the
    // position is still 0.
    result.append(text.substr(from));
  }
  return trimResult ? plat::Trim(result) : result;
}

WideString ReplaceTextW(WideView text, WideView oldText, WideView newText, bool wholeWord, unsigned options) {
  if (oldText.empty()) return WideString(text);
  const bool ignoreCase = (options & rtIgnoreCase) != 0;
  // Matches are sought in upper-cased copies, but the output is taken from the original text, so
  // the parts around a match keep their case. This relies on upper-casing leaving the length
  // unchanged.
  const WideString searchText = ignoreCase ? plat::UpperCase(text) : WideString(text);
  const WideString searchOld = ignoreCase ? plat::UpperCase(oldText) : WideString(oldText);

  WideString out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = searchText.find(searchOld, from);
    if (p == npos) break;
    const std::size_t end = p + searchOld.size();
    if (wholeWord) {
      // When the match starts right where the last one ended, the character before it is the last
      // one written to the output, which may belong to the replacement. At the start of the text
      // the output is empty and gives 0, which counts as a delimiter.
      const WideChar before = p == from ? LastCharW(out) : text[p - 1];
      const WideChar after = end < text.size() ? text[end] : WideChar(0);
      if (!IsWordDelimiterW(before) || !IsWordDelimiterW(after)) {
        // A match inside a longer word is copied as it stands and the search goes on behind it.
        // For "ab" in "abab" both matches are refused: the first has "a" after it, the second "b"
        // before it.
        out.append(text.substr(from, end - from));
        from = end;
        continue;
      }
    }
    out.append(text.substr(from, p - from));
    out.append(newText);
    from = end;
    // Reached only after a real replacement, so without rtReplaceAll the refused matches do not
    // use up the single one allowed.
    if ((options & rtReplaceAll) == 0) break;
  }
  out.append(text.substr(from));
  return out;
}

WideString StripSortKeywords(WideView orderText) {
  WideString s = UpperCaseW(orderText);
  // The spaces go last because the keywords are recognised by the space before them. "Name desc,
  // Code asc" becomes "NAME,CODE".
  s = plat::StringReplaceAll(s, u" ASC", u"");
  s = plat::StringReplaceAll(s, u" DESC", u"");
  s = plat::StringReplaceAll(s, u" ", u"");
  return plat::Trim(s);
}

// Quotes inside the text are doubled: it's in single quotes becomes 'it''s'. Empty text gives just
// the two quotes.
WideString QuoteWideStr(WideView text, WideChar quote) {
  WideString out(1, quote);
  for (WideChar c : text) {
    out.push_back(c);
    if (c == quote) out.push_back(c);
  }
  out.push_back(quote);
  return out;
}

WideString ConvertXMLEntities(WideView text, WideView mode) {
  using plat::StringReplaceAll;
  if (mode == u"1") {
    // The ampersand has to be first; later it would escape the ampersands of the entities just
    // inserted and turn "&lt;" into "&amp;lt;".
    WideString s = StringReplaceAll(text, u"&", u"&amp;");
    s = StringReplaceAll(s, u"\"", u"&quot;");
    s = StringReplaceAll(s, u"'", u"&apos;");
    s = StringReplaceAll(s, u">", u"&gt;");
    return StringReplaceAll(s, u"<", u"&lt;");
  }
  if (mode == u"2") {
    WideString s = StringReplaceAll(text, u"&quot;", u"\"");
    s = StringReplaceAll(s, u"&apos;", u"'");
    s = StringReplaceAll(s, u"&gt;", u">");
    s = StringReplaceAll(s, u"&lt;", u"<");
    // The ampersand has to be last here: "&amp;lt;" must come out as "&lt;", and decoding it
    // earlier would let the step above turn it into "<".
    return StringReplaceAll(s, u"&amp;", u"&");
  }
  return WideString(text);
}

WideString URLEncodeText(WideView text) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  WideString out;
  out.reserve(text.size());
  for (WideChar c : text) {
    if (c == u' ') {
      out.push_back(u'+');
    } else if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
      out.push_back(c);
    } else {
      // No UTF-8 step: the code unit itself, at least two hex digits.
      WideString hex;
      // "/" gives %2F and U+4E2D gives %4E2D. A zero unit produces no digits here and gets both
      // from the padding.
      for (unsigned v = c; v != 0; v >>= 4) hex.insert(hex.begin(), kHex[v & 0xF]);
      while (hex.size() < 2) hex.insert(hex.begin(), u'0');
      out.push_back(u'%');
      out.append(hex);
    }
  }
  return out;
}

WideString TrimWide(WideView text) { return plat::Trim(text); }

WideString WideFormatStr(WideView pattern, const std::vector<plat::Variant>& args) {
  return plat::Format(pattern, args);
}

// ---- Variants --------------------------------------------------------------

plat::Variant IfThenVar(bool condition, const plat::Variant& ifTrue, const plat::Variant& ifFalse) {
  return condition ? ifTrue : ifFalse;
}

bool VarIsEmptyOrNull(const plat::Variant& v) { return v.IsEmptyOrNull(); }

WideString VarToWideTextDef(const plat::Variant& v, WideView def) {
  // Arrays are sent to the default too, before ToString is asked for a single text.
  if (v.IsEmptyOrNull() || v.IsArray()) return WideString(def);
  return v.ToString();
}

WideString VarToWideText(const plat::Variant& v) { return VarToWideTextDef(v, u""); }

// ---- Wide-character helpers ------------------------------------------------

int CompareTextW(WideView a, WideView b) {
  const int r = plat::CompareText(a, b);
  // Reduces the comparison to exactly -1, 0 or 1, so callers may test for these values.
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

WideString UpperCaseW(WideView text) { return plat::UpperCase(text); }

std::size_t PosTextW(WideView sub, WideView text) { return plat::Pos(plat::UpperCase(sub), plat::UpperCase(text)); }

// The 0 for empty text is a result ReplaceTextW depends on: it marks the start of the text as a
// word boundary.
WideChar LastCharW(WideView text) { return text.empty() ? WideChar(0) : text.back(); }

const WideChar* StrScanW(const WideChar* str, WideChar ch) {
  if (str == nullptr) return nullptr;
  for (const WideChar* p = str;; ++p) {
    // Tested before the terminator, so searching for character 0 returns the end of the string and
    // not null.
    if (*p == ch) return p;
    if (*p == 0) return nullptr;
  }
}

const WideChar* StrEndW(const WideChar* str) {
  if (str == nullptr) return nullptr;
  const WideChar* p = str;
  while (*p != 0) ++p;
  return p;
}

namespace {

// Character classes outside ASCII. The case bits are not listed here: they come
// from the case mapping. Sorted by code; gaps have no class bits.
struct CharRange {
  char16_t lo;
  char16_t hi;
  std::uint16_t bits;
};

constexpr std::uint16_t kAlpha = C1_ALPHA;
constexpr std::uint16_t kPunct = C1_PUNCT;
constexpr std::uint16_t kDigit = C1_DIGIT | C1_XDIGIT;
// Both bits are needed for IsSpaceW to accept a character, as it looks at C1_BLANK; the line
// separators U+2028 and U+2029 carry C1_SPACE alone.
constexpr std::uint16_t kBlank = C1_SPACE | C1_BLANK;

// The ranges must not overlap and both ends are inclusive, because the lookup examines a single
// range per character.
constexpr CharRange kRanges[] = {
    {0x0080, 0x0084, C1_CNTRL},
    {0x0085, 0x0085, C1_SPACE | C1_CNTRL},
    {0x0086, 0x009F, C1_CNTRL},
    {0x00A0, 0x00A0, kBlank},
    {0x00A1, 0x00A9, kPunct},
    {0x00AA, 0x00AA, kAlpha},
    {0x00AB, 0x00B4, kPunct},
    {0x00B5, 0x00B5, kAlpha},
    {0x00B6, 0x00B9, kPunct},
    {0x00BA, 0x00BA, kAlpha},
    {0x00BB, 0x00BF, kPunct},
    {0x00C0, 0x00D6, kAlpha},
    {0x00D7, 0x00D7, kPunct},
    {0x00D8, 0x00F6, kAlpha},
    {0x00F7, 0x00F7, kPunct},
    {0x00F8, 0x02AF, kAlpha},
    {0x0370, 0x0373, kAlpha},
    {0x037B, 0x037D, kAlpha},
    {0x037E, 0x037E, kPunct},
    {0x0386, 0x0386, kAlpha},
    {0x0387, 0x0387, kPunct},
    {0x0388, 0x03F5, kAlpha},
    {0x03F6, 0x03F6, kPunct},
    {0x03F7, 0x0481, kAlpha},
    {0x0482, 0x0482, kPunct},
    {0x048A, 0x052F, kAlpha},
    {0x0531, 0x0556, kAlpha},
    {0x0561, 0x0587, kAlpha},
    {0x05D0, 0x05EA, kAlpha},
    {0x0620, 0x064A, kAlpha},
    {0x0660, 0x0669, kDigit},
    {0x06F0, 0x06F9, kDigit},
    {0x0966, 0x096F, kDigit},
    {0x0E01, 0x0E30, kAlpha},
    {0x0E50, 0x0E59, kDigit},
    {0x1680, 0x1680, kBlank},
    {0x2000, 0x200A, kBlank},
    {0x2010, 0x2027, kPunct},
    {0x2028, 0x2029, C1_SPACE},
    {0x202F, 0x202F, kBlank},
    {0x2030, 0x205E, kPunct},
    {0x205F, 0x205F, kBlank},
    {0x20A0, 0x20C0, kPunct},
    {0x2100, 0x214F, kPunct},
    {0x2190, 0x2BFF, kPunct},
    {0x2E00, 0x2FDF, kPunct},
    {0x3000, 0x3000, kBlank},
    {0x3001, 0x3004, kPunct},
    {0x3005, 0x3007, kAlpha},
    {0x3008, 0x3020, kPunct},
    {0x3030, 0x3030, kPunct},
    {0x3031, 0x3035, kAlpha},
    {0x3036, 0x3037, kPunct},
    {0x303B, 0x303C, kAlpha},
    {0x303D, 0x303F, kPunct},
    {0x3041, 0x3096, kAlpha},
    {0x309B, 0x309C, kPunct},
    {0x309D, 0x309F, kAlpha},
    {0x30A0, 0x30A0, kPunct},
    {0x30A1, 0x30FA, kAlpha},
    {0x30FB, 0x30FB, kPunct},
    {0x30FC, 0x30FF, kAlpha},
    {0x3105, 0x312F, kAlpha},
    {0x3131, 0x318E, kAlpha},
    {0x3190, 0x319F, kPunct},
    {0x31A0, 0x31BF, kAlpha},
    {0x31C0, 0x31E3, kPunct},
    {0x31F0, 0x31FF, kAlpha},
    {0x3200, 0x33FF, kPunct},
    {0x3400, 0x4DBF, kAlpha},
    {0x4DC0, 0x4DFF, kPunct},
    {0x4E00, 0x9FFF, kAlpha},
    {0xA000, 0xA48C, kAlpha},
    {0xA490, 0xA4C6, kPunct},
    {0xAC00, 0xD7A3, kAlpha},
    {0xF900, 0xFAFF, kAlpha},
    {0xFE10, 0xFE19, kPunct},
    {0xFE30, 0xFE6B, kPunct},
    {0xFF01, 0xFF0F, kPunct},
    {0xFF10, 0xFF19, kDigit},
    {0xFF1A, 0xFF20, kPunct},
    {0xFF21, 0xFF26, kAlpha | C1_XDIGIT},
    {0xFF27, 0xFF3A, kAlpha},
    {0xFF3B, 0xFF40, kPunct},
    {0xFF41, 0xFF46, kAlpha | C1_XDIGIT},
    {0xFF47, 0xFF5A, kAlpha},
    {0xFF5B, 0xFF65, kPunct},
    {0xFF66, 0xFFDC, kAlpha},
    {0xFFE0, 0xFFEE, kPunct},
};

// The order of the tests matters: tab and the line-break controls must be caught before the
// general control test, which would drop their space bits. What no test catches is punctuation,
// the underscore included.
std::uint16_t AsciiCharType(WideChar c) {
  if (c == 0x09) return C1_SPACE | C1_CNTRL | C1_BLANK;
  if ((c >= 0x0A && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return C1_SPACE | C1_CNTRL;
  if (c < 0x20 || c == 0x7F) return C1_CNTRL;
  if (c == 0x20) return C1_SPACE | C1_BLANK;
  if (c >= u'0' && c <= u'9') return C1_DIGIT | C1_XDIGIT;
  if (c >= u'A' && c <= u'Z') return C1_UPPER | C1_ALPHA | (c <= u'F' ? C1_XDIGIT : 0);
  if (c >= u'a' && c <= u'z') return C1_LOWER | C1_ALPHA | (c <= u'f' ? C1_XDIGIT : 0);
  return C1_PUNCT;
}

}  // namespace

std::uint16_t CharTypeW(WideChar ch) {
  if (ch < 0x80) return AsciiCharType(ch);
  if (ch >= 0xD800 && ch <= 0xDFFF) return 0;  // half of a pair says nothing alone
  std::uint16_t bits = 0;
  // Finds the first range that starts after the character, so only the one before it can contain
  // it. U+3007 lands on the range ending there and is alphabetic; U+3025 lies past the end of its
  // candidate, U+3020, and gets no bits.
  const auto* it = std::upper_bound(std::begin(kRanges), std::end(kRanges), ch,
                                    [](char16_t c, const CharRange& r) { return c < r.lo; });
  if (it != std::begin(kRanges) && ch <= (it - 1)->hi) bits = (it - 1)->bits;
  const WideView one(&ch, 1);
  // A character changed by upper-casing is lower case, and one changed by lower-casing is upper
  // case. Setting C1_ALPHA as well makes cased letters alphabetic even where the table has a gap.
  if (plat::UpperCase(one)[0] != ch) bits |= C1_LOWER | C1_ALPHA;
  if (plat::LowerCase(one)[0] != ch) bits |= C1_UPPER | C1_ALPHA;
  return bits;
}

// Tests C1_BLANK and not C1_SPACE, so space, tab and the ideographic space U+3000 count, but line
// feed and carriage return do not.
bool IsSpaceW(WideChar ch) { return (CharTypeW(ch) & C1_BLANK) != 0; }

bool IsPunctW(WideChar ch) { return (CharTypeW(ch) & C1_PUNCT) != 0; }

// Since the underscore is punctuation, whole-word replacement finds "name" inside "my_name".
bool IsWordDelimiterW(WideChar ch) { return ch == 0 || IsSpaceW(ch) || IsPunctW(ch); }

std::vector<plat::WideString> SplitNames(plat::WideView list, plat::WideView delimiter) {
  std::vector<plat::WideString> out;
  // The count can exceed the tokens GetToken finds when a delimiter overlaps itself; the surplus
  // ones come back empty and are dropped below, as are blank names. "a; ;b" gives "a" and "b".
  for (int i = 1, n = GetTokenCount(list, delimiter); i <= n; ++i) {
    plat::WideString name = plat::Trim(GetToken(list, delimiter, i));
    if (!name.empty()) out.push_back(std::move(name));
  }
  return out;
}

// ---- Versions --------------------------------------------------------------

namespace {

// The numeric value of a dotted version's part: its digits, non-digits
// passed over; a server's endless digits cannot overflow it.
long long VersionPart(plat::WideView part) {
  // A digit is taken only while the value has at most 17 digits, so the result stays within 18 and
  // later digits are ignored.
  constexpr long long kLargest = 999999999999999999LL;
  long long value = 0;
  for (char16_t c : part)
    if (c >= u'0' && c <= u'9' && value <= kLargest / 10) value = value * 10 + (c - u'0');
  return value;
}

}  // namespace

// Compares part by part as numbers, so "1.10" is above "1.9". A version that runs out of parts
// continues with zeros, which makes "1.2" equal to "1.2.0".
int CompareDottedVersion(plat::WideView Left, plat::WideView Right) {
  std::size_t l = 0, r = 0;
  while (l < Left.size() || r < Right.size()) {
    // Without a further dot the search returns the largest position, and the minimum turns that
    // into the end of the text.
    const std::size_t le = std::min(Left.find(u'.', l), Left.size());
    const std::size_t re = std::min(Right.find(u'.', r), Right.size());
    // After its last part a position stands one past the end of its text, where substr would
    // throw; the test supplies 0 instead.
    const long long a = l < Left.size() ? VersionPart(Left.substr(l, le - l)) : 0;
    const long long b = r < Right.size() ? VersionPart(Right.substr(r, re - r)) : 0;
    if (a != b) return a < b ? -1 : 1;
    l = le + 1;
    r = re + 1;
  }
  return 0;
}
