// Type-specific behaviour of fields: converting what is written to what the
// field stores, reading it back as other types, the edit and display texts,
// and the class information of every field class.
#include <cmath>
#include <limits>

#include "platform/core/Format.h"
#include "platform/data/DataSetImpl.h"
#include "platform/object/ClassBuilder.h"

namespace plat::data {

// Maps each enumerator to its own spelling for use in messages, as CreateField does when no class
// fits. The switch has no default, so a value outside the enumeration falls out of it and gets the
// same text as ftUnknown; the result is a literal and must not be freed.
const char16_t* FieldTypeName(FieldType t) {
  switch (t) {
    case ftUnknown: return u"ftUnknown";
    case ftString: return u"ftString";
    case ftSmallint: return u"ftSmallint";
    case ftInteger: return u"ftInteger";
    case ftWord: return u"ftWord";
    case ftBoolean: return u"ftBoolean";
    case ftFloat: return u"ftFloat";
    case ftCurrency: return u"ftCurrency";
    case ftBCD: return u"ftBCD";
    case ftDate: return u"ftDate";
    case ftTime: return u"ftTime";
    case ftDateTime: return u"ftDateTime";
    case ftBlob: return u"ftBlob";
    case ftMemo: return u"ftMemo";
    case ftWideString: return u"ftWideString";
    case ftLargeint: return u"ftLargeint";
    case ftDataSet: return u"ftDataSet";
    case ftWideMemo: return u"ftWideMemo";
    case ftByte: return u"ftByte";
  }
  return u"ftUnknown";
}

// Decides whether the As... readers parse a field's text or convert its variant. Blobs are left
// out, so a blob is read through the variant although FromText stores its text unchanged.
bool IsTextType(FieldType t) { return t == ftString || t == ftWideString || t == ftMemo || t == ftWideMemo; }
// The types held as whole numbers. Coerce checks these against a range, and GetText writes them
// digit by digit when no format is set. A new integer type has to be added here as well as to
// OrdinalRange and OrdinalVariant.
bool IsOrdinalType(FieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftByte || t == ftLargeint;
}
bool IsNumericType(FieldType t) { return IsOrdinalType(t) || t == ftFloat || t == ftCurrency || t == ftBCD; }
bool IsDateTimeType(FieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

namespace {

// Both ends are inclusive: Coerce rejects only values below low or above high.
struct Range {
  std::int64_t low;
  std::int64_t high;
};

// Gives the limits used when the field sets no range of its own. The default branch serves
// ftLargeint, whose range is that of the 64-bit value itself, so the check in Coerce cannot reject
// it.
Range OrdinalRange(FieldType t) {
  switch (t) {
    case ftSmallint: return {-32768, 32767};
    case ftWord: return {0, 65535};
    case ftByte: return {0, 255};
    case ftInteger: return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  }
}

// Narrows with plain casts that check nothing, so the caller tests the range first. ftWord falls
// to the default and is held as an int, because a short could not hold values such as 40000.
Variant OrdinalVariant(FieldType t, std::int64_t v) {
  switch (t) {
    case ftSmallint: return Variant(static_cast<short>(v));
    case ftByte: return Variant(static_cast<unsigned char>(v));
    case ftLargeint: return Variant(static_cast<long long>(v));
    default: return Variant(static_cast<int>(v));
  }
}

// A value of the type a field stores needs no conversion while the field
// sets no range of its own: the type's range is the field's.
bool StoredAsIs(FieldType field, VarType value) {
  // The types missing here need work even when the variant looks right. A word arrives as an
  // Integer that may exceed 65535, a string may be longer than Size, and a date may carry a time
  // part that has to be dropped.
  switch (field) {
    case ftSmallint: return value == VarType::SmallInt;
    case ftInteger: return value == VarType::Integer;
    case ftLargeint: return value == VarType::Int64;
    case ftByte: return value == VarType::Byte;
    case ftFloat:
    case ftCurrency: return value == VarType::Double;
    default: return false;
  }
}

// Keeps the whole days and drops the time of day. Rounding goes towards zero, so 2.75 becomes 2
// and -1.25 becomes -1.
DateTime Trunc(DateTime d) { return DateTime{std::trunc(d.value)}; }
// Keeps the time of day as a positive fraction of a day. The sign is removed because a moment
// before day zero counts its time upwards as well: -1.25 and 1.25 both give 0.25.
DateTime Frac(DateTime d) { return DateTime{std::fabs(d.value - std::trunc(d.value))}; }

}  // namespace

// Quotes the text as the user entered it, untrimmed, together with the field's display name. Being
// noreturn, it lets the branches of FromText end with this call without returning a value.
[[noreturn]] void Field::RaiseConvert(WideView text, const char16_t* kind) const {
  throw ConversionError(u"'" + WideString(text) + u"' is not a valid " + kind + u" value for field '" + DisplayName() +
                        u"'");
}

// Turns typed text into the value the field stores. Text and blob types finish here; numbers and
// dates are parsed into a neutral variant and handed to Coerce for range checks and narrowing.
// Coerce in turn sends its strings here, and the exchange ends because what goes back is never a
// string.
Variant Field::FromText(WideView s) const {
  switch (dataType_) {
    case ftString:
    case ftWideString:
      // Size counts UTF-16 code units, and zero or less means no limit. A longer text is cut
      // without an error: with Size 3, "abcdef" is stored as "abc".
      if (size_ > 0 && s.size() > static_cast<std::size_t>(size_)) s = s.substr(0, static_cast<std::size_t>(size_));
      return Variant(s);
    case ftMemo:
    case ftWideMemo:
    case ftBlob: return Variant(s);
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftByte:
    case ftLargeint: {
      // Blanks around a number are ignored, and text of blanks alone clears the field to Null
      // instead of failing.
      WideString t = Trim(s);
      if (t.empty()) return Variant::Null();
      std::int64_t v = 0;
      if (!TryStrToInt64(t, v)) RaiseConvert(s, u"integer");
      // The number is parsed at 64 bits first, so that one too large for the field reaches the
      // range check. For a byte field "300" parses well and is then refused with a message naming
      // 0 to 255, not as malformed text.
      return Coerce(Variant(static_cast<long long>(v)));
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
      WideString t = Trim(s);
      if (t.empty()) return Variant::Null();
      double v = 0;
      if (!TryStrToFloat(t, v)) RaiseConvert(s, u"floating point");
      // Coerce applies MinValue and MaxValue for float and currency fields, and turns the double
      // into a Currency for ftBCD.
      return Coerce(Variant(v));
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
      WideString t = Trim(s);
      if (t.empty()) return Variant::Null();
      DateTime dt;
      // The variant's own error knows nothing of the field, so it is caught and replaced by one
      // naming the field and the kind of value expected. Other exceptions pass through.
      try {
        dt = Variant(t).ToDateTime();
      } catch (const ConversionError&) {
        RaiseConvert(s, dataType_ == ftDate ? u"date" : dataType_ == ftTime ? u"time" : u"date and time");
      }
      // A date and time typed into a date or time field is accepted here; Coerce then removes the
      // part the field does not keep.
      return Coerce(Variant(dt));
    }
    case ftBoolean: {
      // Unlike the numeric and date types, the text is not trimmed, so a single blank is not Null
      // and goes on to be matched.
      if (s.empty()) return Variant::Null();
      // Accepts any leading part of a display text, ignoring case: with "True" and "False", the
      // inputs "t" and "TRU" both match the first. An empty display text matches nothing. The
      // length test comes first so that the substring covers the whole input.
      auto prefixOf = [&](const WideString& full) {
        return !full.empty() && s.size() <= full.size() && SameText(s, WideView(full).substr(0, s.size()));
      };
      // The false text is tried first, so an input that begins both texts is read as false.
      if (prefixOf(falseText_)) return Variant(false);
      if (prefixOf(trueText_)) return Variant(true);
      RaiseConvert(s, u"boolean");
    }
    case ftDataSet:
    case ftUnknown: break;
  }
  throw DatabaseError(u"Field '" + DisplayName() + u"' cannot take a value");
}

// Converts any variant to the exact type the field stores, or throws. Null and Empty both become
// Null before anything else, so range checks and conversions only see real values.
Variant Field::Coerce(const Variant& v) const {
  if (v.IsEmptyOrNull()) return Variant::Null();
  // The short way for values already in the stored type. It is open only while both limits are
  // zero, which stands for no range; otherwise the value has to reach the range check below.
  if (minValue_ == 0 && maxValue_ == 0 && StoredAsIs(dataType_, v.Type())) return v;
  switch (dataType_) {
    case ftString:
    case ftWideString:
      if (v.IsString()) {
        // A text within Size is shared as it is; a longer one is cut.
        if (size_ > 0 && v.StringLength() > static_cast<std::size_t>(size_)) {
          // The view may refer to this buffer, so the buffer must live until the new variant has
          // been built from the cut text.
          Variant::TextBuffer buf;
          return Variant(v.StringView(buf).substr(0, static_cast<std::size_t>(size_)));
        }
        return v;
      }
      // A number or date written to a text field is turned into text first and then cut to Size by
      // FromText, like typed input.
      return FromText(VarToStr(v));
    case ftMemo:
    case ftWideMemo:
    case ftBlob: return v.IsString() ? v : FromText(VarToStr(v));
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftByte:
    case ftLargeint: {
      if (v.IsString()) {
        Variant::TextBuffer buf;
        // Strings take the parsing route so that assigning "12" from code and typing it follow the
        // same rules, including blank text becoming Null.
        return FromText(v.StringView(buf));
      }
      // Everything is compared at 64 bits and narrowed only after the check. Narrowing first would
      // let 65537 wrap round to 1 and pass.
      std::int64_t n = v.ToInt64();
      Range r = OrdinalRange(dataType_);
      // The field's own limits take the place of the type's range. With MinValue 1 and MaxValue
      // 10, an integer field refuses 11, and the message shows 1 to 10. The limits are doubles,
      // and the casts drop any fraction.
      if (minValue_ != 0 || maxValue_ != 0) {
        r.low = static_cast<std::int64_t>(minValue_);
        r.high = static_cast<std::int64_t>(maxValue_);
      }
      if (n < r.low || n > r.high)
        throw DatabaseError(IntToStr(n) + u" is not a valid value for field '" + DisplayName() +
                            u"'. The allowed range is " + IntToStr(r.low) + u" to " + IntToStr(r.high));
      return OrdinalVariant(dataType_, n);
    }
    case ftFloat:
    case ftCurrency: {
      if (v.IsString()) {
        Variant::TextBuffer buf;
        return FromText(v.StringView(buf));
      }
      double d = v.ToDouble();
      // Without limits of its own a floating point field takes any double; there is no type range
      // to fall back on.
      if ((minValue_ != 0 || maxValue_ != 0) && (d < minValue_ || d > maxValue_))
        throw DatabaseError(FloatToStr(d) + u" is not a valid value for field '" + DisplayName() +
                            u"'. The allowed range is " + FloatToStr(minValue_) + u" to " + FloatToStr(maxValue_));
      return Variant(d);
    }
    case ftBCD:
      if (v.IsString()) {
        Variant::TextBuffer buf;
        return FromText(v.StringView(buf));
      }
      // BCD values are held as Currency, not as double, so they are kept in the fixed-point type
      // from here on.
      return Variant(v.ToCurrency());
    case ftDate:
    case ftTime:
    case ftDateTime: {
      if (v.IsString()) {
        Variant::TextBuffer buf;
        return FromText(v.StringView(buf));
      }
      DateTime d = v.ToDateTime();
      // The unused half is cleared on writing, so two values of the same day compare equal in a
      // date field whatever time they came with. A value of 100.75 is stored as 100 in a date
      // field and 0.75 in a time field.
      if (dataType_ == ftDate) d = Trunc(d);
      if (dataType_ == ftTime) d = Frac(d);
      return Variant(d);
    }
    case ftBoolean:
      if (v.IsString()) {
        Variant::TextBuffer buf;
        return FromText(v.StringView(buf));
      }
      return Variant(v.ToBool());
    case ftDataSet:
    case ftUnknown: break;
  }
  throw DatabaseError(u"Field '" + DisplayName() + u"' cannot take a value");
}

// ---- Reading as other types ---------------------------------------------------

WideString Field::AsString() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return WideString();
  switch (dataType_) {
    case ftDate: return DateToStr(v.ToDateTime());
    case ftTime: return TimeToStr(v.ToDateTime());
    case ftDateTime: return DateTimeToStr(v.ToDateTime());
    // Uses the field's display texts, which FromText accepts back, so the text of a boolean can be
    // written to the field again.
    case ftBoolean: return v.ToBool() ? trueText_ : falseText_;
    case ftFloat:
    case ftCurrency:
    case ftBCD: return FloatToStr(v.ToDouble());
    case ftDataSet: return WideString();
    default: return v.ToString();
  }
}

int Field::AsInteger() const {
  // A text field is parsed from its text, and a Null one arrives here as an empty string. For the
  // other types Null reads as 0, so a caller that must tell the two apart has to check for Null
  // itself.
  if (IsTextType(dataType_)) return StrToInt(AsString());
  const Variant v = Value();
  return v.IsEmptyOrNull() ? 0 : v.ToInt();
}

std::int64_t Field::AsLargeInt() const {
  if (IsTextType(dataType_)) return StrToInt64(AsString());
  const Variant v = Value();
  return v.IsEmptyOrNull() ? 0 : v.ToInt64();
}

double Field::AsFloat() const {
  if (IsTextType(dataType_)) return StrToFloat(AsString());
  const Variant v = Value();
  return v.IsEmptyOrNull() ? 0.0 : v.ToDouble();
}

plat::Currency Field::AsCurrency() const {
  // Text goes through double on its way to Currency, whereas a stored value is converted by the
  // variant directly.
  if (IsTextType(dataType_)) return plat::Currency::FromDouble(StrToFloat(AsString()));
  const Variant v = Value();
  return v.IsEmptyOrNull() ? plat::Currency{} : v.ToCurrency();
}

DateTime Field::AsDateTime() const {
  if (IsTextType(dataType_)) return Variant(AsString()).ToDateTime();
  const Variant v = Value();
  // Null gives a default-built DateTime, not an error.
  return v.IsEmptyOrNull() ? DateTime{} : v.ToDateTime();
}

bool Field::AsBoolean() const {
  if (IsTextType(dataType_)) {
    WideString s = AsString();
    // Only the first character counts, without trimming: "Yes", "y" and "true" are true, while
    // "1", a leading blank or an empty text is false. The field's own display texts are not
    // consulted.
    return !s.empty() && (s[0] == u'T' || s[0] == u't' || s[0] == u'Y' || s[0] == u'y');
  }
  const Variant v = Value();
  return v.IsEmptyOrNull() ? false : v.ToBool();
}

// ---- Texts ---------------------------------------------------------------------

WideString Field::GetText(bool displayText) const {
  const Variant v = Value();
  switch (dataType_) {
    case ftMemo:
    case ftWideMemo:
      // The contents are not shown in a grid cell; only the case of the marker tells whether there
      // are any, lower case standing for Null.
      if (displayText) return v.IsEmptyOrNull() ? u"(memo)" : u"(MEMO)";
      return AsString();
    case ftBlob:
      if (displayText) return v.IsEmptyOrNull() ? u"(blob)" : u"(BLOB)";
      return AsString();
    case ftDataSet: return u"(DATASET)";
    default: break;
  }
  // Placed after the memo, blob and dataset cases because those show a marker even for Null; every
  // other type shows nothing.
  if (v.IsEmptyOrNull()) return WideString();
  switch (dataType_) {
    case ftString:
    case ftWideString:
      if (displayText && !editMask_.empty()) return FormatMaskText(editMask_, v.ToString());
      return v.ToString();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftByte:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
      // Display uses DisplayFormat alone. Editing prefers EditFormat but falls back to
      // DisplayFormat when that is empty, so a display format set by itself also shapes the edit
      // text.
      const WideString& fmt = (displayText || editFormat_.empty()) ? displayFormat_ : editFormat_;
      if (!fmt.empty()) return FormatFloat(fmt, v.ToDouble());
      // Whole numbers are written without passing through double, which keeps all digits of values
      // beyond 2^53.
      if (IsOrdinalType(dataType_)) return IntToStr(v.ToInt64());
      // Two decimals for money fields without a format. The display form groups thousands; the
      // edit form leaves the grouping out, so 1234.5 is offered as four digits and two decimals.
      if (currency_) return FormatFloat(displayText ? u"#,##0.00" : u"0.00", v.ToDouble());
      return FloatToStr(v.ToDouble());
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
      if (displayText && !displayFormat_.empty()) return FormatDateTime(displayFormat_, v.ToDateTime());
      // The edit text ignores DisplayFormat and uses the standard wording of the date, time or
      // both.
      return AsString();
    default: return AsString();
  }
}

// Differs from a plain float field in its data type and in the currency flag, which makes GetText
// use two decimals when no format is set.
CurrencyField::CurrencyField(plat::Component* owner) : FloatField(owner, ftCurrency) { SetCurrency(true); }

// ---- Field classes ---------------------------------------------------------------

Field* CreateField(FieldType type, plat::Component* owner) {
  switch (type) {
    case ftString: return plat::Create<StringField>(owner);
    case ftWideString: return plat::Create<WideStringField>(owner);
    case ftSmallint: return plat::Create<SmallintField>(owner);
    case ftInteger: return plat::Create<IntegerField>(owner);
    case ftWord: return plat::Create<WordField>(owner);
    case ftByte: return plat::Create<ByteField>(owner);
    case ftLargeint: return plat::Create<LargeintField>(owner);
    case ftFloat: return plat::Create<FloatField>(owner);
    case ftCurrency: return plat::Create<CurrencyField>(owner);
    case ftBCD: return plat::Create<BCDField>(owner);
    case ftDate: return plat::Create<DateField>(owner);
    case ftTime: return plat::Create<TimeField>(owner);
    case ftDateTime: return plat::Create<DateTimeField>(owner);
    case ftBoolean: return plat::Create<BooleanField>(owner);
    case ftBlob: return plat::Create<BlobField>(owner);
    case ftMemo: return plat::Create<MemoField>(owner);
    case ftWideMemo: return plat::Create<WideMemoField>(owner);
    case ftDataSet: return plat::Create<DataSetField>(owner);
    case ftUnknown: break;
  }
  // Reached for ftUnknown and for values outside the enumeration. DefaultFieldClassName answers
  // the same input with the base class name instead of throwing.
  throw DatabaseError(WideString(u"Field type ") + FieldTypeName(type) + u" has no field class");
}

// These names must equal the ones the StaticClass methods below register, since both stand for the
// same classes.
const char16_t* DefaultFieldClassName(FieldType type) {
  switch (type) {
    case ftString: return u"TStringField";
    case ftWideString: return u"TWideStringField";
    case ftSmallint: return u"TSmallintField";
    case ftInteger: return u"TIntegerField";
    case ftWord: return u"TWordField";
    case ftByte: return u"TByteField";
    case ftLargeint: return u"TLargeintField";
    case ftFloat: return u"TFloatField";
    case ftCurrency: return u"TCurrencyField";
    case ftBCD: return u"TBCDField";
    case ftDate: return u"TDateField";
    case ftTime: return u"TTimeField";
    case ftDateTime: return u"TDateTimeField";
    case ftBoolean: return u"TBooleanField";
    case ftBlob: return u"TBlobField";
    case ftMemo: return u"TMemoField";
    case ftWideMemo: return u"TWideMemoField";
    case ftDataSet: return u"TDataSetField";
    case ftUnknown: break;
  }
  return u"TField";
}

using plat::ClassBuilder;
using plat::ClassInfo;

// The static local is built on the first call and only then, so registration happens once. The
// base class is asked for inside the initializer and is therefore registered before the class
// built on it; the other StaticClass methods follow the same pattern.
const ClassInfo& Field::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Field>(u"TField", plat::Component::StaticClass())
          .Abstract()
          .Text(u"FieldName", &Field::FieldName, &Field::SetFieldName)
          .Text(u"DisplayLabel", &Field::DisplayLabel, &Field::SetDisplayLabel)
          .Integer(u"Size", &Field::Size, &Field::SetSize)
          .Integer(u"Index", &Field::Index, &Field::SetIndex)
          .Integer(u"DisplayWidth", &Field::DisplayWidth, &Field::SetDisplayWidth)
          .Boolean(u"Visible", &Field::Visible, &Field::SetVisible)
          .Boolean(u"ReadOnly", &Field::ReadOnly, &Field::SetReadOnly)
          .Boolean(u"Required", &Field::Required, &Field::SetRequired)
          .Enumeration(u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"}, &Field::Alignment,
                       &Field::SetAlignment)
          .Enumeration(u"FieldKind", {u"fkData", u"fkCalculated", u"fkLookup", u"fkInternalCalc", u"fkAggregate"},
                       &Field::FieldKind, &Field::SetFieldKind)
          .Set(u"ProviderFlags", {u"pfInUpdate", u"pfInWhere", u"pfInKey", u"pfHidden"}, &Field::ProviderFlags,
               &Field::SetProviderFlags)
          .Text(u"EditMask", &Field::EditMask, &Field::SetEditMask)
          .Text(u"Origin", &Field::Origin, &Field::SetOrigin)
          .Text(u"DefaultExpression", &Field::DefaultExpression, &Field::SetDefaultExpression)
          .Text(u"ConstraintErrorMessage", &Field::ConstraintErrorMessage, &Field::SetConstraintErrorMessage)
          .Text(u"CustomConstraint", &Field::CustomConstraint, &Field::SetCustomConstraint)
          .Text(u"KeyFields", &Field::KeyFields, &Field::SetKeyFields)
          .Object(u"LookupDataSet", &Field::LookupDataSet, &Field::SetLookupDataSet)
          .Text(u"LookupKeyFields", &Field::LookupKeyFields, &Field::SetLookupKeyFields)
          .Text(u"LookupResultField", &Field::LookupResultField, &Field::SetLookupResultField)
          .Boolean(u"LookupCache", &Field::LookupCache, &Field::SetLookupCache)
          .Object(u"DataSet", &Field::DataSet, &Field::SetDataSet)
          .Method(u"OnChange", &Field::OnChange)
          .Method(u"OnValidate", &Field::OnValidate)
          .Method(u"OnGetText", &Field::OnGetText)
          .Method(u"OnSetText", &Field::OnSetText)
          .Register();
  return info;
}

const ClassInfo& StringField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<StringField>(u"TStringField", Field::StaticClass()).Register();
  return info;
}

const ClassInfo& WideStringField::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<WideStringField>(u"TWideStringField", StringField::StaticClass()).Register();
  return info;
}

// The accessors live in Field, but these properties are published from here down, so text and
// boolean fields do not show them. MinValue and MaxValue are the limits Coerce reads, both zero
// meaning none.
const ClassInfo& NumericField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<NumericField>(u"TNumericField", Field::StaticClass())
                                     .Abstract()
                                     .Text(u"DisplayFormat", &Field::DisplayFormat, &Field::SetDisplayFormat)
                                     .Text(u"EditFormat", &Field::EditFormat, &Field::SetEditFormat)
                                     .Float(u"MaxValue", &Field::MaxValue, &Field::SetMaxValue)
                                     .Float(u"MinValue", &Field::MinValue, &Field::SetMinValue)
                                     .Register();
  return info;
}

const ClassInfo& IntegerField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<IntegerField>(u"TIntegerField", NumericField::StaticClass()).Register();
  return info;
}

const ClassInfo& SmallintField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<SmallintField>(u"TSmallintField", IntegerField::StaticClass()).Register();
  return info;
}

const ClassInfo& WordField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<WordField>(u"TWordField", IntegerField::StaticClass()).Register();
  return info;
}

const ClassInfo& ByteField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<ByteField>(u"TByteField", IntegerField::StaticClass()).Register();
  return info;
}

// Derives from NumericField and not from IntegerField, so code that tests for an integer field
// class does not catch 64-bit fields.
const ClassInfo& LargeintField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<LargeintField>(u"TLargeintField", NumericField::StaticClass()).Register();
  return info;
}

const ClassInfo& FloatField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<FloatField>(u"TFloatField", NumericField::StaticClass())
                                     .Integer(u"Precision", &Field::Precision, &Field::SetPrecision)
                                     .Boolean(u"currency", &Field::IsCurrency, &Field::SetCurrency)
                                     .Register();
  return info;
}

const ClassInfo& CurrencyField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<CurrencyField>(u"TCurrencyField", FloatField::StaticClass()).Register();
  return info;
}

// Not derived from FloatField, hence Precision and currency are published here a second time.
const ClassInfo& BCDField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<BCDField>(u"TBCDField", NumericField::StaticClass())
                                     .Integer(u"Precision", &Field::Precision, &Field::SetPrecision)
                                     .Boolean(u"currency", &Field::IsCurrency, &Field::SetCurrency)
                                     .Register();
  return info;
}

// Publishes DisplayFormat itself because it does not descend from NumericField; date and time
// fields inherit it from here.
const ClassInfo& DateTimeField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<DateTimeField>(u"TDateTimeField", Field::StaticClass())
                                     .Text(u"DisplayFormat", &Field::DisplayFormat, &Field::SetDisplayFormat)
                                     .Register();
  return info;
}

const ClassInfo& DateField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<DateField>(u"TDateField", DateTimeField::StaticClass()).Register();
  return info;
}

const ClassInfo& TimeField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TimeField>(u"TTimeField", DateTimeField::StaticClass()).Register();
  return info;
}

// DisplayValues is the published form of the pair of texts that AsString writes and FromText
// matches against.
const ClassInfo& BooleanField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<BooleanField>(u"TBooleanField", Field::StaticClass())
                                     .Text(u"DisplayValues", &Field::DisplayValues, &Field::SetDisplayValues)
                                     .Register();
  return info;
}

const ClassInfo& BlobField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<BlobField>(u"TBlobField", Field::StaticClass()).Register();
  return info;
}

const ClassInfo& MemoField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<MemoField>(u"TMemoField", BlobField::StaticClass()).Register();
  return info;
}

const ClassInfo& WideMemoField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<WideMemoField>(u"TWideMemoField", MemoField::StaticClass()).Register();
  return info;
}

// An abstract step between Field and DataSetField that publishes nothing of its own.
const ClassInfo& ObjectField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<ObjectField>(u"TObjectField", Field::StaticClass()).Abstract().Register();
  return info;
}

const ClassInfo& DataSetField::StaticClass() {
  static const ClassInfo& info = ClassBuilder<DataSetField>(u"TDataSetField", ObjectField::StaticClass()).Register();
  return info;
}

}  // namespace plat::data
