#pragma once
// Text, token and variant utilities shared by every layer of the framework.
// Texts are UTF-16; lengths and positions count code units, positions are 1-based.
#include <cstdint>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

// ---- Tokens ---------------------------------------------------------------
// A token is the text between two occurrences of the delimiter (or before the
// first, or after the last). The delimiter may be longer than one character.

// The n-th token (n from 1); empty when there are fewer tokens, for n < 1 and
// for an empty text. An empty delimiter is never found.
plat::WideString GetToken(plat::WideView text, plat::WideView delimiter, int n);
// 0 for an empty text, else the number of (possibly overlapping) occurrences
// of the delimiter plus 1.
int GetTokenCount(plat::WideView text, plat::WideView delimiter);
// The entries of a list such as a key list, each trimmed; empty ones are
// left out.
std::vector<plat::WideString> SplitNames(plat::WideView list, plat::WideView delimiter = u",");
// Cuts the token before the first delimiter off the text and returns it; the
// text loses the token and the delimiter. Without a delimiter the whole text is
// the token and the text becomes empty.
plat::WideString CutToken(plat::WideString& text, plat::WideView delimiter);
// CutToken with the delimiter searched ignoring letter case.
plat::WideString CutTokenW(plat::WideString& text, plat::WideView delimiter);
// The same two with the token handed back through an out argument, the form
// that most document rules call.
inline void CutToken(plat::WideString& text, plat::WideView delimiter, plat::WideString& token) {
  token = CutToken(text, delimiter);
}
inline void CutTokenW(plat::WideString& text, plat::WideView delimiter, plat::WideString& token) {
  token = CutTokenW(text, delimiter);
}

// ---- Filling and numbers in text -------------------------------------------

// args = {width} or {width, fill code}: fills the text up to width on the left
// (blank unless a fill code is given).
plat::WideString PadLeftStr(plat::WideView text, const std::vector<int>& args);
plat::WideString PadRightStr(plat::WideView text, const std::vector<int>& args);
// Decimal text with at least width digits ("-005" for -5 with width 3).
plat::WideString ZeroPadInt(int width, std::int64_t value);
// The number formed by the last n decimal digits of value.
std::uint16_t KeepLastDigits(std::uint16_t value, std::uint16_t n);
// Part of a text by display columns for fixed-width printing: characters from
// U+2700 up take two columns, others one.
plat::WideString CopyByColumns(plat::WideView text, int startColumn, int width);

// ---- Replacing and escaping ------------------------------------------------

// Replaces every occurrence of oldText (case-sensitive), never re-scanning
// inserted text. Nothing changes when old and new are equal ignoring case
// (pathMode: ASCII folding only). trimResult trims the result.
plat::WideString ReplaceAll(plat::WideView text, plat::WideView oldText, plat::WideView newText, bool pathMode = false,
                            bool trimResult = false);

// Options of ReplaceTextW, combined with |.
enum ReplaceTextOption : unsigned {
  rtReplaceAll = 1u,
  rtIgnoreCase = 2u,
};
plat::WideString ReplaceTextW(plat::WideView text, plat::WideView oldText, plat::WideView newText, bool wholeWord,
                              unsigned options);

// Upper-cases an order text and drops " ASC", " DESC" and blanks, so that the
// key lists of two order texts can be compared.
plat::WideString StripSortKeywords(plat::WideView orderText);
// quote + text with every quote doubled + quote.
plat::WideString QuoteWideStr(plat::WideView text, plat::WideChar quote);
// Mode "1" escapes the five XML characters, mode "2" unescapes them; any other
// mode leaves the text as it is.
plat::WideString ConvertXMLEntities(plat::WideView text, plat::WideView mode);
// Blank -> "+", ASCII letters and digits stay, anything else "%" + the UTF-16
// code in upper-case hex (at least two digits).
plat::WideString URLEncodeText(plat::WideView text);
plat::WideString TrimWide(plat::WideView text);
plat::WideString WideFormatStr(plat::WideView pattern, const std::vector<plat::Variant>& args);

// ---- Variants --------------------------------------------------------------

plat::Variant IfThenVar(bool condition, const plat::Variant& ifTrue, const plat::Variant& ifFalse);
bool VarIsEmptyOrNull(const plat::Variant& v);
inline bool IsNullOrEmpty(const plat::Variant& v) { return VarIsEmptyOrNull(v); }
// The variant as text, or def for Null, Unassigned and arrays.
plat::WideString VarToWideTextDef(const plat::Variant& v, plat::WideView def);
plat::WideString VarToWideText(const plat::Variant& v);

// ---- Wide-character helpers ------------------------------------------------

// -1, 0 or 1, ignoring letter case.
int CompareTextW(plat::WideView a, plat::WideView b);
plat::WideString UpperCaseW(plat::WideView text);
// Position of sub in text ignoring case; 0 when absent.
std::size_t PosTextW(plat::WideView sub, plat::WideView text);
// Last character, 0 for an empty text.
plat::WideChar LastCharW(plat::WideView text);
// Zero-terminated texts: the first occurrence of ch (the terminator counts as
// part of the text), nullptr when absent; the terminating zero.
const plat::WideChar* StrScanW(const plat::WideChar* str, plat::WideChar ch);
const plat::WideChar* StrEndW(const plat::WideChar* str);

// Character-type bits (type 1).
enum CharType1Bits : std::uint16_t {
  C1_UPPER = 0x0001,
  C1_LOWER = 0x0002,
  C1_DIGIT = 0x0004,
  C1_SPACE = 0x0008,
  C1_PUNCT = 0x0010,
  C1_CNTRL = 0x0020,
  C1_BLANK = 0x0040,
  C1_XDIGIT = 0x0080,
  C1_ALPHA = 0x0100,
};
std::uint16_t CharTypeW(plat::WideChar ch);
// The C1_BLANK bit (blank and tab, not line breaks).
bool IsSpaceW(plat::WideChar ch);
// The C1_PUNCT bit (punctuation and symbols).
bool IsPunctW(plat::WideChar ch);
// True for 0, blank-type and punctuation characters.
bool IsWordDelimiterW(plat::WideChar ch);

// ---- Versions --------------------------------------------------------------

// Dotted version texts compared part by part as numbers ("9.1.2" is below
// "9.1.15", "9.1.10" above "9.1.9"); a missing part counts as 0, a part's
// non-digits are passed over and a part's value stops growing at its
// eighteenth digit. Answers -1, 0 or 1.
int CompareDottedVersion(plat::WideView Left, plat::WideView Right);
