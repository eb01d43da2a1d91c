#pragma once
// The system's variant: a value of one of a fixed set of types, Unassigned and
// Null kept apart, with arrays of variants that carry their own bounds.
//
// Conversion rules (one set, used everywhere):
//   to text:    Unassigned, Null -> ""; Boolean -> "True"/"False"; integers in
//               decimal; Double and Currency by FloatToStr; Date by
//               DateTimeToStr; Dispatch and Array raise ConversionError.
//   to integer: Unassigned -> 0; Null raises; Boolean True -> -1, False -> 0;
//               Double, Currency and Date round half to even; text is read as
//               an integer, or as a float and rounded, after trimming; a text
//               that is no number raises; a value outside the target range raises.
//   to double:  Unassigned -> 0; Null raises; Boolean -> -1/0; text through
//               StrToFloat (locale decimal separator or '.'); else raises.
//   to Boolean: Unassigned -> false; Null raises; numbers: non-zero is true;
//               text "True"/"False" in any case, or a number; else raises.
//   to date:    numbers as days since 1899-12-30; text in the locale's short
//               date (and optional time), or yyyy-mm-dd; else raises.
// Arrays have value semantics (copying a variant copies its array; copies
// share storage until one of them is written). Automation objects are shared
// references.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"

namespace plat {

class Dispatch;  // an automation object (platform/com)
using DispatchPtr = std::shared_ptr<Dispatch>;
class VarArray;

enum class VarType : std::uint8_t {
  Empty,  // Unassigned
  Null,
  Boolean,
  SmallInt,
  Integer,
  Int64,
  Byte,
  Double,
  Currency,
  Date,
  String,
  Dispatch,
  Array,
};
const char* VarTypeName(VarType t);

// Fixed-point money: the value times 10 000, as the system's currency type.
struct Currency {
  std::int64_t scaled = 0;
  static Currency FromDouble(double v);  // rounds half away from zero at 4 decimals
  double ToDouble() const { return static_cast<double>(scaled) / 10000.0; }
  friend bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
  friend auto operator<=>(Currency a, Currency b) { return a.scaled <=> b.scaled; }
};

class Variant {
 public:
  Variant() noexcept : type_(VarType::Empty) { u_.i = 0; }
  Variant(bool v) noexcept : type_(VarType::Boolean) { u_.b = v; }
  Variant(short v) noexcept : type_(VarType::SmallInt) { u_.i = v; }
  Variant(unsigned short v) noexcept : type_(VarType::Integer) { u_.i = v; }
  Variant(int v) noexcept : type_(VarType::Integer) { u_.i = v; }
  Variant(unsigned v) noexcept : type_(VarType::Int64) { u_.i = v; }
  Variant(long v) noexcept : type_(VarType::Int64) { u_.i = v; }
  Variant(long long v) noexcept : type_(VarType::Int64) { u_.i = v; }
  Variant(unsigned long v) noexcept : type_(VarType::Int64) { u_.i = static_cast<std::int64_t>(v); }
  Variant(unsigned long long v) noexcept : type_(VarType::Int64) { u_.i = static_cast<std::int64_t>(v); }
  Variant(unsigned char v) noexcept : type_(VarType::Byte) { u_.i = v; }
  Variant(double v) noexcept : type_(VarType::Double) { u_.d = v; }
  Variant(Currency v) noexcept : type_(VarType::Currency) { u_.i = v.scaled; }
  Variant(DateTime v) noexcept : type_(VarType::Date) { u_.d = v.value; }
  Variant(const WideString& v);
  Variant(WideView v);
  Variant(const char16_t* v);
  // UTF-8 text; without this a narrow literal would silently become a Boolean.
  Variant(const char* utf8);
  Variant(DispatchPtr v);
  Variant(VarArray v);
  // nullptr is not Null: it is a missing automation object, so it is rejected.
  Variant(std::nullptr_t) = delete;

  // Scalars copy as they are; texts, objects and arrays share a counted
  // representation (an array is copied before a shared one is written).
  Variant(const Variant& o) : type_(o.type_), small_(o.small_), head_(o.head_), u_(o.u_) {
    if (type_ >= VarType::String && !small_) AddRef();
  }
  Variant(Variant&& o) noexcept : type_(o.type_), small_(o.small_), head_(o.head_), u_(o.u_) {
    o.type_ = VarType::Empty;
  }
  Variant& operator=(const Variant& o) {
    if (this != &o) {
      Variant copy(o);
      Swap(copy);
    }
    return *this;
  }
  // The source is emptied before this value is released: it may live inside
  // the array this variant holds.
  Variant& operator=(Variant&& o) noexcept {
    if (this != &o) {
      const VarType type = o.type_;
      const std::uint8_t small = o.small_;
      const Head head = o.head_;
      const Payload u = o.u_;
      o.type_ = VarType::Empty;
      if (type_ >= VarType::String && !small_) Release();
      type_ = type;
      small_ = small;
      head_ = head;
      u_ = u;
    }
    return *this;
  }
  ~Variant() {
    if (type_ >= VarType::String && !small_) Release();
  }
  void Swap(Variant& o) noexcept {
    std::swap(type_, o.type_);
    std::swap(small_, o.small_);
    std::swap(head_, o.head_);
    std::swap(u_, o.u_);
  }

  static Variant Null() noexcept;
  static Variant Unassigned() noexcept { return Variant(); }

  VarType Type() const noexcept { return type_; }
  bool IsEmpty() const noexcept { return type_ == VarType::Empty; }
  bool IsNull() const noexcept { return type_ == VarType::Null; }
  bool IsEmptyOrNull() const noexcept { return IsEmpty() || IsNull(); }
  bool IsArray() const noexcept { return type_ == VarType::Array; }
  bool IsString() const noexcept { return type_ == VarType::String; }
  bool IsDispatch() const noexcept { return type_ == VarType::Dispatch; }
  bool IsBoolean() const noexcept { return type_ == VarType::Boolean; }
  // Integer kinds (SmallInt, Integer, Int64, Byte).
  bool IsOrdinal() const noexcept;
  // Ordinal kinds, Double and Currency.
  bool IsNumeric() const noexcept;

  WideString ToString() const;
  // The characters of a String variant (empty for any other type) without a
  // heap copy: a short text is widened into `buffer`, a longer one is seen
  // where it lies. The view lasts while both the buffer and the text do.
  using TextBuffer = char16_t[14];
  WideView StringView(TextBuffer& buffer) const noexcept;
  // The length of a String variant in UTF-16 code units; 0 for other types.
  std::size_t StringLength() const noexcept;
  int ToInt() const;
  std::int64_t ToInt64() const;
  double ToDouble() const;
  Currency ToCurrency() const;
  bool ToBool() const;
  DateTime ToDateTime() const;
  // The automation object; raises ConversionError for anything else
  // (an Unassigned variant gives nullptr).
  DispatchPtr ToDispatch() const;

  // The array; raises ConversionError when this is no array. The mutable
  // form first makes the array this variant's own.
  const VarArray& Array() const;
  VarArray& Array();
  // Element access of an array variant (1-D and 2-D); bounds are checked.
  const Variant& operator[](int i) const;
  Variant& operator[](int i);
  const Variant& At(int i, int j) const;
  Variant& At(int i, int j);

  // Same type and value; arrays element by element; objects by identity.
  bool Identical(const Variant& other) const;

  // Compact row stores keep a value that needs no heap in a tag and eight
  // bytes: scalars as they are, a text of up to eight Latin-1 characters as
  // its characters. Pack answers false for any other value; Unpack gives
  // back an identical variant.
  static constexpr std::uint8_t kPackedText = 16;  // tag of a text: this + length
  bool Pack(std::uint8_t& tag, std::uint64_t& bits) const noexcept {
    bits = 0;
    switch (type_) {
      case VarType::Dispatch:
      case VarType::Array: return false;
      case VarType::String: {
        if (!small_ || small_ > 9) return false;
        unsigned char c[8];
        std::memcpy(c, head_.c, kHeadChars);
        std::memcpy(c + kHeadChars, u_.tail, 8 - kHeadChars);
        std::memcpy(&bits, c, 8);
        tag = static_cast<std::uint8_t>(kPackedText + small_ - 1);
        return true;
      }
      case VarType::Empty:
      case VarType::Null: break;
      case VarType::Boolean: bits = u_.b ? 1 : 0; break;
      default: std::memcpy(&bits, &u_, 8); break;
    }
    tag = static_cast<std::uint8_t>(type_);
    return true;
  }
  static Variant Unpack(std::uint8_t tag, std::uint64_t bits) noexcept {
    Variant v;
    if (tag >= kPackedText) {
      unsigned char c[8];
      std::memcpy(c, &bits, 8);
      std::memcpy(v.head_.c, c, kHeadChars);
      std::memcpy(v.u_.tail, c + kHeadChars, 8 - kHeadChars);
      v.small_ = static_cast<std::uint8_t>(tag - kPackedText + 1);
      v.type_ = VarType::String;
    } else if (tag == static_cast<std::uint8_t>(VarType::Boolean)) {
      v.u_.b = bits != 0;
      v.type_ = VarType::Boolean;
    } else {
      std::memcpy(&v.u_, &bits, 8);
      v.type_ = static_cast<VarType>(tag);
    }
    return v;
  }

 private:
  struct StrRep;
  struct DispRep;
  struct ArrRep;
  void RequireArray() const;
  void AddRef() const noexcept;
  void Release() noexcept;
  WideView Str(TextBuffer& buffer) const noexcept;
  void SetText(WideView v);

  // Sixteen bytes: rows of datasets hold many of these. A short text of
  // Latin-1 characters (most codes, dates and numbers) is kept in the
  // variant itself, one byte a character: the first six in head_, the rest
  // in the payload; small_ is then 1 + its length, else 0.
  static constexpr std::size_t kHeadChars = 6;
  static constexpr std::size_t kSmallChars = 14;
  struct Head {
    unsigned char c[kHeadChars];
  };
  VarType type_;
  std::uint8_t small_ = 0;
  Head head_{};
  union Payload {
    bool b;
    std::int64_t i;
    double d;
    StrRep* s;
    DispRep* disp;
    ArrRep* arr;
    unsigned char tail[8];
  } u_;
};

// Equality as the system's rules compare values: Unassigned equals Unassigned
// (and "" or 0, as it converts); Null equals only Null; numbers compare
// numerically; text with text ordinally; text with a number numerically when
// the text is a number, else as texts; arrays element by element; objects by
// identity.
bool operator==(const Variant& a, const Variant& b);
// Ordering for sorting: Null and Unassigned first, numbers numerically, texts
// ordinally. Raises ConversionError for arrays and objects.
int VarCompare(const Variant& a, const Variant& b);

struct ArrayBound {
  int low = 0;
  int high = -1;  // high = low - 1 is an empty dimension
  int Count() const { return high - low + 1; }
};

class VarArray {
 public:
  VarArray() = default;
  // One bound per dimension; every element starts Unassigned.
  explicit VarArray(std::vector<ArrayBound> bounds);
  // A one-dimensional array [0..n-1] of the given values.
  static VarArray Of(std::initializer_list<Variant> values);
  static VarArray Of(std::vector<Variant> values);

  int DimCount() const { return static_cast<int>(bounds_.size()); }
  // Dimensions count from 1; a bad dimension raises BoundsError.
  int LowBound(int dim) const;
  int HighBound(int dim) const;
  std::size_t Size() const { return items_.size(); }

  Variant& At(int i);
  const Variant& At(int i) const;
  Variant& At(int i, int j);
  const Variant& At(int i, int j) const;
  // Changes the high bound of the last dimension, keeping the elements
  // that remain and adding Unassigned ones.
  void Redim(int newHigh);

  // Elements in storage order: the first index runs fastest.
  const std::vector<Variant>& Items() const { return items_; }
  std::vector<Variant>& Items() { return items_; }

  friend bool operator==(const VarArray& a, const VarArray& b);

 private:
  std::size_t Offset(int i) const;
  std::size_t Offset(int i, int j) const;
  std::vector<ArrayBound> bounds_;
  std::vector<Variant> items_;
};

// The system's names for the everyday variant operations.
Variant VarArrayOf(std::initializer_list<Variant> values);
Variant VarArrayCreate(std::vector<ArrayBound> bounds);
bool VarIsArray(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsNull(const Variant& v);
int VarArrayDimCount(const Variant& v);  // 0 for a variant that is no array
int VarArrayLowBound(const Variant& v, int dim);
int VarArrayHighBound(const Variant& v, int dim);
// Element i of a one-dimensional array counted from its low bound;
// Unassigned for a value that is no array and beyond the array's ends.
Variant VarArrayItem(const Variant& a, int i);
void VarArrayRedim(Variant& v, int newHigh);
WideString VarToStr(const Variant& v);  // "" for Null and Unassigned

// Readable test failures.
void PrintTo(const Variant& v, std::ostream* os);
std::ostream& operator<<(std::ostream& os, const Variant& v);

}  // namespace plat
