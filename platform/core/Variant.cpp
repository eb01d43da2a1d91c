/*
 * Gives one value type that can hold nothing, a number, a date, a text, an object or an array, and
 * converts between these kinds on request. Numbers sit in the variant itself, short Latin-1 texts
 * are packed beside the type, and longer texts, objects and arrays live in counted blocks shared
 * between copies. A write to an array goes through the non-const Array(), which first gives the
 * variant a block of its own. Conversions either return a value or end in ConversionError, and
 * comparison is built on them: equal kinds are compared directly where possible, mixed kinds as
 * numbers and, failing that, as text.
 */
#include "platform/core/Variant.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

namespace plat {

namespace {

// Does not return, so the conversion methods can end in a call to it after their switch without a
// return value.
[[noreturn]] void CannotConvert(VarType from, const char* to) {
  throw ConversionError(u"Could not convert variant of type (" + W(VarTypeName(from)) + u") into type (" + W(to) +
                        u")");
}

// Round half to even, as the system's variant conversions do.
double RoundBankers(double v) { return std::nearbyint(v); }

// Rounds first and checks the range after. The upper bound is exclusive because 2^63 is a double
// but not an Int64, while -2^63 is both. The test is written in the negative so that a NaN, which
// fails both comparisons, is refused too. With the default rounding mode 2.5 gives 2 and 3.5 gives
// 4.
std::int64_t CheckedInt64(double v, VarType from) {
  double r = RoundBankers(v);
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) CannotConvert(from, "Int64");
  return static_cast<std::int64_t>(r);
}

// Needs three numbers with a separator between them, then optionally hours and minutes with
// optional seconds. Any leftover text makes the whole parse fail, and out is written only on
// success.
bool ParseDateText(WideView text, DateTime& out) {
  // Numbers in the order of the locale's short date; an optional time after a blank.
  WideString s = Trim(text);
  if (s.empty()) return false;
  std::vector<int> nums;
  std::size_t i = 0;
  // Reads digits at i and moves i past them; false when there are none. Nine digits at most keep
  // the value below 10^9, so it fits an int. A tenth digit stays unread and meets whatever check
  // comes next.
  auto readNum = [&](int& v) {
    std::size_t start = i;
    long acc = 0;
    while (i < s.size() && IsDigit(s[i]) && i - start < 9) acc = acc * 10 + (s[i++] - u'0');
    if (i == start) return false;
    v = static_cast<int>(acc);
    return true;
  };
  const char16_t dsep = Locale().dateSeparator;
  for (int k = 0; k < 3; ++k) {
    int v;
    if (!readNum(v)) return false;
    nums.push_back(v);
    if (k < 2) {
      // The locale's separator and the three common ones are all taken, and the two in one text
      // need not match.
      if (i >= s.size() || (s[i] != dsep && s[i] != u'/' && s[i] != u'-' && s[i] != u'.')) return false;
      ++i;
    }
  }
  // Order from the short date pattern: the first of y, m, d found leads. A
  // "-" makes the text yyyy-mm-dd unless "-" is the locale's own separator,
  // and a first number no day or month can be is the year.
  int y, m, d;
  WideString fmt = AsciiLower(Locale().shortDateFormat);
  auto py = fmt.find(u'y'), pm = fmt.find(u'm'), pd = fmt.find(u'd');
  // With "." as the locale's separator, "2024-03-05" is read year first by its "-", and "2024/3/5"
  // by its first number being over 31. "3.4.2024" passes on to the pattern: 3 April under
  // dd.mm.yyyy, March 4 under mm.dd.yyyy. A pattern that lacks one of the letters, or has them in
  // another order, falls to year first.
  if ((dsep != u'-' && s.find(u'-') != WideString::npos) || nums[0] > 31) {
    y = nums[0], m = nums[1], d = nums[2];
  } else if (py != WideString::npos && pm != WideString::npos && pd != WideString::npos && pm < pd && pd < py) {
    m = nums[0], d = nums[1], y = nums[2];
  } else if (py != WideString::npos && pm != WideString::npos && pd != WideString::npos && pd < pm && pm < py) {
    d = nums[0], m = nums[1], y = nums[2];
  } else {
    y = nums[0], m = nums[1], d = nums[2];
  }
  DateTime date;
  if (!TryEncodeDate(y, m, d, date)) return false;
  while (i < s.size() && s[i] == u' ') ++i;
  // Anything after the date and its blanks must be a complete time: "10:30" and "10:30:15" pass, a
  // lone "10" fails the whole text.
  if (i < s.size()) {
    int h = 0, n = 0, sec = 0;
    const char16_t tsep = Locale().timeSeparator;
    if (!readNum(h)) return false;
    if (i >= s.size() || (s[i] != tsep && s[i] != u':')) return false;
    ++i;
    if (!readNum(n)) return false;
    if (i < s.size() && (s[i] == tsep || s[i] == u':')) {
      ++i;
      if (!readNum(sec)) return false;
    }
    if (i != s.size()) return false;
    DateTime t;
    if (!TryEncodeTime(h, n, sec, 0, t)) return false;
    // Before 1899-12-30 the day counts down and the time still counts up
    // (-1.25 is 1899-12-29 06:00).
    date.value = date.value < 0 ? date.value - t.value : date.value + t.value;
  }
  out = date;
  return true;
}

}  // namespace

const char* VarTypeName(VarType t) {
  switch (t) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::SmallInt: return "SmallInt";
    case VarType::Integer: return "Integer";
    case VarType::Int64: return "Int64";
    case VarType::Byte: return "Byte";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Dispatch: return "Dispatch";
    case VarType::Array: return "Array";
  }
  // Reached only by a value outside the enumeration; with no default in the switch, a compiler can
  // warn when a new kind has no name here.
  return "Unknown";
}

Currency Currency::FromDouble(double v) {
  // A Currency counts ten-thousandths. llround takes halves away from zero, unlike RoundBankers:
  // 0.03125 scales to 312.5 and is stored as 313. The limit lies just under 2^63, so the rounded
  // value fits, and the negated test also refuses NaN.
  double scaled = v * 10000.0;
  if (!(std::fabs(scaled) < 9.2e18)) throw ConversionError(u"Currency value out of range");
  return Currency{static_cast<std::int64_t>(std::llround(scaled))};
}

// Counted representations of the kinds that own memory. The system runs on
// one thread, but a count that stays right under threads costs little.
// A text is one block: count, length and the characters after them (rows
// of datasets hold many short texts, and each block is memory touched).
struct Variant::StrRep {
  std::atomic<std::uint32_t> refs;
  std::uint32_t length;
  // The characters begin right behind the header, so this pointer is only meaningful for a block
  // made by Make, which allocates room for them.
  char16_t* Chars() noexcept { return reinterpret_cast<char16_t*>(this + 1); }
  const char16_t* Chars() const noexcept { return reinterpret_cast<const char16_t*>(this + 1); }

  static StrRep* Make(WideView v) {
    static_assert(sizeof(StrRep) == 8, "the characters follow the header unpadded");
    // The length is kept in 32 bits, so a longer text is refused before the cast could cut it.
    if (v.size() > 0xFFFFFFF0u) throw std::bad_alloc();
    void* mem = ::operator new(sizeof(StrRep) + v.size() * sizeof(char16_t));
    // The count starts at one, which is the reference of the variant that asked for the block. No
    // terminating zero is stored; readers go by length.
    auto* rep = new (mem) StrRep{{1}, static_cast<std::uint32_t>(v.size())};
    if (!v.empty()) std::memcpy(rep->Chars(), v.data(), v.size() * sizeof(char16_t));
    return rep;
  }
  // Mirrors Make: the block came from raw operator new with extra room, so it is destroyed and
  // freed in two steps and must not be given to a plain delete.
  static void Free(StrRep* rep) noexcept {
    rep->~StrRep();
    ::operator delete(rep);
  }
};

struct Variant::DispRep {
  std::atomic<long> refs{1};
  DispatchPtr value;
};
struct Variant::ArrRep {
  std::atomic<long> refs{1};
  VarArray value;
};

// A relaxed increment is enough, since the caller already holds a reference that keeps the block
// alive. For a String the union is read as a block pointer, so a text stored inline (small_ not 0)
// must not get here; the same holds for Release.
void Variant::AddRef() const noexcept {
  switch (type_) {
    case VarType::String: u_.s->refs.fetch_add(1, std::memory_order_relaxed); break;
    case VarType::Dispatch: u_.disp->refs.fetch_add(1, std::memory_order_relaxed); break;
    case VarType::Array: u_.arr->refs.fetch_add(1, std::memory_order_relaxed); break;
    default: break;
  }
}

// The variant that takes the count from one to zero frees the block. The acquire-release order
// makes the other owners' earlier use of the block complete before it is freed. The type becomes
// Empty afterwards, so a second call does nothing.
void Variant::Release() noexcept {
  switch (type_) {
    case VarType::String:
      if (u_.s->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) StrRep::Free(u_.s);
      break;
    case VarType::Dispatch:
      if (u_.disp->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete u_.disp;
      break;
    case VarType::Array:
      if (u_.arr->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete u_.arr;
      break;
    default: break;
  }
  type_ = VarType::Empty;
}

// Must be called on a String only. A long text is returned as a view into its counted block, a
// short one as a view into buffer, so the view is good only while both the buffer and this variant
// live unchanged.
WideView Variant::Str(TextBuffer& buffer) const noexcept {
  if (!small_) return WideView(u_.s->Chars(), u_.s->length);
  // All fourteen places are widened, used or not: no branch a character.
  for (std::size_t k = 0; k < kHeadChars; ++k) buffer[k] = head_.c[k];
  for (std::size_t k = kHeadChars; k < kSmallChars; ++k) buffer[k] = u_.tail[k - kHeadChars];
  return WideView(buffer, small_ - 1u);
}

WideView Variant::StringView(TextBuffer& buffer) const noexcept {
  return type_ == VarType::String ? Str(buffer) : WideView();
}

// Does no conversion: a number has length 0 here, however many digits it prints. small_ holds the
// length plus one, so 0 is free to mark a text in a counted block and an inline empty text has 1.
std::size_t Variant::StringLength() const noexcept {
  if (type_ != VarType::String) return 0;
  return small_ ? small_ - 1u : u_.s->length;
}

// The type is set last: a failed allocation leaves an Unassigned variant.
void Variant::SetText(WideView v) {
  // Nothing is released here, so the variant must not own a counted block when this is called.
  type_ = VarType::Empty;
  if (v.size() <= kSmallChars) {
    // Narrowed into a zeroed buffer first, without a branch a character, so
    // that the loop runs on many characters at once.
    unsigned char bytes[kSmallChars] = {};
    char16_t any = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
      any |= v[k];
      bytes[k] = static_cast<unsigned char>(v[k]);
    }
    // The OR of all units exceeds 0xFF as soon as one of them does, so a single test covers the
    // text. "abc" is stored inline with small_ 4; a single Cyrillic letter goes to a counted block
    // despite its length. All places are copied, zeros included, because Identical compares them
    // all.
    if (any <= 0xFF) {
      std::memcpy(head_.c, bytes, kHeadChars);
      std::memcpy(u_.tail, bytes + kHeadChars, kSmallChars - kHeadChars);
      small_ = static_cast<std::uint8_t>(v.size() + 1);
      type_ = VarType::String;
      return;
    }
  }
  u_.s = StrRep::Make(v);
  small_ = 0;
  type_ = VarType::String;
}

Variant::Variant(const WideString& v) { SetText(v); }
Variant::Variant(WideView v) { SetText(v); }
// A null pointer gives a String of length 0, not an Empty or Null variant; the UTF-8 constructor
// does the same.
Variant::Variant(const char16_t* v) { SetText(v ? WideView(v) : WideView()); }
Variant::Variant(const char* utf8) { SetText(W(utf8 ? utf8 : "")); }
Variant::Variant(DispatchPtr v) : type_(VarType::Dispatch) { u_.disp = new DispRep{{1}, std::move(v)}; }
Variant::Variant(VarArray v) : type_(VarType::Array) { u_.arr = new ArrRep{{1}, std::move(v)}; }

// Null is a kind apart from Empty: Empty converts to 0, False or a null object pointer, while Null
// makes those conversions throw. Only ToString turns both into an empty text.
Variant Variant::Null() noexcept {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}

bool Variant::IsOrdinal() const noexcept {
  return type_ == VarType::SmallInt || type_ == VarType::Integer || type_ == VarType::Int64 || type_ == VarType::Byte;
}

bool Variant::IsNumeric() const noexcept {
  return IsOrdinal() || type_ == VarType::Double || type_ == VarType::Currency;
}

WideString Variant::ToString() const {
  switch (type_) {
    case VarType::Empty:
    case VarType::Null: return WideString();
    case VarType::Boolean: return u_.b ? u"True" : u"False";
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Byte: return IntToStr(u_.i);
    case VarType::Double: return FloatToStr(u_.d);
    case VarType::Currency: return FloatToStr(static_cast<double>(u_.i) / 10000.0);
    case VarType::Date: return DateTimeToStr(DateTime{u_.d});
    case VarType::String: {
      TextBuffer buf;
      return WideString(Str(buf));
    }
    case VarType::Dispatch:
    case VarType::Array: break;
  }
  CannotConvert(type_, "String");
}

std::int64_t Variant::ToInt64() const {
  switch (type_) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return u_.b ? -1 : 0;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Byte: return u_.i;
    case VarType::Double:
    case VarType::Date: return CheckedInt64(u_.d, type_);
    case VarType::Currency: {
      // Round half to even at the unit, on the exact scaled value.
      std::int64_t q = u_.i / 10000, r = u_.i % 10000;
      // Division truncates toward zero, so r has the sign of the value and each direction needs
      // its own line. 2.5 is stored as 25000: q is 2 and even, so it stays 2. 3.5 gives q 3, which
      // is odd and moves to 4; -3.5 moves to -4.
      if (r > 5000 || (r == 5000 && (q & 1))) ++q;
      if (r < -5000 || (r == -5000 && (q & 1))) --q;
      return q;
    }
    case VarType::String: {
      TextBuffer buf;
      const WideView text = Str(buf);
      std::int64_t v;
      // The integer reading comes first because it keeps every digit of a large number and accepts
      // hexadecimal such as "$FF". Only then is the text tried as a float, so "2.5" gives 2.
      if (TryStrToInt64(text, v)) return v;
      double d;
      if (TryStrToFloat(text, d)) return CheckedInt64(d, type_);
      throw ConversionError(u"Could not convert variant of type (String) into type (Integer): '" + WideString(text) +
                            u"'");
    }
    default: break;
  }
  CannotConvert(type_, "Integer");
}

int Variant::ToInt() const {
  std::int64_t v = ToInt64();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) CannotConvert(type_, "Integer");
  return static_cast<int>(v);
}

double Variant::ToDouble() const {
  switch (type_) {
    case VarType::Empty: return 0.0;
    case VarType::Boolean: return u_.b ? -1.0 : 0.0;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Byte: return static_cast<double>(u_.i);
    case VarType::Double:
    case VarType::Date: return u_.d;
    case VarType::Currency: return static_cast<double>(u_.i) / 10000.0;
    case VarType::String: {
      TextBuffer buf;
      const WideView text = Str(buf);
      double d;
      if (TryStrToFloat(text, d)) return d;
      throw ConversionError(u"Could not convert variant of type (String) into type (Double): '" + WideString(text) +
                            u"'");
    }
    default: break;
  }
  CannotConvert(type_, "Double");
}

Currency Variant::ToCurrency() const {
  if (type_ == VarType::Currency) return Currency{u_.i};
  if (IsOrdinal()) return Currency{u_.i * 10000};
  return Currency::FromDouble(ToDouble());
}

bool Variant::ToBool() const {
  switch (type_) {
    case VarType::Empty: return false;
    case VarType::Boolean: return u_.b;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Byte:
    case VarType::Currency: return u_.i != 0;
    case VarType::Double:
    case VarType::Date: return u_.d != 0.0;
    case VarType::String: {
      TextBuffer buf;
      const WideView text = Str(buf);
      // The two words are matched in any letter case; other texts must read as a number, so "2" is
      // True and "0" is False, while an empty text throws.
      if (SameText(text, u"True")) return true;
      if (SameText(text, u"False")) return false;
      double d;
      if (TryStrToFloat(text, d)) return d != 0.0;
      throw ConversionError(u"Could not convert variant of type (String) into type (Boolean): '" + WideString(text) +
                            u"'");
    }
    default: break;
  }
  CannotConvert(type_, "Boolean");
}

// Numbers are taken as day counts, so 1.5 is 1899-12-31 12:00. A text must be a written date:
// "45000" throws, although the number 45000 converts. Booleans and Null throw as well.
DateTime Variant::ToDateTime() const {
  switch (type_) {
    case VarType::Empty: return DateTime{};
    case VarType::Date:
    case VarType::Double: return DateTime{u_.d};
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Byte: return DateTime{static_cast<double>(u_.i)};
    case VarType::Currency: return DateTime{static_cast<double>(u_.i) / 10000.0};
    case VarType::String: {
      TextBuffer buf;
      const WideView text = Str(buf);
      DateTime dt;
      if (ParseDateText(text, dt)) return dt;
      throw ConversionError(u"Could not convert variant of type (String) into type (Date): '" + WideString(text) +
                            u"'");
    }
    default: break;
  }
  CannotConvert(type_, "Date");
}

DispatchPtr Variant::ToDispatch() const {
  if (type_ == VarType::Dispatch) return u_.disp->value;
  // An Empty variant stands for "no object"; every other kind but Dispatch throws, Null included.
  if (type_ == VarType::Empty) return nullptr;
  CannotConvert(type_, "Dispatch");
}

void Variant::RequireArray() const {
  if (type_ != VarType::Array) throw ConversionError(u"Variant is not an array");
}

const VarArray& Variant::Array() const {
  RequireArray();
  return u_.arr->value;
}

VarArray& Variant::Array() {
  RequireArray();
  // Copy on write: the shared array is copied before this variant lets go of it, so a failed
  // allocation leaves the variant as it was. Release sets the type to Empty, which is why the type
  // is set again before the new block is stored.
  if (u_.arr->refs.load(std::memory_order_acquire) > 1) {
    ArrRep* own = new ArrRep{{1}, u_.arr->value};
    Release();
    type_ = VarType::Array;
    u_.arr = own;
  }
  return u_.arr->value;
}

const Variant& Variant::operator[](int i) const { return Array().At(i); }
// Picks the non-const Array(), so even a read through a non-const variant copies an array that is
// shared. Read through a const reference to avoid that.
Variant& Variant::operator[](int i) { return Array().At(i); }
const Variant& Variant::At(int i, int j) const { return Array().At(i, j); }
Variant& Variant::At(int i, int j) { return Array().At(i, j); }

// Stricter than operator==: the kinds must match, so Integer 1 and Double 1.0 are equal but not
// identical. Arrays need the same bounds and identical elements.
bool Variant::Identical(const Variant& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::Boolean: return u_.b == o.u_.b;
    case VarType::Double:
    case VarType::Date: return u_.d == o.u_.d;
    case VarType::String: {
      // Texts are kept inline exactly when they fit, so equal texts are kept alike.
      if (small_ != o.small_) return false;
      // Unused places are zero and the union holds the rest of the text, so comparing the head and
      // the whole union decides it without widening a character.
      if (small_) return std::memcmp(head_.c, o.head_.c, kHeadChars) == 0 && u_.i == o.u_.i;
      TextBuffer b1, b2;
      return Str(b1) == o.Str(b2);
    }
    // Two objects are the same only when both variants hold the same pointer; the counted blocks
    // around it may differ.
    case VarType::Dispatch: return u_.disp->value == o.u_.disp->value;
    case VarType::Array: {
      const auto& a = u_.arr->value;
      const auto& b = o.u_.arr->value;
      if (a.DimCount() != b.DimCount() || a.Size() != b.Size()) return false;
      for (int d = 1; d <= a.DimCount(); ++d)
        if (a.LowBound(d) != b.LowBound(d) || a.HighBound(d) != b.HighBound(d)) return false;
      for (std::size_t k = 0; k < a.Size(); ++k)
        if (!a.Items()[k].Identical(b.Items()[k])) return false;
      return true;
    }
    default: return u_.i == o.u_.i;
  }
}

namespace {

bool NumericValue(const Variant& v, double& out) {
  if (v.IsNumeric() || v.Type() == VarType::Date || v.IsBoolean()) {
    out = v.ToDouble();
    return true;
  }
  Variant::TextBuffer buf;
  if (v.IsString()) return TryStrToFloat(v.StringView(buf), out);
  return false;
}

}  // namespace

bool operator==(const Variant& a, const Variant& b) {
  // Null equals only Null, and this must be settled first, since the steps below would otherwise
  // take its empty text for a match.
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  if (a.IsArray() || b.IsArray()) {
    if (!a.IsArray() || !b.IsArray()) return false;
    return a.Array() == b.Array();
  }
  if (a.IsDispatch() || b.IsDispatch()) {
    if (a.IsDispatch() && b.IsDispatch()) return a.ToDispatch() == b.ToDispatch();
    return false;
  }
  if (a.IsEmpty() && b.IsEmpty()) return true;
  // Two texts are compared as they stand, so "1.0" and "1" differ, although each of them equals
  // the number 1.
  if (a.IsString() && b.IsString()) return a.Identical(b);
  // Empty equals an empty text and any zero, False included; a text such as "0" is not empty and
  // so does not match.
  if (a.IsEmpty() || b.IsEmpty()) {
    const Variant& other = a.IsEmpty() ? b : a;
    if (other.IsString()) return other.StringLength() == 0;
    double x;
    return NumericValue(other, x) && x == 0.0;
  }
  if (a.Type() == VarType::Currency && b.Type() == VarType::Currency) return a.ToCurrency() == b.ToCurrency();
  // Comparing as integers keeps neighbours apart that a double would merge, such as
  // 9007199254740992 and 9007199254740993.
  if (a.IsOrdinal() && b.IsOrdinal()) return a.ToInt64() == b.ToInt64();
  double x, y;
  bool nx = NumericValue(a, x), ny = NumericValue(b, y);
  if (nx && ny) return x == y;
  // Reached when a side is not numeric, as with True against a text: "True" matches, "true" does
  // not, since letter case counts here.
  return a.ToString() == b.ToString();
}

int VarCompare(const Variant& a, const Variant& b) {
  // Null sorts before Empty, and Empty before every value, even a negative number. This is decided
  // before the array and object check, so comparing either of those with Null or Empty gives an
  // order and does not throw.
  auto rank = [](const Variant& v) { return v.IsNull() ? 0 : v.IsEmpty() ? 1 : 2; };
  int ra = rank(a), rb = rank(b);
  if (ra != 2 || rb != 2) return ra < rb ? -1 : (ra > rb ? 1 : 0);
  if (a.IsArray() || b.IsArray() || a.IsDispatch() || b.IsDispatch())
    throw ConversionError(u"Variants of these types cannot be compared");
  if (a.IsString() && b.IsString()) {
    Variant::TextBuffer b1, b2;
    return CompareStr(a.StringView(b1), b.StringView(b2));
  }
  if (a.IsOrdinal() && b.IsOrdinal()) {
    auto x = a.ToInt64(), y = b.ToInt64();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  double x, y;
  // A number against a numeric text is ordered by value, so 9 comes before "10". Two texts were
  // already compared unit by unit above, where "10" comes before "9".
  if (NumericValue(a, x) && NumericValue(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
  return CompareStr(a.ToString(), b.ToString());
}

// --- VarArray ---------------------------------------------------------------

VarArray::VarArray(std::vector<ArrayBound> bounds) : bounds_(std::move(bounds)) {
  if (bounds_.empty()) throw BoundsError(u"A variant array needs at least one dimension");
  std::size_t n = 1;
  for (const auto& b : bounds_) {
    // A count of zero is allowed and makes the whole array empty, since the size is the product of
    // the counts.
    if (b.Count() < 0) throw BoundsError(u"Variant array bounds are invalid");
    n *= static_cast<std::size_t>(b.Count());
  }
  items_.resize(n);
}

VarArray VarArray::Of(std::initializer_list<Variant> values) { return Of(std::vector<Variant>(values)); }

VarArray VarArray::Of(std::vector<Variant> values) {
  VarArray a;
  // The size must be read before values is moved from on the next line. An empty list gets the
  // bounds 0..-1, one dimension without elements.
  a.bounds_ = {ArrayBound{0, static_cast<int>(values.size()) - 1}};
  a.items_ = std::move(values);
  return a;
}

int VarArray::LowBound(int dim) const {
  // Dimensions are numbered from 1, while bounds_ is indexed from 0.
  if (dim < 1 || dim > DimCount()) throw BoundsError(u"Variant array dimension out of range");
  return bounds_[static_cast<std::size_t>(dim - 1)].low;
}

int VarArray::HighBound(int dim) const {
  if (dim < 1 || dim > DimCount()) throw BoundsError(u"Variant array dimension out of range");
  return bounds_[static_cast<std::size_t>(dim - 1)].high;
}

namespace {
[[noreturn]] void BadIndex() { throw BoundsError(u"Variant or safe array index out of bounds"); }
}  // namespace

std::size_t VarArray::Offset(int i) const {
  // The number of indexes must match the number of dimensions; a mismatch is reported like an
  // index out of range.
  if (bounds_.size() != 1) BadIndex();
  const auto& b = bounds_[0];
  if (i < b.low || i > b.high) BadIndex();
  return static_cast<std::size_t>(i - b.low);
}

std::size_t VarArray::Offset(int i, int j) const {
  if (bounds_.size() != 2) BadIndex();
  const auto& b0 = bounds_[0];
  const auto& b1 = bounds_[1];
  if (i < b0.low || i > b0.high || j < b1.low || j > b1.high) BadIndex();
  // The first index runs fastest. With bounds 0..2 and 0..1, element (1, 1) is at 1 + 3 * 1 = 4.
  return static_cast<std::size_t>(i - b0.low) +
         static_cast<std::size_t>(b0.Count()) * static_cast<std::size_t>(j - b1.low);
}

Variant& VarArray::At(int i) { return items_[Offset(i)]; }
const Variant& VarArray::At(int i) const { return items_[Offset(i)]; }
Variant& VarArray::At(int i, int j) { return items_[Offset(i, j)]; }
const Variant& VarArray::At(int i, int j) const { return items_[Offset(i, j)]; }

void VarArray::Redim(int newHigh) {
  if (bounds_.empty()) throw BoundsError(u"Variant array has no dimension to resize");
  auto& last = bounds_.back();
  // One below the low bound is the smallest value allowed and empties the array. Only the last
  // dimension can change; elements cut off by shrinking do not come back when it grows again.
  if (newHigh < last.low - 1) throw BoundsError(u"Variant array bounds are invalid");
  last.high = newHigh;
  std::size_t n = 1;
  for (const auto& b : bounds_) n *= static_cast<std::size_t>(b.Count());
  // The last index runs slowest, so keeping a prefix keeps the remaining elements in place.
  items_.resize(n);
}

// Elements are compared with the converting operator==, so arrays holding 1 and 1.0 are equal. The
// bounds count too: 0..2 and 1..3 differ even with the same elements.
bool operator==(const VarArray& a, const VarArray& b) {
  if (a.DimCount() != b.DimCount() || a.Size() != b.Size()) return false;
  for (int d = 1; d <= a.DimCount(); ++d)
    if (a.LowBound(d) != b.LowBound(d) || a.HighBound(d) != b.HighBound(d)) return false;
  for (std::size_t k = 0; k < a.Size(); ++k)
    if (!(a.Items()[k] == b.Items()[k])) return false;
  return true;
}

// --- free functions ---------------------------------------------------------

Variant VarArrayOf(std::initializer_list<Variant> values) { return Variant(VarArray::Of(values)); }
Variant VarArrayCreate(std::vector<ArrayBound> bounds) { return Variant(VarArray(std::move(bounds))); }
bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsNull(const Variant& v) { return v.IsNull(); }
// Gives 0 for a variant that is not an array, where the two bound functions below throw
// ConversionError.
int VarArrayDimCount(const Variant& v) { return v.IsArray() ? v.Array().DimCount() : 0; }
int VarArrayLowBound(const Variant& v, int dim) { return v.Array().LowBound(dim); }
int VarArrayHighBound(const Variant& v, int dim) { return v.Array().HighBound(dim); }
// Here i counts from 0 whatever the low bound: in an array 1..3, item 0 is element 1 and item 3 is
// past the end. A miss or a non-array gives an Empty variant instead of an error, but an array of
// two dimensions still raises BoundsError at the element access.
Variant VarArrayItem(const Variant& a, int i) {
  if (!a.IsArray() || i < 0) return Variant();
  const int at = a.Array().LowBound(1) + i;
  return at > a.Array().HighBound(1) ? Variant() : a[at];
}
// Goes through the non-const Array(), so other variants sharing the array keep their old size.
void VarArrayRedim(Variant& v, int newHigh) { v.Array().Redim(newHigh); }
WideString VarToStr(const Variant& v) { return v.ToString(); }

std::ostream& operator<<(std::ostream& os, const Variant& v) {
  switch (v.Type()) {
    case VarType::Empty: return os << "Unassigned";
    case VarType::Null: return os << "Null";
    case VarType::String: return os << "\"" << U8(v.ToString()) << "\"";
    case VarType::Dispatch: return os << "Dispatch(" << v.ToDispatch().get() << ")";
    case VarType::Array: {
      const VarArray& a = v.Array();
      os << "Array[";
      for (int d = 1; d <= a.DimCount(); ++d) os << (d > 1 ? "," : "") << a.LowBound(d) << ".." << a.HighBound(d);
      os << "]{";
      // Each element is printed by this same operator, so nested arrays unfold. Elements appear in
      // storage order, the first index running fastest; an array of 1 and "a" prints as
      // Array[0..1]{Integer(1), "a"}.
      for (std::size_t k = 0; k < a.Size(); ++k) os << (k ? ", " : "") << a.Items()[k];
      return os << "}";
    }
    default: return os << VarTypeName(v.Type()) << "(" << U8(v.ToString()) << ")";
  }
}

void PrintTo(const Variant& v, std::ostream* os) { *os << v; }

}  // namespace plat
static_assert(sizeof(plat::Variant) == 16, "dataset rows hold many variants");
