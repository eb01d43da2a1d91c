#pragma once
// The system's format engines: printf-like format strings, number display
// formats and edit masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

namespace plat {

// Raised for a format string that does not fit its arguments.
class FormatError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

// Format strings: "%" [index ":"] ["-"] [width] ["." precision] type, with
// width and precision given as digits or "*" (taken from the next argument);
// types d u e f g n m p s x (either case) and "%%". An index picks the
// argument and the ones after it follow on from there.
//   d u x   integer arguments only; the precision is the minimum number of
//           digits, padded with zeros behind the sign ("%.3d" of -5 is "-005");
//           u and x show negative values as unsigned (32 bits for SmallInt,
//           Integer and Byte, 64 for Int64); x is upper-case hexadecimal
//   f n m   numbers (integer, floating, currency, date); precision = decimals,
//           default 2; n groups thousands; m groups and adds the money
//           sign "NT$" after any minus ("-NT$5.00")
//   e       d.dddE+ddd with precision significant digits (default 15)
//   g       the shorter of fixed and scientific, precision significant
//           digits (default 15), no trailing zeros
//   s       text only; the precision cuts it to that many characters
//   p       an automation object or an integer, as 16 hexadecimal digits
// Floating values are first taken to 15 significant digits and then rounded
// half away from zero on that decimal text, so "%.2f" of 2.675 is "2.68".
// %f, %n, %m use the locale's separators. A missing argument or one of the
// wrong kind raises FormatError (text for %d, a number for %s, and so on),
// as do an unknown type, a "%" that ends the format, and a width, precision or
// index beyond kFormatFieldLimit.
inline constexpr int kFormatFieldLimit = 4096;
WideString Format(WideView format, std::initializer_list<Variant> args);
WideString Format(WideView format, const std::vector<Variant>& args);

// Number display formats ("#,##0.##", "##0.00", "#,##0.", "0.0%", "0;-0;zero"):
// up to three sections for positive, negative and zero values; "0" a digit
// always shown, "#" a digit shown when significant, "." the decimal point
// (the locale's; shown only when a decimal follows it), "," anywhere in the
// section turns on thousands grouping, "%" shows the value times 100,
// "E+00"/"E-00" scientific notation, quoted text ('x' or "x") and other
// characters stand as they are. Rounds half away from zero on the 15-digit
// decimal text of the value; a value that rounds to zero takes the zero
// section (or the positive one) and shows no sign. An empty negative or zero
// section falls back to the positive one (negatives then get a leading "-");
// an empty format, or an empty section to use, gives FloatToStr(value).
WideString FormatFloat(WideView format, double value);

// Edit masks "mask;save-literals;blank": 0 digit required, 9 digit optional,
// # digit or sign optional, L/l letter, A/a letter or digit, C/c any character
// (upper case required, lower case optional), \ next character literal,
// _ a literal blank, > upper-case from here, < lower-case, <> no case change,
// ! optional positions blank on the left: a short value is laid in from the
// right and the stored value drops its leading blanks; any other character
// (also "/" and ":", which are shown as written) is a literal shown in the
// empty mask. The second field (default 1; "0" turns it off) says whether the
// literals are kept in the stored value; the third (default "_", also when
// empty) is the character shown for an empty position.
class EditMask {
 public:
  explicit EditMask(WideView mask);

  const WideString& Mask() const { return mask_; }
  bool SaveLiterals() const { return saveLiterals_; }
  WideChar Blank() const { return blank_; }
  // The text an empty masked edit shows: literals in place, blanks elsewhere.
  WideString EmptyText() const;
  // Lays a stored value into the mask as the edit shows it: with literals
  // kept, a value as long as the mask is read position by position and a
  // shorter one has its literals put in where it lacks them; without, its
  // characters fill the input positions in order. Blanks in the value show as
  // the blank character; the case directives apply.
  WideString FormatText(WideView value) const;
  // The value the edit stores for what it shows: literals dropped unless
  // SaveLiterals, blank positions as spaces (leading ones dropped under "!").
  WideString StoredValue(WideView displayText) const;
  // True when every required position of the shown text holds a fitting
  // character and no optional one holds an unfitting one (the check an edit
  // makes when it is left).
  bool IsComplete(WideView displayText) const;
  // Whether a character may stand at the given 0-based display position: a
  // literal only itself, an optional position also a space.
  bool Accepts(std::size_t position, WideChar c) const;
  std::size_t DisplayLength() const;

 private:
  struct Slot {
    WideChar kind;     // mask character, or 0 for a literal
    WideChar literal;  // the literal shown at this position
    int caseMode;      // 0 as typed, 1 upper, -1 lower
  };
  WideString mask_;
  bool saveLiterals_ = true;
  WideChar blank_ = u'_';
  bool reverse_ = false;  // "!"
  std::vector<Slot> slots_;
  WideString Lay(WideView value, WideChar blank) const;
  friend WideString FormatMaskText(WideView mask, WideView value);
};

// FormatMaskText(mask, value): a field's display text through its mask,
// EditMask(mask).FormatText(value) with empty positions shown as spaces
// whatever the blank character.
WideString FormatMaskText(WideView mask, WideView value);

namespace detail {
// A number as decimal text, shared by the format engines:
// value = 0.digits x 10^exponent, digits without leading or trailing zeros
// (empty for zero).
struct DecimalText {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool IsZero() const { return digits.empty(); }
};
// Doubles carry 15 significant digits (integral values below 1e18 exactly);
// integers and currency are exact.
DecimalText ToDecimalText(double v);
DecimalText ToDecimalText(std::int64_t v);
DecimalText ToDecimalText(Currency v);
// Round half away from zero to that many decimals or significant digits.
void RoundToDecimals(DecimalText& d, int decimals);
void RoundToDigits(DecimalText& d, int digits);
// The digit at a power-of-ten position: 0 is the first digit left of the point.
char DigitAt(const DecimalText& d, int pos);
// "NAN", "INF" or "-INF" for a value that is not finite.
WideString SpecialText(double v);
}  // namespace detail

}  // namespace plat
